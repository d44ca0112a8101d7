// Closing one file, all files and the workbench.
#include <malloc.h>
#include <tinyxml2.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "platform/path.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

bool TFMain::noFileLoading() {
  return guarded("UMain.noFileLoading", false, [&]() -> bool {
    undoRedoPass = false;  // an edit or a validation stops an undo or redo pass
    if (!session.values.DecodeRunActive) return true;
    auto answer = showMessageBox(QMessageBox::Warning,
                                 "File loading still in progress. Do you want to abort it ?",
                                 QMessageBox::Abort | QMessageBox::No);
    if (answer == QMessageBox::Abort) {
      session.values.DecodeRunActive = false;
      UShared::notifyDecodeCompleted(session, "Data loading terminated.");
    }
    return false;
  });
}

bool TFMain::noFileValidating() {
  session.values.ValidationRunActive = false;
  session.window.validationStarted = false;
  return true;
}

void TFMain::MExitClick() {
  if (noFileLoading() && noFileValidating()) {
    session.values.ValidationRunActive = false;
    session.window.validationStarted = false;
    close();
  }
}

void TFMain::closeEvent(QCloseEvent* event) {
  // False when the user keeps the workbench open; a failure closes it.
  const bool closing = guarded("UMain.FormCloseQuery", true, [&] {
    // Edited files are offered for saving first; cancelling keeps the
    // workbench open with its files.
    if (session.window.environmentReady && offerModifiedFilesForSaving &&
        !offerModifiedFilesForSaving()) {
      event->ignore();
      return false;
    }
    CloseQuery("CLEANUP_CURRENT_SESSION", true);
    return true;
  });
  if (!closing) return;
  event->accept();
  for (QDialog* open : findChildren<QDialog*>())
    if (open->isVisible()) open->reject();
  if (onClosed) onClosed();
}

void TFMain::CloseQuery(const std::string& scope, bool removeFolder) {
  int step = 0;
  guarded({.label = "TFMain.CloseQuery",
           .message = [&](const std::string& what) { return what + ", " + std::to_string(step); }},
          [&] {
            if (!session.window.environmentReady) return;
            step = 1;
            DisplayActionState("Cleanup in progress. Please wait !", 1);
            statusBar()->repaint();
            step = 2;
            DeleteInstanceTempFiles(session.window.destPath, "*.bat", false);
            step = 3;
            SaveLastConnectionInfo(session, qv::joinPath(session.values.dataFolder, "params.xml"),
                                   session.values.appType, session.values.params);
            step = 4;
            if (removeFolder || scope != "CLEANUP_CURRENT_SESSION")
              DeleteTmpFiles(session, qv::joinPath(session.values.dataFolder, "tmp"), scope,
                             session.values.instanceId, session.values.LoadedFileCount);
            step = 5;
            DisplayActionState("Cleanup completed !", 1);
          });
}

void TFMain::closeLoadedFile(int fileId, const std::string& name) {
  guarded("TFMain.closeLoadedFile", [&] {
    session.window.selectFirstNode = true;
    UUtils::removeFileDocRef(session, fileId);
    UUtils::removeFilenameFromLoadedComboList(session, fileId, name);
    int at = cbLoadedFiles->findText(QString::fromStdString(name));
    if (at >= 0) cbLoadedFiles->removeItem(at);
    cbLoadedFiles->setCurrentText("");
    if (session.DMTAP) {
      UShared::deleteFileRecordFromCDS(session.DMTAP->TreeViewDataSet, fileId);
      if (session.DMTAP->DSBERFileErrors.DataSet &&
          !UShared::fileErrorDataset(session, session.results.CurrentFileID))
        session.DMTAP->DSBERFileErrors.DataSet = nullptr;
    }
    refreshErrorPanels();
    modifiedFileIds.erase(std::remove(modifiedFileIds.begin(), modifiedFileIds.end(), fileId),
                          modifiedFileIds.end());
    session.values.LoadedFileCount = std::max(0, session.values.LoadedFileCount - 1);
    session.results.StartedFileCount = std::max(0, session.results.StartedFileCount - 1);
    if (session.values.LoadedFileCount == 0) {
      for (int p = 0; p < 3; ++p) DisplayActionState("", p);
      if (session.DMTAP) UShared::emptyCDS(session.DMTAP->MsgList);
      refreshMessageGrid();
    } else {
      DisplayActionState("Loaded Files : ", 1);
      UShared::showLoadedFileCount(session, modes::kDecode, session.values.LoadedFileCount,
                                   session.results.StartedFileCount);
    }
    if (!session.values.IsNotificationFile && session.DMTAP) {
      UShared::emptyCDS(session.DMTAP->CDSCED);
      refreshCEDGrid();
    }
  });
}

