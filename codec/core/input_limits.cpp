#include "codec/core/input_limits.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "codec/core/ber_header.hpp"
#include "codec/core/xml_indentation.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {

// The markup is told apart as both parsers do: "<!--" to "-->", "<![CDATA["
// to "]]>", any other "<!" or "<?" to the first ">" (the earliest end either
// parser takes, so that nothing either one reads as an element is skipped).
// Inlined into feed, as it is the check's inner loop: a call per character
// of interest cost more than the step itself.
[[gnu::always_inline]] inline void XmlShapeCheck::step(char c, char last, char beforeLast) {
  switch (state_) {
    case State::Text:
      if (c == '<') state_ = State::Open;
      break;
    case State::Open:
      if (c == '!') {
        state_ = State::Bang;
        bang_.clear();
      } else if (c == '/') {
        state_ = State::EndTag;
      } else if (c == '?' || c == '>') {
        state_ = c == '>' ? State::Text : State::Skip;
      } else {
        state_ = State::StartTag;
        attributes_ = 0;
        quote_ = 0;
      }
      break;
    case State::Bang:
      bang_ += c;
      if (bang_ == "--") {
        state_ = State::Comment;
      } else if (bang_ == "[CDATA[") {
        state_ = State::CData;
      } else if (c == '>') {
        state_ = State::Text;
      } else if (std::string_view("--").substr(0, bang_.size()) != bang_ &&
                 std::string_view("[CDATA[").substr(0, bang_.size()) != bang_) {
        state_ = State::Skip;
      }
      break;
    case State::Comment:
      if (c == '>' && last == '-' && beforeLast == '-') state_ = State::Text;
      break;
    case State::CData:
      if (c == '>' && last == ']' && beforeLast == ']') state_ = State::Text;
      break;
    case State::Skip:
      if (c == '>') state_ = State::Text;
      break;
    case State::EndTag:
      if (c == '>') {
        if (depth_ > 0) --depth_;
        state_ = State::Text;
      }
      break;
    case State::StartTag:
      if (quote_) {
        if (c == quote_) quote_ = 0;
      } else if (c == '"' || c == '\'') {
        quote_ = c;
      } else if (c == '=') {
        if (++attributes_ > kMaxXmlAttributes)
          fail("an element has more than " + std::to_string(kMaxXmlAttributes) + " attributes");
      } else if (c == '>') {
        ++elements_;
        if (last != '/' && ++depth_ > kMaxXmlDepth)
          fail("elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels");
        state_ = State::Text;
      }
      break;
  }
}

namespace {

// The characters that change a start tag's state: a table, as the name and
// attribute characters between them are most of a tag.
const std::array<bool, 256> kTagStop = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : {'>', '=', '"', '\''}) t[c] = true;
  return t;
}();

}  // namespace

[[gnu::always_inline]] inline const char* XmlShapeCheck::nextOfInterest(const char* p,
                                                                        const char* end) const {
  auto find = [&](char c) {
    const void* hit = std::memchr(p, c, static_cast<size_t>(end - p));
    return hit ? static_cast<const char*>(hit) : end;
  };
  switch (state_) {
    case State::Text:
      return find('<');
    case State::Comment:
    case State::CData:
    case State::Skip:
    case State::EndTag:
      return find('>');
    case State::StartTag:
      if (quote_) return find(quote_);
      while (p < end && !kTagStop[static_cast<unsigned char>(*p)]) ++p;
      return p;
    case State::Open:
    case State::Bang:
      break;
  }
  return p;
}

namespace {

// Line ends are far apart in a printed document: found a run at a time,
// rather than every character looked at.
long countLineEnds(const char* p, const char* end) {
  long lines = 0;
  while (p < end) {
    const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (!hit) break;
    ++lines;
    p = static_cast<const char*>(hit) + 1;
  }
  return lines;
}

}  // namespace

void XmlShapeCheck::fail(const std::string& what) {
  if (!problem_.empty()) return;
  const long line = line_ + countLineEnds(piece_, at_);
  problem_ = what + " (line " + std::to_string(line) + ")";
}

