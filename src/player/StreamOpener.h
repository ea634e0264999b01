#pragma once
// Opens streams on worker threads, so that a slow server, a name lookup that
// never ends (FFmpeg's open limit does not cover the lookup), a hung network
// mount or the decoder module still loading at start-up never holds up the
// UI thread.
//
// One open is wanted at a time: a newer Open, or Cancel, supersedes the
// older one. A superseded worker is left to finish on its own and frees the
// stream it opened; only the wanted open's result reaches the UI thread,
// through its event loop. Destroying the opener supersedes everything and
// waits for the workers still opening (the engine must outlive them), so the
// wait lasts as long as the slowest open then in flight.

#include <QObject>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "playback/PlaybackEngine.h"

namespace tavio {

class StreamOpener {
 public:
  // Called on the UI thread with the opened stream, 0 when it did not open.
  using Opened = std::function<void(StreamHandle stream)>;

  explicit StreamOpener(PlaybackEngine& engine);
  ~StreamOpener();
  StreamOpener(const StreamOpener&) = delete;
  StreamOpener& operator=(const StreamOpener&) = delete;

  // Opens url as a network stream on a worker; opened runs once it has,
  // unless a newer open or Cancel came first. UI thread.
  void Open(std::string url, Opened opened);
  // The same for a file.
  void OpenFile(std::string path, Opened opened);
  // Drops the wanted open: its stream is freed whenever it arrives. UI thread.
  void Cancel();
  // True from Open until its result has been handed over or it was cancelled.
  bool Busy() const { return static_cast<bool>(opened_); }

 private:
  void Start(std::string path, std::string url, Opened opened);
  void Work(std::stop_token stop, const std::string& path, const std::string& url);
  void Land();
  // Supersedes every worker and takes a result not yet handed over; the
  // caller frees its stream. Called with mutex_ held.
  std::optional<StreamHandle> SupersedeLocked();
  void JoinFinishedWorkers();

  PlaybackEngine& engine_;
  Opened opened_;    // UI thread: the wanted open's continuation
  QObject context_;  // UI thread: receives the hand-overs; those not yet run die with it

  std::mutex mutex_;  // guards the fields below, shared with the workers
  std::optional<StreamHandle> result_;  // the wanted open's stream, until handed over
  std::vector<std::thread::id> finished_;  // workers that returned and can be joined at once

  std::vector<std::jthread> workers_;  // UI thread; last: joined before the fields they use go away
};

}  // namespace tavio
