/*
 * Checks single items and sets or clears one error flag for each. Where the verdict depends on
 * place, the names around the element or the name of the base element decide whether the item is
 * judged; without a match the function returns and leaves the flags alone.
 */
#include "codec/tap_early/value_rules.hpp"

#include <string_view>

#include "codec/core/xml_dom.hpp"

namespace qv::codec::tap_early {

namespace {

std::string_view nameOf(const dom::Node* node) {
  const dom::Element* e = node ? node->ToElement() : nullptr;
  return e ? e->Name() : "";
}

bool baseIsAnyOf(const RuleContext& c, std::initializer_list<std::string_view> names) {
  if (c.base == nullptr) return false;
  for (std::string_view n : names)
    if (n == c.base->Name()) return true;
  return false;
}

}  // namespace

void validateUtcTimeOffset(const RuleContext& c, const std::string& t) {
  if (c.element == nullptr || t.empty()) return;
  const std::string_view parent = nameOf(c.element->Parent());
  const std::string_view grand = c.element->Parent() ? nameOf(c.element->Parent()->Parent()) : "";
  struct Place {
    std::string_view grand, parent;  // parent "": any
    const char* code;
  };
  static constexpr Place kPlaces[] = {
      {"notification", "", "wa10"},
      {"utcTimeOffsetInfo", "", "fe11"},
      {"batchControlInfo", "fileCreationTimeStamp", "wa12"},
      {"batchControlInfo", "transferCutOffTimeStamp", "wa13"},
      {"batchControlInfo", "fileAvailableTimeStamp", "fe14"},
      {"auditControlInfo", "earliestCallTimeStamp", "wa15"},
      {"auditControlInfo", "latestCallTimeStamp", "wa16"},
  };
  for (const Place& p : kPlaces) {
    // An empty parent in the row matches any parent, but the grandparent must match exactly, so an
    // element without one matches no row.
    if (p.grand != grand || !(p.parent.empty() || p.parent == parent)) continue;
    // The text +0100 clears the flag, while 0100 and +01:00 raise it, being 4 and 6 characters
    // long.
    setFlag(c, p.code, !(t.size() == 5 && (t[0] == '+' || t[0] == '-')));
    return;
  }
}

void validateTotalCallEventDuration(const RuleContext& c, long long v) {
  if (!baseIsAnyOf(c, {"mobileOriginatedCall", "mobileTerminatedCall", "gprsCall"})) return;
  setFlag(c, "se20", v < 0);
}

void validateRecEntityType(const RuleContext& c, long long v) {
  // Judged without looking at the base: 0 and 5 raise the flag.
  setFlag(c, "fe20", v < 1 || v > 4);
}

void validateCauseForTerm(const RuleContext& c, long long v) {
  // So 2, 6 to 15 and 21 raise the flag.
  const bool listed = v == 1 || v == 3 || v == 4 || v == 5 || (v >= 16 && v <= 20);
  setFlag(c, "se20", !listed);
}

}  // namespace qv::codec::tap_early
