#pragma once
// Tagged CHOICEs of an indefinite length. asn1c's decoder reads the
// end-of-contents octets after the alternative in a loop that moves on only
// past "00 00": a zero octet followed by any other one (a tag [UNIVERSAL 0]
// with a length, which no BER has) keeps it there for ever. The shape check
// before a decode refuses most such files, but not those where the check
// loses the structure before it gets there (inside a value that asn1c skips
// by its length, as an unknown extension). The decoder below refuses that
// octet pair where asn1c's would loop, and leaves every other value to it
// (decoder_setup.hpp puts it in place of asn1c's). Included by the dumpers
// of the tools, which are compiled against their own generated tables.
#include <asn_application.h>
#include <ber_decoder.h>
#include <ber_tlv_length.h>
#include <ber_tlv_tag.h>
#include <constr_CHOICE.h>

namespace qv::codec {
namespace choice_endings {

// True when the CHOICE at `buffer` opens with an indefinite length and its
// alternative is followed by a zero octet and another that is not.
inline bool strayEndOfContents(asn_codec_ctx_t* context, asn_TYPE_descriptor_t* td,
                               const void* buffer, size_t size, int tagMode) {
  if (!tagMode && !td->tags_count) return false;  // an untagged CHOICE reads no end of its own
  asn_struct_ctx_t probe{};
  ber_tlv_len_t length = 0;
  const asn_dec_rval_t tags =
      ber_check_tags(context, td, &probe, buffer, size, tagMode, -1, &length, nullptr);
  if (tags.code != RC_OK || length >= 0) return false;
  const auto* alternative = static_cast<const uint8_t*>(buffer) + tags.consumed;
  const size_t left = size - tags.consumed;
  ber_tlv_tag_t tag = 0;
  const ssize_t tagSize = ber_fetch_tag(alternative, left, &tag);
  if (tagSize <= 0) return false;
  const ssize_t rest = ber_skip_length(context, BER_TLV_CONSTRUCTED(alternative),
                                       alternative + tagSize, left - static_cast<size_t>(tagSize));
  if (rest <= 0) return false;
  const size_t after = static_cast<size_t>(tagSize + rest);
  return left - after >= 2 && alternative[after] == 0 && alternative[after + 1] != 0;
}

// Only a value read from its start: a decode resumed with more input starts
// elsewhere (the tools always give the whole input at once).
inline bool notBegun(const asn_TYPE_descriptor_t* td, void* const* structure) {
  if (!*structure) return true;
  const auto* specs = static_cast<const asn_CHOICE_specifics_t*>(td->specifics);
  const char* at = static_cast<const char*>(*structure) + specs->ctx_offset;
  return reinterpret_cast<const asn_struct_ctx_t*>(at)->phase == 0;
}

inline asn_dec_rval_t decodeChoice(asn_codec_ctx_t* context, asn_TYPE_descriptor_t* td,
                                   void** structure, const void* buffer, size_t size, int tagMode) {
  if (notBegun(td, structure) && strayEndOfContents(context, td, buffer, size, tagMode))
    return {RC_FAIL, 0};
  return CHOICE_decode_ber(context, td, structure, buffer, size, tagMode);
}

}  // namespace choice_endings
}  // namespace qv::codec
