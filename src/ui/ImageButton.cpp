/*
 * Implements a button element that paints itself into its host surface and cross-fades between
 * states. Mouse and focus messages change the state. FadeTo remembers the old state, sets
 * fadeAlpha_ to full and starts a 30 ms timer. Each OnTimer lowers fadeAlpha_ and repaints, so
 * Repaint draws the old face at fadeAlpha_ under the new face at the remainder until the value
 * reaches zero. Create stores the look before Register, so the first Repaint can already draw it.
 */
#include "ui/ImageButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "ui/ControlFrame.h"
#include "ui/DrawStyledText.h"
#include "ui/SkinColors.h"

namespace tavio {
namespace {

// The full alpha a face is drawn with; during a fade it is split between the old face and the new
// one.
constexpr int kFaceAlpha = 254;
// Dropping 30 every 30 ms, a fade from 254 takes nine ticks (254, 224, … 14, 0), about 270 ms.
constexpr int kFadeStep = 30;
constexpr int kFadeIntervalMs = 30;

// Fills rect with one colour whose alpha runs linearly from topAlpha at the top edge to
// bottomAlpha at the bottom.
void FillVertical(QPainter& painter, const QRectF& rect, QRgb rgb, int topAlpha, int bottomAlpha) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  QColor top = QColor::fromRgb(rgb);
  QColor bottom = top;
  top.setAlpha(topAlpha);
  bottom.setAlpha(bottomAlpha);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(rect, gradient);
}

}  // namespace

int ImageButton::Create(LayeredHost& host, QRectF bounds, QImage sprite, QString caption, QFont font,
                        QRgb textColor, OwnerCallback owner) {
  sprite_ = std::move(sprite);
  caption_ = std::move(caption);
  font_ = std::move(font);
  textColor_ = textColor;
  const int id = Register(host, kButtonKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  // Draws the first face into the surface without asking the host to present it.
  Repaint(false);
  return id;
}

void ImageButton::SetSprite(QImage sprite) {
  sprite_ = std::move(sprite);
  // Presents at once, so the new sprite shows without waiting for the next state change.
  Repaint(true);
}

void ImageButton::SetCaption(QString caption) {
  caption_ = std::move(caption);
  Repaint(true);
}

void ImageButton::PaintFace(QPainter& painter, int state, int alpha) const {
  const QRectF rect(QPointF(0, 0), Bounds().size());
  if (!sprite_.isNull()) {
    painter.setOpacity(alpha / 255.0);
    // The sprite holds one frame per state, each as wide as the button; frame state − 1 is read,
    // so state 1 takes the leftmost frame, e.g. state 2 on a 60-wide button reads x 60 to 120.
    const QRectF source(rect.width() * (state - 1), 0, rect.width(), rect.height());
    painter.drawImage(rect, sprite_, source);
    painter.setOpacity(1);
  } else {
    const QRgb white = qRgb(255, 255, 255);
    // Scales a nominal alpha by this face's share of the fade, e.g. 215 at alpha 127 gives 107.
    const auto scaled = [alpha](int value) { return value * alpha / 255; };
    switch (state) {
      case kHover:
        FillVertical(painter, rect, white, scaled(215), scaled(80));
        // Over the white layer, a tinted layer runs the opposite way, strongest at the bottom.
        FillVertical(painter, rect, StoredColor(15392147, 255), scaled(80), scaled(215));
        break;
      case kPressed:
        FillVertical(painter, rect, white, scaled(100), scaled(215));
        break;
      case kDisabledState:
        // The disabled face uses fixed alphas that the fade does not scale.
        FillVertical(painter, rect, white, 180, 180);
        break;
      default:
        FillVertical(painter, rect, white, scaled(215), scaled(80));
    }
    // The focus frame is never drawn on a disabled button.
    DrawControlFrame(painter, rect, hasFocus_ && state != kDisabledState);
  }
  if (!caption_.isEmpty()) {
    // translated(shift − 1, shift) moves the caption by (0,1) normally and by (1,2) when pressed,
    // so it appears to sink.
    const qreal shift = state == kPressed ? 2 : 1;
    TextStyle style;
    style.textColor = state == kDisabledState ? StoredColor(8421504, 254) : textColor_;
    painter.setOpacity(alpha / 255.0);
    DrawStyledText(painter, caption_, rect.translated(shift - 1, shift), font_, style);
    painter.setOpacity(1);
  }
}

void ImageButton::Repaint(bool present) {
  // Before registration there is no surface to paint into.
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int state = Disabled() ? kDisabledState : State();
    // The old face goes under and the new one over it, e.g. at 224 and 30 right after the first
    // tick; disabling cuts any fade short.
    if (fadeAlpha_ > 0 && !Disabled()) {
      PaintFace(painter, previousState_, fadeAlpha_);
      PaintFace(painter, state, kFaceAlpha - fadeAlpha_);
    } else {
      PaintFace(painter, state, kFaceAlpha);
    }
  }
  if (present) Present();
}

void ImageButton::FadeTo(int state) {
  // The old state must be read before SetState replaces it.
  previousState_ = State();
  SetState(state);
  fadeAlpha_ = kFaceAlpha;
  SetTimer(kFadeIntervalMs);
  Repaint(true);
}

void ImageButton::OnTimer() {
  if (!IsRegistered()) return;
  // A fade already at zero, or a button disabled mid-fade, stops the timer and draws its plain
  // face.
  if (fadeAlpha_ <= 0 || Disabled()) {
    fadeAlpha_ = 0;
    SetTimer(0);
    Repaint(true);
    return;
  }
  fadeAlpha_ = std::max(0, fadeAlpha_ - kFadeStep);
  Repaint(true);
  // The timer stops only after the repaint that shows the unfaded face.
  if (fadeAlpha_ == 0) SetTimer(0);
}

bool ImageButton::HandleMessage(const UiMessage& message) {
  switch (message.message) {
    case kMouseMove:
      // Only a normal button starts the hover fade, so repeated moves do not restart it.
      if (State() == kNormal) FadeTo(kHover);
      break;
    case kLeftPress:
    case kLeftDoubleClick:
      SetState(kPressed);
      // A press skips the fade and shows the pressed face at once.
      fadeAlpha_ = 0;
      if (Focusable()) hasFocus_ = true;
      Repaint(true);
      break;
    case kLeftRelease:
      // A release fades to hover only when the press was seen by this button.
      if (State() == kPressed) FadeTo(kHover);
      break;
    case kMouseLeave:
      // A disabled button keeps its state when the mouse leaves.
      if (State() != kNormal && !Disabled()) FadeTo(kNormal);
      break;
    case kFocusGained:
      hasFocus_ = true;
      Repaint(true);
      break;
    case kFocusLost:
      hasFocus_ = false;
      Repaint(true);
      break;
    default:
      break;
  }
  // Every message is reported as handled, including those the switch ignores.
  return true;
}

}  // namespace tavio
