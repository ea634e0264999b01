#pragma once
// The player on the desktop's media bus (MPRIS 2): media keys, the sound
// menu and desktop widgets see what plays and can play, pause, skip, seek,
// and set the volume and the order of play. The service only forwards: the
// player behind MediaControls decides.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

namespace tavio {

// The player's order of play as the bus sees it: LoopStatus "Playlist" or
// "Track", and Shuffle (which also goes round the whole list).
enum class PlayOrder { ListLoop, TrackLoop, Shuffle };

struct NowPlaying {
  enum class State { Stopped, Playing, Paused };
  State state = State::Stopped;
  int trackNumber = 0;  // changes with every song; 0 when none is open
  std::string title;
  std::string artist;
  std::string location;  // file path or stream address
  std::int64_t lengthUs = 0;
  std::int64_t positionUs = 0;
  double volume = 1.0;  // the playback volume, 0 to 1
  PlayOrder order = PlayOrder::ListLoop;
};

class MediaControls {
 public:
  virtual ~MediaControls() = default;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void PlayPause() = 0;
  virtual void Stop() = 0;
  virtual void Next() = 0;
  virtual void Previous() = 0;
  virtual void SeekTo(std::int64_t positionUs) = 0;
  virtual void SetVolume(double volume) = 0;  // 0 to 1
  virtual void SetOrder(PlayOrder order) = 0;
  // A file path or an http/https address to add and play.
  virtual void Open(const std::string& location) = 0;
  virtual void Raise() = 0;
  virtual void Quit() = 0;
  virtual NowPlaying Now() const = 0;
};

class MprisService : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.tavio";
  static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

  explicit MprisService(MediaControls& controls);
  ~MprisService() override;

  // Publishes the service; false when the bus is not there or the name is taken.
  bool Register(QDBusConnection connection);
  // Tells listeners what changed since the last call (state, song, volume, order).
  void Refresh();

  MediaControls& Controls() const { return controls_; }
  void AnnounceSeek(std::int64_t positionUs);

 private:
  void EmitPropertiesChanged(const QVariantMap& changed);

  MediaControls& controls_;
  QDBusConnection connection_;
  NowPlaying announced_;
};

}  // namespace tavio
