#pragma once
// Starting other programs: always an argv vector, never a shell.
#include <string>
#include <vector>

namespace qv {

// Runs the program and waits for it. Answers its exit code, or -1 when it
// cannot be started (or did not end normally). `stdoutPath`, when given,
// receives the program's standard output.
int spawnWait(const std::vector<std::string>& argv, const std::string& stdoutPath = {},
              const std::string& workDir = {});

// Starts the program detached (own session, no terminal, standard streams on
// /dev/null) and does not wait; the child is reaped so no zombie remains.
// Answers false when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv, const std::string& workDir = {});

// The folder that holds the running executable.
std::string executableDir();

}  // namespace qv
