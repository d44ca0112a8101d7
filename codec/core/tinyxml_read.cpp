#include "codec/core/tinyxml_read.hpp"

#include <tinyxml.h>

#include <vector>

#include "codec/core/input_limits.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {
namespace {

// Where the two libraries read the fast way's texts apart: TinyXML takes no
// name that starts with ':'.
bool namesReadAlike(const dom::Element& e) {
  if (e.Name()[0] == ':') return false;
  for (const dom::XmlAttribute* a = e.FirstAttribute(); a; a = a->Next())
    if (a->Name()[0] == ':') return false;
  return true;
}

TiXmlElement* newElement(const dom::Element& from) {
  auto* e = new TiXmlElement(from.Name());
  for (const dom::XmlAttribute* a = from.FirstAttribute(); a; a = a->Next())
    e->SetAttribute(a->Name(), a->Value());
  return e;
}

}  // namespace

bool readPrintedLikeTinyXml(dom::Document& doc, const std::string& text) {
  if (!doc.ParseOwnWay(text.data(), text.size(), {kMaxXmlDepth, kMaxXmlAttributes})) return false;
  // The fast way holds elements and texts only, and no text of white space
  // only (white space before a tag is no text): the nodes the library's
  // parser makes, one for one, but for the names it refuses.
  const dom::Node* node = doc.RootElement();
  while (node) {
    if (const dom::Element* e = node->ToElement(); e && !namesReadAlike(*e)) {
      doc.Clear();
      return false;
    }
    if (node->FirstChild()) {
      node = node->FirstChild();
      continue;
    }
    while (node && !node->NextSibling()) node = node->Parent();
    if (node) node = node->NextSibling();
  }
  return true;
}

bool readPrintedIntoTinyXml(TiXmlDocument& doc, const std::string& text) {
  dom::Document read;
  if (!readPrintedLikeTinyXml(read, text)) return false;
  // Built without recursion.
  struct Step {
    const dom::Node* from;
    TiXmlNode* into;
  };
  std::vector<Step> todo;
  for (const dom::Node* n = read.LastChild(); n; n = n->PreviousSibling()) todo.push_back({n, &doc});
  while (!todo.empty()) {
    const Step s = todo.back();
    todo.pop_back();
    if (const dom::Text* t = s.from->ToText()) {
      s.into->LinkEndChild(new TiXmlText(t->Value()));
      continue;
    }
    const dom::Element* e = s.from->ToElement();
    TiXmlNode* copy = s.into->LinkEndChild(newElement(*e));
    for (const dom::Node* c = e->LastChild(); c; c = c->PreviousSibling()) todo.push_back({c, copy});
  }
  return true;
}

}  // namespace qv::codec
