// How a dialog frame handles the window's pointer, keyboard and window events.
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include "ui/dialogs/FrameControl.h"
#include "ui/SizingCursor.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

// Top and left sizing bands cover pixels 0-7 in from those edges.
constexpr int kBorder = 7;       // top and left sizing borders reach this far in
// Right and bottom bands cover the last 10 pixels.
constexpr int kFarBorder = 10;   // right and bottom sizing borders
// Along the top band, the first 9 pixels also size from the left.
constexpr int kTopLeftCorner = 9;
constexpr int kTitleBand = 25;   // a double click here maximises
const QRectF kIconArea(6, 6, 16, 16);
const QPoint kSystemMenuOffset(5, 10);

}  // namespace

// In a 300 × 200 window, (295, 100) gives the right edge, (5, 3) top and left, (5, 195) bottom and
// left; fixed or maximised windows give none.
Qt::Edges SkinFrame::SizingEdgesAt(QPointF point) const {
  if (options_.fixedSize || IsMaximised()) return {};
  const qreal x = point.x();
  const qreal y = point.y();
  const int width = window_->width();
  const int height = window_->height();
  const bool right = x > width - kFarBorder;
  Qt::Edges edges;
  if (y <= kBorder) {
    edges |= Qt::TopEdge;
    if (x <= kTopLeftCorner) edges |= Qt::LeftEdge;
  } else if (y > height - kFarBorder) {
    edges |= Qt::BottomEdge;
    if (x < kFarBorder) edges |= Qt::LeftEdge;
  } else if (x <= kBorder) {
    edges |= Qt::LeftEdge;
  }
  if (right) edges |= Qt::RightEdge;
  return edges;
}

// The pressed control gets no enter or leave, so it keeps its pressed look while the pointer drags
// off and back.
void SkinFrame::SetHover(int id) {
  if (id == hover_) return;
  const int old = hover_;
  hover_ = id;
  if (old && old != pressed_) Control(old).OnLeave();
  if (id && id != pressed_) Control(id).OnEnter();
}

// Order of precedence: manual move, drag of the pressed control, then caption hover; a caption
// blocks sizing edges, and edges block control hover.
void SkinFrame::OnMouseMove(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (manualMove_) {
    window_->move(event->globalPosition().toPoint() - moveGrabOffset_);
    return;
  }
  if (pressed_) {
    Control(pressed_).OnDrag(pos);
    return;
  }
  const int caption = captions_.ButtonAt(pos);
  UpdateCaptionStates(caption);
  if (pressedCaption_) return;
  const Qt::Edges edges = caption ? Qt::Edges() : SizingEdgesAt(pos);
  SetHover(caption || edges ? 0 : ControlAt(pos));
  if (edges) {
    window_->setCursor(SizingCursor(edges));
  } else {
    window_->setCursor(hover_ ? Control(hover_).Cursor() : Qt::ArrowCursor);
  }
}

