#pragma once
// Starting the codec tools and the converter over a list of files: the one
// way the main window, the wizards and the engine's own routines (the
// validation run, the save as BER) start a run. It writes one batch file per
// file through the launcher (toolrun.hpp) with the session's folders and the
// preferences, and starts each through qvcmd without waiting.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbench/engine/runs/batch_file.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

// One run of the tools.
struct ToolRunRequest {
  std::vector<RunFile> files;
  catalogue::FileKind fromFileType = catalogue::FileKind::Unknown;
  catalogue::FileKind toFileType = catalogue::FileKind::Unknown;
  std::string fromRelease, toRelease;  // "3.12" ...
  std::string sourceFolder, destinationFolder;
  std::string action;   // "decode", "validate", "encode", "convert"
  bool forced = false;  // also the files whose output is already there
  // The caller's "Recalculate Audit Control" choice; unset, the preference
  // of the action decides.
  std::optional<bool> recalculate;
};

// UMain.StartDecodeFiles: writes and starts the batch files of the run.
// False only after a failure it logged; `reason` is set when a batch file
// cannot be written ("Batch File generation has failed !").
bool startToolRun(Session& session, const ToolRunRequest& request, std::string& reason);

// Starts one batch file: qvcmd, detached, by default. A test puts its own
// here (and an empty one back).
void setBatchStarter(std::function<bool(const std::string& batchPath)> starter);

// What the preferences dialog shows of the runs, published by it while it
// exists: the pause between two tool starts and the text of its
// conversion-retry box. Unset while there is no dialog.
struct PreferenceControls {
  std::optional<int> launchPauseMs;
  std::optional<std::string> convertMaxRetry;
};

}  // namespace qv::wb
