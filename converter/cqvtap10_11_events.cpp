// TAP 3.10 and 3.11: the call events of one split file. The kinds both
// releases know are converted part by part; 3.10's value-added service
// events have no 3.11 kind (and a 3.12 source's mobile sessions and
// messaging events no 3.10 kind): they are left out, not counted and not
// numbered. Where one release holds a list and the other a single item (a
// call's supplementary services, a GPRS call's data volumes), the first
// member is taken going up and a list of one is built going down.
//
// Charges stand in more places than a call's services used: a supplementary
// service, a service centre usage, a GPRS call, a content transaction and a
// location service have theirs, and a GPRS call its CAMEL service. The two
// releases' charges differ (3.10's charge details have day categories and
// time bands, its taxes a charge type, 3.11's discounts a discountable
// amount, their CAMEL services different charge items), so every charge is
// converted by the direction's rows: carried whole, it would leave the
// target file with items its release has not, which no encoder writes.
#include <tinyxml2.h>

#include "converter/convert_state.hpp"
#include "converter/cqvtap10_11.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

constexpr Marks kCed{.ced = true};
constexpr Marks kMCed{.cond = "M", .ced = true};
// Marks for lists. Code that builds such a list by hand, as convertGprsServiceUsageList_11_10
// does, must set its count attribute too.
constexpr Marks kMListCed{.cond = "M", .repeat = true, .ced = true};

// ---- parts both directions share -----------------------------------------

const Table convertDestination_11_10{
    "convertDestination_11_10",
    {rebuilt("calledNumber"), rebuilt("dialledDigits"), rebuilt("calledPlace"),
     rebuilt("calledRegion")}};

// Serves both directions, because the basic information of the terminated call that refers to it
// is itself shared by them.
const Table convertCallOriginator_11_10{"convertCallOriginator_11_10",
                                        {rebuilt("callingNumber"), rebuilt("clirIndicator")}};

// Used going up and going down, so a change to a row here changes both conversions. The
// destination is converted by a table of its own, while the subscriber and the start time are
// copied as they stand.
const Table convertMoBasicCallInformation_11_10{
    "convertMoBasicCallInformation_11_10",
    {
        copied("chargeableSubscriber"),
        rebuilt("rapFileSequenceNumber"),
        converted("destination", kCed, convertDestination_11_10),
        rebuilt("destinationNetwork"),
        copied("callEventStartTimeStamp"),
        rebuilt("totalCallEventDuration", kM),
        rebuilt("simToolkitIndicator"),
        rebuilt("causeForTerm"),
    }};

// Differs from the originated call's table in two rows only: the originator and its network stand
// where that one has the destination and its network. The other six rows are the same in both, so
// a change to one of them usually belongs in both tables.
const Table convertMtBasicCallInformation_11_10{
    "convertMtBasicCallInformation_11_10",
    {
        copied("chargeableSubscriber"),
        rebuilt("rapFileSequenceNumber"),
        converted("callOriginator", kCed, convertCallOriginator_11_10),
        rebuilt("originatingNetwork"),
        copied("callEventStartTimeStamp"),
        rebuilt("totalCallEventDuration", kM),
        rebuilt("simToolkitIndicator"),
        rebuilt("causeForTerm"),
    }};

const Table convertGeographicalLocation_11_10{
    "convertGeographicalLocation_11_10",
    {rebuilt("servingNetwork"), rebuilt("servingBid"), rebuilt("servingLocationDescription")}};

// The network and home locations are copied, but the geographical location goes through its own
// table, so an item of it without a row there is not carried over.
const Table convertLocationInformation_11_10{
    "convertLocationInformation_11_10",
    {copied("networkLocation"), copied("homeLocationInformation"),
     converted("geographicalLocation", kCed, convertGeographicalLocation_11_10)}};