void TFMain::closeAllLoadedFiles() {
  int step = 0;
  guarded(
      {.label = "TFMain.closeAllLoadedFiles",
       .message = [&](const std::string& what) { return what + ", spy=" + std::to_string(step); },
       .after = [&](const std::string&) { DBGMonitMsg->setEnabled(true); }},
      [&] {
        DisplayActionState("", 1);
        DBGMonitMsg->setEnabled(false);
        step = 1;
        bool first = true;
        // A copy: closing a file frees its slot.
        const std::vector<FileSlot> open = session.fileLists.fileSlots;
        for (const FileSlot& slot : open) {
          if (slot.fileId < 1) continue;
          if (first) {
            first = false;
            for (QLineEdit* e : {EdFileType, EdVers, EdFileID}) e->clear();
            cbLoadedFiles->setCurrentText("");
            BERFileTree->clear();
            for (QWidget* w :
                 {static_cast<QWidget*>(pInfo), static_cast<QWidget*>(PTreeView),
                  static_cast<QWidget*>(Panel1), static_cast<QWidget*>(JvOutlookSplitter1),
                  static_cast<QWidget*>(JvOutlookSplitter2)})
              w->hide();
          }
          closeLoadedFile(slot.fileId, slot.name);
        }
        step = 2;
        CloseQuery("CLEANUP_CURRENT_SESSION", true);
        step = 3;
        if (session.DMTAP) {
          // Everything held of the closed files goes: their lists and change
          // log, their call-event pages, the search results and changes on them.
          for (ClientDataSet* t :
               {&session.DMTAP->LoadedFiles, &session.DMTAP->FileNavigation,
                &session.DMTAP->FileModifVers, &session.DMTAP->BERFilesErrorsCount,
                &session.DMTAP->TreeViewDataSet, &session.DMTAP->SearchResult,
                &session.DMTAP->ResultCount, &session.DMTAP->ModifSummary,
                &session.DMTAP->AddDeleteNodes, &session.DMTAP->AuditRecalculated,
                &session.DMTAP->CEDSplitFilesList, &session.DMTAP->CEDListTemp,
                &session.DMTAP->CDSCED})
            UShared::emptyCDS(*t);
          session.DMTAP->DSBERFileErrors.DataSet = nullptr;
        }
        // The change log went with the files: nothing is left to undo or redo.
        setUndoRedoEnabled(false, false);
        LbSearchResultCount->clear();
        LbNodeErrorCount->clear();
        refreshErrorPanels();
        refreshCEDGrid();
        step = 4;
        SaveLastConnectionInfo(session, qv::joinPath(session.values.dataFolder, "params.xml"),
                               session.values.appType, session.values.params);
        startupVarInit();
        changeValidationEnded();  // a dropped validation holds nothing back any more
        DBGMonitMsg->setEnabled(true);
        for (int p = 0; p < 3; ++p) DisplayActionState("", p);
        session.values.LoadedFileCount = 0;
        // The memory the closed files took goes back to the system, not only to
        // the allocator: a session that closed large files stays small.
        ::malloc_trim(0);
      });
}

