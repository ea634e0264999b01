// How a layered host turns the window's Qt input into the toolkit's messages.
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include "ui/ElementRegistry.h"
#include "ui/LayeredHost.h"
#include "ui/SizingCursor.h"
#include "ui/UiElement.h"

namespace tavio {
namespace {

// Width in logical pixels of the resize band on each side of the content edge, reaching 4 pixels
// out into the shadow margin and 4 pixels in.
constexpr int kResizeBand = 4;

}  // namespace

// Gives 0 for an id not in the registry, so callers can compare the kind of a stale or zero id
// without checking it first.
int LayeredHost::KindOf(int id) const {
  ElementRegistry& registry = ElementRegistry::Instance();
  return registry.Contains(id) ? registry.At(id).kind : 0;
}

void LayeredHost::SendToElement(int id, int message, QPoint pos, int wheelDelta) {
  ElementRegistry& registry = ElementRegistry::Instance();
  // Ids gone from the registry or registered to another host are dropped, so a stale hover_,
  // focus_ or captured_ costs nothing.
  if (!registry.Contains(id) || registry.At(id).host != this) return;
  UiMessage delivered;
  delivered.message = message;
  delivered.pos = pos;
  delivered.wheelDelta = wheelDelta;
  registry.At(id).handler->Deliver(delivered);
}

void LayeredHost::SendToAll(int message) {
  for (int id : ElementRegistry::Instance().IdsOf(this)) SendToElement(id, message);
}

Qt::Edges LayeredHost::ResizeEdgesAt(QPointF point) const {
  // No edges while an element or caption button holds the mouse, so a drag begun elsewhere never
  // turns into a resize.
  if (!options_.resizable || maximised_ || captured_ || pressedCaption_) return {};
  const QRectF outer = content_.adjusted(-kResizeBand, -kResizeBand, kResizeBand, kResizeBand);
  if (!outer.contains(point)) return {};
  Qt::Edges edges;
  // Example with content (4,4) 400x300: right() is 404, so x 402 lies inside outer (up to 408) and
  // at or past 400, giving RightEdge; y 6 adds TopEdge, a corner. A point deep inside the content
  // gives no edges.
  if (point.x() < content_.left() + kResizeBand) edges |= Qt::LeftEdge;
  if (point.x() >= content_.right() - kResizeBand) edges |= Qt::RightEdge;
  if (point.y() < content_.top() + kResizeBand) edges |= Qt::TopEdge;
  if (point.y() >= content_.bottom() - kResizeBand) edges |= Qt::BottomEdge;
  return edges;
}

void LayeredHost::SetHover(int id) {
  if (id == hover_) return;
  const int old = hover_;
  hover_ = id;
  // The old element hears kMouseLeave; the new one gets no enter message here, only the kMouseMove
  // its caller sends.
  if (old) SendToElement(old, kMouseLeave);
  if (!window_) return;
  ElementRegistry& registry = ElementRegistry::Instance();
  QCursor cursor = classCursor_;
  // The hovered element's own cursor wins; otherwise the class cursor.
  if (registry.Contains(hover_) && registry.At(hover_).cursor) cursor = QCursor(*registry.At(hover_).cursor);
  window_->setCursor(cursor);
}

void LayeredHost::UpdateCaptionHover(int button) {
  const std::vector<CaptionButton>& buttons = captions_.Buttons();
  for (int index = 1; index <= static_cast<int>(buttons.size()); ++index) {
    // State 2 marks the button under the pointer while none is pressed, 3 the pressed button while
    // it is under the pointer, 1 every other case, so a pressed button shows 1 while the pointer
    // is away. Only buttons whose state changes are presented, and they start the animation.
    int state = 1;
    if (pressedCaption_) {
      if (index == pressedCaption_ && index == button) state = 3;
    } else if (index == button) {
      state = 2;
    }
    if (buttons[index - 1].state != state) {
      captions_.SetState(index, state);
      PresentRect(buttons[index - 1].rect);
      StartAnimation();
    }
  }
}

bool LayeredHost::DragHeld() const {
  const int kind = KindOf(captured_);
  // A captured_ of 0 is never a drag.
  return captured_ && (kind == kSliderKind || kind == kListKind || kind == kTextInputKind);
}

void LayeredHost::OnMouseMove(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (manualMove_) {
    // Until the release clears manualMove_, the window follows the global pointer minus the grab
    // offset and nothing else is handled.
    window_->move(event->globalPosition().toPoint() - moveGrabOffset_);
    return;
  }
  // Sliders, lists and text inputs keep the pointer while dragged, also
  // outside their bounds; they hear that it left only at the release.
  if (DragHeld()) {
    SendToElement(captured_, kMouseMove, pos);
    return;
  }
  const Qt::Edges edges = ResizeEdgesAt(pos);
  // While an element holds the mouse, the caption buttons do not light up under it.
  const int button = captured_ ? 0 : captions_.ButtonAt(pos);
  UpdateCaptionHover(button);
  // Resize edges and caption buttons take the pointer before elements: hover is cleared and the
  // cursor becomes a sizing or class cursor.
  if (edges || button) {
    SetHover(0);
    window_->setCursor(edges ? QCursor(SizingCursor(edges)) : classCursor_);
    return;
  }
  const int under = ElementAt(pos);
  SetHover(under);
  if (under) SendToElement(under, kMouseMove, pos);
}

void LayeredHost::MoveFocusTo(int id) {
  if (id == focus_) return;
  // Every element of the host hears kFocusLost, not just the old focus; an unknown or
  // non-focusable id leaves focus at 0.
  SendToAll(kFocusLost);
  ElementRegistry& registry = ElementRegistry::Instance();
  focus_ = registry.Contains(id) && registry.At(id).focusable ? id : 0;
  if (focus_) SendToElement(focus_, kFocusGained);
}

void LayeredHost::SetFocusElement(int id) {
  ElementRegistry& registry = ElementRegistry::Instance();
  // Ids of other hosts are ignored; the focusable flag is not looked at, and setting the focused
  // id again sends kFocusGained once more without kFocusLost.
  if (!registry.Contains(id) || registry.At(id).host != this) return;
  if (focus_ && focus_ != id) SendToElement(focus_, kFocusLost);
  focus_ = id;
  SendToElement(focus_, kFocusGained);
}

void LayeredHost::FocusNext() {
  ElementRegistry& registry = ElementRegistry::Instance();
  const std::vector<int> ids = registry.IdsOf(this);
  if (ids.empty()) return;
  const auto current = std::find(ids.begin(), ids.end(), focus_);
  // Focus outside the list starts at the last index, so the first step wraps to the first id.
  // Example: ids {3,5,8}, focus 5: start 1, candidates 8, 3, then 5.
  const std::size_t start = current == ids.end() ? ids.size() - 1 : std::size_t(current - ids.begin());
  for (std::size_t step = 1; step <= ids.size(); ++step) {
    const int candidate = ids[(start + step) % ids.size()];
    const ElementRecord& record = registry.At(candidate);
    if (record.focusable && !record.disabled && record.visible) {
      // When only the focused element qualifies, no messages are sent.
      if (candidate != focus_) SetFocusElement(candidate);
      return;
    }
  }
}

void LayeredHost::BeginWindowMove(QMouseEvent* event) {
  QWindow* handle = window_->windowHandle();
  if (handle && handle->startSystemMove()) return;
  // No window manager support: follow the pointer ourselves until the release.
  manualMove_ = true;
  // Example: pointer at (500,300), window at (450,280): offset (50,20), kept by OnMouseMove.
  moveGrabOffset_ = event->globalPosition().toPoint() - window_->pos();
}

void LayeredHost::OnMousePress(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // Double clicks arrive here as MouseButtonDblClick events.
  const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
  const int under = ElementAt(pos);
  if (event->button() == Qt::RightButton) {
    MoveFocusTo(under);
    if (under) SendToElement(under, doubleClick ? kRightDoubleClick : kRightPress, pos);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Focus moves before any other handling, so a press on an edge or caption button over no element
  // clears focus.
  MoveFocusTo(under);
  // A resize edge wins over caption buttons and elements under the band.
  if (const Qt::Edges edges = ResizeEdgesAt(pos)) {
    if (QWindow* handle = window_->windowHandle()) handle->startSystemResize(edges);
    return;
  }
  if (const int button = captions_.ButtonAt(pos)) {
    pressedCaption_ = button;
    UpdateCaptionHover(button);
    return;
  }
  if (under) {
    SetHover(under);
    // captured_ is set before kLeftPress so the element gets the moves that follow.
    captured_ = under;
    SendToElement(under, doubleClick ? kLeftDoubleClick : kLeftPress, pos);
    return;
  }
  // kTop counts its value, 20, as pixels from the content top: with top 4, y 23 is in the band and
  // y 24 is not; kNever is never in it.
  const bool inBand = options_.dragBand == DragBand::kAnywhere ||
                      (options_.dragBand == DragBand::kTop && pos.y() < content_.top() + static_cast<int>(DragBand::kTop));
  // A double click near the top toggles the maximise state even with drag band kNever; a double
  // click never starts a move.
  if (doubleClick && (options_.captionFlags & kMaximiseButton) && pos.y() < content_.top() + 20) {
    ToggleMaximise();
  } else if (inBand && !doubleClick) {
    BeginWindowMove(event);
  }
}

void LayeredHost::OnMouseRelease(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    // Right releases go to whatever element is under the pointer; right presses capture nothing.
    if (const int under = ElementAt(pos)) SendToElement(under, kRightRelease, pos);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  manualMove_ = false;
  const int captured = captured_;
  captured_ = 0;
  if (pressedCaption_) {
    const int pressed = pressedCaption_;
    pressedCaption_ = 0;
    const int over = captions_.ButtonAt(pos);
    UpdateCaptionHover(over);
    // A caption click needs the release over the button that was pressed; UpdateCaptionHover with
    // pressedCaption_ cleared first restores plain hover states.
    if (over == pressed) ClickCaptionButton(pressed);
    return;
  }
  // A click is a press and a release over the same element.
  const int under = ElementAt(pos);
  // The captured element hears kLeftRelease only when released over itself; the SetHover after it
  // gives a dragged element that left its kMouseLeave now.
  if (captured && under == captured) SendToElement(captured, kLeftRelease, pos);
  SetHover(under);
}

void LayeredHost::ClickCaptionButton(int index) {
  const int flag = captions_.Button(index).flag;
  const int code = CaptionButtons::OwnerCodeOf(flag);
  // Flags without an owner code are ignored, with no default action.
  if (!code) return;
  // The owner handles the click by returning the same code; otherwise the built-in action runs.
  const bool handled = options_.owner && options_.owner(HostEvent{*this, kCaptionButtonClick, code}) == code;
  if (handled || !window_) return;
  switch (flag) {
    case kCloseButton: window_->close(); break;
    case kMaximiseButton: ToggleMaximise(); break;
    case kMinimiseButton: window_->showMinimized(); break;
    default: break;
  }
}

// The wheel over an element that is not a list goes to the owner first (the
// volume button takes it); otherwise it scrolls the focused list.
void LayeredHost::OnWheel(QWheelEvent* event) {
  // Qt's vertical angle delta, in eighths of a degree.
  const int delta = event->angleDelta().y();
  // Answering kWheel makes the owner take the wheel; a hovered list skips the owner.
  if (hover_ != 0 && KindOf(hover_) != kListKind && options_.owner &&
      options_.owner(HostEvent{.host = *this, .message = kWheel, .argument = hover_, .wheelDelta = delta}) == kWheel) {
    return;
  }
  // Lists scroll only when focused, not when merely under the pointer.
  if (KindOf(focus_) == kListKind) SendToElement(focus_, kWheel, event->position().toPoint(), delta);
}

bool LayeredHost::OnKeyPress(QKeyEvent* event) {
  switch (event->key()) {
    // Only forward: Shift+Tab arrives as Qt::Key_Backtab and is not taken.
    case Qt::Key_Tab:
      FocusNext();
      return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The key is taken even when nothing has focus.
      if (focus_) SendToElement(focus_, kActivateKey);
      return true;
    default:
      return false;
  }
}

void LayeredHost::OnLeave() {
  SetHover(0);
  // While a caption button is pressed its states stay, so coming back over it still shows it
  // pressed.
  if (!pressedCaption_) UpdateCaptionHover(0);
}

bool LayeredHost::OnClose() {
  // The owner keeps the window by answering kCloseRequest (true); otherwise the elements are told,
  // the host detaches and false is returned.
  if (options_.owner && options_.owner(HostEvent{*this, kCloseRequest, 0}) == kCloseRequest) return true;
  SendToAll(kCloseRequest);
  Detach();
  return false;
}

bool LayeredHost::OnToolTip(QHelpEvent* event) {
  const QPoint pos = event->pos();
  QString text;
  QRect area;
  if (const int button = captions_.ButtonAt(pos)) {
    const CaptionButton& caption = captions_.Button(button);
    // The caption text depends on maximised_.
    text = CaptionButtons::TooltipOf(caption.flag, maximised_);
    area = caption.rect.toAlignedRect();
  } else {
    ElementRegistry& registry = ElementRegistry::Instance();
    const std::vector<int> ids = registry.IdsOf(this);
    // From the last-registered element back, as ElementAt picks the topmost; the first whose
    // tooltip area holds the point wins.
    for (auto it = ids.rbegin(); it != ids.rend() && text.isEmpty(); ++it) {
      const ElementRecord& record = registry.At(*it);
      if (!record.tooltip.isEmpty() && record.tooltipArea.contains(pos)) {
        text = record.tooltip;
        area = record.tooltipArea.toAlignedRect();
      }
    }
  }
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    // The area makes the tip go away once the pointer leaves it.
    QToolTip::showText(event->globalPos(), text, window_, area);
  }
  return true;
}

}  // namespace tavio
