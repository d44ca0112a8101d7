// The GPRS call of release 3.10: the controlling node, the service used with
// its list of usages and their quality of service in GSM and UMTS form. The
// bit rates and charging characteristics are octets, not characters.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/event_hooks.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// Runs before each gprsServiceUsed, while keepChargingStamp fills the same two values from a
// chargingTimeStamp inside it. If a call's first service has a stamp and its second has none, the
// second would otherwise still show the first one's stamp and node.
void resetChargingStamp(Tap312Decoder& d, Element*, const Here&, const Leaf*) {
  d.state().gChargingDetailTimestamp = kNoTimeStamp;
  d.gChargingDetailNode = nullptr;
}
// An empty charging ID counts as found, but only one with text is marked.
void markChargingId(Tap312Decoder&, Element* e, const Here&, const Leaf* v) {
  if (v->hasText && !v->text.empty()) e->SetAttribute("cond", "M");
}

// The two volumes are rows of each usage here, as deriveGprsTables takes them out of the service
// used. Both are marked mandatory and have a code for their absence, se31 and se32; the stamp and
// the two quality of service groups have neither mark nor such code.
const ChildSpec kGprsServiceUsageChildren[] = {
    {.name = "gprsUsageTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true},
    {.name = "qosRequested",
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeQoSRequested),
     .ced = true},
    {.name = "qosUsed",
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeQoSUsed),
     .ced = true},
    {.name = "dataVolumeIncoming",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se31",
     .rule = numberRule<tap312::validateDataVolumeIncoming>,
     .ruleCodes = "se20",
     .row = true},
    {.name = "dataVolumeOutgoing",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se32",
     .rule = numberRule<tap312::validateDataVolumeOutgoing>,
     .ruleCodes = "se20",
     .row = true},
};

// Neither form has a missing code of its own: the codes se35 and se36 belong to the pair in
// kQoSRequested. Both rows lead to the decoders that kQoSUsedChildren names too, so a change to a
// form's table reaches the requested and the used side alike.
const ChildSpec kQoSRequestedChildren[] = {
    {.name = "gsmQoSRequested",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeGSMQoS),
     .ced = true},
    {.name = "umtsQoSRequested",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeUMTSQoS),
     .ced = true},
};
const ChildSpec kQoSUsedChildren[] = {
    {.name = "gsmQoSUsed",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeGSMQoS),
     .ced = true},
    {.name = "umtsQoSUsed",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeUMTSQoS),
     .ced = true},
};

// The missing codes follow the row order, from se30 for delay to se34 for reliability.
const ChildSpec kGSMQoSChildren[] = {
    {.name = "delay", .cond = Cond::M, .missing = "se30"},
    {.name = "meanThroughput", .cond = Cond::M, .missing = "se31"},
    {.name = "peakThroughput", .cond = Cond::M, .missing = "se32"},
    {.name = "precedence", .cond = Cond::M, .missing = "se33"},
    {.name = "reliability", .cond = Cond::M, .missing = "se34"},
};

// The two guaranteed rates have no mark and no missing code, so their absence goes unreported,
// unlike that of the three rows above them.
const ChildSpec kUMTSQoSChildren[] = {
    {.name = "trafficClass", .cond = Cond::M, .missing = "se30"},
    {.name = "maxBitRateUplink", .cond = Cond::M, .conv = Conv::Octets, .missing = "se31"},
    {.name = "maxBitRateDownlink", .cond = Cond::M, .conv = Conv::Octets, .missing = "se32"},
    {.name = "qoSGuaranteedBitRateDownlink", .conv = Conv::Octets},
    {.name = "qoSGuaranteedBitRateUplink", .conv = Conv::Octets},
};

// The pair spells its two names exactly as the rows of kQoSRequestedChildren do; rename them
// together.
const GroupSpec kQoSRequested{"qosRequested",
                              kQoSRequestedChildren,
                              Missing::None,
                              {"gsmQoSRequested", "umtsQoSRequested", "se35", "se36"}};
const GroupSpec kQoSUsed{
    "qosUsed", kQoSUsedChildren, Missing::None, {"gsmQoSUsed", "umtsQoSUsed", "se35", "se36"}};
// With AlsoEmpty a form that is present but has no children still has its missing rows reported.
// The name is the requested one, though decodeGSMQoS reads gsmQoSUsed with this table as well.
const GroupSpec kGSMQoS{"gsmQoSRequested", kGSMQoSChildren, Missing::AlsoEmpty};

}  // namespace

namespace specs310 {
const GroupSpec kGprsServiceUsage{"GprsServiceUsage", kGprsServiceUsageChildren,
                                  Missing::AlsoEmpty};
const GroupSpec kUMTSQoS{"umtsQoSRequested", kUMTSQoSChildren, Missing::AlsoEmpty};
}  // namespace specs310

