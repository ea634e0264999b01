/*
 * Paints the concrete frame controls. Text buttons and check boxes share a glass gradient face
 * chosen by state. Labels fill optional background, hover and border colours, and pictures and
 * image buttons draw their images fitted or stretched. Each Create stores its content, sets a
 * cursor and then calls Join; each setter stores its value and calls Update so the frame repaints
 * the bounds. In the disabled state, text turns grey or pictures go to half opacity.
 */
#include "ui/dialogs/FrameControls.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/DrawStyledText.h"
#include "ui/PictureBox.h"
#include "ui/SkinColors.h"

namespace tavio {
namespace {

const QString kDefaultFace = QStringLiteral("微软雅黑");
constexpr int kDefaultFontSize = 12;
constexpr QRgb kGreyText = qRgba(128, 128, 128, 254);

// The glass face shared by text buttons and check boxes, by state.
void PaintGlass(QPainter& painter, const QRectF& rect, int state, qreal radius) {
  // Top and bottom alphas are indexed by state minus one: normal 215 to 80, hover 215 to 120,
  // pressed reversed 100 to 215, disabled flat 180. The clamp maps any other state onto the
  // nearest end.
  static constexpr struct { int top, bottom; } kAlphas[] = {{215, 80}, {215, 120}, {100, 215}, {180, 180}};
  const auto& alphas = kAlphas[std::clamp(state, 1, 4) - 1];
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, QColor(255, 255, 255, alphas.top));
  gradient.setColorAt(1, QColor(255, 255, 255, alphas.bottom));
  QPainterPath path;
  path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, gradient);
  // Hover lays a tint over the gradient; every state gets the same one-pixel outline.
  if (state == kHover) painter.fillPath(path, QColor::fromRgba(StoredColor(15392147, 70)));
  painter.setPen(QPen(QColor::fromRgba(StoredColor(8421504, 180)), 1));
  painter.drawPath(path);
}

// The text without mnemonic marks: "&x" draws "x", "&&" draws "&".
QString WithoutMnemonic(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A '&' skips to the next character: "&Save" draws "Save", and "A&&B" draws "A&B". A trailing
    // lone '&' is kept as text.
    if (text.at(i) == '&' && i + 1 < text.size()) ++i;
    shown += text.at(i);
  }
  return shown;
}

void DrawText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font, QRgb color,
              int hAlign = kAlignCentre, int vAlign = kAlignCentre) {
  TextStyle style;
  style.hAlign = hAlign;
  style.vAlign = vAlign;
  style.textColor = color;
  DrawStyledText(painter, text, rect, font, style);
}

// A check box's text shrinks to its box rather than being cut off: the boxes
// are laid out for a narrower desktop font than the skin's.
QFont FittedFont(const QFont& font, const QString& text, qreal width) {
  constexpr int kSmallestPixels = 9;
  QFont fitted = font;
  // Shrinks one pixel at a time until the text fits or 9 pixels is reached; 12 px text 80 wide in
  // a 70-wide box steps down until it fits. A font sized in points reports pixelSize -1 and is
  // returned unchanged.
  while (fitted.pixelSize() > kSmallestPixels && QFontMetricsF(fitted).horizontalAdvance(text) > width) {
    fitted.setPixelSize(fitted.pixelSize() - 1);
  }
  return fitted;
}

int AlignIndex(Qt::Alignment alignment, Qt::Alignment nearFlag, Qt::Alignment farFlag) {
  // When both flags are set, the near side wins.
  if (alignment & nearFlag) return kAlignNear;
  if (alignment & farFlag) return kAlignFar;
  return kAlignCentre;
}

}  // namespace

// ---- FrameTextButton

int FrameTextButton::Create(SkinFrame& frame, const QRectF& bounds, QString text, bool enabled, QImage picture) {
  text_ = std::move(text);
  // Every text control starts with the 12-pixel default face until SetFont changes it.
  font_ = PixelFont(kDefaultFace, kDefaultFontSize);
  picture_ = std::move(picture);
  SetCursor(Qt::PointingHandCursor);
  return Join(frame, bounds, enabled);
}

