// The CAMEL service used of release 3.10, with its server address, call
// reference and charge information, and the remote PDP addresses of a GPRS
// destination.
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// Each mandatory row has a missing code of its own, so the code alone tells which item is lacking:
// wa32, se30, wa33 or wa34 in row order. The other rows name no missing code and can be absent
// without a report. The three number rules are those of 3.12.
const ChildSpec kCamelServiceUsedChildren[] = {
    {.name = "camelServerAddress", .cond = Cond::M, .conv = Conv::Bcd, .missing = "wa32"},
    {.name = "camelServiceLevel",
     .cond = Cond::M,
     .missing = "se30",
     .rule = numberRule<tap312::validateCamelServiceLevel>,
     .ruleCodes = "se20"},
    {.name = "camelServiceKey",
     .cond = Cond::M,
     .missing = "wa33",
     .rule = numberRule<tap312::validateCamelServiceKey>,
     .ruleCodes = "wa20"},
    {.name = "defaultCallHandling",
     .rule = numberRule<tap312::validateDefaultCallHandling>,
     .ruleCodes = "se20"},
    {.name = "camelCallReference",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "wa34",
     .decoder = releaseDecoder(&Tap310Decoder::decodeCamelCallReference),
     .ced = true},
    {.name = "camelChargeInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeChargeInformation,
     .ced = true},
    {.name = "camelInitiatedCFIndicator"},
    {.name = "camelModificationList",
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeCamelModificationList),
     .repeat = true,
     .ced = true},
    {.name = "threeGcamelDestination",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeThreeGcamelDestination,
     .ced = true},
    {.name = "cseInformation", .conv = Conv::Octets},
};

// These codes belong to the call reference group: wa30 and wa31 mean that the group is there but
// lacks an item, while wa34 in the table above means that the group itself is lacking.
const ChildSpec kCamelCallReferenceChildren[] = {
    {.name = "mscAddress", .cond = Cond::M, .conv = Conv::Bcd, .missing = "wa30"},
    {.name = "callReferenceNumber", .cond = Cond::M, .conv = Conv::Text, .missing = "wa31"},
};

}  // namespace

namespace specs310 {
// With Missing::AlsoEmpty an item that is present but empty counts as missing, just like an absent
// one.
const GroupSpec kCamelServiceUsed{"camelServiceUsed", kCamelServiceUsedChildren,
                                  Missing::AlsoEmpty};
}  // namespace specs310

namespace {

// Kept local to this file, since only decodeCamelCallReference uses it.
const GroupSpec kCamelCallReference{"camelCallReference", kCamelCallReferenceChildren,
                                    Missing::AlsoEmpty};

}  // namespace

namespace tap310 {

void deriveCamelTables(ReleaseTables& tables) {
  // The 3.12 GPRS destination keeps its rows and gains this one. It has neither a condition nor a
  // missing code, so a destination without remote addresses is not reported.
  tables.derive(specs::kGprsDestination)
      .add({.name = "remotePdpAddressList",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeRemotePdpAddressList),
            .repeat = true,
            .ced = true});
}

}  // namespace tap310

// Release 3.10 reports a CAMEL service only for what it lacks.
int Tap310Decoder::decodeCamelServiceUsed(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kCamelServiceUsed);
  return 0;
}

int Tap310Decoder::decodeCamelCallReference(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kCamelCallReference);
  return 0;
}

// The modifications are counted but not decoded or judged, which is why the position arguments go
// unused. Every child element counts, whatever its name, and an empty list gets the count 0.
int Tap310Decoder::decodeCamelModificationList(int, int, int, Element* e) {
  int count = 0;
  for (Element* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) ++count;
  e->SetAttribute("count", count);
  return 0;
}

// The count covers all child elements, but only those named PacketDataProtocolAddress are
// converted. A list of two such addresses and one element of another name gets the count 3, with
// two texts converted.
int Tap310Decoder::decodeRemotePdpAddressList(int, int, int, Element* e) {
  int count = 0;
  for (Element* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    // The member is already counted at this point; moving the increment below this test would
    // change the count written to the list.
    if (std::string_view(m->Name()) != "PacketDataProtocolAddress") continue;
    decodeTextToAscii(rs_, m, "");
    // This has to follow the conversion, so that a cond attribute is gone whether it was there
    // before or was set by the conversion. It stays only when marksLeavesEmpty() says so.
    if (!marksLeavesEmpty()) m->DeleteAttribute("cond");
  }
  e->SetAttribute("count", count);
  return 0;
}

}  // namespace qv::codec
