#pragma once
// Copies one file on a worker thread (through a temporary name, see
// base/FileIo.h) and reports the outcome on the UI thread, so a slow removable
// disk never freezes the window. One copy at a time; destroying the object
// cancels a running copy (its partial file is removed), waits for the worker
// and drops its report.

#include <QObject>
#include <filesystem>
#include <functional>
#include <thread>

namespace tavio {

class BackgroundCopy {
 public:
  using Done = std::function<void(bool copied)>;

  BackgroundCopy() = default;
  BackgroundCopy(const BackgroundCopy&) = delete;
  BackgroundCopy& operator=(const BackgroundCopy&) = delete;

  // Starts the copy; done runs on the UI thread afterwards. False (and no
  // copy) while another copy is still running.
  bool Start(std::filesystem::path from, std::filesystem::path to, Done done);
  bool Busy() const { return busy_; }

 private:
  QObject context_;      // receives the report on the UI thread
  bool busy_ = false;    // UI thread
  std::jthread worker_;  // last: joined before the context goes away
};

}  // namespace tavio
