#pragma once
// Conversions of the leaves of the XER dump into the decoded document's
// readable form: octet strings as hexadecimal pairs become characters, packed
// BCD becomes digits, integers are read as numbers. The in-place conversions
// rewrite the element's text only while gToFormat is set.
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace qv::codec {

struct RunState;

// The characters that the hexadecimal pairs encode (at most the first 240
// characters of `text` are read; a 0 byte ends the result).
std::string toAscii(std::string_view text);
// The digits of a packed BCD dump value; an "F" filler drops the last character.
std::string bcd2dec(std::string_view text);
// The packed BCD bytes of a digit text; `count` receives the number of bytes.
std::string dec2bcd(std::string_view digits, int& count);
// At least one character, every one a digit 0-9.
bool isValidDigitString(std::string_view text);

// True when the element's first child node is a text node.
bool hasText(const tinyxml2::XMLElement* element);
// The element's text, empty when it has none.
std::string elementText(const tinyxml2::XMLElement* element);

std::string GetXMLAsciiValue(const RunState& rs, tinyxml2::XMLElement* element);
std::string decodeTextToAscii(const RunState& rs, tinyxml2::XMLElement* element,
                              const char* cond);
std::string GetXMLDecValueFromBCD(const RunState& rs, tinyxml2::XMLElement* element);
std::string decodeBCDToDecValue(const RunState& rs, tinyxml2::XMLElement* element,
                                const char* cond);
// Leading blanks, an optional sign, then digits up to the first other
// character; 0 without text or digits. Values beyond 32 bits are clamped.
int GetXMLIntegerValue(const tinyxml2::XMLElement* element);
int decodeIntegerNode(tinyxml2::XMLElement* element, const char* cond);
// The same reading of a text.
int leadingInteger(std::string_view text);
std::string GetXMLNumberValue(const tinyxml2::XMLElement* element);
std::string decodeNumberNode(tinyxml2::XMLElement* element, const char* cond);

// Searches below `root` (depth first, document order) for an element `name`
// whose text equals `value`; sets `found` to 1 on a match. With `offset` and a
// matching "utcTimeOffsetCode", the text of its following "utcTimeOffset"
// sibling is copied into it. Does nothing when `found` is already 1.
void getCodeFromList(tinyxml2::XMLElement* root, const char* name, const std::string& value,
                     std::string* offset, int& found);

// Appends a last child `name` with the text; "cond" only when `cond` is not empty.
tinyxml2::XMLElement* addNode(tinyxml2::XMLElement* parent, const char* name, const char* text,
                              const char* cond);
tinyxml2::XMLElement* addNode(tinyxml2::XMLElement* parent, const char* name, long long number,
                              const char* cond);

// Called by decoders when a code leaf has no text; it has no effect.
void raiseException(tinyxml2::XMLElement* element);

}  // namespace qv::codec
