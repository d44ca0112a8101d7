// The identification groups that content transactions, location services and
// messaging events share: a type and an identifier, their lists, and the
// customer and service-provider groups that hold them.
#include <array>
#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// A pair's type is read as it stands; its identifier is text.
constexpr std::array<ChildSpec, 2> pairOf(const char* type, const char* id, const char* typeCode,
                                          const char* idCode) {
  // Both rows are mandatory, but only the identifier is given a .conv; the type keeps ChildSpec's
  // default. The rows hold the pointers as passed, so the arguments must be literals or other text
  // that outlives the tables.
  return {ChildSpec{.name = type, .cond = Cond::M, .missing = typeCode},
          ChildSpec{.name = id, .cond = Cond::M, .conv = Conv::Text, .missing = idCode}};
}

constexpr auto kPartyIdChildren =
    pairOf("chargedPartyIdType", "chargedPartyIdentifier", "se30", "se31");
// Three home tables use these rows: the charged party's, the tracking customer's and the tracked
// customer's.
constexpr auto kHomeIdChildren = pairOf("homeIdType", "homeIdentifier", "se30", "se31");
// The element names are those of kWarningLocationChildren and only the codes differ: a charged
// party's location without its type gives se30, a tracking or tracked customer's gives wa30.
// Merging the two would change the reported codes.
constexpr auto kSevereLocationChildren =
    pairOf("locationIdType", "locationIdentifier", "se30", "se31");
constexpr auto kWarningLocationChildren =
    pairOf("locationIdType", "locationIdentifier", "wa30", "wa31");
constexpr auto kEquipmentChildren = pairOf("equipmentIdType", "equipmentId", "wa30", "wa31");
constexpr auto kContentProviderChildren =
    pairOf("contentProviderIdType", "contentProviderIdentifier", "wa30", "wa31");
constexpr auto kIspChildren = pairOf("ispIdType", "ispIdentifier", "wa30", "wa31");
constexpr auto kNetworkChildren = pairOf("networkIdType", "networkIdentifier", "wa30", "wa31");
constexpr auto kCustomerIdChildren = pairOf("customerIdType", "customerIdentifier", "se30", "se31");
// Reuses the content provider's element names, but with se30 and se31 in place of wa30 and wa31,
// so it can't share kContentProviderChildren.
constexpr auto kLcsspIdChildren =
    pairOf("contentProviderIdType", "contentProviderIdentifier", "se30", "se31");
// The network element numbers its type 31 and its identifier 30.
constexpr auto kNetworkElementChildren = pairOf("elementType", "elementId", "se31", "se30");

}  // namespace

