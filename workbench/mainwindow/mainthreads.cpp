/*
 * Moves drawing requests and search progress between worker threads and the thread of the window.
 * TMainThread sleeps on an event, takes one requested action and queues the drawing to its
 * receiver's thread, then waits until it is done. TDisplayThread wakes at an interval and posts a
 * progress line. Both end through stop(), which sets a flag and wakes each wait.
 */
#include "workbench/mainwindow/mainthreads.hpp"

#include <QMetaObject>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

void ManualResetEvent::set() {
  QMutexLocker lock(&mutex_);
  signalled_ = true;
  cond_.wakeAll();
}

void ManualResetEvent::reset() {
  QMutexLocker lock(&mutex_);
  signalled_ = false;
}

// False means stop, even if the event is signalled as well. The signal is left standing for the
// caller to reset.
bool ManualResetEvent::wait(const std::atomic<bool>& stop) {
  QMutexLocker lock(&mutex_);
  while (!signalled_ && !stop) cond_.wait(&mutex_);
  return !stop;
}

void ManualResetEvent::wakeAll() {
  QMutexLocker lock(&mutex_);
  cond_.wakeAll();
}

TMainThread::TMainThread(TFMain* main)
    : TMainThread(main, [main](int action) { main->runDrawingAction(action); }) {}

TMainThread::TMainThread(QObject* receiver, std::function<void(int)> run)
    : receiver_(receiver), draw_(std::move(run)) {}

void TMainThread::setAction(int action) {
  QMutexLocker lock(&section_);
  action_ = action;
  // Action 0 withdraws a request not yet taken and wakes nobody; a newer request replaces a
  // waiting one.
  if (action != 0) event_.set();
}

void TMainThread::stop() {
  {
    QMutexLocker lock(&event_.mutex());
    // Set under the event's mutex, or it could fall between the waiter's test and its sleep and
    // the wake-up would be missed.
    stopping_ = true;
  }
  event_.wakeAll();
  drawn_.release();
}

void TMainThread::run() {
  for (;;) {
    if (!event_.wait(stopping_)) return;
    // Reset before the action is taken; the other way round, a request arriving in between would
    // lose its signal.
    event_.reset();
    int action = 0;
    {
      // Taken and cleared in one step: a request made after the wake-up is kept.
      QMutexLocker lock(&section_);
      action = action_;
      action_ = 0;
      // Set in the same lock that clears action_, so idle() has no gap in which to report true too
      // early.
      drawing_ = action == 1 || action == 2;
    }
    if (action != 1 && action != 2) continue;
    // Queued, and waited for without blocking the main thread's own end:
    // stop() releases the wait.
    auto draw = draw_;
    QSemaphore* drawn = &drawn_;
    QMetaObject::invokeMethod(
        receiver_,
        [draw, drawn, action] {
          guarded("TMainThread.Execute", [&] { draw(action); });
          drawn->release();
        },
        Qt::QueuedConnection);
    drawn_.acquire();
    {
      QMutexLocker lock(&section_);
      drawing_ = false;
    }
    if (stopping_) return;
  }
}

bool TMainThread::idle() {
  QMutexLocker lock(&section_);
  return action_ == 0 && !drawing_;
}

void TDisplayThread::setAction(const QString& action, const QString& description) {
  {
    QMutexLocker lock(&session_.searchProgress.mutex);
    session_.searchProgress.text.clear();
    session_.searchProgress.count = 0;
  }
  if (action == "START") {
    {
      QMutexLocker lock(&thEvent.mutex());
      actionDescr = description;
    }
    thEvent.set();
  } else {
    TFMain* main = main_;
    QMetaObject::invokeMethod(
        main, [main] { main->showProgressText(QString()); }, Qt::QueuedConnection);
    thEvent.reset();
  }
}

void TDisplayThread::stop() {
  {
    QMutexLocker lock(&thEvent.mutex());
    stopping_ = true;
  }
  thEvent.wakeAll();
  QMutexLocker lock(&sleepMutex_);
  sleepCond_.wakeAll();
}

void TDisplayThread::run() {
  // Waited for once. After the first START the loop keeps its interval, and passes with an empty
  // text or no count post nothing.
  if (!thEvent.wait(stopping_)) return;
  for (;;) {
    {
      QMutexLocker lock(&sleepMutex_);
      if (stopping_) return;
      sleepCond_.wait(&sleepMutex_, static_cast<unsigned long>(interval_.load()));
      if (stopping_) return;
    }
    composeProgressLine();
    ++passes_;
  }
}

void TDisplayThread::composeProgressLine() {
  QString text;
  {
    QMutexLocker lock(&session_.searchProgress.mutex);
    if (session_.searchProgress.text.isEmpty() || session_.searchProgress.count <= 0) return;
    QString descr;
    {
      // Taken inside the progress lock; code needing both must keep this order. "Found", 12 and "
      // nodes" give "Found :  12 nodes".
      QMutexLocker l2(&thEvent.mutex());
      descr = actionDescr;
    }
    text = session_.searchProgress.text + " :  " + QString::number(session_.searchProgress.count) +
           descr;
  }
  TFMain* main = main_;
  QMetaObject::invokeMethod(
      main, [main, text] { main->showProgressText(text); }, Qt::QueuedConnection);
}

}  // namespace qv::wb
