/*
 * Checks decoded values for length, range, permitted values, recalculated totals, time order and
 * presence in a code table, and records the outcome as flags on an element. Most rules work out
 * whether a check failed and pass that to setFlag, so one call covers both raising a flag and
 * deleting an old one. Where the same item occurs in several places, the parent, grandparent or
 * base element decides which code is used or whether the check applies. A rule that returns early
 * leaves the flags it did not reach as they were. The rules keep no state between calls.
 */
#include "codec/tap312/value_rules.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/errors.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::tap312 {

namespace {

// A null element matches no name, so callers need no test of their own.
bool nameIs(const dom::Element* e, const char* name) {
  return e != nullptr && std::strcmp(e->Name(), name) == 0;
}

// The parent of a root element is the document, for which ToElement gives null. The result is then
// an empty string and never null, so it can go straight into strcmp or a string_view.
const char* parentName(const dom::Element* e) {
  if (e == nullptr) return "";
  const auto* parent = e->Parent() ? e->Parent()->ToElement() : nullptr;
  return parent ? parent->Name() : "";
}

// Both steps up are guarded: an element directly below the root has a parent but no grandparent
// element, and gets an empty string.
const char* grandparentName(const dom::Element* e) {
  if (e == nullptr) return "";
  const auto* parent = e->Parent() ? e->Parent()->ToElement() : nullptr;
  const auto* grand = parent && parent->Parent() ? parent->Parent()->ToElement() : nullptr;
  return grand ? grand->Name() : "";
}

// Without a base no name matches, so rules limited to certain call events do nothing.
bool baseIsAnyOf(const RuleContext& c, std::initializer_list<const char*> names) {
  if (c.base == nullptr) return false;
  for (const char* n : names)
    if (std::strcmp(c.base->Name(), n) == 0) return true;
  return false;
}

// Compares whole strings, so "01" does not match "1".
bool oneOf(std::string_view text, std::initializer_list<std::string_view> values) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

// With the year first, stamps of 14 digits sort as numbers in time order: 20240131235959 is less
// than 20240201000000. That holds only for equal lengths, so callers test for 14 characters before
// they compare.
long long stampValue(const std::string& stamp) { return std::strtoll(stamp.c_str(), nullptr, 10); }

// Totals: "the two differ" and a range check whose bound depends on the family.
void checkTotal(const RuleContext& c, long value, long recalculated, bool zeroFails) {
  setFlag(c, "fe100", value != recalculated);
  // Both checks run and are independent. A value of -1 that equals the recalculated -1 gets fe20
  // alone; 0 against 5 gets fe100, and fe20 as well only when zeroFails is set.
  setFlag(c, "fe20", zeroFails ? value <= 0 : value < 0);
}

}  // namespace

// ---- one value, fixed code ------------------------------------------------

