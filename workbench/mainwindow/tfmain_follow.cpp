// Following a run: the timers, the drawing of the displayed file once a run
// has produced it, and the selection of the node to show. Readiness and
// loading are the engine's routines; this file says when they run.
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/imagelist.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/convertwizard.hpp"

namespace qv::wb {

// One tick of following a run. A decode takes precedence over a validation, and the tick that
// finds neither active finishes the job: it stops the timer and releases undo and redo.
void TFMain::tmrFollowProcessTimer() {
  // The waits of a tick keep the event loop running; a tick never runs inside another.
  if (inFollowTick_) return;
  // Raised and lowered outside the guarded block, so an error caught in there cannot leave it set
  // and silence all later ticks.
  inFollowTick_ = true;
  guarded("UMain.tmrFollowProcessTimer", [&] {
    if (session.values.DecodeRunActive) {
      if (session.values.LoadedFileCount < 0) session.values.LoadedFileCount = 0;
      const std::string state = UUtils::LoadDecodedBERFilesList(session, modes::kRunOn);
      // The versions are brought up to date before the end is notified, so whatever reacts to the
      // notice finds them current.
      UShared::updateFileVersions(session, modes::kDecode, modes::kCreate);
      NotifyActionEnd(session, state, modes::kDecode);
    } else if (session.values.ValidationRunActive) {
      UUtils::LoadValidatedFileList(session);
    }
    // Tested afresh and not as an else branch, because the loading above may have ended the run.
    // The closing steps then happen in this tick and not one later.
    if (!session.values.DecodeRunActive && !session.values.ValidationRunActive) {
      // The end of a decode was notified in its own branch, so only a validation is announced
      // here.
      if (session.window.validationStarted) {
        NotifyActionEnd(session, modes::kRunDone, modes::kValidate);
        UUtils::UpdateSearchResultTreeIndex(session);
      }
      tmrFollowProcess->stop();
      changeValidationEnded();
    }
  });
  inFollowTick_ = false;
}

// Passes the wizard's folder and counter to the engine at each tick. Both belong to the wizard, so
// without one there is nothing to follow and the timer stops itself.
void TFMain::tmrConvertProgressTimer() {
  guarded("FMain.tmrConvertProgressTimer", [&] {
    auto* wizard = convertWizard();
    if (!wizard) {
      tmrConvertProgress->stop();
      return;
    }
    UUtils::followupConversion(session, wizard->destinationFolder(), wizard->convertedCount);
  });
}

void TFMain::tmrDisplayDataTimer() {
  JvOutlookSplitter1->show();
  JvOutlookSplitter2->show();
  Panel1->show();
  // The skip flag is good for one call. Otherwise a hidden grid brings up the field list, and a
  // hidden field list brings up the grid; when both are hidden the first test wins and the field
  // list appears.
  if (session.window.skipDisplayData) {
    session.window.skipDisplayData = false;
  } else if (DBGridCED->isHidden()) {
    ListValueDBGrid->show();
  } else if (ListValueDBGrid->isHidden()) {
    DBGridCED->show();
  }
  tmrDisplayData->stop();
}

void TFMain::BtnDrawTreeClick() {
  // Action 1 is the number that runDrawingAction maps to doDrawTreeview, so both branches stand
  // for the same drawing.
  if (mainThread_) mainThread_->setAction(1);
  else doDrawTreeview();
}

void TFMain::runDrawingAction(int action) {
  if (action == 1) doDrawTreeview();
  else if (action == 2) doRefreshTreeview();
}

// Draws the displayed file and then brings the rest of the window into line with it. The order
// matters: the tree must be filled before a node can be selected, and the node selected before its
// details are read.
void TFMain::doDrawTreeview() {
  guarded("TMainThread.doDrawTreeview", [&] {
    if (session.values.LoadedFileCount <= 0) return;
    // Compared before the next statement changes the box; after it the two names would agree and
    // the change would go unnoticed.
    const bool changed =
        cbLoadedFiles->currentText().toStdString() != session.values.CurrentFileName;
    cbLoadedFiles->setCurrentText(QString::fromStdString(session.values.CurrentFileName));
    UUtils::DisplayTreeview(session, session.results.CurrentFileID, -1, BERFileTree, "BERTREE");
    showStateImages(BERFileTree);
    if (BERFileTree->topLevelItemCount() > 0) {
      // The selection may fall back to another node than the stored one, so the index actually
      // used replaces it.
      session.results.SelectedTreeNodeIndex = SelectBERFileTreeNode();
      std::string name, structure, parent, grandParent;
      UShared::GetSelectedNodeInfos(BERFileTree, name, structure, parent, grandParent);
      doTabularDisplay(session.results.CurrentFileID, -1, parent, grandParent, name, structure,
                       session.results.SelectedTreeNodeIndex, changed);
      session.DMTAP->DSBERFileErrors.DataSet =
          UShared::fileErrorDataset(session, session.results.CurrentFileID);
      refreshErrorPanels();
      // The count panel shows the file drawn, whatever node is selected in it.
      displayCEDCount(session.results.CurrentFileID);
      const CEDDetailRequest& detail = session.cedDetailRequest;
      // After an edit in the call event window the grid returns to that event. The file must match
      // as well, because the same event number in another file would be a different event.
      if (cedDetailTree() && session.NodeContext.Treeview == cedDetailTree()->CEDTree &&
          detail.CEDID > 0 && detail.FileID == session.results.CurrentFileID)
        SelectGridLine(detail.CEDID, "MainThread.doDrawTreeview");
    }
    for (QWidget* w : {static_cast<QWidget*>(pCtlMsg), static_cast<QWidget*>(PTreeView),
                       static_cast<QWidget*>(pInfo), static_cast<QWidget*>(BERFileTree)})
      w->show();
    // The call-event grid and the field list share the right-hand pane: the
    // grid comes up unless the node just displayed chose the field list (it
    // would otherwise show another file's call events beside this file's fields).
    if (ListValueDBGrid->isHidden()) DBGridCED->show();
  });
}

// Selects a node, opens the path to it and returns the index used. It starts from the stored
// index, which the rules below may replace.
int TFMain::SelectBERFileTreeNode() {
  int index = session.results.SelectedTreeNodeIndex;
  // The index is captured by reference, so an error message shows the value it had at the moment
  // of failure.
  guarded({.label = "TFMain.SelectBERFileTreeNode",
           .message = [&](const std::string& what) { return std::to_string(index) + ": " + what; }},
          [&] {
            const int fallback =
                session.values.IsNotificationFile ? 1 : session.results.CEDListTreeNodeAbsIndex;
            if (session.window.selectFirstNode && index == -1) index = fallback;
            // Overrides even a usable index: with 40 stored and the list node at 5, a current
            // block of "transferBatch" leads to node 5.
            if (session.values.CurrentFileType == FileKind::Tap &&
                (session.window.currentBaseBlock == "DataInterChange" ||
                 session.window.currentBaseBlock == "transferBatch"))
              index = session.results.CEDListTreeNodeAbsIndex;
            QTreeWidgetItem* node = TreeNodes::itemAtAbsoluteIndex(BERFileTree, index);
            // A redrawn tree may no longer have a node at the old index. The fallback is tried
            // once; if that fails too, the selection stays as it is and the fallback index is
            // still returned.
            if (!node) {
              index = fallback;
              node = TreeNodes::itemAtAbsoluteIndex(BERFileTree, index);
            }
            if (node) {
              BERFileTree->setCurrentItem(node);
              node->setExpanded(true);
              // A node stays out of sight while one of its ancestors is closed, so the whole path
              // is opened.
              for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
                up->setExpanded(true);
            }
            // The wish holds for one drawing, and cbLoadedFilesExit raises it again when the file
            // changes.
            session.window.selectFirstNode = false;
          });
  return index;
}

int TFMain::fileIdOf(const std::string& name) const {
  return UShared::GetBERFileFileID(session, name);
}

void TFMain::showProgressText(const QString& text) { DisplayActionState(text, 0); }

}  // namespace qv::wb
