#pragma once
// What every secondary window does when it is built: wear the player's
// current background picture on its frame, and appear in the middle of the
// screen its owner is on.

#include <QByteArray>

#include "base/RunDirectory.h"

class QWidget;

namespace tavio {

// "\Bin\Res\skin.png" for a frame's picture; empty when it is missing or
// larger than any background the player accepts (32 MB).
QByteArray SkinFramePicture(const RunDirectory& runDirectory);

// Centres window on the available area of the owner's screen, or of the
// primary screen without an owner.
void CentreOnOwnerScreen(QWidget& window, const QWidget* owner);

}  // namespace tavio
