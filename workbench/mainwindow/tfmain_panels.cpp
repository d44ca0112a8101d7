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

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// Fills the error panels under the views and answers the commands around them. The counts and
// error lists are data sets of the session: a navigation handler moves a data set's cursor,
// refreshes or switches the display where needed, and then has the search wizard focus the node of
// the row reached. That order matters, as the wizard is handed the data set at its current row.
// Most menu commands end in openForm, which runs a dialog modally and does nothing when no dialog
// has that name.
void openForm(const char* name) {
  if (QDialog* form = dialogForm(name)) form->exec();
}

// A count above zero takes the flagged colour, anything else the grey: 2 warnings give "2" on
// yellow, 0 gives "0" on #e3e3e3, so a box loses its colour when the errors are gone.
void colourCount(QLineEdit* box, int count, const QColor& flagged) {
  box->setText(QString::number(count));
  const QColor colour = count > 0 ? flagged : QColor(227, 227, 227);  // cl3DLight
  box->setStyleSheet(QString("QLineEdit { background: %1; }").arg(colour.name()));
}

// The result points into the data module, which keeps ownership. It is null without a module, so
// callers test it before use.
ClientDataSet* errorCounts(Session& session) {
  return session.DMTAP ? &session.DMTAP->BERFilesErrorsCount : nullptr;
}

bool hasErrorCounts(Session& session) {
  ClientDataSet* counts = errorCounts(session);
  return counts && counts->active() && !counts->isEmpty();
}

}  // namespace

