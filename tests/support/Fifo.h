#pragma once
// A FIFO for tests that check a reader refuses it instead of waiting for a
// writer, without the test itself hanging when the reader does wait.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace tavio::test {

inline std::filesystem::path MakeFifo(const std::filesystem::path& path) {
  ::mkfifo(path.c_str(), 0600);
  return path;
}

// Runs call on a worker and says whether it returned within two seconds. A
// call that is waiting on the FIFO meanwhile is let go by opening and closing
// its write end (end of file) until it returns, so a failure cannot hang.
template <typename Call>
bool ReturnsWithoutAWriter(const std::filesystem::path& fifo, Call call) {
  std::future<void> done = std::async(std::launch::async, [&] { call(); });
  if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return false;
}

}  // namespace tavio::test
