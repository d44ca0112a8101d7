#pragma once
// The documents the decoders work on: the decoded file and its split files.
//
// A light tree of our own with the element interface of tinyxml2 (the same
// names and meanings: FirstChildElement, SetAttribute, GetText ...), so that
// the rules read as they were written. What differs is underneath: every
// node, name and value of a document lives in one arena that is given back
// whole with the document, a parsed document keeps its names and texts in
// the text it was read from, and nothing is allocated per attribute. The
// call events of a large file go through such a document a thousand at a
// time, several times over (read, decoded, numbered, printed); with a
// general-purpose library that cost more than everything else in the run.
//
// A document is read as tinyxml2 reads it (entities processed, white space
// kept): texts of the form the tools print are parsed here, anything else
// (comments, declarations, CDATA, character references, carriage returns ...)
// is parsed by tinyxml2 and its tree taken over, so what a document holds
// never depends on which way it was read. Printing follows tinyxml2's printer
// (xml_dom_print.cpp).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qv::codec::dom {

class Document;
class Element;
class Parser;
class Text;

// Bounds the text way keeps to (a text beyond them is not taken, and the
// caller checks it before the library reads it): nesting of open elements,
// attributes of an element.
struct ParseLimits {
  int depth = 1 << 30;
  int attributes = 1 << 30;
};

// The memory of one document: blocks handed out front to back, freed together.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  void* allocate(size_t size, size_t align = alignof(std::max_align_t)) {
    const size_t pad = static_cast<size_t>(0 - reinterpret_cast<uintptr_t>(next_)) & (align - 1);
    if (pad + size > left_) return allocateInNewBlock(size, align);
    char* at = next_ + pad;
    next_ = at + size;
    left_ -= pad + size;
    return at;
  }
  // A NUL-terminated copy of `size` characters.
  char* copy(const char* text, size_t size);
  // Gives everything back; the largest block stays for the next document
  // (the split files of a run are read one after the other, alike in size).
  void clear();

 private:
  void* allocateInNewBlock(size_t size, size_t align);
  struct Block {
    std::unique_ptr<char[]> memory;
    size_t size;
  };
  std::vector<Block> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t blockSize_ = 16 * 1024;
};

// A text the document owns, changed in place while it fits.
struct OwnedText {
  char* text = nullptr;
  uint32_t room = 0;  // characters it can hold besides its NUL; 0: not to be written
  const char* get() const { return text ? text : ""; }
};

class XmlAttribute {
 public:
  const char* Name() const { return name_; }
  const char* Value() const { return value_.get(); }
  const XmlAttribute* Next() const { return next_; }
  // tinyxml2's readings of a value (sscanf: "%d", or "%x" after "0x").
  bool QueryIntValue(int* value) const;
  bool QueryInt64Value(int64_t* value) const;
  int IntValue() const {
    int i = 0;
    QueryIntValue(&i);
    return i;
  }

 private:
  friend class Element;
  friend class Document;
  friend class Parser;
  const char* name_ = nullptr;
  OwnedText value_;
  XmlAttribute* next_ = nullptr;
};

class Node {
 public:
  enum class Kind : uint8_t { Document, Element, Text, Comment, Declaration, Unknown };
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Kind kind() const { return kind_; }
  Element* ToElement();
  const Element* ToElement() const;
  Text* ToText();
  const Text* ToText() const;
  Document* ToDocument();
  const Document* ToDocument() const;

  // An element's name, a text's characters, a comment's content; null for the document.
  const char* Value() const { return kind_ == Kind::Document ? nullptr : value_.get(); }
  void SetValue(const char* value);

  Document* GetDocument() { return document_; }
  const Document* GetDocument() const { return document_; }
  Node* Parent() { return parent_; }
  const Node* Parent() const { return parent_; }
  Node* FirstChild() { return first_; }
  const Node* FirstChild() const { return first_; }
  Node* LastChild() { return last_; }
  const Node* LastChild() const { return last_; }
  Node* NextSibling() { return next_; }
  const Node* NextSibling() const { return next_; }
  Node* PreviousSibling() { return previous_; }
  const Node* PreviousSibling() const { return previous_; }
  bool NoChildren() const { return first_ == nullptr; }

  // The first (last, next, previous) element, of that name when one is given.
  Element* FirstChildElement(const char* name = nullptr);
  const Element* FirstChildElement(const char* name = nullptr) const;
  Element* LastChildElement(const char* name = nullptr);
  const Element* LastChildElement(const char* name = nullptr) const;
  Element* NextSiblingElement(const char* name = nullptr);
  const Element* NextSiblingElement(const char* name = nullptr) const;
  Element* PreviousSiblingElement(const char* name = nullptr);
  const Element* PreviousSiblingElement(const char* name = nullptr) const;

  // A node of this document put in place; one linked elsewhere is moved.
  // Null (and nothing done) for a node of another document.
  Node* InsertEndChild(Node* node);
  Node* InsertFirstChild(Node* node);
  // After `after`, which must be a child of this node (else null).
  Node* InsertAfterChild(Node* after, Node* node);
  Element* InsertNewChildElement(const char* name);
  // Unlinks the child; its memory goes with the document's.
  void DeleteChild(Node* node);
  void DeleteChildren();
  // A copy of this node and everything below it, in `target`, not yet linked.
  Node* DeepClone(Document* target) const;

 protected:
  Node(Kind kind, Document* document) : kind_(kind), document_(document) {}
  ~Node() = default;
  void unlink(Node* child);
  friend class Document;
  friend class Element;
  friend class Parser;

