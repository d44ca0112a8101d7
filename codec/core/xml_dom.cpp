/*
 * Builds, searches and edits a document's tree, with its nodes, attributes and strings all cut
 * from the document's arena. A new node starts unlinked; the Insert calls hang it into the tree,
 * and unlink, which moves and deletions share, takes it out by joining its neighbours. Values go
 * in through Document::assign, which overwrites in place or takes fresh arena memory, so a
 * replaced string or a deleted node still takes up room until the document is cleared or
 * destroyed. Attribute numbers are read by a plain digit loop first, and by sscanf when that
 * declines.
 */
#include "codec/core/xml_dom.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace qv::codec::dom {

namespace {

// Names compared as strcmp does, in place: they are short, and most are told
// apart by their first characters.
bool sameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  // Equal only when both stand on their NUL: "ced" against "cedx" stops at NUL against 'x'.
  return *a == *b;
}

}  // namespace

// ---- Arena -------------------------------------------------------------------

void* Arena::allocateInNewBlock(size_t size, size_t align) {
  // Blocks grow with the document, so that a large one takes few of them.
  if (blockSize_ < (1u << 20)) blockSize_ *= 2;
  // Padding takes at most align - 1 bytes, so with `align` added the allocate call below is sure
  // to fit and does not come back here. Doubling comes first, so a fresh arena starts with 32 KiB,
  // and the growth ends at 1 MiB; a larger request gets a block cut to its size.
  const size_t block = size + align > blockSize_ ? size + align : blockSize_;
  blocks_.push_back({std::unique_ptr<char[]>(new char[block]), block});
  // The rest of the previous block is given up, since allocate hands out from the newest block
  // alone.
  next_ = blocks_.back().memory.get();
  left_ = block;
  return allocate(size, align);
}

char* Arena::copy(const char* text, size_t size) {
  char* at = static_cast<char*>(allocate(size + 1, 1));
  // An empty copy may come with a null `text`, which memcpy must not be given even for zero bytes.
  if (size) std::memcpy(at, text, size);
  at[size] = '\0';
  return at;
}

void Arena::clear() {
  blockSize_ = 16 * 1024;
  if (blocks_.empty()) return;
  size_t largest = 0;
  for (size_t i = 1; i < blocks_.size(); ++i)
    if (blocks_[i].size > blocks_[largest].size) largest = i;
  // Taken out before the others are freed. Moving the block leaves its memory where it is, so
  // next_ stays valid when the block goes back into the list. Of blocks of 32, 64 and 128 KiB, the
  // last stays and is handed out again from its start.
  Block kept = std::move(blocks_[largest]);
  blocks_.clear();
  next_ = kept.memory.get();
  left_ = kept.size;
  blocks_.push_back(std::move(kept));
}

// ---- Attribute: tinyxml2's readings of a value -------------------------------

namespace {

// The numbers the tools write, read without sscanf (which reads them the
// same): an optional minus and at most `maxDigits` digits, nothing else.
template <class Number>
bool readPlainNumber(const char* text, int maxDigits, Number* value) {
  const char* p = text + (*text == '-');
  Number n = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // The limit keeps `n` from overflowing: nine digits reach 999999999, within an int, and
    // eighteen stay within an int64_t. Leading zeros count as digits too.
    if (++digits > maxDigits) return false;
    n = n * 10 + (*p - '0');
  }
  // Texts such as "-", "+5" or "12 " are declined with `value` untouched, and the caller turns to
  // sscanf.
  if (digits == 0 || *p != '\0') return false;
  *value = *text == '-' ? -n : n;
  return true;
}

