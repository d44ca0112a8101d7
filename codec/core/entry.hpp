#pragma once
// The codec tool's entry: command line, run settings, skip checks, and the
// hand-over to the decode or encode run.
#include <functional>
#include <string>
#include <vector>

#include "codec/core/declares.hpp"

namespace qv::codec {

// The runs a tool provides. They are compiled per tool, against the tool's own
// generated ASN.1 tables; the entry itself knows no ASN.1 types.
struct ToolRuns {
  std::function<void(RunState&)> decodeFiles;
  std::function<void(RunState&)> encodeFiles;
};

// -1 with fewer than two arguments (nothing else set), else 0; fills the run
// settings and `mode`. A value that is not acceptable (see checkArgs) ends the
// run with a message and exit code 71.
int parsArgs(RunState& rs, const std::vector<std::string>& args, int& mode);

// Echo, parse, existence checks, run. Puts a skip message into `message`.
// Always answers 0; other exit codes come through ToolExit.
int startExecution(RunState& rs, const std::vector<std::string>& args, std::string& message,
                   const ToolRuns& runs);

// The tool's main: runs startExecution, prints the final message line and
// answers the process's exit code.
int toolMain(int argc, char** argv, const ToolRuns& runs);

}  // namespace qv::codec
