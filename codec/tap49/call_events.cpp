// The circuit-switched call events of releases 3.04/3.09 (MOC, MTC, SSE, SCU,
// VAS) where they differ from 3.10: the causes and durations these releases
// know, the MO call's SIM toolkit indicator judged, the codes of a
// supplementary service event and a service centre usage, the chargeable
// subscriber of a service centre usage or value-added service (SIM, MSISDN or
// MIN), the HSCSD parameters with their rates and the list of acceptable
// channel codings under its release name, and the CAMEL service with its
// number type and destination.
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"
#include "codec/tap49/tap49_decoder.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec {

using dom::Element;

namespace {

const GroupDecoder kScuVasChargeableSubscriber =
    releaseDecoder(&Tap49Decoder::decodeScuVasChargeableSubscriber);

const ChildSpec kScuVasChargeableSubscriberChildren[] = {
    {.name = "simChargeableSubscriber",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeSimChargeableSubscriber,
     .ced = true},
    {.name = "msisdn", .conv = Conv::Bcd, .row = true},
    {.name = "min", .cond = Cond::M, .conv = Conv::Text},
};
const GroupSpec kScuVasChargeableSubscriber49{"chargeableSubscriber",
                                              kScuVasChargeableSubscriberChildren,
                                              Missing::None,
                                              {"simChargeableSubscriber", "min", "se30", "se31"}};

const ChildSpec kCamelDestinationChildren[] = {
    {.name = "typeOfNumber"},
    {.name = "numberingPlan"},
    {.name = "camelDestinationNumber",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .missing = "se30",
     .rule = textRule<tap312::validateBCD>,
     .ruleCodes = "se10"},
};
const GroupSpec kCamelDestination{"camelDestination", kCamelDestinationChildren,
                                  Missing::AlsoEmpty};

// The parameters of a supplementary service keep the empty mark of their conversion.
void markedEmpty(Tap312Decoder&, Element* child, const Here&, const Leaf*) {
  child->SetAttribute("cond", "");
}

// The duration and the cause for termination of both basic call informations.
void deriveBasicCallRows(DerivedTable& t) {
  t.change("totalCallEventDuration", [](ChildSpec& r) {
     r.rule = numberRule<tap_early::validateTotalCallEventDuration>;
   }).change("causeForTerm", [](ChildSpec& r) {
    r.rule = numberRule<tap_early::validateCauseForTerm>;
  });
}

}  // namespace