// The three counts start at zero and stay there when the counts are not active or hold no row for
// the file, so the boxes never keep another file's numbers.
void TFMain::displayFileErrorCount(int fileId) {
  guarded("TFMain.displayFileErrorCount", [&] {
    int fatal = 0, severe = 0, warning = 0;
    ClientDataSet* counts = errorCounts(session);
    if (counts && counts->active()) {
      ClientDataSet row;
      // The lookup runs on a cloned cursor: locate then moves the clone and not the shared counts,
      // whose current row DBNavFileErrClick steps through.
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

// The name alone selects the file. A name already shown is ignored, which spares a needless
// reload; otherwise the exit handler is called by hand, since setting the text from code is no
// loss of focus.
void TFMain::ChangeErrorFileDisplay(int, const std::string& fileName) {
  if (fileName.empty() || QString::fromStdString(fileName) == cbLoadedFiles->currentText()) return;
  cbLoadedFiles->setCurrentText(QString::fromStdString(fileName));
  cbLoadedFilesExit();
}

// Keeps the session's flag, the menu entry and the button in step; the null tests let it run while
// either widget does not exist.
void TFMain::enableSave(bool flag) {
  session.window.canSave = flag;
  if (MSave) MSave->setEnabled(flag);
  if (BtnSaveFile) BtnSaveFile->setEnabled(flag);
}

void TFMain::refreshErrorPanels() {
  guarded("TFMain.DBGridErrorsDrawColumnCell", [&] {
    errorGrid_->refresh();  // its rows are shaded as they are filled
    // The count above the list counts the rows it lists: a reload after a
    // change or an undo gives the file's list anew, under the same filter.
    const ClientDataSet* errors = session.DMTAP ? session.DMTAP->DSBERFileErrors.DataSet : nullptr;
    // The label takes its number from the grid's rows, so the grid has to be refreshed first.
    // Without an active list the label keeps its last text.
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
    // Each pass handles events for about 5 ms instead of sleeping, because a blocked thread could
    // never run the queued draw. Other handlers can run here too, so callers must expect session
    // state to change across this call.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

// What a draw of the tree does with a file's errors, once its list is there.
void TFMain::errorListLoaded(int fileID) {
  guarded("TFMain.errorListLoaded", [&] {
    // A list that arrives after another file became current, or while the tree is empty, is
    // dropped: the panels show the current file only.
    if (fileID != session.results.CurrentFileID || BERFileTree->topLevelItemCount() == 0) return;
    UUtils::UpdateErrorListAbsIndex(session);
    // Attached before the refresh, because refreshErrorPanels reads this data set to decide
    // whether to update the count.
    session.DMTAP->DSBERFileErrors.DataSet = UShared::fileErrorDataset(session, fileID);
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
    ClientDataSet* errors = UShared::fileErrorDataset(session, session.results.CurrentFileID);
    if (!errors) return;
    navigateDataSet(*errors, button);
    // Comes before the refresh, so that the grid and its count show the list as filtered here.
    if (!session.files.ErrorListUnfiltered)
      UUtils::setErrorListFilter(session, session.results.CurrentFileID, "", -1);
    refreshErrorPanels();
    if (hasErrorCounts(session) && searchWizard())
      searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
  });
}

void TFMain::DBNavFileErrClick(const std::string& button) {
  ClientDataSet* counts = errorCounts(session);
  if (!counts || !counts->active() || counts->isEmpty()) return;
  navigateDataSet(*counts, button);
  const int fileId = counts->fieldByName("FileID").asInteger();
  // The display changes to the file of the row reached before that file's errors are fetched and
  // one of them is focused.
  ChangeErrorFileDisplay(fileId, counts->fieldByName("Filename").asString());
  ClientDataSet* errors = UShared::fileErrorDataset(session, fileId);
  if (errors && searchWizard())
    searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
}

void TFMain::DBGridErrorsDblClick() {
  guarded("TFMain.DBGridErrorsDblClick", [&] {
    if (openErrorListOnRow) openErrorListOnRow();
  });
}

// Moves no cursor itself: the wizard gets the error list at whatever row is current.
void TFMain::DBGridErrorsMouseUp() {
  guarded("TFMain.DBGridErrorsMouseUp()", [&] {
    ClientDataSet* errors = UShared::fileErrorDataset(session, session.results.CurrentFileID);
    if (hasErrorCounts(session) && errors && searchWizard())
      searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
  });
}

// Steps the same SearchResult rows as DBNavigator1Click; the two differ only in the wizard handler
// called after the move.
void TFMain::DBNavigRepClick(const std::string& button) {
  guarded("TFMain.DBNavigRepClick", [&] {
    if (session.DMTAP) navigateDataSet(session.DMTAP->SearchResult, button);
    if (searchWizard()) searchWizard()->DBNavSearcResultClick();
  });
}

void TFMain::DBNavigator1Click(const std::string& button) {
  guarded("TFMain.DBNavigator1Click", [&] {
    if (session.DMTAP) navigateDataSet(session.DMTAP->SearchResult, button);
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
    // The last action is reopened only if the wizard exists, no new request is marked and an
    // action was recorded; in every other case the plain search opens.
    if (TFSearchWizard* wizard = searchWizard())
      if (!wizard->newRequest && !wizard->lastAction.empty()) action = wizard->lastAction;
    UUtils::openSearchWizard(session, action, "TOOLBAR", BERFileTree, "MULTIPLE", false);
  });
}

void TFMain::BtnErrorListClick() {
  if (session.values.LoadedFileCount >= 1) openForm("TFBERErrors");
}

void TFMain::BtnReloadFileClick() {
  const std::string action = session.NodeContext.ActionCode;
  // After an add or a delete the tree is to be created anew; every other action code leads to an
  // update.
  session.results.TreeDisplayMode =
      action == modes::kAdd || action == modes::kDelete ? modes::kCreate : modes::kUpdate;
  // The displayed file alone, validated again (no output name: the run is forced).
  session.fileLists.validationRun = {
      {RunFile{std::to_string(session.results.CurrentFileID), session.values.CurrentFileName, ""},
       false}};
  if (QDialog* validate = dialogForm("TFValidate")) {
    // The dialog's list is made to match the run set above: cleared first, so the current file is
    // its one entry, which also makes item(0) valid.
    if (auto* list = validate->findChild<QListWidget*>("LbFilesToValidate")) {
      list->clear();
      list->addItem(QString::fromStdString(session.values.CurrentFileName));
      list->item(0)->setSelected(true);
    }
  }
  // The hook is optional; the reload below follows with or without it.
  if (runValidation) runValidation(true, false);
  UShared::reloadModifiedFile(session, modes::kDecode, cbLoadedFiles->currentText().toStdString(),
                              session.results.CurrentFileID, false, true);
}

void TFMain::MPreferencesClick() { openForm("TFPreferences"); }

void TFMain::MAboutClick() { openForm("TAboutBox"); }

void TFMain::MMainHelpClick() {
  guarded("TFMain.MMainHelpClick", [&] { showGeneralHelp(20002); });
}

void TFMain::BtnCloseClick() { MExitClick(); }

// Nothing opens until connectFoundationServices has set showHelp.
void TFMain::MHelpContentsClick() {
  guarded("TFMain.MHelpContentsClick", [&] {
    if (showHelp) showHelp(session.results.HelpFilePath, 0);
  });
}

void TFMain::BtnValidateClick() { openForm("TFValidate"); }

void TFMain::MUsersListClick() { openForm("TFUsers"); }

void TFMain::MExportMsgClick() {
  guarded("TFMain.MExportMsgClick", [&] { openForm("TFSaveErrorList"); });
}

}  // namespace qv::wb
