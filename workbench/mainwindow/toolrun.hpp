#pragma once
// The single launcher of the codec tools and the converter: one batch file per
// row of a run, each started through qvcmd without waiting.
#include <functional>
#include <string>
#include <vector>

#include "workbench/mainwindow/batchfile.hpp"

namespace qv::wb {

// What the launcher needs of the session, and the seams a test replaces.
struct LaunchContext {
  std::string workspace;  // the instance workspace, ending with "/"
  std::string root;       // installation folder ("Local") or data folder
  RunPreferences prefs;
  int pauseMs = 500;          // between two starts
  double largestFileKB = 0;   // of the run: 1000 KB or more spaces starts 1000 ms
  std::function<void(int ms)> pause;                              // keeps the window alive
  std::function<bool(const std::string& batchPath)> startBatch;   // detached, hidden
  std::function<void(const std::string& text)> message;           // the message list
  std::function<void(const std::string& text)> status;            // status panel 0
  std::function<bool(const std::string& path)> exists;            // defaults to the file system
  // Writes the RAP batch control file of a TAP-to-RAP conversion's output,
  // which the converter puts into the return file.
  std::function<void(const RunFile& file, const RunSpec& run)> writeRapBatchControl;
};

// Writes and starts the batch files of a run. Rows whose file ID is empty or
// "undefined" are skipped, and so, unless forced, rows whose output is already
// in the destination folder. A row that cannot be written into batch lines,
// or whose batch file cannot be written, is reported through `message` and
// left out; `reason` then holds "Batch File generation has failed !". A
// conversion from TAP to RAP has its RAP batch control file written before
// its batch file.
// `startedCount` grows by one per batch file started. Answers true unless an
// unexpected error occurred.
bool StartDecodeFiles(const std::vector<RunFile>& rows, const RunSpec& run, LaunchContext& ctx,
                      int& startedCount, std::string& reason);

// The qvcmd program beside the running workbench.
std::string qvcmdPath();

// Starts qvcmd on a batch file, detached, in the batch file's folder.
bool startBatchHidden(const std::string& batchPath);

}  // namespace qv::wb
