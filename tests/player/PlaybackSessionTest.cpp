// The playback session on its own: a fake engine, two playlists and a
// listener that writes down what it hears, with no window anywhere.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

#include "player/PlaybackSession.h"
#include "support/EventWait.h"
#include "support/FakePlaybackEngine.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;
using test::FakePlaybackEngine;

constexpr auto kLocal = PlaylistVariant::Local;
constexpr auto kOnline = PlaylistVariant::Online;

// What a listener heard, one line per event.
class Heard final : public PlaybackListener {
 public:
  void SongOpening() override { lines.push_back("opening"); }
  void ActionApplied(const AppliedAction& applied) override {
    static constexpr const char* kActions[] = {"play", "pause", "stop"};
    std::string line = std::string(kActions[static_cast<int>(applied.action)]) + " " +
                       (applied.variant == kLocal ? "local " : "online ") +
                       (applied.stream == 0 ? "nothing" : applied.song.entry.title);
    if (applied.newStream) line += " new";
    if (applied.reveal) line += " reveal";
    lines.push_back(line);
  }
  void ProgressTicked(std::int64_t, std::int64_t) override {}
  void PlayModeChanged(int mode) override { lines.push_back("mode " + std::to_string(mode)); }

  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

class PlaybackSessionTest : public ::testing::Test {
 protected:
  PlaybackSessionTest() { session.AddListener(heard); }

  void AddSongs(int count) {
    for (int n = 1; n <= count; ++n) {
      const std::string path = "/music/" + std::to_string(n) + ".ogg";
      engine.AddSource(path, 10);
      local.Append({"song " + std::to_string(n), "00:10", path});
    }
  }
  std::string PlayingSource() {
    const auto* stream = engine.Find(session.CurrentStream());
    return stream ? stream->source : "<none>";
  }
  // Every song opens on a worker and lands through the event loop.
  bool Landed() {
    return test::ProcessEventsUntil([&] { return !session.Opening(); }, std::chrono::seconds(20));
  }
  bool QueueLanded() {
    return test::ProcessEventsUntil([&] { return !session.QueueOpening(); }, std::chrono::seconds(20));
  }
  // Plays a 10 s song of the list up to its last seconds, where the song
  // after it is queued.
  void PlayIntoTheLastSeconds() {
    engine.Advance(5);
    session.ProgressTick();
    ASSERT_TRUE(QueueLanded());
  }
  std::string QueuedSource() {
    const QueuedSong* queued = session.Queued();
    const auto* stream = queued ? engine.Find(queued->landed.stream) : nullptr;
    return stream ? stream->source : "<none>";
  }
  void PlayToTheEnd() {
    engine.Advance(60);
    session.ProgressTick();
    session.ProgressTick();
    ASSERT_TRUE(Landed());
  }

  static QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "playback_session_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
  }

  QCoreApplication& app = App();
  FakePlaybackEngine engine;
  Playlist local, online;
  PlaybackSession session{engine, local, online};
  Heard heard;
};

TEST_F(PlaybackSessionTest, ARowPlaysAndItsListMarksIt) {
  AddSongs(3);
  session.PlayRow(kLocal, 2);
  EXPECT_EQ(local.PlayingRow(), 2) << "marked at once";
  EXPECT_EQ(session.CurrentStream(), 0u) << "opening on a worker";
  ASSERT_TRUE(Landed());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
  EXPECT_EQ(local.PlayingRow(), 2);
  EXPECT_EQ(session.Song().entry.title, "song 2");
  EXPECT_THAT(heard.Take(), ElementsAre("opening", "play local song 2 new"));

  session.TogglePlayPause();
  session.TogglePlayPause();
  EXPECT_THAT(heard.Take(), ElementsAre("pause local song 2", "play local song 2"));

  session.PlayRow(kLocal, 4);  // past the end: nothing changes
  session.PlayRow(kOnline, 1);
  EXPECT_THAT(heard.Take(), ::testing::IsEmpty());
  EXPECT_EQ(PlayingSource(), "/music/2.ogg");
}

