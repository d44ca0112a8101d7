// TAP to NRTRDE: the call events. Each TAP group has a small table that picks
// its children by name and appends the NRTRDE items to the event; where the
// kinds of call share a TAP structure they share its table. Of the TAP lists
// (basic services, charges, supplementary services, GPRS usages) only the
// first member is taken.

#include <cstring>

#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/family_parts.hpp"
#include "converter/nrtrde_files.hpp"
#include "converter/rule_walker.hpp"
#include "converter/value_forms.hpp"

namespace qv::conv {
namespace {

// Marks for the service code taken from a nested basic service; the one built from flat items gets
// its marks in serviceRuleHook.
constexpr Marks kServiceCode{.cond = "M", .ced = true};

// ---- time stamps ------------------------------------------------------------

void utcOffsetHook(HookCall& call) {
  // The code is looked up through the run's state, and the offset found is written in its place; a
  // code element without text adds nothing.
  if (const char* code = elementText(*call.child))
    appendText(call.target, "utcTimeOffset", getUTCOffsetFromTOCode(call.state, code), kM,
               call.state);
}

// The TAP group around these rows is itself called callEventStartTimeStamp. It is merged away, and
// its local time takes over that name as a plain text item of the event.
const Table setDateTime{"setDateTime",
                        {
                            rebuilt("localTimeStamp", kM, "callEventStartTimeStamp"),
                            hooked("utcTimeOffsetCode", {"getUTCOffsetFromTOCode", utcOffsetHook}),
                        }};

// Runs once the children of the charging time stamp are walked, so the date, the time and the
// offset code may come in whatever order the source has them.
void chargingTimeStampHook(HookCall& call) {
  const std::string date = call.held.text("chargingDate");
  const std::string time = call.held.text("chargeStartTime");
  const std::string code = call.held.text("utcTimeOffsetCode");
  // A time stamp needs both parts: with one missing none is written. A date that getY2KDate
  // returns as 20240115 and the time 103000 are joined to 20240115103000.
  if (!date.empty() && !time.empty())
    appendText(call.target, "callEventStartTimeStamp", getY2KDate(date) + time, kM, call.state);
  // Independent of the time stamp: an offset is written even when the date or the time is missing.
  if (!code.empty())
    appendText(call.target, "utcTimeOffset", getUTCOffsetFromTOCode(call.state, code), kM,
               call.state);
}

// Held rows write nothing themselves. They keep the texts for the hook in the last list, which
// needs them together.
const Table convertChargingTimeStamp{
    "convertChargingTimeStamp",
    {held("chargingDate"), held("chargeStartTime"), held("utcTimeOffsetCode")},
    {builtFromHeld({"convertChargingTimeStamp", chargingTimeStampHook})}};

// ---- subscriber, equipment, numbers -----------------------------------------

const Table convertSimChargeableSubscriber{"convertSimChargeableSubscriber", {rebuilt("imsi", kM)}};
// Merging opens a group without giving it an element in the target, so the IMSI two levels down
// lands directly in the event.
const Table convertChargeableSubscriber{
    "convertChargeableSubscriber",
    {merged("simChargeableSubscriber", convertSimChargeableSubscriber)}};
// The GPRS subscriber: from 3.04 on it nests the IMSI in a chargeable
// subscriber; 3.01-3.03 hold it directly.
const Table convertGprsChargeableSubscriber{
    "convertGprsChargeableSubscriber",
    {merged("chargeableSubscriber", convertChargeableSubscriber),
     merged("simChargeableSubscriber", convertSimChargeableSubscriber), rebuilt("imsi", kM)}};

const Table convertEquipmentIdentifier{"convertEquipmentIdentifier", {rebuilt("imei", kC)}};
// The second way to the IMEI, for events that nest it in equipmentInformation; only the imei child
// is picked there. Events with an equipmentIdentifier reach the table above directly.
const Table convertEquipmentInformation{"convertEquipmentInformation",
                                        {merged("imeiOrEsn", convertEquipmentIdentifier)}};

// The called number changes its name to connectedNumber, while the dialled digits keep theirs, so
// both can stand in one event.
const Table convertDestination{
    "convertDestination",
    {rebuilt("calledNumber", kC, "connectedNumber"), rebuilt("dialledDigits", kC)}};
const Table convertCallOriginator{"convertCallOriginator", {rebuilt("callingNumber", kC)}};
// Shared by two places of an originated call: the group directly in the event, and the one inside
// its first supplementary service used.
const Table convertThirdPartyInformation{"convertThirdPartyInformation",
                                         {rebuilt("thirdPartyNumber", kC)}};

// ---- services and charges ---------------------------------------------------

// Only a charge of type "00" (the total charge) is the event's amount.
void chargeOfType00Hook(HookCall& call) {
  // Another charge type, or a type without a charge, adds no amount. The value is copied as it
  // stands, unlike the flat charge, which formattedChargeHook reformats.
  const std::string charge = call.held.text("charge");
  if (call.held.text("chargeType") == "00" && !charge.empty())
    appendText(call.target, "chargeAmount", charge, kO, call.state);
}

const Table convertChargeDetail{"convertChargeDetail",
                                {held("chargeType"), held("charge")},
                                {builtFromHeld({"convertChargeDetail", chargeOfType00Hook})}};
// firstMemberOf keeps the address of the member table, not a copy, so the member has to be a
// lasting table such as the constants here, not a temporary.
const Table convertChargeDetailList = firstMemberOf("convertChargeDetailList", convertChargeDetail);
const Table convertChargeInformation{"convertChargeInformation",
                                     {merged("chargeDetailList", convertChargeDetailList)}};
// With the tables above this follows one path: the first charge information, then its first charge
// detail. If that detail is not of type "00", the event gets no amount by this path.
const Table convertChargeInfoList =
    firstMemberOf("convertChargeInfoList", convertChargeInformation);

const Table convertServiceCode{"convertServiceCode",
                               {rebuilt("teleServiceCode", kM), rebuilt("bearerServiceCode", kM)}};
// Converted rather than merged, because NRTRDE keeps serviceCode as an element of its own, with
// the teleservice or bearer service code inside it.
const Table convertBasicService{"convertBasicService",
                                {converted("serviceCode", kServiceCode, convertServiceCode)}};
// One basic service used feeds two items of the event: its service code and its charge amount.
const Table convertBasicServiceUsed{"convertBasicServiceUsed",
                                    {merged("basicService", convertBasicService),
                                     merged("chargeInformationList", convertChargeInfoList)}};
const Table convertBasicServiceUsedList =
    firstMemberOf("convertBasicServiceUsedList", convertBasicServiceUsed);

const Table convertSupplServiceUsed{
    "convertSupplServiceUsed",
    {rebuilt("supplServiceCode", kC, "supplementaryServiceCode"),
     merged("thirdPartyInformation", convertThirdPartyInformation)}};
const Table convertSupplServiceUsedList =
    firstMemberOf("convertSupplServiceUsedList", convertSupplServiceUsed);

// One of three sources of supplementaryServiceCode: this ssCode, the supplServiceCode of the first
// service used, and a supplServiceCode directly in the event.
const Table convertSsEventDefinition{"convertSsEventDefinition",
                                     {rebuilt("ssCode", kC, "supplementaryServiceCode")}};
const Table convertSupplServiceEvent{"convertSupplServiceEvent",
                                     {merged("ssEventDefinition", convertSsEventDefinition)}};

// Only the first child decides. An empty supplServiceEvent, or one that begins with another
// element, fails the test, and its row does not apply.
bool startsWithSsEventDefinition(const XMLElement& event) {
  const XMLElement* first = event.FirstChildElement();
  return first && std::strcmp(first->Value(), "ssEventDefinition") == 0;
}
constexpr Predicate kStartsWithSsEventDefinition{"startsWithSsEventDefinition",
                                                 startsWithSsEventDefinition};

// Flat events carry their service as a type and a code: "0" a teleservice,
// "1" a bearer service; another type leaves the service code empty.
void serviceRuleHook(HookCall& call) {
  // With the type or the code missing no serviceCode is written at all. Type "1" with code "37"
  // gives a serviceCode holding bearerServiceCode 37; type "2" gives a serviceCode without a
  // child, which keepWhatTheTargetHolds deletes later if the target's type for it is a choice.
  const std::string type = call.held.text("serviceType");
  const std::string code = call.held.text("serviceCode");
  if (type.empty() || code.empty()) return;
  const char* inner = type == "0" ? "teleServiceCode" : type == "1" ? "bearerServiceCode" : nullptr;
  XMLElement* service =
      appendElement(call.target, "serviceCode", inner ? kM : kNoMarks, call.state);
  if (inner) appendText(*service, inner, code, kNoMarks, call.state);
}

// For the charge that flat events carry directly. It goes through formatAmount before it becomes
// chargeAmount, the same item that chargeOfType00Hook writes for nested charges.
void formattedChargeHook(HookCall& call) {
  if (const char* charge = elementText(*call.child))
    appendText(call.target, "chargeAmount", formatAmount(charge, 6, 3), kO, call.state);
}

// ---- location ---------------------------------------------------------------

void recEntityIdHook(HookCall& call) {
  // Only the entity's id is used here; its type matters just for GPRS, where it chooses the name
  // of the item.
  if (const char* code = elementText(*call.child))
    appendText(call.target, "recEntityId", getRecEntityIDFromTOCode(call.state, code).id, kM,
               call.state);
}

// The GPRS network element: the first recording entity of the list, a GGSN
// (type 3) or an SGSN (type 4).
void gprsNetworkElementHook(HookCall& call) {
  // Later entities are not looked at: a list with an SGSN first and a GGSN second gives only
  // sgsnAddress. A first child of another name, or one without text, gives no address.
  const XMLElement* first = call.child->FirstChildElement();
  const char* code =
      first && std::strcmp(first->Value(), "RecEntityCode") == 0 ? elementText(*first) : nullptr;
  if (!code) return;
  const RecEntity entity = getRecEntityIDFromTOCode(call.state, code);
  const char* name = entity.type == "3"   ? "ggsnAddress"
                     : entity.type == "4" ? "sgsnAddress"
                                          : nullptr;
  // An entity that was not found, or one of a type other than 3 or 4, adds nothing, as there is no
  // item name to put it under.
  if (entity.found && name) appendText(call.target, name, entity.id, kM, call.state);
}

// NRTRDE holds the call reference and the charging id as INTEGERs. The TAP
// releases hold the call reference as octets (all but 3.01) and the charging
// id as octets in 3.02 and 3.03 only; the octets are the number, big-endian.
void copyOrOctetsAsInteger(HookCall& call, const char* name, const Marks& marks, bool octets,
                           const char* leftOut) {
  // As octets, 01 02 becomes 1 * 256 + 2 = 258. The text in leftOut goes along for numbers that do
  // not fit; a value that is already a number is copied digit for digit and needs no such text.
  if (octets) {
    appendOctetsAsInteger(call, name, marks, leftOut);
  } else if (const char* text = elementText(*call.child)) {
    appendText(call.target, name, text, marks, call.state);
  }
}

void callReferenceHook(HookCall& call) {
  // The source release must be in the state before the events are walked. Release 1 is copied as a
  // number; every other value, including 0 for a release that could not be told, is read as
  // octets.
  copyOrOctetsAsInteger(call, "callReference", kC, call.state.gTapReleaseVersionNo != 1,
                        "call references were left out: their octets hold a number beyond the "
                        "64-bit INTEGER the NRTRDE file is written with");
}

void chargingIdHook(HookCall& call) {
  // Here the default is the other way round from the call reference: only 2 and 3 are read as
  // octets, while 0, 1 and 4 upwards are copied as numbers.
  const int release = call.state.gTapReleaseVersionNo;
  copyOrOctetsAsInteger(call, "chargingId", kM, release == 2 || release == 3,
                        "charging ids were left out: their octets hold a number beyond the "
                        "64-bit INTEGER the NRTRDE file is written with");
}

const Table convertNetworkLocation{"convertNetworkLocation",
                                   {hooked("recEntityCode", {"recEntityId", recEntityIdHook}),
                                    hooked("callReference", {"callReference", callReferenceHook})}};
const Table convertLocationInformation{"convertLocationInformation",
                                       {merged("networkLocation", convertNetworkLocation)}};

// The GPRS counterpart of the network location above: the list of entities needs a hook, because
// the type of the entity, not the name of its element, decides the target item.
const Table convertGprsNetworkLocation{
    "convertGprsNetworkLocation",
    {hooked("recEntity", {"convertRecEntityCodeList", gprsNetworkElementHook})}};
const Table convertGprsLocationInformation{
    "convertGprsLocationInformation", {merged("gprsNetworkLocation", convertGprsNetworkLocation)}};

// ---- basic call information -------------------------------------------------

std::vector<Row> basicCallRows(Row numbers) {
  // The two kinds of call differ only in the row passed in: the destination for an originated
  // call, the originator for a terminated one.
  return {
      merged("chargeableSubscriber", convertChargeableSubscriber),
      merged("callEventStartTimeStamp", setDateTime),
      rebuilt("totalCallEventDuration", kM, "callEventDuration"),
      rebuilt("causeForTerm", kM, "causeForTermination"),
      numbers,
  };
}

const Table convertMoBasicCallInformation{"convertMoBasicCallInformation",
                                          basicCallRows(merged("destination", convertDestination))};
const Table convertMtBasicCallInformation{
    "convertMtBasicCallInformation",
    basicCallRows(merged("callOriginator", convertCallOriginator))};

// Sources with a split access point name fill NI and OI by the first two rows; a source with a
// single accessPointName has it written as the NI part.
const Table convertGprsDestination{
    "convertGprsDestination",
    {rebuilt("accessPointNameNI", kM), rebuilt("accessPointNameOI", kC),
     rebuilt("accessPointName", kM, "accessPointNameNI")}};

const Table convertGprsBasicCallInformation{
    "convertGprsBasicCallInformation",
    {
        merged("gprsChargeableSubscriber", convertGprsChargeableSubscriber),
        // Before 3.10 the GPRS subscriber has the name of a call's.
        merged("chargeableSubscriber", convertGprsChargeableSubscriber),
        merged("gprsDestination", convertGprsDestination),
        merged("callEventStartTimeStamp", setDateTime),
        rebuilt("totalCallEventDuration", kM, "callEventDuration"),
        hooked("chargingId", {"chargingId", chargingIdHook}),
        rebuilt("causeForTerm", kM, "causeForTermination"),
    }};

std::vector<Row> dataVolumeRows() {
  return {rebuilt("dataVolumeIncoming", kM), rebuilt("dataVolumeOutgoing", kM)};
}

// The volumes may stand directly in gprsServiceUsed or one level down in a usage list, so both
// tables are made from the same rows.
const Table convertGprsServiceUsage{"convertGprsServiceUsage", dataVolumeRows()};
const Table convertGprsServiceUsageList =
    firstMemberOf("convertGprsServiceUsageList", convertGprsServiceUsage);

std::vector<Row> gprsServiceUsedRows() {
  std::vector<Row> rows = dataVolumeRows();
  rows.push_back(merged("gprsServiceUsageList", convertGprsServiceUsageList));
  rows.push_back(merged("chargeInformationList", convertChargeInfoList));
  return rows;
}
const Table convertGprsServiceUsed{"convertGprsServiceUsed", gprsServiceUsedRows()};

// The rows of the items that both circuit-switched kinds carry directly.
std::vector<Row> flatItemRows(Row number) {
  // The service type and code are only held by these rows. A table that uses them must also end
  // with kAfterFlatItems, or the event loses its service code.
  return {
      rebuilt("imsi", kM),
      rebuilt("imei", kC),
      held("serviceType"),
      held("serviceCode"),
      merged("chargingTimeStamp", convertChargingTimeStamp),
      number,
      rebuilt("mscId", kC, "recEntityId"),
      hooked("charge", {"formatAmount", formattedChargeHook}),
  };
}

std::vector<Row> mocRows() {
  // Nested groups and flat items share one table: an event is converted by the rows that name the
  // children it has, whichever of the two shapes it uses.
  std::vector<Row> rows = {
      merged("basicCallInformation", convertMoBasicCallInformation),
      merged("equipmentIdentifier", convertEquipmentIdentifier),
      merged("equipmentInformation", convertEquipmentInformation),
      merged("basicServiceUsedList", convertBasicServiceUsedList),
      rebuilt("supplServiceCode", kC, "supplementaryServiceCode"),
      only(merged("supplServiceEvent", convertSupplServiceEvent), kStartsWithSsEventDefinition),
      merged("supplServiceUsedList", convertSupplServiceUsedList),
      merged("thirdPartyInformation", convertThirdPartyInformation),
      merged("locationInformation", convertLocationInformation),
  };
  // The temporary vector lives until the loop ends, and each row is copied out of it.
  for (Row& row : flatItemRows(rebuilt("calledNumber", kC, "connectedNumber"))) rows.push_back(row);
  return rows;
}

std::vector<Row> mtcRows() {
  std::vector<Row> rows = {
      merged("basicCallInformation", convertMtBasicCallInformation),
      merged("equipmentIdentifier", convertEquipmentIdentifier),
      merged("basicServiceUsedList", convertBasicServiceUsedList),
      merged("locationInformation", convertLocationInformation),
      only(merged("supplServiceEvent", convertSupplServiceEvent), kStartsWithSsEventDefinition),
  };
  for (Row& row : flatItemRows(rebuilt("callingNumber", kC))) rows.push_back(row);
  return rows;
}

// Must stay above the two tables that take it: constants of one source file are initialised in the
// order they are written, and a table built earlier would read an unconstructed vector.
const std::vector<Row> kAfterFlatItems = {builtFromHeld({"serviceCode", serviceRuleHook})};

}  // namespace

const Table convertMobileOriginatedCall{"convertMobileOriginatedCall", mocRows(), kAfterFlatItems};
const Table convertMobileTerminatedCall{"convertMobileTerminatedCall", mtcRows(), kAfterFlatItems};
// No step after the walk is needed here, as this table holds no texts of its own; volumes and
// charges both come through gprsServiceUsed.
const Table convertGprsCall{"convertGprsCall",
                            {
                                merged("gprsBasicCallInformation", convertGprsBasicCallInformation),
                                merged("equipmentIdentifier", convertEquipmentIdentifier),
                                merged("equipmentInformation", convertEquipmentInformation),
                                merged("gprsServiceUsed", convertGprsServiceUsed),
                                merged("gprsLocationInformation", convertGprsLocationInformation),
                            }};

// The counter slots of the kinds are those every family uses.
const Table convertCallEvents{
    "convertCallEvents",
    {
        event("mobileOriginatedCall", 1, &convertMobileOriginatedCall, "moc"),
        event("mobileTerminatedCall", 2, &convertMobileTerminatedCall, "mtc"),
        event("gprsCall", 6, &convertGprsCall, "gprs"),
    }};

}  // namespace qv::conv
