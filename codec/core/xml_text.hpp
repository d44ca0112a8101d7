#pragma once
// Documents printed as tinyxml2's printer prints them (indented, entities
// escaped), byte for byte, in one pass over the nodes and with the elements'
// "absidx" numbers written as they are printed. The decode run saves large
// documents, numbered, many times; the library's printer and a numbering
// through attributes cost it more than the decoding itself.
#include <charconv>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec {

// Pieces of the print, shared with the split text written from XER prints.
// A line break and the indentation of an item `depth` levels down.
inline void appendPrintIndent(std::string& out, size_t depth) {
  out += '\n';
  out.append(depth * 4, ' ');
}
// A number in decimal, as the printer writes integer attributes.
inline void appendNumber(std::string& out, long value) {
  char buffer[24];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

// Numbering of a subtree while it is printed: `root` and its descendant
// elements in document order get "absidx" from `first` on, as
// setAbsoluteIndex would have set them (an element's own "absidx" keeps its
// place, else the number comes after its other attributes).
struct AbsidxNumbering {
  tinyxml2::XMLElement* root = nullptr;
  long first = 0;
};

// Children of `parent` printed earlier (appendPrintedElement) and taken out
// of the document: they are printed before the children it still holds.
struct PrintedChildren {
  tinyxml2::XMLElement* parent = nullptr;
  std::string_view text;
  // Earlier printed children kept outside, `spilledSize` bytes before
  // `text`: the print leaves them out and tells in `spilledAt` where they go.
  size_t spilledSize = 0;
  size_t* spilledAt = nullptr;
};

// Appends an attribute value as the printer writes it between its quotes
// (up to its first NUL, with the printer's entities).
void appendEscapedAttribute(std::string& out, const std::string& value);
void appendEscapedAttribute(std::string& out, const char* value);
// Appends a text as the printer writes it ("&", "<" and ">" as entities).
void appendEscapedText(std::string& out, const char* text);

// Appends the printed document to `out`. Answers false, with `out` as it
// was, for a document holding anything but elements and texts (a
// declaration, comment, CDATA section, byte order mark ...): print that one
// with the library's printer.
bool printElementsAndTexts(const tinyxml2::XMLDocument& doc, std::string& out,
                           const AbsidxNumbering* numbering = nullptr,
                           const PrintedChildren* printed = nullptr);

// Appends `e` (elements and texts only) as the document's print holds it
// after an earlier sibling: from the line break before its start tag.
// Answers false, with `out` as it was, for other nodes.
bool appendPrintedElement(const tinyxml2::XMLElement& e, std::string& out);

// The document as SaveFile prints it, printed in memory: through
// printElementsAndTexts, or the library's printer for what that leaves (then
// after setAbsoluteIndex for a numbering, with the printed children parsed
// back into their parent).
std::string printDocument(tinyxml2::XMLDocument& doc, const AbsidxNumbering* numbering = nullptr,
                          const PrintedChildren* printed = nullptr);

}  // namespace qv::codec
