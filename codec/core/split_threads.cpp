#include "codec/core/split_threads.hpp"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace qv::codec {

namespace {

// The number QV_SPLIT_THREADS asks for, or 0 when it asks for none.
int threadsAskedFor() {
  const char* text = std::getenv("QV_SPLIT_THREADS");
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long asked = std::strtol(text, &end, 10);
  if (*end != '\0' || asked < 1) return 0;
  return static_cast<int>(std::min(asked, 64L));
}

int threadsFor(size_t splitFiles, int most) {
  if (const int asked = threadsAskedFor()) return asked;
  if (splitFiles < kSplitFilesForThreads) return 1;
  return std::min(usableProcessors(), most);
}

}  // namespace

int usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

int splitThreadCount(size_t splitFiles) { return threadsFor(splitFiles, kMostSplitThreads); }

}  // namespace qv::codec
