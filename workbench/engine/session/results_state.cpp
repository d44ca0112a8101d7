// The state of the codec-result routines and the waits they make.
#include "workbench/engine/session/results_state.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {
namespace {
// Scales the length of each wait in this file.
std::atomic<double> gWaitFactor{1.0};
std::atomic<int> gWaitsAsked{0};
}  // namespace

void setResultsWaitFactor(double factor) { gWaitFactor = factor; }

int waitsAsked() { return gWaitsAsked; }

void waitKeepingEventsAlive(int ms) {
  // Counted before scaling, so a wait cut to nothing by factor 0 still counts.
  if (ms > 0) ++gWaitsAsked;
  const int length = static_cast<int>(ms * gWaitFactor.load());
  if (length <= 0) return;
  if (!QCoreApplication::instance()) {
    // Without an application there are no events to serve, so a plain sleep does.
    std::this_thread::sleep_for(std::chrono::milliseconds(length));
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(length, &loop, &QEventLoop::quit);
  // Other handlers run inside this call, so session state may have changed when it returns.
  loop.exec();
}

bool waitKeepingEventsAliveUntil(int ms, const std::function<bool()>& done) {
  if (!done) {
    // Calling an empty std::function would throw; the full wait runs instead and the answer is
    // false.
    waitKeepingEventsAlive(ms);
    return false;
  }
  if (ms > 0) ++gWaitsAsked;
  const int length = static_cast<int>(ms * gWaitFactor.load());
  // Even with factor 0 the condition is asked, so output already there gives true.
  if (done() || length <= 0) return done();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(length);
  constexpr int kTry = 20;  // ms between two looks: short beside any wait asked for
  while (!done()) {
    // Measured anew in each round, since event handlers can take longer than the step.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return false;
    // The last step is cut to what is left: 50 ms runs as about 20, 20 and 10.
    const int step = static_cast<int>(std::min<long long>(left, kTry));
    if (!QCoreApplication::instance()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step));
      continue;
    }
    QEventLoop loop;
    QTimer::singleShot(step, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// Tested from the largest size down: 12000 KB fails the first test, passes the second and gives
// 30000 ms.
int outputWaitLength(double sizeKB) {
  if (sizeKB >= 20000) return 60000;
  if (sizeKB >= 10000) return 30000;
  if (sizeKB >= 5000) return 15000;
  return 5000;
}

void waitForOutputBySize(Session& session, double sizeKB, const std::function<bool()>& ready) {
  // When the view answers true, no standard wait follows.
  if (session.view().waitForOutput(sizeKB)) return;
  waitKeepingEventsAliveUntil(outputWaitLength(sizeKB), ready);
}

}  // namespace qv::wb
