#pragma once
// The per-file batch files that start the codec tools and the converter, and
// the tool command lines written into them. Pure text work: no window, no
// process; the launcher (toolrun.hpp) writes and starts them.
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"

namespace qv::wb {

// "3.12" -> "312" ... "2.1" -> "21", "1.4" -> "14"; any other release "".
std::string GetTAPVersionCode(const std::string& release);
bool IsSupportedVersion(const std::string& release);

// One row of a run grid.
struct RunFile {
  std::string fileId;
  std::string fromFile;
  std::string toFile;
};

// What every file of one run shares.
struct RunSpec {
  catalogue::FileKind fromKind = catalogue::FileKind::Unknown;
  catalogue::FileKind toKind = catalogue::FileKind::Unknown;
  std::string fromRelease, toRelease;  // "3.12" ...
  std::string sourceDir, destDir;      // SPATH, DPATH
  std::string action;                  // "decode", "validate", "encode", "convert"
  bool forced = false;                 // redo files whose output exists
  std::string instanceId;
  std::string dataFolder;  // DATAPATH
};

// The three preferences that add switches.
struct RunPreferences {
  bool auditRecalcDecode = false;
  bool auditRecalcEncode = false;
  bool muteValidation = false;
};

// The tool command line, or "" when no tool applies.
std::string GetFileDecoderCmd(const RunFile& file, const RunSpec& run, const RunPreferences& prefs);

// The five lines of a batch file (the command line left out when empty).
// `root` is the folder whose "bin" holds the tools; `workspace` ends with "/".
std::vector<std::string> batchFileLines(const std::string& root, const std::string& workspace,
                                        const std::string& batchName, const std::string& command);

// "loadn" + file ID + ".bat".
std::string batchFileName(const std::string& fileId);

// Why a row cannot be written into batch lines, or "" when it can: a double
// quote, CR, LF or NUL in a name or folder would end a quoted value early or
// split the line; names must be plain names and the IDs digits, since the
// tools join them into paths.
std::string batchRefusal(const RunFile& file, const RunSpec& run, const std::string& root,
                         const std::string& workspace);

// Writes the lines, each ending in CR LF, through a temporary file. Answers
// false when the file cannot be written.
bool writeBatchFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace qv::wb
