// Drawing a decoded file as a tree and relabelling it after a change.
#include "workbench/engine/tree/file_tree.hpp"

#include <tinyxml2.h>

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/datasets/column_text.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/node_context.hpp"

namespace qv::wb::TreeNodes {
namespace {
// Qt leaves roles from UserRole up to the application, so the image number does not collide with
// Qt's own item data.
constexpr int kStateRole = Qt::UserRole + 7;
const char* const kCountProperty = "qvNodeCount";

// Counts the item itself, so a leaf is 1.
int subtreeSize(const QTreeWidgetItem* item) {
  int size = 1;
  for (int i = 0; i < item->childCount(); ++i) size += subtreeSize(item->child(i));
  return size;
}
}  // namespace

// -1 stands for a null item, for one without a stored image, and for a structure that
// GetNodeImageIndex does not know.
int stateIndex(const QTreeWidgetItem* item) {
  if (!item) return -1;
  QVariant v = item->data(0, kStateRole);
  return v.isValid() ? v.toInt() : -1;
}

void setStateIndex(QTreeWidgetItem* item, int image) {
  if (item) item->setData(0, kStateRole, image);
}

// The tree or the parent item takes ownership of the new item. `tree` is needed just when `parent`
// is null.
QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const std::string& text) {
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  if (parent) parent->addChild(item);
  else tree->addTopLevelItem(item);
  return item;
}

// Position in pre-order over the whole tree, counted from 0 and independent of which nodes are
// expanded. It climbs to the top, adding at each level the subtrees of the earlier siblings and
// one for the parent. If a root has child A with two children and then child B, B gets 3 + 1 = 4.
// The cost grows with the tree, which is why drawing uses a running counter.
int absoluteIndex(const QTreeWidgetItem* item) {
  if (!item) return -1;
  int index = 0;
  const QTreeWidgetItem* node = item;
  while (node) {
    QTreeWidgetItem* parent = node->parent();
    if (parent) {
      int at = parent->indexOfChild(const_cast<QTreeWidgetItem*>(node));
      for (int i = 0; i < at; ++i) index += subtreeSize(parent->child(i));
      index += 1;  // the parent itself
    } else {
      QTreeWidget* tree = node->treeWidget();
      // An item outside a tree has no position; the sum so far is dropped.
      if (!tree) return -1;
      int at = tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
      for (int i = 0; i < at; ++i) index += subtreeSize(tree->topLevelItem(i));
    }
    node = parent;
  }
  return index;
}

// The order is pre-order, so a node's place in the vector equals its absolute index.
// gotoCEDTreeViewNode depends on this when it treats entry 0 as the event.
std::vector<QTreeWidgetItem*> allNodes(QTreeWidget* tree) {
  std::vector<QTreeWidgetItem*> nodes;
  if (!tree) return nodes;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back(*it);
  return nodes;
}

// The reverse of absoluteIndex. An index past the last node gives null, so callers must check the
// result.
QTreeWidgetItem* itemAtAbsoluteIndex(QTreeWidget* tree, int index) {
  if (!tree || index < 0) return nullptr;
  int at = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it, ++at)
    if (at == index) return *it;
  return nullptr;
}

// Counts all siblings whatever their names, so the second child has index 1 even if it is the
// first with its name.
int indexAmongSiblings(const QTreeWidgetItem* item) {
  if (!item) return -1;
  if (item->parent()) return item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item));
  return item->treeWidget()
             ? item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item))
             : -1;
}

std::string nodeText(const QTreeWidgetItem* item) {
  return item ? item->text(0).toStdString() : std::string();
}

}  // namespace qv::wb::TreeNodes

namespace qv::wb::XmlNodes {

// True for an element whose sole child is text, such as <sender>ABCD</sender>. An element without
// content has no child node and therefore counts as structure, not as a field with an empty value.
bool isTextElement(const XmlNode& node) {
  if (node.isNull()) return false;
  const tinyxml2::XMLNode* first = node.raw()->FirstChild();
  return first && first == node.raw()->LastChild() && first->ToText();
}

// Steps over elements only, so text and comments between them do not shift the position. A node
// without a parent gives -1.
int positionUnderParent(const XmlNode& node) {
  XmlNode parent = node.parentNode();
  if (parent.isNull()) return -1;
  int at = 0;
  for (const tinyxml2::XMLElement* child = parent.raw()->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++at)
    if (child == node.raw()) return at;
  return -1;
}

}  // namespace qv::wb::XmlNodes

