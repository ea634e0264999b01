#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "PlaylistTestSupport.h"
#include "ui/dialogs/PopupMenu.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

class PlaylistEditorTest : public test::EditorFixture {
 protected:
  // A local song file of the given length, known to the engine.
  std::string Song(const std::string& name, double seconds = 225.9) {
    const std::string path = files.write(name, "audio").string();
    engine.AddSource(path, seconds);
    return path;
  }
  void AddLocal(const std::vector<std::string>& paths) {
    editor.AddFiles(paths);
    ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  }
  bool DropsHandled() {
    return SpinUntil([&] { return !editor.Scanning() && !editor.CopyingLyrics(); });
  }
};

// The files are probed on the scan worker, so the window answers while a
// slow disk is read; their rows then come in order and the caller learns
// where they begin.
TEST_F(PlaylistEditorTest, AddedFilesKeepTheirOrderWithTitleAndTimeAndAreProbedOnTheWorker) {
  const std::string a = Song("b-side.mp3", 225.9), b = Song("Intro", 3), c = Song("长曲.flac", 6000);
  local.Append({"old", "00:01", "/old.mp3"});
  std::vector<int> firstRows;
  editor.AddFiles({a, b, c}, [&](int firstRow) { firstRows.push_back(firstRow); });
  EXPECT_EQ(local.Count(), 1) << "the rows come from the worker, through the event loop";
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_FALSE(engine.OpenedOn(std::this_thread::get_id()));
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("old", "b-side", "Intro", "长曲"));
  EXPECT_THAT(Column(local, &PlaylistEntry::time), ElementsAre("00:01", "03:45", "00:03", "100:00"));
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre("/old.mp3", a, b, c));
  EXPECT_THAT(firstRows, ElementsAre(2));

  editor.AddFiles({});
  AddLocal({(files / "unreadable.mp3").string()});
  EXPECT_EQ(local.Count(), 5);
  EXPECT_EQ(local.At(5).time, "00:00") << "a file the engine cannot open still gets a row";
}

// Files asked for while a folder is read join after the folder's songs.
TEST_F(PlaylistEditorTest, FilesAddedDuringAFolderScanFollowIt) {
  files.write("dir/x.mp3", "x");
  const std::string song = Song("song.mp3");
  engine.Allow(0);
  editor.ScanFolder((files / "dir").string());
  int firstRow = 0;
  editor.AddFiles({song}, [&](int row) { firstRow = row; });
  engine.Release();
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre((files / "dir/x.mp3").string(), song));
  EXPECT_EQ(firstRow, 2);
  EXPECT_EQ(title.Text(), QStringLiteral("歌曲")) << "the title label is given back";
}

TEST_F(PlaylistEditorTest, DroppedFilesAreSortedByKind) {
  const std::string song = Song("song.mp3");
  const std::string loud = files.write("Song.MP3", "audio").string();
  const std::string lyrics = files.write("song.lrc", "[00:01]词").string();
  const std::string text = files.write("x.txt", "text").string();
  runDir.write("Lrc/song.lrc", "old");

  for (const std::string& path : {loud, text, (files / "folder").string()}) editor.HandleDroppedFile(path);
  ASSERT_TRUE(DropsHandled());
  EXPECT_EQ(local.Count(), 0);
  EXPECT_THAT(boxes.shown, IsEmpty());

  editor.HandleDroppedFile(song);
  editor.HandleDroppedFile(lyrics);
  ASSERT_TRUE(DropsHandled());
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(song));
  EXPECT_EQ(runDir.read("Lrc/song.lrc"), "[00:01]词") << "a lyric file replaces the one of the same name";
  EXPECT_THAT(boxes.shown, ElementsAre("notice 128 添加成功！ | 成功添加到播放列表！",
                                       "notice 128 加入成功！ | 成功加入歌词文件！"));
}

