// The location service: its header items, the customer and service-provider
// groups, and the usage with its quality of service and charges.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// Decodes a location service from its top element down to the usage and the requested quality of
// service. Every step hands its element and a table to decodeGroup, which goes on to the nested
// groups through the member pointers in the rows. The usage brings together both qualities of
// service, the charging time and the charges. The delivered quality of service has a decoder that
// changes nothing, so that its row still has something to point to.
const ChildSpec kLocationServiceChildren[] = {
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "recEntityCode", .cond = Cond::M},
    {.name = "callReference", .cond = Cond::Empty, .conv = Conv::Octets},
    {.name = "trackingCustomerInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTrackingCustomerInformation,
     .ced = true},
    {.name = "lCSSPInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeLCSSPInformation,
     .ced = true},
    {.name = "trackedCustomerInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTrackedCustomerInformation,
     .ced = true},
    {.name = "locationServiceUsage",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeLocationServiceUsage,
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// The charging time stamp is optional and has no missing code; its se30 is a rule code and must
// not be confused with the se30 for an absent lCSQosRequested. Its before hook, keepChargingNode,
// is tied to this row, which stands ahead of the charge list.
const ChildSpec kLocationServiceUsageChildren[] = {
    {.name = "lCSQosRequested",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeLCSQosRequested,
     .ced = true},
    {.name = "lCSQosDelivered",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeLCSQosDelivered,
     .ced = true},
    {.name = "chargingTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true,
     .before = keepChargingNode},
    {.name = "chargeInformationList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeChargeInformationList,
     .repeat = true,
     .ced = true},
};

// The accuracy, response-time and tracking items keep their dump text.
const ChildSpec kLCSQosRequestedChildren[] = {
    {.name = "lCSRequestTimestamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se30",
     .ruleCodes = "se30 utcTimeOffsetCode:fe20 utcTimeOffsetCode:se100",
     .ced = true},
};

}  // namespace

namespace specs {
// The top element uses SkipEmpty, while the usage and the requested quality of service use
// AlsoEmpty. The same split holds between the GPRS call and those of its groups that have missing
// codes.
const GroupSpec kLocationService{"locationService", kLocationServiceChildren, Missing::SkipEmpty};
const GroupSpec kLocationServiceUsage{"locationServiceUsage", kLocationServiceUsageChildren,
                                      Missing::AlsoEmpty};
const GroupSpec kLCSQosRequested{"lCSQosRequested", kLCSQosRequestedChildren, Missing::AlsoEmpty};
}  // namespace specs

// Returns 0 in every case, so the outcome of the walk cannot be read from the result.
int Tap312Decoder::decodeLocationService(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kLocationService);
  return 0;
}
int Tap312Decoder::decodeLocationServiceUsage(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kLocationServiceUsage);
  return 0;
}
// The table has a single row, the request time stamp. Its rule codes cover the time stamp as a
// whole and its offset code but, unlike the charging time stamp's, none for localTimeStamp.
int Tap312Decoder::decodeLCSQosRequested(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kLCSQosRequested);
  return 0;
}
// The delivered quality of service is carried as the file gives it.
int Tap312Decoder::decodeLCSQosDelivered(int, int, int, Element*) { return 0; }

}  // namespace qv::codec
