// The main of every codec tool. Compiled once per tool, against that tool's
// generated ASN.1 tables; the runs come from the tool's own run sources.
#include <malloc.h>

#include "codec/core/entry.hpp"
#include "codec/core/tool_runs.hpp"

namespace {

// A run builds, saves and frees documents of several megabytes one after
// another. With the allocator's defaults each of them is mapped afresh and
// given back, and the process spends as much time in page faults as in
// decoding; kept, the freed memory serves the next document.
void keepFreedMemoryForReuse() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemoryForReuse();
  return qv::codec::toolMain(argc, argv, qv::codec::toolRuns());
}
