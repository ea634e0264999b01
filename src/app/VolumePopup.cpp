#include "app/VolumePopup.h"

#include <QEvent>
#include <string>

#include "app/VolumeStrip.h"
#include "ui/ResourcePack.h"

namespace tavio {
namespace {

constexpr int kLeftOfMainWindow = -16;
const QRect kStripRect(44, 18, 128, 24);  // right of the speaker in the picture

}  // namespace

QPointer<VolumePopup> VolumePopup::OpenVolumePopup(QWidget& mainWindow, int volume, const ResourcePack& resources,
                                                   VolumeChanged volumeChanged) {
  // Owned by the main window through Qt's parent chain until it closes itself.
  return QPointer<VolumePopup>(new VolumePopup(mainWindow, volume, resources, std::move(volumeChanged)));
}

VolumePopup::VolumePopup(QWidget& mainWindow, int volume, const ResourcePack& resources, VolumeChanged volumeChanged)
    : QWidget(&mainWindow, Qt::Popup | Qt::FramelessWindowHint),
      mainWindow_(&mainWindow),
      volumeChanged_(std::move(volumeChanged)),
      strip_(new VolumeStrip(*this, [this](int moved, bool dragging) { OnVolume(moved, dragging); })) {
  setObjectName(QStringLiteral("VolumePopup"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kVolumePopupSize);
  strip_->setGeometry(kStripRect);
  strip_->SetVolume(volume);
  reported_ = strip_->Volume();

  pictures_.Attach(*this);
  const std::string back = resources.GetResource("menu_box.png");
  pictures_.SetBackImage(QImage::fromData(reinterpret_cast<const uchar*>(back.data()), int(back.size())));

  const QPoint main = mainWindow.geometry().topLeft();
  move(main.x() + kLeftOfMainWindow, main.y() + slide_.Top());
  show();
  activateWindow();
  // The slide runs on a timer; input and painting go on meanwhile.
  slideTimer_.setSingleShot(true);
  connect(&slideTimer_, &QTimer::timeout, this, &VolumePopup::SlideStep);
  if (!slide_.Finished()) slideTimer_.start(slide_.IntervalMs());
}

VolumePopup::~VolumePopup() = default;

void VolumePopup::SlideStep() {
  slide_.Step();
  if (mainWindow_) move(x(), mainWindow_->geometry().top() + slide_.Top());
  if (!slide_.Finished()) slideTimer_.start(slide_.IntervalMs());
}

void VolumePopup::ShowVolume(int volume) { strip_->SetVolume(volume); }

bool VolumePopup::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) close();
  return QWidget::event(event);
}

// The end of a drag comes again with the last volume: reported, so that its
// owner writes it now, though it is no change.
void VolumePopup::OnVolume(int volume, bool dragging) {
  if (volumeChanged_ && (volume != reported_ || !dragging)) volumeChanged_(volume, dragging);
  reported_ = volume;
}

}  // namespace tavio
