// The circuit-switched call events of release 3.10 (MOC, MTC, SSE, SCU) and
// the parts only these use: equipment information, supplementary and dual
// services, the basic service with its HSCSD information, the non-charged
// party of a service centre usage.
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/event_hooks.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/member_walks.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// One decoder value for the two places that add the equipmentInformation row: the calls, where the
// group is optional, and the supplementary service event, where it is mandatory.
const GroupDecoder kEquipmentInformation =
    releaseDecoder(&Tap310Decoder::decodeEquipmentInformation);

// The release wraps the equipment identifier in a group of its own. The single row hands imeiOrEsn
// to the 3.12 identifier decoder, so what the identifier may hold is set by the
// kEquipmentIdentifier table and not here.
const ChildSpec kEquipmentInformationChildren[] = {
    {.name = "imeiOrEsn",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeEquipmentIdentifier,
     .ced = true},
};

// Both rows are mandatory by condition but name no missing code, because one of the two is enough.
// The missing case is left to decodeDualServiceRequested, which looks at both rows together; a
// missing code here would report a group that holds just one service.
const ChildSpec kDualServiceChildren[] = {
    {.name = "dualTeleServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = textRule<tap310::validateTeleServiceCode>,
     .ruleCodes = "se20"},
    {.name = "dualBearerServiceCode",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = textRule<tap310::validateBearerServiceCode>,
     .ruleCodes = "se20"},
};

// se30 stands for a group without its number and se10 is the code of the BCD rule. A missing group
// is a different case, reported with se32 by the row in the service centre usage's basic
// information.
const ChildSpec kNonChargedPartyChildren[] = {
    {.name = "nonChargedNumber",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .missing = "se30",
     .rule = textRule<tap312::validateBCD>,
     .ruleCodes = "se10"},
};

// Only the basic parameters are required. The modification list has no missing code, so a call
// whose parameters did not change is not reported for lacking it.
const ChildSpec kHSCSDInformationChildren[] = {
    {.name = "basicHSCSDParameters",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = releaseDecoder(&Tap310Decoder::decodeBasicHSCSDParameters),
     .ced = true},
    {.name = "hSCSDParameterModificationList",
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeHSCSDParameterModificationList),
     .repeat = true,
     .ced = true},
};

// wa34 stands twice on the acceptable list for two different cases: as the missing code when the
// list is absent, and as a rule code because decodeChannelCodingAcceptableList raises it on a list
// that has no ChannelCoding member. The other mandatory rows have the codes se31 to se33, so each
// code points at one item.
const ChildSpec kBasicHSCSDParametersChildren[] = {
    {.name = "maxNumberOfChannels", .cond = Cond::M, .missing = "se31"},
    {.name = "channelCodingAcceptableList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "wa34",
     .ruleCodes = "wa34",
     .decoder = releaseDecoder(&Tap310Decoder::decodeChannelCodingAcceptableList),
     .repeat = true,
     .ced = true},
    {.name = "channelCodingUsed", .cond = Cond::M, .missing = "se32"},
    {.name = "numberOfChannelsUsed", .cond = Cond::M, .missing = "se33"},
};

// The first two rows are optional, so a modification may leave out aiur and maxNumberOfChannels.
// The four mandatory rows are numbered se30 to se33 in row order; a new mandatory row needs a code
// that is still free, or two gaps would look alike.
const ChildSpec kHSCSDParameterModificationChildren[] = {
    {.name = "aiur"},
    {.name = "maxNumberOfChannels"},
    {.name = "channelCodingUsed", .cond = Cond::M, .missing = "se30"},
    {.name = "numberOfChannelsUsed", .cond = Cond::M, .missing = "se31"},
    {.name = "initiatingParty", .cond = Cond::M, .missing = "se32"},
    {.name = "modificationTimestamp",
     .cond = Cond::M,
     .conv = Conv::DateTime,
     .missing = "se33",
     .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100",
     .ced = true},
};

// The only row is optional and has no missing code, so this spec needs no Missing::AlsoEmpty,
// unlike the HSCSD group below it.
const GroupSpec kEquipmentInformation310{"equipmentInformation", kEquipmentInformationChildren};
const GroupSpec kHSCSDInformation{"hSCSDInformation", kHSCSDInformationChildren,
                                  Missing::AlsoEmpty};
}  // namespace

namespace specs310 {
// Without Missing::AlsoEmpty, as neither row has a missing code to raise.
const GroupSpec kDualService{"dualServiceRequested", kDualServiceChildren};
const GroupSpec kNonChargedParty{"nonChargedParty", kNonChargedPartyChildren, Missing::AlsoEmpty};
const GroupSpec kBasicHSCSDParameters{"basicHSCSDParameters", kBasicHSCSDParametersChildren,
                                      Missing::AlsoEmpty};
}  // namespace specs310

