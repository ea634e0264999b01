// The player controller driven through a scripted engine: what each play
// action does to the stream, the controls, the taskbar and the settings, the
// steps through the local list, the end-of-song advance, and the slider.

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

using test::ColorOf;
using test::FakePlaybackEngine;
using test::ResourceColors;

constexpr auto kLocal = PlaylistVariant::Local;
constexpr auto kOnline = PlaylistVariant::Online;

// Gives the colour the rig painted the named picture in; `at` throws for a name missing from the
// table, which fails the test.
QRgb Resource(const char* name) { return ResourceColors().at(name); }

class PlayerControllerTest : public ::testing::Test {
 protected:
  // Local rows "song 1" … "song n" at /music/n.ogg, each n minutes long.
  void AddLocalSongs(int count) {
    // Row n gets a source n minutes long and the matching time text, e.g. n = 2 gives "02:00" and
    // 120 seconds; the text has two-digit minutes only for n below 10.
    for (int n = 1; n <= count; ++n) {
      const std::string path = "/music/" + std::to_string(n) + ".ogg";
      engine.AddSource(path, 60.0 * n);
      rig.localList.AddRow("song " + std::to_string(n), "0" + std::to_string(n) + ":00", path);
    }
  }
  void DoubleClick(PlaylistVariant variant, int row) {
    // PlayDoubleClicked plays whatever row the list marks as playing, so the mark has to be set
    // first.
    rig.List(variant).SetPlayingRow(row);  // what the list does on a double click
    player().PlayDoubleClicked(variant);
  }
  // Callers need a current stream, because the result of Find is dereferenced without a check.
  FakePlaybackEngine::Stream& Current() { return *engine.Find(player().CurrentStream()); }
  std::string PlayingSource() {
    const auto* stream = engine.Find(player().CurrentStream());
    return stream ? stream->source : "<none>";
  }
  PlayerController& player() { return *rig.player; }
  // Ticks until the progress timer stops or the limit is reached; returns the ticks run.
  int TickWhileRunning(int limit) {
    // The limit makes a controller that never stops skipping fail the test rather than hang it.
    int ticks = 0;
    while (player().ProgressTimerRunning() && ticks < limit) {
      player().ProgressTick();
      ++ticks;
    }
    return ticks;
  }

  FakePlaybackEngine engine;
  test::PlayerRig rig{engine};
};

TEST_F(PlayerControllerTest, DoubleClickedRowPlaysWithItsTitleTimeMarksAndSetUp) {
  AddLocalSongs(3);
  DoubleClick(kLocal, 2);

  ASSERT_NE(player().CurrentStream(), 0u);
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  EXPECT_EQ(player().CurrentIndex(), 2);
  EXPECT_EQ(ColorOf(rig.playButton), Resource("pPause.png"));
  EXPECT_EQ(rig.playButton.Tooltip(), "暂停");
  EXPECT_EQ(rig.TitleText(), " 播放中： song 2");
  EXPECT_EQ(rig.title.Tooltip(), "song 2");
  EXPECT_EQ(rig.total.Text(), "02:00");
  EXPECT_EQ(rig.localList.PlayingRow(), 2);
  EXPECT_EQ(ColorOf(rig.localList.PlayingIcon()), Resource("播放列表_播放.png"));
  EXPECT_EQ(rig.localList.Bounds(), QRectF(60, 55, 301, 438));
  EXPECT_TRUE(player().ProgressTimerRunning());
  // While a song plays, the taskbar timer runs every 500 ms, and the taskbar records exactly one
  // state, playing.
  EXPECT_EQ(player().TaskbarTimerInterval(), 500);
  EXPECT_EQ(rig.taskbar.states, std::vector<int>{TaskbarProgress::kPlaying});
  EXPECT_EQ(rig.config.ReadSetting(kBaiduIni, "当前正在播放", "播放中"), "song 2");
  EXPECT_EQ(Current().volume, 1.0f);
  EXPECT_EQ(Current().effects, 15);
  for (EffectHandle handle : player().Equalizer().EffectHandles()) EXPECT_NE(handle, 0u);
  EXPECT_EQ(engine.OpenStreams(), 1u);
}

