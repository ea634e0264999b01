#include "player/StreamOpener.h"

#include <algorithm>

namespace tavio {

StreamOpener::StreamOpener(PlaybackEngine& engine) : engine_(engine) {}

StreamOpener::~StreamOpener() {
  Cancel();
  std::unique_lock lock(shared_->mutex);
  const auto allFinished = [this] {
    return std::all_of(workers_.begin(), workers_.end(), [this](const std::jthread& worker) {
      return std::find(shared_->finished.begin(), shared_->finished.end(), worker.get_id()) != shared_->finished.end();
    });
  };
  shared_->workerFinished.wait_for(lock, kClosingWait, allFinished);
  // From here on no worker hands anything over: one still opening frees its
  // own stream whenever it returns.
  shared_->abandoned = true;
  for (std::jthread& worker : workers_) {
    const bool finished =
        std::find(shared_->finished.begin(), shared_->finished.end(), worker.get_id()) != shared_->finished.end();
    if (!finished) worker.detach();
  }
  // A worker that stored its result after Cancel had been superseded and
  // freed it itself; anything left here was never handed over.
  Free(std::exchange(shared_->result, std::nullopt));
  lock.unlock();
  workers_.clear();  // joins the finished ones, at once
}

void StreamOpener::Free(const std::optional<LandedSong>& dropped) {
  if (dropped && dropped->stream != 0) engine_.FreeStream(dropped->stream);
}

std::optional<LandedSong> StreamOpener::SupersedeLocked() {
  for (std::jthread& worker : workers_) worker.request_stop();
  return std::exchange(shared_->result, std::nullopt);
}

void StreamOpener::Open(SongRequest request, Opened opened) {
  JoinFinishedWorkers();
  std::optional<LandedSong> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    dropped = SupersedeLocked();
    // The hand-over is posted to a live object: the opener marks the shared
    // state abandoned, under the same lock, before context_ goes away.
    auto handOver = [this] { QMetaObject::invokeMethod(&context_, [this] { Land(); }, Qt::QueuedConnection); };
    workers_.emplace_back([request = std::move(request), prepare = prepare_, &engine = engine_, shared = shared_,
                           handOver = std::move(handOver)](std::stop_token stop) {
      Work(stop, request, prepare, engine, *shared, handOver);
    });
  }
  Free(dropped);
  opened_ = std::move(opened);
}

void StreamOpener::Cancel() {
  std::optional<LandedSong> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    dropped = SupersedeLocked();
  }
  Free(dropped);
  opened_ = nullptr;
}

void StreamOpener::Work(std::stop_token stop, const SongRequest& request, const Prepare& prepare,
                        PlaybackEngine& engine, Shared& shared, const std::function<void()>& handOver) {
  // Freeing joins the old song's decoder: that wait belongs here, not on the UI thread.
  if (request.previous != 0) {
    engine.Stop(request.previous);
    engine.FreeStream(request.previous);
  }
  LandedSong landed;
  if (!stop.stop_requested()) {
    landed.song = OpenSong(request.variant, request.listed, request.entry);
    // The listeners behind prepare are gone once the opener is: a worker that
    // was stuck in reading the tags asks them nothing.
    if (prepare && !stop.stop_requested()) landed.song.prepared = prepare(landed.song);
  }
  if (!stop.stop_requested()) {
    const std::string& source = request.entry.path;
    landed.stream = request.variant == PlaylistVariant::Online ? engine.CreateStream({}, {}, source)
                                                               : engine.CreateStream(source);
  }
  bool wanted = false;
  {
    std::lock_guard lock(shared.mutex);
    // Superseding takes the lock too, so an open is either superseded
    // before its result is stored or its stored result is taken back.
    wanted = !stop.stop_requested() && !shared.abandoned;
    if (wanted) {
      shared.result = landed;
      handOver();
    }
  }
  if (!wanted && landed.stream != 0) engine.FreeStream(landed.stream);
  std::lock_guard lock(shared.mutex);
  shared.finished.push_back(std::this_thread::get_id());
  shared.workerFinished.notify_all();
}

void StreamOpener::Land() {
  std::optional<LandedSong> landed;
  {
    std::lock_guard lock(shared_->mutex);
    landed = std::exchange(shared_->result, std::nullopt);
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
    std::lock_guard lock(shared_->mutex);
    finished.swap(shared_->finished);
  }
  std::erase_if(workers_, [&](std::jthread& worker) {
    if (std::find(finished.begin(), finished.end(), worker.get_id()) == finished.end()) return false;
    worker.join();  // it has returned from Work: the join is immediate
    return true;
  });
}

}  // namespace tavio
