/*
 * Tests the equalizer's built-in presets and the user presets kept in the equalizer file. The
 * built-in classical preset sets only bands 7 to 12 over a flat 150, and its caption is detected
 * back from the positions. User presets are saved under a trimmed name, and a second save under
 * the same name replaces the curve in its slot. Empty, multi-line, overlong and built-in names are
 * refused. Presets load in slot order, removal shifts later ones down, and damaged hand-edited
 * entries are skipped or clamped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "effects/EqualizerPresets.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

// A ramp in which every band differs: Curve(30) is 30, 31, … 44, exactly the list expected in the
// stored text below.
BandPositions Curve(int first) {
  BandPositions positions;
  for (int band = 0; band < kEqualizerBands; ++band) positions[band] = first + band;
  return positions;
}

class UserPresetsTest : public ::testing::Test {
 protected:
  void SetUp() override { config.SeedDefaultSettings(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const UserPreset& preset : presets.Load()) names.push_back(preset.name);
    return names;
  }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  // Declared after config, so it is built from an already constructed store.
  UserPresets presets{config};
};

TEST(EqualizerPresets, BuiltInPresetsSetTheMiddleBandsAndLeaveTheOthersFlat) {
  // Index 1 is the classical preset; only indices 6 to 11 differ from 150.
  const MiddleBandPreset& classical = BuiltInPresets()[1];
  EXPECT_EQ(PresetName(classical), "古典");
  const BandPositions positions = PositionsOf(classical);
  EXPECT_THAT(positions, ElementsAre(150, 150, 150, 150, 150, 150, 108, 213, 179, 182, 142, 173, 150, 150, 150));
  EXPECT_EQ(DetectPreset(positions), "音效：古典");
}

TEST_F(UserPresetsTest, SavedPresetsComeBackInOrderAndASecondSaveReplacesTheCurve) {
  EXPECT_TRUE(presets.Load().empty());
  // "  晚上 " is stored trimmed as "晚上", so the third save counts as kReplaced and keeps slot 1
  // rather than adding a slot.
  EXPECT_EQ(presets.Save("  晚上 ", Curve(10)), PresetSave::kSaved);
  EXPECT_EQ(presets.Save("a|b", Curve(20)), PresetSave::kSaved);
  EXPECT_EQ(presets.Save("晚上", Curve(30)), PresetSave::kReplaced);
  // A new UserPresets object reads only what config holds, which shows that the saves reached the
  // file.
  const std::vector<UserPreset> loaded = UserPresets(config).Load();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].name, "晚上");
  EXPECT_EQ(loaded[0].positions, Curve(30));
  // An entry is "name|positions" split at the last bar, so a bar inside a name survives.
  EXPECT_EQ(loaded[1].name, "a|b") << "the last bar ends the name";
  EXPECT_EQ(loaded[1].positions, Curve(20));
  EXPECT_EQ(config.ReadSetting(kEqIni, kUserPresetSection, "1"), "晚上|30,31,32,33,34,35,36,37,38,39,40,41,42,43,44");
}

TEST_F(UserPresetsTest, NamesTheBoxCannotTellApartOrTheFileCannotHoldAreRefused) {
  // " 重低音" is refused only after trimming turns it into a built-in name.
  const std::pair<std::string, PresetSave> cases[] = {
      {"", PresetSave::kInvalidName},          {"   ", PresetSave::kInvalidName},
      {"a\nb", PresetSave::kInvalidName},      {std::string(61, 'x'), PresetSave::kInvalidName},
      {"古典", PresetSave::kBuiltInName},      {"预设", PresetSave::kBuiltInName},
      {" 重低音", PresetSave::kBuiltInName},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(presets.Save(name, Curve(0)), result) << name;
  EXPECT_TRUE(presets.Load().empty());
}

TEST_F(UserPresetsTest, RemovingShiftsTheRestAndDamagedEntriesAreSkipped) {
  presets.Save("one", Curve(1));
  presets.Save("two", Curve(2));
  presets.Save("three", Curve(3));
  // Removing a name that is no longer there returns false and changes nothing.
  EXPECT_TRUE(presets.Remove("one"));
  EXPECT_FALSE(presets.Remove("one"));
  EXPECT_THAT(Names(), ElementsAre("two", "three"));
  // "two" and "three" shift into slots 1 and 2, and slot 3 is cleared.
  EXPECT_EQ(config.ReadSetting(kEqIni, kUserPresetSection, "3"), "") << "the left-over key is emptied";

  // Entries edited by hand: too few or too many positions, no name, text, a name seen before, out of range.
  config.WriteSettings(kEqIni, std::vector<ConfigStore::Setting>{
                                   {kUserPresetSection, "数量", "7"},
                                   {kUserPresetSection, "3", "short|1,2,3"},
                                   {kUserPresetSection, "4", "long|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
                                   {kUserPresetSection, "5", "|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
                                   {kUserPresetSection, "6", "two|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"},
                                   {kUserPresetSection, "7", "loud|-5,2,3,4,5,6,7,8,9,10,11,12,13,14,999"},
                               });
  // From slots 1 to 7: "two" and "three" stay. Slot 3 (3 positions), slot 4 (16 positions), slot 5
  // (no name) and slot 6 (a repeated "two") are skipped. Slot 7 is kept, with -5 held to 0 and 999
  // held to 300.
  const std::vector<UserPreset> loaded = presets.Load();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0].positions, Curve(2)) << "the first curve of a name stays";
  EXPECT_EQ(loaded[2].name, "loud");
  EXPECT_EQ(loaded[2].positions.front(), 0);
  EXPECT_EQ(loaded[2].positions.back(), 300);
}

}  // namespace
}  // namespace tavio