void validateTransactionShortDescription(const RuleContext& c, const std::string& text) {
  // The length is counted in bytes, not characters: 24 pass and 25 fail. Empty text passes.
  setFlag(c, "wa100", text.size() > 24);
}
void validateCamelServiceKey(const RuleContext& c, long long v) { setFlag(c, "wa20", v < 0); }
void validateDataVolumeOutgoing(const RuleContext& c, long long v) { setFlag(c, "se20", v < 0); }
void validateDataVolumeIncoming(const RuleContext& c, long long v) { setFlag(c, "se20", v < 0); }
void validateChargingId(const RuleContext& c, long long v) { setFlag(c, "se20", v < 0); }
void validateChargedUnits(const RuleContext& c, long long v) { setFlag(c, "se20", v < 0); }
void validateCharge(const RuleContext& c, long long v) { setFlag(c, "se20", v < 0); }
// The value 1 is the only one accepted; 0 fails too, unlike in the indicators below that take 0 or
// 1.
void validateNetworkInitPDPContext(const RuleContext& c, long long v) {
  setFlag(c, "se20", v != 1);
}
void validateChargeRefundIndicator(const RuleContext& c, long long v) {
  setFlag(c, "se20", v != 1);
}
void validateDefaultCallHandling(const RuleContext& c, long long v) {
  setFlag(c, "se20", v != 0 && v != 1);
}
void validateClirIndicator(const RuleContext& c, long long v) {
  setFlag(c, "se20", v != 0 && v != 1);
}
void validateTransparencyIndicator(const RuleContext& c, long long v) {
  setFlag(c, "se20", v != 0 && v != 1);
}
// Both ends are included, so 1 and 8 pass while 0 fails. The code is wa20 here, where the
// neighbouring range checks use se20.
void validateFnur(const RuleContext& c, long long v) { setFlag(c, "wa20", v < 1 || v > 8); }
void validateUserProtocolIndicator(const RuleContext& c, long long v) {
  setFlag(c, "se20", v < 0 || v > 5);
}
// Both ends are included. An empty element that arrives as 0 fails here.
void validateRecEntityType(const RuleContext& c, long long v) {
  setFlag(c, "fe20", v < 1 || v > 6);
}
void validateCamelServiceLevel(const RuleContext& c, long long v) {
  setFlag(c, "se20", v < 0 || v > 3);
}
// The permitted values are not one range: 6 to 19 fail although 5 and 20 pass.
void validateCauseForTerm(const RuleContext& c, long long v) {
  setFlag(c, "se20", !(v == 3 || v == 4 || v == 5 || v == 20 || v == 21));
}
// For a base other than these two the rule returns before setFlag, so a flag already on the
// element stays.
void validateCallTypeLevel1(const RuleContext& c, long long v) {
  if (!baseIsAnyOf(c, {"mobileOriginatedCall", "gprsCall"})) return;
  setFlag(c, "se20", !(v == 1 || v == 2 || v == 10 || v == 11 || v == 12 || v == 100));
}
// Two ranges with a gap: 5 and 10 pass, 6 to 9 fail.
void validateCallTypeLevel2(const RuleContext& c, long long v) {
  if (!baseIsAnyOf(c, {"mobileOriginatedCall", "gprsCall"})) return;
  setFlag(c, "se20", !((v >= 0 && v <= 5) || (v >= 10 && v <= 15)));
}
void validateTotalCallEventDuration(const RuleContext& c, long long v) {
  if (!baseIsAnyOf(c, {"mobileOriginatedCall", "mobileTerminatedCall"})) return;
  setFlag(c, "se20", v < 0);
}
// Compared as text, so "01" fails although its number is 1.
void validateSimToolkitIndicator(const RuleContext& c, const std::string& t) {
  setFlag(c, "wa20", t != "1");
}
void validateHSCSDIndicator(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", t != "1");
}
void validateMaximumBitRate(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !oneOf(t, {"1", "2", "3", "4", "5", "6", "7"}));
}
void validateGuaranteedBitRate(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !oneOf(t, {"1", "2", "3", "4", "5", "6", "7"}));
}
void validatePartialTypeIndicator(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !oneOf(t, {"F", "I", "L"}));
}
void validateTaxType(const RuleContext& c, const std::string& t) {
  setFlag(c, "fe20", !oneOf(t, {"01", "02", "03", "04"}));
}
// Four of these letters, D, V, W and X, also select in validateChargeableUnits what the units are
// measured against.
void validateChargedItem(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !oneOf(t, {"A", "C", "D", "E", "F", "L", "V", "W", "X"}));
}

// Only camelDestinationNumber may hold the letters A to E, in upper case; F and empty text fail
// there. Other elements go through isValidDigitString.
void validateBCD(const RuleContext& c, const std::string& t) {
  bool passes;
  if (nameIs(c.element, "camelDestinationNumber")) {
    passes = !t.empty() && t.find_first_not_of("0123456789ABCDE") == std::string::npos;
  } else {
    passes = isValidDigitString(t);
  }
  setFlag(c, "se10", !passes);
}

// ---- a second value or several checks -------------------------------------

namespace {
// Length and equality are checked separately, so AAAA against AAAAA raises both codes. File
// sequence numbers use it too, as they also have five characters.
void checkPartyCode(const RuleContext& c, const std::string& t, const std::string& expected) {
  setFlag(c, "fe10", t.size() != 5);
  setFlag(c, "fe100", t != expected);
}
}  // namespace