TEST_F(PlayerControllerTest, NextAndPreviousWrapAroundTheLocalList) {
  struct Case {
    int rows, playing;
    bool next;
    // rows is the list length, playing is the marked row, where 0 means none.
    int expected;  // row played; 0: nothing opens
  } cases[] = {
      {3, 1, true, 2}, {3, 3, true, 1}, {3, 0, true, 1},     // Next wraps after the last row
      {3, 2, false, 1}, {3, 1, false, 3}, {3, 0, false, 3},  // Previous on row 1 or none plays the last
      {0, 0, true, 0}, {0, 0, false, 0},                     // empty list: nothing to open
  };
  for (const Case& c : cases) {
    // Each case gets its own engine and rig, so no rows or streams carry over from the fixture or
    // from earlier cases.
    FakePlaybackEngine caseEngine;
    test::PlayerRig caseRig(caseEngine);
    for (int n = 1; n <= c.rows; ++n) {
      caseEngine.AddSource("/m/" + std::to_string(n), 10);
      caseRig.localList.AddRow("t" + std::to_string(n), "00:10", "/m/" + std::to_string(n));
    }
    caseRig.localList.SetPlayingRow(c.playing);
    c.next ? caseRig.player->Next() : caseRig.player->Previous();
    const std::string where = std::to_string(c.rows) + " rows, playing " + std::to_string(c.playing);
    // When nothing can open, Next still marks row 1 but Previous leaves 0: {0, 0, true, 0} expects
    // row 1 and {0, 0, false, 0} expects 0.
    EXPECT_EQ(caseRig.localList.PlayingRow(), c.expected == 0 ? (c.next ? 1 : 0) : c.expected) << where;
    if (c.expected == 0) {
      EXPECT_EQ(caseRig.player->CurrentStream(), 0u) << where;
    } else {
      ASSERT_NE(caseRig.player->CurrentStream(), 0u) << where;
      EXPECT_EQ(caseEngine.Find(caseRig.player->CurrentStream())->source, "/m/" + std::to_string(c.expected)) << where;
    }
  }
}

// Two steps from row 1 reach row 3 with one stream open, so each step frees the stream it
// replaces.
TEST_F(PlayerControllerTest, StepsFreeThePreviousStream) {
  AddLocalSongs(3);
  DoubleClick(kLocal, 1);
  player().Next();
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  player().Next();
  EXPECT_EQ(PlayingSource(), "/music/3.ogg");
  EXPECT_EQ(engine.OpenStreams(), 1u);
}

TEST_F(PlayerControllerTest, PlayButtonTogglesBetweenPauseAndResume) {
  // With no stream, toggling makes no engine call and leaves the button without a picture, which
  // ColorOf reports as 0.
  player().TogglePlayPause();  // no stream: nothing at all
  EXPECT_TRUE(engine.Calls().empty());
  EXPECT_EQ(ColorOf(rig.playButton), 0u);

  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  // The fake engine moves the stream 20 seconds on, which is 20 × kBytesPerSecond bytes, so the
  // resume check below can compare exact positions.
  engine.Advance(20);
  player().TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPaused);
  EXPECT_EQ(ColorOf(rig.playButton), Resource("pPlay.png"));
  EXPECT_EQ(rig.playButton.Tooltip(), "播放");
  EXPECT_EQ(rig.TitleText(), "已暂停 - song 1");
  EXPECT_EQ(ColorOf(rig.localList.PlayingIcon()), Resource("播放列表_暂停.png"));
  EXPECT_FALSE(player().ProgressTimerRunning());
  EXPECT_EQ(player().TaskbarTimerInterval(), 0);
  EXPECT_EQ(rig.taskbar.states.back(), TaskbarProgress::kIdle);

  // Clearing the recorded calls makes the count below cover only the resume.
  engine.ClearCalls();
  player().TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  EXPECT_EQ(Current().position, 20 * FakePlaybackEngine::kBytesPerSecond) << "resumed where it paused";
  EXPECT_EQ(rig.TitleText(), "正在播放 ： song 1");
  // The same stream is not set up again: no second set of effects, no new volume call.
  EXPECT_EQ(Current().effects, 15);
  EXPECT_EQ(std::count(engine.Calls().begin(), engine.Calls().end(), "Play resume"), 1);

  // 60 more seconds on top of the 20 already played passes the end of the 60-second row 1, so the
  // fake stops the stream.
  engine.Advance(60);  // to its end: the stream stops by itself
  ASSERT_EQ(Current().state, PlaybackEngine::kStopped);
  player().TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  EXPECT_EQ(Current().position, 0) << "a stopped stream starts from the beginning";
}

