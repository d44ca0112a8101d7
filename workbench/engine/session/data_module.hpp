#pragma once
// The data module: every table of the workbench, the routine that gives a
// table its structure, the generic table routines and the start-up of the
// persistent tables.
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "contract/packet_columns.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

// What a grid binds to: the dataset it shows.
struct TDataSource {
  ClientDataSet* DataSet = nullptr;
};

class TDMTAP {
 public:
  TDMTAP();
  void DataModuleCreate();  // the module's creation event: nothing to do

  // Persistent tables (under the data folder's "db").
  ClientDataSet Users{"Users"};
  ClientDataSet PWD_LIST{"PWD_LIST"};
  ClientDataSet Preferences{"Preferences"};
  ClientDataSet SearchHistory{"SearchHistory"};
  // Transient tables, defined at start-up.
  ClientDataSet MsgList{"MsgList"};
  ClientDataSet FileModifVers{"FileModifVers"};
  ClientDataSet TreeViewDataSet{"TreeViewDataSet"};
  ClientDataSet AuditRecalculated{"AuditRecalculated"};
  ClientDataSet SearchResult{"SearchResult"};
  ClientDataSet ResultCount{"ResultCount"};
  ClientDataSet ModifSummary{"ModifSummary"};
  ClientDataSet AddDeleteNodes{"AddDeleteNodes"};
  ClientDataSet CEDSplitFilesList{"CEDSplitFilesList"};
  ClientDataSet BERFilesErrorsCount{"BERFilesErrorsCount"};
  ClientDataSet LoadedFiles{"LoadedFiles"};
  ClientDataSet FileNavigation{"FileNavigation"};
  // Wizard tables, defined when their wizard shows.
  ClientDataSet FileConversionMap{"FileConversionMap"};
  ClientDataSet CDSTmpFileSequence{"CDSTmpFileSequence"};
  ClientDataSet FileConvertResult{"FileConvertResult"};
  // Loaded from "recent.xml".
  ClientDataSet Recent{"Recent"};
  // Sequence numbers, operator and partner data, UTC offsets.
  ClientDataSet CDSFileSeqNo{"CDSFileSeqNo"};
  ClientDataSet CDSOperatorDet{"CDSOperatorDet"};
  ClientDataSet CDSPartnersDet{"CDSPartnersDet"};
  ClientDataSet CDSUTC_TimeOffset{"CDSUTC_TimeOffset"};
  // Call-event pages and the exports' work table.
  ClientDataSet CDSCED{"CDSCED"};
  ClientDataSet CEDListTemp{"CEDListTemp"};
  ClientDataSet CDSTemplate{"CDSTemplate"};

  TDataSource DSCEDData, DSMsgList, DSSearchResult, DSResultCount, DSFileConversionMap,
      DSFileConvertResult, DSAddDeleteNodes, DSModifSummary, DSBERFilesErrorsCount, LoadedFilesDS,
      UsersDS, DSBERFileErrors, ListValueDS;
};

// Moves the cursor to a row of the current view (1 = first), as a walk from
// the first row leaves it, without the walk.
bool moveToRecNo(ClientDataSet& dataset, int recNo);

}  // namespace qv::wb

namespace qv::wb::UDMTAP {

// ---- table routines --------------------------------------------------------
void DefineDataSetStructure(Session& session, ClientDataSet& table);
// The dataset field type of a packet column.
FieldType fieldTypeOf(contract::ColumnType type);
// Adds a field for each of the columns of a packet the tools write.
void addPacketFields(ClientDataSet& table, std::span<const contract::Column> columns);
std::string GetTableFieldValue(ClientDataSet& table, const std::string& fieldName,
                               const std::string& filterText);
bool UpdateTableFieldValue(ClientDataSet& table, const std::string& fieldName,
                           const std::string& value, const std::string& filterText);
int GetTableRecordCount(ClientDataSet& table, const std::string& filterText);
bool FilterTable(ClientDataSet& table, const std::string& filterText);
// The filter on, the cursor on the first row, as FilterTable leaves the
// table; a failure is raised.
void ApplyTableFilter(ClientDataSet& table, const std::string& filterText);
// Orders the table by its fields ("A;B"); an order it has already is kept,
// since one set again has a large table's view built anew.
void OrderTableBy(ClientDataSet& table, const std::string& fields);
void ApplyFilterOn(ClientDataSet& table, int fileID, const std::string& callKind,
                   const std::string& orderSuffix);
void CopyRecordFromSourceToDest(ClientDataSet& source, ClientDataSet& destination, int fromCedId,
                                int maxCount, const std::string& callKind, int& copied,
                                int& lastCedId);

// ---- persistent tables and preferences -------------------------------------
// The file of a persistent table under the data folder's "db" ("" for others).
std::string PersistentTablePath(Session& session, const ClientDataSet& table);
bool SetDataBase(Session& session, bool& newDatabase, std::string& message);
void CreatePersistentTables(Session& session);
void InitPreferences(Session& session, ClientDataSet& table);
std::string GetPreferenceOption(Session& session, const std::string& optionName);
bool LoadPersistanTables(Session& session, const std::string& folder, std::string& message);
void RestorePersistentTable(Session& session, const std::string& fileName,
                            const std::string& message, std::string& messageOut);
void DefineSessionDataSets(Session& session);
bool FileIsAvailable(const std::string& fileName);
bool CreateInOutTextFiles(const std::string& inputName, const std::string& outputName,
                          std::ifstream& inputFile, std::ofstream& outputFile);

}  // namespace qv::wb::UDMTAP