namespace qv::wb {

// Keeps one row per file, field and parent, so drawing the same file again updates its rows and
// adds no duplicates.
void AddRecordToAuditRecalculated(Session& session, int fileID, const std::string& parent,
                                  const std::string& field, const std::string& found,
                                  const std::string& recalculated) {
  ClientDataSet& table = session.DMTAP->AuditRecalculated;
  guarded(
      {.label = "AddRecordToAuditRecalculated",
       .before =
           [&](const std::string&) {
             // Drops a half-made edit after an error, so that the table is back in browse state
             // for the next call.
             if (table.active() && table.state() != DataSetState::Browse) table.cancel();
           }},
      [&] {
        // The table is set up on first use; DisplayTreeview saves it only when it is active.
        if (!table.active()) UDMTAP::DefineDataSetStructure(session, table);
        bool exists = table.locate("FileID;Field;Parent", {std::to_string(fileID), field, parent});
        if (exists) table.edit();
        else table.insert();
        table.fieldByName("FileID").setAsInteger(fileID);
        setFieldText(table, "Parent", parent);
        setFieldText(table, "Field", field);
        setFieldText(table, "FoundValue", found);
        setFieldText(table, "Recalculated", recalculated);
        table.post();
      });
}

}  // namespace qv::wb

namespace qv::wb::UShared {

// Reads a node's marks from its attributes. `mandatory` is written just when there is a `cond`
// attribute, and flagNames is appended to, so callers must pass false and an empty vector. The
// other results are reset here, even for a null node.
void GetNodeGraphicAttributs(const XmlNode& node, bool& mandatory, bool& hasError, bool& hasWarn,
                             std::vector<std::string>& flagNames, int& flagCount, int& errorTotal) {
  hasError = hasWarn = false;
  flagCount = errorTotal = 0;
  if (node.isNull()) return;
  for (const tinyxml2::XMLAttribute* a = node.raw()->FirstAttribute(); a; a = a->Next()) {
    std::string name = a->Name(), text = a->Value();
    if (name == "cond") {
      mandatory = text == "M";
      continue;
    }
    std::string prefix = name.substr(0, 2);
    // Attributes are picked by their first two letters: fe10 and feCount pass, while absidx and
    // calculated are skipped. A new attribute that starts with one of these pairs would have to
    // hold Y, N or a whole number.
    if (prefix != "se" && prefix != "fe" && prefix != "mi" && prefix != "wa") continue;
    if (text == "N") continue;
    // All the prefixes except "wa" count as errors.
    bool error = prefix != "wa";
    // A "Y" is a single named flag and goes into flagCount; a number is a total over several
    // errors or warnings and goes into errorTotal.
    if (text == "Y") {
      hasError = error;
      hasWarn = !error;
      flagNames.push_back(name);
      ++flagCount;
      continue;
    }
    int count = 0;
    guarded({.label = "UShared.GetNodeGraphicAttributs",
             .message =
                 [&](const std::string&) { return "'" + text + "' is not a valid integer value"; },
             .before = [&](const std::string&) { count = 0; }},
            [&] {
              size_t used = 0;
              count = std::stoi(text, &used);
              // stoi stops at the first non-digit: "12x" gives 12 with 2 of 3 characters used, and
              // is rejected here.
              if (used != text.size()) throw std::invalid_argument(text);
            });
    if (count > 0) {
      hasError = error;
      hasWarn = !error;
      errorTotal += count;
    }
  }
}

// Changes a row that drawing has already made and never adds one. A closed table or an unknown
// node is passed over silently.
void UpdateTreeviewNodeStatus(Session& session, int fileID, int cedID, int absIndexTree,
                              const std::string& fieldValue, bool hasError, bool hasWarn) {
  ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
  guarded({.label = "UShared.UpdateTreeviewNodeStatus",
           .before =
               [&](const std::string&) {
                 if (rows.active() && rows.state() != DataSetState::Browse) rows.cancel();
               }},
          [&] {
            if (!rows.active()) return;
            rows.setIndexName("AbsIndex");
            if (!rows.locate(
                    "FileID;CEDID;AbsIndex_tree",
                    {std::to_string(fileID), std::to_string(cedID), std::to_string(absIndexTree)},
                    true))
              return;
            rows.edit();
            setFieldText(rows, "FieldValue", fieldValue);
            rows.fieldByName("HasError").setAsBoolean(hasError);
            rows.fieldByName("HasWarn").setAsBoolean(hasWarn);
            // An error takes precedence over a warning in the text; with neither, the status is
            // empty.
            rows.fieldByName("status").setAsString(hasError ? "err" : hasWarn ? "warn" : "");
            rows.post();
          });
}

}  // namespace qv::wb::UShared

