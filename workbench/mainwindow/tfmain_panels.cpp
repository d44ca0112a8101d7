// The error and message panels under the views, and the commands of the
// toolbar and menus that belong to them: most open another window.
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <exception>

#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/file_lists.hpp"
#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/guarded.hpp"
#include "workbench/foundation/modes.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_context.hpp"
#include "workbench/foundation/ushared_loading.hpp"
#include "workbench/foundation/uutils_export.hpp"
#include "workbench/foundation/uutils_search.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/startup_support.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

void openForm(const char* name) {
  if (QDialog* form = dialogForm(name)) form->exec();
}

void colourCount(QLineEdit* box, int count, const QColor& flagged) {
  box->setText(QString::number(count));
  const QColor colour = count > 0 ? flagged : QColor(227, 227, 227);  // cl3DLight
  box->setStyleSheet(QString("QLineEdit { background: %1; }").arg(colour.name()));
}

ClientDataSet* errorCounts() { return DMTAP ? &DMTAP->BERFilesErrorsCount : nullptr; }

bool hasErrorCounts() {
  ClientDataSet* counts = errorCounts();
  return counts && counts->active() && !counts->isEmpty();
}

}  // namespace

void TFMain::displayFileErrorCount(int fileId) {
  guarded("TFMain.displayFileErrorCount", [&] {
    int fatal = 0, severe = 0, warning = 0;
    ClientDataSet* counts = errorCounts();
    if (counts && counts->active()) {
      ClientDataSet row;
      row.cloneCursor(*counts, true);
      if (row.locate("FileID", {std::to_string(fileId)})) {
        fatal = row.fieldByName("Fatal").asInteger();
        severe = row.fieldByName("Severe").asInteger();
        warning = row.fieldByName("Warning").asInteger();
      }
    }
    colourCount(LbEdFatal, fatal, QColor(255, 0, 0));
    colourCount(LbEdSever, severe, QColor(255, 0, 0));
    colourCount(LbEdWarning, warning, QColor(255, 255, 0));
  });
}

void TFMain::ChangeErrorFileDisplay(int, const std::string& fileName) {
  if (fileName.empty() || QString::fromStdString(fileName) == cbLoadedFiles->currentText()) return;
  cbLoadedFiles->setCurrentText(QString::fromStdString(fileName));
  cbLoadedFilesExit();
}

void TFMain::enableSave(bool flag) {
  s.canSave = flag;
  if (MSave) MSave->setEnabled(flag);
  if (BtnSaveFile) BtnSaveFile->setEnabled(flag);
}

void TFMain::refreshErrorPanels() {
  guarded("TFMain.DBGridErrorsDrawColumnCell", [&] {
    errorGrid_->refresh();  // its rows are shaded as they are filled
    // The count above the list counts the rows it lists: a reload after a
    // change or an undo gives the file's list anew, under the same filter.
    const ClientDataSet* errors = DMTAP ? DMTAP->DSBERFileErrors.DataSet : nullptr;
    if (errors && errors->active())
      LbNodeErrorCount->setText("Error Count : " + QString::number(DBGridErrors->rowCount()));
  });
}