// The end of a song moves on by the play mode, and the row it opens is shown.
TEST_F(PlaybackSessionTest, TheEndOfASongPlaysWhatTheModeChooses) {
  AddSongs(3);
  session.PlayRow(kLocal, 3);
  ASSERT_TRUE(Landed());
  heard.Take();
  PlayToTheEnd();
  EXPECT_EQ(local.PlayingRow(), 1) << "the list loop wraps";
  EXPECT_THAT(heard.Take(), ElementsAre("opening", "play local song 1 new reveal"));

  session.CyclePlayMode();
  EXPECT_EQ(session.PlayMode(), kSingleLoopMode);
  PlayToTheEnd();
  EXPECT_EQ(local.PlayingRow(), 1) << "single repeat plays it again";
  EXPECT_THAT(heard.Take(), ElementsAre("mode 2", "opening", "play local song 1 new"));
}

// Rows that do not open are stepped over by the progress ticks; a whole
// round of them stops, and the listeners hear the stop.
TEST_F(PlaybackSessionTest, ARoundOfUnplayableRowsStops) {
  AddSongs(1);
  local.Append({"gone", "00:10", "/missing.ogg"});
  session.PlayRow(kLocal, 1);
  ASSERT_TRUE(Landed());
  heard.Take();
  engine.RemoveSource("/music/1.ogg");
  for (int tick = 0; tick < 20 && session.ProgressTimerRunning(); ++tick) {
    engine.Advance(60);
    session.ProgressTick();
    ASSERT_TRUE(Landed());
  }
  EXPECT_FALSE(session.ProgressTimerRunning());
  EXPECT_EQ(session.CurrentStream(), 0u);
  EXPECT_EQ(heard.lines.back(), "stop local nothing");
}

TEST_F(PlaybackSessionTest, AnAddressOpensOnAWorkerAndMarksItsRow) {
  engine.AddSource("http://radio.example/a.mp3", 60);
  online.Append({"radio", "00:00", "http://radio.example/a.mp3"});
  session.PlayAddress("http://radio.example/a.mp3");
  EXPECT_TRUE(session.Opening());
  ASSERT_TRUE(Landed());
  EXPECT_EQ(online.PlayingRow(), 1);
  EXPECT_EQ(session.PlayingVariant(), kOnline);
  EXPECT_THAT(heard.Take(), ElementsAre("opening", "play online radio new reveal"));
}

// An opening that never returns (a hung mount) holds up neither the closing
// nor anything after it: the session goes within a bound, and the worker left
// behind, once it does return, frees what it opened and touches nothing else.
TEST_F(PlaybackSessionTest, ClosingDoesNotWaitForAStuckOpening) {
  const std::string stuck = "/mnt/hung/song.ogg";
  engine.AddSource(stuck, 10);
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  engine.SetOpenGate([&](const std::string& source) {
    if (source != stuck) return;
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
  });
  auto closing = std::make_unique<PlaybackSession>(engine, local, online);
  local.Append({"stuck", "00:10", stuck});
  closing->PlayRow(kLocal, 1);
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return entered; }));
  }

  auto destroyed = std::async(std::launch::async, [&] { closing.reset(); });
  const bool closedInTime = destroyed.wait_for(StreamOpener::kClosingWait + std::chrono::seconds(5)) ==
                            std::future_status::ready;
  {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  destroyed.wait();
  EXPECT_TRUE(closedInTime);
  EXPECT_TRUE(test::ProcessEventsUntil([&] { return engine.CallCount("FreeStream") == 1; }));
  EXPECT_EQ(engine.OpenStreams(), 0u);
}

// Gapless play: the song after is opened in the last seconds and queued in
// the engine; the listeners hear of it only once it plays.
TEST_F(PlaybackSessionTest, TheNextSongIsQueuedAheadAndTakenOverWhenHeard) {
  AddSongs(3);
  session.SetGapless([] { return true; });
  session.SetVolume(40);
  session.PlayRow(kLocal, 1);
  ASSERT_TRUE(Landed());
  heard.Take();
  engine.Advance(3);
  session.ProgressTick();
  EXPECT_EQ(session.Queued(), nullptr) << "7 s left: too early";

  PlayIntoTheLastSeconds();
  EXPECT_EQ(QueuedSource(), "/music/2.ogg");
  const StreamHandle queued = session.Queued()->landed.stream;
  EXPECT_FLOAT_EQ(engine.Find(queued)->volume, 0.4f) << "set up before it is heard";
  EXPECT_EQ(engine.Find(queued)->effects, kEqualizerBands);
  EXPECT_EQ(engine.Find(session.CurrentStream())->successor, queued);
  EXPECT_THAT(heard.Take(), ::testing::IsEmpty());
  EXPECT_EQ(local.PlayingRow(), 1);

  engine.Advance(2.5);  // the join: song 2 plays half a second
  session.ProgressTick();
  EXPECT_EQ(session.CurrentStream(), queued);
  EXPECT_EQ(session.Song().entry.title, "song 2");
  EXPECT_EQ(local.PlayingRow(), 2);
  EXPECT_EQ(engine.OpenStreams(), 1u) << "the song before is freed";
  EXPECT_EQ(engine.CallCount("Play restart"), 1u) << "the engine started it, not the session";
  EXPECT_THAT(heard.Take(), ElementsAre("opening", "play local song 2 new reveal"));
}