void FrameTextButton::SetText(QString text) {
  text_ = std::move(text);
  Update();
}

void FrameTextButton::SetFont(QFont font) {
  font_ = std::move(font);
  Update();
}

void FrameTextButton::SetTextColor(QRgb color) {
  textColor_ = color;
  Update();
}

void FrameTextButton::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  Update();
}

QChar FrameTextButton::Mnemonic() const {
  // The first '&' followed by anything else marks the letter; "&&" is a literal and is skipped.
  // "Sa&ve" gives 'V', and "&&x" gives no mnemonic.
  for (qsizetype i = 0; i + 1 < text_.size(); ++i) {
    if (text_.at(i) != '&') continue;
    if (text_.at(i + 1) != '&') return text_.at(i + 1).toUpper();
    ++i;
  }
  return {};
}

void FrameTextButton::Paint(QPainter& painter) const {
  const QRectF rect = Bounds();
  PaintGlass(painter, rect, State(), 3);
  // The picture is fitted inside the bounds, keeping its proportions, and drawn beneath the text.
  if (!picture_.isNull()) painter.drawImage(FittedPictureRect(picture_.size(), rect.size(), kFitInside).translated(rect.topLeft()), picture_);
  // The text always sits one pixel low; a press shifts it one more pixel right and down.
  const qreal shift = State() == kPressed ? 1 : 0;
  DrawText(painter, WithoutMnemonic(text_), rect.translated(shift, 1 + shift), font_,
           State() == kDisabledState ? kGreyText : textColor_);
}

// ---- FrameLabel

int FrameLabel::Create(SkinFrame& frame, const QRectF& bounds, QString text, bool enabled, Qt::Alignment alignment,
                       LabelColors colors, QImage picture) {
  text_ = std::move(text);
  font_ = PixelFont(kDefaultFace, kDefaultFontSize);
  alignment_ = alignment;
  colors_ = colors;
  picture_ = std::move(picture);
  return Join(frame, bounds, enabled);
}

void FrameLabel::SetText(QString text) {
  text_ = std::move(text);
  Update();
}

void FrameLabel::SetFont(QFont font) {
  font_ = std::move(font);
  Update();
}

void FrameLabel::SetTextColor(QRgb color) {
  textColor_ = color;
  Update();
}

void FrameLabel::SetColors(LabelColors colors) {
  colors_ = colors;
  Update();
}

void FrameLabel::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  Update();
}

void FrameLabel::Paint(QPainter& painter) const {
  const QRectF rect = Bounds();
  const bool hovered = State() == kHover || State() == kPressed;
  // The hover colour replaces the background for hover and press only when it is non-zero; a zero
  // colour means no fill at all.
  const QRgb fill = hovered && colors_.hover ? colors_.hover : colors_.background;
  if (fill) painter.fillRect(rect, QColor::fromRgba(fill));
  // A label's picture is stretched to the full bounds, unlike a button's, which is fitted.
  if (!picture_.isNull()) painter.drawImage(rect, picture_);
  if (colors_.border) {
    painter.setPen(QPen(QColor::fromRgba(colors_.border), 1));
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  DrawText(painter, text_, rect, font_, State() == kDisabledState ? kGreyText : textColor_,
           AlignIndex(alignment_, Qt::AlignLeft, Qt::AlignRight), AlignIndex(alignment_, Qt::AlignTop, Qt::AlignBottom));
}

// ---- FramePicture

int FramePicture::Create(SkinFrame& frame, const QRectF& bounds, QImage picture, bool enabled, bool clickable) {
  picture_ = std::move(picture);
  // Clickability only sets the cursor; it is not stored anywhere else.
  SetCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  return Join(frame, bounds, enabled);
}

void FramePicture::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  Update();
}

void FramePicture::Paint(QPainter& painter) const {
  if (picture_.isNull()) return;
  const QRectF rect = Bounds();
  if (!Enabled()) painter.setOpacity(0.5);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(FittedPictureRect(picture_.size(), rect.size(), kFitInside).translated(rect.topLeft()), picture_);
}

// ---- FrameImageButton

