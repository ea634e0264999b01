/*
 * Passes a control's volume to the session and stores the clamped result under "全局配置" "音量". While
 * a drag continues the write is throttled; otherwise it is written at once. Changed is emitted
 * only when the clamped value differs from before.
 */
#include "player/PlaybackVolume.h"

#include <string>

#include "config/ConfigStore.h"
#include "player/PlaybackSession.h"

namespace tavio {
namespace {

constexpr std::string_view kVolumeSection = "全局配置";
constexpr std::string_view kVolumeKey = "音量";

}  // namespace

PlaybackVolume::PlaybackVolume(PlaybackSession& session, ConfigStore& config) : session_(session), writer_(config) {}

PlaybackVolume::~PlaybackVolume() = default;

int PlaybackVolume::Percent() const { return session_.Volume(); }

void PlaybackVolume::Set(int percent, bool continuing) {
  const int before = session_.Volume();
  session_.SetVolume(percent);
  // The text comes from the session's clamped value, so a request of 150 is stored as 100.
  const std::string text = std::to_string(session_.Volume());
  if (continuing) {
    writer_.WriteWhileDragging(kConfigIni, kVolumeSection, kVolumeKey, text);
  } else {
    writer_.Write(kConfigIni, kVolumeSection, kVolumeKey, text);
  }
  // A request clamped to the value already in place (120 while at 100) still writes but emits
  // nothing.
  if (session_.Volume() != before) Q_EMIT Changed(session_.Volume());
}

}  // namespace tavio
