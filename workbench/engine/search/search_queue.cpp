#include "workbench/engine/search/search_queue.hpp"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "workbench/engine/search/search_engine.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::USearchWizard {

PassQueue::PassQueue(Session& session, const PassRules& rules, bool onWorkers)
    : session_(session), rules_(rules), onWorkers_(onWorkers) {
  // A few threads: the machine is shared, and the main thread has the hits
  // to record.
  pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 3, 1, 4));
}

PassQueue::~PassQueue() { pool_.waitForDone(); }

size_t PassQueue::add(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    jobs_.push_back(std::make_unique<Job>());
    jobs_.back()->outcome.path = path;
  }
  fileEnds_.push_back(jobs_.size());
  return fileEnds_.size() - 1;
}

void PassQueue::run(Job& job) {
  PassOutcome& outcome = job.outcome;
  passOverFile(session_, outcome.path, rules_, outcome.result, outcome.opened);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job.done = true;
  }
  finished_.notify_all();
}

void PassQueue::startMore() {
  // The passes of the file taken next and of the one after it, so the
  // workers go on while the main thread records a file's hits: what they
  // find waits in memory until its file is taken.
  const size_t limit = fileEnds_[std::min(taking_ + 1, fileEnds_.size() - 1)];
  while (started_ < limit && IsBusy()) {
    Job* job = jobs_[started_++].get();
    pool_.start([this, job] { run(*job); });
  }
}

bool PassQueue::startedHaveRun(size_t begin, size_t end) {
  for (size_t i = begin; i < end && i < started_; ++i)
    if (!jobs_[i]->done) return false;
  return true;
}

std::vector<PassOutcome> PassQueue::take(size_t file) {
  taking_ = file;
  const size_t begin = file == 0 ? 0 : fileEnds_[file - 1];
  const size_t end = fileEnds_[file];
  if (onWorkers_) {
    startMore();
    // The window answers while the workers go on, at least once for each
    // file; a cancel starts no more.
    do {
      QCoreApplication::processEvents();
      startMore();
      std::unique_lock<std::mutex> lock(mutex_);
      finished_.wait_for(lock, std::chrono::milliseconds(5), [&] {
        return startedHaveRun(begin, end) && (started_ >= end || !IsBusy());
      });
    } while (!startedHaveRun(begin, end) || (started_ < end && IsBusy()));
  } else {
    for (size_t i = begin; i < end && IsBusy(); ++i) {
      started_ = i + 1;
      run(*jobs_[i]);
    }
  }
  std::vector<PassOutcome> outcomes;
  for (size_t i = begin; i < end; ++i) {
    if (i < started_) outcomes.push_back(std::move(jobs_[i]->outcome));
    else outcomes.push_back(PassOutcome{jobs_[i]->outcome.path, true, {}});
  }
  return outcomes;
}

}  // namespace qv::wb::USearchWizard
