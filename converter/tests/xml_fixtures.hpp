#pragma once
// Small XML fixtures for the converter tests: documents from text, and
// elements printed on one line so that expectations read as the XML they are.
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace qv::conv::test {

// Parses `xml` as the converter loads files; fails the test when it cannot.
std::unique_ptr<tinyxml2::XMLDocument> parseXml(const std::string& xml);
// The node and its subtree without line breaks or indentation.
std::string compact(const tinyxml2::XMLNode& node);
// The element's children printed compactly one after the other.
std::string compactChildren(const tinyxml2::XMLElement& element);

}  // namespace qv::conv::test
