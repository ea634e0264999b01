/*
 * Decodes every frame of a picture into memory and draws the current one into the element's
 * surface, placed by FittedPictureRect. The element timer steps through the frames; SetPicture
 * resets the frame and the timer. Focus messages update the focus state that the optional border
 * shows.
 */
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "ui/ControlFrame.h"

namespace tavio {
namespace {

// A frame delay of 0 would spin the timer; browsers treat it as a tenth of a second.
constexpr int kDefaultFrameDelayMs = 100;

}  // namespace

QRectF FittedPictureRect(QSizeF picture, QSizeF bounds, int fitMode) {
  switch (fitMode) {
    case kFitNatural:
      return QRectF(QPointF(0, 0), picture);
    case kFitStretch:
      return QRectF(QPointF(0, 0), bounds);
    case kFitInside: {
      QSizeF size = picture;
      // Only shrinks: a 400x200 picture in 100x100 has aspect 2 > 1, so scale 0.25 gives 100x50 at
      // (0,25); a smaller one is centred at natural size.
      if (picture.width() > bounds.width() || picture.height() > bounds.height()) {
        const bool limitedByWidth = picture.width() / picture.height() > bounds.width() / bounds.height();
        const qreal scale = limitedByWidth ? bounds.width() / picture.width() : bounds.height() / picture.height();
        size = picture * scale;
      }
      return QRectF(QPointF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size);
    }
    default:
      // An unknown mode gives an empty rectangle, so nothing is drawn.
      return {};
  }
}

int PictureBox::Create(LayeredHost& host, QRectF bounds, const QByteArray& picture, int fitMode,
                       OwnerCallback owner) {
  fitMode_ = fitMode;
  const int id = Register(host, kButtonKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  SetPicture(picture);
  return id;
}

void PictureBox::SetPicture(const QByteArray& picture) {
  frames_.clear();
  frame_ = 0;
  QBuffer buffer;
  buffer.setData(picture);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  int firstDelay = 0;
  for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
    // The delay after the first frame paces every frame.
    if (frames_.empty()) firstDelay = reader.nextImageDelay();
    frames_.push_back(std::move(image));
    // A format without animation stops after one image.
    if (!reader.supportsAnimation()) break;
  }
  // With one frame or none the timer stops.
  SetTimer(frames_.size() > 1 ? (firstDelay > 0 ? firstDelay : kDefaultFrameDelayMs) : 0);
  Repaint(true);
}

void PictureBox::SetBordered(bool bordered) {
  bordered_ = bordered;
  Repaint(true);
}

void PictureBox::OnTimer() {
  if (frames_.size() < 2) return;
  frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
  Repaint(true);
}

void PictureBox::Repaint(bool present) {
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF bounds = Bounds().size();
    if (!frames_.empty()) {
      const QImage& image = frames_[frame_];
      const QRectF target = FittedPictureRect(image.size(), bounds, fitMode_);
      // Clips a natural-size picture larger than the bounds.
      painter.setClipRect(QRectF(QPointF(0, 0), bounds));
      if (!target.isEmpty()) painter.drawImage(target, image);
    }
    if (bordered_) DrawControlFrame(painter, QRectF(QPointF(0, 0), bounds), hasFocus_);
  }
  if (present) Present();
}

bool PictureBox::HandleMessage(const UiMessage& message) {
  if (message.message == kFocusGained || message.message == kFocusLost) {
    hasFocus_ = message.message == kFocusGained;
    // Focus is tracked even without a border, so turning the border on later shows the right
    // state.
    if (bordered_) Repaint(true);
  }
  return true;
}

}  // namespace tavio
