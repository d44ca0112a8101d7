// Reading a document: texts of the form the tools and the workbench print
// are parsed here, in place in the document's own copy of the text; for
// anything else tinyxml2 parses the text and its tree is taken over. The
// text way takes only what tinyxml2 is sure to read the same way (with
// entities processed and white space kept):
//   - start tags "<name>", "<name/>", with attributes ' name="value"' after
//     one or more blanks; names of ASCII letters, digits, '_', ':', '.', '-';
//   - end tags "</name>" that close the open element;
//   - texts and attribute values whose every '&' starts one of the five
//     named entities, and no '<' in a value;
//   - blanks, tabs and line feeds between them; no carriage return, NUL,
//     vertical tab or form feed anywhere, no byte order mark;
//   - one root element and nothing but white space around it.
// As in tinyxml2, white space before a tag is dropped and white space before
// a text is part of the text; a repeated attribute is refused.
#include <tinyxml2.h>

#include <array>
#include <cstring>
#include <vector>

#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_indentation.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec::dom {
namespace {

enum : unsigned char { kNameStart = 1, kNameChar = 2, kSpace = 4, kRefused = 8 };

const std::array<unsigned char, 256> kClass = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kNameStart | kNameChar;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kNameStart | kNameChar;
  t['_'] = t[':'] = kNameStart | kNameChar;
  for (int c = '0'; c <= '9'; ++c) t[c] = kNameChar;
  t['.'] = t['-'] = kNameChar;
  t[' '] = t['\t'] = t['\n'] = kSpace;
  t['\r'] = t['\v'] = t['\f'] = t['\0'] = kRefused;
  return t;
}();

bool is(char c, unsigned char what) { return kClass[static_cast<unsigned char>(c)] & what; }

// The named entity at `p` ('&') decoded into `out`; false for anything else.
bool decodeEntity(const char*& p, char*& out) {
  struct Entity {
    const char* pattern;
    size_t length;
    char value;
  };
  static const Entity kEntities[] = {
      {"quot;", 5, '"'}, {"amp;", 4, '&'}, {"apos;", 5, '\''}, {"lt;", 3, '<'}, {"gt;", 3, '>'}};
  for (const Entity& e : kEntities) {
    if (std::strncmp(p + 1, e.pattern, e.length) == 0) {
      *out++ = e.value;
      p += e.length + 1;
      return true;
    }
  }
  return false;
}

// Decodes the entities of [start, end) in place and ends the text with a NUL;
// false when an '&' starts no named entity.
bool finishText(char* start, char* end) {
  char* amp = static_cast<char*>(std::memchr(start, '&', static_cast<size_t>(end - start)));
  if (!amp) {
    *end = '\0';
    return true;
  }
  const char* p = amp;
  char* out = amp;
  while (p < end) {
    if (*p == '&') {
      if (!decodeEntity(p, out)) return false;
    } else {
      *out++ = *p++;
    }
  }
  *out = '\0';
  return true;
}

}  // namespace

// The text way over the document's copy of the text (NUL-terminated).
class Parser {
 public:
  Parser(Document& doc, char* text, size_t size, const ParseLimits& limits)
      : doc_(doc), p_(text), end_(text + size), limits_(limits) {
    open_.reserve(32);
  }

  bool run() {
    // What tinyxml2 reads in ways of its own: carriage returns (its line-end
    // rules), a NUL (the end of its text), a byte order mark.
    const size_t size = static_cast<size_t>(end_ - p_);
    if (std::memchr(p_, '\r', size) || std::strlen(p_) != size) return false;
    if (size > 0 && static_cast<unsigned char>(*p_) == 0xEF) return false;
    while (p_ < end_) {
      if (tagAfterText_) {
        // The text ended at a '<' it has overwritten; p_ is past it.
        tagAfterText_ = false;
        if (!tag()) return false;
        continue;
      }
      char* const run = p_;
      // Indentation is most of the white space: skipped eight blanks at a time.
      while (end_ - p_ >= 8 && std::memcmp(p_, "        ", 8) == 0) p_ += 8;
      while (p_ < end_ && is(*p_, kSpace)) ++p_;
      if (p_ == end_) break;
      if (*p_ == '<') {
        ++p_;
        if (!tag()) return false;
      } else if (!text(run)) {
        return false;
      }
    }
    return sawRoot_ && open_.empty();
  }

 private:
  Node* parent() { return open_.empty() ? static_cast<Node*>(&doc_) : open_.back(); }

  bool tag() { return *p_ == '/' ? endTag() : startTag(); }

  // From the white space before it up to the next '<'.
  bool text(char* run) {
    if (open_.empty()) return false;
    char* lt = static_cast<char*>(std::memchr(p_, '<', static_cast<size_t>(end_ - p_)));
    if (!lt) return false;
    for (const char* q = p_; q < lt; ++q)
      if (is(*q, kRefused)) return false;
    Text* t = doc_.make<Text>();
    t->value_.text = run;
    t->value_.room = static_cast<uint32_t>(lt - run);
    if (!finishText(run, lt)) return false;  // its NUL goes over the '<'
    parent()->InsertEndChild(t);
    p_ = lt + 1;
    tagAfterText_ = true;
    return true;
  }

