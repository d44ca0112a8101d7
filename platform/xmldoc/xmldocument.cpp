/*
 * Pairs a tinyxml2 element pointer with its owning document, so that an edit made through a node
 * sets that document's modified flag. Loading clears the flag, createNew() sets it, and the
 * destructor reads it to decide on a last save. Nodes own nothing: the elements belong to the
 * tinyxml2 document, so a node must not be used after a new load, a createNew() or the release of
 * its document. A null node answers reads with empty results and ignores edits.
 */
#include "platform/xmldoc/xmldocument.hpp"

#include <tinyxml2.h>

#include <cstdio>

#include "platform/atomicfile.hpp"

namespace qv {
namespace {

void touch(XmlDocument* doc) {
  if (doc) doc->markModified();
}

// Searches below `from`, not `from` itself. A child is compared before its own subtree, and that
// subtree before the next sibling, which gives document order. The recursion goes as deep as the
// elements are nested.
XmlNode findDepthFirst(XmlDocument* doc, tinyxml2::XMLElement* from, const std::string& name) {
  for (auto* c = from->FirstChildElement(); c; c = c->NextSiblingElement()) {
    if (name == c->Name()) return {doc, c};
    XmlNode below = findDepthFirst(doc, c, name);
    if (below) return below;
  }
  return {};
}

}  // namespace

std::string XmlNode::nodeName() const { return el_ ? el_->Name() : std::string(); }

std::string XmlNode::text() const {
  if (!el_) return {};
  // GetText() gives null for an element without leading text, and a std::string must not be built
  // from a null pointer.
  const char* t = el_->GetText();
  return t ? t : std::string();
}

void XmlNode::setText(const std::string& text) {
  if (!el_) return;
  el_->SetText(text.c_str());
  touch(doc_);
}

std::optional<std::string> XmlNode::attribute(const std::string& name) const {
  if (!el_) return std::nullopt;
  const char* v = el_->Attribute(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

bool XmlNode::hasAttribute(const std::string& name) const {
  return el_ && el_->Attribute(name.c_str()) != nullptr;
}

void XmlNode::setAttribute(const std::string& name, const std::string& value) {
  if (!el_) return;
  el_->SetAttribute(name.c_str(), value.c_str());
  touch(doc_);
}

void XmlNode::removeAttribute(const std::string& name) {
  // Removing an absent attribute leaves the modified flag alone, so it causes no auto-save.
  if (!el_ || !el_->Attribute(name.c_str())) return;
  el_->DeleteAttribute(name.c_str());
  touch(doc_);
}

XmlNode XmlNode::parentNode() const {
  if (!el_ || !el_->Parent()) return {};
  // The root's parent is the tinyxml2 document itself, for which ToElement() gives null; the root
  // therefore has a null parent node.
  return {doc_, el_->Parent()->ToElement()};
}

std::vector<XmlNode> XmlNode::childNodes() const {
  std::vector<XmlNode> out;
  if (!el_) return out;
  for (auto* c = el_->FirstChildElement(); c; c = c->NextSiblingElement())
    out.emplace_back(doc_, c);
  return out;
}

XmlNode XmlNode::firstChild() const {
  return el_ ? XmlNode(doc_, el_->FirstChildElement()) : XmlNode();
}

XmlNode XmlNode::nextSibling() const {
  return el_ ? XmlNode(doc_, el_->NextSiblingElement()) : XmlNode();
}

XmlNode XmlNode::previousSibling() const {
  return el_ ? XmlNode(doc_, el_->PreviousSiblingElement()) : XmlNode();
}

XmlNode XmlNode::childNode(const std::string& name) const {
  return el_ ? XmlNode(doc_, el_->FirstChildElement(name.c_str())) : XmlNode();
}

XmlNode XmlNode::findNode(const std::string& name) const {
  return el_ ? findDepthFirst(doc_, el_, name) : XmlNode();
}

XmlNode XmlNode::addChild(const std::string& name) {
  if (!el_) return {};
  touch(doc_);
  return {doc_, el_->InsertNewChildElement(name.c_str())};
}

void XmlNode::removeChild(XmlNode child) {
  // A grandchild or an element of another document is refused, because DeleteChild() expects a
  // direct child. Afterwards other nodes for the child or its descendants must not be used.
  if (!el_ || !child.el_ || child.el_->Parent() != el_) return;
  el_->DeleteChild(child.el_);
  touch(doc_);
}

XmlDocument::XmlDocument() : doc_(std::make_unique<tinyxml2::XMLDocument>()) {}

XmlDocument::~XmlDocument() {
  if (autoSave_ && modified_ && !fileName_.empty()) save();
}

bool XmlDocument::loadFromFile(const std::string& path, std::string* error) {
  doc_->Clear();
  // Reset before parsing, so that after a failed load the destructor does not auto-save the
  // emptied document over the file.
  modified_ = false;
  if (doc_->LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
    if (error) *error = doc_->ErrorStr();
    doc_->Clear();
    return false;
  }
  if (!doc_->RootElement()) {
    if (error) *error = "No document element in " + path;
    return false;
  }
  fileName_ = path;
  return true;
}

bool XmlDocument::loadFromText(const std::string& text, std::string* error) {
  doc_->Clear();
  modified_ = false;
  if (doc_->Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
    if (error) *error = doc_->ErrorStr();
    doc_->Clear();
    return false;
  }
  return true;
}

void XmlDocument::createNew(const std::string& rootName) {
  doc_->Clear();
  doc_->InsertEndChild(doc_->NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  doc_->InsertEndChild(doc_->NewElement(rootName.c_str()));
  modified_ = true;
}

std::string XmlDocument::toText() const {
  tinyxml2::XMLPrinter printer;  // indents by four blanks
  doc_->Print(&printer);
  return printer.CStr();
}

bool XmlDocument::save(const std::string& path) {
  const std::string& target = path.empty() ? fileName_ : path;
  if (target.empty()) return false;
  if (!writeFileAtomic(target, toText())) return false;
  // A copy written to another path keeps the flag set, since the document's own file still lacks
  // the changes.
  if (target == fileName_) modified_ = false;
  return true;
}

XmlNode XmlDocument::documentElement() { return {this, doc_->RootElement()}; }

XmlNode XmlDocument::findNode(const std::string& name) {
  XmlNode root = documentElement();
  if (!root) return {};
  // The root is compared here because the node's search starts below it.
  if (root.nodeName() == name) return root;
  return root.findNode(name);
}

}  // namespace qv
