#include "codec/core/xml_dom_print.hpp"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "codec/core/utils.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"

namespace qv::codec {
namespace {

using dom::Element;
using dom::Node;

// tinyxml2's printer, kept as it keeps its state, so that indentation and
// line breaks come out the same for any mix of elements and texts.
class Printer {
 public:
  Printer(std::string& out, const DomNumbering* numbering) : out_(out), numbering_(numbering) {}

  // False, with nothing useful printed, for a document holding other nodes.
  bool document(const dom::Document& doc) {
    if (doc.HasBOM()) return false;
    for (const Node* n = doc.FirstChild(); n; n = n->NextSibling()) {
      const Element* e = n->ToElement();
      if (!e || !element(*e)) return false;
    }
    return true;
  }

 private:
  bool element(const Element& root) {
    // Without recursion: call-event documents nest deeply.
    const Node* node = &root;
    for (;;) {
      if (const Element* e = node->ToElement()) {
        open(*e);
        if (const Node* child = e->FirstChild()) {
          node = child;
          continue;
        }
        close(*e);
      } else if (const dom::Text* t = node->ToText()) {
        if (t->CData()) return false;
        text(t->Value());
      } else {
        return false;
      }
      // Up to the next node to print, closing the elements left.
      while (node != &root && !node->NextSibling()) {
        node = node->Parent();
        close(*node->ToElement());
      }
      if (node == &root) return true;
      node = node->NextSibling();
    }
  }

  void seal() {
    if (!justOpened_) return;
    justOpened_ = false;
    out_ += '>';
  }

  void open(const Element& e) {
    seal();
    if (textDepth_ < 0 && !firstElement_) appendPrintIndent(out_, static_cast<size_t>(depth_));
    out_ += '<';
    out_ += e.Name();
    bool numbered = false;
    if (numbering_ && !inNumbered_ && &e == numbering_->root) {
      inNumbered_ = true;
      numberedDepth_ = depth_;
      next_ = numbering_->first;
    }
    for (const dom::XmlAttribute* a = e.FirstAttribute(); a; a = a->Next()) {
      out_ += ' ';
      out_ += a->Name();
      out_ += "=\"";
      if (inNumbered_ && std::strcmp(a->Name(), "absidx") == 0) {
        appendNumber(out_, next_);
        numbered = true;
      } else {
        appendEscapedAttribute(out_, a->Value());
      }
      out_ += '"';
    }
    if (inNumbered_) {
      if (!numbered) {
        out_ += " absidx=\"";
        appendNumber(out_, next_);
        out_ += '"';
      }
      ++next_;
    }
    justOpened_ = true;
    firstElement_ = false;
    ++depth_;
  }

  void close(const Element& e) {
    --depth_;
    if (justOpened_) {
      out_ += "/>";
    } else {
      if (textDepth_ < 0) appendPrintIndent(out_, static_cast<size_t>(depth_));
      out_ += "</";
      out_ += e.Name();
      out_ += '>';
    }
    if (textDepth_ == depth_) textDepth_ = -1;
    if (depth_ == 0) out_ += '\n';
    justOpened_ = false;
    if (inNumbered_ && depth_ == numberedDepth_) inNumbered_ = false;
  }

  void text(const char* value) {
    textDepth_ = depth_ - 1;
    seal();
    appendEscapedText(out_, value);
  }

  std::string& out_;
  const DomNumbering* numbering_;
  int depth_ = 0;
  int textDepth_ = -1;
  bool justOpened_ = false;
  bool firstElement_ = true;
  bool inNumbered_ = false;
  int numberedDepth_ = 0;
  long next_ = 0;
};

// A copy in tinyxml2's tree, for its printer; `mapped` learns the copy of `wanted`.
void copyInto(tinyxml2::XMLDocument& to, const dom::Document& from, const Element* wanted,
              tinyxml2::XMLElement*& mapped) {
  struct Step {
    const Node* from;
    tinyxml2::XMLNode* into;
  };
  std::vector<Step> todo;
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
      case Node::Kind::Comment: copy = to.NewComment(s.from->Value()); break;
      case Node::Kind::Declaration: copy = to.NewDeclaration(s.from->Value()); break;
      default: copy = to.NewUnknown(s.from->Value()); break;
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
  if (Printer(text, numbering).document(doc)) return text;
  tinyxml2::XMLDocument copy(true, tinyxml2::PRESERVE_WHITESPACE);
  tinyxml2::XMLElement* root = nullptr;
  copyInto(copy, doc, numbering ? numbering->root : nullptr, root);
  if (root) {
    long counter = numbering->first;
    setAbsoluteIndex(root, counter);
  }
  tinyxml2::XMLPrinter printer(nullptr, false);
  copy.Print(&printer);
  return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

}  // namespace qv::codec