// Needed only for the subscriber nested inside a GPRS call's subscriber. The other events that
// hold a chargeableSubscriber copy it without a table.
const Table convertChargeableSubscriber_11_10{
    "convertChargeableSubscriber_11_10",
    {copied("simChargeableSubscriber"), copied("minChargeableSubscriber")}};

const Table convertContentTransactionBasicInfo_11_10{
    "convertContentTransactionBasicInfo_11_10",
    {copied("rapFileSequenceNumber"), copied("orderPlacedTimeStamp"),
     copied("requestedDeliveryTimeStamp"), copied("actualDeliveryTimeStamp"),
     copied("totalTransactionDuration"), copied("transactionStatus")}};

// ---- equipment: 3.10 nests the IMEI or ESN one level deeper ---------------

const Table convertEquipmentIdentifier_10_11{"convertEquipmentIdentifier_10_11",
                                             {unwrapped("imeiOrEsn")}};
// Each identifier gets the extra level by itself: an imei directly under 3.11's element ends up as
// imeiOrEsn/imei, and an esn as imeiOrEsn/esn. The up table needs one row only, since it removes
// the level whichever of the two stands inside.
const Table convertEquipmentIdentifier_11_10{
    "convertEquipmentIdentifier_11_10",
    {wrapped("imei", "imeiOrEsn", kCed), wrapped("esn", "imeiOrEsn", kCed)}};

// The element changes its name as well as its shape. The first name is the one looked up in the
// source and the last the one written, so equipmentInformation/imeiOrEsn/imei becomes
// equipmentIdentifier/imei. Every event kind with equipment takes its row from here or from
// equipmentDown, which keeps the pair of names in one place.
Row equipmentUp() {
  return converted("equipmentInformation", kCed, convertEquipmentIdentifier_10_11,
                   "equipmentIdentifier");
}
// The exact reverse of equipmentUp, with both names and the table exchanged:
// equipmentIdentifier/esn becomes equipmentInformation/imeiOrEsn/esn.
Row equipmentDown() {
  return converted("equipmentIdentifier", kCed, convertEquipmentIdentifier_11_10,
                   "equipmentInformation");
}

// ---- supplementary services ----------------------------------------------

std::vector<Row> supplServiceUsedRows(const Table& chargeInformation) {
  // The charge table is the only part that depends on the direction. It must be the table of a
  // single charge information, not of a list, because a supplementary service holds one charge
  // directly.
  return {
      copied("supplServiceCode"),
      rebuilt("supplServiceActionCode", kM),
      rebuilt("ssParameters", kM),
      copied("chargingTimeStamp"),
      converted("chargeInformation", kCed, chargeInformation),
      copied("basicServiceCodeList"),
  };
}

// For supplementary service events, which keep the whole service. A call going up uses
// supplServiceOfTheCall_10_11 instead, which takes no more than the code and the third party.
const Table convertSupplServiceUsed_10_11{"convertSupplServiceUsed_10_11",
                                          supplServiceUsedRows(convertChargeInformation_10_11)};
// Has two users: the supplementary service event, and the list of one built for an originated
// call. A service built from a call starts from little more than its code, so a step after the
// rows deals with the action code, which the rows can only rebuild from a source that has it.
const Table convertSupplServiceUsed_11_10{
    "convertSupplServiceUsed_11_10", supplServiceUsedRows(convertChargeInformation_11_10),
    {hookedAfter({"addActionCodeWhenNone", addActionCodeWhenNone})}};

// Used going up only; in the other direction the third party has nowhere to go.
const Table convertThirdPartyInfo_10_11{"convertThirdPartyInfo_10_11",
                                        {rebuilt("thirdPartyNumber"), rebuilt("clirIndicator")}};

// A 3.11 call holds one service's code and third party directly: those of the
// first member of a 3.10 list; the member's other items and the further
// members are lost.
const Table supplServiceOfTheCall_10_11{
    "convertSupplServiceUsedList_10_11",
    {rebuilt("supplServiceCode"),
     converted("thirdPartyInformation", kCed, convertThirdPartyInfo_10_11)}};
