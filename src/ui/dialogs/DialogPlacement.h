#pragma once
// What every secondary window does when it is built: wear the player's
// current background picture on its frame, lay its controls out below the
// drawn title bar, and appear in the middle of the screen its owner is on.

#include <QByteArray>
#include <QRect>

#include "base/RunDirectory.h"

class QWidget;

namespace tavio {

// "\Bin\Res\skin.png" for a frame's picture; empty when it is missing or
// larger than any background the player accepts (32 MB).
QByteArray SkinFramePicture(const RunDirectory& runDirectory);

// The height of a frame's drawn title bar. Window layouts give their controls'
// positions in the client area below it.
inline constexpr int kFrameClientTop = 30;

// A control's rectangle given in client-area positions.
inline QRect ClientRect(int x, int y, int width, int height) { return QRect(x, y + kFrameClientTop, width, height); }

// Centres window on the available area of the owner's screen, or of the
// primary screen without an owner.
void CentreOnOwnerScreen(QWidget& window, const QWidget* owner);

}  // namespace tavio
