// TAP 3.04/3.09 and 3.11: the call events of one split file. The kinds both
// releases know are converted part by part; value-added service events of
// 3.04/3.09, and 3.11's location services (and a 3.12 source's mobile
// sessions and messaging events), have no kind on the other side: they are
// left out, not counted and not numbered. Where one release holds a list and
// the other a single item (a call's supplementary services, a GPRS call's
// data volumes), the first member is taken going up and a list of one is
// built going down.
//
// Charges stand in more places than a call's services used: a supplementary
// service, a service centre usage and a GPRS call have theirs too. They are
// converted by the direction's rows wherever they stand: carried whole, a
// 3.11 charge would reach 3.04/3.09 without its day categories and time
// bands, and a 3.04/3.09 one reach 3.11 with them, which its encoder refuses.
#include <tinyxml2.h>

#include "converter/convert_state.hpp"
#include "converter/cqvtap49_11.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

constexpr Marks kCed{.ced = true};
constexpr Marks kMCed{.cond = "M", .ced = true};
constexpr Marks kMListCed{.cond = "M", .repeat = true, .ced = true};

bool hasText(const XMLElement& element) { return elementText(element) != nullptr; }
constexpr Predicate kHasText{"hasText", hasText};

// ---- parts both directions share -----------------------------------------

// 3.04/3.09 have no dialled digits and no SMS numbers.
const Table convertDestination_11_49{
    "convertDestination_11_49",
    {rebuilt("calledNumber"), rebuilt("calledPlace"), rebuilt("calledRegion")}};

const Table convertCallOriginator_11_49{"convertCallOriginator_11_49",
                                        {rebuilt("callingNumber"), rebuilt("clirIndicator")}};

const Table convertMoBasicCallInformation_11_49{
    "convertMoBasicCallInformation_11_49",
    {
        copied("chargeableSubscriber"),
        rebuilt("rapFileSequenceNumber"),
        converted("destination", kCed, convertDestination_11_49),
        rebuilt("destinationNetwork"),
        copied("callEventStartTimeStamp"),
        rebuilt("totalCallEventDuration", kM),
        rebuilt("simToolkitIndicator"),
        rebuilt("causeForTerm"),
    }};

const Table convertMtBasicCallInformation_11_49{
    "convertMtBasicCallInformation_11_49",
    {
        copied("chargeableSubscriber"),
        rebuilt("rapFileSequenceNumber"),
        converted("callOriginator", kCed, convertCallOriginator_11_49),
        rebuilt("originatingNetwork"),
        copied("callEventStartTimeStamp"),
        rebuilt("totalCallEventDuration", kM),
        rebuilt("simToolkitIndicator"),
        rebuilt("causeForTerm"),
    }};

const Table convertGeographicalLocation_11_49{
    "convertGeographicalLocation_11_49",
    {rebuilt("servingNetwork"), rebuilt("servingBid"), rebuilt("servingLocationDescription")}};

const Table convertLocationInformation_11_49{
    "convertLocationInformation_11_49",
    {copied("networkLocation"), copied("homeLocationInformation"),
     converted("geographicalLocation", kCed, convertGeographicalLocation_11_49)}};

const Table convertChargeableSubscriber_11_49{
    "convertChargeableSubscriber_11_49",
    {copied("simChargeableSubscriber"), copied("minChargeableSubscriber")}};

const Table convertSimChargeableSubscriber_11_49{
    "convertSimChargeableSubscriber_11_49", {rebuilt("msisdn", kM), rebuilt("imsi", kM)}};

// ---- equipment: 3.04/3.09 nest the IMEI or ESN one level deeper -----------

const Table convertEquipmentIdentifier_49_11{"convertEquipmentIdentifier_49_11",
                                             {unwrapped("imeiOrEsn")}};
const Table convertEquipmentIdentifier_11_49{
    "convertEquipmentIdentifier_11_49",
    {wrapped("imei", "imeiOrEsn", kCed), wrapped("esn", "imeiOrEsn", kCed)}};

Row equipmentUp() {
  return converted("equipmentInformation", kCed, convertEquipmentIdentifier_49_11,
                   "equipmentIdentifier");
}
Row equipmentDown() {
  return converted("equipmentIdentifier", kCed, convertEquipmentIdentifier_11_49,
                   "equipmentInformation");
}

// ---- supplementary services ----------------------------------------------

const Table convertSupplServiceUsed_49_11{
    "convertSupplServiceUsed_49_11",
    {
        copied("supplServiceCode"),
        rebuilt("supplServiceActionCode", kM),
        rebuilt("ssParameters", kM),
        copied("chargingTimeStamp"),
        converted("chargeInformation", kCed, convertChargeInformation_49_11),
        copied("basicServiceCodeList"),
    }};
