#include "config/FolderChangeWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tavio {
namespace {

// Everything that can change what a file in the folder holds, and the
// folder itself going away or moving.
constexpr std::uint32_t kFolderEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderChangeWatch::~FolderChangeWatch() {
  if (thread_.joinable()) {
    thread_.request_stop();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    thread_.join();
  }
  if (notify_ >= 0) ::close(notify_);
  if (wake_ >= 0) ::close(wake_);
}

bool FolderChangeWatch::Start() {
  if (notify_ >= 0) return true;
  if (failed_) return false;
  notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (notify_ < 0 || wake_ < 0) {
    if (notify_ >= 0) ::close(notify_);
    if (wake_ >= 0) ::close(wake_);
    notify_ = wake_ = -1;
    failed_ = true;
    return false;
  }
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
  return true;
}

bool FolderChangeWatch::Watch(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  if (failed_) return false;
  if (watches_.contains(folder)) return true;
  if (!Start()) return false;
  const int watch = ::inotify_add_watch(notify_, folder.c_str(), kFolderEvents);
  if (watch < 0) return false;
  watches_.emplace(folder, watch);
  return true;
}

void FolderChangeWatch::Forget(int watch) {
  std::lock_guard lock(mutex_);
  std::erase_if(watches_, [watch](const auto& entry) { return entry.second == watch; });
}

void FolderChangeWatch::Run(std::stop_token stop) {
  alignas(inotify_event) std::array<char, 16 * 1024> buffer;
  while (!stop.stop_requested()) {
    std::array<pollfd, 2> waits{{{notify_, POLLIN, 0}, {wake_, POLLIN, 0}}};
    const int ready = ::poll(waits.data(), waits.size(), -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (waits[0].revents & (POLLERR | POLLNVAL))) break;
    if (waits[1].revents) return;  // asked to stop
    const ssize_t got = ::read(notify_, buffer.data(), buffer.size());
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) break;
    for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += sizeof event + event.len;
      // A moved folder would go on being watched under its new name: end
      // that watch, so the next Watch looks at the folder now at the name.
      if (event.mask & IN_MOVE_SELF) ::inotify_rm_watch(notify_, event.wd);
      if (event.mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED)) Forget(event.wd);
    }
    changes_.fetch_add(1, std::memory_order_release);
  }
  // The notifications broke down: from now on every caller looks at the files.
  {
    std::lock_guard lock(mutex_);
    failed_ = true;
    watches_.clear();
  }
  changes_.fetch_add(1, std::memory_order_release);
}

}  // namespace tavio
