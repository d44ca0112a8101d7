#pragma once
// Conversion between TAP 3.11 and the releases 3.01 to 3.03, both ways: up
// (_123_11) serves a 3.11 and a 3.12 target alike (only the release number
// differs), down (_11_123) reads a 3.12 source as if it were 3.11.
//
// The batch level of 3.01-3.03 is also that of 3.04/3.09 but for the header
// and the audit going down, so the 3.04/3.09 family builds its batch level
// by the changes below.
//
// What the older releases lack is left out going down (GPRS calls, content
// transactions, location services, a destination's dialled digits, every
// list member but the first of an operator specification); what they
// require and 3.11 cannot supply is added (a network type "0", empty day
// category and time band, an action code "5" of a supplementary service).
#include <string>

#include "converter/families.hpp"
#include "converter/older_charges.hpp"
#include "converter/older_document.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

// ---- the document part ---------------------------------------------------
// Built by the older releases' form (older_document.hpp) on first use.
extern const Table& doConvert_123_11;
extern const Table& doConvert_11_123;

// The batch level 3.01-3.03 convert otherwise than the older form, which
// 3.04/3.09 share: the lists of the accounting and the network named by
// definitions, the module's tax-rate scale, the recording entity's choices,
// the message descriptions, and going up the audit's total of all charges
// and its operator specification list.
void changeBatchLevel123(OlderDocument& document);

// The first text of a 3.11 list of operator specifications ("" when its
// first member is not one or has no text).
std::string getOperatorSpecInfo(const XMLElement& operatorSpecInformation);

// The row of a 3.11 list of operator specifications going down: the older
// releases hold one text, that of the list's first member; the further
// members are left out, and counted.
Row operatorSpecFromList();

// ---- charges and CAMEL services of the calls -----------------------------
// The direction's tables, by part ("ChargeInformation", "CamelServiceUsed"...).
const OlderCharges& charges123(Way way);

// ---- the call events of one split file -----------------------------------
// Built by the older releases' form (older_call_events.hpp) on first use.
extern const Table& convertCEDSplitFile_123_11;
extern const Table& convertCEDSplitFile_11_123;

// The family's directions (families.hpp): up, then down.
inline std::vector<FamilyDirection> tap123Directions() {
  return {{doConvert_123_11, convertCEDSplitFile_123_11},
          {doConvert_11_123, convertCEDSplitFile_11_123}};
}

}  // namespace qv::conv
