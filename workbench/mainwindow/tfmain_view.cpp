// The main window as the engine's and the wizards' view of it: the answers
// it gives (WorkbenchView) and what it shows and starts when the session
// signals, each on the window's own controls and forms.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "platform/path.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/bererrors.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/datafolder.hpp"
#include "workbench/mainwindow/desktop_files.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

// ---- the trees, the call events and the field list ---------------------------

QTreeWidget* TFMain::fileTree() { return BERFileTree; }

// Null when cedDetailTree() gives no detail form, so a caller has to test the answer before using
// the tree.
QTreeWidget* TFMain::callEventTree() {
  return cedDetailTree() ? cedDetailTree()->CEDTree : nullptr;
}

// True only while the detail form exists and is on screen; showCallEventDetail() makes the same
// distinction to choose between running FormShow() again and opening the form.
bool TFMain::callEventDetailShowing() { return cedDetailTree() && cedDetailTree()->isVisible(); }

// Goes through the button, so the engine's request runs the same handler as a user's click.
// QPushButton::click() does nothing on a disabled button, so a request made while it is disabled
// is dropped. refreshTree() works the same way.
void TFMain::drawTree() { BtnDrawTree->click(); }

void TFMain::refreshTree() { btnRefreshTreeview->click(); }

// The two grids trade places: whichever value is passed, one is shown and the other hidden. Only
// the call event grid is refreshed here, and only when it is the one shown.
void TFMain::showCallEvents(bool callEvents) {
  DBGridCED->setVisible(callEvents);
  ListValueDBGrid->setVisible(!callEvents);
  if (callEvents) refreshCEDGrid();
}

void TFMain::callEventPageChanged() { refreshCEDGrid(); }

// Makes the same swap as showCallEvents(true) but without refreshCEDGrid(), so the rows stay as
// they were last filled.
void TFMain::showCallEventGrid() {
  DBGridCED->show();
  ListValueDBGrid->hide();
}

void TFMain::selectGridLine(int cedID, const std::string& caller) { SelectGridLine(cedID, caller); }

// Records the ID in the session's window state and touches no control; selecting the line in the
// grid is left to selectGridLine().
void TFMain::setCurrentCallEvent(int cedID) { session.window.currentCEDID = cedID; }

void TFMain::showNodeFields(const SelectedNode& node) {
  DisplaySelectedNode(node.fileID, node.cedID, node.nodeName, node.structure, node.parentName,
                      node.grandParentName, node.absIndex);
}

void TFMain::showCallEventDetail() {
  TFCEDDetailTree* detail = cedDetailTree();
  if (!detail) return;
  // exec() runs the form modally and returns only once it is closed. A form that is already
  // visible must not be executed a second time, so its FormShow() is run again instead and the
  // call returns at once.
  if (detail->isVisible()) detail->FormShow();
  else detail->exec();
}

void TFMain::showDisplayData() { tmrDisplayDataTimer(); }

bool TFMain::searchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                           std::string& structure) {
  return SetSearchContext(tree, context, structure);
}

// ---- the loaded files ------------------------------------------------------------

std::vector<std::string> TFMain::loadedFileNames() {
  // A copy in the combo's order, so a caller can go through the names while removeLoadedFileName()
  // changes the combo.
  std::vector<std::string> names;
  for (int i = 0; i < cbLoadedFiles->count(); ++i)
    names.push_back(cbLoadedFiles->itemText(i).toStdString());
  return names;
}

void TFMain::removeLoadedFileName(const std::string& name) {
  // findText() matches the whole name, case included, and answers -1 when there is none, which
  // leaves the list unchanged. Only the first match is removed if a name is listed twice.
  const int index = cbLoadedFiles->findText(QString::fromStdString(name));
  if (index >= 0) cbLoadedFiles->removeItem(index);
}

void TFMain::showLoadedFile(const std::string& name) {
  // Setting the text from code does not make the combo lose the focus, so cbLoadedFilesExit() is
  // called explicitly after it. The order matters, as the handler has to find the new name in
  // place.
  cbLoadedFiles->setCurrentText(QString::fromStdString(name));
  cbLoadedFilesExit();
}