void validateRecipient(const RuleContext& c, const std::string& t, const std::string& expected) {
  checkPartyCode(c, t, expected);
}
void validateSender(const RuleContext& c, const std::string& t, const std::string& expected) {
  checkPartyCode(c, t, expected);
}
void validateFileSeqNo(const RuleContext& c, const std::string& t, const std::string& expected) {
  checkPartyCode(c, t, expected);
  // "00001" passes, while "00000" has the right length but fails for its value 0. Five digits
  // cannot exceed 99999, so the upper bound only matters for longer text such as "100000", which
  // gets fe10 as well.
  long long v = leadingInteger(t);
  setFlag(c, "fe20", v <= 0 || v > 99999);
}

// The last argument sorts the totals into two families. This one and the next three accept 0; the
// commissions, the refunds and the event count further down treat 0 as a range error even when the
// recalculated total is 0 too.
void validateTotalAdvisedCharge(const RuleContext& c, long v, long r) {
  checkTotal(c, v, r, false);
}
void validateTotalDiscountValue(const RuleContext& c, long v, long r) {
  checkTotal(c, v, r, false);
}
void validateTotalTaxValue(const RuleContext& c, long v, long r) { checkTotal(c, v, r, false); }
void validateTotalCharge(const RuleContext& c, long v, long r) { checkTotal(c, v, r, false); }
void validateTotalCommissionRefund(const RuleContext& c, long v, long r) {
  checkTotal(c, v, r, true);
}
void validateTotalCommission(const RuleContext& c, long v, long r) { checkTotal(c, v, r, true); }
void validateTotalAdvisedChargeRefund(const RuleContext& c, long v, long r) {
  checkTotal(c, v, r, true);
}
void validateCallEventDetailsCount(const RuleContext& c, long v, long r) {
  checkTotal(c, v, r, true);
}
void validateTotalDiscountRefund(const RuleContext& c, long v, long r) {
  checkTotal(c, v, r, true);
}
void validateTotalTaxRefund(const RuleContext& c, long v, long r) { checkTotal(c, v, r, true); }
void validateTotalChargeRefund(const RuleContext& c, long v, long r) { checkTotal(c, v, r, true); }

namespace {
void checkAuditStamp(const RuleContext& c, const std::string& recalculated) {
  // A stamp group without child elements has no value to compare, so the rule returns and an
  // existing wa100 stays.
  if (c.element == nullptr || c.element->FirstChildElement() == nullptr) return;
  std::string stamp;
  getTimeStampValue(c.element, stamp);
  setFlag(c, "wa100", stamp != recalculated);
}
}  // namespace

void validateEarliestCallTimeStamp(const RuleContext& c, const std::string& recalculated) {
  checkAuditStamp(c, recalculated);
}
void validateLatestCallTimeStamp(const RuleContext& c, const std::string& recalculated) {
  checkAuditStamp(c, recalculated);
}

void validateActionCode(const RuleContext& c, const std::string& action,
                        const std::string& serviceCode) {
  setFlag(c, "se20", !oneOf(action, {"0", "1", "2", "3", "4", "5", "6", "7"}));
  // Action 7 is in the permitted list, as is FF in the list of supplementary service codes; only
  // the two together raise se22.
  setFlag(c, "se22", action == "7" && serviceCode == "FF");
}

// The parent decides the code for an unlisted charge type. "00" is listed and so passes that check
// in both parents, but inside Taxation it gets wa22.
void validateChargeType(const RuleContext& c, const std::string& t) {
  const char* parent = parentName(c.element);
  const char* code = std::strcmp(parent, "ChargeDetail") == 0 ? "se20"
                     : std::strcmp(parent, "Taxation") == 0   ? "fe21"
                                                              : "";
  setFlag(c, code, !oneOf(t, {"00", "01", "02", "03", "04", "21", "50"}));
  setFlag(c, "wa22", std::strcmp(parent, "Taxation") == 0 && t == "00");
}

