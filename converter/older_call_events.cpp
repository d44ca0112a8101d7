/*
 * Builds the rule tables that convert call events between an older TAP release and 3.11, in either
 * direction: Way::Up leads to 3.11, Way::Down away from it. The tables are made from the inside
 * out and stored by name; later steps fetch them with part(), so the order of the make steps
 * matters. The charge tables come ready-made from another table form. Where the older releases
 * keep a list and 3.11 keeps single values, going up takes the first member and going down builds
 * a list of one from values held during the walk. CEDSplitFile, added last, ties the event tables
 * together.
 */
#include "converter/older_call_events.hpp"

#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

// Going down, the call's supplementary service code (and third party, where
// the older release has one) start a list of one service, built from the
// whole call by the service table the row names.
void supplServiceUsedListOfTheCall(HookCall& call) {
  // The service table comes from the row itself, so this hook works only in a row made by
  // supplServiceListOfOne, which names one.
  appendListOfOne(call, "supplServiceUsedList", "SupplServiceUsed", *call.row.table);
}

// Combines the hook with the table it needs. The row belongs among a table's after rows, since it
// reads values that the ordinary rows have held.
Row supplServiceListOfOne(const Table& supplServiceUsed) {
  return naming(builtFromHeld({"supplServiceUsedListOfTheCall", supplServiceUsedListOfTheCall}),
                supplServiceUsed);
}

// The volumes a 3.11 GPRS service holds, in a list of one usage.
void gprsServiceUsageListOfOne(HookCall& call) {
  // The list and its one member are created even when the call holds neither volume; the member is
  // then empty.
  XMLElement* list = appendElement(call.target, "gprsServiceUsageList", kMListCed, call.state);
  list->SetAttribute("count", 1);
  XMLElement* usage = appendElement(*list, "GprsServiceUsage", kMCed, call.state);
  // The fixed order puts the incoming volume first, whatever the order in the source. The clone is
  // made for the target's document because a node can only be inserted into the document that owns
  // it, and the held element stays in the source.
  for (const char* volume : {"dataVolumeIncoming", "dataVolumeOutgoing"})
    if (const XMLElement* held = call.held.element(volume))
      usage->InsertEndChild(held->DeepClone(usage->GetDocument()));
}

}  // namespace

// `charges` must already contain the charge, basic service and CAMEL tables that the steps look up
// by name.
OlderCallEvents::OlderCallEvents(const char* pair, Way way, const TableForm& charges,
                                 const Changes& changes)
    : TableForm(pair, way) {
  // This comes first: makeGprs fetches GeographicalLocation from it, and equipment() needs
  // EquipmentIdentifier. makeEvents comes last of the steps because it draws on the tables of all
  // the others.
  makeCallParts();
  makeSupplementaryServices(charges);
  makeServiceCentreUsage(charges);
  makeGprs(charges);
  makeEvents(charges);
  // Runs after every standard table exists, so a release pair can adjust any of them; an empty
  // function means there is nothing to change.
  if (changes) changes(*this);
}

// ---- parts of every call -------------------------------------------------

