// The main window's side of the foundation's service hooks: what the shared
// routines call to start tools, draw, write the status bar and reach the
// views and forms of the window.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/helpwindow.hpp"
#include "workbench/foundation/results_state.hpp"
#include "workbench/foundation/uutils_conversion.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {

// Fills the two hook tables, mainWindowServices() and filesServices(), through which shared
// routines drive this window without knowing its class. Most hooks convert their text and forward
// to a method or widget of the window. Many capture this, so they must not be called once the
// window is gone. The widgets have to exist beforehand, because some pointers are copied here and
// not looked up later.
void TFMain::connectFoundationServices() {
  // After buildEditing: the Edit menu's entries and the undo buttons exist.
  MainWindowServices& mw = mainWindowServices();
  showHelp = [](const std::string& helpFile, int context) { showHelpTopic(helpFile, context); };
  mw.PrepareForValidation = [this](bool recalc) { PrepareForValidation(recalc); };
  mw.enableSave = [this](bool on) { enableSave(on); };
  // Goes through the button and not its handler, so a disabled button also blocks requests made
  // from code.
  mw.BtnDrawTreeClick = [this] { BtnDrawTree->click(); };
  mw.btnRefreshTreeviewClick = [this] { btnRefreshTreeview->click(); };
  mw.SelectGridLine = [this](int cedId, const std::string& tag) { SelectGridLine(cedId, tag); };
  mw.messagesChanged = [this] { refreshMessageGrid(); };
  mw.PleaseWait = [this](bool on) { PleaseWait(on); };
  // repaint draws at once, so a new text shows even during work that does not return to the event
  // loop.
  mw.refreshStatusBar = [this] { statusBar()->repaint(); };
  mw.setStatusPanel = [this](int panel, const std::string& text) {
    DisplayActionState(QString::fromStdString(text), panel);
  };
  mw.setDisplayAction = [this](const std::string& action, const std::string& description) {
    // Tested at each call, as the thread need not exist when the hooks are set.
    if (displayThread_) displayThread_->setAction(QString::fromStdString(action), QString::fromStdString(description));
  };
  mw.showMessageBox = [](const std::string& text) {
    showMessageBox(QMessageBox::Information, QString::fromStdString(text));
  };
  mw.redecodeUnLoadedFiles = [] { UUtils::redecodeUnLoadedFiles(); };
  // This and the next hook answer from the state, not from a dialog's boxes, and read it afresh at
  // each call.
  mw.loadDialogFileType = [this] { return s.loadFileKind; };
  mw.loadDialogVersion = [this] { return s.loadRelease; };
  // The tree of the last request is the detail window's while it shows a call event.
  mw.searchWizardTree = [] { return cedDetailTree() ? cedDetailTree()->CEDTree : nullptr; };
  mw.searchWizardShowing = [] { return cedDetailTree() && cedDetailTree()->isVisible(); };
  mw.searchWizardAction = [] { return searchWizard() ? searchWizard()->lastAction : std::string(); };
  mw.searchWizardFocusHit = [] {
    if (searchWizard() && DMTAP) searchWizard()->SetFocusOnNode("SEARCH_RESULT", DMTAP->SearchResult, true, "BERFILE");
  };
  mw.DisplaySelectedNode = [this](int fileId, int cedId, const std::string& node, const std::string& structure,
                                  const std::string& parent, const std::string& grandParent, int absIndex) {
    DisplaySelectedNode(fileId, cedId, node, structure, parent, grandParent, absIndex);
  };
  // The two grids take turns: showing one hides the other, and the call event grid is refreshed
  // only when it is the one shown.
  mw.showCallEventGrid = [this](bool callEvents) {
    DBGridCED->setVisible(callEvents);
    ListValueDBGrid->setVisible(!callEvents);
    if (callEvents) refreshCEDGrid();
  };
  mw.setCurrentCEDID = [this](int cedId) { s.currentCEDID = cedId; };
  mw.cedDetailFileID = [] { return cedDetailRequest().FileID; };
  mw.cedDetailCEDID = [] { return cedDetailRequest().CEDID; };
  mw.EdLoadedFiles = EdLoadedFiles;
  mw.EdFileID = EdFileID;
  mw.cbLoadedFiles = cbLoadedFiles;
  mw.BERFileTree = BERFileTree;
  // Taken once: without a detail window at this moment it is null, whereas searchWizardTree looks
  // the window up at each call.
  mw.CEDTree = cedDetailTree() ? cedDetailTree()->CEDTree : nullptr;

  // Finds each menu that holds MAddSingle and puts SearchReplace1 just before it; the cast passes
  // over toolbars and other holders.
  if (MAddSingle)
    for (QObject* o : MAddSingle->associatedObjects())
      if (auto* edit = qobject_cast<QMenu*>(o)) edit->insertAction(MAddSingle, SearchReplace1);

  FilesServices& fs = filesServices();
  fs.tmrDisplayDataTimer = [this] { tmrDisplayDataTimer(); };
  // Unlike ChangeErrorFileDisplay this runs the exit handler even when the file is already the one
  // shown.
  fs.showLoadedFile = [this](const std::string& name) {
    cbLoadedFiles->setCurrentText(QString::fromStdString(name));
    cbLoadedFilesExit();
  };
  fs.SetSearchContext = [this](QTreeWidget* tree, UAPPTypes::TNodeContext& context, std::string& structure) {
    return SetSearchContext(tree, context, structure);
  };
  // Stores only the wish; applyUndoRedoState settles the buttons, since a pending validation holds
  // undo and redo back.
  fs.setUndoEnabled = [this](bool on) {
    undoWanted_ = on;
    applyUndoRedoState();
    refreshModifiedFiles();
  };
  fs.setNodeErrorCount = [this](const std::string& text) { LbNodeErrorCount->setText(QString::fromStdString(text)); };
  fs.setConvertTimerEnabled = [this](bool on) {
    // Starting a timer that already runs begins its interval anew.
    if (on) tmrConvertProgress->start();
    else tmrConvertProgress->stop();
  };
  fs.setConvertTimerInterval = [this](int ms) { tmrConvertProgress->setInterval(ms); };
  fs.setStatusText = [this](bool simple, const std::string& text) {
    // A simple text is a status bar message without a timeout, which stays until replaced or
    // cleared; other texts go to panel 0.
    if (simple) statusBar()->showMessage(QString::fromStdString(text));
    else DisplayActionState(QString::fromStdString(text), 0);
  };
  fs.loadedFileNames = [this] {
    std::vector<std::string> names;
    for (int i = 0; i < cbLoadedFiles->count(); ++i) names.push_back(cbLoadedFiles->itemText(i).toStdString());
    return names;
  };
}

}  // namespace qv::wb
