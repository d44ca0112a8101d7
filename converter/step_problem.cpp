/*
 * Prints a problem line and keeps it in one process-wide string, which the next problem
 * overwrites.
 */
#include "converter/step_problem.hpp"

#include <cstdio>

namespace qv::conv {
namespace {

std::string& kept() {
  static std::string line;
  return line;
}

}  // namespace

void sayProblem(const std::string& line) {
  std::printf("\n%s\n", line.c_str());
  kept() = line;
}

const std::string& lastProblem() { return kept(); }

void clearProblem() { kept().clear(); }

}  // namespace qv::conv
