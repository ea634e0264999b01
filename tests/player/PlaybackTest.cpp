// The playback session driven through a scripted engine and shown by its
// presenter: what each play action does to the stream, the controls (their
// texts and resource pictures), the taskbar and the settings, the steps
// through the local list, the end-of-song advance, and the slider.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "PlayerRig.h"
#include "base/DurationFormat.h"
#include "support/FakePlaybackEngine.h"

namespace tavio {
namespace {

using test::FakePlaybackEngine;

// Shorthand for the two playlists used as PlayRow and StopAndFree arguments.
constexpr auto kLocal = PlaylistVariant::Local;
constexpr auto kOnline = PlaylistVariant::Online;

// Each test gets a fresh scripted engine and a rig wired to it. rig is declared after engine, so
// it is destroyed first.
class PlaybackTest : public ::testing::Test {
 protected:
  // Local rows "song 1" … "song n" at /music/n.ogg, each n minutes long.
  void AddLocalSongs(int count) {
    // Row n lasts 60 * n seconds, and its time text is "0n:00". For example, row 2 is 120 s with
    // "02:00", the total checked after playing it. The text only stays two digits up to row 9.
    for (int n = 1; n <= count; ++n) {
      const std::string path = "/music/" + std::to_string(n) + ".ogg";
      engine.AddSource(path, 60.0 * n);
      rig.local.Append({"song " + std::to_string(n), "0" + std::to_string(n) + ":00", path});
    }
  }
  void DoubleClick(PlaylistVariant variant, int row) {
    // Songs open on a worker. Waiting for the landing, and asserting it, lets the caller go on
    // with a stream already in place.
    rig.session->PlayRow(variant, row);
    ASSERT_TRUE(rig.WaitForOpen());
  }
  // Current dereferences without a check, so it is used only after an open has landed.
  FakePlaybackEngine::Stream& Current() { return *engine.Find(rig.session->CurrentStream()); }
  std::string PlayingSource() {
    const auto* stream = engine.Find(rig.session->CurrentStream());
    return stream ? stream->source : "<none>";
  }
  // Ticks until the progress timer stops or the limit is reached; returns the ticks run.
  int TickWhileRunning(int limit) {
    int ticks = 0;
    // Each tick may start a new open, so the loop waits after every tick. The limit ends the loop
    // if the timer never stops.
    while (rig.session->ProgressTimerRunning() && ticks < limit) {
      rig.session->ProgressTick();
      EXPECT_TRUE(rig.WaitForOpen());
      ++ticks;
    }
    return ticks;
  }

