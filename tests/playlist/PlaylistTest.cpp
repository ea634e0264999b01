// The playlist's entries and its two marks: the playing row stays on its
// entry, the selection is cleared by any removal, and observers hear each
// change after it was made. Entries come back as they went in through every
// kind of edit of the compact storage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "playlist/Playlist.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Titles(const Playlist& list) {
  std::vector<std::string> titles;
  for (int row = 1; row <= list.Count(); ++row) titles.push_back(list.At(row).title);
  return titles;
}

void Fill(Playlist& list, int count) {
  for (int n = 1; n <= count; ++n) list.Append({std::to_string(n), "00:01", "/m/" + std::to_string(n)});
}

TEST(Playlist, InsertsOnlyWithinTheListAndAnswersEmptyOutsideIt) {
  Playlist list;
  Fill(list, 2);
  EXPECT_TRUE(list.Insert(1, {"first", "", "a"}));
  EXPECT_TRUE(list.Insert(4, {"last", "", "b"}));
  EXPECT_FALSE(list.Insert(9, {"nowhere", "", "c"}));
  EXPECT_FALSE(list.Insert(0, {"nowhere", "", "c"}));
  EXPECT_THAT(Titles(list), ElementsAre("first", "1", "2", "last"));
  EXPECT_EQ(list.At(0).path, "");
  EXPECT_EQ(list.At(5).title, "");
  EXPECT_EQ(list.At(4).path, "b");
  EXPECT_EQ(list.LastRowOf("/m/2"), 3);
  EXPECT_EQ(list.LastRowOf("/absent"), 0);
}

// A row shows a name of 256 characters at most, on one line; its path is kept whole.
TEST(Playlist, RowTitlesAreBoundedAndPathsKept) {
  Playlist list;
  const std::string path = "http://site.test/" + std::string(5000, 'p') + ".mp3";
  list.Append({std::string(4 << 20, 'n'), "00:01", path});
  list.Insert(1, {"a\r\nb\x1b", "", "/m/1"});
  EXPECT_EQ(list.At(2).title, std::string(256, 'n'));
  EXPECT_EQ(list.At(2).path, path);
  EXPECT_EQ(list.At(1).title, "a  b");
}

// The playing row names the entry that plays, whatever happens around it;
// this is also the row the play state saves.
TEST(Playlist, ThePlayingRowStaysOnItsEntry) {
  struct Case {
    const char* what;
    std::function<void(Playlist&)> change;
    int playing;  // with row 5 ("5") playing before the change
  } cases[] = {
      {"a row removed above", [](Playlist& l) { l.Remove(2); }, 4},
      {"a row removed below", [](Playlist& l) { l.Remove(7); }, 5},
      {"its own row removed", [](Playlist& l) { l.Remove(5); }, 0},
      {"a row inserted above", [](Playlist& l) { l.Insert(1, {"x", "", "x"}); }, 6},
      {"a row inserted in its place", [](Playlist& l) { l.Insert(5, {"x", "", "x"}); }, 6},
      {"a row inserted below", [](Playlist& l) { l.Insert(6, {"x", "", "x"}); }, 5},
      {"a row appended", [](Playlist& l) { l.Append({"x", "", "x"}); }, 5},
      {"a row outside the list removed", [](Playlist& l) { l.Remove(42); }, 5},
      {"the list cleared", [](Playlist& l) { l.Clear(); }, 0},
  };
  for (const Case& c : cases) {
    Playlist list;
    Fill(list, 10);
    list.SetPlayingRow(5);
    c.change(list);
    EXPECT_EQ(list.PlayingRow(), c.playing) << c.what;
    if (c.playing != 0) {
      EXPECT_EQ(list.At(c.playing).title, "5") << c.what;
    }
  }
  Playlist list;
  Fill(list, 3);
  list.SetPlayingRow(4);
  EXPECT_EQ(list.PlayingRow(), 0) << "only a row the list holds can play";
}

