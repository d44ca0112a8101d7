#pragma once
// The special cases of the walk: per type (a hook that fills it, an
// occurrence on the own path item) and per component (error details,
// components left out, empty INTEGERs).
#include <asn_application.h>

#include "codec/tap312/filler.hpp"

namespace qv::codec::enc {

// How a sequence calls addErrorDetail for a child in RAP mode.
enum class Detail { WithOwnItem, WithoutOwnItem, None };

struct ComponentRule {
  Detail detail = Detail::WithOwnItem;
  bool emptyIntegerIsZero = false;  // no text encodes 0
  bool skipInserted = false;        // left out when the decoder inserted it ("dummy" "Y")
  bool ignored = false;             // never read from the XML
  bool valueRequired = false;       // the standard requires a value: an empty one is refused
};

ComponentRule componentRule(asn_TYPE_descriptor_t* parent, const asn_TYPE_member_t& member);
TypeHook hookFor(asn_TYPE_descriptor_t* td);
bool ownItemHasOccurrence(asn_TYPE_descriptor_t* td);

// The descriptor's members equal those of the named type (derived types share them).
bool derivesFrom(asn_TYPE_descriptor_t* td, const char* typeName);

}  // namespace qv::codec::enc