// The originated call merges this table instead of converting it, so no list element is written:
// the first service's code and third party become direct children of the call. From a list of two
// services, the second leaves nothing in the target.
const Table convertSupplServiceUsedList_10_11 =
    firstMemberOf("convertSupplServiceUsedList_10_11", supplServiceOfTheCall_10_11);

// Going down, the call's code starts a list of one service, built from the
// whole call by the service's rows; a third party has no place in it.
void supplServiceUsedListOfTheCall(HookCall& call) {
  // Runs as the last step of convertMobileOriginatedCall_11_10. The service's rows are applied to
  // the call itself, which works because the call and the service use the same name,
  // supplServiceCode, for the code.
  appendListOfOne(call, "supplServiceUsedList", "SupplServiceUsed", convertSupplServiceUsed_11_10);
}

// ---- service centre usage: 3.10 wraps the non-charged number --------------

const Table convertNonChargedParty_11_10{"convertNonChargedParty_11_10",
                                         {copied("nonChargedNumber")}};

// Merging nonChargedParty drops the wrapper and leaves nonChargedNumber directly in the basic
// information, where 3.11 holds it. The small table above is used in this direction only.
const Table convertScuBasicInformation_10_11{
    "convertScuBasicInformation_10_11",
    {
        copied("chargeableSubscriber"),
        rebuilt("chargedPartyStatus"),
        merged("nonChargedParty", convertNonChargedParty_11_10),
        rebuilt("clirIndicator"),
        rebuilt("originatingNetwork"),
        rebuilt("destinationNetwork"),
    }};
// The reverse of the merge: nonChargedNumber becomes nonChargedParty/nonChargedNumber. The first
// marks belong to the new wrapper; the handling and the marks at the end belong to the number
// inside it.
const Table convertScuBasicInformation_11_10{
    "convertScuBasicInformation_11_10",
    {
        copied("chargeableSubscriber"),
        rebuilt("chargedPartyStatus"),
        wrapped("nonChargedNumber", "nonChargedParty", kMCed, Handling::Rebuilt, kM),
        rebuilt("clirIndicator"),
        rebuilt("originatingNetwork"),
        rebuilt("destinationNetwork"),
    }};

// Both parameters have the same type, so exchanging them would compile and apply the wrong rows to
// each part. The charge table is that of a single charge information, as this event holds one
// directly instead of a list.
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

// ---- GPRS: 3.10 lists the data volumes ------------------------------------

std::vector<Row> gprsChargeableSubscriberRows() {
  // The rows common to both directions. Going up, withoutChargingCharacteristics adds one more to
  // a copy of them.
  return {converted("chargeableSubscriber", kCed, convertChargeableSubscriber_11_10),
          rebuilt("pdpAddress")};
}
// 3.10's charging characteristics have no place in 3.11 or 3.12: they are
// left out, and the run says how many.
void chargingCharacteristicsLeftOut(HookCall& call) {
  // The text is the map key as well as the message the run prints, so its wording must stay
  // constant for the count to gather in one entry. A new key starts at zero: three calls of this
  // hook give one message with the count 3.
  ++call.state.valuesLeftOut["charging characteristics of GPRS calls were left out: releases "
                             "3.11 and 3.12 have no place for them"];
}
std::vector<Row> withoutChargingCharacteristics() {
  // The added row writes nothing to the target. It exists so that its hook is called for the
  // element and the loss is counted under a message of its own.
  std::vector<Row> rows = gprsChargeableSubscriberRows();
  rows.push_back(hooked("chargingCharacteristics",
                        {"chargingCharacteristicsLeftOut", chargingCharacteristicsLeftOut}));
  return rows;
}

const Table convertGprsChargeableSubscriber_10_11{"convertGprsChargeableSubscriber_10_11",
                                                  withoutChargingCharacteristics()};
