#include "codec/core/leaf_values.hpp"

#include <tinyxml2.h>

#include <climits>
#include <cstring>

#include "codec/core/declares.hpp"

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

void setCond(tinyxml2::XMLElement* element, const char* cond) {
  element->SetAttribute("cond", cond ? cond : "");
}

}  // namespace

std::string toAscii(std::string_view text) {
  if (text.size() > 240) text = text.substr(0, 240);
  std::string joined;
  joined.reserve(text.size());
  for (char c : text)
    if (c != '\n') joined += c;
  std::string out;
  size_t i = 0;
  for (;;) {
    while (i < joined.size() && isBlank(joined[i])) ++i;
    if (i >= joined.size()) break;
    char first = joined[i];
    char second = i + 1 < joined.size() ? joined[i + 1] : '\0';
    int value = pairValue(first, second);
    if (value == 0) break;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::string bcd2dec(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
  if (out.find('F') != std::string::npos) out.pop_back();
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

bool hasText(const tinyxml2::XMLElement* element) {
  return element && element->FirstChild() && element->FirstChild()->ToText();
}

std::string elementText(const tinyxml2::XMLElement* element) {
  if (!hasText(element)) return {};
  return element->FirstChild()->Value();
}

std::string GetXMLAsciiValue(const RunState& rs, tinyxml2::XMLElement* element) {
  if (!hasText(element)) return {};
  std::string text = elementText(element);
  if (rs.gToFormat) {
    text = toAscii(text);
    element->FirstChild()->SetValue(text.c_str());
  }
  return text;
}

std::string decodeTextToAscii(const RunState& rs, tinyxml2::XMLElement* element,
                              const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLAsciiValue(rs, element);
}

std::string GetXMLDecValueFromBCD(const RunState& rs, tinyxml2::XMLElement* element) {
  if (!hasText(element)) return {};
  std::string text = elementText(element);
  if (rs.gToFormat) {
    text = bcd2dec(text);
    element->FirstChild()->SetValue(text.c_str());
  }
  return text;
}

std::string decodeBCDToDecValue(const RunState& rs, tinyxml2::XMLElement* element,
                                const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLDecValueFromBCD(rs, element);
}

int leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

int GetXMLIntegerValue(const tinyxml2::XMLElement* element) {
  if (!hasText(element)) return 0;
  return leadingInteger(element->FirstChild()->Value());
}

int decodeIntegerNode(tinyxml2::XMLElement* element, const char* cond) {
  if (!element) return 0;
  setCond(element, cond);
  return GetXMLIntegerValue(element);
}

std::string GetXMLNumberValue(const tinyxml2::XMLElement* element) { return elementText(element); }

std::string decodeNumberNode(tinyxml2::XMLElement* element, const char* cond) {
  if (!element) return {};
  setCond(element, cond);
  return GetXMLNumberValue(element);
}

void getCodeFromList(tinyxml2::XMLElement* root, const char* name, const std::string& value,
                     std::string* offset, int& found) {
  if (found == 1 || !root || !root->FirstChild()) return;
  if (std::strcmp(root->Name(), name) != 0) {
    for (auto* c = root->FirstChildElement(); c && found != 1; c = c->NextSiblingElement())
      getCodeFromList(c, name, value, offset, found);
    return;
  }
  if (hasText(root) && value == root->FirstChild()->Value()) found = 1;
  if (found == 1 && offset && std::strcmp(root->Name(), "utcTimeOffsetCode") == 0) {
    if (auto* sibling = root->NextSiblingElement("utcTimeOffset")) *offset = elementText(sibling);
  }
}

tinyxml2::XMLElement* addNode(tinyxml2::XMLElement* parent, const char* name, const char* text,
                              const char* cond) {
  auto* node = parent->InsertNewChildElement(name);
  if (text && *text) node->SetText(text);
  if (cond && *cond) node->SetAttribute("cond", cond);
  return node;
}

tinyxml2::XMLElement* addNode(tinyxml2::XMLElement* parent, const char* name, long long number,
                              const char* cond) {
  return addNode(parent, name, std::to_string(number).c_str(), cond);
}

void raiseException(tinyxml2::XMLElement* element) { (void)element; }

}  // namespace qv::codec
