#pragma once
// Dresses an ordinary dialog (a QWidget with standard Qt child widgets) in
// the player's drawn frame: background picture over the theme colour,
// rounded translucent corners when layered, a title bar with icon and glowing
// title, caption buttons, and the frame's own drawn controls (FrameControl).
// The frame also moves, sizes, maximises and fades the window.
//
// Every attached frame is in one process-wide list; SkinFrame::Of finds the
// frame of a window. Controls are numbered from 1 in creation order.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/dialogs/FrameCaptions.h"

class QKeyEvent;
class QMouseEvent;
class QHelpEvent;
class QPainterPath;

namespace tavio {

class FrameControl;
class PopupMenu;

// What the frame tells the window: a mouse event on a drawn control
// (kLeftPress, kLeftRelease, kRightPress, kRightRelease, kLeftDoubleClick with
// the control id) or a click on a caption button (kCaptionButtonClick with
// its FrameFlag bit).
struct FrameEvent {
  QWidget& window;
  int message;
  int argument;
};
using FrameHandler = std::function<void(const FrameEvent&)>;

inline constexpr int kDefaultCornerStyle = 5;
inline constexpr int kCallerRectCorners = 1;

struct FrameOptions {
  QByteArray picture;                     // encoded background picture; may be empty
  std::optional<std::uint32_t> themeColor;  // stored 0x00BBGGRR; default: the picture's pixel at 85 %, 85 %
  int flags = 0;                          // FrameFlag bits; 0 means a layered frame with icon, title, close
  bool fixedSize = false;
  int cornerStyle = kDefaultCornerStyle;  // 5: rounded (radius 7); kCallerRectCorners: frame fills callerRect
  int alpha = -1;                         // -1: opaque frame; 0-255: layered at that opacity
  QRect callerRect;
  bool stretchPicture = false;  // opaque frame: stretch the picture over the window
  int fadeStep = 0;             // > 0: fade out on close, and the fade-in step
  bool fadeControls = true;     // caption buttons blend their state changes in
  FrameHandler handler;
  // Paints fixed decorations over the background, under the title and controls.
  std::function<void(QPainter&, QSize)> decorate;
};

class SkinFrame : public QObject {
 public:
  SkinFrame();
  ~SkinFrame() override;  // detaches; controls still created on it become orphans

  void Attach(QWidget& window, FrameOptions options);
  void Detach();
  QWidget* Window() const { return window_; }
  // The frame attached to a window, or null.
  static SkinFrame* Of(const QWidget* window);

  // Shows the window fading in from transparent.
  void Show();
  void SetFadeStep(int step) { options_.fadeStep = step; }
  int FadeStep() const { return options_.fadeStep; }
  // The window's title, as ShownText makes it: one line, at most 256 characters.
  void SetTitle(const QString& title);

  const QImage& Picture() const { return picture_; }
  void SetPicture(QImage picture);
  void SetHandler(FrameHandler handler) { options_.handler = std::move(handler); }
  std::uint32_t ThemeColor() const { return themeColor_; }
  int Flags() const { return flags_; }
  bool IsLayered() const { return layered_; }
  bool IsMaximised() const;
  const FrameCaptions& Captions() const { return captions_; }
  QSize MinimumSize() const;

  // Controls, in creation order; ids are 1-based positions.
  int AddControl(FrameControl& control);
  void RemoveControl(FrameControl& control);
  int IdOf(const FrameControl& control) const;
  FrameControl& Control(int id) const { return *controls_.at(id - 1); }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // The topmost visible, enabled control at a point; 0 for none.
  int ControlAt(QPointF point) const;
  int HoverControl() const { return hover_; }
  int PressedControl() const { return pressed_; }
  int FocusControl() const { return focus_; }
  // Gives the keyboard to a control (0: none); the old one loses it.
  void SetFocusControl(int id);
  void UpdateRect(const QRectF& rect);
  void Notify(int message, int argument);

  // Draws everything the frame shows (background, title, captions, controls).
  void Paint(QPainter& painter) const;
  // One step of the caption blend timer and of the window fade.
  void OnCaptionTick();
  void OnFadeTick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Relayout();
  void PaintBackground(QPainter& painter) const;
  void PaintTitle(QPainter& painter) const;
  QPainterPath FramePath() const;  // the area the frame fills
  void ClickCaption(int index);
  void ShowSystemMenu(QPoint globalPos);
  void RunSystemCommand(int item);
  void ToggleMaximise();
  Qt::Edges SizingEdgesAt(QPointF point) const;
  void SetHover(int id);
  void UpdateCaptionStates(int under);

  // Input, in SkinFrameInput.cpp.
  void OnMouseMove(QMouseEvent* event);
  void OnMousePress(QMouseEvent* event);
  void OnMouseRelease(QMouseEvent* event);
  bool OnKeyPress(QKeyEvent* event);
  bool OnToolTip(QHelpEvent* event);
  bool OnClose(QEvent* event);

  QPointer<QWidget> window_;
  FrameOptions options_;
  int flags_ = 0;
  bool layered_ = false;
  QImage picture_;
  std::uint32_t themeColor_ = 0;
  QImage sprite_;
  FrameCaptions captions_;
  QTimer captionTimer_;
  QTimer fadeTimer_;
  int fadeAlpha_ = 255;
  bool fadingOut_ = false;
  bool closeAfterFade_ = false;
  int pressedCaption_ = 0;
  std::vector<FrameControl*> controls_;  // not owned: the window's code owns its controls
  int hover_ = 0;
  int pressed_ = 0;
  int focus_ = 0;
  bool manualMove_ = false;
  QPoint moveGrabOffset_;
  std::unique_ptr<PopupMenu> systemMenu_;
};

}  // namespace tavio