namespace qv::wb::UUtils {
namespace {

// The tree's node count while it is drawn: each new node is the last one in
// pre-order, so its absolute index is the count before it.
int takeNextAbsoluteIndex(QTreeWidget* tree) {
  int next = tree->property("qvNodeCount").toInt();
  tree->setProperty("qvNodeCount", next + 1);
  return next;
}

// Clearing and resetting belong together, since the counter has to equal the number of nodes in
// the tree.
void startDrawing(QTreeWidget* tree) {
  tree->clear();
  tree->setProperty("qvNodeCount", 0);
}

void emptyCallEventPage(Session& session) {
  if (session.DMTAP->CDSCED.active()) session.DMTAP->CDSCED.emptyDataSet();
}

// The root's first child decides. A notification has no call events, so the current event becomes
// -1; for other files it goes back to event 1, whichever was current before.
void setNotificationState(Session& session, const XmlNode& root) {
  XmlNode first = root.firstChild();
  bool notification = !first.isNull() && first.nodeName() == "notification";
  session.values.IsNotificationFile = notification;
  session.results.CurrentCEDID = notification ? -1 : 1;
}

}  // namespace

// Errors and warnings share one image per structure: a field ("A") gets 7 when flagged and 6
// otherwise, a structure node ("S") 3 or 4. The caller's text keeps the two apart.
int GetNodeImageIndex(const std::string& structure, bool hasError, bool hasWarn) {
  bool flagged = hasError || hasWarn;
  if (structure == "A") return flagged ? 7 : 6;
  if (structure == "S") return flagged ? 3 : 4;
  return -1;
}

// Stores what the tree item cannot hold: the node's context, value and flags, keyed by file, call
// event and position in the tree. Later steps use the row to get from an XML node to its tree
// item. When the key exists, the row is overwritten except for the key and AbsIndex_xml, which are
// written on insert only.
void AddRecordToTreeviewData(Session& session, int fileID, int cedID,
                             const std::string& absIndexXml, const std::string& absIndexTree,
                             const UAPPTypes::TNodeContext& context, const std::string& fieldValue,
                             const std::string& structure, bool mandatory, bool hasError,
                             bool hasWarn, const std::string& baseBloc) {
  ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
  guarded({.label = "UUtils.AddRecordToTreeviewData",
           .log = LogFile::Utilities,
           .before =
               [&](const std::string&) {
                 if (rows.active() && rows.state() != DataSetState::Browse) rows.cancel();
               }},
          [&] {
            if (!rows.active()) UDMTAP::DefineDataSetStructure(session, rows);
            // findKey searches by the current index, so this one must be chosen first; its values
            // are given as file, event, tree position.
            rows.setIndexName("AbsIndex");
            if (rows.findKey({std::to_string(fileID), std::to_string(cedID), absIndexTree})) {
              rows.edit();
            } else {
              rows.insert();
              rows.fieldByName("FileID").setAsInteger(fileID);
              rows.fieldByName("CEDID").setAsInteger(cedID);
              // A node without an absidx attribute leaves the field unset.
              if (!absIndexXml.empty()) rows.fieldByName("AbsIndex_xml").setAsString(absIndexXml);
              rows.fieldByName("AbsIndex_tree").setAsString(absIndexTree);
            }
            setFieldText(rows, "BaseBloc", baseBloc);
            setFieldText(rows, "ParentParent", context.ParentParentName);
            setFieldText(rows, "Parent", context.ParentName);
            setFieldText(rows, "Field", context.TargetNodeName);
            setFieldText(rows, "PreviousSibling", context.PreviousSibling);
            setFieldText(rows, "NextSibling", context.NextSibling);
            setFieldText(rows, "FieldValue", fieldValue);
            rows.fieldByName("Structure").setAsString(structure);
            rows.fieldByName("ParentParentIndex").setAsInteger(context.ParentParentIndex);
            rows.fieldByName("ParentIndex").setAsInteger(context.ParentIndex);
            rows.fieldByName("FieldIndex").setAsInteger(context.TargetNodeIndex);
            rows.fieldByName("Mandatory").setAsBoolean(mandatory);
            rows.fieldByName("HasError").setAsBoolean(hasError);
            rows.fieldByName("HasWarn").setAsBoolean(hasWarn);
            rows.fieldByName("status").setAsString(hasError ? "err" : hasWarn ? "warn" : "");
            rows.post();
          });
}

// Draws a node and its subtree, then writes the node's row, so the rows of children come before
// those of their parent. baseBloc is passed by value: a block name found here applies to the whole
// subtree, but not to siblings. `root` stays the same throughout the recursion, as contexts are
// worked out from it.
void DrawTreeNode(Session& session, int fileID, int cedID, const XmlNode& node, const XmlNode& root,
                  QTreeWidgetItem* parentTreeNode, QTreeWidget* tree, std::string baseBloc) {
  guarded({.label = "UUtils.DrawTreeNode", .log = LogFile::Utilities}, [&] {
    const std::string name = node.nodeName();
    if (UShared::isBaseBloc(name, session.values.CurrentFileType)) baseBloc = name;
    bool mandatory = false, hasError = false, hasWarn = false;
    std::vector<std::string> flags;
    int flagCount = 0, errorTotal = 0;
    UShared::GetNodeGraphicAttributs(node, mandatory, hasError, hasWarn, flags, flagCount,
                                     errorTotal);
    const bool field = XmlNodes::isTextElement(node);
    const std::string text = field ? node.text() : std::string();
    const std::string structure = field ? "A" : "S";
    // Must be taken before the children are drawn and once for each added item; otherwise the
    // stored positions differ from those in the tree.
    const int absIndex = takeNextAbsoluteIndex(tree);
    // A field shows name and value, such as "sender: ABCD"; a structure node shows just its name.
    QTreeWidgetItem* item =
        TreeNodes::addNode(tree, parentTreeNode, field ? name + ": " + text : name);
    if (!field) {
      ResultsState& rs = session.results;
      // The call-event list is not drawn from the document: its children are the call kinds of the
      // META file. Its position is kept for gotoCEDTreeViewNode, which needs it when the event
      // stands alone in its own tree.
      if (name == rs.CEDListNodeName) {
        rs.CEDListTreeNodeAbsIndex = absIndex;
        rs.CEDListTreeNodeIndex = TreeNodes::indexAmongSiblings(item);
        DrawFileVersCEDCallTypes(session, "", item, tree);
      } else {
        for (const XmlNode& child : node.childNodes())
          DrawTreeNode(session, fileID, cedID, child, root, item, tree, baseBloc);
      }
    }
    if (mandatory) item->setText(0, item->text(0) + "  (M)");
    TreeNodes::setStateIndex(item, GetNodeImageIndex(structure, hasError, hasWarn));
    UAPPTypes::TNodeContext context;
    UShared::GetSelectedXMLNodeParams(node, root, context);
    // Inside the audit block, a `calculated` attribute marks a recomputed total. A totalCharge of
    // 100 with calculated="120" is stored as found 100, recalculated 120.
    if (baseBloc == "auditControlInfo")
      if (auto calculated = node.attribute("calculated"))
        AddRecordToAuditRecalculated(session, fileID, node.parentNode().nodeName(), name,
                                     node.text(), *calculated);
    // The two positions differ: absidx comes from the document, absIndex from this tree. In
    // smallDecodedTap, sender has absidx 8 but is tree node 3.
    AddRecordToTreeviewData(session, fileID, cedID, node.attribute("absidx").value_or(""),
                            std::to_string(absIndex), context, text, structure, mandatory, hasError,
                            hasWarn, baseBloc);
  });
}

// Draws the file's document or, for "CEDTREE", the split file that holds the call event. `spy`
// carries the last step reached into the error message, so it has to be raised along with each new
// step. The tree is hidden at the start and not shown again here, also on early returns.
void DisplayTreeview(Session& session, int fileID, int cedID, QTreeWidget* tree,
                     const std::string& treeKind) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  WorkbenchView& view = session.view();
  std::string spy = "0";
  guarded({.label = "UUTils.DisplayTreeview",
           .log = LogFile::Utilities,
           .message =
               [&](const std::string& what) {
                 return pv.CurrentFileName + " : " + what + " spy = " + spy;
               }},
          [&] {
            if (!tree) return;
            tree->hide();
            if (fileID < 1) return;
            spy = "1";
            // Set before anything else, because the split file lookup and the error text both use
            // it.
            pv.CurrentFileName = slotFileName(session, fileID);
            startDrawing(tree);
            emit session.events().showCurrentFile(pv.CurrentFileName, fileID);
            // The file's own document is required even when a split file is drawn.
            XmlDocumentPtr doc = UShared::fileDocument(session, fileID);
            if (!doc) return;
            spy = "2";
            XmlNode root = doc->documentElement();
            XmlDocumentPtr splitDoc;  // holds the call event's split file while it is drawn
            if (treeKind == "CEDTREE") {
              std::string splitPath;
              int splitID = -1;
              if (UDMTAP::GetCEDFilename(session, pv.CurrentFileName, cedID, splitPath, splitID,
                                         "TREE_DISPLAY", true)) {
                splitDoc = UShared::GetXMLDocument(splitPath);
                // If the split file cannot be found or loaded, root remains that of the whole
                // file.
                if (splitDoc) root = splitDoc->documentElement();
              }
            }
            if (root.isNull()) return;
            spy = "3";
            std::string baseBloc = root.nodeName();
            // Comes before drawing and sets the flag that the last step tests.
            setNotificationState(session, root);
            spy = "4";
            DrawTreeNode(session, fileID, cedID, root, root, nullptr, tree, baseBloc);
            spy = "5";
            // Both updates wait until drawing is done and each node has its position.
            UpdateSearchResultTreeIndex(session);
            UpdateErrorListAbsIndex(session);
            spy = "6";
            // The recalculated audit totals belong to this instance's workspace.
            if (session.DMTAP->AuditRecalculated.active())
              session.DMTAP->AuditRecalculated.saveToFile(pv.workspace + "AuditReacal.xml");
            spy = "7";
            // With no call events to show, the whole tree is opened, the event page is emptied and
            // the first node counts as selected.
            if (pv.IsNotificationFile) {
              if (QTreeWidget* fileTree = view.fileTree()) fileTree->expandAll();
              emptyCallEventPage(session);
              rs.SelectedTreeNodeIndex = 0;
            }
          });
}

