#include "codec/core/xml_text.hpp"

#include <tinyxml2.h>

#include <array>
#include <cstring>

#include "codec/core/utils.hpp"

namespace qv::codec {
namespace {

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;
using tinyxml2::XMLText;

// The characters the library's printer writes as entities: in texts "&",
// "<", ">" (1); in attribute values also both quotes (2).
const std::array<unsigned char, 256> kEntity = [] {
  std::array<unsigned char, 256> t{};
  t['&'] = t['<'] = t['>'] = 1;
  t['"'] = t['\''] = 2;
  return t;
}();

const char* entityFor(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return "&apos;";
  }
}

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

// The library printer's state, kept as it keeps it, so that indentation and
// line breaks come out the same for any mix of elements and texts.
class Printer {
 public:
  Printer(std::string& out, const AbsidxNumbering* numbering, const PrintedChildren* printed)
      : out_(out), numbering_(numbering), printed_(printed) {}

  // `e` as a later sibling at its depth prints.
  bool sibling(const XMLElement& e) {
    for (const XMLNode* n = e.Parent(); n && n->ToElement(); n = n->Parent()) ++depth_;
    firstElement_ = false;
    return element(e);
  }

  bool document(const tinyxml2::XMLDocument& doc) {
    if (doc.HasBOM() || !doc.ProcessEntities()) return false;
    for (const XMLNode* n = doc.FirstChild(); n; n = n->NextSibling()) {
      const XMLElement* e = n->ToElement();
      if (!e || !element(*e)) return false;
    }
    return true;
  }

 private:
  bool element(const XMLElement& root) {
    // Iterative: call-event documents nest deeply.
    const XMLNode* node = &root;
    for (;;) {
      if (const XMLElement* e = node->ToElement()) {
        open(*e);
        if (const XMLNode* child = e->FirstChild()) {
          node = child;
          continue;
        }
        close(*e);
      } else if (const XMLText* t = node->ToText()) {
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

  void newLine() { appendPrintIndent(out_, static_cast<size_t>(depth_)); }

  void open(const XMLElement& e) {
    seal();
    if (textDepth_ < 0 && !firstElement_) newLine();
    out_ += '<';
    out_ += e.Name();
    bool numbered = false;
    if (numbering_ && !inNumbered_ && &e == numbering_->root) {
      inNumbered_ = true;
      numberedDepth_ = depth_;
      next_ = numbering_->first;
    }
    for (const XMLAttribute* a = e.FirstAttribute(); a; a = a->Next()) {
      out_ += ' ';
      out_ += a->Name();
      out_ += "=\"";
      if (inNumbered_ && std::strcmp(a->Name(), "absidx") == 0) {
        appendNumber(out_, next_);
        numbered = true;
      } else {
        appendEscaped(out_, a->Value(), true);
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
    if (printed_ && &e == printed_->parent &&
        (!printed_->text.empty() || printed_->spilledSize > 0)) {
      seal();
      if (printed_->spilledAt) *printed_->spilledAt = out_.size();
      out_.append(printed_->text);
    }
  }

  void close(const XMLElement& e) {
    --depth_;
    if (justOpened_) {
      out_ += "/>";
    } else {
      if (textDepth_ < 0) newLine();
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
    appendEscaped(out_, value, false);
  }

  std::string& out_;
  const AbsidxNumbering* numbering_;
  const PrintedChildren* printed_;
  int depth_ = 0;
  int textDepth_ = -1;
  bool justOpened_ = false;
  bool firstElement_ = true;
  bool inNumbered_ = false;
  int numberedDepth_ = 0;
  long next_ = 0;
};

}  // namespace

void appendEscapedAttribute(std::string& out, const std::string& value) {
  appendEscaped(out, value.c_str(), true);
}

void appendEscapedAttribute(std::string& out, const char* value) { appendEscaped(out, value, true); }

void appendEscapedText(std::string& out, const char* text) { appendEscaped(out, text, false); }

bool printElementsAndTexts(const tinyxml2::XMLDocument& doc, std::string& out,
                           const AbsidxNumbering* numbering, const PrintedChildren* printed) {
  const size_t before = out.size();
  if (Printer(out, numbering, printed).document(doc)) return true;
  out.resize(before);
  return false;
}

bool appendPrintedElement(const XMLElement& e, std::string& out) {
  const size_t before = out.size();
  if (Printer(out, nullptr, nullptr).sibling(e)) return true;
  out.resize(before);
  return false;
}

namespace {

// Puts printed children back into their parent, before its other children.
void parseBack(const PrintedChildren& printed) {
  tinyxml2::XMLDocument* doc = printed.parent->GetDocument();
  tinyxml2::XMLDocument children(doc->ProcessEntities(), doc->WhitespaceMode());
  const std::string text(printed.text);
  if (children.Parse(text.c_str()) != tinyxml2::XML_SUCCESS) return;
  XMLNode* after = nullptr;
  for (const XMLNode* n = children.FirstChild(); n; n = n->NextSibling()) {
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