  FakePlaybackEngine engine;
  test::PlayerRig rig{engine};
};

TEST_F(PlaybackTest, DoubleClickedRowPlaysWithItsTitleTimeMarksAndSetUp) {
  AddLocalSongs(3);
  DoubleClick(kLocal, 2);

  ASSERT_NE(rig.session->CurrentStream(), 0u);
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  EXPECT_EQ(rig.local.PlayingRow(), 2);
  EXPECT_EQ(rig.presenter->Shown().playButton, "pPause.png");
  EXPECT_EQ(rig.playButton.Tooltip(), "暂停");
  EXPECT_EQ(rig.TitleText(), " 播放中： song 2");
  EXPECT_EQ(rig.title.Tooltip(), "song 2");
  EXPECT_EQ(rig.total.Text(), "02:00");
  EXPECT_EQ(rig.local.PlayingRow(), 2);
  EXPECT_EQ(rig.presenter->Shown().playingRow[0], "播放列表_播放.png");
  // The local list's bounds are checked against fixed numbers, so a change to the layout shows up
  // here.
  EXPECT_EQ(rig.localList.Bounds(), QRectF(60, 55, 301, 438));
  EXPECT_TRUE(rig.session->ProgressTimerRunning());
  // While a song plays, the taskbar timer runs at 500 ms. A pause sets it to 0.
  EXPECT_EQ(rig.presenter->TaskbarTimerInterval(), 500);
  EXPECT_EQ(rig.taskbar.states, std::vector<int>{TaskbarProgress::kPlaying});
  EXPECT_EQ(rig.config.ReadSetting(kBaiduIni, "当前正在播放", "播放中"), "song 2");
  EXPECT_EQ(Current().volume, 1.0f);
  EXPECT_EQ(Current().effects, 15);
  // Every equalizer band must have received a real effect handle on the new stream.
  for (EffectHandle handle : rig.session->Equalizer().EffectHandles()) EXPECT_NE(handle, 0u);
  // The only stream the engine holds is the one for row 2.
  EXPECT_EQ(engine.OpenStreams(), 1u);
}

TEST_F(PlaybackTest, NextAndPreviousWrapAroundTheLocalList) {
  struct Case {
    int rows, playing;
    bool next;
    // A playing row of 0 means no row is marked before the step.
    int expected;  // row played; 0: nothing opens
  } cases[] = {
      {3, 1, true, 2}, {3, 3, true, 1}, {3, 0, true, 1},     // Next wraps after the last row
      {3, 2, false, 1}, {3, 1, false, 3}, {3, 0, false, 3},  // Previous on row 1 or none plays the last
      {0, 0, true, 0}, {0, 0, false, 0},                     // empty list: nothing to open
  };
  for (const Case& c : cases) {
    // A fresh engine and rig per case keep streams and marks from one case out of the next.
    FakePlaybackEngine caseEngine;
    test::PlayerRig caseRig(caseEngine);
    for (int n = 1; n <= c.rows; ++n) {
      caseEngine.AddSource("/m/" + std::to_string(n), 10);
      caseRig.local.Append({"t" + std::to_string(n), "00:10", "/m/" + std::to_string(n)});
    }
    // SetPlayingRow only marks the row; no stream is opened, so Next and Previous step from the
    // mark alone.
    caseRig.local.SetPlayingRow(c.playing);
    c.next ? caseRig.session->Next() : caseRig.session->Previous();
    // With an empty list nothing opens. WaitForOpen must still return true there, with no open
    // pending.
    ASSERT_TRUE(caseRig.WaitForOpen());
    const std::string where = std::to_string(c.rows) + " rows, playing " + std::to_string(c.playing);
    EXPECT_EQ(caseRig.local.PlayingRow(), c.expected) << where;
    if (c.expected == 0) {
      EXPECT_EQ(caseRig.session->CurrentStream(), 0u) << where;
    } else {
      ASSERT_NE(caseRig.session->CurrentStream(), 0u) << where;
      EXPECT_EQ(caseEngine.Find(caseRig.session->CurrentStream())->source, "/m/" + std::to_string(c.expected)) << where;
    }
  }
}

TEST_F(PlaybackTest, StepsFreeThePreviousStream) {
  AddLocalSongs(3);
  DoubleClick(kLocal, 1);
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/3.ogg");
  // Each step frees the stream before it, so only one stays open.
  EXPECT_EQ(engine.OpenStreams(), 1u);
}

TEST_F(PlaybackTest, PlayButtonTogglesBetweenPauseAndResume) {
  // Without a stream, the toggle sends nothing to the engine, and the button picture stays unset.
  rig.session->TogglePlayPause();  // no stream: nothing at all
  EXPECT_TRUE(engine.Calls().empty());
  EXPECT_EQ(rig.presenter->Shown().playButton, "");

  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  // This moves the song 20 s in, so the resume can be checked against that byte position.
  engine.Advance(20);
  rig.session->TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPaused);
  EXPECT_EQ(rig.presenter->Shown().playButton, "pPlay.png");
  EXPECT_EQ(rig.playButton.Tooltip(), "播放");
  EXPECT_EQ(rig.TitleText(), "已暂停 - song 1");
  EXPECT_EQ(rig.presenter->Shown().playingRow[0], "播放列表_暂停.png");
  EXPECT_FALSE(rig.session->ProgressTimerRunning());
  // When paused, the taskbar timer interval is 0 and the taskbar reads idle.
  EXPECT_EQ(rig.presenter->TaskbarTimerInterval(), 0);
  EXPECT_EQ(rig.taskbar.states.back(), TaskbarProgress::kIdle);

  // The call log is cleared so that the count of "Play resume" covers only this toggle.
  engine.ClearCalls();
  rig.session->TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  EXPECT_EQ(Current().position, 20 * FakePlaybackEngine::kBytesPerSecond) << "resumed where it paused";
  // A resume shows a different title form from the one a fresh song shows.
  EXPECT_EQ(rig.TitleText(), "正在播放 ： song 1");
  // The same stream is not set up again: no second set of effects, no new volume call.
  EXPECT_EQ(Current().effects, 15);
  EXPECT_EQ(std::count(engine.Calls().begin(), engine.Calls().end(), "Play resume"), 1);