namespace {
// The size in the type must equal the number of entries. A larger one compiles and fills the rest
// with empty views, and empty text would then count as listed. The same holds for the two arrays
// below.
constexpr std::array<std::string_view, 36> kBearerServiceCodes = {
    "00", "20", "21", "22", "23", "24", "25", "26", "27", "30", "32", "34",
    "35", "36", "37", "40", "41", "42", "43", "44", "45", "46", "47", "50",
    "54", "55", "56", "57", "60", "70", "80", "90", "A0", "B0", "C0", "D0"};
constexpr std::array<std::string_view, 16> kTeleServiceCodes = {
    "00", "10", "11", "12", "20", "21", "22", "60", "61", "62", "63", "70", "80", "90", "91", "92"};
// FF is listed and so passes the list check; the rules that object to it do so through se22.
constexpr std::array<std::string_view, 36> kSupplServiceCodes = {
    "00", "10", "11", "12", "13", "14", "20", "21", "28", "29", "2A", "2B",
    "30", "31", "40", "41", "42", "43", "50", "51", "60", "61", "70", "71",
    "72", "80", "81", "90", "91", "92", "93", "94", "99", "9A", "9B", "FF"};

template <size_t N>
bool listed(const std::array<std::string_view, N>& list, const std::string& t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

// The same unlisted code is reported as se20 when it is the event's own serviceCode and as wa21
// inside a basicServiceCodeList.
const char* basicServiceCodeFor(const RuleContext& c) {
  const char* parent = parentName(c.element);
  if (std::strcmp(parent, "serviceCode") == 0) return "se20";
  if (std::strcmp(parent, "basicServiceCodeList") == 0) return "wa21";
  return "";
}
}  // namespace

void validateBearerServiceCode(const RuleContext& c, const std::string& t) {
  setFlag(c, basicServiceCodeFor(c), !listed(kBearerServiceCodes, t));
}
void validateTeleServiceCode(const RuleContext& c, const std::string& t) {
  setFlag(c, basicServiceCodeFor(c), !listed(kTeleServiceCodes, t));
}
void validateSupplServiceCode(const RuleContext& c, const std::string& t) {
  const char* parent = parentName(c.element);
  const bool underMoc = std::strcmp(parent, "mobileOriginatedCall") == 0;
  const char* code = std::strcmp(parent, "supplServiceUsed") == 0 ? "se20" : underMoc ? "wa21" : "";
  setFlag(c, code, !listed(kSupplServiceCodes, t));
  // Directly under a mobileOriginatedCall, FF gets se22 only, since it is listed, while an
  // unlisted code gets wa21 only. Under another parent this call passes a failure of false.
  setFlag(c, "se22", underMoc && t == "FF");
}

// An empty stamp is left alone with its flags. Otherwise the parent's name picks one pair of
// codes, one for the length and one for the value; a new kind of stamp must be added to one of the
// three lists to get its pair.
void validateLocalTimeStamp(const RuleContext& c, const std::string& t) {
  if (t.empty()) return;
  const std::string_view parent = parentName(c.element);
  const char* lengthCode = "";
  const char* valueCode = "";
  if (oneOf(parent, {"fileCreationTimeStamp", "earliestCallTimeStamp", "latestCallTimeStamp",
                     "depositTimeStamp", "completionTimeStamp", "pDPContextStartTimestamp"})) {
    lengthCode = "wa10";
    valueCode = "wa20";
  } else if (oneOf(parent, {"callEventStartTimeStamp", "chargingTimeStamp", "chargeDetailTimeStamp",
                            "orderPlacedTimeStamp", "requestedDeliveryTimeStamp",
                            "actualDeliveryTimeStamp"})) {
    lengthCode = "se10";
    valueCode = "se20";
  } else if (oneOf(parent, {"transferCutOffTimeStamp", "fileAvailableTimeStamp"})) {
    lengthCode = "fe10";
    valueCode = "fe20";
  }
  // The value check does not depend on the length check, so a stamp that is too short can get both
  // flags. A result of 0 from validateDatetime means the stamp is valid.
  setFlag(c, lengthCode, t.size() != 14);
  setFlag(c, valueCode, validateDatetime(t) != 0);
}

void validateUtcTimeOffset(const RuleContext& c, const std::string& t) {
  if (t.empty()) return;
  // The offset sits in a stamp or list member, so the grandparent is the block or list around it.
  // Where one block holds several stamps, as batchControlInfo does, the parent is needed as well
  // to tell their codes apart.
  const std::string_view grand = grandparentName(c.element);
  const std::string_view parent = parentName(c.element);
  const char* syntaxCode = "";
  const char* valueCode = "";
  if (grand == "notification") {
    syntaxCode = "wa10", valueCode = "wa20";
  } else if (grand == "utcTimeOffsetInfo") {
    syntaxCode = "fe11", valueCode = "fe21";
  } else if (grand == "batchControlInfo" && parent == "fileCreationTimeStamp") {
    syntaxCode = "wa12", valueCode = "wa22";
  } else if (grand == "batchControlInfo" && parent == "transferCutOffTimeStamp") {
    syntaxCode = "wa13", valueCode = "wa23";
  } else if (grand == "batchControlInfo" && parent == "fileAvailableTimeStamp") {
    syntaxCode = "fe14", valueCode = "fe24";
  } else if (grand == "auditControlInfo" && parent == "earliestCallTimeStamp") {
    syntaxCode = "wa15", valueCode = "wa25";
  } else if (grand == "auditControlInfo" && parent == "latestCallTimeStamp") {
    syntaxCode = "wa16", valueCode = "wa26";
  }
  // Tests only the length and the sign: "+0100" passes and "0100" fails. The characters after the
  // sign are left to the value checks below.
  setFlag(c, syntaxCode, !(t.size() == 5 && (t[0] == '+' || t[0] == '-')));
  // Range and minutes each report a failure; the flag goes only when both hold.
  bool failed = false;
  // The offset is read as one number of hours and minutes, so 1300 passes and 1315 is out of
  // range.
  const long long value = leadingInteger(t);
  if (value < -1300 || value > 1300) {
    raiseFlag(c, valueCode);
    failed = true;
  }
  // The length test must come first, as substr(3) throws on text shorter than three characters.
  // The last two characters are the minutes: "+0120" gives "20" and fails.
  if (t.size() == 5 && !oneOf(std::string_view(t).substr(3), {"00", "15", "30", "45"})) {
    raiseFlag(c, valueCode);
    failed = true;
  }
  // Two setFlag calls on one code would not do: for "+1330" the range fails but the minutes hold,
  // and the second call would delete the flag the first had raised.
  if (!failed) clearFlag(c, valueCode);
}

// The start may not be later than the charge detail stamp (se100) or, for the two mobile calls,
// the charging stamp (se101); equal stamps pass. When stamps cannot be compared the two codes
// differ: se100 is left as it was, while se101 is passed as not failed.
void validateCallEventStartTimestamp(const RuleContext& c, const std::string& start,
                                     const std::string& chargeDetail, const std::string& charging) {
  if (c.element == nullptr ||
      !baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall", "gprsCall"}))
    return;
  if (start.size() == 14 && chargeDetail.size() == 14)
    setFlag(c, "se100", stampValue(start) > stampValue(chargeDetail));
  if (!baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall"})) return;
  const bool comparable = charging != kNoTimeStamp && start.size() == 14 && charging.size() == 14;
  setFlag(c, "se101", comparable && stampValue(start) > stampValue(charging));
}

void validateChargingTimestamp(const RuleContext& c, dom::Element* flagged,
                               const std::string& charging, const std::string& start,
                               long long duration) {
  // The flag goes on another element than the one in the caller's context, so a copy is redirected
  // and the caller's context stays unchanged.
  RuleContext f = c;
  f.element = flagged;
  if (flagged == nullptr || !baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall"}))
    return;
  // Without a charging stamp there is nothing to be late, so an old se100 is removed. A stamp of
  // the wrong length, by contrast, leaves the flag untouched.
  if (charging == kNoTimeStamp) {
    clearFlag(f, "se100");
    return;
  }
  // The limit is the start moved on by the call's duration. Charging exactly at that moment
  // passes; only a later stamp fails.
  if (start.size() == 14 && charging.size() == 14)
    setFlag(f, "se100", stampValue(charging) > stampValue(incTimestamp(start, duration)));
}

// Makes two checks: charging not after the charge detail (se100), and the charge detail not after
// the end of the call (se101). Both need a charge above 0 to fail, so a late stamp on a free item
// raises nothing.
void validateChargeDetailTimestamp(const RuleContext& c, dom::Element* flagged,
                                   const std::string& chargeDetail, const std::string& start,
                                   const std::string& charging, long long charge,
                                   long long duration) {
  RuleContext f = c;
  f.element = flagged;
  if (flagged == nullptr || !baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall"}))
    return;
  // If either stamp is absent, se100 is removed. A charge detail of the wrong length ends the rule
  // with both flags untouched, whereas a charging stamp of the wrong length only skips se100 and
  // the rule goes on to se101.
  if (charging == kNoTimeStamp || chargeDetail == kNoTimeStamp) {
    clearFlag(f, "se100");
  } else if (chargeDetail.size() != 14) {
    return;
  } else if (charging.size() == 14) {
    setFlag(f, "se100", stampValue(charging) > stampValue(chargeDetail) && charge > 0);
  }
  if (chargeDetail == kNoTimeStamp) {
    clearFlag(f, "se101");
    return;
  }
  // The length of the charge detail is tested again because the branch for an absent charging
  // stamp gets here without having tested it.
  if (chargeDetail.size() != 14 || start.size() != 14) return;
  setFlag(f, "se101",
          stampValue(chargeDetail) > stampValue(incTimestamp(start, duration)) && charge > 0);
}

void validateChargeableUnits(const RuleContext& c, long long units, long long duration,
                             long long volumeIncoming, long long volumeOutgoing,
                             const std::string& chargedItem, const std::string& chargeType) {
  if (baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall"})) {
    // Units may equal the duration: 60 against 60 passes, 61 fails. With another item or charge
    // type the check counts as held.
    setFlag(c, "fe100", chargedItem == "D" && chargeType == "00" && units > duration);
  } else if (baseIsAnyOf(c, {"gprsCall"})) {
    const bool type00 = chargeType == "00";
    // The two volumes together may pass 64 bits.
    const __int128 both = static_cast<__int128>(volumeIncoming) + volumeOutgoing;
    // The charged item picks the limit: X both volumes together, V the outgoing one, W the
    // incoming one. With 100 in and 50 out, 151 units of X fail and 150 pass. At most one of the
    // three can fail, and the other two are passed as held, which removes a flag left from a
    // different item.
    setFlag(c, "fe101", type00 && chargedItem == "X" && units > both);
    setFlag(c, "fe102", type00 && chargedItem == "V" && units > volumeOutgoing);
    setFlag(c, "fe103", type00 && chargedItem == "W" && units > volumeIncoming);
  }
  // Stands outside the branches, so negative units are checked for every base element.
  setFlag(c, "se20", units < 0);
}

// ---- code-table rules ---------------------------------------------------

namespace {
// The range check runs wherever the code occurs, but the lookup only under the given parents,
// which are places inside a call event. A definition in the table itself therefore gets the range
// check alone. Without a table the rule stops and leaves the lookup flag as it was.
void checkCodeInTable(const RuleContext& c, dom::Element* table, const std::string& text,
                      int maxCode, std::initializer_list<std::string_view> eventParents,
                      const char* lookedUp, const char* listFlag) {
  const long long v = leadingInteger(text);
  setFlag(c, "fe20", v < 0 || v > maxCode);
  if (!oneOf(parentName(c.element), eventParents)) return;
  if (table == nullptr) return;
  // Starts at 0, so a lookup that does not report a match counts as a failure. The search takes
  // the code's text, not the number parsed above.
  int found = 0;
  getCodeFromList(table, lookedUp, text, nullptr, found);
  setFlag(c, listFlag, found != 1);
}
}  // namespace

// Tax codes may go up to 999, while discount and exchange rate codes stop at 99: 100 is valid here
// and gets fe20 in the two rules below.
void validateTaxCode(const RuleContext& c, dom::Element* taxation, const std::string& t) {
  checkCodeInTable(c, taxation, t, 999, {"TaxInformation"}, "taxCode", "se100");
}
void validateDiscountCode(const RuleContext& c, dom::Element* discounting, const std::string& t) {
  checkCodeInTable(c, discounting, t, 99, {"discountInformation"}, "discountCode", "se102");
}
// A call event's code is looked up where a charge information holds it, or
// a CAMEL service: its own (3.12) or its charge information (the older
// releases' camelChargeInformation).
void validateExchangeRateCode(const RuleContext& c, dom::Element* currencyConversion,
                              const std::string& t) {
  // The parent names are case-sensitive, so both spellings of the charge information must be
  // listed; under a name left out, se101 would be neither raised nor removed.
  checkCodeInTable(
      c, currencyConversion, t, 99,
      {"ChargeInformation", "chargeInformation", "camelServiceUsed", "camelChargeInformation"},
      "exchangeRateCode", "se101");
}

}  // namespace qv::codec::tap312
