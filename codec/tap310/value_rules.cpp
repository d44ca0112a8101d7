/*
 * Judges single item values of release 3.10 and turns each verdict into a flag on the element held
 * by the rule context. A rule gets the decoded text or number, tests its length, range or
 * membership in a value list, and passes an error code with the outcome to setFlag, which raises
 * the flag on failure and deletes it otherwise. Where the code depends on position, the parent and
 * grandparent names select it, and an unlisted position leaves the flags untouched. The rules
 * share nothing but constant tables, so they can run in any order.
 */
#include "codec/tap310/value_rules.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::tap310 {

namespace {

// Answers an empty name for a null element, a detached one or one whose parent is not an element,
// so callers can compare without null checks and simply match no place.
const char* parentName(const dom::Element* e) {
  const auto* parent = e && e->Parent() ? e->Parent()->ToElement() : nullptr;
  return parent ? parent->Name() : "";
}

const char* grandparentName(const dom::Element* e) {
  const auto* parent = e && e->Parent() ? e->Parent()->ToElement() : nullptr;
  const auto* grand = parent && parent->Parent() ? parent->Parent()->ToElement() : nullptr;
  return grand ? grand->Name() : "";
}

// The base is compared by exact name; without a base the answer is false, which makes the rules
// that depend on it return early.
bool baseIsAnyOf(const RuleContext& c, std::initializer_list<std::string_view> names) {
  return c.base != nullptr && std::find(names.begin(), names.end(), c.base->Name()) != names.end();
}

bool listed(std::span<const std::string_view> list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Fourteen digits such as 20040701100000 fit in a long long, and year-first order makes the
// numeric order the time order. The caller checks the length first.
long long stampValue(const std::string& stamp) { return std::strtoll(stamp.c_str(), nullptr, 10); }

// A code picked by the place of the element: a place without a row is not judged.
void setPlacedFlag(const RuleContext& c, const char* code, bool fails) {
  // With a null code neither setting nor clearing takes place, so a flag already on the element
  // stays.
  if (code != nullptr) setFlag(c, code, fails);
}

// The value lists of the release.
constexpr std::string_view kChargeTypes[] = {"00", "01", "02", "03",  "04",  "05",
                                             "14", "15", "21", "100", "101", "102"};
constexpr std::string_view kChargedItems[] = {"A", "C", "D", "E", "F", "I", "N", "V", "W", "X"};
constexpr std::string_view kBearerServiceCodes[] = {
    "00", "20", "21", "22", "23", "24", "25", "26", "27", "30", "32", "34", "35", "36",
    "37", "40", "41", "42", "43", "44", "45", "46", "47", "50", "54", "55", "56", "57",
    "60", "61", "62", "63", "64", "65", "66", "70", "72", "74", "75", "76", "80", "81",
    "82", "83", "84", "85", "86", "90", "92", "94", "95", "96", "A0", "B0", "C0", "D0"};
constexpr std::string_view kTeleServiceCodes[] = {"00", "10", "11", "12", "20", "21", "22",
                                                  "31", "41", "42", "43", "51", "52", "60",
                                                  "61", "62", "63", "70", "80"};
// Matching is by exact text, so the letters must be upper case: "2A" is found, "2a" is not.
constexpr std::string_view kSupplServiceCodes[] = {
    "00", "10", "11", "12", "13", "14", "20", "21", "28", "29", "2A", "2B",
    "30", "31", "40", "41", "42", "43", "50", "51", "60", "61", "70", "71",
    "72", "80", "81", "90", "91", "92", "93", "94", "99", "9A", "9B", "FF"};
constexpr std::string_view kTaxTypes[] = {"01", "02", "03", "04", "05", "06", "07",
                                          "08", "09", "10", "11", "12", "13", "14"};

// The tele and bearer service codes' code by the list that holds them.
const char* basicServiceCodeFor(const RuleContext& c) {
  // The view points at the element's own name or at a literal, so it stays valid while the tree is
  // unchanged.
  const std::string_view parent = parentName(c.element);
  if (parent == "serviceCode" || parent == "dualServiceRequested") return "se20";
  if (parent == "basicServiceCodeList") return "wa21";
  return nullptr;
}

}  // namespace

// ---- the header ---------------------------------------------------------------

void validateSpecificationVersionNumber(const RuleContext& c, const std::string& t) {
  // Length and value are judged apart: "3" passes both, "4" raises fe20 alone, and "03" raises
  // fe10 alone.
  setFlag(c, "fe10", t.size() != 1);
  setFlag(c, "fe20", leadingInteger(t) != 3);
}
void validateReleaseVersionNumber(const RuleContext& c, const std::string& t) {
  // "10" passes, "11" raises fe20 alone, and "9" raises both codes.
  setFlag(c, "fe10", t.size() != 2);
  setFlag(c, "fe20", leadingInteger(t) != 10);
}
void validateFileTypeIndicator(const RuleContext& c, const std::string& t) {
  setFlag(c, "fe20", t.size() != 1);
}
void validateRapFileSequenceNumber(const RuleContext& c, const std::string& t) {
  // The range alone counts, not the number of digits, so "1" and "00001" both pass while "00000"
  // is flagged.
  const long long v = leadingInteger(t);
  setFlag(c, "fe21", v < 1 || v > 99999);
}

// ---- codes by place --------------------------------------------------------------

void validateUtcTimeOffset(const RuleContext& c, const std::string& t) {
  const std::string_view grand = grandparentName(c.element);
  const std::string_view parent = parentName(c.element);
  struct Place {
    std::string_view grand, parent;  // parent "": any
    const char *syntax, *range;
  };
  // The syntax and range codes for each position. An empty parent matches any, because under those
  // grandparents the position is already settled.
  static constexpr Place kPlaces[] = {
      {"notification", "", "wa10", "wa20"},
      {"utcTimeOffsetInfo", "", "fe11", "fe21"},
      {"batchControlInfo", "fileCreationTimeStamp", "wa12", "fe22"},
      {"batchControlInfo", "transferCutOffTimeStamp", "wa13", "wa23"},
      {"batchControlInfo", "fileAvailableTimeStamp", "fe14", "fe24"},
      {"auditControlInfo", "earliestCallTimeStamp", "wa15", "wa25"},
      {"auditControlInfo", "latestCallTimeStamp", "wa16", "wa26"},
  };
  const Place* place = nullptr;
  // The loop has no break, so a later match would win. Rows that share a grandparent must
  // therefore name different parents, as the batch and audit rows do.
  for (const Place& p : kPlaces)
    if (p.grand == grand && (p.parent.empty() || p.parent == parent)) place = &p;
  if (place == nullptr || t.empty()) return;
  // Syntax means a sign and five characters in all; whether the other four are digits is not
  // tested here.
  setFlag(c, place->syntax, !(t.size() == 5 && (t[0] == '+' || t[0] == '-')));
  const long long value = leadingInteger(t);
  static constexpr std::string_view kMinutes[] = {"00", "15", "30", "45"};
  // Minutes are the last two characters and are read only at full length, so "0530" raises the
  // syntax code without also being blamed for its minutes.
  const bool badMinutes = t.size() == 5 && !listed(kMinutes, std::string_view(t).substr(3));
  // "+0530" passes; "+0520" fails on its minutes; "+1315" has valid minutes but exceeds 1300, so
  // it fails on the range.
  setFlag(c, place->range, value < -1300 || value > 1300 || badMinutes);
}

void validateChargeType(const RuleContext& c, const std::string& t) {
  const std::string_view parent = parentName(c.element);
  const char* code = parent == "Taxation" || parent == "TotalChargeValue" ? "fe21"
                     : parent == "ChargeDetail"                           ? "se20"
                                                                          : nullptr;
  setPlacedFlag(c, code, !listed(kChargeTypes, t));
  // "00" is in the list and passes the check above, yet under Taxation it still raises wa22. Under
  // any other parent the condition is false and wa22 is cleared.
  setFlag(c, "wa22", parent == "Taxation" && t == "00");
}

void validateBearerServiceCode(const RuleContext& c, const std::string& t) {
  setPlacedFlag(c, basicServiceCodeFor(c), !listed(kBearerServiceCodes, t));
}
void validateTeleServiceCode(const RuleContext& c, const std::string& t) {
  setPlacedFlag(c, basicServiceCodeFor(c), !listed(kTeleServiceCodes, t));
}

void validateSupplServiceCode(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !listed(kSupplServiceCodes, t));
  // "FF" is a listed code, so it raises se22 and not se20, and only directly under
  // mobileOriginatedCall. Inside a SupplServiceUsed the parent differs and it passes.
  setFlag(c, "se22",
          std::string_view(parentName(c.element)) == "mobileOriginatedCall" && t == "FF");
}