  // Song 1 lasts 60 s. Going from 20 s to 80 s passes its end, and the fake engine stops the
  // stream there.
  engine.Advance(60);  // to its end: the stream stops by itself
  ASSERT_EQ(Current().state, PlaybackEngine::kStopped);
  rig.session->TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  // A stopped stream is played from byte 0, not from where it ended.
  EXPECT_EQ(Current().position, 0) << "a stopped stream starts from the beginning";
}

TEST_F(PlaybackTest, EndOfSongPlaysTheNextRowOnTheSecondTickAtTheEnd) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 2);
  // Two ticks without any advance leave the position unmoved. An unmoved position must not count
  // as the song's end.
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg") << "a song that has not moved yet has not ended";
  // 30 s into a 120 s song: a quarter, so the knob lands near 251 of 1000.
  engine.Advance(30);
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  // A quarter of two minutes plus one per mille, as near as the knob's pixels come.
  EXPECT_NEAR(rig.slider.Position(), 251, 3);
  EXPECT_EQ(rig.elapsed.Text(), "00:30");
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");

  // 200 s takes the 120 s song well past its end.
  engine.Advance(200);
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg") << "the first tick at the end only notes the position";
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/1.ogg") << "the last row wraps to the first";
  EXPECT_EQ(rig.local.PlayingRow(), 1);
  EXPECT_EQ(rig.TitleText(), " 播放中： song 1");
}

TEST_F(PlaybackTest, OnlineSongEndAdvancesTheLocalList) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  engine.AddSource("http://radio.example/a.mp3", 95);
  rig.online.Append({"radio", "01:35", "http://radio.example/a.mp3"});
  rig.session->PlayAddress("http://radio.example/a.mp3");
  ASSERT_TRUE(rig.WaitForOpen());
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "http://radio.example/a.mp3");
  EXPECT_EQ(rig.online.PlayingRow(), 1);
  EXPECT_EQ(rig.total.Text(), "01:35") << "online songs show the stream's length";
  EXPECT_EQ(rig.TitleText(), " 播放中： radio");

  // 95 s is the radio's whole length. The two ticks after it end the song, and the advance goes to
  // local row 2, the one after row 1, which played before the address.
  engine.Advance(95);
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  rig.session->ProgressTick();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(rig.local.PlayingRow(), 2);
}

TEST_F(PlaybackTest, PlayedAddressMarksItsOwnRow) {
  for (const char* url : {"http://a.example/1.mp3", "http://a.example/2.mp3", "http://a.example/3.mp3"}) {
    engine.AddSource(url, 60);
    rig.online.Append({std::string(url).substr(17, 1), "01:00", url});
  }
  // Row 1 is marked beforehand. Playing address 3 must move the mark to the row holding that
  // address, not keep row 1.
  rig.online.SetPlayingRow(1);
  rig.session->PlayAddress("http://a.example/3.mp3");  // just added at the end
  ASSERT_TRUE(rig.WaitForOpen());
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.online.PlayingRow(), 3);
  EXPECT_EQ(rig.TitleText(), " 播放中： 3");
  rig.session->PlayAddress("http://b.example/web.mp3");  // a web song not in the list yet
  ASSERT_TRUE(rig.WaitForOpen());
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.online.PlayingRow(), 0) << "an address past the list's end marks no row";
  EXPECT_EQ(rig.local.PlayingRow(), 0) << "nor one of the local list";
}

TEST_F(PlaybackTest, OnlyLocalSongsOfferTheLyricSearch) {
  // Turns on the automatic lyric download, which a new local stream then offers as a search.
  rig.SetSetting("歌词配置", "自动下载歌词", "真");
  AddLocalSongs(1);
  engine.AddSource("http://radio.example/a.mp3", 95);
  rig.online.Append({"radio", "01:35", "http://radio.example/a.mp3"});
  rig.online.Select(1);
  // An online song opens a new stream, yet no lyric search is offered.
  rig.session->PlaySelected(kOnline);
  ASSERT_TRUE(rig.WaitForOpen());
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.shell.lyricSearches, 0);

  DoubleClick(kLocal, 1);
  EXPECT_EQ(rig.shell.lyricSearches, 1);
  rig.session->TogglePlayPause();
  rig.session->TogglePlayPause();
  EXPECT_EQ(rig.shell.lyricSearches, 1) << "only a new stream offers the search";
}

