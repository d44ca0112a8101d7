#include "converter/older_call_events.hpp"

#include <tinyxml2.h>

#include <stdexcept>

#include "converter/convert_state.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

constexpr Marks kCed{.ced = true};
constexpr Marks kMCed{.cond = "M", .ced = true};
constexpr Marks kMListCed{.cond = "M", .repeat = true, .ced = true};

// Going down, the call's supplementary service code (and third party, where
// the older release has one) start a list of one service, built from the
// whole call by the service table the row names.
void supplServiceUsedListOfTheCall(HookCall& call) {
  appendListOfOne(call, "supplServiceUsedList", "SupplServiceUsed", *call.row.table);
}

Row supplServiceListOfOne(const Table& supplServiceUsed) {
  Row row = builtFromHeld({"supplServiceUsedListOfTheCall", supplServiceUsedListOfTheCall});
  row.table = &supplServiceUsed;
  return row;
}

// The volumes a 3.11 GPRS service holds, in a list of one usage.
void gprsServiceUsageListOfOne(HookCall& call) {
  XMLElement* list = appendElement(call.target, "gprsServiceUsageList", kMListCed, call.state);
  list->SetAttribute("count", 1);
  XMLElement* usage = appendElement(*list, "GprsServiceUsage", kMCed, call.state);
  for (const char* volume : {"dataVolumeIncoming", "dataVolumeOutgoing"})
    if (const XMLElement* held = call.held.element(volume))
      usage->InsertEndChild(held->DeepClone(usage->GetDocument()));
}

}  // namespace

OlderCallEvents::OlderCallEvents(const char* pair, Way way, const CallEventCharges& charges,
                                 const Changes& changes)
    : pair_(pair), way_(way) {
  makeCallParts();
  makeSupplementaryServices(charges);
  makeServiceCentreUsage(charges);
  makeGprs(charges);
  makeEvents(charges);
  if (changes) changes(*this);
}

Table& OlderCallEvents::part(std::string_view name) const {
  const std::string wanted = "convert" + std::string(name) + "_" + pair_;
  for (const auto& part : parts_)
    if (part->name == wanted) return part->table;
  throw std::logic_error("the call events " + pair_ + " have no part " + std::string(name));
}

const Table& OlderCallEvents::operator[](std::string_view name) const { return part(name); }

TableEdit OlderCallEvents::edit(std::string_view name) { return TableEdit(part(name)); }

const Table& OlderCallEvents::add(const char* name, std::vector<Row> rows, std::vector<Row> after) {
  return make(name, std::move(rows), std::move(after));
}

const Table& OlderCallEvents::addTable(const char* name, Table table) { return keep(name, std::move(table)); }

const Table& OlderCallEvents::make(const char* name, std::vector<Row> rows, std::vector<Row> after) {
  return keep(name, Table{"", std::move(rows), std::move(after)});
}

const Table& OlderCallEvents::keep(const char* name, Table table) {
  auto kept = std::make_unique<Part>();
  kept->name = std::string("convert") + name + "_" + pair_;
  kept->table = std::move(table);
  kept->table.name = kept->name.c_str();
  parts_.push_back(std::move(kept));
  return parts_.back()->table;
}

// ---- parts of every call -------------------------------------------------

