// Groups that several call events share: subscribers, destination, location,
// equipment, basic service and the call type group.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// Describes the shared call-event groups as tables and decodes each of them through one routine,
// decodeGroup. A child table lists a group's elements with their condition, conversion, rule and
// codes; a GroupSpec ties that table to the element name; the decode method passes the spec on.
// Children that are groups themselves carry a pointer to their own decode method, which is how
// locationInformation leads to networkLocation. Changing what a group accepts therefore means
// editing its table, not its method. Designated initializers must follow the order in which
// ChildSpec declares its fields, or the table does not compile; fields left out take their
// defaults.
const ChildSpec kChargeableSubscriberChildren[] = {
    {.name = "simChargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeSimChargeableSubscriber,
     .ced = true},
    {.name = "minChargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeMinChargeableSubscriber,
     .ced = true},
};

// Only imsi has a code for being missing, se30; msisdn is Cond::Empty and has none. Both share the
// BCD rule and se10, so that code alone does not tell which of the two numbers broke it.
const ChildSpec kSimChargeableSubscriberChildren[] = {
    {.name = "imsi",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .missing = "se30",
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
    {.name = "msisdn",
     .cond = Cond::Empty,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
};

// Both values are plain text without a rule, unlike the BCD numbers of the SIM subscriber; se30
// stands for a missing min as it does there for a missing imsi.
const ChildSpec kMinChargeableSubscriberChildren[] = {
    {.name = "min", .cond = Cond::M, .conv = Conv::Text, .missing = "se30"},
    {.name = "mdn", .cond = Cond::Empty, .conv = Conv::Text},
};

const ChildSpec kDestinationChildren[] = {
    {.name = "calledNumber",
     .cond = Cond::Empty,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
    {.name = "dialledDigits", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "calledPlace", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "calledRegion", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "sMSDestinationNumber", .cond = Cond::Empty, .conv = Conv::Text},
};

// Of the three nested groups only networkLocation is Cond::M with a missing code; the other two
// leave the condition at its default. Each entry needs its decoder, since the elements below it
// are described in that method's own table.
const ChildSpec kLocationInformationChildren[] = {
    {.name = "networkLocation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeNetworkLocation,
     .ced = true},
    {.name = "homeLocationInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeHomeLocationInformation,
     .ced = true},
    {.name = "geographicalLocation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeGeographicalLocation,
     .ced = true},
};

const ChildSpec kNetworkLocationChildren[] = {
    {.name = "recEntityCode", .cond = Cond::M, .missing = "se30"},
    {.name = "callReference", .cond = Cond::Empty, .conv = Conv::Octets},
    {.name = "locationArea"},
};

// The codes differ per child, wa30 for homeBid and wa31 for homeLocationDescription, so the two
// absences stay distinguishable.
const ChildSpec kHomeLocationInformationChildren[] = {
    {.name = "homeBid", .cond = Cond::M, .conv = Conv::Text, .missing = "wa30"},
    {.name = "homeLocationDescription", .cond = Cond::M, .conv = Conv::Text, .missing = "wa31"},
};

const ChildSpec kGeographicalLocationChildren[] = {
    {.name = "servingNetwork", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "servingBid", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "servingLocationDescription", .cond = Cond::Empty, .conv = Conv::Text},
};

// Neither child has a missing code here although both are Cond::M: the codes for this pair, wa30
// and wa31, sit in kEquipmentIdentifier.
const ChildSpec kEquipmentIdentifierChildren[] = {
    {.name = "imei",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
    {.name = "esn", .cond = Cond::M, .conv = Conv::Text},
};

// The number rules set RuleWhen::Always while the text rules for the bit rates keep the default. A
// failed fnur has the code wa20, where the other rules of this table have se20.
const ChildSpec kBasicServiceChildren[] = {
    {.name = "serviceCode",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeBasicServiceCodeList,
     .ced = true},
    {.name = "transparencyIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateTransparencyIndicator>,
     .when = RuleWhen::Always,
     .ruleCodes = "se20"},
    {.name = "fnur",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateFnur>,
     .when = RuleWhen::Always,
     .ruleCodes = "wa20"},
    {.name = "userProtocolIndicator",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .rule = numberRule<validateUserProtocolIndicator>,
     .when = RuleWhen::Always,
     .ruleCodes = "se20"},
    {.name = "guaranteedBitRate",
     .cond = Cond::Empty,
     .conv = Conv::Octets,
     .rule = textRule<validateGuaranteedBitRate>,
     .ruleCodes = "se20"},
    {.name = "maximumBitRate",
     .cond = Cond::Empty,
     .conv = Conv::Octets,
     .rule = textRule<validateMaximumBitRate>,
     .ruleCodes = "se20"},
};

// A space separates the entries of ruleCodes, and the events after @ limit each code: a bad code
// has se20 in a mobileOriginatedCall or mobileTerminatedCall, but wa21 in a supplServiceEvent.
const ChildSpec kBasicServiceCodeListMembers[] = {
    {.name = "teleServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = textRule<validateTeleServiceCode>,
     .ruleCodes = "se20@mobileOriginatedCall,mobileTerminatedCall wa21@supplServiceEvent",
     .row = true},
    {.name = "bearerServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = textRule<validateBearerServiceCode>,
     .ruleCodes = "se20@mobileOriginatedCall,mobileTerminatedCall wa21@supplServiceEvent",
     .row = true},
};

// The events whose call type levels are judged.
constexpr const char* kCallTypeLevelCodes =
    "se20@mobileOriginatedCall,gprsCall,contentTransaction,locationService,mobileSession,"
    "messagingEvent";

// Each level has its own missing code: se30, se31 and se32 for levels 1, 2 and 3. Only the first
// two have a rule, so level 3 is required but its value is not judged here. The shared code string
// is joined from two literals, and the comma ending the first keeps mobileSession and
// messagingEvent apart.
const ChildSpec kCallTypeGroupChildren[] = {
    {.name = "callTypeLevel1",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se30",
     .rule = numberRule<validateCallTypeLevel1>,
     .when = RuleWhen::Always,
     .ruleCodes = kCallTypeLevelCodes},
    {.name = "callTypeLevel2",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se31",
     .rule = numberRule<validateCallTypeLevel2>,
     .when = RuleWhen::Always,
     .ruleCodes = kCallTypeLevelCodes},
    {.name = "callTypeLevel3", .cond = Cond::M, .missing = "se32"},
};

}  // namespace

namespace specs {
// The last argument names the two alternatives and the codes that concern them as a pair, which is
// why the mode is Missing::None and the child entries have no missing code.
const GroupSpec kChargeableSubscriber{
    "chargeableSubscriber",
    kChargeableSubscriberChildren,
    Missing::None,
    {"simChargeableSubscriber", "minChargeableSubscriber", "se30", "se31"}};
const GroupSpec kSimChargeableSubscriber{"simChargeableSubscriber",
                                         kSimChargeableSubscriberChildren, Missing::AlsoEmpty};
const GroupSpec kMinChargeableSubscriber{"minChargeableSubscriber",
                                         kMinChargeableSubscriberChildren, Missing::AlsoEmpty};
// Names no Missing mode: every child is Cond::Empty and none has a missing code. The same holds
// for kGeographicalLocation.
const GroupSpec kDestination{"destination", kDestinationChildren};
const GroupSpec kLocationInformation{"locationInformation", kLocationInformationChildren,
                                     Missing::AlsoEmpty};
const GroupSpec kNetworkLocation{"networkLocation", kNetworkLocationChildren, Missing::AlsoEmpty};
const GroupSpec kHomeLocationInformation{"homeLocationInformation",
                                         kHomeLocationInformationChildren, Missing::AlsoEmpty};
const GroupSpec kGeographicalLocation{"geographicalLocation", kGeographicalLocationChildren};
// Built like kChargeableSubscriber, with imei and esn as the pair, but with wa30 and wa31 in place
// of se30 and se31.
const GroupSpec kEquipmentIdentifier{"equipmentIdentifier",
                                     kEquipmentIdentifierChildren,
                                     Missing::None,
                                     {"imei", "esn", "wa30", "wa31"}};
// The spec carries the element name serviceCode, the same as the entry in kBasicServiceChildren
// that leads here, not the name of its decode method.
const GroupSpec kBasicServiceCodeList{"serviceCode", kBasicServiceCodeListMembers};
const GroupSpec kBasicService{"basicService", kBasicServiceChildren, Missing::AlsoEmpty};
const GroupSpec kCallTypeGroup{"callTypeGroup", kCallTypeGroupChildren, Missing::AlsoEmpty};
}  // namespace specs

// What decodeGroup gives back is dropped and 0 is returned whatever the group held, so the result
// tells a caller nothing about the content. The other methods here return 0 in the same way.
int Tap312Decoder::decodeChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kChargeableSubscriber);
  return 0;
}
int Tap312Decoder::decodeSimChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kSimChargeableSubscriber);
  return 0;
}
int Tap312Decoder::decodeMinChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kMinChargeableSubscriber);
  return 0;
}
int Tap312Decoder::decodeDestination(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kDestination);
  return 0;
}
int Tap312Decoder::decodeLocationInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kLocationInformation);
  return 0;
}
int Tap312Decoder::decodeNetworkLocation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kNetworkLocation);
  return 0;
}
int Tap312Decoder::decodeHomeLocationInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kHomeLocationInformation);
  return 0;
}
int Tap312Decoder::decodeGeographicalLocation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGeographicalLocation);
  return 0;
}
int Tap312Decoder::decodeEquipmentIdentifier(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kEquipmentIdentifier);
  return 0;
}
// The one method that uses the Seen of decodeGroup, so the attribute can be set only after the
// group is decoded. The count comes from the last position, not from counting children: a lastPos
// of 2 gives count 3.
int Tap312Decoder::decodeBasicServiceCodeList(int gp, int p, int pos, Element* e) {
  const Seen seen = decodeGroup(gp, p, pos, e, specs::kBasicServiceCodeList);
  e->SetAttribute("count", seen.lastPos + 1);
  return 0;
}
// Its serviceCode child is handled by decodeBasicServiceCodeList through the table's decoder
// pointer, which is where the count attribute comes from.
int Tap312Decoder::decodeBasicService(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kBasicService);
  return 0;
}
int Tap312Decoder::decodeCallTypeGroup(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kCallTypeGroup);
  return 0;
}

}  // namespace qv::codec