TEST(Playlist, AnyRemovalClearsTheSelectionWhichMayLiePastTheEnd) {
  Playlist list;
  Fill(list, 3);
  list.Select(9);  // a click below the rows
  EXPECT_EQ(list.SelectedRow(), 9);
  list.Insert(1, {"x", "", "x"});
  EXPECT_EQ(list.SelectedRow(), 9) << "inserts do not renumber it";
  list.Select(2);
  list.Remove(42);
  EXPECT_EQ(list.SelectedRow(), 0) << "even a removal of nothing";
}

TEST(Playlist, ObserversHearEachChangeUntilTheirSubscriptionEnds) {
  Playlist list;
  std::vector<std::pair<Playlist::Change, int>> heard;
  {
    const Playlist::Subscription subscription =
        list.Observe([&](Playlist::Change change, int row) { heard.emplace_back(change, row); });
    Fill(list, 2);
    list.Insert(1, {"x", "", "x"});
    list.Remove(3);
    list.Remove(7);  // nothing removed: nothing heard
    list.SetTime(1, "00:02");
    list.SetTime(9, "00:02");
    list.SetPlayingRow(1);
    list.SetPlayingRow(1);  // unchanged: nothing heard
    list.Clear();
  }
  using C = Playlist::Change;
  EXPECT_THAT(heard, ElementsAre(std::pair{C::Inserted, 1}, std::pair{C::Inserted, 2}, std::pair{C::Inserted, 1},
                                 std::pair{C::Removed, 3}, std::pair{C::TimeChanged, 1}, std::pair{C::MarksChanged, 0},
                                 std::pair{C::Cleared, 0}));
  heard.clear();
  list.Append({"y", "", "y"});
  EXPECT_THAT(heard, ::testing::IsEmpty()) << "the ended subscription hears nothing";
}

// A model of plain entries edited alongside the list: inserts in the middle,
// removals enough to rewrite the shared text buffer, times replaced by
// shorter, equal and longer ones, and paths without a folder or with a
// folder alone.
TEST(Playlist, EntriesComeBackAsTheyWentInThroughEveryEdit) {
  Playlist list;
  std::vector<PlaylistEntry> model;
  const auto insert = [&](int position, PlaylistEntry entry) {
    ASSERT_TRUE(list.Insert(position, entry));
    model.insert(model.begin() + (position - 1), std::move(entry));
  };
  const char* folders[] = {"/music/a/", "/music/b/", "", "http://host/x?y=/", "/music/a/sub/"};
  for (int n = 0; n < 3000; ++n) {
    const std::string name = "song " + std::to_string(n) + (n % 7 ? ".mp3" : "");
    insert(n % 3 ? list.Count() + 1 : list.Count() / 2 + 1,
           {"title " + std::to_string(n), n % 5 ? "03:2" + std::to_string(n % 10) : "", folders[n % 5] + name});
  }
  insert(1, {"a folder alone", "00:00", "/music/a/"});
  for (int row = 1; row <= 40; ++row) {
    const std::string time = row % 3 == 0 ? "1:00:00" : row % 3 == 1 ? "9" : "00:00";
    list.SetTime(row * 7, time);
    model[static_cast<std::size_t>(row * 7 - 1)].time = time;
  }
  for (int n = 0; n < 2400; ++n) {
    const int row = 1 + (n * 37) % list.Count();
    list.Remove(row);
    model.erase(model.begin() + (row - 1));
  }
  ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
  for (int row = 1; row <= list.Count(); ++row) {
    const PlaylistEntry& expected = model[static_cast<std::size_t>(row - 1)];
    const PlaylistEntry entry = list.At(row);
    EXPECT_EQ(entry.title, expected.title) << row;
    EXPECT_EQ(entry.time, expected.time) << row;
    EXPECT_EQ(entry.path, expected.path) << row;
    EXPECT_EQ(list.LastRowOf(expected.path), row) << "paths are unique";
  }
  EXPECT_EQ(list.LastRowOf("/music/a/song 1.mp3x"), 0);
  list.Clear();
  list.Append({"again", "00:01", "/music/b/again.mp3"});
  EXPECT_EQ(list.At(1).path, "/music/b/again.mp3");
}

}  // namespace
}  // namespace tavio
