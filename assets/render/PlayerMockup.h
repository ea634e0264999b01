#pragma once
// A still of the main window dressed in the built artwork, for the contact
// sheet: the background, the controls at their places in their normal faces
// (the play button hovered, the local-list tab selected), a playlist with a
// playing row, the slider and the caption buttons. It shows whether the
// pictures work together; the real window is drawn by the toolkit.

#include <QImage>

namespace tavio {
class ResourcePack;
}

namespace tavio::art {

QImage PlayerMockup(const ResourcePack& pack, const QImage& background, const QImage& captionSprite);

}  // namespace tavio::art
