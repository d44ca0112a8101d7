// The content transaction of releases 3.04/3.09: one content service used
// (not a list), the order time stamp under its release name, data volumes
// that go into the call event's page row, an advised charge that is
// mandatory, and the release's own party identifiers: a type item and an
// identifier choice in each pair, in lists of their own.
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"
#include "codec/tap49/tap49_decoder.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// GroupDecoder takes a Tap312Decoder member as it stands, while members of the later classes go
// through releaseDecoder. Keep this constant above the tables: ipChoice copies it while they are
// being initialised, and within one source file that runs from top to bottom.
const GroupDecoder kIpAddress = releaseDecoder(&Tap310Decoder::decodeIpAddress);

// One alternative of an identifier choice. It bears the mandatory mark but names no missing code,
// so an alternative that the file does not use is not reported. The name is kept as a pointer, so
// pass a string literal.
ChildSpec textChoice(const char* name) {
  return {.name = name, .cond = Cond::M, .conv = Conv::Text};
}
ChildSpec ipChoice(const char* name) {
  return {.name = name, .cond = Cond::M, .conv = Conv::Group, .decoder = kIpAddress, .ced = true};
}
// The type item and the identifier item of a pair, with their missing codes.
ChildSpec typeItem(const char* name, const char* missing) {
  // No conversion and no rule is set here, so the type's value is not compared with the kind of
  // identifier that follows it.
  return {.name = name, .cond = Cond::M, .missing = missing};
}
// The decoder decides which choice is read below the item. The missing code covers the absence of
// the whole item, not of an alternative inside it.
ChildSpec identifierItem(const char* name, const char* missing, GroupDecoder decoder) {
  return {.name = name,
          .cond = Cond::M,
          .conv = Conv::Group,
          .missing = missing,
          .decoder = decoder,
          .ced = true};
}

// Both numbers go into the page row, but only the IMSI is judged: its BCD rule runs even when the
// item has no text, and raises se10.
const ChildSpec kChargedPartyIdentificationChildren[] = {
    {.name = "msisdn", .cond = Cond::M, .conv = Conv::Bcd, .row = true},
    {.name = "imsi",
     .cond = Cond::M,
     .conv = Conv::Bcd,
     .rule = textRule<tap312::validateBCD>,
     .when = RuleWhen::Always,
     .ruleCodes = "se10",
     .row = true},
    textChoice("min"),
    ipChoice("ipAddress"),
    textChoice("loginName"),
    textChoice("accountNumber"),
    textChoice("emailAddress"),
};
const ChildSpec kHomeIdentifierChildren[] = {textChoice("name"), textChoice("tadigCode"),
                                             textChoice("homeBid"),
                                             textChoice("homeLocationDescription")};
const ChildSpec kLocationIdentifierChildren[] = {
    textChoice("countryName"), textChoice("countryE164Id"), textChoice("countryCode"),
    textChoice("region"),      textChoice("place"),         ipChoice("ipLocation")};
// Serves content providers and internet service providers alike, so an alternative added here
// appears in both.
const ChildSpec kProviderIdChildren[] = {textChoice("name"), textChoice("tadigCode"),
                                         textChoice("url"), ipChoice("ipAddress")};
const ChildSpec kNetworkIDChildren[] = {textChoice("name"), textChoice("tadigCode"),
                                        textChoice("homeBid"),
                                        textChoice("homeLocationDescription"), textChoice("apn")};

// The two codes tell the halves of the pair apart: an entry with a type but no identification gets
// se31, one with an identification but no type gets se30.
const ChildSpec kChargedPartyIdChildren[] = {
    typeItem("chargedPartyIdType", "se30"),
    identifierItem("chargedPartyIdentification", "se31",
                   releaseDecoder(&Tap49Decoder::decodeChargedPartyIdentification))};
const ChildSpec kChargedPartyHomeIdChildren[] = {
    typeItem("homeIdType", "se30"),
    identifierItem("homeIdentifier", "se31", releaseDecoder(&Tap49Decoder::decodeHomeIdentifier))};
// Location, equipment, internet service provider and network report their halves with wa30 and
// wa31, where party, home and content provider use se30 and se31. Keep the families apart when
// copying a table.
const ChildSpec kChargedPartyLocationChildren[] = {
    typeItem("locationIdType", "wa30"),
    identifierItem("locationIdentifier", "wa31",
                   releaseDecoder(&Tap49Decoder::decodeLocationIdentifier))};
// The identifier is read by the 3.12 decoder directly, so this pair needs no choice table of its
// own here.
const ChildSpec kChargedPartyEquipmentChildren[] = {
    typeItem("equipmentIdType", "wa30"),
    identifierItem("equipmentId", "wa31", &Tap312Decoder::decodeEquipmentIdentifier)};
