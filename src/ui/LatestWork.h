#pragma once
// Bounded work the UI thread hands off so that it never waits on it (reading
// and decoding a picture): each Start runs its work on a thread of its own,
// and the result comes back to the UI thread through its event loop with the
// serial number of its Start. Only the latest Start's result reaches its
// done; an older one, superseded, is dropped when it arrives, and so is
// every result still to come when the object goes. Destroying the object
// waits for the workers still running, so the work must end by itself.

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

namespace tavio {

template <class Result>
class LatestWork {
 public:
  LatestWork() = default;
  LatestWork(const LatestWork&) = delete;
  LatestWork& operator=(const LatestWork&) = delete;

  // UI thread. work runs on a worker and must not touch UI objects.
  void Start(std::function<Result()> work, std::function<void(Result)> done) {
    std::erase_if(workers_, [](const std::future<void>& worker) {
      return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const std::uint64_t serial = ++serial_;
    done_ = std::move(done);
    workers_.push_back(std::async(std::launch::async, [this, serial, work = std::move(work)] {
      QMetaObject::invokeMethod(
          &receiver_, [this, serial, result = work()]() mutable { Land(serial, std::move(result)); },
          Qt::QueuedConnection);
    }));
  }
  // Drops the latest Start's result. UI thread.
  void Cancel() {
    ++serial_;
    done_ = nullptr;
  }
  // From Start until its result was handed over or cancelled.
  bool Busy() const { return static_cast<bool>(done_); }

 private:
  void Land(std::uint64_t serial, Result result) {
    if (serial != serial_ || !done_) return;
    const std::function<void(Result)> done = std::exchange(done_, nullptr);
    done(std::move(result));
  }

  std::uint64_t serial_ = 0;                // UI thread
  std::function<void(Result)> done_;        // UI thread
  QObject receiver_;                        // UI thread: the results not yet landed go with it
  std::vector<std::future<void>> workers_;  // last: waited for before the rest goes
};

}  // namespace tavio
