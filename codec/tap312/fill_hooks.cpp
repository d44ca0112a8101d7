#include "codec/tap312/fill_hooks.hpp"

#include <cstring>
#include <unordered_map>

#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc {
namespace {

// Call events whose own path item names their occurrence ("idx").
const char* const kOccurrenceTypes[] = {
    "MobileOriginatedCall", "MobileTerminatedCall", "SupplServiceEvent", "ServiceCentreUsage",
    "GprsCall",             "ContentTransaction",   "LocationService",
};

struct RuleEntry {
  const char* parent;  // nullptr: any parent
  const char* component;
  ComponentRule rule;
};

constexpr ComponentRule kNoDetail{Detail::None, false, false, false, false};

constexpr ComponentRule kWithOwnItem{};
constexpr ComponentRule kChoiceWithChildren{Detail::WithoutOwnItem, true, false, false, false};
constexpr ComponentRule kWithoutOwnItem{Detail::WithoutOwnItem, false, false, false, false};

// First match wins: specific parents before the rule for any parent.
const RuleEntry kComponentRules[] = {
    // Operator notes make error details only in these events.
    {"ServiceCentreUsage", "operatorSpecInformation", kWithOwnItem},
    {"MobileSession", "operatorSpecInformation", kWithOwnItem},
    {"MessagingEvent", "operatorSpecInformation", kWithOwnItem},
    {nullptr, "operatorSpecInformation", kNoDetail},
    // Lists whose own flags make no error detail (their members' do).
    {"AccountingInfo", "taxation", kNoDetail},
    {"AccountingInfo", "discounting", kNoDetail},
    {"AccountingInfo", "currencyConversionInfo", kNoDetail},
    {"NetworkInfo", "utcTimeOffsetInfo", kNoDetail},
    {"NetworkInfo", "recEntityInfo", kNoDetail},
    {"ChargeInformation", "chargeDetailList", kNoDetail},
    {"ChargeInformation", "taxInformation", kNoDetail},
    {"GprsNetworkLocation", "recEntity", kNoDetail},
    {"GprsServiceUsed", "chargeInformationList", kNoDetail},
    {"ContentTransaction", "contentServiceUsed", kNoDetail},
    {"ChargedPartyInformation", "chargedPartyIdList", kNoDetail},
    {"ChargedPartyInformation", "chargedPartyHomeIdList", kNoDetail},
    {"ChargedPartyInformation", "chargedPartyLocationList", kNoDetail},
    {"ServingPartiesInformation", "contentProviderIdList", kNoDetail},
    {"ServingPartiesInformation", "internetServiceProviderIdList", kNoDetail},
    {"ServingPartiesInformation", "networkList", kNoDetail},
    {"ContentServiceUsed", "chargeInformationList", kNoDetail},
    {"TrackingCustomerInformation", "trackingCustomerIdList", kNoDetail},
    {"TrackingCustomerInformation", "trackingCustomerHomeIdList", kNoDetail},
    {"TrackingCustomerInformation", "trackingCustomerLocList", kNoDetail},
    {"TrackedCustomerInformation", "trackedCustomerIdList", kNoDetail},
    {"TrackedCustomerInformation", "trackedCustomerHomeIdList", kNoDetail},
    {"TrackedCustomerInformation", "trackedCustomerLocList", kNoDetail},
    {"LCSSPInformation", "lCSSPIdentificationList", kNoDetail},
    {"LCSSPInformation", "iSPList", kNoDetail},
    {"LCSSPInformation", "networkList", kNoDetail},
    {"LocationServiceUsage", "chargeInformationList", kNoDetail},
    // CHOICE components: no path item of their own; some are left out when empty.
    {nullptr, "discountApplied", kChoiceWithChildren},
    {nullptr, "chargeableSubscriber", kChoiceWithChildren},
    {nullptr, "equipmentIdentifier", kChoiceWithChildren},
    {"SupplServiceUsed", "basicServiceCodeList", kWithoutOwnItem},
    {"ErrorContext", "pathItemId", {Detail::WithOwnItem, false, true, false, false}},
    // A batch without call events decodes with an inserted, empty list.
    {"TransferBatch", "callEventDetails", {Detail::WithOwnItem, false, false, true, false}},
    {"RapAuditControlInfo", "totalSevereReturnTax", {Detail::None, false, false, false, true}},
};

struct HookEntry {
  const char* type;
  TypeHook hook;
};

const HookEntry kTypeHooks[] = {
    {"OperatorSpecInfoList", fillOperatorSpecInfoList},
    {"OperatorSpecList", fillOperatorSpecInfoList},
    {"NetworkInfo", fillNetworkInfo},
    {"MessageDescriptionInfoList", fillMessageDescriptionInfoList},
    {"CallEventDetailList", fillCallEventDetailList},
    {"ReturnDetailList", fillReturnDetailList},
    {"TransferBatchError", fillErrorBlock},
    {"NotificationError", fillErrorBlock},
    {"BatchControlError", fillErrorBlock},
    {"AccountingInfoError", fillErrorBlock},
    {"NetworkInfoError", fillErrorBlock},
    {"MessageDescriptionError", fillErrorBlock},
    {"AuditControlInfoError", fillErrorBlock},
    {"SevereReturn", fillSevereReturn},
    {"RapAuditControlInfo", fillRapAuditControlInfo},
    {"ChargeInformation", fillChargeInformation},
    {"SessionChargeInformation", fillChargeInformation},
    {"ChargeDetail", fillChargeDetail},
    {"TaxInformation", fillTaxInformation},
    {"DiscountInformation", fillDiscountInformation},
    {"CamelServiceUsed", fillCamelServiceUsed},
    {"ContentServiceUsed", fillContentServiceUsed},
    {"AdvisedChargeInformation", fillAdvisedChargeInformation},
    {"BasicServiceCodeList", fillBasicServiceCodeList},
    {"BasicService", fillBasicService},
    {"RecEntityCodeList", fillRecEntityCodeList},
    {"AuditControlInfo", fillAuditControlInfo},
    {"TotalAdvisedChargeValue", fillTotalAdvisedChargeValue},
};

bool named(asn_TYPE_descriptor_t* td, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (std::strcmp(td->name, names[i]) == 0) return true;
  return false;
}

}  // namespace

