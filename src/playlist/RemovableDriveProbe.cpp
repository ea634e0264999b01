/*
 * Runs the lister on a jthread and queues its result back to context_'s thread, where busy_ is
 * cleared just before the answer is called.
 */
#include "playlist/RemovableDriveProbe.h"

namespace tavio {

RemovableDriveProbe::RemovableDriveProbe(Lister lister, Answer answer)
    : lister_(std::move(lister)), answer_(std::move(answer)) {}

void RemovableDriveProbe::Refresh() {
  // A listing still on its way drops this request; busy_ clears only in the queued callback.
  if (busy_) return;
  if (worker_.joinable()) worker_.join();  // the last listing has answered, so its thread has ended
  busy_ = true;
  worker_ = std::jthread([this] {
    std::vector<RemovableDrive> drives = lister_();
    QMetaObject::invokeMethod(
        &context_,
        [this, drives = std::move(drives)]() mutable {
          busy_ = false;
          answer_(std::move(drives));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tavio
