#pragma once
// The caption buttons of a dialog frame: placed right to left from the
// frame's flags, drawn from the built-in 729 x 20 sprite, and blending each
// new state frame in over a few ticks.

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace tavio {

// Frame flag bits.
enum FrameFlag : int {
  kFrameIcon = 1,
  kFrameTitle = 2,
  kFrameClose = 4,
  kFrameMaximise = 8,
  kFrameMinimise = 16,
  kFrameMenu = 32,
  kFrameSkin = 64,
  kFrameHelp = 128,
  kFrameSettings = 256,
  kFrameLayered = 1024,  // forces the per-pixel translucent frame
};

struct FrameCaptionButton {
  int flag = 0;  // one FrameFlag button bit
  QRectF rect;   // window coordinates
  int state = 1;  // 1 normal, 2 hover, 3 pressed
  int previousState = 1;
  int blend = 255;  // alpha of the new frame over the previous one; 255 when settled
};

class FrameCaptions {
 public:
  // Lays the buttons out for a window of the given width; keeps the state of buttons that stay.
  void Layout(int flags, int windowWidth, bool maximised);
  void SetFade(bool fade) { fade_ = fade; }

  int ButtonAt(QPointF point) const;  // 1-based, 0 for none
  int Count() const { return static_cast<int>(buttons_.size()); }
  const FrameCaptionButton& Button(int index) const { return buttons_.at(index - 1); }
  const std::vector<FrameCaptionButton>& Buttons() const { return buttons_; }

  // Returns whether the state changed; with fading on, the new frame starts
  // at alpha 102 (153 when pressed).
  bool SetState(int index, int state);
  // One blend step (+51); returns whether a blend is still running.
  bool Tick();
  bool Blending() const;

  void Paint(QPainter& painter, const QImage& sprite, bool maximised) const;
  static QString TooltipOf(int flag, bool maximised);

 private:
  std::vector<FrameCaptionButton> buttons_;
  bool fade_ = true;
};

}  // namespace tavio
