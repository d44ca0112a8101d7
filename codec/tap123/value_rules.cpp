/*
 * Checks single item values and raises error codes through the RuleContext it is given. The code
 * checks look the text up in a fixed list and pass the outcome to setFlag, for accepted values as
 * well as refused ones. Two of them also read the parent element's name: in one it picks the code
 * or rules the check out, in the other it decides whether a second code applies. The time-stamp
 * check compares two stamps as numbers, for certain calls only. No state is kept between calls.
 */
#include "codec/tap123/value_rules.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "codec/core/xml_dom.hpp"

namespace qv::codec::tap123 {

namespace {

// N is deduced from the array, so a list can grow without a count to keep in step. The match is
// exact, with no trimming or case folding: "2a" does not match "2A".
template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view t) {
  return std::find(std::begin(list), std::end(list), t) != std::end(list);
}

std::string_view parentName(const dom::Element* e) {
  // A null element, one without a parent, and one whose parent is not an element all end in the
  // same fallback, which equals none of the names the callers compare with.
  const dom::Element* parent = e && e->Parent() ? e->Parent()->ToElement() : nullptr;
  return parent ? parent->Name() : "";
}

constexpr std::string_view kChargedItems[] = {"A", "D", "E", "F", "I", "N", "V", "W", "X"};
constexpr std::string_view kActionCodes[] = {"0", "1", "2", "3", "4", "5", "6"};
constexpr std::string_view kBearerServiceCodes[] = {
    "00", "20", "21", "22", "23", "24", "25", "26", "30", "32", "34", "35", "36",
    "40", "41", "42", "43", "44", "45", "46", "50", "54", "55", "56", "60", "61",
    "62", "63", "64", "65", "66", "70", "72", "74", "75", "76", "80", "81", "82",
    "83", "84", "85", "86", "90", "92", "94", "95", "96", "A0", "B0", "C0", "D0"};
constexpr std::string_view kSupplServiceCodes[] = {
    "00", "10", "11", "12", "13", "14", "20", "21", "28", "29", "2A", "2B",
    "30", "31", "40", "41", "42", "43", "50", "51", "60", "61", "70", "71",
    "72", "80", "81", "90", "91", "92", "93", "94", "99", "9A", "9B"};
constexpr std::string_view kTaxTypes[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                          "09", "10", "11", "12", "13", "14", "15"};

}  // namespace

void validateChargedItem(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !listed(kChargedItems, t));
}

void validateActionCode(const RuleContext& c, const std::string& action,
                        const std::string& serviceCode) {
  setFlag(c, "se20", !listed(kActionCodes, action));
  // "7" is outside kActionCodes, so with the service "FF" it raises se20 above and se22 here; with
  // another service it raises se20 alone.
  setFlag(c, "se22", action == "7" && serviceCode == "FF");
}

// A code in a list of another name has no code to raise: it is not judged.
void validateBearerServiceCode(const RuleContext& c, const std::string& t) {
  const std::string_view parent = parentName(c.element);
  const char* code = parent == "serviceCode" || parent == "dualServiceRequested" ? "se20"
                     : parent == "basicServiceCodeList"                          ? "wa21"
                                                                                 : nullptr;
  if (code != nullptr) setFlag(c, code, !listed(kBearerServiceCodes, t));
}

void validateSupplServiceCode(const RuleContext& c, const std::string& t) {
  setFlag(c, "se20", !listed(kSupplServiceCodes, t));
  // "FF" is not in the list either: directly below a mobileOriginatedCall it raises both codes,
  // below another parent only se20.
  setFlag(c, "se22", parentName(c.element) == "mobileOriginatedCall" && t == "FF");
}

void validateTaxType(const RuleContext& c, const std::string& t) {
  setFlag(c, "fe20", !listed(kTaxTypes, t));
}

void validateCallEventStartTimestamp(const RuleContext& c, const std::string& start,
                                     const std::string& chargeDetail) {
  if (c.element == nullptr || c.base == nullptr) return;
  const std::string_view base = c.base->Name();
  if (base != "mobileTerminatedCall" && base != "mobileOriginatedCall" && base != "gprsCall")
    return;
  // Only two stamps of the same full length can be compared as numbers; an absent or cut one ends
  // the check without a flag.
  if (start.size() != 14 || chargeDetail.size() != 14) return;
  // Fourteen digits fit in a long long. Equal stamps raise nothing; the start has to be the
  // greater number.
  setFlag(
      c, "se100",
      std::strtoll(start.c_str(), nullptr, 10) > std::strtoll(chargeDetail.c_str(), nullptr, 10));
}

}  // namespace qv::codec::tap123
