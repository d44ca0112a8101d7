// The supplementary service event and the service centre usage.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// The stamp lives in the run state, which outlasts the group. Without this reset before the walk,
// a service with no chargingTimeStamp could be judged by the stamp of an earlier one.
void resetChargingStamp(Tap312Decoder& d, Element*, const Here&, const Leaf*) {
  d.state().gChargingDetailTimestamp = kNoTimeStamp;
}
// Runs once the whole group is decoded. The walker holds back a row's rule while validation is off
// but calls its hooks regardless, so the switch is tested here.
void checkChargingStamp(Tap312Decoder& d, Element*, const Here& h, const Leaf*) {
  if (d.state().gToValidate) d.validateChargingStamp(h);
}
// Fits leaf rows only: for group and date rows the walker passes a null leaf to the after hook.
void keepServiceCode(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.supplServiceCode = v->text;
}
// Children are handled in the order they stand in the XML, not in table order. The rule therefore
// sees the service code only if that element came first; otherwise it gets the empty text left by
// decodeSupplServiceUsed.
void checkActionCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateActionCode(d.at(h, v.element), v.text, d.supplServiceCode);
}

// Rows are matched by element name, and their missing codes are judged after the walk. A row
// without such a code, like equipmentIdentifier, may be absent without a report. While validating,
// an event holding just chargeableSubscriber gets se33 and se36.
const ChildSpec kSupplServiceEventChildren[] = {
    {.name = "chargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeChargeableSubscriber,
     .ced = true},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "locationInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se33",
     .decoder = &Tap312Decoder::decodeLocationInformation,
     .ced = true},
    {.name = "equipmentIdentifier",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeEquipmentIdentifier,
     .ced = true},
    {.name = "supplServiceUsed",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se36",
     .decoder = &Tap312Decoder::decodeSupplServiceUsed,
     .ced = true,
     .before = resetChargingStamp,
     .after = checkChargingStamp},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// The action code's rule needs the after hook on the supplServiceCode row, so the two rows belong
// together. The walker does not read ruleCodes: editing that text changes no check.
const ChildSpec kSupplServiceUsedChildren[] = {
    {.name = "supplServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "se30",
     .rule = textRule<validateSupplServiceCode>,
     .ruleCodes = "se20",
     .after = keepServiceCode},
    {.name = "supplServiceActionCode",
     .missing = "se31",
     .rule = checkActionCode,
     .ruleCodes = "se20 se22"},
    {.name = "ssParameters", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "chargingTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true,
     .before = keepChargingNode},
    {.name = "chargeInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeChargeInformation,
     .ced = true},
    {.name = "basicServiceCodeList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeBasicServiceCodeList,
     .repeat = true,
     .ced = true},
};

