#pragma once
// Watches a folder for names that appear in it, to tell a file created under
// its final name (which a reader can see half-written) from one renamed into
// place when complete.

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavio::test {

class FolderEvents {
 public:
  explicit FolderEvents(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;
  ~FolderEvents() {
    if (fd_ >= 0) ::close(fd_);
  }

  // The names created in the folder under that very name since the watch
  // began (or the last call); a name renamed into place is not among them.
  std::vector<std::string> CreatedInPlace() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_CREATE) && event->len > 0) names.emplace_back(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

}  // namespace tavio::test
