// The mobile session and the messaging event, with their charged and
// non-charged parties, the session charge information and the network
// elements.
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// Decodes the mobile session and the messaging event, two call events that share the charged
// party, non-charged party and recording entity decoders but have tables of their own. Most
// methods hand an element and its table to decodeGroup. A session's charges take a further step:
// the list decoder passes each member to decodeSessionChargeInformation, which walks the charged
// item, rate code, call type, charge details and taxes. The duration and the charged item are held
// on the decoder between steps, so each is cleared before the group that fills it.
void keepMessageCharge(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  if (v->hasText) d.gCharge = v->number;
}
// A code with text is looked up only once the accounting block's table is
// known; one without text still gets the range check.
void checkSessionExchangeRateCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  // Cleared before any branch, so a result left by an earlier lookup cannot be taken for this
  // one's.
  d.state().gFound = 0;
  if (v.hasText) {
    // With text but no accounting table there is nothing to look the code up in, and the function
    // returns without a check.
    if (d.gExchangeRateNode != nullptr)
      validateExchangeRateCode(d.at(h, v.element), d.gExchangeRateNode, v.text);
    return;
  }
  // Reached just for an element without text. The row's RuleWhen::Always matters here, because
  // this branch exists for values that an ordinary rule would not be given. The empty string takes
  // the place of the code.
  raiseException(v.element);
  validateExchangeRateCode(d.at(h, v.element), d.gExchangeRateNode, "");
}

