#pragma once
// Elements printed as TinyXML prints them (four blanks a level, "\n" after
// each element, the library's entities), without its printer's copies of
// every name and value: printing every event of a large file that way cost
// the encode run as much as filling them. Of either tree: the run's own
// documents and ours (xml_dom.hpp).
#include <tinyxml.h>

#include <cstring>
#include <string>

#include "codec/core/xml_dom.hpp"

namespace qv::codec {

// Text as the library's printer writes it: as it stands unless a character
// needs an entity (then the library's own encoding, with its quirks).
void appendEncoded(std::string& out, const char* text);

inline void appendIndent(std::string& out, int depth) {
  out.append(static_cast<size_t>(depth) * 4, ' ');
}

inline bool isCData(const TiXmlText& t) { return t.CDATA(); }
inline bool isCData(const dom::Text& t) { return t.CData(); }

// The two ways the library prints a document: its printer (TiXmlPrinter)
// puts a text among elements on a line of its own; a document's SaveFile
// writes it where it stands. They agree on elements that hold elements only
// or one text.
enum class LibraryPrint { Printer, SaveFileWithoutMixedContent };

// The element as the library prints it at `depth`. False for a tree holding
// anything but elements and texts, or a CDATA section (the library prints
// that one), and with SaveFileWithoutMixedContent for an element holding a
// text beside other nodes.
template <class AnElement>
bool appendPrintedLikeLibrary(const AnElement& e, int depth, std::string& out,
                              LibraryPrint way = LibraryPrint::Printer) {
  appendIndent(out, depth);
  out += '<';
  out += e.Value();
  for (const auto* a = e.FirstAttribute(); a; a = a->Next()) {
    out += ' ';
    appendEncoded(out, a->Name());
    const bool doubleQuotes = std::strchr(a->Value(), '"') == nullptr;
    out += doubleQuotes ? "=\"" : "='";
    appendEncoded(out, a->Value());
    out += doubleQuotes ? '"' : '\'';
  }
  const auto* first = e.FirstChild();
  if (!first) {
    out += " />\n";
    return true;
  }
  out += '>';
  const auto* onlyText = first->ToText();
  if (onlyText && e.LastChild() == first && !isCData(*onlyText)) {
    appendEncoded(out, onlyText->Value());
  } else {
    out += '\n';
    for (const auto* child = first; child; child = child->NextSibling()) {
      if (const AnElement* element = child->ToElement()) {
        if (!appendPrintedLikeLibrary(*element, depth + 1, out, way)) return false;
      } else if (const auto* text = child->ToText();
                 text && !isCData(*text) && way == LibraryPrint::Printer) {
        appendIndent(out, depth + 1);
        appendEncoded(out, text->Value());
        out += '\n';
      } else {
        return false;
      }
    }
    appendIndent(out, depth);
  }
  out += "</";
  out += e.Value();
  out += ">\n";
  return true;
}

}  // namespace qv::codec
