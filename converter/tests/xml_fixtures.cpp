#include "converter/tests/xml_fixtures.hpp"

#include <gtest/gtest.h>

namespace qv::conv::test {

std::unique_ptr<TiXmlDocument> parseXml(const std::string& xml) {
  auto doc = std::make_unique<TiXmlDocument>();
  TiXmlBase::SetCondenseWhiteSpace(false);
  doc->Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  EXPECT_FALSE(doc->Error()) << doc->ErrorDesc() << " in " << xml;
  return doc;
}

std::string compact(const TiXmlNode& node) {
  TiXmlPrinter printer;
  printer.SetStreamPrinting();
  node.Accept(&printer);
  return printer.Str();
}

std::string compactChildren(const TiXmlElement& element) {
  std::string out;
  for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling())
    out += compact(*child);
  return out;
}

}  // namespace qv::conv::test