const ChildSpec kContentProviderIdChildren[] = {
    typeItem("contentProviderIdType", "se30"),
    identifierItem("contentProviderId", "se31", releaseDecoder(&Tap49Decoder::decodeProviderId))};
const ChildSpec kInternetServiceProviderIdChildren[] = {
    typeItem("internetServiceProviderIdType", "wa30"),
    identifierItem("internetServiceProviderId", "wa31",
                   releaseDecoder(&Tap49Decoder::decodeProviderId))};
const ChildSpec kNetworkChildren[] = {
    typeItem("networkIdType", "wa30"),
    identifierItem("networkId", "wa31", releaseDecoder(&Tap49Decoder::decodeNetworkID))};

// The choice groups name no exclusive pair, so two alternatives present together raise no code
// from these tables.
const GroupSpec kChargedPartyIdentification{"chargedPartyIdentification",
                                            kChargedPartyIdentificationChildren};
const GroupSpec kHomeIdentifier{"homeIdentifier", kHomeIdentifierChildren};
const GroupSpec kLocationIdentifier{"locationIdentifier", kLocationIdentifierChildren};
const GroupSpec kProviderId{"contentProviderId", kProviderIdChildren};
const GroupSpec kNetworkID{"networkId", kNetworkIDChildren};
// The pair groups, unlike the choice groups above, are given Missing::AlsoEmpty, as their rows
// carry missing codes.
const GroupSpec kChargedPartyId{"ChargedPartyId", kChargedPartyIdChildren, Missing::AlsoEmpty};
const GroupSpec kChargedPartyHomeId{"ChargedPartyHomeId", kChargedPartyHomeIdChildren,
                                    Missing::AlsoEmpty};
const GroupSpec kChargedPartyLocation{"ChargedPartyLocation", kChargedPartyLocationChildren,
                                      Missing::AlsoEmpty};
const GroupSpec kChargedPartyEquipment{"chargedPartyEquipment", kChargedPartyEquipmentChildren,
                                       Missing::AlsoEmpty};
const GroupSpec kContentProviderId{"ContentProviderId", kContentProviderIdChildren,
                                   Missing::AlsoEmpty};
const GroupSpec kInternetServiceProviderId{"InternetServiceProviderId",
                                           kInternetServiceProviderIdChildren, Missing::AlsoEmpty};
const GroupSpec kNetwork{"NetworkIdGroup", kNetworkChildren, Missing::AlsoEmpty};

// Replaces the decoder alone; name, mark and codes of the row stay as 3.10 has them. The lambda
// holds its own copy of the decoder.
void decoderIs(const char* row, DerivedTable& t, GroupDecoder decoder) {
  t.change(row, [decoder](ChildSpec& r) { r.decoder = decoder; });
}

}  // namespace

namespace tap49 {

// Each derivation starts from the table 3.10 uses. The qualified call names that class explicitly,
// so a table lookup of release 4.9's own class is not consulted, and only the differences are
// written here.
void deriveContentTables(Tap49Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap310Decoder::table(specs::kContentTransaction))
      .change("contentServiceUsed", [](ChildSpec& r) {
        // The decoder and the repeat mark change together: the 3.12 decoder reads a single
        // service, so the row must no longer be treated as a repeated one.
        r.decoder = &Tap312Decoder::decodeContentServiceUsed;
        r.repeat = false;
      });
  // Rows are addressed by their 3.10 names, even where the change then gives them another one.
  tables.derive(d.Tap310Decoder::table(specs::kContentTransactionBasicInfo))
      .change("orderPlacedTimeStamp", [](ChildSpec& r) { r.name = "orderPlacementTimeStamp"; })
      .change("rapFileSequenceNumber", [](ChildSpec& r) { r.cond = Cond::None; });

  DerivedTable& charged = tables.derive(d.Tap310Decoder::table(specs::kChargedPartyInformation));
  decoderIs("chargedPartyIdList", charged, releaseDecoder(&Tap49Decoder::decodeChargedPartyIdList));
  decoderIs("chargedPartyHomeIdList", charged,
            releaseDecoder(&Tap49Decoder::decodeChargedPartyHomeIdList));
  decoderIs("chargedPartyLocationList", charged,
            releaseDecoder(&Tap49Decoder::decodeChargedPartyLocationList));
  // Equipment is a single pair, not a list, so its row leads straight to the pair decoder.
  decoderIs("chargedPartyEquipment", charged,
            releaseDecoder(&Tap49Decoder::decodeChargedPartyEquipment));

