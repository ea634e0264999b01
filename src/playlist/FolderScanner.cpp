#include "playlist/FolderScanner.h"

#include "playback/DurationText.h"
#include "playlist/EntryNames.h"
#include "playlist/FolderScan.h"

namespace tavio {
namespace {

// Often enough that rows appear to stream in, rarely enough that a repaint per batch costs nothing.
constexpr int kDeliveryIntervalMs = 50;

}  // namespace

FolderScanner::FolderScanner(PlaybackEngine& engine, RowsReady rowsReady)
    : engine_(engine), rowsReady_(std::move(rowsReady)) {
  deliveryTimer_.setInterval(kDeliveryIntervalMs);
  QObject::connect(&deliveryTimer_, &QTimer::timeout, [this] { Deliver(); });
}

FolderScanner::~FolderScanner() { Cancel(); }

void FolderScanner::Enqueue(std::string folder) {
  {
    std::lock_guard lock(mutex_);
    folders_.push_back(std::move(folder));
    if (!workerRunning_) {
      // A worker that ended has nothing left to do; joining it returns at once.
      if (worker_.joinable()) worker_.join();
      workerRunning_ = true;
      workerDone_ = false;
      worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
    }
  }
  delivering_ = true;
  deliveryTimer_.start();
}

void FolderScanner::Cancel() {
  {
    std::lock_guard lock(mutex_);
    folders_.clear();
  }
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  found_.clear();
  workerRunning_ = false;
  workerDone_ = false;
  deliveryTimer_.stop();
  delivering_ = false;
}

void FolderScanner::Work(std::stop_token stop) {
  const std::vector<std::string> patterns = FolderScanPatterns();
  const FolderScanVisitor visitor{
      .onFile =
          [this](const std::string& file) {
            PlaylistEntry entry{TitleFromPath(file), DurationText(engine_, file), file};
            std::lock_guard lock(mutex_);
            found_.push_back(std::move(entry));
          },
      .onFolderDone = {}};
  while (!stop.stop_requested()) {
    std::string folder;
    {
      std::lock_guard lock(mutex_);
      if (folders_.empty()) {
        workerRunning_ = false;
        workerDone_ = true;
        return;
      }
      folder = std::move(folders_.front());
      folders_.pop_front();
    }
    ScanFolder(folder, patterns, visitor, stop);
  }
}

void FolderScanner::Deliver() {
  std::vector<PlaylistEntry> rows;
  bool finished = false;
  {
    std::lock_guard lock(mutex_);
    rows.swap(found_);
    finished = workerDone_;
    if (finished) workerDone_ = false;
  }
  if (finished) {
    deliveryTimer_.stop();
    delivering_ = false;
  }
  if (!rows.empty() || finished) rowsReady_(std::move(rows), finished);
}

}  // namespace tavio