void XmlShapeCheck::feed(std::string_view text) {
  if (!problem_.empty() || text.empty()) return;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // The character `k` places before `p`, from this piece or the earlier ones.
  auto before = [&](const char* p, long k) {
    long inPiece = p - begin;
    return k <= inPiece ? p[-k] : (k - inPiece <= 2 ? history_[k - inPiece - 1] : '\0');
  };
  piece_ = begin;
  for (const char* p = nextOfInterest(begin, end); p < end && problem_.empty();
       p = nextOfInterest(p + 1, end)) {
    at_ = p;
    step(*p, before(p, 1), before(p, 2));
  }
  line_ += countLineEnds(begin, end);
  history_[1] = text.size() >= 2 ? end[-2] : history_[0];
  history_[0] = end[-1];
}

CheckedXmlFile readCheckedXmlFile(const std::string& path) {
  CheckedXmlFile file;
  // A FIFO or device would block the reader or never end.
  if (qv::existsButIsNotRegular(path)) {
    file.problem = "it is not a regular file";
    return file;
  }
  file.read = readWholeFile(path, file.text);
  if (!file.read) return file;
  XmlShapeCheck check;
  check.feed(file.text);
  file.problem = check.problem();
  return file;
}

namespace {

enum class BerWalk { Whole, Unreadable, TooDeep, ZeroTagWithContent, StrayEndOfContents };

// Walks the tags and lengths of the first BER value of `bytes` without
// recursion; `end` is where the value ends when it is read whole. With
// `asDecoded`, a length that reaches beyond its enclosing value (or the
// input) is walked up to there, as asn1c's decoder reads on into it.
BerWalk walkFirstBerValue(const unsigned char* bytes, size_t size,
                          const std::function<void(size_t)>& walked, size_t& end, bool asDecoded) {
  constexpr size_t kIndefinite = SIZE_MAX;
  constexpr size_t kReportStep = 4u << 20;
  std::vector<size_t> ends;  // end of each open constructed value, or kIndefinite
  size_t at = 0;
  size_t nextReport = kReportStep;
  for (;;) {
    if (walked && at >= nextReport) {
      walked(at);
      nextReport = at + kReportStep;
    }
    if (!ends.empty()) {
      const size_t open = ends.back();
      const bool closes =
          open != kIndefinite ? at >= open : at + 1 < size && bytes[at] == 0 && bytes[at + 1] == 0;
      if (closes) {
        if (open == kIndefinite) at += 2;
        ends.pop_back();
        if (ends.empty()) break;
        continue;
      }
    }
    // Any length octet but a zero (an indefinite one too) after the tag.
    if (at + 1 < size && bytes[at] == 0 && bytes[at + 1] != 0) {
      end = at;
      return BerWalk::ZeroTagWithContent;
    }
    BerHeader h;
    if (at >= size || !readBerHeader(bytes + at, size - at, h)) return BerWalk::Unreadable;
    // The end-of-contents tag where no indefinite length is open: no module
    // has a value of it. Such a header ends the walk at once, however long
    // the value around it says it is (a run of zeros may fill gigabytes).
    if (h.tagClass == 0 && h.tagNumber == 0) {
      end = at;
      return BerWalk::StrayEndOfContents;
    }
    at += h.headerSize;
    const size_t limit = ends.empty() || ends.back() == kIndefinite ? size : ends.back();
    if (at > limit) return BerWalk::Unreadable;
    if (!h.indefinite && h.length > limit - at) {
      if (!asDecoded) return BerWalk::Unreadable;
      h.length = limit - at;
    }
    if (!h.constructed) {
      at += h.length;
      if (ends.empty()) break;
      continue;
    }
    ends.push_back(h.indefinite ? kIndefinite : at + h.length);
    if (ends.size() > static_cast<size_t>(kMaxBerDepth)) {
      end = at;
      return BerWalk::TooDeep;
    }
  }
  end = at;
  return BerWalk::Whole;
}

}  // namespace

BerShapeFinding checkBerShape(const unsigned char* bytes, size_t size,
                              const std::function<void(size_t)>& walked) {
  size_t end = 0;
  switch (walkFirstBerValue(bytes, size, walked, end, true)) {
    case BerWalk::TooDeep:
      return {BerShape::TooDeep, end};
    case BerWalk::ZeroTagWithContent:
      return {BerShape::ContentAfterEndOfContentsTag, end};
    case BerWalk::StrayEndOfContents:
      return {BerShape::EndOfContentsOutOfPlace, end};
    case BerWalk::Whole:
    case BerWalk::Unreadable:
      break;
  }
  return {};
}

size_t berValueSize(const unsigned char* bytes, size_t size) {
  size_t end = 0;
  return walkFirstBerValue(bytes, size, {}, end, false) == BerWalk::Whole ? end : 0;
}

}  // namespace qv::codec
