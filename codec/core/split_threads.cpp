/*
 * Chooses how many threads to use and runs numbered parts of work on them. The count comes from
 * the environment when it asks for one, otherwise from the number of split files, the usable
 * processors and a cap, which is all that tells the two public counts apart. The parts are handed
 * out by one shared counter, and a shared flag stops further parts after a failure.
 */
#include "codec/core/split_threads.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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
int checkThreadCount(size_t splitFiles) { return threadsFor(splitFiles, kMostCheckThreads); }

bool forEachPart(size_t count, int threads, const std::function<bool(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto take = [&] {
    for (size_t part; !failed && (part = next++) < count;)
      if (!work(part)) failed = true;
  };
  std::vector<std::thread> others;
  // The caller takes parts too, so one thread fewer is started: 3 parts on 5 threads start 2
  // others, and 0 parts start none.
  const size_t more = std::min(count, static_cast<size_t>(std::max(threads, 1))) - (count ? 1 : 0);
  for (size_t i = 0; i < more; ++i) others.emplace_back(take);
  take();
  for (std::thread& t : others) t.join();
  return !failed;
}

}  // namespace qv::codec