TEST_F(PlayerControllerTest, EndOfSongPlaysTheNextRowOnTheSecondTickAtTheEnd) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 2);
  // Both ticks come at position 0, and an unmoved song does not count as ended.
  player().ProgressTick();
  player().ProgressTick();
  EXPECT_EQ(PlayingSource(), "/music/2.ogg") << "a song that has not moved yet has not ended";
  engine.Advance(30);
  player().ProgressTick();
  // A quarter of two minutes plus one per mille, as near as the knob's pixels come.
  EXPECT_NEAR(rig.slider.Position(), 251, 3);
  EXPECT_EQ(rig.elapsed.Text(), "00:30");
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");

  // 200 seconds passes the 120-second end, but the advance only happens on the second tick there.
  engine.Advance(200);
  player().ProgressTick();
  EXPECT_EQ(PlayingSource(), "/music/2.ogg") << "the first tick at the end only notes the position";
  player().ProgressTick();
  EXPECT_EQ(PlayingSource(), "/music/1.ogg") << "the last row wraps to the first";
  EXPECT_EQ(rig.localList.PlayingRow(), 1);
  EXPECT_EQ(rig.TitleText(), " 播放中： song 1");
}

// Local row 1 was playing before the address, so when the online song ends, play moves on to local
// row 2.
TEST_F(PlayerControllerTest, OnlineSongEndAdvancesTheLocalList) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  engine.AddSource("http://radio.example/a.mp3", 95);
  rig.onlineList.AddRow("radio", "01:35", "http://radio.example/a.mp3");
  player().PlayAddress("http://radio.example/a.mp3");
  // The address opens on a worker, so the event loop has to run until the result lands.
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(PlayingSource(), "http://radio.example/a.mp3");
  EXPECT_EQ(rig.onlineList.PlayingRow(), 1);
  EXPECT_EQ(rig.total.Text(), "01:35") << "online songs show the stream's length";
  EXPECT_EQ(rig.TitleText(), " 播放中： radio");

  engine.Advance(95);
  player().ProgressTick();
  player().ProgressTick();
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(rig.localList.PlayingRow(), 2);
}

TEST_F(PlayerControllerTest, PlayedAddressMarksItsOwnRow) {
  for (const char* url : {"http://a.example/1.mp3", "http://a.example/2.mp3", "http://a.example/3.mp3"}) {
    engine.AddSource(url, 60);
    rig.onlineList.AddRow(std::string(url).substr(17, 1), "01:00", url);
  }
  rig.onlineList.SetPlayingRow(1);
  player().PlayAddress("http://a.example/3.mp3");  // just added at the end
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.onlineList.PlayingRow(), 3);
  EXPECT_EQ(rig.TitleText(), " 播放中： 3");
  // Row 3 is playing, so the new address goes in as row 4.
  player().PlayAddress("http://b.example/web.mp3");  // a web song not in the list yet
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.onlineList.PlayingRow(), 4) << "the row after the playing one";
  EXPECT_EQ(player().CurrentIndex(), 4);
}

