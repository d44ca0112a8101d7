// The rows release 3.11 decodes otherwise than 3.12, as named changes of the
// 3.12 tables. Three habits recur: a rule that runs also on an empty value
// (or only on text), code references read as numbers whose rule runs only on
// text, and the time stamps of a call event kept for the time-order rules.
#include <cstring>
#include <stdexcept>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap311/tap311_decoder.hpp"
#include "codec/tap311/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec::tap311 {

using dom::Element;

namespace {

// ---- time stamps of the call event, for the time-order rules ---------------
// The element is kept as 3.12 keeps it, and once decoded its local time stamp
// fills the buffer the rules compare (unchanged when the stamp has no text).
// Read after the decoding, the text is the same in a decode run (converted
// from the dump) and in a validation of the decoded file.

void keepLocalTimeStamp(const Element* group, std::string& buffer) {
  const Element* stamp = group->FirstChildElement("localTimeStamp");
  if (hasText(stamp)) buffer = elementText(stamp).substr(0, 14);
}
void keepStart(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gCallEventStartNode = e;
  keepLocalTimeStamp(e, d.state().gCallEventStartTimestamp);
}
void keepChargeDetail(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gChargeDetailNode = e;
  keepLocalTimeStamp(e, d.state().gChargeDetailTimestamp);
}
void keepCharging(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gChargingDetailNode = e;
  keepLocalTimeStamp(e, d.state().gChargingDetailTimestamp);
}

// ---- code references -------------------------------------------------------
// Read as numbers; judged only when they hold a code (the rows run them with
// text), a call event's codes only when the accounting block has the list.

void checkTaxCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  if (v.hasText) d.state().gFound = 0;
  if (d.gTaxationNode != nullptr)
    tap312::validateTaxCode(d.at(h, v.element), d.gTaxationNode, v.text);
}
void checkListDiscountCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  d.state().gFound = 0;
  tap312::validateDiscountCode(d.at(h, v.element), d.gDiscountingNode, v.text);
}
void checkEventDiscountCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  d.state().gFound = 0;
  if (d.gDiscountingNode != nullptr)
    tap312::validateDiscountCode(d.at(h, v.element), d.gDiscountingNode, v.text);
}
// The exchange rate code of a currency conversion, a charge information or a
// CAMEL service: against the accounting block's currency conversion list.
void checkExchangeRateCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  d.state().gFound = 0;
  tap312::validateExchangeRateCode(d.at(h, v.element), d.gExchangeRateNode, v.text);
}

// ---- row edits -------------------------------------------------------------

void always(ChildSpec& r) { r.when = RuleWhen::Always; }
void withText(ChildSpec& r) { r.when = RuleWhen::WithText; }
void noRule(ChildSpec& r) {
  r.rule = nullptr;
  r.ruleCodes = nullptr;
}
void condM(ChildSpec& r) { r.cond = Cond::M; }
void condEmpty(ChildSpec& r) { r.cond = Cond::Empty; }
// A code reference: a number with the given cond, judged by `rule` when it has text.
auto codeReference(Cond cond, LeafRule rule) {
  return [cond, rule](ChildSpec& r) {
    r.conv = Conv::Number;
    r.cond = cond;
    r.rule = rule;
    r.when = RuleWhen::WithText;
  };
}
auto keeping(ChildHook hook) {
  return [hook](ChildSpec& r) { r.after = hook; };
}
template <void (*Rule)(const RuleContext&, const std::string&)>
void ruleOf(ChildSpec& r) {
  r.rule = textRule<Rule>;
}

const GroupSpec& identificationPair(const char* name) {
  for (const GroupSpec* g : specs::identificationPairs())
    if (std::strcmp(g->name, name) == 0) return *g;
  throw std::logic_error(std::string("no identification pair ") + name);
}

void deriveHeaders(ReleaseTables& t) {
  t.derive(specs::kBatchControlInfo)
      .change("sender", always)
      .change("recipient", always)
      .change("fileSequenceNumber", always)
      .change("fileCreationTimeStamp", condM)
      .change("specificationVersionNumber",
              [](ChildSpec& r) {
                r.conv = Conv::Number;
                ruleOf<validateSpecificationVersionNumber>(r);
                r.ruleCodes = "fe10 fe20";
              })
      .change("releaseVersionNumber",
              [](ChildSpec& r) {
                r.conv = Conv::Number;
                ruleOf<validateReleaseVersionNumber>(r);
                r.ruleCodes = "fe10 fe20";
              })
      .change("fileTypeIndicator",
              [](ChildSpec& r) {
                ruleOf<validateFileTypeIndicator>(r);
                r.ruleCodes = "fe20";
              })
      .change("rapFileSequenceNumber", [](ChildSpec& r) {
        ruleOf<validateRapFileSequenceNumber>(r);
        r.ruleCodes = "fe21";
      });
  // A notification is not judged against its file name.
  t.derive(specs::kNotification)
      .change("sender", noRule)
      .change("recipient", noRule)
      .change("fileSequenceNumber", noRule);
}

