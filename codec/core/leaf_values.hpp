#pragma once
// Conversions of the leaves of the XER dump into the decoded document's
// readable form: octet strings as hexadecimal pairs become characters, packed
// BCD becomes digits, integers are read as numbers. The in-place conversions
// rewrite the element's text only while gToFormat is set.
//
// The decoded XML must stay well-formed and give back every octet when it is
// encoded again. A text value whose characters the XML cannot carry exactly
// (a control octet, an octet that is no UTF-8, a carriage return, a value of
// white space only) is written as the hexadecimal text of its octets and its
// element gets "hex" "Y". Octet strings that hold no characters at all
// (call references, CAMEL service data, bit rates) are always written as
// hexadecimal text. The conversions answer the octets themselves, which the
// value rules check.
#include <string>
#include <string_view>

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

struct RunState;

// The octets that the hexadecimal pairs of a dump value encode, all of them.
std::string toAscii(std::string_view text);
// The digits of a packed BCD dump value; a last "F" is the filler of an odd
// number of digits and is dropped.
std::string bcd2dec(std::string_view text);
// The packed BCD bytes of a digit text; `count` receives the number of bytes.
std::string dec2bcd(std::string_view digits, int& count);
// At least one character, every one a digit 0-9.
bool isValidDigitString(std::string_view text);

// The attribute that marks a text value written as hexadecimal text.
inline constexpr const char* kHexAttribute = "hex";
// True when the octets can stand as the characters of an XML text: UTF-8 of
// characters XML 1.0 allows, no carriage return (parsers turn it into a line
// feed), not only white space (readers drop such a text).
bool standsAsXmlText(std::string_view octets);
// The octets as upper-case hexadecimal text without separators ("076800EC").
std::string hexText(std::string_view octets);
// The octets of a hexadecimal text (either case); false when it is no
// sequence of whole pairs.
bool octetsFromHex(std::string_view hex, std::string& octets);
// The form a text value takes in an attribute or a dataset column: its
// characters, or its hexadecimal text when they cannot stand in XML.
std::string writtenForm(std::string_view octets);

// Writes a text value into the element as the decoded XML holds it: its
// characters, or its hexadecimal text and "hex" "Y".
void setTextValue(dom::Element* element, std::string_view octets);

// True when the element's first child node is a text node.
bool hasText(const dom::Element* element);
// The element's text, empty when it has none.
std::string elementText(const dom::Element* element);
// The octets of an element that holds a converted text value (its
// hexadecimal text read back when it is marked "hex").
std::string textValueOf(const dom::Element* element);

// A text value: written as its characters (or, when they cannot stand in XML,
// as hexadecimal text marked "hex"); answers the octets.
std::string GetXMLAsciiValue(const RunState& rs, dom::Element* element);
std::string decodeTextToAscii(const RunState& rs, dom::Element* element, const char* cond);
// An octet string that holds no characters: written as hexadecimal text;
// answers the octets.
std::string GetXMLOctetValue(const RunState& rs, dom::Element* element);
std::string decodeOctetsToHex(const RunState& rs, dom::Element* element, const char* cond);
std::string GetXMLDecValueFromBCD(const RunState& rs, dom::Element* element);
std::string decodeBCDToDecValue(const RunState& rs, dom::Element* element, const char* cond);
// Leading blanks, an optional sign, then digits up to the first other
// character; 0 without text or digits. The modules leave their integers
// unbounded (data volumes and charges go well beyond 32 bits), so the value
// is read in 64 bits; one beyond them reads as the nearest 64-bit bound:
// every bound a rule states lies inside them, so the rule judges it as it
// would judge the real value.
long long GetXMLIntegerValue(const dom::Element* element);
long long decodeIntegerNode(dom::Element* element, const char* cond);
// The same reading of a text; `beyond` (when given) tells whether the value
// lies beyond 64 bits.
long long leadingInteger(std::string_view text, bool* beyond = nullptr);
// The same integer as decimal text, whole whatever its width (leading zeros
// and a plus sign dropped; "0" without digits): what a page shows of it.
std::string leadingIntegerText(std::string_view text);
std::string GetXMLNumberValue(const dom::Element* element);
std::string decodeNumberNode(dom::Element* element, const char* cond);

// Searches below `root` (depth first, document order) for an element `name`
// whose text equals `value`; sets `found` to 1 on a match. With `offset` and a
// matching "utcTimeOffsetCode", the text of its following "utcTimeOffset"
// sibling is copied into it. Does nothing when `found` is already 1.
void getCodeFromList(dom::Element* root, const char* name, const std::string& value,
                     std::string* offset, int& found);

// Appends a last child `name` with the text; "cond" only when `cond` is not empty.
dom::Element* addNode(dom::Element* parent, const char* name, const char* text, const char* cond);
dom::Element* addNode(dom::Element* parent, const char* name, long long number, const char* cond);

// Called by decoders when a code leaf has no text; it has no effect.
void raiseException(dom::Element* element);

}  // namespace qv::codec
