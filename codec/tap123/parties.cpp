// The parties and places of a 3.01-3.03 call event where this module holds
// them otherwise: a chargeable subscriber is a SIM subscriber or a MIN given
// as text, and a network location's call reference is a number, read as it
// stands.
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap312/group_specs.hpp"

namespace qv::codec::tap123 {

void derivePartyTables(Tap123Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap49Decoder::table(specs::kChargeableSubscriber))
      .remove("minChargeableSubscriber")
      .add({.name = "min", .cond = Cond::M, .conv = Conv::Text})
      .pair({"simChargeableSubscriber", "min", "se30", "se31"});
  tables.derive(d.Tap49Decoder::table(specs::kNetworkLocation))
      .change("callReference", [](ChildSpec& r) {
        r.cond = Cond::None;
        r.conv = Conv::Read;
      });
}

}  // namespace qv::codec::tap123
