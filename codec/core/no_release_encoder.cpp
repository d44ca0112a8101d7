// The release encoder factory of a tool whose release has no encoder yet.
#include "codec/core/encode_run.hpp"

namespace qv::codec {

std::unique_ptr<ReleaseEncoder> makeReleaseEncoder(RunState& rs) {
  (void)rs;
  return nullptr;
}

}  // namespace qv::codec
