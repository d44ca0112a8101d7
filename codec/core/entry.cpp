#include "codec/core/entry.hpp"

#include <cstdio>
#include <cstring>
#include <exception>

#include "catalogue/catalogue.hpp"
#include "codec/core/utils.hpp"
#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"

namespace qv::codec {
namespace {

struct Key {
  const char* upper;
  const char* lower;
  std::string RunState::*target;
};

const Key kKeys[] = {
    {"FROMFILE", "fromfile", &RunState::gFromFile},
    {"TOFILE", "tofile", &RunState::gToFile},
    {"FILEID", "fileid", &RunState::gFileID},
    {"FROMTD", "fromtd", &RunState::gInputTD},
    {"TOTD", "totd", &RunState::gOutputTD},
    {"FROMVERSION", "fromversion", &RunState::gFromVersion},
    {"TOVERSION", "toversion", &RunState::gToVersion},
    {"SPATH", "spath", &RunState::gSourcePath},
    {"DPATH", "dpath", &RunState::gDestPath},
    {"INSTANCE", "instance", &RunState::gInstanceID},
    {"DATAPATH", "datapath", &RunState::gDataPath},
};

[[noreturn]] void refuse(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

// Applies one key argument ("KEY=value"); false when the argument is no key.
// Values are taken as they come: a folder's blanks, question marks and
// backslashes are its own.
bool applyKey(RunState& rs, const std::string& arg) {
  for (const Key& k : kKeys) {
    for (const char* key : {k.upper, k.lower}) {
      const size_t length = std::strlen(key);
      if (arg.compare(0, length, key) != 0 || arg.size() <= length || arg[length] != '=') continue;
      rs.*k.target = arg.substr(length + 1);
      return true;
    }
  }
  return false;
}

// Applies one switch; an argument that is neither a key nor a switch ends
// the run, naming it: a broken command line must not pass for a run.
void applySwitch(RunState& rs, const std::string& arg, int& mode) {
  auto is = [&](const char* a, const char* b) { return arg == a || arg == b; };
  if (is("-T", "-t")) {
  } else if (is("-R", "-r")) {
    rs.gUseRecalculatedAuditValue = 1;
  } else if (is("-D", "-d")) {
    rs.gTodo = "decode";
    mode = MODE_DECODE;
    rs.gToFormat = 1;
    rs.gToValidate = 1;
  } else if (is("-V", "-v")) {
    rs.gTodo = "validate";
    mode = MODE_DECODE;
    rs.gToValidate = 1;
    rs.gToFormat = 0;
  } else if (is("-MV", "-mv")) {
    rs.gMuteValidation = true;
  } else if (is("-E", "-e")) {
    rs.gTodo = "encode";
    mode = MODE_ENCODE;
    rs.gToFormat = 0;
  } else if (is("-C", "-c")) {
    rs.gTodo = "convert";
    mode = MODE_DECODE;
    rs.gToFormat = 1;
  } else if (is("-O", "-o")) {
    rs.gOverrideExistingFile = true;
  } else if (is("-NO_CED_DATASET", "-no_ced_dataset")) {
    rs.gGenCedDataset = false;
  } else {
    refuse("The argument \"" + arg +
           "\" is neither a KEY=value nor a switch this tool knows: refused.");
  }
}

// Values are joined into paths and written into file lists: they must be
// plain names of bounded length.
void checkArgs(const RunState& rs) {
  struct Width {
    const char* key;
    const std::string& value;
    size_t width;
  };
  const Width widths[] = {
      {"program name", rs.gProgram, kPathWidth},    {"FROMFILE", rs.gFromFile, kNameWidth},
      {"TOFILE", rs.gToFile, kNameWidth},           {"FILEID", rs.gFileID, kIdWidth},
      {"FROMTD", rs.gInputTD, kCodeWidth},          {"TOTD", rs.gOutputTD, kCodeWidth},
      {"FROMVERSION", rs.gFromVersion, kCodeWidth}, {"TOVERSION", rs.gToVersion, kCodeWidth},
      {"SPATH", rs.gSourcePath, kPathWidth},        {"DPATH", rs.gDestPath, kPathWidth},
      {"INSTANCE", rs.gInstanceID, kIdWidth},       {"DATAPATH", rs.gDataPath, kPathWidth},
  };
  for (const auto& w : widths) {
    if (w.value.size() > w.width)
      refuse(std::string(w.key) + " is longer than " + std::to_string(w.width) +
             " characters: refused.");
  }
  for (auto [key, value] : {std::pair<const char*, const std::string*>{"FROMFILE", &rs.gFromFile},
                            {"TOFILE", &rs.gToFile}}) {
    if (!value->empty() && !qv::isPlainName(*value))
      refuse(std::string(key) + " \"" + *value + "\" is not a plain file name: refused.");
  }
  for (auto [key, value] : {std::pair<const char*, const std::string*>{"FILEID", &rs.gFileID},
                            {"INSTANCE", &rs.gInstanceID}}) {
    if (!value->empty() && !qv::isDigits(*value))
      refuse(std::string(key) + " \"" + *value + "\" must be digits only: refused.");
  }
}

// The run keeps its file lists in the instance's own folder; without an
// instance they would go into the "tmp" folder that every run shares.
void refuseWithoutInstance(const RunState& rs) {
  if (rs.gInstanceID.empty()) refuse("INSTANCE is missing or empty: refused.");
}

// Names what the tool got, so that a broken batch line shows in the log.
std::string noActionLine(const RunState& rs, const std::vector<std::string>& args) {
  std::string line =
      rs.gTodo == "convert"
          ? std::string("-C asks for a conversion, which qvconvert runs, not this tool")
          : std::string("No action (-D, -V or -E) among the arguments");
  line += ":";
  for (size_t i = 1; i < args.size(); ++i) line += " [" + args[i] + "]";
  return line + ". Nothing done.";
}

}  // namespace

int parsArgs(RunState& rs, const std::vector<std::string>& args, int& mode,
             std::string_view toolName) {
  mode = MODE_DECODE;
  if (args.size() < 2) return -1;
  rs.gProgram = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    if (!applyKey(rs, args[i])) applySwitch(rs, args[i], mode);
  }
  rs.gToValidate = rs.gMuteValidation ? 0 : 1;
  checkArgs(rs);
  rs.gTmpPath = qv::joinPath(qv::joinPath(rs.gDataPath, "tmp"), rs.gInstanceID);
  if (rs.gInputTD == "TAP") rs.gDocType = TAP_FILE;
  else if (rs.gInputTD == "RAP") rs.gDocType = RAP_FILE;
  else if (rs.gInputTD == "NRT") rs.gDocType = NRTRDE_FILE;
  // Which tool this is was compiled in: the path it was started by is data.
  if (const catalogue::ToolFacts* tool = catalogue::tool(toolName)) {
    if (rs.gInputTD == "RAP" && *tool->rapFromVersion) rs.gFromVersion = tool->rapFromVersion;
    rs.gMetaValFilename = qv::joinPath(rs.gTmpPath, tool->metaval);
  }
  return 0;
}

int startExecution(RunState& rs, const std::vector<std::string>& args, std::string& message,
                   const ToolRuns& runs) {
  for (size_t i = 0; i < 8 && i < args.size(); ++i)
    std::printf(" pArgv[%zu] = %s\n", i, args[i].c_str());
  int mode = MODE_DECODE;
  if (parsArgs(rs, args, mode, runs.toolName) != 0)
    refuse("No arguments: give an action (-D, -V or -E) and the KEY=value settings. Nothing done.");

  auto skip = [&](const std::string& text) {
    std::printf("%s\n", text.c_str());
    message = text;
  };
  if (mode == MODE_DECODE) {
    std::string decoded = getFileFullname(rs.gDestPath, rs.gFromFile, contract::kXmlExtension);
    if (rs.gTodo == "decode") {
      if (regularFileExists(decoded) && !rs.gOverrideExistingFile) {
        skip(rs.gFromFile + " has already been decoded.");
        return 0;
      }
    } else if (rs.gTodo == "validate") {
      if (!fileExists(decoded)) {
        skip(rs.gFromFile + " does not exist.");
        return 0;
      }
    } else {
      refuse(noActionLine(rs, args));
    }
    refuseWithoutInstance(rs);
    std::fflush(stdout);
    if (runs.decodeFiles) runs.decodeFiles(rs);
  } else {
    std::string target = getFileFullname(rs.gDestPath, rs.gToFile, "");
    if (regularFileExists(target) && !rs.gOverrideExistingFile) {
      skip(rs.gToFile + " already exits at " + rs.gDestPath);
      return 0;
    }
    refuseWithoutInstance(rs);
    std::fflush(stdout);
    if (runs.encodeFiles) runs.encodeFiles(rs);
  }
  return 0;
}

int toolMain(int argc, char** argv, const ToolRuns& runs) {
  // Console output is fully buffered: progress lines are many on large files.
  static char outBuffer[1 << 16];
  std::setvbuf(stdout, outBuffer, _IOFBF, sizeof(outBuffer));
  std::vector<std::string> args(argv, argv + argc);
  RunState rs;
  std::string message;
  int code = EXIT_OK;
  try {
    startExecution(rs, args, message, runs);
    std::printf("%s\n", message.c_str());
  } catch (const ToolExit& e) {
    code = e.code;
  } catch (const std::bad_alloc&) {
    std::printf("%s: out of memory\n", rs.gProgram.c_str());
    code = EXIT_SOFTWARE;
  } catch (const std::exception& e) {
    // Unwinding removes partial outputs; the run still ends with a line and 71.
    std::printf("%s: %s\n", rs.gProgram.c_str(), e.what());
    code = EXIT_SOFTWARE;
  }
  std::fflush(stdout);
  return code;
}

}  // namespace qv::codec