  DerivedTable& serving = tables.derive(d.Tap310Decoder::table(specs::kServingPartiesInformation));
  decoderIs("contentProviderIdList", serving,
            releaseDecoder(&Tap49Decoder::decodeContentProviderIdList));
  decoderIs("internetServiceProviderIdList", serving,
            releaseDecoder(&Tap49Decoder::decodeInternetServiceProviderIdList));
  // The new name and the new list decoder belong together; the row is found under its 3.10 name,
  // networkList.
  serving.change("networkList", [](ChildSpec& r) {
    r.name = "networkIdList";
    r.decoder = releaseDecoder(&Tap49Decoder::decodeNetworkIdList);
  });

  // The volumes of a content service go into the page row.
  const ChildSpec& incoming =
      specs::kContentServiceUsed.children[specs::kContentServiceUsed.row("dataVolumeIncoming")];
  const ChildSpec& outgoing =
      specs::kContentServiceUsed.children[specs::kContentServiceUsed.row("dataVolumeOutgoing")];
  tables.derive(d.Tap310Decoder::table(specs::kContentServiceUsed))
      .remove("objectType")
      .change("dataVolumeIncoming",
              [&incoming](ChildSpec& r) {
                // The 3.12 row is copied whole, with its rule and codes, and replaces all that
                // 3.10 had set. The mark and the page row must be set after the copy, which would
                // otherwise overwrite them.
                r = incoming;
                r.cond = Cond::None;
                r.row = true;
              })
      .change("dataVolumeOutgoing", [&outgoing](ChildSpec& r) {
        r = outgoing;
        r.cond = Cond::None;
        r.row = true;
      });
  // The charge gets se30 when absent, while the currency loses its mark.
  tables.derive(d.Tap310Decoder::table(specs::kAdvisedChargeInformation))
      .missing(Missing::AlsoEmpty)
      .change("advisedChargeCurrency", [](ChildSpec& r) { r.cond = Cond::None; })
      .change("advisedCharge", [](ChildSpec& r) { r.missing = "se30"; });
}

}  // namespace tap49

// Typical path of a party: this list reads each entry as a pair, and the pair's identifier item
// leads to the choice group. It is the one list here that passes true for the first of the two
// flags; the others pass false.
int Tap49Decoder::decodeChargedPartyIdList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap49Decoder::decodeChargedPartyId), true, true);
  return 0;
}
int Tap49Decoder::decodeChargedPartyId(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kChargedPartyId);
  return 0;
}
int Tap49Decoder::decodeChargedPartyIdentification(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kChargedPartyIdentification);
  return 0;
}
int Tap49Decoder::decodeChargedPartyHomeIdList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap49Decoder::decodeChargedPartyHomeId), false, true);
  return 0;
}
int Tap49Decoder::decodeChargedPartyHomeId(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kChargedPartyHomeId);
  return 0;
}
int Tap49Decoder::decodeHomeIdentifier(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kHomeIdentifier);
  return 0;
}
int Tap49Decoder::decodeChargedPartyLocationList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap49Decoder::decodeChargedPartyLocation), false, true);
  return 0;
}
int Tap49Decoder::decodeChargedPartyLocation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kChargedPartyLocation);
  return 0;
}
int Tap49Decoder::decodeLocationIdentifier(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kLocationIdentifier);
  return 0;
}
// Called for the row itself, without a list decoder in between.
int Tap49Decoder::decodeChargedPartyEquipment(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kChargedPartyEquipment);
  return 0;
}
int Tap49Decoder::decodeContentProviderIdList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap49Decoder::decodeContentProviderId), false, true);
  return 0;
}
int Tap49Decoder::decodeContentProviderId(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kContentProviderId);
  return 0;
}
int Tap49Decoder::decodeInternetServiceProviderIdList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap49Decoder::decodeInternetServiceProviderId), false,
             true);
  return 0;
}
int Tap49Decoder::decodeInternetServiceProviderId(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kInternetServiceProviderId);
  return 0;
}
// Reached from two pairs, content provider and internet service provider, and reads both with the
// same table.
int Tap49Decoder::decodeProviderId(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kProviderId);
  return 0;
}
int Tap49Decoder::decodeNetworkIdList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap49Decoder::decodeNetwork), false, true);
  return 0;
}
// Reads the pair of type and identifier; decodeNetworkID, despite the similar name, reads the
// choice nested in its networkId item.
int Tap49Decoder::decodeNetwork(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kNetwork);
  return 0;
}
int Tap49Decoder::decodeNetworkID(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kNetworkID);
  return 0;
}

}  // namespace qv::codec