namespace specs {
namespace {
// These tables have internal linkage, so other sources reach them through identificationPairs().
// Those for list members are picked by pointer from kLists, and CodeWalk uses their names, with a
// capital first letter, as the member's step in a path.
const GroupSpec kChargedPartyIdentification{"ChargedPartyIdentification", kPartyIdChildren,
                                            Missing::AlsoEmpty};
const GroupSpec kChargedPartyHomeIdentification{"ChargedPartyHomeIdentification", kHomeIdChildren,
                                                Missing::AlsoEmpty};
const GroupSpec kTrackingCustomerHomeId{"TrackingCustomerHomeId", kHomeIdChildren,
                                        Missing::AlsoEmpty};
const GroupSpec kTrackedCustomerHomeId{"TrackedCustomerHomeId", kHomeIdChildren,
                                       Missing::AlsoEmpty};
const GroupSpec kChargedPartyLocation{"ChargedPartyLocation", kSevereLocationChildren,
                                      Missing::AlsoEmpty};
const GroupSpec kTrackingCustomerLocation{"TrackingCustomerLocation", kWarningLocationChildren,
                                          Missing::AlsoEmpty};
const GroupSpec kTrackedCustomerLocation{"TrackedCustomerLocation", kWarningLocationChildren,
                                         Missing::AlsoEmpty};
// The three equipment tables are found by name in decodeIdentificationPair, so their names must
// match the XML element exactly, lower-case first letter included. With a capital, strcmp would
// find no match and the element would be passed over.
const GroupSpec kChargedPartyEquipment{"chargedPartyEquipment", kEquipmentChildren,
                                       Missing::AlsoEmpty};
const GroupSpec kTrackingCustomerEquipment{"trackingCustomerEquipment", kEquipmentChildren,
                                           Missing::AlsoEmpty};
const GroupSpec kTrackedCustomerEquipment{"trackedCustomerEquipment", kEquipmentChildren,
                                          Missing::AlsoEmpty};
const GroupSpec kContentProvider{"ContentProvider", kContentProviderChildren, Missing::AlsoEmpty};
const GroupSpec kInternetServiceProvider{"InternetServiceProvider", kIspChildren,
                                         Missing::AlsoEmpty};
const GroupSpec kNetwork{"Network", kNetworkChildren, Missing::AlsoEmpty};
const GroupSpec kTrackingCustomerIdentification{"TrackingCustomerIdentification",
                                                kCustomerIdChildren, Missing::AlsoEmpty};
const GroupSpec kTrackedCustomerIdentification{"TrackedCustomerIdentification", kCustomerIdChildren,
                                               Missing::AlsoEmpty};
const GroupSpec kLCSSPIdentification{"LCSSPIdentification", kLcsspIdChildren, Missing::AlsoEmpty};
const GroupSpec kNetworkElement{"NetworkElement", kNetworkElementChildren, Missing::AlsoEmpty};
}  // namespace

// Serves both as the lookup list of decodeIdentificationPair and as the tail of moreGroupSpecs().
// A pair left out here would still be decoded where kLists points to it, but would be absent from
// moreGroupSpecs().
std::span<const GroupSpec* const> identificationPairs() {
  static const GroupSpec* const kAll[] = {&kChargedPartyIdentification,
                                          &kChargedPartyHomeIdentification,
                                          &kTrackingCustomerHomeId,
                                          &kTrackedCustomerHomeId,
                                          &kChargedPartyLocation,
                                          &kTrackingCustomerLocation,
                                          &kTrackedCustomerLocation,
                                          &kChargedPartyEquipment,
                                          &kTrackingCustomerEquipment,
                                          &kTrackedCustomerEquipment,
                                          &kContentProvider,
                                          &kInternetServiceProvider,
                                          &kNetwork,
                                          &kTrackingCustomerIdentification,
                                          &kTrackedCustomerIdentification,
                                          &kLCSSPIdentification,
                                          &kNetworkElement};
  return kAll;
}
}  // namespace specs

