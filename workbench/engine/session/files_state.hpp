#pragma once
// State of the file routines (naming, release detection, conversion
// follow-up, exports and file versions) and the records they exchange with
// the search wizard. What they ask of the windows goes through WorkbenchView.
#include <QDateTime>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QTreeWidget;

namespace qv::wb {

// What the search wizard shows for one opening.
struct TSearchWizardSetup {
  int page = 0;             // PcltSearch: 0 search, 1 add, 2 delete
  std::string visibleTab;   // "TabSheetSearch", "TabSheetAdd" or "TabSheetDelete"
  bool runEnabled = false;  // BtnRun (search and update)
  bool setAddWhereMissing = false;
  bool addWhereMissing = false;   // CBoxAddWhereMissing
  bool selectedNodeOnly = false;  // RBSelectedNodeOnly set on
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

// Shows a message box through the main window (UUtils::ShowMessage without one).
void showFilesMessage(Session& session, const std::string& text);

}  // namespace qv::wb
