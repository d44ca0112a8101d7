#pragma once
// The printer behind printDocument, for both trees the tools hold documents
// in: tinyxml2's and our own (xml_dom.hpp), which names its nodes' members as
// tinyxml2 does. It keeps the state tinyxml2's printer keeps, so that
// indentation and line breaks come out the same for any mix of elements and
// texts, and writes the "absidx" numbers of a numbered subtree as it goes.
#include <cstring>
#include <string>

#include "codec/core/xml_text.hpp"

namespace qv::codec::detail {

// `Tree` names the tree's node types: Node, Element, Text, Attribute; and
// Numbering, which holds `root` (an Element*) and `first`.
template <class Tree>
class TreePrinter {
  using Node = typename Tree::Node;
  using Element = typename Tree::Element;
  using Text = typename Tree::Text;
  using Attribute = typename Tree::Attribute;
  using Numbering = typename Tree::Numbering;

 public:
  // `printed`: children of an element printed earlier and taken out of the
  // tree (tinyxml2's tree only; see PrintedChildren).
  TreePrinter(std::string& out, const Numbering* numbering,
              const PrintedChildren* printed = nullptr)
      : out_(out), numbering_(numbering), printed_(printed) {}

  // The top-level nodes of a document: false, with nothing useful printed,
  // when one is not an element.
  template <class Document>
  bool document(const Document& doc) {
    for (const Node* n = doc.FirstChild(); n; n = n->NextSibling()) {
      const Element* e = n->ToElement();
      if (!e || !element(*e)) return false;
    }
    return true;
  }

  // `e` as a later sibling at its depth prints.
  bool sibling(const Element& e) {
    for (const Node* n = e.Parent(); n && n->ToElement(); n = n->Parent()) ++depth_;
    firstElement_ = false;
    return element(e);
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
      } else if (const Text* t = node->ToText()) {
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
    for (const Attribute* a = e.FirstAttribute(); a; a = a->Next()) {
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
    if (printed_ && static_cast<const void*>(&e) == static_cast<const void*>(printed_->parent) &&
        (!printed_->text.empty() || printed_->spilledSize > 0)) {
      seal();
      if (printed_->spilledAt) *printed_->spilledAt = out_.size();
      out_.append(printed_->text);
    }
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
  const Numbering* numbering_;
  const PrintedChildren* printed_;
  int depth_ = 0;
  int textDepth_ = -1;
  bool justOpened_ = false;
  bool firstElement_ = true;
  bool inNumbered_ = false;
  int numberedDepth_ = 0;
  long next_ = 0;
};

}  // namespace qv::codec::detail