int FrameImageButton::Create(SkinFrame& frame, const QRectF& bounds, QImage normal, QImage hover, QImage pressed,
                             bool enabled) {
  normal_ = std::move(normal);
  hover_ = std::move(hover);
  pressed_ = std::move(pressed);
  SetCursor(Qt::PointingHandCursor);
  return Join(frame, bounds, enabled);
}

void FrameImageButton::SetPictures(QImage normal, QImage hover, QImage pressed) {
  normal_ = std::move(normal);
  hover_ = std::move(hover);
  pressed_ = std::move(pressed);
  Update();
}

void FrameImageButton::Paint(QPainter& painter) const {
  const QImage* picture = &normal_;
  // A missing hover or pressed image falls back to the normal one; with no normal image, nothing
  // is drawn.
  if (State() == kHover && !hover_.isNull()) picture = &hover_;
  if (State() == kPressed && !pressed_.isNull()) picture = &pressed_;
  if (picture->isNull()) return;
  if (State() == kDisabledState) painter.setOpacity(0.5);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(Bounds(), *picture);
}

// ---- FrameCheckBox

int FrameCheckBox::Create(SkinFrame& frame, const QRectF& bounds, QString text, bool checked, bool enabled,
                          QImage picture) {
  text_ = std::move(text);
  font_ = PixelFont(kDefaultFace, kDefaultFontSize);
  checked_ = checked;
  picture_ = std::move(picture);
  SetCursor(Qt::PointingHandCursor);
  return Join(frame, bounds, enabled);
}

void FrameCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  Update();
}

void FrameCheckBox::SetText(QString text) {
  text_ = std::move(text);
  Update();
}

void FrameCheckBox::OnRelease(QPointF point, bool inside) {
  // Only a release inside the box toggles it. The explicit Update repaints the mark even when the
  // base state does not change.
  if (inside) checked_ = !checked_;
  FrameControl::OnRelease(point, inside);
  Update();
}

void FrameCheckBox::Paint(QPainter& painter) const {
  const QRectF rect = Bounds();
  // A checked box stays drawn pressed.
  const int face = State() == kDisabledState ? kDisabledState : (checked_ ? kPressed : State());
  PaintGlass(painter, rect, face, 4);
  // The mark is at most 12 pixels and shrinks for short boxes; a 16-pixel box gets a 10-pixel
  // mark.
  const qreal markSize = std::min<qreal>(12, rect.height() - 6);
  const QRectF mark(rect.left() + 4, rect.center().y() - markSize / 2, markSize, markSize);
  painter.setPen(QPen(QColor::fromRgba(StoredColor(8421504, 220)), 1));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRoundedRect(mark, 2, 2);
  if (checked_) {
    painter.setPen(QPen(QColor::fromRgba(StoredColor(0xFF8800, 255)), 2, Qt::SolidLine, Qt::RoundCap));
    // The tick is two lines, from the left middle down to near the bottom centre and then up to
    // the top right.
    painter.drawLine(QPointF(mark.left() + 2.5, mark.center().y()), QPointF(mark.center().x() - 0.5, mark.bottom() - 3));
    painter.drawLine(QPointF(mark.center().x() - 0.5, mark.bottom() - 3), QPointF(mark.right() - 2, mark.top() + 2.5));
  }
  qreal textLeft = mark.right() + 4;
  if (!picture_.isNull()) {
    // An optional 16-pixel picture sits between the mark and the text, pushing the text 20 pixels
    // right.
    const QRectF pictureRect(textLeft, rect.center().y() - 8, 16, 16);
    painter.drawImage(pictureRect, picture_);
    textLeft = pictureRect.right() + 4;
  }
  // The text runs to 2 pixels short of the right edge, and its font is shrunk to fit that width.
  const QRectF textRect(textLeft, rect.top(), rect.right() - textLeft - 2, rect.height());
  DrawText(painter, text_, textRect, FittedFont(font_, text_, textRect.width()),
           State() == kDisabledState ? kGreyText : qRgba(0, 0, 0, 230), kAlignNear);
}

}  // namespace tavio
