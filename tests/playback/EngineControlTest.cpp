// The control calls of the engine as the player controller relies on them:
// pause and resume, seeking, volume, failures on invalid handles, refused
// addresses, bad files, and freeing streams at any moment.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

#include "AudioFixtures.h"
#include "base/FileIo.h"
#include "playback/MediaDecoder.h"
#include "support/Fifo.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// Positions and lengths are in bytes of output frames: two channels of two bytes each.
constexpr std::int64_t kFrameBytes = 4;  // stereo, 16-bit

// Truncates to whole frames before scaling, so results are always multiples of kFrameBytes; 0.9 s
// gives 39690 frames and 158760 bytes.
std::int64_t SecondsToBytes(double seconds) { return static_cast<std::int64_t>(seconds * 44100) * kFrameBytes; }

TEST(AudioEngine, PauseHoldsThePositionAndResumeContinuesFromIt) {
  const std::string wav = test::WavBytes(test::Sine(3, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(10));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", wav);
  ASSERT_TRUE(engine.Play(stream));
  // The clock runs at ten times real time, so the 3 s tone takes about 0.3 s of wall time.
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(stream) > SecondsToBytes(0.5); }));

  ASSERT_TRUE(engine.Pause(stream));
  EXPECT_EQ(engine.IsActive(stream), AudioEngine::kPaused);
  // What the device still held plays out; then the position stands still.
  std::int64_t paused = -1;
  // Two readings 20 ms apart that agree show that the audio already handed to the output has
  // played out.
  ASSERT_TRUE(test::WaitFor([&] {
    const std::int64_t before = engine.GetPosition(stream);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    paused = engine.GetPosition(stream);
    return paused == before;
  }));
  // The held position is well short of the 3 s end, so the pause took hold before the stream ran
  // out.
  EXPECT_LT(paused, SecondsToBytes(2));

  // restart=false resumes at the held position instead of rewinding.
  ASSERT_TRUE(engine.Play(stream, /*restart=*/false));
  EXPECT_EQ(engine.IsActive(stream), AudioEngine::kPlaying);
  const std::int64_t resumed = engine.GetPosition(stream);
  EXPECT_GE(resumed, paused);
  // Right after resuming, the position lies within a quarter second of where it stood.
  EXPECT_LT(resumed, paused + SecondsToBytes(0.25));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  // A stream that played to its end reports its full length as its position.
  EXPECT_EQ(engine.GetPosition(stream), engine.GetLength(stream));
}

TEST(AudioEngine, PlayRestartsAFinishedOrStoppedStreamFromTheBeginning) {
  const std::string wav = test::WavBytes(test::Sine(0.5, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", wav);
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  // Pause fails on a stream that has already stopped.
  EXPECT_FALSE(engine.Pause(stream));

  // Play with its default restart begins a finished stream again from near zero.
  ASSERT_TRUE(engine.Play(stream));
  EXPECT_LT(engine.GetPosition(stream), SecondsToBytes(0.1));
  EXPECT_EQ(engine.IsActive(stream), AudioEngine::kPlaying);
  ASSERT_TRUE(engine.Stop(stream));
  EXPECT_EQ(engine.IsActive(stream), AudioEngine::kStopped);
  // The stopped state holds, and nothing still in the output flips it back to playing.
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
}

// A tone with a silent stretch from 1.0 s to 1.5 s: after seeking to 0.9 s
// the silence must begin 0.1 s into what is played.
struct SeekCase {
  const char* name;
  const char* codec;
  int toleranceFrames;  // one codec frame; exact for PCM and FLAC
};

class SeekLanding : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SeekLanding, SilenceStartsWhereTheTargetSaysWithinOneFrame) {
  const SeekCase& format = GetParam();
  // The filter is single-quoted for the shell, with its commas escaped for ffmpeg's filter syntax;
  // the factor (t<1)+(t>=1.5) silences the tone from 1.0 s to 1.5 s.
  const auto file = test::EncodedFixture(
      std::string("gap.") + format.name,
      std::string("-f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)*(lt(t\\,1)+gte(t\\,1.5)):s=44100:d=3' -ac 2 -c:a ") +
          format.codec);
  ASSERT_FALSE(file.empty());
  test::OutputCapture capture;
  AudioEngine engine(test::FastNullOutput(20, &capture));
  engine.Init();
  const StreamHandle stream = engine.CreateStream(file.string());
  // The seek happens before playing, and the position reads back exactly the target in bytes even
  // for lossy codecs.
  ASSERT_TRUE(engine.SetPosition(stream, SecondsToBytes(0.9)));
  EXPECT_EQ(engine.GetPosition(stream), SecondsToBytes(0.9));
  ASSERT_TRUE(engine.Play(stream, /*restart=*/false));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));

  const std::vector<float> out = capture.Samples();
  const std::size_t frames = out.size() / 2;
  std::size_t start = 0;
  while (start < frames && std::abs(out[2 * start]) < 0.05f) ++start;
  std::size_t gap = start;
  // Walks on until 64 quiet samples in a row, so gap ends just past them.
  for (std::size_t quiet = 0; gap < frames && quiet < 64; ++gap) quiet = std::abs(out[2 * gap]) < 0.01f ? quiet + 1 : 0;
  // Counts the frames of tone played before the silence began; a landing at 0.9 s gives 0.1 ×
  // 44100 = 4410.
  const double landed = double(gap - 64 - start);
  EXPECT_NEAR(landed, 0.1 * 44100, format.toleranceFrames + 4);  // + the tone's first zero crossing
}

