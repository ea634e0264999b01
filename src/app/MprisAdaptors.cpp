/*
 * Maps the player's NowPlaying snapshot onto the MPRIS D-Bus properties and passes the bus's
 * method calls on to MediaControls. Every getter reads a fresh Now() from the service's controls.
 * The property writes change the controls and then call Refresh, so the change is announced. Seeks
 * announce their new position through AnnounceSeek. The free functions build the status strings
 * and metadata map that MprisService also uses when it announces changes.
 */
#include "app/MprisAdaptors.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/MprisService.h"

namespace tavio {
namespace {

// Track number 0 means no song and gives the standard NoTrack path; track 7, for example, gives
// /org/tavio/track/7. SetPosition compares against this value.
QDBusObjectPath TrackId(const NowPlaying& now) {
  if (now.trackNumber == 0) return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
  return QDBusObjectPath(QStringLiteral("/org/tavio/track/%1").arg(now.trackNumber));
}

QString LocationUrl(const std::string& location) {
  const QString text = QString::fromStdString(location);
  if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    return text;
  }
  return QUrl::fromLocalFile(text).toString(QUrl::FullyEncoded);
}

}  // namespace

QVariantMap MprisMetadata(const NowPlaying& now) {
  QVariantMap metadata;
  metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId(now)));
  // With no song, the map holds only the track id.
  if (now.trackNumber == 0) return metadata;
  // A length of zero or less is left out rather than reported.
  if (now.lengthUs > 0) metadata.insert(QStringLiteral("mpris:length"), qlonglong(now.lengthUs));
  metadata.insert(QStringLiteral("xesam:title"), QString::fromStdString(now.title));
  if (!now.artist.empty()) {
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{QString::fromStdString(now.artist)});
  }
  metadata.insert(QStringLiteral("xesam:url"), LocationUrl(now.location));
  return metadata;
}

// Stopped ends the switch, so it and any value not listed report "Stopped".
QString MprisPlaybackStatus(const NowPlaying& now) {
  switch (now.state) {
    case NowPlaying::State::Playing: return QStringLiteral("Playing");
    case NowPlaying::State::Paused: return QStringLiteral("Paused");
    case NowPlaying::State::Stopped: break;
  }
  return QStringLiteral("Stopped");
}

QString MprisLoopStatus(const NowPlaying& now) {
  // Every order other than TrackLoop, shuffle included, reports "Playlist".
  return now.order == PlayOrder::TrackLoop ? QStringLiteral("Track") : QStringLiteral("Playlist");
}

