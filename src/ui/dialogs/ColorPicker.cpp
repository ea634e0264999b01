/*
 * Implements the swatch widget. value_ holds the stored colour value, and Color converts it
 * through StoredColor for painting. Choose runs the injected chooser and packs its result back
 * into value_. A left release inside the widget, or Space, Return or Enter, leads to Choose; hover
 * and focus only change the drawing.
 */
#include "ui/dialogs/ColorPicker.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/SkinColors.h"

namespace tavio {

ColorPicker::Chooser ColorPicker::SystemChooser() {
  return [](QWidget* parent, const QColor& current) -> std::optional<QColor> {
    // A cancelled dialog returns an invalid colour, which the chooser reports as no colour.
    const QColor chosen = QColorDialog::getColor(current, parent, QStringLiteral("颜色"));
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
}

ColorPicker::ColorPicker(QWidget* parent, Chooser chooser) : QWidget(parent), chooser_(std::move(chooser)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

void ColorPicker::SetValue(std::int32_t colorRef) {
  value_ = colorRef;
  update();
}

QColor ColorPicker::Color() const { return QColor::fromRgba(StoredColor(value_, 255)); }

void ColorPicker::Choose() {
  if (!chooser_) return;
  const std::optional<QColor> chosen = chooser_(this, Color());
  if (!chosen || !chosen->isValid()) return;
  // Packs red into the low byte and blue into the third: red 0x12, green 0x34, blue 0x56 gives
  // 0x563412. Any alpha of the chosen colour is dropped.
  SetValue(chosen->red() | chosen->green() << 8 | chosen->blue() << 16);
  // Changed is emitted only after an accepted pick, never from SetValue, so loading a value
  // announces nothing.
  emit Changed(value_);
}

void ColorPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel antialiased frame on pixel centres so it stays sharp.
  const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath frame;
  frame.addRoundedRect(outer, 4, 4);
  painter.fillPath(frame, QColor(255, 255, 255, hovered_ ? 250 : 210));
  painter.setPen(QPen(hasFocus() ? QColor(255, 136, 0) : QColor(128, 128, 128, 200), 1));
  painter.drawPath(frame);
  QPainterPath swatch;
  swatch.addRoundedRect(outer.adjusted(3, 3, -3, -3), 2, 2);
  painter.fillPath(swatch, Color());
  painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
  painter.drawPath(swatch);
}

void ColorPicker::mouseReleaseEvent(QMouseEvent* event) {
  // The release must land inside the widget, so pressing and then dragging off cancels the pick.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Choose();
}

void ColorPicker::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Choose();
    return;
  }
  // Other keys go to QWidget so the default key handling still applies.
  QWidget::keyPressEvent(event);
}

void ColorPicker::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void ColorPicker::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace tavio