// No hook is needed in this direction, because a 3.11 source has no charging characteristics to
// lose.
const Table convertGprsChargeableSubscriber_11_10{"convertGprsChargeableSubscriber_11_10",
                                                  gprsChargeableSubscriberRows()};

// Only the subscriber's table depends on the direction. The destination's table is the one the
// CAMEL service also uses for its GPRS destination, so a change to it reaches both places.
std::vector<Row> gprsBasicCallInformationRows(const Table& subscriber) {
  return {
      converted("gprsChargeableSubscriber", kCed, subscriber),
      rebuilt("rapFileSequenceNumber"),
      // 3.10 may list remote PDP addresses, which 3.11 has not.
      converted("gprsDestination", kCed, convertGprsDestination_11_10),
      copied("callEventStartTimeStamp"),
      rebuilt("totalCallEventDuration", kM),
      rebuilt("causeForTerm"),
      rebuilt("partialTypeIndicator"),
      copied("pDPContextStartTimestamp"),
      rebuilt("networkInitPDPContext"),
      rebuilt("chargingId"),
  };
}

const Table convertGprsBasicCallInformation_10_11{
    "convertGprsBasicCallInformation_10_11",
    gprsBasicCallInformationRows(convertGprsChargeableSubscriber_10_11)};
const Table convertGprsBasicCallInformation_11_10{
    "convertGprsBasicCallInformation_11_10",
    gprsBasicCallInformationRows(convertGprsChargeableSubscriber_11_10)};

const Table convertGprsServiceUsage_10_11{
    "convertGprsServiceUsage_10_11",
    {rebuilt("dataVolumeIncoming", kM), rebuilt("dataVolumeOutgoing", kM)}};
const Table convertGprsServiceUsageList_10_11 =
    firstMemberOf("convertGprsServiceUsageList_10_11", convertGprsServiceUsage_10_11);

// Merging the list places the two volumes directly in the service used, with neither the list nor
// the usage element around them. This is the shape that convertGprsServiceUsed_11_10 reads.
const Table convertGprsServiceUsed_10_11{
    "convertGprsServiceUsed_10_11",
    {merged("gprsServiceUsageList", convertGprsServiceUsageList_10_11),
     converted("chargeInformationList", kMListCed, convertChargeInformationList_10_11)}};

// The volumes a 3.11 service holds, in a list of one usage.
void convertGprsServiceUsageList_11_10(HookCall& call) {
  // The list is built whether or not the source has either volume; as far as this function goes, a
  // usage without volumes is possible.
  XMLElement* list =
      appendElement(call.target, "gprsServiceUsageList", kMListCed, call.state);
  // Set by hand because no list table builds this list. It must agree with the single usage
  // appended below.
  list->SetAttribute("count", 1);
  XMLElement* usage = appendElement(*list, "GprsServiceUsage", kMCed, call.state);
  // A volume the source lacks is skipped, so a service with only an incoming volume gives a usage
  // with that one child. The order is fixed here, incoming first, whatever the order in the
  // source. The clone is made in the target's document because a tinyxml2 node can only be
  // inserted into the document that owns it.
  for (const char* volume : {"dataVolumeIncoming", "dataVolumeOutgoing"})
    if (const XMLElement* held = call.held.element(volume))
      usage->InsertEndChild(held->DeepClone(usage->GetDocument()));
}

// The volumes are held as whole elements, not as text, because the step that builds the list
// clones them. The names held here must be the same as those that step asks for, or it finds
// nothing and leaves the usage empty.
const Table convertGprsServiceUsed_11_10{
    "convertGprsServiceUsed_11_10",
    {heldWhole("dataVolumeIncoming"), heldWhole("dataVolumeOutgoing"),
     converted("chargeInformationList", kMListCed, convertChargeInformationList_11_10)},
    {builtFromHeld({"convertGprsServiceUsageList_11_10", convertGprsServiceUsageList_11_10})}};

// ---- content and location services: their charges ------------------------

