/*
 * Decodes the identifier octets, then the length octets, with one cursor that ends as the header
 * size. On false, h may be partly filled.
 */
#include "codec/core/ber_header.hpp"

namespace qv::codec {

bool readBerHeader(const unsigned char* p, size_t avail, BerHeader& h) {
  size_t at = 0;
  if (avail < 2) return false;
  h.tagClass = p[0] >> 6;
  h.constructed = (p[0] & 0x20) != 0;
  h.tagNumber = p[at] & 0x1f;
  if ((p[at++] & 0x1f) == 0x1f) {
    // Long tag numbers: at most a few octets in any real module.
    h.tagNumber = 0;
    // Seven bits per octet, high bit meaning more follow: 81 05 gives 1 * 128 + 5 = 133.
    for (int i = 0;; ++i) {
      if (at >= avail || i >= 8) return false;
      const unsigned char octet = p[at++];
      h.tagNumber = (h.tagNumber << 7) | (octet & 0x7f);
      if (!(octet & 0x80)) break;
    }
  }
  if (at >= avail) return false;
  unsigned char first = p[at++];
  h.indefinite = first == 0x80;
  h.length = 0;
  if (h.indefinite) {
    if (!h.constructed) return false;
  } else if (first & 0x80) {
    size_t octets = first & 0x7f;
    // Checked before the loop so that no shift drops bits and no read passes avail.
    if (octets > sizeof(size_t) || at + octets > avail) return false;
    for (size_t i = 0; i < octets; ++i) h.length = (h.length << 8) | p[at++];
  } else {
    h.length = first;
  }
  h.headerSize = at;
  return true;
}

}  // namespace qv::codec
