#include "converter/tests/xml_fixtures.hpp"

#include <gtest/gtest.h>

#include "codec/core/split_files.hpp"

namespace qv::conv::test {

std::unique_ptr<tinyxml2::XMLDocument> parseXml(const std::string& xml) {
  auto doc = codec::makeDocument();
  EXPECT_EQ(doc->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << doc->ErrorStr() << " in " << xml;
  return doc;
}

std::string compact(const tinyxml2::XMLNode& node) {
  tinyxml2::XMLPrinter printer(nullptr, true);
  node.Accept(&printer);
  return printer.CStr();
}

std::string compactChildren(const tinyxml2::XMLElement& element) {
  std::string out;
  for (const tinyxml2::XMLNode* child = element.FirstChild(); child; child = child->NextSibling())
    out += compact(*child);
  return out;
}

}  // namespace qv::conv::test