  bool startTag() {
    if (!is(*p_, kNameStart)) return false;  // "<!", "<?", "< name" ...
    if (open_.empty() && sawRoot_) return false;
    char* const name = p_;
    while (is(*p_, kNameChar)) ++p_;
    Element* e = doc_.make<Element>();
    e->value_.text = name;
    e->value_.room = static_cast<uint32_t>(p_ - name);
    // The name ends with a NUL where it ends; the character there is kept.
    char next = *p_;
    *p_ = '\0';
    int attributes = 0;
    while (next == ' ') {
      ++p_;
      while (*p_ == ' ') ++p_;
      next = *p_;
      if (!is(next, kNameStart)) break;
      if (++attributes > limits_.attributes || !attribute(*e)) return false;
      next = *p_;
    }
    bool closed = false;
    if (next == '/' && p_[1] == '>') {
      closed = true;
      p_ += 2;
    } else if (next == '>') {
      ++p_;
    } else {
      return false;
    }
    parent()->InsertEndChild(e);
    sawRoot_ = true;
    if (!closed) {
      open_.push_back(e);
      if (static_cast<int>(open_.size()) > limits_.depth) return false;
    }
    return true;
  }

  // name="value"
  bool attribute(Element& e) {
    char* const name = p_;
    while (is(*p_, kNameChar)) ++p_;
    if (*p_ != '=' || p_[1] != '"') return false;
    *p_ = '\0';
    char* const value = p_ + 2;
    char* close = static_cast<char*>(std::memchr(value, '"', static_cast<size_t>(end_ - value)));
    if (!close || std::memchr(value, '<', static_cast<size_t>(close - value))) return false;
    for (const char* q = value; q < close; ++q)
      if (is(*q, kRefused)) return false;
    if (e.FindAttribute(name)) return false;  // tinyxml2 refuses the document
    XmlAttribute* a = doc_.newAttribute();
    a->name_ = name;
    a->value_.text = value;
    a->value_.room = static_cast<uint32_t>(close - value);
    if (!finishText(value, close)) return false;
    if (e.lastAttribute_) e.lastAttribute_->next_ = a;
    else e.firstAttribute_ = a;
    e.lastAttribute_ = a;
    p_ = close + 1;
    return true;
  }

  bool endTag() {
    ++p_;  // '/'
    if (open_.empty()) return false;
    const char* name = open_.back()->Name();
    const size_t length = std::strlen(name);
    if (std::strncmp(p_, name, length) != 0 || p_[length] != '>') return false;
    p_ += length + 1;
    open_.pop_back();
    return true;
  }

  Document& doc_;
  char* p_;
  char* const end_;
  const ParseLimits& limits_;
  std::vector<Element*> open_;
  bool sawRoot_ = false;
  bool tagAfterText_ = false;
};

// ---- tinyxml2's reading, taken over -------------------------------------------

namespace {

Node* takeOver(Document& doc, const tinyxml2::XMLNode& n) {
  if (const tinyxml2::XMLElement* e = n.ToElement()) {
    Element* copy = doc.NewElement(e->Name());
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
      copy->SetAttribute(a->Name(), a->Value());
    return copy;
  }
  if (const tinyxml2::XMLText* t = n.ToText()) {
    Text* copy = doc.NewText(t->Value());
    copy->SetCData(t->CData());
    return copy;
  }
  if (n.ToComment()) return doc.NewComment(n.Value());
  if (n.ToDeclaration()) return doc.NewDeclaration(n.Value());
  return doc.NewUnknown(n.Value());
}

}  // namespace

bool Document::takeOverLibraryParse(const char* text, size_t size) {
  tinyxml2::XMLDocument library(true, tinyxml2::PRESERVE_WHITESPACE);
  if (library.Parse(text, size) != tinyxml2::XML_SUCCESS) return false;
  bom_ = library.HasBOM();
  // Without recursion: documents nest deeply.
  struct Step {
    const tinyxml2::XMLNode* from;
    Node* into;
  };
  std::vector<Step> todo;
  for (const tinyxml2::XMLNode* n = library.LastChild(); n; n = n->PreviousSibling())
    todo.push_back({n, this});
  while (!todo.empty()) {
    const Step s = todo.back();
    todo.pop_back();
    Node* copy = s.into->InsertEndChild(takeOver(*this, *s.from));
    for (const tinyxml2::XMLNode* c = s.from->LastChild(); c; c = c->PreviousSibling())
      todo.push_back({c, copy});
  }
  return true;
}

bool Document::LoadFile(const std::string& path) {
  std::string text;
  if (!readWholeFile(path, text)) {
    Clear();
    return false;
  }
  return Parse(text.data(), text.size());
}

bool Document::ParseOwnWay(const char* text, size_t size, const ParseLimits& limits) {
  Clear();
  char* copy = arena_.copy(text, size);
  parsedFast_ = Parser(*this, copy, size, limits).run();
  if (!parsedFast_) Clear();
  return parsedFast_;
}

bool Document::ParseWithLibrary(const char* text, size_t size) {
  Clear();
  parsedFast_ = false;
  if (takeOverLibraryParse(text, size)) return true;
  Clear();
  return false;
}

bool Document::Parse(const char* text, size_t size) {
  return ParseOwnWay(text, size) || ParseWithLibrary(text, size);
}

}  // namespace qv::codec::dom
