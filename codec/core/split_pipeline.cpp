#include "codec/core/split_pipeline.hpp"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "codec/core/decode_run.hpp"
#include "codec/core/declares.hpp"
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
  if (inline_()) {
    // One split file at a time, as the run has always gone.
    slots_.push_back({freshWork(places_[nextToQueue_++]), Stage::Queued});
    Slot& slot = slots_.back();
    run(Job::Load, *slot.work);
    slot.stage = Stage::Decoding;
    ++nextToHand_;
    if (!slot.work->failure.empty()) fail(slot.work->failure);
    return *slot.work;
  }
  SplitWork* work = nullptr;
  for (;;) {
    // Putting written files in place makes room for more to be loaded.
    commitWritten(false);
    std::unique_lock<std::mutex> lock(mutex_);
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
    if (slots_.empty()) throw std::logic_error("no split file is left to hand over");
    if (slots_.front().stage == Stage::Written) continue;
    stageChanged_.wait(lock);
  }
  if (!work->failure.empty()) fail(work->failure);
  return *work;
}

void SplitPipeline::write(SplitWork& work) {
  if (inline_()) {
    writeFiles(work);
    slots_.back().stage = Stage::Written;
    commitWritten(false);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Slot& slot : slots_)
      if (slot.work.get() == &work) slot.stage = Stage::Writing;
    jobs_.emplace_back(Job::Write, &work);
  }
  jobsWaiting_.notify_one();
  commitWritten(false);
}

void SplitPipeline::finish() { commitWritten(true); }

void SplitPipeline::run(Job job, SplitWork& work) {
  try {
    if (job == Job::Load)
      load_(work);
    else
      writeFiles(work);
  } catch (const std::exception& e) {
    work.failure = program_ + ": split file " + std::to_string(work.number) + ": " + e.what();
  } catch (...) {
    work.failure = program_ + ": split file " + std::to_string(work.number) + " failed";
  }
}

void SplitPipeline::writeFiles(SplitWork& work) {
  if (work.page.present) {
    std::string temp = qv::tempPathFor(work.page.path);
    if (qv::writeWholeFile(temp, work.page.text))
      work.pageTemp = std::move(temp);
    else
      work.failure = program_ + ": cannot write the call-event page \"" + work.page.path + "\"";
    work.page.text.clear();
  }
  if (work.save && work.failure.empty()) {
    const DomNumbering numbering{work.doc.RootElement(), getStartingAbsIndex()};
    const std::string text = printDocument(work.doc, work.numbered ? &numbering : nullptr);
    work.doc.Clear();  // its memory is not wanted while the text is written
    std::string temp = qv::tempPathFor(work.path);
    if (qv::writeWholeFile(temp, text))
      work.splitTemp = std::move(temp);
    else
      work.failure = program_ + ": cannot write the split file \"" + work.path + "\"";
  }
  work.doc.Clear();
}

void SplitPipeline::commitWritten(bool wait) {
  for (;;) {
    std::unique_ptr<SplitWork> done;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      for (;;) {
        if (slots_.empty()) return;
        const Stage stage = slots_.front().stage;
        if (stage == Stage::Written) break;
        // Only a file handed over to be written is waited for.
        if (!wait || stage != Stage::Writing) return;
        stageChanged_.wait(lock);
      }
      done = std::move(slots_.front().work);
      slots_.pop_front();
      ++firstSlot_;
    }
    commit(*done);
    done->page.present = false;
    done->page.path.clear();
    done->save = done->numbered = done->loaded = false;
    done->loadNote.clear();
    spare_.push_back(std::move(done));
  }
}

void SplitPipeline::commit(SplitWork& work) {
  // The page goes in place before its split file, as it was always written first.
  std::string failure = work.failure;
  if (!work.pageTemp.empty()) {
    if (!qv::commitTempFile(work.pageTemp, work.page.path) && failure.empty())
      failure = program_ + ": cannot write the call-event page \"" + work.page.path + "\"";
    work.pageTemp.clear();
  }
  if (!work.splitTemp.empty()) {
    if (!failure.empty())
      qv::removeFile(work.splitTemp);
    else if (!qv::commitTempFile(work.splitTemp, work.path))
      failure = program_ + ": cannot write the split file \"" + work.path + "\"";
    work.splitTemp.clear();
  }
  if (!failure.empty()) fail(failure);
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
    stageChanged_.notify_all();
  }
}

}  // namespace qv::codec