  Kind kind_;
  Document* document_;
  Node* parent_ = nullptr;
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* previous_ = nullptr;
  Node* next_ = nullptr;
  OwnedText value_;
};

class Element : public Node {
 public:
  const char* Name() const { return value_.get(); }
  void SetName(const char* name) { SetValue(name); }

  const XmlAttribute* FirstAttribute() const { return firstAttribute_; }
  const XmlAttribute* FindAttribute(const char* name) const;
  // The value; null when there is no such attribute (or, with `value`, when
  // it holds another).
  const char* Attribute(const char* name, const char* value = nullptr) const;
  int IntAttribute(const char* name, int defaultValue = 0) const;
  int64_t Int64Attribute(const char* name, int64_t defaultValue = 0) const;
  // Sets the value, in place when the attribute is there, else as the last one.
  void SetAttribute(const char* name, const char* value);
  void SetAttribute(const char* name, int value);
  void SetAttribute(const char* name, unsigned value);
  void SetAttribute(const char* name, int64_t value);
  void SetAttribute(const char* name, uint64_t value);
  void SetAttribute(const char* name, bool value);
  void DeleteAttribute(const char* name);

  // The first child's text when the first child is a text, else null.
  const char* GetText() const;
  // Sets the first child's text, or puts a text first.
  void SetText(const char* text);
  void SetText(int value);
  void SetText(int64_t value);

 private:
  friend class Document;
  friend class Parser;
  explicit Element(Document* document) : Node(Kind::Element, document) {}
  // The attribute of that name, made as the last one when there is none.
  dom::XmlAttribute* attributeFor(const char* name);
  dom::XmlAttribute* firstAttribute_ = nullptr;
  dom::XmlAttribute* lastAttribute_ = nullptr;
};

class Text : public Node {
 public:
  bool CData() const { return cdata_; }
  void SetCData(bool cdata) { cdata_ = cdata; }
  // A copy of a text that held a NUL character (from a tree whose texts can
  // hold one) ends there, and says so: the encoder refuses such a value.
  bool CutAtNul() const { return cutAtNul_; }
  void SetCutAtNul(bool cut) { cutAtNul_ = cut; }

 private:
  friend class Document;
  explicit Text(Document* document) : Node(Kind::Text, document) {}
  bool cdata_ = false;
  bool cutAtNul_ = false;
};

class Document : public Node {
 public:
  Document() : Node(Kind::Document, this) {}
  ~Document() = default;

  Element* RootElement() { return FirstChildElement(); }
  const Element* RootElement() const { return FirstChildElement(); }
  Element* NewElement(const char* name);
  Text* NewText(const char* text);
  Node* NewComment(const char* text);
  Node* NewDeclaration(const char* text);
  Node* NewUnknown(const char* text);
  // Empties the document and gives its memory back.
  void Clear();

  // Reads a text as tinyxml2 reads it (entities processed, white space
  // kept); false, with the document empty, when tinyxml2 would refuse it.
  bool Parse(const char* text, size_t size);
  bool Parse(const std::string& text) { return Parse(text.data(), text.size()); }
  bool Parse(const char* text) { return Parse(text, std::strlen(text)); }
  // The same for a file; false also when it cannot be read.
  bool LoadFile(const std::string& path);
  // Parse's two ways, for a caller that checks a text before the library
  // reads it: the text way, false (and the document empty) for a text it does
  // not take or one beyond `limits`; the library's way.
  bool ParseOwnWay(const char* text, size_t size, const ParseLimits& limits = {});
  bool ParseWithLibrary(const char* text, size_t size);
  // Whether the last Parse took the text way (for the tests).
  bool parsedFast() const { return parsedFast_; }
  bool HasBOM() const { return bom_; }
  void SetBOM(bool bom) { bom_ = bom; }

  // A NUL-terminated copy in the document's memory.
  char* keep(const char* text, size_t size) { return arena_.copy(text, size); }
  char* keep(const char* text);
  // Sets an owned text: in place when it fits, else in new memory.
  void assign(OwnedText& to, const char* text);

 private:
  friend class Node;
  friend class Element;
  friend class Parser;
  template <class T>
  T* make() {
    return new (arena_.allocate(sizeof(T), alignof(T))) T(this);
  }
  dom::XmlAttribute* newAttribute() {
    return new (arena_.allocate(sizeof(dom::XmlAttribute), alignof(dom::XmlAttribute)))
        dom::XmlAttribute;
  }
  Node* newNode(Kind kind, const char* text);
  bool takeOverLibraryParse(const char* text, size_t size);

  Arena arena_;
  bool bom_ = false;
  bool parsedFast_ = false;
};

inline Element* Node::ToElement() {
  return kind_ == Kind::Element ? static_cast<Element*>(this) : nullptr;
}
inline const Element* Node::ToElement() const {
  return kind_ == Kind::Element ? static_cast<const Element*>(this) : nullptr;
}
inline Text* Node::ToText() { return kind_ == Kind::Text ? static_cast<Text*>(this) : nullptr; }
inline const Text* Node::ToText() const {
  return kind_ == Kind::Text ? static_cast<const Text*>(this) : nullptr;
}
inline Document* Node::ToDocument() {
  return kind_ == Kind::Document ? static_cast<Document*>(this) : nullptr;
}
inline const Document* Node::ToDocument() const {
  return kind_ == Kind::Document ? static_cast<const Document*>(this) : nullptr;
}

}  // namespace qv::codec::dom
