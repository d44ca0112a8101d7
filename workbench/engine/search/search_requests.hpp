#pragma once
// Shared routines of the search-and-change wizard: opening it for an action
// on the selected node, presetting its fields, the searchable field names of
// the META file, stored requests, the result and modification rows of a hit,
// the nodes chosen for an add or delete, and the META attributes a new node takes.
#include <string>
#include <utility>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QComboBox;
class QTreeWidget;

namespace qv::wb::UUtils {

void openSearchWizard(Session& session, const std::string& action, const std::string& treeKind,
                      QTreeWidget* tree, const std::string& scope, bool addSingle);
void initSearchParam(Session& session, UAPPTypes::TNodeContext& context,
                     const std::string& nodeText);
void FillFieldCombo(Session& session, const std::string& scope, int ignored, QComboBox* combo);
void FillFieldList(Session& session, const std::string& scope, std::vector<std::string>& names);
void ExtractIXMLFieldNode(const XmlNode& node, std::vector<std::string>& names);
void ExtractIXMLFieldNode(const XmlNode& node, QComboBox* combo);
void DecodeSearchHistoryInfo(Session& session, const std::string& line, int ignored,
                             std::string& nodeName, std::string& op, std::string& operand1,
                             std::string& operand2, std::string& replaceWith);
void AddFieldToFieldList(Session& session, int fileID, const std::string& action, int level,
                         const std::string& nodeType, const std::string& fieldName,
                         const std::string& previousSibling, const std::string& nextSibling,
                         const std::string& hostName, const std::string& parent,
                         const std::string& parentParent, int fieldIdx, int hostNodeIdx,
                         int hostParentIdx, int hostGrdParentIdx, int cedID,
                         const std::string& addFlag, const std::string& value);
void RemoveFieldToFieldList(Session& session, int level, const std::string& ignored,
                            const std::string& hostName, const std::string& fieldName);

}  // namespace qv::wb::UUtils

namespace qv::wb::UShared {

// Rows of a key/value list: attribute name and value.
using TAttribList = std::vector<std::pair<std::string, std::string>>;

// The summary row's previous and new value, when the caller knows them, are
// written with the row (the new value is the context's current value otherwise).
struct TSummaryValues {
  std::string prevValue, newValue;
};
int SaveSearchResult(Session& session, ClientDataSet& result, int fileID, int cedID,
                     const std::string& fileName, const std::string& baseBloc,
                     const UAPPTypes::TNodeContext& context, int splitId,
                     const TSummaryValues* values = nullptr);
void GetNodeAttribList(Session& session, const std::string& grandParentName,
                       const std::string& parentName, const std::string& fieldName,
                       const std::string& structure, int cedID, TAttribList& list, int& count);
void SetAttribList(Session& session, const std::string& grandParentName,
                   const std::string& parentName, const std::string& structure, int cedID,
                   XmlNode newNode);
std::string SetAttribList_2(Session& session, std::string& line, const std::string& grandParentName,
                            const std::string& parentName, const std::string& fieldName,
                            const std::string& structure, int cedID);

}  // namespace qv::wb::UShared