void OlderCallEvents::makeCallParts() {
  const Table& destination =
      make("Destination", {rebuilt("calledNumber"), rebuilt("dialledDigits"),
                           rebuilt("calledPlace"), rebuilt("calledRegion")});
  const Table& callOriginator =
      make("CallOriginator", {rebuilt("callingNumber"), rebuilt("clirIndicator")});
  make("MoBasicCallInformation", {
                                     copied("chargeableSubscriber"),
                                     rebuilt("rapFileSequenceNumber"),
                                     converted("destination", kCed, destination),
                                     rebuilt("destinationNetwork"),
                                     copied("callEventStartTimeStamp"),
                                     rebuilt("totalCallEventDuration", kM),
                                     rebuilt("simToolkitIndicator"),
                                     rebuilt("causeForTerm"),
                                 });
  make("MtBasicCallInformation", {
                                     copied("chargeableSubscriber"),
                                     rebuilt("rapFileSequenceNumber"),
                                     converted("callOriginator", kCed, callOriginator),
                                     rebuilt("originatingNetwork"),
                                     copied("callEventStartTimeStamp"),
                                     rebuilt("totalCallEventDuration", kM),
                                     rebuilt("simToolkitIndicator"),
                                     rebuilt("causeForTerm"),
                                 });
  const Table& geographicalLocation =
      make("GeographicalLocation", {rebuilt("servingNetwork"), rebuilt("servingBid"),
                                    rebuilt("servingLocationDescription")});
  make("LocationInformation",
       {copied("networkLocation"), copied("homeLocationInformation"),
        converted("geographicalLocation", kCed, geographicalLocation)});
  // The older releases nest the IMEI or ESN one level deeper.
  if (way_ == Way::Up)
    make("EquipmentIdentifier", {unwrapped("imeiOrEsn")});
  else
    make("EquipmentIdentifier",
         {wrapped("imei", "imeiOrEsn", kCed), wrapped("esn", "imeiOrEsn", kCed)});
}

Row OlderCallEvents::equipment() const {
  if (way_ == Way::Up)
    return converted("equipmentInformation", kCed, part("EquipmentIdentifier"),
                     "equipmentIdentifier");
  return converted("equipmentIdentifier", kCed, part("EquipmentIdentifier"),
                   "equipmentInformation");
}

// ---- supplementary services ----------------------------------------------

void OlderCallEvents::makeSupplementaryServices(const CallEventCharges& charges) {
  std::vector<Row> after;
  if (way_ == Way::Down) after.push_back(hookedAfter({"addActionCodeWhenNone", addActionCodeWhenNone}));
  make("SupplServiceUsed",
       {
           copied("supplServiceCode"),
           rebuilt("supplServiceActionCode", kM),
           rebuilt("ssParameters", kM),
           copied("chargingTimeStamp"),
           converted("chargeInformation", kCed, charges.chargeInformation),
           copied("basicServiceCodeList"),
       },
       std::move(after));
  if (way_ == Way::Down) return;
  // A 3.11 call holds one service's code and third party directly: those of
  // the first member of the older list; the member's other items and the
  // further members are lost.
  const Table& thirdParty =
      make("ThirdPartyInfo", {rebuilt("thirdPartyNumber"), rebuilt("clirIndicator")});
  const Table& ofTheCall =
      make("SupplServiceOfTheCall",
           {rebuilt("supplServiceCode"), converted("thirdPartyInformation", kCed, thirdParty)});
  keep("SupplServiceUsedList", firstMemberOf("", ofTheCall));
}

// ---- service centre usage: the older releases wrap the non-charged number --

void OlderCallEvents::makeServiceCentreUsage(const CallEventCharges& charges) {
  const Table& nonChargedParty = make("NonChargedParty", {copied("nonChargedNumber")});
  const Table& basicInformation = make(
      "ScuBasicInformation",
      {
          copied("chargeableSubscriber"),
          rebuilt("chargedPartyStatus"),
          way_ == Way::Up
              ? merged("nonChargedParty", nonChargedParty)
              : wrapped("nonChargedNumber", "nonChargedParty", kMCed, Handling::Rebuilt, kM),
          rebuilt("clirIndicator"),
          rebuilt("originatingNetwork"),
          rebuilt("destinationNetwork"),
      });
  make("ServiceCentreUsage", {
                                 converted("basicInformation", kMCed, basicInformation),
                                 rebuilt("rapFileSequenceNumber"),
                                 rebuilt("servingNetwork"),
                                 rebuilt("recEntityCode"),
                                 converted("chargeInformation", kCed, charges.chargeInformation),
                                 copied("scuChargeType"),
                                 copied("scuTimeStamps"),
                                 copied("operatorSpecInformation"),
                             });
}

