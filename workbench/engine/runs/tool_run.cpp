#include "workbench/engine/runs/tool_run.hpp"

#include <sys/stat.h>

#include <exception>

#include "platform/path.hpp"
#include "platform/process.hpp"

namespace qv::wb {
namespace {

bool definedId(const std::string& id) { return !id.empty() && id != "undefined"; }

}  // namespace

bool LaunchSteps::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string qvcmdPath() { return qv::joinPath(qv::executableDir(), "qvcmd"); }

bool startBatchHidden(const std::string& batchPath) {
  std::string folder = batchPath.substr(0, batchPath.find_last_of('/') + 1);
  return qv::spawnDetached({qvcmdPath(), batchPath}, folder);
}

bool StartDecodeFiles(const std::vector<RunFile>& rows, const RunSpec& run,
                      const LaunchContext& ctx, LaunchSteps& steps, int& startedCount,
                      std::string& reason) {
  try {
    if (rows.empty() || !IsSupportedVersion(run.fromRelease)) return true;
    const bool toRap = run.action == "convert" && run.fromKind == catalogue::FileKind::Tap &&
                       run.toKind == catalogue::FileKind::Rap;
    const char* progress = "Data decoding in progress...";
    steps.status(progress);
    steps.message(progress);
    bool startedOne = false;
    for (const RunFile& row : rows) {
      if (!definedId(row.fileId)) continue;
      if (!run.forced && steps.exists(run.destDir + "/" + row.toFile)) continue;
      if (std::string refusal = batchRefusal(row, run, ctx.root, ctx.workspace); !refusal.empty()) {
        steps.message(refusal);
        reason = "Batch File generation has failed !";
        continue;
      }
      if (toRap) steps.writeRapBatchControl(row, run);
      const std::string name = batchFileName(row.fileId);
      const std::string path = ctx.workspace + name;
      const auto lines =
          batchFileLines(ctx.root, ctx.workspace, name, GetFileDecoderCmd(row, run, ctx.prefs));
      if (!writeBatchFile(path, lines)) {
        reason = "Batch File generation has failed !";
        steps.message(reason + " " + path);
        continue;
      }
      // The count a decode run's loaded count is held against: the files
      // opened, not every tool started (a validation, save or conversion
      // of an open file opens none).
      if (run.action == "decode") ++startedCount;
      // The pause spaces two starts: none before the first one, so the last
      // tool's outputs are looked for as soon as it has started.
      if (startedOne) steps.pause(ctx.largestFileKB < 1000 ? ctx.pauseMs : 1000);
      startedOne = true;
      if (!steps.startBatch(path)) steps.message("Unable to start " + path);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::wb