TEST_F(PlayerControllerTest, OnlyLocalSongsOfferTheLyricSearch) {
  // With automatic lyric download turned on, opening a local song triggers the shell's lyric
  // search.
  rig.SetSetting("歌词配置", "自动下载歌词", "真");
  AddLocalSongs(1);
  engine.AddSource("http://radio.example/a.mp3", 95);
  rig.onlineList.AddRow("radio", "01:35", "http://radio.example/a.mp3");
  rig.onlineList.SetSelectedRow(1);
  player().PlaySelected(kOnline);
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(rig.shell.lyricSearches, 0);

  DoubleClick(kLocal, 1);
  EXPECT_EQ(rig.shell.lyricSearches, 1);
  // Pausing and resuming reuse the same stream, so no new search is counted.
  player().TogglePlayPause();
  player().TogglePlayPause();
  EXPECT_EQ(rig.shell.lyricSearches, 1) << "only a new stream offers the search";
}

TEST_F(PlayerControllerTest, PlaySelectedWithoutSelectionLeavesThePlayingSongAlone) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  // Row 0 means no selection, so PlaySelected leaves the current song playing.
  rig.localList.SetSelectedRow(0);
  player().PlaySelected(kLocal);
  EXPECT_EQ(PlayingSource(), "/music/1.ogg");
  EXPECT_EQ(Current().state, PlaybackEngine::kPlaying);
  rig.localList.SetSelectedRow(2);
  player().PlaySelected(kLocal);
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(player().CurrentIndex(), 2);
}

// Holds the opening of one address, as a server or name lookup that does
// not answer, until released; it gives up by itself after a while, so that a
// controller waiting for it on the UI thread shows as such instead of hanging.
class HeldAddress {
 public:
  static constexpr const char* kUrl = "http://slow.example/a.mp3";
  explicit HeldAddress(FakePlaybackEngine& engine) {
    engine.AddSource(kUrl, 30);
    // The gate runs for every open on the opening thread; other sources pass straight through,
    // while kUrl blocks until Release or until 3 seconds pass, and a timeout sets gaveUp_.
    engine.SetOpenGate([this](const std::string& source) {
      if (source != kUrl) return;
      std::unique_lock lock(mutex_);
      entered_ = true;
      // The predicate form also covers a Release that came before the wait began, and spurious
      // wakeups.
      if (!released_.wait_for(lock, std::chrono::seconds(3), [this] { return release_; })) gaveUp_ = true;
    });
  }
  void Release() {
    // release_ is set under the mutex so that a gate between testing the predicate and sleeping
    // cannot miss the notification.
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  // The opening reached the server and the caller went on while it waited.
  bool HeldOffTheCaller() {
    // Polled from the test thread while it pumps events, so a true result shows that PlayAddress
    // returned while the gate was still blocked.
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

TEST_F(PlayerControllerTest, AddressOpensOffTheUiThreadAndANewerSongSupersedesIt) {
  AddLocalSongs(1);
  HeldAddress held(engine);
  rig.onlineList.AddRow("slow", "00:30", HeldAddress::kUrl);
  player().PlayAddress(HeldAddress::kUrl);
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return held.HeldOffTheCaller(); }));
  EXPECT_TRUE(player().Opening());
  EXPECT_EQ(player().CurrentStream(), 0u) << "nothing plays until the address has opened";
  EXPECT_EQ(rig.onlineList.PlayingRow(), 1);
  // Clearing the local list must not cancel an open that belongs to the online list.
  player().StopAndFree(kLocal);  // a local row removed meanwhile
  EXPECT_TRUE(player().Opening()) << "the address of the other list still opens";

  // A new choice supersedes the pending open, so Opening turns false at once, before the held open
  // is released.
  DoubleClick(kLocal, 1);  // chosen while the address still opens
  EXPECT_FALSE(player().Opening());
  held.Release();
  // 300 ms of events give the late result time to land, so the checks below see it discarded and
  // its stream freed.
  test::ProcessEventsFor(std::chrono::milliseconds(300));
  EXPECT_EQ(PlayingSource(), "/music/1.ogg") << "the late address does not take over";
  EXPECT_EQ(player().PlayingVariant(), kLocal);
  EXPECT_EQ(engine.OpenStreams(), 1u) << "the superseded address's stream was freed";
}