void OlderCallEvents::makeCallParts() {
  // Inner tables are added before the tables whose rows refer to them. The two basic information
  // tables differ only in the other party: an originated call has a destination and its network, a
  // terminated call has an originator and its network.
  const Table& destination = add("Destination", {rebuilt("calledNumber"), rebuilt("dialledDigits"),
                                                 rebuilt("calledPlace"), rebuilt("calledRegion")});
  const Table& callOriginator =
      add("CallOriginator", {rebuilt("callingNumber"), rebuilt("clirIndicator")});
  add("MoBasicCallInformation", {
                                    copied("chargeableSubscriber"),
                                    rebuilt("rapFileSequenceNumber"),
                                    converted("destination", kCed, destination),
                                    rebuilt("destinationNetwork"),
                                    copied("callEventStartTimeStamp"),
                                    rebuilt("totalCallEventDuration", kM),
                                    rebuilt("simToolkitIndicator"),
                                    rebuilt("causeForTerm"),
                                });
  add("MtBasicCallInformation", {
                                    copied("chargeableSubscriber"),
                                    rebuilt("rapFileSequenceNumber"),
                                    converted("callOriginator", kCed, callOriginator),
                                    rebuilt("originatingNetwork"),
                                    copied("callEventStartTimeStamp"),
                                    rebuilt("totalCallEventDuration", kM),
                                    rebuilt("simToolkitIndicator"),
                                    rebuilt("causeForTerm"),
                                });
  // Kept as a named table because the GPRS location uses the same rules. An item without a row
  // here, such as an older release's coordinates, has no rule that carries it over.
  const Table& geographicalLocation = add(
      "GeographicalLocation",
      {rebuilt("servingNetwork"), rebuilt("servingBid"), rebuilt("servingLocationDescription")});
  add("LocationInformation", {copied("networkLocation"), copied("homeLocationInformation"),
                              converted("geographicalLocation", kCed, geographicalLocation)});
  // The older releases nest the IMEI or ESN one level deeper.
  if (way() == Way::Up) add("EquipmentIdentifier", {unwrapped("imeiOrEsn")});
  else
    add("EquipmentIdentifier",
        {wrapped("imei", "imeiOrEsn", kCed), wrapped("esn", "imeiOrEsn", kCed)});
}

// Besides its nesting, the element's own name changes: equipmentInformation in the older releases,
// equipmentIdentifier in 3.11. The row names the source element first and the target element last,
// so the two ways swap them. Four of the event tables use it, and it can only be called once
// makeCallParts has run.
Row OlderCallEvents::equipment() const {
  if (way() == Way::Up)
    return converted("equipmentInformation", kCed, part("EquipmentIdentifier"),
                     "equipmentIdentifier");
  return converted("equipmentIdentifier", kCed, part("EquipmentIdentifier"),
                   "equipmentInformation");
}

// ---- supplementary services ----------------------------------------------

void OlderCallEvents::makeSupplementaryServices(const TableForm& charges) {
  // These rows serve both ways; the third party is added below for the way down only.
  std::vector<Row> rows{
      copied("supplServiceCode"),
      rebuilt("supplServiceActionCode", kM),
      rebuilt("ssParameters", kM),
      copied("chargingTimeStamp"),
      converted("chargeInformation", kCed, charges["ChargeInformation"]),
      copied("basicServiceCodeList"),
  };
  // Rows placed here run after the ordinary ones and stay empty on the way up.
  std::vector<Row> after;
  if (way() == Way::Down) {
    // An older supplementary service holds its own third party: the one of
    // the 3.11 call.
    rows.insert(rows.begin() + 3, copied("thirdPartyInformation"));
    // Has to wait for the other rows, since only then is it settled whether the source gave an
    // action code. A service built from a call has none to give, as the call supplies just the
    // service code and third party.
    after.push_back(hookedAfter({"addActionCodeWhenNone", addActionCodeWhenNone}));
  }
  add("SupplServiceUsed", std::move(rows), std::move(after));
  // The tables below serve only the way up; going down, makeEvents uses SupplServiceUsed itself
  // and never asks for SupplServiceUsedList.
  if (way() == Way::Down) return;
  // A 3.11 call holds one service's code and third party directly: those of
  // the first member of the older list; the member's other items and the
  // further members are lost.
  const Table& thirdParty =
      add("ThirdPartyInfo", {rebuilt("thirdPartyNumber"), rebuilt("clirIndicator")});
  // A reduced form of SupplServiceUsed with just the two items a 3.11 call can hold. The full
  // table stays in use for the supplementary service event, which carries a whole service.
  const Table& ofTheCall =
      add("SupplServiceOfTheCall",
          {rebuilt("supplServiceCode"), converted("thirdPartyInformation", kCed, thirdParty)});
  // makeEvents merges this table into the call, so the code and third party end up directly under
  // the call with no list around them.
  keep("SupplServiceUsedList", firstMemberOf("", ofTheCall));
}