std::vector<Row> contentServiceUsedRows(const Table& chargeInformationList) {
  // Gives fifteen rows: thirteen items copied alike in both directions, the charges, and the
  // advised charge. An item that is not named here has no row, so it is not carried over.
  std::vector<Row> rows;
  for (const char* item :
       {"contentTransactionCode", "contentTransactionType", "objectType",
        "transactionDescriptionSupp", "transactionShortDescription",
        "transactionDetailDescription", "transactionIdentifier", "transactionAuthCode",
        "dataVolumeIncoming", "dataVolumeOutgoing", "totalDataVolume", "chargeRefundIndicator",
        "contentChargingPoint"})
    rows.push_back(copied(item));
  // The one row that depends on the direction. It cannot join the loop above, since copying the
  // charges would keep the source release's form of them.
  rows.push_back(converted("chargeInformationList", kMListCed, chargeInformationList));
  rows.push_back(copied("advisedChargeInformation"));
  return rows;
}

const Table convertContentServiceUsed_10_11{
    "convertContentServiceUsed_10_11", contentServiceUsedRows(convertChargeInformationList_10_11)};
const Table convertContentServiceUsed_11_10{
    "convertContentServiceUsed_11_10", contentServiceUsedRows(convertChargeInformationList_11_10)};
// Has no rows and no later steps, only a member table, so the work is done per ContentServiceUsed
// child. The table keeps the member table's address, so that table has to live as long as this
// one; both are constants of this file.
const Table convertContentServiceUsedList_10_11{
    "convertContentServiceUsedList_10_11", {}, {},
    ListMember{"ContentServiceUsed", kMCed, &convertContentServiceUsed_10_11}};
const Table convertContentServiceUsedList_11_10{
    "convertContentServiceUsedList_11_10", {}, {},
    ListMember{"ContentServiceUsed", kMCed, &convertContentServiceUsed_11_10}};

// The parameter takes the table of the list, not that of one member, although both have the same
// type and either would compile. The rows around it are the same for both directions.
std::vector<Row> contentTransactionRows(const Table& contentServiceUsed) {
  return {
      converted("contentTransactionBasicInfo", kMCed, convertContentTransactionBasicInfo_11_10),
      copied("chargedPartyInformation"),
      copied("servingPartiesInformation"),
      converted("contentServiceUsed", kMListCed, contentServiceUsed),
      copied("operatorSpecInformation"),
  };
}

// A location service nests its charges two levels down, in a list inside the usage, so this
// function takes the charge list's table and locationServiceRows takes the finished usage table.
std::vector<Row> locationServiceUsageRows(const Table& chargeInformationList) {
  return {
      copied("lCSQosRequested"),
      copied("lCSQosDelivered"),
      copied("chargingTimeStamp"),
      converted("chargeInformationList", kMListCed, chargeInformationList),
  };
}

const Table convertLocationServiceUsage_10_11{
    "convertLocationServiceUsage_10_11",
    locationServiceUsageRows(convertChargeInformationList_10_11)};
const Table convertLocationServiceUsage_11_10{
    "convertLocationServiceUsage_11_10",
    locationServiceUsageRows(convertChargeInformationList_11_10)};

// Everything but the usage is copied, including the sequence number and the recording entity code,
// which a service centre usage rebuilds.
std::vector<Row> locationServiceRows(const Table& usage) {
  return {
      copied("rapFileSequenceNumber"),
      copied("recEntityCode"),
      copied("callReference"),
      copied("trackingCustomerInformation"),
      copied("lCSSPInformation"),
      copied("trackedCustomerInformation"),
      converted("locationServiceUsage", kMCed, usage),
      copied("operatorSpecInformation"),
  };
}

}  // namespace

// ---- the call events -----------------------------------------------------

