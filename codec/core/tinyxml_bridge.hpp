#pragma once
// The encoder's documents between TinyXML's tree and ours (xml_dom.hpp).
//
// The encode run loads the edited document with TinyXML, whose messages and
// printer the run keeps, and fills the release's structures from our tree:
// a walk over TinyXML's nodes, and reading its split files with its parser
// (a character at a time, each through several calls), was most of the run.
//
// A text of the form the tools print is read the fast way, as TinyXML's
// parser reads it: the same elements, attributes in the same order, the same
// texts (entities processed, white space kept, texts of white space only
// left out). Anything else is left to the library.
#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace qv::codec {

namespace dom {
class Document;
class Element;
class Node;
}  // namespace dom

// Reads `text` into `doc` as TinyXML's parser reads it; false, with `doc`
// empty, when the text is not of that form or beyond the bounds of
// input_limits.hpp (the caller then checks it and lets the library parse it).
bool readPrintedLikeTinyXml(dom::Document& doc, const std::string& text);
// The same into the emptied TinyXML document, with the library's own nodes.
bool readPrintedIntoTinyXml(TiXmlDocument& doc, const std::string& text);

// A copy of TinyXML's element and everything below it, as the last child of
// `parent`: elements with their attributes in order, texts with their CDATA
// marks, comments, and any other markup as the library prints it. Answers
// the copy.
dom::Element* copyFromTinyXml(dom::Node& parent, const TiXmlElement& from);
// The way back: a copy of ours as the last child of `parent`; answers it.
TiXmlElement* copyToTinyXml(TiXmlNode& parent, const dom::Element& from);

}  // namespace qv::codec
