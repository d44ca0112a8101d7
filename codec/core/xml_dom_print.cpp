/*
 * Prints a dom document or a single element through the shared TreePrinter, and falls back to
 * tinyxml2 when that printer gives up. For the fallback the whole tree is rebuilt as a tinyxml2
 * document, the element to number is found again in the copy, and its numbers are set there, so
 * the caller's document stays unchanged. A single element has no fallback: its caller gets false.
 */
#include "codec/core/xml_dom_print.hpp"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "codec/core/utils.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"
#include "codec/core/xml_tree_printer.hpp"

namespace qv::codec {
namespace {

using dom::Element;
using dom::Node;

// Our tree for the shared printer.
struct DomTree {
  using Node = dom::Node;
  using Element = dom::Element;
  using Text = dom::Text;
  using Attribute = dom::XmlAttribute;
  using Numbering = DomNumbering;
};

// A copy in tinyxml2's tree, for its printer; `mapped` learns the copy of `wanted`.
void copyInto(tinyxml2::XMLDocument& to, const dom::Document& from, const Element* wanted,
              tinyxml2::XMLElement*& mapped) {
  struct Step {
    const Node* from;
    tinyxml2::XMLNode* into;
  };
  std::vector<Step> todo;
  // Siblings are pushed last to first, so the first is popped first: for children a, b the stack
  // holds b, a, and a with its whole subtree is copied before b.
  for (const Node* n = from.LastChild(); n; n = n->PreviousSibling()) todo.push_back({n, &to});
  while (!todo.empty()) {
    const Step s = todo.back();
    todo.pop_back();
    tinyxml2::XMLNode* copy = nullptr;
    switch (s.from->kind()) {
      case Node::Kind::Element: {
        tinyxml2::XMLElement* e = to.NewElement(s.from->Value());
        for (const dom::XmlAttribute* a = s.from->ToElement()->FirstAttribute(); a; a = a->Next())
          e->SetAttribute(a->Name(), a->Value());
        if (s.from == wanted) mapped = e;
        copy = e;
        break;
      }
      case Node::Kind::Text: {
        tinyxml2::XMLText* t = to.NewText(s.from->Value());
        t->SetCData(s.from->ToText()->CData());
        copy = t;
        break;
      }
      case Node::Kind::Comment:
        copy = to.NewComment(s.from->Value());
        break;
      case Node::Kind::Declaration:
        copy = to.NewDeclaration(s.from->Value());
        break;
      default:
        copy = to.NewUnknown(s.from->Value());
        break;
    }
    s.into->InsertEndChild(copy);
    for (const Node* c = s.from->LastChild(); c; c = c->PreviousSibling())
      todo.push_back({c, copy});
  }
  to.SetBOM(from.HasBOM());
}

}  // namespace

std::string printDocument(const dom::Document& doc, const DomNumbering* numbering) {
  std::string text;
  // The shared printer does not look at the byte order mark, so it is checked first. A failed
  // attempt may leave half a print in `text`, which is then not used.
  if (!doc.HasBOM() && detail::TreePrinter<DomTree>(text, numbering).document(doc)) return text;
  tinyxml2::XMLDocument copy(true, tinyxml2::PRESERVE_WHITESPACE);
  tinyxml2::XMLElement* root = nullptr;
  copyInto(copy, doc, numbering ? numbering->root : nullptr, root);
  if (root) {
    long counter = numbering->first;
    setAbsoluteIndex(root, counter);
  }
  tinyxml2::XMLPrinter printer(nullptr, false);
  copy.Print(&printer);
  // CStrSize counts the closing NUL, which the string must not hold.
  return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

bool appendPrintedSibling(const dom::Element& e, std::string& out) {
  const size_t had = out.size();
  if (detail::TreePrinter<DomTree>(out, nullptr).sibling(e)) return true;
  // Cuts off what was printed before an unsupported node turned up.
  out.resize(had);
  return false;
}

}  // namespace qv::codec
