// The main tree and the field list: drawing action 2 (refresh after a
// change), the tree's handlers, the choice of the right-hand view and the
// field list of the selected structure.
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/imagelist.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/treelabel.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// Keeps the main tree, the error panels and the right-hand view in step. A click or a refresh
// reads the selected node with its parents and hands them to doTabularDisplay, which shows either
// the call event grid or, through DisplaySelectedNode, the field list. The field list is a
// filtered cursor over the tree's data set, and absolute indexes tie its rows to tree nodes. Since
// the node's details are read from the tree's selection, handlers set the current item before they
// ask for them.
std::string quoted(const std::string& text) { return quotedFilterValue(text); }

// The search wizard re-selects the node of its current result row.
void refocusSearchResult(Session& session) {
  if (searchWizard() && session.DMTAP)
    searchWizard()->SetFocusOnNode("SEARCH_RESULT", session.DMTAP->SearchResult, false, "BERFILE");
}

}  // namespace

void TFMain::btnRefreshTreeviewClick() {
  // With a drawing thread the refresh is only requested, so the tree may still be the old one when
  // this returns; without one it is done before the return.
  if (mainThread_) mainThread_->setAction(2);
  else doRefreshTreeview();
}

void TFMain::doRefreshTreeview() {
  guarded("TMainThread.doRefreshTreeview", [&] {
    // The node context names the tree to refresh, the main one or the detail window's; for another
    // tree, or none, nothing is done, not even to the error panels.
    QTreeWidget* tree = session.NodeContext.Treeview;
    const int fileId = session.results.CurrentFileID;
    // Null without a detail window. The tests below first ask for a non-null tree, so an unset
    // Treeview cannot match it.
    QTreeWidget* cedTree = cedDetailTree() ? cedDetailTree()->CEDTree : nullptr;
    if (tree && tree == BERFileTree) {
      XmlNode root = GetDocRootNode(fileId, -1, "BERTREE");
      UUtils::RefreshTreeview(session, fileId, -1, tree, root);
      showStateImages(tree);
      if (tree->topLevelItemCount() > 0) {
        // Selected again after the refresh, since the node details below are read from this
        // selection and the index is passed on with them.
        session.results.SelectedTreeNodeIndex = SelectBERFileTreeNode();
        std::string name, structure, parent, grandParent;
        UShared::GetSelectedNodeInfos(tree, name, structure, parent, grandParent);
        // The last two arguments keep the call type and the page of the grid, so a refresh after a
        // change does not send the user back to the start.
        doTabularDisplay(fileId, -1, parent, grandParent, name, structure,
                         session.results.SelectedTreeNodeIndex, false, true);
      }
      refocusSearchResult(session);
    } else if (tree && tree == cedTree) {
      const CEDDetailRequest& request = session.cedDetailRequest;
      XmlNode root = GetDocRootNode(fileId, request.CEDID, "CEDTREE");
      UUtils::RefreshTreeview(session, fileId, request.CEDID, tree, root);
      showStateImages(tree);
      // The error counts and the detail tree's errors follow only if the grid could be shown.
      if (DisplayCEDGRID(fileId, session.results.CEDPageCallType, true)) {
        displayFileErrorCount(fileId);
        cedDetailTree()->ListCEDTreeErrors(request.displayKind, fileId, request.CEDID);
      }
      refocusSearchResult(session);
    } else {
      return;
    }
    // Attached before the refresh, which reads it for the count label.
    session.DMTAP->DSBERFileErrors.DataSet = UShared::fileErrorDataset(session, fileId);
    refreshErrorPanels();
  });
}

// An empty node stands for every failure: no document, no call event file, an unknown tree kind or
// an exception caught by the guard. Callers pass the result straight on to the tree refresh.
XmlNode TFMain::GetDocRootNode(int fileId, int cedId, const std::string& treeKind) {
  return guarded("UMain.GetDocRootNode", {}, [&]() -> XmlNode {
    if (treeKind == "BERTREE") {
      XmlDocumentPtr doc = UShared::fileDocument(session, fileId);
      return doc ? doc->documentElement() : XmlNode{};
    }
    if (treeKind == "CEDTREE") {
      std::string path;
      int split = -1;
      if (!UDMTAP::GetCEDFilename(session, session.values.CurrentFileName, cedId, path, split,
                                  "TREE_DISPLAY", true))
        return {};
      // The member holds the document after this call returns, so the root node handed out still
      // has its document. The next CEDTREE request replaces it, so such a node should not be kept
      // across requests.
      cedTreeRoot_ = UShared::GetXMLDocument(path);
      return cedTreeRoot_ ? cedTreeRoot_->documentElement() : XmlNode{};
    }
    return {};
  });
}

