#pragma once
// Tells whether anything changed in a few folders without a system call per
// question: a thread of its own waits for the kernel's file-change
// notifications (inotify) on the folders asked for and counts them, so a
// reader compares one counter with the value it saw when it last looked.
//
// A change is counted a moment after it happens (the thread has to wake up),
// well within a screen frame. Where notifications are unavailable (no
// inotify, the user's instance limit reached, a folder that does not exist
// yet), Watch answers false and the caller keeps looking at the files.
// Safe to call from any thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace tavio {

class FolderChangeWatch {
 public:
  FolderChangeWatch() = default;
  ~FolderChangeWatch();  // ends the thread
  FolderChangeWatch(const FolderChangeWatch&) = delete;
  FolderChangeWatch& operator=(const FolderChangeWatch&) = delete;

  // Watches folder from now on, starting the thread on first use. True while
  // the folder is watched; false when it cannot be. A watch ends when the
  // folder is removed or renamed (which counts as a change); asking again
  // then watches whatever folder has the name by then.
  bool Watch(const std::filesystem::path& folder);

  // Moves on with every change in a watched folder (a file written, created,
  // renamed or removed, or its times set) and whenever a watch ends or
  // notifications were lost.
  std::uint64_t Changes() const { return changes_.load(std::memory_order_acquire); }

 private:
  bool Start();  // with mutex_ held
  void Run(std::stop_token stop);
  void Forget(int watch);

  std::atomic<std::uint64_t> changes_{0};
  std::mutex mutex_;  // guards the fields below
  bool failed_ = false;  // notifications are unavailable: never try again
  int notify_ = -1;      // inotify instance
  int wake_ = -1;        // eventfd that stops the thread
  std::map<std::filesystem::path, int> watches_;  // folder -> watch descriptor
  std::jthread thread_;
};

}  // namespace tavio
