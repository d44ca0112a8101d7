// The state of the codec-result routines and the waits they make.
#include "workbench/foundation/results_state.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace qv::wb {
namespace {
std::atomic<double> gWaitFactor{1.0};
}

MainWindowServices& mainWindowServices() {
  static MainWindowServices services;
  return services;
}

CEDDetailRequest& cedDetailRequest() {
  static CEDDetailRequest request;
  return request;
}

ResultsState& resultsState() {
  static ResultsState state;
  return state;
}

void setResultsWaitFactor(double factor) { gWaitFactor = factor; }

void waitKeepingEventsAlive(int ms) {
  // The product is cut to whole milliseconds: 200 at factor 0.5 waits 100, and factor 0 skips the
  // wait.
  const int length = static_cast<int>(ms * gWaitFactor.load());
  if (length <= 0) return;
  // Without an application object there is no event loop to run, so the thread just sleeps.
  if (!QCoreApplication::instance()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(length));
    return;
  }
  QEventLoop loop;
  // Armed before exec blocks. Other events are handled until it quits the loop, so code may run
  // again underneath the caller.
  QTimer::singleShot(length, &loop, &QEventLoop::quit);
  loop.exec();
}

int outputWaitLength(double sizeKB) {
  // Tested from the largest limit down: 12000 KB fails the first test and gets 30000 ms.
  if (sizeKB >= 20000) return 60000;
  if (sizeKB >= 10000) return 30000;
  if (sizeKB >= 5000) return 15000;
  return 5000;
}

void waitForOutputBySize(double sizeKB) {
  auto& hook = mainWindowServices().WaitForOutputBySize;
  if (hook) {
    hook(sizeKB);
    return;
  }
  waitKeepingEventsAlive(outputWaitLength(sizeKB));
}

}  // namespace qv::wb