TEST_F(PlaylistEditorTest, ADroppedSongTheListCannotHoldGetsOnlyItsRefusal) {
  const std::string song = Song("a|b.mp3");
  editor.HandleDroppedFile(song);
  ASSERT_TRUE(DropsHandled());
  EXPECT_EQ(local.Count(), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_THAT(boxes.shown[0], ::testing::HasSubstr("加入失败！"));
}

// The copy of a dropped lyric file runs on a worker, so a file on a slow
// disk holds the copy, not the window; the next dropped file waits its turn.
TEST_F(PlaylistEditorTest, DroppedLyricFilesAreCopiedOffTheUiThreadInTurn) {
  const std::string lyrics = files.write("next.lrc", "[00:01]next").string();
  const std::string slow = files.write("slow.lrc", std::string(1 << 20, 'x')).string();
  editor.HandleDroppedFile(slow);
  editor.HandleDroppedFile(lyrics);
  EXPECT_TRUE(editor.CopyingLyrics()) << "the window goes on while the copy runs";
  ASSERT_TRUE(DropsHandled());
  EXPECT_EQ(runDir.read("Lrc/next.lrc"), "[00:01]next");
  EXPECT_EQ(runDir.read("Lrc/slow.lrc").size(), std::size_t{1} << 20);
  EXPECT_THAT(boxes.shown, ElementsAre("notice 128 加入成功！ | 成功加入歌词文件！", "notice 128 加入成功！ | 成功加入歌词文件！"));
}

// A dropped file named "..\..\Music\a.lrc" was once written two folders above "Lrc".
TEST_F(PlaylistEditorTest, ADroppedLyricFilesNameCannotLeadOutOfTheLrcFolder) {
  const std::string lyrics = files.write("..\\..\\Music\\a.lrc", "[00:01]x").string();
  editor.HandleDroppedFile(lyrics);
  ASSERT_TRUE(DropsHandled());
  EXPECT_EQ(runDir.read("Lrc/.._.._Music_a.lrc"), "[00:01]x");
  EXPECT_FALSE(fs::exists(runDir.path().parent_path() / "Music"));
  EXPECT_FALSE(fs::exists(runDir.path() / "Music"));
}

TEST_F(PlaylistEditorTest, ADroppedPictureBecomesTheBackground) {
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  const std::string path = (files / "bg.png").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(path)));
  config.WriteSetting(kConfigIni, "全局配置", "全局颜色", "255");

  editor.HandleDroppedFile(path);
  EXPECT_EQ(runDir.read("Bin/Res/skin.png"), files.read("bg.png"));
  EXPECT_EQ(config.ReadSetting(kConfigIni, "全局配置", "全局颜色"), "");
  EXPECT_EQ(config.ReadSetting(kConfigIni, "全局配置", "全局背景"), "Bin\\Res\\skin.png");
  EXPECT_THAT(boxes.shown, ElementsAre("notice 128 设置成功！ | 成功更换背景！"));

  // A picture that cannot be put in place is never reported as set, and the settings stay.
  fs::remove(runDir / "Bin/Res/skin.png");
  fs::create_directories(runDir / "Bin/Res/skin.png/in-the-way");
  config.WriteSetting(kConfigIni, "全局配置", "全局颜色", "255");
  boxes.shown.clear();
  editor.HandleDroppedFile(path);
  EXPECT_THAT(boxes.shown, ElementsAre("notice 16 设置失败！ | 无法使用这张图片作为背景！"));
  EXPECT_EQ(config.ReadSetting(kConfigIni, "全局配置", "全局颜色"), "255");
}

TEST_F(PlaylistEditorTest, RemovingThePlayingRowStopsIt) {
  AddLocal({Song("1.mp3"), Song("2.mp3"), Song("3.mp3")});
  local.SetPlayingRow(2);
  local.Select(1);
  editor.RemoveEntry();
  EXPECT_THAT(playback.calls, IsEmpty());
  EXPECT_EQ(local.PlayingRow(), 1) << "the playing mark follows its entry";
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("2", "3"));

  local.Select(1);
  editor.RemoveEntry();
  EXPECT_THAT(playback.calls, ElementsAre("StopAndFree local"));
  EXPECT_EQ(local.PlayingRow(), 0);
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("3"));

  editor.RemoveEntry();  // nothing selected any more
  EXPECT_EQ(local.Count(), 1);
}

