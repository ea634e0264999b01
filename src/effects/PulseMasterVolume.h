#pragma once
// The master volume of the PulseAudio server (PipeWire desktops serve the
// same protocol): the volume of the default sink, followed through the
// server's change events while this object lives. It talks to the server
// through libpulse's asynchronous API on a threaded main loop of its own, so
// the user-interface thread never waits for the server; answers reach the
// user-interface thread as queued calls.
//
// Threads: the libpulse callbacks run on the main loop's thread and touch
// only the fields marked "loop"; the others belong to the user-interface
// thread (the one that created the object).

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/MasterVolume.h"

struct pa_context;
struct pa_threaded_mainloop;
struct pa_server_info;
struct pa_sink_info;

namespace tavio {

class PulseMasterVolume final : public MasterVolume {
 public:
  // Starts connecting at once (to PULSE_SERVER or the default server; never
  // starts a server). Reports Unavailable when that fails.
  PulseMasterVolume();
  ~PulseMasterVolume() override;  // stops the loop's thread first
  PulseMasterVolume(const PulseMasterVolume&) = delete;
  PulseMasterVolume& operator=(const PulseMasterVolume&) = delete;

  Status CurrentStatus() const override { return status_; }
  int Percent() const override { return percent_; }
  void SetPercent(int percent) override;
  void SetChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  struct LoopDeleter {
    void operator()(pa_threaded_mainloop* loop) const;
  };
  struct ContextDeleter {
    void operator()(pa_context* context) const;
  };

  // Loop thread.
  static void OnContextState(pa_context* context, void* self);
  static void OnEvent(pa_context* context, int type, std::uint32_t index, void* self);
  static void OnServerInfo(pa_context* context, const pa_server_info* info, void* self);
  static void OnSinkInfo(pa_context* context, const pa_sink_info* info, int last, void* self);
  void AskForDefaultSink();
  // Hands the news to the user-interface thread.
  void Post(Status status, int percent);

  // User-interface thread.
  void Receive(Status status, int percent);

  QObject receiver_;  // lives on the user-interface thread; queued calls go through it
  Status status_ = Status::Connecting;
  int percent_ = 0;
  std::function<void()> handler_;

  std::unique_ptr<pa_threaded_mainloop, LoopDeleter> loop_;
  std::unique_ptr<pa_context, ContextDeleter> context_;
  // Loop (or with the loop's lock held): the default sink as last seen.
  std::string sinkName_;
  std::uint32_t sinkIndex_ = UINT32_MAX;
  std::uint8_t sinkChannels_ = 0;
};

}  // namespace tavio
