#pragma once
// The workbench's XML document: a thin wrapper over tinyxml2 with the
// behaviour the workbench relies on: indented output (four blanks), absent
// attributes read as null, and an optional save of a changed document when
// it is released.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace qv {

class XmlDocument;

// An element of a document; a null node stands for "nothing".
class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(XmlDocument* doc, tinyxml2::XMLElement* element) : doc_(doc), el_(element) {}

  bool isNull() const { return el_ == nullptr; }
  explicit operator bool() const { return el_ != nullptr; }
  bool operator==(const XmlNode& o) const { return el_ == o.el_; }

  std::string nodeName() const;
  std::string text() const;
  void setText(const std::string& text);

  // Null when the attribute is absent.
  std::optional<std::string> attribute(const std::string& name) const;
  bool hasAttribute(const std::string& name) const;
  void setAttribute(const std::string& name, const std::string& value);
  void removeAttribute(const std::string& name);

  XmlNode parentNode() const;
  std::vector<XmlNode> childNodes() const;
  XmlNode firstChild() const;
  XmlNode nextSibling() const;
  XmlNode previousSibling() const;
  // The first child element of that name.
  XmlNode childNode(const std::string& name) const;
  // The first descendant element of that name, depth first in document order.
  XmlNode findNode(const std::string& name) const;
  XmlNode addChild(const std::string& name);
  void removeChild(XmlNode child);

  tinyxml2::XMLElement* raw() const { return el_; }
  XmlDocument* document() const { return doc_; }

 private:
  XmlDocument* doc_ = nullptr;
  tinyxml2::XMLElement* el_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Loads a file; on failure answers false and sets `error`.
  bool loadFromFile(const std::string& path, std::string* error = nullptr);
  bool loadFromText(const std::string& text, std::string* error = nullptr);
  // A new document: declaration version "1.0", encoding "UTF-8", one root.
  void createNew(const std::string& rootName);

  // Writes the document indented (four blanks) through a temporary file.
  // An empty path saves to the document's own file name.
  bool save(const std::string& path = {});
  std::string toText() const;

  XmlNode documentElement();
  // The first element of that name anywhere in the document.
  XmlNode findNode(const std::string& name);

  const std::string& fileName() const { return fileName_; }
  void setFileName(const std::string& path) { fileName_ = path; }
  // A changed document with auto-save on writes itself back when released.
  void setAutoSave(bool on) { autoSave_ = on; }
  bool modified() const { return modified_; }
  void markModified() { modified_ = true; }

  tinyxml2::XMLDocument& raw() { return *doc_; }

 private:
  std::unique_ptr<tinyxml2::XMLDocument> doc_;
  std::string fileName_;
  bool autoSave_ = false;
  bool modified_ = false;
};

using XmlDocumentPtr = std::shared_ptr<XmlDocument>;

}  // namespace qv
