// The tag table's keys of releases 3.04 and 3.09: the names each block
// context resolves, spelled as the release's decoded files name them, and
// the names whose tag is not that of the type their name gives. Besides the
// 3.10 names of the header lists' members (Taxation ...), each list's context
// holds the name this release gives its members (TaxRateDefinition ...):
// without it an error path through a definition would carry no tag.
#include "codec/tap49/tag_keys.hpp"

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "codec/tap_early/tag_rules.hpp"

namespace qv::codec::enc::tap49 {
namespace {

const char* const kKeys0[] = {
    "fileAvailableTimeStamp", "fileCreationTimeStamp", "fileSequenceNumber",
    "fileTypeIndicator", "localTimeStamp", "notification", "OperatorSpecInformation",
    "operatorSpecInformation", "rapFileSequenceNumber", "recipient", "releaseVersionNumber",
    "sender", "specificationVersionNumber", "transferCutOffTimeStamp", "utcTimeOffset",
    "utcTimeOffsetCode", nullptr
};
const char* const kKeys1[] = {
    "accountingInfo", "auditControlInfo", "batchControlInfo", "callEventDetails",
    "messageDescriptionInfo", "networkInfo", "transferBatch", nullptr
};
const char* const kKeys3[] = {
    "accountingInfo", "CurrencyConversion", "currencyConversion", "discountApplied",
    "discountCode", "Discounting", "discounting", "discountRate", "exchangeRate",
    "exchangeRateCode", "fixedDiscountValue", "localCurrency", "numberOfDecimalPlaces",
    "tapCurrency", "tapDecimalPlaces", "Taxation", "taxation", "taxCode", "taxRate", "taxType",
    "transferBatch",
    // The list members as the release's decoded files name them.
    "TaxRateDefinition", "DiscountDefinition", "ExchangeRateDefinition", nullptr
};
const char* const kKeys4[] = {
    "CalledNumAnalysis", "calledNumAnalysis", "calledNumAnalysisCode", "CountryCode",
    "countryCodeTable", "gsnaddress", "Iac", "iacTable", "iPTextV4Address", "iPTextV6Address",
    "mscId", "msisdn", "networkInfo", "networkType", "recEntityCode", "recEntityId",
    "recEntityInfo", "RecEntityInformation", "recEntityType", "transferBatch", "utcTimeOffset",
    "utcTimeOffsetCode", "UtcTimeOffsetInfo", "utcTimeOffsetInfo",
    // The list members as the release's decoded files name them.
    "UtcTimeOffsetDefinition", "RecEntityDefinition", nullptr
};
const char* const kKeys5[] = {
    "messageDescription", "messageDescriptionCode", "messageDescriptionInfo",
    "MessageDescriptionInformation", "transferBatch",
    // The list members as the release's decoded files name them.
    "MessageDescriptionDefinition", nullptr
};
const char* const kKeys6[] = {
    "transferBatch", "vasCode", "vasDesc", "vasInfo", "VasInformation", "vasShortDesc",
    // The list members as the release's decoded files name them.
    "VasDefinition", nullptr
};
const char* const kKeys7[] = {
    "accessPointNameNI", "accessPointNameOI", "aiur", "basicCallInformation",
    "basicHSCSDParameters", "basicService", "basicServiceCodeList", "BasicServiceUsed",
    "basicServiceUsedList", "bearerServiceCode", "calledCountryCode", "calledNumAnalysisCode",
    "calledNumber", "calledPlace", "calledRegion", "callEventDetails",
    "callEventStartTimeStamp", "callReference", "callReferenceNumber", "callTypeGroup",
    "callTypeLevel1", "callTypeLevel2", "callTypeLevel3", "camelCallReference",
    "camelChargeInformation", "camelDestination", "camelDestinationNumber",
    "camelInitiatedCFIndicator", "camelModif", "CamelModification", "camelModificationList",
    "camelServerAddress", "camelServiceKey", "camelServiceLevel", "camelServiceUsed",
    "causeForTerm", "cellId", "channelCodAccept", "ChannelCoding", "channelCodingsAcceptable",
    "channelCodingUsed", "charge", "chargeableSubscriber", "chargeableUnits", "ChargeDetail",
    "chargeDetailList", "chargeDetailTimeStamp", "chargedItem", "chargedUnits",
    "ChargeInformation", "chargeInformation", "chargeInformationList", "chargeType",
    "chargingTimeStamp", "clirIndicator", "cseInformation", "dataVolumeReference",
    "dayCategory", "dayCategorySubtype", "defaultCallHandling", "destination",
    "destinationNetwork", "discount", "discountCode", "discountInformation",
    "dualBearerServiceCode", "dualServiceRequested", "dualTeleServiceCode",
    "equipmentInformation", "esn", "exchangeRateCode", "fnur", "fraudMonitorIndicator",
    "geographicalLocation", "gprsDestination", "homeBid", "homeLocationDescription",
    "homeLocationInformation", "hSCSDInformation", "HSCSDParameterModification",
    "hSCSDParameterModificationList", "imei", "imeiOrEsn", "imsi", "initiatingParty",
    "latitude", "localTimeStamp", "locationArea", "locationInformation", "longitude",
    "maxNumberOfChannels", "mdn", "min", "minChargeableSubscriber", "mobileOriginatedCall",
    "mobileStationClassMark", "modificationIndicator", "modificationTimestamp", "mscAddress",
    "msisdn", "multiRateIndicator", "networkLocation", "networkType", "numberingPlan",
    "numberOfChannelsUsed", "OperatorSpecInformation", "operatorSpecInformation",
    "PacketDataProtocolAddress", "radioChannelRequested", "radioChannelUsed",
    "rapFileSequenceNumber", "recEntityCode", "remotePdpAddressList", "serviceCode",
    "servingBid", "servingLocationDescription", "servingNetwork", "simChargeableSubscriber",
    "simToolkitIndicator", "speechVersionRequested", "speechVersionUsed", "ssParameters",
    "supplServiceActionCode", "supplServiceCode", "SupplServiceUsed", "supplServiceUsedList",
    "taxCode", "TaxInformation", "taxInformation", "taxValue", "teleServiceCode",
    "thirdPartyInformation", "thirdPartyNumber", "threeGcamelDestination", "timeBand",
    "timeBandSubtype", "totalCallEventDuration", "transferBatch", "transparencyIndicator",
    "typeOfNumber", "utcTimeOffset", "utcTimeOffsetCode", "ValueAddedServiceUsed",
    "valueAddedServiceUsedList", "vasCode", nullptr
};
const char* const kKeys9[] = {
    "accessPointNameNI", "accessPointNameOI", "allocRetenPriority", "calledCountryCode",
    "callEventDetails", "callEventStartTimeStamp", "callReference", "callReferenceNumber",
    "callTypeGroup", "callTypeLevel1", "callTypeLevel2", "callTypeLevel3", "camelCallReference",
    "camelChargeInformation", "camelInitiatedCFIndicator", "CamelModification",
    "camelModificationList", "camelServerAddress", "camelServiceKey", "camelServiceLevel",
    "camelServiceUsed", "causeForTerm", "cellId", "charge", "chargeableSubscriber",
    "chargeableUnits", "ChargeDetail", "chargeDetailList", "chargeDetailTimeStamp",
    "chargedItem", "chargedUnits", "ChargeInformation", "chargeInformation",
    "chargeInformationList", "chargeType", "chargingCharacteristics", "chargingId",
    "chargingTimeStamp", "cseInformation", "dataVolumeIncoming", "dataVolumeOutgoing",
    "dayCategory", "dayCategorySubtype", "defaultCallHandling", "delay", "deliveryOrder",
    "discount", "discountCode", "discountInformation", "equipmentInformation", "erroneousSDUs",
    "esn", "exchangeRateCode", "fraudMonitorIndicator", "geographicalLocation",
    "gprsBasicCallInformation", "gprsCall", "gprsChargeableSubscriber", "gprsDestination",
    "gprsLocationInformation", "gprsNetworkLocation", "GprsServiceUsage",
    "gprsServiceUsageList", "gprsServiceUsed", "gprsUsageTimeStamp", "gsmQoSRequested",
    "gsmQoSUsed", "handlingPriority", "homeBid", "homeLocationDescription",
    "homeLocationInformation", "imei", "imeiOrEsn", "imsi", "latitude", "localTimeStamp",
    "locationArea", "longitude", "maxBitRateDownlink", "maxBitRateUplink", "maxSDUsize", "mdn",
    "meanThroughput", "min", "minChargeableSubscriber", "mobileStationClassMark", "mscAddress",
    "msisdn", "multiRateIndicator", "networkInitPDPContext", "networkType",
    "OperatorSpecInformation", "operatorSpecInformation", "PacketDataProtocolAddress",
    "partialTypeIndicator", "pdpAddress", "pDPContextStartTimestamp", "pdpType",
    "peakThroughput", "precedence", "qosRequested", "qosUsed", "rapFileSequenceNumber",
    "recEntity", "RecEntityCode", "recEntityCode", "reliability", "remotePdpAddressList",
    "residualBER", "sduErrorRatio", "servingBid", "servingLocationDescription",
    "servingNetwork", "simChargeableSubscriber", "taxCode", "TaxInformation", "taxInformation",
    "taxValue", "threeGcamelDestination", "timeBand", "timeBandSubtype",
    "totalCallEventDuration", "trafficClass", "transferBatch", "transferDelay",
    "typeOfControllingNode", "umtsQoSRequested", "umtsQoSUsed", "utcTimeOffset",
    "utcTimeOffsetCode", "ValueAddedServiceUsed", "valueAddedServiceUsed",
    "valueAddedServiceUsedList", "vasCode", nullptr
};
const char* const kKeys10[] = {
    "basicServiceCodeList", "calledCountryCode", "callEventDetails", "callReference",
    "callTypeGroup", "callTypeLevel1", "callTypeLevel2", "callTypeLevel3", "cellId", "charge",
    "chargeableSubscriber", "chargeableUnits", "ChargeDetail", "chargeDetailList",
    "chargeDetailTimeStamp", "chargedItem", "chargedUnits", "chargeInformation", "chargeType",
    "chargingTimeStamp", "dayCategory", "dayCategorySubtype", "discount", "discountCode",
    "discountInformation", "equipmentInformation", "esn", "exchangeRateCode",
    "fraudMonitorIndicator", "geographicalLocation", "homeBid", "homeLocationDescription",
    "homeLocationInformation", "imei", "imeiOrEsn", "imsi", "latitude", "localTimeStamp",
    "locationArea", "locationInformation", "longitude", "mdn", "min", "minChargeableSubscriber",
    "mobileStationClassMark", "msisdn", "multiRateIndicator", "networkLocation", "networkType",
    "operatorSpecInformation", "rapFileSequenceNumber", "recEntityCode", "servingBid",
    "servingLocationDescription", "servingNetwork", "simChargeableSubscriber",
    "simToolkitIndicator", "ssParameters", "supplServiceActionCode", "supplServiceCode",
    "supplServiceEvent", "supplServiceUsed", "taxCode", "TaxInformation", "taxInformation",
    "taxValue", "thirdPartyInformation", "timeBand", "timeBandSubtype", "transferBatch",
    "utcTimeOffset", "utcTimeOffsetCode",
    // The codes of a supplementary service's list of basic service codes:
    // without them their error paths would end with an item of no tag.
    "bearerServiceCode", "teleServiceCode", nullptr
};
const char* const kKeys11[] = {
    "basicInformation", "calledCountryCode", "calledNumAnalysisCode", "callEventDetails",
    "callTypeGroup", "callTypeLevel1", "callTypeLevel2", "callTypeLevel3", "charge",
    "chargeableSubscriber", "chargeableUnits", "ChargeDetail", "chargeDetailList",
    "chargeDetailTimeStamp", "chargedItem", "chargedPartyStatus", "chargedUnits",
    "chargeInformation", "chargeType", "chargingPoint", "clirIndicator", "completionTimeStamp",
    "dayCategory", "dayCategorySubtype", "depositTimeStamp", "destinationNetwork", "discount",
    "discountCode", "discountInformation", "distanceChargeBandCode", "exchangeRateCode",
    "fraudMonitorIndicator", "imsi", "localTimeStamp", "messageDescriptionCode",
    "messageStatus", "messageType", "min", "modificationIndicator", "msisdn",
    "multiRateIndicator", "networkType", "nonChargedNumber", "nonChargedParty", "numberingPlan",
    "OperatorSpecInformation", "operatorSpecInformation", "originatingNetwork", "priorityCode",
    "rapFileSequenceNumber", "recEntityCode", "scuChargeType", "scuTimeStamps",
    "serviceCentreUsage", "servingNetwork", "simChargeableSubscriber", "taxCode",
    "TaxInformation", "taxInformation", "taxValue", "timeBand", "timeBandSubtype",
    "transferBatch", "typeOfNumber", "utcTimeOffset", "utcTimeOffsetCode", nullptr
};
const char* const kKeys12[] = {
    "accountNumber", "actualDeliveryTimeStamp", "advisedCharge", "advisedChargeCurrency",
    "advisedChargeInformation", "apn", "calledCountryCode", "callEventDetails", "callTypeGroup",
    "callTypeLevel1", "callTypeLevel2", "callTypeLevel3", "ChargeDetail", "chargeDetailList",
    "chargedItem", "chargedPartyEquipment", "ChargedPartyHomeId", "chargedPartyHomeIdList",
    "ChargedPartyId", "chargedPartyIdentification", "chargedPartyIdList", "chargedPartyIdType",
    "chargedPartyInformation", "ChargedPartyLocation", "chargedPartyLocationList",
    "ChargeInformation", "chargeInformationList", "chargeRefundIndicator", "commission",
    "contentChargingPoint", "ContentProviderId", "contentProviderId", "contentProviderIdList",
    "contentProviderIdType", "contentProviderName", "contentServiceUsed", "contentTransaction",
    "contentTransactionBasicInfo", "contentTransactionCode", "contentTransactionType",
    "countryCode", "countryE164Id", "countryName", "dataVolumeIncoming", "dataVolumeOutgoing",
    "discountInformation", "emailAddress", "equipmentId", "equipmentIdType", "esn",
    "exchangeRateCode", "fraudMonitorIndicator", "homeBid", "homeIdentifier", "homeIdType",
    "homeLocationDescription", "imei", "imsi", "InternetServiceProviderId",
    "internetServiceProviderId", "internetServiceProviderIdList",
    "internetServiceProviderIdType", "ipAddress", "ipLocation", "iPTextV4Address",
    "iPTextV6Address", "localTimeStamp", "locationIdentifier", "locationIdType", "loginName",
    "min", "msisdn", "name", "networkId", "NetworkIdGroup", "networkIdList", "networkIdType",
    "OperatorSpecInformation", "operatorSpecInformation", "orderPlacementTimeStamp",
    "paidIndicator", "paymentMethod", "place", "rapFileSequenceNumber", "region",
    "requestedDeliveryTimeStamp", "servingPartiesInformation", "tadigCode", "TaxInformation",
    "taxInformation", "totalDataVolume", "totalTransactionDuration", "transactionAuthCode",
    "transactionDescriptionSupp", "transactionDetailDescription", "transactionIdentifier",
    "transactionShortDescription", "transactionStatus", "transferBatch", "url", "utcTimeOffset",
    "utcTimeOffsetCode", nullptr
};
const char* const kKeys14[] = {
    "calledCountryCode", "callEventDetails", "callTypeGroup", "callTypeLevel1",
    "callTypeLevel2", "callTypeLevel3", "charge", "chargeableSubscriber", "chargeableUnits",
    "ChargeDetail", "chargeDetailList", "chargeDetailTimeStamp", "chargedItem", "chargedUnits",
    "chargeInformation", "chargeType", "chargingTimeStamp", "dayCategory", "dayCategorySubtype",
    "discount", "discountCode", "discountInformation", "exchangeRateCode",
    "fraudMonitorIndicator", "imsi", "localTimeStamp", "min", "msisdn", "multiRateIndicator",
    "networkType", "OperatorSpecInformation", "operatorSpecInformation",
    "rapFileSequenceNumber", "servingNetwork", "taxCode", "TaxInformation", "taxInformation",
    "taxValue", "timeBand", "timeBandSubtype", "transferBatch", "utcTimeOffset",
    "utcTimeOffsetCode", "valueAddedService", "valueAddedServiceUsed", "vasCode", nullptr
};
const char* const kKeys15[] = {
    "advisedChargeCurrency", "auditControlInfo", "callEventDetailsCount", "chargeType",
    "earliestCallTimeStamp", "latestCallTimeStamp", "localTimeStamp", "OperatorSpecInformation",
    "operatorSpecInformation", "totalAdvisedCharge", "totalAdvisedChargeRefund",
    "TotalAdvisedChargeValue", "totalAdvisedChargeValueList", "totalCharge",
    "totalChargeRefund", "TotalChargeValue", "totalChargeValueList", "totalCommission",
    "totalCommissionRefund", "totalDiscountRefund", "totalDiscountValue", "totalTaxRefund",
    "totalTaxValue", "transferBatch", "utcTimeOffset", "utcTimeOffsetCode", nullptr
};

// Context 2 holds the notification's keys but for the notification itself,
// with the batch control block and the transfer batch.
const std::vector<std::string> kBatchControlAdds = {"batchControlInfo", "transferBatch"};
const std::set<std::string> kBatchControlDrops = {"notification"};

// Context 8 holds those of context 7 but for the called side, with the calling side.
const std::vector<std::string> kMtcAdds = {"callingNumber", "callOriginator",
                                           "mobileTerminatedCall", "originatingNetwork"};
const std::set<std::string> kMtcDrops = {"calledNumAnalysisCode", "calledNumber", "calledPlace",
                                         "calledRegion",          "destination",  "destinationNetwork",
                                         "mobileOriginatedCall"};

const char* const kFallbackNames[] = {"transferBatch", "callEventDetails", nullptr};

// A key list made of another one with named changes; kept for the run.
NameList derivedKeys(NameList base, const std::set<std::string>& drops,
                     const std::vector<std::string>& adds) {
  static std::deque<std::vector<std::string>> texts;
  static std::deque<std::vector<const char*>> lists;
  std::vector<std::string>& names = texts.emplace_back();
  for (NameList n = base; *n; ++n)
    if (!drops.count(*n)) names.emplace_back(*n);
  names.insert(names.end(), adds.begin(), adds.end());
  std::vector<const char*>& list = lists.emplace_back();
  for (const std::string& n : names) list.push_back(n.c_str());
  list.push_back(nullptr);
  return list.data();
}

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
  TagTable tags;
  tags.blocks = {
      {0, kKeys0, {}},
      {1, kKeys1, {}},
      {2, derivedKeys(kKeys0, kBatchControlDrops, kBatchControlAdds), {}},
      {3, kKeys3, {}},
      {4, kKeys4, {}},
      {5, kKeys5, {}},
      // A name the VAS block does not know is looked up among the originating call's.
      {6, kKeys6, {kKeys7}},
      {7, kKeys7, {}},
      {8, derivedKeys(kKeys7, kMtcDrops, kMtcAdds), {}},
      {9, kKeys9, {}},
      {10, kKeys10, {}},
      {11, kKeys11, {}},
      {12, kKeys12, {}},
      {14, kKeys14, {}},
      {15, kKeys15, {}},
  };
  tags.fallback = kFallbackNames;
  tags.exceptions = givenExceptions();
  early::addModuleExceptions(tags.exceptions);
  tags.unknownContextWarning = "Warning1";
  tags.otherClassWarning = "Warning 2";
  tags.noKeyWarning = "Warning 3";
  tags.fallbackNamesWarn = false;
  return tags;
}

}  // namespace qv::codec::enc::tap49
