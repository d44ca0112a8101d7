// The release decoder of qv12r15: the TAP 3.12 decoders. Compiled into the
// tool only, so that later releases deriving from the 3.12 class can link
// the library without this definition.
#include <memory>

#include "codec/core/release_decoder.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

std::unique_ptr<ReleaseDecoder> makeReleaseDecoder(RunState& rs) {
  return std::make_unique<Tap312Decoder>(rs);
}

}  // namespace qv::codec