void TFMain::doTabularDisplay(int fileId, int cedId, const std::string& parent,
                              const std::string& grandParent, const std::string& nodeName,
                              const std::string& structure, int absIndex, bool resetCallType,
                              bool samePage) {
  // Marks the step reached and is added to the error message: an exception that leaves
  // DisplayCEDGRID is reported with "spy = 2".
  int spy = 0;
  guarded(
      {.label = "TFMain.doTabularDisplay 2",
       .message = [&](const std::string& what) { return what + " spy = " + std::to_string(spy); }},
      [&] {
        // The grid serves the list node and its direct children. For a TAP file, where
        // StartExecution sets "callEventDetails", that node and the nodes right under it give the
        // grid, while deeper nodes give the field list.
        if (nodeName == session.results.CEDListNodeName ||
            parent == session.results.CEDListNodeName) {
          spy = 1;
          std::string callType = UDMTAP::GetCallTypeCodeValue(session, nodeName);
          std::transform(callType.begin(), callType.end(), callType.begin(), ::tolower);
          // Lower-casing also flattens the one mixed-case value, so its capital is put back.
          if (callType == "cedlist") callType = "cedList";
          // A reset returns to the whole list whatever node was chosen, and forgets the last
          // navigation button along with it.
          if (resetCallType) {
            callType = "cedList";
            session.results.CEDNavLastButton.clear();
          }
          DBGridCED->show();
          ListValueDBGrid->hide();
          spy = 2;
          if (DisplayCEDGRID(fileId, callType, samePage)) {
            // Has a guard of its own, so a failure while the titles are styled does not stop the
            // count and the error display that follow.
            guarded({.label = "TFMain.doTabularDisplay 1",
                     .message =
                         [&](const std::string& what) {
                           return what + " spy = " + std::to_string(spy);
                         }},
                    [&] {
                      for (int c = 0; c < DBGridCED->columnCount(); ++c) {
                        QTableWidgetItem* title = DBGridCED->horizontalHeaderItem(c);
                        // A column without a header item gives null here.
                        if (!title) continue;
                        QFont bold = title->font();
                        bold.setBold(true);
                        title->setFont(bold);
                        title->setTextAlignment(Qt::AlignCenter);
                      }
                    });
            spy = 3;
            displayCEDCount(fileId);
          }
        } else {
          spy = 4;
          DisplaySelectedNode(fileId, cedId, nodeName, structure, parent, grandParent, absIndex);
        }
        spy = 5;
        displayFileErrorCount(fileId);
        // Starting it while it runs begins the interval anew, so quick selections put its tick
        // off.
        tmrDisplayData->start();
      });
}