// Every file closed and the window emptied of them: the file list, the
// slots, the run, the grids and the count panel. Close All and the load
// dialog's closing of another release's files end the same way.
void TFMain::closeEveryFile() {
  closeAllLoadedFiles();
  cbLoadedFiles->clear();
  initBERXMLFIleNames(session.window.fileSlotCount);
  session.fileLists.decodeRun.clear();
  session.values.DecodeRunActive = false;
  for (QWidget* w : {static_cast<QWidget*>(DBGridCED), static_cast<QWidget*>(BERFileTree),
                     static_cast<QWidget*>(pCtlMsg)})
    w->hide();
  clearCEDCount();
  session.values.LoadedFileCount = 0;
}

bool TFMain::readyForClosing() {
  if (!(noFileLoading() && noFileValidating())) return false;
  return !offerModifiedFilesForSaving || offerModifiedFilesForSaving();
}

QStringList TFMain::modifiedFileNames(const std::vector<int>& only) {
  QStringList names;
  if (!session.DMTAP) return names;
  ClientDataSet& log = session.DMTAP->FileModifVers;
  log.open();
  // A cursor of its own: the log's own cursor may stand filtered on one file.
  ClientDataSet cursor(log.name());
  cursor.cloneCursor(log, true);
  cursor.setFiltered(false);
  cursor.setIndexFieldNames("SeqNo");
  for (cursor.first(); !cursor.eof(); cursor.next()) {
    if (cursor.fieldByName("Current").asString() != "Y" ||
        cursor.fieldByName("Modified").asString() != "Y")
      continue;
    const int id = cursor.fieldByName("FileID").asInteger();
    if (!only.empty() && std::find(only.begin(), only.end(), id) == only.end()) continue;
    names << QString::fromStdString(cursor.fieldByName("Filename").asString());
  }
  return names;
}

bool TFMain::confirmClosingEdits(const std::vector<int>& only) {
  return guarded("TFMain.confirmClosingEdits", false, [&]() -> bool {
    const QStringList names = modifiedFileNames(only);
    if (names.isEmpty()) return true;
    const QString text = "These files have unsaved changes:\n" + names.join("\n") +
                         "\nDo you want to save them before they are closed?";
    const auto answer = showMessageBox(
        QMessageBox::Warning, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Discard) return true;
    if (answer != QMessageBox::Save) return false;
    MSaveClick();
    // A file the save left unsaved keeps the files open.
    return modifiedFileNames(only).isEmpty();
  });
}

void TFMain::MCloseAll1Click() {
  guarded("TFMain.MCloseAll1Click", [&] {
    PleaseWait(false);
    if (!readyForClosing()) return;
    session.window.skipDisplayData = true;
    closeEveryFile();
    openFileSelection(modes::kLoading);
  });
}

void TFMain::MCloseFileClick() {
  guarded({.label = "TFMain.MCloseFileClick;",
           .after = [&](const std::string&) { DBGridCED->setEnabled(true); }},
          [&] {
            DBGridCED->setEnabled(false);
            // The number of loaded files decides: closing the last one is closing all.
            if (session.values.LoadedFileCount > 1) {
              const int id = session.results.CurrentFileID;
              if (noFileLoading() && noFileValidating() && confirmClosingEdits({id})) {
                closeLoadedFile(id, session.values.CurrentFileName);
                if (cbLoadedFiles->count() > 0) {
                  cbLoadedFiles->setCurrentIndex(0);
                  const int first = fileIdOf(cbLoadedFiles->itemText(0).toStdString());
                  if (first > 0) session.results.CurrentFileID = first;
                }
                session.results.TreeDisplayMode = modes::kCreate;
                doDrawTreeview();
              }
            } else {
              MCloseAll1Click();
            }
            DBGridCED->setEnabled(true);
          });
}

}  // namespace qv::wb
