#include "codec/core/xml_indentation.hpp"

#include <cstdio>

namespace qv::codec {

bool readWholeFile(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0) text.reserve(static_cast<size_t>(size));
    std::rewind(f);
  }
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

void dropIndentation(std::string& text) {
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
    if (at + 1 < text.size() && (text[at + 1] == '!' || text[at + 1] == '?')) return;
  char* out = text.data();
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    if (*p != '<') {
      *out++ = *p++;
      continue;
    }
    // A tag, up to its closing '>' outside quotes.
    char quote = 0;
    while (p < end) {
      const char t = *p++;
      *out++ = t;
      if (quote) {
        if (t == quote) quote = 0;
      } else if (t == '"' || t == '\'') {
        quote = t;
      } else if (t == '>') {
        break;
      }
    }
    const char* q = p;
    while (q < end && (*q == ' ' || *q == '\n' || *q == '\t' || *q == '\r')) ++q;
    if (q < end && *q == '<') p = q;
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

}  // namespace qv::codec
