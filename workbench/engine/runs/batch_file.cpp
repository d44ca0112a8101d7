#include "workbench/engine/runs/batch_file.hpp"

#include <algorithm>

#include "catalogue/catalogue.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/text.hpp"

namespace qv::wb {
namespace {

// KEY="value" as one argument whatever the value holds (blanks, tabs, "?",
// a trailing backslash): the tool reads back exactly the value.
std::string keyValue(const char* key, const std::string& value) {
  return std::string(" ") + key + "=" + qv::quoteCommandArgument(value);
}

// A double quote would end the quoted value early, and the interpreter runs
// no line holding a control character other than a tab.
bool holdsLineBreaker(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) {
    return c == '"' || (c < 0x20 && c != '\t') || c == 0x7f;
  });
}

std::string switches(const RunSpec& run, const RunPreferences& prefs) {
  const std::string action = qv::trim(run.action);
  std::string out;
  if (action == "decode") out += " -D";
  else if (action == "encode") out += " -E ";
  else if (action == "validate") out += " -V ";
  else if (action == "convert") out += " -C";
  const bool named =
      action == "decode" || action == "encode" || action == "validate" || action == "convert";
  if (named && (action == "encode" ? prefs.auditRecalcEncode : prefs.auditRecalcDecode))
    out += " -R ";
  if (prefs.muteValidation) out += " -MV ";
  if (action == "convert") {
    if (out.back() != ' ') out += ' ';
    out += "-NO_CED_DATASET";
  }
  if (run.forced) out += " -O ";
  return out;
}

// The tool for a source kind, its release's facts and the action (with the
// "./" prefix, run from the tools folder); "" when none applies.
std::string toolForRun(catalogue::FileKind fromKind, const catalogue::ReleaseFacts* fromRelease,
                       const std::string& action) {
  // A RAP file goes to the tool of the TAP release it returns; an NRTRDE
  // file, whatever its release, to the tool of the catalogue's NRTRDE release.
  const catalogue::ReleaseFacts* release = nullptr;
  using catalogue::FileKind;
  if (fromKind == FileKind::Nrtrde) {
    for (const catalogue::ReleaseFacts& r : catalogue::releases())
      if (r.fileKind() == FileKind::Nrtrde) release = &r;
  } else if (fromKind == FileKind::Tap || fromKind == FileKind::Rap) {
    if (qv::trim(action) == "convert") return "./qvconvert";
    if (fromRelease && fromRelease->fileKind() == FileKind::Tap) release = fromRelease;
  }
  if (!release || !*release->tool) return {};
  return std::string("./") + release->tool;
}

}  // namespace

std::string GetTAPVersionCode(const std::string& release) {
  return catalogue::versionCode(release);
}

bool IsSupportedVersion(const std::string& release) {
  return catalogue::releaseNamed(release) != nullptr;
}

std::string GetFileDecoderCmd(const RunFile& file, const RunSpec& run,
                              const RunPreferences& prefs) {
  // Each release text is looked up once: the source's gives the tool and
  // FROMVERSION, the target's TOVERSION.
  const catalogue::ReleaseFacts* from = catalogue::releaseNamed(run.fromRelease);
  const catalogue::ReleaseFacts* to = catalogue::releaseNamed(run.toRelease);
  const std::string tool = toolForRun(run.fromKind, from, run.action);
  if (tool.empty()) return {};
  std::string cmd = tool;
  cmd += keyValue("FROMFILE", file.fromFile);
  cmd += keyValue("TOFILE", file.toFile);
  cmd += keyValue("FILEID", file.fileId);
  cmd += keyValue("FROMTD", catalogue::toolTextOf(run.fromKind));
  cmd += keyValue("TOTD", catalogue::toolTextOf(run.toKind));
  cmd += keyValue("FROMVERSION", from ? from->code : "");
  cmd += keyValue("TOVERSION", to ? to->code : "");
  cmd += keyValue("SPATH", run.sourceDir);
  cmd += keyValue("DPATH", run.destDir);
  cmd += keyValue("INSTANCE", run.instanceId);
  cmd += keyValue("DATAPATH", run.dataFolder);
  return cmd + switches(run, prefs);
}

std::string batchFileName(const std::string& fileId) { return "loadn" + fileId + ".bat"; }

std::vector<std::string> batchFileLines(const std::string& root, const std::string& workspace,
                                        const std::string& batchName, const std::string& command) {
  // No drive letters here: the change of folder alone puts the run in place.
  std::vector<std::string> lines{"echo off", "cd \"" + qv::joinPath(root, "bin") + "\""};
  if (!command.empty()) lines.push_back(command);
  lines.push_back("del \"" + workspace + batchName + "\"");
  lines.push_back("cd \"" + root + "\"");
  return lines;
}

std::string batchRefusal(const RunFile& file, const RunSpec& run, const std::string& root,
                         const std::string& workspace) {
  auto refused = [&](const std::string& what, const std::string& value) {
    return what + " \"" + value + "\" cannot be written into a batch file: file ID " + file.fileId +
           " not started.";
  };
  if (!qv::isDigits(file.fileId)) return refused("File ID", file.fileId);
  if (!qv::isPlainName(file.fromFile) || holdsLineBreaker(file.fromFile))
    return refused("File name", file.fromFile);
  if (!file.toFile.empty() && (!qv::isPlainName(file.toFile) || holdsLineBreaker(file.toFile)))
    return refused("File name", file.toFile);
  if (!run.instanceId.empty() && !qv::isDigits(run.instanceId))
    return refused("Instance ID", run.instanceId);
  for (const std::string* folder :
       {&run.sourceDir, &run.destDir, &run.dataFolder, &root, &workspace})
    if (holdsLineBreaker(*folder)) return refused("Folder", *folder);
  return {};
}

bool writeBatchFile(const std::string& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  return qv::writeFileAtomic(path, content);
}

}  // namespace qv::wb