void TFMain::showCurrentFile(const std::string& name, int fileID) {
  // Only updates the two controls; unlike showLoadedFile() it does not run cbLoadedFilesExit().
  cbLoadedFiles->setCurrentText(QString::fromStdString(name));
  EdFileID->setText(QString::number(fileID));
}

void TFMain::showFileKind(const std::string& fileType, const std::string& release) {
  EdFileType->setText(QString::fromStdString(fileType));
  EdVers->setText(QString::fromStdString(release));
}

void TFMain::showLoadedCount(const std::string& text) {
  EdLoadedFiles->setText(QString::fromStdString(text));
  // Painted at once, because a long operation on the main thread may not return to the event loop,
  // where an ordinary update would be drawn, until the count has changed again.
  EdLoadedFiles->repaint();
}

void TFMain::addLoadedFileName(const std::string& name) {
  // No check for a name already listed: adding it twice gives two entries, and
  // removeLoadedFileName() takes out one per call.
  cbLoadedFiles->addItem(QString::fromStdString(name));
}

void TFMain::clearLoadedFileNames() { cbLoadedFiles->clear(); }

// Read from the session's results, while displayedFileName() reads the combo's text. The two agree
// only as long as both are updated together, as showCurrentFile() does for its ID box and the
// combo.
int TFMain::displayedFileId() const { return session.results.CurrentFileID; }

std::string TFMain::displayedFileName() const {
  return cbLoadedFiles ? cbLoadedFiles->currentText().toStdString() : std::string();
}

bool TFMain::closeAllFiles() {
  // The question on unsaved edits comes before anything is closed, so false means that every file
  // is still loaded.
  if (!confirmClosingEdits()) return false;
  closeEveryFile();
  return true;
}

// ---- status, messages, waiting ---------------------------------------------------

void TFMain::setStatus(int panel, const std::string& text) {
  DisplayActionState(QString::fromStdString(text), panel);
}

void TFMain::showStatusMessage(const std::string& text) {
  // Given without a timeout, the text stays until another message replaces it or it is cleared.
  statusBar()->showMessage(QString::fromStdString(text));
}

void TFMain::repaintStatus() { statusBar()->repaint(); }

void TFMain::searchProgress(const std::string& action, const std::string& description) {
  // Progress is shown through the display thread; while there is none, the text is dropped.
  if (displayThread_)
    displayThread_->setAction(QString::fromStdString(action), QString::fromStdString(description));
}

void TFMain::showSearchResultCount(const std::string& text) {
  LbSearchResultCount->setText(QString::fromStdString(text));
}

void TFMain::showMessagePage(MessagePage page) {
  // There is no default branch, so a page added to the enumeration without a case here leaves the
  // current tab in front.
  switch (page) {
    case MessagePage::General:
      pCtlMsg->setCurrentWidget(TsGnlMsg);
      break;
    case MessagePage::SearchResults:
      pCtlMsg->setCurrentWidget(TSSearch);
      break;
    case MessagePage::Validation:
      pCtlMsg->setCurrentWidget(TsValidation);
      break;
    case MessagePage::Log:
      pCtlMsg->setCurrentWidget(TabSheet1);
      break;
  }
}

void TFMain::showAddDeleteList() {
  // Modal: the caller waits until the list is closed. Nothing happens if there is no such form.
  if (QDialog* list = dialogForm("TFAddDeleteNodes")) list->exec();
}

void TFMain::messagesChanged() { refreshMessageGrid(); }

void TFMain::showMessage(const std::string& text) {
  showMessageBox(QMessageBox::Information, QString::fromStdString(text));
}

void TFMain::pleaseWait(bool on) { PleaseWait(on); }

void TFMain::showNodeErrorCount(const std::string& text) {
  LbNodeErrorCount->setText(QString::fromStdString(text));
}

// ---- questions and help ------------------------------------------------------------

namespace {

// Read in both directions by ask(): from the workbench's buttons to Qt's for the offer, and back
// again for the answer. A button missing here can be neither offered nor reported.
const std::pair<Button, QMessageBox::StandardButton> kButtons[] = {
    {Button::Ok, QMessageBox::Ok},
    {Button::Cancel, QMessageBox::Cancel},
    {Button::Yes, QMessageBox::Yes},
    {Button::No, QMessageBox::No},
    {Button::Abort, QMessageBox::Abort}};

QMessageBox::Icon iconOf(Tone tone) {
  switch (tone) {
    case Tone::Information:
      return QMessageBox::Information;
    case Tone::Question:
      return QMessageBox::Question;
    case Tone::Warning:
      return QMessageBox::Warning;
  }
  // Reached only by a value outside the enumerators, which gets a box without an icon.
  return QMessageBox::NoIcon;
}

}  // namespace

