#pragma once
// The playback volume's one owner. The session plays at it; "全局配置"
// "音量" keeps it, written through a throttled writer, so a wheel turned or
// a slider dragged writes the file a few times a second at most and its
// last value always; and every control that shows it (the volume popup, the
// equalizer window's slider) hears each change, whoever made it. UI thread.

#include <QObject>

#include "config/ThrottledSettingWriter.h"

namespace tavio {

class ConfigStore;
class PlaybackSession;

class PlaybackVolume final : public QObject {
  Q_OBJECT

 public:
  // Both must outlive the volume.
  PlaybackVolume(PlaybackSession& session, ConfigStore& config);
  ~PlaybackVolume() override;  // "音量" is on disk

  int Percent() const;
  // A control moved the volume (clamped to 0-100). continuing: more steps
  // follow at once (a drag, wheel notches), so the write may wait for the
  // interval; otherwise the value is written now.
  void Set(int percent, bool continuing);

 Q_SIGNALS:
  void Changed(int percent);

 private:
  PlaybackSession& session_;
  ThrottledSettingWriter writer_;
};

}  // namespace tavio
