#pragma once
// The names of the APPLICATION tags of the TAP modules, as the decoded XML
// names the elements they tag: for each tag, the name the newest TAP module
// that has it gives it. The build writes the table from the component tables
// asn1c generated for each TAP module set (cmake/QvBerNames.cmake), so the
// codec core, which holds no asn1c types, is compiled once with it.
#include <span>

namespace qv::codec {

struct BerName {
  int tag;           // the APPLICATION tag number
  const char* name;  // "transferBatch"; "ChargeInformation" for a list's member
};

// In tag order.
std::span<const BerName> berNames();

}  // namespace qv::codec
