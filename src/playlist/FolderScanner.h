#pragma once
// Runs folder scans, and the reading of chosen or handed-over files, on a
// worker thread and hands the found rows to the UI thread in order. Each
// file's duration (DurationText: an MP3's header frame, else the engine,
// whose calls are thread-safe) is the slow part: the worker reads the files
// it found in chunks, sharing each chunk with helper threads, one per core.
//
// Folders and file lists asked for while a scan runs wait their turn and are
// read after it, in the order asked. Rows reach the UI thread in batches from
// a short timer, so the window keeps answering input while a large folder is
// read. Destroying the scanner cancels what is left and joins the worker.

#include <QTimer>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace tavio {

class PlaybackEngine;

class FolderScanner {
 public:
  // Called on the UI thread with each batch of rows, in order; finished is
  // true with the last batch of the last queued job.
  using RowsReady = std::function<void(std::vector<PlaylistEntry> rows, bool finished)>;
  // Called on the UI thread right after the last row of a file list was
  // handed to RowsReady, with the number of rows the list gave.
  using FilesDone = std::function<void(int rows)>;

  FolderScanner(PlaybackEngine& engine, RowsReady rowsReady);
  ~FolderScanner();
  FolderScanner(const FolderScanner&) = delete;
  FolderScanner& operator=(const FolderScanner&) = delete;

  // Scans folder after any job already queued.
  void Enqueue(std::string folder);
  // Reads a row per file, in the list's order, after any job already queued.
  void EnqueueFiles(std::vector<std::string> files, FilesDone done);
  // True from Enqueue until the finished batch has been delivered.
  bool Busy() const { return delivering_; }
  // Drops queued jobs, stops the running one and waits for the worker.
  // Rows found but not yet delivered are dropped too, and no FilesDone runs.
  void Cancel();

 private:
  struct Job {
    std::string folder;               // a folder to scan, or
    std::vector<std::string> files;   // the files to read
    FilesDone done;
  };
  // Where a file list's rows end among the rows found.
  struct FilesEnd {
    std::size_t rowsBefore;  // rows found before its end, counted from the start of found_
    int rows;
    FilesDone done;
  };

  void Start(Job job);
  void Work(std::stop_token stop);
  void ReadFiles(const std::vector<std::string>& files, const FilesDone& done, std::stop_token stop);
  // Reads the rows of files and adds them to found_ in their order; nothing
  // once stop is requested.
  void AddFound(std::span<const std::string> files, std::stop_token stop);
  // Has Deliver run soon on the UI thread, not at the next tick: the worker is done.
  void DeliverSoon();
  void Deliver();

  PlaybackEngine& engine_;
  RowsReady rowsReady_;
  QTimer deliveryTimer_;     // UI thread
  bool delivering_ = false;  // UI thread

  std::mutex mutex_;  // guards the fields below, shared with the worker
  std::deque<Job> jobs_;
  std::vector<PlaylistEntry> found_;
  std::vector<FilesEnd> filesEnds_;  // in order; positions refer to found_
  bool workerRunning_ = false;
  bool workerDone_ = false;  // the worker found the queue empty and ended

  std::jthread worker_;  // last: joined before the fields it uses go away
};

}  // namespace tavio
