#pragma once
// Small XML fixtures for the converter tests: documents from text, and
// elements printed on one line so that expectations read as the XML they are.
#include <tinyxml2.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "codec/core/xml_dom.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv::test {

// Parses `xml` as the converter loads files; fails the test when it cannot.
std::unique_ptr<XMLDocument> parseXml(const std::string& xml);
// The node and its subtree without line breaks or indentation, as tinyxml2's
// compact printer writes it.
std::string compact(const XMLNode& node);
// The element's children printed compactly one after the other.
std::string compactChildren(const XMLElement& element);
// The element reached from `from` by the child names in turn (nullptr: the
// first child element, whatever its name); nullptr when one is missing.
const XMLElement* descendant(const XMLElement* from, std::initializer_list<const char*> path);

// The same in the library's tree (tinyxml2): a file list, as the converter
// reads the lists, or a file a tool wrote, read by another parser than ours.
std::unique_ptr<tinyxml2::XMLDocument> parseLibraryXml(const std::string& xml);
// A node of the library's tree printed compactly.
std::string compact(const tinyxml2::XMLNode& node);

}  // namespace qv::conv::test
