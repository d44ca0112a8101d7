// The runs of a tool. Compiled per tool.
#include <cstdio>

#include "codec/core/tool_runs.hpp"

namespace qv::codec {
namespace {

void notBuilt(RunState& rs, const char* what) {
  std::printf("%s: the %s run is not available in this build.\n", rs.gProgram.c_str(), what);
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

}  // namespace

ToolRuns toolRuns() {
  return ToolRuns{
      [](RunState& rs) { notBuilt(rs, "decode"); },
      [](RunState& rs) { notBuilt(rs, "encode"); },
  };
}

}  // namespace qv::codec