TEST_F(PlaylistEditorTest, DeletingAnEntryFileAsksAndDeletesOnlyFiles) {
  const std::string kept = Song("kept.mp3"), doomed = Song("doomed.mp3");
  fs::create_directories(files / "folder");
  AddLocal({kept, doomed, (files / "folder").string()});

  local.Select(1);
  boxes.answers = {2};  // cancel
  editor.DeleteEntryFile(PlaylistVariant::Local);
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(local.Count(), 3);
  EXPECT_THAT(boxes.shown, ElementsAre("ask 49 删除文件 | 删除不可恢复！是否继续？"));

  local.Select(2);
  local.SetPlayingRow(2);
  editor.DeleteEntryFile(PlaylistVariant::Local);
  EXPECT_FALSE(fs::exists(doomed));
  EXPECT_THAT(playback.calls, ElementsAre("StopAndFree local"));

  local.Select(2);  // the folder
  editor.DeleteEntryFile(PlaylistVariant::Local);
  EXPECT_TRUE(fs::is_directory(files / "folder")) << "a folder is never deleted";
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(kept));
}

// A question answered after the list changed under it does nothing: the
// row asked about no longer holds the file the user saw.
TEST_F(PlaylistEditorTest, AnswersApplyOnlyToTheRowTheQuestionWasAbout) {
  const std::string first = Song("first.mp3"), second = Song("second.mp3"), gone = (files / "gone.mp3").string();
  AddLocal({first, second, gone});
  const auto removeFirstRow = [this] { local.Remove(1); };

  local.Select(2);
  boxes.whileAsking = removeFirstRow;  // "gone" moves up into row 2
  editor.DeleteEntryFile(PlaylistVariant::Local);
  EXPECT_TRUE(fs::exists(second)) << "the file of whatever row 2 holds now is not deleted";
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(second, gone));

  local.Select(2);  // "gone": its file is missing, so the editor asks to drop it
  boxes.whileAsking = removeFirstRow;
  editor.OpenFileLocation();
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(gone)) << "only the hand-over's removal happened";
  EXPECT_TRUE(playback.calls.empty());
}

// Paths that a playlist file would split or garble are refused with one
// notice naming them; the others join the list.
TEST_F(PlaylistEditorTest, PathsThePlaylistFileCannotHoldAreRefusedWithANotice) {
  const std::string fine = Song("fine.mp3");
  AddLocal({fine, (files / "a|b.mp3").string(), (files / "line\nbreak.mp3").string(),
            (files / "latin\xE9.mp3").string()});
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(fine));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_THAT(boxes.shown[0], ::testing::StartsWith("notice 16 加入失败！ | "));
  EXPECT_THAT(boxes.shown[0], ::testing::HasSubstr("a|b.mp3"));

  boxes.shown.clear();
  editor.AppendAddresses({"http://radio.example/ok.mp3", "http://radio.example/a|b.mp3"});
  EXPECT_THAT(Column(online, &PlaylistEntry::path), ElementsAre("http://radio.example/ok.mp3"));
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(PlaylistEditorTest, OnlineEntriesNeverDeleteAFile) {
  // An online entry's address may come from a web page; it must not be able to name a file to delete.
  const std::string precious = files.write("precious.txt", "keep me").string();
  online.Append({"evil", "00:00", precious});
  online.Append({"radio", "00:00", "http://host/live.mp3"});
  online.Select(1);
  online.SetPlayingRow(1);
  editor.DeleteEntryFile(PlaylistVariant::Online);
  EXPECT_TRUE(fs::exists(precious));
  EXPECT_THAT(playback.calls, ElementsAre("StopAndFree online"));
  EXPECT_THAT(Column(online, &PlaylistEntry::title), ElementsAre("radio"));
}

// The online list is saved as it changes, not only at the next addition: removed rows stay removed after a restart.
TEST_F(PlaylistEditorTest, RemovingOrClearingOnlineRowsIsSavedAtOnce) {
  editor.AddAddress("http://a/one.mp3;http://b/two.mp3", "");
  online.Select(1);
  editor.DeleteEntryFile(PlaylistVariant::Online);
  EXPECT_EQ(runDir.read("Bin/config/Music.data"), "two|00:00|http://b/two.mp3\r\n");
  editor.ClearPlaylist(PlaylistVariant::Online);
  EXPECT_EQ(runDir.read("Bin/config/Music.data"), "");
}