const Table convertSupplServiceUsed_11_49{
    "convertSupplServiceUsed_11_49",
    {
        copied("supplServiceCode"),
        rebuilt("supplServiceActionCode", kM),
        rebuilt("ssParameters", kM),
        copied("thirdPartyInformation"),
        copied("chargingTimeStamp"),
        converted("chargeInformation", kCed, convertChargeInformation_11_49),
        copied("basicServiceCodeList"),
    },
    {hookedAfter({"addActionCodeWhenNone", addActionCodeWhenNone})}};

const Table convertThirdPartyInfo_49_11{"convertThirdPartyInfo_49_11",
                                        {rebuilt("thirdPartyNumber"), rebuilt("clirIndicator")}};

// A 3.11 call holds one service's code and third party directly: those of the
// first member of a 3.04/3.09 list; the further members are lost.
const Table supplServiceOfTheCall_49_11{
    "convertSupplServiceUsedList_49_11",
    {rebuilt("supplServiceCode"),
     converted("thirdPartyInformation", kCed, convertThirdPartyInfo_49_11)}};
const Table convertSupplServiceUsedList_49_11 =
    firstMemberOf("convertSupplServiceUsedList_49_11", supplServiceOfTheCall_49_11);

// Going down, the call's code and third party start a list of one service,
// built from the whole call by the service's rows.
void supplServiceUsedListOfTheCall(HookCall& call) {
  appendListOfOne(call, "supplServiceUsedList", "SupplServiceUsed", convertSupplServiceUsed_11_49);
}

// ---- service centre usage ------------------------------------------------

const Table convertNonChargedParty_11_49{"convertNonChargedParty_11_49",
                                         {copied("nonChargedNumber")}};

// 3.04/3.09 name a service centre usage's subscriber by its SIM, its MSISDN
// or its MIN; 3.11 by a GSM or a MIN subscriber.
const Table convertScuVasChargeableSubscriber_49_11{
    "convertScuVasChargeableSubscriber_49_11",
    {
        converted("simChargeableSubscriber", kMCed, convertSimChargeableSubscriber_11_49,
                  "gsmChargeableSubscriber"),
        only(wrapped("msisdn", "gsmChargeableSubscriber", kNoMarks), kHasText),
        only(wrapped("min", "minChargeableSubscriber", kNoMarks), kHasText),
    }};

const Table convertMinChargeableSubscriber_11_49{"convertMinChargeableSubscriber_11_49",
                                                 {rebuilt("min", kM)}};
const Table convertScuVasChargeableSubscriber_11_49{
    "convertScuVasChargeableSubscriber_11_49",
    {
        converted("gsmChargeableSubscriber", kMCed, convertSimChargeableSubscriber_11_49,
                  "simChargeableSubscriber"),
        merged("minChargeableSubscriber", convertMinChargeableSubscriber_11_49),
    }};

const Table convertScuBasicInformation_49_11{
    "convertScuBasicInformation_49_11",
    {
        converted("chargeableSubscriber", kNoMarks, convertScuVasChargeableSubscriber_49_11),
        rebuilt("chargedPartyStatus"),
        merged("nonChargedParty", convertNonChargedParty_11_49),
        rebuilt("clirIndicator"),
        rebuilt("originatingNetwork"),
        rebuilt("destinationNetwork"),
    }};
const Table convertScuBasicInformation_11_49{
    "convertScuBasicInformation_11_49",
    {
        converted("chargeableSubscriber", kNoMarks, convertScuVasChargeableSubscriber_11_49),
        rebuilt("chargedPartyStatus"),
        wrapped("nonChargedNumber", "nonChargedParty", kMCed, Handling::Rebuilt, kM),
        rebuilt("clirIndicator"),
        rebuilt("originatingNetwork"),
        rebuilt("destinationNetwork"),
    }};

std::vector<Row> serviceCentreUsageRows(const Table& basicInformation,
                                        const Table& chargeInformation) {
  return {
      converted("basicInformation", kMCed, basicInformation),
      rebuilt("rapFileSequenceNumber"),
      rebuilt("servingNetwork"),
      rebuilt("recEntityCode"),
      converted("chargeInformation", kCed, chargeInformation),
      copied("scuChargeType"),
      copied("scuTimeStamps"),
      copied("operatorSpecInformation"),
  };
}

// ---- GPRS: 3.04/3.09 list the data volumes --------------------------------

