/*
 * Walks the direct child elements of a list, sets attributes on them and writes their number to
 * the list. One walk decodes each member with a charging time of its own; the other looks for
 * members of a given name and flags the list when there are none.
 */
#include "codec/tap312/member_walks.hpp"

#include <string>

#include "codec/core/declares.hpp"
#include "codec/tap312/tap312_decoder.hpp"
#include "codec/tap312/value_rules.hpp"

namespace qv::codec::tap312 {

using dom::Element;

void decodeChargedMembers(Tap312Decoder& d, int p, int pos, Element* list, GroupDecoder member,
                          bool mandatory) {
  RunState& rs = d.state();
  // Starting at -1 makes index the member's position inside the loop and index + 1 the count after
  // it: three members end at 2 and give 3, an empty list gives 0.
  int index = -1;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++index;
    // Both the stamp and its node are cleared for each member, before it is decoded. Otherwise a
    // member without a stamp would be judged by the one before it.
    rs.gChargingDetailTimestamp = kNoTimeStamp;
    d.gChargingDetailNode = nullptr;
    m->SetAttribute("ced", d.cedText());
    if (mandatory) m->SetAttribute("cond", "M");
    (d.*member)(p, pos, index, m);
    if (rs.gToValidate) d.validateChargingStamp(Here{p, pos, index});
  }
  list->SetAttribute("count", index + 1);
}

void markCodeMembers(Tap312Decoder& d, int gp, int p, int pos, Element* list, std::string_view code,
                     const char* missing) {
  int count = 0;
  bool anyCode = false;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    if (std::string_view(m->Name()) == code) {
      m->SetAttribute("cond", "M");
      anyCode = true;
    }
  }
  list->SetAttribute("count", count);
  // The flag call is made in both cases, with the condition telling whether the code was absent.
  if (d.state().gToValidate) setFlag(d.at(Here{gp, p, pos}, list), missing, !anyCode);
}

}  // namespace qv::codec::tap312
