#include "codec/core/tinyxml_bridge.hpp"

#include <tinyxml.h>

#include <string>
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
  copyToTinyXml(doc, *read.RootElement());
  return true;
}

namespace {

// A node of TinyXML's tree in ours, without its children.
dom::Node* nodeFromTinyXml(dom::Document& doc, const TiXmlNode& from) {
  if (const TiXmlElement* e = from.ToElement()) {
    dom::Element* copy = doc.NewElement(e->Value());
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
      copy->SetAttribute(a->Name(), a->Value());
    return copy;
  }
  if (const TiXmlText* t = from.ToText()) {
    dom::Text* copy = doc.NewText(t->Value());
    copy->SetCData(t->CDATA());
    copy->SetCutAtNul(t->ValueStr().find('\0') != std::string::npos);
    return copy;
  }
  if (from.ToComment()) return doc.NewComment(from.Value());
  if (const TiXmlDeclaration* d = from.ToDeclaration()) {
    // Kept as the library prints it, without "<?" and "?>" (as ours prints
    // a declaration); the way back reads it again.
    std::string printed;
    d->Print(nullptr, 0, &printed);
    return doc.NewDeclaration(printed.substr(2, printed.size() - 4).c_str());
  }
  return doc.NewUnknown(from.Value());
}

TiXmlNode* nodeToTinyXml(const dom::Node& from) {
  if (const dom::Element* e = from.ToElement()) {
    auto* copy = new TiXmlElement(e->Name());
    for (const dom::XmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
      copy->SetAttribute(a->Name(), a->Value());
    return copy;
  }
  if (const dom::Text* t = from.ToText()) {
    auto* copy = new TiXmlText(t->Value());
    copy->SetCDATA(t->CData());
    return copy;
  }
  if (from.kind() == dom::Node::Kind::Comment) return new TiXmlComment(from.Value());
  if (from.kind() == dom::Node::Kind::Declaration) {
    // The library prints its declarations its own way (without indentation,
    // in a file), so the copy is one of its own, read from the printed form.
    TiXmlDocument read;
    read.Parse((std::string("<?") + from.Value() + "?>").c_str());
    if (const TiXmlNode* declaration = read.FirstChild();
        declaration && declaration->ToDeclaration())
      return declaration->Clone();
  }
  auto* unknown = new TiXmlUnknown;
  unknown->SetValue(from.Value());
  return unknown;
}

}  // namespace

dom::Element* copyFromTinyXml(dom::Node& parent, const TiXmlElement& from) {
  dom::Document& doc = *parent.GetDocument();
  // Without recursion, as everywhere the documents are walked.
  struct Step {
    const TiXmlNode* from;
    dom::Node* into;
  };
  dom::Node* root = parent.InsertEndChild(nodeFromTinyXml(doc, from));
  std::vector<Step> todo;
  for (const TiXmlNode* c = from.LastChild(); c; c = c->PreviousSibling())
    todo.push_back({c, root});
  while (!todo.empty()) {
    const Step s = todo.back();
    todo.pop_back();
    dom::Node* copy = s.into->InsertEndChild(nodeFromTinyXml(doc, *s.from));
    for (const TiXmlNode* c = s.from->LastChild(); c; c = c->PreviousSibling())
      todo.push_back({c, copy});
  }
  return root->ToElement();
}

TiXmlElement* copyToTinyXml(TiXmlNode& parent, const dom::Element& from) {
  struct Step {
    const dom::Node* from;
    TiXmlNode* into;
  };
  TiXmlNode* root = parent.LinkEndChild(nodeToTinyXml(from));
  std::vector<Step> todo;
  for (const dom::Node* c = from.LastChild(); c; c = c->PreviousSibling())
    todo.push_back({c, root});
  while (!todo.empty()) {
    const Step s = todo.back();
    todo.pop_back();
    TiXmlNode* copy = s.into->LinkEndChild(nodeToTinyXml(*s.from));
    for (const dom::Node* c = s.from->LastChild(); c; c = c->PreviousSibling())
      todo.push_back({c, copy});
  }
  return root->ToElement();
}

}  // namespace qv::codec
