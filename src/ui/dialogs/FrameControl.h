#pragma once
// The base of the drawn controls that live inside a dialog frame. A control
// joins its frame on Create and leaves it when destroyed; the window's code
// owns the control object. The frame hit-tests, paints the controls in
// creation order and hands them the pointer and, for the focused one, the keyboard.

#include <QRectF>
#include <QString>

#include "ui/UiMessages.h"

class QPainter;
class QKeyEvent;
class QInputMethodEvent;

namespace tavio {

class SkinFrame;

enum FrameControlKind : int {
  kFrameTextButtonKind = 2,
  kFrameLabelKind = 3,
  kFramePictureKind = 4,
  kFrameImageButtonKind = 6,
  kFrameCheckBoxKind = 7,
  kFrameTextInputKind = 8,
};

class FrameControl {
 public:
  FrameControl() = default;
  virtual ~FrameControl();  // leaves the frame
  FrameControl(const FrameControl&) = delete;
  FrameControl& operator=(const FrameControl&) = delete;

  virtual int Kind() const = 0;
  // Paints the control at its bounds (window coordinates).
  virtual void Paint(QPainter& painter) const = 0;

  SkinFrame* Frame() const { return frame_; }
  int Id() const;  // 0 once out of a frame
  QRectF Bounds() const { return bounds_; }
  void SetBounds(const QRectF& bounds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);  // repaints in the disabled state
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  QString Tooltip() const { return tooltip_; }
  void SetTooltip(QString text) { tooltip_ = std::move(text); }
  Qt::CursorShape Cursor() const { return cursor_; }
  void SetCursor(Qt::CursorShape cursor) { cursor_ = cursor; }
  // kNormal, kHover, kPressed or kDisabledState.
  int State() const { return enabled_ ? state_ : kDisabledState; }

  // Pointer and keyboard, called by the frame (points in window coordinates).
  virtual void OnEnter();
  virtual void OnLeave();
  virtual void OnPress(QPointF point);
  virtual void OnDrag(QPointF point);
  // inside: the release happened over the control, making it a click.
  virtual void OnRelease(QPointF point, bool inside);
  virtual bool TakesFocus() const { return false; }
  virtual void OnFocus(bool focused) { (void)focused; }
  virtual bool OnKey(QKeyEvent& event) { (void)event; return false; }
  virtual void OnInputMethod(QInputMethodEvent& event) { (void)event; }
  virtual QRectF CaretRect() const { return bounds_; }
  // The letter that, with Alt, clicks the control; a null character for none.
  virtual QChar Mnemonic() const { return {}; }

 protected:
  // Joins the frame and returns the control's id.
  int Join(SkinFrame& frame, const QRectF& bounds, bool enabled);
  void SetState(int state);
  void Update() const;

 private:
  friend class SkinFrame;
  void Orphan() { frame_ = nullptr; }

  SkinFrame* frame_ = nullptr;
  QRectF bounds_;
  bool enabled_ = true;
  bool visible_ = true;
  QString tooltip_;
  Qt::CursorShape cursor_ = Qt::ArrowCursor;
  int state_ = kNormal;
};

}  // namespace tavio
