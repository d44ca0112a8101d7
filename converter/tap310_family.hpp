#pragma once
// Conversion between TAP 3.10 and 3.11, both ways: up (_10_11) serves a 3.11
// and a 3.12 target alike (only the release number differs), down (_11_10)
// reads a 3.12 source as if it were 3.11. A converter whose rows are the same
// both ways exists once, under its _11_10 name, and both directions use it.
//
// What 3.10 has that 3.11 lacks is left out going up (the value-added
// service events and definitions, HSCSD, the charge details' day category
// and time band, the network type); what 3.10 requires and 3.11 cannot
// supply is added going down (a network type "0", empty day category and
// time band, an action code "5" of a supplementary service).
#include "converter/older_charges.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

// ---- the document part ---------------------------------------------------
extern const Table doConvert_10_11;
extern const Table doConvert_11_10;
extern const Table convertTransferBatch_10_11;
extern const Table convertTransferBatch_11_10;
extern const Table convertNotification_10_11;  // the batch control information too
extern const Table convertNotification_11_10;
extern const Table convertFileCreationTimeStamp_10_11;
extern const Table convertFileCreationTimeStamp_11_10;
extern const Table convertAccountingInfo_11_10;
extern const Table convertTaxationList_11_10;
extern const Table convertTaxation_11_10;
extern const Table convertNetworkInfo_10_11;
extern const Table convertNetworkInfo_11_10;
extern const Table convertRecEntityInfoList_10_11;
extern const Table convertRecEntityInfoList_11_10;
extern const Table convertRecEntityInformation_10_11;
extern const Table convertRecEntityInformation_11_10;
extern const Table convertAuditControlInfo_10_11;
extern const Table convertAuditControlInfo_11_10;
extern const Table convertTotalChargeValueList_10_11;
extern const Table convertTotalChargeValue_10_11;

// The identifier of a 3.10 recording entity (a choice of address kinds): the
// text of its last gmlcAddress, mscId or msisdn with text, or the address in
// its last gsnaddress ("" when that holds none); "" when none gives one.
std::string getRecEntityId(const XMLElement& recEntityId);

// ---- charges and CAMEL services of the calls -----------------------------
// The direction's tables, by part ("ChargeInformation", "CamelServiceUsed"...).
const OlderCharges& charges10(Way way);

// ---- the call events of one split file -----------------------------------
// Built by the older releases' form (older_call_events.hpp) on first use.
extern const Table& convertCEDSplitFile_10_11;
extern const Table& convertCEDSplitFile_11_10;

}  // namespace qv::conv