TEST_F(PlaylistEditorTest, ClearingAsksAndKeepsThePlayingSong) {
  AddLocal({Song("1.mp3"), Song("2.mp3")});
  local.SetPlayingRow(1);
  boxes.answers = {0, 1};
  editor.ClearPlaylist(PlaylistVariant::Local);
  EXPECT_EQ(local.Count(), 2);
  editor.ClearPlaylist(PlaylistVariant::Local);
  EXPECT_EQ(local.Count(), 0);
  EXPECT_EQ(local.PlayingRow(), 0);
  EXPECT_THAT(playback.calls, IsEmpty());
  EXPECT_THAT(boxes.shown, ElementsAre("ask 49 清空列表 | 是否确定清空列表", "ask 49 清空列表 | 是否确定清空列表"));
}

TEST_F(PlaylistEditorTest, AddressesGoToTheSavedOnlineListAndTheFirstPlays) {
  std::vector<std::string> measured;
  editor.SetAddressDurationMeasure([&](std::vector<std::string> addresses) { measured = std::move(addresses); });
  editor.AddAddress("http://a/one.mp3;http://b/two.wma", "ignored");
  EXPECT_THAT(Column(online, &PlaylistEntry::title), ElementsAre("one", "two"));
  EXPECT_THAT(Column(online, &PlaylistEntry::time), ElementsAre("00:00", "00:00")) << "until the worker has measured them";
  EXPECT_THAT(measured, ElementsAre("http://a/one.mp3", "http://b/two.wma"));
  EXPECT_EQ(title.Text(), QStringLiteral("http://a/one.mp3;http://b/two.wma"));
  EXPECT_THAT(playback.calls, ElementsAre("PlayAddress http://a/one.mp3"));
  EXPECT_EQ(runDir.read("Bin/config/Music.data"), "one|00:00|http://a/one.mp3\r\ntwo|00:00|http://b/two.wma\r\n");

  editor.AddAddress("", "");
  EXPECT_EQ(online.Count(), 2);
  EXPECT_EQ(playback.calls.back(), "PlayAddress ") << "an empty address only stops the song";
}

TEST_F(PlaylistEditorTest, OpenFileLocationShowsTheFileOrOffersToDropTheRow) {
  const std::string there = Song("there.mp3");
  AddLocal({there, (files / "gone.mp3").string()});
  local.Select(1);
  editor.OpenFileLocation();
  EXPECT_THAT(shownInFileManager, ElementsAre(there));
  EXPECT_THAT(boxes.shown, IsEmpty());

  local.Select(2);
  boxes.answers = {2, 1};
  editor.OpenFileLocation();
  EXPECT_EQ(local.Count(), 2);
  local.Select(2);
  editor.OpenFileLocation();
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(there));
  EXPECT_EQ(boxes.shown.front(), "ask 17 错误—找不到指定的文件 | 文件不存在或者已被删除\r\n是否从列表中清除？");
  EXPECT_THAT(shownInFileManager, ElementsAre(there));
}

TEST_F(PlaylistEditorTest, TheSendItemNamesTheFirstRemovableDriveOnceTheWorkerHasListedThem) {
  PopupMenu menu;
  for (int i = 1; i <= 10; ++i) menu.AddItem(QStringLiteral("item"));
  EXPECT_FALSE(editor.DetectRemovableDrive(menu));
  EXPECT_EQ(menu.ItemText(10), QStringLiteral("未检测到移动设备"));
  EXPECT_TRUE(menu.ItemDisabled(10));
  ASSERT_TRUE(SpinUntil([this] { return !editor.ListingDrives(); }));

  drives = {{"U盘", "/media/u"}, {"SD", "/media/sd"}};
  editor.DetectRemovableDrive(menu);
  ASSERT_TRUE(SpinUntil([&] { return menu.ItemText(10) == QStringLiteral("发送到可移动磁盘U盘"); }));
  EXPECT_FALSE(menu.ItemDisabled(10));
  EXPECT_EQ(editor.DetectRemovableDrive(menu)->rootPath, "/media/u");
}

