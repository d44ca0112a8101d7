// The GPRS call.
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/member_walks.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// Decodes one GPRS call by walking its element against tables of expected children. Each table row
// names a child and gives its conversion, its codes and, for a nested group, the Tap312Decoder
// method that takes it over, so control passes from the call to its basic information, location
// and service used, and from there to their own groups. The decode methods at the end mostly hand
// their element and table to decodeGroup; the recording entity list is walked by markCodeMembers
// instead. The basic information starts with a cleared duration on the decoder, which its rows
// then work with.
const ChildSpec kGprsCallChildren[] = {
    {.name = "gprsBasicCallInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeGprsBasicCallInformation,
     .ced = true},
    {.name = "gprsLocationInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeGprsLocationInformation,
     .ced = true},
    {.name = "equipmentIdentifier",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeEquipmentIdentifier,
     .ced = true},
    {.name = "gprsServiceUsed",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se34",
     .decoder = &Tap312Decoder::decodeGprsServiceUsed,
     .ced = true},
    {.name = "camelServiceUsed",
     .conv = Conv::Group,
     .ruleCodes = "wa33",
     .decoder = &Tap312Decoder::decodeCamelServiceUsed,
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// Codes have meaning only together with their element: se30 is the missing code of
// gprsChargeableSubscriber and also a rule code of callEventStartTimeStamp. A code written as
// localTimeStamp:se10 belongs to that named part of the time stamp. The split string literals are
// joined by the language, so the blank before the closing quote must stay, or two codes would run
// together as one. The duration is the one row here with RuleWhen::Always; the mobile session's
// row for the same item does without it.
const ChildSpec kGprsBasicCallInformationChildren[] = {
    {.name = "gprsChargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeGprsChargeableSubscriber,
     .ced = true},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "gprsDestination",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeGprsDestination,
     .ced = true},
    {.name = "callEventStartTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se33",
     .ruleCodes = "se30 se33 se100 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true,
     .before = keepCallEventStartNode},
    {.name = "totalCallEventDuration",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se34",
     .rule = numberRule<validateTotalCallEventDuration>,
     .when = RuleWhen::Always,
     .row = true,
     .after = keepDuration},
    {.name = "causeForTerm",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateCauseForTerm>,
     .ruleCodes = "se20"},
    {.name = "partialTypeIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Text,
     .rule = textRule<validatePartialTypeIndicator>,
     .ruleCodes = "se20"},
    {.name = "pDPContextStartTimestamp",
     .conv = Conv::DateTime,
     .ruleCodes = "wa30 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true},
    {.name = "networkInitPDPContext",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateNetworkInitPDPContext>,
     .ruleCodes = "se20"},
    {.name = "chargingId",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .missing = "se35",
     .rule = numberRule<validateChargingId>,
     .ruleCodes = "se20"},
};

// No row here is Cond::M or has a missing code, so an absent child has no code to be flagged with.
// That is also why the matching GroupSpec names no Missing mode.
const ChildSpec kGprsChargeableSubscriberChildren[] = {
    {.name = "chargeableSubscriber",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeChargeableSubscriber,
     .ced = true},
    {.name = "pdpAddress", .cond = Cond::Empty, .conv = Conv::Text, .row = true},
    {.name = "networkAccessIdentifier", .cond = Cond::Empty, .conv = Conv::Text},
};

// The network location is the one mandatory child and has the one missing code, se30. The two
// optional groups are decoded when they are there.
const ChildSpec kGprsLocationInformationChildren[] = {
    {.name = "gprsNetworkLocation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeGprsNetworkLocation,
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

// The recEntity row is mandatory but has no missing code. Its se31 stands under ruleCodes because
// decodeRecEntityCodeList raises it, for a list that is present but holds no RecEntityCode. If the
// code changes, the row and the literal in that method have to change together.
const ChildSpec kGprsNetworkLocationChildren[] = {
    {.name = "recEntity",
     .cond = Cond::M,
     .conv = Conv::Group,
     .ruleCodes = "se31",
     .decoder = &Tap312Decoder::decodeRecEntityCodeList,
     .repeat = true,
     .ced = true},
    {.name = "locationArea"},
};

// Missing codes do not follow the row order: the volumes have se33 and se34 while the charge list
// after them has se32. Choose a code by its element, never by counting rows. Each volume has its
// own after hook, so incoming and outgoing amounts are kept apart.
const ChildSpec kGprsServiceUsedChildren[] = {
    {.name = "iMSSignallingContext"},
    {.name = "dataVolumeIncoming",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se33",
     .rule = numberRule<validateDataVolumeIncoming>,
     .ruleCodes = "se20",
     .row = true,
     .after = keepVolumeIncoming},
    {.name = "dataVolumeOutgoing",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se34",
     .rule = numberRule<validateDataVolumeOutgoing>,
     .ruleCodes = "se20",
     .row = true,
     .after = keepVolumeOutgoing},
    {.name = "chargeInformationList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeChargeInformationList,
     .repeat = true,
     .ced = true},
};

}  // namespace

namespace specs {
// A const at namespace scope is private to its source file unless an extern declaration comes
// first. The include of group_specs.hpp supplies that declaration, so a new table needs a line
// there too before other sources can link to it.
const GroupSpec kGprsCall{"gprsCall", kGprsCallChildren, Missing::SkipEmpty};
const GroupSpec kGprsBasicCallInformation{"gprsBasicCallInformation",
                                          kGprsBasicCallInformationChildren, Missing::AlsoEmpty};
// The Missing argument is left to its default here and for kGprsNetworkLocation, the two groups of
// this call whose rows have no missing code.
const GroupSpec kGprsChargeableSubscriber{"gprsChargeableSubscriber",
                                          kGprsChargeableSubscriberChildren};
const GroupSpec kGprsLocationInformation{"gprsLocationInformation",
                                         kGprsLocationInformationChildren, Missing::AlsoEmpty};
const GroupSpec kGprsNetworkLocation{"gprsNetworkLocation", kGprsNetworkLocationChildren};
const GroupSpec kGprsServiceUsed{"gprsServiceUsed", kGprsServiceUsedChildren, Missing::AlsoEmpty};
}  // namespace specs

// The result is 0 whatever the walk finds, so a caller cannot tell a complete call from a faulty
// one by it. The signature has to match the other decoders, since the tables store them as member
// pointers of one type.
int Tap312Decoder::decodeGprsCall(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGprsCall);
  return 0;
}
int Tap312Decoder::decodeGprsBasicCallInformation(int gp, int p, int pos, Element* e) {
  // The duration lives on the decoder and outlasts a single call. Without this reset, a call with
  // no totalCallEventDuration would still see the value left by the call before it, say 300
  // seconds.
  gTotalCallEventDuration = 0;
  decodeGroup(gp, p, pos, e, specs::kGprsBasicCallInformation);
  return 0;
}
int Tap312Decoder::decodeGprsChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGprsChargeableSubscriber);
  return 0;
}
int Tap312Decoder::decodeGprsLocationInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGprsLocationInformation);
  return 0;
}
int Tap312Decoder::decodeGprsNetworkLocation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGprsNetworkLocation);
  return 0;
}

// Also named by the tables of the mobile session and the messaging event, so a change here reaches
// all three. With members RecEntityCode and one of another name, the first gets cond M and the
// count is 2. With no members the count is 0 and, when validation is on, se31 is flagged on the
// list itself. The name is compared exactly, including its capital R.
int Tap312Decoder::decodeRecEntityCodeList(int gp, int p, int pos, Element* e) {
  e->SetAttribute("ced", cedText());
  markCodeMembers(*this, gp, p, pos, e, "RecEntityCode", "se31");
  return 0;
}

int Tap312Decoder::decodeGprsServiceUsed(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGprsServiceUsed);
  return 0;
}

}  // namespace qv::codec