// ---- value sets --------------------------------------------------------------------

void validateChargedItem(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !listed(kChargedItems, t));
}
void validateTaxType(const RuleContext& c, const std::string& t) {
  setFlag(c, "fe20", !listed(kTaxTypes, t));
}
void validateCallTypeLevel1(const RuleContext& c, long long v) {
  // For other base events the rule returns before setFlag, so an existing se20 is neither raised
  // nor removed. Level 2 below does the same but allows 0 to 4 where this one allows 0 to 2.
  if (!baseIsAnyOf(c, {"mobileOriginatedCall", "gprsCall"})) return;
  setFlag(c, "se20", v < 0 || v > 2);
}
void validateCallTypeLevel2(const RuleContext& c, long long v) {
  if (!baseIsAnyOf(c, {"mobileOriginatedCall", "gprsCall"})) return;
  setFlag(c, "se20", v < 0 || v > 4);
}
void validateChargeableUnits(const RuleContext& c, long long v) { setFlag(c, "se20", v < 0); }

void validateChargeDetailTimestamp(const RuleContext& c, const std::string& chargeDetail,
                                   const std::string& charging, long long charge) {
  if (c.element == nullptr || !baseIsAnyOf(c, {"mobileOriginatedCall", "mobileTerminatedCall"}))
    return;
  // The marker for an absent stamp must be handled before the length test: here a flag left from
  // an earlier run is removed, while a stamp of the wrong length leaves it as it was.
  if (charging == kNoTimeStamp || chargeDetail == kNoTimeStamp) {
    clearFlag(c, "se100");
    return;
  }
  if (charging.size() != 14 || chargeDetail.size() != 14) return;
  // A detail stamped 20040701100000 against a charging stamp of 20040701100030 is flagged if its
  // charge is 5, but not if it is 0. Equal stamps pass.
  setFlag(c, "se100", stampValue(chargeDetail) < stampValue(charging) && charge > 0);
}

}  // namespace qv::codec::tap310
