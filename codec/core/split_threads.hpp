#pragma once
// How many threads the split files of a decode or validate run are worked on
// with. The workbench starts up to ten tools at once, so a tool takes no more
// threads than the machine lets it run on, and a file of a few split files
// takes none beside the run's own: starting threads would cost it more than
// they give back.
#include <cstddef>

namespace qv::codec {

// Split files below which the run works alone.
inline constexpr size_t kSplitFilesForThreads = 3;
// The most threads the split files of a run are decoded with. The run's own
// thread decodes them in order and sets the pace; three others load and
// write them as fast as it decodes, and each split file in flight holds
// some ten megabytes.
inline constexpr int kMostSplitThreads = 4;

// The threads for the split files of a run of `splitFiles`, the run's own
// included (1: no other thread). QV_SPLIT_THREADS in the environment sets
// the number for tests and benchmarks (1 to 64, whatever the machine).
int splitThreadCount(size_t splitFiles);

// The processors this process may run on.
int usableProcessors();

}  // namespace qv::codec
