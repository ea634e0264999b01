#include "playlist/BackgroundCopy.h"

#include "base/FileIo.h"

namespace tavio {

bool BackgroundCopy::Start(std::filesystem::path from, std::filesystem::path to, Done done) {
  if (busy_) return false;
  if (worker_.joinable()) worker_.join();  // the last copy has reported, so its thread has ended
  busy_ = true;
  // Destroying the object (the player closing) stops the copy between
  // blocks; the partial temporary file is removed and the target is untouched.
  worker_ = std::jthread([this, from = std::move(from), to = std::move(to), done = std::move(done)](
                             std::stop_token stop) {
    const bool copied = CopyFileAtomically(from, to, stop);
    QMetaObject::invokeMethod(
        &context_,
        [this, copied, done] {
          busy_ = false;
          done(copied);
        },
        Qt::QueuedConnection);
  });
  return true;
}

}  // namespace tavio
