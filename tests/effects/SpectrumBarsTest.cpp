/*
 * Tests the spectrum bar arithmetic. LayoutBars turns a view width and bar width into a bar count,
 * and BinOfBar picks the bin each bar reads. ScaleBarValue turns a bin's magnitude into a level
 * from 0 to 1. Repeated Step calls sink the bars and hold, then drop, the peak marks. Levels,
 * peaks and holds carry over between Step calls on one SpectrumBars, so each test that checks them
 * starts with a fresh object.
 */
#include "effects/SpectrumBars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavio {
namespace {

// Default options except the bar width, so each case varies only that one setting.
SpectrumOptions WithBarWidth(int barWidth) {
  SpectrumOptions options;
  options.barWidth = barWidth;
  return options;
}

TEST(SpectrumBars, BarsAndTheirBins) {
  const BarLayout main = LayoutBars(271, WithBarWidth(6));
  EXPECT_EQ(main.count, 38);
  EXPECT_EQ(main.binsPerBar, 6);
  std::vector<int> bins;
  // 7 × i is the left edge of bar i at a 7-pixel pitch, which is 6 pixels of bar plus the default
  // gap; 38 bars at that pitch cover 266 of the 271 pixels.
  for (int i = 0; i < main.count; ++i) bins.push_back(BinOfBar(7 * i, main.count));
  EXPECT_EQ(bins[0], 13);
  EXPECT_EQ(bins[1], 20);
  EXPECT_EQ(bins[2], 27);
  EXPECT_EQ(bins[34], 251);
  for (int i = 35; i < 38; ++i) EXPECT_EQ(bins[i], 255) << "bar " << i + 1;

  const BarLayout narrow = LayoutBars(511, WithBarWidth(1));
  EXPECT_EQ(narrow.count, 256);
  EXPECT_EQ(narrow.binsPerBar, 1);  // 256 / 257 raised to 1
  EXPECT_EQ(BinOfBar(0, narrow.count), 2);
  EXPECT_EQ(BinOfBar(510, narrow.count), 255);

  // Widths and bar widths that fit no bar, or would divide by zero, give no bars.
  for (const auto& [width, barWidth] : {std::pair{5, 6}, {-10, 6}, {100, -1}}) {
    SpectrumBars bars;
    const std::vector<float> loud(256, 1.0f);
    const BarLayout layout = LayoutBars(width, WithBarWidth(barWidth));
    // Even with loud input, Step must return exactly as many frames as LayoutBars lays out bars,
    // here zero.
    EXPECT_EQ(bars.Step(loud, width, 90, WithBarWidth(barWidth)).size(), static_cast<std::size_t>(layout.count));
  }
  SpectrumOptions noPitch = WithBarWidth(0);
  noPitch.gap = 0;
  // With no bar width and no gap the pitch is zero, so no bar can be placed.
  EXPECT_EQ(LayoutBars(100, noPitch).count, 0);
  EXPECT_EQ(LayoutBars(100, WithBarWidth(0)).count, 101);  // a missing width gives one-pixel pitch
}

TEST(SpectrumBars, ValueScaling) {
  const std::pair<float, double> cases[] = {
      {0.002f, 0.002 * std::log(12.0) * 10},                 // quiet: steep gain
      {0.1f, 0.1 * std::log(12.0) * 3.1415926535},           // ≈ 0.78
      {0.12f, 0.12 * std::log(12.0) * 3.1415926535 * 0.4},  // ≈ 0.937 folds back to ≈ 0.375
      {5.0f, 1.0},
      {0.0f, 0.0},
  };
  // Each expected value is written as the formula it should follow; the three checks below pin the
  // same cases to rounded numbers.
  for (const auto& [sum, value] : cases) EXPECT_NEAR(ScaleBarValue(sum, 10), value, 1e-4) << sum;
  EXPECT_NEAR(ScaleBarValue(0.002f, 10), 0.0497, 1e-4);
  EXPECT_NEAR(ScaleBarValue(0.1f, 10), 0.78, 0.001);
  EXPECT_NEAR(ScaleBarValue(0.12f, 10), 0.375, 0.001);
}

// One bar, 6 pixels wide in a 6-pixel view: bar 1 at x 0 shows bin 0 + 512 = 255.
constexpr int kSoloWidth = 6;
constexpr int kSoloBin = 255;

// A spectrum that is silent except at the one bin the solo bar reads.
std::vector<float> Magnitude(float value) {
  std::vector<float> magnitudes(256, 0.0f);
  magnitudes[kSoloBin] = value;
  return magnitudes;
}

TEST(SpectrumBars, FullHeightBarPutsItsPeakMarkJustAboveTheView) {
  SpectrumBars bars;
  // A magnitude of 10 scales to a full level, so the bar spans the whole 90-pixel height.
  const auto frame = bars.Step(Magnitude(10.0f), kSoloWidth, 90, WithBarWidth(6));
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].bar, (SpectrumRect{0, 0, 6, 90}));
  EXPECT_EQ(bars.Peak(kSoloBin), 90);
  EXPECT_EQ(frame[0].peak, (SpectrumRect{0, 0, 6, 90}));  // the mark falls on y = -1
}

