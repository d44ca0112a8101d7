#pragma once
// TFMain: the workbench's main window. Start-up, the tool runs and their
// following, and closing files and the workbench.
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/widgets/dbgrid.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QPoint;
class QToolButton;

namespace tinyxml2 {
class XMLDocument;
}

namespace qv::wb {

class TMainThread;
class TUndoRedoThread;
class TDisplayThread;

// Message and confirmation boxes go through here so tests can answer them.
// Answers the button pressed.
using MessageBoxFn = std::function<QMessageBox::StandardButton(
    QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons)>;
void setMessageBoxFn(MessageBoxFn fn);
QMessageBox::StandardButton showMessageBox(QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The installation folder, when it is not the folder above the executable's bin/.
void setInstallationFolder(const std::string& folder);

// The window registers itself as the workbench's view while it lives, and
// hears the session's signals.
class TFMain : public QMainWindow, public WorkbenchView {
 public:
  // The creation handler; the window shows `session` and hands it on.
  explicit TFMain(Session& session, QWidget* parent = nullptr);
  ~TFMain() override;

  // ---- start-up --------------------------------------------------------------
  void startupVarInit();
  void openFileSelection(const QString& mode);
  void PleaseWait(bool on);
  // Every file slot free again (10 when `rows` is below 1).
  void initBERXMLFIleNames(int rows);
  void StartBackgroundCleanup();
  void setCheckUpdateVar();

  // ---- tool runs ---------------------------------------------------------------
  void StartExecution(const std::string& mode, const std::string& kind, const std::string& release,
                      const std::string& folder);
  void BtnDecodeFileClick();
  void PrepareForValidation(bool recalc);

  // ---- following a run ---------------------------------------------------------
  void tmrFollowProcessTimer();
  void tmrConvertProgressTimer();
  void tmrDisplayDataTimer();
  void BtnDrawTreeClick();
  void runDrawingAction(int action);  // on the main thread, for TMainThread
  void doDrawTreeview();
  int SelectBERFileTreeNode();
  TMainThread* drawingThread() const { return mainThread_; }
  void showProgressText(const QString& text);  // for TDisplayThread
  TDisplayThread* displayThread() const { return displayThread_; }

  // ---- closing -----------------------------------------------------------------
  bool noFileLoading();
  bool noFileValidating();
  void MExitClick();
  void MCloseAll1Click();
  void MCloseFileClick();
  void CloseQuery(const std::string& scope, bool removeFolder);
  void closeLoadedFile(int fileId, const std::string& name);
  void closeAllLoadedFiles();
  void closeEveryFile();
  // Asks before every file with unsaved edits is closed: false when the user
  // cancelled. Tests replace it.
  std::function<bool()> offerModifiedFilesForSaving;
  // The names of the files whose current version holds unsaved edits, of
  // `only` when given.
  QStringList modifiedFileNames(const std::vector<int>& only = {});
  // Lists those files and offers Save, Discard or Cancel: true when the
  // closing may go on (saved or discarded), false when it is cancelled or a
  // file is still unsaved after the save dialog.
  bool confirmClosingEdits(const std::vector<int>& only = {});
  std::vector<int> modifiedFileIds;  // files whose current version is edited
  // Runs once the window has closed: the program block ends the program.
  std::function<void()> onClosed;

  // ---- views: tree, call-event grid, panels (declared by their files) --------------
  // The main tree and the field list (tfmain_tree.cpp).
  void btnRefreshTreeviewClick();
  void doRefreshTreeview();
  XmlNode GetDocRootNode(int fileId, int cedId, const std::string& treeKind);
  void doTabularDisplay(int fileId, int cedId, const std::string& parent,
                        const std::string& grandParent, const std::string& nodeName,
                        const std::string& structure, int absIndex, bool resetCallType,
                        bool samePage = false);
  void DisplaySelectedNode(int fileId, int cedId, const std::string& nodeName,
                           const std::string& structure, const std::string& parent,
                           const std::string& grandParent, int absIndex);
  void showNodeTDHelp(QTreeWidget* tree);
  void BERFileTreeClick(const QPoint& pos);
  void BERFileTreeDblClick(const QPoint& pos);
  void BERFileTreeMouseDown(const QPoint& pos, Qt::MouseButton button);
  void BERFileTreeKeyDown(int key);
  void ListValueDBGridDblClick();
  void ListValueDBGridMouseUp(int row, Qt::MouseButton button, const QPoint& globalPos);
  // Shows the field list cursor's rows again.
  void refreshFieldList();
  ClientDataSet& fieldListCursor() { return fieldList_; }

  // The call-event grid, the call counts and the displayed file (tfmain_grid.cpp).
  // The file's call events of a kind in the grid, from their first; with
  // `samePage` (a refresh), the page the grid holds of that kind again.
  bool DisplayCEDGRID(int fileId, const std::string& callType, bool samePage = false);
  void SelectGridLine(int cedId, const std::string& callerTag);
  void displayCEDCount(int fileId);
  void clearCEDCount();
  void clearEventCounts();  // the count panel's file name and counts
  static std::string GetCallTypeCount(const XmlNode& cedList, const std::string& elementName);
  void cbLoadedFilesExit();
  void cbLoadedFilesSelect();
  void DBNavLoadedFilesClick(const std::string& button);
  void refreshCurrentDisplayedFileDetails(int fileId);
  void BtnCEDDetailClick();
  void MCEDTreeClick();
  void DBGridCEDCellClick(int row);
  void DBGridCEDKeyDown(int key);
  void DBGridCEDMouseUp(Qt::MouseButton button, const QPoint& globalPos);
  void DBNavCEDClick(const std::string& button);
  // The file's last (or first) call event, on the page that holds it, made the current row.
  void showEdgeCallEvent(bool last);
  void EdGotoExit();
  // Shows the page in CDSCED again.
  void refreshCEDGrid();

  // The error and message panels and the commands (tfmain_panels.cpp).
  void displayFileErrorCount(int fileId);
  void ChangeErrorFileDisplay(int fileId, const std::string& fileName);
  void enableSave(bool flag);
  void DBNavNodeErrClick(const std::string& button);
  void DBNavFileErrClick(const std::string& button);
  void DBGridErrorsDblClick();
  void DBGridErrorsMouseUp();
  void DBNavigRepClick(const std::string& button);
  void DBNavigator1Click(const std::string& button);
  void LbViewDetailsClick();
  void LbSearchDetailsClick();
  void LbErrorListClick();
  void BtnLoadFileClick();
  void BtnSaveFileClick();
  void MSaveAsClick();
  void BtnConvertClick();
  void BtnSearchClick();
  void BtnErrorListClick();
  void BtnReloadFileClick();
  void MPreferencesClick();
  void MAboutClick();
  void MMainHelpClick();
  void BtnCloseClick();
  // Help contents, go-to box and message grid.
  void MHelpContentsClick();
  void BtnValidateClick();
  void MUsersListClick();
  void MExportMsgClick();
  void EdGotoKeyDown(int key);
  // The error grid and the message grid show their datasets again.
  void refreshErrorPanels();
  void refreshMessageGrid();
  // TFBERErrors.DBGridErrorListDblClick on the current error row, and
  // UValidate.RunValidation (selected files only, audit recalculation): the
  // error list and validation windows set them.
  std::function<void()> openErrorListOnRow;
  std::function<void(bool selectedOnly, bool recalc)> runValidation;
  // The help window on a help file and context (0: its first page).
  std::function<void(const std::string& helpFile, int context)> showHelp;

  // ---- editing requests (tfmain_edit.cpp) -------------------------------------------
  // Fills `context` from the node selected in `tree`; false when it has no tree row.
  bool SetSearchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                        std::string& structure);
  // A request on the selected node: the node value dialog or the search wizard.
  void doEditNode(const std::string& action, const std::string& callerTag, QTreeWidget* tree);
  // The call-event detail window's requests (window message 1025), always posted.
  // `cedId` is the call event the closed window showed: its tree's nodes are
  // looked up under it, as they were while the window was open.
  void WMMainRequest(int wParam, int cedId = -1);
  // Posts a request: it is handled once the poster has returned to the event loop.
  void postMainRequest(int wParam, int cedId = -1);
  // The tree's popup menu (TreeNodeMenu) and the Edit menu.
  void MEditSingleClick();
  void MEditMultipleClick();
  void MAddSingClick();
  void MAddMultipleClick();
  void MDelSingClick();
  void MDeleteMultipleClick();
  void BtnAddFieldClick();
  void MDelSingleClick();
  // Undo and redo of the last change of every loaded file.
  void BtnUndoClick();
  void BtnRedoClick();
  void BtnTestFormClick();  // the version history window
  void setUndoRedoEnabled(bool undo, bool redo);
  // From the start of a change's validation run to the end of its reload:
  // undo and redo wait, or a tool could overwrite the files they restore.
  bool changeValidationRunning() const {
    return validationPending_ || session.values.ValidationRunActive;
  }
  void changeValidationEnded();
  // Save: TFExportFile.SaveModifiedFiles; answers the number of modified files.
  int MSaveClick();
  // modifiedFileIds from the version log.
  void refreshModifiedFiles();
  // Set while an undo or redo pass runs; clearing it stops the pass before its next file.
  std::atomic<bool> undoRedoPass{false};
  TUndoRedoThread* undoRedoThread() const { return undoRedoThread_; }

 private:
  void buildEditing();  // the Edit menu, the undo buttons and the save offer
  void startUndoRedo(const std::string& direction);
  void applyUndoRedoState();
  TUndoRedoThread* undoRedoThread_ = nullptr;
  // What undo and redo would offer once no validation run is in the way.
  bool undoWanted_ = false, redoWanted_ = false;
  bool validationPending_ = false;

 public:
  // ---- validation, error list, accounts, about (declared by their files) ------------
  // "Check for updates": the release-note reminder (releasenote.cpp).
  void Checkforupdate1Click();

  // ---- shared helpers ------------------------------------------------------------
  void AddToMessagesList(const QString& text);
  // The texts of the message list, without their time stamps.
  QStringList messages() const;
  void DisplayActionState(const QString& text, int panel);
  QString statusText(int panel) const;
  // What the other windows read and set of the window's controls.
  int displayedFileId() const;
  std::string displayedFileName() const;  // the loaded-file box's text
  // The call-event grid in place of the field list, as it stands.
  void showCallEventGrid();
  void enableFileErrorNavigation(bool on);

  // ---- the workbench's view of the window: what the engine asks (tfmain_view.cpp) ----
  bool callEventDetailShowing() override;
  void showCallEventDetail() override;
  bool searchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                     std::string& structure) override;
  std::vector<std::string> loadedFileNames() override;
  bool closeAllFiles() override;
  void showAddDeleteList() override;
  void showMessage(const std::string& text) override;
  Button ask(Tone tone, const std::string& text, Button buttons) override;
  std::string chooseFile(const std::string& folder, const std::string& filter) override;
  bool filterErrors(int fileID, bool fatal, bool severe, bool warnings) override;
  void settleDrawing() override;
  bool applyErrorViewChoices(int fileID) override;
  bool waitForOutput(double sizeKB) override;

