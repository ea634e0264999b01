/*
 * Lays out, animates and paints a dialog's caption buttons. Layout walks the art table right to
 * left and keeps the state of buttons that remain. SetState starts a cross-fade that each Tick
 * advances by 51 until Blending turns false. Paint draws the previous and new sprite frames, using
 * blend as the opacity. ButtonAt, Button and SetState share 1-based indices.
 */
#include "ui/dialogs/FrameCaptions.h"

#include <QPainter>
#include <algorithm>

namespace tavio {
namespace {

constexpr int kCloseWidth = 39;
constexpr int kButtonWidth = 28;
constexpr int kButtonHeight = 19;
constexpr int kBlendStep = 51;

struct ButtonArt {
  int flag;
  int spriteX;  // normal frame; hover and pressed follow, each frame one clear column apart
};

// In the order they are placed, right to left after the close button.
constexpr ButtonArt kButtonArt[] = {
    {kFrameClose, 0},  {kFrameMaximise, 120}, {kFrameMinimise, 294}, {kFrameMenu, 381},
    {kFrameSkin, 468}, {kFrameHelp, 555},     {kFrameSettings, 642},
};
constexpr int kRestoreSpriteX = 207;

int WidthOf(int flag) { return flag == kFrameClose ? kCloseWidth : kButtonWidth; }

// Frame n of a button sits (width + 1) * (n - 1) to the right of its base; for example, minimise
// hover starts at 294 + 29 = 323. A maximised window's maximise button uses the restore art
// instead. The flag must be in the table.
QRectF SpriteFrame(int flag, int state, bool maximised) {
  const auto art = std::find_if(std::begin(kButtonArt), std::end(kButtonArt),
                                [flag](const ButtonArt& a) { return a.flag == flag; });
  const int base = flag == kFrameMaximise && maximised ? kRestoreSpriteX : art->spriteX;
  const int width = WidthOf(flag);
  return QRectF(base + (width + 1) * (state - 1), 0, width, kButtonHeight);
}

}  // namespace

void FrameCaptions::Layout(int flags, int windowWidth, bool maximised) {
  const int margin = maximised ? 0 : 5;
  // The right edge starts 3 pixels inside the margin. At width 400 and not maximised, it starts at
  // 392; close then spans 353 to 392, and maximise spans 325 to 353.
  qreal right = windowWidth - margin - 3;
  std::vector<FrameCaptionButton> placed;
  for (const ButtonArt& art : kButtonArt) {
    if (!(flags & art.flag)) continue;
    right -= WidthOf(art.flag);
    FrameCaptionButton button;
    button.flag = art.flag;
    button.rect = QRectF(right, margin + 1, WidthOf(art.flag), kButtonHeight);
    // State and blend are copied by flag, so a hover or a running fade survives a re-layout such
    // as a resize.
    for (const FrameCaptionButton& old : buttons_) {
      if (old.flag == art.flag) {
        button.state = old.state;
        button.previousState = old.previousState;
        button.blend = old.blend;
      }
    }
    placed.push_back(button);
  }
  buttons_ = std::move(placed);
}

int FrameCaptions::ButtonAt(QPointF point) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].rect.contains(point)) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool FrameCaptions::SetState(int index, int state) {
  FrameCaptionButton& button = buttons_.at(index - 1);
  if (button.state == state) return false;
  button.previousState = button.state;
  button.state = state;
  // A press starts more opaque (153) than other changes (102). With fading off, the new frame
  // shows fully at once.
  button.blend = fade_ ? (state == 3 ? 153 : 102) : 255;
  return true;
}

bool FrameCaptions::Tick() {
  for (FrameCaptionButton& button : buttons_) {
    // Steps run 102, 153, 204, 255; the cap turns any sum above 254 into exactly 255, which ends
    // the blend.
    if (button.blend < 255) button.blend = button.blend + kBlendStep > 254 ? 255 : button.blend + kBlendStep;
  }
  return Blending();
}

bool FrameCaptions::Blending() const {
  return std::any_of(buttons_.begin(), buttons_.end(), [](const FrameCaptionButton& b) { return b.blend < 255; });
}

void FrameCaptions::Paint(QPainter& painter, const QImage& sprite, bool maximised) const {
  // Without a sprite, nothing is drawn and no painter state is touched.
  if (sprite.isNull()) return;
  painter.save();
  for (const FrameCaptionButton& button : buttons_) {
    // During a blend, the previous frame is drawn fully opaque underneath and the new frame fades
    // in over it.
    if (button.blend < 255) {
      painter.setOpacity(1);
      painter.drawImage(button.rect, sprite, SpriteFrame(button.flag, button.previousState, maximised));
    }
    painter.setOpacity(button.blend / 255.0);
    painter.drawImage(button.rect, sprite, SpriteFrame(button.flag, button.state, maximised));
  }
  painter.restore();
}

QString FrameCaptions::TooltipOf(int flag, bool maximised) {
  switch (flag) {
    case kFrameClose: return QStringLiteral("关闭");
    case kFrameMaximise: return maximised ? QStringLiteral("还原") : QStringLiteral("最大化");
    case kFrameMinimise: return QStringLiteral("最小化");
    case kFrameMenu: return QStringLiteral("菜单");
    case kFrameSkin: return QStringLiteral("界面");
    case kFrameHelp: return QStringLiteral("帮助");
    case kFrameSettings: return QStringLiteral("设置");
    default: return {};
  }
}

}  // namespace tavio
