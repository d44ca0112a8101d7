#pragma once
// The elements asn1c's decoder skips: a component an extensible SEQUENCE
// does not know at its place (an addition of a later release, or one out of
// order) is stepped over without a word, so it is missing from the decoded
// file and from what -E writes of it. A walk over the tags and lengths of a
// decoded file, beside the module's type descriptors, finds each such element
// by the rule the decoder follows, so that the run can say what it left out.
// Included by the dumpers of the tools, which are compiled against their own
// generated tables.
#include <asn_application.h>
#include <ber_tlv_length.h>
#include <ber_tlv_tag.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codec/core/declares.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/segmented_octets.hpp"
#include "codec/core/xer_print.hpp"

namespace qv::codec {

// What the walk found: per place (the path without list positions) and tag,
// the count and the first element's full path.
struct LeftOutKind {
  long count = 0;
  std::string firstPath;
};
using LeftOutElements = std::map<std::pair<std::string, std::string>, LeftOutKind>;

namespace leftout {

constexpr ber_tlv_tag_t kUntagged = static_cast<ber_tlv_tag_t>(-1);

inline bool choiceTakes(asn_TYPE_descriptor_t* choice, ber_tlv_tag_t tag) {
  const auto* specs = static_cast<const asn_CHOICE_specifics_t*>(choice->specifics);
  for (int i = 0; i < specs->tag2el_count; ++i)
    if (specs->tag2el[i].el_tag == tag) return true;
  return false;
}

// True when a value of the member can start with `tag`.
inline bool memberTakes(const asn_TYPE_member_t& m, ber_tlv_tag_t tag) {
  if (m.tag != kUntagged) return m.tag == tag;
  if (m.type->tags_count > 0) return m.type->tags[0] == tag;
  return xer::formOf(m.type) == xer::Form::Choice && choiceTakes(m.type, tag);
}

inline int tagModeOf(const asn_TYPE_member_t& m) { return m.tag != kUntagged ? m.tag_mode : 0; }

class Walk {
 public:
  // `walked`, when given, hears after each item of a list how far the walk has come.
  Walk(const unsigned char* end, LeftOutElements& found,
       const std::function<void(const unsigned char*)>& walked = {})
      : end_(end), found_(found), walked_(walked) {}

  // Walks the value of `td` at `p`; answers where it ends, or null when the
  // octets are not what the decoder took (the walk then stops).
  const unsigned char* value(asn_TYPE_descriptor_t* td, int tagMode, const unsigned char* p,
                             int depth) {
    if (depth > kMaxBerDepth) return nullptr;
    const int levels = td->tags_count + (tagMode == 1 ? 1 : 0);
    const xer::Form form = xer::formOf(td);
    if (levels == 0) {  // an untagged CHOICE: the alternative's own value
      return form == xer::Form::Choice ? alternative(td, p, end_, depth) : nullptr;
    }
    const unsigned char* ends[8];  // per level: its end, or null for an indefinite length
    if (levels > 8) return nullptr;
    const unsigned char* limit = end_;
    segmented::Tlv tlv;
    for (int level = 0; level < levels; ++level) {
      if (!segmented::readTlv(p, limit, tlv)) return nullptr;
      ends[level] = tlv.length < 0 ? nullptr : p + tlv.length;
      if (ends[level]) limit = ends[level];
    }
    const unsigned char* content = p;
    const bool indefinite = !ends[levels - 1];
    switch (form) {
      case xer::Form::Sequence:
        p = sequence(td, content, limit, indefinite, depth);
        break;
      case xer::Form::List:
        p = list(td, content, limit, indefinite, depth);
        break;
      case xer::Form::Choice:
        p = alternative(td, content, limit, depth);
        break;
      default:
        p = indefinite ? skipContent(content, limit) : ends[levels - 1];
        break;
    }
    // The walk of the content closed the value's own level, except for a
    // CHOICE, whose level is an explicit tag around its alternative.
    const int open = form == xer::Form::Choice ? levels : levels - 1;
    for (int level = open - 1; p && level >= 0; --level) {
      if (ends[level]) {
        if (p > ends[level]) return nullptr;
        p = ends[level];
      } else {
        if (!segmented::atEndOfContents(p, end_)) return nullptr;
        p += 2;
      }
    }
    return p;
  }

 private:
  // A step of the path to the value being walked: a member's name, or the
  // position of a list's item (named null). The path and place are made
  // from them only for an element left out: a walk of a large file meets
  // millions of values and finds few or none.
  struct Step {
    const char* name;
    long position;
  };

  // The value of `td` one step further down.
  const unsigned char* valueAt(const Step& step, asn_TYPE_descriptor_t* td, int tagMode,
                               const unsigned char* p, int depth) {
    steps_.push_back(step);
    p = value(td, tagMode, p, depth);
    steps_.pop_back();
    return p;
  }

