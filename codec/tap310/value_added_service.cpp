// The value-added service event of release 3.10 and the value-added
// services used, on their own and in the lists of the circuit-switched calls.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/event_hooks.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/member_walks.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// The event's single service used keeps the charging stamp met so far.
const ChildSpec kValueAddedServiceChildren[] = {
    {.name = "fraudMonitorIndicator", .conv = Conv::Text},
    {.name = "chargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeScuChargeableSubscriber,
     .ced = true},
    {.name = "rapFileSequenceNumber", .conv = Conv::Text},
    {.name = "servingNetwork", .conv = Conv::Text},
    {.name = "valueAddedServiceUsed",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = releaseDecoder(&Tap310Decoder::decodeValueAddedServiceUsed),
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// vasCode is the one row here with a missing code, so a service used without a charging stamp or
// charge information gets no missing-item code from this table. The stamp's keepChargingStamp is a
// `before` hook, whereas the 3.11 tables keep theirs with `after` hooks.
const ChildSpec kValueAddedServiceUsedChildren[] = {
    {.name = "vasCode", .cond = Cond::M, .missing = "se30"},
    {.name = "chargingTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100 se100@mobileOriginatedCall,mobileTerminatedCall",
     .ced = true,
     .before = tap310::keepChargingStamp},
    {.name = "chargeInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeChargeInformation,
     .ced = true},
};

}  // namespace

namespace specs310 {
// The event and its service used differ in their Missing mode, so an empty element of one is not
// treated like an empty element of the other.
const GroupSpec kValueAddedService{"valueAddedService", kValueAddedServiceChildren,
                                   Missing::SkipEmpty};
// AlsoEmpty extends the missing-item check to a group with no content, so an empty service used
// still reports se30 for its vasCode.
const GroupSpec kValueAddedServiceUsed{"valueAddedServiceUsed", kValueAddedServiceUsedChildren,
                                       Missing::AlsoEmpty};
}  // namespace specs310

int Tap310Decoder::decodeValueAddedService(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kValueAddedService);
  return 0;
}

// Reached in two ways: from the valueAddedServiceUsed row of the event's table, and once per
// member from the list decoder below. A change to its rows therefore affects both.
int Tap310Decoder::decodeValueAddedServiceUsed(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kValueAddedServiceUsed);
  return 0;
}

// Each member's charging stamp is judged against the call's end.
int Tap310Decoder::decodeValueAddedServiceUsedList(int gp, int p, int pos, Element* list) {
  (void)gp;
  // releaseDecoder wraps the Tap310Decoder method for an interface that takes 3.12 decoders, so
  // the members are read with this release's rows.
  tap312::decodeChargedMembers(*this, p, pos, list,
                               releaseDecoder(&Tap310Decoder::decodeValueAddedServiceUsed), false);
  return 0;
}

}  // namespace qv::codec
