// Mobile originated and mobile terminated calls.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// Each row ties a child element's name to its conversion, its checks and its codes. CodeWalk lists
// a .missing code against the enclosing group but .ruleCodes against the row's own element: a
// missing basicCallInformation gives se30 on the call, while wa21 and se22 belong to
// supplServiceCode. The .ruleCodes text is kept apart from the rule itself, so a change to the
// codes of validateSupplServiceCode must be repeated here. Designated initializers have to follow
// ChildSpec's member order or the table won't compile.
const ChildSpec kMobileOriginatedCallChildren[] = {
    {.name = "basicCallInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeMoBasicCallInformation,
     .ced = true},
    {.name = "locationInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeLocationInformation,
     .ced = true},
    {.name = "equipmentIdentifier",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeEquipmentIdentifier,
     .ced = true},
    {.name = "basicServiceUsedList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeBasicServiceUsedList,
     .repeat = true,
     .ced = true},
    {.name = "supplServiceCode",
     .cond = Cond::Empty,
     .conv = Conv::Text,
     .rule = textRule<validateSupplServiceCode>,
     .ruleCodes = "wa21 se22"},
    {.name = "thirdPartyInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeThirdPartyInformation,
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

// supplServiceCode and thirdPartyInformation are rows of the originated table alone.
// basicCallInformation has the same element name in both tables but a different decoder, so
// copying that row across would walk the wrong children.
const ChildSpec kMobileTerminatedCallChildren[] = {
    {.name = "basicCallInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeMtBasicCallInformation,
     .ced = true},
    {.name = "locationInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeLocationInformation,
     .ced = true},
    {.name = "equipmentIdentifier",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeEquipmentIdentifier,
     .ced = true},
    {.name = "basicServiceUsedList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeBasicServiceUsedList,
     .repeat = true,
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

// The MO and MT basic call information differ in their third and fourth rows.
#define QV_BASIC_CALL_HEAD                                                                \
  {.name = "chargeableSubscriber",                                                        \
   .cond = Cond::M,                                                                       \
   .conv = Conv::Group,                                                                   \
   .missing = "se30",                                                                     \
   .decoder = &Tap312Decoder::decodeChargeableSubscriber,                                 \
   .ced = true},                                                                          \
  {                                                                                       \
    .name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text, .row = true \
  }
// The .ruleCodes of callEventStartTimeStamp are split at whitespace, and a prefix names an element
// below the row: localTimeStamp:se10 becomes se10 on callEventStartTimeStamp/localTimeStamp, while
// plain se100 stays on the time stamp. The space ending the first literal matters, because the two
// literals are joined and two entries would otherwise merge into one code. se31 stands twice since
// .missing puts it on basicCallInformation and .ruleCodes puts it on the time stamp.
#define QV_BASIC_CALL_TAIL                                              \
  {.name = "callEventStartTimeStamp",                                   \
   .cond = Cond::M,                                                     \
   .conv = Conv::DateTime,                                              \
   .missing = "se31",                                                   \
   .ruleCodes =                                                         \
       "se30 se31 se100 se101 localTimeStamp:se10 localTimeStamp:se20 " \
       "utcTimeOffsetCode:fe20 utcTimeOffsetCode:se100",                \
   .ced = true,                                                         \
   .before = keepCallEventStartNode},                                   \
      {.name = "totalCallEventDuration",                                \
       .cond = Cond::M,                                                 \
       .conv = Conv::Integer,                                           \
       .missing = "se32",                                               \
       .rule = numberRule<validateTotalCallEventDuration>,              \
       .ruleCodes = "se20",                                             \
       .row = true,                                                     \
       .after = keepDuration},                                          \
      {.name = "simToolkitIndicator",                                   \
       .cond = Cond::Empty,                                             \
       .conv = Conv::Text,                                              \
       .rule = textRule<validateSimToolkitIndicator>,                   \
       .ruleCodes = "wa20"},                                            \
  {                                                                     \
    .name = "causeForTerm", .cond = Cond::Empty, .conv = Conv::Integer, \
    .rule = numberRule<validateCauseForTerm>, .ruleCodes = "se20"       \
  }

// Each macro expands to several rows, so the two rows written here end up third and fourth of
// eight. An edit to either macro changes the terminated-call table too.
const ChildSpec kMoBasicCallInformationChildren[] = {
    QV_BASIC_CALL_HEAD,
    {.name = "destination",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeDestination,
     .ced = true},
    {.name = "destinationNetwork", .cond = Cond::Empty, .conv = Conv::Text},
    QV_BASIC_CALL_TAIL,
};

// callOriginator leads through decodeCallOriginator to kCallOriginatorChildren, which places the
// se10 of a calling number at basicCallInformation/callOriginator/callingNumber within the call.
const ChildSpec kMtBasicCallInformationChildren[] = {
    QV_BASIC_CALL_HEAD,
    {.name = "callOriginator",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeCallOriginator,
     .ced = true},
    {.name = "originatingNetwork", .cond = Cond::Empty, .conv = Conv::Text},
    QV_BASIC_CALL_TAIL,
};
#undef QV_BASIC_CALL_HEAD
#undef QV_BASIC_CALL_TAIL

// No row has a .missing code, so CodeWalk lists no missing-item code for this group. The rule
// adapter goes with the conversion: textRule for the Bcd row, numberRule for the Integer row.
const ChildSpec kCallOriginatorChildren[] = {
    {.name = "callingNumber",
     .cond = Cond::Empty,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
    {.name = "clirIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateClirIndicator>,
     .ruleCodes = "se20"},
    {.name = "sMSOriginator", .cond = Cond::Empty, .conv = Conv::Text},
};

}  // namespace

namespace specs {
const GroupSpec kMobileOriginatedCall{"mobileOriginatedCall", kMobileOriginatedCallChildren,
                                      Missing::SkipEmpty};
const GroupSpec kMobileTerminatedCall{"mobileTerminatedCall", kMobileTerminatedCallChildren,
                                      Missing::SkipEmpty};
// Has the same name as the terminated-call table, because the name is that of the XML element. The
// decoder named in the parent's row settles which table applies; a lookup by name could not tell
// them apart.
const GroupSpec kMoBasicCallInformation{"basicCallInformation", kMoBasicCallInformationChildren,
                                        Missing::AlsoEmpty};
const GroupSpec kMtBasicCallInformation{"basicCallInformation", kMtBasicCallInformationChildren,
                                        Missing::AlsoEmpty};
const GroupSpec kCallOriginator{"callOriginator", kCallOriginatorChildren};
}  // namespace specs

// The walk descends through the rows: basicCallInformation names decodeMoBasicCallInformation,
// which starts a walk of its own table on that child. The result is 0 whatever decodeGroup meets,
// so a caller can't read a failure from it.
int Tap312Decoder::decodeMobileOriginatedCall(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kMobileOriginatedCall);
  return 0;
}
int Tap312Decoder::decodeMobileTerminatedCall(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kMobileTerminatedCall);
  return 0;
}
int Tap312Decoder::decodeMoBasicCallInformation(int gp, int p, int pos, Element* e) {
  // Zeroed before the walk, because the value outlives this call and a group without
  // totalCallEventDuration would otherwise leave an earlier call's duration in place.
  gTotalCallEventDuration = 0;
  decodeGroup(gp, p, pos, e, specs::kMoBasicCallInformation);
  return 0;
}
int Tap312Decoder::decodeMtBasicCallInformation(int gp, int p, int pos, Element* e) {
  // Both kinds of call share this one value, so a terminated call must not start out with an
  // originated call's duration.
  gTotalCallEventDuration = 0;
  decodeGroup(gp, p, pos, e, specs::kMtBasicCallInformation);
  return 0;
}
// Entered through the callOriginator row of the terminated-call table; the originated table has
// its destination row in that place.
int Tap312Decoder::decodeCallOriginator(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kCallOriginator);
  return 0;
}

}  // namespace qv::codec
