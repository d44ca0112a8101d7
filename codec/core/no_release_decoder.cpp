// The release decoder factory of a tool whose release has no decoders yet.
#include "codec/core/release_decoder.hpp"

namespace qv::codec {

std::unique_ptr<ReleaseDecoder> makeReleaseDecoder(RunState& rs) {
  (void)rs;
  return nullptr;
}

}  // namespace qv::codec
