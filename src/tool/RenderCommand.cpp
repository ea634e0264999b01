// tavio-tool render FILE... -o OUT.wav [--replaygain off|track|album]
// [--preamp DB] [--no-gapless]: plays the files one after another through the
// player's engine and its queueing into a WAV file of 32-bit float samples at
// the first file's rate and channels, so a join between songs can be looked
// at sample by sample. ReplayGain levels each file as the player does (by
// track unless told otherwise, with clipping prevention); --preamp is the
// pre-amplification of tagged and untagged files alike.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "config/PlaybackSettings.h"
#include "playback/SequenceRender.h"
#include "replaygain/ReplayGain.h"
#include "tags/TagFacade.h"
#include "tool/Command.h"
#include "tool/FloatWavFile.h"

namespace tavio::tool {

namespace {
int RunRender(Args args);
}  // namespace

extern const Command kRenderCommand{
    "render", "FILE... -o OUT.wav [--replaygain off|track|album] [--preamp DB] [--no-gapless]", RunRender};

namespace {

bool ParseMode(std::string_view text, ReplayGainMode& mode) {
  if (text == "off") mode = ReplayGainMode::Off;
  else if (text == "track") mode = ReplayGainMode::Track;
  else if (text == "album") mode = ReplayGainMode::Album;
  else return false;
  return true;
}

float GainOf(const std::string& file, const ReplayGainSettings& settings) {
  TagInfo tags;
  ReadTagsForFile(file, tags);  // an untagged file is levelled as one
  return ReplayGainFactor(tags.ReplayGain, settings);
}

int RunRender(Args args) {
  SequenceRequest request;
  std::string output;
  ReplayGainSettings replayGain;
  double preamp = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-o" && i + 1 < args.size() && output.empty()) {
      output = args[++i];
    } else if (arg == "--replaygain" && i + 1 < args.size() && ParseMode(args[i + 1], replayGain.mode)) {
      ++i;
    } else if (arg == "--preamp" && i + 1 < args.size() && ParseNumber(args[i + 1], preamp) &&
               std::abs(preamp) <= kMaxPreampDecibels) {
      ++i;
    } else if (arg == "--no-gapless") {
      request.gapless = false;
    } else if (!arg.starts_with("-")) {
      request.files.emplace_back(arg);
    } else {
      return UsageError(kRenderCommand);
    }
  }
  if (request.files.empty() || output.empty()) return UsageError(kRenderCommand);
  replayGain.preampTagged = replayGain.preampUntagged = preamp;
  request.gainOf = [&](const std::string& file) { return GainOf(file, replayGain); };

  std::optional<FloatWavFile> wav;
  int channels = 2;
  const SequenceOutcome outcome = RenderSequence(
      request,
      [&](SequenceFormat format) {
        // The engine mixes in stereo: a mono first file is written as its one channel.
        channels = format.channels == 1 ? 1 : 2;
        if (format.channels > 2) std::fprintf(stderr, "tavio-tool: %d channels are written as stereo\n", format.channels);
        wav.emplace(output, format.sampleRate, channels);
      },
      [&](std::span<const float> stereo) {
        if (channels == 2) {
          wav->Append(stereo);
          return;
        }
        std::vector<float> left(stereo.size() / 2);
        for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        wav->Append(left);
      });
  for (const std::string& file : outcome.unplayed) std::fprintf(stderr, "tavio-tool: cannot play %s\n", file.c_str());
  if (!outcome.rendered) return 1;
  if (!wav->Finish()) {
    std::fprintf(stderr, "tavio-tool: cannot write %s\n", output.c_str());
    return 1;
  }
  return outcome.unplayed.empty() ? 0 : 1;
}

}  // namespace

}  // namespace tavio::tool
