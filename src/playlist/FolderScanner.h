#pragma once
// Runs folder scans on a worker thread and hands the found rows to the UI
// thread in the scan's order. The worker also learns each file's duration
// (DurationText: an MP3's header frame, else the engine, whose calls are
// thread-safe), which is the slow part.
//
// Folders asked for while a scan runs wait their turn and are scanned after
// it, in the order asked. Rows reach the UI thread in batches from a short
// timer, so the window keeps answering input while a large folder is read.
// Destroying the scanner cancels what is left and joins the worker.

#include <QTimer>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace tavio {

class PlaybackEngine;

class FolderScanner {
 public:
  // Called on the UI thread with each batch of rows, in order; finished is
  // true with the last batch of the last queued folder.
  using RowsReady = std::function<void(std::vector<PlaylistEntry> rows, bool finished)>;

  FolderScanner(PlaybackEngine& engine, RowsReady rowsReady);
  ~FolderScanner();
  FolderScanner(const FolderScanner&) = delete;
  FolderScanner& operator=(const FolderScanner&) = delete;

  // Scans folder after any scan already queued.
  void Enqueue(std::string folder);
  // True from Enqueue until the finished batch has been delivered.
  bool Busy() const { return delivering_; }
  // Drops queued folders, stops the running scan and waits for the worker.
  // Rows found but not yet delivered are dropped too.
  void Cancel();

 private:
  void Work(std::stop_token stop);
  void Deliver();

  PlaybackEngine& engine_;
  RowsReady rowsReady_;
  QTimer deliveryTimer_;     // UI thread
  bool delivering_ = false;  // UI thread

  std::mutex mutex_;  // guards the fields below, shared with the worker
  std::deque<std::string> folders_;
  std::vector<PlaylistEntry> found_;
  bool workerRunning_ = false;
  bool workerDone_ = false;  // the worker found the queue empty and ended

  std::jthread worker_;  // last: joined before the fields it uses go away
};

}  // namespace tavio
