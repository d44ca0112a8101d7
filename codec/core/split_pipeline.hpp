#pragma once
// The split files of a call-event list on their way through a decode or
// validate run: each is loaded, decoded by the run, then printed and written
// with its call-event page. The decoding carries state from one call event
// to the next (audit totals, error numbers, counters, time stamps), so it
// stays on the run's own thread, in split order; loading a split file and
// printing and writing it depend on nothing but the file itself, so other
// threads do that beside the decoding. The files are written under
// temporary names and renamed into place in split order, the page before its
// split file, so the workspace sees what a run on one thread shows it.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {

// A split file in the pipeline.
struct SplitWork {
  int number = 0;
  std::string path;
  // Set by loading: the document, or why there is none.
  dom::Document doc;
  bool loaded = false;
  std::string loadNote;  // the lines the load prints, in the run's order
  // Set by the run after decoding.
  PendingPage page;       // the call-event page its decoding left, if any
  bool save = false;      // the split file is written again
  bool numbered = false;  // with its "absidx" numbers
  // The line that ends the run when the file could not be had or written.
  std::string failure;
  // Written, not yet in place.
  std::string pageTemp, splitTemp;
};

class SplitPipeline {
 public:
  // Where each split file is: its number and path, in split order.
  struct Place {
    int number;
    std::string path;
  };
  // Fills a work's document, `loaded`, `loadNote` and, when the run cannot
  // go on without it, `failure`. Runs on any of the pipeline's threads.
  using Loader = std::function<void(SplitWork&)>;

  // `threads` counts the run's own: 1 does every step on it, in turn.
  // `program` starts the lines of a failure.
  SplitPipeline(std::vector<Place> places, Loader load, int threads, std::string program);
  ~SplitPipeline();
  SplitPipeline(const SplitPipeline&) = delete;
  SplitPipeline& operator=(const SplitPipeline&) = delete;

  // The next split file in split order, once it is loaded. Ends the run
  // (71) when it could not be had at all.
  SplitWork& next();
  // Hands the split file `next` answered last over to be written.
  void write(SplitWork& work);
  // Waits until every split file is written and in place. Ends the run (71)
  // at the first that could not be written; those after it are not put in place.
  void finish();

 private:
  enum class Job { Load, Write };
  enum class Stage { Queued, Loaded, Decoding, Writing, Written };
  struct Slot {
    std::unique_ptr<SplitWork> work;
    Stage stage = Stage::Queued;
  };

  bool inline_() const { return workers_.empty(); }
  void queueLoads();
  void run(Job job, SplitWork& work);
  void writeFiles(SplitWork& work);
  // Puts the written files at the front in place, in split order, on
  // whichever thread finds them written (one at a time); called and
  // answering with `lock` held. The first failure is kept in `failure_`.
  void commitWritten(std::unique_lock<std::mutex>& lock);
  std::string commit(SplitWork& work);
  // Ends the run with the pipeline's failure, if there is one.
  void failIfFailed(std::unique_lock<std::mutex>& lock);
  [[noreturn]] void fail(const std::string& line);
  void workerLoop();
  std::unique_ptr<SplitWork> freshWork(const Place& place);

  std::vector<Place> places_;
  Loader load_;
  std::string program_;
  size_t inFlightLimit_;

  // Slots of the split files from `firstSlot_` (the first not yet in place) on.
  std::deque<Slot> slots_;
  size_t firstSlot_ = 0;
  size_t nextToQueue_ = 0;
  size_t nextToHand_ = 0;
  std::vector<std::unique_ptr<SplitWork>> spare_;  // documents kept for their memory
  bool committing_ = false;
  std::string failure_;  // the first file that could not be written or put in place

  std::mutex mutex_;
  std::condition_variable jobsWaiting_;
  std::condition_variable stageChanged_;
  std::deque<std::pair<Job, SplitWork*>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace qv::codec