// Adds one node per call kind that META lists for this file type, whether or not the file has such
// events. These nodes get no row in the tree data.
void DrawFileVersCEDCallTypes(Session& session, const std::string&, QTreeWidgetItem* parentTreeNode,
                              QTreeWidget* tree) {
  ResultsState& rs = session.results;
  guarded({.label = "UUtils.DrawFileVersCEDCallTypes", .log = LogFile::Utilities}, [&] {
    if (qv::isRegularFile(rs.MetaCopyPath)) {
      XmlDocument meta;
      if (!meta.loadFromFile(rs.MetaCopyPath))
        throw std::runtime_error("Cannot read " + rs.MetaCopyPath);
      XmlNode list = UShared::getCEDListNode(rs.CEDListNodeName, session.values.CurrentFileType,
                                             meta.documentElement());
      if (list.isNull()) return;
      for (const XmlNode& kind : list.childNodes()) {
        // The number itself is not needed, but the count must advance: with the list node at 8 and
        // three kinds, the next node in the tree is 12.
        takeNextAbsoluteIndex(tree);
        // 4 is the image of an unflagged structure node, as in GetNodeImageIndex.
        TreeNodes::setStateIndex(TreeNodes::addNode(tree, parentTreeNode, kind.nodeName()), 4);
      }
    } else {
      std::string text = rs.MetaCopyPath + " not found";
      // A missing META file is reported and logged, and the list node stays without children while
      // the rest of the tree is drawn.
      AddToMessagesList(session, rs.CurrentFileID, -1, text, 0);
      WriteUtilsMsgLogLine("UUtils.DrawFileVersCEDCallTypes", text);
    }
  });
}

