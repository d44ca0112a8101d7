// The circuit-switched call events of releases 3.01-3.03 where they differ
// from 3.04/3.09: an HSCSD information holds one parameter modification, not
// a list of them, and the CAMEL destination stands directly below the CAMEL
// service used; a dual service of both codes is reported; a call event's
// operator's note is one text; the bearer and
// supplementary service codes and the action codes of these releases.
#include "codec/core/xml_dom.hpp"
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec {

using dom::Element;

namespace {

const ChildSpec kHSCSDInformationChildren[] = {
    {.name = "basicHSCSDParameters",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = releaseDecoder(&Tap310Decoder::decodeBasicHSCSDParameters),
     .ced = true},
    {.name = "hSCSDParameterModification",
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeHSCSDParameterModification),
     .ced = true},
};
const GroupSpec kHSCSDInformation{"hSCSDInformation", kHSCSDInformationChildren,
                                  Missing::AlsoEmpty};

// A dual service names one code: neither is se30, both se31.
const ChildSpec kDualServiceChildren[] = {
    {.name = "dualTeleServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = textRule<tap_early::validateTeleServiceCode>,
     .ruleCodes = "se20"},
    {.name = "dualBearerServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = textRule<tap123::validateBearerServiceCode>,
     .ruleCodes = "se20"},
};
const GroupSpec kDualService{"dualServiceRequested",
                             kDualServiceChildren,
                             Missing::None,
                             {"dualTeleServiceCode", "dualBearerServiceCode", "se30", "se31"}};

void checkActionCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  tap123::validateActionCode(d.at(h, v.element), v.text, d.supplServiceCode);
}

}  // namespace

namespace tap123 {

void deriveCircuitEventTables(Tap123Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap49Decoder::table(specs::kBasicServiceUsed))
      .change("hSCSDInformation", [](ChildSpec& r) {
        r.decoder = releaseDecoder(&Tap123Decoder::decodeHSCSDInformation123);
      });
  for (const GroupSpec* call : {&specs::kMobileOriginatedCall, &specs::kMobileTerminatedCall}) {
    DerivedTable& t = tables.derive(d.Tap49Decoder::table(*call));
    t.change("dualServiceRequested", [](ChildSpec& r) {
      r.decoder = releaseDecoder(&Tap123Decoder::decodeDualServiceRequested123);
    });
    singleOperatorNote(t);
  }
  for (const GroupSpec* event :
       {&specs::kSupplServiceEvent, &specs::kServiceCentreUsage, &specs310::kValueAddedService})
    singleOperatorNote(tables.derive(d.Tap49Decoder::table(*event)));
  tables.derive(d.Tap49Decoder::table(specs::kBasicServiceCodeList))
      .change("bearerServiceCode",
              [](ChildSpec& r) { r.rule = textRule<tap123::validateBearerServiceCode>; })
      // A list of basic service codes may hold any of them, or none.
      .pair({});
  tables.derive(d.Tap49Decoder::table(specs::kSupplServiceUsed))
      .change("supplServiceCode",
              [](ChildSpec& r) { r.rule = textRule<tap123::validateSupplServiceCode>; })
      .change("supplServiceActionCode", [](ChildSpec& r) { r.rule = checkActionCode; })
      // Marked mandatory, but an absent code is not reported.
      .change("supplServiceCode", [](ChildSpec& r) { r.missing = nullptr; })
      .change("supplServiceActionCode", [](ChildSpec& r) { r.missing = nullptr; });
  tables.derive(d.Tap49Decoder::table(specs310::kCamelServiceUsed))
      .remove("threeGcamelDestination")
      .add({.name = "camelDestination",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap49Decoder::decodeCamelDestination),
            .ced = true},
           "camelModificationList");
}

}  // namespace tap123

int Tap123Decoder::decodeDualServiceRequested123(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kDualService);
  return 0;
}

int Tap123Decoder::decodeHSCSDInformation123(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kHSCSDInformation);
  return 0;
}

}  // namespace qv::codec