// Leading white space is passed over because sscanf does so too. A sign is not: "-0x1F" counts as
// decimal, and "%d" reads it as 0.
bool startsHex(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  return text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

// Writes `value` only when a number was read, which IntAttribute relies on to keep its default.
// Through sscanf, "12abc" gives 12, "0xFF" gives 255 and "0xFFFFFFFF" gives -1.
bool XmlAttribute::QueryIntValue(int* value) const {
  const char* text = Value();
  if (readPlainNumber(text, 9, value)) return true;
  if (startsHex(text)) {
    unsigned v = 0;
    if (std::sscanf(text, "%x", &v) != 1) return false;
    *value = static_cast<int>(v);
    return true;
  }
  return std::sscanf(text, "%d", value) == 1;
}

bool XmlAttribute::QueryInt64Value(int64_t* value) const {
  const char* text = Value();
  if (readPlainNumber(text, 18, value)) return true;
  if (startsHex(text)) {
    unsigned long long v = 0;
    if (std::sscanf(text, "%llx", &v) != 1) return false;
    *value = static_cast<int64_t>(v);
    return true;
  }
  // Read into a long long of its own, because "%lld" needs exactly that type and int64_t may be
  // another one.
  long long v = 0;
  if (std::sscanf(text, "%lld", &v) != 1) return false;
  *value = static_cast<int64_t>(v);
  return true;
}

// ---- Node ---------------------------------------------------------------------

void Node::SetValue(const char* value) { document_->assign(value_, value); }

namespace {

// Nodes that are not elements never match; a null name matches any element.
bool named(const Node* n, const char* name) {
  const Element* e = n->ToElement();
  return e && (!name || sameName(e->Name(), name));
}

}  // namespace

Element* Node::FirstChildElement(const char* name) {
  for (Node* n = first_; n; n = n->next_)
    if (named(n, name)) return n->ToElement();
  return nullptr;
}
const Element* Node::FirstChildElement(const char* name) const {
  return const_cast<Node*>(this)->FirstChildElement(name);
}
Element* Node::LastChildElement(const char* name) {
  for (Node* n = last_; n; n = n->previous_)
    if (named(n, name)) return n->ToElement();
  return nullptr;
}
const Element* Node::LastChildElement(const char* name) const {
  return const_cast<Node*>(this)->LastChildElement(name);
}
Element* Node::NextSiblingElement(const char* name) {
  for (Node* n = next_; n; n = n->next_)
    if (named(n, name)) return n->ToElement();
  return nullptr;
}
const Element* Node::NextSiblingElement(const char* name) const {
  return const_cast<Node*>(this)->NextSiblingElement(name);
}
Element* Node::PreviousSiblingElement(const char* name) {
  for (Node* n = previous_; n; n = n->previous_)
    if (named(n, name)) return n->ToElement();
  return nullptr;
}
const Element* Node::PreviousSiblingElement(const char* name) const {
  return const_cast<Node*>(this)->PreviousSiblingElement(name);
}

// The child must be linked under this node, since a missing neighbour means that first_ or last_
// of this node has to move. Its own children stay attached, so a whole subtree can be moved.
void Node::unlink(Node* child) {
  if (child->previous_) child->previous_->next_ = child->next_;
  else first_ = child->next_;
  if (child->next_) child->next_->previous_ = child->previous_;
  else last_ = child->previous_;
  child->parent_ = child->previous_ = child->next_ = nullptr;
}

Node* Node::InsertEndChild(Node* node) {
  if (!node || node->document_ != document_) return nullptr;
  // Unlinking comes before last_ is read: the node may be the last child itself and would
  // otherwise become its own neighbour. It also clears next_, as the end of the list needs.
  if (node->parent_) node->parent_->unlink(node);
  node->parent_ = this;
  node->previous_ = last_;
  if (last_) last_->next_ = node;
  else first_ = node;
  last_ = node;
  return node;
}

Node* Node::InsertFirstChild(Node* node) {
  if (!node || node->document_ != document_) return nullptr;
  if (node->parent_) node->parent_->unlink(node);
  node->parent_ = this;
  node->next_ = first_;
  if (first_) first_->previous_ = node;
  else last_ = node;
  first_ = node;
  return node;
}

Node* Node::InsertAfterChild(Node* after, Node* node) {
  if (!node || !after || node->document_ != document_ || after->parent_ != this) return nullptr;
  if (after == node) return node;
  // Behind the last child, last_ has to move as well, which InsertEndChild does.
  if (!after->next_) return InsertEndChild(node);
  if (node->parent_) node->parent_->unlink(node);
  node->parent_ = this;
  node->previous_ = after;
  node->next_ = after->next_;
  after->next_->previous_ = node;
  after->next_ = node;
  return node;
}

Element* Node::InsertNewChildElement(const char* name) {
  Element* e = document_->NewElement(name);
  InsertEndChild(e);
  return e;
}

void Node::DeleteChild(Node* node) {
  // A node with another parent is left alone, as unlink would change the wrong list ends.
  if (node && node->parent_ == this) unlink(node);
}

void Node::DeleteChildren() {
  while (first_) unlink(first_);
}

Node* Node::DeepClone(Document* target) const {
  Node* copy = nullptr;
  switch (kind_) {
    case Kind::Document:
      return nullptr;
    case Kind::Element: {
      const Element* e = ToElement();
      Element* c = target->NewElement(e->Name());
      // SetAttribute appends each new name, so the copy keeps the order of the attributes.
      for (const dom::XmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
        c->SetAttribute(a->Name(), a->Value());
      copy = c;
      break;
    }
    case Kind::Text: {
      Text* t = target->NewText(Value());
      t->SetCData(ToText()->CData());
      t->SetCutAtNul(ToText()->CutAtNul());
      copy = t;
      break;
    }
    default:
      copy = target->newNode(kind_, Value());
      break;
  }
  // Recursion goes as deep as the tree is nested.
  for (const Node* child = first_; child; child = child->next_)
    copy->InsertEndChild(child->DeepClone(target));
  return copy;
}

// ---- Element --------------------------------------------------------------------

const XmlAttribute* Element::FindAttribute(const char* name) const {
  for (const dom::XmlAttribute* a = firstAttribute_; a; a = a->next_)
    if (sameName(a->name_, name)) return a;
  return nullptr;
}

const char* Element::Attribute(const char* name, const char* value) const {
  const dom::XmlAttribute* a = FindAttribute(name);
  if (!a) return nullptr;
  if (!value || std::strcmp(a->Value(), value) == 0) return a->Value();
  return nullptr;
}

int Element::IntAttribute(const char* name, int defaultValue) const {
  int value = defaultValue;
  if (const dom::XmlAttribute* a = FindAttribute(name)) a->QueryIntValue(&value);
  return value;
}

int64_t Element::Int64Attribute(const char* name, int64_t defaultValue) const {
  int64_t value = defaultValue;
  if (const dom::XmlAttribute* a = FindAttribute(name)) a->QueryInt64Value(&value);
  return value;
}

dom::XmlAttribute* Element::attributeFor(const char* name) {
  for (dom::XmlAttribute* a = firstAttribute_; a; a = a->next_)
    if (sameName(a->name_, name)) return a;
  dom::XmlAttribute* a = document_->newAttribute();
  // The name is copied, so the caller's string need not outlive the call. The value stays unset,
  // read as "", until SetAttribute assigns it.
  a->name_ = document_->keep(name);
  if (lastAttribute_) lastAttribute_->next_ = a;
  else firstAttribute_ = a;
  lastAttribute_ = a;
  return a;
}

void Element::SetAttribute(const char* name, const char* value) {
  document_->assign(attributeFor(name)->value_, value);
}

// Numbers as tinyxml2 writes them.
void Element::SetAttribute(const char* name, int value) {
  // The temporary string lives until the call returns, by which time assign has copied its
  // characters.
  SetAttribute(name, std::to_string(value).c_str());
}
void Element::SetAttribute(const char* name, unsigned value) {
  SetAttribute(name, std::to_string(value).c_str());
}
void Element::SetAttribute(const char* name, int64_t value) {
  SetAttribute(name, std::to_string(value).c_str());
}
void Element::SetAttribute(const char* name, uint64_t value) {
  SetAttribute(name, std::to_string(value).c_str());
}
void Element::SetAttribute(const char* name, bool value) {
  SetAttribute(name, value ? "true" : "false");
}

void Element::DeleteAttribute(const char* name) {
  dom::XmlAttribute* before = nullptr;
  for (dom::XmlAttribute* a = firstAttribute_; a; before = a, a = a->next_) {
    if (!sameName(a->name_, name)) continue;
    if (before) before->next_ = a->next_;
    else firstAttribute_ = a->next_;
    // If lastAttribute_ stayed on the removed attribute, the next new one would be chained behind
    // it and lost to every search.
    if (lastAttribute_ == a) lastAttribute_ = before;
    return;
  }
}

const char* Element::GetText() const {
  const Node* first = FirstChild();
  return first && first->ToText() ? first->Value() : nullptr;
}

void Element::SetText(const char* text) {
  // The text node is reused, so its CData and CutAtNul marks stay as they were.
  if (Node* first = FirstChild(); first && first->ToText()) {
    first->SetValue(text);
    return;
  }
  InsertFirstChild(document_->NewText(text));
}

void Element::SetText(int value) { SetText(std::to_string(value).c_str()); }

void Element::SetText(int64_t value) { SetText(std::to_string(value).c_str()); }

// ---- Document ---------------------------------------------------------------------

char* Document::keep(const char* text) { return arena_.copy(text, std::strlen(text)); }

void Document::assign(OwnedText& to, const char* text) {
  if (!text) text = "";
  const size_t size = std::strlen(text);
  // `room` is not lowered for a shorter text: a value made as "123" takes "7" and later "456" in
  // place, while "1234" needs a new copy. memmove allows `text` to point into the very string
  // being replaced.
  if (to.text && size <= to.room) {
    std::memmove(to.text, text, size + 1);
    return;
  }
  to.text = arena_.copy(text, size);
  to.room = static_cast<uint32_t>(size);
}

Element* Document::NewElement(const char* name) {
  Element* e = make<Element>();
  assign(e->value_, name);
  return e;
}

Text* Document::NewText(const char* text) {
  Text* t = make<Text>();
  assign(t->value_, text);
  return t;
}

Node* Document::newNode(Kind kind, const char* text) {
  // Nothing runs the destructor of a node placed in the arena, so a node type must not own memory
  // or other resources itself.
  Node* n = new (arena_.allocate(sizeof(Node), alignof(Node))) Node(kind, this);
  assign(n->value_, text);
  return n;
}

Node* Document::NewComment(const char* text) { return newNode(Kind::Comment, text); }
Node* Document::NewDeclaration(const char* text) { return newNode(Kind::Declaration, text); }
Node* Document::NewUnknown(const char* text) { return newNode(Kind::Unknown, text); }

void Document::Clear() {
  // From here on, pointers to this document's nodes, names and values must no longer be used.
  first_ = last_ = nullptr;
  bom_ = false;
  arena_.clear();
}

}  // namespace qv::codec::dom
