#pragma once
// The forms a decoded leaf takes in the tools' XML, from the octets of the
// module's value and its declared type (see the README's paragraph on
// decoded values): shared by the tests that check decoded leaves against an
// oracle's value.
#include <string>
#include <vector>

namespace qv::codec::leafforms {

inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline std::string upperHex(const std::string& octets) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : octets) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The code points of UTF-8 text; false for bytes that are no UTF-8.
inline bool codePoints(const std::string& s, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t >> 6) != 2) return false;
      c = (c << 6) | (t & 0x3F);
    }
    const char32_t shortest = n == 1 ? 0 : n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (c < shortest) return false;
    out.push_back(c);
    i += static_cast<size_t>(n);
  }
  return true;
}

// XML 1.0's Char production, less the carriage return (parsers make it a
// line feed); a text of white space only is dropped by readers.
inline bool carriedAsCharacters(const std::string& octets) {
  std::vector<char32_t> text;
  if (!codePoints(octets, text)) return false;
  bool onlySpace = true;
  for (char32_t c : text) {
    const bool allowed = c == 0x9 || c == 0xA || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed) return false;
    if (c != ' ' && c != '\t' && c != '\n') onlySpace = false;
  }
  return !onlySpace;
}

// A leaf's text in the XML, and whether it carries "hex" "Y".
struct LeafForm {
  std::string text;
  bool hex = false;
};

// An OCTET STRING leaf by the type the module declares it with (the common
// type its chain of names ends at): BCD digits without the last "F" filler,
// text as its characters (as hexadecimal, "hex" "Y", where XML cannot carry
// them), any other octets as hexadecimal.
inline LeafForm octetStringForm(const std::string& declaredType, const std::string& octets) {
  if (declaredType == "BCDString") {
    std::string digits = upperHex(octets);
    if (!digits.empty() && digits.back() == 'F') digits.pop_back();
    return {digits, false};
  }
  for (const char* text : {"AsciiString", "NumberString", "HexString", "Currency", "Description"})
    if (declaredType == text) {
      if (octets.empty() || carriedAsCharacters(octets)) return {octets, false};
      return {upperHex(octets), true};
    }
  return {upperHex(octets), false};
}

}  // namespace qv::codec::leafforms