  // ---- what the session's signals show and start (tfmain_view.cpp) -----------------
  void drawTree();
  void refreshTree();
  void showCallEvents(bool callEvents);
  void callEventPageChanged();
  void selectGridLine(int cedID, const std::string& caller);
  void setCurrentCallEvent(int cedID);
  void showNodeFields(const SelectedNode& node);
  void showDisplayData();
  void removeLoadedFileName(const std::string& name);
  void showLoadedFile(const std::string& name);
  void showCurrentFile(const std::string& name, int fileID);
  void showFileKind(const std::string& fileType, const std::string& release);
  void showLoadedCount(const std::string& text);
  void addLoadedFileName(const std::string& name);
  void clearLoadedFileNames();
  void setStatus(int panel, const std::string& text);
  void showStatusMessage(const std::string& text);
  void repaintStatus();
  void searchProgress(const std::string& action, const std::string& description);
  void showSearchResultCount(const std::string& text);
  void showMessagePage(MessagePage page);
  void messagesChanged();
  void pleaseWait(bool on);
  void showNodeErrorCount(const std::string& text);
  void showGeneralHelp(int context);
  void openWithDesktop(const std::string& path);
  void enableUndo(bool on);
  void errorListLoaded(int fileID);
  void startDecodeRun();
  void prepareForValidation(bool recalculate);
  void decodeRunStalled();
  void followRun(int intervalMs);
  void setConversionFollowUp(bool on);
  void setConversionFollowUpInterval(int ms);
  void moveApplicationData(const std::string& location);

