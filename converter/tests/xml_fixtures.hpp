#pragma once
// Small XML fixtures for the converter tests: documents from text, and
// elements printed on one line so that expectations read as the XML they are.
#include <tinyxml.h>

#include <memory>
#include <string>

namespace qv::conv::test {

// Parses `xml` as the converter loads files; fails the test when it cannot.
std::unique_ptr<TiXmlDocument> parseXml(const std::string& xml);
// The element and its subtree without line breaks or indentation.
std::string compact(const TiXmlNode& node);
// The element's children printed compactly one after the other.
std::string compactChildren(const TiXmlElement& element);

}  // namespace qv::conv::test
