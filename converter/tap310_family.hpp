#pragma once
// Conversion between TAP 3.10 and 3.11, both ways: up (_10_11) serves a 3.11
// and a 3.12 target alike (only the release number differs), down (_11_10)
// reads a 3.12 source as if it were 3.11. Each direction's tables are the
// older releases' forms (older_document.hpp, older_charges.hpp,
// older_call_events.hpp) with 3.10's named changes.
//
// What 3.10 has that 3.11 lacks is left out going up (the value-added
// service events and definitions, HSCSD, the charge details' day category
// and time band, the network type); what 3.10 requires and 3.11 cannot
// supply is added going down (a network type "0", empty day category and
// time band, an action code "5" of a supplementary service).
#include "converter/families.hpp"
#include "converter/older_charges.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

// ---- the document part ---------------------------------------------------
// Built by the older releases' form (older_document.hpp) on first use.
extern const Table& doConvert_10_11;
extern const Table& doConvert_11_10;

// ---- charges and CAMEL services of the calls -----------------------------
// The direction's tables, by part ("ChargeInformation", "CamelServiceUsed"...).
const OlderCharges& charges10(Way way);

// ---- the call events of one split file -----------------------------------
// Built by the older releases' form (older_call_events.hpp) on first use.
extern const Table& convertCEDSplitFile_10_11;
extern const Table& convertCEDSplitFile_11_10;

// The family's directions (families.hpp): up, then down.
inline std::vector<FamilyDirection> tap310Directions() {
  return {{doConvert_10_11, convertCEDSplitFile_10_11},
          {doConvert_11_10, convertCEDSplitFile_11_10}};
}

}  // namespace qv::conv