INSTANTIATE_TEST_SUITE_P(Formats, SeekLanding,
                         ::testing::Values(SeekCase{"wav", "pcm_s16le", 0}, SeekCase{"flac", "flac", 0},
                                           SeekCase{"mp3", "libmp3lame", 1152}, SeekCase{"ogg", "libvorbis", 2048},
                                           SeekCase{"m4a", "aac", 1024}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(AudioEngine, SetPositionOutsideTheStreamIsRefused) {
  const std::string wav = test::WavBytes(test::Sine(1, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", wav);
  EXPECT_FALSE(engine.SetPosition(stream, -4));
  // One frame past the end is refused while the end itself is accepted, so the valid range is 0 to
  // the length inclusive.
  EXPECT_FALSE(engine.SetPosition(stream, engine.GetLength(stream) + kFrameBytes));
  EXPECT_TRUE(engine.SetPosition(stream, engine.GetLength(stream)));
}

TEST(AudioEngine, VolumeScalesTheSamples) {
  const std::string wav = test::WavBytes(test::Sine(0.5, 440, 0.5), 44100, 2);
  test::OutputCapture capture;
  AudioEngine engine(test::FastNullOutput(20, &capture));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", wav);
  ASSERT_TRUE(engine.SetVolume(stream, 25));
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  float peak = 0;
  for (float sample : capture.Samples()) peak = std::max(peak, std::abs(sample));
  // Volume is a linear percentage: 25 applied to a sine peaking at 0.5 gives 0.125.
  EXPECT_NEAR(peak, 0.125, 0.002);
  // A NaN value and an unknown attribute number are both refused.
  EXPECT_FALSE(engine.SetAttribute(stream, AudioEngine::kVolumeAttribute, std::nanf("")));
  EXPECT_FALSE(engine.SetAttribute(stream, 99, 1.0f));
}

TEST(AudioEngine, InvalidAndFreedHandlesFailAsCallersExpect) {
  const std::string wav = test::WavBytes(test::Sine(0.2, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const StreamHandle freed = engine.CreateStream("", wav);
  ASSERT_NE(freed, 0u);
  const EffectHandle effect = engine.AddEqualizerEffect(freed, 1);
  ASSERT_TRUE(engine.FreeStream(freed));
  // An effect's handle stops working once its stream is freed.
  EXPECT_FALSE(engine.SetEqualizerParameters(effect, {1000, 12, 6}));
  // Zero, a freed handle and a handle never issued must all fail the same way.
  for (StreamHandle stream : {StreamHandle{0}, freed, StreamHandle{0x7fffffff}}) {
    SCOPED_TRACE(stream);
    EXPECT_EQ(engine.GetPosition(stream), -1);
    EXPECT_EQ(engine.GetLength(stream), -1);
    EXPECT_EQ(engine.IsActive(stream), AudioEngine::kStopped);
    EXPECT_LT(engine.BytesToSeconds(stream, 4), 0);
    EXPECT_FALSE(engine.Play(stream));
    EXPECT_FALSE(engine.Pause(stream));
    EXPECT_FALSE(engine.Stop(stream));
    EXPECT_FALSE(engine.SetPosition(stream, 0));
    EXPECT_FALSE(engine.SetVolume(stream, 50));
    EXPECT_EQ(engine.AddEqualizerEffect(stream, 1), 0u);
    std::vector<float> fft(512);
    // The invalid handle makes the data request return -1 rather than fill the buffer.
    EXPECT_EQ(engine.GetData(stream, fft, AudioEngine::kFft512), -1);
    EXPECT_FALSE(engine.FreeStream(stream));
  }
}

TEST(AudioEngine, PlayNeedsInitButOpeningDoesNot) {
  const std::string wav = test::WavBytes(test::Sine(0.2, 440, 0.5), 44100, 2);
  AudioEngine engine;
  const StreamHandle stream = engine.CreateStream("", wav);
  ASSERT_NE(stream, 0u);
  // 0.2 s is 8820 frames, or 35280 bytes, and the length is known without Init.
  EXPECT_EQ(engine.GetLength(stream), SecondsToBytes(0.2));
  // Play needs the output that Init opens.
  EXPECT_FALSE(engine.Play(stream));
}

// The player's start: streams are created and played before the sound
// device opens, and start when it does.
TEST(AudioEngine, StreamsPlayedBeforeTheOutputOpensStartWithIt) {
  const std::string wav = test::WavBytes(test::Sine(0.5, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(10));
  ASSERT_TRUE(engine.InitLater());
  // InitLater already fixed the rate, so a later Init is refused.
  EXPECT_FALSE(engine.Init()) << "the rate is taken";
  EXPECT_EQ(engine.OutputName(), "");
  const StreamHandle first = engine.CreateStream("", wav);
  const StreamHandle freed = engine.CreateStream("", wav);
  const StreamHandle next = engine.CreateStream("", wav);
  ASSERT_TRUE(engine.Play(first));
  ASSERT_TRUE(engine.Play(freed));
  // A stream that was played and then freed before the device opens must leave the others
  // undisturbed.
  ASSERT_TRUE(engine.FreeStream(freed));
  // next is queued to follow first once first ends.
  ASSERT_TRUE(engine.QueueNext(first, next));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a second of audio at this speed
  // Without a device the stream does not advance, yet it counts as playing.
  EXPECT_EQ(engine.GetPosition(first), 0) << "nothing plays without a device";
  EXPECT_EQ(engine.IsActive(first), AudioEngine::kPlaying);

  engine.OpenOutput();
  EXPECT_EQ(engine.OutputName(), "null");
  // Both streams run through once the output opens, next only after first, so first's position
  // already equals its length.
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(next) == engine.GetLength(next); }));
  EXPECT_EQ(engine.GetPosition(first), engine.GetLength(first));
  EXPECT_EQ(engine.IsActive(next), AudioEngine::kStopped);
}

TEST(AudioEngine, OnlyHttpAndHttpsAddressesOpen) {
  test::TempDir dir;
  const auto file = dir.write("tone.wav", test::WavBytes(test::Sine(0.2, 440, 0.5), 44100, 2));
  AudioEngine engine;
  // All of these are rejected: file addresses in either case, a bare path, protocol prefixes
  // ffmpeg knows, ftp, an address with no host and one that carries a line break.
  for (const std::string& url : std::vector<std::string>{"file:" + file.string(), "FILE:" + file.string(), file.string(), "pipe:0",
                                "concat:" + file.string() + "|" + file.string(), "subfile:" + file.string(),
                                "ftp://127.0.0.1/a.mp3", "http://", "http://127.0.0.1:1/a\r\nX: y"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(engine.CreateStream("", {}, url), 0u);
  }
  // An address given where a path belongs is not a file.
  EXPECT_EQ(engine.CreateStream("http://127.0.0.1:1/a.mp3"), 0u);
  EXPECT_EQ(engine.CreateStream(""), 0u);
}

TEST(AudioEngine, PathsAreNeverTakenForProtocols) {
  test::TempDir dir;
  const std::string wav = test::WavBytes(test::Sine(0.2, 440, 0.5), 44100, 2);
  // A file name built from protocol-like prefixes and shell characters still opens as an ordinary
  // file.
  const auto odd = dir.write("concat:pipe:0|x?.wav", wav);
  AudioEngine engine;
  const StreamHandle stream = engine.CreateStream(odd.string());
  EXPECT_NE(stream, 0u);
  EXPECT_EQ(engine.GetLength(stream), SecondsToBytes(0.2));
}

TEST(AudioEngine, OffsetSkipsLeadingBytes) {
  const std::string wav = test::WavBytes(test::Sine(0.2, 440, 0.5), 44100, 2);
  test::TempDir dir;
  const auto file = dir.write("padded.bin", std::string(1000, 'x') + wav);
  AudioEngine engine;
  // The fourth argument skips that many leading bytes, in a file or in memory, before the WAV is
  // read.
  EXPECT_EQ(engine.GetLength(engine.CreateStream(file.string(), {}, {}, 1000)), SecondsToBytes(0.2));
  EXPECT_EQ(engine.GetLength(engine.CreateStream("", std::string(7, 'x') + wav, {}, 7)), SecondsToBytes(0.2));
  // An offset equal to the whole size leaves nothing to read, and a negative offset is refused.
  EXPECT_EQ(engine.CreateStream("", wav, {}, static_cast<std::int64_t>(wav.size())), 0u);
  EXPECT_EQ(engine.CreateStream(file.string(), {}, {}, -1), 0u);
}

TEST(AudioEngine, BadFilesGiveNoStreamOrEndEarly) {
  const auto mp3 = test::EncodedFixture("tone.mp3", "-f lavfi -i sine=f=440:d=2:r=44100 -ac 2 -c:a libmp3lame");
  ASSERT_FALSE(mp3.empty());
  const std::string good = ReadWholeFile(mp3).value_or("");
  // Fixed seeds keep the noise and the damage the same on every run.
  std::mt19937 random(7);
  std::string noise(64 * 1024, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  std::string damaged = good;
  // Every 97th byte from a third of the way in is overwritten.
  for (std::size_t i = good.size() / 3; i < good.size(); i += 97) damaged[i] = static_cast<char>(random());

  test::TempDir dir;
  struct BadFile {
    const char* name;
    std::string bytes;
  };
  for (const BadFile& bad : {BadFile{"empty.mp3", ""}, BadFile{"noise.mp3", noise},
                             BadFile{"truncated.mp3", good.substr(0, good.size() / 2)},
                             BadFile{"header-only.mp3", good.substr(0, 200)}, BadFile{"damaged.mp3", damaged},
                             BadFile{"mislabelled.wav", good},
                             BadFile{"wav-header.mp3", std::string("RIFF\xff\xff\xff\x7fWAVEfmt ")}}) {
    SCOPED_TRACE(bad.name);
    AudioEngine engine(test::FastNullOutput(40));
    engine.Init();
    const StreamHandle stream = engine.CreateStream(dir.write(bad.name, bad.bytes).string());
    // Refusing a bad file is an accepted outcome; only streams that open are played.
    if (stream == 0) continue;
    ASSERT_TRUE(engine.Play(stream));
    ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
    EXPECT_EQ(engine.GetPosition(stream), engine.GetLength(stream));
    // A stream that opens must play to its end and claim no more than the 2 s tone plus a margin.
    EXPECT_LE(engine.BytesToSeconds(stream, engine.GetLength(stream)), 2.1);
  }
}

TEST(AudioEngine, AFifoOrADeviceAtTheSongsPathGivesNoStreamWithoutWaiting) {
  test::TempDir dir;
  const std::filesystem::path fifo = test::MakeFifo(dir / "song.mp3");
  AudioEngine engine(test::FastNullOutput(10));
  // Starts nonzero, so a 0 afterwards shows that the call returned a refusal.
  StreamHandle stream = 1;
  EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] { stream = engine.CreateStream(fifo.string()); }));
  EXPECT_EQ(stream, 0u);
  std::unique_ptr<MediaDecoder> decoder;
  EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] {
    decoder = MediaDecoder::Open({MediaSource::Kind::File, fifo.string(), {}}, 0);
  }));
  EXPECT_EQ(decoder, nullptr);
  // A character device at the path is refused as well.
  EXPECT_EQ(engine.CreateStream("/dev/zero"), 0u);
}

