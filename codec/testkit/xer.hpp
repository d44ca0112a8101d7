#pragma once
// XER written by hand, as the tests give it to a module set's converter: an
// element, octet strings of characters or digits, integers and the two forms
// of a time stamp. Every test that writes XER text uses these, and so do the
// generators of large files (bench/gen_support.hpp): the header needs
// nothing but the standard library.
#include <string>

namespace qv::codec::testkit {

// <name>content</name>
inline std::string el(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}

// The XER form of an octet string of characters: upper-case hexadecimal pairs.
inline std::string hex(const std::string& characters) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : characters) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The XER form of a digit text as packed BCD, "F" filled.
inline std::string bcdOctets(const std::string& digits) {
  const std::string filled = digits.size() % 2 ? digits + "F" : digits;
  std::string out;
  for (size_t i = 0; i < filled.size(); i += 2) {
    if (!out.empty()) out += ' ';
    out += filled.substr(i, 2);
  }
  return out;
}

// An octet string of characters.
inline std::string text(const std::string& name, const std::string& value) {
  return el(name, hex(value));
}
// Packed BCD of a digit text, "F" filled.
inline std::string bcd(const std::string& name, const std::string& digits) {
  return el(name, bcdOctets(digits));
}
inline std::string num(const std::string& name, long long value) {
  return el(name, std::to_string(value));
}

// A time stamp with a UTC offset code, and one with the offset itself.
inline std::string dateTime(const std::string& name, const std::string& stamp, long offsetCode) {
  return el(name, text("localTimeStamp", stamp) + num("utcTimeOffsetCode", offsetCode));
}
inline std::string dateTimeLong(const std::string& name, const std::string& stamp,
                                const std::string& offset) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", offset));
}

}  // namespace qv::codec::testkit
