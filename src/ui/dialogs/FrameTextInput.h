#pragma once
// A drawn single-line text input inside a dialog frame: caret that blinks,
// selection with Shift and the mouse, the clipboard keys, and text committed
// by input methods (Chinese through fcitx or ibus arrives that way). What may
// be typed, copied or pasted depends on the mode (TextEditBuffer).

#include <QFont>
#include <QTimer>
#include <memory>

#include "ui/dialogs/FrameControl.h"
#include "ui/dialogs/TextEditBuffer.h"

namespace tavio {

class FrameTextInput : public FrameControl {
 public:
  FrameTextInput();
  ~FrameTextInput() override;

  int Create(SkinFrame& frame, const QRectF& bounds, QString text, int mode = kInputNormal, bool enabled = true);
  int Kind() const override { return kFrameTextInputKind; }
  void Paint(QPainter& painter) const override;

  QString Text() const { return buffer_.Text(); }
  void SetText(QString text);
  int Mode() const { return buffer_.Mode(); }
  void SetMode(int mode);
  const TextEditBuffer& Buffer() const { return buffer_; }
  qreal ScrollOffset() const { return scroll_; }
  bool CaretShown() const { return caretShown_; }

  bool TakesFocus() const override { return true; }
  void OnFocus(bool focused) override;
  void OnPress(QPointF point) override;
  void OnDrag(QPointF point) override;
  void OnRelease(QPointF point, bool inside) override;
  void OnEnter() override {}
  void OnLeave() override {}
  bool OnKey(QKeyEvent& event) override;
  void OnInputMethod(QInputMethodEvent& event) override;
  QRectF CaretRect() const override;

  // One tick of the 500 ms blink timer.
  void OnBlink();

 private:
  int PositionAt(QPointF point) const;
  qreal XOf(int position) const;  // text x of a position, before scrolling
  QRectF TextArea() const;
  void Changed();  // keeps the caret visible, shows it, repaints

  TextEditBuffer buffer_;
  QFont font_;
  qreal scroll_ = 0;
  bool focused_ = false;
  bool caretShown_ = false;
  std::unique_ptr<QTimer> blink_;
};

}  // namespace tavio
