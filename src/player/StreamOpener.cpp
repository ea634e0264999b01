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
  if (result_ && *result_ != 0) engine_.FreeStream(*result_);
}

std::optional<StreamHandle> StreamOpener::SupersedeLocked() {
  for (std::jthread& worker : workers_) worker.request_stop();
  return std::exchange(result_, std::nullopt);
}

void StreamOpener::Open(std::string url, Opened opened) { Start({}, std::move(url), std::move(opened)); }

void StreamOpener::OpenFile(std::string path, Opened opened) { Start(std::move(path), {}, std::move(opened)); }

void StreamOpener::Start(std::string path, std::string url, Opened opened) {
  JoinFinishedWorkers();
  std::optional<StreamHandle> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = SupersedeLocked();
    workers_.emplace_back([this, path = std::move(path), url = std::move(url)](std::stop_token stop) {
      Work(stop, path, url);
    });
  }
  if (dropped && *dropped != 0) engine_.FreeStream(*dropped);
  opened_ = std::move(opened);
}

void StreamOpener::Cancel() {
  std::optional<StreamHandle> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = SupersedeLocked();
  }
  if (dropped && *dropped != 0) engine_.FreeStream(*dropped);
  opened_ = nullptr;
}

void StreamOpener::Work(std::stop_token stop, const std::string& path, const std::string& url) {
  const StreamHandle stream = engine_.CreateStream(path, {}, url);
  bool wanted = false;
  {
    std::lock_guard lock(mutex_);
    // Superseding takes the lock too, so an open is either superseded
    // before its result is stored or its stored result is taken back.
    wanted = !stop.stop_requested();
    if (wanted) result_ = stream;
    // The destructor joins this worker before context_ goes away, so the
    // hand-over is posted to a live object; it is dropped if the opener dies first.
    if (wanted) QMetaObject::invokeMethod(&context_, [this] { Land(); }, Qt::QueuedConnection);
  }
  if (!wanted && stream != 0) engine_.FreeStream(stream);
  std::lock_guard lock(mutex_);
  finished_.push_back(std::this_thread::get_id());
}

void StreamOpener::Land() {
  std::optional<StreamHandle> stream;
  {
    std::lock_guard lock(mutex_);
    stream = std::exchange(result_, std::nullopt);
  }
  // Superseded after this hand-over was posted: the newer open lands by its own.
  if (!stream || !opened_) return;
  Opened opened = std::move(opened_);
  opened_ = nullptr;
  opened(*stream);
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
