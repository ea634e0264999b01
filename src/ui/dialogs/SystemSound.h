#pragma once
// The beeps of the message boxes, played through the desktop's sound theme
// (freedesktop sound naming) when a player and a theme are available, and
// silently skipped otherwise.

#include <QString>
#include <QStringList>
#include <optional>

namespace tavio {

// Icon kinds of the message boxes.
enum BoxIcon : int { kNoIcon = 0, kErrorIcon = 16, kQuestionIcon = 32, kWarningIcon = 48, kInformationIcon = 64,
                     kSuccessIcon = 128 };

// The sound-theme event of an icon kind ("dialog-error" ...); empty for none.
QString SoundEventOf(int iconKind);

// The file of an event in the "freedesktop" theme below the given data
// folders (".../sounds/freedesktop/stereo/<event>.oga|.ogg|.wav").
std::optional<QString> FindThemeSound(const QString& event, const QStringList& dataDirs);

// Plays the sound of an icon kind without waiting; does nothing when there is none.
void PlayIconSound(int iconKind);

}  // namespace tavio
