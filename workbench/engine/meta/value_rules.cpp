// The checks of a typed value against its element's type and width.
#include "workbench/engine/meta/value_rules.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>

namespace qv::wb::UUtils {
namespace {

struct Bounds {
  long lo = 0, hi = 0;
  bool set = false;
};

Bounds parseBounds(const std::string& size) {
  Bounds b;
  if (size.empty()) return b;
  const size_t dots = size.find("..");
  const std::string lo = size.substr(0, dots),
                    hi = dots == std::string::npos ? lo : size.substr(dots + 2);
  char* end = nullptr;
  b.lo = std::strtol(lo.c_str(), &end, 10);
  if (lo.empty() || *end) return {};
  b.hi = std::strtol(hi.c_str(), &end, 10);
  if (hi.empty() || *end || b.hi < b.lo) return {};
  b.set = true;
  return b;
}

std::string quoted(const std::string& value) { return "\"" + value + "\""; }

// "recipient is an AsciiString (Recipient, SIZE(5))": the rule as the messages name it.
std::string ruleText(const TValueRule& rule) {
  const char first = rule.base.empty() ? 'x' : rule.base[0];
  const std::string article = std::string("AEIOU").find(first) != std::string::npos ? "an " : "a ";
  std::string text = rule.element + " is " + article + rule.base;
  std::string detail = rule.type != rule.base ? rule.type : std::string();
  if (!rule.size.empty())
    detail += (detail.empty() ? "" : ", ") + std::string("SIZE(") + rule.size + ")";
  return detail.empty() ? text : text + " (" + detail + ")";
}

std::string widthText(long lo, long hi, const char* unit) {
  const std::string u = unit;
  if (lo == hi) return std::to_string(lo) + " " + u;
  return std::to_string(lo) + " to " + std::to_string(hi) + " " + u;
}

bool all(const std::string& value, const std::function<bool(unsigned char)>& ok) {
  for (unsigned char c : value)
    if (!ok(c)) return false;
  return true;
}

bool isHexDigit(unsigned char c) { return std::isxdigit(c) != 0; }
bool isVisible(unsigned char c) { return c >= 0x20 && c <= 0x7e; }

std::string integerViolation(const TValueRule& rule, const std::string& value) {
  size_t digits = value[0] == '-' || value[0] == '+' ? 1 : 0;
  if (digits == value.size() ||
      !all(value.substr(digits), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return ruleText(rule) + ": " + quoted(value) + " is not a whole number.";
  errno = 0;
  (void)std::strtoll(value.c_str(), nullptr, 10);
  if (errno == ERANGE) return ruleText(rule) + ": " + quoted(value) + " is too large a number.";
  return {};
}

// The characters a string type allows, and how its width counts them.
std::string textViolation(const TValueRule& rule, const std::string& value) {
  const Bounds b = parseBounds(rule.size);
  long count = static_cast<long>(value.size());
  long lo = b.lo, hi = b.hi;
  const char* unit = "characters";
  if (rule.base == "NumberString") {
    if (!all(value, [](unsigned char c) { return std::isdigit(c) != 0; }))
      return ruleText(rule) + ": " + quoted(value) +
             " holds other characters than the digits 0 to 9.";
  } else if (rule.base == "HexString") {
    if (!all(value, isHexDigit))
      return ruleText(rule) + ": " + quoted(value) +
             " holds other characters than 0 to 9 and A to F.";
  } else if (rule.base == "BCDString") {
    // Two digits to an octet, the last one filled up when the count is odd.
    if (!all(value, [](unsigned char c) {
          return std::isdigit(c) || (c >= 'a' && c <= 'e') || (c >= 'A' && c <= 'E');
        }))
      return ruleText(rule) + ": " + quoted(value) +
             " holds other characters than the digits 0 to 9 and a to e.";
    lo = 2 * b.lo - 1;
    hi = 2 * b.hi;
    unit = "digits";
  } else if (rule.base == "AsciiString" || rule.base == "Currency") {
    if (!all(value, isVisible))
      return ruleText(rule) + ": " + quoted(value) + " holds characters outside visible ASCII.";
    if (rule.base == "AsciiString" && all(value, [](unsigned char c) { return c == ' '; }))
      return ruleText(rule) + ": a value of blanks only is none.";
  } else if (rule.base == "OCTET STRING" && b.set && count > hi && count % 2 == 0 &&
             all(value, isHexDigit)) {
    count /= 2;  // octets written as hexadecimal pairs
  }
  if (b.set && (count < lo || count > hi))
    return ruleText(rule) + ", " + widthText(lo, hi, unit) + ": " + quoted(value) + " has " +
           std::to_string(value.size()) + ".";
  return {};
}

}  // namespace

std::string valueRuleViolation(const TValueRule& rule, const std::string& value) {
  if (value.empty() || rule.base.empty()) return {};
  if (rule.base == "INTEGER" || rule.base == "ENUMERATED") return integerViolation(rule, value);
  if (rule.base == "BOOLEAN" || rule.base == "NULL" || rule.base == "REAL") return {};
  return textViolation(rule, value);
}

}  // namespace qv::wb::UUtils
