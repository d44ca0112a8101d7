/*
 * Carries out the decode, convert and encode steps, in that order, two of them by starting an
 * external tool and waiting for it. The steps hand over through two list files in the temporary
 * folder. convertFile copies the decode list to the convert list, edits it and converts the files
 * its entries describe; encodeFile copies the result back over the decode list before the encoding
 * tool starts. A step returns 0 for success; a tool's exit code is passed on unchanged.
 */
#include "converter/uconvert_steps.hpp"

#include <tinyxml2.h>

#include <cstdio>

#include "codec/core/split_files.hpp"
#include "codec/core/utils.hpp"
#include "contract/exchanged_files.hpp"
#include "converter/release_pairs.hpp"
#include "converter/tool_choice.hpp"
#include "converter/uconvert_args.hpp"
#include "converter/uconvert_drivers.hpp"
#include "converter/uconvert_files.hpp"
#include "platform/path.hpp"
#include "platform/process.hpp"

namespace qv::conv {
namespace {

// The tools read "?" as a blank in their folder values.
std::string blanksAsQuestionMarks(const std::string& folder) {
  return codec::stringCharReplace(folder, ' ', '?');
}

void addSwitch(std::vector<std::string>& args, const std::string& value) {
  if (!value.empty()) args.push_back(value);
}

int runTool(const std::vector<std::string>& args, const char* resultLabel) {
  // Flushed before the tool starts, so that lines still buffered here do not come out after the
  // tool's own output.
  std::fflush(stdout);
  const int code = qv::spawnWait(args);
  std::printf("\n%s = %d\n", resultLabel, code);
  std::fflush(stdout);
  return code;
}

// Gives 1, so that a step can report and fail in a single return statement.
int stepFailed(const std::string& line) {
  std::printf("\n%s\n", line.c_str());
  return 1;
}

std::string attributeText(const tinyxml2::XMLElement& element, const char* name) {
  // Attribute() gives null for a missing attribute, and a std::string must not be built from null.
  // A missing "fromName" thus reads as empty in convertFile's comparison.
  const char* value = element.Attribute(name);
  return value ? value : "";
}

}  // namespace

// The two lists of a run differ only in the prefix: folder and file ID are the same, so a later
// run with the same ID meets the lists of an earlier one.
std::string getFileListFilename(const ConvertSettings& s, const std::string& prefix) {
  return qv::joinPath(s.gTmpPath, contract::fileListName(prefix, s.gFileID));
}

// The tool gets the source's version as both FROMVERSION and TOVERSION, since the change of
// release is left to convertFile. Its DPATH is the temporary folder, the same one encodeArguments
// gives as SPATH.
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
      "DPATH=" + blanksAsQuestionMarks(s.gTmpPath),
      "DATAPATH=" + blanksAsQuestionMarks(s.gDataPath),
      "INSTANCE=" + s.gInstanceID,
      "-D",
      "-R",
      "-NO_CED_DATASET",
  };
  // An unset switch is left out altogether; pushing the empty string would hand the tool an empty
  // argument.
  addSwitch(args, s.gOverride);
  addSwitch(args, s.gMuteValidation);
  return args;
}

std::vector<std::string> encodeArguments(const ConvertSettings& s) {
  // What the tool is told about its input depends on the output. With versions "A" to "B", "NRT"
  // gives FROMTD=NRT and FROMVERSION=B, as if the input had been of the target's kind from the
  // start; "TAP" keeps the input's TD and FROMVERSION=A. Both name the converted file in FROMFILE,
  // while other outputs keep the source file's name. encodeFile writes matching values into the
  // list, so change the two together.
  const bool toNrtrde = s.gOutputTD == "NRT";
  const bool renamed = toNrtrde || s.gOutputTD == "TAP";
  std::vector<std::string> args = {
      qv::joinPath(s.gBinPath, getEncodeProg(s.gOutputTD, s.gFromVersion, s.gToVersion)),
      "FROMFILE=" + (renamed ? s.gToFile : s.gFromFile),
      "TOFILE=" + s.gToFile,
      "FILEID=" + s.gFileID,
      "FROMTD=" + (toNrtrde ? s.gOutputTD : s.gInputTD),
      "TOTD=" + s.gOutputTD,
      "FROMVERSION=" + (toNrtrde ? s.gToVersion : s.gFromVersion),
      "TOVERSION=" + s.gToVersion,
      "SPATH=" + blanksAsQuestionMarks(s.gTmpPath),
      "DPATH=" + s.gDestPath,
      "DATAPATH=" + blanksAsQuestionMarks(s.gDataPath),
      "INSTANCE=" + s.gInstanceID,
      "-E",
      "-R",
  };
  addSwitch(args, s.gMuteValidation);
  return args;
}

