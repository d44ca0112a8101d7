// The encode run of a tool, compiled per tool against its generated ASN.1 tables.
#include <cstdio>

#include "codec/core/declares.hpp"
#include "codec/core/encode_run.hpp"

namespace qv::codec {

void runEncode(RunState& rs) {
  std::unique_ptr<ReleaseEncoder> encoder = makeReleaseEncoder(rs);
  if (!encoder) {
    std::printf("%s: the encoder of this release is not available.\n", rs.gProgram.c_str());
    std::fflush(stdout);
    endRun(EXIT_SOFTWARE);
  }
  encodeFiles(rs, *encoder);
}

}  // namespace qv::codec