// Chooses the XML node that corresponds to the tree's first item. A null result, for another tree
// or an event that is not in the file, makes RefreshTreeview leave the tree as it is.
XmlNode getStartNodeForTreeUpdate(Session& session, const XmlNode& root, QTreeWidget* tree,
                                  int cedID) {
  return guarded({.label = "UUtils.getStartNodeForTreeUpdate", .log = LogFile::Utilities}, {},
                 [&]() -> XmlNode {
                   WorkbenchView& view = session.view();
                   if (!tree) return {};
                   if (tree == view.fileTree()) return root;
                   if (tree == view.callEventTree()) {
                     // The call-event tree shows one event of the split file: start there.
                     std::string wanted = std::to_string(cedID);
                     for (const XmlNode& event : root.childNodes())
                       if (event.attribute("ced").value_or("") == wanted) return event;
                   }
                   return {};
                 });
}

// Relabels existing items and does not add or remove any, so the tree keeps its shape, selection
// and open branches. Each item is found through the row that drawing stored for its context. The
// tree must therefore have been drawn from a document of the same structure.
void UpdateTreeNode(Session& session, int fileID, int cedID, const XmlNode& node,
                    const XmlNode& root, QTreeWidget* tree) {
  std::string spy = "0";
  guarded(
      {.label = "UUtils.UpdateTreeNode",
       .log = LogFile::Utilities,
       .message = [&](const std::string& what) { return what + " spy = " + spy; }},
      [&] {
        bool mandatory = false, hasError = false, hasWarn = false;
        std::vector<std::string> flags;
        int flagCount = 0, errorTotal = 0;
        UShared::GetNodeGraphicAttributs(node, mandatory, hasError, hasWarn, flags, flagCount,
                                         errorTotal);
        UAPPTypes::TNodeContext context;
        UShared::GetSelectedXMLNodeParams(node, root, context);
        spy = "2";
        int index = UDMTAP::GetNodeAbsIndex(session, fileID, cedID, context);
        QTreeWidgetItem* item = index < 0 ? nullptr : TreeNodes::itemAtAbsoluteIndex(tree, index);
        // A node without a stored row or item is skipped together with its children.
        if (!item) return;
        spy = "3";
        const std::string name = node.nodeName();
        const bool field = XmlNodes::isTextElement(node);
        std::string structure = field ? "A" : "S";
        if (field) {
          // Replaces the whole text, including the old mandatory mark, which is added again below.
          item->setText(0, QString::fromStdString(name + ": " + node.text()));
        } else {
          item->setText(0, QString::fromStdString(name));
          // The items under the list node came from META, so the document's children have no
          // counterparts there.
          if (name != session.results.CEDListNodeName)
            for (const XmlNode& child : node.childNodes())
              UpdateTreeNode(session, fileID, cedID, child, root, tree);
        }
        spy = "4";
        if (mandatory) item->setText(0, item->text(0) + " (M)");
        TreeNodes::setStateIndex(item, GetNodeImageIndex(structure, hasError, hasWarn));
        // Value and flags are all that changes in the row; context and position stay as drawn.
        UShared::UpdateTreeviewNodeStatus(session, fileID, cedID, index,
                                          field ? node.text() : std::string(), hasError, hasWarn);
      });
}

