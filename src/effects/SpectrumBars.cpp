/*
 * Turns FFT magnitudes into bar and peak rectangles. LayoutBars fixes the bar count and bins per
 * bar, BinOfBar picks each bar's bin from its left edge, and ScaleBarValue maps the bin sum to
 * 0..1. Step keeps levels, peaks and holds per bin, so bars that share a bin share them.
 */
#include "effects/SpectrumBars.h"

#include <algorithm>
#include <cmath>

namespace tavio {
namespace {

constexpr float kPi = 3.1415926535f;

int BarWidthOf(const SpectrumOptions& options) { return std::max(options.barWidth, 0); }

float SumOfBins(std::span<const float> magnitudes, int bin, int count) {
  float sum = 0.0f;
  // Bins past the end of the span or past kFftBins add nothing.
  const int end = std::min<int>(bin + count, static_cast<int>(std::min<std::size_t>(magnitudes.size(), kFftBins)));
  for (int i = bin; i < end; ++i) sum += magnitudes[i];
  return sum;
}

}  // namespace

BarLayout LayoutBars(int width, const SpectrumOptions& options) {
  const int pitch = BarWidthOf(options) + options.gap;
  BarLayout layout;
  if (pitch <= 0 || width + options.gap <= 0) return layout;
  layout.count = (width + options.gap) / pitch;
  // Example: width 200, bar width 6 and gap 1 give pitch 7, 201 / 7 = 28 bars and 256 / 29 = 8
  // bins per bar.
  layout.binsPerBar = std::max(kFftBins / (layout.count + 1), 1);  // before the bar count is limited
  layout.count = std::min(layout.count, kFftBins);
  return layout;
}

int BinOfBar(int barLeft, int barCount) {
  if (barCount <= 0) return kFftBins - 1;
  // Example: the bar at x = 21 of 28 bars shows bin 21 + 512 / 28 = 39.
  return std::clamp(barLeft + 512 / barCount, 0, kFftBins - 1);
}

float ScaleBarValue(float sum, int bin) {
  float v = sum * std::log(static_cast<float>(bin) + 2.0f);
  // Example: sum 0.1 at bin 0 gives 0.1 × ln 2 ≈ 0.069, times π ≈ 0.218; sum 0.5 at bin 10 gives
  // about 3.9, folded to min(1.56, 1) = 1.
  v *= v >= 0.01f ? kPi : 10.0f;
  if (v > 0.8f) v = std::min(v * 0.4f, 1.0f);
  return v;
}

std::vector<BarFrame> SpectrumBars::Step(std::span<const float> magnitudes, int width, int height,
                                         const SpectrumOptions& options) {
  const BarLayout layout = LayoutBars(width, options);
  const int pitch = BarWidthOf(options) + options.gap;
  const float fall = static_cast<float>(options.levelFall) / 100.0f;
  std::vector<BarFrame> frames;
  frames.reserve(layout.count);
  for (int i = 0; i < layout.count; ++i) {
    const int x = pitch * i;
    const int bin = BinOfBar(x, layout.count);
    float v = ScaleBarValue(SumOfBins(magnitudes, bin, layout.binsPerBar), bin);
    if (!(v >= 0.0f)) v = 0.0f;  // magnitudes are never negative; NaN from broken data counts as silence
    float& level = levels_[bin];
    // A bar rises at once but sinks at most fall per frame: with levelFall 5, a level of 0.6 and a
    // new value of 0.3 show 0.55.
    if (v > level - fall) {
      level = v;
    } else {
      level = std::max(level - fall, 0.0f);
      v = level;
    }

    BarFrame frame;
    // Example: height 40 and v 0.25 put the top at 30, a bar 10 pixels high.
    int top = static_cast<int>(static_cast<float>(height) * (1.0f - v));
    if (top < 0) top = 1;
    frame.bar = {x, top, x + BarWidthOf(options), height};
    if (options.drawPeaks) {
      int& peak = peaks_[bin];
      int& hold = holds_[bin];
      const int barHeight = height - top;
      if (peak < barHeight) {
        peak = barHeight;
        hold = options.peakHold;
      } else if (--hold < 0) {
        hold = -1;  // stays "expired" instead of counting down for ever
        if (peak > 1) peak -= options.peakFall;
        if (peak < 0) peak = 0;
      }
      const int peakTop = std::clamp(height - peak, 0, std::max(height - 1, 0));
      frame.peak = {x, peakTop, frame.bar.right, height};
    }
    frames.push_back(frame);
  }
  return frames;
}

}  // namespace tavio
