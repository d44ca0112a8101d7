// The encoder tables of release 3.11: those of 3.12 without the mobile
// session and the messaging event, which the 3.11 module does not have, with
// the total discount refund written only when it is above 0, and without a
// warning for a name of the fallback list.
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
    // The names every context knows ("transferBatch", "callEventDetails")
    // print no warning where a context has no block of its own.
    t.tags.fallbackNamesWarn = false;
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap311
