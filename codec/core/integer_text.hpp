#pragma once
// INTEGER contents (two's complement, most significant octet first, of any
// length) and their decimal text, both ways. The modules leave INTEGER
// unbounded, so a value beyond 64 bits is shown and written back like any
// other integer.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv::codec {

// The longest contents converted to decimal: the conversion takes time with
// the square of the length, and no value of a roaming file comes near it.
inline constexpr size_t kLongestDecimalInteger = 4096;

// The decimal text ("-" for a negative value) of the contents; empty when
// there are none or more than kLongestDecimalInteger octets.
std::string decimalOfIntegerContents(const unsigned char* octets, size_t size);

// The contents DER writes for the decimal text (an optional sign, then
// digits; nothing else): the fewest octets that hold the value. False when
// the text is no such number or its value needs more than
// kLongestDecimalInteger octets.
bool integerContentsOfDecimal(std::string_view text, std::string& octets);

// The sum of two numbers written as decimal digits (no sign), as decimal
// digits: for a sum that 64 bits do not hold.
std::string sumOfDecimals(std::string_view a, std::string_view b);

}  // namespace qv::codec
