#pragma once
// The analysis behind the spectrum view: how many bars fit, which FFT bin
// each bar shows, how a bin's magnitudes become a bar height, and how bars
// sink and peak marks hold and fall between frames. Pure arithmetic over the
// engine's 256 FFT magnitudes, so every frame can be checked without a window.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tavio {

inline constexpr int kFftBins = 256;

struct SpectrumOptions {
  int barWidth = 6;    // pixels; negative counts as 0
  int gap = 1;         // pixels between two bars
  int levelFall = 5;   // hundredths of the full height a bar may sink per frame
  int peakHold = 5;    // frames a peak mark stays up before it sinks
  int peakFall = 1;    // pixels a peak mark sinks per frame
  bool drawBars = true;
  bool drawPeaks = true;  // peaks are only computed when they are drawn
};

// How many bars fit into a width and how many bins each one sums.
struct BarLayout {
  int count = 0;
  int binsPerBar = 1;
};
BarLayout LayoutBars(int width, const SpectrumOptions& options);

// The bin a bar shows follows its left edge x, not its number, so bars from
// x = 256 - 512 / count on all show bin 255.
int BinOfBar(int barLeft, int barCount);

// The bar value 0..1 for the sum of a bar's magnitudes at a bin: a log-frequency
// weight, a steep gain for quiet sums, and loud values folded back.
float ScaleBarValue(float sum, int bin);

struct SpectrumRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const SpectrumRect&, const SpectrumRect&) = default;
};

struct BarFrame {
  SpectrumRect bar;
  SpectrumRect peak;  // meaningful only with drawPeaks; the mark is the line just above peak.top
};

// Levels, peaks and holds per bin, kept across frames and streams.
class SpectrumBars {
 public:
  // One frame from 256 magnitudes (missing ones count as 0) for a view of
  // width × height: updates the levels and peaks and returns the rectangles
  // of the bars in order.
  std::vector<BarFrame> Step(std::span<const float> magnitudes, int width, int height,
                             const SpectrumOptions& options);

  float Level(int bin) const { return levels_.at(bin); }
  int Peak(int bin) const { return peaks_.at(bin); }
  int Hold(int bin) const { return holds_.at(bin); }

 private:
  std::array<float, kFftBins> levels_{};
  std::array<int, kFftBins> peaks_{};  // pixels above the bottom edge
  std::array<int, kFftBins> holds_{};  // frames left before the peak sinks
};

}  // namespace tavio
