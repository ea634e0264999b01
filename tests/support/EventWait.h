#pragma once
// Runs the UI thread's event loop until a condition holds, for tests whose
// results arrive from worker threads as queued calls.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>

namespace tavio::test {

// True when done() held before the limit.
inline bool ProcessEventsUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Runs the event loop for a while, so that anything queued gets its chance.
inline void ProcessEventsFor(std::chrono::milliseconds span) {
  ProcessEventsUntil([] { return false; }, span);
}

}  // namespace tavio::test
