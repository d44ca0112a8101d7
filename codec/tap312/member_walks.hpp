#pragma once
// List walks that several releases' decoders share, over the members of a
// list element: the services charged each at its own time, and the code lists
// whose members of one name are mandatory.
#include <string_view>

#include "codec/core/xml_dom.hpp"
#include "codec/tap312/child_walk.hpp"

namespace qv::codec {
class Tap312Decoder;
}  // namespace qv::codec

namespace qv::codec::tap312 {

// Every member is marked with the call event's id (and as mandatory when
// `mandatory`) and decoded by `member`, its charging stamp starting anew and
// then judged against the call's end. The list gets its count.
void decodeChargedMembers(Tap312Decoder& d, int p, int pos, dom::Element* list, GroupDecoder member,
                          bool mandatory);

// The members named `code` are marked mandatory, the list gets its count, and
// a list without one is flagged with `missing` on itself.
void markCodeMembers(Tap312Decoder& d, int gp, int p, int pos, dom::Element* list,
                     std::string_view code, const char* missing);

}  // namespace qv::codec::tap312
