/*
 * Translates single values between the forms two releases use, working on text and giving no value
 * where the target's form cannot hold one. The two hook bodies share appendInForm, which takes the
 * translation as a function pointer and either appends the result to the target or counts the
 * value as left out. Rescaling a tax rate works on the digit string itself, so no floating-point
 * error can creep in. The audit report only prints and leaves the document unchanged.
 */
#include "converter/value_forms.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool allDigits(std::string_view text) {
  // Without this test an empty text would pass the loop, and numberAsOctets would turn a lone "+"
  // into zero.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<std::string> octetsAsNumber(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  constexpr uint64_t kLargest = std::numeric_limits<int64_t>::max();
  uint64_t number = 0;
  for (char c : hex) {
    const int digit = hexDigit(c);
    // Tested before the shift, so the result never exceeds the signed 64-bit maximum.
    // "7FFFFFFFFFFFFFFF" passes; "8000000000000000" is refused at its last digit. Leading zeros do
    // no harm, however many there are.
    if (digit < 0 || number > (kLargest >> 4)) return std::nullopt;
    number = number << 4 | static_cast<uint64_t>(digit);
  }
  return std::to_string(number);
}

std::optional<std::string> numberAsOctets(std::string_view decimal) {
  if (!decimal.empty() && decimal.front() == '+') decimal.remove_prefix(1);
  if (!allDigits(decimal)) return std::nullopt;
  uint64_t number = 0;
  for (char c : decimal) {
    const auto digit = static_cast<uint64_t>(c - '0');
    // The limit is rearranged so that the test itself cannot overflow. 18446744073709551615
    // passes, while the same number ending in 6 is refused at that digit.
    if (number > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string octets;
  // The body runs at least once, so 0 gives "00". Octets come out lowest first and are put in
  // front: 256 gives "00", then "01" before it, hence "0100".
  do {
    const auto octet = static_cast<unsigned>(number & 0xFF);
    octets.insert(octets.begin(), {kHex[octet >> 4], kHex[octet & 0xF]});
    number >>= 8;
  } while (number != 0);
  return octets;
}

Rescaled rescaleTaxRate(std::string_view rate, RateScale from, RateScale to) {
  if (rate.size() != from.width || !allDigits(rate)) return {Rescaled::NoRate, {}};
  std::string digits(rate);
  bool rounded = false;
  if (to.decimals >= from.decimals) {
    digits.append(static_cast<size_t>(to.decimals - from.decimals), '0');
  } else {
    // The source's width must be larger than the number of decimals dropped, or no digit is left
    // to round. From width 7 with 5 decimals to width 4 with 2, "1234567" keeps 4 digits; the
    // first dropped one is 5, so the result is "1235".
    const size_t kept = digits.size() - static_cast<size_t>(from.decimals - to.decimals);
    const bool up = digits[kept] >= '5';
    // Any dropped digit other than 0 makes the rate inexact, even when it rounds down: "1234001"
    // gives "1234" as Rounded, "1234000" gives it as Exact.
    rounded = digits.find_first_not_of('0', kept) != std::string::npos;
    digits.resize(kept);
    // Half up, carrying leftwards; a carry out of the first digit does not fit.
    for (size_t i = digits.size(); up && i-- > 0;) {
      // A 9 becomes 0 and passes the carry on: "1299" rounds up to "1300", whereas "9999" runs out
      // of digits and is TooLarge.
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) return {Rescaled::TooLarge, {}};
    }
  }
  // The integer parts may differ in width: leading zeros fill the target's.
  if (digits.size() < to.width) digits.insert(0, to.width - digits.size(), '0');
  if (digits.size() > to.width) return {Rescaled::TooLarge, {}};
  return {rounded ? Rescaled::Rounded : Rescaled::Exact, digits};
}

namespace {

using ValueForm = std::optional<std::string> (*)(std::string_view);

void appendInForm(HookCall& call, const char* name, const Marks& marks, const char* leftOut,
                  ValueForm form) {
  const char* text = elementText(*call.child);
  if (!text) return;
  if (const std::optional<std::string> value = form(text))
    appendText(call.target, name, *value, marks, call.state);
  else ++call.state.valuesLeftOut[leftOut];
}

}  // namespace

void appendOctetsAsInteger(HookCall& call, const char* name, const Marks& marks,
                           const char* leftOut) {
  appendInForm(call, name, marks, leftOut, octetsAsNumber);
}

void appendIntegerAsOctets(HookCall& call, const char* name, const Marks& marks,
                           const char* leftOut) {
  appendInForm(call, name, marks, leftOut, numberAsOctets);
}

void reportAuditRecalculated(const XMLDocument& converted, const std::string& name) {
  const XMLElement* root = converted.RootElement();
  const XMLElement* batch = root ? root->FirstChildElement("transferBatch") : nullptr;
  const XMLElement* audit = batch ? batch->FirstChildElement("auditControlInfo") : nullptr;
  if (!audit) return;
  // Releases before 3.10 list the total charge by charge type.
  const XMLElement* list = audit->FirstChildElement("totalChargeValueList");
  const XMLElement* byType = list ? list->FirstChildElement("TotalChargeValue") : nullptr;
  std::string stated;
  for (const char* total : {"totalCharge", "totalChargeRefund", "totalTaxValue", "totalTaxRefund",
                            "totalDiscountValue", "totalDiscountRefund"}) {
    const XMLElement* value = audit->FirstChildElement(total);
    // A total directly under the audit element wins; otherwise it is looked up in the first
    // TotalChargeValue of the list.
    if (!value && byType) value = byType->FirstChildElement(total);
    if (const char* text = value ? elementText(*value) : nullptr)
      stated += std::string(stated.empty() ? "" : ", ") + total + " " + text;
  }
  std::printf(
      "The audit totals of %s are recalculated from its call events when it is encoded; "
      "the source stated %s.\n",
      name.c_str(), stated.empty() ? "none" : stated.c_str());
}

}  // namespace qv::conv
