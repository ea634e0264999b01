// The equalizer without its window: gains of slider positions, the presets,
// band moves, the switch, reset, and the gains every new stream starts with.

#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "effects/EqualizerEffects.h"
#include "effects/EqualizerState.h"
#include "support/FakePlaybackEngine.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// Gain falls 0.1 dB per position from +15 at 0 through 0 at 150 to -15 at 300, and is clamped
// outside that range. Examples: 108 gives 4.2 and 272 gives -12.2. WholeGain cuts toward zero, so
// 4.2 becomes 4, -12.2 becomes -12, and ±0.1 becomes 0.
TEST(EqualizerBands, GainOfPositionIsCutTowardsZero) {
  struct Case {
    int position;
    float gain;
    int whole;
  };
  for (const Case& c :
       {Case{0, 15, 15}, Case{150, 0, 0}, Case{300, -15, -15}, Case{108, 4.2f, 4}, Case{272, -12.2f, -12},
        Case{30, 12, 12}, Case{149, 0.1f, 0}, Case{151, -0.1f, 0}, Case{-40, 15, 15}, Case{999, -15, -15}}) {
    SCOPED_TRACE(c.position);
    EXPECT_FLOAT_EQ(GainOfPosition(c.position), c.gain);
    EXPECT_EQ(WholeGain(GainOfPosition(c.position)), c.whole);
  }
}

TEST(EqualizerBands, PresetFollowsOnlyBandsSevenToTwelve) {
  struct Case {
    std::array<int, 6> middle;
    std::string_view caption;
  };
  // The last case differs from classical by one position in band 12 (172 instead of 173) and gets
  // the custom caption, so a match must be exact.
  for (const Case& c :
       {Case{{150, 150, 150, 150, 150, 150}, "音效：默认"}, Case{{108, 213, 179, 182, 142, 173}, "音效：古典"},
        Case{{191, 83, 155, 92, 207, 117}, "音效：摇滚"}, Case{{126, 173, 132, 108, 126, 89}, "音效：流行"},
        Case{{136, 188, 123, 105, 83, 108}, "音效：金属"}, Case{{160, 228, 216, 272, 213, 157}, "音效：重低音"},
        Case{{108, 213, 179, 182, 142, 172}, "音效：自定义"}}) {
    SCOPED_TRACE(c.caption);
    std::array<int, kEqualizerBands> positions;
    // 7 matches no preset value, so any wrong index used by DetectPreset shows up as a wrong
    // caption.
    positions.fill(7);  // the other nine bands do not count
    std::copy(c.middle.begin(), c.middle.end(), positions.begin() + 6);
    EXPECT_EQ(DetectPreset(positions), c.caption);
  }
}

class EqualizerStateTest : public ::testing::Test {
 protected:
  // No defaults are seeded here, so each test chooses; StartsOffAndFlatWithoutSettings depends on
  // the settings file being absent.
  EqualizerStateTest() { engine.AddSource("/music/a.mp3", 60); }

  // A new stream with the controller's set-up: fresh effects.
  StreamHandle NewSong() {
    // Imitates the controller's set-up: the effects are attached to this stream, and Band then
    // reads the effects on it.
    const StreamHandle stream = engine.CreateStream("/music/a.mp3");
    effects.AttachEqualizerEffects(engine, stream);
    return stream;
  }
  // The parameters of band's effect on the current stream; gain 0 when it was never set.
  EqualizerParameters Band(int band) const {
    // Bands are numbered from 1, while the handles are indexed from 0.
    const auto* effect = engine.FindEffect(effects.EffectHandles()[band - 1]);
    return effect && effect->parameters ? *effect->parameters : EqualizerParameters{0, 0, 0};
  }
  std::string Stored(std::string_view key) const { return config.ReadSetting(kEqIni, "均衡器", key); }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  test::FakePlaybackEngine engine;
  EqualizerEffects effects;
};