int decodeFile(const ConvertSettings& s) {
  std::printf("vSourcePath = SPATH=%s\n, vDestPath = DPATH=%s\n, vTmpPath = %s\n",
              s.gSourcePath.c_str(), blanksAsQuestionMarks(s.gTmpPath).c_str(), s.gTmpPath.c_str());
  return runTool(decodeArguments(s), "decode result");
}

int convertFile(const ConvertSettings& s, ConvertState& state, ConvertedFiles& files) {
  const std::string decodeList = getFileListFilename(s, std::string(contract::kDecodeListPrefix));
  const std::string convertList = getFileListFilename(s, std::string(contract::kConvertListPrefix));
  // The edits below go to a copy, so the decode list stays as the decoding tool wrote it until
  // encodeFile replaces it.
  if (!copyFromfileToFile(decodeList, convertList))
    return stepFailed("The decode list \"" + decodeList + "\" cannot be read: nothing converted.");
  auto list = codec::makeDocument();
  // A document can load and still have no root element, so the root is checked before its children
  // are read.
  if (!codec::loadDocument(*list, convertList) || !list->RootElement())
    return stepFailed("The convert list \"" + convertList + "\" cannot be loaded: nothing converted.");
  tinyxml2::XMLElement* first = list->RootElement()->FirstChildElement();
  if (!first) return stepFailed("The decode list \"" + decodeList + "\" has no entry: nothing converted.");
  // A list left by another file under the same file ID would convert that file.
  if (attributeText(*first, "fromName") != s.gFromFile)
    return stepFailed("The decode list \"" + decodeList + "\" describes \"" +
                      attributeText(*first, "fromName") + "\", not \"" + s.gFromFile +
                      "\": nothing converted.");
  // Set before the loop below, so ConvertOnefile gets the first entry with the target's name, TD
  // and version already in it.
  first->SetAttribute("toName", s.gToFile.c_str());
  first->SetAttribute("outputTD", s.gOutputTD.c_str());
  first->SetAttribute("toVersion", s.gToVersion.c_str());
  if (!codec::saveDocument(*list, convertList))
    return stepFailed("Cannot write \"" + convertList + "\".");

  // runConverter has refused unserved pairs before this point, but convert() can also be called
  // directly, and the pointer is dereferenced in the loop.
  const ServedPair* pair = findServedPair(s.gOutputTD, s.gFromVersion, s.gToVersion);
  if (!pair) return stepFailed("No conversion for this release pair: nothing converted.");
  // The first entry that fails ends the step without saving the list again. The 1 returned makes
  // convert() remove the files committed so far.
  for (tinyxml2::XMLElement* entry = first; entry; entry = entry->NextSiblingElement())
    if (ConvertOnefile(s.gTmpPath, *pair, state, *entry, files) != 0) return 1;
  // The entries now carry the split files' new numbers and counts.
  if (!codec::saveDocument(*list, convertList))
    return stepFailed("Cannot write \"" + convertList + "\".");
  return 0;
}

int encodeFile(const ConvertSettings& s) {
  const std::string decodeList = getFileListFilename(s, std::string(contract::kDecodeListPrefix));
  // This overwrites what the decoding tool wrote. convert() has read those bytes into
  // FailedRunCleanup beforehand, which is why it can put them back when this step fails.
  if (!copyFromfileToFile(getFileListFilename(s, std::string(contract::kConvertListPrefix)), decodeList))
    return stepFailed("Nothing encoded.");
  auto list = codec::makeDocument();
  tinyxml2::XMLElement* first = codec::loadDocument(*list, decodeList) && list->RootElement()
                                    ? list->RootElement()->FirstChildElement()
                                    : nullptr;
  if (first) {
    // The encoding tool takes the entry whose "fromName" is its FROMFILE.
    if (s.gOutputTD == "NRT") {
      // These two have to agree with the FROMTD and FROMVERSION that encodeArguments passes for
      // NRT.
      first->SetAttribute("InputTD", s.gOutputTD.c_str());
      first->SetAttribute("fromVersion", s.gToVersion.c_str());
    }
    if (s.gOutputTD == "NRT" || s.gOutputTD == "TAP") first->SetAttribute("fromName", s.gToFile.c_str());
    if (!codec::saveDocument(*list, decodeList))
      return stepFailed("Cannot write \"" + decodeList + "\".");
  }
  return runTool(encodeArguments(s), "Encode result");
}

}  // namespace qv::conv
