#pragma once
// One run of the workbench: everything it holds beside its windows. The
// folders and the instance, the load and display state, the results and
// their paging, the open files with their documents and error lists, the
// node the user selected, the data module's tables, the accounts' values,
// and the view that shows it all and answers its questions. The program
// block makes one and hands it to the main window, the dialogs and the
// engine's routines (their first parameter); a test makes a fresh one.
//
// The two logs write where the living session's folders say (see
// session.cpp): a log line needs no session handed to it.
#include <memory>
#include <string>
#include <vector>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/search/search_progress.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session_events.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {

// The values the main window keeps for itself and its dialogs.
struct WindowState {
  std::string programVersion;  // major.minor.release
  std::string majorVersion;
  std::string buildNumber;
  std::string rootElementName = "DataInterChange";
  std::string generalHelpFile;
  std::string documentsFolder;
  std::string defaultInputFolder;
  std::string defaultExportFolder;
  std::string destPath;  // the workspace without its trailing "/"
  std::string splitFilesListPath;
  bool firstRun = true;
  std::string releaseNoteFile = "releasenotetap.xml";
  std::string updateProductTag, updateInstallerTag;

  // Start-up.
  bool environmentReady = true;
  std::string reason;

  // Runs.
  int fileSlotCount = 10;
  bool validationStarted = false;

  // Display.
  bool selectFirstNode = true;
  bool canSave = false;
  bool modified = false;
  std::string currentBaseBlock;
  std::string selectedNodeName, selectedParentName, selectedGrandParentName;
  bool skipDisplayData = true;
  int currentCEDID = 1;            // the call event of the grid's current row
  int errorDisplayCEDID = 0;       // the call event the error display starts from
  bool errorListWholeFile = true;  // no node filter on the displayed file's errors
};

// Program-wide values of the accounts.
struct TAccountValues {
  // The login that the login dialog accepted; empty until then.
  std::string CurrentUserLogin;
  bool PasswordReuseAllowed = true;
};

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ProgramValues values;
  ResultsState results;
  FilesState files;
  FileLists fileLists;
  WindowState window;
  TAccountValues accounts;
  // The data module: every table of the workbench. The program block makes it
  // before any form; its own creation does nothing.
  std::unique_ptr<TDMTAP> DMTAP;
  // One slot per open file, indexed by the file ID minus 1.
  UShared::TBERXMLFilesRefArray BERXMLFiles;
  UShared::TERRORCDSRefArray ErrorDatasets;
  // The node the user selected last.
  UAPPTypes::TNodeContext NodeContext;
  // The call-event detail window's request.
  CEDDetailRequest cedDetailRequest;
  SearchProgress searchProgress;
  PreferenceControls preferenceControls;
  // Notices for the user about persistent tables that were found damaged and
  // set aside at start-up; the main window shows them.
  std::vector<std::string> damagedTableNotices;

  // The view: the main window while it lives, else one that shows nothing.
  WorkbenchView& view();
  // What the window is told to show or start; the window connects to it.
  SessionEvents& events() { return events_; }
  // Registers a view (null: none); answers the one registered before.
  WorkbenchView* setView(WorkbenchView* view);
  // Unregisters `view` when it is the registered one.
  void withdrawView(WorkbenchView* view);
  // The search wizard and the conversion wizard while they live (null else).
  SearchWizardView* searchWizardView = nullptr;
  ConversionView* conversionView = nullptr;

  // Back to the values of a new program run.
  void reset();

 private:
  NoWindowView noWindow_;
  SessionEvents events_;
  WorkbenchView* view_ = nullptr;
  const Session* before_ = nullptr;  // the session the logs wrote for before this one
};

// The folders the logs write into: those of the session that lives (the
// last one made), "" while none does.
std::string logDataFolder();
std::string logInstallFolder();

}  // namespace qv::wb
