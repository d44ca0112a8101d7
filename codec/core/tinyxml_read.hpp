#pragma once
// The encoder's documents (TinyXML trees) read without TinyXML's parser.
//
// That parser takes a document a character at a time, each through several
// calls, and was most of an encode run on the split files. A text of the
// form the tools print is read here the fast way (xml_dom.hpp) and its tree
// built with the library's own nodes, as its parser would have built them:
// the same elements, attributes in the same order, the same texts (entities
// processed, white space kept, texts of white space only left out). Anything
// else is left to the library.
#include <string>

class TiXmlDocument;

namespace qv::codec {

namespace dom {
class Document;
}

// Reads `text` into `doc` as TinyXML's parser reads it; false, with `doc`
// empty, when the text is not of that form or beyond the bounds of
// input_limits.hpp (the caller then checks it and lets the library parse it).
bool readPrintedLikeTinyXml(dom::Document& doc, const std::string& text);
// The same into the emptied TinyXML document, with the library's own nodes.
bool readPrintedIntoTinyXml(TiXmlDocument& doc, const std::string& text);

}  // namespace qv::codec
