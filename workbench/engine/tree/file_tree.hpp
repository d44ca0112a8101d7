#pragma once
// The tree of a decoded file: one node per element with its state image and
// mandatory mark, one TreeViewDataSet row per node, and the relabelling of a
// drawn tree after the document changed.
#include <string>
#include <vector>

#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::wb::TreeNodes {

// The state image of a node (kept as item data; -1 when none).
int stateIndex(const QTreeWidgetItem* item);
void setStateIndex(QTreeWidgetItem* item, int image);
// Adds a node as the last child of `parent` (null: at the top level).
QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const std::string& text);
// The node's position in the tree's pre-order (0 = the first node); -1 for none.
int absoluteIndex(const QTreeWidgetItem* item);
QTreeWidgetItem* itemAtAbsoluteIndex(QTreeWidget* tree, int index);
// Every node in pre-order.
std::vector<QTreeWidgetItem*> allNodes(QTreeWidget* tree);
int indexAmongSiblings(const QTreeWidgetItem* item);
std::string nodeText(const QTreeWidgetItem* item);

}  // namespace qv::wb::TreeNodes

namespace qv::wb::XmlNodes {

// An element holding one text value and nothing else.
bool isTextElement(const XmlNode& node);
// The element's position among its parent's children (from 0); -1 for none.
int positionUnderParent(const XmlNode& node);

}  // namespace qv::wb::XmlNodes

namespace qv::wb::UShared {

void GetNodeGraphicAttributs(const XmlNode& node, bool& mandatory, bool& hasError, bool& hasWarn,
                             std::vector<std::string>& flagNames, int& flagCount, int& errorTotal);
void UpdateTreeviewNodeStatus(Session& session, int fileID, int cedID, int absIndexTree,
                              const std::string& fieldValue, bool hasError, bool hasWarn);

}  // namespace qv::wb::UShared

namespace qv::wb::UUtils {

void DisplayTreeview(Session& session, int fileID, int cedID, QTreeWidget* tree,
                     const std::string& treeKind);
void DrawTreeNode(Session& session, int fileID, int cedID, const XmlNode& node, const XmlNode& root,
                  QTreeWidgetItem* parentTreeNode, QTreeWidget* tree, std::string baseBloc);
void AddRecordToTreeviewData(Session& session, int fileID, int cedID,
                             const std::string& absIndexXml, const std::string& absIndexTree,
                             const UAPPTypes::TNodeContext& context, const std::string& fieldValue,
                             const std::string& structure, bool mandatory, bool hasError,
                             bool hasWarn, const std::string& baseBloc);
int GetNodeImageIndex(const std::string& structure, bool hasError, bool hasWarn);
void RefreshTreeview(Session& session, int fileID, int cedID, QTreeWidget* tree,
                     const XmlNode& root);
XmlNode getStartNodeForTreeUpdate(Session& session, const XmlNode& root, QTreeWidget* tree,
                                  int cedID);
void UpdateTreeNode(Session& session, int fileID, int cedID, const XmlNode& node,
                    const XmlNode& root, QTreeWidget* tree);
void DrawFileVersCEDCallTypes(Session& session, const std::string& ignored,
                              QTreeWidgetItem* parentTreeNode, QTreeWidget* tree);

}  // namespace qv::wb::UUtils

namespace qv::wb {

// Inserts or updates the AuditRecalculated row of file, field and parent.
void AddRecordToAuditRecalculated(Session& session, int fileID, const std::string& parent,
                                  const std::string& field, const std::string& found,
                                  const std::string& recalculated);

}  // namespace qv::wb
