#pragma once
// Translations between tree nodes, XML elements and dataset rows: the node
// context of an element, the XML name and base block of a tree node, the
// re-synchronisation of search-result, change-summary and error rows after a
// drawing, and the filters and row searches of the error and result views.
#include <string>

#include "catalogue/catalogue.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::wb::UShared {

void GetSelectedXMLNodeParams(const XmlNode& node, const XmlNode& root,
                              UAPPTypes::TNodeContext& context);
bool isBaseBloc(const std::string& name, catalogue::FileKind fileType);
std::string GetXMLNodeNameFromTreeNodeName(const std::string& nodeText,
                                           const std::string& structure);
std::string GetNodeStructure(const QTreeWidgetItem* node);
void GetSelectedNodeInfos(QTreeWidget* tree, std::string& nodeName, std::string& structure,
                          std::string& parentName, std::string& grandParentName);
void filterDatasetByFileIDAndCEDID(Session& session, ClientDataSet& dataSet, int fileID, int cedID,
                                   int seqNo);
int seekNodeDetailsRecord(Session& session, const std::string& displayKind, ClientDataSet& dataSet,
                          int ignored, int cedID, const std::string& direction);
int modifiedFileList(Session& session, QListWidget* list, const std::string& fileName);
int loadedFiles(Session& session, QListWidget* list);

}  // namespace qv::wb::UShared

namespace qv::wb::UUtils {

void DecodeTreeNodeText(const std::string& nodeText, std::string& name, std::string& value,
                        std::string& mark);
void GetTreeNodeCorrespondingXMLIndex(Session& session, int fileID, int cedID, int absIndexTree,
                                      int& parentParentIndex, int& parentIndex, int& fieldIndex);
std::string GetSelectedNodeBaseBloc(Session& session, QTreeWidget* tree);
void ApplyContextUpdate(ClientDataSet& dataSet, int fileID, int cedID, int absIndexXml,
                        int absIndexTree, const std::string& baseBloc,
                        const std::string& parentParent, const std::string& parent,
                        int parentParentIndex, int parentIndex);
void UpdateSearchResultTreeIndex(Session& session);
void UpdateErrorListAbsIndex(Session& session);

}  // namespace qv::wb::UUtils

namespace qv::wb {

void saveFilterPosition(Session& session, const std::string& displayKind, int cedID, int seqNo);
void applyDisplayFilter(Session& session, const std::string& displayKind,
                        const std::string& filterKind, int fileID, int cedID);
// Folder + "/" + name, with doubled separators made single.
std::string JoinPath(const std::string& folder, const std::string& fileName);

}  // namespace qv::wb
