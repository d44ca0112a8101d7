#pragma once
// Conversion between TAP 3.11 and the releases 3.04 and 3.09, both ways: up
// (_49_11) serves a 3.11 and a 3.12 target alike (only the release number
// differs), down (_11_49) reads a 3.12 source as if it were 3.11.
//
// The batch level is that of 3.01-3.03 (tap123_family.hpp) but for the header,
// whose operator specifications both forms list alike, and the audit going
// down, whose one total also keeps its refund and whose other totals 3.04/3.09
// have a place for.
//
// What 3.04/3.09 lack is left out going down (location services, mobile
// sessions and messaging events, a destination's dialled digits, HSCSD and
// the newer basic service items); what they require and 3.11 cannot supply is
// added (a network type "0", empty day category and time band, an action code
// "5" of a supplementary service). A content transaction's parties change
// their form: 3.11 gives a type code and a plain identifier, 3.04/3.09 the
// type code and a choice that names the kind of identifier.
#include "converter/families.hpp"
#include "converter/older_charges.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

// ---- the document part ---------------------------------------------------
// Built by the older releases' form (older_document.hpp) on first use.
extern const Table& doConvert_49_11;
extern const Table& doConvert_11_49;

// ---- charges and CAMEL services of the calls -----------------------------
// The direction's tables, by part ("ChargeInformation", "CamelServiceUsed"...).
const OlderCharges& charges49(Way way);

// ---- content transactions ------------------------------------------------
extern const Table convertContentTransaction_49_11;
extern const Table convertContentTransaction_11_49;

// ---- the call events of one split file -----------------------------------
// Built by the older releases' form (older_call_events.hpp) on first use.
extern const Table& convertCEDSplitFile_49_11;
extern const Table& convertCEDSplitFile_11_49;

// The family's directions (families.hpp): up, then down.
inline std::vector<FamilyDirection> tap49Directions() {
  return {{doConvert_49_11, convertCEDSplitFile_49_11},
          {doConvert_11_49, convertCEDSplitFile_11_49}};
}

}  // namespace qv::conv
