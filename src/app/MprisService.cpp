/*
 * Publishes the player on D-Bus under kObjectPath and kServiceName, with the two adaptors this
 * object owns. It turns changes in the MediaControls snapshot into PropertiesChanged signals.
 * Register stores the connection and a first snapshot. Refresh then compares each new snapshot
 * with the last announced one and sends only the properties that differ. Until Register succeeds
 * the connection stays unconnected, and every send and the destructor's unregistering are skipped.
 */
#include "app/MprisService.h"

#include <QDBusMessage>

#include "app/MprisAdaptors.h"

namespace tavio {
namespace {

constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

}  // namespace

MprisService::MprisService(MediaControls& controls)
    : controls_(controls), connection_(QString()) {
  new MprisRootAdaptor(*this);    // owned by this object, as Qt adaptors are
  new MprisPlayerAdaptor(*this);  // likewise
}

MprisService::~MprisService() {
  if (!connection_.isConnected()) return;
  connection_.unregisterObject(QString::fromLatin1(kObjectPath));
  connection_.unregisterService(QString::fromLatin1(kServiceName));
}

bool MprisService::Register(QDBusConnection connection) {
  if (!connection.isConnected()) return false;
  if (!connection.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors)) {
    return false;
  }
  if (!connection.registerService(QString::fromLatin1(kServiceName))) {
    // If the name cannot be taken, the object is unregistered again, so no half registration
    // remains.
    connection.unregisterObject(QString::fromLatin1(kObjectPath));
    return false;
  }
  connection_ = connection;
  // The baseline, so the first Refresh announces only what changed after registering.
  announced_ = controls_.Now();
  return true;
}

void MprisService::Refresh() {
  const NowPlaying now = controls_.Now();
  QVariantMap changed;
  if (now.state != announced_.state) changed.insert(QStringLiteral("PlaybackStatus"), MprisPlaybackStatus(now));
  // CanSeek is sent with the metadata because it depends only on the length.
  if (now.trackNumber != announced_.trackNumber || now.title != announced_.title ||
      now.artist != announced_.artist || now.lengthUs != announced_.lengthUs) {
    changed.insert(QStringLiteral("Metadata"), MprisMetadata(now));
    changed.insert(QStringLiteral("CanSeek"), now.lengthUs > 0);
  }
  if (now.volume != announced_.volume) changed.insert(QStringLiteral("Volume"), now.volume);
  if (now.order != announced_.order) {
    changed.insert(QStringLiteral("LoopStatus"), MprisLoopStatus(now));
    changed.insert(QStringLiteral("Shuffle"), now.order == PlayOrder::Shuffle);
  }
  if (!changed.isEmpty()) EmitPropertiesChanged(changed);
  // The snapshot is stored even when nothing was sent or the bus is not connected.
  announced_ = now;
}

void MprisService::AnnounceSeek(std::int64_t positionUs) {
  if (!connection_.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                   QString::fromLatin1(kPlayerInterface), QStringLiteral("Seeked"));
  signal << qlonglong(positionUs);
  connection_.send(signal);
}

void MprisService::EmitPropertiesChanged(const QVariantMap& changed) {
  if (!connection_.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(
      QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("PropertiesChanged"));
  // The interface name, the changed values and an empty list of invalidated properties.
  signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
  connection_.send(signal);
}

}  // namespace tavio
