/*
 * Runs the decoding and encoding tools as child processes around the in-process conversion, with
 * list files in the workspace as the hand-over between them. The decode list is copied to the
 * convert list, whose entries drive the conversion and take its results; before encoding it is
 * copied back over the decode list and adapted to the encoding tool's arguments. The steps
 * therefore need the order decode, convert, encode and the same settings throughout. A nonzero
 * code means failure; a tool run explains itself in `reason`, the convert step through the last
 * problem said.
 */
#include "converter/run_steps.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "codec/core/split_files.hpp"
#include "codec/core/utils.hpp"
#include "contract/exchanged_files.hpp"
#include "converter/command_line.hpp"
#include "converter/converted_files.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/step_problem.hpp"
#include "converter/tool_choice.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/process.hpp"
#include "platform/regularfile.hpp"

namespace qv::conv {
namespace {

// An empty setting stands for a switch not given; pushing it would hand the tool an empty
// argument.
void addSwitch(std::vector<std::string>& args, const std::string& value) {
  if (!value.empty()) args.push_back(value);
}

std::string attributeText(const tinyxml2::XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

// The last line of the text that holds more than blanks; "" when none does.
std::string lastLine(const std::string& text) {
  size_t end = text.size();
  // Goes back one line per round. For "bad tag\n \n" the rounds see "", then " ", then "bad tag",
  // which is the answer.
  while (end > 0) {
    // Searching from end - 1 passes over the line end found in the round before, and the loop's
    // test keeps it from wrapping below zero.
    const size_t start = text.rfind('\n', end - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const std::string line = text.substr(from, end - from);
    if (line.find_first_not_of(" \t\r") != std::string::npos) return line;
    if (start == std::string::npos) break;
    end = start;
  }
  return {};
}

// One of the tool's output streams, kept in a file of its own while it runs
// so that its last word can be read, then passed on whole to the same
// stream of the converter.
class ToolStream {
 public:
  explicit ToolStream(std::FILE* passTo) : passTo_(passTo) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvconvert-XXXXXX").string();
    // mkstemp puts the final name into `pattern` itself and creates the file. When it fails, path_
    // stays empty: standard error is then not redirected and passOn() answers "".
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = pattern;
    }
  }
  ~ToolStream() {
    if (!path_.empty()) qv::removeFile(path_);
  }
  // A copy would remove the file while the other object still needs it.
  ToolStream(const ToolStream&) = delete;
  ToolStream& operator=(const ToolStream&) = delete;

  const std::string& path() const { return path_; }
  // Passes the output on and answers it.
  std::string passOn() const {
    std::string text;
    // Written by length, not as a C string, so a zero byte in the tool's output does not cut it
    // short.
    if (!path_.empty() && readWholeFile(path_, text))
      std::fwrite(text.data(), 1, text.size(), passTo_);
    std::fflush(passTo_);
    return text;
  }

 private:
  std::FILE* passTo_;
  std::string path_;
};

// The tool's standard error goes where the stream says while it runs (the
// child takes the converter's descriptor 2 as it stands).
class StandardErrorTo {
 public:
  explicit StandardErrorTo(const std::string& path) {
    if (path.empty()) return;
    std::fflush(stderr);
    // No O_CREAT: ToolStream has already created the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    // Redirected only when the old descriptor could be saved, since the destructor could not
    // restore it otherwise.
    if (saved_ >= 0) ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StandardErrorTo() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StandardErrorTo(const StandardErrorTo&) = delete;
  StandardErrorTo& operator=(const StandardErrorTo&) = delete;

 private:
  int saved_ = -1;
};

// The tool's reason: its last line on standard error (where the tools say
// why they refuse an input), else its last line on standard output.
int runTool(const ToolStarter& start, const std::vector<std::string>& args, const char* resultLabel,
            std::string& reason) {
  std::fflush(stdout);
  const ToolStream output(stdout);
  const ToolStream errors(stderr);
  int code = -1;
  {
    const StandardErrorTo redirected(errors.path());
    code = start(args, output.path());
  }
  const std::string said = output.passOn();
  const std::string complained = errors.passOn();
  std::printf("\n%s = %d\n", resultLabel, code);
  std::fflush(stdout);
  reason.clear();
  if (code == -1) {
    reason = "the tool \"" + args.front() + "\" cannot be started or did not end normally";
  } else if (code != 0) {
    reason = lastLine(complained);
    if (reason.empty()) reason = lastLine(said);
    if (reason.empty()) reason = "the tool ended with exit code " + std::to_string(code);
  }
  return code;
}

// Answers 1 so that a step can say its problem and return in one statement.
int stepFailed(const std::string& line) {
  sayProblem(line);
  return 1;
}

// Why the encoding tool refused the file, as its list entry says it.
std::string encodeRefusal(const ConvertSettings& s, const std::string& fromFile) {
  auto list = codec::makeDocument();
  const std::string path = getFileListFilename(s, std::string(contract::kEncodeListPrefix));
  // An unreadable list, no matching entry and an entry without a reason all give "", and the
  // caller then keeps the reason runTool found. The first entry matching both name and file ID
  // decides.
  if (!codec::loadDocument(*list, path) || !list->RootElement()) return {};
  for (const tinyxml2::XMLElement* entry = list->RootElement()->FirstChildElement(); entry;
       entry = entry->NextSiblingElement())
    if (attributeText(*entry, "fromName") == fromFile &&
        attributeText(*entry, "fileid") == s.gFileID)
      return attributeText(*entry, "reason");
  return {};
}

}  // namespace

int startToolProcess(const std::vector<std::string>& args, const std::string& stdoutPath) {
  return qv::spawnWait(args, stdoutPath);
}

std::string resultPath(const ConvertSettings& s) { return qv::joinPath(s.gDestPath, s.gToFile); }

std::string getFileListFilename(const ConvertSettings& s, const std::string& prefix) {
  return qv::joinPath(s.gTmpPath, contract::fileListName(prefix, s.gFileID));
}

// The tool is given the source release on both sides and the workspace as its destination, so the
// change of release is left wholly to convertFile.
std::vector<std::string> decodeArguments(const ConvertSettings& s) {
  std::vector<std::string> args = {
      qv::joinPath(s.gBinPath, getDecodeProg(s.gFromVersion)),
      "FROMFILE=" + s.gFromFile,
      "TOFILE=" + s.gFromFile,  // the decoded XML keeps the source file's name
      "FILEID=" + s.gFileID,
      "FROMTD=TAP",
      "TOTD=TAP",
      "FROMVERSION=" + s.gFromVersion,
      "TOVERSION=" + s.gFromVersion,
      "SPATH=" + s.gSourcePath,
      "DPATH=" + s.gTmpPath,
      "DATAPATH=" + s.gDataPath,
      "INSTANCE=" + s.gInstanceID,
      "-D",
      "-R",
      "-NO_CED_DATASET",
  };
  // The override goes to the decoding tool alone; convert() has by then moved an earlier result
  // out of the encoding tool's way.
  addSwitch(args, s.gOverride);
  addSwitch(args, s.gMuteValidation);
  return args;
}

std::vector<std::string> encodeArguments(const ConvertSettings& s) {
  const bool toNrtrde = s.gOutputTD == "NRT";
  // encodeFile renames the list's first entry under the same condition. Both must change together,
  // or FROMFILE names an entry the list does not have.
  const bool renamed = toNrtrde || s.gOutputTD == "TAP";
  // FROMFILE must stay the second argument, as encodeFile reads the name back from args[1].
  // Converting a.xml into b.xml gives FROMFILE=b.xml for NRT and TAP, FROMFILE=a.xml for other
  // targets.
  std::vector<std::string> args = {
      qv::joinPath(s.gBinPath, getEncodeProg(s.gOutputTD, s.gFromVersion, s.gToVersion)),
      "FROMFILE=" + (renamed ? s.gToFile : s.gFromFile),
      "TOFILE=" + s.gToFile,
      "FILEID=" + s.gFileID,
      "FROMTD=" + (toNrtrde ? s.gOutputTD : s.gInputTD),
      "TOTD=" + s.gOutputTD,
      "FROMVERSION=" + (toNrtrde ? s.gToVersion : s.gFromVersion),
      "TOVERSION=" + s.gToVersion,
      "SPATH=" + s.gTmpPath,
      "DPATH=" + s.gDestPath,
      "DATAPATH=" + s.gDataPath,
      "INSTANCE=" + s.gInstanceID,
      "-E",
      "-R",
  };
  addSwitch(args, s.gMuteValidation);
  return args;
}

int decodeFile(const ConvertSettings& s, std::string& reason, const ToolStarter& start) {
  std::printf("vSourcePath = SPATH=%s\n, vDestPath = DPATH=%s\n, vTmpPath = %s\n",
              s.gSourcePath.c_str(), s.gTmpPath.c_str(), s.gTmpPath.c_str());
  return runTool(start, decodeArguments(s), "decode result", reason);
}

int convertFile(const ConvertSettings& s, ConvertState& state, ConvertedFiles& files) {
  const std::string decodeList = getFileListFilename(s, std::string(contract::kDecodeListPrefix));
  const std::string convertList = getFileListFilename(s, std::string(contract::kConvertListPrefix));
  // The conversion works on a copy, so the decode list stays as the tool wrote it until encodeFile
  // replaces it.
  if (!copyFromfileToFile(decodeList, convertList))
    return stepFailed("The decode list \"" + decodeList + "\" cannot be read: nothing converted.");
  auto list = codec::makeDocument();
  if (!codec::loadDocument(*list, convertList) || !list->RootElement())
    return stepFailed("The convert list \"" + convertList +
                      "\" cannot be loaded: nothing converted.");
  tinyxml2::XMLElement* first = list->RootElement()->FirstChildElement();
  if (!first)
    return stepFailed("The decode list \"" + decodeList + "\" has no entry: nothing converted.");
  // A list left by another file under the same file ID would convert that file.
  if (attributeText(*first, "fromName") != s.gFromFile)
    return stepFailed("The decode list \"" + decodeList + "\" describes \"" +
                      attributeText(*first, "fromName") + "\", not \"" + s.gFromFile +
                      "\": nothing converted.");
  first->SetAttribute("toName", s.gToFile.c_str());
  first->SetAttribute("outputTD", s.gOutputTD.c_str());
  first->SetAttribute("toVersion", s.gToVersion.c_str());
  // Saved before the first conversion too, so a list that cannot be written stops the step while
  // no file has been converted.
  if (!codec::saveDocument(*list, convertList))
    return stepFailed("Cannot write \"" + convertList + "\".");

  // runConverter has refused unserved pairs already; this covers callers that enter at convert()
  // or here, and `pair` is dereferenced below.
  const ServedPair* pair = findServedPair(s.gOutputTD, s.gFromVersion, s.gToVersion);
  if (!pair) return stepFailed("No conversion for this release pair: nothing converted.");
  // The first failing entry ends the step. Files converted before it are recorded in `files`,
  // through which the run removes them.
  for (tinyxml2::XMLElement* entry = first; entry; entry = entry->NextSiblingElement())
    if (ConvertOnefile(s.gTmpPath, *pair, state, *entry, files) != 0) return 1;
  // The entries now carry the split files' new numbers and counts.
  if (!codec::saveDocument(*list, convertList))
    return stepFailed("Cannot write \"" + convertList + "\".");
  return 0;
}

int encodeFile(const ConvertSettings& s, std::string& reason, const ToolStarter& start) {
  const std::string decodeList = getFileListFilename(s, std::string(contract::kDecodeListPrefix));
  // This overwrites what the decoding tool wrote; after a failed encode the run writes its kept
  // bytes back or removes the list.
  if (!copyFromfileToFile(getFileListFilename(s, std::string(contract::kConvertListPrefix)),
                          decodeList))
    return stepFailed("Nothing encoded.");
  auto list = codec::makeDocument();
  tinyxml2::XMLElement* first = codec::loadDocument(*list, decodeList) && list->RootElement()
                                    ? list->RootElement()->FirstChildElement()
                                    : nullptr;
  if (first) {
    // The encoding tool takes the entry whose "fromName" is its FROMFILE.
    if (s.gOutputTD == "NRT") {
      // The converted file is already NRT of the target release, so the entry must say the same as
      // FROMTD and FROMVERSION in encodeArguments.
      first->SetAttribute("InputTD", s.gOutputTD.c_str());
      first->SetAttribute("fromVersion", s.gToVersion.c_str());
    }
    if (s.gOutputTD == "NRT" || s.gOutputTD == "TAP")
      first->SetAttribute("fromName", s.gToFile.c_str());
    if (!codec::saveDocument(*list, decodeList))
      return stepFailed("Cannot write \"" + decodeList + "\".");
  }
  const std::vector<std::string> args = encodeArguments(s);
  const int code = runTool(start, args, "Encode result", reason);
  // Only a tool that ran to a positive exit code is looked up in the encode list; after -1 the
  // reason from runTool stands.
  if (code > 0) {
    const std::string refusal = encodeRefusal(s, args[1].substr(std::strlen("FROMFILE=")));
    if (!refusal.empty()) reason = refusal;
  } else if (code == 0 && !codec::regularFileExists(resultPath(s))) {
    // runTool cleared the reason on exit code 0, so it has to be set here.
    reason = "the tool ended with 0 but wrote no \"" + resultPath(s) + "\"";
    return 1;
  }
  return code;
}

}  // namespace qv::conv
