#pragma once
// What asn1c's descriptors need before a value below a root is decoded and
// printed: OCTET STRINGs read in either form (segmented_octets.hpp), every
// tagged CHOICE read through the guard of choice_endings.hpp, and the
// functions of every derived type taken from its base. Included by the
// dumpers of the tools, which are compiled against their own generated
// tables.
#include <asn_application.h>
#include <constr_CHOICE.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "codec/core/choice_endings.hpp"
#include "codec/core/segmented_octets.hpp"

namespace qv::codec {
namespace decoder_setup {

// A type derived from another copies its base's functions into its own
// descriptor on a call of its own; each call takes them one base further,
// and freeing nothing is the one call that does only that.
inline void takeBaseFunctions(asn_TYPE_descriptor_t* td) {
  for (int step = 0; step < 16; ++step) {
    const auto before = td->free_struct;
    td->free_struct(td, nullptr, 0);
    if (td->free_struct == before) break;
  }
}

inline void prepareBelow(asn_TYPE_descriptor_t* td, std::vector<asn_TYPE_descriptor_t*>& seen) {
  if (!td || std::find(seen.begin(), seen.end(), td) != seen.end()) return;
  seen.push_back(td);
  takeBaseFunctions(td);
  if (td->ber_decoder == CHOICE_decode_ber) td->ber_decoder = choice_endings::decodeChoice;
  for (int i = 0; i < td->elements_count; ++i) prepareBelow(td->elements[i].type, seen);
}

}  // namespace decoder_setup

// Done once per root, before its first decode. Once the base's functions
// stand in every descriptor below `root`, decoding and printing write
// nothing shared, and several threads may do both at once (the split files
// of a run are); each thread passes here first and then only reads.
inline void prepareDecoding(asn_TYPE_descriptor_t* root) {
  thread_local asn_TYPE_descriptor_t* lastRoot = nullptr;
  if (root == lastRoot) return;
  static std::mutex writing;
  static std::vector<asn_TYPE_descriptor_t*> prepared;
  std::lock_guard<std::mutex> lock(writing);
  if (std::find(prepared.begin(), prepared.end(), root) == prepared.end()) {
    // Before the walk: derived OCTET STRING types take this decoder from their base.
    acceptSegmentedOctetStrings();
    std::vector<asn_TYPE_descriptor_t*> seen;
    decoder_setup::prepareBelow(root, seen);
    prepared.push_back(root);
  }
  lastRoot = root;
}

}  // namespace qv::codec
