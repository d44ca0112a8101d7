#include "codec/tap_early/encoder_rules.hpp"

#include "codec/tap310/encoder_hooks.hpp"
#include "codec/tap312/fill_hooks.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc::early {
namespace {

constexpr ComponentRule kNoDetail{Detail::None, false, false, false, false};
constexpr ComponentRule kChoiceWithChildren{Detail::WithoutOwnItem, true, false, false, false};

// Lists whose own flags make no error detail (their members' do).
const ComponentRuleEntry kListsWithoutDetail[] = {
    {"MobileOriginatedCall", "basicServiceUsedList", kNoDetail},
    {"MobileOriginatedCall", "supplServiceUsedList", kNoDetail},
    {"MobileOriginatedCall", "valueAddedServiceUsedList", kNoDetail},
    {"MobileTerminatedCall", "basicServiceUsedList", kNoDetail},
    {"MobileTerminatedCall", "supplServiceUsedList", kNoDetail},
    {"MobileTerminatedCall", "valueAddedServiceUsedList", kNoDetail},
    {"BasicServiceUsed", "chargeInformationList", kNoDetail},
    {"BasicHSCSDParameters", "channelCodingsAcceptable", kNoDetail},
    {"HSCSDInformation", "hSCSDParameterModificationList", kNoDetail},
    {"CamelServiceUsed", "camelModificationList", kNoDetail},
    {"GprsDestination", "remotePdpAddressList", kNoDetail},
    {"AccountingInfo", "currencyConversion", kNoDetail},
    {"NetworkInfo", "calledNumAnalysis", kNoDetail},
    {"CalledNumAnalysis", "countryCodeTable", kNoDetail},
    {"CalledNumAnalysis", "iacTable", kNoDetail},
    {"AuditControlInfo", "totalChargeValueList", kNoDetail},
    // The service centre's operator notes make none either (3.12: they do).
    {"ServiceCentreUsage", "operatorSpecInformation", kNoDetail},
};

// Untagged CHOICE components: left out when their element is empty.
const ComponentRuleEntry kChoices[] = {
    {nullptr, "imeiOrEsn", kChoiceWithChildren},
    {nullptr, "threeGcamelDestination", kChoiceWithChildren},
    {nullptr, "dualServiceRequested", kChoiceWithChildren},
    {nullptr, "qosRequested", kChoiceWithChildren},
    {nullptr, "qosUsed", kChoiceWithChildren},
    {nullptr, "recEntityId", kChoiceWithChildren},
    {"SupplServiceUsed", "basicServiceCodeList", kChoiceWithChildren},
};

// A GPRS call's chargeable subscriber adds no path item and no level of its
// own: its items are reported one level below the basic call information.
void fillGprsChargeableSubscriber(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                                  void* value, const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    const ComponentRule rule = componentRule(td, m);
    if (rule.ignored || (rule.omitWithoutChildNode && !child.FirstChild())) return true;
    f.fillComponent(td, m, child, value, ctx, level);
    if (f.rapMode() && rule.detail != Detail::None)
      addErrorDetail(f.state(), child, ctx, level, rule.detail == Detail::WithOwnItem);
    return true;
  });
}

}  // namespace

void applyEarlyReleaseRules(EncoderTables& t) {
  t.eventBlocks.push_back({"valueAddedService", 14});
  t.occurrenceTypes.push_back("ValueAddedService");
  t.errorBlocks.push_back({"VASInformationError", 6, BlockContext::Own, false});
  setTypeHook(t, "VASInformationError", fillErrorBlock);
  // Both header tables start each definition's path anew, its occurrence
  // the definition's "id" plus one.
  setTypeHook(t, "VasInfo", tap310::fillVasInformationList);
  setTypeHook(t, "MessageDescriptionInfo", tap310::fillVasInformationList);
  setTypeHook(t, "TotalChargeValue", tap310::fillTotalChargeValue);
  setTypeHook(t, "GprsChargeableSubscriber", fillGprsChargeableSubscriber);
  // Each recording entity code of a GPRS location is reported with its own
  // item below the list's (the list walk); the list's own flags are not.
  removeTypeHook(t, "RecEntityCodeList");
  for (const ComponentRuleEntry& rule : kListsWithoutDetail) addComponentRule(t, rule);
  for (const ComponentRuleEntry& rule : kChoices) addComponentRule(t, rule);
  // The charged item and charge type are kept in copies of 12 characters: a
  // longer text is refused rather than cut.
  t.chargeTypeWidth = 12;
  // An optional CHOICE that names no alternative is left out with a console
  // line instead of failing the whole file's DER.
  t.choiceWithoutAlternativeLeftOut = true;
  t.printsReturnDetailCount = true;
}

}  // namespace qv::codec::enc::early
