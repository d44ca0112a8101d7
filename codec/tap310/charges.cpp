// The charge information of a 3.10 call event: the release's charged items
// and call type levels, charge details with a day category and a time band
// and no missing-item codes of their own, the charge type of a tax, and the
// one time-stamp check of a charge detail.
#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

void keepChargeDetailStamp(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gChargeDetailNode = e;
  getLocalTimeStamp(e, d.state().gChargeDetailTimestamp);
}
void checkChargeableUnits(Tap312Decoder& d, const Here& h, const Leaf& v) {
  tap310::validateChargeableUnits(d.at(h, v.element), v.number);
}

constexpr const char* kCallTypeLevelCodes = "se20@mobileOriginatedCall,gprsCall";

}  // namespace

namespace tap310 {

void deriveChargeTables(ReleaseTables& tables) {
  tables.derive(specs::kChargeInformation).change("chargedItem", [](ChildSpec& r) {
    r.rule = textRule<tap310::validateChargedItem>;
    r.when = RuleWhen::Always;
  });
  tables.derive(specs::kChargeDetail)
      .change("chargeType",
              [](ChildSpec& r) {
                r.cond = Cond::Empty;
                r.missing = nullptr;
                r.rule = nullptr;
                r.ruleCodes = nullptr;
              })
      .change("charge", [](ChildSpec& r) { r.missing = nullptr; })
      .change("chargeableUnits",
              [](ChildSpec& r) {
                r.rule = checkChargeableUnits;
                r.ruleCodes = "se20";
                r.after = nullptr;
              })
      .change("chargeDetailTimeStamp",
              [](ChildSpec& r) {
                r.ruleCodes =
                    "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                    "utcTimeOffsetCode:se100 se100@mobileOriginatedCall,mobileTerminatedCall";
                r.before = keepChargeDetailStamp;
              })
      .add({.name = "dayCategory", .cond = Cond::M, .conv = Conv::Text, .missing = "se30"})
      .add({.name = "dayCategorySubtype", .conv = Conv::Text})
      .add({.name = "timeBand", .cond = Cond::M, .conv = Conv::Text, .missing = "se31"})
      .add({.name = "timeBandSubtype", .conv = Conv::Text});
  // A tax's charge type has no code in the release: the rule judges nothing there.
  tables.derive(specs::kTaxInformation)
      .add(
          {.name = "chargeType", .conv = Conv::Text, .rule = textRule<tap310::validateChargeType>});
  tables.derive(specs::kCallTypeGroup)
      .change("callTypeLevel1",
              [](ChildSpec& r) {
                r.rule = numberRule<tap310::validateCallTypeLevel1>;
                r.when = RuleWhen::WithText;
                r.ruleCodes = kCallTypeLevelCodes;
              })
      .change("callTypeLevel2",
              [](ChildSpec& r) {
                r.rule = numberRule<tap310::validateCallTypeLevel2>;
                r.when = RuleWhen::WithText;
                r.ruleCodes = kCallTypeLevelCodes;
              })
      .add({.name = "calledCountryCode", .conv = Conv::Text});
}

}  // namespace tap310

// A detail's stamp against the service's charging stamp only (release 3.10 has
// no check against the call's end).
void Tap310Decoder::validateChargeDetailStamps(int p, int pos, int d) {
  tap310::validateChargeDetailTimestamp(at(Here{p, pos, d}, gChargeDetailNode),
                                        rs_.gChargeDetailTimestamp, rs_.gChargingDetailTimestamp,
                                        gCharge);
}

// A call without a start of its own has no end to judge a service's charging
// stamp against: the check is made as for a service without a charging stamp.
void Tap310Decoder::validateChargingStamp(const Here& h) {
  if (rs_.gCallEventStartTimestamp != kNoStartTimeStamp) {
    Tap312Decoder::validateChargingStamp(h);
    return;
  }
  tap312::validateChargingTimestamp(at(h, gChargingDetailNode), gChargingDetailNode, kNoTimeStamp,
                                    rs_.gCallEventStartTimestamp, gTotalCallEventDuration);
}

}  // namespace qv::codec
