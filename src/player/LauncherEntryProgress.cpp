/*
 * Keeps the last progress fraction and visibility. Each setter changes one of them and sends both
 * in a single Update signal, addressed by the application URI built from the desktop id.
 */
#include "player/LauncherEntryProgress.h"

#include <QDBusMessage>
#include <QVariantMap>
#include <algorithm>

namespace tavio {

LauncherEntryProgress::LauncherEntryProgress(QString desktopId, QDBusConnection bus)
    : bus_(std::move(bus)), appUri_(QStringLiteral("application://") + desktopId) {}

void LauncherEntryProgress::SetProgressState(int state) {
  // Only the playing state shows progress; any other state hides it but keeps the fraction.
  visible_ = state == kPlaying;
  Emit();
}

void LauncherEntryProgress::SetProgressValue(std::int64_t done, std::int64_t total) {
  // Engines report -1 for a stream that is gone; such a pair shows no progress.
  progress_ = total > 0 && done > 0 ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total)) : 0.0;
  Emit();
}

void LauncherEntryProgress::Emit() const {
  // Without a bus nothing is sent, but the values set are still kept.
  if (!bus_.isConnected()) return;
  QVariantMap properties;
  properties.insert(QStringLiteral("progress"), progress_);
  properties.insert(QStringLiteral("progress-visible"), visible_);
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
                                                   QStringLiteral("Update"));
  signal << appUri_ << properties;
  bus_.send(signal);
}

}  // namespace tavio
