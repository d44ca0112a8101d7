#pragma once
// The single launcher of the codec tools and the converter: one batch file per
// row of a run, each started through qvcmd without waiting.
#include <string>
#include <vector>

#include "workbench/engine/runs/batch_file.hpp"

namespace qv::wb {

// What the launcher needs of the session.
struct LaunchContext {
  std::string workspace;  // the instance workspace, ending with "/"
  std::string root;       // installation folder ("Local") or data folder
  RunPreferences prefs;
  int pauseMs = 500;         // between two starts
  double largestFileKB = 0;  // of the run: 1000 KB or more spaces starts 1000 ms
};

// What a launch does besides writing the batch files: the workbench's own
// steps (tool_starts.cpp) and a test's recording ones. Only the start must be
// given; the others do nothing unless a launcher gives them.
class LaunchSteps {
 public:
  virtual ~LaunchSteps() = default;
  virtual bool startBatch(const std::string& batchPath) = 0;  // detached, hidden
  virtual void pause(int /*ms*/) {}                           // keeps the window alive
  virtual void message(const std::string& /*text*/) {}        // the message list
  virtual void status(const std::string& /*text*/) {}         // status panel 0
  // Whether anything is at the path (an output already there).
  virtual bool exists(const std::string& path);
  // Writes the RAP batch control file of a TAP-to-RAP conversion's output,
  // which the converter puts into the return file.
  virtual void writeRapBatchControl(const RunFile& /*file*/, const RunSpec& /*run*/) {}
};

// Writes and starts the batch files of a run. Rows whose file ID is empty or
// "undefined" are skipped, and so, unless forced, rows whose output is already
// in the destination folder. A row that cannot be written into batch lines,
// or whose batch file cannot be written, is reported as a message and
// left out; `reason` then holds "Batch File generation has failed !". A
// conversion from TAP to RAP has its RAP batch control file written before
// its batch file.
// `startedCount` grows by one per batch file started. Answers true unless an
// unexpected error occurred.
bool StartDecodeFiles(const std::vector<RunFile>& rows, const RunSpec& run,
                      const LaunchContext& ctx, LaunchSteps& steps, int& startedCount,
                      std::string& reason);

// The qvcmd program beside the running workbench.
std::string qvcmdPath();

// Starts qvcmd on a batch file, detached, in the batch file's folder.
bool startBatchHidden(const std::string& batchPath);

}  // namespace qv::wb
