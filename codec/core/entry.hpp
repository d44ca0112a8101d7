#pragma once
// The codec tool's entry: command line, run settings, skip checks, and the
// hand-over to the decode or encode run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/core/declares.hpp"

namespace qv::codec {

// The runs a tool provides. They are compiled per tool, against the tool's own
// generated ASN.1 tables; the entry itself knows no ASN.1 types.
struct ToolRuns {
  std::function<void(RunState&)> decodeFiles;
  std::function<void(RunState&)> encodeFiles;
  // The tool's own name ("qv11r14"), compiled in: it chooses the METAVAL and
  // the FROMVERSION of a RAP input. Empty: no tool of the catalogue.
  std::string toolName;
};

// -1 with fewer than two arguments (nothing else set), else 0; fills the run
// settings and `mode` for the tool `toolName` (the catalogue's name; any
// other takes no METAVAL). An argument that is no KEY=value and no known
// switch, or a value that is not acceptable (see checkArgs), ends the run
// with a message and exit code 71.
int parsArgs(RunState& rs, const std::vector<std::string>& args, int& mode,
             std::string_view toolName);

// Echo, parse, existence checks, run. Puts a skip message into `message`.
// Always answers 0; other exit codes come through ToolExit: a run without
// arguments or without an action the tool runs ends with a line and 71.
int startExecution(RunState& rs, const std::vector<std::string>& args, std::string& message,
                   const ToolRuns& runs);

// The tool's main: runs startExecution, prints the final message line and
// answers the process's exit code.
int toolMain(int argc, char** argv, const ToolRuns& runs);

}  // namespace qv::codec
