// The tag table's keys of releases 3.01, 3.02 and 3.03: the names each block
// context resolves, spelled as these releases' decoded files name them, and
// the names whose tag is not that of the type their name gives. A name no
// block lists gives no tag; only a context without a block of its own warns.
#include "codec/tap123/tag_keys.hpp"

#include "codec/tap_early/tag_rules.hpp"

namespace qv::codec::enc::tap123 {
namespace {

// The header blocks' names but for the block itself (contexts 0 and 2).
const char* const kHeaderKeys[] = {
    "fileAvailableTimeStamp", "fileCreationTimeStamp", "fileSequenceNumber",
    "fileTypeIndicator", "localTimeStamp", "operatorSpecInformation", "rapFileSequenceNumber",
    "recipient", "releaseVersionNumber", "sender", "specificationVersionNumber",
    "transferBatch", "transferCutOffTimeStamp", "utcTimeOffset", "utcTimeOffsetCode", nullptr
};
const char* const kKeys0[] = {"notification", nullptr};
const char* const kKeys2[] = {"batchControlInfo", nullptr};
const char* const kKeys1[] = {
    "accountingInfo", "auditControlInfo", "batchControlInfo", "callEventDetails",
    "messageDescriptionInfo", "networkInfo", "transferBatch", nullptr
};
const char* const kKeys3[] = {
    "accountingInfo", "currencyConversion", "discountApplied", "discountCode",
    "DiscountDefinition", "discounting", "discountRate", "exchangeRate", "exchangeRateCode",
    "ExchangeRateDefinition", "fixedDiscountValue", "localCurrency", "numberOfDecimalPlaces",
    "tapCurrency", "tapDecimalPlaces", "taxation", "taxCode", "taxRate", "TaxRateDefinition",
    "taxType", "transferBatch", nullptr
};
const char* const kKeys4[] = {
    "CalledNumAnalysis", "calledNumAnalysis", "calledNumAnalysisCode", "CountryCode",
    "countryCodeTable", "gsnaddress", "Iac", "iacTable", "iPTextV4Address", "iPTextV6Address",
    "mscId", "msisdn", "networkInfo", "networkType", "recEntityCode", "RecEntityDefinition",
    "recEntityId", "recEntityInfo", "recEntityType", "transferBatch", "utcTimeOffset",
    "utcTimeOffsetCode", "UtcTimeOffsetDefinition", "utcTimeOffsetInfo", nullptr
};
const char* const kKeys5[] = {
    "messageDescription", "messageDescriptionCode", "MessageDescriptionDefinition",
    "messageDescriptionInfo", "transferBatch", nullptr
};
const char* const kKeys6[] = {
    "transferBatch", "vasCode", "VasDefinition", "vasDesc", "vasInfo", "vasShortDesc", nullptr
};
// The circuit calls' names but for those of one side (contexts 7 and 8).
const char* const kCircuitCallKeys[] = {
    "aiur", "basicCallInformation", "basicHSCSDParameters", "basicService",
    "basicServiceCodeList", "BasicServiceUsed", "basicServiceUsedList", "bearerServiceCode",
    "callEventDetails", "callEventStartTimeStamp", "callReference", "callReferenceNumber",
    "callType", "callTypeSubtype", "camelCallReference", "camelChargeInformation",
    "camelDestination", "camelDestinationNumber", "camelInitiatedCFIndicator",
    "CamelModification", "camelModificationList", "camelServerAddress", "camelServiceKey",
    "camelServiceLevel", "camelServiceUsed", "causeForTerm", "cellId", "channelCoding",
    "channelCodingsAcceptable", "ChannelCodingUsed", "channelCodingUsed", "charge",
    "chargeableSubscriber", "chargeableUnits", "ChargeDetail", "chargeDetailList",
    "chargeDetailTimeStamp", "chargedItem", "chargedUnits", "ChargeInformation",
    "chargeInformation", "chargeInformationList", "chargeType", "chargingTimeStamp",
    "clirIndicator", "cseInformation", "dataVolumeReference", "dayCategory",
    "dayCategorySubtype", "defaultCallHandling", "discount", "discountCode",
    "discountInformation", "dualBearerServiceCode", "dualServiceRequested",
    "dualTeleServiceCode", "equipmentInformation", "esn", "exchangeRateCode", "fnur",
    "fraudMonitorIndicator", "geographicalLocation", "homeBid", "homeLocationDescription",
    "homeLocationInformation", "hSCSDInformation", "hSCSDParameterModification", "imei",
    "imeiOrEsn", "imsi", "initiatingParty", "latitude", "localTimeStamp", "locationArea",
    "locationInformation", "longitude", "maxNumberOfChannels", "min", "mobileStationClassMark",
    "modificationIndicator", "modificationTimestamp", "mscAddress", "msisdn",
    "multiRateIndicator", "networkLocation", "networkType", "numberingPlan",
    "numberOfChannelsUsed", "operatorSpecInformation", "radioChannelRequested",
    "radioChannelUsed", "rapFileSequenceNumber", "recEntityCode", "serviceCode", "servingBid",
    "servingLocationDescription", "simChargeableSubscriber", "simToolkitIndicator",
    "speechVersionRequested", "speechVersionUsed", "ssParameters", "supplServiceActionCode",
    "supplServiceCode", "SupplServiceUsed", "supplServiceUsedList", "taxCode",
    "TaxInformation", "taxInformation", "taxValue", "teleServiceCode", "thirdPartyInformation",
    "thirdPartyNumber", "timeBand", "timeBandSubtype", "totalCallEventDuration",
    "transferBatch", "transparencyIndicator", "typeOfNumber", "utcTimeOffset",
    "utcTimeOffsetCode", "ValueAddedServiceUsed", "valueAddedServiceUsedList", "vasCode",
    nullptr
};
const char* const kKeys7[] = {
    "calledNumAnalysisCode", "calledNumber", "calledPlace", "calledRegion", "destination",
    "destinationNetwork", "mobileOriginatedCall", nullptr
};
const char* const kKeys8[] = {
    "callingNumber", "callOriginator", "mobileTerminatedCall", "originatingNetwork", nullptr
};
const char* const kKeys9[] = {
    "accessPointName", "callEventDetails", "callEventStartTimeStamp", "callType",
    "callTypeSubtype", "causeForTerm", "cellId", "charge", "chargeableSubscriber",
    "chargeableUnits", "ChargeDetail", "chargeDetailList", "chargeDetailTimeStamp",
    "chargedItem", "chargedUnits", "ChargeInformation", "chargeInformation",
    "chargeInformationList", "chargeType", "chargingId", "chargingTimeStamp",
    "dataVolumeIncoming", "dataVolumeOutgoing", "dayCategory", "dayCategorySubtype", "delay",
    "discount", "discountCode", "discountInformation", "equipmentInformation", "esn",
    "exchangeRateCode", "fraudMonitorIndicator", "geographicalLocation",
    "gprsBasicCallInformation", "gprsCall", "gprsDestination", "gprsLocationInformation",
    "gprsNetworkLocation", "GprsServiceUsage", "gprsServiceUsageList", "gprsServiceUsed",
    "gprsUsageTimeStamp", "homeBid", "homeLocationDescription", "homeLocationInformation",
    "imei", "imeiOrEsn", "imsi", "latitude", "localTimeStamp", "locationArea", "longitude",
    "meanThroughput", "mobileStationClassMark", "msisdn", "multiRateIndicator",
    "networkInitPDPContext", "networkType", "operatorSpecInformation",
    "PacketDataProtocolAddress", "partialTypeIndicator", "pdpAddress", "pdpType",
    "peakThroughput", "precedence", "qosRequested", "qosUsed", "rapFileSequenceNumber",
    "recEntity", "RecEntityCode", "reliability", "remotePdpAddressList", "servingBid",
    "servingLocationDescription", "taxCode", "TaxInformation", "taxInformation", "taxValue",
    "timeBand", "timeBandSubtype", "totalCallEventDuration", "transferBatch",
    "typeOfControllingNode", "utcTimeOffset", "utcTimeOffsetCode", "ValueAddedServiceUsed",
    "valueAddedServiceUsedList", "vasCode", nullptr
};
const char* const kKeys10[] = {
    "basicServiceCodeList", "bearerServiceCode", "callEventDetails", "callReference",
    "callType", "callTypeSubtype", "cellId", "charge", "chargeableSubscriber",
    "chargeableUnits", "ChargeDetail", "chargeDetailList", "chargeDetailTimeStamp",
    "chargedItem", "chargedUnits", "ChargeInformation", "chargeInformation",
    "chargeInformationList", "chargeType", "chargingTimeStamp", "clirIndicator",
    "dayCategory", "dayCategorySubtype", "discount", "discountCode", "discountInformation",
    "equipmentInformation", "esn", "exchangeRateCode", "fraudMonitorIndicator",
    "geographicalLocation", "homeBid", "homeLocationDescription", "homeLocationInformation",
    "imei", "imeiOrEsn", "imsi", "latitude", "localTimeStamp", "locationArea",
    "locationInformation", "longitude", "min", "mobileStationClassMark",
    "modificationIndicator", "msisdn", "multiRateIndicator", "networkLocation", "networkType",
    "numberingPlan", "operatorSpecInformation", "rapFileSequenceNumber", "recEntityCode",
    "servingBid", "servingLocationDescription", "simChargeableSubscriber",
    "simToolkitIndicator", "ssParameters", "supplServiceActionCode", "supplServiceCode",
    "supplServiceEvent", "supplServiceUsed", "taxCode", "TaxInformation", "taxInformation",
    "taxValue", "teleServiceCode", "thirdPartyInformation", "thirdPartyNumber", "timeBand",
    "timeBandSubtype", "transferBatch", "typeOfNumber", "utcTimeOffset", "utcTimeOffsetCode",
    nullptr
};
const char* const kKeys11[] = {
    "basicInformation", "calledNumAnalysisCode", "callEventDetails", "callType",
    "callTypeSubtype", "charge", "chargeableSubscriber", "chargeableUnits", "ChargeDetail",
    "chargeDetailList", "chargeDetailTimeStamp", "chargedItem", "chargedPartyStatus",
    "chargedUnits", "ChargeInformation", "chargeInformation", "chargeInformationList",
    "chargeType", "chargingPoint", "clirIndicator", "completionTimeStamp", "dayCategory",
    "dayCategorySubtype", "depositTimeStamp", "destinationNetwork", "discount", "discountCode",
    "discountInformation", "distanceChargeBandCode", "exchangeRateCode",
    "fraudMonitorIndicator", "imsi", "localTimeStamp", "messageDescriptionCode",
    "messageStatus", "messageType", "min", "modificationIndicator", "msisdn",
    "multiRateIndicator", "networkType", "nonChargedNumber", "nonChargedParty",
    "numberingPlan", "operatorSpecInformation", "originatingNetwork", "priorityCode",
    "rapFileSequenceNumber", "recEntityCode", "scuChargeType", "scuTimeStamps",
    "serviceCentreUsage", "simChargeableSubscriber", "taxCode", "TaxInformation",
    "taxInformation", "taxValue", "timeBand", "timeBandSubtype", "transferBatch",
    "typeOfNumber", "utcTimeOffset", "utcTimeOffsetCode", nullptr
};
const char* const kKeys14[] = {
    "callEventDetails", "callType", "callTypeSubtype", "charge", "chargeableSubscriber",
    "chargeableUnits", "ChargeDetail", "chargeDetailList", "chargeDetailTimeStamp",
    "chargedItem", "chargedUnits", "chargeInformation", "chargeType", "chargingTimeStamp",
    "dayCategory", "dayCategorySubtype", "discount", "discountCode", "discountInformation",
    "exchangeRateCode", "fraudMonitorIndicator", "imsi", "localTimeStamp", "min", "msisdn",
    "multiRateIndicator", "networkType", "operatorSpecInformation", "rapFileSequenceNumber",
    "simChargeableSubscriber", "taxCode", "TaxInformation", "taxInformation", "taxValue",
    "timeBand", "timeBandSubtype", "transferBatch", "utcTimeOffset", "utcTimeOffsetCode",
    "valueAddedService", "valueAddedServiceUsed", "vasCode", nullptr
};
const char* const kKeys15[] = {
    "auditControlInfo", "callEventDetailsCount", "chargeType", "earliestCallTimeStamp",
    "latestCallTimeStamp", "localTimeStamp", "operatorSpecInformation", "totalCharge",
    "TotalChargeValue", "totalChargeValueList", "totalDiscountValue", "totalTaxValue",
    "transferBatch", "utcTimeOffset", "utcTimeOffsetCode", nullptr
};

const char* const kFallbackNames[] = {"transferBatch", "callEventDetails", nullptr};

// Keys whose tag the table takes from another type than the element of that
// name has: the date-time items stand for the date-time groups, the quality
// of service items for their group, the basic service code list and the
// choices for an untagged type (no tag of their own).
std::vector<TypeException> givenExceptions() {
  std::vector<TypeException> given;
  for (const char* stamp :
       {"callEventStartTimeStamp", "chargeDetailTimeStamp", "chargingTimeStamp",
        "gprsUsageTimeStamp", "modificationTimestamp", "depositTimeStamp", "completionTimeStamp"})
    given.push_back({stamp, {}, "DateTime"});
  given.push_back({"earliestCallTimeStamp", {}, "DateTimeLong"});
  given.push_back({"latestCallTimeStamp", {}, "DateTimeLong"});
  given.push_back({"qosRequested", {}, "QoSInformation"});
  given.push_back({"qosUsed", {}, "QoSInformation"});
  given.push_back({"basicServiceCodeList", {}, "BasicServiceCode"});
  given.push_back({"ChannelCodingUsed", {}, "ChannelCoding"});
  given.push_back({"chargeableSubscriber", {9}, "GprsChargeableSubscriber"});
  given.push_back({"chargeableSubscriber", {}, "ChargeableSubscriber"});
  given.push_back({"basicCallInformation", {7}, "MoBasicCallInformation"});
  given.push_back({"basicCallInformation", {8}, "MtBasicCallInformation"});
  return given;
}

}  // namespace

TagTable tagTable() {
  TagTable tags;
  tags.blocks = {
      {0, kKeys0, {kHeaderKeys}},
      {1, kKeys1, {}},
      {2, kKeys2, {kHeaderKeys}},
      {3, kKeys3, {}},
      {4, kKeys4, {}},
      {5, kKeys5, {}},
      {6, kKeys6, {}},
      {7, kKeys7, {kCircuitCallKeys}},
      {8, kKeys8, {kCircuitCallKeys}},
      {9, kKeys9, {}},
      {10, kKeys10, {}},
      {11, kKeys11, {}},
      {14, kKeys14, {}},
      {15, kKeys15, {}},
  };
  tags.fallback = kFallbackNames;
  tags.exceptions = givenExceptions();
  early::addModuleExceptions(tags.exceptions);
  // Only a context without a block of its own warns, and only for a name
  // that gives no tag there.
  tags.fallbackNamesWarn = false;
  return tags;
}

}  // namespace qv::codec::enc::tap123
