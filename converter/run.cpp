#include "converter/run.hpp"

#include <cstdio>
#include <filesystem>

#include "catalogue/catalogue.hpp"
#include "codec/core/utils.hpp"
#include "contract/conversion_report.hpp"
#include "contract/exchanged_files.hpp"
#include "converter/command_line.hpp"
#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/release_pairs.hpp"
#include "converter/run_steps.hpp"
#include "converter/step_problem.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/process.hpp"

namespace qv::conv {
namespace {

// What a failed convert or encode step leaves must not pass for a result:
// the next run would skip its decode and convert the converted files again.
// The converted files go, and the decode list goes back to what the decoding
// tool wrote; when the converted files had replaced the decoded ones (the
// same name), the decode list goes too, so the next run decodes afresh.
class FailedRunCleanup {
 public:
  explicit FailedRunCleanup(const ConvertSettings& s)
      : settings_(s),
        decodeList_(getFileListFilename(s, std::string(qv::contract::kDecodeListPrefix))),
        hadDecodeList_(readWholeFile(decodeList_, decodeListBytes_)) {}

  void undo(const ConvertedFiles& files) const {
    for (const std::string& path : files.committed()) qv::removeFile(path);
    if (!files.committed().empty() && settings_.gFromFile == settings_.gToFile)
      qv::removeFile(decodeList_);
    else if (hadDecodeList_) qv::writeFileAtomic(decodeList_, decodeListBytes_);
  }

 private:
  const ConvertSettings& settings_;
  std::string decodeList_;
  std::string decodeListBytes_;
  bool hadDecodeList_;
};

// Whether two paths name one file: the same folder and name however spelt
// (relative, with "." or ".." steps, through links), or one file linked
// under two names.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  const std::filesystem::path first = std::filesystem::weakly_canonical(a, ec);
  if (ec) return false;
  const std::filesystem::path second = std::filesystem::weakly_canonical(b, ec);
  return !ec && first == second;
}

// A result written over its own source: the run would take the source for
// an earlier result and the source would be lost.
std::string destinationRefusal(const ConvertSettings& s) {
  const std::string source = qv::joinPath(s.gSourcePath, s.gFromFile);
  if (!sameFile(source, resultPath(s))) return {};
  return "The destination \"" + resultPath(s) + "\" is the source file \"" + source +
         "\": nothing converted.";
}

// An earlier result of this name (the run overrides it) must not pass for
// this run's, nor be lost before this run's is complete: it waits under a
// name of its own beside it and goes once the new result is there; after a
// failed run it stays there, and the run says so.
class EarlierResult {
 public:
  explicit EarlierResult(std::string path) : path_(std::move(path)), aside_(path_ + ".earlier") {}

  // False when there is one that cannot be moved aside.
  bool setAside() {
    if (!codec::regularFileExists(path_)) return true;
    std::error_code ec;
    std::filesystem::rename(path_, aside_, ec);
    set_ = !ec;
    return set_;
  }
  void drop() const {
    if (set_) qv::removeFile(aside_);
  }
  // What a failed run tells of it.
  std::string kept() const {
    return set_ ? "; the earlier result is kept as \"" + aside_ + "\"" : std::string();
  }

 private:
  std::string path_, aside_;
  bool set_ = false;
};

std::string pairRefusal(const ConvertSettings& s) {
  if (findServedPair(s.gOutputTD, s.gFromVersion, s.gToVersion)) return {};
  return "No conversion from release \"" + s.gFromVersion + "\" to " + s.gOutputTD + " release \"" +
         s.gToVersion + "\" is served: nothing converted.";
}

// What the run tells: each line on the console, and all of them in the
// report the workbench reads from the instance workspace (the workbench
// starts the converter hidden). A report of an earlier run goes at once.
class RunReport {
 public:
  explicit RunReport(const ConvertSettings& s)
      : settings_(s), path_(qv::joinPath(s.gTmpPath, contract::conversionReportFile(s.gToFile))) {
    qv::removeFile(path_);
  }

  void say(const std::string& line) {
    std::printf("\n%s\n", line.c_str());
    report_.lines.push_back(line);
  }

  // `note` follows the reason: what became of an earlier result.
  int failed(const char* step, const std::string& reason, const std::string& note = {}) {
    say(settings_.gFromFile + " not converted into " + settings_.gToFile + ": the " + step +
        " step failed: " + (reason.empty() ? std::string("no reason given") : reason) + note);
    write(false);
    return kFailedExitCode;
  }

