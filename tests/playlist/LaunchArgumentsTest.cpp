/*
 * Checks how command-line arguments become playlist items and how those items are then opened. The
 * first test gives ClassifyLaunchArguments a mix of arguments resolved against a working folder
 * and expects only the usable ones back, in argument order. The second test uses the editor
 * fixture to open items into the local and online lists. It waits for the scan worker, then checks
 * the rows, the saved online list and the (playlist, row) pairs the play callback received.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QUrl>

#include "PlaylistTestSupport.h"
#include "app/LaunchArguments.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

// Matches an item only when both its playlist and its text are equal; the empty string is the
// matcher's description.
MATCHER_P2(IsItem, playlist, text, "") { return arg.playlist == playlist && arg.text == text; }

TEST(LaunchArguments, FilesAndWebAddressesAreKeptAndAllElseIgnored) {
  test::TempDir dir;
  const std::string song = dir.write("music/a song.mp3", "x").string();
  const std::string other = dir.write("b.flac", "x").string();
  const QString work = QString::fromStdString((dir / "music").string());
  const auto items = ClassifyLaunchArguments(
      {QStringLiteral("a song.mp3"), QStringLiteral("--quit-after-first-frame"),
       QStringLiteral("https://radio.example/live"), QStringLiteral("../b.flac"), QStringLiteral("missing.mp3"),
       QStringLiteral("ftp://host/x.mp3"), QStringLiteral("HTTP://Host/Y.mp3"), QStringLiteral("http://"), work,
       QString(), QUrl::fromLocalFile(QString::fromStdString(song)).toString()},
      work);
  EXPECT_THAT(
      items,
      ElementsAre(IsItem(PlaylistVariant::Local, song), IsItem(PlaylistVariant::Online, "https://radio.example/live"),
                  IsItem(PlaylistVariant::Local, other), IsItem(PlaylistVariant::Online, "HTTP://Host/Y.mp3"),
                  IsItem(PlaylistVariant::Local, song)));
}

class OpenLaunchItemsTest : public test::EditorFixture {};

TEST_F(OpenLaunchItemsTest, FilesAndAddressesJoinTheirListsAndTheFirstPlays) {
  local.Append({"old", "00:01", "/old.mp3"});
  const std::string song = files.write("new.mp3", "x").string();
  std::vector<std::pair<PlaylistVariant, int>> played;
  // Records each (playlist, row) request instead of playing anything.
  const PlayRow play = [&](PlaylistVariant playlist, int row) { played.emplace_back(playlist, row); };

  OpenLaunchItems({{PlaylistVariant::Online, "http://a/s.mp3"}, {PlaylistVariant::Local, song}}, editor, online, play);
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre("/old.mp3", song));
  EXPECT_THAT(Column(online, &PlaylistEntry::path), ElementsAre("http://a/s.mp3"));
  // The online row was saved at once, with its title taken from the address's file name and a time
  // of 00:00.
  EXPECT_EQ(runDir.read("Bin/config/Music.data"), "s|00:00|http://a/s.mp3\r\n");
  EXPECT_THAT(playback.calls, ::testing::IsEmpty()) << "nothing plays the address text itself";

  OpenLaunchItems({{PlaylistVariant::Local, song}}, editor, online, play);
  OpenLaunchItems({}, editor, online, play);
  EXPECT_EQ(played.size(), 1u) << "a file plays once its row is in";
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  // Only the first item of each call plays. In the first call that is the online row 1, not the
  // local song. The second call's song lands in row 3 after "old" and the first "new.mp3", and it
  // plays only once the scan has added it.
  EXPECT_THAT(played, ElementsAre(std::pair(PlaylistVariant::Online, 1), std::pair(PlaylistVariant::Local, 3)));
  EXPECT_THAT(boxes.shown, ::testing::IsEmpty());
}

}  // namespace
}  // namespace tavio
