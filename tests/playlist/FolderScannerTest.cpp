#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <thread>

#include "../playback/AudioFixtures.h"
#include "PlaylistTestSupport.h"
#include "playback/AudioEngine.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

class FolderScannerTest : public test::EditorFixture {
 protected:
  // An empty song file, written without the flush of the usual fixture writer: big folders stay quick to make.
  void Touch(const std::string& relative) {
    fs::create_directories((files / relative).parent_path());
    std::ofstream(files / relative) << 'x';
  }
};

TEST_F(FolderScannerTest, AFolderAddsItsSongsInOrderAndGivesTheTitleBack) {
  files.write("b.wma", "x");
  files.write("a.mp3", "x");
  files.write("sub/c.mp3", "x");
  engine.AddSource((files / "a.mp3").string(), 225.9);
  const std::string folder = files.path().string();

  editor.ScanFolder(folder);
  EXPECT_TRUE(editor.Scanning());
  EXPECT_THAT(title.Text().toStdString(), ::testing::StartsWith("正在添加目录"));
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_THAT(Column(local, &PlaylistEntry::path), ElementsAre(folder + "/a.mp3", folder + "/b.wma", folder + "/sub/c.mp3"));
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Column(local, &PlaylistEntry::time), ElementsAre("03:45", "00:00", "00:00"));
  EXPECT_EQ(title.Text(), QStringLiteral("歌曲")) << "the title label shows its own text again";
}

TEST_F(FolderScannerTest, TheRealEngineMeasuresTheSongsOnTheWorker) {
  // WAV bytes under audio names: the engine goes by content, the scan by name.
  const std::string twoSeconds = test::WavBytes(test::Sine(2.2, 440, 0.5), 44100, 2);
  files.write("b.wma", twoSeconds);
  files.write("a.mp3", test::WavBytes(test::Sine(3.5, 440, 0.5), 44100, 2));
  files.write("sub/c.mp3", twoSeconds);
  files.write("sub/broken.mp3", "not audio");
  EngineOptions nullOutput;
  nullOutput.output = EngineOptions::Output::Null;
  AudioEngine realEngine(nullOutput);
  test::RecordingPlayback noPlayback;
  PlaylistEditor realEditor(PlaylistWidgets{&window.window(), &window.host(), &local, &online, nullptr}, realEngine,
                            config, noPlayback, boxes);
  realEditor.ScanFolder(files.path().string());
  ASSERT_TRUE(SpinUntil([&] { return !realEditor.Scanning(); }));
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("a", "b", "broken", "c"));
  EXPECT_THAT(Column(local, &PlaylistEntry::time), ElementsAre("00:03", "00:02", "00:00", "00:02"));
}

TEST_F(FolderScannerTest, TheWindowAnswersWhileABigFolderIsRead) {
  constexpr int kSongs = 400;
  std::vector<std::string> expected;
  for (int i = 0; i < kSongs; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d.mp3", i);
    Touch(name);
    expected.push_back(files.path().string() + "/" + name);
  }
  // The reading threads may measure 25 more songs each time a UI-thread
  // timer finds the last 25 used up, a delivery's interval after the last
  // grant: the scan only ends if the UI thread keeps answering events while
  // it runs, and rows have the time to be handed over meanwhile.
  engine.Hold();
  editor.ScanFolder(files.path().string());
  std::vector<int> rowsSeen;
  QElapsedTimer sinceGrant;
  QTimer ui;
  QObject::connect(&ui, &QTimer::timeout, [&] {
    rowsSeen.push_back(local.Count());
    if (engine.Budget() == 0 && sinceGrant.elapsed() >= 60) {
      engine.Allow(25);
      sinceGrant.restart();
    }
  });
  sinceGrant.start();
  ui.start(1);
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_TRUE(std::any_of(rowsSeen.begin(), rowsSeen.end(), [](int rows) { return rows > 0 && rows < kSongs; }))
      << "rows appear while the scan is still running";
  EXPECT_EQ(Column(local, &PlaylistEntry::path), expected);
}

TEST_F(FolderScannerTest, AFolderAskedForDuringAScanFollowsIt) {
  files.write("first/1.mp3", "x");
  files.write("first/2.mp3", "x");
  files.write("second/3.mp3", "x");
  engine.Hold();
  editor.ScanFolder((files / "first").string());
  editor.ScanFolder((files / "second").string());
  engine.Release();
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("1", "2", "3"));

  editor.ScanFolder((files / "second").string());  // a new scan after the last one ended
  ASSERT_TRUE(SpinUntil([&] { return !editor.Scanning(); }));
  EXPECT_THAT(Column(local, &PlaylistEntry::title), ElementsAre("1", "2", "3", "3"));
}

TEST_F(FolderScannerTest, ClosingCancelsARunningScan) {
  for (int i = 0; i < 50; ++i) Touch("s" + std::to_string(i) + ".mp3");
  engine.Hold();
  editor.ScanFolder(files.path().string());
  // The reading threads wait in the engine; the cancel waits for them to come out.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine.Release();
  });
  editor.CancelScans();
  releaser.join();
  EXPECT_FALSE(editor.Scanning());
  const int rows = local.Count();
  QCoreApplication::processEvents();
  EXPECT_EQ(local.Count(), rows) << "nothing arrives after the cancel";
}

}  // namespace
}  // namespace tavio
