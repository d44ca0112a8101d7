#pragma once
// The three steps of a run: the source release's tool decodes the source
// file into the workspace, the converter converts the decoded XML there, the
// target release's tool encodes the result into the destination folder.
#include <functional>
#include <string>
#include <vector>

namespace qv::conv {

class ConvertedFiles;
struct ConvertSettings;
struct ConvertState;

// <DPATH>/<TOFILE>: where the encoding tool puts the run's result.
std::string resultPath(const ConvertSettings& settings);

// <workspace>/<prefix><FILEID>.xml, prefix "decode_" or "convert_".
std::string getFileListFilename(const ConvertSettings& settings, const std::string& prefix);

// The tools' argument vectors, the program path first.
std::vector<std::string> decodeArguments(const ConvertSettings& settings);
std::vector<std::string> encodeArguments(const ConvertSettings& settings);

// Run the tool and answer its exit code (-1 when it cannot be started). What
// the tool printed reaches the console; when the step failed, `reason` holds
// the reason the tool gave (for a refused encode, the element it refused).
// An encode that ends with 0 but leaves no result fails too.
// Starts a tool on an argument vector (the program path first) with its
// standard output into `stdoutPath`, and answers its exit code, -1 when it
// cannot be started.
using ToolStarter =
    std::function<int(const std::vector<std::string>& args, const std::string& stdoutPath)>;

// The tool as a process of its own.
int startToolProcess(const std::vector<std::string>& args, const std::string& stdoutPath);

int decodeFile(const ConvertSettings& settings, std::string& reason,
               const ToolStarter& start = startToolProcess);
int encodeFile(const ConvertSettings& settings, std::string& reason,
               const ToolStarter& start = startToolProcess);

// The decode list copied to the convert list, the target named in its first
// entry, and every entry converted. Answers 0, or 1 after a console line.
int convertFile(const ConvertSettings& settings, ConvertState& state, ConvertedFiles& files);

}  // namespace qv::conv
