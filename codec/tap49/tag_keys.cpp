// The tag table's keys of releases 3.04 and 3.09: the names each block
// context resolves, read from the module below the block's root type (as
// the 3.10 table is), with the names the table leaves out or adds, and the
// names whose tag is not that of the type their name gives. Besides the
// module's names of the header lists' members (TaxRateDefinition ...), each
// list's context holds the 3.10 name of its members (Taxation ...).
#include "codec/tap49/tag_keys.hpp"

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "codec/tap310/tag_walk.hpp"
#include "codec/tap_early/tag_rules.hpp"

namespace qv::codec::enc::tap49 {
namespace {

// The charge details of a content transaction's charges have no keys there.
const std::set<std::string> kContentChargeDetails = {"charge",
                                                     "chargeDetailTimeStamp",
                                                     "chargeType",
                                                     "chargeableUnits",
                                                     "chargedUnits",
                                                     "dayCategory",
                                                     "dayCategorySubtype",
                                                     "discount",
                                                     "discountCode",
                                                     "multiRateIndicator",
                                                     "taxCode",
                                                     "taxValue",
                                                     "timeBand",
                                                     "timeBandSubtype"};

const early::KeyBlock kBlocks[] = {
    {{0, "notification", "Notification"}, {"transferBatch"}, {"utcTimeOffsetCode"}},
    {{2, "batchControlInfo", "BatchControlInfo"}, {}, {"utcTimeOffsetCode"}},
    {{3, "accountingInfo", "AccountingInfo"},
     {},
     {"Taxation", "Discounting", "CurrencyConversion"}},
    {{4, "networkInfo", "NetworkInfo"}, {}, {"UtcTimeOffsetInfo", "RecEntityInformation"}},
    {{5, "messageDescriptionInfo", "MessageDescriptionInfo"},
     {},
     {"MessageDescriptionInformation"}},
    {{6, "vasInfo", "VasInfo"}, {}, {"VasInformation"}},
    {{7, "mobileOriginatedCall", "MobileOriginatedCall"},
     {},
     {"camelModif", "channelCodAccept", "utcTimeOffset"}},
    {{8, "mobileTerminatedCall", "MobileTerminatedCall"},
     {},
     {"camelModif", "channelCodAccept", "utcTimeOffset"}},
    {{9, "gprsCall", "GprsCall"},
     {"camelDestination", "camelDestinationNumber", "numberingPlan", "typeOfNumber"},
     {"callReference", "gprsChargeableSubscriber", "recEntityCode", "utcTimeOffset",
      "valueAddedServiceUsed"}},
    {{10, "supplServiceEvent", "SupplServiceEvent"},
     {"OperatorSpecInformation", "clirIndicator", "modificationIndicator", "numberingPlan",
      "thirdPartyNumber", "typeOfNumber"},
     {"utcTimeOffset"}},
    {{11, "serviceCentreUsage", "ServiceCentreUsage"}, {}, {"utcTimeOffset"}},
    {{12, "contentTransaction", "ContentTransaction"}, kContentChargeDetails, {"utcTimeOffset"}},
    {{14, "valueAddedService", "ValueAddedService"},
     {"simChargeableSubscriber"},
     {"utcTimeOffset"}},
    {{15, "auditControlInfo", "AuditControlInfo"}, {}, {"utcTimeOffsetCode"}},
};

// Keys whose tag the table takes from another type than their own name, or
// than the element of that name has: the date-time items stand for the
// date-time group, a list's member name for the member's type, and the
// choices' names for their untagged types.
std::vector<TypeException> givenExceptions() {
  std::vector<TypeException> given;
  for (const char* stamp :
       {"callEventStartTimeStamp", "chargeDetailTimeStamp", "chargingTimeStamp",
        "gprsUsageTimeStamp", "pDPContextStartTimestamp", "modificationTimestamp",
        "completionTimeStamp", "depositTimeStamp", "orderPlacementTimeStamp",
        "requestedDeliveryTimeStamp", "actualDeliveryTimeStamp"})
    given.push_back({stamp, {}, "DateTime"});
  given.push_back({"Taxation", {}, "TaxRateDefinition"});
  given.push_back({"Discounting", {}, "DiscountDefinition"});
  given.push_back({"CurrencyConversion", {}, "ExchangeRateDefinition"});
  given.push_back({"UtcTimeOffsetInfo", {}, "UtcTimeOffsetDefinition"});
  given.push_back({"RecEntityInformation", {}, "RecEntityDefinition"});
  given.push_back({"MessageDescriptionInformation", {}, "MessageDescriptionDefinition"});
  given.push_back({"VasInformation", {}, "VasDefinition"});
  given.push_back({"camelModif", {}, "CamelModification"});
  given.push_back({"channelCodAccept", {}, "ChannelCoding"});
  // The GPRS call's outer chargeable subscriber has a key of its own.
  given.push_back({"chargeableSubscriber", {}, "ChargeableSubscriber"});
  // A value-added service's key list follows the originating call's.
  given.push_back({"basicCallInformation", {6, 7}, "MoBasicCallInformation"});
  given.push_back({"basicCallInformation", {8}, "MtBasicCallInformation"});
  return given;
}

}  // namespace

TagTable tagTable() {
  // The name lists live as long as the tables: they are built once.
  static std::deque<tagwalk::BlockNames> all;
  TagTable tags;
  tags.blocks.push_back({1, tagwalk::walkBatch(all, {"vasInfo"}).list(), {}});
  for (const early::KeyBlock& b : kBlocks)
    tags.blocks.push_back({b.root.number, early::walkedKeys(all, b), {}});
  early::sortBlocks(tags);
  // A name the VAS block does not know is looked up among the originating call's.
  early::blockOf(tags, 6).groups.push_back(early::blockOf(tags, 7).own);
  tags.fallback = tagwalk::kFallbackNames;
  tags.exceptions = givenExceptions();
  early::addModuleExceptions(tags.exceptions);
  tags.unknownContextWarning = "Warning1";
  tags.otherClassWarning = "Warning 2";
  tags.noKeyWarning = "Warning 3";
  tags.fallbackNamesWarn = false;
  return tags;
}

}  // namespace qv::codec::enc::tap49