const Table convertMobileOriginatedCall_10_11{
    "convertMobileOriginatedCall_10_11",
    {
        converted("basicCallInformation", kMCed, convertMoBasicCallInformation_11_10),
        converted("locationInformation", kMCed, convertLocationInformation_11_10),
        equipmentUp(),
        converted("basicServiceUsedList", kMListCed, convertBasicServiceUsedList_10_11),
        merged("supplServiceUsedList", convertSupplServiceUsedList_10_11),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_10_11),
        copied("operatorSpecInformation"),
    }};
// A 3.11 call holds the supplementary service's code and third party directly, where 3.10 has no
// place for them. They are therefore held instead of written, and the last step builds the list of
// one service. That step relies on the rows having run first.
const Table convertMobileOriginatedCall_11_10{
    "convertMobileOriginatedCall_11_10",
    {
        converted("basicCallInformation", kMCed, convertMoBasicCallInformation_11_10),
        converted("locationInformation", kMCed, convertLocationInformation_11_10),
        equipmentDown(),
        converted("basicServiceUsedList", kMListCed, convertBasicServiceUsedList_11_10),
        heldWhole("supplServiceCode"),
        heldWhole("thirdPartyInformation"),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_11_10),
        copied("operatorSpecInformation"),
    },
    {builtFromHeld({"convertSupplServiceUsed_11_10", supplServiceUsedListOfTheCall})}};

// Unlike the originated call, this one has no supplementary service row in either direction, so
// nothing is merged here.
const Table convertMobileTerminatedCall_10_11{
    "convertMobileTerminatedCall_10_11",
    {
        converted("basicCallInformation", kMCed, convertMtBasicCallInformation_11_10),
        converted("locationInformation", kMCed, convertLocationInformation_11_10),
        equipmentUp(),
        converted("basicServiceUsedList", kMListCed, convertBasicServiceUsedList_10_11),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_10_11),
        copied("operatorSpecInformation"),
    }};
// No item is held at this level, so no building step follows the rows. The CAMEL service's own
// table still holds and builds its charges further down.
const Table convertMobileTerminatedCall_11_10{
    "convertMobileTerminatedCall_11_10",
    {
        converted("basicCallInformation", kMCed, convertMtBasicCallInformation_11_10),
        converted("locationInformation", kMCed, convertLocationInformation_11_10),
        equipmentDown(),
        converted("basicServiceUsedList", kMListCed, convertBasicServiceUsedList_11_10),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_11_10),
        copied("operatorSpecInformation"),
    }};

// This event has no basic call information: the subscriber and the sequence number stand directly
// in it. Its service is a single element, not a list, and is converted with its charge and action
// code instead of being reduced to a code as in a call.
const Table convertSupplServiceEvent_10_11{
    "convertSupplServiceEvent_10_11",
    {
        copied("chargeableSubscriber"),
        rebuilt("rapFileSequenceNumber"),
        converted("locationInformation", kCed, convertLocationInformation_11_10),
        equipmentUp(),
        converted("supplServiceUsed", kCed, convertSupplServiceUsed_10_11),
        copied("operatorSpecInformation"),
    }};
// The service goes through the same table as the one built for a call, so the step for a missing
// action code applies here as well.
const Table convertSupplServiceEvent_11_10{
    "convertSupplServiceEvent_11_10",
    {
        copied("chargeableSubscriber"),
        rebuilt("rapFileSequenceNumber"),
        converted("locationInformation", kCed, convertLocationInformation_11_10),
        equipmentDown(),
        converted("supplServiceUsed", kCed, convertSupplServiceUsed_11_10),
        copied("operatorSpecInformation"),
    }};

// The directions differ in the wrapping of the non-charged number and in the charge; the remaining
// rows come unchanged from serviceCentreUsageRows.
const Table convertServiceCentreUsage_10_11{
    "convertServiceCentreUsage_10_11",
    serviceCentreUsageRows(convertScuBasicInformation_10_11, convertChargeInformation_10_11)};
const Table convertServiceCentreUsage_11_10{
    "convertServiceCentreUsage_11_10",
    serviceCentreUsageRows(convertScuBasicInformation_11_10, convertChargeInformation_11_10)};

