// The three play modes on the scripted engine: which row plays after a song
// ends and after Next or Previous, in list loop, single repeat and shuffle.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PlayerRig.h"
#include "support/FakePlaybackEngine.h"

namespace tavio {
namespace {

using test::FakePlaybackEngine;

enum class Step { End, Next, Previous, RemoveUnplayed };

struct Case {
  const char* what;
  int mode;
  int rows;
  int start;  // the row double-clicked first; 0 for none
  std::vector<Step> steps;
  // The local list's playing row after each step that plays; empty: every
  // row of the list plays exactly once over the start and the steps.
  std::vector<int> played;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class PlayModeTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    for (int n = 1; n <= c.rows; ++n) {
      const std::string path = "/music/" + std::to_string(n) + ".ogg";
      engine.AddSource(path, 60);
      rig.local.Append({"song " + std::to_string(n), "01:00", path});
    }
    while (rig.session->PlayMode() != c.mode) rig.session->CyclePlayMode();
    if (c.start != 0) {
      rig.session->PlayRow(PlaylistVariant::Local, c.start);
      ASSERT_TRUE(rig.WaitForOpen());
    }
  }

  // Plays the current song to its end: the second tick there advances.
  void PlayToTheEnd() {
    engine.Advance(60);
    rig.session->ProgressTick();
    ASSERT_TRUE(rig.WaitForOpen());
    rig.session->ProgressTick();
    ASSERT_TRUE(rig.WaitForOpen());
  }

  // The title of the song that plays now, as the stream's source says.
  std::string PlayingSource() {
    const auto* stream = engine.Find(rig.session->CurrentStream());
    return stream ? stream->source : "<none>";
  }


  FakePlaybackEngine engine;
  test::PlayerRig rig{engine};
};

TEST_P(PlayModeTest, PlaysTheRowsItsModeChooses) {
  const Case& c = GetParam();
  std::vector<std::string> sources;  // what each song start played, the first included
  if (c.start != 0) sources.push_back(PlayingSource());
  std::vector<int> played;
  for (Step step : c.steps) {
    switch (step) {
      case Step::End: PlayToTheEnd(); break;
      case Step::Next: rig.session->Next(); break;
      case Step::Previous: rig.session->Previous(); break;
      case Step::RemoveUnplayed: {
        // The row the round would play last: not played yet in this round.
        const int row = rig.session->Shuffle().Round().back();
        sources.erase(std::remove(sources.begin(), sources.end(), "/music/" + std::to_string(row) + ".ogg"),
                      sources.end());
        rig.local.Remove(row);
        continue;
      }
    }
    ASSERT_TRUE(rig.WaitForOpen());
    played.push_back(rig.local.PlayingRow());
    sources.push_back(PlayingSource());
    const auto* stream = engine.Find(rig.session->CurrentStream());
    if (stream) {
      EXPECT_EQ(stream->position, 0) << "every song starts from its beginning";
    }
  }
  if (!c.played.empty()) {
    EXPECT_EQ(played, c.played);
    return;
  }
  // Every remaining row exactly once: as many distinct sources as rows.
  EXPECT_EQ(sources.size(), static_cast<std::size_t>(rig.local.Count()));
  EXPECT_EQ(std::set<std::string>(sources.begin(), sources.end()).size(), sources.size());
  for (int row = 1; row <= rig.local.Count(); ++row) {
    EXPECT_NE(std::find(sources.begin(), sources.end(), rig.local.At(row).path), sources.end()) << row;
  }
}

using enum Step;
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayModeTest,
    ::testing::Values(
        Case{"ListLoopPlaysOnAndWraps", kListLoopMode, 3, 2, {End, End, Next}, {3, 1, 2}},
        Case{"ListLoopPreviousWrapsToTheLast", kListLoopMode, 3, 1, {Previous, Previous}, {3, 2}},
        Case{"SingleRepeatPlaysTheSameRowAgain", kSingleLoopMode, 3, 2, {End, End}, {2, 2}},
        Case{"SingleRepeatNextAndPreviousMoveOn", kSingleLoopMode, 3, 2, {Next, End, Previous, Previous}, {3, 3, 2, 1}},
        Case{"ShuffleEndsVisitEveryRowOnce", kShuffleMode, 6, 4, {End, End, End, End, End}, {}},
        Case{"ShuffleNextVisitsEveryRowOnce", kShuffleMode, 5, 1, {Next, Next, Next, Next}, {}},
        Case{"ShuffleRemovedRowLeavesTheRound", kShuffleMode, 5, 2, {End, RemoveUnplayed, End, End}, {}},
        Case{"ShuffleOneRowPlaysItAgain", kShuffleMode, 1, 1, {End, Next, Previous}, {1, 1, 1}},
        // An empty list has no row to mark as playing.
        Case{"ShuffleEmptyListOpensNothing", kShuffleMode, 0, 0, {Next, End}, {0, 0}}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.what); });

TEST(PlayModeShuffle, PreviousWalksTheRoundBackAndNextReturns) {
  FakePlaybackEngine engine;
  test::PlayerRig rig{engine};
  for (int n = 1; n <= 5; ++n) {
    engine.AddSource("/music/" + std::to_string(n) + ".ogg", 60);
    rig.local.Append({"song " + std::to_string(n), "01:00", "/music/" + std::to_string(n) + ".ogg"});
  }
  rig.session->CyclePlayMode();
  rig.session->CyclePlayMode();
  ASSERT_EQ(rig.session->PlayMode(), kShuffleMode);
  rig.session->PlayRow(PlaylistVariant::Local, 3);
  ASSERT_TRUE(rig.WaitForOpen());
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  const int second = rig.local.PlayingRow();
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  const int third = rig.local.PlayingRow();
  rig.session->Previous();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.local.PlayingRow(), second);
  rig.session->Previous();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.local.PlayingRow(), 3);
  rig.session->Previous();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.local.PlayingRow(), 3) << "the start of the round plays its first song again";
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.local.PlayingRow(), second);
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.local.PlayingRow(), third);
}

}  // namespace
}  // namespace tavio
