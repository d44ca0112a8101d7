/*
 * Builds XER text by joining strings: the typed helpers form the content and el() wraps it in its
 * tags, without escaping anything.
 */
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

std::string el(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}

std::string hex(const std::string& characters) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Unsigned keeps the index within the digits for bytes above 7F; "A1" gives "41 31".
  for (unsigned char c : characters) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string text(const std::string& name, const std::string& value) {
  return el(name, hex(value));
}

std::string bcd(const std::string& name, const std::string& digits) {
  // An odd count gets the filler so that the loop can take whole pairs: "123" becomes "123F" and
  // then "12 3F". An empty text gives an empty element.
  const std::string filled = digits.size() % 2 ? digits + "F" : digits;
  std::string out;
  for (size_t i = 0; i < filled.size(); i += 2) {
    if (!out.empty()) out += ' ';
    out += filled.substr(i, 2);
  }
  return el(name, out);
}

std::string num(const std::string& name, long long value) {
  return el(name, std::to_string(value));
}

std::string dateTime(const std::string& name, const std::string& stamp, long offsetCode) {
  return el(name, text("localTimeStamp", stamp) + num("utcTimeOffsetCode", offsetCode));
}

std::string dateTimeLong(const std::string& name, const std::string& stamp,
                         const std::string& offset) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", offset));
}

}  // namespace qv::codec::testkit