TEST_F(EqualizerStateTest, MovingABandSetsOnlyThatEffect) {
  config.SeedDefaultSettings();
  EqualizerState state(config, engine, effects);
  NewSong();
  state.SwitchEqualizerOn();
  // Position 0 gives +15 on the 20 Hz band; position 108 on band 10 gives 4.2, stored and applied
  // as the whole gain 4.
  state.MoveBand(1, 0);
  state.MoveBand(10, 108);
  EXPECT_EQ(Band(10).centre, 1000);
  EXPECT_EQ(Band(10).bandwidth, 30);
  EXPECT_EQ(Band(10).gain, 4);
  EXPECT_EQ(Band(1).centre, 20);
  EXPECT_EQ(Band(1).gain, 15);
  state.MoveBand(10, 272);
  EXPECT_EQ(Band(10).gain, -12);
  EXPECT_EQ(Band(1).gain, 15) << "the 20 Hz band is untouched";
  EXPECT_EQ(state.Positions()[9], 272);
  EXPECT_EQ(effects.Gains()[9], -12);
}

TEST_F(EqualizerStateTest, SwitchingOffFlattensAndOnRestoresTheGains) {
  config.SeedDefaultSettings();
  EqualizerState state(config, engine, effects);
  NewSong();
  state.SwitchEqualizerOn();
  // While on, 状态 holds the text ending "(关)", and while off the text ending "(开)";
  // StoredCurveIsHeardFromTheFirstSongAfterStart writes the "(关)" text to start switched on.
  EXPECT_EQ(Stored("状态"), "15段均衡器：(关)");
  // Position 50 gives +10 and position 250 gives -10.
  state.MoveBand(3, 50);
  state.MoveBand(12, 250);

  // Switching off zeroes every effect's gain and leaves its centre as it was, but the gains in
  // effects are kept, so switching on again restores +10 and -10.
  state.SwitchEqualizerOff();
  EXPECT_EQ(Stored("状态"), "15段均衡器：(开)");
  for (int band = 1; band <= kEqualizerBands; ++band) {
    EXPECT_EQ(Band(band).gain, 0) << band;
    EXPECT_EQ(Band(band).centre, kBands[band - 1].centre) << band;
  }
  EXPECT_EQ(effects.Gains()[2], 10) << "the gains are kept";

  state.SwitchEqualizerOn();
  EXPECT_EQ(Band(3).gain, 10);
  EXPECT_EQ(Band(12).gain, -10);
  EXPECT_EQ(Band(1).gain, 0);
}

TEST_F(EqualizerStateTest, EveryNewSongStartsWithTheCurrentGainsWhileOn) {
  config.SeedDefaultSettings();
  EqualizerState state(config, engine, effects);
  NewSong();
  state.SwitchEqualizerOn();
  state.MoveBand(10, 30);

  const StreamHandle next = NewSong();
  // The band-10 effect now belongs to the new stream, and it starts with the current +12.
  EXPECT_EQ(engine.FindEffect(effects.EffectHandles()[9])->stream, next);
  EXPECT_EQ(Band(10).gain, 12);
  EXPECT_EQ(Band(10).centre, 1000);

  state.SwitchEqualizerOff();
  NewSong();
  // A song started while off gets only flat effects.
  for (int band = 1; band <= kEqualizerBands; ++band) EXPECT_EQ(Band(band).gain, 0) << band;
}

TEST_F(EqualizerStateTest, StoredCurveIsHeardFromTheFirstSongAfterStart) {
  // What an earlier run left: switched on, 1K at +12 dB, 20 Hz at -15 dB.
  config.SeedDefaultSettings();
  config.WriteSetting(kEqIni, "均衡器", "1K", "30");
  config.WriteSetting(kEqIni, "均衡器", "20", "300");
  config.WriteSetting(kEqIni, "均衡器", "状态", "15段均衡器：(关)");
  // The stored positions are read on construction: 30 gives +12 and 300 gives -15. Band 10 is one
  // of the six preset bands, so no preset matches and the caption is custom.
  EqualizerState state(config, engine, effects);
  EXPECT_TRUE(state.SwitchedOn());
  NewSong();
  EXPECT_EQ(Band(10).gain, 12);
  EXPECT_EQ(Band(1).gain, -15);
  EXPECT_EQ(state.PresetCaption(), "音效：自定义");
}

