#pragma once
// Load, display and paging state of the codec results, and the services of
// the main window that the result routines call. The main window fills
// `MainWindowServices` in; every hook may stay empty (tests leave most empty).
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace qv::wb {

struct MainWindowServices {
  // WaitForOutputBySize (size in KB). Empty: the standard waits, keeping events alive.
  std::function<void(double sizeKB)> WaitForOutputBySize;
  std::function<void(bool)> enableSave;
  // UMain.PrepareForValidation over the validation grid, with the recalculation choice.
  std::function<void(bool recalculate)> PrepareForValidation;
  std::function<void()> BtnDrawTreeClick;
  std::function<void()> btnRefreshTreeviewClick;
  std::function<void(int cedId, const std::string& tag)> SelectGridLine;
  // The message list changed (a row was added): its grid shows it again.
  std::function<void()> messagesChanged;
  std::function<void(bool)> PleaseWait;
  std::function<void()> refreshStatusBar;
  // Writes a text into a status-bar panel (0, 1, 2).
  std::function<void(int panel, const std::string& text)> setStatusPanel;
  // Arms ("START", with the text after the count) or stops the progress line of a search.
  std::function<void(const std::string& action, const std::string& description)> setDisplayAction;
  std::function<void(const std::string&)> showMessageBox;
  // UUtils.redecodeUnLoadedFiles: retries the run's other files.
  std::function<void()> redecodeUnLoadedFiles;
  // The load dialog's file-type and version boxes.
  std::function<std::string()> loadDialogFileType;
  std::function<std::string()> loadDialogVersion;
  // The search wizard: its tree, whether it shows, its current action, and
  // the selection of a hit (TFSearchWizard.SetFocusOnNode).
  std::function<QTreeWidget*()> searchWizardTree;
  std::function<bool()> searchWizardShowing;
  std::function<std::string()> searchWizardAction;
  std::function<void()> searchWizardFocusHit;
  // TFMain.DisplaySelectedNode: the field list of a node of the main tree.
  std::function<void(int fileID, int cedID, const std::string& nodeName, const std::string& structure,
                     const std::string& parentName, const std::string& grandParentName, int absIndex)>
      DisplaySelectedNode;
  // Shows the call-event grid with the page now in CDSCED (true) or the field list (false).
  std::function<void(bool callEvents)> showCallEventGrid;
  // The main window's current call event (the grid's CEDID).
  std::function<void(int cedID)> setCurrentCEDID;
  // Shows the call-event detail window modally for its request
  // (cedDetailRequest), or draws it again when it is showing.
  std::function<void()> showCEDDetail;
  // The call-event detail form's file ID and CED ID (-1 when it shows none).
  std::function<int()> cedDetailFileID;
  std::function<int()> cedDetailCEDID;
  // AddRecordToAuditRecalculated of the error view; empty: the built-in one.
  std::function<void(int fileID, const std::string& parent, const std::string& field,
                     const std::string& found, const std::string& recalculated)>
      AddRecordToAuditRecalculated;

  // Widgets (null when the window has none).
  QLineEdit* EdLoadedFiles = nullptr;
  QLineEdit* EdFileID = nullptr;
  QComboBox* cbLoadedFiles = nullptr;
  QTreeWidget* BERFileTree = nullptr;
  QTreeWidget* CEDTree = nullptr;  // the call-event detail form's tree
  // The main window's filter of the message list ("" = none).
  std::string msgListFilter;
};

MainWindowServices& mainWindowServices();

// A target that the search wizard leaves for the call-event detail form.
struct PendingCEDTarget {
  bool set = false;
  std::string grandParentName, parentName, fieldName;
  int parentIndex = 0;
  int fieldIndex = 0;
};

// The request of the call-event detail window: what its opener sets before
// showing it. The focus node is `ResultsState::CEDTarget`.
struct CEDDetailRequest {
  std::string displayKind;  // "SEARCH_RESULT", "ERROR_DISPLAY", "GUI_DISPLAY"
  std::string baseBloc;     // the call-event record name; kept after closing
  std::string fileName;     // kept after closing
  int FileID = 0;           // kept after closing
  int treeFocusIndex = 0;
  int CEDID = -1;           // -1: no call event
};
CEDDetailRequest& cedDetailRequest();

struct ResultsState {
  // Load state of a decode or validation run.
  int StartedFileCount = 0;
  int PreviousLoadedCount = 0;
  int StallCount = 0;
  bool DecodeEndNotified = false;
  int ValidatedFileCount = 0;
  bool ValidationEndNotified = false;
  std::string TreeDisplayMode = "CREATE";
  double LargestFileSize = 0;
  std::string LastLoadFailure;
  int MsgSeqNo = 0;

  // Display state.
  int CurrentFileID = 0;
  int CurrentCEDID = 1;
  std::string CEDListNodeName = "callEventDetails";
  int SelectedTreeNodeIndex = 0;
  int CEDListTreeNodeAbsIndex = -1;
  int CEDListTreeNodeIndex = -1;
  std::string MetaCopyPath, MetavalCopyPath, HelpFilePath, ApplicationHelpFile;

  // Call-event paging.
  int CEDPageLow = 0;
  int CEDPageHigh = 0;
  int CEDPageStart = 0;
  std::string CEDPageOrder = "Asc";
  std::string CEDPageCallType;
  std::string CEDNavLastButton;
  bool CEDPageEdgeLoaded = false;

  // Kept positions of the error lists and the search results; the CED ID
  // from which the error display filter starts.
  int ErrorKeptCEDID = 0, ErrorKeptSeqNo = -1;
  int SearchKeptCEDID = 0, SearchKeptSeqNo = -1;
  int ErrorFilterStartCEDID = 0;

  PendingCEDTarget CEDTarget;
};

ResultsState& resultsState();

// A wait on the main thread of that length that keeps the event loop
// running; tests shorten it with the factor (0 skips the waits).
void waitKeepingEventsAlive(int ms);
// The same wait, over as soon as `done` holds (tried every few milliseconds):
// a wait for a tool's output need not last once the output is there.
// Answers `done` at the end.
bool waitKeepingEventsAliveUntil(int ms, const std::function<bool()>& done);
void setResultsWaitFactor(double factor);
// WaitForOutputBySize through the main window, else the standard lengths;
// the standard wait ends early once `ready` holds.
void waitForOutputBySize(double sizeKB, const std::function<bool()>& ready = {});
int outputWaitLength(double sizeKB);

}  // namespace qv::wb