// An RF64 header may claim 2^61 frames and more; the length in bytes once
// overflowed 64 bits. Lengths saturate instead, and the real end still counts.
TEST(AudioEngine, AbsurdContainerDurationsSaturate) {
  const std::string wav = test::WavBytes(test::Sine(0.2, 440, 0.5), 44100, 2);
  const std::size_t fmtAt = wav.find("fmt ");
  const std::size_t dataAt = wav.find("data");
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u64 = [](std::uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
  // The ds64 chunk holds three 64-bit sizes and a 32-bit table length, 28 bytes in all; the 32-bit
  // RIFF and data sizes are set to 0xFFFFFFFF so the ds64 values apply.
  const std::string rf64 = "RF64" + u32(0xFFFFFFFF) + "WAVE" +                        //
                           "ds64" + u32(28) + u64(0) + u64(std::uint64_t{1} << 62) +  // RIFF and data sizes
                           u64(std::uint64_t{3} << 60) + u32(0) +                     // frames, table length
                           wav.substr(fmtAt, dataAt - fmtAt) + "data" + u32(0xFFFFFFFF) + wav.substr(dataAt + 8);
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", rf64);
  ASSERT_NE(stream, 0u);
  // The claimed 3·2^60 frames give a positive length of over a billion seconds rather than a
  // wrapped value.
  EXPECT_GT(engine.GetLength(stream), 0);
  EXPECT_GT(engine.BytesToSeconds(stream, engine.GetLength(stream)), 1e9);
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  // Once the stream has played to its real end, the length becomes the 0.2 s the data actually
  // holds.
  EXPECT_EQ(engine.GetLength(stream), SecondsToBytes(0.2));
}

TEST(AudioEngine, AbsurdSampleRatesAndChannelCountsAreRefused) {
  // Both found by fuzzing: a WAV claiming 117 MHz took minutes to resample,
  // one claiming 65527 channels crashed when seeked.
  struct Header {
    std::size_t offset;
    std::string bytes;
  };
  // These offsets point into the 44-byte header from WavBytes: 22 holds the channel count and 24
  // the sample rate.
  for (const Header& damage : {Header{24, std::string("\x40\x1F\x00\x07", 4)},   // 117,448,512 Hz
                               Header{22, std::string("\xF7\xFF", 2)}}) {         // 65527 channels
    std::string wav = test::WavBytes(test::Sine(0.1, 440, 0.5), 44100, 2);
    wav.replace(damage.offset, damage.bytes.size(), damage.bytes);
    AudioEngine engine;
    EXPECT_EQ(engine.CreateStream("", wav), 0u) << damage.offset;
  }
}

TEST(AudioEngine, FreeingAStreamWhileItPlaysIsSafe) {
  const std::string wav = test::WavBytes(test::Sine(2, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(4));
  engine.Init();
  const StreamHandle first = engine.CreateStream("", wav);
  const StreamHandle second = engine.CreateStream("", wav);
  ASSERT_TRUE(engine.Play(first));
  ASSERT_TRUE(engine.Play(second));
  engine.AddEqualizerEffect(first, 1);
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(first) > 0; }));
  // The stream is freed while playing and while carrying an equalizer, after its position has
  // started moving.
  EXPECT_TRUE(engine.FreeStream(first));
  EXPECT_EQ(engine.GetPosition(first), -1);
  // The other stream keeps playing, unaffected.
  EXPECT_EQ(engine.IsActive(second), AudioEngine::kPlaying);
  // The engine frees the rest itself when it goes.
}

