// TAP 3.01-3.03 and 3.11: the call events of one split file, as the older
// releases' form (older_call_events.hpp) with the changes of 3.01-3.03.
// Going up the five kinds 3.01-3.03 know are converted; going down the four that keep
// their form (GPRS calls, content transactions, location services and a 3.12
// source's newer kinds are left out, not counted and not numbered). The
// shapes differ more than between later releases: one call type against a
// group of three levels, one operator specification text against a list, a
// CAMEL charge information and destination of their own, a GPRS subscriber
// holding its IMSI and MSISDN directly.
//
// Charges stand in a supplementary service and a service centre usage (and,
// going up, a GPRS call) too. They are converted by the direction's rows
// wherever they stand: carried whole, a charge would reach the other release
// with its call type in the wrong form and without (or with) day categories
// and time bands, which that release's encoder refuses.
#include <string>

#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/family_parts.hpp"
#include "converter/older_call_events.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap123_family.hpp"
#include "converter/value_forms.hpp"

namespace qv::conv {
namespace {

// ---- operator specifications: one text against a list of texts ------------

void operatorSpecInformationList(HookCall& call) {
  const char* text = elementText(*call.child);
  if (!text) return;
  XMLElement* list = appendElement(call.target, "operatorSpecInformation", kListCed, call.state);
  list->SetAttribute("count", 1);
  appendText(*list, "OperatorSpecInformation", text, kNoMarks, call.state);
}

Row operatorSpecUp() {
  return hooked("operatorSpecInformation",
                {"operatorSpecInformationList", operatorSpecInformationList});
}

// ---- parts both directions share -----------------------------------------

// The 3.01 module holds a call reference as an INTEGER, the 3.02, 3.03 and
// 3.11 ones as octets: the octets are the number, big-endian and unsigned.
void callReferenceInTargetForm(HookCall& call) {
  if (call.state.gReleaseVersionNo == "1") {
    appendOctetsAsInteger(call, "callReference", kNoMarks,
                          "call references were left out: their octets hold a number beyond the "
                          "64-bit INTEGER of release 3.01");
  } else if (call.state.gTapReleaseVersionNo == 1) {
    appendIntegerAsOctets(call, "callReference", kNoMarks,
                          "call references were left out: their number is negative or needs "
                          "more than the 8 octets of a later release's call reference");
  } else if (const char* text = elementText(*call.child)) {
    appendText(call.target, "callReference", text, kNoMarks, call.state);
  }
}

const Table convertNetworkLocation_11_123{
    "convertNetworkLocation_11_123",
    {copied("recEntityCode"),
     hooked("callReference", {"callReferenceInTargetForm", callReferenceInTargetForm}),
     copied("locationArea"), copied("cellId")}};

const Table convertSimChargeableSubscriber_11_123{"convertSimChargeableSubscriber_11_123",
                                                  {copied("imsi"), copied("msisdn")}};

// ---- subscribers -----------------------------------------------------------

std::string getMin(const XMLElement& minChargeableSubscriber) {
  std::string min;
  for (const XMLElement* child = minChargeableSubscriber.FirstChildElement("min"); child;
       child = child->NextSiblingElement("min"))
    if (elementText(*child)) min = textOf(*child);
  return min;
}

// A 3.11 call holds one service's code and third party directly: those of the
// first member of an older list, the code (empty when the member has none)
// and a copy of its third party information; the further members are lost.
void supplServiceOfTheCall_123_11(HookCall& call) {
  const XMLElement* first = call.child->FirstChildElement();
  std::string code;
  if (first)
    for (const XMLElement* item = first->FirstChildElement("supplServiceCode"); item;
         item = item->NextSiblingElement("supplServiceCode"))
      if (elementText(*item)) code = textOf(*item);
  appendText(call.target, "supplServiceCode", code, kNoMarks, call.state);
  if (!first) return;
  for (const XMLElement* item = first->FirstChildElement("thirdPartyInformation"); item;
       item = item->NextSiblingElement("thirdPartyInformation"))
    call.target.InsertEndChild(item->DeepClone(call.target.GetDocument()));
  for (const XMLElement* item = first->FirstChildElement(); item; item = item->NextSiblingElement())
    if (!named(*item, "supplServiceCode") && !named(*item, "thirdPartyInformation"))
      notConverted(*first, *item, call.state);
  for (const XMLElement* other = first->NextSiblingElement(); other;
       other = other->NextSiblingElement())
    notConverted(*call.child, *other, call.state);
}

// ---- GPRS (up only) ------------------------------------------------------

// The older GPRS subscriber holds its IMSI and MSISDN directly; 3.11 nests
// them in a chargeable subscriber, after the PDP address.
void pendingSimChargeableSubscriber(HookCall& call) {
  XMLElement* sim = nullptr;
  for (const XMLElement* child = call.source->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    const std::string name = child->Value();
    if ((name != "imsi" && name != "msisdn") || !elementText(*child)) continue;
    if (!sim)
      sim = appendElement(*appendElement(call.target, "chargeableSubscriber", kNoMarks, call.state),
                          "simChargeableSubscriber", kNoMarks, call.state);
    appendText(*sim, name.c_str(), textOf(*child), kNoMarks, call.state);
  }
}

// An older GPRS destination holds one access point name, 3.11's the network
// and operator identifiers of one: the name is the network's. Its remote PDP
// addresses have no 3.11 place and are lost.
const Table convertGprsDestination_123_11{"convertGprsDestination_123_11",
                                          {rebuilt("accessPointName", kM, "accessPointNameNI")}};

// A charging id of the 3.02 and 3.03 module is an octet string, of the 3.11
// one an INTEGER: its octets are the number, big-endian and unsigned. The
// 3.01 module's is an INTEGER already.
std::string chargingIdNumber(const std::string& hex) {
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 16) return hex;
  unsigned long long number = 0;
  for (char c : hex) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return hex;
    number = number << 4 | static_cast<unsigned>(digit);
  }
  return std::to_string(number);
}