// 3.04/3.09 name the GPRS subscriber "chargeableSubscriber", 3.11
// "gprsChargeableSubscriber". 3.11 has no place for the charging
// characteristics of 3.04/3.09 (its encoder refuses them): they are lost.
const Table convertGprsChargeableSubscriber_11_49{
    "convertGprsChargeableSubscriber_11_49",
    {converted("chargeableSubscriber", kCed, convertChargeableSubscriber_11_49),
     rebuilt("pdpAddress")}};

std::vector<Row> gprsBasicCallInformationRows(const char* subscriber, const Table& table,
                                              const char* targetSubscriber) {
  return {
      converted(subscriber, kCed, table, targetSubscriber),
      rebuilt("rapFileSequenceNumber"),
      copied("gprsDestination"),
      copied("callEventStartTimeStamp"),
      rebuilt("totalCallEventDuration", kM),
      rebuilt("causeForTerm"),
      rebuilt("partialTypeIndicator"),
      copied("pDPContextStartTimestamp"),
      rebuilt("networkInitPDPContext"),
      rebuilt("chargingId"),
  };
}

const Table convertGprsBasicCallInformation_49_11{
    "convertGprsBasicCallInformation_49_11",
    gprsBasicCallInformationRows("chargeableSubscriber", convertGprsChargeableSubscriber_11_49,
                                 "gprsChargeableSubscriber")};
const Table convertGprsBasicCallInformation_11_49{
    "convertGprsBasicCallInformation_11_49",
    gprsBasicCallInformationRows("gprsChargeableSubscriber", convertGprsChargeableSubscriber_11_49,
                                 "chargeableSubscriber")};

const Table convertGprsServiceUsage_49_11{
    "convertGprsServiceUsage_49_11",
    {rebuilt("dataVolumeIncoming", kM), rebuilt("dataVolumeOutgoing", kM)}};
const Table convertGprsServiceUsageList_49_11 =
    firstMemberOf("convertGprsServiceUsageList_49_11", convertGprsServiceUsage_49_11);

const Table convertGprsServiceUsed_49_11{
    "convertGprsServiceUsed_49_11",
    {merged("gprsServiceUsageList", convertGprsServiceUsageList_49_11),
     converted("chargeInformationList", kMListCed, convertChargeInformationList_49_11)}};

// The volumes a 3.11 service holds, in a list of one usage.
void convertGprsServiceUsageList_11_49(HookCall& call) {
  XMLElement* list = appendElement(call.target, "gprsServiceUsageList", kMListCed, call.state);
  list->SetAttribute("count", 1);
  XMLElement* usage = appendElement(*list, "GprsServiceUsage", kMCed, call.state);
  for (const char* volume : {"dataVolumeIncoming", "dataVolumeOutgoing"})
    if (const XMLElement* held = call.held.element(volume))
      usage->InsertEndChild(held->DeepClone(usage->GetDocument()));
}

const Table convertGprsServiceUsed_11_49{
    "convertGprsServiceUsed_11_49",
    {heldWhole("dataVolumeIncoming"), heldWhole("dataVolumeOutgoing"),
     converted("chargeInformationList", kMListCed, convertChargeInformationList_11_49)},
    {builtFromHeld({"convertGprsServiceUsageList_11_49", convertGprsServiceUsageList_11_49})}};

// ---- the call events -----------------------------------------------------

const Table convertMobileOriginatedCall_49_11{
    "convertMobileOriginatedCall_49_11",
    {
        converted("basicCallInformation", kMCed, convertMoBasicCallInformation_11_49),
        converted("locationInformation", kMCed, convertLocationInformation_11_49),
        equipmentUp(),
        converted("basicServiceUsedList", kMListCed, convertBasicServiceUsedList_49_11),
        merged("supplServiceUsedList", convertSupplServiceUsedList_49_11),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_49_11),
        copied("operatorSpecInformation"),
    }};
const Table convertMobileOriginatedCall_11_49{
    "convertMobileOriginatedCall_11_49",
    {
        converted("basicCallInformation", kMCed, convertMoBasicCallInformation_11_49),
        converted("locationInformation", kMCed, convertLocationInformation_11_49),
        equipmentDown(),
        converted("basicServiceUsedList", kMListCed, convertBasicServiceUsedList_11_49),
        heldWhole("supplServiceCode"),
        heldWhole("thirdPartyInformation"),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_11_49),
        copied("operatorSpecInformation"),
    },
    {builtFromHeld({"convertSupplServiceUsed_11_49", supplServiceUsedListOfTheCall})}};

std::vector<Row> mobileTerminatedCallRows(Row equipment, const Table& basicServiceUsedList,
                                          const Table& camelServiceUsed) {
  return {
      converted("basicCallInformation", kMCed, convertMtBasicCallInformation_11_49),
      converted("locationInformation", kMCed, convertLocationInformation_11_49),
      equipment,
      converted("basicServiceUsedList", kMListCed, basicServiceUsedList),
      converted("camelServiceUsed", kCed, camelServiceUsed),
      copied("operatorSpecInformation"),
  };
}

