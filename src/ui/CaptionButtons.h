#pragma once
// The row of caption buttons a layered host draws at the top right of its
// content: layout from the caption flags, hit testing, the hover and press
// frames of the built-in sprite and the cross-fade between them.

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace tavio {

// Caption flag bits (the flags the host is attached with).
enum CaptionFlag : int {
  kNoCaption = 1,
  kCloseButton = 2,
  kMaximiseButton = 4,
  kMinimiseButton = 8,
  kMenuButton = 16,
  kSkinButton = 32,
  kWindowIcon = 64,
  kSettingsButton = 128,
  kHelpButton = 256,
};

// The sprite holds three frames (normal, hover, pressed) per button, side by side.
inline constexpr int kCaptionSpriteWidth = 705;
inline constexpr int kCaptionButtonHeight = 19;

struct CaptionButton {
  int flag = 0;        // one CaptionFlag bit; also the owner code of its click (help has none)
  QRectF rect;         // host client coordinates
  int state = 1;       // 1 normal, 2 hover, 3 pressed
  int previousState = 1;
  int fade = 0;        // alpha of the previous frame, 255 down to 0
};

class CaptionButtons {
 public:
  // Places the buttons of the flags right to left from the content's top-right corner.
  void Layout(int captionFlags, const QRectF& content, bool maximised);
  void Clear() { buttons_.clear(); }

  // 1-based index of the button at a point, 0 for none.
  int ButtonAt(QPointF point) const;
  CaptionButton& Button(int index) { return buttons_.at(index - 1); }
  const std::vector<CaptionButton>& Buttons() const { return buttons_; }

  // Changes a button's state: hover and normal fade in, pressed shows at once.
  void SetState(int index, int state);
  // Every button back to normal (fading); returns whether any changed.
  bool ResetAll();
  // One 30 ms animation step; returns whether a fade is still running.
  bool Tick();
  bool Animating() const;

  void Paint(QPainter& painter, const QImage& sprite, bool maximised) const;

  // Tooltip and owner code of a button; the maximise button reads "还原" while maximised.
  static QString TooltipOf(int flag, bool maximised);
  static int OwnerCodeOf(int flag) { return flag == kHelpButton ? 0 : flag; }

 private:
  std::vector<CaptionButton> buttons_;
};

}  // namespace tavio
