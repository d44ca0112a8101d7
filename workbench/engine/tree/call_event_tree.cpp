// The call-event detail tree.
#include "workbench/engine/tree/call_event_tree.hpp"

#include <QTreeWidget>
#include <fstream>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"

namespace qv::wb {
namespace {

// The first child element of the node whose attribute has that value.
XmlNode locateChildByAttribute(const XmlNode& node, const std::string& attribute,
                               const std::string& value) {
  // A missing attribute reads as empty text, so searching for an empty value would match the first
  // child without the attribute. A null node means no match.
  for (const XmlNode& child : node.childNodes())
    if (child.attribute(attribute).value_or("") == value) return child;
  return {};
}

}  // namespace

// The return value covers just the opening of the file: an event that is not found returns true,
// with the reason in `message` and no node added.
bool LoadCEDLinesFromFile(const std::string& fileName, int cedID, QTreeWidget* tree,
                          std::string& message) {
  std::ifstream in(fileName);
  if (!in) {
    message = "Cannot open " + fileName;
    return false;
  }
  // The closing quote is part of the key, so event 1 does not match ced="12".
  const std::string key = "ced=\"" + std::to_string(cedID) + "\"";
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    if (line.find("ced=\"") != std::string::npos && line.find(key) != std::string::npos) {
      found = true;
      break;
    }
  }
  if (!found) {
    message = "CED " + std::to_string(cedID) + " not found in " + fileName;
    return true;
  }
  const std::string tag = GetXMLLineTagName(line);
  const std::string closing = "/" + tag;
  int counter = 1;
  bool more = true;
  // The line is added before the next one is read, so the event's first line is shown even when
  // the file ends right after it.
  do {
    ++counter;
    TreeNodes::addNode(tree, nullptr, std::to_string(counter) + line);
    more = static_cast<bool>(std::getline(in, line));
  } while (more && line.find(closing) == std::string::npos);
  // `more` is false when the file ended before a closing tag; then there is no closing line to
  // add.
  if (more) TreeNodes::addNode(tree, nullptr, line);
  tree->show();
  message = std::to_string(counter - 1) + " lines";
  return true;
}

}  // namespace qv::wb

