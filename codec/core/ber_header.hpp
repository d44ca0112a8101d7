#pragma once
// One BER header (identifier and length octets), read with bounds checks.
#include <cstddef>
#include <cstdint>

namespace qv::codec {

struct BerHeader {
  int tagClass = 0;  // 0 universal, 1 application, 2 context, 3 private
  uint64_t tagNumber = 0;
  bool constructed = false;
  bool indefinite = false;
  size_t length = 0;  // content octets of a definite length
  size_t headerSize = 0;
};

// False when the header does not fit in `avail` octets, its tag number takes
// more octets than any module needs, its length more than a size_t, or a
// primitive value claims the indefinite length.
bool readBerHeader(const unsigned char* p, size_t avail, BerHeader& h);

}  // namespace qv::codec
