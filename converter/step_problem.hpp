#pragma once
// The console line of a conversion that could not go on. The run names the
// step and the file around it, and writes it into the report the workbench
// reads, so the last such line of the step is kept.
#include <string>

namespace qv::conv {

// Prints the line between line ends and keeps it.
void sayProblem(const std::string& line);
// The last line said since clearProblem(); "" when none.
const std::string& lastProblem();
void clearProblem();

}  // namespace qv::conv
