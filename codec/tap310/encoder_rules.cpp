#include "codec/tap310/encoder_rules.hpp"

#include "codec/tap310/encoder_hooks.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc::tap310 {
namespace {

void fillNotification(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const ErrorContext&, int) {
  // A notification's paths start with the transfer batch it stands for.
  ErrorContext ctx;
  if (f.rapMode()) ctx.push_back(getContext(f.state(), "transferBatch", 1));
  f.fillSequence(td, el, value, ctx, 1);
}

constexpr ComponentRule kNoDetail{Detail::None, false, false, false};
constexpr ComponentRule kWithOwnItem{};

// Lists whose own flags make no error detail in release 3.10 (their members' do).
const ComponentRuleEntry kListsWithoutDetail[] = {
    {"MobileOriginatedCall", "basicServiceUsedList", kNoDetail},
    {"MobileOriginatedCall", "supplServiceUsedList", kNoDetail},
    {"MobileOriginatedCall", "valueAddedServiceUsedList", kNoDetail},
    {"MobileTerminatedCall", "basicServiceUsedList", kNoDetail},
    {"MobileTerminatedCall", "supplServiceUsedList", kNoDetail},
    {"MobileTerminatedCall", "valueAddedServiceUsedList", kNoDetail},
    {"GprsCall", "valueAddedServiceUsedList", kNoDetail},
    {"BasicServiceUsed", "chargeInformationList", kNoDetail},
    {"BasicHSCSDParameters", "channelCodingAcceptableList", kNoDetail},
    {"HSCSDInformation", "hSCSDParameterModificationList", kNoDetail},
    {"CamelServiceUsed", "camelModificationList", kNoDetail},
    {"GprsDestination", "remotePdpAddressList", kNoDetail},
    {"GprsServiceUsed", "gprsServiceUsageList", kNoDetail},
    {"NetworkInfo", "calledNumAnalysis", kNoDetail},
    {"CalledNumAnalysis", "countryCodeTable", kNoDetail},
    {"CalledNumAnalysis", "iacTable", kNoDetail},
    {"AuditControlInfo", "totalChargeValueList", kNoDetail},
    {"AuditControlInfo", "totalAdvisedChargeValueList", kNoDetail},
    // The service centre's operator notes make none either (3.12: they do).
    {"ServiceCentreUsage", "operatorSpecInformation", kNoDetail},
};

}  // namespace

void applyReleaseRules(EncoderTables& t) {
  removeEventBlock(t, "mobileSession");
  removeEventBlock(t, "messagingEvent");
  t.eventBlocks.push_back({"valueAddedService", 14});
  t.occurrenceTypes.push_back("ValueAddedService");
  t.errorBlocks.push_back({"VASInformationError", 6, BlockContext::Own, false});
  setTypeHook(t, "VASInformationError", fillErrorBlock);
  setTypeHook(t, "VasInfoList", fillVasInformationList);
  setTypeHook(t, "TotalChargeValue", fillTotalChargeValue);
  setTypeHook(t, "Notification", fillNotification);
  // A GPRS location's recording entities are reported: the list with its
  // own item, each code with its own item below it (the list walk).
  removeTypeHook(t, "RecEntityCodeList");
  addComponentRule(t, {"GprsNetworkLocation", "recEntity", kWithOwnItem});
  // Every code of a basic service's service code is reported.
  t.everyServiceCodeReported = true;
  for (const ComponentRuleEntry& rule : kListsWithoutDetail) addComponentRule(t, rule);
  // The module does not mark the audit stamps' offsets mandatory.
  t.auditStampOffsetRequired = false;
}

}  // namespace qv::codec::enc::tap310