void deriveAccounting(ReleaseTables& t) {
  t.derive(specs::kTaxation)
      .change("taxCode",
              [](ChildSpec& r) {
                codeReference(Cond::M, checkTaxCode)(r);
                r.when = RuleWhen::Always;
              })
      .change("taxType", always);
  t.derive(specs::kDiscounting)
      .change("discountCode", codeReference(Cond::M, checkListDiscountCode));
  t.derive(specs::kCurrencyConversion)
      .change("exchangeRateCode", codeReference(Cond::M, checkExchangeRateCode));
}

void deriveCallParts(ReleaseTables& t) {
  t.derive(specs::kMobileOriginatedCall).change("supplServiceCode", [](ChildSpec& r) {
    ruleOf<tap312::validateBCD>(r);
    r.ruleCodes = "se10";
  });
  t.derive(specs::kMoBasicCallInformation)
      .change("rapFileSequenceNumber", [](ChildSpec& r) { r.row = false; })
      .change("callEventStartTimeStamp", keeping(keepStart))
      .change("simToolkitIndicator", noRule);
  t.derive(specs::kMtBasicCallInformation).change("callEventStartTimeStamp", keeping(keepStart));
  t.derive(specs::kGprsBasicCallInformation)
      .change("callEventStartTimeStamp", keeping(keepStart))
      .change("totalCallEventDuration",
              [](ChildSpec& r) {
                r.when = RuleWhen::WithText;
                r.ruleCodes = "se20";
              })
      .change("causeForTerm", always)
      .change("networkInitPDPContext", always)
      .change("chargingId", always)
      .change("partialTypeIndicator", noRule);
  t.derive(specs::kCallOriginator).change("callingNumber", always);
  t.derive(specs::kBasicService)
      .change("userProtocolIndicator", condEmpty)
      .change("guaranteedBitRate", always)
      .change("maximumBitRate", always);
  t.derive(specs::kBasicServiceUsed)
      .change("chargingTimeStamp", keeping(keepCharging))
      .change("hSCSDIndicator", always);
  t.derive(specs::kCallTypeGroup)
      .change("callTypeLevel1", withText)
      .change("callTypeLevel2", withText);
}

void deriveCharges(ReleaseTables& t) {
  t.derive(specs::kChargeInformation)
      .change("chargedItem", always)
      .change("exchangeRateCode", codeReference(Cond::Empty, checkExchangeRateCode));
  t.derive(specs::kChargeDetail)
      .change("chargeType", always)
      .change("chargeDetailTimeStamp", keeping(keepChargeDetail));
  t.derive(specs::kDiscountInformation).change("discountCode", [](ChildSpec& r) {
    codeReference(Cond::M, checkEventDiscountCode)(r);
    r.row = true;
  });
}

void deriveServices(ReleaseTables& t) {
  t.derive(specs::kThirdPartyInformation)
      .change("thirdPartyNumber",
              [](ChildSpec& r) {
                ruleOf<tap312::validateBCD>(r);
                r.when = RuleWhen::Always;
                r.ruleCodes = "se10";
              })
      .change("clirIndicator", always);
  t.derive(specs::kThreeGcamelDestination).change("camelDestinationNumber", always);
  t.derive(specs::kCamelServiceUsed)
      .change("camelServiceLevel", always)
      .change("camelServiceKey",
              [](ChildSpec& r) {
                r.when = RuleWhen::Always;
                r.missing = "wa33";
              })
      .change("defaultCallHandling",
              [](ChildSpec& r) {
                r.cond = Cond::M;
                r.when = RuleWhen::Always;
              })
      .change("exchangeRateCode", codeReference(Cond::Empty, checkExchangeRateCode))
      .missing(Missing::AlsoEmpty);
  t.derive(specs::kSupplServiceUsed)
      .change("supplServiceCode", noRule)
      .change("supplServiceActionCode", condM)
      .change("chargingTimeStamp", keeping(keepCharging));
  t.derive(identificationPair("ChargedPartyIdentification"))
      .change("chargedPartyIdentifier", condEmpty);
  t.derive(specs::kContentServiceUsed).change("transactionShortDescription", noRule);
  t.derive(specs::kLocationServiceUsage).change("chargingTimeStamp", keeping(keepCharging));
}

void deriveRap(ReleaseTables& t) {
  t.derive(specs::kRapBatchControlInfo)
      .change("sender", always)
      .change("recipient", always)
      .change("fileTypeIndicator", condM)
      .change("roamingPartner", condM);
  t.derive(specs::kFatalReturn).change("fileSequenceNumber", noRule);
  t.derive(specs::kAcknowledgement).change("sender", always).change("recipient", noRule);
}

}  // namespace

void deriveTables(ReleaseTables& tables) {
  deriveHeaders(tables);
  deriveAccounting(tables);
  deriveCallParts(tables);
  deriveCharges(tables);
  deriveServices(tables);
  deriveRap(tables);
}

}  // namespace qv::codec::tap311
