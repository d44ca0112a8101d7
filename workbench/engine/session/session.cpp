/*
 * Ties a session to the logs and to its view. Each new session becomes the one the logs write for
 * and remembers its predecessor, which its destructor puts back.
 */
#include "workbench/engine/session/session.hpp"

namespace qv::wb {
namespace {

// The session the logs write for; the one made last while it lives.
const Session* gLogSession = nullptr;

}  // namespace

Session::Session() : before_(gLogSession) { gLogSession = this; }

Session::~Session() {
  if (gLogSession == this) gLogSession = before_;
}

WorkbenchView& Session::view() { return view_ ? *view_ : noWindow_; }

WorkbenchView* Session::setView(WorkbenchView* view) {
  WorkbenchView* before = view_;
  view_ = view;
  return before;
}

void Session::withdrawView(WorkbenchView* view) {
  // A view replaced by a later one must not unregister its successor.
  if (view_ == view) view_ = nullptr;
}

// Tables, accounts, open documents and the view stay as they are; the folders are emptied. The
// lines after each fresh struct set start values that differ from its defaults.
void Session::reset() {
  values = ProgramValues{};
  values.loadFileKind = FileKind::Tap;
  values.loadRelease = "3.12";
  results = ResultsState{};
  results.CurrentFileID = 1;
  results.PreviousLoadedCount = -1;
  results.SelectedTreeNodeIndex = -1;
  files = FilesState{};
  fileLists = FileLists{};
  window = WindowState{};
}

std::string logDataFolder() { return gLogSession ? gLogSession->values.dataFolder : std::string(); }

std::string logInstallFolder() {
  return gLogSession ? gLogSession->values.installFolder : std::string();
}

}  // namespace qv::wb
