#pragma once
// Documents printed as tinyxml2's printer prints them (indented, entities
// escaped), byte for byte, in one pass over the nodes and with the elements'
// "absidx" numbers written as they are printed. The decode run saves large
// documents, numbered, many times; the library's printer and a numbering
// through attributes cost it more than the decoding itself.
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec {

// Numbering of a subtree while it is printed: `root` and its descendant
// elements in document order get "absidx" from `first` on, as
// setAbsoluteIndex would have set them (an element's own "absidx" keeps its
// place, else the number comes after its other attributes).
struct AbsidxNumbering {
  tinyxml2::XMLElement* root = nullptr;
  long first = 0;
};

// Appends the printed document to `out`. Answers false, with `out` as it
// was, for a document holding anything but elements and texts (a
// declaration, comment, CDATA section, byte order mark ...): print that one
// with the library's printer.
bool printElementsAndTexts(const tinyxml2::XMLDocument& doc, std::string& out,
                           const AbsidxNumbering* numbering = nullptr);

// The document as SaveFile prints it, printed in memory: through
// printElementsAndTexts, or the library's printer for what that leaves (then
// after setAbsoluteIndex for a numbering).
std::string printDocument(tinyxml2::XMLDocument& doc, const AbsidxNumbering* numbering = nullptr);

}  // namespace qv::codec