  // "transferBatch/callEventDetails[3]/..." with the list positions, or without them.
  std::string joined(bool positions) const {
    std::string out;
    for (const Step& s : steps_) {
      if (!s.name) {
        if (positions) out += "[" + std::to_string(s.position) + "]";
        continue;
      }
      if (!out.empty()) out += '/';
      out += s.name;
    }
    return out;
  }

  // Children from `p` up to `limit` (definite) or their end-of-contents
  // octets (indefinite); calls `child` for each; answers the end.
  template <class Child>
  const unsigned char* children(const unsigned char* p, const unsigned char* limit, bool indefinite,
                                Child&& child) {
    for (;;) {
      if (indefinite && segmented::atEndOfContents(p, limit)) return p + 2;
      if (!indefinite && p == limit) return p;
      if (p >= limit) return nullptr;
      p = child(p);
      if (!p || p > limit) return nullptr;
    }
  }

  const unsigned char* sequence(asn_TYPE_descriptor_t* td, const unsigned char* p,
                                const unsigned char* limit, bool indefinite, int depth) {
    int next = 0;
    return children(p, limit, indefinite, [&](const unsigned char* at) -> const unsigned char* {
      ber_tlv_tag_t tag;
      if (ber_fetch_tag(at, static_cast<size_t>(limit - at), &tag) <= 0) return nullptr;
      // As the decoder: the next member that takes the tag, passing over
      // optional ones only.
      for (int i = next; i < td->elements_count; ++i) {
        const asn_TYPE_member_t& m = td->elements[i];
        if (memberTakes(m, tag)) {
          next = i + 1;
          return valueAt({m.name, 0}, m.type, tagModeOf(m), at, depth + 1);
        }
        if (!m.optional) break;
      }
      const size_t size = berValueSize(at, static_cast<size_t>(limit - at));
      if (size == 0) return nullptr;
      char name[64];
      ber_tlv_tag_snprint(tag, name, sizeof name);
      LeftOutKind& kind = found_[{joined(false), name}];
      if (kind.count++ == 0) kind.firstPath = joined(true);
      return at + size;
    });
  }

  const unsigned char* list(asn_TYPE_descriptor_t* td, const unsigned char* p,
                            const unsigned char* limit, bool indefinite, int depth) {
    const asn_TYPE_member_t& m = td->elements[0];
    long n = 0;
    return children(p, limit, indefinite, [&](const unsigned char* at) {
      const unsigned char* end = valueAt({nullptr, ++n}, m.type, tagModeOf(m), at, depth + 1);
      if (end && walked_) walked_(end);
      return end;
    });
  }

  const unsigned char* alternative(asn_TYPE_descriptor_t* td, const unsigned char* p,
                                   const unsigned char* limit, int depth) {
    ber_tlv_tag_t tag;
    if (p >= limit || ber_fetch_tag(p, static_cast<size_t>(limit - p), &tag) <= 0) return nullptr;
    for (int i = 0; i < td->elements_count; ++i) {
      const asn_TYPE_member_t& m = td->elements[i];
      if (memberTakes(m, tag)) return valueAt({m.name, 0}, m.type, tagModeOf(m), p, depth + 1);
    }
    return nullptr;  // an alternative the decoder does not take: no file of the module
  }

  // The content of a leaf of indefinite length (a segmented OCTET STRING):
  // whatever values stand before its end-of-contents octets.
  static const unsigned char* skipContent(const unsigned char* p, const unsigned char* limit) {
    for (;;) {
      if (segmented::atEndOfContents(p, limit)) return p + 2;
      const size_t size = p < limit ? berValueSize(p, static_cast<size_t>(limit - p)) : 0;
      if (size == 0) return nullptr;
      p += size;
    }
  }

  const unsigned char* end_;
  LeftOutElements& found_;
  const std::function<void(const unsigned char*)>& walked_;
  std::vector<Step> steps_;
};

}  // namespace leftout

// The elements the decoder skipped in the file's value of `root`.
inline LeftOutElements findLeftOutElements(
    asn_TYPE_descriptor_t* root, const unsigned char* bytes, size_t size,
    const std::function<void(const unsigned char*)>& walked = {}) {
  LeftOutElements found;
  leftout::Walk(bytes + size, found, walked).value(root, 0, bytes, 0);
  return found;
}

// One note per kind of element left out, with its count: on the console
// now, and kept for the error list.
inline void reportLeftOutElements(RunState& rs, const LeftOutElements& found) {
  for (const auto& [key, kind] : found) {
    const std::string place = key.first.empty() ? "the root" : key.first;
    std::string note = std::to_string(kind.count) + (kind.count == 1 ? " element " : " elements ") +
                       key.second + " at " + place + ", unknown to the module there, " +
                       (kind.count == 1 ? "is" : "are") + " left out of the decoded file";
    if (kind.count > 1) note += " (the first at " + kind.firstPath + ")";
    std::printf("Warning: %s: %s\n", rs.gFromFile.c_str(), note.c_str());
    rs.leftOutNotes.push_back(std::move(note));
  }
}

}  // namespace qv::codec
