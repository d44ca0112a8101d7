#include "codec/core/xml_indentation.hpp"

#include <cstdio>
#include <cstring>

namespace qv::codec {

namespace {

bool isIndentation(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The end of the white space from `p` on; indentation runs are long, so
// eight blanks are taken at a time.
const char* skipIndentation(const char* p, const char* end) {
  static const char kEight[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (p < end) {
    if (end - p >= 8 && std::memcmp(p, kEight, 8) == 0) p += 8;
    else if (isIndentation(*p)) ++p;
    else break;
  }
  return p;
}

// The end of the tag starting at `p` ('<'): just past its closing '>'
// outside quotes, or `end`.
const char* tagEnd(const char* p, const char* end) {
  for (++p; p < end;) {
    const char c = *p++;
    if (c == '>') return p;
    if (c == '"' || c == '\'') {
      const void* close = std::memchr(p, c, static_cast<size_t>(end - p));
      if (!close) return end;
      p = static_cast<const char*>(close) + 1;
    }
  }
  return end;
}

// A "<!" or "<?" anywhere. Found from its second character, which a printed
// document seldom holds: one fast search each.
bool hasOtherMarkup(const std::string& text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char mark : {'!', '?'}) {
    for (const char* p = begin; p < end; ++p) {
      p = static_cast<const char*>(std::memchr(p, mark, static_cast<size_t>(end - p)));
      if (!p) break;
      if (p > begin && p[-1] == '<') return true;
    }
  }
  return false;
}

}  // namespace

void dropIndentation(std::string& text) {
  if (hasOtherMarkup(text)) return;
  char* out = text.data();
  const char* p = text.data();
  const char* const end = p + text.size();
  // Texts and tags are moved a run at a time: a printed document is mostly
  // short runs between long indentations.
  auto keep = [&](const char* from, const char* to) {
    const size_t n = static_cast<size_t>(to - from);
    if (out != from) std::memmove(out, from, n);
    out += n;
  };
  while (p < end) {
    const void* open = std::memchr(p, '<', static_cast<size_t>(end - p));
    const char* tag = open ? static_cast<const char*>(open) : end;
    keep(p, tag);
    if (tag == end) break;
    p = tagEnd(tag, end);
    keep(tag, p);
    const char* next = skipIndentation(p, end);
    if (next < end && *next == '<') p = next;
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

}  // namespace qv::codec