TEST(AudioEngine, ThousandCreatePlayFreeCyclesLeaveNothingBehind) {
  const std::string wav = test::WavBytes(test::Sine(0.05, 440, 0.5), 44100, 2);
  AudioEngine engine(test::FastNullOutput(50));
  engine.Init();
  for (int i = 0; i < 1000; ++i) {
    const StreamHandle stream = engine.CreateStream("", wav);
    ASSERT_NE(stream, 0u);
    // Each cycle adds an effect and frees the stream while it plays.
    engine.AddEqualizerEffect(stream, 1);
    ASSERT_TRUE(engine.Play(stream));
    ASSERT_TRUE(engine.FreeStream(stream));
  }
  // LeakSanitizer, which the test suite runs under, reports anything left.
}

TEST(AudioEngine, PluginsAreListedOnly) {
  test::TempDir dir;
  const auto plugin = dir.write("bass_fx.dll", "MZ");
  AudioEngine engine;
  // The engine only records the path: any existing file is accepted, whatever its contents.
  EXPECT_NE(engine.LoadPlugin(plugin.string()), 0u);
  EXPECT_EQ(engine.LoadPlugin((dir / "missing.dll").string()), 0u);
  // A missing file and a directory are refused and left off the list.
  EXPECT_EQ(engine.LoadPlugin(dir.path().string()), 0u);
  EXPECT_EQ(engine.LoadedPlugins(), std::vector<std::string>{plugin.string()});
}

}  // namespace
}  // namespace tavio