// Whatever changes the choice of the next song before the join takes the
// queue back; the next tick queues the new choice.
TEST_F(PlaybackSessionTest, ChangesBeforeTheJoinQueueTheNewChoice) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::string queuedAfter;
  };
  const Case cases[] = {
      {"single repeat", [this] { session.ChoosePlayMode(kSingleLoopMode); }, "/music/1.ogg"},
      {"row 2 removed", [this] { local.Remove(2); }, "/music/3.ogg"},
      {"a row put before row 2",
       [this] {
         engine.AddSource("/music/new.ogg", 10);
         local.Insert(2, {"new", "00:10", "/music/new.ogg"});
       },
       "/music/new.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    local.Clear();
    AddSongs(3);
    session.ChoosePlayMode(kListLoopMode);
    session.SetGapless([] { return true; });
    session.PlayRow(kLocal, 1);
    ASSERT_TRUE(Landed());
    PlayIntoTheLastSeconds();
    ASSERT_EQ(QueuedSource(), "/music/2.ogg");
    const std::size_t streams = engine.OpenStreams();
    c.apply();
    EXPECT_EQ(session.Queued(), nullptr);
    EXPECT_EQ(engine.OpenStreams(), streams - 1) << "the queued stream is freed";
    session.ProgressTick();
    ASSERT_TRUE(QueueLanded());
    EXPECT_EQ(QueuedSource(), c.queuedAfter);
  }
}

// A seek takes the queue back until the end comes near again; a sleep
// timer waiting for the song's end keeps anything from following it.
TEST_F(PlaybackSessionTest, ASeekOrAStopAtTheSongsEndLeavesNothingQueued) {
  AddSongs(2);
  session.SetGapless([] { return true; });
  session.PlayRow(kLocal, 1);
  ASSERT_TRUE(Landed());
  PlayIntoTheLastSeconds();
  ASSERT_NE(session.Queued(), nullptr);
  session.Seek(100);
  EXPECT_EQ(session.Queued(), nullptr);
  EXPECT_EQ(engine.Find(session.CurrentStream())->successor, 0u);

  bool stops = true;
  session.SetStopsAtSongEnd([&](bool) { return stops; });
  PlayIntoTheLastSeconds();
  EXPECT_EQ(session.Queued(), nullptr);
  stops = false;
  session.ProgressTick();
  ASSERT_TRUE(QueueLanded());
  EXPECT_NE(session.Queued(), nullptr);
  stops = true;
  session.ProgressTick();
  EXPECT_EQ(session.Queued(), nullptr) << "a timer set after the queue takes it back";
}

// A next song that does not open is not retried at every tick; at the end
// the play steps over it as it always has.
TEST_F(PlaybackSessionTest, AQueuedSongThatDoesNotOpenIsSkippedAtTheEnd) {
  AddSongs(3);
  engine.RemoveSource("/music/2.ogg");
  session.SetGapless([] { return true; });
  session.PlayRow(kLocal, 1);
  ASSERT_TRUE(Landed());
  PlayIntoTheLastSeconds();
  session.ProgressTick();
  EXPECT_EQ(session.Queued(), nullptr);
  EXPECT_EQ(engine.CallCount("CreateStream /music/2.ogg"), 1u);
  for (int tick = 0; tick < 4 && local.PlayingRow() != 3; ++tick) PlayToTheEnd();
  EXPECT_EQ(local.PlayingRow(), 3);
  EXPECT_EQ(PlayingSource(), "/music/3.ogg");
}

}  // namespace
}  // namespace tavio
