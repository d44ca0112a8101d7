#pragma once
// The passes of a run, file after file: a loaded file's passes go over its
// working files (its CED split files, or its decoded XML), and the run takes
// their results a file at a time, in order. With workers, several passes run
// at once on threads of their own, ahead of the file the run takes next,
// while the main thread records what the earlier ones found and keeps the
// window answering; without, each pass runs on the main thread when its
// file is taken.
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "workbench/engine/search/search_pass.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::USearchWizard {

struct PassOutcome {
  std::string path;
  bool opened = true;  // false: the working file or its copy could not be opened
  PassResult result;
};

class PassQueue {
 public:
  PassQueue(Session& session, const PassRules& rules, bool onWorkers);
  ~PassQueue();
  PassQueue(const PassQueue&) = delete;
  PassQueue& operator=(const PassQueue&) = delete;

  // Queues the passes over one file's working files; answers the file's number.
  size_t add(const std::vector<std::string>& paths);
  // The results of file `file`'s passes, once each has run; the files are
  // taken in their order. A lowered busy flag ends the passes under way
  // early (their results incomplete) and starts no more.
  std::vector<PassOutcome> take(size_t file);

 private:
  struct Job {
    PassOutcome outcome;
    std::atomic<bool> done{false};
  };
  void run(Job& job);
  void startMore();
  Session& session_;
  // Every job from `begin` to `end` that was started has run.
  bool startedHaveRun(size_t begin, size_t end);

  const PassRules& rules_;
  const bool onWorkers_;
  std::vector<std::unique_ptr<Job>> jobs_;  // in the order of the files and of their working files
  std::vector<size_t> fileEnds_;            // one past each file's last job
  size_t started_ = 0;
  size_t taking_ = 0;  // the file the run takes next
  std::mutex mutex_;
  std::condition_variable finished_;
  QThreadPool pool_;
};

}  // namespace qv::wb::USearchWizard
