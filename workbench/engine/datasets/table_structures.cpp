// The data module's tables and the structure each one is given.
#include <functional>
#include <map>

#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb {

// Links the data sources to the module's own tables before DataModuleCreate runs. The sources take
// the tables' addresses, so the links hold as long as those tables stay where they are. No table
// gets columns here; DefineDataSetStructure does that, one table at a time.
TDMTAP::TDMTAP() {
  DSCEDData.DataSet = &CDSCED;
  DSMsgList.DataSet = &MsgList;
  DSSearchResult.DataSet = &SearchResult;
  DSResultCount.DataSet = &SearchResult;
  DSFileConversionMap.DataSet = &FileConversionMap;
  DSFileConvertResult.DataSet = &FileConvertResult;
  DSAddDeleteNodes.DataSet = &AddDeleteNodes;
  DSModifSummary.DataSet = &ModifSummary;
  DSBERFilesErrorsCount.DataSet = &BERFilesErrorsCount;
  LoadedFilesDS.DataSet = &FileNavigation;
  UsersDS.DataSet = &Users;
  DataModuleCreate();
}

// Has nothing to do, because the links are made in the constructor and the structures are given on
// demand.
void TDMTAP::DataModuleCreate() {}

}  // namespace qv::wb

namespace qv::wb::UDMTAP {
namespace {

using F = FieldType;
// One-letter names keep the column lists below readable as tables.
constexpr F S = F::String;
constexpr F I = F::Integer;
constexpr F B = F::Boolean;

// The size is the width of a string column. The integer and boolean columns written out below
// carry 0, as they have no width to set.
struct Column {
  const char* name;
  F type;
  int size;
};

// The lists in structures() fill these members by position, so their order must not change. A
// table that needs only activeIndexFields still has to write {} for the indexes and nullptr for
// the file in front of it. The character pointers are not copied, so they must point at text that
// lives as long as the program, as string literals do.
struct Structure {
  std::vector<Column> columns;
  std::vector<IndexDef> indexes = {};
  const char* persistentFile = nullptr;  // under the data folder's "db"
  // Sorts directly by these columns, with no entry in indexes needed.
  const char* activeIndexFields = nullptr;
  // Picks an entry of indexes by its name, so it must match one of them.
  const char* activeIndexName = nullptr;
};

// The 18 columns that CDSOperatorDet and CDSPartnersDet have in common. A column added here
// changes both tables, and with them the field counts the tests expect.
std::vector<Column> operatorDetails() {
  return {{"MCCMNC", S, 5},        {"TAPIN_VERSION", S, 5},    {"TAPOUT_VERSION", S, 5},
          {"LOCALCURRENCY", S, 3}, {"TAPCURRENCY", S, 3},      {"TAPDECPLACES", I, 0},
          {"NETWORK_TYPE", I, 0},  {"CONTACT_NAME", S, 64},    {"POST_ADDR1", S, 64},
          {"POST_ADDR2", S, 64},   {"EMAIL_ADDR", S, 64},      {"PHONE", S, 20},
          {"FAXNO", S, 20},        {"CREATE_DATE", S, 10},     {"PHASE", S, 5},
          {"STATUS", S, 20},       {"TEST_PHASE_DATE", S, 10}, {"COM_PHASE_DATE", S, 10}};
}

// Takes the prefix by value and appends to that copy, so the key columns come first and the rest
// keep their order. For CDSPartnersDet, 2 key columns and 18 details give 20.
std::vector<Column> withPrefix(std::vector<Column> prefix, const std::vector<Column>& rest) {
  prefix.insert(prefix.end(), rest.begin(), rest.end());
  return prefix;
}

// Built by code because the indexes follow a pattern: two for the plain list and two for each of
// ten count columns, 22 in all.
Structure splitFilesList() {
  Structure s;
  // The columns come from the contract, so there is no second list here to keep in step. The field
  // names used in the indexes below must be among them.
  for (const contract::Column& c : contract::splitTableColumns())
    s.columns.push_back({c.name, fieldTypeOf(c.type), c.width});
  // Both list indexes have the same key; the descending option turns the order of the whole key
  // around, so the highest FileID comes first and, within it, the highest splitId.
  s.indexes.push_back({"cedListAsc", "FileID;splitId", ixCaseInsensitive});
  s.indexes.push_back({"cedListDesc", "FileID;splitId", ixDescending | ixCaseInsensitive});
  // For "moc" this gives mocCountAsc and mocCountDesc over the field mocCount. ApplyFilterOn ends
  // up on these names, so a kind added here needs a matching Count column in the contract.
  for (std::string k :
       {"moc", "mtc", "sse", "vas", "scu", "gprs", "cont", "locs", "msess", "msg"}) {
    // The count stands last in the key, so it decides only between rows with the same FileID and
    // splitId.
    std::string fields = "FileID;splitId;" + k + "Count";
    s.indexes.push_back({k + "CountAsc", fields, ixCaseInsensitive});
    s.indexes.push_back({k + "CountDesc", fields, ixDescending | ixCaseInsensitive});
  }
  // A new table starts in ascending list order, until a caller picks another index.
  s.activeIndexName = "cedListAsc";
  return s;
}

// Two operator codes and 24 sequence number columns make 26. The numbers are strings of up to 10
// characters, so leading zeros are kept, and sorting or comparing them goes by text and not by
// value.
Structure fileSeqNo() {
  Structure s;
  s.columns = {{"PLMNCode", S, 5}, {"PLMNCodeOP", S, 5}};
  for (const char* n :
       {"TAPINSeqNo",     "TAPOutSeqNo",    "RAPINSeqNo",     "RAPOutSeqNo",    "ACKINSeqNo",
        "ACKOutSeqNo",    "NRTINSeqNo",     "NRTOutSeqNo",    "FDRINSeqNo",     "FDROutSeqNo",
        "FERINSeqNo",     "FEROutSeqNo",    "TD_TAPINSeqNo",  "TD_TAPOutSeqNo", "RT_RAPINSeqNo",
        "RT_RAPOutSeqNo", "AT_ACKINSeqNo",  "AT_ACKOutSeqNo", "NT_NRTINSeqNo",  "NT_NRTOutSeqNo",
        "NT_FDRINSeqNo",  "NT_FDROutSeqNo", "NT_FERINSeqNo",  "NT_FEROutSeqNo"})
    s.columns.push_back({n, S, 10});
  return s;
}

// Maps a table's name to its structure. The key is compared letter by letter, case included, so it
// must be spelled exactly as the name the dataset was created with. A table missing here makes
// DefineDataSetStructure fail.
const std::map<std::string, Structure>& structures() {
  // The lambda runs once, on the first call, and C++ makes that first run safe between threads.
  // The map is const and lives to the end of the program, so callers may keep references and
  // iterators into it.
  static const std::map<std::string, Structure> all = [] {
    std::map<std::string, Structure> m;
    // The third member names the file, which makes this a table that can be saved. The empty
    // braces before it stand for no indexes.
    m["Users"] = {{{"USERID", I, 0},
                   {"PWDID", I, 0},
                   {"LOGIN", S, 50},
                   {"NAME", S, 100},
                   {"CREATEDBY", S, 50},
                   {"DISABLED", S, 1},
                   {"DISABLE_DATE", S, 24},
                   {"LOGIN_ATTEMPTS", I, 0},
                   {"PWDUPDDATE", S, 24},
                   {"LUID", I, 0},
                   {"CREATEDATE", S, 24}},
                  {},
                  "users.xml"};
    m["PWD_LIST"] = {{{"PWDID", I, 0},
                      {"USERID", I, 0},
                      {"PASSWORD", S, 50},
                      {"CREATEDATE", S, 24},
                      {"CREATED_BY", S, 50},
                      {"PWD_ACTIVE", S, 1},
                      {"FIRST_TIME_USED", S, 24},
                      {"LAST_TIME_USED", S, 24},
                      {"CHG_ON_FIRST_LOGON", S, 1},
                      {"DISABLE_DATE", S, 24},
                      {"LUID", I, 0}},
                     {},
                     "pwd_list.xml"};
    // The index is defined but not made active, as neither of the last two members is set. Rows
    // are not sorted by SeqNo until a caller chooses the index.
    m["SearchHistory"] = {{{"SeqNo", I, 0},
                           {"ActionCode", S, 20},
                           {"NodeName", S, 50},
                           {"Operator", S, 20},
                           {"Operand1", S, 200},
                           {"Operand2", S, 200},
                           {"ReplaceWith", S, 200},
                           {"ProcessTime", S, 50}},
                          {{"SeqNo", "SeqNo", ixCaseInsensitive}},
                          "SearchHistory.xml"};
    // Holds one option per row as a name and a text value, so a new option needs a row and not a
    // column. Values over 200 characters do not fit the declared width.
    m["Preferences"] = {{{"OptionName", S, 40}, {"OptionValue", S, 200}}, {}, "Preferences.xml"};
    m["AuditRecalculated"] = {{{"FileID", I, 0},
                               {"Parent", S, 40},
                               {"ParentIndex", I, 0},
                               {"Field", S, 40},
                               {"FoundValue", S, 40},
                               {"Recalculated", S, 40}},
                              {{"FileID", "FileID", ixCaseInsensitive}}};
    // Both indexes begin with FileID and CEDID, which keeps the nodes of one CED together.
    // AbsIndex then follows the position in the tree, while ctxIndex finds a node by its name and
    // place under its parent and grandparent. Neither is active at the start.
    m["TreeViewDataSet"] = {
        {{"AbsIndex_tree", I, 0},
         {"AbsIndex_xml", I, 0},
         {"FileID", I, 0},
         {"CEDID", I, 0},
         {"SplitId", I, 0},
         {"ParentParent", S, 40},
         {"ParentParentIndex", I, 0},
         {"Parent", S, 40},
         {"ParentIndex", I, 0},
         {"Field", S, 40},
         {"FieldValue", S, 40},
         {"BaseBloc", S, 40},
         {"Structure", S, 1},
         {"PreviousSibling", S, 40},
         {"NextSibling", S, 40},
         {"FieldIndex", I, 0},
         {"Mandatory", B, 0},
         {"HasError", B, 0},
         {"HasWarn", B, 0},
         {"status", S, 4}},
        {{"AbsIndex", "FileID;CEDID;AbsIndex_tree", ixCaseInsensitive},
         {"ctxIndex",
          "FileID;CEDID;ParentParent;ParentParentIndex;Parent;ParentIndex;Field;FieldIndex",
          ixCaseInsensitive}}};
    m["CEDSplitFilesList"] = splitFilesList();
    // The nullptr fills the place of the file name, so that "SeqNo" lands in activeIndexFields and
    // sorts the table from the start. Without it, "SeqNo" would be taken as the name of a file.
    m["AddDeleteNodes"] = {{{"SeqNo", I, 0},
                            {"FileID", I, 0},
                            {"Add", S, 1},
                            {"NodeType", S, 1},
                            {"Level", I, 0},
                            {"FieldName", S, 30},
                            {"HostName", S, 30},
                            {"Parent", S, 30},
                            {"ParentParent", S, 30},
                            {"FieldIdx", I, 0},
                            {"HostNodeIdx", I, 0},
                            {"HostParentIdx", I, 0},
                            {"HostGrdParentIdx", I, 0},
                            {"Value", S, 30},
                            {"CEDID", I, 0},
                            {"SplitId", I, 0},
                            {"PreviousSibling", S, 30},
                            {"NextSibling", S, 30},
                            {"Processed", S, 1}},
                           {},
                           nullptr,
                           "SeqNo"};
    // Unlike ModifSummary below, this only defines an index on SeqNo and does not switch it on, so
    // the table's indexFieldNames is empty after creation.
    m["SearchResult"] = {{{"SeqNo", I, 0},
                          {"Filename", S, 30},
                          {"FileID", I, 0},
                          {"CEDID", I, 0},
                          {"AbsIndex_xml", I, 0},
                          {"AbsIndex_tree", I, 0},
                          {"SplitId", I, 0},
                          {"Field", S, 40},
                          {"FieldValue", S, 40},
                          {"BaseBloc", S, 40},
                          {"ParentParent", S, 40},
                          {"ParentParentIndex", I, 0},
                          {"Parent", S, 40},
                          {"ParentIndex", I, 0},
                          {"FieldIndex", I, 0},
                          {"PreviousSibling", S, 30},
                          {"NextSibling", S, 30}},
                         {{"SeqNo", "SeqNo", ixCaseInsensitive}}};
    // Locates a node with the same columns as SearchResult, apart from FieldValue and the two
    // siblings, and adds the values before and after the change. Those two are 150 wide, against
    // 40 for the FieldValue of a search result.
    m["ModifSummary"] = {{{"SeqNo", I, 0},
                          {"Filename", S, 30},
                          {"FileID", I, 0},
                          {"CEDID", I, 0},
                          {"AbsIndex_xml", I, 0},
                          {"AbsIndex_tree", I, 0},
                          {"SplitId", I, 0},
                          {"Field", S, 40},
                          {"BaseBloc", S, 40},
                          {"ParentParent", S, 40},
                          {"ParentParentIndex", I, 0},
                          {"Parent", S, 40},
                          {"ParentIndex", I, 0},
                          {"FieldIndex", I, 0},
                          {"PrevValue", S, 150},
                          {"NewValue", S, 150},
                          {"Result", S, 30},
                          {"Remark", S, 30}},
                         {},
                         nullptr,
                         "SeqNo"};
    m["BERFilesErrorsCount"] = {{{"FileID", I, 0},
                                 {"Filename", S, 255},
                                 {"Fatal", I, 0},
                                 {"Severe", I, 0},
                                 {"Warning", I, 0}},
                                {},
                                nullptr,
                                "FileID"};
    m["LoadedFiles"] = {
        {{"FileID", I, 0}, {"Filename", S, 255}, {"FilePath", S, 150}, {"Status", I, 0}},
        {},
        nullptr,
        "FileID"};
    // The same as LoadedFiles without the path.
    m["FileNavigation"] = {
        {{"FileID", I, 0}, {"Filename", S, 255}, {"Status", I, 0}}, {}, nullptr, "FileID"};
    // Only the columns are given, so the other members keep their defaults: no index, no file and
    // no sort order.
    m["Recent"] = {{{"ApplicTag", S, 10}, {"Type", S, 30}, {"RecentStr", S, 200}}};
    m["FileModifVers"] = {{{"SeqNo", I, 0},
                           {"PrevVersion", I, 0},
                           {"Version", I, 0},
                           {"NextVersion", I, 0},
                           {"FileID", I, 0},
                           {"Filename", S, 40},
                           {"CrudAction", S, 10},
                           {"Current", S, 1},
                           {"Modified", S, 1}},
                          {},
                          nullptr,
                          "SeqNo"};
    m["ResultCount"] = {
        {{"FileID", I, 0}, {"Filename", S, 22}, {"ResultCount", I, 0}}, {}, nullptr, "FileID"};
    m["FileConversionMap"] = {{{"FileID", I, 0},
                               {"SrcFileType", S, 7},
                               {"SrcFilename", S, 22},
                               {"SrcFormat", S, 5},
                               {"SrcVersion", S, 5},
                               {"DestFileType", S, 7},
                               {"DestFilename", S, 22},
                               {"DestFormat", S, 5},
                               {"DestVersion", S, 5},
                               {"Comment", S, 60},
                               {"Status", S, 10}},
                              {},
                              nullptr,
                              "FileID"};
    m["FileConvertResult"] = {{{"FileID", I, 0},
                               {"SrcFilename", S, 22},
                               {"DestFilename", S, 22},
                               {"Status", S, 10},
                               {"RetryCount", I, 0}},
                              {},
                              nullptr,
                              "FileID"};
    m["CDSTmpFileSequence"] = {{{"PLMNCode", S, 5},
                                {"PLMNCodeOP", S, 5},
                                {"FileLastSeqNo", S, 10},
                                {"DataType", S, 1},
                                {"SeqNoType", S, 10}}};
    m["CDSFileSeqNo"] = fileSeqNo();
    // One key column and the 18 shared ones make 19.
    m["CDSOperatorDet"] = {withPrefix({{"PLMNCode", S, 5}}, operatorDetails())};
    m["CDSPartnersDet"] = {
        withPrefix({{"PLMNCode", S, 5}, {"PLMNCodeOP", S, 5}}, operatorDetails())};
    m["CDSUTC_TimeOffset"] = {
        {{"PLMNCode", S, 5}, {"PLMNCodeOP", S, 5}, {"UTCTOCode", I, 0}, {"UTCTOffset", S, 5}}};
    // Has no persistentFile, so its rows live in memory and an update that tries to save them
    // reports failure.
    m["MsgList"] = {{{"SeqNo", I, 0},
                     {"MsgType", I, 0},
                     {"FILEID", I, 0},
                     {"CEDID", I, 0},
                     {"Messages", S, 512},
                     {"BaseBloc", S, 32},
                     {"NodeParent", S, 32},
                     {"NodeName", S, 32},
                     {"Error", S, 7},
                     {"FieldValue", S, 32}}};
    return m;
  }();
  return all;
}

}  // namespace

// Everything except Integer becomes String, so a new contract type would be treated as text until
// it gets a case of its own here.
FieldType fieldTypeOf(contract::ColumnType type) {
  return type == contract::ColumnType::Integer ? FieldType::Integer : FieldType::String;
}

// Only adds field definitions, after those the table may already have. Clearing old ones and
// creating the dataset is left to the caller.
void addPacketFields(ClientDataSet& table, std::span<const contract::Column> columns) {
  for (const contract::Column& c : columns) table.addFieldDef(c.name, fieldTypeOf(c.type), c.width);
}

// Gives an empty string both for a table not in structures() and for one kept in memory only, so
// callers cannot tell the two apart. With the data folder "/data", Users gives
// "/data/db/users.xml".
std::string PersistentTablePath(Session& session, const ClientDataSet& table) {
  auto it = structures().find(table.name());
  if (it == structures().end() || !it->second.persistentFile) return {};
  return joinPath(joinPath(session.values.dataFolder, "db"), it->second.persistentFile);
}

// Leaves the table open in one of two ways: loaded from its file when that exists, or newly
// created and empty. Calling it again on a table without a file therefore drops its rows. A
// failure does not reach the caller, who has to check active() instead.
void DefineDataSetStructure(Session& session, ClientDataSet& table) {
  // Turns an exception into a log entry under this name, which the tests look for in MsgLog.txt.
  guarded("UDMTAP.DefineDataSetStructure", [&] {
    table.close();
    // Looks at the file name the table already carries, not at the one structures() would give. A
    // caller who wants saved rows must have set the name before, for which PersistentTablePath
    // gives the path; otherwise the table is created empty.
    if (qv::isRegularFile(table.fileName())) {
      table.open();
      return;
    }
    // Without this, a second call would add every column and index again.
    table.fieldDefs().clear();
    table.indexDefs().clear();
    auto it = structures().find(table.name());
    // Thrown after the close and the clearing, so an unknown table ends up closed and without
    // definitions.
    if (it == structures().end())
      throw DataSetError("No structure known for the dataset " + table.name());
    const Structure& s = it->second;
    // Only remembers where to save. Nothing is written until someone saves the table, but once the
    // file exists the next call opens it.
    if (s.persistentFile) table.setFileName(PersistentTablePath(session, table));
    for (const auto& c : s.columns) table.addFieldDef(c.name, c.type, c.size);
    for (const auto& ix : s.indexes) table.addIndexDef(ix.name, ix.fields, ix.options);
    // Drops an index chosen under an earlier definition, so that the dataset is not created with a
    // name left over from it.
    table.setIndexName("");
    table.createDataSet();
    // Comes after createDataSet, when the table exists with its index definitions. No entry in
    // structures() sets both this and activeIndexFields, so the two lines do not compete.
    if (s.activeIndexName) table.setIndexName(s.activeIndexName);
    if (s.activeIndexFields) table.setIndexFieldNames(s.activeIndexFields);
  });
}

}  // namespace qv::wb::UDMTAP