// A mandatory group that is present but empty counts as met here; its own table then decides what
// to report.
const ChildSpec kServiceCentreUsageChildren[] = {
    {.name = "basicInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeScuBasicInformation,
     .ced = true},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "servingNetwork", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "recEntityCode", .cond = Cond::M, .missing = "se34"},
    {.name = "chargeInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se35",
     .decoder = &Tap312Decoder::decodeChargeInformation,
     .ced = true},
    {.name = "scuChargeType",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se36",
     .decoder = &Tap312Decoder::decodeScuChargeType,
     .ced = true},
    {.name = "scuTimeStamps",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "wa37",
     .decoder = &Tap312Decoder::decodeScuTimeStamps,
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// chargeableSubscriber goes to decodeScuChargeableSubscriber here, not to
// decodeChargeableSubscriber as in the supplementary service event, although the element name is
// the same.
const ChildSpec kScuBasicInformationChildren[] = {
    {.name = "chargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeScuChargeableSubscriber,
     .ced = true},
    {.name = "chargedPartyStatus", .cond = Cond::M, .missing = "se31"},
    {.name = "nonChargedNumber", .cond = Cond::M, .conv = Conv::Text, .missing = "se32"},
    {.name = "clirIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateClirIndicator>,
     .ruleCodes = "se20"},
    {.name = "originatingNetwork", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "destinationNetwork", .cond = Cond::Empty, .conv = Conv::Text},
};

// Neither row has a missing code, since one of the two is enough; the pair in
// kScuChargeableSubscriber judges them together.
const ChildSpec kScuChargeableSubscriberChildren[] = {
    {.name = "gsmChargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeGsmChargeableSubscriber,
     .ced = true},
    {.name = "minChargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeMinChargeableSubscriber,
     .ced = true},
};

// Only the IMSI is checked for presence: the group's one code says the IMSI
// is missing, and a second check of the MSISDN under the same code would undo
// the IMSI's outcome.
const ChildSpec kGsmChargeableSubscriberChildren[] = {
    {.name = "imsi",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .missing = "se30",
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
    {.name = "msisdn",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
};

// A group holding just messageStatus and messageType gets se31 and wa34; an absent
// distanceChargeBandCode goes unreported.
const ChildSpec kScuChargeTypeChildren[] = {
    {.name = "messageStatus", .cond = Cond::M, .missing = "se30"},
    {.name = "priorityCode", .cond = Cond::M, .missing = "se31"},
    {.name = "distanceChargeBandCode", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "messageType", .cond = Cond::M, .missing = "se33"},
    {.name = "messageDescriptionCode", .cond = Cond::M, .missing = "wa34"},
};

// The walker hands DateTime rows to decodeDateTime and moves on before the point where a row's
// rule runs, so a rule set on either stamp would never be called.
const ChildSpec kScuTimeStampsChildren[] = {
    {.name = "depositTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se30",
     .ruleCodes = "se30 wa30 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true},
    {.name = "completionTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se31",
     .ruleCodes = "se31 wa30 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true},
    {.name = "chargingPoint", .cond = Cond::M, .conv = Conv::Text, .missing = "se32"},
};

}  // namespace

namespace specs {
// With SkipEmpty, an event without child elements gets none of its missing codes, but one child of
// any name is enough to have them judged.
const GroupSpec kSupplServiceEvent{"supplServiceEvent", kSupplServiceEventChildren,
                                   Missing::SkipEmpty};
// With AlsoEmpty, an empty supplServiceUsed gets se30 and se31. The event's se36 does not cover
// that case, as it tests only whether the element is there.
const GroupSpec kSupplServiceUsed{"supplServiceUsed", kSupplServiceUsedChildren,
                                  Missing::AlsoEmpty};
const GroupSpec kServiceCentreUsage{"serviceCentreUsage", kServiceCentreUsageChildren,
                                    Missing::SkipEmpty};
const GroupSpec kScuBasicInformation{"basicInformation", kScuBasicInformationChildren,
                                     Missing::AlsoEmpty};
// The pair holds the two names, the code for neither and the code for both: no child gives se30,
// both give se31, and exactly one gives no code.
const GroupSpec kScuChargeableSubscriber{
    "chargeableSubscriber",
    kScuChargeableSubscriberChildren,
    Missing::None,
    {"gsmChargeableSubscriber", "minChargeableSubscriber", "se30", "se31"}};
const GroupSpec kGsmChargeableSubscriber{"gsmChargeableSubscriber",
                                         kGsmChargeableSubscriberChildren, Missing::AlsoEmpty};
const GroupSpec kScuChargeType{"scuChargeType", kScuChargeTypeChildren, Missing::AlsoEmpty};
const GroupSpec kScuTimeStamps{"scuTimeStamps", kScuTimeStampsChildren, Missing::AlsoEmpty};
}  // namespace specs

int Tap312Decoder::decodeSupplServiceEvent(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kSupplServiceEvent);
  return 0;
}
int Tap312Decoder::decodeSupplServiceUsed(int gp, int p, int pos, Element* e) {
  // The member keeps its value between services. Without this, a group lacking supplServiceCode
  // would have its action code judged against the previous service's code.
  supplServiceCode.clear();
  decodeGroup(gp, p, pos, e, specs::kSupplServiceUsed);
  return 0;
}
int Tap312Decoder::decodeServiceCentreUsage(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kServiceCentreUsage);
  return 0;
}
int Tap312Decoder::decodeScuBasicInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kScuBasicInformation);
  return 0;
}
// The table row holds a pointer to this virtual member, so a call through it reaches a later
// release's override.
int Tap312Decoder::decodeScuChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kScuChargeableSubscriber);
  return 0;
}
int Tap312Decoder::decodeGsmChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGsmChargeableSubscriber);
  return 0;
}
int Tap312Decoder::decodeScuChargeType(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kScuChargeType);
  return 0;
}
int Tap312Decoder::decodeScuTimeStamps(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kScuTimeStamps);
  return 0;
}

}  // namespace qv::codec