TEST_F(PlayerControllerTest, AddressLandingAfterItsRowWentOrThePlayerClosedIsFreed) {
  HeldAddress held(engine);
  rig.onlineList.AddRow("slow", "00:30", HeldAddress::kUrl);
  rig.onlineList.SetSelectedRow(1);
  player().PlaySelected(kOnline);
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return held.HeldOffTheCaller(); }));
  // The row is removed while its open is still held; once released, the opened stream has to be
  // freed, leaving nothing open.
  player().StopAndFree(kOnline);  // its row was removed
  held.Release();
  test::ProcessEventsFor(std::chrono::milliseconds(300));
  EXPECT_EQ(player().CurrentStream(), 0u);
  EXPECT_EQ(engine.OpenStreams(), 0u);

  // A fresh holder with its own flags holds the second open of the same address.
  HeldAddress again(engine);
  player().PlaySelected(kOnline);
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return again.HeldOffTheCaller(); }));
  // The release has to come from another thread, because resetting the player blocks this one
  // until the worker finishes.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    again.Release();
  });
  rig.player.reset();  // closing waits for the opening worker, which frees what it opened
  releaser.join();
  test::ProcessEventsFor(std::chrono::milliseconds(100));
  EXPECT_EQ(engine.OpenStreams(), 0u);
}

TEST_F(PlayerControllerTest, PausingAnOnlineSongKeepsItsOwnTitleAndMarks) {
  AddLocalSongs(3);
  engine.AddSource("http://radio.example/a.mp3", 95);
  rig.onlineList.AddRow("radio", "01:35", "http://radio.example/a.mp3");
  player().PlayAddress("http://radio.example/a.mp3");
  ASSERT_TRUE(rig.WaitForOpen());
  player().TogglePlayPause();
  EXPECT_EQ(Current().state, PlaybackEngine::kPaused);
  EXPECT_EQ(rig.TitleText(), "已暂停 - radio");
  // A playing online song puts no playing mark on the local list, and pausing it does not add one.
  EXPECT_EQ(rig.localList.PlayingRow(), 0) << "the local list gets no playing mark";
  EXPECT_EQ(Current().effects, 15);
}

TEST_F(PlayerControllerTest, NoAutoplaySettingShowsThePausedTitle) {
  // With autoplay disabled in the core settings, a double click shows the paused title wording.
  rig.SetSetting("核心配置", "启动播放器时禁止自动播放", "真");
  AddLocalSongs(1);
  DoubleClick(kLocal, 1);
  EXPECT_EQ(rig.TitleText(), " 暂停中： song 1");
}

TEST_F(PlayerControllerTest, UnplayableEntriesAreSkippedAndAFullRoundStops) {
  AddLocalSongs(1);
  rig.localList.AddRow("gone a", "00:10", "/missing/a.ogg");
  rig.localList.AddRow("gone b", "00:10", "/missing/b.ogg");
  DoubleClick(kLocal, 1);
  engine.Advance(60);
  // Song 1 ends, rows 2 and 3 fail to open, and play lands back on row 1 within four ticks.
  TickWhileRunning(4);  // song 1 ends, rows 2 and 3 are skipped, back at row 1
  EXPECT_EQ(PlayingSource(), "/music/1.ogg");

  engine.RemoveSource("/music/1.ogg");
  engine.Advance(60);
  // The limit of 100 is far above the three rows, so reaching it would mean endless skipping.
  const int ticks = TickWhileRunning(100);
  EXPECT_LT(ticks, 100) << "a list in which nothing plays must not be skipped through forever";
  EXPECT_EQ(player().CurrentStream(), 0u);
  EXPECT_EQ(ColorOf(rig.playButton), Resource("pPlay.png"));
  EXPECT_EQ(rig.taskbar.states.back(), TaskbarProgress::kIdle);
  // 1 for the first open, 3 for rows 2, 3 and 1 in the first round, and 3 for the round where
  // every row fails.
  EXPECT_EQ(std::count_if(engine.Calls().begin(), engine.Calls().end(),
                          [](const std::string& call) { return call.starts_with("CreateStream"); }),
            1 + 3 + 3) << "each row is tried once per round";
}

