#include "codec/core/leaf_values.hpp"

#include <climits>
#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One pair read as a hexadecimal number: a first character that is no digit
// gives 0, a second one that is none leaves the first digit's value.
int pairValue(char first, char second) {
  int high = hexValue(first);
  if (high < 0) return 0;
  int low = hexValue(second);
  if (low < 0) return high;
  return high * 16 + low;
}

bool isBlank(char c) { return c == ' ' || c == '\n'; }

void setCond(dom::Element* element, const char* cond) {
  element->SetAttribute("cond", cond ? cond : "");
}

}  // namespace

std::string toAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 3 + 1);
  size_t i = 0;
  for (;;) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size()) break;
    char first = text[i];
    char second = i + 1 < text.size() ? text[i + 1] : '\0';
    out += static_cast<char>(pairValue(first, second));
    i += 2;
  }
  return out;
}

std::string bcd2dec(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
  if (!out.empty() && out.back() == 'F') out.pop_back();
  return out;
}

std::string dec2bcd(std::string_view digits, int& count) {
  std::string padded(digits);
  if (padded.size() % 2) padded += 'F';
  std::string out;
  for (size_t i = 0; i + 1 < padded.size(); i += 2)
    out += static_cast<char>(pairValue(padded[i], padded[i + 1]));
  count = static_cast<int>(out.size());
  return out;
}

