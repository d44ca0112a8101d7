// TAP 3.04/3.09 and 3.11: the content transaction. Its parties change form:
// 3.11 gives each identification as a type code and a plain identifier,
// 3.04/3.09 as the type code and a choice whose element names the kind of
// identifier. Going up the identifier is picked out of the choice; going down
// the type code chooses the element (tables below, one per kind of
// identification). 3.11 lists the content services used, 3.04/3.09 hold one.

#include <cstring>
#include <span>

#include "codec/core/xml_dom.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap49_family.hpp"

namespace qv::conv {
namespace {

// Gives a table with no rows of its own, just the member's element name, marks and table. It keeps
// the address of memberTable, so that table must outlive the list table. A temporary passed here
// would leave a dangling pointer; the callers below all pass namespace-scope tables.
Table listOf(const char* name, const char* member, Marks marks, const Table& memberTable) {
  return {name, {}, {}, ListMember{member, marks, &memberTable}};
}

// ---- the kinds of identifier, by type code -------------------------------

// One alternative of a 3.04/3.09 choice: its element, and the address element
// inside it where the alternative is an IP address.
struct IdChoice {
  // Compared as text, not as a number: "01" would not match "1".
  const char* code;
  const char* element;
  // Null means that the identifier's text stands directly in the element. Otherwise the text goes
  // one level deeper, in this child.
  const char* address = nullptr;
};

// Codes 4 and 5 share the element ipAddress and differ in the address inside. Going down the code
// decides between them: 4 gives ipAddress holding iPTextV4Address, 5 gives ipAddress holding
// iPTextV6Address. Going up the first ipAddress row matches for both, which does no harm because
// getIpAddress reads either kind.
constexpr IdChoice kChargedPartyIds[] = {
    {"1", "msisdn"},
    {"2", "imsi"},
    {"3", "min"},
    {"4", "ipAddress", "iPTextV4Address"},
    {"5", "ipAddress", "iPTextV6Address"},
    {"6", "loginName"},
    {"7", "accountNumber"},
    {"8", "emailAddress"},
};
constexpr IdChoice kHomeIds[] = {
    {"1", "name"}, {"2", "tadigCode"}, {"3", "homeBid"}, {"4", "homeLocationDescription"}};
// Codes 6 and 7 share ipLocation in the same way as the two ipAddress rows of the charged party.
constexpr IdChoice kLocationIds[] = {
    {"1", "countryName"},
    {"2", "countryE164Id"},
    {"3", "countryCode"},
    {"4", "region"},
    {"5", "place"},
    {"6", "ipLocation", "iPTextV4Address"},
    {"7", "ipLocation", "iPTextV6Address"},
};
// These codes start at 0, unlike those of the other tables, so a code can't be taken as a position
// in its table.
constexpr IdChoice kEquipmentIds[] = {{"0", "imei"}, {"1", "esn"}};
// Serves two identifications, the content provider and the internet service provider; a change
// here reaches both.
constexpr IdChoice kProviderIds[] = {{"1", "name"},
                                     {"2", "tadigCode"},
                                     {"3", "url"},
                                     {"4", "ipAddress", "iPTextV4Address"},
                                     {"5", "ipAddress", "iPTextV6Address"}};
constexpr IdChoice kNetworkIds[] = {{"1", "name"},
                                    {"2", "tadigCode"},
                                    {"3", "homeBid"},
                                    {"4", "homeLocationDescription"},
                                    {"5", "apn"}};

// One identification of either form: its type element and its identifier
// element in 3.11 and in 3.04/3.09, and the alternatives of the older choice.
struct IdPair {
  // The pair is read in both directions: groupUp takes the 49 names as source and the 11 names as
  // target, groupDown the reverse.
  const char* typeOf11;
  const char* typeOf49;
  const char* idOf11;
  const char* idOf49;
  // A view of one of the arrays above, not a copy; the arrays are namespace-scope constants, so it
  // stays valid.
  std::span<const IdChoice> choices;
};

// The pairs are template arguments by reference, which requires static storage. Each pair thereby
// gets its own getIdentifier and expandIdentifier, plain functions that can stand in a table row
// without carrying the pair along as data.
constexpr IdPair kChargedPartyId{"chargedPartyIdType", "chargedPartyIdType",
                                 "chargedPartyIdentifier", "chargedPartyIdentification",
                                 kChargedPartyIds};
// Both releases use the name homeIdentifier, but for different shapes: plain text in 3.11, an
// element around the chosen alternative in 3.04/3.09. Equal names therefore don't mean that the
// identifier can be copied. The same goes for the location and equipment pairs.
constexpr IdPair kHomeId{"homeIdType", "homeIdType", "homeIdentifier", "homeIdentifier", kHomeIds};
constexpr IdPair kLocationId{"locationIdType", "locationIdType", "locationIdentifier",
                             "locationIdentifier", kLocationIds};
constexpr IdPair kEquipmentId{"equipmentIdType", "equipmentIdType", "equipmentId", "equipmentId",
                              kEquipmentIds};
constexpr IdPair kContentProviderId{"contentProviderIdType", "contentProviderIdType",
                                    "contentProviderIdentifier", "contentProviderId", kProviderIds};
// The one pair whose type elements are named differently in the two releases, which is the case
// groupUp tests for.
constexpr IdPair kIspId{"ispIdType", "internetServiceProviderIdType", "ispIdentifier",
                        "internetServiceProviderId", kProviderIds};
constexpr IdPair kNetworkId{"networkIdType", "networkIdType", "networkIdentifier", "networkId",
                            kNetworkIds};

// ---- up: the identifier out of the choice ---------------------------------

// The last address of an IP address that has one.
std::string getIpAddress(const XMLElement& address) {
  // Stays empty when no address child has text. Which of the two address kinds was found isn't
  // reported; the type code, converted by its own row, still tells them apart.
  std::string text;
  for (const XMLElement* child = address.FirstChildElement(); child;
       child = child->NextSiblingElement())
    if ((named(*child, "iPTextV4Address") || named(*child, "iPTextV6Address")) &&
        elementText(*child))
      text = textOf(*child);
  return text;
}

// The text of the choice's last alternative that gives one; an address
// alternative gives its address, or nothing, replacing what came before.
template <const IdPair& pair>
std::string getIdentifier(const XMLElement& choice) {
  // The type code isn't consulted on the way up: the name of the child element alone decides
  // whether its text counts. Children that match no alternative are passed over.
  std::string text;
  for (const XMLElement* child = choice.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    for (const IdChoice& alternative : pair.choices) {
      if (!named(*child, alternative.element)) continue;
      // The two branches treat a missing text differently. An address alternative assigns even an
      // empty result, so msisdn "123" followed by an ipAddress without an address gives "". A
      // plain alternative without text leaves the earlier value, so "123" followed by an empty
      // loginName stays "123".
      if (alternative.address) text = getIpAddress(*child);
      else if (elementText(*child)) text = textOf(*child);
      // One match per child is enough: the rows that repeat an element name are address rows, and
      // a second one would read the same address again.
      break;
    }
  }
  return text;
}

template <const IdPair& pair>
Table groupUp(const char* name) {
  // strcmp compares the names themselves, since equal literals need not share one address. Where
  // the names agree the type element is copied; for the internet service provider it is rebuilt
  // with kM, from internetServiceProviderIdType to ispIdType.
  Row type = std::strcmp(pair.typeOf11, pair.typeOf49) == 0
                 ? copied(pair.typeOf49)
                 : rebuilt(pair.typeOf49, kM, pair.typeOf11);
  return {name,
          {type, flattened(pair.idOf49, {"getIdentifier", getIdentifier<pair>}, kM, pair.idOf11)}};
}

// ---- down: the choice the type code names --------------------------------

// The type code is that of the type element before the identifier: one
// written first has none yet, and its choice stays empty.
template <const IdPair& pair>
void expandIdentifier(HookCall& call) {
  // An identifier without text returns before anything is appended, so the target gets no choice
  // element at all.
  const char* text = elementText(*call.child);
  if (!text) return;
  // Appended before the code is looked up, so a code that the table doesn't list also leaves an
  // empty choice.
  XMLElement* choice = appendElement(call.target, pair.idOf49, kM, call.state);
  // Looked up in the 3.11 source, hence by typeOf11, even where the target's type element has
  // another name.
  const std::string type = typeBefore(*call.child, pair.typeOf11);
  for (const IdChoice& alternative : pair.choices) {
    if (type != alternative.code) continue;
    // A charged party of type "1" gives chargedPartyIdentification holding msisdn with the text.
    // Type "4" takes the other branch and gives chargedPartyIdentification holding ipAddress,
    // which holds iPTextV4Address with the text.
    if (!alternative.address) {
      appendText(*choice, alternative.element, text, kM, call.state);
    } else {
      XMLElement* address = appendElement(*choice, alternative.element, kM, call.state);
      appendText(*address, alternative.address, text, kM, call.state);
    }
    // Codes are unique within each table, so no later row could match.
    break;
  }
}

// The identifier needs a hook rather than a plain row because its target depends on a sibling, the
// type element, and can be nested two levels deep.
template <const IdPair& pair>
Table groupDown(const char* name) {
  return {name,
          {rebuilt(pair.typeOf11, kM, pair.typeOf49),
           hooked(pair.idOf11, {"expandIdentifier", expandIdentifier<pair>})}};
}

// ---- the groups and their lists ------------------------------------------

const Table convertChargedPartyId_49_11 = groupUp<kChargedPartyId>("convertChargedPartyId_49_11");
const Table convertChargedPartyHomeId_49_11 = groupUp<kHomeId>("convertChargedPartyHomeId_49_11");
const Table convertChargedPartyLocation_49_11 =
    groupUp<kLocationId>("convertChargedPartyLocation_49_11");
// Equipment has no list table below: a charged party has a single equipment element, so
// chargedPartyInformationRows uses this table directly.
const Table convertChargedPartyEquipment_49_11 =
    groupUp<kEquipmentId>("convertChargedPartyEquipment_49_11");
const Table convertContentProviderId_49_11 =
    groupUp<kContentProviderId>("convertContentProviderId_49_11");
const Table convertInternetServiceProviderId_49_11 =
    groupUp<kIspId>("convertInternetServiceProviderId_49_11");
const Table convertNetworkIdGroup_49_11 = groupUp<kNetworkId>("convertNetworkIdGroup_49_11");

const Table convertChargedPartyIdentification_11_49 =
    groupDown<kChargedPartyId>("convertChargedPartyIdentification_11_49");
const Table convertChargedPartyHomeId_11_49 = groupDown<kHomeId>("convertChargedPartyHomeId_11_49");
const Table convertChargedPartyLocation_11_49 =
    groupDown<kLocationId>("convertChargedPartyLocation_11_49");
const Table convertChargedPartyEquipment_11_49 =
    groupDown<kEquipmentId>("convertChargedPartyEquipment_11_49");
const Table convertContentProvider_11_49 =
    groupDown<kContentProviderId>("convertContentProvider_11_49");
const Table convertInternetServiceProvider_11_49 =
    groupDown<kIspId>("convertInternetServiceProvider_11_49");
const Table convertNetwork_11_49 = groupDown<kNetworkId>("convertNetwork_11_49");

// Each release names the members of its lists by its own member types.
const Table convertChargedPartyIdList_49_11 =
    listOf("convertChargedPartyIdList_49_11", "ChargedPartyIdentification", kCed,
           convertChargedPartyId_49_11);
const Table convertChargedPartyHomeIdList_49_11 =
    listOf("convertChargedPartyHomeIdList_49_11", "ChargedPartyHomeIdentification", kCed,
           convertChargedPartyHomeId_49_11);
const Table convertChargedPartyLocationList_49_11 =
    listOf("convertChargedPartyLocationList_49_11", "ChargedPartyLocation", kCed,
           convertChargedPartyLocation_49_11);
const Table convertContentProviderIdList_49_11 = listOf(
    "convertContentProviderIdList_49_11", "ContentProvider", kCed, convertContentProviderId_49_11);
const Table convertInternetServiceProviderIdList_49_11 =
    listOf("convertInternetServiceProviderIdList_49_11", "InternetServiceProvider", kCed,
           convertInternetServiceProviderId_49_11);
const Table convertNetworkIdList_49_11 =
    listOf("convertNetworkIdList_49_11", "Network", kCed, convertNetworkIdGroup_49_11);

// The only list here whose members are marked kMCed; the others, the matching one going up
// included, use kCed.
const Table convertChargedPartyIdList_11_49 =
    listOf("convertChargedPartyIdList_11_49", "ChargedPartyId", kMCed,
           convertChargedPartyIdentification_11_49);
const Table convertChargedPartyHomeIdList_11_49 =
    listOf("convertChargedPartyHomeIdList_11_49", "ChargedPartyHomeId", kCed,
           convertChargedPartyHomeId_11_49);
const Table convertChargedPartyLocationList_11_49 =
    listOf("convertChargedPartyLocationList_11_49", "ChargedPartyLocation", kCed,
           convertChargedPartyLocation_11_49);
const Table convertContentProviderIdList_11_49 = listOf(
    "convertContentProviderIdList_11_49", "ContentProviderId", kCed, convertContentProvider_11_49);
const Table convertInternetServiceProviderIdList_11_49 =
    listOf("convertInternetServiceProviderIdList_11_49", "InternetServiceProviderId", kCed,
           convertInternetServiceProvider_11_49);
const Table convertNetworkIdList_11_49 =
    listOf("convertNetworkIdList_11_49", "NetworkIdGroup", kCed, convertNetwork_11_49);

// Both releases name these four elements alike, so one set of rows serves both directions and only
// the tables beneath them differ. The identification list is marked kMListCed, the other two lists
// kListCed.
std::vector<Row> chargedPartyInformationRows(const Table& ids, const Table& homeIds,
                                             const Table& locations, const Table& equipment) {
  return {
      converted("chargedPartyIdList", kMListCed, ids),
      converted("chargedPartyHomeIdList", kListCed, homeIds),
      converted("chargedPartyLocationList", kListCed, locations),
      converted("chargedPartyEquipment", kCed, equipment),
  };
}

const Table convertChargedPartyInformation_49_11{
    "convertChargedPartyInformation_49_11",
    chargedPartyInformationRows(
        convertChargedPartyIdList_49_11, convertChargedPartyHomeIdList_49_11,
        convertChargedPartyLocationList_49_11, convertChargedPartyEquipment_49_11)};
const Table convertChargedPartyInformation_11_49{
    "convertChargedPartyInformation_11_49",
    chargedPartyInformationRows(
        convertChargedPartyIdList_11_49, convertChargedPartyHomeIdList_11_49,
        convertChargedPartyLocationList_11_49, convertChargedPartyEquipment_11_49)};

// The list of networks is "networkIdList" in 3.04/3.09, "networkList" in 3.11.
std::vector<Row> servingPartiesRows(const Table& providers, const Table& isps, const char* networks,
                                    const Table& networkList, const char* targetNetworks) {
  // Only the network list changes its name, so its source and target names are parameters. The
  // caller must give them in the order of its direction: networkIdList to networkList going up,
  // the reverse going down.
  return {
      rebuilt("contentProviderName", kM),
      converted("contentProviderIdList", kListCed, providers),
      converted("internetServiceProviderIdList", kListCed, isps),
      converted(networks, kListCed, networkList, targetNetworks),
  };
}

const Table convertServingPartiesInformation_49_11{
    "convertServingPartiesInformation_49_11",
    servingPartiesRows(convertContentProviderIdList_49_11,
                       convertInternetServiceProviderIdList_49_11, "networkIdList",
                       convertNetworkIdList_49_11, "networkList")};
const Table convertServingPartiesInfo_11_49{
    "convertServingPartiesInfo_11_49",
    servingPartiesRows(convertContentProviderIdList_11_49,
                       convertInternetServiceProviderIdList_11_49, "networkList",
                       convertNetworkIdList_11_49, "networkIdList")};

// ---- basic information and the content service used ----------------------

// The two releases name the time stamp of the order differently.
const Table convertContentTransactionBasicInfo_49_11{
    "convertContentTransactionBasicInfo_49_11",
    {copied("rapFileSequenceNumber"), copiedAs("orderPlacementTimeStamp", "orderPlacedTimeStamp"),
     copied("requestedDeliveryTimeStamp"), copied("actualDeliveryTimeStamp"),
     copied("totalTransactionDuration"), copied("transactionStatus")}};
const Table convertContentTransactionBasicInfo_11_49{
    "convertContentTransactionBasicInfo_11_49",
    {copied("rapFileSequenceNumber"), copiedAs("orderPlacedTimeStamp", "orderPlacementTimeStamp"),
     copied("requestedDeliveryTimeStamp"), copied("actualDeliveryTimeStamp"),
     copied("totalTransactionDuration"), copied("transactionStatus")}};

// The service's charges are converted as a call's are.
std::vector<Row> contentServiceUsedRows_49_11() {
  std::vector<Row> rows;
  // The object type isn't among these items, since a 3.04/3.09 source has none to copy.
  for (const char* item :
       {"contentTransactionCode", "contentTransactionType", "transactionDescriptionSupp",
        "transactionShortDescription", "transactionDetailDescription", "transactionIdentifier",
        "transactionAuthCode", "dataVolumeIncoming", "dataVolumeOutgoing", "totalDataVolume",
        "chargeRefundIndicator", "contentChargingPoint"})
    rows.push_back(copied(item));
  // This runs while the file's constants are being initialised. That works whatever the order of
  // the source files, because charges49 builds its tables in function-local statics on the first
  // call.
  rows.push_back(
      converted("chargeInformationList", kMListCed, charges49(Way::Up)["ChargeInformationList"]));
  rows.push_back(copied("advisedChargeInformation"));
  return rows;
}
const Table convertContentServiceUsed_49_11{"convertContentServiceUsed_49_11",
                                            contentServiceUsedRows_49_11()};

// 3.04/3.09 have no object type.
const Table convertContentServiceUsed_11_49{
    "convertContentServiceUsed_11_49",
    {
        rebuilt("contentTransactionCode", kM),
        rebuilt("contentTransactionType", kM),
        rebuilt("transactionDescriptionSupp"),
        rebuilt("transactionShortDescription", kM),
        rebuilt("transactionDetailDescription"),
        rebuilt("transactionIdentifier", kM),
        rebuilt("transactionAuthCode"),
        rebuilt("dataVolumeIncoming"),
        rebuilt("dataVolumeOutgoing"),
        rebuilt("totalDataVolume"),
        rebuilt("chargeRefundIndicator"),
        rebuilt("contentChargingPoint"),
        converted("chargeInformationList", kMListCed,
                  charges49(Way::Down)["ChargeInformationList"]),
        copied("advisedChargeInformation"),
    }};

// The one service of 3.04/3.09 becomes the one member of 3.11's list.
void contentServiceUsedList_49_11(HookCall& call) {
  // The list level exists only in 3.11, so both it and its member are built by hand here. An empty
  // source service still gives a list with one member.
  XMLElement* list = appendElement(call.target, "contentServiceUsed", kMListCed, call.state);
  XMLElement* member = appendElement(*list, "ContentServiceUsed", kMCed, call.state);
  // The hook sees its child as const while convertElement takes a non-const source, hence the
  // cast.
  convertElement(convertContentServiceUsed_49_11, const_cast<XMLElement&>(*call.child), *member,
                 call.state);
}

// 3.04/3.09 hold one service: the first of 3.11's list. A list without a
// member gives no service at all rather than an empty one.
void firstContentServiceUsed_11_49(HookCall& call) {
  // The first child element is taken whatever its name.
  XMLElement* first = const_cast<XMLElement*>(call.child)->FirstChildElement();
  if (!first) return;
  convertElement(convertContentServiceUsed_11_49, *first,
                 *appendElement(call.target, "contentServiceUsed", kMCed, call.state), call.state);
  // Each further member is passed to notConverted instead of being dropped silently: a list of
  // three gives one converted service and two such calls.
  for (const XMLElement* other = first->NextSiblingElement(); other;
       other = other->NextSiblingElement())
    notConverted(*call.child, *other, call.state);
}

}  // namespace

// Outside the anonymous namespace because tap49_call_events.cpp puts this table under its
// contentTransaction event, counter slot 7, going up. The service used is hooked, not converted by
// a row, because a single element has to become a list.
const Table convertContentTransaction_49_11{
    "convertContentTransaction_49_11",
    {
        converted("contentTransactionBasicInfo", kMCed, convertContentTransactionBasicInfo_49_11),
        converted("chargedPartyInformation", kMCed, convertChargedPartyInformation_49_11),
        converted("servingPartiesInformation", kMCed, convertServingPartiesInformation_49_11),
        hooked("contentServiceUsed",
               {"convertContentServiceUsed_49_11", contentServiceUsedList_49_11}),
        copied("operatorSpecInformation"),
    }};
// The counterpart going down, used for the same event. Its hook reduces the list to one element,
// so a transaction with several services loses all but the first on the way to 3.04/3.09.
const Table convertContentTransaction_11_49{
    "convertContentTransaction_11_49",
    {
        converted("contentTransactionBasicInfo", kMCed, convertContentTransactionBasicInfo_11_49),
        converted("chargedPartyInformation", kMCed, convertChargedPartyInformation_11_49),
        converted("servingPartiesInformation", kMCed, convertServingPartiesInfo_11_49),
        hooked("contentServiceUsed",
               {"convertContentServiceUsed_11_49", firstContentServiceUsed_11_49}),
        copied("operatorSpecInformation"),
    }};

}  // namespace qv::conv
