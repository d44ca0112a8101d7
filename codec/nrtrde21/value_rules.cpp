/*
 * Judges single NRTRDE values and records each verdict as a flag on the item. The caller passes
 * the value already read, with the expected one where a comparison is needed, and the check hands
 * setFlag a code and whether it failed; a check that holds thereby deletes its older flag. Nothing
 * is kept here between calls. Checks within one function run independently, so one value can earn
 * several codes. The UTC offset differs: two of its checks share a code, so it raises and clears
 * that code itself.
 */
#include "codec/nrtrde21/value_rules.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "codec/core/dates.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::nrtrde21 {

namespace {

// Exact and case-sensitive: "A0" is a bearer code, "a0" is not. An empty text is in none of the
// lists used here and so fails.
bool oneOf(std::string_view text, std::initializer_list<std::string_view> values) {
  return std::find(values.begin(), values.end(), text) != values.end();
}

// A text whose every character is one of `allowed`; an empty text passes.
bool onlyCharactersOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool baseIsEvent(const RuleContext& c) {
  // Without a base element the item counts as a header item.
  if (c.base == nullptr) return false;
  const char* name = c.base->Name();
  return std::strcmp(name, "moc") == 0 || std::strcmp(name, "mtc") == 0 ||
         std::strcmp(name, "gprs") == 0;
}

// The length check of a text item and, when its length is right, its
// calendar check (a text of another length passes that one).
void checkTimeStamp(const RuleContext& c, const std::string& text, const char* lengthCode,
                    const char* valueCode) {
  setFlag(c, lengthCode, text.size() != 14);
  // Day and month are not matched: 19990231000000 passes, while hour 24 or month 13 fails.
  setFlag(c, valueCode, validateDatetime(text) != 0);
}

constexpr std::string_view kDialledDigitCharacters = "0123456789+*#";
constexpr std::string_view kNumberCharacters = "0123456789";

}  // namespace

// ---- header ---------------------------------------------------------------

void validateSpecificationVersionNumber(const RuleContext& c, long long value) {
  // An item without text arrives as 0 and fails like any other wrong number.
  setFlag(c, "fe216", value != 2);
}

void validateReleaseVersionNumber(const RuleContext& c, long long value) {
  setFlag(c, "fe213", value != 1);
}

void validateSender(const RuleContext& c, const std::string& text, const std::string& expected) {
  // Length and match are judged apart: "AAAA" against "AAAA" gets fe121 only, "CCCCC" against
  // "AAAAA" fe404 only.
  setFlag(c, "fe121", text.size() != 5);
  setFlag(c, "fe404", text != expected);
}

void validateRecipient(const RuleContext& c, const std::string& text, const std::string& expected) {
  setFlag(c, "fe117", text.size() != 5);
  setFlag(c, "fe402", text != expected);
}

void validateFileSeqNo(const RuleContext& c, const std::string& text, const std::string& expected) {
  setFlag(c, "fe120", text.size() != 7);
  // Compared as text, so leading zeros count: "123" does not match "0000123".
  setFlag(c, "fe403", text != expected);
  const long long number = leadingInteger(text);
  // Seven characters are not enough: "0000000" reads as 0 and letters give no number in range, so
  // both get fe214.
  setFlag(c, "fe214", number < 1 || number > 9999999);
}

void validateFileAvailableTimeStamp(const RuleContext& c, const std::string& text) {
  checkTimeStamp(c, text, "wa113", "wa210");
}

void validateCallEventsCount(const RuleContext& c, long declared, long recalculated) {
  setFlag(c, "wa400", declared != recalculated);
  // Independent of the comparison: -1 declared against 0 counted raises both codes.
  setFlag(c, "wa203", declared < 0);
}

