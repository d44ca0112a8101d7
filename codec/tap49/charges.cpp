// The charge information of a 3.04/3.09 call event: a missing charge detail
// list has its own code, a charge detail's type is judged, its units also
// without text, its charge only with text; a tax names no charge type; call
// type level 1 knows the levels 1 and 2 only.
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"
#include "codec/tap49/tap49_decoder.hpp"
#include "codec/tap49/value_rules.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec {

namespace {

void checkChargeableUnits(Tap312Decoder& d, const Here& h, const Leaf& v) {
  tap_early::validateChargeableUnits(d.at(h, v.element), v.hasText ? v.number : 0);
}

}  // namespace

namespace tap49 {

void deriveChargeTables(Tap49Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap310Decoder::table(specs::kChargeInformation))
      .change("chargeDetailList", [](ChildSpec& r) { r.missing = "se34"; });
  tables.derive(d.Tap310Decoder::table(specs::kChargeDetail))
      .change("chargeType",
              [](ChildSpec& r) {
                r.cond = Cond::None;
                r.rule = textRule<tap_early::validateChargeType>;
                r.when = RuleWhen::WithText;
                r.ruleCodes = "se20";
              })
      .change("charge",
              [](ChildSpec& r) {
                r.cond = Cond::None;
                r.when = RuleWhen::WithText;
              })
      .change("chargeableUnits", [](ChildSpec& r) {
        r.rule = checkChargeableUnits;
        r.when = RuleWhen::Always;
      });
  tables.derive(d.Tap310Decoder::table(specs::kTaxInformation)).remove("chargeType");
  // The audit block's refund and commission totals carry no mark.
  const auto unmarked = [](ChildSpec& r) { r.cond = Cond::Unmarked; };
  tables.derive(d.Tap310Decoder::table(specs::kAuditControlInfo))
      .change("totalTaxRefund", unmarked)
      .change("totalDiscountRefund", unmarked);
  tables.derive(specs310::kTotalChargeValue).change("totalChargeRefund", unmarked);
  tables.derive(d.Tap310Decoder::table(specs::kTotalAdvisedChargeValue))
      .change("advisedChargeCurrency", unmarked)
      .change("totalAdvisedChargeRefund", unmarked)
      .change("totalCommission", unmarked)
      .change("totalCommissionRefund", unmarked);
  tables.derive(d.Tap310Decoder::table(specs::kCallTypeGroup))
      .change("callTypeLevel1",
              [](ChildSpec& r) { r.rule = numberRule<tap49::validateCallTypeLevel1>; });
}

}  // namespace tap49

}  // namespace qv::codec