 protected:
  void showEvent(QShowEvent* event) override;    // the first-show handler
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

 private:
  // The two trees the engine draws into, reached through WorkbenchView only.
  QTreeWidget* fileTree() override;
  QTreeWidget* callEventTree() override;
  void FormCreate();
  void FormShow();
  void buildControls();
  void buildMenus();
  void resetSessionState();
  void buildViews(QWidget* central);
  void buildTreeMenu();
  void connectSessionEvents();  // the session's signals to what shows them
  void StartFollowProcessTimer();
  int fileIdOf(const std::string& name) const;
  bool readyForClosing();
  bool inFollowTick_ = false;
  // Looks at a run before tmrFollowProcess's first tick: the tick comes as
  // soon as the tools' first outputs are there.
  QTimer* earlyLook_ = nullptr;
  void lookSoon();
  void earlyLook();
  XmlDocumentPtr cedTreeRoot_;  // the split file of the detail tree's refresh
  ClientDataSet fieldList_{"FieldList"};
  std::unique_ptr<DBGrid> fieldListGrid_, cedGrid_, errorGrid_, msgGrid_;

  bool shownOnce_ = false;
  TMainThread* mainThread_ = nullptr;
  TDisplayThread* displayThread_ = nullptr;
  TBackGroundTaskThread* cleanupThread_ = nullptr;

