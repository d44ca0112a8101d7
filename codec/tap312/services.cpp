// The service part of the circuit-switched events and the CAMEL and
// destination groups that MOC, MTC and GPRS calls share.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/member_walks.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// An element without text adds nothing, so an empty fee does not reach the conversion or the audit
// totals.
void addCamelInvocationFee(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  if (v->hasText) d.audit.addCamelInvocationFee(d.amountOf(*v));
}
void checkCamelExchangeRateCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  // gFound is shared run state. Without this reset, a value left by an earlier check would still
  // be there when the exchange rate rule starts.
  d.state().gFound = 0;
  validateExchangeRateCode(d.at(h, v.element), d.gExchangeRateNode, v.text);
}

// The time stamp has no rule of its own but still lists codes, since its conversion can raise
// them. In "localTimeStamp:se10" the part before the colon names the child that bears the code; a
// bare "se30" belongs to chargingTimeStamp itself. Its before hook keeps the element for checks
// made after the walk.
const ChildSpec kBasicServiceUsedChildren[] = {
    {.name = "basicService",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeBasicService,
     .ced = true},
    {.name = "chargingTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = "se30 se100 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true,
     .before = keepChargingNode},
    {.name = "chargeInformationList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeChargeInformationList,
     .repeat = true,
     .ced = true},
    {.name = "hSCSDIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Text,
     .rule = textRule<validateHSCSDIndicator>,
     .ruleCodes = "se20"},
};

// The indicator is converted to an integer before its rule runs, so the rule sees a number and not
// the text.
const ChildSpec kThirdPartyInformationChildren[] = {
    {.name = "thirdPartyNumber", .cond = Cond::Empty, .conv = Conv::Bcd},
    {.name = "clirIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateClirIndicator>,
     .ruleCodes = "se20"},
};

const ChildSpec kGprsDestinationChildren[] = {
    {.name = "accessPointNameNI",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "se30",
     .row = true},
    {.name = "accessPointNameOI", .cond = Cond::Empty, .conv = Conv::Text, .row = true},
};

// The number is checked as BCD text in this table, while the GPRS form is a group with its own
// table and its own missing code.
const ChildSpec kThreeGcamelDestinationChildren[] = {
    {.name = "camelDestinationNumber",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10"},
    {.name = "gprsDestination",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeGprsDestination,
     .ced = true},
};

// The service key's rule raises a wa code, unlike the se codes of the level and the call handling
// beside it. The exchange rate code needs its own adapter instead of textRule, because its rule
// also takes the list kept from the accounting block.
const ChildSpec kCamelServiceUsedChildren[] = {
    {.name = "camelServiceLevel",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .rule = numberRule<validateCamelServiceLevel>,
     .ruleCodes = "se20"},
    {.name = "camelServiceKey",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .rule = numberRule<validateCamelServiceKey>,
     .ruleCodes = "wa20"},
    {.name = "defaultCallHandling",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateDefaultCallHandling>,
     .ruleCodes = "se20"},
    {.name = "exchangeRateCode",
     .rule = checkCamelExchangeRateCode,
     .when = RuleWhen::Always,
     .ruleCodes = "fe20 se101",
     .row = true},
    {.name = "taxInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTaxInformationList,
     .repeat = true,
     .ced = true},
    {.name = "discountInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeDiscountInformation,
     .ced = true},
    {.name = "camelInvocationFee", .after = addCamelInvocationFee},
    {.name = "threeGcamelDestination",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeThreeGcamelDestination,
     .ced = true},
    {.name = "cseInformation", .cond = Cond::Empty, .conv = Conv::Octets},
};

}  // namespace

namespace specs {
// Only this spec and the GPRS destination ask for AlsoEmpty, and both have rows with missing
// codes. The other three have none and keep the default mode.
const GroupSpec kBasicServiceUsed{"BasicServiceUsed", kBasicServiceUsedChildren,
                                  Missing::AlsoEmpty};
const GroupSpec kThirdPartyInformation{"thirdPartyInformation", kThirdPartyInformationChildren};
const GroupSpec kGprsDestination{"gprsDestination", kGprsDestinationChildren, Missing::AlsoEmpty};
const GroupSpec kThreeGcamelDestination{"threeGcamelDestination", kThreeGcamelDestinationChildren};
const GroupSpec kCamelServiceUsed{"camelServiceUsed", kCamelServiceUsedChildren};
}  // namespace specs

int Tap312Decoder::decodeBasicServiceUsedList(int gp, int p, int pos, Element* e) {
  (void)gp;
  // Uses the walk for charged members instead of decodeList, and passes on only p and pos, which
  // is why gp is dropped.
  decodeChargedMembers(*this, p, pos, e, &Tap312Decoder::decodeBasicServiceUsed, true);
  return 0;
}

int Tap312Decoder::decodeBasicServiceUsed(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kBasicServiceUsed);
  return 0;
}
int Tap312Decoder::decodeThirdPartyInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kThirdPartyInformation);
  return 0;
}
// Reached from the CAMEL destination in this file, through the gprsDestination row.
int Tap312Decoder::decodeGprsDestination(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kGprsDestination);
  return 0;
}
int Tap312Decoder::decodeThreeGcamelDestination(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kThreeGcamelDestination);
  return 0;
}

int Tap312Decoder::decodeCamelServiceUsed(int gp, int p, int pos, Element* e) {
  // The group is decoded first, whether or not validation is on. The flag below goes on the
  // camelServiceUsed element itself and is raised only while gToValidate is set.
  decodeGroup(gp, p, pos, e, specs::kCamelServiceUsed);
  // Every CAMEL service used is reported for a look at its charges.
  if (rs_.gToValidate) raiseFlag(at(Here{gp, p, pos}, e), "wa33");
  return 0;
}

}  // namespace qv::codec
