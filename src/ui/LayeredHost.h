#pragma once
// Dresses a frameless top-level window in a drawn skin: background picture or
// gradient, soft shadow, rounded corners and border, a glowing title with the
// window icon, caption buttons, and on top the drawn elements registered with
// it. The host turns the window's Qt input into the toolkit's messages for
// its elements (hit testing, capture, focus, Tab, Space/Enter), notifies the
// owner (background decorations 812, caption clicks 1032, close 16), and does
// what a frame does: moving, resizing, minimise, maximise to the work area.
//
// Surfaces are premultiplied ARGB images at the screen's device-pixel ratio;
// positions and sizes are logical pixels. Presenting a rectangle repaints only
// it on screen, composed straight into the window's backing store; the
// host's own copy of the whole window catches up when it is read.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "ui/CaptionButtons.h"
#include "ui/HostBackground.h"
#include "ui/UiMessages.h"

class QMouseEvent;
class QWheelEvent;
class QKeyEvent;
class QHelpEvent;

namespace tavio {

// The window's outline; the values are the toolkit's frame style numbers.
enum class CornerStyle : int {
  kRounded = 6,  // rounded region (radius 5), shadow and border
  kSquare = 0,   // square region, shadow and border
  kNone = -1,    // no region and no border
};

// Where a press on the background drags the window.
enum class DragBand : int {
  kNever = 0,
  kTop = 20,  // the top 20 pixels of the content
  kAnywhere = 128,
};

struct HostOptions {
  int captionFlags = kCloseButton | kMaximiseButton | kMinimiseButton | kWindowIcon;
  QByteArray backgroundPicture;            // encoded picture; may be empty
  std::uint32_t backgroundColor = 12607488;  // stored 0x00BBGGRR (R 0, G 96, B 192)
  BackgroundMode backgroundMode = BackgroundMode::kPictureOnCanvas;
  DragBand dragBand = DragBand::kTop;
  CornerStyle cornerStyle = CornerStyle::kRounded;
  int alpha = 255;        // opacity of the background layer; outside 0-255: an opaque, non-layered window
  bool shadowMargin = true;  // layered and not maximised: content inset 4 pixels, shadow around it
  bool resizable = true;
  OwnerCallback owner;
  QImage captionSprite;  // the caption buttons' sprite; empty: the built-in one
};

// Inset of the content from the window edge while the shadow is drawn.
inline constexpr int kShadowMargin = 4;

class LayeredHost : public QObject {
  Q_OBJECT

 public:
  LayeredHost();
  ~LayeredHost() override;  // detaches and unregisters the elements still on it

  void Attach(QWidget& window, HostOptions options);
  void Detach();
  QWidget* Window() const { return window_; }

  // Replaces background picture and colour (stored 0x00BBGGRR); with fade the
  // new background fades in over about 0.3 s, otherwise it shows at once.
  void SetBackground(const QByteArray& picture, std::uint32_t colorRef, bool fade);
  // The same with the picture decoded already.
  void SetBackground(QImage picture, std::uint32_t colorRef, bool fade);
  // Recomposes the whole window. With fade, the new backdrop is blended over
  // what was shown with the given alpha. A hidden window is composed once,
  // when it is shown or its composition is asked for: while a window is
  // built, its background, skin and parts each change the whole of it.
  void Compose(int alpha = 255, bool fade = false);
  // Repaints one rectangle on screen: backdrop (with the border), caption
  // buttons, and every visible element that meets it in registry order.
  void PresentRect(const QRectF& dirty);
  void PresentElement(int id);
  // Zero in a component means no limit.
  void SetMinMax(QSize minimum, QSize maximum);

  int FocusElement() const { return focus_; }
  // The old focus element gets kFocusLost, the new one kFocusGained.
  void SetFocusElement(int id);
  int HoverElement() const { return hover_; }
  // The last-registered visible, enabled element of this host containing the point; 0 for none.
  int ElementAt(QPointF point) const;

  void ToggleMaximise();
  bool IsMaximised() const { return maximised_; }
  bool IsLayered() const { return alpha_ >= 0; }
  QRectF ContentRect() const { return content_; }
  // The title's colour, chosen to stand out from the background.
  QRgb TextColor() {
    Composition();
    return background_.textColor;
  }
  // The whole window as shown.
  const QImage& Composition();
  const CaptionButtons& Captions() const { return captions_; }
  qreal DevicePixelRatio() const { return dpr_; }

  // A transparent surface of the given logical size at the host's pixel ratio.
  QImage NewSurface(QSizeF size) const;
  // Called by an element that left the registry, so stored ids follow the renumbering.
  void ElementRemoved(int id);
  // One step of the 30 ms animation timer: caption-button fades and the background fade-in.
  void OnAnimationTick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Relayout();
  void SyncDevicePixelRatio();
  void RebuildBackground();
  void ComposeNow(int alpha, bool fade);
  void PaintBackdrop();
  void PaintTitle(QPainter& painter);
  void PaintCaptionsAndElements(QPainter& painter, const QRectF* clip);
  // Backdrop, captions and elements within region, over what painter holds there.
  void ComposeRegion(QPainter& painter, const QRegion& region);
  // Brings the presented rectangles into composition_.
  void CatchUpComposition();
  bool ShadowActive() const;
  int CornerRadius() const;
  void StartAnimation();

  // Input, in LayeredHostInput.cpp.
  void OnMouseMove(QMouseEvent* event);
  void OnMousePress(QMouseEvent* event);
  void OnMouseRelease(QMouseEvent* event);
  void OnWheel(QWheelEvent* event);
  bool OnKeyPress(QKeyEvent* event);
  void OnLeave();
  bool OnClose();
  bool OnToolTip(QHelpEvent* event);
  void MoveFocusTo(int id);
  void FocusNext();
  void SetHover(int id);
  bool DragHeld() const;
  void UpdateCaptionHover(int button);
  void ClickCaptionButton(int index);
  void BeginWindowMove(QMouseEvent* event);
  Qt::Edges ResizeEdgesAt(QPointF point) const;
  void SendToElement(int id, int message, QPoint pos = {}, int wheelDelta = 0);
  void SendToAll(int message);
  int KindOf(int id) const;

  QPointer<QWidget> window_;
  HostOptions options_;
  int alpha_ = 255;
  QImage picture_;
  std::uint32_t colorRef_ = 12607488;
  BuiltBackground background_;
  QSize backgroundBuiltFor_;  // content size the cached background was built for
  QImage backdrop_;
  QImage composition_;
  QRegion behind_;  // presented straight to the window, not yet in composition_
  bool composeWhenShown_ = false;  // a Compose came while the window was hidden
  qreal dpr_ = 1;
  QRectF content_;
  CaptionButtons captions_;
  QImage captionSprite_;
  QCursor classCursor_;
  QTimer animation_;
  int fadeCounter_ = 0;

  int hover_ = 0;
  int focus_ = 0;
  int captured_ = 0;          // element holding the mouse after a left press
  int pressedCaption_ = 0;    // 1-based caption button holding the mouse
  bool maximised_ = false;
  QRect normalGeometry_;
  bool manualMove_ = false;   // moving the window ourselves where the system cannot
  QPoint moveGrabOffset_;
};

}  // namespace tavio
