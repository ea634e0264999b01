#pragma once
// Plays files one after another through the engine, as the player does
// (each song queued behind the one before in its last seconds, or, without
// gapless play, opened once the one before has ended), into a sink instead
// of a sound device. The output's clock moves as fast as decoding allows,
// while the songs are queued at the same places of the timeline as in the
// player, so what the sink gets is what a listener would hear: a gap where
// the device would have run dry, none where the songs join.

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tavio {

struct SequenceRequest {
  std::vector<std::string> files;
  bool gapless = true;
  // The levelling gain of a file (linear); 1 for each when not set.
  std::function<float(const std::string& file)> gainOf;
};

struct SequenceFormat {
  int sampleRate = 0;  // the first file's, which the output runs at
  int channels = 0;    // the first file's (the output itself is stereo)
};

struct SequenceOutcome {
  bool rendered = false;              // at least one file played
  std::vector<std::string> unplayed;  // files that did not open
};

// started is told the output format before the first block reaches sink;
// sink gets interleaved stereo blocks on the engine's output thread.
SequenceOutcome RenderSequence(const SequenceRequest& request, const std::function<void(SequenceFormat)>& started,
                               const std::function<void(std::span<const float> stereo)>& sink);

}  // namespace tavio
