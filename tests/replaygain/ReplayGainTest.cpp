// The factor ReplayGain gives a file, for each mode, with and without peaks,
// pre-amplification and clipping prevention, in dB within 0.05 dB.

#include "replaygain/ReplayGain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavio {
namespace {

using enum ReplayGainMode;

// Each case gives a tag set, settings and the expected result in decibels. Going by the cases, a
// ReplayGainInfo holds track gain, track peak, album gain and album peak. The settings hold the
// mode, the tagged and untagged pre-amplification, and clipping prevention.
TEST(ReplayGainFactor, ModesFallbacksPreampsAndClipping) {
  const ReplayGainInfo both{-6, 0.5, -3, 0.9};   // quiet peaks: clipping prevention never limits
  // With the track peak at 0.9, +6 dB (a factor of about 2.0) would push the peak to about 1.8, so
  // prevention caps the factor at 1/0.9, about 0.92 dB.
  const ReplayGainInfo loud{+6, 0.9, +3, 0.8};   // gains that would clip these peaks
  const ReplayGainInfo trackOnly{-6, 0.5, {}, {}};
  const ReplayGainInfo albumOnly{{}, {}, -3, 0.9};
  const ReplayGainInfo gainsWithoutPeaks{+6, {}, +3, {}};
  const ReplayGainInfo trackGainAlbumPeak{+6, {}, {}, 0.8};
  const ReplayGainInfo peaksOnly{{}, 0.5, {}, 0.5};
  struct Case {
    const char* name;
    ReplayGainInfo info;
    ReplayGainSettings settings;
    double decibels;
  };
  // The tagged pre-amplification applies only when a gain was found: -6 + 2.5 gives -3.5, while an
  // untagged file gets the untagged -4 alone.
  const Case cases[] = {
      {"off leaves every file as it is", loud, {Off, 5, 5, false}, 0},
      {"off ignores the untagged pre-amplification", {}, {Off, 0, 5, true}, 0},
      {"track gain", both, {Track, 0, 0, true}, -6},
      {"album gain", both, {Album, 0, 0, true}, -3},
      {"track mode falls back to the album gain", albumOnly, {Track, 0, 0, true}, -3},
      {"album mode falls back to the track gain", trackOnly, {Album, 0, 0, true}, -6},
      {"tagged pre-amplification is added", both, {Track, 2.5, -4, true}, -3.5},
      {"untagged files get their own pre-amplification", {}, {Track, 2.5, -4, true}, -4},
      {"a positive untagged pre-amplification without a peak is not limited", {}, {Album, 0, 6, true}, 6},
      {"peaks alone make no gain", peaksOnly, {Track, 3, -2, false}, -2},
      {"the track peak limits the track gain", loud, {Track, 0, 0, true}, 20 * std::log10(1 / 0.9)},
      {"the album peak limits the album gain", loud, {Album, 0, 0, true}, 20 * std::log10(1 / 0.8)},
      {"pre-amplification is limited too", both, {Track, 12, 0, true}, 20 * std::log10(1 / 0.5)},
      {"without prevention the gain may clip", loud, {Track, 0, 0, false}, 6},
      {"without peaks nothing limits", gainsWithoutPeaks, {Track, 0, 0, true}, 6},
      {"the other peak stands in for a missing one", trackGainAlbumPeak, {Track, 0, 0, true},
       20 * std::log10(1 / 0.8)},
      {"a peak over full scale lowers a zero gain", ReplayGainInfo{0, 1.25, {}, {}}, {Track, 0, 0, true},
       20 * std::log10(1 / 1.25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float factor = ReplayGainFactor(c.info, c.settings);
    // The factor must be positive before its logarithm is taken, and the 0.05 dB tolerance absorbs
    // float rounding of the factor.
    ASSERT_GT(factor, 0);
    EXPECT_NEAR(20 * std::log10(factor), c.decibels, 0.05);
  }
}

}  // namespace
}  // namespace tavio
