#pragma once
// The items of an NRTRDE file as tables: how each is read and
// marked, the rule that checks it and the code raised on the event when it is
// missing. One walk (NrtrdeDecoder::decodeEvent) reads every kind through its
// table.
#include <cstdint>
#include <span>
#include <string>

#include "codec/nrtrde21/value_rules.hpp"

namespace qv::codec::nrtrde21 {

enum class Read : std::uint8_t {
  Text,          // characters from the dump's hexadecimal pairs
  Bcd,           // digits from packed BCD
  EventInteger,  // an integer, "cond" "M"; -1 when the element has no text
  Unchanged,     // the text as it stands
  ServiceCode,   // the service-code choice (decodeServiceCode)
};

enum class Cond : std::uint8_t { M, Empty, None };

// A read item: its value as text (converted) and as a number.
struct ItemValue {
  bool hasText = false;
  std::string text;
  long long number = 0;  // see leadingInteger
};

using ItemRule = void (*)(const RuleContext&, const ItemValue&);

// A value rule and the codes it can raise on its item (blank-separated).
struct ItemCheck {
  ItemRule rule = nullptr;
  const char* codes = nullptr;
};

struct EventItem {
  const char* name;
  Read read;
  Cond cond = Cond::None;
  ItemCheck check = {};            // runs while validating, also on an empty value
  const char* presence = nullptr;  // raised on the event when no item of this code is met
  bool row = true;                 // its value goes into the call-event row when it has text
};

struct EventTable {
  const char* element;  // "moc"
  std::span<const EventItem> items;
};

// The items of the three kinds of the module, in its order: MOC, MTC, GPRS.
std::span<const EventTable> eventTables();

// The items of the service-code choice, and the code a service code holding
// neither of them gets.
std::span<const EventItem> serviceCodeItems();
inline constexpr const char* kEmptyServiceCode = "se316";

// The header items of the root, in the order their presence is checked.
struct HeaderItem {
  const char* name;
  const char* missing;  // raised on the root when absent; nullptr: its absence is no error
  const char* codes;    // the codes its rule can raise on it (blank-separated)
};
std::span<const HeaderItem> headerItems();

}  // namespace qv::codec::nrtrde21
