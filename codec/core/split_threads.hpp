#pragma once
// How many threads the split files of a decode or validate run are worked on
// with. The workbench starts up to ten tools at once, so a tool takes no more
// threads than the machine lets it run on, and a file of a few split files
// takes none beside the run's own: starting threads would cost it more than
// they give back.
#include <cstddef>
#include <functional>

namespace qv::codec {

// Split files below which the run works alone.
inline constexpr size_t kSplitFilesForThreads = 3;
// The most threads the split files of a run are decoded with. The run's own
// thread decodes them in order and sets the pace; four others load and
// write them about as fast as it decodes (three fall behind it on a busy
// machine), and each split file in flight holds some fifteen megabytes.
inline constexpr int kMostSplitThreads = 5;
// The most threads the dump checks the call events with: each holds one
// event at a time.
inline constexpr int kMostCheckThreads = 8;

// The threads for the split files of a run of `splitFiles`, the run's own
// included (1: no other thread), and those the dump checks their events
// with. QV_SPLIT_THREADS in the environment sets both for tests and
// benchmarks (1 to 64, whatever the machine).
int splitThreadCount(size_t splitFiles);
int checkThreadCount(size_t splitFiles);

// The processors this process may run on.
int usableProcessors();

// Runs `work` on each of `count` parts, on `threads` threads (the caller's
// one of them), each taking the next part not yet begun. Answers false as
// soon as one answers false: the parts not yet begun are then left.
bool forEachPart(size_t count, int threads, const std::function<bool(size_t)>& work);

}  // namespace qv::codec
