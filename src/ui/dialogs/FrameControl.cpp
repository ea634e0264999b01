/*
 * Holds the shared bookkeeping for frame controls. Join registers the control with its SkinFrame,
 * and the destructor removes it. Each setter compares, stores, then asks the frame to repaint the
 * control's bounds. The default pointer handlers turn enter, press and release into the hover,
 * pressed and normal states.
 */
#include "ui/dialogs/FrameControl.h"

#include "ui/dialogs/SkinFrame.h"

namespace tavio {

FrameControl::~FrameControl() {
  if (frame_) frame_->RemoveControl(*this);
}

int FrameControl::Join(SkinFrame& frame, const QRectF& bounds, bool enabled) {
  // Joining again first leaves the previous frame, so a control is never listed in two frames.
  if (frame_) frame_->RemoveControl(*this);
  frame_ = &frame;
  bounds_ = bounds;
  enabled_ = enabled;
  state_ = kNormal;
  const int id = frame.AddControl(*this);
  // The repaint follows AddControl because Update does nothing until frame_ is set.
  Update();
  return id;
}

int FrameControl::Id() const { return frame_ ? frame_->IdOf(*this) : 0; }

void FrameControl::SetBounds(const QRectF& bounds) {
  // Both the old and the new bounds are invalidated, so the old position is redrawn without the
  // control.
  Update();
  bounds_ = bounds;
  Update();
}

void FrameControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The state resets so a re-enabled control does not show a stale hover or press.
  state_ = kNormal;
  Update();
}

void FrameControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Update();
}

void FrameControl::SetState(int state) {
  if (state_ == state) return;
  state_ = state;
  Update();
}

void FrameControl::Update() const {
  if (frame_) frame_->UpdateRect(bounds_);
}

void FrameControl::OnEnter() { SetState(kHover); }
void FrameControl::OnLeave() { SetState(kNormal); }
void FrameControl::OnPress(QPointF) { SetState(kPressed); }
void FrameControl::OnDrag(QPointF) {}
// Inside the control, the release keeps hover because the pointer is still over it; outside, it
// returns to normal.
void FrameControl::OnRelease(QPointF, bool inside) { SetState(inside ? kHover : kNormal); }

}  // namespace tavio