// ---- service centre usage: the older releases wrap the non-charged number --

void OlderCallEvents::makeServiceCentreUsage(const TableForm& charges) {
  // Going up, the nonChargedNumber inside nonChargedParty moves directly into the basic
  // information; going down, the plain number gets that wrapper back.
  const Table& nonChargedParty = add("NonChargedParty", {copied("nonChargedNumber")});
  const Table& basicInformation = add(
      "ScuBasicInformation", {
                                 copied("chargeableSubscriber"),
                                 rebuilt("chargedPartyStatus"),
                                 way() == Way::Up ? merged("nonChargedParty", nonChargedParty)
                                                  : wrapped("nonChargedNumber", "nonChargedParty",
                                                            kMCed, Handling::Rebuilt, kM),
                                 rebuilt("clirIndicator"),
                                 rebuilt("originatingNetwork"),
                                 rebuilt("destinationNetwork"),
                             });
  // Unlike the other events this one takes neither the location nor the equipment table: its
  // network and entity code are plain items of the event. It is added here under its name, and
  // makeEvents only refers to it.
  add("ServiceCentreUsage", {
                                converted("basicInformation", kMCed, basicInformation),
                                rebuilt("rapFileSequenceNumber"),
                                rebuilt("servingNetwork"),
                                rebuilt("recEntityCode"),
                                converted("chargeInformation", kCed, charges["ChargeInformation"]),
                                copied("scuChargeType"),
                                copied("scuTimeStamps"),
                                copied("operatorSpecInformation"),
                            });
}

// ---- GPRS: the older releases list the data volumes ------------------------

void OlderCallEvents::makeGprs(const TableForm& charges) {
  // The subscriber is built in two layers because GPRS puts the PDP address beside it: the inner
  // table holds the SIM or MIN form, the outer one adds the address.
  const Table& chargeableSubscriber =
      add("ChargeableSubscriber",
          {copied("simChargeableSubscriber"), copied("minChargeableSubscriber")});
  const Table& gprsSubscriber =
      add("GprsChargeableSubscriber",
          {converted("chargeableSubscriber", kCed, chargeableSubscriber), rebuilt("pdpAddress")});
  add("GprsBasicCallInformation", {
                                      converted("gprsChargeableSubscriber", kCed, gprsSubscriber),
                                      rebuilt("rapFileSequenceNumber"),
                                      copied("gprsDestination"),
                                      copied("callEventStartTimeStamp"),
                                      rebuilt("totalCallEventDuration", kM),
                                      rebuilt("causeForTerm"),
                                      rebuilt("partialTypeIndicator"),
                                      copied("pDPContextStartTimestamp"),
                                      rebuilt("networkInitPDPContext"),
                                      rebuilt("chargingId"),
                                  });
  // The GPRS location's geographical location is converted as a call's is:
  // an older one may hold coordinates, which 3.11 has not.
  add("GprsLocationInformation",
      {copied("gprsNetworkLocation"), copied("homeLocationInformation"),
       converted("geographicalLocation", kCed, part("GeographicalLocation"))});
  // The charge list is the same in both directions, so one row serves both branches; only the
  // handling of the volumes differs.
  const Row chargeList =
      converted("chargeInformationList", kMListCed, charges["ChargeInformationList"]);
  if (way() == Way::Up) {
    // Going up, the volumes of the first usage move directly into the service. An older list with
    // 100 and 200 in its first member and 300 and 400 in its second gives a 3.11 service with 100
    // and 200.
    const Table& usage = add(
        "GprsServiceUsage", {rebuilt("dataVolumeIncoming", kM), rebuilt("dataVolumeOutgoing", kM)});
    const Table& usageList = keep("GprsServiceUsageList", firstMemberOf("", usage));
    add("GprsServiceUsed", {merged("gprsServiceUsageList", usageList), chargeList});
  } else {
    // Going down, the volumes are only held at first; the after row then builds the list from
    // them. The held names must match those that gprsServiceUsageListOfOne looks up.
    add("GprsServiceUsed",
        {heldWhole("dataVolumeIncoming"), heldWhole("dataVolumeOutgoing"), chargeList},
        {builtFromHeld({"gprsServiceUsageListOfOne", gprsServiceUsageListOfOne})});
  }
}