namespace {

const GroupSpec kHSCSDParameterModification{
    "HSCSDParameterModification", kHSCSDParameterModificationChildren, Missing::AlsoEmpty};

// The circuit-switched calls' own rows: equipment information, the lists of
// supplementary and value-added services, the dual service.
void deriveCallRows(DerivedTable& t) {
  // Takes the table by reference and changes it in place, so the caller can drop rows of its own
  // first, as the originated call does. The name after each new row is its anchor.
  // dualServiceRequested is anchored on valueAddedServiceUsedList, which is itself added just
  // before it, so these two steps must keep their order.
  t.remove("equipmentIdentifier")
      .add({.name = "equipmentInformation",
            .conv = Conv::Group,
            .decoder = kEquipmentInformation,
            .ced = true},
           "locationInformation")
      .add({.name = "supplServiceUsedList",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeSupplServiceUsedList),
            .repeat = true,
            .ced = true},
           "basicServiceUsedList")
      .add({.name = "valueAddedServiceUsedList",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeValueAddedServiceUsedList),
            .repeat = true,
            .ced = true},
           "camelServiceUsed")
      .add({.name = "dualServiceRequested",
            .conv = Conv::Group,
            .ruleCodes = "se30",
            .decoder = releaseDecoder(&Tap310Decoder::decodeDualServiceRequested),
            .ced = true},
           "valueAddedServiceUsedList");
}

// Both basic call informations: a fraud monitor indicator, and the call's
// start kept for the service and charge-detail checks.
void deriveBasicCallRows(DerivedTable& t) {
  // Shared by the originated and the terminated call, which keep separate tables; a change here
  // reaches both.
  t.add({.name = "fraudMonitorIndicator", .conv = Conv::Text}, "chargeableSubscriber")
      .change("callEventStartTimeStamp",
              [](ChildSpec& r) { r.before = tap310::keepCallEventStart; })
      .change("rapFileSequenceNumber", [](ChildSpec& r) { r.row = false; });
}

}  // namespace