TEST_F(PlaybackTest, PlaySelectedWithoutSelectionLeavesThePlayingSongAlone) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  // Select(0) leaves no row selected. PlaySelected must then leave the current stream playing.
  rig.local.Select(0);
  rig.session->PlaySelected(kLocal);
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/1.ogg");
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  rig.local.Select(2);
  rig.session->PlaySelected(kLocal);
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(rig.local.PlayingRow(), 2);
}

// Holds the opening of one address, as a server or name lookup that does
// not answer, until released; it gives up by itself after a while, so that a
// controller waiting for it on the UI thread shows as such instead of hanging.
class HeldAddress {
 public:
  // HeldAddress installs a gate on the engine, and the gate is called for every source opened;
  // only kUrl is held.
  static constexpr const char* kUrl = "http://slow.example/a.mp3";
  explicit HeldAddress(FakePlaybackEngine& engine) {
    engine.AddSource(kUrl, 30);
    engine.SetOpenGate([this](const std::string& source) {
      if (source != kUrl) return;
      std::unique_lock lock(mutex_);
      entered_ = true;
      // The worker waits at most 3 s. If Release has not come by then, gaveUp_ is set and the open
      // goes on, so a caller that blocked the whole time reads as not held off.
      if (!released_.wait_for(lock, std::chrono::seconds(3), [this] { return release_; })) gaveUp_ = true;
    });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  // The opening reached the server and the caller went on while it waited.
  bool HeldOffTheCaller() {
    // The flags are written on the opening worker's thread and read on the test thread, so both
    // sides take mutex_.
    std::lock_guard lock(mutex_);
    return entered_ && !gaveUp_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  bool entered_ = false;
  bool gaveUp_ = false;
};

TEST_F(PlaybackTest, AddressOpensOffTheUiThreadAndANewerSongSupersedesIt) {
  AddLocalSongs(1);
  HeldAddress held(engine);
  rig.online.Append({"slow", "00:30", HeldAddress::kUrl});
  rig.session->PlayAddress(HeldAddress::kUrl);
  // This returns once the worker has entered the gate while the test thread kept processing
  // events.
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return held.HeldOffTheCaller(); }));
  EXPECT_TRUE(rig.session->Opening());
  EXPECT_EQ(rig.session->CurrentStream(), 0u) << "nothing plays until the address has opened";
  EXPECT_EQ(rig.online.PlayingRow(), 1);
  // Freeing the local side must not cancel the open of the online address.
  rig.session->StopAndFree(kLocal);  // a local row removed meanwhile
  EXPECT_TRUE(rig.session->Opening()) << "the address of the other list still opens";

  DoubleClick(kLocal, 1);  // chosen while the address still opens
  // A local row chosen while the address was still opening replaces that open. Once the local song
  // has landed, nothing is left opening.
  EXPECT_FALSE(rig.session->Opening());
  held.Release();
  // Events are run for 300 ms so that the late address's landing, if it posts one, is handled
  // before the checks.
  test::ProcessEventsFor(std::chrono::milliseconds(300));
  EXPECT_EQ(PlayingSource(), "/music/1.ogg") << "the late address does not take over";
  EXPECT_EQ(rig.session->PlayingVariant(), kLocal);
  EXPECT_EQ(engine.OpenStreams(), 1u) << "the superseded address's stream was freed";
}

TEST_F(PlaybackTest, AddressLandingAfterItsRowWentOrThePlayerClosedIsFreed) {
  HeldAddress held(engine);
  rig.online.Append({"slow", "00:30", HeldAddress::kUrl});
  rig.online.Select(1);
  rig.session->PlaySelected(kOnline);
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return held.HeldOffTheCaller(); }));
  // The open is still held in the gate when the online side is stopped and freed, so the stream
  // that lands later has no row to play.
  rig.session->StopAndFree(kOnline);  // its row was removed
  held.Release();
  test::ProcessEventsFor(std::chrono::milliseconds(300));
  EXPECT_EQ(rig.session->CurrentStream(), 0u);
  EXPECT_EQ(engine.OpenStreams(), 0u);

  // A second HeldAddress replaces the gate for the same address. Row 1 is still selected, so
  // PlaySelected opens it again.
  HeldAddress again(engine);
  rig.session->PlaySelected(kOnline);
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return again.HeldOffTheCaller(); }));
  // The test thread is inside reset when the release is due, so the release comes from another
  // thread 100 ms later.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    again.Release();
  });
  rig.session.reset();  // closing waits for the opening worker, which frees what it opened
  releaser.join();
  // Events run once more so that any landing queued by the worker is handled before the stream
  // count.
  test::ProcessEventsFor(std::chrono::milliseconds(100));
  EXPECT_EQ(engine.OpenStreams(), 0u);
}

