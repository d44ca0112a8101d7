#include "codec/core/split_text.hpp"

#include <array>
#include <cstring>
#include <vector>

#include "codec/core/xml_text.hpp"

namespace qv::codec {
namespace {

// White space as the XML reader skips it between items; a carriage return
// is left out on purpose (the reader rewrites it). A table: the print is
// mostly indentation.
const std::array<bool, 256> kSpace = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f'}) t[c] = true;
  return t;
}();

bool isSpace(char c) { return kSpace[static_cast<unsigned char>(c)]; }

bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

const std::array<bool, 256> kNameChar = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[c] = isNameStart(static_cast<char>(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  return t;
}();

bool isNameChar(char c) { return kNameChar[static_cast<unsigned char>(c)]; }

// Skips the spaces of an indentation eight at a time.
const char* skipSpaces(const char* p, const char* end) {
  static const char kEight[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (p < end) {
    if (end - p >= 8 && std::memcmp(p, kEight, 8) == 0) {
      p += 8;
    } else if (isSpace(*p)) {
      ++p;
    } else {
      break;
    }
  }
  return p;
}

// Text the reader takes as it stands and the printer writes back unchanged.
bool isPlainText(std::string_view text) {
  for (char c : text)
    if (c == '&' || c == '>' || c == '\r' || c == '\0') return false;
  return true;
}

// One open element: its name and what it holds so far. Its start tag is
// finished once that is known: the copy marks every element without text
// with the event number, after the splitid an event has.
struct Open {
  enum Holds { Nothing, Text, Elements };
  std::string_view name;
  Holds holds = Nothing;
};

class Converter {
 public:
  Converter(std::string_view xer, int splitId, long ced, std::string& out)
      : p_(xer.data()), end_(xer.data() + xer.size()), splitId_(splitId), out_(out) {
    open_.reserve(32);
    ced_ = " ced=\"";
    appendNumber(ced_, ced);
    ced_ += '"';
  }

  bool run() {
    skipSpace();
    if (p_ == end_ || *p_ != '<') return false;
    while (p_ < end_) {
      if (*p_ == '<') {
        if (!tag()) return false;
        if (open_.empty()) break;  // the event's closing tag
      } else if (!text()) {
        return false;
      }
    }
    if (!open_.empty() || !sawRoot_) return false;
    skipSpace();
    return p_ == end_;
  }

 private:
  void skipSpace() { p_ = skipSpaces(p_, end_); }

  bool name(std::string_view& n) {
    const char* start = p_;
    if (p_ == end_ || !isNameStart(*p_)) return false;
    while (p_ < end_ && isNameChar(*p_)) ++p_;
    n = std::string_view(start, static_cast<size_t>(p_ - start));
    return true;
  }

  bool tag() {
    ++p_;  // '<'
    if (p_ < end_ && *p_ == '/') {
      ++p_;
      std::string_view n;
      if (!name(n) || p_ == end_ || *p_ != '>' || open_.empty() || open_.back().name != n)
        return false;
      ++p_;
      close();
      return true;
    }
    std::string_view n;
    if (!name(n) || p_ == end_) return false;
    bool empty = false;
    if (*p_ == '/') {
      ++p_;
      empty = true;
    }
    if (p_ == end_ || *p_ != '>') return false;
    ++p_;
    if (!openElement(n)) return false;
    if (empty) close();
    return true;
  }

  bool openElement(std::string_view n) {
    if (open_.empty()) {
      if (sawRoot_) return false;
      sawRoot_ = true;
    } else {
      Open& parent = open_.back();
      if (parent.holds == Open::Text) return false;  // mixed content
      if (parent.holds == Open::Nothing) {
        out_ += ced_;
        out_ += '>';
      }
      parent.holds = Open::Elements;
    }
    open_.push_back({n});
    appendPrintIndent(out_, open_.size());
    out_ += '<';
    out_.append(n);
    if (open_.size() == 1) {
      out_ += " splitid=\"";
      appendNumber(out_, splitId_);
      out_ += '"';
    }
    return true;
  }

  void close() {
    const Open& e = open_.back();
    switch (e.holds) {
      case Open::Nothing:
        out_ += ced_;
        out_ += "/>";
        break;
      case Open::Elements:
        appendPrintIndent(out_, open_.size());
        [[fallthrough]];
      case Open::Text:
        out_ += "</";
        out_.append(e.name);
        out_ += '>';
        break;
    }
    open_.pop_back();
  }

  bool text() {
    const char* start = p_;
    skipSpace();
    if (p_ == end_ || *p_ == '<') return true;  // indentation
    const void* tag = std::memchr(p_, '<', static_cast<size_t>(end_ - p_));
    p_ = tag ? static_cast<const char*>(tag) : end_;
    std::string_view t(start, static_cast<size_t>(p_ - start));
    // Text of the event itself, beside elements or outside any is copied
    // otherwise (or not at all): the document way decides.
    if (open_.size() < 2 || open_.back().holds != Open::Nothing || !isPlainText(t)) return false;
    out_ += '>';
    out_.append(t);
    open_.back().holds = Open::Text;
    return true;
  }

  const char* p_;
  const char* end_;
  int splitId_;
  std::string ced_;  // the attribute every element but a text one gets
  std::string& out_;
  std::vector<Open> open_;
  bool sawRoot_ = false;
};

}  // namespace

bool appendSplitEventFromXer(std::string_view xer, int splitId, long ced, std::string& out) {
  const size_t before = out.size();
  if (Converter(xer, splitId, ced, out).run()) return true;
  out.resize(before);
  return false;
}

}  // namespace qv::codec