void TFMain::DisplaySelectedNode(int fileId, int cedId, const std::string& nodeName,
                                 const std::string& structure, const std::string& parent,
                                 const std::string& grandParent, int absIndex) {
  guarded("TFMain.DisplaySelectedNode", [&] {
    DBGridCED->hide();
    ListValueDBGrid->show();
    // Main tree callers pass -1 as cedId; the detail window's tree is used only for an id above 0
    // and while that window exists.
    QTreeWidget* tree = cedId > 0 && cedDetailTree() ? cedDetailTree()->CEDTree : BERFileTree;
    const bool fieldClicked = structure == "A";
    // The list shows the fields of one structure: the clicked field's parent,
    // or the clicked structure itself.
    const std::string listParent = fieldClicked ? parent : nodeName;
    // Clicking field F, with parent P and grandparent G, lists P under G. Clicking P itself, whose
    // parent is G, gives the same pair and so the same list.
    const std::string listGrandParent = fieldClicked ? grandParent : parent;
    int structureIndex = absIndex;
    if (fieldClicked) {
      QTreeWidgetItem* item = TreeNodes::itemAtAbsoluteIndex(tree, absIndex);
      // For a field the index moves up to its parent, to match the names chosen above. A node not
      // found, or one without a parent, keeps its own index.
      structureIndex = item && item->parent() ? TreeNodes::absoluteIndex(item->parent()) : absIndex;
    }
    int parentParentIndex = 0, parentIndex = 0, fieldIndex = 0;
    UUtils::GetTreeNodeCorrespondingXMLIndex(session, fileId, cedId, structureIndex,
                                             parentParentIndex, parentIndex, fieldIndex);
    // The names shift by one level: the indexes returned are those of the structure and its
    // parent, which for the fields listed are the parent and the parent's parent.
    const int listParentIndex = fieldIndex, listParentParentIndex = parentIndex;
    // Looked up by the clicked node itself, not by structureIndex.
    const std::string baseBloc = UDMTAP::GetTableFieldValue(
        session.DMTAP->TreeViewDataSet, "BaseBloc",
        "AbsIndex_tree = " + std::to_string(absIndex) + " And FileId = " + std::to_string(fileId));
    ClientDataSet& list = fieldList_;
    // Cloned once and kept, so that the list's filter, index and position stay apart from those of
    // TreeViewDataSet.
    if (!list.active()) list.cloneCursor(session.DMTAP->TreeViewDataSet, true);
    // Filtering is off while the index and the condition change, and on again once both are
    // complete.
    list.setFiltered(false);
    list.setIndexName("AbsIndex");
    // Names alone do not tell repeated structures apart: two of the same name under one parent
    // differ in ParentIndex. The last condition keeps fields only, so nested structures are left
    // out.
    list.setFilter("BaseBloc = " + quoted(baseBloc) + " And Parent = " + quoted(listParent) +
                   " And ParentParent = " + quoted(listGrandParent) +
                   " And ParentIndex = " + std::to_string(listParentIndex) +
                   " And ParentParentIndex = " + std::to_string(listParentParentIndex) +
                   " And FileID = " + std::to_string(fileId) +
                   " And CEDID = " + std::to_string(cedId) + " And Structure = " + quoted("A"));
    list.setFiltered(true);
    list.first();
    // A clicked field becomes the current row; for a clicked structure the cursor stays on the
    // first.
    if (fieldClicked)
      list.locate("FileID;AbsIndex_tree", {std::to_string(fileId), std::to_string(absIndex)});
    session.DMTAP->ListValueDS.DataSet = &list;
    refreshFieldList();
  });
}

void TFMain::refreshFieldList() {
  int spy = 0;
  guarded(
      {.label = "TFMain.ListValueDBGridDrawColumnCell",
       .message = [&](const std::string& what) { return what + ", spy=" + std::to_string(spy); }},
      [&] {
        fieldListGrid_->refresh();
        spy = 1;
        // A negative column means there is no status column, and the loop is then skipped.
        const int column = fieldListGrid_->columnOf("status");
        static const char* const errors[] = {"err", nullptr};
        for (int r = 0; column >= 0 && r < ListValueDBGrid->rowCount(); ++r) {
          QTableWidgetItem* item = ListValueDBGrid->item(r, column);
          if (!item) continue;
          // The icon is chosen from the cell's text before that text is replaced. A second pass
          // would find the status gone, so this loop has to follow a refresh that fills the cells
          // anew.
          item->setIcon(
              imageListIcon(statusImageIndex(item->text().toStdString(), errors, "warn")));
          item->setText("");
        }
      });
}

void TFMain::showNodeTDHelp(QTreeWidget* tree) {
  // A helpContext that is no number leaves the previous context.
  guarded("TFMain.showNodeTDHelp", [&] {
    if (!tree || !tree->currentItem()) return;
    const std::string structure = UShared::GetNodeStructure(tree->currentItem());
    const std::string name = UShared::GetXMLNodeNameFromTreeNodeName(
        TreeNodes::nodeText(tree->currentItem()), structure);
    std::string context, keyword;
    // The result is left in the tree's HelpContext property for the caller to read. A node without
    // help of its own gets the context for the file type and release.
    if (UUtils::GetNodeHelpInfos(session, name, context, keyword)) {
      tree->setProperty("HelpType", "context");
      tree->setProperty("HelpContext", std::stoi(context));
    } else {
      tree->setProperty("HelpType", "context");
      tree->setProperty("HelpContext",
                        UShared::GetVersionHelpContext(session.values.CurrentFileType,
                                                       session.values.loadRelease));
    }
  });
}