namespace tap310 {

// Each table starts from the shared one and is edited by row name, so a name used as an anchor has
// to be in the table by the time its call is made.
void deriveGprsTables(ReleaseTables& tables) {
  tables.derive(specs::kGprsCall)
      .addBefore({.name = "typeOfControllingNode", .cond = Cond::M, .missing = "se30"},
                 "gprsBasicCallInformation")
      .remove("equipmentIdentifier")
      .add({.name = "equipmentInformation",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeEquipmentInformation),
            .ced = true},
           "gprsLocationInformation")
      .change("gprsServiceUsed", [](ChildSpec& r) { r.before = resetChargingStamp; })
      .add({.name = "valueAddedServiceUsedList",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeValueAddedServiceUsedList),
            .repeat = true,
            .ced = true},
           "camelServiceUsed");
  // The start stamp is kept by a hook on its own row, as later checks of services and charge
  // details compare with it. The duration's rule is judged only when the item has text.
  tables.derive(specs::kGprsBasicCallInformation)
      .addBefore({.name = "fraudMonitorIndicator", .conv = Conv::Text}, "gprsChargeableSubscriber")
      .change("callEventStartTimeStamp",
              [](ChildSpec& r) { r.before = tap310::keepCallEventStart; })
      .change("totalCallEventDuration", [](ChildSpec& r) { r.when = RuleWhen::WithText; })
      .change("chargingId", [](ChildSpec& r) {
        // The row's own mark is switched off so that markChargingId alone decides: an ID with text
        // gets "M", an empty one gets no mark. With Cond::M here the empty one would be marked
        // too.
        r.cond = Cond::None;
        r.conv = Conv::Read;
        r.after = markChargingId;
      });
  tables.derive(specs::kGprsChargeableSubscriber)
      .missing(Missing::AlsoEmpty)
      .change("chargeableSubscriber",
              [](ChildSpec& r) {
                r.cond = Cond::M;
                // The codes differ in kind: a missing subscriber or pdpType gives se30 or se31, a
                // missing pdpAddress the warning wa32. The chargingCharacteristics row has no
                // code, so a subscriber without it is not reported.
                r.missing = "se30";
              })
      .add({.name = "pdpType", .cond = Cond::M, .missing = "se31"}, "chargeableSubscriber")
      .change("pdpAddress",
              [](ChildSpec& r) {
                r.cond = Cond::M;
                r.missing = "wa32";
              })
      .remove("networkAccessIdentifier")
      .add({.name = "chargingCharacteristics", .conv = Conv::Octets});
  tables.derive(specs::kGprsNetworkLocation)
      .missing(Missing::AlsoEmpty)
      .change("recEntity", [](ChildSpec& r) { r.missing = "se31"; });
  // The order of the calls matters: the usage list is placed before chargeInformationList first,
  // and only then can the stamp be placed after the usage list. The rows end up as usage list,
  // stamp, charge information, so keepChargingStamp has run by the time the charges are read.
  tables.derive(specs::kGprsServiceUsed)
      .remove("iMSSignallingContext")
      .remove("dataVolumeIncoming")
      .remove("dataVolumeOutgoing")
      .addBefore({.name = "gprsServiceUsageList",
                  .cond = Cond::M,
                  .conv = Conv::Group,
                  .missing = "se30",
                  .decoder = releaseDecoder(&Tap310Decoder::decodeGprsServiceUsageList),
                  .repeat = true,
                  .ced = true},
                 "chargeInformationList")
      .add({.name = "chargingTimeStamp",
            .conv = Conv::DateTime,
            .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                         "utcTimeOffsetCode:se100",
            .ced = true,
            .before = tap310::keepChargingStamp},
           "gprsServiceUsageList");
}

}  // namespace tap310

// Like the other decoders below, it returns 0 whatever the items hold, so the result tells a
// caller nothing about faults found in them.
int Tap310Decoder::decodeGprsServiceUsageList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap310Decoder::decodeGprsServiceUsage), true, true);
  return 0;
}
int Tap310Decoder::decodeGprsServiceUsage(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kGprsServiceUsage);
  return 0;
}
// Control goes from here through the rows of kQoSRequestedChildren to decodeGSMQoS or
// decodeUMTSQoS, depending on which form the element holds.
int Tap310Decoder::decodeQoSRequested(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kQoSRequested);
  return 0;
}
int Tap310Decoder::decodeQoSUsed(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kQoSUsed);
  return 0;
}
// The requested and the used quality of service share one table per form.
int Tap310Decoder::decodeGSMQoS(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kGSMQoS);
  return 0;
}
// Serves umtsQoSRequested and umtsQoSUsed, so a missing trafficClass gives se30 in either.
int Tap310Decoder::decodeUMTSQoS(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kUMTSQoS);
  return 0;
}

}  // namespace qv::codec