TEST_F(PlaybackTest, PausingAnOnlineSongKeepsItsOwnTitleAndMarks) {
  AddLocalSongs(3);
  engine.AddSource("http://radio.example/a.mp3", 95);
  rig.online.Append({"radio", "01:35", "http://radio.example/a.mp3"});
  rig.session->PlayAddress("http://radio.example/a.mp3");
  ASSERT_TRUE(rig.WaitForOpen());
  ASSERT_TRUE(rig.WaitForOpen());
  rig.session->TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPaused);
  EXPECT_EQ(rig.TitleText(), "已暂停 - radio");
  EXPECT_EQ(rig.local.PlayingRow(), 0) << "the local list gets no playing mark";
  EXPECT_EQ(Current().effects, 15);
}

// The setting concerns start-up only: a song started later says it plays.
TEST_F(PlaybackTest, NoAutoplaySettingLeavesTheTitleOfALaterSongPlaying) {
  // The setting is on before the first song is chosen, yet a song started by a click still shows
  // the playing title.
  rig.SetSetting("核心配置", "启动播放器时禁止自动播放", "真");
  AddLocalSongs(1);
  DoubleClick(kLocal, 1);
  EXPECT_EQ(rig.TitleText(), " 播放中： song 1");
}

// A passing text (a folder scan's progress) holds the title line; a song
// that starts meanwhile takes it once the passing text ends.
TEST_F(PlaybackTest, APassingTextGivesBackTheTitleAsItIsByThen) {
  AddLocalSongs(2);
  // While this text is shown, a song start changes only the tooltip, not the title line.
  rig.presenter->ShowPassingText("正在添加目录：已添加 1 首");
  DoubleClick(kLocal, 2);
  EXPECT_EQ(rig.TitleText(), "正在添加目录：已添加 1 首");
  EXPECT_EQ(rig.title.Tooltip(), "song 2") << "the tooltip is the song's at once";
  rig.presenter->EndPassingText();
  // Ending the passing text rebuilds the title from the song that plays by then.
  EXPECT_EQ(rig.TitleText(), " 播放中： song 2");
  rig.presenter->EndPassingText();  // nothing passing: nothing changes
  // ShowSongNames writes the title and artist lines directly.
  rig.presenter->ShowSongNames("夜空中最亮的星", "逃跑计划");
  EXPECT_EQ(rig.TitleText(), "夜空中最亮的星");
  EXPECT_EQ(rig.ArtistText(), "逃跑计划");
}

TEST_F(PlaybackTest, UnplayableEntriesAreSkippedAndAFullRoundStops) {
  AddLocalSongs(1);
  // Rows 2 and 3 name sources the engine never had, so their opens fail.
  rig.local.Append({"gone a", "00:10", "/missing/a.ogg"});
  rig.local.Append({"gone b", "00:10", "/missing/b.ogg"});
  DoubleClick(kLocal, 1);
  // Song 1 lasts 60 s, so this reaches its end.
  engine.Advance(60);
  TickWhileRunning(4);  // song 1 ends, rows 2 and 3 are skipped, back at row 1
  EXPECT_EQ(PlayingSource(), "/music/1.ogg");

  // Without its source, row 1 fails too, and no row in the list can open.
  engine.RemoveSource("/music/1.ogg");
  engine.Advance(60);
  const int ticks = TickWhileRunning(100);
  EXPECT_LT(ticks, 100) << "a list in which nothing plays must not be skipped through forever";
  EXPECT_EQ(rig.session->CurrentStream(), 0u);
  EXPECT_EQ(rig.presenter->Shown().playButton, "pPlay.png");
  EXPECT_EQ(rig.taskbar.states.back(), TaskbarProgress::kIdle);
  // The count is 1 for the double click, 3 for the first round (rows 2, 3, then 1 again) and 3 for
  // the round in which row 1 also fails, which ends with the stop.
  EXPECT_EQ(std::count_if(engine.Calls().begin(), engine.Calls().end(),
                          [](const std::string& call) { return call.starts_with("CreateStream"); }),
            1 + 3 + 3) << "each row is tried once per round";
}