// Format: a sign and four characters. Range: the signed number within
// -1300 to 1300, and for five characters minutes of 00, 15, 30 or 45; each
// failing range check records its own row under the one range code.
void validateUtcTimeOffset(const RuleContext& c, const std::string& text) {
  const bool event = baseIsEvent(c);
  const char* formatCode = event ? "se127" : "wa128";
  const char* rangeCode = event ? "se219" : "wa220";
  // The size is tested first, so an empty text is never indexed.
  setFlag(c, formatCode, !(text.size() == 5 && (text[0] == '+' || text[0] == '-')));
  const long long offset = leadingInteger(text);
  const bool outOfRange = offset < -1300 || offset > 1300;
  // The size test also guards substr(3), which throws on a text shorter than three characters.
  const bool badMinutes = text.size() == 5 && !oneOf(text.substr(3), {"00", "15", "30", "45"});
  // Two setFlag calls would not do under one shared code: for "+1400" the passing minutes check
  // would delete the flag the range check had just raised. The code is therefore cleared only when
  // both hold.
  if (outOfRange) raiseFlag(c, rangeCode);
  if (badMinutes) raiseFlag(c, rangeCode);
  if (!outOfRange && !badMinutes) clearFlag(c, rangeCode);
}

// ---- call events ------------------------------------------------------------

void validateCallEventStartTimeStamp(const RuleContext& c, const std::string& text) {
  checkTimeStamp(c, text, "se104", "se202");
}

void validateCallEventDuration(const RuleContext& c, long long value) {
  // Zero is a valid duration; a missing text arrives as -1 and fails.
  setFlag(c, "se201", value < 0);
}

void validateCauseForTerm(const RuleContext& c, long long value) {
  // The list has a gap: 6 to 15 fail, as does the -1 of an item without text.
  constexpr int kCauses[] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21};
  setFlag(c, "se204",
          std::find(std::begin(kCauses), std::end(kCauses), value) == std::end(kCauses));
}

void validateTeleServiceCode(const RuleContext& c, const std::string& text) {
  setFlag(c, "fe218",
          !oneOf(text, {"00", "10", "11", "12", "20", "21", "22", "60", "61", "62", "63", "70",
                        "80", "90", "91", "92"}));
}

void validateBearerServiceCode(const RuleContext& c, const std::string& text) {
  setFlag(c, "fe200",
          !oneOf(text, {"00", "20", "21", "22", "23", "24", "25", "26", "27", "30", "32", "34",
                        "35", "36", "37", "40", "41", "42", "43", "44", "45", "46", "47", "50",
                        "54", "55", "56", "57", "60", "70", "80", "90", "A0", "B0", "C0", "D0"}));
}

void validateSupplServiceCode(const RuleContext& c, const std::string& text) {
  setFlag(c, "se217", !oneOf(text, {"29", "2A", "2B"}));
}

void validateDialledDigits(const RuleContext& c, const std::string& text) {
  // An empty text passes, since it holds no forbidden character.
  setFlag(c, "se209", !onlyCharactersOf(text, kDialledDigitCharacters));
}

// One code for the error row and the flag alike, so that a later pass
// deletes the flag that an earlier one set.
void validateConnectedNumber(const RuleContext& c, const std::string& text) {
  setFlag(c, "se206", !onlyCharactersOf(text, kNumberCharacters));
}

void validateCallingNumber(const RuleContext& c, const std::string& text) {
  setFlag(c, "waxx", !onlyCharactersOf(text, kNumberCharacters));
}

void validateImsi(const RuleContext& c, const std::string& text) {
  // Unlike the number checks above, this one also fails an empty text.
  setFlag(c, "se116", !isValidDigitString(text));
}

void validateSgsnAddress(const RuleContext& c, const std::string& text) {
  // Only presence is judged, not the form of the address.
  setFlag(c, "se122", text.empty());
}

void validateGgsnAddress(const RuleContext& c, const std::string& text) {
  setFlag(c, "se114", text.empty());
}

// Zero passes here and for both data volumes; only negative values fail.
void validateChargingId(const RuleContext& c, long long value) { setFlag(c, "se205", value < 0); }
void validateDataVolumeIncoming(const RuleContext& c, long long value) {
  setFlag(c, "se207", value < 0);
}
void validateDataVolumeOutgoing(const RuleContext& c, long long value) {
  setFlag(c, "se208", value < 0);
}

}  // namespace qv::codec::nrtrde21
