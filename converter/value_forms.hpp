#pragma once
// Values that two releases hold in different forms: a call reference that
// one release keeps as octets and another as an INTEGER, and a tax rate that
// one release gives with 2 decimal places and another with 5. A value that
// has no counterpart in the target's form is left out and counted, and the
// run says so (ConvertState::valuesLeftOut).
#include <optional>
#include <string>
#include <string_view>

#include "converter/rule_tables.hpp"

namespace qv::conv {

// The number that the octets of an OCTET STRING hold, big-endian and
// unsigned, in decimal: "12345678" -> "305419896". None when the text is no
// octets (pairs of hexadecimal digits, at least one pair) or the number does
// not fit the 64-bit signed INTEGER the encoders write.
std::optional<std::string> octetsAsNumber(std::string_view hex);

// The fewest octets (at least one) that hold a decimal number that is not
// negative, as upper-case hexadecimal text: "305419896" -> "12345678". None
// for a negative number, a text that is no number, or a number beyond 8 octets.
std::optional<std::string> numberAsOctets(std::string_view decimal);

// A tax rate given with `from.decimals` decimal places, given with
// `to.decimals` (digits only, no point; a release fixes the width): zeros
// appended, or the dropped digits rounded half up.
struct RateScale {
  size_t width;
  int decimals;
};
struct Rescaled {
  enum Outcome {
    Exact,     // the same rate
    Rounded,   // the nearest rate the target can give
    TooLarge,  // rounded up, it needs a digit more than the target has
    NoRate,    // the text is no digits of the source's width
  } outcome;
  std::string rate;  // Exact and Rounded
};
Rescaled rescaleTaxRate(std::string_view rate, RateScale from, RateScale to);

// Hook bodies: append `name` holding the child's value in the target's form.
// A child without text gives nothing; a value the target's form cannot hold
// gives nothing and is counted under `leftOut`.
void appendOctetsAsInteger(HookCall& call, const char* name, const Marks& marks,
                           const char* leftOut);
void appendIntegerAsOctets(HookCall& call, const char* name, const Marks& marks,
                           const char* leftOut);

// The encode step has the target's tool recalculate a TAP file's audit
// totals from its call events: a line saying so, with the totals the
// converted file `name` states, for a transfer batch.
void reportAuditRecalculated(const XMLDocument& converted, const std::string& name);

}  // namespace qv::conv