bool isValidDigitString(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

// The length of the UTF-8 sequence at `s[i]` of a character XML 1.0 allows in
// a text that a parser gives back unchanged; 0 when there is none.
size_t xmlCharAt(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return (b >= 0x20 || b == '\t' || b == '\n') ? 1 : 0;
  size_t n = 0;
  char32_t c = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[n] || c > 0x10FFFF) return 0;  // overlong or beyond Unicode
  if (c >= 0xD800 && c <= 0xDFFF) return 0;    // surrogates
  if (c == 0xFFFE || c == 0xFFFF) return 0;    // no XML characters
  return n;
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

bool standsAsXmlText(std::string_view octets) {
  bool allSpace = true;
  for (size_t i = 0; i < octets.size();) {
    const size_t n = xmlCharAt(octets, i);
    if (n == 0) return false;
    if (n > 1 || !isXmlSpace(octets[i])) allSpace = false;
    i += n;
  }
  return !allSpace;
}

std::string hexText(std::string_view octets) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(octets.size() * 2);
  for (char c : octets) {
    const auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

bool octetsFromHex(std::string_view hex, std::string& octets) {
  if (hex.size() % 2) return false;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexValue(hex[i]), low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  octets = std::move(out);
  return true;
}

std::string writtenForm(std::string_view octets) {
  return standsAsXmlText(octets) ? std::string(octets) : hexText(octets);
}

void setTextValue(dom::Element* element, std::string_view octets) {
  if (standsAsXmlText(octets)) {
    element->SetText(std::string(octets).c_str());
    element->DeleteAttribute(kHexAttribute);
  } else {
    element->SetText(hexText(octets).c_str());
    element->SetAttribute(kHexAttribute, "Y");
  }
}

bool hasText(const dom::Element* element) {
  return element && element->FirstChild() && element->FirstChild()->ToText();
}

std::string elementText(const dom::Element* element) {
  if (!hasText(element)) return {};
  return element->FirstChild()->Value();
}

std::string textValueOf(const dom::Element* element) {
  std::string text = elementText(element);
  std::string octets;
  const char* hex = element ? element->Attribute(kHexAttribute) : nullptr;
  if (hex && std::strcmp(hex, "Y") == 0 && octetsFromHex(text, octets)) return octets;
  return text;
}

std::string GetXMLAsciiValue(const RunState& rs, dom::Element* element) {
  if (!hasText(element)) return {};
  if (!rs.gToFormat) return textValueOf(element);
  std::string text = elementText(element);
  std::string octets = toAscii(text);
  setTextValue(element, octets);
  return octets;
}

std::string decodeTextToAscii(const RunState& rs, dom::Element* element, const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLAsciiValue(rs, element);
}

std::string GetXMLOctetValue(const RunState& rs, dom::Element* element) {
  if (!hasText(element)) return {};
  std::string text = elementText(element);
  std::string octets;
  if (!rs.gToFormat) return octetsFromHex(text, octets) ? octets : text;
  octets = toAscii(text);
  element->FirstChild()->SetValue(hexText(octets).c_str());
  return octets;
}

std::string decodeOctetsToHex(const RunState& rs, dom::Element* element, const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLOctetValue(rs, element);
}

std::string GetXMLDecValueFromBCD(const RunState& rs, dom::Element* element) {
  if (!hasText(element)) return {};
  std::string text = elementText(element);
  if (rs.gToFormat) {
    text = bcd2dec(text);
    element->FirstChild()->SetValue(text.c_str());
  }
  return text;
}

std::string decodeBCDToDecValue(const RunState& rs, dom::Element* element, const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLDecValueFromBCD(rs, element);
}

namespace {

bool isIntegerBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Where the digits of the leading integer start, past blanks and the sign.
size_t integerDigitsAt(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && isIntegerBlank(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  return i;
}

bool isIntegerDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long long leadingInteger(std::string_view text, bool* beyond) {
  bool negative = false;
  size_t i = integerDigitsAt(text, negative);
  // The magnitude is gathered unsigned, so that the lowest value reads exactly.
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
  unsigned long long magnitude = 0;
  bool wide = false;
  for (; i < text.size() && isIntegerDigit(text[i]); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) {
      wide = true;
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (beyond) *beyond = wide;
  if (!negative) return static_cast<long long>(magnitude);
  return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
}

std::string leadingIntegerText(std::string_view text) {
  bool negative = false;
  size_t i = integerDigitsAt(text, negative);
  while (i < text.size() && text[i] == '0') ++i;
  size_t end = i;
  while (end < text.size() && isIntegerDigit(text[end])) ++end;
  if (end == i) return "0";
  std::string out = negative ? "-" : "";
  out.append(text.substr(i, end - i));
  return out;
}

long long GetXMLIntegerValue(const dom::Element* element) {
  if (!hasText(element)) return 0;
  return leadingInteger(element->FirstChild()->Value());
}

long long decodeIntegerNode(dom::Element* element, const char* cond) {
  if (!element) return 0;
  setCond(element, cond);
  return GetXMLIntegerValue(element);
}

std::string GetXMLNumberValue(const dom::Element* element) { return elementText(element); }

std::string decodeNumberNode(dom::Element* element, const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLNumberValue(element);
}

void getCodeFromList(dom::Element* root, const char* name, const std::string& value,
                     std::string* offset, int& found) {
  if (found == 1 || !root || !root->FirstChild()) return;
  if (std::strcmp(root->Name(), name) != 0) {
    for (auto* c = root->FirstChildElement(); c && found != 1; c = c->NextSiblingElement())
      getCodeFromList(c, name, value, offset, found);
    return;
  }
  if (hasText(root) && value == root->FirstChild()->Value()) found = 1;
  if (found == 1 && offset && std::strcmp(root->Name(), "utcTimeOffsetCode") == 0) {
    if (auto* sibling = root->NextSiblingElement("utcTimeOffset")) *offset = textValueOf(sibling);
  }
}

dom::Element* addNode(dom::Element* parent, const char* name, const char* text, const char* cond) {
  auto* node = parent->InsertNewChildElement(name);
  if (text && *text) node->SetText(text);
  if (cond && *cond) node->SetAttribute("cond", cond);
  return node;
}

dom::Element* addNode(dom::Element* parent, const char* name, long long number, const char* cond) {
  return addNode(parent, name, std::to_string(number).c_str(), cond);
}

void raiseException(dom::Element* element) { (void)element; }

}  // namespace qv::codec
