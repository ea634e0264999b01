// tavio-tool play FILE [--seconds N] [--eq BAND=GAIN ...] [--null]: plays a
// file or an http(s) address through the engine, with the player's fifteen
// equalizer bands, printing position and length once a second, so the engine
// can be heard and checked by hand.

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "effects/EqualizerBands.h"
#include "playback/AudioEngine.h"
#include "base/DurationFormat.h"
#include "playback/MediaSource.h"
#include "tool/Command.h"

namespace tavio::tool {

namespace {
int RunPlay(Args args);
}  // namespace

extern const Command kPlayCommand{
    "play", "FILE|URL [--seconds N] [--eq BAND=GAIN ...] [--null]  (BAND: 1-15 or its centre in Hz, GAIN: dB)",
    RunPlay};

namespace {
// "BAND=GAIN" to a band index 0-14 and a gain; false when malformed.
bool ParseBand(std::string_view text, std::size_t& band, float& gain) {
  // The key is parsed as a float so that both a band position and a fractional centre frequency
  // can be given; gains outside ±15 dB are rejected.
  const std::size_t equals = text.find('=');
  float key = 0;
  if (equals == std::string_view::npos || !ParseNumber(text.substr(0, equals), key) ||
      !ParseNumber(text.substr(equals + 1), gain) || gain < -15 || gain > 15) {
    return false;
  }
  // A whole number 1-15 is taken as a position first, so a centre in that range cannot be named
  // that way; any other key must equal a centre exactly, else false.
  if (key >= 1 && key <= 15 && key == static_cast<int>(key)) {
    band = static_cast<std::size_t>(key) - 1;
    return true;
  }
  for (band = 0; band < kBands.size(); ++band) {
    if (kBands[band].centre == key) return true;
  }
  return false;
}

// A negative byte count shows as --:--; otherwise the bytes are converted to whole seconds and
// formatted.
std::string Clock(AudioEngine& engine, StreamHandle stream, std::int64_t bytes) {
  return bytes < 0 ? "--:--" : FormatDuration(WholeSeconds(engine.BytesToSeconds(stream, bytes)));
}
int RunPlay(Args args) {
  std::string source;
  // Negative means no time limit; --seconds accepts only values of 0 or more.
  double seconds = -1;
  bool null = false;
  std::array<float, kEqualizerBands> gains{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::size_t band = 0;
    if (arg == "--null") {
      null = true;
    } else if (arg == "--seconds" && i + 1 < args.size() && ParseNumber(args[i + 1], seconds) && seconds >= 0) {
      ++i;
    } else if (arg == "--eq" && i + 1 < args.size() && ParseBand(args[i + 1], band, gains[band])) {
      ++i;
    } else if (source.empty() && !arg.starts_with("--")) {
      source = arg;
    } else {
      return UsageError(kPlayCommand);
    }
  }
  if (source.empty()) return UsageError(kPlayCommand);

  AudioEngine engine;
  engine.Init(null ? 0 : -1);
  const StreamHandle stream =
      IsStreamAddress(source) ? engine.CreateStream("", {}, source) : engine.CreateStream(source);
  if (stream == 0) {
    std::fprintf(stderr, "tavio-tool: cannot play %s\n", source.c_str());
    return 1;
  }
  // One equalizer effect is added for every entry of gains, including those left at 0 dB, each at
  // its band's centre with the shared bandwidth.
  for (std::size_t band = 0; band < gains.size(); ++band) {
    const EffectHandle effect = engine.AddEqualizerEffect(stream, 1);
    engine.SetEqualizerParameters(effect, {kBands[band].centre, kBandwidthSemitones, gains[band]});
  }
  std::printf("output: %.*s\n", static_cast<int>(engine.OutputName().size()), engine.OutputName().data());
  engine.Play(stream);
  const auto start = std::chrono::steady_clock::now();
  for (int tick = 1;; ++tick) {
    // Sleeping until start plus whole ticks keeps the prints on one-second marks, without drift
    // from the time printing takes.
    std::this_thread::sleep_until(start + std::chrono::seconds(tick));
    // done is decided before printing so the last line still shows the final position; the limit
    // is checked against elapsed time, so --seconds 0 stops after the first tick.
    const bool done = engine.IsActive(stream) == AudioEngine::kStopped ||
                      (seconds >= 0 && std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(seconds));
    std::printf("%s / %s\n", Clock(engine, stream, engine.GetPosition(stream)).c_str(),
                Clock(engine, stream, engine.GetLength(stream)).c_str());
    std::fflush(stdout);
    if (done) break;
  }
  engine.FreeStream(stream);
  return 0;
}
}  // namespace

}  // namespace tavio::tool
