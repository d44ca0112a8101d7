#pragma once
// The waits of the workbench's tests. Each waits on a condition (the tree
// drawn, the grid filled, the file written, the run ended), never for a time:
// the bound only stops a test whose condition never comes, and is generous
// enough that a slow or loaded machine does not reach it. A miss says what
// did not happen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qvtest {

inline constexpr int kWaitBoundMs = 120000;

// Keeps the events going until `done`; answers whether it came within `ms`.
inline bool processEventsUntil(const std::function<bool()>& done, int ms = kWaitBoundMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!done()) QThread::msleep(1);  // another thread's turn: a look, not a wait
  }
  return done();
}

// Keeps the events going until `done`, or fails naming `what` did not happen.
inline ::testing::AssertionResult waitUntil(const std::function<bool()>& done,
                                            const std::string& what, int ms = kWaitBoundMs) {
  if (processEventsUntil(done, ms)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not within " << ms / 1000 << " s: " << what;
}

// Delivers the events posted so far: a marker posted behind them comes back.
inline void runPostedEvents() {
  auto back = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      qApp, [back] { *back = true; }, Qt::QueuedConnection);
  processEventsUntil([back] { return *back; });
}

// The window has done what it was asked: the events posted so far, what its
// drawing thread was asked to draw, and the display of the right-hand pane.
inline ::testing::AssertionResult windowSettled(qv::wb::TFMain& main) {
  return waitUntil(
      [&main] {
        runPostedEvents();
        return (!main.drawingThread() || main.drawingThread()->idle()) &&
               !control<QTimer>(main, "tmrDisplayData")->isActive();
      },
      "the window's drawing and display");
}

}  // namespace qvtest