MprisRootAdaptor::MprisRootAdaptor(MprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

QStringList MprisRootAdaptor::SupportedUriSchemes() const {
  return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

QStringList MprisRootAdaptor::SupportedMimeTypes() const {
  return {QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-ms-wma"), QStringLiteral("audio/x-ape"),
          QStringLiteral("audio/flac"), QStringLiteral("audio/ogg"),       QStringLiteral("audio/x-wav"),
          QStringLiteral("audio/mp4"),  QStringLiteral("audio/aac")};
}

void MprisRootAdaptor::Raise() { service_.Controls().Raise(); }
void MprisRootAdaptor::Quit() { service_.Controls().Quit(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

QString MprisPlayerAdaptor::PlaybackStatus() const { return MprisPlaybackStatus(service_.Controls().Now()); }
QVariantMap MprisPlayerAdaptor::Metadata() const { return MprisMetadata(service_.Controls().Now()); }
qlonglong MprisPlayerAdaptor::Position() const { return service_.Controls().Now().positionUs; }
bool MprisPlayerAdaptor::CanSeek() const { return service_.Controls().Now().lengthUs > 0; }
double MprisPlayerAdaptor::Volume() const { return service_.Controls().Now().volume; }
QString MprisPlayerAdaptor::LoopStatus() const { return MprisLoopStatus(service_.Controls().Now()); }
bool MprisPlayerAdaptor::Shuffle() const { return service_.Controls().Now().order == PlayOrder::Shuffle; }

// Each change is announced at once, so the client that set it sees it confirmed.
void MprisPlayerAdaptor::SetVolume(double volume) {
  // NaN is rejected first because std::clamp returns NaN unchanged: every comparison with it is
  // false.
  if (std::isnan(volume)) return;
  service_.Controls().SetVolume(std::clamp(volume, 0.0, 1.0));
  service_.Refresh();
}

void MprisPlayerAdaptor::SetLoopStatus(const QString& status) {
  const PlayOrder order = service_.Controls().Now().order;
  // "Track" changes the order only when it is not already TrackLoop, and "Playlist" only leaves
  // TrackLoop, so shuffle stays on. Any other text changes nothing but still refreshes.
  if (status == QLatin1String("Track") && order != PlayOrder::TrackLoop) {
    service_.Controls().SetOrder(PlayOrder::TrackLoop);
  } else if (status == QLatin1String("Playlist") && order == PlayOrder::TrackLoop) {
    service_.Controls().SetOrder(PlayOrder::ListLoop);
  }
  service_.Refresh();
}

void MprisPlayerAdaptor::SetShuffle(bool shuffle) {
  const PlayOrder order = service_.Controls().Now().order;
  if (shuffle && order != PlayOrder::Shuffle) {
    service_.Controls().SetOrder(PlayOrder::Shuffle);
  } else if (order == PlayOrder::Shuffle) {
    service_.Controls().SetOrder(PlayOrder::ListLoop);
  }
  service_.Refresh();
}

void MprisPlayerAdaptor::Next() { service_.Controls().Next(); }
void MprisPlayerAdaptor::Previous() { service_.Controls().Previous(); }
void MprisPlayerAdaptor::Pause() { service_.Controls().Pause(); }
void MprisPlayerAdaptor::PlayPause() { service_.Controls().PlayPause(); }
void MprisPlayerAdaptor::Stop() { service_.Controls().Stop(); }
void MprisPlayerAdaptor::Play() { service_.Controls().Play(); }

// Ignored while the length is unknown. Position 5,000,000 with offset -8,000,000 gives -3,000,000,
// which becomes 0. Position 170 s in a 180 s song with offset +20 s gives 190 s, past the end, so
// the call moves to the next song and sends no Seeked.
void MprisPlayerAdaptor::Seek(qlonglong offsetUs) {
  const NowPlaying now = service_.Controls().Now();
  if (now.lengthUs <= 0) return;
  // The offset comes from any client on the bus: the sum saturates rather than wraps.
  qlonglong target = 0;
  if (__builtin_add_overflow(now.positionUs, offsetUs, &target)) {
    // On overflow the result goes to the end of the range that matches the offset's sign.
    target = offsetUs > 0 ? std::numeric_limits<qlonglong>::max() : 0;
  }
  target = std::max<qlonglong>(0, target);
  // Seeking past the end moves on to the next song, as media keys expect.
  if (target > now.lengthUs) {
    service_.Controls().Next();
    return;
  }
  service_.Controls().SeekTo(target);
  service_.AnnounceSeek(target);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong positionUs) {
  const NowPlaying now = service_.Controls().Now();
  // A request meant for an earlier song, or outside this one, is ignored.
  if (trackId != TrackId(now) || positionUs < 0 || positionUs > now.lengthUs) return;
  service_.Controls().SeekTo(positionUs);
  service_.AnnounceSeek(positionUs);
}

// Schemes other than file, http and https are dropped without a reply.
void MprisPlayerAdaptor::OpenUri(const QString& uri) {
  const QUrl url(uri);
  if (url.isLocalFile()) {
    service_.Controls().Open(url.toLocalFile().toStdString());
  } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
    service_.Controls().Open(uri.toStdString());
  }
}

}  // namespace tavio