TEST_F(EqualizerStateTest, StartsOffAndFlatWithoutSettings) {
  // No settings were seeded, so no file exists and the state starts off with every band at 150.
  EqualizerState state(config, engine, effects);
  EXPECT_FALSE(state.SwitchedOn()) << "a missing 状态 means off";
  for (int position : state.Positions()) EXPECT_EQ(position, 150);
  NewSong();
  state.SwitchEqualizerOn();
  for (int band = 1; band <= kEqualizerBands; ++band) EXPECT_EQ(Band(band).gain, 0) << band;
}

TEST_F(EqualizerStateTest, StoredPositionsAreReadAsTheWindowReadsThem) {
  config.SeedDefaultSettings();
  // Keys 32, 50 and 64 are bands 2, 3 and 4; the text is read as an integer and held to the range
  // 0 to 300.
  config.WriteSetting(kEqIni, "均衡器", "32", "");       // empty reads as 0
  config.WriteSetting(kEqIni, "均衡器", "50", "12345");  // beyond the slider
  config.WriteSetting(kEqIni, "均衡器", "64", "-7");
  EqualizerState state(config, engine, effects);
  EXPECT_EQ(state.Positions()[1], 0);
  EXPECT_EQ(state.Positions()[2], 300);
  EXPECT_EQ(state.Positions()[3], 0);
  // The gains are derived on construction even without a stream: 300 gives -15.
  EXPECT_EQ(effects.Gains()[2], -15);
}

TEST_F(EqualizerStateTest, ResetFlattensAndKeepsTheSwitchAndItsKeyInStep) {
  config.SeedDefaultSettings();
  EqualizerState state(config, engine, effects);
  NewSong();
  state.SwitchEqualizerOn();
  for (int band = 1; band <= kEqualizerBands; ++band) {
    // 20 × band runs from 20 up to 300, so every band is off 150 before the reset.
    state.MoveBand(band, 20 * band);
    config.WriteIntSetting(kEqIni, "均衡器", kBands[band - 1].key, 20 * band);
  }

  // Reset writes 150 to every key, flattens both the live effects and the kept gains, and rewrites
  // 状态 to match the switch as it stands.
  state.Reset();
  EXPECT_TRUE(state.SwitchedOn());
  EXPECT_EQ(Stored("状态"), "15段均衡器：(关)") << "the next opening shows it on, as now";
  EXPECT_EQ(state.PresetCaption(), "音效：默认");
  for (int band = 1; band <= kEqualizerBands; ++band) {
    EXPECT_EQ(state.Positions()[band - 1], 150);
    EXPECT_EQ(Stored(kBands[band - 1].key), "150");
    EXPECT_EQ(Band(band).gain, 0);
    EXPECT_EQ(effects.Gains()[band - 1], 0) << "switching on again stays flat";
  }

  state.SwitchEqualizerOff();
  state.Reset();
  EXPECT_EQ(Stored("状态"), "15段均衡器：(开)");
}

TEST_F(EqualizerStateTest, WithoutAStreamOnlyThePositionsChange) {
  config.SeedDefaultSettings();
  EqualizerState state(config, engine, effects);
  state.SwitchEqualizerOn();
  state.MoveBand(5, 0);
  EXPECT_EQ(state.Positions()[4], 0);
  // ApplyBand returns false without a stream, and the engine receives no call at all.
  EXPECT_FALSE(effects.ApplyBand(engine, 5, 15));
  EXPECT_TRUE(engine.Calls().empty());

  // A freed stream's effects refuse; nothing else happens.
  const StreamHandle stream = NewSong();
  engine.FreeStream(stream);
  // A freed stream's effects refuse in the same way, while MoveBand still updates the stored
  // position.
  EXPECT_FALSE(effects.ApplyBand(engine, 5, 15));
  state.MoveBand(5, 10);
  EXPECT_EQ(state.Positions()[4], 10);
}

}  // namespace
}  // namespace tavio