// Four parts depend on the direction: the basic information, the equipment, the service used and
// the CAMEL service. The location is copied, unlike the voice calls' locationInformation, which is
// converted by a table.
const Table convertGprsCall_10_11{
    "convertGprsCall_10_11",
    {
        converted("gprsBasicCallInformation", kMCed, convertGprsBasicCallInformation_10_11),
        copied("gprsLocationInformation"),
        equipmentUp(),
        converted("gprsServiceUsed", kMCed, convertGprsServiceUsed_10_11),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_10_11),
        copied("operatorSpecInformation"),
    }};
// Going down adds structure in three places: the equipment gets its extra level, the volumes get a
// list of one usage, and the CAMEL charges are gathered into a charge information.
const Table convertGprsCall_11_10{
    "convertGprsCall_11_10",
    {
        converted("gprsBasicCallInformation", kMCed, convertGprsBasicCallInformation_11_10),
        copied("gprsLocationInformation"),
        equipmentDown(),
        converted("gprsServiceUsed", kMCed, convertGprsServiceUsed_11_10),
        converted("camelServiceUsed", kCed, convertCamelServiceUsed_11_10),
        copied("operatorSpecInformation"),
    }};

// The direction matters only at the bottom of a long chain: service list, service, charge list,
// charge information, detail list, detail. There 3.10's day category and time band are dropped,
// while the outer levels keep their form.
const Table convertContentTransaction_10_11{
    "convertContentTransaction_10_11", contentTransactionRows(convertContentServiceUsedList_10_11)};
// The same chain in reverse, where each charge detail gains an empty day category and an empty
// time band.
const Table convertContentTransaction_11_10{
    "convertContentTransaction_11_10", contentTransactionRows(convertContentServiceUsedList_11_10)};

const Table convertLocationService_10_11{"convertLocationService_10_11",
                                         locationServiceRows(convertLocationServiceUsage_10_11)};
// The charge list's direction is already fixed inside the usage table passed here, so the pairing
// of the two names must be kept.
const Table convertLocationService_11_10{"convertLocationService_11_10",
                                         locationServiceRows(convertLocationServiceUsage_11_10)};

// The counter slots are those every family uses; slot 4 (value-added
// services) stays as the driver set it.
const Table convertCEDSplitFile_10_11{
    "convertCEDSplitFile_10_11",
    {
        event("mobileOriginatedCall", 1, &convertMobileOriginatedCall_10_11),
        event("mobileTerminatedCall", 2, &convertMobileTerminatedCall_10_11),
        event("supplServiceEvent", 3, &convertSupplServiceEvent_10_11),
        event("serviceCentreUsage", 5, &convertServiceCentreUsage_10_11),
        event("gprsCall", 6, &convertGprsCall_10_11),
        event("contentTransaction", 7, &convertContentTransaction_10_11),
        event("locationService", 8, &convertLocationService_10_11),
    }};
// The slots must match those of the up table, since the driver adds them up without regard to
// direction. Two originated calls and one GPRS call, for example, count 2 in slot 1 and 1 in slot
// 6. A kind without a row here is left out and takes no number, so the numbers of the converted
// events stay consecutive.
const Table convertCEDSplitFile_11_10{
    "convertCEDSplitFile_11_10",
    {
        event("mobileOriginatedCall", 1, &convertMobileOriginatedCall_11_10),
        event("mobileTerminatedCall", 2, &convertMobileTerminatedCall_11_10),
        event("supplServiceEvent", 3, &convertSupplServiceEvent_11_10),
        event("serviceCentreUsage", 5, &convertServiceCentreUsage_11_10),
        event("gprsCall", 6, &convertGprsCall_11_10),
        event("contentTransaction", 7, &convertContentTransaction_11_10),
        event("locationService", 8, &convertLocationService_11_10),
    }};

}  // namespace qv::conv
