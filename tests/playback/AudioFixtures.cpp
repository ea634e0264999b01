/*
 * Makes the audio the engine tests play: 16-bit PCM WAV bytes built in memory from float samples,
 * sine samples, and files encoded by the ffmpeg tool and cached in a temporary folder per user and
 * recipe. OutputCapture records, under its mutex, what the null output's tap hands it and drops
 * what the tap withdraws. FastNullOutput wires such a capture into engine options with a sped-up
 * clock. WaitFor polls in real time, and ChannelRms measures one channel of captured stereo.
 */
#include "AudioFixtures.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "base/FileIo.h"

namespace tavio::test {

namespace {
// Writes little-endian, as WAV fields are stored; only the low 16 bits of value are written.
void PutU16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}
void PutU32(std::string& out, unsigned value) {
  PutU16(out, value & 0xffff);
  PutU16(out, value >> 16);
}
}  // namespace

// Writes the 44-byte header of a plain PCM WAV; for example, 4000 mono samples give 8000 data
// bytes and a RIFF size of 8036.
std::string WavBytes(const std::vector<float>& interleaved, int rate, int channels) {
  const auto dataBytes = static_cast<unsigned>(interleaved.size() * 2);
  std::string out = "RIFF";
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<unsigned>(channels));
  PutU32(out, static_cast<unsigned>(rate));
  // The byte rate and the block alignment both assume two bytes per sample.
  PutU32(out, static_cast<unsigned>(rate * channels * 2));
  PutU16(out, static_cast<unsigned>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (float sample : interleaved) {
    // Samples are clamped to -1..1 and scaled by 32767, so -1.0 becomes -32767, which the mask
    // stores as 0x8001.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<unsigned>(value) & 0xffff);
  }
  return out;
}

std::vector<float> Sine(double seconds, double frequency, double amplitude, int rate, int channels) {
  // The frame count is truncated: 225.9 s at 8000 Hz gives 1807200 frames.
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate));
    for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + c] = value;
  }
  return samples;
}

std::filesystem::path EncodedFixture(std::string_view name, std::string_view ffmpegArguments) {
  // Cached by name and recipe, so the test processes of one run share them.
  const std::string recipe(ffmpegArguments);
  // The user id keeps different users' caches apart, and the recipe hash keeps two recipes with
  // the same file name from sharing a file.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tavio-audio-fixtures-" + std::to_string(::getuid()) + "-" +
                       std::to_string(std::hash<std::string>{}(recipe)));
  const auto file = folder / name;
  // A file found by name is taken as finished, since files only appear here through the rename
  // below.
  if (std::filesystem::exists(file)) return file;
  std::filesystem::create_directories(folder);
  // Encoding writes to a name private to this process and renames it into place only on success,
  // so another process never takes a half-written file.
  const auto partial = folder / ("partial-" + std::to_string(::getpid()) + "-" + std::string(name));
  // The recipe reaches the shell unquoted, so the shell reads its own quoting and escapes; only
  // the output path is single-quoted.
  const std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -y " + recipe + " '" + partial.string() +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::filesystem::remove(partial);
    // An empty path tells the caller this ffmpeg could not make the file.
    return {};
  }
  std::filesystem::rename(partial, file);
  return file;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is checked before the first sleep, so one that is already true returns at once;
  // the deadline is checked only after a false answer.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

NullOutput::Tap OutputCapture::Tap() {
  return {[this](std::span<const float> stereo, std::int64_t) {
            std::lock_guard lock(mutex_);
            samples_.insert(samples_.end(), stereo.begin(), stereo.end());
          },
          [this](std::int64_t frames) {
            std::lock_guard lock(mutex_);
            // Withdraws the last frames stereo frames, two samples each, and never more than are
            // held.
            samples_.resize(samples_.size() - std::min(samples_.size(), static_cast<std::size_t>(frames) * 2));
          }};
}

std::vector<float> OutputCapture::Samples() const {
  std::lock_guard lock(mutex_);
  return samples_;
}

EngineOptions FastNullOutput(double speed, OutputCapture* capture) {
  EngineOptions options;
  options.output = EngineOptions::Output::Null;
  options.clock = MakeFastClock(speed);
  if (capture) options.tap = capture->Tap();
  return options;
}

double ChannelRms(std::span<const float> stereo, int channel) {
  double sum = 0;
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return frames ? std::sqrt(sum / frames) : 0;
}

}  // namespace tavio::test
