#pragma once
// The batch files that the workbench and the codec tools write, read as a
// list of commands, and run without any shell.
//
// Only the line forms this system writes are known:
//   echo off                      (also "@echo off"; any letter case)
//   set NAME=VALUE                (sets the variable for the programs started
//                                  later; an empty value removes it)
//   cd PATH / cd /d PATH          (PATH quoted or not; a trailing "& X:" drive
//                                  change, or a bare "&", is accepted and ignored)
//   del PATH                      (one file, quoted or not; no wildcards, no folders)
//   PROGRAM ARGUMENTS [> FILE]    (a program line)
// Any other line (another internal command, "|", "&", "<", ">>", "2>", "^"
// outside double quotes, control characters) makes the whole file refused
// before anything runs. "%" is not expanded: values arrive as written.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv::cmd {

enum class CommandKind { EchoOff, Set, ChangeDir, Delete, Program };

struct BatchCommand {
  CommandKind kind = CommandKind::EchoOff;
  int lineNumber = 0;
  std::string name;               // Set: the variable
  std::string value;              // Set: its value
  std::string path;               // ChangeDir, Delete
  std::vector<std::string> argv;  // Program: the program name and its arguments
  std::string stdoutPath;         // Program: the file after ">", empty when none
};

// One line (without its line break). Answers false with `error` set for a line
// this interpreter does not run; `isEmpty` is set for a blank line.
bool parseBatchLine(std::string_view line, BatchCommand& command, bool& isEmpty,
                    std::string& error);

struct ParsedBatch {
  std::vector<BatchCommand> commands;
  std::string error;  // empty when every line is known
  int errorLine = 0;
};

// The whole file: lines end in LF or CR LF, the last one may have no break.
ParsedBatch parseBatch(std::string_view content);

// The program that a program line names: "x.exe" (any letter case) names "x";
// "\" counts as a folder separator in the name. A name with a "/" is taken
// relative to the current folder; a bare name is looked up in the current
// folder first, then along PATH. Answers an empty text when there is none.
std::string resolveProgram(const std::string& name);

// Runs the commands in order. A failed "cd" stops the run (later lines would
// run in the wrong folder); a failing program, "del" or redirection is
// reported and the run goes on, as the batch files expect (their "del" must
// still remove them). Answers 0 when every step succeeded, else the exit code
// of the first program that failed, or 71 for a step of its own that failed
// or a program that could not be started. Messages go to `err`, prefixed
// with `label`.
int runBatch(const std::vector<BatchCommand>& commands, const std::string& label,
             std::ostream& err);

}  // namespace qv::cmd