void TFMain::BERFileTreeClick(const QPoint& pos) {
  guarded("TFMain.BERFileTreeClick", [&] {
    // The field list comes back even if the click misses every label; for a node in the call event
    // list, doTabularDisplay then switches to the grid.
    DBGridCED->hide();
    ListValueDBGrid->show();
    DisplayActionState("", 1);
    if (!onNodeLabel(BERFileTree, pos)) return;
    QTreeWidgetItem* item = BERFileTree->itemAt(pos);
    BERFileTree->setCurrentItem(item);
    std::string name, structure, parent, grandParent;
    UShared::GetSelectedNodeInfos(BERFileTree, name, structure, parent, grandParent);
    session.window.currentBaseBlock = UUtils::GetSelectedNodeBaseBloc(session, BERFileTree);
    session.results.SelectedTreeNodeIndex = TreeNodes::absoluteIndex(item);
    doTabularDisplay(session.results.CurrentFileID, -1, parent, grandParent, name, structure,
                     session.results.SelectedTreeNodeIndex, false);
    // Narrows the error list to the clicked node's name; the panels are refreshed after it to show
    // the narrowed rows and their count.
    UUtils::setErrorListFilter(session, session.results.CurrentFileID, name, -1);
    refreshErrorPanels();
    session.window.selectedNodeName = name;
    session.window.selectedParentName = parent;
    session.window.selectedGrandParentName = grandParent;
  });
}

void TFMain::BERFileTreeDblClick(const QPoint& pos) {
  guarded("TFMain.BERFileTreeDblClick", [&] {
    if (!onNodeLabel(BERFileTree, pos)) return;
    BERFileTree->setCurrentItem(BERFileTree->itemAt(pos));
    doEditNode(modes::kUpdate, "BERTREE", BERFileTree);
  });
}

void TFMain::BERFileTreeMouseDown(const QPoint& pos, Qt::MouseButton button) {
  guarded("TFMain.BERFileTreeMouseDown", [&] {
    if (button != Qt::RightButton || BERFileTree->topLevelItemCount() == 0 ||
        !onNodeLabel(BERFileTree, pos))
      return;
    // The node becomes current before the menu opens, so the menu's commands act on the node under
    // the mouse.
    BERFileTree->setCurrentItem(BERFileTree->itemAt(pos));
    TreeNodeMenu->popup(BERFileTree->viewport()->mapToGlobal(pos));
  });
}

void TFMain::BERFileTreeKeyDown(int key) {
  guarded("TFMain.BERFileTreeKeyDown", [&] {
    if (key != 112) return;
    // Runs first because it sets the HelpContext property read just below; a property that was
    // never set reads as 0.
    showNodeTDHelp(BERFileTree);
    if (showHelp)
      showHelp(session.results.HelpFilePath, BERFileTree->property("HelpContext").toInt());
  });
}

void TFMain::ListValueDBGridDblClick() {
  guarded("TFMain.ListValueDBGridDblClick", [&] {
    std::string structure;
    // The context comes from the main tree's current node, which the mouse release on a row has
    // already moved to that row's field. The action code is set once the context is filled and
    // before the dialog runs.
    if (!SetSearchContext(BERFileTree, session.NodeContext, structure)) return;
    session.NodeContext.ActionCode = modes::kUpdate;
    if (QDialog* dialog = dialogForm("TFNodeModif")) dialog->exec();
  });
}

void TFMain::ListValueDBGridMouseUp(int row, Qt::MouseButton button, const QPoint& globalPos) {
  guarded("TFMain.ListValueDBGridMouseUp", [&] {
    // A negative row leaves the cursor where it was, and the steps below then work on that current
    // row.
    if (row >= 0) fieldListGrid_->moveToRow(row);
    if (fieldList_.active() && !fieldList_.isEmpty()) {
      const int absIndex = fieldList_.fieldByName("AbsIndex_tree").asInteger();
      const std::string field = fieldList_.fieldByName("Field").asString();
      // A row with index -1 has no tree node, so both the selection and the error filter are left
      // alone.
      if (absIndex != -1) {
        if (QTreeWidgetItem* node = TreeNodes::itemAtAbsoluteIndex(BERFileTree, absIndex))
          BERFileTree->setCurrentItem(node);
        UUtils::setErrorListFilter(session, session.results.CurrentFileID, field, -1);
        refreshErrorPanels();
      }
    }
    if (button == Qt::RightButton) TreeNodeMenu->popup(globalPos);
    BERFileTree->setFocus();
  });
}

}  // namespace qv::wb