// The drawing thread's queued draw runs on this thread: its events are
// handled until it is done (never longer than a draw of the largest file).
void TFMain::settleDrawing() {
  QElapsedTimer clock;
  clock.start();
  constexpr int kLongestDrawMs = 10000;
  while (mainThread_ && !mainThread_->idle() && clock.elapsed() < kLongestDrawMs) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

// What a draw of the tree does with a file's errors, once its list is there.
void TFMain::errorListLoaded(int fileID) {
  guarded("TFMain.errorListLoaded", [&] {
    if (fileID != s.CurrentFileID || BERFileTree->topLevelItemCount() == 0) return;
    UUtils::UpdateErrorListAbsIndex();
    DMTAP->DSBERFileErrors.DataSet = UShared::fileErrorDataset(fileID);
    refreshErrorPanels();
    displayFileErrorCount(fileID);
  });
}

void TFMain::refreshMessageGrid() {
  guarded("TFMain.DBGMonitMsgDrawColumnCell", [&] {
    msgGrid_->refresh();  // its rows are shaded as they are filled
  });
}

void TFMain::DBNavNodeErrClick(const std::string& button) {
  guarded("TFMain.DBNavNodeErrClick", [&] {
    ClientDataSet* errors = UShared::fileErrorDataset(s.CurrentFileID);
    if (!errors) return;
    navigateDataSet(*errors, button);
    if (!filesState().ErrorListUnfiltered) UUtils::setErrorListFilter(s.CurrentFileID, "", -1);
    refreshErrorPanels();
    if (hasErrorCounts() && searchWizard())
      searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
  });
}

void TFMain::DBNavFileErrClick(const std::string& button) {
  ClientDataSet* counts = errorCounts();
  if (!counts || !counts->active() || counts->isEmpty()) return;
  navigateDataSet(*counts, button);
  const int fileId = counts->fieldByName("FileID").asInteger();
  ChangeErrorFileDisplay(fileId, counts->fieldByName("Filename").asString());
  ClientDataSet* errors = UShared::fileErrorDataset(fileId);
  if (errors && searchWizard())
    searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
}

void TFMain::DBGridErrorsDblClick() {
  guarded("TFMain.DBGridErrorsDblClick", [&] {
    if (openErrorListOnRow) openErrorListOnRow();
  });
}

void TFMain::DBGridErrorsMouseUp() {
  guarded("TFMain.DBGridErrorsMouseUp()", [&] {
    ClientDataSet* errors = UShared::fileErrorDataset(s.CurrentFileID);
    if (hasErrorCounts() && errors && searchWizard())
      searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
  });
}

void TFMain::DBNavigRepClick(const std::string& button) {
  guarded("TFMain.DBNavigRepClick", [&] {
    if (DMTAP) navigateDataSet(DMTAP->SearchResult, button);
    if (searchWizard()) searchWizard()->DBNavSearcResultClick();
  });
}

void TFMain::DBNavigator1Click(const std::string& button) {
  guarded("TFMain.DBNavigator1Click", [&] {
    if (DMTAP) navigateDataSet(DMTAP->SearchResult, button);
    if (searchWizard()) searchWizard()->DBGridSearchResultDblClick();
  });
}

void TFMain::LbViewDetailsClick() {
  guarded("TFMain.LbViewDetailsClick", [&] {
    if (searchWizard()) searchWizard()->LbViewDetailsClick();
  });
}

void TFMain::LbSearchDetailsClick() { BtnSearchClick(); }

void TFMain::LbErrorListClick() { BtnErrorListClick(); }

void TFMain::BtnLoadFileClick() {
  if (noFileLoading() && noFileValidating()) openFileSelection(modes::kLoading);
}

void TFMain::BtnSaveFileClick() {
  guarded("TFMain.BtnSaveFileClick", [&] {
    // The export dialog saves the modified files and reports the save in the message list.
    MSaveClick();
  });
}

void TFMain::MSaveAsClick() { openForm("TFExportFile"); }

void TFMain::BtnConvertClick() { openForm("TFConvertWizard"); }

void TFMain::BtnSearchClick() {
  guarded("TFMain.BtnSearchClick", [&] {
    std::string action = modes::kSearch;
    if (TFSearchWizard* wizard = searchWizard())
      if (!wizard->newRequest && !wizard->lastAction.empty()) action = wizard->lastAction;
    UUtils::openSearchWizard(action, "TOOLBAR", BERFileTree, "MULTIPLE", false);
  });
}

void TFMain::BtnErrorListClick() {
  if (s.LoadedFileCount >= 1) openForm("TFBERErrors");
}

void TFMain::BtnReloadFileClick() {
  const std::string action = UAPPTypes::NodeContext.ActionCode;
  s.TreeDisplayMode =
      action == modes::kAdd || action == modes::kDelete ? modes::kCreate : modes::kUpdate;
  // The displayed file alone, validated again (no output name: the run is forced).
  fileLists().validationRun = {
      {RunFile{std::to_string(s.CurrentFileID), s.CurrentFileName, ""}, false}};
  if (QDialog* validate = dialogForm("TFValidate")) {
    if (auto* list = validate->findChild<QListWidget*>("LbFilesToValidate")) {
      list->clear();
      list->addItem(QString::fromStdString(s.CurrentFileName));
      list->item(0)->setSelected(true);
    }
  }
  if (runValidation) runValidation(true, false);
  UShared::reloadModifiedFile(modes::kDecode, cbLoadedFiles->currentText().toStdString(),
                              s.CurrentFileID, false, true);
}

void TFMain::MPreferencesClick() { openForm("TFPreferences"); }

void TFMain::MAboutClick() { openForm("TAboutBox"); }

void TFMain::MMainHelpClick() {
  guarded("TFMain.MMainHelpClick", [&] { showGeneralHelp(20002); });
}

void TFMain::BtnCloseClick() { MExitClick(); }

void TFMain::MHelpContentsClick() {
  guarded("TFMain.MHelpContentsClick", [&] {
    if (showHelp) showHelp(resultsState().HelpFilePath, 0);
  });
}

void TFMain::BtnValidateClick() { openForm("TFValidate"); }

void TFMain::MUsersListClick() { openForm("TFUsers"); }

void TFMain::MExportMsgClick() {
  guarded("TFMain.MExportMsgClick", [&] { openForm("TFSaveErrorList"); });
}

}  // namespace qv::wb
