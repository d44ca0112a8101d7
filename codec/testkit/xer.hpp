#pragma once
// XER written by hand, as the tests give it to a module set's converter: an
// element, octet strings of characters or digits, integers and the two forms
// of a time stamp. Every test that writes XER text uses these.
#include <string>

namespace qv::codec::testkit {

// <name>content</name>
std::string el(const std::string& name, const std::string& content);
// The XER form of an octet string of characters: upper-case hexadecimal pairs.
std::string hex(const std::string& characters);
// An octet string of characters.
std::string text(const std::string& name, const std::string& value);
// Packed BCD of a digit text, "F" filled.
std::string bcd(const std::string& name, const std::string& digits);
std::string num(const std::string& name, long long value);
// A time stamp with a UTC offset code, and one with the offset itself.
std::string dateTime(const std::string& name, const std::string& stamp, long offsetCode);
std::string dateTimeLong(const std::string& name, const std::string& stamp,
                         const std::string& offset);

}  // namespace qv::codec::testkit
