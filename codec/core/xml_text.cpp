/*
 * Holds the entity escaping used by the shared TreePrinter and prints tinyxml2 documents and
 * elements through that printer. A print it cannot finish is cut off the output again, and
 * printDocument then turns to the library's printer. That fallback works on the caller's document
 * itself: children printed earlier and numbers are put into the tree and stay there, while the
 * direct way only reads it.
 */
#include "codec/core/xml_text.hpp"

#include <tinyxml2.h>

#include <array>
#include <cstring>

#include "codec/core/utils.hpp"
#include "codec/core/xml_tree_printer.hpp"

namespace qv::codec {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// The characters the library's printer writes as entities: in texts "&",
// "<", ">" (1); in attribute values also both quotes (2).
const std::array<unsigned char, 256> kEntity = [] {
  std::array<unsigned char, 256> t{};
  t['&'] = t['<'] = t['>'] = 1;
  t['"'] = t['\''] = 2;
  return t;
}();

// Call it only for characters marked in kEntity: anything without a case here comes out as an
// apostrophe entity.
const char* entityFor(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      return "&apos;";
  }
}

// Copies unescaped stretches whole. For a"b&c the quote has kind 2: with limit 1 (a text) it
// stays, giving a"b&amp;c; with limit 2 (an attribute) the result is a&quot;b&amp;c.
void appendEscaped(std::string& out, const char* text, bool attribute) {
  const unsigned char limit = attribute ? 2 : 1;
  const char* run = text;
  const char* q = text;
  for (; *q; ++q) {
    const unsigned char kind = kEntity[static_cast<unsigned char>(*q)];
    if (kind == 0 || kind > limit) continue;
    out.append(run, static_cast<size_t>(q - run));
    out += entityFor(*q);
    run = q + 1;
  }
  out.append(run, static_cast<size_t>(q - run));
}

// tinyxml2's tree for the shared printer.
struct TinyTree {
  using Node = tinyxml2::XMLNode;
  using Element = tinyxml2::XMLElement;
  using Text = tinyxml2::XMLText;
  using Attribute = tinyxml2::XMLAttribute;
  using Numbering = AbsidxNumbering;
};
using Printer = detail::TreePrinter<TinyTree>;

}  // namespace

void appendEscapedAttribute(std::string& out, const std::string& value) {
  appendEscaped(out, value.c_str(), true);
}

void appendEscapedAttribute(std::string& out, const char* value) {
  appendEscaped(out, value, true);
}

void appendEscapedText(std::string& out, const char* text) { appendEscaped(out, text, false); }

bool printElementsAndTexts(const tinyxml2::XMLDocument& doc, std::string& out,
                           const AbsidxNumbering* numbering, const PrintedChildren* printed) {
  const size_t before = out.size();
  // The shared printer escapes in every case, so a document that does not process entities is left
  // to the library.
  if (!doc.HasBOM() && doc.ProcessEntities() && Printer(out, numbering, printed).document(doc))
    return true;
  out.resize(before);
  return false;
}

bool appendPrintedElement(const XMLElement& e, std::string& out) {
  const size_t before = out.size();
  // `e` must still hang in its tree, as its indentation is counted from its ancestors.
  if (Printer(out, nullptr, nullptr).sibling(e)) return true;
  out.resize(before);
  return false;
}

namespace {

// Puts printed children back into their parent, before its other children.
void parseBack(const PrintedChildren& printed) {
  tinyxml2::XMLDocument* doc = printed.parent->GetDocument();
  tinyxml2::XMLDocument children(doc->ProcessEntities(), doc->WhitespaceMode());
  // The view need not end with a NUL, but this Parse call reads up to one.
  const std::string text(printed.text);
  if (children.Parse(text.c_str()) != tinyxml2::XML_SUCCESS) return;
  XMLNode* after = nullptr;
  for (const XMLNode* n = children.FirstChild(); n; n = n->NextSibling()) {
    // A node can only be inserted into the document that owns it, hence the clone. Each copy goes
    // behind the previous one: printed a, b before a remaining c gives a, b, c.
    XMLNode* copy = n->DeepClone(doc);
    after = after ? printed.parent->InsertAfterChild(after, copy)
                  : printed.parent->InsertFirstChild(copy);
  }
}

}  // namespace

std::string printDocument(tinyxml2::XMLDocument& doc, const AbsidxNumbering* numbering,
                          const PrintedChildren* printed) {
  std::string text;
  if (printElementsAndTexts(doc, text, numbering, printed)) return text;
  // Must come before the numbering, so that the children put back are counted too.
  if (printed && printed->parent && !printed->text.empty()) parseBack(*printed);
  if (numbering) {
    long counter = numbering->first;
    setAbsoluteIndex(numbering->root, counter);
  }
  // In memory first: a printer on a file makes one write call per token.
  tinyxml2::XMLPrinter printer(nullptr, false);
  doc.Print(&printer);
  return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

}  // namespace qv::codec
