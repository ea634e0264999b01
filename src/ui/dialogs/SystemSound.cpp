/*
 * Maps a box icon kind to a freedesktop sound event name and plays it in a detached process:
 * canberra-gtk-play by event id when found, otherwise paplay on the first matching file under the
 * data directories. Unknown kinds produce no sound, and nothing waits for or checks the player.
 */
#include "ui/dialogs/SystemSound.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tavio {

QString SoundEventOf(int iconKind) {
  switch (iconKind) {
    case kErrorIcon: return QStringLiteral("dialog-error");
    case kQuestionIcon: return QStringLiteral("dialog-question");
    case kWarningIcon: return QStringLiteral("dialog-warning");
    case kInformationIcon:
    case kSuccessIcon: return QStringLiteral("dialog-information");
    default: return {};
  }
}

// Directories are tried in order, and in each .oga, .ogg then .wav: for dialog-error the first
// candidate is <dir>/sounds/freedesktop/stereo/dialog-error.oga.
std::optional<QString> FindThemeSound(const QString& event, const QStringList& dataDirs) {
  if (event.isEmpty()) return std::nullopt;
  for (const QString& dir : dataDirs) {
    for (const char* extension : {".oga", ".ogg", ".wav"}) {
      const QString path = dir + QStringLiteral("/sounds/freedesktop/stereo/") + event + QLatin1String(extension);
      if (QFileInfo(path).isFile()) return path;
    }
  }
  return std::nullopt;
}

void PlayIconSound(int iconKind) {
  const QString event = SoundEventOf(iconKind);
  if (event.isEmpty()) return;
  // The theme's own player knows the user's theme; otherwise play the freedesktop file.
  const QString canberra = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
  if (!canberra.isEmpty()) {
    QProcess::startDetached(canberra, {QStringLiteral("--id"), event});
    return;
  }
  const QString paplay = QStandardPaths::findExecutable(QStringLiteral("paplay"));
  const auto file = FindThemeSound(event, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
  // Silent when paplay is missing or no file matches.
  if (!paplay.isEmpty() && file) QProcess::startDetached(paplay, {*file});
}

}  // namespace tavio
