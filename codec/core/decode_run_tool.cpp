// The decode run of a tool, compiled per tool against its generated ASN.1 tables.
#include <cstdio>

#include "codec/core/declares.hpp"

namespace qv::codec {

void runDecode(RunState& rs) {
  std::printf("%s: the decode run is not available in this build.\n", rs.gProgram.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

}  // namespace qv::codec
