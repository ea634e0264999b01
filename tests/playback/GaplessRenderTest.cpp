// Songs played back to back join without a gap: one recording cut into
// three parts at sample positions no codec frame ends on, each part encoded
// on its own, renders back into the recording.

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "playback/SequenceRender.h"

namespace tavio::test {
namespace {

constexpr int kRate = 48000;
constexpr std::int64_t kTotalFrames = 72000;  // 1.5 s
// Where the recording is cut: on no frame boundary of any codec here.
constexpr std::int64_t kCuts[] = {0, 20011, 47777, kTotalFrames};
// Two tones, one per channel, running on across the cuts.
constexpr std::string_view kSignal = "-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*660*t):s=48000:d=1.5'";

struct Rendered {
  SequenceFormat format;
  SequenceOutcome outcome;
  std::vector<float> stereo;
  std::int64_t frames() const { return static_cast<std::int64_t>(stereo.size() / 2); }
};

Rendered Render(std::vector<std::string> files, bool gapless = true) {
  Rendered rendered;
  std::mutex mutex;
  SequenceRequest request{std::move(files), gapless, nullptr};
  rendered.outcome = RenderSequence(
      request, [&](SequenceFormat format) { rendered.format = format; },
      [&](std::span<const float> stereo) {
        std::lock_guard lock(mutex);
        rendered.stereo.insert(rendered.stereo.end(), stereo.begin(), stereo.end());
      });
  return rendered;
}

// The recording's three parts, each encoded on its own with the codec's options.
std::vector<std::string> Parts(std::string_view extension, std::string_view codec) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i + 1 < std::size(kCuts); ++i) {
    const std::string name = "part" + std::to_string(i + 1) + "." + std::string(extension);
    const std::string trim =
        " -af atrim=start_sample=" + std::to_string(kCuts[i]) + ":end_sample=" + std::to_string(kCuts[i + 1]) +
        ",asetpts=PTS-STARTPTS";
    const auto file = EncodedFixture(name, std::string(kSignal) + trim + " " + std::string(codec));
    if (file.empty()) return {};
    parts.push_back(file.string());
  }
  return parts;
}

// The quietest 5 ms of the render around each join, as root-mean-square level.
double QuietestAroundJoins(const Rendered& rendered) {
  constexpr std::int64_t kWindow = kRate / 200;
  double quietest = 1.0;
  for (std::int64_t join : {kCuts[1], kCuts[2]}) {
    for (std::int64_t start = join - 4 * kWindow; start < join + 4 * kWindow; start += kWindow / 2) {
      if (start < 0 || start + kWindow > rendered.frames()) continue;
      const std::span window(rendered.stereo.data() + 2 * start, 2 * kWindow);
      quietest = std::min({quietest, ChannelRms(window, 0), ChannelRms(window, 1)});
    }
  }
  return quietest;
}

constexpr double kToneRms = 0.5 / std::numbers::sqrt2;

TEST(GaplessRender, LosslessPartsRenderIntoTheRecordingSampleForSample) {
  const auto whole = EncodedFixture("whole.flac", std::string(kSignal) + " -c:a flac");
  const auto parts = Parts("flac", "-c:a flac");
  ASSERT_FALSE(whole.empty());
  ASSERT_EQ(parts.size(), 3u);

  const Rendered original = Render({whole.string()});
  const Rendered joined = Render(parts);
  EXPECT_EQ(joined.format.sampleRate, kRate);
  ASSERT_EQ(original.frames(), kTotalFrames);
  ASSERT_EQ(joined.frames(), kTotalFrames);
  std::int64_t differing = 0;
  for (std::size_t i = 0; i < joined.stereo.size(); ++i) differing += joined.stereo[i] != original.stereo[i];
  EXPECT_EQ(differing, 0);
}

// Each codec's own delay and padding (LAME's header, MP4's priming and edit
// list, Opus's pre-skip, the exact end of an Ogg stream) are taken off, so
// the parts keep the recording's length and meet without a dip in level.
// FFmpeg itself decodes the Vorbis and LAME parts made here up to 128 and 16
// samples long or short: the tolerances for those two.
TEST(GaplessRender, LossyPartsKeepTheRecordingsLengthAndLevel) {
  struct Codec {
    std::string_view extension, options;
    std::int64_t lengthTolerance;
  };
  for (const Codec& codec : {Codec{"mp3", "-c:a libmp3lame -b:a 192k", 16}, Codec{"ogg", "-c:a libvorbis -q:a 6", 3 * 128},
                             Codec{"opus", "-c:a libopus -b:a 160k", 1},
                             Codec{"m4a", "-c:a aac -b:a 192k -movie_timescale 48000", 1}}) {
    SCOPED_TRACE(codec.extension);
    const auto parts = Parts(codec.extension, codec.options);
    if (parts.empty()) {
      ADD_FAILURE() << "ffmpeg cannot encode " << codec.options;
      continue;
    }
    const Rendered joined = Render(parts);
    EXPECT_TRUE(joined.outcome.unplayed.empty());
    EXPECT_NEAR(joined.frames(), kTotalFrames, codec.lengthTolerance);
    EXPECT_GT(QuietestAroundJoins(joined), 0.7 * kToneRms);
  }
}

// The check above does see a gap: without gapless play, each song opens
// only after the one before has been heard to its end.
TEST(GaplessRender, WithoutGaplessPlayTheJoinsFallSilent) {
  const auto parts = Parts("flac", "-c:a flac");
  ASSERT_EQ(parts.size(), 3u);
  const Rendered joined = Render(parts, false);
  EXPECT_GT(joined.frames(), kTotalFrames);
  EXPECT_LT(QuietestAroundJoins(joined), 0.1 * kToneRms);
}

// A 44.1 kHz song followed by a 48 kHz one: the second is converted to the
// running output's rate and follows without silence.
TEST(GaplessRender, ASongAtAnotherRateFollowsWithoutSilence) {
  const auto first = EncodedFixture("first-44k.flac", "-f lavfi -i sine=f=440:r=44100:d=0.5 -ac 2 -c:a flac");
  const auto second = EncodedFixture("second-48k.flac", "-f lavfi -i sine=f=440:r=48000:d=0.5 -ac 2 -c:a flac");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const Rendered joined = Render({first.string(), second.string()});
  EXPECT_EQ(joined.format.sampleRate, 44100);
  EXPECT_NEAR(joined.frames(), 44100, 2);
  // A 440 Hz tone is near zero for a single sample at a time; silence lasts.
  std::int64_t quietRun = 0, longestQuietRun = 0;
  for (std::int64_t i = 0; i < joined.frames(); ++i) {
    quietRun = std::abs(joined.stereo[2 * i]) < 1e-3f ? quietRun + 1 : 0;
    longestQuietRun = std::max(longestQuietRun, quietRun);
  }
  EXPECT_LT(longestQuietRun, 4);
}

TEST(GaplessRender, FilesThatDoNotOpenAreSkippedAndReported) {
  const auto parts = Parts("flac", "-c:a flac");
  ASSERT_EQ(parts.size(), 3u);
  const Rendered joined = Render({"/nonexistent/a.flac", parts[0], "/nonexistent/b.flac", parts[1], parts[2]});
  EXPECT_EQ(joined.outcome.unplayed, (std::vector<std::string>{"/nonexistent/a.flac", "/nonexistent/b.flac"}));
  EXPECT_EQ(joined.frames(), kTotalFrames);
  EXPECT_FALSE(Render({"/nonexistent/a.flac"}).outcome.rendered);
}

}  // namespace
}  // namespace tavio::test
