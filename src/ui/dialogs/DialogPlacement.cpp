/*
 * Reads the skin frame picture from the run directory with a 32 MB cap, giving empty bytes when
 * the read fails. Also centres a window on the available area of a screen.
 */
#include "ui/dialogs/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "base/FileIo.h"

namespace tavio {
namespace {

constexpr std::size_t kMaxSkinBytes = std::size_t{32} << 20;

}  // namespace

QByteArray SkinFramePicture(const RunDirectory& runDirectory) {
  return QByteArray::fromStdString(
      ReadWholeFile(runDirectory.Resolve("\\Bin\\Res\\skin.png"), kMaxSkinBytes).value_or(std::string()));
}

void CentreOnOwnerScreen(QWidget& window, const QWidget* owner) {
  const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  // Subtracting the window's own centre puts the window's middle on the screen's; when there is no
  // screen at all, the window is not moved.
  if (screen) window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace tavio
