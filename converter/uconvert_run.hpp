#pragma once
// One converter run: the checks of its command line, then decode, convert
// and encode, each only after the one before succeeded.
#include <string>
#include <vector>

namespace qv::conv {

struct ConvertSettings;

// Exit code of a run whose command line is refused.
inline constexpr int kRefusedExitCode = 71;

// The program: 0 for a run that started (whatever its steps gave: they
// report on the console and through the files they leave), 0 after the usage
// text, kRefusedExitCode when a value or the release pair is refused.
int runConverter(const std::vector<std::string>& args);

// The three steps with settings that passed the checks.
void convert(const ConvertSettings& settings);

}  // namespace qv::conv