// ---- the call events -----------------------------------------------------

void OlderCallEvents::makeEvents(const TableForm& charges) {
  // Rows used by more than one event are made once here, so a change to one of them reaches each
  // event that lists it.
  const Row basicServices =
      converted("basicServiceUsedList", kMListCed, charges["BasicServiceUsedList"]);
  const Row camel = converted("camelServiceUsed", kCed, charges["CamelServiceUsed"]);
  // Shared by the originated and terminated calls. The supplementary service event has a location
  // row of its own below because its marks differ.
  const Row location = converted("locationInformation", kMCed, part("LocationInformation"));
  // Built step by step, unlike the other events, because the rows for the supplementary service in
  // the middle depend on the direction.
  std::vector<Row> moRows{
      converted("basicCallInformation", kMCed, part("MoBasicCallInformation")),
      location,
      equipment(),
      basicServices,
  };
  std::vector<Row> moAfter;
  if (way() == Way::Up) {
    // Merged, not converted: the first service's code and third party become direct children of
    // the 3.11 call.
    moRows.push_back(merged("supplServiceUsedList", part("SupplServiceUsedList")));
  } else {
    // Held and not written, because an older call has no place for these directly; the after row
    // turns them into a list with one service.
    moRows.push_back(heldWhole("supplServiceCode"));
    moRows.push_back(heldWhole("thirdPartyInformation"));
    moAfter.push_back(supplServiceListOfOne(part("SupplServiceUsed")));
  }
  // Added after the branch so that these two rows follow the service rows in both directions.
  moRows.push_back(camel);
  moRows.push_back(copied("operatorSpecInformation"));
  const Table& mo = add("MobileOriginatedCall", std::move(moRows), std::move(moAfter));
  // Has no rows for supplementary services in either direction, so the direction shows only inside
  // the parts it uses.
  const Table& mt =
      add("MobileTerminatedCall",
          {
              converted("basicCallInformation", kMCed, part("MtBasicCallInformation")),
              location,
              equipment(),
              basicServices,
              camel,
              copied("operatorSpecInformation"),
          });
  // Its service is a single element in both directions, so it needs no list handling and uses the
  // full SupplServiceUsed table.
  const Table& ss = add("SupplServiceEvent",
                        {
                            copied("chargeableSubscriber"),
                            rebuilt("rapFileSequenceNumber"),
                            converted("locationInformation", kCed, part("LocationInformation")),
                            equipment(),
                            converted("supplServiceUsed", kCed, part("SupplServiceUsed")),
                            copied("operatorSpecInformation"),
                        });
  // Takes its basic information, location and service from the GPRS tables of makeGprs, and shares
  // only the equipment and CAMEL rows with the calls.
  const Table& gprs =
      add("GprsCall",
          {
              converted("gprsBasicCallInformation", kMCed, part("GprsBasicCallInformation")),
              converted("gprsLocationInformation", kCed, part("GprsLocationInformation")),
              equipment(),
              converted("gprsServiceUsed", kMCed, part("GprsServiceUsed")),
              camel,
              copied("operatorSpecInformation"),
          });
  // The counter slots are those every family uses; slot 4 (value-added
  // services, which 3.11 has not) stays as the driver set it.
  add("CEDSplitFile", {
                          event("mobileOriginatedCall", 1, &mo),
                          event("mobileTerminatedCall", 2, &mt),
                          event("supplServiceEvent", 3, &ss),
                          event("serviceCentreUsage", 5, &part("ServiceCentreUsage")),
                          event("gprsCall", 6, &gprs),
                      });
}

}  // namespace qv::conv
