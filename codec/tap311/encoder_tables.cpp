// The encoder tables of release 3.11: those of 3.12 without the mobile
// session and the messaging event, which the 3.11 module does not have, and
// with the total discount refund written only when it is above 0.
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::tap311 {

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    removeEventBlock(t, "mobileSession");
    removeEventBlock(t, "messagingEvent");
    removeTagBlock(t, 16);
    removeTagBlock(t, 17);
    t.discountRefundOnlyAboveZero = true;
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap311
