#include "playlist/FolderScanner.h"

#include "playlist/FolderScan.h"
#include "playlist/SongRow.h"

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

void FolderScanner::Enqueue(std::string folder) { Start({.folder = std::move(folder), .files = {}, .done = {}}); }

void FolderScanner::EnqueueFiles(std::vector<std::string> files, FilesDone done) {
  Start({.folder = {}, .files = std::move(files), .done = std::move(done)});
}

void FolderScanner::Start(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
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
    jobs_.clear();
  }
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  found_.clear();
  filesEnds_.clear();
  workerRunning_ = false;
  workerDone_ = false;
  deliveryTimer_.stop();
  delivering_ = false;
}

void FolderScanner::AddFound(const std::string& file) {
  PlaylistEntry entry = SongRow(engine_, file);
  std::lock_guard lock(mutex_);
  found_.push_back(std::move(entry));
}

void FolderScanner::ReadFiles(const std::vector<std::string>& files, const FilesDone& done, std::stop_token stop) {
  int rows = 0;
  for (const std::string& file : files) {
    if (stop.stop_requested()) return;
    AddFound(file);
    ++rows;
  }
  std::lock_guard lock(mutex_);
  filesEnds_.push_back({found_.size(), rows, done});
}

void FolderScanner::Work(std::stop_token stop) {
  const std::vector<std::string> patterns = FolderScanPatterns();
  const FolderScanVisitor visitor{.onFile = [this](const std::string& file) { AddFound(file); }, .onFolderDone = {}};
  while (!stop.stop_requested()) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        workerRunning_ = false;
        workerDone_ = true;
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.folder.empty()) {
      ReadFiles(job.files, job.done, stop);
    } else {
      ScanFolder(job.folder, patterns, visitor, stop);
    }
  }
}

void FolderScanner::Deliver() {
  std::vector<PlaylistEntry> rows;
  std::vector<FilesEnd> ends;
  bool finished = false;
  {
    std::lock_guard lock(mutex_);
    rows.swap(found_);
    ends.swap(filesEnds_);
    finished = workerDone_;
    if (finished) workerDone_ = false;
  }
  if (finished) {
    deliveryTimer_.stop();
    delivering_ = false;
  }
  // Each file list's rows go out as a batch of their own, followed by its
  // report, so the report sees exactly its rows in the list.
  std::size_t from = 0;
  const auto handOver = [&](std::size_t to, bool last) {
    if (to == from && !last) return;
    const auto begin = rows.begin();
    rowsReady_({std::make_move_iterator(begin + static_cast<std::ptrdiff_t>(from)),
                std::make_move_iterator(begin + static_cast<std::ptrdiff_t>(to))},
               last);
    from = to;
  };
  for (FilesEnd& end : ends) {
    handOver(end.rowsBefore, false);
    if (end.done) end.done(end.rows);
  }
  handOver(rows.size(), finished);
}

}  // namespace tavio