void SkinFrame::OnMousePress(QMouseEvent* event) {
  const QPointF pos = event->position();
  const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
  // Found before the button checks, so right and left clicks use the same topmost control.
  const int under = ControlAt(pos);
  if (event->button() == Qt::RightButton) {
    if ((flags_ & kFrameIcon) && kIconArea.contains(pos)) {
      ShowSystemMenu(event->globalPosition().toPoint() + kSystemMenuOffset);
    } else if (under) {
      Notify(kRightPress, under);
    }
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Left press order: caption button, sizing edge, control, then empty area.
  if (const int caption = captions_.ButtonAt(pos)) {
    pressedCaption_ = caption;
    UpdateCaptionStates(caption);
    return;
  }
  if (const Qt::Edges edges = SizingEdgesAt(pos)) {
    if (QWindow* handle = window_->windowHandle()) handle->startSystemResize(edges);
    return;
  }
  if (under) {
    FrameControl& control = Control(under);
    // Pressing a control that takes no focus clears the focus.
    SetFocusControl(control.TakesFocus() ? under : 0);
    pressed_ = under;
    control.OnPress(pos);
    Notify(doubleClick ? kLeftDoubleClick : kLeftPress, under);
    return;
  }
  SetFocusControl(0);
  if (doubleClick) {
    // A double click on empty space in the top 25 pixels toggles maximise when the frame has that
    // button.
    if ((flags_ & kFrameMaximise) && pos.y() < kTitleBand) ToggleMaximise();
    return;
  }
  QWindow* handle = window_->windowHandle();
  if (handle && handle->startSystemMove()) return;
  // Without a window manager that moves windows, follow the pointer until the release.
  manualMove_ = true;
  // The offset keeps the grabbed point under the pointer while OnMouseMove moves the window.
  moveGrabOffset_ = event->globalPosition().toPoint() - window_->pos();
}

void SkinFrame::OnMouseRelease(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (event->button() == Qt::RightButton) {
    if (const int under = ControlAt(pos)) Notify(kRightRelease, under);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Any left release ends a manual move.
  manualMove_ = false;
  if (pressedCaption_) {
    const int pressed = pressedCaption_;
    pressedCaption_ = 0;
    const int over = captions_.ButtonAt(pos);
    UpdateCaptionStates(over);
    // A caption is clicked only when released over the same button it was pressed on.
    if (over == pressed) ClickCaption(pressed);
    return;
  }
  if (!pressed_) return;
  const int pressed = pressed_;
  pressed_ = 0;
  // Inside only when the control is still topmost at the release point.
  const bool inside = ControlAt(pos) == pressed;
  Control(pressed).OnRelease(pos, inside);
  if (!inside) SetHover(ControlAt(pos));
  // Last: the handler may close the window or destroy controls.
  if (inside) Notify(kLeftRelease, pressed);
}

bool SkinFrame::OnKeyPress(QKeyEvent* event) {
  if (focus_ && Control(focus_).OnKey(*event)) return true;
  // Only Alt with a letter A-Z reaches the mnemonics; Qt's letter key codes equal the upper-case
  // character codes.
  if (!(event->modifiers() & Qt::AltModifier) || event->key() < Qt::Key_A || event->key() > Qt::Key_Z) return false;
  // Alt and a button's mnemonic letter click that button.
  for (int id = 1; id <= ControlCount(); ++id) {
    const FrameControl& control = Control(id);
    // The first visible, enabled control in id order with that letter wins and is reported as a
    // left release, like a click.
    if (control.Visible() && control.Enabled() && control.Mnemonic() == QChar(event->key())) {
      Notify(kLeftRelease, id);
      return true;
    }
  }
  return false;
}

bool SkinFrame::OnToolTip(QHelpEvent* event) {
  const QPoint pos = event->pos();
  QString text;
  QRect area;
  if (const int caption = captions_.ButtonAt(pos)) {
    text = FrameCaptions::TooltipOf(captions_.Button(caption).flag, IsMaximised());
    area = captions_.Button(caption).rect.toAlignedRect();
  } else if (const int control = ControlAt(pos)) {
    text = Control(control).Tooltip();
    area = Control(control).Bounds().toAlignedRect();
  }
  // An empty text hides any shown tip; the area makes Qt hide the tip once the pointer leaves it.
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPos(), text, window_, area);
  }
  return true;
}

// Paint and mouse events are consumed; resize, state, activation and leave events are also passed
// on to the window.
bool SkinFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::Paint: {
      QPainter painter(window_);
      Paint(painter);
      return true;
    }
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      Relayout();
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
      window_->update();
      return false;
    case QEvent::MouseMove:
      OnMouseMove(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      OnMousePress(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonRelease:
      OnMouseRelease(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::KeyPress:
      return OnKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      if (!focus_) return false;
      Control(focus_).OnInputMethod(*static_cast<QInputMethodEvent*>(event));
      return true;
    case QEvent::InputMethodQuery: {
      // Only a focused control that takes focus answers the input method.
      if (!focus_ || !Control(focus_).TakesFocus()) return false;
      auto* query = static_cast<QInputMethodQueryEvent*>(event);
      if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, true);
      if (query->queries() & Qt::ImCursorRectangle) query->setValue(Qt::ImCursorRectangle, Control(focus_).CaretRect());
      query->accept();
      return true;
    }
    case QEvent::Leave:
      // Hover and caption states are kept while something is pressed, so a drag off the window
      // does not reset them.
      if (!pressed_) SetHover(0);
      if (!pressedCaption_) UpdateCaptionStates(0);
      return false;
    case QEvent::ToolTip:
      return OnToolTip(static_cast<QHelpEvent*>(event));
    case QEvent::Close:
      return OnClose(event);
    default:
      return false;
  }
}

}  // namespace tavio