namespace qv::wb::UUtils {

// Draws the event from its split file and returns true. If that file does not load as XML, it
// reports the error and fills the tree with raw lines, but returns false: the nodes then have no
// tree data rows, and DisplayCEDTree must not select among them.
bool DrawCEDDetailTree(Session& session, int fileID, int cedID, QTreeWidget* tree) {
  return guarded(
      {.label = "UUtils.DrawCEDDetailTree", .log = LogFile::Utilities}, false, [&]() -> bool {
        const std::string& fileName = session.values.CurrentFileName;
        std::string splitPath;
        int splitID = -1;
        if (!UDMTAP::GetCEDFilename(session, fileName, cedID, splitPath, splitID, "TREE_DISPLAY",
                                    true))
          return false;
        std::string error;
        XmlDocumentPtr doc = UShared::GetXMLDocument(splitPath, error);
        if (doc) {
          XmlNode root = doc->documentElement();
          XmlNode event = locateChildByAttribute(root, "ced", std::to_string(cedID));
          if (event.isNull()) {
            UUtils::WriteUtilsMsgLogLine("UUtils.DrawCEDDetailTree",
                                         "Failed to locate CEDID = " + std::to_string(cedID));
            return false;
          }
          tree->clear();
          // DrawTreeNode numbers nodes from this counter. Without the reset, a second drawing
          // would go on from the old count and the stored indexes would no longer match positions
          // in the tree.
          tree->setProperty("qvNodeCount", 0);
          // The event becomes node 0 of the tree, while the split file's root is passed along for
          // working out each node's context.
          DrawTreeNode(session, fileID, cedID, event, root, nullptr, tree, event.nodeName());
          UpdateSearchResultTreeIndex(session);
          return true;
        }
        AddToMessagesList(session, -1, -1,
                          "In \"" + fileName + "\", CED " + std::to_string(cedID) + "\r\r " + error,
                          0);
        std::string message;
        LoadCEDLinesFromFile(splitPath, cedID, tree, message);
        return false;
      });
}

// nodeIndex is a position in pre-order, as absoluteIndex counts it; a position that does not exist
// falls back to the first node. On failure the function returns before it selects anything.
bool DisplayCEDTree(Session& session, int fileID, int cedID, int nodeIndex, QTreeWidget* tree) {
  return guarded(
      {.label = "UUtils.DisplayCEDTree (2)", .log = LogFile::Utilities}, false, [&]() -> bool {
        QTreeWidget* detail = session.view().callEventTree();
        // Hidden while it is filled. An early return leaves it hidden, unless the raw-line
        // fallback has shown that same tree.
        if (detail) detail->hide();
        if (!tree) return false;
        tree->clear();
        if (!DrawCEDDetailTree(session, fileID, cedID, tree)) return false;
        if (tree->topLevelItemCount() > 0) {
          tree->expandAll();
          QTreeWidgetItem* item = TreeNodes::itemAtAbsoluteIndex(tree, nodeIndex);
          if (!item) {
            item = tree->topLevelItem(0);
            UUtils::WriteUtilsMsgLogLine("UUtils.DisplayCEDTree (1)",
                                         "No node at " + std::to_string(nodeIndex));
          }
          tree->setCurrentItem(item);
        }
        const PendingCEDTarget& target = session.results.CEDTarget;
        // Runs after the selection by nodeIndex, so a pending target that is found replaces it.
        // The target is not cleared here.
        if (target.set)
          gotoCEDTreeViewNode(session, tree, target.grandParentName, target.parentName,
                              target.fieldName, cedID, target.parentIndex, target.fieldIndex);
        if (detail) detail->show();
        tree->show();
        tree->setFocus();
        return true;
      });
}

// Walks the tree in pre-order and selects the first node whose name, parent, grandparent and two
// sibling indexes all match. Names alone would not do, since elements can repeat. Without a match
// the current selection stays.
void gotoCEDTreeViewNode(Session& session, QTreeWidget* tree, const std::string& grandParentName,
                         const std::string& parentName, const std::string& fieldName, int cedID,
                         int parentIndex, int fieldIndex) {
  guarded({.label = "UUtils.gotoCEDTreeViewNode", .log = LogFile::Utilities}, [&] {
    const ResultsState& rs = session.results;
    const FileKind kind = session.values.CurrentFileType;
    // A node's text also holds its value and the mandatory mark, so the element name has to be
    // taken out of it before comparing.
    auto name = [](QTreeWidgetItem* item) {
      return UShared::GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(item),
                                                     UShared::GetNodeStructure(item));
    };
    std::vector<QTreeWidgetItem*> nodes = TreeNodes::allNodes(tree);
    for (size_t i = 0; i < nodes.size(); ++i) {
      QTreeWidgetItem* node = nodes[i];
      std::string own = name(node), parent, grandParent;
      int index = TreeNodes::indexAmongSiblings(node), parentIdx = 0;
      if (i > 0 && node->parent()) {
        QTreeWidgetItem* p = node->parent();
        parent = UShared::GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(p), "S");
        // Position 0 is the call event itself. Its own parent is not in this tree, so for the
        // event's direct children the grandparent is the list node and the event's index comes
        // from its number: event 7 has index 6.
        if (TreeNodes::absoluteIndex(p) != 0 && p->parent()) {
          grandParent =
              UShared::GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(p->parent()), "S");
          parentIdx = TreeNodes::indexAmongSiblings(p);
        } else {
          grandParent = rs.CEDListNodeName;
          parentIdx = cedID - 1;
        }
      } else if (i == 0) {
        // The event has no parent item here, so its surroundings come from the main tree's saved
        // position of the list node.
        parent = rs.CEDListNodeName;
        parentIdx = rs.CEDListTreeNodeIndex;
        if (kind == FileKind::Tap) {
          grandParent = "transferBatch";
        } else if (kind == FileKind::Nrtrde) {
          grandParent = "Nrtrde";
          // Makes the index comparison below succeed for the event node of this file kind,
          // whatever index was asked for.
          index = fieldIndex;
        }
      }
      if (own == fieldName && parent == parentName && grandParent == grandParentName &&
          index == fieldIndex && parentIdx == parentIndex) {
        tree->setCurrentItem(node);
        return;
      }
    }
  });
}

}  // namespace qv::wb::UUtils