// Updates a drawn tree after its document has changed. `root` is the root of the document shown in
// that tree: the file's own for the file tree, the split file's for the call-event tree. The
// file's document must be available in both cases.
void RefreshTreeview(Session& session, int fileID, int cedID, QTreeWidget* tree,
                     const XmlNode& root) {
  ProgramValues& pv = session.values;
  QTreeWidget* fileTree = session.view().fileTree();
  std::string spy = "0";
  guarded({.label = "UUTils.RefreshTreeview",
           .log = LogFile::Utilities,
           .message =
               [&](const std::string& what) {
                 return pv.CurrentFileName + " : " + what + " spy = " + spy;
               }},
          [&] {
            if (fileID <= 0) return;
            pv.CurrentFileName = slotFileName(session, fileID);
            if (!UShared::fileDocument(session, fileID) || root.isNull()) return;
            spy = "1";
            // A split file's root tells nothing about the file: the display state
            // stays as the main tree set it.
            if (tree == fileTree) setNotificationState(session, root);
            XmlNode start = getStartNodeForTreeUpdate(session, root, tree, cedID);
            spy = "2";
            if (!start.isNull()) {
              UpdateTreeNode(session, fileID, cedID, start, root, tree);
              // Runs only after an update took place, since without a start node no item has
              // changed.
              UpdateErrorListAbsIndex(session);
            }
            spy = "3";
            // For the file tree of a notification, repeats what DisplayTreeview does at its end,
            // except that the selected node index is kept.
            if (pv.IsNotificationFile && tree == fileTree) {
              fileTree->expandAll();
              emptyCallEventPage(session);
            }
          });
}

}  // namespace qv::wb::UUtils
