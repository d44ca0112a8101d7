#pragma once
// Load, display and paging state of the codec results. What the result
// routines ask of the main window goes through WorkbenchView.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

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
  int CEDID = -1;  // -1: no call event
};

struct ResultsState {
  // Load state of a decode or validation run.
  int StartedFileCount = 0;
  int PreviousLoadedCount = 0;
  int StallCount = 0;
  bool DecodeEndNotified = false;
  int ValidatedFileCount = 0;
  bool ValidationEndNotified = false;
  int ValidationRunsStarted = 0;  // counts the validation runs the window started
  std::string TreeDisplayMode = modes::kCreate;
  double LargestFileSize = 0;
  // While on, a first load leaves the file's error list for after its first
  // page is drawn (a large file's list runs to hundreds of thousands of rows):
  // the files whose lists wait, by ID and name.
  bool DeferErrorLists = false;
  std::vector<std::pair<int, std::string>> PendingErrorLists;
  std::string LastLoadFailure;
  int MsgSeqNo = 0;
  // The filter of the message list ("" = none).
  std::string MessageListFilter;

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

// A wait on the main thread of that length that keeps the event loop
// running; tests shorten it with the factor (0 skips the waits).
void waitKeepingEventsAlive(int ms);
// The same wait, over as soon as `done` holds (tried every few milliseconds):
// a wait for a tool's output need not last once the output is there.
// Answers `done` at the end.
bool waitKeepingEventsAliveUntil(int ms, const std::function<bool()>& done);
void setResultsWaitFactor(double factor);
// How many of the waits above were asked for, whatever their factor: a test
// tells a routine that waits from one that does not by the count.
int waitsAsked();
// The main window's wait for a tool's output of that size, else the standard lengths;
// the standard wait ends early once `ready` holds.
void waitForOutputBySize(Session& session, double sizeKB, const std::function<bool()>& ready = {});
int outputWaitLength(double sizeKB);

}  // namespace qv::wb