void chargingIdAsInteger_123_11(HookCall& call) {
  if (!elementText(*call.child)) return;
  const std::string text = textOf(*call.child);
  const bool octets = call.state.gTapReleaseVersionNo == 2 || call.state.gTapReleaseVersionNo == 3;
  appendText(call.target, "chargingId", octets ? chargingIdNumber(text) : text, kNoMarks,
             call.state);
}

// ---- what 3.01-3.03 convert otherwise than the older form -----------------

// 3.01-3.03 hold a subscriber known by its MIN as the MIN alone: a 3.11
// "minChargeableSubscriber" copied whole would be no alternative there, and
// the older encoder would leave the subscriber out.
void minAlone(TableEdit subscriber, Way way) {
  if (way == Way::Up)
    subscriber.drop("minChargeableSubscriber")
        .append(wrapped("min", "minChargeableSubscriber", kMCed, Handling::Rebuilt));
  else
    subscriber.change("minChargeableSubscriber",
                      flattened("minChargeableSubscriber", {"getMin", getMin}, kM, "min"));
}

// The subscriber of a service centre usage: a SIM one with its IMSI and
// MSISDN, or a MIN.
const Table& scuChargeableSubscriber(OlderCallEvents& events) {
  const Table& sim = convertSimChargeableSubscriber_11_123;
  if (events.way() == Way::Up)
    return events.add("ScuChargeableSubscriber",
                      {converted("simChargeableSubscriber", kMCed, sim, "gsmChargeableSubscriber"),
                       wrapped("min", "minChargeableSubscriber", kMCed, Handling::Rebuilt)});
  return events.add("ScuChargeableSubscriber",
                    {converted("gsmChargeableSubscriber", kMCed, sim, "simChargeableSubscriber"),
                     flattened("minChargeableSubscriber", {"getMin", getMin}, kM, "min")});
}

// The older GPRS call (up only): a subscriber holding its IMSI and MSISDN
// directly, one access point name, no PDP context start, a charging id in
// the module's own form, and a CAMEL service that has no 3.11 place here and
// is lost.
void changeGprs(OlderCallEvents& events) {
  // The IMSI and MSISDN are held only so that they count as converted: the
  // hook after the walk reads them in the order they stand.
  events.edit("GprsChargeableSubscriber")
      .drop("chargeableSubscriber")
      .append(held("imsi"))
      .append(held("msisdn"))
      .after(hookedAfter({"pendingSimChargeableSubscriber", pendingSimChargeableSubscriber}));
  events.edit("GprsBasicCallInformation")
      .change("gprsChargeableSubscriber",
              converted("chargeableSubscriber", kCed, events["GprsChargeableSubscriber"],
                        "gprsChargeableSubscriber"))
      .change("gprsDestination", converted("gprsDestination", kCed, convertGprsDestination_123_11))
      .drop("pDPContextStartTimestamp")
      .change("chargingId",
              hooked("chargingId", {"chargingIdAsInteger_123_11", chargingIdAsInteger_123_11}));
  events.edit("GprsCall").drop("camelServiceUsed");
}

void changes123(OlderCallEvents& events) {
  const bool up = events.way() == Way::Up;
  const Row operatorSpec = up ? operatorSpecUp() : operatorSpecFromList();
  // 3.01-3.03 have no dialled digits.
  if (!up) events.edit("Destination").drop("dialledDigits");
  events.edit("GeographicalLocation").drop("servingNetwork");
  events.edit("LocationInformation")
      .change("networkLocation",
              converted("networkLocation", kNoMarks, convertNetworkLocation_11_123));
  minAlone(events.edit("ChargeableSubscriber"), events.way());
  const Row subscriber = converted("chargeableSubscriber", kM, events["ChargeableSubscriber"]);
  events.edit("MoBasicCallInformation").change("chargeableSubscriber", subscriber);
  events.edit("MtBasicCallInformation").change("chargeableSubscriber", subscriber);
  events.edit("SupplServiceEvent")
      .change("chargeableSubscriber", subscriber)
      .change("operatorSpecInformation", operatorSpec);
  if (up)
    events.edit("MobileOriginatedCall")
        .change("supplServiceUsedList",
                hooked("supplServiceUsedList",
                       {"convertThirdPartyInformation_123_11", supplServiceOfTheCall_123_11}));
  events.edit("MobileOriginatedCall").change("operatorSpecInformation", operatorSpec);
  events.edit("MobileTerminatedCall").change("operatorSpecInformation", operatorSpec);
  events.edit("ScuBasicInformation")
      .change("chargeableSubscriber",
              converted("chargeableSubscriber", up ? kM : kMCed, scuChargeableSubscriber(events)));
  events.edit("ServiceCentreUsage")
      .drop("servingNetwork")
      .change("operatorSpecInformation", operatorSpec);
  events.edit("GprsCall").change("operatorSpecInformation", operatorSpec);
  if (up) changeGprs(events);
  else events.edit("CEDSplitFile").drop("gprsCall");
}

const OlderCallEvents& callEventsUp() {
  static const OlderCallEvents events{"123_11", Way::Up, charges123(Way::Up), changes123};
  return events;
}

const OlderCallEvents& callEventsDown() {
  static const OlderCallEvents events{"11_123", Way::Down, charges123(Way::Down), changes123};
  return events;
}

}  // namespace

const Table& convertCEDSplitFile_123_11 = callEventsUp().splitFile();
const Table& convertCEDSplitFile_11_123 = callEventsDown().splitFile();

}  // namespace qv::conv