namespace tap49 {

void deriveCircuitEventTables(Tap49Decoder& d, ReleaseTables& tables) {
  // The chargeable subscriber is judged as release 3.12 judges it: neither
  // or both of its alternatives are reported, each marked mandatory.
  tables.derive(d.Tap310Decoder::table(specs::kChargeableSubscriber))
      .pair(specs::kChargeableSubscriber.pair)
      .change("simChargeableSubscriber", [](ChildSpec& r) { r.cond = Cond::M; })
      .change("minChargeableSubscriber", [](ChildSpec& r) { r.cond = Cond::M; });

  // A basic service holds no rates of its own in these releases.
  tables.derive(d.Tap310Decoder::table(specs::kBasicService))
      .remove("fnur")
      .remove("userProtocolIndicator");

  DerivedTable& mo = tables.derive(d.Tap310Decoder::table(specs::kMoBasicCallInformation));
  deriveBasicCallRows(mo);
  // Both calls' SIM toolkit indicators are judged.
  const ChildSpec& stk = specs::kMoBasicCallInformation
                             .children[specs::kMoBasicCallInformation.row("simToolkitIndicator")];
  mo.change("simToolkitIndicator", [&stk](ChildSpec& r) {
    r.rule = stk.rule;
    r.ruleCodes = stk.ruleCodes;
  });
  deriveBasicCallRows(tables.derive(d.Tap310Decoder::table(specs::kMtBasicCallInformation)));

  // A dual service holding both codes is reported, as one holding neither is.
  const auto dualService = [](ChildSpec& r) {
    r.ruleCodes = "se30 se31";
    r.decoder = releaseDecoder(&Tap49Decoder::decodeDualServiceRequested);
  };
  // The operator's notes of an MO call carry no list mark.
  tables.derive(d.Tap310Decoder::table(specs::kMobileOriginatedCall))
      .change("dualServiceRequested", dualService)
      .change("operatorSpecInformation", [](ChildSpec& r) { r.repeat = false; });
  tables.derive(d.Tap310Decoder::table(specs::kMobileTerminatedCall))
      .change("dualServiceRequested", dualService);
  tables.derive(specs310::kDualService)
      .pair({"dualTeleServiceCode", "dualBearerServiceCode", "se30", "se31"});
  // A list of basic service codes may hold both kinds; only an empty one is reported.
  tables.derive(d.Tap310Decoder::table(specs::kBasicServiceCodeList))
      .pair({"teleServiceCode", "bearerServiceCode", "se30", nullptr});

  tables.derive(d.Tap310Decoder::table(specs::kSupplServiceUsed))
      .change("ssParameters", [](ChildSpec& r) { r.after = markedEmpty; });

  tables.derive(d.Tap310Decoder::table(specs::kSupplServiceEvent))
      .change("operatorSpecInformation", [](ChildSpec& r) { r.repeat = false; })
      .change("locationInformation", [](ChildSpec& r) { r.missing = "wa34"; })
      .change("equipmentInformation", [](ChildSpec& r) { r.missing = "wa35"; })
      .change("supplServiceUsed", [](ChildSpec& r) { r.missing = "se37"; });

  // The codes of release 3.12, where 3.10 has others.
  tables.derive(d.Tap310Decoder::table(specs::kServiceCentreUsage))
      .change("recEntityCode", [](ChildSpec& r) { r.missing = "se34"; })
      .change("chargeInformation", [](ChildSpec& r) { r.missing = "se35"; })
      .change("scuChargeType", [](ChildSpec& r) { r.missing = "se36"; })
      .change("scuTimeStamps", [](ChildSpec& r) { r.missing = "wa37"; });
  tables.derive(d.Tap310Decoder::table(specs::kScuBasicInformation))
      .change("chargeableSubscriber",
              [](ChildSpec& r) { r.decoder = kScuVasChargeableSubscriber; });
  // The number is converted but not judged; the number's type and plan are read as they stand.
  tables.derive(specs310::kNonChargedParty)
      .change("nonChargedNumber",
              [](ChildSpec& r) {
                r.rule = nullptr;
                r.ruleCodes = nullptr;
              })
      .add({.name = "typeOfNumber"})
      .add({.name = "numberingPlan"})
      .add({.name = "calledNumAnalysisCode"});
  tables.derive(specs310::kValueAddedService).change("chargeableSubscriber", [](ChildSpec& r) {
    r.decoder = kScuVasChargeableSubscriber;
  });

  // The rates come first in the group; they raise no missing-item code.
  tables.derive(specs310::kBasicHSCSDParameters)
      .change("channelCodingAcceptableList",
              [](ChildSpec& r) { r.name = "channelCodingsAcceptable"; })
      .add({.name = "fnur",
            .conv = Conv::Integer,
            .rule = numberRule<tap312::validateFnur>,
            .ruleCodes = "wa20"})
      .add({.name = "aiur"});

  tables.derive(specs310::kCamelServiceUsed)
      .add({.name = "typeOfNumber"})
      .add({.name = "numberingPlan"});
  tables.derive(d.Tap310Decoder::table(specs::kThreeGcamelDestination))
      .remove("camelDestinationNumber")
      .add({.name = "camelDestination",
            .cond = Cond::M,
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap49Decoder::decodeCamelDestination),
            .ced = true},
           nullptr);
}

}  // namespace tap49

int Tap49Decoder::decodeScuVasChargeableSubscriber(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kScuVasChargeableSubscriber49);
  return 0;
}

int Tap49Decoder::decodeDualServiceRequested(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kDualService);
  return 0;
}

int Tap49Decoder::decodeCamelDestination(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kCamelDestination);
  return 0;
}

}  // namespace qv::codec
