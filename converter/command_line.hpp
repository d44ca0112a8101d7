#pragma once
// The converter's command line: KEY=value arguments and switches, the run
// settings they give, and the checks that keep them from escaping their folders.
#include <cstdio>
#include <string>
#include <vector>

namespace qv::conv {

struct ConvertSettings {
  std::string gFromFile;        // FROMFILE: the source file name
  std::string gToFile;          // TOFILE: the result file name
  std::string gFileID;          // FILEID: names the file lists
  std::string gInstanceID;      // INSTANCE: the instance workspace's name
  std::string gInputTD;         // FROMTD: the source file kind ("TAP")
  std::string gOutputTD;        // TOTD: the target kind, "TAP", "RAP" or "NRT"
  std::string gFromVersion;     // FROMVERSION: the source release code
  std::string gToVersion;       // TOVERSION: the target release code
  std::string gSourcePath;      // SPATH
  std::string gDestPath;        // DPATH
  std::string gDataPath;        // DATAPATH: the data folder (its tmp/ holds the workspaces)
  std::string gBinPath;         // the installation's tools: the folder of this program itself
  std::string gTmpPath;         // <gDataPath>/tmp/<gInstanceID>: the instance workspace
  std::string gOverride;        // "-O" when given: an existing result is overwritten
  std::string gMuteValidation;  // "-MV" when given, handed on to the tools
  std::string gUnreadArgument;  // the first argument that is no key and no switch
};

// Fills the settings; 0 when the command line holds at least one argument,
// -1 after writing the usage text to standard error.
int parsArgs(ConvertSettings& settings, const std::vector<std::string>& args);

// "" when the settings can be used, else the line that refuses them: every
// argument must be a key or a known switch, file names and IDs that are
// joined into paths must be plain names and digits, and no value may be
// longer than its width.
std::string checkArgs(const ConvertSettings& settings);

// The checks of a name read from a file list before it is joined into a path.
std::string checkListName(const char* key, const std::string& name);

void printUsage(std::FILE* out);

}  // namespace qv::conv
