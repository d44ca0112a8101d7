// The encode run of a tool, compiled per tool against its generated ASN.1 tables.
#include <cstdio>

#include "codec/core/declares.hpp"
#ifdef QV_RELEASE_ENCODER
#include "codec/core/encode_run.hpp"
#endif

namespace qv::codec {

void runEncode(RunState& rs) {
#ifdef QV_RELEASE_ENCODER
  std::unique_ptr<ReleaseEncoder> encoder = makeReleaseEncoder(rs);
  encodeFiles(rs, *encoder);
#else
  std::printf("%s: the encode run is not available in this build.\n", rs.gProgram.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
#endif
}

}  // namespace qv::codec
