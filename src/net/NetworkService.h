#pragma once
// The player's network service. Each job runs on a worker thread of its own
// and owns its requests; its result comes back to the UI thread as a queued
// call, so the UI thread never waits on the network. Stopping a job (or
// dropping its handle) drops its result and ends its requests within about a
// second, without waiting for them. Destroying the service stops every job
// and joins the workers.
//
// Every request a job sends is named by the job's purpose in a debug line of
// the "tavio.net" logging category (shown with QT_LOGGING_RULES="tavio.net.debug=true").

#include <QObject>
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "net/HttpClient.h"

namespace tavio {

// The UI thread's handle on one job. Move-only; destroying it stops the job.
class NetworkJob {
 public:
  NetworkJob() = default;
  ~NetworkJob() { Stop(); }
  NetworkJob(NetworkJob&&) noexcept = default;
  NetworkJob& operator=(NetworkJob&& other) noexcept;
  NetworkJob(const NetworkJob&) = delete;
  NetworkJob& operator=(const NetworkJob&) = delete;

  // Drops the job's result; its requests end soon after.
  void Stop();
  // True from the start until the result was handed over or the job stopped.
  bool Running() const;

 private:
  friend class NetworkService;
  struct State {
    std::stop_source stop;
    bool delivered = false;              // UI thread
    std::atomic<bool> workerDone{false};  // set by the worker as its last step
  };
  explicit NetworkJob(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class NetworkService {
 public:
  // client must outlive the service. Create the service on the UI thread.
  explicit NetworkService(const HttpClient& client);
  ~NetworkService();
  NetworkService(const NetworkService&) = delete;
  NetworkService& operator=(const NetworkService&) = delete;

  // Runs work(client) on a worker; then done(result) on the UI thread unless
  // the job was stopped meanwhile. The client given to work ends its requests
  // when the job stops. work must not touch UI objects.
  template <class Result, class Work, class Done>
  [[nodiscard]] NetworkJob Start(std::string purpose, Work work, Done done) {
    return StartErased(std::move(purpose),
                       [work = std::move(work), done = std::move(done)](const HttpClient& client) mutable {
                         Result result = work(client);
                         return std::function<void()>(
                             [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
                       });
  }

  // The number of workers not yet joined (finished ones are joined at the next Start).
  std::size_t WorkerCount() const;

 private:
  using ErasedWork = std::function<std::function<void()>(const HttpClient&)>;
  struct Worker {
    std::shared_ptr<NetworkJob::State> state;
    std::thread thread;
  };

  NetworkJob StartErased(std::string purpose, ErasedWork work);
  void JoinFinishedWorkers();

  const HttpClient& client_;
  QObject receiver_;         // on the UI thread; workers post results to it
  std::list<Worker> workers_;  // UI thread
};

}  // namespace tavio
