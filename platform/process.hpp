#pragma once
// Starting other programs: always an argv vector, never a shell.
#include <string>
#include <vector>

namespace qv {

// Bounds a waited-for program runs under.
struct SpawnLimits {
  // Largest file the program (and what it starts) may write; 0: no bound.
  // A write beyond it ends the program (SIGXFSZ).
  unsigned long long maxFileBytes = 0;
};

// Runs the program and waits for it. Answers its exit code, or -1 when it
// cannot be started (or did not end normally). `stdoutPath`, when given,
// receives the program's standard output. With a file bound, meant for
// single-threaded callers: the bound is the caller's own while the child starts.
int spawnWait(const std::vector<std::string>& argv, const std::string& stdoutPath = {},
              const std::string& workDir = {}, const SpawnLimits& limits = {});

// Starts the program detached (own session, no terminal, standard streams on
// /dev/null) and does not wait; the child is reaped so no zombie remains.
// Answers false when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv, const std::string& workDir = {});

// The folder that holds the running executable.
std::string executableDir();

}  // namespace qv
