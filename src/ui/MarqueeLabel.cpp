/*
 * Scrolls a label's text by drawing a band image, rendered once by Prepare, from an offset that
 * OnTimer advances. OnTimer and Repaint share offset_, paused_ and pauseTicks_; a new text must go
 * through Prepare before Repaint draws it.
 */
#include "ui/MarqueeLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "ui/LayeredHost.h"

namespace tavio {
namespace {

constexpr int kTickMs = 30;
// 100 ticks of 30 ms are 3 s.
constexpr int kPauseTicks = 100;  // about three seconds

}  // namespace

int MarqueeLabel::Create(LayeredHost& host, QRectF bounds, QString text, QFont font, const TextStyle& style,
                         OwnerCallback owner) {
  text_ = std::move(text);
  font_ = std::move(font);
  style_ = style;
  const int id = Register(host, kLabelKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  Prepare();
  Repaint(false);
  return id;
}

void MarqueeLabel::Prepare() {
  // Rounded up plus one pixel: an advance of 120.3 gives 122.
  textWidth_ = static_cast<int>(std::ceil(QFontMetricsF(font_).horizontalAdvance(text_))) + 1;
  const qreal height = Bounds().height();
  textImage_ = Host().NewSurface(QSizeF(textWidth_, height));
  QPainter painter(&textImage_);
  TextStyle band = style_;
  // The band is drawn left-aligned whatever the label's alignment.
  band.hAlign = kAlignNear;
  DrawStyledText(painter, text_, QRectF(0, 0, textWidth_, height), font_, band);
  // A timer of 0 stops ticking for text that fits.
  SetTimer(Scrolls() ? kTickMs : 0);
}

void MarqueeLabel::SetText(QString text) {
  if (text == text_) return;
  text_ = std::move(text);
  offset_ = 0;
  paused_ = true;
  pauseTicks_ = 0;
  Prepare();
  Repaint(true);
}

void MarqueeLabel::OnTimer() {
  if (!IsRegistered() || !Scrolls()) return;
  if (paused_) {
    if (++pauseTicks_ > kPauseTicks) {
      paused_ = false;
      pauseTicks_ = 0;
    }
  } else if (++offset_ > textWidth_) {
    offset_ = 0;
    paused_ = true;
  }
  Repaint(true);
}

void MarqueeLabel::Repaint(bool present) {
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    const QRectF bounds(QPointF(0, 0), Bounds().size());
    if (!Scrolls()) {
      DrawStyledText(painter, text_, bounds, font_, style_);
    } else {
      // The band from the offset on, and its start again right after its end.
      const qreal dpr = textImage_.devicePixelRatio();
      // Source in textImage_'s device pixels: offset 30, width 122, ratio 2 gives x 60, width 184.
      const QRectF tail(offset_ * dpr, 0, (textWidth_ - offset_) * dpr, textImage_.height());
      painter.drawImage(QRectF(0, 0, textWidth_ - offset_, bounds.height()), textImage_, tail);
      // For a 100-wide label the second copy appears once offset_ passes 22.
      if (offset_ > textWidth_ - bounds.width()) {
        painter.drawImage(QPointF(textWidth_ - offset_, 0), textImage_);
      }
    }
  }
  if (present) Present();
}

}  // namespace tavio
