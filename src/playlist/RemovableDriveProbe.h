#pragma once
// Lists the removable drives on a worker thread and hands the list to the UI
// thread, so a right click on the list never waits for the system. One
// listing at a time: a refresh asked for while one runs is dropped, as that
// one's answer is as fresh. Destroying the probe waits for a running listing
// and drops its answer.

#include <QObject>
#include <functional>
#include <thread>
#include <vector>

#include "playlist/RemovableDrives.h"

namespace tavio {

class RemovableDriveProbe {
 public:
  using Lister = std::function<std::vector<RemovableDrive>()>;
  using Answer = std::function<void(std::vector<RemovableDrive> drives)>;

  // lister runs on the worker, answer on the UI thread.
  RemovableDriveProbe(Lister lister, Answer answer);
  RemovableDriveProbe(const RemovableDriveProbe&) = delete;
  RemovableDriveProbe& operator=(const RemovableDriveProbe&) = delete;

  void Refresh();
  bool Busy() const { return busy_; }

 private:
  Lister lister_;
  Answer answer_;
  QObject context_;      // receives the answer on the UI thread
  bool busy_ = false;    // UI thread
  std::jthread worker_;  // last: joined before the context goes away
};

}  // namespace tavio
