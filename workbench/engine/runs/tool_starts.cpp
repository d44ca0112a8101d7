/*
 * Turns a request to run the tools into one launch with the session's settings. startToolRun
 * gathers the folders, preferences and pause into a LaunchContext and the request into a RunSpec,
 * then hands both to StartDecodeFiles, which walks the files. That launcher calls back into
 * WorkbenchSteps for messages, pauses and starts. The batch starter is shared by the whole process
 * rather than held per session, so a replacement applies to later runs until it is set again.
 */
#include "workbench/engine/runs/tool_starts.hpp"

#include <exception>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/runs/tool_run.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb {
namespace {

// Returns a reference to one static object, so that what setBatchStarter assigns is what
// startBatch reads; a returned copy would lose the assignment.
std::function<bool(const std::string&)>& batchStarter() {
  static std::function<bool(const std::string&)> starter;
  return starter;
}

// The workbench's own steps of a launch: the message list, status panel 0
// and a pause that keeps the window alive.
class WorkbenchSteps final : public LaunchSteps {
 public:
  explicit WorkbenchSteps(Session& session) : session(session) {}
  Session& session;
  bool startBatch(const std::string& batchPath) override {
    // An empty std::function tests false, which is how the default start through qvcmd is chosen.
    // The test is made anew at each start.
    return batchStarter() ? batchStarter()(batchPath) : startBatchHidden(batchPath);
  }
  void pause(int ms) override { waitKeepingEventsAlive(ms); }
  void message(const std::string& text) override { AddToMessagesList(session, -1, -1, text, 0); }
  void status(const std::string& text) override { UShared::DisplayActionState(session, text, 0); }
  void writeRapBatchControl(const RunFile& file, const RunSpec& run) override {
    std::string specification, release, rapSpecification, rapRelease;
    UUtils::getVersionDetails(run.fromRelease, specification, release);
    // The return file is encoded by the tool of the source's release, in the
    // RAP release that tool writes (1.5 beside TAP 3.12): its header says so,
    // or no tool would read the file back.
    const std::string written = catalogue::rapReleaseOf(run.fromRelease);
    // Split at the first dot: "1.5" gives specification "1" and release "5". A text without a dot
    // leaves the requested target release to decide.
    if (const size_t dot = written.find('.'); dot != std::string::npos) {
      rapSpecification = written.substr(0, dot);
      rapRelease = written.substr(dot + 1);
    } else {
      UUtils::getVersionDetails(run.toRelease, rapSpecification, rapRelease);
    }
    UUtils::generateRapBatchCtrlInfo(session, file.toFile, specification, release, rapSpecification,
                                     rapRelease);
  }
};

// The three preferences that add switches to a tool's command line.
RunPreferences runPreferences(Session& session) {
  RunPreferences prefs;
  // Without the data module the options are not read, and the defaults of RunPreferences stand.
  if (!session.DMTAP) return prefs;
  prefs.auditRecalcDecode = UDMTAP::GetPreferenceOption(session, "AuditRecalcDecode") == "Y";
  prefs.auditRecalcEncode = UDMTAP::GetPreferenceOption(session, "AuditRecalcEncode") == "Y";
  prefs.muteValidation = UDMTAP::GetPreferenceOption(session, "MuteValidation") == "Y";
  return prefs;
}

}  // namespace

void setBatchStarter(std::function<bool(const std::string&)> starter) {
  batchStarter() = std::move(starter);
}

bool startToolRun(Session& session, const ToolRunRequest& request, std::string& reason) {
  return guarded("UMain.StartDecodeFiles", false, [&]() -> bool {
    const ProgramValues& pv = session.values;
    LaunchContext ctx;
    // With no pause published, ctx.pauseMs keeps its default of 500.
    if (session.preferenceControls.launchPauseMs)
      ctx.pauseMs = *session.preferenceControls.launchPauseMs;
    else UShared::WriteMsgLogLine("UMain.StartDecodeFiles", "SpinShellExecSleep is no integer One");
    ctx.workspace = pv.workspace;
    ctx.root = pv.userAPILocation == "Local" ? pv.installFolder : pv.dataFolder;
    ctx.prefs = runPreferences(session);
    // The caller's choice overrides the preference in both directions, but only in this run's
    // copy. Every action other than "encode" sets the decode switch.
    if (request.recalculate) {
      bool& recalculates =
          request.action == "encode" ? ctx.prefs.auditRecalcEncode : ctx.prefs.auditRecalcDecode;
      recalculates = *request.recalculate;
    }
    ctx.largestFileKB = session.results.LargestFileSize;
    // Filled by position, so the order must follow RunSpec's members; swapping two neighbours of
    // the same type would still compile.
    RunSpec run{request.fromFileType, request.toFileType,   request.fromRelease,
                request.toRelease,    request.sourceFolder, request.destinationFolder,
                request.action,       request.forced,       pv.instanceId,
                pv.dataFolder};
    // A run that starts tools may be retried once more when it stalls.
    if (!request.files.empty() && IsSupportedVersion(request.fromRelease))
      session.files.DecodeRetryDone = false;
    WorkbenchSteps steps(session);
    // The count is passed by reference and added to, not reset here: a decode of three valid
    // files, one skipped because its output exists, raises it by 2.
    return StartDecodeFiles(request.files, run, ctx, steps, session.results.StartedFileCount,
                            reason);
  });
}

}  // namespace qv::wb