  int converted() {
    write(true);
    return 0;
  }

 private:
  void write(bool converted) {
    report_.converted = converted;
    qv::writeFileAtomic(path_, contract::formatConversionReport(report_));
  }

  const ConvertSettings& settings_;
  std::string path_;
  contract::ConversionReport report_;
};

// "TAP 3.1", "NRTRDE 2.1": the target release as the user chose it.
std::string targetRelease(const ConvertSettings& s) {
  const std::string kind = s.gOutputTD == "NRT" ? "NRTRDE" : s.gOutputTD;
  for (const catalogue::ReleaseFacts& release : catalogue::releases())
    if (kind == release.kind && releaseCodeNumber(release.code) == releaseCodeNumber(s.gToVersion))
      return kind + " " + release.release;
  return kind + " " + s.gToVersion;
}

std::string eventsLeftOut(long count, const std::string& kind, const std::string& release) {
  const std::string n = std::to_string(count);
  if (count == 1)
    return "1 call event of kind " + kind + " has no counterpart in release " + release +
           " and was left out";
  return n + " call events of kind " + kind + " have no counterpart in release " + release +
         " and were left out";
}

std::string elementsLeftOut(long count, const std::string& what, const std::string& where,
                            const std::string& release) {
  const std::string kind = what + " of " + where;
  if (count == 1)
    return "1 element " + kind + " has no counterpart in release " + release + " and was left out";
  return std::to_string(count) + " elements " + kind + " have no counterpart in release " +
         release + " and were left out";
}

// The family leaves out the call events the target release cannot hold;
// the run says which, how many, and when no event of the file is left. So
// for the elements of the source the target has no place for, by kind, and
// the values its form cannot hold.
void tellLeftOut(RunReport& report, const ConvertSettings& s, const ConvertState& state) {
  const std::string release = targetRelease(s);
  long leftOut = 0;
  for (const auto& [kind, count] : state.leftOutEvents) {
    report.say(eventsLeftOut(count, kind, release));
    leftOut += count;
  }
  if (state.sourceEvents > 0 && leftOut == state.sourceEvents)
    report.say("None of the " + std::to_string(state.sourceEvents) + " call events of " +
               s.gFromFile + " has a counterpart in release " + release + ": " + s.gToFile +
               " holds no call event");
  for (const auto& [kind, count] : state.elementsLeftOut)
    report.say(elementsLeftOut(count, kind.second, kind.first, release));
  for (const auto& [what, count] : state.valuesLeftOut)
    report.say(std::to_string(count) + " " + what);
}

}  // namespace

int convert(const ConvertSettings& s, const ToolStarter& start) {
  const std::string result = resultPath(s);
  if (s.gOverride.empty() && codec::regularFileExists(result)) {
    std::printf("%s already exists at %s\n", s.gToFile.c_str(), s.gDestPath.c_str());
    return 0;
  }
  RunReport report(s);
  EarlierResult earlier(result);
  if (!earlier.setAside())
    return report.failed("decode", "the earlier result \"" + result + "\" cannot be moved aside");
  clearProblem();
  std::string reason;
  if (decodeFile(s, reason, start) != 0) return report.failed("decode", reason, earlier.kept());
  const FailedRunCleanup cleanup(s);
  ConvertState state;
  ConvertedFiles files;
  if (convertFile(s, state, files) != 0) {
    cleanup.undo(files);
    return report.failed("convert", lastProblem(), earlier.kept());
  }
  tellLeftOut(report, s, state);
  if (encodeFile(s, reason, start) != 0) {
    cleanup.undo(files);
    qv::removeFile(result);
    return report.failed("encode", reason, earlier.kept());
  }
  earlier.drop();
  return report.converted();
}

int runConverter(const std::vector<std::string>& args, const ToolStarter& start) {
  ConvertSettings settings;
  if (parsArgs(settings, args) != 0) return kRefusedExitCode;
  // The tools are started from this program's own folder, the installation's
  // bin/, never from a folder named on the command line.
  settings.gBinPath = qv::executableDir();
  std::string refusal = checkArgs(settings);
  if (refusal.empty()) refusal = pairRefusal(settings);
  if (refusal.empty()) refusal = destinationRefusal(settings);
  if (!refusal.empty()) {
    std::printf("%s\n", refusal.c_str());
    return kRefusedExitCode;
  }
  const int code = convert(settings, start);
  std::fflush(stdout);
  return code;
}

}  // namespace qv::conv
