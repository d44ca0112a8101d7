// The charge information of a 3.01-3.03 call event: the call type and its
// subtype are two texts of the charge information itself, where later
// releases have a call type group; the charged items of these releases; a
// charge detail's charge type is not judged.
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec::tap123 {

void deriveChargeTables(Tap123Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap49Decoder::table(specs::kChargeInformation))
      .change("chargedItem", [](ChildSpec& r) { r.rule = textRule<tap123::validateChargedItem>; })
      .remove("callTypeGroup")
      .add({.name = "callType", .conv = Conv::Text}, "exchangeRateCode")
      .add({.name = "callTypeSubtype", .conv = Conv::Text}, "callType");
  // A charge detail's charge type is kept for the totals, not judged.
  tables.derive(d.Tap49Decoder::table(specs::kChargeDetail)).change("chargeType", [](ChildSpec& r) {
    r.rule = nullptr;
    r.ruleCodes = nullptr;
  });
}

}  // namespace qv::codec::tap123