namespace tap310 {

// Builds the release's tables as differences from the 3.12 group specs: rows not touched here stay
// as 3.12 has them, so a change to a 3.12 spec also reaches this release. The steps on one table
// are chained and work on the result of the step before.
void deriveCircuitEventTables(ReleaseTables& tables) {
  // The originated call loses its single supplServiceCode, as its supplementary services now come
  // as a list. Its thirdPartyInformation goes too, and is added to the supplServiceUsed table
  // further down, so it belongs to one service instead of to the whole call.
  deriveCallRows(tables.derive(specs::kMobileOriginatedCall)
                     .remove("supplServiceCode")
                     .remove("thirdPartyInformation"));
  // Nothing is removed for the terminated call beyond what deriveCallRows itself removes.
  deriveCallRows(tables.derive(specs::kMobileTerminatedCall));

  // Held by reference because two steps need it: the rows shared with the terminated call, and the
  // indicator that differs.
  DerivedTable& mo = tables.derive(specs::kMoBasicCallInformation);
  deriveBasicCallRows(mo);
  // Only the MT call's SIM toolkit indicator is judged.
  mo.change("simToolkitIndicator", [](ChildSpec& r) {
    // Rule and codes are cleared together here and in the rows below. ruleCodes names the codes a
    // row can raise, so leaving it set would announce codes that no rule raises any more.
    r.rule = nullptr;
    r.ruleCodes = nullptr;
  });
  deriveBasicCallRows(tables.derive(specs::kMtBasicCallInformation));
  tables.derive(specs::kCallOriginator)
      .change("callingNumber",
              [](ChildSpec& r) {
                // An absent calling number is no longer a fault, and one that is present is taken
                // as it stands: this clears the condition as well as the rule.
                r.cond = Cond::None;
                r.rule = nullptr;
                r.ruleCodes = nullptr;
              })
      .remove("sMSOriginator");

  // Unlike in the calls, the equipment information is mandatory here: a supplementary service
  // event without it is reported with se34. The row is therefore written out instead of taken from
  // deriveCallRows, whose row has neither a condition nor a missing code.
  tables.derive(specs::kSupplServiceEvent)
      .addBefore({.name = "fraudMonitorIndicator", .conv = Conv::Text}, "chargeableSubscriber")
      .remove("equipmentIdentifier")
      .add({.name = "equipmentInformation",
            .cond = Cond::M,
            .conv = Conv::Group,
            .missing = "se34",
            .decoder = kEquipmentInformation,
            .ced = true},
           "locationInformation")
      .add({.name = "simToolkitIndicator", .conv = Conv::Text}, "supplServiceUsed");
  tables.derive(specs::kSupplServiceUsed)
      .change("supplServiceCode",
              [](ChildSpec& r) {
                // The code is judged by the 3.10 rule in place of the 3.12 one, and ruleCodes is
                // set with it to name both codes that rule may raise.
                r.rule = textRule<tap310::validateSupplServiceCode>;
                r.ruleCodes = "se20 se22";
              })
      .change("supplServiceActionCode", [](ChildSpec& r) { r.cond = Cond::M; })
      .add({.name = "thirdPartyInformation",
            .conv = Conv::Group,
            .decoder = &Tap312Decoder::decodeThirdPartyInformation,
            .ced = true},
           "ssParameters")
      .change("chargingTimeStamp", [](ChildSpec& r) {
        // The last entry names se100 for the originated and terminated calls only; the
        // supplementary service event, which also has a supplServiceUsed, is not among them.
        r.ruleCodes =
            "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
            "utcTimeOffsetCode:se100 se100@mobileOriginatedCall,mobileTerminatedCall";
        r.before = tap310::keepChargingStamp;
      });

  // Of the existing rows only the missing codes change, to se33 through se36; their conditions,
  // rules and decoders stay as in 3.12.
  tables.derive(specs::kServiceCentreUsage)
      .addBefore({.name = "fraudMonitorIndicator", .conv = Conv::Text}, "basicInformation")
      .change("recEntityCode", [](ChildSpec& r) { r.missing = "se33"; })
      .change("chargeInformation", [](ChildSpec& r) { r.missing = "se34"; })
      .change("scuChargeType", [](ChildSpec& r) { r.missing = "se35"; })
      .change("scuTimeStamps", [](ChildSpec& r) { r.missing = "se36"; });
  // The number moves one level down, into a group. A usage without the group gets se32 from this
  // row, while a group without its number gets se30 from kNonChargedParty, so both rows are needed
  // to cover the two cases.
  tables.derive(specs::kScuBasicInformation)
      .remove("nonChargedNumber")
      .add({.name = "nonChargedParty",
            .cond = Cond::M,
            .conv = Conv::Group,
            .missing = "se32",
            .decoder = &Tap312Decoder::decodeNonChargedParty,
            .ced = true},
           "chargedPartyStatus");
  // The IMSI is judged also when it is empty; neither item is reported missing.
  tables.derive(specs::kGsmChargeableSubscriber)
      .missing(Missing::None)
      .change("imsi",
              [](ChildSpec& r) {
                // With the condition and the missing code gone, an absent IMSI is not reported as
                // missing; the rule is the only check left on this row.
                r.cond = Cond::None;
                r.missing = nullptr;
                r.when = RuleWhen::Always;
              })
      .change("msisdn", [](ChildSpec& r) {
        r.cond = Cond::None;
        r.rule = nullptr;
        r.ruleCodes = nullptr;
      });

  // The chargeable subscriber is a choice with no error of its own; the
  // SIM's IMSI is judged also when it is empty, its MSISDN is converted but
  // not judged.
  tables.derive(specs::kChargeableSubscriber)
      .pair({})
      .change("simChargeableSubscriber", [](ChildSpec& r) { r.cond = Cond::None; })
      .change("minChargeableSubscriber", [](ChildSpec& r) { r.cond = Cond::None; });
  tables.derive(specs::kSimChargeableSubscriber)
      .change("imsi", [](ChildSpec& r) { r.when = RuleWhen::Always; })
      .change("msisdn", [](ChildSpec& r) {
        // Only the rule and its codes are cleared, so the row's conversion goes on as before. The
        // condition also stays, unlike for the MSISDN of the GSM subscriber above.
        r.rule = nullptr;
        r.ruleCodes = nullptr;
      });
  // An empty called number is no number: judged as one.
  tables.derive(specs::kDestination).change("calledNumber", [](ChildSpec& r) {
    r.when = RuleWhen::Always;
  });

  // An IMEI inside imeiOrEsn is still decoded, but its value is not checked.
  tables.derive(specs::kEquipmentIdentifier).change("imei", [](ChildSpec& r) {
    r.rule = nullptr;
    r.ruleCodes = nullptr;
  });
  // The 3.12 indicator gives way to a whole HSCSD group. The charging stamp gets the same hook as
  // in supplServiceUsed, but its rule codes are left as they are.
  tables.derive(specs::kBasicServiceUsed)
      .change("chargingTimeStamp", [](ChildSpec& r) { r.before = tap310::keepChargingStamp; })
      .remove("hSCSDIndicator")
      .add({.name = "dataVolumeReference"})
      .add({.name = "hSCSDInformation",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeHSCSDInformation),
            .ced = true});
  // The service's indicators are judged only when they have text.
  tables.derive(specs::kBasicService)
      .change("transparencyIndicator", [](ChildSpec& r) { r.when = RuleWhen::WithText; })
      .change("fnur", [](ChildSpec& r) { r.when = RuleWhen::WithText; })
      .change("userProtocolIndicator",
              [](ChildSpec& r) {
                // This indicator differs from the two above it: besides being judged only with
                // text, it is no longer required.
                r.cond = Cond::None;
                r.when = RuleWhen::WithText;
              })
      .remove("guaranteedBitRate")
      .remove("maximumBitRate");
  tables.derive(specs::kBasicServiceCodeList)
      .change("teleServiceCode",
              [](ChildSpec& r) {
                // RuleWhen::Always sends an empty code to the rule too, where the indicators of
                // the basic service above are skipped when empty. The codes are limited by event:
                // wa21 is named for the supplementary service event as well, se20 only for the two
                // calls.
                r.rule = textRule<tap310::validateTeleServiceCode>;
                r.when = RuleWhen::Always;
                r.ruleCodes =
                    "se20@mobileOriginatedCall,mobileTerminatedCall "
                    "wa21@mobileOriginatedCall,mobileTerminatedCall,supplServiceEvent";
              })
      .change("bearerServiceCode",
              [](ChildSpec& r) {
                // The same rule also serves dualBearerServiceCode, which names se20 alone, so a
                // change to the rule affects both places. The pair set after this row makes the
                // two codes a choice, with se30 and se31 for faults in the choice itself; the
                // empty pair of the chargeable subscriber above switches that off.
                r.rule = textRule<tap310::validateBearerServiceCode>;
                r.when = RuleWhen::Always;
                r.ruleCodes =
                    "se20@mobileOriginatedCall,mobileTerminatedCall "
                    "wa21@mobileOriginatedCall,mobileTerminatedCall,supplServiceEvent";
              })
      .pair({"teleServiceCode", "bearerServiceCode", "se30", "se31"});
}

}  // namespace tap310

