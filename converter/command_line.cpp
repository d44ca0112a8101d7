/*
 * Turns the converter's arguments into ConvertSettings and decides whether a run may use them.
 * parsArgs offers each argument first to the key table and then to the switches, and refuses none
 * of them: it only remembers the first one it could not read. checkArgs then returns the first
 * reason to refuse, or an empty string. It has to pass before the settings are used, because
 * parsArgs has by then already joined the workspace path from unchecked values.
 */
#include "converter/command_line.hpp"

#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/utils.hpp"
#include "platform/path.hpp"

namespace qv::conv {
namespace {

using codec::kCodeWidth;
using codec::kIdWidth;
using codec::kNameWidth;
using codec::kPathWidth;

// The pointer to member lets one loop fill whichever setting a key names, so a new key needs a
// table row and a string in ConvertSettings. Only the two spellings given are accepted: "Spath=x"
// matches neither and ends as an unread argument.
struct Key {
  const char* upper;
  const char* lower;
  std::string ConvertSettings::*value;
};

// Tested in this order; the first key an argument begins with takes it.
const Key kKeys[] = {
    {"FROMFILE", "fromfile", &ConvertSettings::gFromFile},
    {"TOFILE", "tofile", &ConvertSettings::gToFile},
    {"FILEID", "fileid", &ConvertSettings::gFileID},
    {"FROMTD", "fromtd", &ConvertSettings::gInputTD},
    {"TOTD", "totd", &ConvertSettings::gOutputTD},
    {"FROMVERSION", "fromversion", &ConvertSettings::gFromVersion},
    {"TOVERSION", "toversion", &ConvertSettings::gToVersion},
    {"SPATH", "spath", &ConvertSettings::gSourcePath},
    {"DPATH", "dpath", &ConvertSettings::gDestPath},
    {"INSTANCE", "instance", &ConvertSettings::gInstanceID},
    {"DATAPATH", "datapath", &ConvertSettings::gDataPath},
};

// A text shorter than the prefix compares as unequal, so no length check is needed first.
bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// "KEY=value"; the value is taken as it comes (a folder's blanks, question
// marks and backslashes are its own).
bool applyKey(ConvertSettings& s, const std::string& arg) {
  for (const Key& key : kKeys) {
    for (const char* name : {key.upper, key.lower}) {
      const size_t length = std::strlen(name);
      // The size is tested before the character after the name is read. Requiring "=" there means
      // that a longer word which merely begins with a key does not set it.
      if (!startsWith(arg, name) || arg.size() <= length || arg[length] != '=') continue;
      // For "FILEID=7" the name is 6 long, so the value starts at position 7 and is "7". "SPATH="
      // gives an empty value, and a key given twice keeps the last one.
      s.*key.value = arg.substr(length + 1);
      return true;
    }
  }
  return false;
}

// "-C" (the action the workbench starts this program for), "-R" and
// "-NO_CED_DATASET" change nothing: the steps always send the last two on.
// Anything else is kept, to refuse the run with it.
void applySwitch(ConvertSettings& s, const std::string& arg) {
  auto is = [&](const char* a, const char* b) { return arg == a || arg == b; };
  // Either spelling is stored in capitals, so later code has one form to deal with.
  if (is("-MV", "-mv")) s.gMuteValidation = "-MV";
  else if (is("-O", "-o")) s.gOverride = "-O";
  else if (is("-C", "-c") || is("-R", "-r") || is("-NO_CED_DATASET", "-no_ced_dataset")) return;
  else if (s.gUnreadArgument.empty()) s.gUnreadArgument = arg;
}

const char* const kUsage[] = {
    "\n\nInvalid list of arguments !!!\n\n",
    "-----------------------------------------------------\n\n",
    "usage: verbridge SourceVersion  DestinationVersion InputTapFile OutputTapFile "
    "[TPATH=Temporaryfilepath| tpath=Temporaryfilepath] \n",
    "[SPATH=Sourcefilepath| spath=sourcefilepath] [DPATH=Destinationfilepath| "
    "dpath=Destinationfilepath] \n",
    "[PPATH=Parametersfilepath| ppath=Parametersfilepath] \n\n",
    "parameters\n\n",
    "       SourceVersion : The TAP Source version to convert\n",
    "  DestinationVersion : The TAP Destination version to convert\n",
    "              values : 312,311,310,309,304,303,302,301,202\n",
    "        InputTapFile : the Input TAP filename \n",
    "       OutputTapFile : the Output TAP filename \n",
    "              option : TPATH or tpath : location of the Temporary file to process.\n\n",
    "              option : SPATH or spath : location of the Source file to process.\n\n",
    "              option : DPATH or dpath : location of the Destination file after process.\n\n",
    "              option : PPATH or ppath : location of parameters files.\n\n",
    "              option : -RD or -rd : regenerates and overrides the audit control information "
    "while decoding the source file.\n\n",
    "              option : -RE or -re : regenerates and overrides the audit control information "
    "while encoding to destination file.\n\n",
    "              option : -R or -r   : regenerates and overrides the audit control information "
    "while decoding the source file and while encoding to destination file.\n\n",
    "                                  : -R or -r is a shortcut for (-RD -RE).\n\n",
    "----------Usage Examples-----------------------------\n\n",
    "verbridge fileList.xml DOCIN=TAP DOCOUT=TAP VERIN=310 VEROUT=312 CDFRAF1DEUD100001 "
    "CDFRAF1DEUD100001 \n",
    "verbridge 310 311 CDFRAF1DEUD100002 CDFRAF1DEUD100002 \n",
    "verbridge 309 311 CDFRAF1DEUD100003 CDFRAF1DEUD100003 spath=\"/data/tap/in\" \n",
    "verbridge 304 311 CDFRAF1DEUD100004 CDFRAF1DEUD100004 TPATH=\"/data/tap/tmp\" \n",
    "verbridge 311 310 CDFRAF1DEUD100005 CDFRAF1DEUD100005 ppath=\"/data/tap/param\" \n",
    "verbridge 311 304 CDFRAF1DEUD100006 CDFRAF1DEUD100006 dpath=\"/data/tap/out\" \n",
    "verbridge 202 311 CDFRAF1DEUD100007 CDFRAF1DEUD100007 spath=\"/data/tap/in\" "
    "dpath=\"/data/tap/out\" \n",
    "-----------------------------------------------------\n\n",
};

std::string tooLong(const char* key, size_t width) {
  return std::string(key) + " is longer than " + std::to_string(width) + " characters: refused.";
}

}  // namespace

// The first argument is the program's own name, so fewer than two means that nothing was given.
int parsArgs(ConvertSettings& s, const std::vector<std::string>& args) {
  if (args.size() < 2) {
    printUsage(stderr);
    return -1;
  }
  for (size_t i = 1; i < args.size(); ++i)
    if (!applyKey(s, args[i])) applySwitch(s, args[i]);
  // Joined only after the loop, since DATAPATH and INSTANCE may come in any order. With /data and
  // 3 it gives /data/tmp/3.
  s.gTmpPath = qv::joinPath(qv::joinPath(s.gDataPath, "tmp"), s.gInstanceID);
  return 0;
}

// Shared by the command line and the names read from file lists, so both follow the same rule. The
// length is tested first, which keeps an overlong name out of the message.
std::string checkListName(const char* key, const std::string& name) {
  if (name.size() > kNameWidth) return tooLong(key, kNameWidth);
  if (!qv::isPlainName(name))
    return std::string(key) + " \"" + name + "\" is not a plain file name: refused.";
  return {};
}

std::string checkArgs(const ConvertSettings& s) {
  if (!s.gUnreadArgument.empty())
    return "The argument \"" + s.gUnreadArgument +
           "\" is neither a KEY=value nor a switch qvconvert knows: refused.";
  // The values are references into the settings, valid for this call only.
  struct Width {
    const char* key;
    const std::string& value;
    size_t width;
  };
  const Width widths[] = {
      {"FROMTD", s.gInputTD, kCodeWidth},          {"TOTD", s.gOutputTD, kCodeWidth},
      {"FROMVERSION", s.gFromVersion, kCodeWidth}, {"TOVERSION", s.gToVersion, kCodeWidth},
      {"SPATH", s.gSourcePath, kPathWidth},        {"DPATH", s.gDestPath, kPathWidth},
      {"DATAPATH", s.gDataPath, kPathWidth},
  };
  for (const Width& w : widths)
    if (w.value.size() > w.width) return tooLong(w.key, w.width);
  // The first entry spells out std::pair so that the list's type can be deduced; the second takes
  // the same type.
  for (auto [key, value] : {std::pair{"FROMFILE", &s.gFromFile}, {"TOFILE", &s.gToFile}}) {
    if (std::string refusal = checkListName(key, *value); !refusal.empty()) return refusal;
  }
  for (auto [key, value] : {std::pair{"FILEID", &s.gFileID}, {"INSTANCE", &s.gInstanceID}}) {
    if (value->size() > kIdWidth) return tooLong(key, kIdWidth);
    // These IDs become parts of folder and file names. Digits alone cannot hold a separator or
    // dots, so a value such as "../7" is refused.
    if (!qv::isDigits(*value))
      return std::string(key) + " \"" + *value + "\" must be digits only: refused.";
  }
  return {};
}

void printUsage(std::FILE* out) {
  // fputs adds no line end, so the texts carry their own.
  for (const char* line : kUsage) std::fputs(line, out);
}

}  // namespace qv::conv
