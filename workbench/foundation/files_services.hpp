#pragma once
// State and window services of the file routines: naming, release detection,
// conversion follow-up, exports and file versions. The main window and the
// wizards fill `FilesServices` in; every hook may stay empty, and the routines
// then do without that piece of the display (tests leave most empty).
#include <QDateTime>
#include <functional>
#include <string>
#include <vector>

#include "workbench/foundation/uapptypes.hpp"


namespace qv::wb {

// What the search wizard shows for one opening.
struct TSearchWizardSetup {
  int page = 0;                 // PcltSearch: 0 search, 1 add, 2 delete
  std::string visibleTab;       // "TabSheetSearch", "TabSheetAdd" or "TabSheetDelete"
  bool runEnabled = false;      // BtnRun (search and update)
  bool setAddWhereMissing = false;
  bool addWhereMissing = false;  // CBoxAddWhereMissing
  bool selectedNodeOnly = false;       // RBSelectedNodeOnly set on
  bool setCurrDisplayedFileOnly = false;
  bool currDisplayedFileOnly = false;  // RBCurrDisplayedFileOnly
  // Shown in LbEdNodeToDelete ... LbEdToDeleteHostParentIdx for "DELETE".
  bool showDeleteTarget = false;
  std::string nodeToDelete, host, hostParent;
  int nodeIdx = 0, hostIdx = 0, hostParentIdx = 0;
};

// The search wizard's request fields.
struct TSearchWizardFields {
  std::string CbSearchField, CbReplaceOper, EdSearchOperand1, EdSearchOperand2;
  std::string CBDeleteField, CBDeleteOper, EdDeleteOperand1, EdDeleteOperand2;
};

struct FilesServices {
  // ---- main window -------------------------------------------------------
  // TFBERErrors.filterErrors for the chosen severities.
  std::function<void(int fileID, bool fatal, bool severe, bool warnings)> filterErrors;
  // The error view's own choices (ChkBoxFatal, ChkBoxSevere, ChkBoxWarnings) applied again.
  std::function<void(int fileID)> applyErrorViewChoices;
  // TFMain.tmrDisplayDataTimer, run once without a sender.
  std::function<void()> tmrDisplayDataTimer;
  // The loaded-file box takes the name and its exit handler makes the file
  // the displayed one (its call events then stand in CDSCED).
  std::function<void(const std::string& fileName)> showLoadedFile;
  // TFMain.SetSearchContext on the tree's selected node.
  std::function<bool(QTreeWidget* tree, UAPPTypes::TNodeContext& context, std::string& structure)>
      SetSearchContext;
  std::function<void(bool)> setUndoEnabled;                    // BtnUndo
  std::function<void(const std::string&)> setNodeErrorCount;  // LbNodeErrorCount
  std::function<void(bool)> setConvertTimerEnabled;            // tmrConvertProgress
  std::function<void(int ms)> setConvertTimerInterval;         // tmrConvertProgress
  // Status bar: the simple text (simple panel on) or the first panel's text.
  std::function<void(bool simplePanel, const std::string& text)> setStatusText;
  // The main window's list of loaded file names, in load order.
  std::function<std::vector<std::string>()> loadedFileNames;

  // ---- wizards -----------------------------------------------------------
  std::function<void(int total, int converted, int pending, int failed, bool finished)>
      DisplayConvertCount;
  std::function<void(bool)> EnableConversionControls;
  std::function<void(bool)> setUpdateFileSeqNosEnabled;  // BtnUpdateFileSeqNos
  // The search wizard: setting up an opening, its fields, showing it modally.
  std::function<void(const TSearchWizardSetup&)> setupSearchWizard;
  std::function<TSearchWizardFields()> searchWizardFields;
  std::function<void(const TSearchWizardFields&)> setSearchWizardFields;
  std::function<void()> showSearchWizardModal;
};

FilesServices& filesServices();

struct FilesState {
  // The folder the load dialog browses (lastLoadedFileDIR).
  std::string loadFolder;
  // Conversion.
  std::string ConvertDestFolder;
  QDateTime ConversionStartTime;  // null until a conversion starts
  bool ConversionRunning = false;
  int ConvertIdleTicks = 0;
  bool DecodeRetryDone = false;
  // The error list of the current file shows all its rows.
  bool ErrorListUnfiltered = true;
  // The run version counter of the decode follow-up and the previous run's number.
  int RunVersion = 0;
  int PreviousRunVersion = -1;
  // Counters kept with their tables (GetNextSeqNo).
  int FileModifVersSeqNo = 0;
  int SearchResultSeqNo = 0;
  int AddDeleteSeqNo = 0;
  // Kept for the search wizard.
  std::string SearchTreeKind, SearchScope, SearchLastAction;
  QTreeWidget* SearchTree = nullptr;
  bool SearchResetWanted = false;
};

FilesState& filesState();

// Shows a message box through the main window (or nothing when it has none).
void showFilesMessage(const std::string& text);

}  // namespace qv::wb
