#include "app/PlayerMediaControls.h"

#include <QDir>
#include <limits>

#include "app/SingleInstance.h"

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
  if (PlayerController* player = Player()) player->ApplyPlayAction(player->PlayingVariant(), PlayAction::Play);
}

void PlayerMediaControls::Pause() {
  if (PlayerController* player = Player()) player->ApplyPlayAction(player->PlayingVariant(), PlayAction::Pause);
}

void PlayerMediaControls::PlayPause() {
  if (PlayerController* player = Player()) player->TogglePlayPause();
}

void PlayerMediaControls::Stop() {
  if (PlayerController* player = Player()) player->ApplyPlayAction(player->PlayingVariant(), PlayAction::Stop);
}

void PlayerMediaControls::Next() {
  if (PlayerController* player = Player()) player->Next();
}

void PlayerMediaControls::Previous() {
  if (PlayerController* player = Player()) player->Previous();
}

void PlayerMediaControls::SeekTo(std::int64_t positionUs) {
  PlayerController* player = Player();
  if (!player) return;
  const StreamHandle stream = player->CurrentStream();
  const std::int64_t length = engine_.GetLength(stream);
  const double seconds = engine_.BytesToSeconds(stream, length);
  if (length <= 0 || seconds <= 0) return;
  const double share = std::clamp(static_cast<double>(positionUs) / 1e6 / seconds, 0.0, 1.0);
  engine_.SetPosition(stream, static_cast<std::int64_t>(static_cast<double>(length) * share));
}

void PlayerMediaControls::Open(const std::string& location) {
  window_.Open(ClassifyLaunchArguments({QString::fromStdString(location)}, QDir::currentPath()));
}

void PlayerMediaControls::Raise() { BringToFront(window_.Window()); }

void PlayerMediaControls::Quit() { window_.Window().close(); }  // as the close button: the play state is saved

NowPlaying PlayerMediaControls::Now() const {
  NowPlaying now;
  const PlayerController* player = Player();
  if (!player || player->CurrentStream() == 0) return now;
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
  MainControls& controls = window_.Controls();
  const PlaylistView& list =
      player->PlayingVariant() == PlaylistVariant::Local ? controls.localList : controls.onlineList;
  now.title = list.CellText("title", player->CurrentIndex());
  now.location = list.CellText("path", player->CurrentIndex());
  if (controls.artist.Text() != kArtistPlaceholder) now.artist = controls.artist.Text().toStdString();
  now.lengthUs = Microseconds(engine_.BytesToSeconds(stream, engine_.GetLength(stream)));
  now.positionUs = Microseconds(engine_.BytesToSeconds(stream, engine_.GetPosition(stream)));
  return now;
}

}  // namespace tavio
