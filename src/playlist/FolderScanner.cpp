#include "playlist/FolderScanner.h"

#include <algorithm>
#include <atomic>

#include "playlist/FolderScan.h"
#include "playlist/SongRow.h"

namespace tavio {
namespace {

// Often enough that rows appear to stream in, rarely enough that a repaint per batch costs nothing.
constexpr int kDeliveryIntervalMs = 50;
// Files read together: enough to share among the threads, few enough that
// the first rows come at once.
constexpr std::size_t kChunkFiles = 256;

// Threads reading one chunk, the worker included: a file's header is read
// from the disk cache or the disk, so more than one a core gains nothing.
unsigned ReadingThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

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

void FolderScanner::AddFound(std::span<const std::string> files, std::stop_token stop) {
  // Rows are read in any order and join found_ as soon as every row before them has.
  std::vector<PlaylistEntry> rows(files.size());
  std::vector<bool> read(files.size(), false);
  std::size_t handedOver = 0;  // guarded by mutex_
  std::atomic<std::size_t> next = 0;
  const auto readRows = [&] {
    for (std::size_t i = next++; i < files.size() && !stop.stop_requested(); i = next++) {
      PlaylistEntry row = SongRow(engine_, files[i]);
      std::lock_guard lock(mutex_);
      rows[i] = std::move(row);
      read[i] = true;
      for (; handedOver < files.size() && read[handedOver]; ++handedOver) found_.push_back(std::move(rows[handedOver]));
    }
  };
  std::vector<std::jthread> helpers;
  for (std::size_t n = 1; n < std::min<std::size_t>(ReadingThreads(), files.size()); ++n) helpers.emplace_back(readRows);
  readRows();
}

void FolderScanner::ReadFiles(const std::vector<std::string>& files, const FilesDone& done, std::stop_token stop) {
  const std::span<const std::string> all(files);
  for (std::size_t from = 0; from < all.size(); from += kChunkFiles) {
    AddFound(all.subspan(from, std::min(kChunkFiles, all.size() - from)), stop);
    if (stop.stop_requested()) return;
  }
  std::lock_guard lock(mutex_);
  filesEnds_.push_back({found_.size(), static_cast<int>(files.size()), done});
}

void FolderScanner::Work(std::stop_token stop) {
  const std::vector<std::string> patterns = FolderScanPatterns();
  std::vector<std::string> chunk;
  const FolderScanVisitor visitor{.onFile =
                                      [&](const std::string& file) {
                                        chunk.push_back(file);
                                        if (chunk.size() < kChunkFiles) return;
                                        AddFound(chunk, stop);
                                        chunk.clear();
                                      },
                                  .onFolderDone = {}};
  while (!stop.stop_requested()) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        workerRunning_ = false;
        workerDone_ = true;
        DeliverSoon();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.folder.empty()) {
      ReadFiles(job.files, job.done, stop);
    } else {
      ScanFolder(job.folder, patterns, visitor, stop);
      AddFound(chunk, stop);
      chunk.clear();
    }
  }
}

void FolderScanner::DeliverSoon() {
  // Queued to the timer's thread; dropped with the timer if the scanner goes first.
  QMetaObject::invokeMethod(&deliveryTimer_, [this] { Deliver(); }, Qt::QueuedConnection);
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
