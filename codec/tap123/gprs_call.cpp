// The GPRS call of releases 3.01-3.03: the chargeable subscriber names its
// IMSI and MSISDN directly, the destination has one access point name, and
// the quality of service requested or used holds its five items itself
// (the GSM form of later releases, without a choice around it); the
// operator's note is one text; a location without its recording entities is
// se30, and an empty list of them is not reported.
#include <string>
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// An IMSI without text is judged all the same.
const ChildSpec kGprsSubscriberChildren[] = {
    {.name = "imsi",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .missing = "se30",
     .rule = textRule<tap312::validateBCD>,
     .when = RuleWhen::Always,
     .ruleCodes = "se10",
     .row = true},
    {.name = "msisdn", .conv = Conv::Bcd, .row = true},
    {.name = "pdpType", .cond = Cond::M, .missing = "se31"},
    {.name = "pdpAddress", .cond = Cond::M, .conv = Conv::Text, .missing = "wa32", .row = true},
};
const GroupSpec kGprsSubscriber{"chargeableSubscriber", kGprsSubscriberChildren,
                                Missing::AlsoEmpty};

// The access point name reaches no column of the call-event row.
const ChildSpec kGprsDestinationChildren[] = {
    {.name = "accessPointName", .cond = Cond::M, .conv = Conv::Text, .missing = "se30"},
    {.name = "remotePdpAddressList",
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeRemotePdpAddressList),
     .repeat = true,
     .ced = true},
};
const GroupSpec kGprsDestination{"gprsDestination", kGprsDestinationChildren, Missing::AlsoEmpty};

}  // namespace

namespace tap123 {

void deriveGprsTables(Tap123Decoder& d, ReleaseTables& tables) {
  singleOperatorNote(tables.derive(d.Tap49Decoder::table(specs::kGprsCall)));
  tables.derive(d.Tap49Decoder::table(specs::kGprsBasicCallInformation))
      .change(
          "chargeableSubscriber",
          [](ChildSpec& r) { r.decoder = releaseDecoder(&Tap123Decoder::decodeGprsSubscriber123); })
      .change("gprsDestination", [](ChildSpec& r) {
        r.decoder = releaseDecoder(&Tap123Decoder::decodeGprsDestination123);
      });
  tables.derive(d.Tap49Decoder::table(specs::kGprsNetworkLocation))
      .change("recEntity", [](ChildSpec& r) { r.missing = "se30"; });
  tables.derive(d.Tap49Decoder::table(specs310::kGprsServiceUsage))
      .change("qosRequested",
              [](ChildSpec& r) { r.decoder = releaseDecoder(&Tap310Decoder::decodeGSMQoS); })
      .change("qosUsed",
              [](ChildSpec& r) { r.decoder = releaseDecoder(&Tap310Decoder::decodeGSMQoS); });
}

}  // namespace tap123

// The members named RecEntityCode are marked; a list without one is not reported.
int Tap123Decoder::decodeRecEntityCodeList(int, int, int, Element* e) {
  e->SetAttribute("ced", std::to_string(rs_.gCEDID).c_str());
  int count = 0;
  for (Element* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    if (std::string_view(m->Name()) == "RecEntityCode") m->SetAttribute("cond", "M");
  }
  e->SetAttribute("count", count);
  return 0;
}

int Tap123Decoder::decodeGprsSubscriber123(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kGprsSubscriber);
  return 0;
}

int Tap123Decoder::decodeGprsDestination123(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kGprsDestination);
  return 0;
}

}  // namespace qv::codec
