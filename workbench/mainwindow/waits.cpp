#include "workbench/mainwindow/waits.hpp"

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

void setWaitFactor(double factor) { gWaitFactor = factor; }

void pauseKeepingEventsAlive(int ms) {
  const int length = static_cast<int>(ms * gWaitFactor.load());
  if (length <= 0) return;
  if (!QCoreApplication::instance()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(length));
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(length, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace qv::wb
