// TAP 3.01-3.03 and 3.11: the charges and the CAMEL service of the calls, as
// the older releases' form (older_charges.hpp) with the changes of 3.01-3.03:
// one call type against 3.11's group of three levels, and a CAMEL service
// holding a destination number only.

#include "codec/core/xml_dom.hpp"
#include "converter/older_charges.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap123_family.hpp"

namespace qv::conv {
namespace {

// The one older call type stands for all three levels of 3.11's group; the
// group is there even when the call type has no text.
void convertCallTypeGroup_123_11(HookCall& call) {
  XMLElement* group = appendElement(call.target, "callTypeGroup", kCed, call.state);
  if (const char* text = elementText(*call.child))
    for (const char* level : {"callTypeLevel1", "callTypeLevel2", "callTypeLevel3"})
      appendText(*group, level, text, kM, call.state);
}

void changes123Charges(OlderCharges& charges) {
  const bool up = charges.way() == Way::Up;
  // Going down the call type group has no place and is lost, and so going up
  // is a call type subtype.
  if (up)
    charges.edit("ChargeInformation")
        .change("callTypeGroup",
                hooked("callType", {"convertCallTypeGroup_123_11", convertCallTypeGroup_123_11}));
  else charges.edit("ChargeInformation").drop("callTypeGroup");
  // The older CAMEL service holds a destination number only: a 3.11 GPRS
  // destination of a CAMEL service has no older form and is lost.
  const Table& destination = charges["CamelDestination"];
  charges.edit("CamelServiceUsed")
      .change("threeGcamelDestination",
              up ? converted("camelDestination", kCed, destination, "threeGcamelDestination")
                 : converted("threeGcamelDestination", kCed, destination, "camelDestination"));
}

}  // namespace

const OlderCharges& charges123(Way way) {
  static const OlderCharges up{"123_11", Way::Up, changes123Charges};
  static const OlderCharges down{"11_123", Way::Down, changes123Charges};
  return way == Way::Up ? up : down;
}

}  // namespace qv::conv
