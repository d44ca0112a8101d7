#pragma once
// The main window's worker threads: the drawing requests, the search progress
// text and the start-up clean-up. Only the main thread touches controls.
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <string>

#include "workbench/engine/search/search_progress.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

class TFMain;

// A manual-reset event.
class ManualResetEvent {
 public:
  void set();
  void reset();
  // Waits until set or until `stop` is true (checked on every wake); false on stop.
  bool wait(const std::atomic<bool>& stop);
  // Wakes waiters so they can see a stop flag.
  void wakeAll();
  QMutex& mutex() { return mutex_; }

 private:
  QMutex mutex_;
  QWaitCondition cond_;
  bool signalled_ = false;
};

// Takes drawing requests (an action number) and has them done on the main
// thread, one at a time: the worker waits until an action has run before it
// takes the next, so requests made meanwhile collapse into the latest.
class TMainThread : public QThread {
 public:
  explicit TMainThread(TFMain* main);
  // `run` draws on the thread of `receiver` (the main thread).
  TMainThread(QObject* receiver, std::function<void(int action)> run);
  void setAction(int action);
  void stop();
  // True when no request waits and none is being drawn: what was asked for
  // is on the screen.
  bool idle();

 protected:
  void run() override;

 private:
  QObject* receiver_;
  std::function<void(int)> draw_;
  QMutex section_;
  int action_ = 0;
  bool drawing_ = false;  // an action taken and not yet drawn (guarded by section_)
  std::atomic<bool> stopping_{false};
  ManualResetEvent event_;
  QSemaphore drawn_;
};

// Composes the search's progress line every 3 s while a count is set.
class TDisplayThread : public QThread {
 public:
  TDisplayThread(TFMain* main, Session& session) : main_(main), session_(session) {}
  // "START" keeps the description and wakes the thread; any other action
  // clears status panel 0 and resets the event. Both clear the progress.
  void setAction(const QString& action, const QString& description);
  void stop();
  // The pause between two compositions of the line (3 s); a test shortens it.
  void setInterval(int ms) { interval_ = ms; }
  int interval() const { return interval_; }
  // How many pauses have ended, each with its composition posted.
  int passes() const { return passes_; }
  ManualResetEvent thEvent;
  QString actionDescr;

 protected:
  void run() override;

 private:
  void composeProgressLine();

  TFMain* main_;
  Session& session_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> interval_{3000};
  std::atomic<int> passes_{0};
  QMutex sleepMutex_;
  QWaitCondition sleepCond_;
};

}  // namespace qv::wb