TEST_F(PlaybackTest, SliderSeeksWhereItIsReleased) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 2);
  // Pressing stops the progress timer, so ticks do not move the knob during the drag.
  rig.presenter->SliderPressed();
  EXPECT_FALSE(rig.session->ProgressTimerRunning());
  // The knob is placed by pixels, so the value is read back rather than taken as 500.
  rig.slider.SetPosition(500);
  const int value = rig.slider.Position();  // what the knob's pixel stands for
  rig.presenter->SliderDragged();
  // Elapsed time is 120 * value / 1000 in whole seconds. For example, a value of 500 gives 60 s.
  EXPECT_EQ(rig.elapsed.Text().toStdString(), FormatDuration(120 * value / 1000));
  EXPECT_EQ(Current().position, 0) << "dragging only shows the time";
  rig.presenter->SliderReleased();
  EXPECT_TRUE(rig.session->ProgressTimerRunning());
  // On release, the seek goes to length / 1000 * value bytes, length being the stream's size in
  // bytes.
  EXPECT_EQ(Current().position, static_cast<std::int64_t>(Current().length / 1000.0 * value));

  // The song is paused before the second drag. Releasing the slider must then seek without
  // restarting the timer.
  rig.session->TogglePlayPause();
  rig.presenter->SliderPressed();
  rig.slider.SetPosition(0);
  rig.presenter->SliderReleased();
  EXPECT_FALSE(rig.session->ProgressTimerRunning()) << "a paused song stays paused";
  EXPECT_EQ(Current().position, 0);
}

// Starting from mode 1, three cycles give 2, 3 and then 1 again.
TEST_F(PlaybackTest, PlayModeButtonCyclesThroughThreeModes) {
  struct Step {
    int mode;
    const char* picture;
    const char* tooltip;
  } steps[] = {{2, "for1.png", "单曲循环"}, {3, "random.png", "随机播放"}, {1, "for.png", "列表循环"}};
  for (const Step& step : steps) {
    rig.session->CyclePlayMode();
    EXPECT_EQ(rig.session->PlayMode(), step.mode);
    EXPECT_EQ(rig.presenter->Shown().modeButton, step.picture);
    EXPECT_EQ(rig.modeButton.Tooltip(), step.tooltip);
  }
}

TEST_F(PlaybackTest, RemovingThePlayingRowStopsAndFreesItsStream) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  const StreamHandle stream = rig.session->CurrentStream();
  rig.session->StopAndFree(kLocal);
  // StopAndFree releases the stream in the engine, so the old handle finds nothing.
  EXPECT_EQ(engine.Find(stream), nullptr);
  EXPECT_EQ(rig.presenter->Shown().playButton, "pPlay.png");
  EXPECT_FALSE(rig.session->ProgressTimerRunning());
  EXPECT_EQ(rig.presenter->TaskbarTimerInterval(), 500) << "the taskbar timer keeps its period";
}

TEST_F(PlaybackTest, ThePlaybackVolumeHoldsThroughPauseAndTheNextSong) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  // Volume 35 becomes 0.35f on the stream; each new stream gets the same value when it is set up.
  rig.session->SetVolume(35);
  EXPECT_FLOAT_EQ(Current().volume, 0.35f);
  rig.session->TogglePlayPause();
  rig.session->TogglePlayPause();
  EXPECT_FLOAT_EQ(Current().volume, 0.35f);
  rig.session->Next();
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_FLOAT_EQ(Current().volume, 0.35f);
  // Values above 100 are held at 100.
  rig.session->SetVolume(140);
  EXPECT_EQ(rig.session->Volume(), 100);
}

TEST_F(PlaybackTest, TaskbarShowsPositionsBeyond32Bits) {
  // 30000 s is long enough for a position above 2^32 to lie inside the song.
  engine.AddSource("/music/long.ogg", 30000);  // about 5.3e9 bytes
  rig.local.Append({"long", "500:00", "/music/long.ogg"});
  DoubleClick(kLocal, 1);
  // 4,500,000,000 is larger than 4,294,967,296, so even an unsigned 32-bit value could not hold
  // it.
  const std::int64_t position = 4'500'000'000;
  ASSERT_TRUE(engine.SetPosition(rig.session->CurrentStream(), position));
  rig.presenter->TaskbarTick();
  ASSERT_EQ(rig.taskbar.values.size(), 1u);
  // The taskbar gets position and length as they are, without narrowing.
  EXPECT_EQ(rig.taskbar.values[0], std::make_pair(position, Current().length));
}

}  // namespace
}  // namespace tavio
