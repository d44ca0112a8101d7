/*
 * Parses XML text for the converter tests and prints trees on one line, so that results can be
 * compared as strings. To print a node of the converter's tree, libraryCopy rebuilds it in a
 * tinyxml2 document and that library's compact printer writes it. A text that does not parse is
 * reported with EXPECT, so the test is marked as failed but goes on with the document returned.
 */
#include "converter/tests/xml_fixtures.hpp"

#include <gtest/gtest.h>

#include "codec/core/split_files.hpp"

namespace qv::conv::test {
namespace {

// The node's elements and texts in a tinyxml2 document, for its compact printer.
tinyxml2::XMLNode* libraryCopy(const XMLNode& node, tinyxml2::XMLDocument& doc) {
  if (const codec::dom::Text* text = node.ToText()) {
    tinyxml2::XMLText* copy = doc.NewText(text->Value());
    copy->SetCData(text->CData());
    return copy;
  }
  const XMLElement* element = node.ToElement();
  if (!element) return doc.NewComment(node.Value() ? node.Value() : "");
  tinyxml2::XMLElement* copy = doc.NewElement(element->Name());
  for (const codec::dom::XmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
    copy->SetAttribute(a->Name(), a->Value());
  for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling())
    copy->InsertEndChild(libraryCopy(*child, doc));
  return copy;
}

}  // namespace

std::unique_ptr<XMLDocument> parseXml(const std::string& xml) {
  auto doc = std::make_unique<XMLDocument>();
  EXPECT_TRUE(doc->Parse(xml)) << "cannot parse " << xml;
  return doc;
}

std::string compact(const XMLNode& node) {
  tinyxml2::XMLDocument doc;
  // The local document owns the copy, so the text is made before it goes out of scope.
  return compact(*doc.InsertEndChild(libraryCopy(node, doc)));
}

std::string compactChildren(const XMLElement& element) {
  std::string out;
  for (const XMLNode* child = element.FirstChild(); child; child = child->NextSibling())
    out += compact(*child);
  return out;
}

const XMLElement* descendant(const XMLElement* from, std::initializer_list<const char*> path) {
  // Once a name is not found, from stays null and the remaining names are passed over.
  for (const char* name : path) from = from ? from->FirstChildElement(name) : nullptr;
  return from;
}

std::unique_ptr<tinyxml2::XMLDocument> parseLibraryXml(const std::string& xml) {
  auto doc = codec::makeDocument();
  EXPECT_EQ(doc->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << doc->ErrorStr() << " in " << xml;
  return doc;
}

std::string compact(const tinyxml2::XMLNode& node) {
  tinyxml2::XMLPrinter printer(nullptr, true);
  node.Accept(&printer);
  return printer.CStr();
}

}  // namespace qv::conv::test
