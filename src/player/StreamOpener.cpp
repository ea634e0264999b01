#include "player/StreamOpener.h"

#include <algorithm>

namespace tavio {

StreamOpener::StreamOpener(PlaybackEngine& engine) : engine_(engine) {}

StreamOpener::~StreamOpener() {
  Cancel();
  for (std::jthread& worker : workers_) worker.join();
  // A worker that stored its result after Cancel had been superseded and
  // freed it itself; anything left here was never handed over.
  std::lock_guard lock(mutex_);
  Free(result_);
}

void StreamOpener::Free(const std::optional<LandedSong>& dropped) {
  if (dropped && dropped->stream != 0) engine_.FreeStream(dropped->stream);
}

std::optional<LandedSong> StreamOpener::SupersedeLocked() {
  for (std::jthread& worker : workers_) worker.request_stop();
  return std::exchange(result_, std::nullopt);
}

void StreamOpener::Open(SongRequest request, Opened opened) {
  JoinFinishedWorkers();
  std::optional<LandedSong> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = SupersedeLocked();
    workers_.emplace_back([this, request = std::move(request), prepare = prepare_](std::stop_token stop) {
      Work(stop, request, prepare);
    });
  }
  Free(dropped);
  opened_ = std::move(opened);
}

void StreamOpener::Cancel() {
  std::optional<LandedSong> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = SupersedeLocked();
  }
  Free(dropped);
  opened_ = nullptr;
}

void StreamOpener::Work(std::stop_token stop, const SongRequest& request, const Prepare& prepare) {
  // Freeing joins the old song's decoder: that wait belongs here, not on the UI thread.
  if (request.previous != 0) {
    engine_.Stop(request.previous);
    engine_.FreeStream(request.previous);
  }
  LandedSong landed;
  if (!stop.stop_requested()) {
    landed.song = OpenSong(request.variant, request.listed, request.entry);
    if (prepare) landed.song.prepared = prepare(landed.song);
  }
  if (!stop.stop_requested()) {
    const std::string& source = request.entry.path;
    landed.stream = request.variant == PlaylistVariant::Online ? engine_.CreateStream({}, {}, source)
                                                               : engine_.CreateStream(source);
  }
  bool wanted = false;
  {
    std::lock_guard lock(mutex_);
    // Superseding takes the lock too, so an open is either superseded
    // before its result is stored or its stored result is taken back.
    wanted = !stop.stop_requested();
    if (wanted) result_ = landed;
    // The destructor joins this worker before context_ goes away, so the
    // hand-over is posted to a live object; it is dropped if the opener dies first.
    if (wanted) QMetaObject::invokeMethod(&context_, [this] { Land(); }, Qt::QueuedConnection);
  }
  if (!wanted && landed.stream != 0) engine_.FreeStream(landed.stream);
  std::lock_guard lock(mutex_);
  finished_.push_back(std::this_thread::get_id());
}

void StreamOpener::Land() {
  std::optional<LandedSong> landed;
  {
    std::lock_guard lock(mutex_);
    landed = std::exchange(result_, std::nullopt);
  }
  // Superseded after this hand-over was posted: the newer open lands by its own.
  if (!landed || !opened_) return;
  Opened opened = std::move(opened_);
  opened_ = nullptr;
  opened(std::move(*landed));
}

void StreamOpener::JoinFinishedWorkers() {
  std::vector<std::thread::id> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(finished_);
  }
  std::erase_if(workers_, [&](std::jthread& worker) {
    if (std::find(finished.begin(), finished.end(), worker.get_id()) == finished.end()) return false;
    worker.join();  // it has returned from Work: the join is immediate
    return true;
  });
}

}  // namespace tavio
