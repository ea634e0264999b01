/*
 * Paints a styled text label and, in link mode, recolours it as the pointer moves over it and
 * presses it. Create stores the text, font, mode and style, registers the element, and draws it
 * without presenting. Every colour change goes through SetLinkColor, which repaints at once. Focus
 * messages draw or clear a dotted frame in every mode.
 */
#include "ui/TextLabel.h"

#include <QPainter>

#include "ui/SkinColors.h"

namespace tavio {
namespace {

// Stored 0x00BBGGRR values, so 0xFF0000 is blue and 255 is red.
constexpr std::uint32_t kLinkBlue = 0xFF0000;
constexpr std::uint32_t kLinkRed = 255;
constexpr std::uint32_t kLinkDarkRed = 128;

}  // namespace

int TextLabel::Create(LayeredHost& host, QRectF bounds, QString text, QFont font, int linkMode,
                      const TextStyle& style, OwnerCallback owner) {
  text_ = std::move(text);
  font_ = std::move(font);
  linkMode_ = linkMode;
  style_ = style;
  const int id = Register(host, kLabelKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  Repaint(false);
  return id;
}

void TextLabel::SetText(QString text) {
  if (text == text_) return;  // the elapsed time is set at every progress step
  text_ = std::move(text);
  Repaint(true);
}

void TextLabel::Repaint(bool present) {
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    const QRectF rect(QPointF(0, 0), Bounds().size());
    QFont font = font_;
    TextStyle style = style_;
    if (linkMode_ == kLinkMode) {
      // Flips the font's weight, so a bold label font shows its link unbolded.
      font.setBold(!font.bold());
      font.setUnderline(true);
      style.textColor = StoredColor(linkColor_, 255);
    }
    DrawStyledText(painter, text_, rect, font, style);
    if (hasFocus_) {
      painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
      painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
  }
  if (present) Present();
}

void TextLabel::SetLinkColor(std::uint32_t colorRef) {
  linkColor_ = colorRef;
  Repaint(true);
}

bool TextLabel::HandleMessage(const UiMessage& message) {
  switch (message.message) {
    case kFocusGained:
    case kFocusLost:
      hasFocus_ = message.message == kFocusGained;
      Repaint(true);
      return true;
    default:
      break;
  }
  // Outside link mode, pointer messages are still reported as handled.
  if (linkMode_ != kLinkMode) return true;
  switch (message.message) {
    case kMouseMove:
      // Only the first move after entering repaints.
      if (!hovered_) {
        hovered_ = true;
        SetLinkColor(kLinkRed);
      }
      break;
    case kLeftPress:
    case kLeftDoubleClick:
      SetLinkColor(kLinkDarkRed);
      break;
    case kLeftRelease:
      SetLinkColor(kLinkRed);
      break;
    case kMouseLeave:
      hovered_ = false;
      SetLinkColor(kLinkBlue);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tavio
