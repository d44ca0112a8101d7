// Following a run: the timers, the drawing of the displayed file once a run
// has produced it, and the selection of the node to show. Readiness and
// loading are the foundation's routines; this file says when they run.
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <exception>

#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/guarded.hpp"
#include "workbench/foundation/modes.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_context.hpp"
#include "workbench/foundation/ushared_loading.hpp"
#include "workbench/foundation/ushared_versions.hpp"
#include "workbench/foundation/uutils_conversion.hpp"
#include "workbench/foundation/uutils_tree.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/imagelist.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/startup_support.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/convertwizard.hpp"

namespace qv::wb {

void TFMain::tmrFollowProcessTimer() {
  // The waits of a tick keep the event loop running; a tick never runs inside another.
  if (inFollowTick_) return;
  inFollowTick_ = true;
  guarded("UMain.tmrFollowProcessTimer", [&] {
    if (s.DecodeRunActive) {
      if (s.LoadedFileCount < 0) s.LoadedFileCount = 0;
      const std::string state = UUtils::LoadDecodedBERFilesList(modes::kRunOn);
      UShared::updateFileVersions(modes::kDecode, modes::kCreate);
      NotifyActionEnd(state, modes::kDecode);
    } else if (s.ValidationRunActive) {
      UUtils::LoadValidatedFileList();
    }
    if (!s.DecodeRunActive && !s.ValidationRunActive) {
      if (s.validationStarted) {
        NotifyActionEnd(modes::kRunDone, modes::kValidate);
        UUtils::UpdateSearchResultTreeIndex();
      }
      tmrFollowProcess->stop();
      changeValidationEnded();
    }
  });
  inFollowTick_ = false;
}

void TFMain::tmrConvertProgressTimer() {
  guarded("FMain.tmrConvertProgressTimer", [&] {
    auto* wizard = convertWizard();
    if (!wizard) {
      tmrConvertProgress->stop();
      return;
    }
    UUtils::followupConversion(wizard->destinationFolder(), wizard->convertedCount);
  });
}

void TFMain::tmrDisplayDataTimer() {
  JvOutlookSplitter1->show();
  JvOutlookSplitter2->show();
  Panel1->show();
  if (s.skipDisplayData) {
    s.skipDisplayData = false;
  } else if (DBGridCED->isHidden()) {
    ListValueDBGrid->show();
  } else if (ListValueDBGrid->isHidden()) {
    DBGridCED->show();
  }
  tmrDisplayData->stop();
}

void TFMain::BtnDrawTreeClick() {
  if (mainThread_) mainThread_->setAction(1);
  else doDrawTreeview();
}

void TFMain::runDrawingAction(int action) {
  if (action == 1) doDrawTreeview();
  else if (action == 2) doRefreshTreeview();
}

void TFMain::doDrawTreeview() {
  guarded("TMainThread.doDrawTreeview", [&] {
    if (s.LoadedFileCount <= 0) return;
    const bool changed = cbLoadedFiles->currentText().toStdString() != s.CurrentFileName;
    cbLoadedFiles->setCurrentText(QString::fromStdString(s.CurrentFileName));
    UUtils::DisplayTreeview(s.CurrentFileID, -1, BERFileTree, "BERTREE");
    showStateImages(BERFileTree);
    if (BERFileTree->topLevelItemCount() > 0) {
      s.SelectedTreeNodeIndex = SelectBERFileTreeNode();
      std::string name, structure, parent, grandParent;
      UShared::GetSelectedNodeInfos(BERFileTree, name, structure, parent, grandParent);
      doTabularDisplay(s.CurrentFileID, -1, parent, grandParent, name, structure,
                       s.SelectedTreeNodeIndex, changed);
      DMTAP->DSBERFileErrors.DataSet = UShared::fileErrorDataset(s.CurrentFileID);
      refreshErrorPanels();
      // The count panel shows the file drawn, whatever node is selected in it.
      displayCEDCount(s.CurrentFileID);
      const CEDDetailRequest& detail = cedDetailRequest();
      if (cedDetailTree() && UAPPTypes::NodeContext.Treeview == cedDetailTree()->CEDTree &&
          detail.CEDID > 0 && detail.FileID == s.CurrentFileID)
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

int TFMain::SelectBERFileTreeNode() {
  int index = s.SelectedTreeNodeIndex;
  guarded({.label = "TFMain.SelectBERFileTreeNode",
           .message = [&](const std::string& what) { return std::to_string(index) + ": " + what; }},
          [&] {
            const int fallback = s.IsNotificationFile ? 1 : s.CEDListTreeNodeAbsIndex;
            if (s.selectFirstNode && index == -1) index = fallback;
            if (s.CurrentFileType == "TAP" &&
                (s.currentBaseBlock == "DataInterChange" || s.currentBaseBlock == "transferBatch"))
              index = s.CEDListTreeNodeAbsIndex;
            QTreeWidgetItem* node = TreeNodes::itemAtAbsoluteIndex(BERFileTree, index);
            if (!node) {
              index = fallback;
              node = TreeNodes::itemAtAbsoluteIndex(BERFileTree, index);
            }
            if (node) {
              BERFileTree->setCurrentItem(node);
              node->setExpanded(true);
              for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
                up->setExpanded(true);
            }
            s.selectFirstNode = false;
          });
  return index;
}

int TFMain::fileIdOf(const std::string& name) const { return UShared::GetBERFileFileID(name); }

void TFMain::showProgressText(const QString& text) { DisplayActionState(text, 0); }

}  // namespace qv::wb