// A listing that hangs (a stalled system table) never holds up the right click.
TEST(PlaylistEditorDrives, ARightClickDoesNotWaitForTheListing) {
  test::EnsureApplication();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  RemovableDriveProbe probe([released] {
    released.wait();
    return std::vector<RemovableDrive>{{"U盘", "/media/u"}};
  }, [](std::vector<RemovableDrive>) {});
  probe.Refresh();  // returns although the listing cannot finish yet
  probe.Refresh();  // while it runs: dropped
  EXPECT_TRUE(probe.Busy());
  release.set_value();
}

// Closing the player during a long send to a drive stops the copy: the
// drive keeps no partial file and the closing does not wait for the copy.
TEST(BackgroundCopyCancel, DestroyingTheCopyStopsItAndRemovesThePartialFile) {
  test::EnsureApplication();
  test::TempDir source, stick;
  const fs::path big = source / "big.flac";
  { std::ofstream(big).put('x'); }
  fs::resize_file(big, std::uintmax_t{1} << 30);  // 1 GiB of holes: far longer to copy than to cancel
  {
    BackgroundCopy copy;
    ASSERT_TRUE(copy.Start(big, stick / "big.flac", [](bool) { ADD_FAILURE() << "a cancelled copy reports nothing"; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well inside the copy
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(fs::is_empty(stick.path())) << "neither the target nor its temporary file is left";
}

TEST_F(PlaylistEditorTest, SendingCopiesToTheDriveAndAsksBeforeReplacing) {
  test::TempDir stick;
  drives = {{"U盘", stick.path().string()}};
  PopupMenu menu;
  for (int i = 1; i <= 10; ++i) menu.AddItem(QStringLiteral("item"));
  editor.DetectRemovableDrive(menu);  // the right click that opened the menu
  ASSERT_TRUE(SpinUntil([this] { return !editor.ListingDrives(); }));
  const std::string song = Song("song.mp3");
  AddLocal({song, (files / "gone.mp3").string()});
  const auto send = [this] {
    editor.SendToRemovableDrive();
    ASSERT_TRUE(SpinUntil([this] { return !editor.Sending(); }));
  };

  local.Select(2);
  send();  // a missing file sends nothing
  EXPECT_THAT(boxes.shown, IsEmpty());

  local.Select(1);
  editor.SendToRemovableDrive();
  editor.SendToRemovableDrive();  // while the first copy runs
  ASSERT_TRUE(SpinUntil([this] { return !editor.Sending(); }));
  EXPECT_EQ(stick.read("song.mp3"), "audio");
  EXPECT_EQ(local.Count(), 2) << "the entry stays";

  stick.write("song.mp3", "other");
  boxes.answers = {2};
  send();
  EXPECT_EQ(stick.read("song.mp3"), "other");
  boxes.answers = {1};
  send();
  EXPECT_EQ(stick.read("song.mp3"), "audio");
  EXPECT_EQ(std::distance(fs::directory_iterator(stick.path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
  EXPECT_THAT(boxes.shown,
              ElementsAre("notice 16 请稍候 | 上一个文件仍在发送中！", "notice 128 发送成功！ | 成功发送到可移动磁盘！",
                          "ask 33 发送到可移动磁盘 | 目标位置已有同名文件，是否替换？",
                          "ask 33 发送到可移动磁盘 | 目标位置已有同名文件，是否替换？",
                          "notice 128 发送成功！ | 成功发送到可移动磁盘！"));

  drives = {{"坏盘", (stick / "not-there").string()}};
  editor.DetectRemovableDrive(menu);
  ASSERT_TRUE(SpinUntil([this] { return !editor.ListingDrives(); }));
  boxes.shown.clear();
  send();
  EXPECT_THAT(boxes.shown, ElementsAre("notice 16 发送失败！ | 无法复制到可移动磁盘！"));
}

}  // namespace
}  // namespace tavio
