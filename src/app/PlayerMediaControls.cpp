#include "app/PlayerMediaControls.h"

#include <QDir>
#include <cmath>
#include <limits>

#include "app/SingleInstance.h"
#include "ui/dialogs/ModalLoop.h"

namespace tavio {
namespace {

constexpr int kRefreshMs = 500;

// Saturates: a damaged file can claim a length of more microseconds than 64 bits hold.
std::int64_t Microseconds(double seconds) {
  constexpr double kLimit = 0x1p63;  // the first double beyond the largest 64-bit value
  const double micros = seconds * 1e6;
  if (!(micros > 0)) return 0;
  return micros >= kLimit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(micros);
}

}  // namespace

PlayerMediaControls::PlayerMediaControls(MainWindow& window, PlaybackEngine& engine)
    : window_(window), engine_(engine), service_(*this) {
  QObject::connect(&refresh_, &QTimer::timeout, [this] { service_.Refresh(); });
}

bool PlayerMediaControls::Publish() {
  if (!service_.Register(QDBusConnection::sessionBus())) return false;
  refresh_.start(kRefreshMs);
  return true;
}

void PlayerMediaControls::Play() {
  WithPlayer([](PlaybackSession& player) { player.Apply(player.PlayingVariant(), PlayAction::Play); });
}

void PlayerMediaControls::Pause() {
  WithPlayer([](PlaybackSession& player) { player.Apply(player.PlayingVariant(), PlayAction::Pause); });
}

void PlayerMediaControls::PlayPause() {
  WithPlayer([](PlaybackSession& player) { player.TogglePlayPause(); });
}

void PlayerMediaControls::Stop() {
  WithPlayer([](PlaybackSession& player) { player.Apply(player.PlayingVariant(), PlayAction::Stop); });
}

void PlayerMediaControls::Next() {
  WithPlayer([](PlaybackSession& player) { player.Next(); });
}

void PlayerMediaControls::Previous() {
  WithPlayer([](PlaybackSession& player) { player.Previous(); });
}

void PlayerMediaControls::SeekTo(std::int64_t positionUs) {
  WithPlayer([this, positionUs](PlaybackSession& player) { Seek(player, positionUs); });
}

void PlayerMediaControls::Seek(PlaybackSession& player, std::int64_t positionUs) {
  const StreamHandle stream = player.CurrentStream();
  const std::int64_t length = engine_.GetLength(stream);
  const double seconds = engine_.BytesToSeconds(stream, length);
  if (length <= 0 || seconds <= 0) return;
  const double share = std::clamp(static_cast<double>(positionUs) / 1e6 / seconds, 0.0, 1.0);
  player.SeekToBytes(static_cast<std::int64_t>(static_cast<double>(length) * share));
}

// As the volume popup sets it: stored, and every control showing it follows.
void PlayerMediaControls::SetVolume(double volume) {
  WithPlayer([this, volume](PlaybackSession&) { window_.Volume().Set(static_cast<int>(std::lround(volume * 100)), false); });
}

void PlayerMediaControls::SetOrder(PlayOrder order) {
  WithPlayer([order](PlaybackSession& player) {
    switch (order) {
      case PlayOrder::ListLoop: player.ChoosePlayMode(kListLoopMode); break;
      case PlayOrder::TrackLoop: player.ChoosePlayMode(kSingleLoopMode); break;
      case PlayOrder::Shuffle: player.ChoosePlayMode(kShuffleMode); break;
    }
  });
}

void PlayerMediaControls::Open(const std::string& location) {
  window_.Open(ClassifyLaunchArguments({QString::fromStdString(location)}, QDir::currentPath()));
}

void PlayerMediaControls::Raise() { BringToFront(window_.Window()); }

// As the close button: the play state is saved.
void PlayerMediaControls::Quit() {
  AfterModalBoxes([this] { window_.Window().close(); });
}

// What the bus asks waits while a question is open: the player is not to
// change under a question about its lists, nor end before it is answered.
void PlayerMediaControls::WithPlayer(std::function<void(PlaybackSession&)> request) {
  AfterModalBoxes([this, request = std::move(request)] {
    if (PlaybackSession* player = Player()) request(*player);
  });
}

NowPlaying PlayerMediaControls::Now() const {
  NowPlaying now;
  const PlaybackSession* player = Player();
  if (!player) return now;
  now.volume = window_.Volume().Percent() / 100.0;
  switch (player->PlayMode()) {
    case kSingleLoopMode: now.order = PlayOrder::TrackLoop; break;
    case kShuffleMode: now.order = PlayOrder::Shuffle; break;
    default: break;  // a stored mode outside the three plays as the list loop
  }
  if (player->CurrentStream() == 0) return now;
  const StreamHandle stream = player->CurrentStream();
  switch (engine_.IsActive(stream)) {
    case PlaybackEngine::kPlaying:
    case PlaybackEngine::kStalled:
      now.state = NowPlaying::State::Playing;
      break;
    case PlaybackEngine::kPaused:
      now.state = NowPlaying::State::Paused;
      break;
    default:
      break;
  }
  now.trackNumber = static_cast<int>(stream);
  // The song as it was opened: renaming or removing its row meanwhile does
  // not change what the bus announces.
  const OpenedSong& song = player->Song();
  now.title = song.entry.title;
  now.location = song.entry.path;
  now.artist = song.tags.Artist;
  now.lengthUs = Microseconds(engine_.BytesToSeconds(stream, engine_.GetLength(stream)));
  now.positionUs = Microseconds(engine_.BytesToSeconds(stream, engine_.GetPosition(stream)));
  return now;
}

}  // namespace tavio
