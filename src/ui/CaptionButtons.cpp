/*
 * Places the caption buttons right to left from the caption flag bits, hit-tests points to 1-based
 * button indices and draws each button by cutting its frame from one sprite. A state change keeps
 * the old state and starts a fade value, which Tick lowers step by step. Paint cross-fades the old
 * and new frames by that value, so a caller should Tick and repaint while Animating returns true.
 * Buttons exist only after Layout, and a later Layout carries each surviving button's state over
 * by flag.
 */
#include "ui/CaptionButtons.h"

#include <QPainter>
#include <algorithm>

namespace tavio {
namespace {

// A fade from 255 reaches 0 on the eighth Tick: after seven steps it is 10, and the eighth clamps
// to 0.
constexpr int kFadeStep = 35;

// width is both the button's width and the distance between its normal, hover and pressed frames
// in the sprite.
struct ButtonArt {
  int flag;
  int width;
  int spriteX;  // first (normal) frame; the frames lie `width` apart
};

// Right to left, in the order the buttons sit.
constexpr ButtonArt kButtonArt[] = {
    {kCloseButton, 39, 0},      {kMaximiseButton, 28, 117}, {kMinimiseButton, 28, 285},
    {kMenuButton, 28, 369},     {kSkinButton, 28, 453},     {kSettingsButton, 28, 537},
    {kHelpButton, 28, 621},
};
// While maximised, the maximise button draws from this column instead, with the same width of 28.
constexpr int kRestoreSpriteX = 201;

// Layout takes every button's flag from kButtonArt, so the search finds an entry for the buttons
// it placed.
const ButtonArt& ArtOf(int flag) {
  return *std::find_if(std::begin(kButtonArt), std::end(kButtonArt),
                       [flag](const ButtonArt& art) { return art.flag == flag; });
}

void DrawFrame(QPainter& painter, const QImage& sprite, const CaptionButton& button, int state, bool maximised,
               qreal opacity) {
  const ButtonArt& art = ArtOf(button.flag);
  const int baseX = button.flag == kMaximiseButton && maximised ? kRestoreSpriteX : art.spriteX;
  // Frame x is base + width × (state − 1). For example, close hover is 0 + 39 × 1 = 39, and
  // minimise pressed is 285 + 28 × 2 = 341.
  const QRectF source(baseX + art.width * (state - 1), 0, art.width, kCaptionButtonHeight);
  painter.setOpacity(opacity);
  painter.drawImage(button.rect, sprite, source);
}

}  // namespace

void CaptionButtons::Layout(int captionFlags, const QRectF& content, bool maximised) {
  std::vector<CaptionButton> placed;
  if (!(captionFlags & kNoCaption)) {
    qreal right = content.right();
    // When maximised, the row sits 2 pixels above the content top.
    const qreal top = content.top() - (maximised ? 2 : 0);
    for (const ButtonArt& art : kButtonArt) {
      // Table order fixes the position and absent flags leave no gap. With close and minimise
      // only, close spans right − 39 and minimise sits 28 further left.
      if (!(captionFlags & art.flag)) continue;
      right -= art.width;
      CaptionButton button;
      button.flag = art.flag;
      button.rect = QRectF(right, top, art.width, kCaptionButtonHeight);
      // A re-layout keeps the state of buttons that stay.
      for (const CaptionButton& old : buttons_) {
        if (old.flag == art.flag) {
          button.state = old.state;
          button.previousState = old.previousState;
          button.fade = old.fade;
        }
      }
      placed.push_back(button);
    }
  }
  // Buttons whose flag is no longer set are dropped with their state. kNoCaption leaves the row
  // empty.
  buttons_ = std::move(placed);
}

int CaptionButtons::ButtonAt(QPointF point) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Returns i + 1 so that 0 can mean no button.
    if (buttons_[i].rect.contains(point)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void CaptionButtons::SetState(int index, int state) {
  CaptionButton& button = Button(index);
  if (button.state == state) return;
  button.previousState = button.state;
  button.state = state;
  // Pressed starts with fade 0, so its frame shows at once. Other states start with the previous
  // frame fully opaque and fade towards the new one.
  button.fade = state == 3 ? 0 : 255;
}

bool CaptionButtons::ResetAll() {
  bool changed = false;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Goes through SetState, so each button that changes also starts a fade.
    if (buttons_[i].state != 1) {
      SetState(static_cast<int>(i) + 1, 1);
      changed = true;
    }
  }
  return changed;
}

bool CaptionButtons::Tick() {
  // Clamped at 0, so Animating turns false once every fade has run out.
  for (CaptionButton& button : buttons_) button.fade = std::max(0, button.fade - kFadeStep);
  return Animating();
}

bool CaptionButtons::Animating() const {
  return std::any_of(buttons_.begin(), buttons_.end(), [](const CaptionButton& b) { return b.fade > 0; });
}

void CaptionButtons::Paint(QPainter& painter, const QImage& sprite, bool maximised) const {
  // Without a sprite, nothing is drawn.
  if (sprite.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const CaptionButton& button : buttons_) {
    if (button.fade > 0) {
      // Old frame at fade/255 and new frame at (255 − fade)/255: a fade of 150 gives about 0.59
      // and 0.41.
      DrawFrame(painter, sprite, button, button.previousState, maximised, button.fade / 255.0);
      DrawFrame(painter, sprite, button, button.state, maximised, (255 - button.fade) / 255.0);
    } else {
      DrawFrame(painter, sprite, button, button.state, maximised, 1.0);
    }
  }
  painter.restore();
}

QString CaptionButtons::TooltipOf(int flag, bool maximised) {
  switch (flag) {
    case kCloseButton: return QStringLiteral("关闭");
    case kMaximiseButton: return maximised ? QStringLiteral("还原") : QStringLiteral("最大化");
    case kMinimiseButton: return QStringLiteral("最小化");
    case kMenuButton: return QStringLiteral("菜单");
    case kSkinButton: return QStringLiteral("界面");
    case kSettingsButton: return QStringLiteral("设置");
    case kHelpButton: return QStringLiteral("帮助");
    // Flags without a button here, such as kWindowIcon, get an empty tooltip.
    default: return {};
  }
}

}  // namespace tavio
