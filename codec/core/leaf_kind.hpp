#pragma once
// What a leaf type of the release holds, found from the type it is defined
// as: the modules build every leaf on a few common types, and the decoded XML
// writes each of them in its own form (digits, characters, hexadecimal text,
// decimal numbers). Compiled per tool (leaf_kind_tool.cpp) with the table of
// its types that the build writes from its generated headers.
#include <asn_application.h>

#include <cstdint>

namespace qv::codec::enc {

enum class LeafKind : std::uint8_t {
  Bcd,      // packed digits (BCDString): the digits without the filler
  Text,     // characters (AsciiString, NumberString, HexString, Currency ...)
  Octets,   // an OCTET STRING that holds no characters: hexadecimal text
  Integer,  // decimal
  Other,    // no leaf
};

LeafKind leafKindOf(const asn_TYPE_descriptor_t* td);
// The same by the type's name ("CallReference", "OCTET STRING" ...).
LeafKind leafKindOf(const char* typeName);

}  // namespace qv::codec::enc