// Builds Qt's button set from `buttons`, shows the box and translates the pressed button back. If
// offers() accepts Yes and No, the box gets QMessageBox::Yes and QMessageBox::No, and pressing the
// second answers Button::No. An answer that is not in kButtons comes back as Button::None.
Button TFMain::ask(Tone tone, const std::string& text, Button buttons) {
  QMessageBox::StandardButtons offered;
  for (const auto& [button, box] : kButtons)
    if (offers(buttons, button)) offered |= box;
  const QMessageBox::StandardButton pressed =
      showMessageBox(iconOf(tone), QString::fromStdString(text), offered);
  for (const auto& [button, box] : kButtons)
    if (pressed == box) return button;
  return Button::None;
}

void TFMain::showGeneralHelp(int context) {
  // showHelp is a replaceable callable and may be unset; the request then has no effect.
  if (showHelp) showHelp(session.window.generalHelpFile, context);
}

// ---- the desktop -------------------------------------------------------------------------

void TFMain::openWithDesktop(const std::string& path) { qv::wb::openWithDesktop(path); }

std::string TFMain::chooseFile(const std::string& folder, const std::string& filter) {
  return pickFile(this, folder, filter);
}

// ---- edits and the error view ------------------------------------------------------

void TFMain::enableFileErrorNavigation(bool on) { DBNavFileErr->setEnabled(on); }

void TFMain::enableUndo(bool on) {
  // applyUndoRedoState() takes no argument, so the wish has to be stored before the call.
  undoWanted_ = on;
  applyUndoRedoState();
  refreshModifiedFiles();
}

// False means there was no error list form and no filter was applied; true says only that the form
// was given the request.
bool TFMain::filterErrors(int fileID, bool fatal, bool severe, bool warnings) {
  TFBERErrors* errors = errorListForm();
  if (!errors) return false;
  errors->filterErrors(fileID, fatal, severe, warnings);
  return true;
}

bool TFMain::applyErrorViewChoices(int fileID) {
  TFBERErrors* errors = errorListForm();
  if (!errors) return false;
  // Unlike filterErrors(), no severities are passed: the form applies its own choices to this
  // file.
  errors->applySeverityBoxes(fileID);
  return true;
}

// ---- runs ------------------------------------------------------------------------------

// Posted, so the run starts once the dialog that asked for it has closed.
void TFMain::startDecodeRun() { QTimer::singleShot(0, BtnDecodeFile, &QPushButton::click); }

void TFMain::prepareForValidation(bool recalculate) { PrepareForValidation(recalculate); }

// The window waits as the routines do.
bool TFMain::waitForOutput(double) { return false; }

void TFMain::decodeRunStalled() { UUtils::redecodeUnLoadedFiles(session); }

void TFMain::followRun(int intervalMs) {
  // Calling this again during a run adds no second timer: the same one gets the new interval and
  // starts counting afresh.
  tmrFollowProcess->setInterval(intervalMs);
  tmrFollowProcess->start();
}

void TFMain::setConversionFollowUp(bool on) {
  if (on) tmrConvertProgress->start();
  else tmrConvertProgress->stop();
}

// Changes the interval only. A stopped timer stays stopped until setConversionFollowUp(true).
void TFMain::setConversionFollowUpInterval(int ms) { tmrConvertProgress->setInterval(ms); }

// ---- the application data --------------------------------------------------------------

// The data folder is rebuilt at the next start only once this window has
// really closed: a Cancel at the question on unsaved edits keeps the window,
// its files, their versions and the change log where they are.
void TFMain::moveApplicationData(const std::string& location) {
  // Copied before the window closes, so that the setup file written and the folders reset below
  // belong to the same location.
  const std::string data = session.values.dataFolder;
  // close() answers false when the close was refused, and nothing has been written or removed by
  // then.
  if (!close()) return;
  // Without the first-run mark the next start would not rebuild what is removed.
  std::string reason;
  if (!SetSetupFileValues(qv::joinPath(data, "setup.xml"), true, "userAPILocation", location,
                          reason)) {
    // If the setup value could not be written, the reason is logged and the data folders stay as
    // they are.
    WriteMsgLog("FPreferences.ResetApplicationFolders", reason);
    return;
  }
  // Comes last because it cannot be taken back: the window has closed and the setup file already
  // holds the mark and the new location.
  ResetAppDataFolders(data);
}

