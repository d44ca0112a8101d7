#pragma once
// OCTET STRINGs in the constructed form. BER lets a sender cut an octet
// string into segments, each an OCTET STRING encoding of its own ([UNIVERSAL
// 4], primitive or cut again); the value is their octets joined. asn1c's
// decoder expects the segments to carry the outer tag of the value, which
// for the modules' tagged types no encoder writes, so every such file was
// refused. The decoder below reads the constructed form itself and leaves
// the primitive form, and segments of another tag, to asn1c's. Installing it replaces the BER
// decoder of asn1c's OCTET STRING, which every type derived from it takes on each call. Included by
// the dumpers of the tools, which are compiled against their own generated tables.
#include <OCTET_STRING.h>
#include <asn_application.h>
#include <ber_decoder.h>
#include <ber_tlv_length.h>
#include <ber_tlv_tag.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "codec/core/input_limits.hpp"

namespace qv::codec {
namespace segmented {

// [UNIVERSAL 4] as asn1c holds a tag.
inline constexpr ber_tlv_tag_t kOctetStringTag = (4 << 2) | ASN_TAG_CLASS_UNIVERSAL;

struct Tlv {
  bool constructed = false;
  ber_tlv_tag_t tag = 0;
  ber_tlv_len_t length = 0;  // -1: indefinite
};

// Reads a tag and length at `p`, which moves past them.
inline bool readTlv(const unsigned char*& p, const unsigned char* end, Tlv& tlv) {
  if (p >= end) return false;
  const ssize_t tagSize = ber_fetch_tag(p, static_cast<size_t>(end - p), &tlv.tag);
  if (tagSize <= 0) return false;
  tlv.constructed = BER_TLV_CONSTRUCTED(p);
  const ssize_t lengthSize = ber_fetch_length(tlv.constructed, p + tagSize,
                                              static_cast<size_t>(end - p - tagSize), &tlv.length);
  if (lengthSize <= 0) return false;
  p += tagSize + lengthSize;
  if (tlv.length < 0) return tlv.constructed;
  return tlv.length <= end - p;
}

inline bool atEndOfContents(const unsigned char* p, const unsigned char* end) {
  return end - p >= 2 && p[0] == 0 && p[1] == 0;
}

// Appends the octets of the segments from `p` up to `end` (a definite
// length) or up to and past the end-of-contents octets (an indefinite one).
inline bool joinSegments(const unsigned char*& p, const unsigned char* end, bool indefinite,
                         int depth, std::string& octets) {
  if (depth > kMaxBerDepth) return false;
  for (;;) {
    if (indefinite && atEndOfContents(p, end)) {
      p += 2;
      return true;
    }
    if (!indefinite && p == end) return true;
    Tlv segment;
    if (!readTlv(p, end, segment) || segment.tag != kOctetStringTag) return false;
    if (!segment.constructed) {
      octets.append(reinterpret_cast<const char*>(p), static_cast<size_t>(segment.length));
      p += segment.length;
      continue;
    }
    const bool open = segment.length < 0;
    const unsigned char* segmentEnd = open ? end : p + segment.length;
    if (!joinSegments(p, segmentEnd, open, depth + 1, octets)) return false;
    if (!open && p != segmentEnd) return false;
  }
}

// The constructed value at `begin`, whose tags and lengths take
// `headerSize` octets (an explicit tag's, with an indefinite length, ends
// with end-of-contents octets of its own after the value's).
inline bool readConstructed(const unsigned char* begin, const unsigned char* end, size_t headerSize,
                            std::string& octets, size_t& consumed) {
  const unsigned char* p = begin;
  const unsigned char* headersEnd = begin + headerSize;
  int openOuter = 0;  // explicit tags with indefinite lengths around the value
  Tlv own;
  for (bool first = true; p < headersEnd; first = false) {
    if (!first && own.length < 0) ++openOuter;
    if (!readTlv(p, end, own)) return false;
  }
  if (p != headersEnd || !own.constructed) return false;
  const bool indefinite = own.length < 0;
  const unsigned char* contentEnd = indefinite ? end : p + own.length;
  if (!joinSegments(p, contentEnd, indefinite, 0, octets)) return false;
  if (!indefinite && p != contentEnd) return false;
  for (int i = 0; i < openOuter; ++i) {
    if (!atEndOfContents(p, end)) return false;
    p += 2;
  }
  consumed = static_cast<size_t>(p - begin);
  return true;
}

inline asn_dec_rval_t decodeAnyForm(asn_codec_ctx_t* context, asn_TYPE_descriptor_t* td,
                                    void** structure, const void* buffer, size_t size,
                                    int tagMode) {
  asn_struct_ctx_t probe{};
  ber_tlv_len_t length = 0;
  int constructed = 0;
  const asn_dec_rval_t tags =
      ber_check_tags(context, td, &probe, buffer, size, tagMode, -1, &length, &constructed);
  if (tags.code != RC_OK || !constructed)
    return OCTET_STRING_decode_ber(context, td, structure, buffer, size, tagMode);

  asn_dec_rval_t failed{RC_FAIL, 0};
  const auto* begin = static_cast<const unsigned char*>(buffer);
  std::string octets;
  size_t consumed = 0;
  // Not segments of [UNIVERSAL 4]: asn1c's reading, which takes segments
  // carrying the value's own tag, has the last word.
  if (!readConstructed(begin, begin + size, tags.consumed, octets, consumed))
    return OCTET_STRING_decode_ber(context, td, structure, buffer, size, tagMode);
  const auto* specs = static_cast<const asn_OCTET_STRING_specifics_t*>(td->specifics);
  if (!*structure)
    *structure =
        std::calloc(1, specs ? static_cast<size_t>(specs->struct_size) : sizeof(OCTET_STRING_t));
  auto* st = static_cast<OCTET_STRING_t*>(*structure);
  if (!st) return failed;
  auto* copy = static_cast<uint8_t*>(std::malloc(octets.size() + 1));
  if (!copy) return failed;
  std::memcpy(copy, octets.data(), octets.size());
  copy[octets.size()] = 0;  // asn1c ends its buffers so too
  std::free(st->buf);
  st->buf = copy;
  st->size = static_cast<int>(octets.size());
  return {RC_OK, consumed};
}

}  // namespace segmented

// Makes asn1c's BER decoder read OCTET STRINGs in either form. Written once:
// the split files of a run are decoded on several threads at once, which
// then only read it.
inline void acceptSegmentedOctetStrings() {
  if (asn_DEF_OCTET_STRING.ber_decoder != segmented::decodeAnyForm)
    asn_DEF_OCTET_STRING.ber_decoder = segmented::decodeAnyForm;
}

}  // namespace qv::codec
