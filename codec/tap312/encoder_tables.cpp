// The encoder tables of release 3.12: the base of every later TAP release's
// tables, which derive theirs from these by named changes.
#include "codec/tap312/encoder_tables.hpp"

#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc {
namespace {

// ---- the walk's special cases ----------------------------------------------

// Call events whose own path item names their occurrence ("idx").
const std::vector<const char*> kOccurrenceTypes = {
    "MobileOriginatedCall", "MobileTerminatedCall", "SupplServiceEvent", "ServiceCentreUsage",
    "GprsCall",             "ContentTransaction",   "LocationService",
};

// Turns off the error detail of the component itself; in the rule table it mostly marks lists
// whose members report for themselves. The five values are positional, so a field inserted in
// ComponentRule would shift the meaning of each constant here and of the two rules written out in
// the table.
constexpr ComponentRule kNoDetail{Detail::None, false, false, false, false};

// Takes the defaults of ComponentRule, so a changed default there changes the rows that use it.
// Those rows exist to win over a later one: operatorSpecInformation under MobileSession stops at
// its own row, while under AuditControlInfo it falls through to the nullptr parent and gets
// kNoDetail.
constexpr ComponentRule kWithOwnItem{};
// Differs from kWithoutOwnItem only in the second value. The rows that use it have a nullptr
// parent, so they hold for these CHOICE components wherever they occur, unless a row with a
// specific parent is placed before them.
constexpr ComponentRule kChoiceWithChildren{Detail::WithoutOwnItem, true, false, false, false};
// The component gets a detail but adds no path item for itself, so the path goes from its parent
// straight to what lies below it.
constexpr ComponentRule kWithoutOwnItem{Detail::WithoutOwnItem, false, false, false, false};

// First match wins: specific parents before the rule for any parent.
const std::vector<ComponentRuleEntry> kComponentRules = {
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
};

// Keys are ASN.1 type names, not component names: callEventDetails is reached as
// CallEventDetailList. One hook may serve several types. The seven types given to fillErrorBlock
// are the same seven that kErrorBlocks describes, so an error block added or dropped in one table
// needs the same change in the other. Types defined as DateTime are not listed, because
// dateTimeHook covers them.
const std::vector<TypeHookEntry> kTypeHooks = {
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

// ---- the RAP returns ---------------------------------------------------------

// Error blocks of a fatal return.
const std::vector<ErrorBlock> kErrorBlocks = {
    {"TransferBatchError", 1, BlockContext::FlagsOnly, true},
    {"NotificationError", 0, BlockContext::Own, true},
    {"BatchControlError", 2, BlockContext::TransferBatch, true},
    {"AccountingInfoError", 3, BlockContext::TransferBatch, true},
    {"NetworkInfoError", 4, BlockContext::TransferBatch, true},
    {"MessageDescriptionError", 5, BlockContext::Own, false},
    {"AuditControlInfoError", 15, BlockContext::TransferBatch, true},
};

// Call-event kinds of a severe return and their tag contexts.
const std::vector<EventBlock> kEventBlocks = {
    {"mobileOriginatedCall", 7}, {"mobileTerminatedCall", 8}, {"supplServiceEvent", 10},
    {"serviceCentreUsage", 11},  {"gprsCall", 9},             {"contentTransaction", 12},
    {"locationService", 13},     {"messagingEvent", 17},      {"mobileSession", 16},
};

// ---- the tag table's key sets ----------------------------------------------

// Names that recur in the call-event blocks.
const char* const kFrameNames[] = {
    "localTimeStamp", "utcTimeOffsetCode", "utcTimeOffset", "rapFileSequenceNumber",
    "OperatorSpecInformation", "operatorSpecInformation", "transferBatch", "callEventDetails",
    nullptr};
// Used by blocks 7 to 10. Block 11 does not take this group: it spells out its own subscriber
// names, among them gsmChargeableSubscriber, and there chargeableSubscriber stands for another
// type (see kTypeExceptions).
const char* const kSubscriberNames[] = {
    "chargeableSubscriber", "simChargeableSubscriber", "minChargeableSubscriber", "imsi",
    "msisdn", "min", "mdn", nullptr};
// Used by blocks 7, 8 and 10. Block 9 has gprsNetworkLocation in place of networkLocation and
// therefore repeats the other nine names itself, so a location name added here has to be added
// there as well if GPRS calls carry it.
const char* const kLocationNames[] = {
    "networkLocation", "homeLocationInformation", "geographicalLocation", "homeBid",
    "homeLocationDescription", "servingNetwork", "servingBid", "servingLocationDescription",
    "locationArea", "cellId", nullptr};
// Used by blocks 7 to 10. The type of equipmentIdentifier comes from kTypeExceptions as ImeiOrEsn;
// imei and esn follow the plain rule and become Imei and Esn.
const char* const kEquipmentNames[] = {"equipmentIdentifier", "imei", "esn", nullptr};
// Used by blocks 7 to 13. Names differing only in the case of the first letter are separate keys:
// taxInformation is the list, typed TaxInformationList by an exception, and TaxInformation is one
// member of it. Dropping either would leave one level of the nesting without a key.
const char* const kChargeNames[] = {
    "chargedItem", "exchangeRateCode", "callTypeGroup", "chargeDetailList", "ChargeDetail",
    "taxInformation", "TaxInformation", "discountInformation", "callTypeLevel1",
    "callTypeLevel2", "callTypeLevel3", "chargeType", "charge", "chargeableUnits",
    "chargedUnits", "chargeDetailTimeStamp", "taxCode", "taxValue", "taxableAmount",
    "discountCode", "discount", "discountableAmount", nullptr};
// Used by blocks 7, 8 and 9 only; in the other contexts these names have no key.
const char* const kCamelNames[] = {
    "camelServiceUsed", "camelServiceLevel", "camelServiceKey", "defaultCallHandling",
    "camelInvocationFee", "threeGcamelDestination", "cseInformation", "camelDestinationNumber",
    "gprsDestination", "accessPointNameNI", "accessPointNameOI", nullptr};
// Used by blocks 7 and 8 only. It also brings in chargeInformationList and ChargeInformation,
// which is why blocks 9, 12 and 13, which do without this group, list those two themselves.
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
// Holds the batch and its direct parts only. What lies inside a part is keyed under that part's
// own number: batchControlInfo 2, accountingInfo 3, networkInfo 4, messageDescriptionInfo 5,
// auditControlInfo 15. The part's name is repeated there, so it has a key in both contexts.
const char* const kBlock1[] = {
    "transferBatch", "batchControlInfo", "accountingInfo", "networkInfo",
    "messageDescriptionInfo", "callEventDetails", "auditControlInfo",
    nullptr};
// Shares fifteen names with kBlock0, the notification's set; only batchControlInfo and
// transferBatch are added here, and notification only there. A header field that both kinds of
// file carry has to be entered in both lists.
const char* const kBlock2[] = {
    "batchControlInfo", "sender", "recipient", "fileSequenceNumber", "fileCreationTimeStamp",
    "transferCutOffTimeStamp", "fileAvailableTimeStamp", "localTimeStamp", "utcTimeOffsetCode",
    "utcTimeOffset", "specificationVersionNumber", "releaseVersionNumber", "fileTypeIndicator",
    "rapFileSequenceNumber", "OperatorSpecInformation", "operatorSpecInformation",
    "transferBatch",
    nullptr};
// Holds each list beside its member: taxation and Taxation, discounting and Discounting,
// currencyConversionInfo and CurrencyConversion. The three list names depend on kTypeExceptions
// for their types.
const char* const kBlock3[] = {
    "accountingInfo", "taxCode", "taxType", "taxRate", "chargeType", "taxIndicator",
    "fixedDiscountValue", "discountRate", "discountCode", "discountApplied",
    "exchangeRateCode", "numberOfDecimalPlaces", "exchangeRate", "Taxation", "taxation",
    "Discounting", "discounting", "localCurrency", "tapCurrency", "CurrencyConversion",
    "currencyConversionInfo", "tapDecimalPlaces", "transferBatch",
    nullptr};
// utcTimeOffsetInfo shows why the exceptions are needed: with its first letter raised it would
// become UtcTimeOffsetInfo, which is the type of one member, not of the list. Its exception gives
// UtcTimeOffsetInfoList instead.
const char* const kBlock4[] = {
    "networkInfo", "utcTimeOffsetCode", "utcTimeOffset", "recEntityCode", "recEntityType",
    "recEntityId", "utcTimeOffsetInfo", "UtcTimeOffsetInfo", "recEntityInfo",
    "RecEntityInformation", "transferBatch",
    nullptr};
// messageDescriptionCode is listed again in kBlock11, because a service centre usage refers to a
// description by its code and is looked up in its own context.
const char* const kBlock5[] = {
    "messageDescriptionInfo", "MessageDescriptionInformation", "messageDescriptionCode",
    "messageDescription", "transferBatch",
    nullptr};
// Only what the groups in kBlocks do not supply: subscriber, location, equipment, charge, CAMEL
// and basic service names come from there. basicCallInformation means MoBasicCallInformation in
// this context.
const char* const kBlock7[] = {
    "mobileOriginatedCall", "basicCallInformation", "locationInformation", "supplServiceCode",
    "thirdPartyInformation", "destination", "destinationNetwork", "callEventStartTimeStamp",
    "totalCallEventDuration", "simToolkitIndicator", "causeForTerm", "calledNumber",
    "dialledDigits", "calledPlace", "calledRegion", "sMSDestinationNumber", "recEntityCode",
    "callReference", "thirdPartyNumber", "clirIndicator",
    nullptr};
// Takes the same groups as block 7, but basicCallInformation resolves to MtBasicCallInformation
// here. Names common to both calls, such as causeForTerm and callReference, stand in both lists,
// as neither block looks into the other.
const char* const kBlock8[] = {
    "mobileTerminatedCall", "basicCallInformation", "locationInformation", "callOriginator",
    "originatingNetwork", "callEventStartTimeStamp", "totalCallEventDuration",
    "simToolkitIndicator", "causeForTerm", "callingNumber", "clirIndicator", "sMSOriginator",
    "recEntityCode", "callReference",
    nullptr};
// recEntity is a list here, typed RecEntityCodeList by an exception, and RecEntityCode is its
// member. The location names from homeLocationInformation to cellId are written out because the
// block does not take kLocationNames.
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
// Without kBasicServiceNames, the block names the service codes and chargingTimeStamp itself. It
// has a single chargeInformation rather than a chargeInformationList with members.
const char* const kBlock10[] = {
    "supplServiceEvent", "locationInformation", "recEntityCode", "callReference",
    "supplServiceUsed", "supplServiceCode", "supplServiceActionCode", "ssParameters",
    "chargingTimeStamp", "chargeInformation", "basicServiceCodeList", "basicServiceCode",
    "teleServiceCode", "bearerServiceCode",
    nullptr};
// Two names have types of their own here: basicInformation becomes ScuBasicInformation, and
// chargeableSubscriber becomes ScuChargeableSubscriber, the latter in context 11 alone. Subscriber
// and network names are listed singly, since only the frame and charge groups are added.
const char* const kBlock11[] = {
    "serviceCentreUsage", "basicInformation", "servingNetwork", "recEntityCode",
    "chargeInformation", "scuChargeType", "scuTimeStamps", "messageStatus", "priorityCode",
    "distanceChargeBandCode", "messageType", "messageDescriptionCode", "depositTimeStamp",
    "completionTimeStamp", "chargingPoint", "chargeableSubscriber", "chargedPartyStatus",
    "nonChargedNumber", "clirIndicator", "originatingNetwork", "destinationNetwork",
    "gsmChargeableSubscriber", "minChargeableSubscriber", "imsi", "msisdn", "min", "mdn",
    nullptr};
// Most lists appear with the name of their member, as in networkList and Network.
// contentServiceUsed is itself a list, typed ContentServiceUsedList by an exception, while
// ContentServiceUsed is one entry and has its own type hook.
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
// Only the first letter is raised to get a type, so lCSSPInformation gives LCSSPInformation, the
// very spelling kComponentRules uses for the parent. The identifier names shared with kBlock12,
// such as homeIdType and ispIdentifier, are repeated because the two blocks have no group for
// them.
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
// Takes no shared group, so the time stamp parts and the operator notes are listed here directly.
// TotalAdvisedChargeValue is the member of totalAdvisedChargeValueList and is filled by a type
// hook of its own.
const char* const kBlock15[] = {
    "auditControlInfo", "OperatorSpecInformation", "operatorSpecInformation", "localTimeStamp",
    "utcTimeOffsetCode", "utcTimeOffset", "earliestCallTimeStamp", "latestCallTimeStamp",
    "totalCharge", "totalChargeRefund", "totalTaxRefund", "totalTaxValue",
    "totalDiscountValue", "totalDiscountRefund", "totalAdvisedChargeValueList",
    "TotalAdvisedChargeValue", "callEventDetailsCount", "advisedChargeCurrency",
    "totalAdvisedCharge", "totalAdvisedChargeRefund", "totalCommission",
    "totalCommissionRefund", "transferBatch",
    nullptr};
// Takes no shared group either: a name added to kFrameNames, kLocationNames or kChargeNames does
// not reach this block and must be entered here too. The tax list is called taxInformationList,
// which gives TaxInformationList by the plain rule, whereas taxInformation in blocks 7 to 13 needs
// an exception for the same type.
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
// Complete in itself like block 16, though not a copy of it: this one has networkElementList with
// its members and places charge without a chargeDetailList, while causeForTerm and the unit counts
// are found only in the other. Compare both when changing a name they share.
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

// The lookup set for a context number absent from kBlocks, such as 6 or 14. Since
// fallbackNamesWarn keeps its default of true, these two names warn in such a context as well.
const char* const kFallbackNames[] = {"transferBatch", "callEventDetails", nullptr};

// A block knows its own names plus those of its groups and nothing else: camelServiceKey has a key
// in context 9 through kCamelNames, but none in context 11. The numbers cover each baseBlock used
// by kErrorBlocks and kEventBlocks, so removing a block here goes together with removing the
// entries that point to it. The entries hold pointers, not copies; the name arrays must therefore
// live as long as the program, and a later release that copies the table shares them.
const std::vector<TagBlock> kBlocks = {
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

// Needed wherever raising the first letter gives the wrong type. For example, chargedItem becomes
// ChargedItem without an entry, but taxation would become Taxation, the member, instead of
// TaxationList. An entry with block numbers holds in those contexts alone: chargeableSubscriber is
// ScuChargeableSubscriber in 11 and ChargeableSubscriber in 7.
const std::vector<TypeException> kTypeExceptions = {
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

}  // namespace

namespace tap312 {
// The tables are built on the first call and kept. That call copies the vectors above as they are
// at that moment, so it must come after their initialisation and not from the initialiser of a
// static object in another source file.
const EncoderTables& encoderTables() {
  // Fields not named here keep the defaults of EncoderTables: the audit stamps' offset is
  // required, and the switches for discount refunds, service code items, further service codes and
  // the printed return count are off. The tags get only their first three fields, which leaves the
  // warning texts at "Warning" and names without a key silent. Designators must follow the
  // declaration order of the struct.
  static const EncoderTables kTables{.occurrenceTypes = kOccurrenceTypes,
                                     .componentRules = kComponentRules,
                                     .typeHooks = kTypeHooks,
                                     .dateTimeHook = setDateTime,
                                     .errorBlocks = kErrorBlocks,
                                     .eventBlocks = kEventBlocks,
                                     .chargeTypeWidth = 3,
                                     .tags = {kBlocks, kFallbackNames, kTypeExceptions}};
  // Callers get the one shared object as const. A later release has to copy it into an
  // EncoderTables of its own before using helpers such as removeEventBlock or setTypeHook, which
  // change the tables in place.
  return kTables;
}
}  // namespace tap312

}  // namespace qv::codec::enc