// The recording entity list has two codes for two cases. If the list is absent the row's se33
// applies; if it is there but holds no RecEntityCode, decodeRecEntityCodeList flags se31 on it.
// That se31 is unrelated to the se31 for an absent charged party. The two party-like groups,
// nonChargedParty and requestedDestination, are optional and have no missing code.
const ChildSpec kMobileSessionChildren[] = {
    {.name = "mobileSessionService", .cond = Cond::M, .missing = "se30"},
    {.name = "chargedParty",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeChargedParty,
     .ced = true},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "simToolkitIndicator", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "geographicalLocation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeGeographicalLocation,
     .ced = true},
    {.name = "locationArea"},
    {.name = "cellId"},
    {.name = "eventReference", .cond = Cond::M, .conv = Conv::Text, .missing = "se32"},
    {.name = "recEntityCodeList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se33",
     .ruleCodes = "se31",
     .decoder = &Tap312Decoder::decodeRecEntityCodeList,
     .repeat = true,
     .ced = true},
    {.name = "serviceStartTimestamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se34",
     .ruleCodes = "se30 utcTimeOffsetCode:fe20 utcTimeOffsetCode:se100",
     .ced = true},
    {.name = "causeForTerm",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateCauseForTerm>,
     .ruleCodes = "se20"},
    {.name = "totalCallEventDuration",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se35",
     .rule = numberRule<validateTotalCallEventDuration>,
     .row = true,
     .after = keepDuration},
    {.name = "nonChargedParty",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeNonChargedParty,
     .ced = true},
    // The module's destination asked for: converted like the non-charged party.
    {.name = "requestedDestination",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeRequestedDestination,
     .ced = true},
    {.name = "sessionChargeInfoList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se36",
     .decoder = &Tap312Decoder::decodeSessionChargeInfoList,
     .repeat = true,
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// Match order is also the order of the missing-item flags.
const ChildSpec kMessagingEventChildren[] = {
    {.name = "messagingEventService", .cond = Cond::M, .missing = "se30"},
    {.name = "chargedParty",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeChargedParty,
     .ced = true},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "simToolkitIndicator", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "geographicalLocation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeGeographicalLocation,
     .ced = true},
    {.name = "eventReference", .cond = Cond::M, .conv = Conv::Text, .missing = "se32"},
    {.name = "recEntityCodeList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se36",
     .ruleCodes = "se31",
     .decoder = &Tap312Decoder::decodeRecEntityCodeList,
     .repeat = true,
     .ced = true},
    {.name = "networkElementList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "locationArea"},
    {.name = "cellId"},
    {.name = "serviceStartTimestamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se33",
     .ruleCodes = "se30 utcTimeOffsetCode:fe20 utcTimeOffsetCode:se100",
     .ced = true},
    {.name = "nonChargedParty",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeNonChargedParty,
     .ced = true},
    {.name = "exchangeRateCode"},
    {.name = "callTypeGroup",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se34",
     .decoder = &Tap312Decoder::decodeCallTypeGroup,
     .ced = true},
    {.name = "charge",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se35",
     .rule = numberRule<validateCharge>,
     .ruleCodes = "se20",
     .after = keepMessageCharge},
    {.name = "taxInformationList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTaxInformationList,
     .repeat = true,
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// Serves both the session and the messaging event, so a change affects both. The imsi and imei are
// both Cond::M, but just the imsi has a missing code, se30. The three digit strings share
// validateBCD and its code se10, while the other identifiers are plain text without a rule.
const ChildSpec kChargedPartyChildren[] = {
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
    {.name = "publicUserId", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "homeBid", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "homeLocationDescription", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "imei",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .rule = textRule<validateBCD>,
     .ruleCodes = "se10",
     .row = true},
};

// Either way of naming the party may be absent: no row is mandatory, and a party with neither a
// number nor a user id has no missing code to receive.
const ChildSpec kNonChargedPartyChildren[] = {
    {.name = "nonChargedPartyNumber", .cond = Cond::Empty, .conv = Conv::Bcd},
    {.name = "nonChargedPublicUserId", .cond = Cond::Empty, .conv = Conv::Text},
};

// Mirrors the non-charged party row for row, a number in BCD and a public user id as text, but
// under other element names, so the tables cannot be shared.
const ChildSpec kRequestedDestinationChildren[] = {
    {.name = "requestedNumber", .cond = Cond::Empty, .conv = Conv::Bcd},
    {.name = "requestedPublicUserId", .cond = Cond::Empty, .conv = Conv::Text},
};

// The exchange rate code has a missing code without being marked Cond::M, and its rule runs under
// RuleWhen::Always so that an element without text reaches the check as well. The charged item
// stands first and its after hook keeps it. The call type group does not set ced here, unlike its
// row in the messaging event.
const ChildSpec kSessionChargeInformationChildren[] = {
    {.name = "chargedItem",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "se30",
     .rule = textRule<validateChargedItem>,
     .ruleCodes = "se20",
     .row = true,
     .after = keepChargedItem},
    {.name = "exchangeRateCode",
     .missing = "se31",
     .rule = checkSessionExchangeRateCode,
     .when = RuleWhen::Always,
     .ruleCodes = "fe20",
     .row = true},
    {.name = "callTypeGroup",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeCallTypeGroup},
    {.name = "chargeDetailList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se33",
     .decoder = &Tap312Decoder::decodeChargeDetailListOfItem,
     .repeat = true,
     .ced = true},
    {.name = "taxInformationList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTaxInformationList,
     .repeat = true,
     .ced = true},
};

}  // namespace

namespace specs {
// Of the specs here, just the session uses SkipEmpty; the messaging event, though also a call
// event, uses AlsoEmpty. The two groups without missing codes leave the mode to its default.
const GroupSpec kMobileSession{"mobileSession", kMobileSessionChildren, Missing::SkipEmpty};
const GroupSpec kMessagingEvent{"messagingEvent", kMessagingEventChildren, Missing::AlsoEmpty};
const GroupSpec kChargedParty{"chargedParty", kChargedPartyChildren, Missing::AlsoEmpty};
const GroupSpec kNonChargedParty{"nonChargedParty", kNonChargedPartyChildren};
const GroupSpec kRequestedDestination{"requestedDestination", kRequestedDestinationChildren};
// The name has a capital S, unlike the other specs here, because it is that of a list member and
// not of a single child.
const GroupSpec kSessionChargeInformation{"SessionChargeInformation",
                                          kSessionChargeInformationChildren, Missing::AlsoEmpty};
}  // namespace specs

int Tap312Decoder::decodeMobileSession(int gp, int p, int pos, Element* e) {
  // Clears the duration left on the decoder by an earlier call event, so that a session without a
  // totalCallEventDuration is not treated as having that one's length. GPRS basic information does
  // the same for its own walk.
  gTotalCallEventDuration = 0;
  decodeGroup(gp, p, pos, e, specs::kMobileSession);
  return 0;
}
// There is no duration to reset here, as the messaging event's table has no totalCallEventDuration
// row. Its charge stands directly in the event, where a session has a list of charge informations.
int Tap312Decoder::decodeMessagingEvent(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kMessagingEvent);
  return 0;
}
// Reached through the chargedParty row of both the session and the messaging event.
int Tap312Decoder::decodeChargedParty(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kChargedParty);
  return 0;
}
int Tap312Decoder::decodeNonChargedParty(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kNonChargedParty);
  return 0;
}
int Tap312Decoder::decodeRequestedDestination(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kRequestedDestination);
  return 0;
}
// A list has repeated members and no table of its own, so decodeList is used and applies the given
// decoder to the members. The rows for the members' children belong to
// decodeSessionChargeInformation.
int Tap312Decoder::decodeSessionChargeInfoList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeSessionChargeInformation, true, true);
  return 0;
}
// The charged item is the session charge information's own.
int Tap312Decoder::decodeSessionChargeInformation(int gp, int p, int pos, Element* e) {
  // Must come before the walk, since the chargedItem row fills the value again during it. Take a
  // list of two entries where the second has no chargedItem: without the clear, the second would
  // go on with the item of the first.
  chargedItem.clear();
  decodeGroup(gp, p, pos, e, specs::kSessionChargeInformation);
  return 0;
}

}  // namespace qv::codec