// ---- the session's signals ------------------------------------------------------------

// Direct connections: what the engine asks for is shown when its signal returns.
void TFMain::connectSessionEvents() {
  // Meant to run once per window: a second call would connect every signal again, and each slot
  // would then run twice per signal.
  SessionEvents* events = &session.events();
  auto on = [&](auto signal, auto slot) {
    // A direct slot runs in the thread that emits the signal. Since these slots touch widgets, the
    // signals have to be emitted on the main thread.
    connect(events, signal, this, slot, Qt::DirectConnection);
  };
  on(&SessionEvents::drawTree, &TFMain::drawTree);
  on(&SessionEvents::refreshTree, &TFMain::refreshTree);
  on(&SessionEvents::showCallEvents, &TFMain::showCallEvents);
  on(&SessionEvents::callEventPageChanged, &TFMain::callEventPageChanged);
  on(&SessionEvents::selectGridLine, &TFMain::selectGridLine);
  on(&SessionEvents::setCurrentCallEvent, &TFMain::setCurrentCallEvent);
  on(&SessionEvents::showNodeFields, &TFMain::showNodeFields);
  on(&SessionEvents::showDisplayData, &TFMain::showDisplayData);
  on(&SessionEvents::removeLoadedFileName, &TFMain::removeLoadedFileName);
  on(&SessionEvents::showLoadedFile, &TFMain::showLoadedFile);
  on(&SessionEvents::showCurrentFile, &TFMain::showCurrentFile);
  on(&SessionEvents::showFileKind, &TFMain::showFileKind);
  on(&SessionEvents::showLoadedCount, &TFMain::showLoadedCount);
  on(&SessionEvents::addLoadedFileName, &TFMain::addLoadedFileName);
  on(&SessionEvents::clearLoadedFileNames, &TFMain::clearLoadedFileNames);
  on(&SessionEvents::setStatus, &TFMain::setStatus);
  on(&SessionEvents::showStatusMessage, &TFMain::showStatusMessage);
  on(&SessionEvents::repaintStatus, &TFMain::repaintStatus);
  on(&SessionEvents::searchProgress, &TFMain::searchProgress);
  on(&SessionEvents::showSearchResultCount, &TFMain::showSearchResultCount);
  on(&SessionEvents::showMessagePage, &TFMain::showMessagePage);
  on(&SessionEvents::messagesChanged, &TFMain::messagesChanged);
  on(&SessionEvents::pleaseWait, &TFMain::pleaseWait);
  on(&SessionEvents::showNodeErrorCount, &TFMain::showNodeErrorCount);
  on(&SessionEvents::showGeneralHelp, &TFMain::showGeneralHelp);
  on(&SessionEvents::openWithDesktop, &TFMain::openWithDesktop);
  on(&SessionEvents::enableSave, &TFMain::enableSave);
  on(&SessionEvents::enableUndo, &TFMain::enableUndo);
  on(&SessionEvents::errorListLoaded, &TFMain::errorListLoaded);
  // The exception to the rule above: the slot only posts the click, so the signal returns before
  // the decode run starts.
  on(&SessionEvents::startDecodeRun, &TFMain::startDecodeRun);
  on(&SessionEvents::prepareForValidation, &TFMain::prepareForValidation);
  on(&SessionEvents::decodeRunStalled, &TFMain::decodeRunStalled);
  on(&SessionEvents::followRun, &TFMain::followRun);
  on(&SessionEvents::setConversionFollowUp, &TFMain::setConversionFollowUp);
  on(&SessionEvents::setConversionFollowUpInterval, &TFMain::setConversionFollowUpInterval);
  // This slot can close the window while the signal is still being emitted, so the emitter must be
  // ready to go on with the window closed.
  on(&SessionEvents::moveApplicationData, &TFMain::moveApplicationData);
}

}  // namespace qv::wb
