/*
 * Follows the default sink's volume through libpulse callbacks on the object's own threaded main
 * loop. Once the context is ready it subscribes to sink and server events, and the server info
 * names the default sink. That sink's info fills the loop-owned sink fields and yields a status
 * and percent, which Post hands to Receive on the user-interface thread. SetPercent writes back
 * under the loop lock using those fields.
 */
#include "effects/PulseMasterVolume.h"

#include <pulse/pulseaudio.h>

#include "playback/PulseLoopLock.h"

namespace tavio {
namespace {

// Requests whose answers arrive through callbacks; the operation objects are not needed.
void Forget(pa_operation* operation) {
  // Dropping the reference does not cancel the request; its callback still runs.
  if (operation) pa_operation_unref(operation);
}

}  // namespace

void PulseMasterVolume::LoopDeleter::operator()(pa_threaded_mainloop* loop) const {
  pa_threaded_mainloop_stop(loop);
  pa_threaded_mainloop_free(loop);
}

void PulseMasterVolume::ContextDeleter::operator()(pa_context* context) const {
  // Clearing the callbacks first keeps the disconnect from calling back into the object being torn
  // down.
  pa_context_set_state_callback(context, nullptr, nullptr);
  pa_context_set_subscribe_callback(context, nullptr, nullptr);
  pa_context_disconnect(context);
  pa_context_unref(context);
}

PulseMasterVolume::PulseMasterVolume() {
  // When the loop cannot be made, context_ stays null and the check below reports Unavailable.
  loop_.reset(pa_threaded_mainloop_new());
  if (loop_) {
    context_.reset(pa_context_new(pa_threaded_mainloop_get_api(loop_.get()), "Tavio master volume"));
  }
  if (!context_) {
    status_ = Status::Unavailable;
    return;
  }
  // Both callbacks are set before connecting, so no state change is missed.
  pa_context_set_state_callback(context_.get(), &PulseMasterVolume::OnContextState, this);
  pa_context_set_subscribe_callback(
      context_.get(),
      [](pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* self) {
        OnEvent(context, static_cast<int>(type), index, self);
      },
      this);
  if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
      pa_threaded_mainloop_start(loop_.get()) < 0) {
    // Set directly on this thread, so no handler call reports this failure.
    status_ = Status::Unavailable;
  }
}

PulseMasterVolume::~PulseMasterVolume() {
  // The loop's thread ends before the context and the fields it uses go away;
  // calls it queued die with receiver_.
  if (loop_) pa_threaded_mainloop_stop(loop_.get());
  // The context goes before the loop whose API it was created with.
  context_.reset();
  loop_.reset();
}

void PulseMasterVolume::SetPercent(int percent) {
  if (status_ != Status::Ready || !loop_ || !context_) return;
  PulseLoopLock lock(loop_.get());
  // The lock guards the loop-owned sink fields; an empty name or zero channels means no sink info
  // has arrived yet.
  if (sinkName_.empty() || sinkChannels_ == 0) return;
  pa_cvolume volume;
  // Every channel gets the same value, so differing channel volumes are flattened.
  pa_cvolume_set(&volume, sinkChannels_, static_cast<pa_volume_t>(MasterVolumeOfPercent(percent, PA_VOLUME_NORM)));
  // The answer is ignored: the sink's change event brings the new volume back through OnSinkInfo.
  Forget(pa_context_set_sink_volume_by_name(context_.get(), sinkName_.c_str(), &volume, nullptr, nullptr));
}

void PulseMasterVolume::OnContextState(pa_context* context, void* self) {
  auto* volume = static_cast<PulseMasterVolume*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      Forget(pa_context_subscribe(
          context, static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
          nullptr, nullptr));
      volume->AskForDefaultSink();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      volume->Post(Status::Unavailable, 0);
      break;
    // Intermediate states leave the status as it is.
    default:
      break;
  }
}

void PulseMasterVolume::OnEvent(pa_context* context, int type, std::uint32_t index, void* self) {
  auto* volume = static_cast<PulseMasterVolume*>(self);
  const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
  if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
    // The default sink may have changed.
    volume->AskForDefaultSink();
  } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && index == volume->sinkIndex_ &&
             (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_CHANGE) {
    // Only change events of the sink last seen reach here; new or removed sinks, and all sink
    // events before the first info (sinkIndex_ starts at UINT32_MAX), are ignored.
    Forget(pa_context_get_sink_info_by_index(context, index, &PulseMasterVolume::OnSinkInfo, self));
  }
}

void PulseMasterVolume::AskForDefaultSink() {
  Forget(pa_context_get_server_info(context_.get(), &PulseMasterVolume::OnServerInfo, this));
}

void PulseMasterVolume::OnServerInfo(pa_context* context, const pa_server_info* info, void* self) {
  auto* volume = static_cast<PulseMasterVolume*>(self);
  // No server info or no default sink name leaves nothing to follow.
  if (!info || !info->default_sink_name || !*info->default_sink_name) {
    volume->Post(Status::Unavailable, 0);
    return;
  }
  Forget(pa_context_get_sink_info_by_name(context, info->default_sink_name, &PulseMasterVolume::OnSinkInfo, self));
}

void PulseMasterVolume::OnSinkInfo(pa_context*, const pa_sink_info* info, int last, void* self) {
  auto* volume = static_cast<PulseMasterVolume*>(self);
  if (last < 0) {  // the sink went away; a server event names the new default
    volume->Post(Status::Unavailable, 0);
    return;
  }
  // last > 0 marks the end of the listing, which carries no info.
  if (last > 0 || !info) return;
  volume->sinkName_ = info->name ? info->name : "";
  volume->sinkIndex_ = info->index;
  volume->sinkChannels_ = info->volume.channels;
  const std::optional<int> percent = MasterVolumePercent(pa_cvolume_avg(&info->volume), PA_VOLUME_NORM);
  // A sink with no channels has no volume to show or set.
  if (percent && info->volume.channels > 0) {
    volume->Post(Status::Ready, *percent);
  } else {
    volume->Post(Status::Unavailable, 0);
  }
}

void PulseMasterVolume::Post(Status status, int percent) {
  // receiver_ belongs to the thread that created the object, so the queued lambda runs Receive
  // there.
  QMetaObject::invokeMethod(
      &receiver_, [this, status, percent] { Receive(status, percent); }, Qt::QueuedConnection);
}

void PulseMasterVolume::Receive(Status status, int percent) {
  // Answers that repeat the status and percent, such as a change event that left the volume as it
  // was, do not reach the handler.
  if (status == status_ && percent == percent_) return;
  status_ = status;
  percent_ = percent;
  if (handler_) handler_();
}

}  // namespace tavio
