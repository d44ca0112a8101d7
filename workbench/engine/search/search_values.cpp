// The values a request may name for an element.
#include "workbench/engine/search/search_values.hpp"

#include <cctype>
#include <map>

#include "platform/regularfile.hpp"
#include "platform/text.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::USearchWizard {
namespace {

std::string lower(std::string t) {
  // The cast matters because std::tolower is undefined for negative values, which a plain char may
  // hold for bytes above 127.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// Empty text gives false, so a caller that accepts an empty value has to test for it first.
bool allDigits(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// One leading sign is dropped before the digit test: "-12" passes, while "-" leaves empty text and
// "+-3" leaves "-3", and both fail. The size of the number is not checked.
bool wholeNumber(const std::string& t) {
  return allDigits(!t.empty() && (t[0] == '-' || t[0] == '+') ? t.substr(1) : t);
}

// Only digits and capital A to E pass; "F", lower case letters and empty text fail.
bool bcdDigits(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'E'))) return false;
  return true;
}

// YYYYMMDDHHMMSS with a real month, day, hour, minute and second.
bool dateTime14(const std::string& t) {
  // These tests come first so that each substr below stays in range and std::stoi, given at most
  // four digits, cannot throw.
  if (t.size() != 14 || !allDigits(t)) return false;
  auto n = [&](size_t at, size_t len) { return std::stoi(t.substr(at, len)); };
  const int year = n(0, 4), month = n(4, 2), day = n(6, 2);
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be in range before it indexes days, which holds twelve entries.
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // For 20230229 the limit is 28 + 0, so day 29 is refused; for 20240229 it is 28 + 1 and the day
  // passes.
  if (day > days[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  return n(8, 2) < 24 && n(10, 2) < 60 && n(12, 2) < 60;
}

// Elements with a rule of their own, by name (letter case ignored).
struct Rule {
  enum Kind { DateTime, Digits, Exact, Longest } kind;
  // An upper limit for Digits and Longest, the required length for Exact, not read for DateTime.
  // Lengths are counted in bytes.
  size_t width = 0;
};
// The keys must be in lower case: valueRefusal looks names up through lower(), so a key with a
// capital would never match.
const std::map<std::string, Rule>& rules() {
  static const std::map<std::string, Rule> r{
      {"localtimestamp", {Rule::DateTime}},
      {"calleventstarttimestamp", {Rule::DateTime}},
      {"fileavailabletimestamp", {Rule::DateTime}},
      {"imsi", {Rule::Digits, 15}},
      {"sender", {Rule::Exact, 5}},
      {"recipient", {Rule::Exact, 5}},
  };
  return r;
}

// An element of the META copy holds a sample value: "0" for an integer.
bool integerElement(Session& session, const std::string& fieldName) {
  const std::string& meta = session.results.MetaCopyPath;
  if (meta.empty() || !qv::isRegularFile(meta)) return false;
  // The META document is read once per copy: the wizard asks on every Next.
  static std::string loadedPath;
  static std::map<std::string, bool> integers;
  if (loadedPath != meta) {
    // Set before the load, so a copy that fails to load is not tried again while the path stays
    // the same; the emptied map then answers false for each name.
    loadedPath = meta;
    integers.clear();
    XmlDocument doc;
    if (!doc.loadFromFile(meta)) return false;
    std::vector<XmlNode> pending{doc.documentElement()};
    while (!pending.empty()) {
      XmlNode node = pending.back();
      pending.pop_back();
      const auto children = node.childNodes();
      if (children.empty()) {
        const std::string name = lower(node.nodeName());
        const bool integer = node.text() == "0";
        // One name may stand for leaves of several types: only an integer everywhere counts.
        auto [it, fresh] = integers.emplace(name, integer);
        // A leaf "0" followed by a leaf "12" of the same name gives true && false, and no later
        // "0" can turn it back, so the order of the walk does not matter.
        if (!fresh) it->second = it->second && integer;
      }
      for (const XmlNode& child : children) pending.push_back(child);
    }
  }
  auto it = integers.find(lower(fieldName));
  // A name the META copy does not hold counts as no integer, which leaves its value unrestricted.
  return it != integers.end() && it->second;
}

std::string quoted(const std::string& t) { return "\"" + t + "\""; }

}  // namespace

// An empty result means the value is accepted. For the three names tested here a value that is
// empty after trimming is refused, whereas valueRefusal lets it pass.
std::string characterRefusal(const std::string& fieldName, const std::string& value) {
  const std::string name = lower(fieldName);
  const std::string v = qv::trim(value);
  bool refused = false;
  if (name == "imsi" || name == "callednumber") refused = !allDigits(v);
  else if (name == "cameldestinationnumber") refused = !bcdDigits(v);
  return refused ? "Invalid character in value for " + quoted(fieldName) : std::string();
}

std::string valueRefusal(Session& session, const std::string& fieldName, const std::string& value) {
  const std::string v = qv::trim(value);
  if (v.empty()) return {};
  auto it = rules().find(lower(fieldName));
  if (it != rules().end()) {
    const Rule& r = it->second;
    switch (r.kind) {
      case Rule::DateTime:
        if (!dateTime14(v))
          return quoted(fieldName) + " holds a date and time as YYYYMMDDHHMMSS: " + quoted(v) +
                 " is no such date";
        break;
      case Rule::Digits:
        if (!allDigits(v) || v.size() > r.width)
          return quoted(fieldName) + " holds at most " + std::to_string(r.width) +
                 " digits: " + quoted(v) + " does not fit";
        break;
      case Rule::Exact:
        if (v.size() != r.width)
          return quoted(fieldName) + " holds exactly " + std::to_string(r.width) +
                 " characters: " + quoted(v) + " does not fit";
        break;
      case Rule::Longest:
        if (v.size() > r.width)
          return quoted(fieldName) + " holds at most " + std::to_string(r.width) +
                 " characters: " + quoted(v) + " is longer";
        break;
    }
    // An element with its own rule ends here, so the META copy is not consulted for it.
    return {};
  }
  if (integerElement(session, fieldName) && !wholeNumber(v))
    return quoted(fieldName) + " holds a whole number: " + quoted(v) + " is not one";
  return {};
}

std::string operandRefusal(Session& session, const std::string& fieldName, const std::string& op,
                           const std::string& operand1, const std::string& operand2) {
  if (op == "LESS_THAN" || op == "GREATER_THAN" || op == "BETWEEN") {
    for (const std::string& o : {operand1, operand2}) {
      if (&o == &operand2 && op != "BETWEEN") break;
      if (!wholeNumber(o)) return op + " compares whole numbers: " + quoted(o) + " is not one";
    }
    return {};
  }
  // The operand follows the same rules as a value of the element, so an empty one passes.
  if (op == "EQUAL" || op == "DIFFERENT_FROM") return valueRefusal(session, fieldName, operand1);
  // Other operators are accepted without looking at their operands.
  return {};
}

}  // namespace qv::wb::USearchWizard
