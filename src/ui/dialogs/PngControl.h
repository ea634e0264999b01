#pragma once
// A window made only of pictures (the volume popup): a translucent window
// whose background picture and typed child widgets are all drawn by one
// painter. Pictures and colours live in the widgets' dynamic properties:
//
//   on the window:  "PngControl_BackImage" (QImage, stretched over the window)
//   on a child:     "PngControl_Type" 2 picture, 3 button, 4 text box;
//                   "PngControl_BackImage" (its picture), "PngControl_BackType"
//                   1 natural size, 2 scaled to fit; button states
//                   "PngControl_NormalImage", "PngControl_OverlImage" (hover),
//                   "PngControl_DownImage", "PngControl_DisableImage" (a missing
//                   one falls back to the normal picture); text box
//                   "PngControl_BackColor"/"PngControl_BackAlpha",
//                   "PngControl_OrderColor"/"PngControl_OrderAlpha" (border) and
//                   "PngControl_TextColor" as stored 0x00BBGGRR colours;
//                   "Comet_DrawState" 0 normal, 1 hover, 2 pressed, 3 enabled again.
//
// Typed children keep their own input (a button still emits clicked) but
// never paint themselves. A focused text box shows a 1 x 12 caret blinking every 500 ms.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace tavio {

enum PngControlType : int { kPngPicture = 2, kPngButton = 3, kPngTextBox = 4 };
enum PngDrawState : int { kPngNormal = 0, kPngHover = 1, kPngPressed = 2, kPngEnabledAgain = 3 };

class PngControl : public QObject {
 public:
  PngControl();
  ~PngControl() override;  // detaches

  // Takes over the window and every child that has a "PngControl_Type".
  void Attach(QWidget& window);
  void SetBackImage(const QImage& picture);
  void Detach();

  // Draws the window as it is shown.
  void Paint(QPainter& painter) const;
  bool CaretShown() const { return caretShown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintChild(QPainter& painter, const QWidget& child) const;
  void SetDrawState(QWidget& child, int state);

  QPointer<QWidget> window_;
  std::vector<QPointer<QWidget>> children_;
  QTimer caretTimer_;
  bool caretShown_ = false;
};

}  // namespace tavio
