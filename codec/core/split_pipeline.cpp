#include "codec/core/split_pipeline.hpp"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "platform/atomicfile.hpp"

namespace qv::codec {

SplitPipeline::SplitPipeline(std::vector<Place> places, Loader load, int threads,
                             std::string program)
    : places_(std::move(places)), load_(std::move(load)), program_(std::move(program)) {
  if (threads < 2 || places_.size() < 2) threads = 1;
  // A split file in flight per thread and one more: the one being decoded,
  // those loaded ahead and those being written keep every thread busy, and
  // each holds its document's memory until it is written.
  inFlightLimit_ = static_cast<size_t>(threads) + 1;
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
}

SplitPipeline::~SplitPipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  jobsWaiting_.notify_all();
  for (std::thread& t : workers_) t.join();
  // A run that ends early leaves none of what it had not put in place.
  for (Slot& slot : slots_) {
    if (!slot.work) continue;
    if (!slot.work->pageTemp.empty()) qv::removeFile(slot.work->pageTemp);
    if (!slot.work->splitTemp.empty()) qv::removeFile(slot.work->splitTemp);
  }
}

std::unique_ptr<SplitWork> SplitPipeline::freshWork(const Place& place) {
  std::unique_ptr<SplitWork> work;
  if (spare_.empty()) {
    work = std::make_unique<SplitWork>();
  } else {
    work = std::move(spare_.back());
    spare_.pop_back();
  }
  work->number = place.number;
  work->path = place.path;
  return work;
}

void SplitPipeline::queueLoads() {
  while (nextToQueue_ < places_.size() && nextToQueue_ - firstSlot_ < inFlightLimit_) {
    slots_.push_back({freshWork(places_[nextToQueue_]), Stage::Queued});
    jobs_.emplace_back(Job::Load, slots_.back().work.get());
    ++nextToQueue_;
    jobsWaiting_.notify_one();
  }
}

SplitWork& SplitPipeline::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (inline_()) {
    // One split file at a time, as the run has always gone.
    slots_.push_back({freshWork(places_[nextToQueue_++]), Stage::Queued});
    Slot& slot = slots_.back();
    lock.unlock();
    run(Job::Load, *slot.work);
    slot.stage = Stage::Decoding;
    ++nextToHand_;
    if (!slot.work->failure.empty()) fail(slot.work->failure);
    return *slot.work;
  }
  SplitWork* work = nullptr;
  for (;;) {
    failIfFailed(lock);
    queueLoads();
    if (nextToHand_ < nextToQueue_) {
      Slot& slot = slots_[nextToHand_ - firstSlot_];
      if (slot.stage == Stage::Loaded) {
        slot.stage = Stage::Decoding;
        ++nextToHand_;
        work = slot.work.get();
        break;
      }
    }
    // Waits for the load, or for room to queue it.
    stageChanged_.wait(lock);
  }
  lock.unlock();
  if (!work->failure.empty()) fail(work->failure);
  return *work;
}

void SplitPipeline::write(SplitWork& work) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (Slot& slot : slots_)
    if (slot.work.get() == &work) slot.stage = Stage::Writing;
  if (inline_()) {
    lock.unlock();
    run(Job::Write, work);
    lock.lock();
    slots_.back().stage = Stage::Written;
    commitWritten(lock);
    failIfFailed(lock);
    return;
  }
  jobs_.emplace_back(Job::Write, &work);
  jobsWaiting_.notify_one();
}

void SplitPipeline::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  stageChanged_.wait(lock, [this] { return firstSlot_ == nextToHand_ || !failure_.empty(); });
  failIfFailed(lock);
}

void SplitPipeline::run(Job job, SplitWork& work) {
  try {
    if (job == Job::Load) load_(work);
    else writeFiles(work);
  } catch (const std::exception& e) {
    work.failure = program_ + ": split file " + std::to_string(work.number) + ": " + e.what();
  } catch (...) {
    work.failure = program_ + ": split file " + std::to_string(work.number) + " failed";
  }
}

void SplitPipeline::writeFiles(SplitWork& work) {
  if (work.page.present) {
    std::string temp = qv::tempPathFor(work.page.path);
    if (qv::writeWholeFile(temp, work.page.text)) work.pageTemp = std::move(temp);
    else work.failure = program_ + ": cannot write the call-event page \"" + work.page.path + "\"";
    work.page.text.clear();
  }
  if (work.save && work.failure.empty()) {
    const DomNumbering numbering{work.doc.RootElement(), getStartingAbsIndex()};
    const std::string text = printDocument(work.doc, work.numbered ? &numbering : nullptr);
    work.doc.Clear();  // its memory is not wanted while the text is written
    std::string temp = qv::tempPathFor(work.path);
    if (qv::writeWholeFile(temp, text)) work.splitTemp = std::move(temp);
    else work.failure = program_ + ": cannot write the split file \"" + work.path + "\"";
  }
  work.doc.Clear();
}

void SplitPipeline::commitWritten(std::unique_lock<std::mutex>& lock) {
  if (committing_) return;  // the thread at it takes this one too
  committing_ = true;
  while (!stopping_ && failure_.empty() && !slots_.empty() &&
         slots_.front().stage == Stage::Written) {
    std::unique_ptr<SplitWork> done = std::move(slots_.front().work);
    slots_.pop_front();
    ++firstSlot_;
    lock.unlock();
    std::string failure = commit(*done);
    done->page.present = false;
    done->page.path.clear();
    done->save = done->numbered = done->loaded = false;
    done->loadNote.clear();
    done->failure.clear();
    lock.lock();
    if (!failure.empty()) failure_ = failure;
    spare_.push_back(std::move(done));
    // Room for another split file to be loaded, or the last one in place.
    stageChanged_.notify_all();
  }
  committing_ = false;
}

std::string SplitPipeline::commit(SplitWork& work) {
  // The page goes in place before its split file, as it was always written first.
  std::string failure = work.failure;
  if (!work.pageTemp.empty()) {
    if (!qv::commitTempFile(work.pageTemp, work.page.path) && failure.empty())
      failure = program_ + ": cannot write the call-event page \"" + work.page.path + "\"";
    work.pageTemp.clear();
  }
  if (!work.splitTemp.empty()) {
    if (!failure.empty()) qv::removeFile(work.splitTemp);
    else if (!qv::commitTempFile(work.splitTemp, work.path))
      failure = program_ + ": cannot write the split file \"" + work.path + "\"";
    work.splitTemp.clear();
  }
  return failure;
}

void SplitPipeline::failIfFailed(std::unique_lock<std::mutex>& lock) {
  if (failure_.empty()) return;
  const std::string line = failure_;
  lock.unlock();
  fail(line);
}

void SplitPipeline::fail(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

void SplitPipeline::workerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    jobsWaiting_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    const auto [job, work] = jobs_.front();
    jobs_.pop_front();
    lock.unlock();
    run(job, *work);
    lock.lock();
    for (Slot& slot : slots_)
      if (slot.work.get() == work) slot.stage = job == Job::Load ? Stage::Loaded : Stage::Written;
    // Putting files in place replaces those of an earlier run, whose pages
    // the system then frees: a writer does it rather than the decoding.
    if (job == Job::Write) commitWritten(lock);
    stageChanged_.notify_all();
  }
}

}  // namespace qv::codec
