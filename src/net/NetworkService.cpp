/*
 * Runs each job's work on a std::thread of its own and posts the result back as a queued call to
 * receiver_, so the result is delivered on receiver_'s thread. A job's shared State ties together
 * the UI-side NetworkJob handle, the worker and the queued call. Its stop_source is checked before
 * posting and again before delivery, delivered marks the hand-over, and workerDone tells the
 * service the thread may be joined. Finished threads are joined lazily at the next start, and the
 * destructor stops and joins the rest.
 */
#include "net/NetworkService.h"

#include <QLoggingCategory>
#include <QMetaObject>

namespace tavio {
namespace {

Q_LOGGING_CATEGORY(lcNetwork, "tavio.net", QtInfoMsg)

// The client a job's work sees: the job's stop token on every transfer, and
// a debug line naming the job's purpose.
class JobHttpClient final : public HttpClient {
 public:
  JobHttpClient(const HttpClient& inner, std::stop_token stop, const std::string& purpose)
      : inner_(inner), stop_(std::move(stop)), purpose_(purpose) {}

  HttpTransferResult Perform(const HttpTransfer& transfer) const override {
    // A stopped job sends nothing more: an empty result comes back without the inner client being
    // called.
    if (stop_.stop_requested()) return {};
    qCDebug(lcNetwork, "%s: %s %s", purpose_.c_str(), transfer.Method.c_str(), transfer.Url.c_str());
    // The caller's transfer is const, so the stop token goes on a copy; the inner client sees the
    // job's token in place of any the work set.
    HttpTransfer stoppable = transfer;
    stoppable.Stop = stop_;
    return inner_.Perform(stoppable);
  }

 private:
  const HttpClient& inner_;
  std::stop_token stop_;
  const std::string& purpose_;
};

}  // namespace

NetworkJob& NetworkJob::operator=(NetworkJob&& other) noexcept {
  if (this != &other) {
    // The job this handle held is stopped before being replaced, as the destructor would stop it.
    Stop();
    state_ = std::move(other.state_);
  }
  return *this;
}

void NetworkJob::Stop() {
  if (state_) state_->stop.request_stop();
}

bool NetworkJob::Running() const { return state_ && !state_->delivered && !state_->stop.stop_requested(); }

NetworkService::NetworkService(const HttpClient& client) : client_(client) {}

NetworkService::~NetworkService() {
  // All stops are requested before any join, so workers end their transfers together rather than
  // one after another.
  for (Worker& worker : workers_) worker.state->stop.request_stop();
  for (Worker& worker : workers_) worker.thread.join();
}

std::size_t NetworkService::WorkerCount() const { return workers_.size(); }

void NetworkService::JoinFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    // Only threads whose lambda has already stored workerDone are joined, so this does not wait on
    // a running transfer.
    if (it->state->workerDone.load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

NetworkJob NetworkService::StartErased(std::string purpose, ErasedWork work) {
  JoinFinishedWorkers();
  auto state = std::make_shared<NetworkJob::State>();
  std::thread thread([this, state, purpose = std::move(purpose), work = std::move(work)]() mutable {
    const JobHttpClient client(client_, state->stop.get_token(), purpose);
    std::function<void()> deliver = work(client);
    if (!state->stop.stop_requested()) {
      QMetaObject::invokeMethod(
          &receiver_,
          [state, deliver = std::move(deliver)] {
            // Checked again on the UI thread: a stop between the post and this call still drops
            // the result.
            if (state->stop.stop_requested()) return;
            state->delivered = true;
            deliver();
          },
          Qt::QueuedConnection);
    }
    // Stored as the lambda's last step, after the post, so a later join only waits for the thread
    // to return.
    state->workerDone.store(true);
  });
  workers_.push_back({state, std::move(thread)});
  return NetworkJob(std::move(state));
}

}  // namespace tavio