TEST_F(PlayerControllerTest, SliderSeeksWhereItIsReleased) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 2);
  player().SliderPressed();
  EXPECT_FALSE(player().ProgressTimerRunning());
  rig.slider.SetPosition(500);
  // The knob snaps to pixels, so the value read back can differ from 500 and is the one used
  // below.
  const int value = rig.slider.Position();  // what the knob's pixel stands for
  player().SliderDragged();
  // Elapsed seconds are 120 × value / 1000 in integer division, e.g. a value of 500 gives 60 s,
  // shown as "01:00".
  EXPECT_EQ(rig.elapsed.Text().toStdString(), FormatDuration(120 * value / 1000));
  EXPECT_EQ(Current().position, 0) << "dragging only shows the time";
  player().SliderReleased();
  EXPECT_TRUE(player().ProgressTimerRunning());
  // The seek goes to the same per-mille share of the stream's length in bytes, truncated toward
  // zero.
  EXPECT_EQ(Current().position, static_cast<std::int64_t>(Current().length / 1000.0 * value));

  // After a pause, a press and release still seek to 0 but leave the timer stopped.
  player().TogglePlayPause();
  player().SliderPressed();
  rig.slider.SetPosition(0);
  player().SliderReleased();
  EXPECT_FALSE(player().ProgressTimerRunning()) << "a paused song stays paused";
  EXPECT_EQ(Current().position, 0);
}

// Starting from the default mode 1, each press moves to the next mode, and the third press returns
// to 1.
TEST_F(PlayerControllerTest, PlayModeButtonCyclesThroughThreeModes) {
  struct Step {
    int mode;
    const char* picture;
    const char* tooltip;
  } steps[] = {{2, "for1.png", "单曲循环"}, {3, "random.png", "随机播放"}, {1, "for.png", "列表循环"}};
  for (const Step& step : steps) {
    player().CyclePlayMode();
    EXPECT_EQ(player().PlayMode(), step.mode);
    EXPECT_EQ(ColorOf(rig.modeButton), Resource(step.picture));
    EXPECT_EQ(rig.modeButton.Tooltip(), step.tooltip);
  }
}

TEST_F(PlayerControllerTest, RemovingThePlayingRowStopsAndFreesItsStream) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  const StreamHandle stream = player().CurrentStream();
  player().StopAndFree(kLocal);
  EXPECT_EQ(engine.Find(stream), nullptr);
  EXPECT_EQ(ColorOf(rig.playButton), Resource("pPlay.png"));
  EXPECT_FALSE(player().ProgressTimerRunning());
  EXPECT_EQ(player().TaskbarTimerInterval(), 500) << "the taskbar timer keeps its period";
}

TEST_F(PlayerControllerTest, ThePlaybackVolumeHoldsThroughPauseAndTheNextSong) {
  AddLocalSongs(2);
  DoubleClick(kLocal, 1);
  // 35 percent reaches the stream as 0.35 and must survive a pause, a resume and a new stream.
  player().SetVolume(35);
  EXPECT_FLOAT_EQ(Current().volume, 0.35f);
  player().TogglePlayPause();
  player().TogglePlayPause();
  EXPECT_FLOAT_EQ(Current().volume, 0.35f);
  player().Next();
  EXPECT_FLOAT_EQ(Current().volume, 0.35f);
  // Values above 100 are clamped.
  player().SetVolume(140);
  EXPECT_EQ(player().Volume(), 100);
}

TEST_F(PlayerControllerTest, TaskbarShowsPositionsBeyond32Bits) {
  engine.AddSource("/music/long.ogg", 30000);  // about 5.3e9 bytes
  rig.localList.AddRow("long", "500:00", "/music/long.ogg");
  DoubleClick(kLocal, 1);
  // 4.5e9 is above 2^32 (about 4.29e9), so a position cut to 32 bits would show up as a mismatch.
  const std::int64_t position = 4'500'000'000;
  ASSERT_TRUE(engine.SetPosition(player().CurrentStream(), position));
  player().TaskbarTick();
  ASSERT_EQ(rig.taskbar.values.size(), 1u);
  EXPECT_EQ(rig.taskbar.values[0], std::make_pair(position, Current().length));
}

}  // namespace
}  // namespace tavio
