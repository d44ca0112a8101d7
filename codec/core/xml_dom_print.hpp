#pragma once
// Documents of our own tree (xml_dom.hpp) printed as tinyxml2's printer
// prints them (indented, entities escaped), byte for byte, with the elements'
// "absidx" numbers written as they are printed. A document that holds more
// than elements and texts (a declaration, comment, CDATA section, byte order
// mark) is printed by tinyxml2 itself from a copy.
#include <string>

namespace qv::codec {

namespace dom {
class Document;
class Element;
}  // namespace dom

// Numbering of a subtree while it is printed: `root` and its descendant
// elements in document order get "absidx" from `first` on (an element's own
// "absidx" keeps its place, else the number comes after its other
// attributes); the document itself keeps its attributes.
struct DomNumbering {
  const dom::Element* root = nullptr;
  long first = 0;
};

std::string printDocument(const dom::Document& doc, const DomNumbering* numbering = nullptr);

// Appends `e` as its document's print holds it after an earlier sibling: from
// the line break before its start tag. False, with `out` as it was, for a
// subtree holding more than elements and texts.
bool appendPrintedSibling(const dom::Element& e, std::string& out);

}  // namespace qv::codec
