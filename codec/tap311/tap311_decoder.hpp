#pragma once
// The TAP 3.11 decoders: the 3.12 decoders with the routines release 3.11
// decodes differently. The 3.11 module has no mobile session and no
// messaging event, and its split decoder gives an empty call event's page
// row no call type.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

class Tap311Decoder : public Tap312Decoder {
 public:
  explicit Tap311Decoder(RunState& rs);
};

}  // namespace qv::codec