int Tap310Decoder::decodeEquipmentInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kEquipmentInformation310);
  return 0;
}

// Either code will do; only a group with neither is reported.
int Tap310Decoder::decodeDualServiceRequested(int gp, int p, int pos, Element* e) {
  // One table serves both decodeGroup and the two lookups in seen, so the rows asked about are the
  // rows that were walked. With only a teleservice code the condition below is false; with neither
  // code it is true and se30 is raised. The flag is placed with gp, p and pos because it belongs
  // to the group itself, not to a child, and it is skipped when validation is off.
  const GroupSpec& t = table(specs310::kDualService);
  const Seen seen = decodeGroup(gp, p, pos, e, t);
  if (rs_.gToValidate)
    setFlag(at(Here{gp, p, pos}, e), "se30",
            !seen.has(t, "dualTeleServiceCode") && !seen.has(t, "dualBearerServiceCode"));
  return 0;
}

int Tap310Decoder::decodeNonChargedParty(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kNonChargedParty);
  return 0;
}

// Each member's charging stamp starts anew and is judged against the call's end.
int Tap310Decoder::decodeSupplServiceUsedList(int gp, int p, int pos, Element* list) {
  (void)gp;
  // The members are walked by the shared helper and decoded one by one with the 3.12 decoder for a
  // single service. gp is not needed, since the helper works from the list's own p and pos.
  tap312::decodeChargedMembers(*this, p, pos, list, &Tap312Decoder::decodeSupplServiceUsed,
                               supplServicesMarkedMandatory());
  return 0;
}

int Tap310Decoder::decodeHSCSDInformation(int gp, int p, int pos, Element* e) {
  // From here the walk goes on through the table's decoders: to the basic parameters with their
  // list of codings, and to the modification list, which hands each member to
  // decodeHSCSDParameterModification.
  decodeGroup(gp, p, pos, e, kHSCSDInformation);
  return 0;
}

int Tap310Decoder::decodeBasicHSCSDParameters(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kBasicHSCSDParameters);
  return 0;
}

// Members named "ChannelCoding" are mandatory; a list without one is reported on itself.
int Tap310Decoder::decodeChannelCodingAcceptableList(int gp, int p, int pos, Element* e) {
  // The members are plain codes without children, so they are marked in place and no group decoder
  // is involved. The wa34 passed here is the one the row in kBasicHSCSDParametersChildren names as
  // its rule code; the two have to stay the same.
  tap312::markCodeMembers(*this, gp, p, pos, e, "ChannelCoding", "wa34");
  return 0;
}

int Tap310Decoder::decodeHSCSDParameterModificationList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap310Decoder::decodeHSCSDParameterModification), false,
             true);
  return 0;
}

int Tap310Decoder::decodeHSCSDParameterModification(int gp, int p, int pos, Element* e) {
  // Runs once for each modification, so the codes se30 to se33 are raised for the member that
  // lacks the item and not for the list.
  decodeGroup(gp, p, pos, e, kHSCSDParameterModification);
  return 0;
}

}  // namespace qv::codec
