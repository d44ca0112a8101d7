// The GPRS call of releases 3.04/3.09: the chargeable subscriber of the basic
// call information under its release name, the durations and causes these
// releases know, the usage's own order of codes with the used quality of
// service mandatory, and the UMTS quality of service of these releases.
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"
#include "codec/tap49/tap49_decoder.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec {

namespace {

// The UMTS quality of service: every item mandatory; the rates, sizes and the
// delay are octets that hold no characters, shown as hexadecimal text.
const ChildSpec kUMTSQoSChildren[] = {
    {.name = "trafficClass", .cond = Cond::M, .missing = "se30"},
    {.name = "maxBitRateUplink", .cond = Cond::M, .conv = Conv::Octets, .missing = "se31"},
    {.name = "maxBitRateDownlink", .cond = Cond::M, .conv = Conv::Octets, .missing = "se32"},
    {.name = "deliveryOrder", .cond = Cond::M, .missing = "se33"},
    {.name = "maxSDUsize", .cond = Cond::M, .conv = Conv::Octets, .missing = "se34"},
    {.name = "sduErrorRatio", .cond = Cond::M, .missing = "se35"},
    {.name = "residualBER", .cond = Cond::M, .missing = "se36"},
    {.name = "erroneousSDUs", .cond = Cond::M, .missing = "se37"},
    {.name = "transferDelay", .cond = Cond::M, .conv = Conv::Octets, .missing = "se38"},
    {.name = "handlingPriority", .cond = Cond::M, .missing = "se39"},
    {.name = "allocRetenPriority", .cond = Cond::M, .missing = "se40"},
};

}  // namespace

namespace tap49 {

void deriveGprsTables(Tap49Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap310Decoder::table(specs::kGprsBasicCallInformation))
      .change("gprsChargeableSubscriber", [](ChildSpec& r) { r.name = "chargeableSubscriber"; })
      .change("totalCallEventDuration",
              [](ChildSpec& r) {
                r.rule = numberRule<tap_early::validateTotalCallEventDuration>;
                r.when = RuleWhen::WithText;
                r.ruleCodes = "se20";
              })
      .change("causeForTerm",
              [](ChildSpec& r) { r.rule = numberRule<tap_early::validateCauseForTerm>; });

  // The recording entities of a location are not marked as a list.
  tables.derive(d.Tap310Decoder::table(specs::kGprsNetworkLocation))
      .change("recEntity", [](ChildSpec& r) { r.repeat = false; });

  // Settled se30 (qosUsed), se32 (incoming), se31 (outgoing).
  DerivedTable& usage = tables.derive(specs310::kGprsServiceUsage);
  usage.change("qosUsed", [](ChildSpec& r) { r.missing = "se30"; })
      .change("qosRequested", [](ChildSpec& r) { r.cond = Cond::M; })
      .change("qosUsed", [](ChildSpec& r) { r.cond = Cond::M; })
      .change("dataVolumeIncoming", [](ChildSpec& r) { r.missing = "se32"; })
      .change("dataVolumeOutgoing", [](ChildSpec& r) { r.missing = "se31"; });

  DerivedTable& umts = tables.derive(specs310::kUMTSQoS);
  for (const ChildSpec& row : specs310::kUMTSQoS.children) umts.remove(row.name);
  for (const ChildSpec& row : kUMTSQoSChildren) umts.add(row);
}

}  // namespace tap49

}  // namespace qv::codec