// ---- GPRS: the older releases list the data volumes ------------------------

void OlderCallEvents::makeGprs(const CallEventCharges& charges) {
  const Table& chargeableSubscriber =
      make("ChargeableSubscriber",
           {copied("simChargeableSubscriber"), copied("minChargeableSubscriber")});
  const Table& gprsSubscriber =
      make("GprsChargeableSubscriber",
           {converted("chargeableSubscriber", kCed, chargeableSubscriber), rebuilt("pdpAddress")});
  make("GprsBasicCallInformation", {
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
  make("GprsLocationInformation",
       {copied("gprsNetworkLocation"), copied("homeLocationInformation"),
        converted("geographicalLocation", kCed, part("GeographicalLocation"))});
  const Row chargeList =
      converted("chargeInformationList", kMListCed, charges.chargeInformationList);
  if (way_ == Way::Up) {
    const Table& usage = make("GprsServiceUsage", {rebuilt("dataVolumeIncoming", kM),
                                                   rebuilt("dataVolumeOutgoing", kM)});
    const Table& usageList = keep("GprsServiceUsageList", firstMemberOf("", usage));
    make("GprsServiceUsed", {merged("gprsServiceUsageList", usageList), chargeList});
  } else {
    make("GprsServiceUsed",
         {heldWhole("dataVolumeIncoming"), heldWhole("dataVolumeOutgoing"), chargeList},
         {builtFromHeld({"gprsServiceUsageListOfOne", gprsServiceUsageListOfOne})});
  }
}

// ---- the call events -----------------------------------------------------

void OlderCallEvents::makeEvents(const CallEventCharges& charges) {
  const Row basicServices =
      converted("basicServiceUsedList", kMListCed, charges.basicServiceUsedList);
  const Row camel = converted("camelServiceUsed", kCed, charges.camelServiceUsed);
  const Row location = converted("locationInformation", kMCed, part("LocationInformation"));
  std::vector<Row> moRows{
      converted("basicCallInformation", kMCed, part("MoBasicCallInformation")),
      location,
      equipment(),
      basicServices,
  };
  std::vector<Row> moAfter;
  if (way_ == Way::Up) {
    moRows.push_back(merged("supplServiceUsedList", part("SupplServiceUsedList")));
  } else {
    moRows.push_back(heldWhole("supplServiceCode"));
    moRows.push_back(heldWhole("thirdPartyInformation"));
    moAfter.push_back(supplServiceListOfOne(part("SupplServiceUsed")));
  }
  moRows.push_back(camel);
  moRows.push_back(copied("operatorSpecInformation"));
  const Table& mo = make("MobileOriginatedCall", std::move(moRows), std::move(moAfter));
  const Table& mt = make("MobileTerminatedCall",
                         {
                             converted("basicCallInformation", kMCed, part("MtBasicCallInformation")),
                             location,
                             equipment(),
                             basicServices,
                             camel,
                             copied("operatorSpecInformation"),
                         });
  const Table& ss = make("SupplServiceEvent",
                         {
                             copied("chargeableSubscriber"),
                             rebuilt("rapFileSequenceNumber"),
                             converted("locationInformation", kCed, part("LocationInformation")),
                             equipment(),
                             converted("supplServiceUsed", kCed, part("SupplServiceUsed")),
                             copied("operatorSpecInformation"),
                         });
  const Table& gprs =
      make("GprsCall",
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
  make("CEDSplitFile", {
                           event("mobileOriginatedCall", 1, &mo),
                           event("mobileTerminatedCall", 2, &mt),
                           event("supplServiceEvent", 3, &ss),
                           event("serviceCentreUsage", 5, &part("ServiceCentreUsage")),
                           event("gprsCall", 6, &gprs),
                       });
}

}  // namespace qv::conv