std::vector<Row> supplServiceEventRows(Row equipment, const Table& supplServiceUsed) {
  return {
      copied("chargeableSubscriber"),
      rebuilt("rapFileSequenceNumber"),
      converted("locationInformation", kCed, convertLocationInformation_11_49),
      equipment,
      converted("supplServiceUsed", kCed, supplServiceUsed),
      copied("operatorSpecInformation"),
  };
}

// The GPRS location's geographical location is converted as a call's is: a
// 3.04/3.09 one may hold coordinates, which 3.11 has not.
const Table convertGprsLocationInformation_11_49{
    "convertGprsLocationInformation_11_49",
    {copied("gprsNetworkLocation"), copied("homeLocationInformation"),
     converted("geographicalLocation", kCed, convertGeographicalLocation_11_49)}};

std::vector<Row> gprsCallRows(const Table& basicCallInformation, Row equipment,
                              const Table& serviceUsed, const Table& camelServiceUsed) {
  return {
      converted("gprsBasicCallInformation", kMCed, basicCallInformation),
      converted("gprsLocationInformation", kCed, convertGprsLocationInformation_11_49),
      equipment,
      converted("gprsServiceUsed", kMCed, serviceUsed),
      converted("camelServiceUsed", kCed, camelServiceUsed),
      copied("operatorSpecInformation"),
  };
}

const Table convertMobileTerminatedCall_49_11{
    "convertMobileTerminatedCall_49_11",
    mobileTerminatedCallRows(equipmentUp(), convertBasicServiceUsedList_49_11,
                             convertCamelServiceUsed_49_11)};
const Table convertMobileTerminatedCall_11_49{
    "convertMobileTerminatedCall_11_49",
    mobileTerminatedCallRows(equipmentDown(), convertBasicServiceUsedList_11_49,
                             convertCamelServiceUsed_11_49)};

const Table convertSupplServiceEvent_49_11{
    "convertSupplServiceEvent_49_11", supplServiceEventRows(equipmentUp(), convertSupplServiceUsed_49_11)};
const Table convertSupplServiceEvent_11_49{
    "convertSupplServiceEvent_11_49",
    supplServiceEventRows(equipmentDown(), convertSupplServiceUsed_11_49)};

const Table convertServiceCentreUsage_49_11{
    "convertServiceCentreUsage_49_11",
    serviceCentreUsageRows(convertScuBasicInformation_49_11, convertChargeInformation_49_11)};
const Table convertServiceCentreUsage_11_49{
    "convertServiceCentreUsage_11_49",
    serviceCentreUsageRows(convertScuBasicInformation_11_49, convertChargeInformation_11_49)};

const Table convertGprsCall_49_11{
    "convertGprsCall_49_11",
    gprsCallRows(convertGprsBasicCallInformation_49_11, equipmentUp(), convertGprsServiceUsed_49_11,
                 convertCamelServiceUsed_49_11)};
const Table convertGprsCall_11_49{
    "convertGprsCall_11_49",
    gprsCallRows(convertGprsBasicCallInformation_11_49, equipmentDown(),
                 convertGprsServiceUsed_11_49, convertCamelServiceUsed_11_49)};

}  // namespace

// The counter slots are those every family uses.
const Table convertCEDSplitFile_49_11{
    "convertCEDSplitFile_49_11",
    {
        event("mobileOriginatedCall", 1, &convertMobileOriginatedCall_49_11),
        event("mobileTerminatedCall", 2, &convertMobileTerminatedCall_49_11),
        event("supplServiceEvent", 3, &convertSupplServiceEvent_49_11),
        event("serviceCentreUsage", 5, &convertServiceCentreUsage_49_11),
        event("gprsCall", 6, &convertGprsCall_49_11),
        event("contentTransaction", 7, &convertContentTransaction_49_11),
    }};
const Table convertCEDSplitFile_11_49{
    "convertCEDSplitFile_11_49",
    {
        event("mobileOriginatedCall", 1, &convertMobileOriginatedCall_11_49),
        event("mobileTerminatedCall", 2, &convertMobileTerminatedCall_11_49),
        event("supplServiceEvent", 3, &convertSupplServiceEvent_11_49),
        event("serviceCentreUsage", 5, &convertServiceCentreUsage_11_49),
        event("gprsCall", 6, &convertGprsCall_11_49),
        event("contentTransaction", 7, &convertContentTransaction_11_49),
    }};

}  // namespace qv::conv