TEST(SpectrumBars, BarsSinkFivePercentPerFramePeaksHoldFiveThenFall) {
  SpectrumBars bars;
  const SpectrumOptions options = WithBarWidth(6);
  bars.Step(Magnitude(10.0f), kSoloWidth, 100, options);
  ASSERT_EQ(bars.Peak(kSoloBin), 100);
  const std::vector<float> silence(256, 0.0f);
  // Each silent frame lowers the level by 0.05 while the peak holds; after five frames the peak
  // falls one pixel per frame.
  for (int frame = 1; frame <= 5; ++frame) {
    bars.Step(silence, kSoloWidth, 100, options);
    EXPECT_NEAR(bars.Level(kSoloBin), 1.0 - 0.05 * frame, 1e-5) << frame;
    EXPECT_EQ(bars.Peak(kSoloBin), 100) << "held, frame " << frame;
  }
  for (int frame = 6; frame <= 8; ++frame) {
    bars.Step(silence, kSoloWidth, 100, options);
    EXPECT_EQ(bars.Peak(kSoloBin), 100 - (frame - 5)) << frame;
  }
  std::vector<BarFrame> last;
  // 200 frames is well past the 20 the level needs to reach zero and the roughly 100 the peak
  // needs to bottom out.
  for (int frame = 0; frame < 200; ++frame) last = bars.Step(silence, kSoloWidth, 100, options);
  EXPECT_EQ(bars.Level(kSoloBin), 0.0f);
  EXPECT_EQ(bars.Peak(kSoloBin), 1) << "a peak stops one pixel above the bottom";
  EXPECT_EQ(last[0].bar.top, 100);
  EXPECT_EQ(last[0].peak.top, 99);

  // A louder frame lifts the bar at once and restarts the hold.
  bars.Step(Magnitude(0.1f), kSoloWidth, 100, options);
  EXPECT_GT(bars.Level(kSoloBin), 0.5f);
  // The hold counter restarts at 5 frames.
  EXPECT_EQ(bars.Hold(kSoloBin), 5);
}

TEST(SpectrumBars, BadMagnitudesStayInsideTheView) {
  SpectrumBars bars;
  const float nan = std::nanf("");
  // NaN, both infinities and a negative magnitude must still give a bar top within 0 to 90 and a
  // peak top within 0 to 89.
  for (const float value : {nan, INFINITY, -INFINITY, -5.0f}) {
    const auto frame = bars.Step(Magnitude(value), kSoloWidth, 90, WithBarWidth(6));
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_GE(frame[0].bar.top, 0) << value;
    EXPECT_LE(frame[0].bar.top, 90) << value;
    EXPECT_GE(frame[0].peak.top, 0) << value;
    EXPECT_LE(frame[0].peak.top, 89) << value;
  }
  // Only three magnitudes instead of 256, yet the frame size still comes from the layout, not from
  // the length of the data.
  EXPECT_EQ(bars.Step(std::vector<float>(3, 1.0f), 271, 90, WithBarWidth(6)).size(), 38u) << "short data";
}

}  // namespace
}  // namespace tavio
