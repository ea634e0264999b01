/*
 * Draws and edits a single-line text field inside a skin frame. TextEditBuffer holds the text,
 * caret, selection and mode, and this class turns buffer positions into pixel x and back. Mouse,
 * key and input-method handlers change the buffer, then call Changed, which shifts the horizontal
 * scroll to keep the caret in view, restarts the blink timer while focused and asks for a repaint.
 * Paint draws the box, the selection, the display text moved left by scroll_, and the caret, all
 * clipped to the padded text area. The focus flag decides both whether the timer runs and whether
 * the caret can show.
 */
#include "ui/dialogs/FrameTextInput.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "ui/DrawStyledText.h"
#include "ui/SkinColors.h"

namespace tavio {
namespace {

constexpr int kBlinkMs = 500;
constexpr qreal kPadding = 3;

}  // namespace

// The timer is owned by the object, so its timeout lambda, which captures this, cannot fire after
// destruction.
FrameTextInput::FrameTextInput() : font_(PixelFont(QStringLiteral("微软雅黑"), 12)), blink_(std::make_unique<QTimer>()) {
  blink_->setInterval(kBlinkMs);
  QObject::connect(blink_.get(), &QTimer::timeout, [this] { OnBlink(); });
}

FrameTextInput::~FrameTextInput() = default;

int FrameTextInput::Create(SkinFrame& frame, const QRectF& bounds, QString text, int mode, bool enabled) {
  buffer_.SetMode(mode);
  buffer_.SetText(std::move(text));
  // Puts the caret at the start with no selection; Create sets scroll_ directly and does not go
  // through Changed.
  buffer_.MoveTo(0, false);
  scroll_ = 0;
  SetCursor(Qt::IBeamCursor);
  return Join(frame, bounds, enabled);
}

void FrameTextInput::SetText(QString text) {
  buffer_.SetText(std::move(text));
  Changed();
}

void FrameTextInput::SetMode(int mode) {
  buffer_.SetMode(mode);
  Changed();
}

QRectF FrameTextInput::TextArea() const { return Bounds().adjusted(kPadding, 1, -kPadding, -1); }

// Measures the first position characters of DisplayText, not Text, so the caret and selection
// match what is drawn; position 0 gives 0.
qreal FrameTextInput::XOf(int position) const {
  return QFontMetricsF(font_).horizontalAdvance(buffer_.DisplayText().left(position));
}

// Moves the point into unscrolled text coordinates, then picks the nearest character boundary.
// Strict < keeps the earlier one on a tie: with boundaries at 10 and 18 and x = 13, the distances
// are 3 and 5, so the boundary at 10 wins.
int FrameTextInput::PositionAt(QPointF point) const {
  const qreal x = point.x() - TextArea().left() + scroll_;
  const QString shown = buffer_.DisplayText();
  int best = 0;
  qreal bestDistance = std::abs(x);
  for (int position = 1; position <= shown.size(); ++position) {
    const qreal distance = std::abs(XOf(position) - x);
    if (distance < bestDistance) {
      best = position;
      bestDistance = distance;
    }
  }
  return best;
}

QRectF FrameTextInput::CaretRect() const {
  const QRectF area = TextArea();
  // A 1 px wide bar, inset 1 px from the top and bottom of the text area, at the caret's x less
  // the scroll.
  return QRectF(area.left() + XOf(buffer_.Caret()) - scroll_, area.top() + 1, 1, area.height() - 2);
}

// Three scroll rules, in order. Example with width 100: the caret at 150 and scroll 0 gives 150 >
// 99, so scroll becomes 51. A caret left of the scroll pulls scroll back to it. If the text's end
// falls short of the right edge, for example width 120 with scroll 51 gives 69 < 99, scroll drops
// to max(0, 21) = 21, so no empty space is left on the right.
void FrameTextInput::Changed() {
  const qreal width = TextArea().width();
  const qreal caretX = XOf(buffer_.Caret());
  if (caretX - scroll_ > width - 1) scroll_ = caretX - width + 1;
  if (caretX < scroll_) scroll_ = caretX;
  const qreal textWidth = XOf(int(buffer_.Text().size()));
  if (textWidth - scroll_ < width - 1) scroll_ = std::max<qreal>(0, textWidth - width + 1);
  // Each change shows the caret at once, and start() restarts the timer so a full 500 ms passes
  // before it hides.
  caretShown_ = focused_;
  if (focused_) blink_->start();
  Update();
}

void FrameTextInput::OnBlink() {
  // Once focus is gone the caret is forced hidden rather than toggled.
  caretShown_ = focused_ && !caretShown_;
  Update();
}

void FrameTextInput::OnFocus(bool focused) {
  focused_ = focused;
  // Changed only starts the timer and never stops it, so losing focus must stop it here.
  if (!focused) blink_->stop();
  Changed();
}

void FrameTextInput::OnPress(QPointF point) {
  // Shift held at the press extends the selection from the current anchor instead of collapsing
  // it.
  const bool extend = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  buffer_.MoveTo(PositionAt(point), extend);
  Changed();
}

void FrameTextInput::OnDrag(QPointF point) {
  buffer_.MoveTo(PositionAt(point), true);
  Changed();
}

// A release acts as a last drag, so the selection ends where the button was let go; inside is
// ignored.
void FrameTextInput::OnRelease(QPointF point, bool) { OnDrag(point); }

bool FrameTextInput::OnKey(QKeyEvent& event) {
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Standard key sequences are checked before the plain key switch so the platform's bindings for
  // select all and the clipboard take precedence.
  if (event.matches(QKeySequence::SelectAll)) {
    buffer_.SelectAll();
  } else if (event.matches(QKeySequence::Copy)) {
    // If the buffer returns no text, the clipboard is left as it was.
    if (const auto copied = buffer_.Copy()) clipboard->setText(*copied);
  } else if (event.matches(QKeySequence::Cut)) {
    if (const auto cut = buffer_.Cut()) clipboard->setText(*cut);
  } else if (event.matches(QKeySequence::Paste)) {
    buffer_.Paste(clipboard->text());
  } else {
    switch (event.key()) {
      case Qt::Key_Left: buffer_.MoveLeft(shift); break;
      case Qt::Key_Right: buffer_.MoveRight(shift); break;
      case Qt::Key_Home: buffer_.MoveHome(shift); break;
      case Qt::Key_End: buffer_.MoveEnd(shift); break;
      case Qt::Key_Delete: buffer_.DeleteForward(); break;
      case Qt::Key_Backspace: buffer_.DeleteBackward(); break;
      default:
        // Keys with no text, or held with Ctrl or Alt, return false as not consumed, and Changed
        // is skipped.
        if (event.text().isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        buffer_.Insert(event.text());
        break;
    }
  }
  // Every consumed key, even one that changed nothing, rescrolls, shows the caret and repaints.
  Changed();
  return true;
}

void FrameTextInput::OnInputMethod(QInputMethodEvent& event) {
  // Only committed text enters the buffer; the preedit string is neither stored nor drawn.
  if (!event.commitString().isEmpty()) buffer_.Insert(event.commitString());
  event.accept();
  Changed();
}

void FrameTextInput::Paint(QPainter& painter) const {
  const QRectF bounds = Bounds();
  painter.fillRect(bounds, QColor(255, 255, 255, Enabled() ? 220 : 150));
  painter.setPen(QPen(QColor::fromRgba(focused_ ? StoredColor(0xFF8800, 255) : StoredColor(8421504, 180)), 1));
  // A half-pixel inset puts the 1 px border on whole pixels.
  painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));

  const QRectF area = TextArea();
  // The clip keeps scrolled text and the selection out of the padding and the border.
  painter.setClipRect(area);
  if (buffer_.SelectionLength() > 0) {
    const qreal from = XOf(buffer_.SelectionStart()) - scroll_;
    const qreal to = XOf(buffer_.SelectionStart() + buffer_.SelectionLength()) - scroll_;
    painter.fillRect(QRectF(area.left() + from, area.top() + 1, to - from, area.height() - 2),
                     QColor::fromRgba(StoredColor(13602615, 255)));
  }
  painter.setFont(font_);
  painter.setPen(Enabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
  // The rectangle starts scroll_ to the left and is widened by the same amount, so its right edge
  // stays at the area's right edge while the clip hides the part scrolled off.
  painter.drawText(QRectF(area.left() - scroll_, area.top(), area.width() + scroll_, area.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, buffer_.DisplayText());
  if (caretShown_) painter.fillRect(CaretRect(), QColor(0, 0, 0));
}

}  // namespace tavio
