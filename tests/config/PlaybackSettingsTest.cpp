// The playback settings over a temporary run directory: defaults while the keys
// are missing or unreadable, the stored text of each value, and what a hand
// edit of the file gives.

#include "config/PlaybackSettings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/TextCodec.h"
#include "support/TempDir.h"

namespace tavio {

// Declared in the namespace of ReplayGainSettings so that GoogleTest finds it by
// argument-dependent lookup and prints a failing comparison field by field, with the mode as its
// integer.
void PrintTo(const ReplayGainSettings& settings, std::ostream* out) {
  *out << "mode " << static_cast<int>(settings.mode) << ", " << settings.preampTagged << " / " << settings.preampUntagged
       << " dB, clipping prevention " << settings.preventClipping;
}

namespace {

// Each test gets its own temporary run directory and a ConfigStore over it, with the defaults
// seeded before the test body runs.
class PlaybackSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { settings.SeedDefaultSettings(); }
  // Writes raw text to a playback key, bypassing the clamping and rounding of
  // WriteReplayGainSettings, so a hand edit of the file can be imitated.
  void Store(std::string_view key, std::string_view text) {
    settings.WriteSetting(kConfigIni, kPlaybackSection, key, text);
  }
  std::string Stored(std::string_view key) const { return settings.ReadSetting(kConfigIni, kPlaybackSection, key); }

  // Declared before the store so it is built first and destroyed last, keeping the directory alive
  // for as long as the store uses it.
  test::TempDir run;
  ConfigStore settings{RunDirectory(run.path())};
};

// A first start's settings and those of earlier versions have none of the keys.
TEST_F(PlaybackSettingsTest, MissingKeysGiveTheDefaults) {
  EXPECT_TRUE(ReadGapless(settings));
  // The extra parentheses stop the macro from splitting the braced initializer at its commas.
  EXPECT_EQ(ReadReplayGainSettings(settings), (ReplayGainSettings{ReplayGainMode::Track, 0, 0, true}));
  // Deleting Bin removes the settings file itself, so the reads below must fall back with nothing
  // on disk.
  std::filesystem::remove_all(run / "Bin");
  EXPECT_TRUE(ReadGapless(settings)) << "no settings file at all";
  EXPECT_EQ(ReadReplayGainSettings(settings), ReplayGainSettings{});
}

TEST_F(PlaybackSettingsTest, WrittenValuesReadBackAndAreStoredAsText) {
  WriteGapless(settings, false);
  WriteReplayGainSettings(settings, {ReplayGainMode::Album, -2.5, 6, false});
  EXPECT_FALSE(ReadGapless(settings));
  EXPECT_EQ(ReadReplayGainSettings(settings), (ReplayGainSettings{ReplayGainMode::Album, -2.5, 6, false}));
  EXPECT_NE(run.read("Bin/config/config.ini")
                .find(Utf8ToGb18030("无缝播放=假\r\n回放增益模式=2\r\n有增益信息预放大=-2.5\r\n"
                                    "无增益信息预放大=6\r\n防止削波=假\r\n")),
            std::string::npos)
      << run.read("Bin/config/config.ini");

  WriteGapless(settings, true);
  WriteReplayGainSettings(settings, {ReplayGainMode::Off, 99, -0.04, true});
  EXPECT_TRUE(ReadGapless(settings));
  // 99 is held to 15; -0.04 is written with one decimal as "0", so it reads back as 0.
  EXPECT_EQ(ReadReplayGainSettings(settings), (ReplayGainSettings{ReplayGainMode::Off, 15, 0, true}))
      << "pre-amplifications are held to ±15 dB and stored with one decimal";
  EXPECT_EQ(Stored(kPreampUntaggedKey), "0");
}

TEST_F(PlaybackSettingsTest, HandEditedTexts) {
  struct Case {
    std::string_view mode, tagged, untagged, clipping;
    ReplayGainSettings expected;
  };
  // Traced per case: "-20" is held to -15; "1e3", "nan", "inf" and "4,5" are unreadable and give
  // 0; mode "3" or "track" falls back to Track; "yes" reads as false while an empty text keeps the
  // default true; "-0.25" reads back unrounded.
  const Case cases[] = {
      {"0", " 3.5 ", "-20", "真", {ReplayGainMode::Off, 3.5, -15, true}},
      {"2", "+1", "1e3", "假", {ReplayGainMode::Album, 1, 0, false}},
      {"3", "nan", "4,5", "yes", {ReplayGainMode::Track, 0, 0, false}},
      {"track", "inf", "-0.25", "", {ReplayGainMode::Track, 0, -0.25, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode));
    // All four keys are overwritten in every case, so nothing carries over from the previous one.
    Store(kReplayGainModeKey, c.mode);
    Store(kPreampTaggedKey, c.tagged);
    Store(kPreampUntaggedKey, c.untagged);
    Store(kPreventClippingKey, c.clipping);
    EXPECT_EQ(ReadReplayGainSettings(settings), c.expected);
  }
}

}  // namespace
}  // namespace tavio
