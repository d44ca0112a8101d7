#include "codec/tap312/asntags.hpp"

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include <asn_application.h>
#include <ber_tlv_tag.h>

#include "codec/tap312/filler.hpp"

namespace qv::codec::enc {
namespace {

// Names that recur in the call-event blocks.
const char* const kFrameNames[] = {
    "localTimeStamp", "utcTimeOffsetCode", "utcTimeOffset", "rapFileSequenceNumber",
    "OperatorSpecInformation", "operatorSpecInformation", "transferBatch", "callEventDetails",
    nullptr};
const char* const kSubscriberNames[] = {
    "chargeableSubscriber", "simChargeableSubscriber", "minChargeableSubscriber", "imsi",
    "msisdn", "min", "mdn", nullptr};
const char* const kLocationNames[] = {
    "networkLocation", "homeLocationInformation", "geographicalLocation", "homeBid",
    "homeLocationDescription", "servingNetwork", "servingBid", "servingLocationDescription",
    "locationArea", "cellId", nullptr};
const char* const kEquipmentNames[] = {"equipmentIdentifier", "imei", "esn", nullptr};
const char* const kChargeNames[] = {
    "chargedItem", "exchangeRateCode", "callTypeGroup", "chargeDetailList", "ChargeDetail",
    "taxInformation", "TaxInformation", "discountInformation", "callTypeLevel1",
    "callTypeLevel2", "callTypeLevel3", "chargeType", "charge", "chargeableUnits",
    "chargedUnits", "chargeDetailTimeStamp", "taxCode", "taxValue", "taxableAmount",
    "discountCode", "discount", "discountableAmount", nullptr};
const char* const kCamelNames[] = {
    "camelServiceUsed", "camelServiceLevel", "camelServiceKey", "defaultCallHandling",
    "camelInvocationFee", "threeGcamelDestination", "cseInformation", "camelDestinationNumber",
    "gprsDestination", "accessPointNameNI", "accessPointNameOI", nullptr};
const char* const kBasicServiceNames[] = {
    "basicServiceUsedList", "BasicServiceUsed", "basicService", "chargingTimeStamp",
    "chargeInformationList", "ChargeInformation", "hSCSDIndicator", "serviceCode",
    "transparencyIndicator", "fnur", "userProtocolIndicator", "guaranteedBitRate",
    "maximumBitRate", "teleServiceCode", "bearerServiceCode", nullptr};

// The names each block adds to its groups.
const char* const kBlock0[] = {
    "notification", "sender", "recipient", "fileSequenceNumber", "rapFileSequenceNumber",
    "fileCreationTimeStamp", "fileAvailableTimeStamp", "transferCutOffTimeStamp",
    "localTimeStamp", "utcTimeOffsetCode", "utcTimeOffset", "specificationVersionNumber",
    "releaseVersionNumber", "fileTypeIndicator", "OperatorSpecInformation",
    "operatorSpecInformation",
    nullptr};
const char* const kBlock1[] = {
    "transferBatch", "batchControlInfo", "accountingInfo", "networkInfo",
    "messageDescriptionInfo", "callEventDetails", "auditControlInfo",
    nullptr};
const char* const kBlock2[] = {
    "batchControlInfo", "sender", "recipient", "fileSequenceNumber", "fileCreationTimeStamp",
    "transferCutOffTimeStamp", "fileAvailableTimeStamp", "localTimeStamp", "utcTimeOffsetCode",
    "utcTimeOffset", "specificationVersionNumber", "releaseVersionNumber", "fileTypeIndicator",
    "rapFileSequenceNumber", "OperatorSpecInformation", "operatorSpecInformation",
    "transferBatch",
    nullptr};
const char* const kBlock3[] = {
    "accountingInfo", "taxCode", "taxType", "taxRate", "chargeType", "taxIndicator",
    "fixedDiscountValue", "discountRate", "discountCode", "discountApplied",
    "exchangeRateCode", "numberOfDecimalPlaces", "exchangeRate", "Taxation", "taxation",
    "Discounting", "discounting", "localCurrency", "tapCurrency", "CurrencyConversion",
    "currencyConversionInfo", "tapDecimalPlaces", "transferBatch",
    nullptr};
const char* const kBlock4[] = {
    "networkInfo", "utcTimeOffsetCode", "utcTimeOffset", "recEntityCode", "recEntityType",
    "recEntityId", "utcTimeOffsetInfo", "UtcTimeOffsetInfo", "recEntityInfo",
    "RecEntityInformation", "transferBatch",
    nullptr};
const char* const kBlock5[] = {
    "messageDescriptionInfo", "MessageDescriptionInformation", "messageDescriptionCode",
    "messageDescription", "transferBatch",
    nullptr};
const char* const kBlock7[] = {
    "mobileOriginatedCall", "basicCallInformation", "locationInformation", "supplServiceCode",
    "thirdPartyInformation", "destination", "destinationNetwork", "callEventStartTimeStamp",
    "totalCallEventDuration", "simToolkitIndicator", "causeForTerm", "calledNumber",
    "dialledDigits", "calledPlace", "calledRegion", "sMSDestinationNumber", "recEntityCode",
    "callReference", "thirdPartyNumber", "clirIndicator",
    nullptr};
const char* const kBlock8[] = {
    "mobileTerminatedCall", "basicCallInformation", "locationInformation", "callOriginator",
    "originatingNetwork", "callEventStartTimeStamp", "totalCallEventDuration",
    "simToolkitIndicator", "causeForTerm", "callingNumber", "clirIndicator", "sMSOriginator",
    "recEntityCode", "callReference",
    nullptr};
const char* const kBlock9[] = {
    "gprsCall", "gprsBasicCallInformation", "gprsLocationInformation", "gprsServiceUsed",
    "gprsChargeableSubscriber", "callEventStartTimeStamp", "totalCallEventDuration",
    "causeForTerm", "partialTypeIndicator", "pDPContextStartTimestamp",
    "networkInitPDPContext", "chargingId", "pdpAddress", "networkAccessIdentifier",
    "gprsNetworkLocation", "homeLocationInformation", "geographicalLocation", "homeBid",
    "homeLocationDescription", "servingNetwork", "servingBid", "servingLocationDescription",
    "locationArea", "cellId", "recEntity", "RecEntityCode", "iMSSignallingContext",
    "dataVolumeIncoming", "dataVolumeOutgoing", "chargeInformationList", "ChargeInformation",
    nullptr};
const char* const kBlock10[] = {
    "supplServiceEvent", "locationInformation", "recEntityCode", "callReference",
    "supplServiceUsed", "supplServiceCode", "supplServiceActionCode", "ssParameters",
    "chargingTimeStamp", "chargeInformation", "basicServiceCodeList", "basicServiceCode",
    "teleServiceCode", "bearerServiceCode",
    nullptr};
const char* const kBlock11[] = {
    "serviceCentreUsage", "basicInformation", "servingNetwork", "recEntityCode",
    "chargeInformation", "scuChargeType", "scuTimeStamps", "messageStatus", "priorityCode",
    "distanceChargeBandCode", "messageType", "messageDescriptionCode", "depositTimeStamp",
    "completionTimeStamp", "chargingPoint", "chargeableSubscriber", "chargedPartyStatus",
    "nonChargedNumber", "clirIndicator", "originatingNetwork", "destinationNetwork",
    "gsmChargeableSubscriber", "minChargeableSubscriber", "imsi", "msisdn", "min", "mdn",
    nullptr};
const char* const kBlock12[] = {
    "contentTransaction", "contentTransactionBasicInfo", "chargedPartyInformation",
    "servingPartiesInformation", "contentServiceUsed", "ContentServiceUsed",
    "orderPlacedTimeStamp", "requestedDeliveryTimeStamp", "actualDeliveryTimeStamp",
    "totalTransactionDuration", "transactionStatus", "chargedPartyIdList",
    "ChargedPartyIdentification", "chargedPartyHomeIdList", "ChargedPartyHomeIdentification",
    "chargedPartyLocationList", "ChargedPartyLocation", "chargedPartyEquipment",
    "chargedPartyIdType", "chargedPartyIdentifier", "homeIdType", "homeIdentifier",
    "locationIdType", "locationIdentifier", "equipmentIdType", "equipmentId",
    "contentProviderName", "contentProviderIdList", "ContentProvider",
    "internetServiceProviderIdList", "InternetServiceProvider", "networkList", "Network",
    "contentProviderIdType", "contentProviderIdentifier", "ispIdType", "ispIdentifier",
    "networkIdType", "networkIdentifier", "contentTransactionCode", "contentTransactionType",
    "objectType", "transactionDescriptionSupp", "transactionShortDescription",
    "transactionDetailDescription", "transactionIdentifier", "transactionAuthCode",
    "dataVolumeIncoming", "dataVolumeOutgoing", "totalDataVolume", "chargeRefundIndicator",
    "contentChargingPoint", "chargeInformationList", "ChargeInformation",
    "advisedChargeInformation", "paidIndicator", "paymentMethod", "advisedChargeCurrency",
    "advisedCharge", "commission",
    nullptr};
const char* const kBlock13[] = {
    "locationService", "recEntityCode", "callReference", "trackingCustomerInformation",
    "lCSSPInformation", "trackedCustomerInformation", "locationServiceUsage",
    "trackingCustomerIdList", "TrackingCustomerIdentification", "trackingCustomerHomeIdList",
    "TrackingCustomerHomeId", "trackingCustomerLocList", "TrackingCustomerLocation",
    "trackingCustomerEquipment", "customerIdType", "customerIdentifier", "homeIdType",
    "homeIdentifier", "locationIdType", "locationIdentifier", "equipmentIdType", "equipmentId",
    "lCSSPIdentificationList", "LCSSPIdentification", "iSPList", "InternetServiceProvider",
    "networkList", "Network", "ispIdType", "ispIdentifier", "networkIdType",
    "networkIdentifier", "contentProviderIdType", "contentProviderIdentifier",
    "trackedCustomerIdList", "TrackedCustomerIdentification", "trackedCustomerHomeIdList",
    "TrackedCustomerHomeId", "trackedCustomerLocList", "TrackedCustomerLocation",
    "trackedCustomerEquipment", "lCSQosRequested", "lCSQosDelivered", "chargingTimeStamp",
    "chargeInformationList", "ChargeInformation", "lCSRequestTimestamp",
    "horizontalAccuracyRequested", "verticalAccuracyRequested", "responseTimeCategory",
    "trackingPeriod", "trackingFrequency", "lCSTransactionStatus",
    "horizontalAccuracyDelivered", "verticalAccuracyDelivered", "responseTime",
    "positioningMethod", "ageOfLocation",
    nullptr};
const char* const kBlock15[] = {
    "auditControlInfo", "OperatorSpecInformation", "operatorSpecInformation", "localTimeStamp",
    "utcTimeOffsetCode", "utcTimeOffset", "earliestCallTimeStamp", "latestCallTimeStamp",
    "totalCharge", "totalChargeRefund", "totalTaxRefund", "totalTaxValue",
    "totalDiscountValue", "totalDiscountRefund", "totalAdvisedChargeValueList",
    "TotalAdvisedChargeValue", "callEventDetailsCount", "advisedChargeCurrency",
    "totalAdvisedCharge", "totalAdvisedChargeRefund", "totalCommission",
    "totalCommissionRefund", "transferBatch",
    nullptr};
const char* const kBlock16[] = {
    "mobileSession", "mobileSessionService", "chargedParty", "imsi", "msisdn", "publicUserId",
    "homeBid", "homeLocationDescription", "imei", "rapFileSequenceNumber",
    "simToolkitIndicator", "geographicalLocation", "servingNetwork", "servingBid",
    "servingLocationDescription", "locationArea", "cellId", "eventReference",
    "recEntityCodeList", "RecEntityCode", "serviceStartTimestamp", "localTimeStamp",
    "utcTimeOffsetCode", "causeForTerm", "totalCallEventDuration", "nonChargedParty",
    "nonChargedPartyNumber", "nonChargedPublicUserId", "sessionChargeInfoList",
    "SessionChargeInformation", "chargedItem", "exchangeRateCode", "callTypeGroup",
    "callTypeLevel1", "callTypeLevel2", "callTypeLevel3", "chargeDetailList", "ChargeDetail",
    "chargeType", "charge", "chargeableUnits", "chargedUnits", "chargeDetailTimeStamp",
    "taxInformationList", "TaxInformation", "taxCode", "taxValue", "taxableAmount",
    "OperatorSpecInformation", "operatorSpecInformation",
    nullptr};
const char* const kBlock17[] = {
    "messagingEvent", "messagingEventService", "chargedParty", "imsi", "msisdn",
    "publicUserId", "homeBid", "homeLocationDescription", "imei", "rapFileSequenceNumber",
    "simToolkitIndicator", "geographicalLocation", "servingNetwork", "servingBid",
    "servingLocationDescription", "locationArea", "cellId", "eventReference",
    "recEntityCodeList", "RecEntityCode", "networkElementList", "NetworkElement",
    "elementType", "elementId", "serviceStartTimestamp", "localTimeStamp", "utcTimeOffsetCode",
    "nonChargedParty", "nonChargedPartyNumber", "nonChargedPublicUserId",
    "sessionChargeInfoList", "exchangeRateCode", "callTypeGroup", "callTypeLevel1",
    "callTypeLevel2", "callTypeLevel3", "charge", "taxInformationList", "TaxInformation",
    "taxCode", "taxValue", "taxableAmount", "OperatorSpecInformation",
    "operatorSpecInformation",
    nullptr};

const char* const kFallbackNames[] = {"transferBatch", "callEventDetails", nullptr};

struct Block {
  int number;
  const char* const* own;
  std::initializer_list<const char* const*> groups;
};

const Block kBlocks[] = {
    {0, kBlock0, {}},
    {1, kBlock1, {}},
    {2, kBlock2, {}},
    {3, kBlock3, {}},
    {4, kBlock4, {}},
    {5, kBlock5, {}},
    {7, kBlock7, {kFrameNames, kSubscriberNames, kLocationNames, kEquipmentNames, kChargeNames,
                  kCamelNames, kBasicServiceNames}},
    {8, kBlock8, {kFrameNames, kSubscriberNames, kLocationNames, kEquipmentNames, kChargeNames,
                  kCamelNames, kBasicServiceNames}},
    {9, kBlock9, {kFrameNames, kSubscriberNames, kEquipmentNames, kChargeNames, kCamelNames}},
    {10, kBlock10, {kFrameNames, kSubscriberNames, kLocationNames, kEquipmentNames, kChargeNames}},
    {11, kBlock11, {kFrameNames, kChargeNames}},
    {12, kBlock12, {kFrameNames, kChargeNames}},
    {13, kBlock13, {kFrameNames, kChargeNames}},
    {15, kBlock15, {}},
    {16, kBlock16, {}},
    {17, kBlock17, {}},
};

const int kBlockNumbers[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, -1};

// Names whose type is not the name with its first letter in upper case.
struct TypeException {
  const char* name;
  std::initializer_list<int> blocks;  // empty: every block and the fallback
  const char* type;
};

const TypeException kTypeExceptions[] = {
    {"operatorSpecInformation", {}, "OperatorSpecInfoList"},
    {"messageDescriptionInfo", {}, "MessageDescriptionInfoList"},
    {"callEventDetails", {}, "CallEventDetailList"},
    {"taxation", {}, "TaxationList"},
    {"discounting", {}, "DiscountingList"},
    {"currencyConversionInfo", {}, "CurrencyConversionList"},
    {"utcTimeOffsetInfo", {}, "UtcTimeOffsetInfoList"},
    {"recEntityInfo", {}, "RecEntityInfoList"},
    {"basicCallInformation", {7}, "MoBasicCallInformation"},
    {"basicCallInformation", {8}, "MtBasicCallInformation"},
    {"equipmentIdentifier", {}, "ImeiOrEsn"},
    {"serviceCode", {}, "BasicServiceCode"},
    {"taxInformation", {}, "TaxInformationList"},
    {"defaultCallHandling", {}, "DefaultCallHandlingIndicator"},
    {"recEntity", {}, "RecEntityCodeList"},
    {"basicInformation", {}, "ScuBasicInformation"},
    {"chargeableSubscriber", {11}, "ScuChargeableSubscriber"},
    {"contentServiceUsed", {}, "ContentServiceUsedList"},
};

std::string typeNameFor(const char* name, int block) {
  for (const TypeException& e : kTypeExceptions) {
    if (std::strcmp(e.name, name) != 0) continue;
    if (e.blocks.size() == 0) return e.type;
    for (int b : e.blocks)
      if (b == block) return e.type;
  }
  std::string type = name;
  if (!type.empty() && type[0] >= 'a' && type[0] <= 'z') type[0] = char(type[0] - 'a' + 'A');
  return type;
}

// The number behind "APPLICATION " in the tag printer's text of the type's
// outermost tag; "" when the type has no tag, `warn` when it is of another class.
std::string tagNumberOf(const std::string& typeName, bool& warn) {
  asn_TYPE_descriptor_t* td = typeByName(typeName);
  if (!td || td->tags_count < 1) return "";
  std::string printed = ber_tlv_tag_string(td->tags[0]);
  size_t a = printed.find('A');
  if (a == std::string::npos) {
    warn = true;
    return "";
  }
  size_t start = a + 12;
  size_t end = printed.find(']', start);
  if (start >= printed.size()) return "";
  return printed.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool listHolds(const char* const* list, const std::string& name) {
  for (; *list; ++list)
    if (name == *list) return true;
  return false;
}

const Block* blockOf(int number) {
  for (const Block& b : kBlocks)
    if (b.number == number) return &b;
  return nullptr;
}

bool blockHolds(const Block& b, const std::string& name) {
  if (listHolds(b.own, name)) return true;
  for (const char* const* g : b.groups)
    if (listHolds(g, name)) return true;
  return false;
}

void printWarning(const std::string& name) {
  std::printf("\nWarning: Invalid tag value for element %s\n", name.c_str());
}

}  // namespace

std::string getTag(const std::string& name, int baseBlock) {
  // The answers depend only on the generated tables: kept once looked up.
  static std::map<std::pair<int, std::string>, std::pair<std::string, bool>> known;
  const Block* block = blockOf(baseBlock);
  int key = block ? baseBlock : -1;
  auto hit = known.find({key, name});
  if (hit == known.end()) {
    bool listed = block ? blockHolds(*block, name) : listHolds(kFallbackNames, name);
    bool warn = false;
    std::string tag = listed ? tagNumberOf(typeNameFor(name.c_str(), key), warn) : "";
    hit = known.emplace(std::make_pair(key, name), std::make_pair(tag, warn)).first;
  }
  if (!block || hit->second.second) printWarning(name);
  return hit->second.first;
}

const int* tagBlockNumbers() { return kBlockNumbers; }

std::vector<std::string> tagBlockNames(int baseBlock) {
  std::vector<std::string> names;
  auto add = [&](const char* const* list) {
    for (; *list; ++list) names.emplace_back(*list);
  };
  const Block* b = blockOf(baseBlock);
  if (!b) {
    add(kFallbackNames);
    return names;
  }
  add(b->own);
  for (const char* const* g : b->groups) add(g);
  return names;
}

}  // namespace qv::codec::enc