bool derivesFrom(asn_TYPE_descriptor_t* td, const char* typeName) {
  asn_TYPE_descriptor_t* base = typeByName(typeName);
  if (!base) return false;
  formOf(td);
  formOf(base);
  return td == base || (td->elements && td->elements == base->elements);
}

namespace {

ComponentRule lookUpRule(asn_TYPE_descriptor_t* parent, const asn_TYPE_member_t& member) {
  for (const RuleEntry& e : kComponentRules) {
    if (std::strcmp(e.component, member.name) != 0) continue;
    if (!e.parent || std::strcmp(e.parent, parent->name) == 0) return e.rule;
  }
  // A CHOICE adds no level: its element's details come without an item of its own.
  if (formOf(member.type) == Form::Choice) return kWithoutOwnItem;
  return ComponentRule{};
}

}  // namespace

ComponentRule componentRule(asn_TYPE_descriptor_t* parent, const asn_TYPE_member_t& member) {
  // A member belongs to one parent type: its rule is looked up once.
  static std::unordered_map<const asn_TYPE_member_t*, ComponentRule> known;
  auto hit = known.find(&member);
  if (hit == known.end()) hit = known.emplace(&member, lookUpRule(parent, member)).first;
  return hit->second;
}

TypeHook hookFor(asn_TYPE_descriptor_t* td) {
  static std::unordered_map<const asn_TYPE_descriptor_t*, TypeHook> known;
  auto hit = known.find(td);
  if (hit != known.end()) return hit->second;
  TypeHook hook = nullptr;
  for (const HookEntry& e : kTypeHooks)
    if (std::strcmp(e.type, td->name) == 0) hook = e.hook;
  if (!hook && derivesFrom(td, "DateTime")) hook = setDateTime;
  known.emplace(td, hook);
  return hook;
}

bool ownItemHasOccurrence(asn_TYPE_descriptor_t* td) {
  return named(td, kOccurrenceTypes, std::size(kOccurrenceTypes));
}

}  // namespace qv::codec::enc
