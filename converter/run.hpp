#pragma once
// One converter run: the checks of its command line, then decode, convert
// and encode, each only after the one before succeeded.
#include <string>
#include <vector>

#include "converter/run_steps.hpp"

namespace qv::conv {

struct ConvertSettings;

// Exit code of a run whose command line is refused.
inline constexpr int kRefusedExitCode = 71;
// Exit code of a run whose decode, convert or encode step failed: it wrote
// no result.
inline constexpr int kFailedExitCode = 71;

// The program: 0 for a run that wrote its result (or found it already in
// the destination folder without "-O"), kRefusedExitCode after the usage
// text (no arguments) and when an argument, a value or the release pair is
// refused, kFailedExitCode when a step failed (its console line names the
// step, the file and the step's reason). The tools are started from the
// folder this program lies in.
// `start` runs the tools (a fuzz target runs them in process).
int runConverter(const std::vector<std::string>& args, const ToolStarter& start = startToolProcess);

// The three steps with settings that passed the checks; the run's exit code.
int convert(const ConvertSettings& settings, const ToolStarter& start = startToolProcess);

}  // namespace qv::conv
