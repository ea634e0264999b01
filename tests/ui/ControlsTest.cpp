/*
 * Drives each widget through a test host window with simulated pointer moves, presses and timer
 * ticks, then checks its state accessors or the host's composed pixels. Sprite widgets get a Strip
 * of solid-colour frames, so a pixel's colour tells which frame is shown. The marquee tests step
 * OnTimer until Paused or Offset change. The picture box tests check the fit geometry and the
 * frame stepping of a two-frame GIF.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <map>

#include "UiTestSupport.h"
#include "ui/ImageButton.h"
#include "ui/MarqueeLabel.h"
#include "ui/PictureBox.h"
#include "ui/SeekSlider.h"
#include "ui/TextLabel.h"

namespace tavio {
namespace {

using test::HostWindow;
using ::testing::ElementsAre;

// Frames side by side, each filled with its own colour.
QImage Strip(QSize frame, std::initializer_list<QColor> colors) {
  // The image starts uninitialised, but each frame is painted over fully, so no stray pixels
  // remain. Four colours in 10 × 11 frames give a 40 × 11 strip.
  QImage strip(frame.width() * int(colors.size()), frame.height(), QImage::Format_ARGB32);
  QPainter painter(&strip);
  int x = 0;
  for (const QColor& color : colors) {
    painter.fillRect(QRect(QPoint(x, 0), frame), color);
    x += frame.width();
  }
  return strip;
}

// Coordinates are truncated towards zero, so (125.0, 125.0) reads pixel (125, 125).
QRgb SurfacePixel(const HostWindow& w, QPointF at) { return w.pixel(int(at.x()), int(at.y())); }

TEST(MarqueeLabel, ATextThatFitsStaysStill) {
  HostWindow w;
  MarqueeLabel label;
  label.Create(w.host(), {10, 100, 300, 30}, "短标题", PixelFont("微软雅黑", 15), {}, nullptr);
  // Five hundred ticks is well past the 101-tick pause measured in the next test, so any scrolling
  // would have moved the offset.
  for (int tick = 0; tick < 500; ++tick) label.OnTimer();
  EXPECT_EQ(label.Offset(), 0);
  EXPECT_TRUE(label.Paused());
}

TEST(MarqueeLabel, TenPixelsTooWidePausesThreeSecondsThenRunsOneTurn) {
  HostWindow w;
  const QFont font = PixelFont("微软雅黑", 25);
  const QString text = "我的Tavio我有趣，听见更好的声音";
  const int textWidth = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
  MarqueeLabel label;
  // The label is made exactly 10 pixels narrower than the measured text, so scrolling must start.
  label.Create(w.host(), {10, 100, qreal(textWidth - 10), 30}, text, font, {}, nullptr);
  ASSERT_EQ(label.TextWidth(), textWidth);

  int pausedTicks = 0;
  while (label.Paused() && pausedTicks < 1000) {
    label.OnTimer();
    ++pausedTicks;
  }
  EXPECT_EQ(pausedTicks, 101) << "more than 100 ticks of 30 ms: about three seconds";
  int scrollTicks = 0;
  while (!label.Paused() && scrollTicks < 10000) {
    label.OnTimer();
    ++scrollTicks;
  }
  EXPECT_EQ(scrollTicks, textWidth + 1) << "one pixel per tick over a full turn";
  EXPECT_EQ(label.Offset(), 0);

  label.OnTimer();
  label.SetText("另一首歌的标题，也很长很长很长很长很长很长");
  EXPECT_TRUE(label.Paused());
  EXPECT_EQ(label.Offset(), 0) << "a new text starts again from a pause";
}

TEST(MarqueeLabel, ScrollingBandWrapsWithoutAGap) {
  HostWindow w;
  const QFont font = PixelFont("微软雅黑", 25);
  TextStyle style;
  style.textColor = qRgb(255, 255, 255);
  MarqueeLabel label;
  label.Create(w.host(), {10, 100, 60, 30}, "宽宽宽宽宽宽", font, style, nullptr);
  while (label.Paused()) label.OnTimer();
  while (label.Offset() < label.TextWidth() - 20) label.OnTimer();
  // The band's start has come round again in the right part of the label.
  int lit = 0;
  // The label spans x 10 to 70; these right-hand columns and its 30 rows are counted for
  // near-white text pixels.
  for (int x = 45; x < 70; ++x) {
    for (int y = 100; y < 130; ++y) lit += qRed(w.pixel(x, y)) > 200 && qGreen(w.pixel(x, y)) > 200;
  }
  EXPECT_GT(lit, 10);
}

struct KnobCase {
  qreal pointerX;
  int knobX;
};

TEST(SeekSlider, KnobFollowsThePointerWithinTheTrackAndGivesThePosition) {
  HostWindow w;
  std::vector<int> owner;
  SeekSlider slider;
  const int id = slider.Create(w.host(), {10, 583, 351, 11}, Strip({10, 11}, {Qt::red, Qt::green, Qt::blue, Qt::gray}),
                               {}, 0, 1000, [&](const HostEvent& e) {
                                 owner.push_back(e.message);
                                 return 0;
                               },
                               nullptr);
  ASSERT_GT(id, 0);
  // The knob sprite is 10 pixels wide on a 351-pixel track, so KnobX runs from 0 to 341 and
  // centres on the pointer. Pointer 100 gives 100 − 5 = 95, anything up to 5 gives 0, and anything
  // from 346 gives 341.
  const KnobCase cases[] = {{2, 0}, {4.9, 0}, {5, 0}, {100, 95}, {346, 341}, {350, 341}};
  for (const KnobCase& c : cases) {
    // y 588 is the track's middle row (583 + 5).
    const QPoint at(int(10 + c.pointerX), 588);
    w.move(at);
    w.press(at);
    EXPECT_EQ(slider.KnobX(), c.knobX) << "pointer at " << c.pointerX;
    w.release(at);
  }
  w.press({10 + 100, 588});
  // Position scales the knob's place onto the slider's range: 95 × 1000 / 341 = 278 in integer
  // arithmetic.
  EXPECT_EQ(slider.Position(), 95 * 1000 / 341);
  w.move({10 + 200, 588});
  EXPECT_EQ(slider.KnobX(), 195) << "the knob follows a drag";
  w.release({10 + 200, 588});

  slider.SetPosition(500);
  // The reverse mapping: 500 × 341 / 1000 = 170.5, cut down to 170.
  EXPECT_EQ(slider.KnobX(), 170);
  slider.SetPosition(5000);
  EXPECT_EQ(slider.Position(), 1000) << "positions beyond the maximum are clamped";
}

TEST(SeekSlider, ADragGoesOnOutsideTheSliderAndEndsAsAReleaseForTheOwner) {
  HostWindow w;
  std::vector<int> owner;
  SeekSlider slider;
  slider.Create(w.host(), {10, 583, 351, 11}, Strip({10, 11}, {Qt::red, Qt::green, Qt::blue, Qt::gray}), {}, 0, 1000,
                [&](const HostEvent& e) {
                  owner.push_back(e.message);
                  return 0;
                },
                nullptr);
  w.move({100, 588});
  EXPECT_TRUE(slider.KnobShown());
  w.press({100, 588});
  owner.clear();
  // The point lies far outside the 351 × 11 slider, yet the pressed slider keeps getting the moves
  // and clamps the knob.
  w.move({500, 300});
  EXPECT_EQ(slider.State(), kPressed);
  EXPECT_EQ(slider.KnobX(), 341) << "the knob follows to the end of the track";
  EXPECT_THAT(owner, ElementsAre(kMouseMove));
  w.release({500, 300});
  EXPECT_THAT(owner, ElementsAre(kMouseMove, kLeftRelease, kMouseLeave));
  EXPECT_EQ(slider.State(), kNormal);
  EXPECT_FALSE(slider.KnobShown());
}

TEST(ImageButton, ShowsTheSpriteFrameOfItsStateAndFadesBetweenThem) {
  HostWindow w;
  ImageButton button;
  button.Create(w.host(), {100, 100, 50, 50}, Strip({50, 50}, {Qt::red, Qt::green, Qt::blue, Qt::gray}), {}, {}, 0,
                nullptr);
  w.host().Compose();  // creating paints without presenting
  const QPointF centre(125, 125);
  EXPECT_GT(qRed(SurfacePixel(w, centre)), 250) << "the normal frame";

  // Hovering starts a fade towards the second (green) frame, which only OnTimer advances.
  w.move(centre.toPoint());
  int ticks = 0;
  for (; ticks < 20 && qGreen(SurfacePixel(w, centre)) < 250; ++ticks) button.OnTimer();
  EXPECT_EQ(ticks, 9) << "a fade takes nine ticks";

  w.press(centre.toPoint());
  EXPECT_GT(qBlue(SurfacePixel(w, centre)), 250) << "pressing shows at once";

  button.SetDisabled(true);
  const QRgb disabled = SurfacePixel(w, centre);
  EXPECT_NEAR(qRed(disabled), qGreen(disabled), 2) << "the fourth (grey) frame";
  // Qt::gray has red 160, so the grey frame shows at close to full strength.
  EXPECT_NEAR(qRed(disabled), 160, 10);
}

TEST(TextLabel, LinkColourFollowsThePointer) {
  HostWindow w;
  TextLabel link;
  link.Create(w.host(), {20, 100, 120, 20}, "打开主页", PixelFont("宋体", 12), kLinkMode, {}, nullptr);
  std::vector<std::uint32_t> colors{link.LinkColor()};
  w.move({30, 110});
  colors.push_back(link.LinkColor());
  w.press({30, 110});
  colors.push_back(link.LinkColor());
  w.release({30, 110});
  colors.push_back(link.LinkColor());
  w.move({300, 400});
  colors.push_back(link.LinkColor());
  // Leaving the label restores the first value, and releasing returns to the hover value, not to
  // the initial one.
  EXPECT_THAT(colors, ElementsAre(0xFF0000u, 255u, 128u, 255u, 0xFF0000u));
}

TEST(PictureBox, FitModesPlaceThePicture) {
  struct Case {
    QSizeF picture;
    int fit;
    QRectF expected;
  } cases[] = {
      {{68, 68}, kFitInside, {0, 0, 68, 68}},          // exactly the bounds: unscaled
      {{20, 10}, kFitInside, {24, 29, 20, 10}},        // smaller: natural size, centred
      {{136, 68}, kFitInside, {0, 17, 68, 34}},        // wider: limited by width
      {{34, 136}, kFitInside, {25.5, 0, 17, 68}},      // taller: limited by height
      {{100, 10}, kFitStretch, {0, 0, 68, 68}},
      {{100, 10}, kFitNatural, {0, 0, 100, 10}},       // cut at the bounds when drawn
      {{100, 10}, 7, {}},                              // unknown modes draw nothing
  };
  for (const Case& c : cases) {
    // The bounds are 68 × 68. A 136 × 68 picture halves to 68 × 34 at y (68 − 34) / 2 = 17, and a
    // 20 × 10 one keeps its size at ((68 − 20) / 2, (68 − 10) / 2) = (24, 29).
    EXPECT_EQ(FittedPictureRect(c.picture, {68, 68}, c.fit), c.expected) << c.fit;
  }
}

// A 1 × 1 GIF with two frames (palette red, blue), 100 ms each.
QByteArray TwoFrameGif() {
  const unsigned char bytes[] = {
      'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen 1x1, 2-colour global palette
      0xFF, 0, 0, 0, 0, 0xFF,                                   // red, blue
      0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,  // loop
      0x21, 0xF9, 4, 0, 10, 0, 0, 0,                            // 10 centiseconds
      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,     // frame: colour 0
      0x21, 0xF9, 4, 0, 10, 0, 0, 0,
      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0,     // frame: colour 1
      0x3B};
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(PictureBox, AnimatedGifStepsThroughItsFrames) {
  HostWindow w;
  PictureBox box;
  box.Create(w.host(), {100, 100, 20, 20}, TwoFrameGif(), kFitStretch, nullptr);
  ASSERT_EQ(box.FrameCount(), 2);
  // Stretched over the 20 × 20 box at (100, 100), the single pixel fills the box, so the box
  // centre (110, 110) shows the frame's colour.
  EXPECT_GT(qRed(w.pixel(110, 110)), 200);
  box.OnTimer();
  EXPECT_GT(qBlue(w.pixel(110, 110)), 200);
  box.OnTimer();
  EXPECT_EQ(box.CurrentFrame(), 0) << "wraps to the first frame";

  box.SetPicture("garbage");
  EXPECT_EQ(box.FrameCount(), 0);
  // With no frames the tick must do nothing; the test passes as long as it returns.
  box.OnTimer();  // nothing to animate, nothing drawn
}

}  // namespace
}  // namespace tavio