namespace {

// A list decodes every element child, whatever its name, as its own member kind.
struct IdentificationList {
  const char* list;
  const GroupSpec* member;
  // Marks each member with cond M. The list element's own condition is the .cond of its parent's
  // row, so a mandatory list doesn't by itself mark its members.
  bool memberCondM;
};

// Keyed by the exact element name; internetServiceProviderIdList and iSPList lead to the same
// member table. Names must stay unique, because the search runs through the whole array and a
// later duplicate would win.
const IdentificationList kLists[] = {
    {"chargedPartyIdList", &specs::kChargedPartyIdentification, true},
    {"chargedPartyHomeIdList", &specs::kChargedPartyHomeIdentification, false},
    {"trackingCustomerHomeIdList", &specs::kTrackingCustomerHomeId, false},
    {"chargedPartyLocationList", &specs::kChargedPartyLocation, false},
    {"contentProviderIdList", &specs::kContentProvider, false},
    {"internetServiceProviderIdList", &specs::kInternetServiceProvider, false},
    {"iSPList", &specs::kInternetServiceProvider, false},
    {"networkList", &specs::kNetwork, false},
    {"trackingCustomerIdList", &specs::kTrackingCustomerIdentification, true},
    {"trackingCustomerLocList", &specs::kTrackingCustomerLocation, false},
    {"lCSSPIdentificationList", &specs::kLCSSPIdentification, true},
    {"trackedCustomerIdList", &specs::kTrackedCustomerIdentification, true},
    {"trackedCustomerHomeIdList", &specs::kTrackedCustomerHomeId, false},
    {"trackedCustomerLocList", &specs::kTrackedCustomerLocation, false},
    {"networkElementList", &specs::kNetworkElement, true},
};

// The three lists share one decoder that tells them apart by element name, so a new list row also
// needs an entry in kLists. Equipment is a single element and goes to decodeIdentificationPair
// instead. A missing id list gives se30 on trackingCustomerInformation, while a member lacking its
// type gives se30 further down, on trackingCustomerIdList/TrackingCustomerIdentification.
const ChildSpec kTrackingCustomerInformationChildren[] = {
    {.name = "trackingCustomerIdList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "trackingCustomerHomeIdList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "trackingCustomerLocList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "trackingCustomerEquipment",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationPair,
     .ced = true},
};

const ChildSpec kTrackedCustomerInformationChildren[] = {
    {.name = "trackedCustomerIdList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "trackedCustomerHomeIdList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "trackedCustomerLocList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "trackedCustomerEquipment",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationPair,
     .ced = true},
};

// Members of lCSSPIdentificationList report se codes when incomplete, those of iSPList and
// networkList wa codes.
const ChildSpec kLCSSPInformationChildren[] = {
    {.name = "lCSSPIdentificationList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "iSPList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
    {.name = "networkList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationList,
     .repeat = true,
     .ced = true},
};

}  // namespace

namespace specs {
// A const at namespace scope is private to its source by default; the extern declarations in
// more_group_specs.hpp are what let moreGroupSpecs() link to these three.
const GroupSpec kTrackingCustomerInformation{
    "trackingCustomerInformation", kTrackingCustomerInformationChildren, Missing::AlsoEmpty};
const GroupSpec kTrackedCustomerInformation{
    "trackedCustomerInformation", kTrackedCustomerInformationChildren, Missing::AlsoEmpty};
const GroupSpec kLCSSPInformation{"lCSSPInformation", kLCSSPInformationChildren,
                                  Missing::AlsoEmpty};
}  // namespace specs

// Serves single elements whose own name selects the table. An element that matches no table is
// left as it is, and the result is still 0.
int Tap312Decoder::decodeIdentificationPair(int gp, int p, int pos, Element* e) {
  for (const GroupSpec* pair : specs::identificationPairs()) {
    if (std::strcmp(pair->name, e->Name()) != 0) continue;
    decodeGroup(gp, p, pos, e, *pair);
    break;
  }
  return 0;
}

// Members are decoded by the kind of their list and not by their own names. CodeWalk depends on
// this: it learns the member table from a list whose one child is called probe.
int Tap312Decoder::decodeIdentificationList(int gp, int p, int pos, Element* e) {
  (void)gp;
  const IdentificationList* kind = nullptr;
  for (const IdentificationList& l : kLists)
    if (std::strcmp(l.list, e->Name()) == 0) kind = &l;
  // Zero-based position of the current member; starting at -1 gives an empty list the count 0.
  int d = -1;
  for (Element* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++d;
    // An unknown list is still counted in full, since the increment comes first, but its members
    // get no attributes and no decoding.
    if (kind == nullptr) continue;
    m->SetAttribute("ced", cedText());
    if (kind->memberCondM) m->SetAttribute("cond", "M");
    // The positions shift down one level: the list's p becomes the member's gp, its pos the
    // member's p, and d the member's pos. A list called with p 7 and pos 2 passes 7, 2, 1 for its
    // second member.
    decodeGroup(p, pos, d, m, *kind->member);
  }
  // Three members leave d at 2, which gives 3.
  e->SetAttribute("count", d + 1);
  return 0;
}

int Tap312Decoder::decodeTrackingCustomerInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kTrackingCustomerInformation);
  return 0;
}
int Tap312Decoder::decodeTrackedCustomerInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kTrackedCustomerInformation);
  return 0;
}
int Tap312Decoder::decodeLCSSPInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kLCSSPInformation);
  return 0;
}

}  // namespace qv::codec
