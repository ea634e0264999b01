#pragma once
// Opens songs on worker threads, so that a slow server, a name lookup that
// never ends (FFmpeg's open limit does not cover the lookup), a hung network
// mount or the decoder module still loading at start-up never holds up the
// UI thread. One job does all a song start needs from the disk or the
// network: it frees the stream of the song before, reads the new song's
// tags, runs the preparation its listeners asked for (lyric files, the
// decoded picture) and opens its stream.
//
// One open is wanted at a time: a newer Open, or Cancel, supersedes the
// older one. A superseded worker is left to finish on its own and frees the
// stream it opened; only the wanted open's result reaches the UI thread,
// through its event loop. Destroying the opener supersedes everything and
// waits a moment for the workers still opening (the engine must outlive
// them). A worker stuck for longer (a hung mount, a read that never returns)
// is left behind, detached: the opener is destroyed when the player closes,
// and closing must not hang on it. Such a worker touches nothing of the
// opener again and frees its stream if it ever returns.

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "playback/PlaybackEngine.h"
#include "player/OpenedSong.h"

namespace tavio {

// A song to open: the entry of a list as it stands when asked for.
struct SongRequest {
  PlaylistVariant variant = PlaylistVariant::Local;
  bool listed = false;  // the entry is a row of its list
  PlaylistEntry entry;  // its path is the file, or the address of an online entry
  StreamHandle previous = 0;  // the stream of the song before, stopped and freed first
};

// An opened song: stream 0 when it did not open.
struct LandedSong {
  OpenedSong song;
  StreamHandle stream = 0;
};

class StreamOpener {
 public:
  // Called on the UI thread with the opened song.
  using Opened = std::function<void(LandedSong landed)>;
  // Called on a worker, after the tags were read: what the song's listeners
  // need from the disk. It must be safe to call from any thread.
  using Prepare = std::function<std::shared_ptr<const PreparedExtras>(const OpenedSong& song)>;

  // How long destroying the opener waits for workers still opening.
  static constexpr std::chrono::seconds kClosingWait{2};

  explicit StreamOpener(PlaybackEngine& engine);
  ~StreamOpener();
  StreamOpener(const StreamOpener&) = delete;
  StreamOpener& operator=(const StreamOpener&) = delete;

  // UI thread, before the first Open.
  void SetPreparation(Prepare prepare) { prepare_ = std::move(prepare); }
  // Opens the song on a worker; opened runs once it has, unless a newer open
  // or Cancel came first. An online entry is always opened as an address,
  // never as a file. UI thread.
  void Open(SongRequest request, Opened opened);
  // Drops the wanted open: its stream is freed whenever it arrives. UI thread.
  void Cancel();
  // True from Open until its result has been handed over or it was cancelled.
  bool Busy() const { return static_cast<bool>(opened_); }

 private:
  struct Shared;
  // Touches nothing of the opener but through handOver, which it calls with
  // shared.mutex held and only while the opener lives.
  static void Work(std::stop_token stop, const SongRequest& request, const Prepare& prepare, PlaybackEngine& engine,
                   Shared& shared, const std::function<void()>& handOver);
  void Land();
  // Supersedes every worker and takes a result not yet handed over; the
  // caller frees its stream. Called with shared_->mutex held.
  std::optional<LandedSong> SupersedeLocked();
  void JoinFinishedWorkers();
  void Free(const std::optional<LandedSong>& dropped);

  PlaybackEngine& engine_;
  Prepare prepare_;  // UI thread; each worker gets its own copy
  Opened opened_;    // UI thread: the wanted open's continuation
  QObject context_;  // UI thread: receives the hand-overs; those not yet run die with it

  // What the workers share with the opener; a worker left behind keeps it alive.
  struct Shared {
    std::mutex mutex;  // guards the fields below
    std::condition_variable workerFinished;
    std::optional<LandedSong> result;  // the wanted open's song, until handed over
    std::vector<std::thread::id> finished;  // workers that returned and can be joined at once
    bool abandoned = false;  // the opener is gone: results are freed, not handed over
  };
  const std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();

  std::vector<std::jthread> workers_;  // UI thread; last: joined before the fields they use go away
};

}  // namespace tavio