  Session& session;

  // The controls, each under the object name tests find it by.
  QPushButton* BtnCloseMain = nullptr;
  QPushButton* BtnDecodeFile = nullptr;
  QPushButton* BtnTestForm = nullptr;
  QPushButton* BtnDrawTree = nullptr;
  QPushButton* btnRefreshTreeview = nullptr;
  QLabel* EdPleaseWait = nullptr;
  QTableWidget* DBGridCED = nullptr;
  QTableWidget* ListValueDBGrid = nullptr;
  QTreeWidget* BERFileTree = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel7 = nullptr;
  QFrame* Panel8 = nullptr;
  QFrame* Panel12 = nullptr;
  QFrame* pInfo = nullptr;
  QFrame* PTreeView = nullptr;
  QSplitter* JvOutlookSplitter1 = nullptr;
  QSplitter* JvOutlookSplitter2 = nullptr;
  QTabWidget* pCtlMsg = nullptr;
  QWidget* TsGnlMsg = nullptr;
  QTableWidget* DBGMonitMsg = nullptr;  // the message list MsgList
  QLineEdit* EdFileType = nullptr;
  QLineEdit* EdVers = nullptr;
  QLineEdit* EdFileID = nullptr;
  QLineEdit* EdLoadedFiles = nullptr;
  QComboBox* cbLoadedFiles = nullptr;
  QLabel* LbNodeErrorCount = nullptr;
  QLabel* LbSearchResultCount = nullptr;
  // The info panel above the grid.
  QLabel* LbGoto = nullptr;
  QLineEdit* EdGoto = nullptr;
  QWidget* DBNavCED = nullptr;
  QWidget* DBNavLoadedFiles = nullptr;
  // The call counts.
  QLineEdit *EdMOC = nullptr, *EdMTC = nullptr, *EdGPRS = nullptr, *EdSSE = nullptr,
            *EdSCU = nullptr, *EdVAS = nullptr, *EdCONT = nullptr, *EdLOCS = nullptr,
            *EdMSESS = nullptr, *EdMSG = nullptr;
  QLineEdit* EdTotalCED = nullptr;
  QLabel* LbTAPFileName = nullptr;
  QLabel *LbEdMOC = nullptr, *LbEdMTC = nullptr, *LbEdGPRS = nullptr, *LbNRTFileName = nullptr;
  // The error counts under the tree.
  QLineEdit *LbEdFatal = nullptr, *LbEdSever = nullptr, *LbEdWarning = nullptr;
  // The message pages.
  QWidget* TSSearch = nullptr;
  QWidget* TsValidation = nullptr;
  QWidget* TabSheet1 = nullptr;
  QLabel* LbViewDetails = nullptr;
  QLabel* LbSearchDetails = nullptr;
  QLabel* LbErrorList = nullptr;
  QWidget* DBNavigRep = nullptr;
  QWidget* DBNavigator1 = nullptr;
  QWidget* DBNavNodeErr = nullptr;
  QWidget* DBNavFileErr = nullptr;
  QTableWidget* DBGridErrors = nullptr;
  // Pop-up menus.
  QMenu* TreeNodeMenu = nullptr;
  QMenu* CEDPopupMenu = nullptr;
  QAction* MCEDTree = nullptr;
  QMenu* MsgMenu = nullptr;
  QAction* MExportMsg = nullptr;
  QLabel* statusPanels[4] = {nullptr, nullptr, nullptr, nullptr};
  QTimer* tmrFollowProcess = nullptr;
  QTimer* tmrConvertProgress = nullptr;
  QTimer* tmrDisplayData = nullptr;
  QAction* MExit = nullptr;
  QAction* MCloseAll1 = nullptr;
  QAction* MCloseFile = nullptr;
  QAction* MMerge = nullptr;
  QAction* MSplit = nullptr;
  QAction* MSave = nullptr;
  QAction* MSaveAs = nullptr;
  QAction* BtnSaveFile = nullptr;
  QAction* BtnSearch = nullptr;
  QAction* SearchReplace1 = nullptr;
  QAction* BtnErrorList = nullptr;
  QAction* BtnReloadFile = nullptr;
  QAction* BtnValidate = nullptr;
  QAction* BtnCEDDetail = nullptr;
  QAction* BtnClose = nullptr;
  QAction* MUsersList = nullptr;
  QAction* MPreferences = nullptr;
  QAction* MAbout = nullptr;
  QAction* MMainHelp = nullptr;
  QAction* MHelpContents = nullptr;
  QAction* Button1 = nullptr;     // toolbar "Test"
  QAction* BtnConvert = nullptr;  // toolbar "Convert"
  QAction* BtnLoadFile = nullptr;
  // The editing commands.
  QAction* BtnUndo = nullptr;
  QAction* BtnRedo = nullptr;
  QAction* MUndo = nullptr;
  QAction* MRedo = nullptr;
  QAction* MModifVers = nullptr;  // the version history window
  QAction* MAddSingle = nullptr;
  QAction* MDelSingle = nullptr;
  QAction* Checkforupdate1 = nullptr;
};

TFMain* mainWindow();

namespace UMain {
// The base block that holds `node` (and selects its node); `result` stays as it was for no node.
void GetBaseBlocName(Session& session, QTreeWidgetItem* node, std::string& result);
// Selects a block the add wizard can start from; answers the selected node's text.
std::string SetNodeSelectTreeRoot(Session& session, QTreeWidget* tree);
}  // namespace UMain

}  // namespace qv::wb
