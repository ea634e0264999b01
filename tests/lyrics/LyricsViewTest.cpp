// The drawn lyrics view on a host window, polled against a scripted engine.
#include "lyrics/LyricsView.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cmath>

#include "config/ConfigStore.h"
#include "support/FakePlaybackEngine.h"
#include "support/TempDir.h"
#include "support/ViewScreenshots.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

constexpr std::string_view kThreeLines = "[00:10.00]one one one\n[00:12.00]two two two\n[00:14.00]three three three\n";
// Where the main window puts the view: x 62, y 55, its width - 70, its height - 250.
const QRectF kBounds(62, 55, 371 - 70, 688 - 250);

class LyricsViewTest : public testing::Test {
 protected:
  LyricsViewTest() {
    config.SeedDefaultSettings();
    engine.AddSource("song.mp3", 240);
    stream = engine.CreateStream("song.mp3");
    engine.Play(stream);
  }

  void Create(std::string_view lrc) {
    view.Create(window.host(), kBounds, {}, engine, config, pack);
    view.SetStream(stream);
    view.LoadLyrics(lrc);
    view.Paint(true);
  }
  void PlayAt(double seconds) {
    engine.SetPosition(stream, std::llround(seconds * test::FakePlaybackEngine::kBytesPerSecond));
  }
  // The view's rectangle of what the host shows, at the host's pixel ratio.
  QImage Shown() { return ViewArea(window); }
  static QImage ViewArea(test::HostWindow& host) {
    const qreal dpr = host.composed().devicePixelRatio();
    return host.composed().copy(QRectF(kBounds.topLeft() * dpr, kBounds.size() * dpr).toRect());
  }
  // Stored 0x00BBGGRR colours of the lyrics section.
  void SetColor(const char* key, int colorRef) { config.WriteIntSetting(kConfigIni, "歌词配置", key, colorRef); }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  ResourcePack pack = test::BuiltResourcePack(dir.path());
  test::FakePlaybackEngine engine;
  StreamHandle stream = 0;
  test::HostWindow window;
  LyricsView view;  // after the window: leaves the host first
};

TEST_F(LyricsViewTest, PollsAheadOfTheAudioAndRedrawsOnlyWhenTheTextMovesAPixel) {
  Create(kThreeLines);
  struct Step {
    double audioSeconds;
    std::size_t line;
    std::int32_t scrollPx;
    bool redrawn;
  };
  const Step steps[] = {
      {9.0, 0, 0, false},     // before the first line: at rest
      {10.75, 1, 30, true},   // clock 11000, half-way to line 2
      {11.75, 1, 40, true},   // clock 12000, line 1 still current
      {11.755, 2, 40, false}, // line 2 current, but the text has not moved
      {11.9, 2, 41, true},
      {14.5, 3, 60, true},    // the last line is highlighted where each line starts
      {30.0, 3, 60, false},
  };
  int colour = 0x010101;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.audioSeconds);
    // A new line colour before every poll: any redraw would show it.
    SetColor("歌词颜色", colour += 0x101010);
    const QImage before = Shown();
    PlayAt(step.audioSeconds);
    view.OnTimer();
    EXPECT_EQ(view.CurrentIndex(), step.line);
    EXPECT_EQ(view.ScrollPx(), step.scrollPx);
    EXPECT_EQ(Shown() != before, step.redrawn);
  }
  view.SetStream(0);  // a freed stream reads as before the first line
  view.OnTimer();
  EXPECT_EQ(view.CurrentIndex(), 0u);
  EXPECT_EQ(view.ScrollPx(), 0);
}

// Whether some pixel of the rows [top, top + 20) of the view is mostly the given channel.
bool RowShows(const QImage& shown, int top, int channel) {
  for (int y = std::max(top, 0); y < std::min(top + 20, shown.height()); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      const int values[] = {c.red(), c.green(), c.blue()};
      if (values[channel] > 150 && values[(channel + 1) % 3] < 60 && values[(channel + 2) % 3] < 60) return true;
    }
  }
  return false;
}

TEST_F(LyricsViewTest, HighlightsTheCurrentLineInItsOwnColourReadAtEveryRepaint) {
  SetColor("淡入颜色", 0x0000FF);  // red
  SetColor("歌词颜色", 0xFF0000);  // blue
  SetColor("歌词颜色透明度", 255);
  Create(kThreeLines);
  PlayAt(11.0);  // clock 11250: line 1 current, scroll 32, its top at 219 - 32 = 187
  view.OnTimer();
  QImage shown = Shown().scaled(kBounds.size().toSize());
  EXPECT_TRUE(RowShows(shown, 187, 0)) << "current line red";
  EXPECT_FALSE(RowShows(shown, 187, 2));
  EXPECT_TRUE(RowShows(shown, 207, 2)) << "next line blue";

  SetColor("歌词颜色", 0x00FF00);  // green, seen at the next repaint
  view.Paint(true);
  shown = Shown().scaled(kBounds.size().toSize());
  EXPECT_TRUE(RowShows(shown, 207, 1));
  EXPECT_TRUE(RowShows(shown, 187, 0));

  PlayAt(100);  // past the last line, which stays highlighted at 219 + 40 - 60
  view.OnTimer();
  shown = Shown().scaled(kBounds.size().toSize());
  EXPECT_TRUE(RowShows(shown, 199, 0));
  EXPECT_FALSE(RowShows(shown, 199, 1));
}

// A line and its translation, under one time, are one entry: drawn one under
// the other and highlighted together, the entries one row taller.
TEST_F(LyricsViewTest, ALineAndItsTranslationAreHighlightedTogether) {
  SetColor("淡入颜色", 0x0000FF);  // red
  SetColor("歌词颜色", 0xFF0000);  // blue
  SetColor("歌词颜色透明度", 255);
  Create("[00:10.00]one one\n[00:10.00]ONE ONE\n[00:12.00]two two\n[00:12.00]TWO TWO\n"
         "[00:14.00]three\n[00:14.00]THREE\n");
  PlayAt(10.0);  // clock 10250: entry 1, scroll 36 + 4.5, its top at 219 - 40 = 179
  view.OnTimer();
  ASSERT_EQ(view.CurrentIndex(), 1u);
  ASSERT_EQ(view.ScrollPx(), 40);
  const QImage shown = Shown().scaled(kBounds.size().toSize());
  EXPECT_TRUE(RowShows(shown, 179, 0)) << "the line red";
  EXPECT_TRUE(RowShows(shown, 199, 0)) << "its translation red";
  EXPECT_TRUE(RowShows(shown, 235, 2)) << "the next entry's translation blue";
  EXPECT_FALSE(RowShows(shown, 235, 0));
  test::SaveViewScreenshot(window.composed(), "lyrics-bilingual.png");
}

// Plain lyrics stand still below the centre, also after a song whose
// lyrics had scrolled.
TEST_F(LyricsViewTest, PlainLyricsStandStill) {
  Create(kThreeLines);
  PlayAt(11.0);
  view.OnTimer();
  ASSERT_NE(view.ScrollPx(), 0);
  view.LoadLyrics("First plain line\nSecond plain line\n");
  EXPECT_TRUE(view.Document().Still());
  EXPECT_EQ(view.Document().LineCount(), 2u);
  EXPECT_EQ(view.CurrentIndex(), 0u);
  EXPECT_EQ(view.ScrollPx(), 0);
  PlayAt(30);
  view.OnTimer();
  EXPECT_EQ(view.ScrollPx(), 0);
}

// The view keeps rendered lines between repaints and redraws only the columns
// the text covers; at every point of a song, also after seeking back, it must
// show what a freshly made view shows. Line 3 is far wider than the others, so
// scrolling it out of view must clear columns no other line covers.
TEST_F(LyricsViewTest, ScrollingShowsWhatAFreshViewShows) {
  std::string lrc;
  for (int line = 0; line < 60; ++line) {
    lrc += "[00:" + std::to_string(10 + line) + ".50]line " + std::to_string(line + 1);
    lrc += line == 2 ? " runs far wider than any other line\n" : "\n";
  }
  Create(lrc);
  for (const double seconds : {5.0, 10.4, 10.6, 12.0, 21.3, 35.55, 40.0, 69.9, 80.0, 15.2, 11.0}) {
    SCOPED_TRACE(seconds);
    PlayAt(seconds);
    view.OnTimer();
    test::HostWindow freshWindow;
    LyricsView fresh;
    fresh.Create(freshWindow.host(), kBounds, {}, engine, config, pack);
    fresh.SetStream(stream);
    fresh.LoadLyrics(lrc);
    fresh.OnTimer();
    ASSERT_EQ(fresh.ScrollPx(), view.ScrollPx());
    fresh.Paint(true);
    EXPECT_TRUE(ViewArea(freshWindow) == Shown());
  }
}

TEST_F(LyricsViewTest, WithoutLyricsShowsOnlyThePictureInTheMiddle) {
  Create("");
  const QImage withPicture = Shown();
  test::HostWindow plainWindow;
  ResourcePack noPictures{RunDirectory(dir.path())};
  LyricsView plain;
  plain.Create(plainWindow.host(), kBounds, {}, engine, config, noPictures);
  plain.Paint(true);
  const QImage withoutPicture = ViewArea(plainWindow);
  ASSERT_EQ(withPicture.size(), withoutPicture.size());

  const qreal dpr = withPicture.devicePixelRatio();
  QRect changed;
  for (int y = 0; y < withPicture.height(); ++y) {
    for (int x = 0; x < withPicture.width(); ++x) {
      if (withPicture.pixel(x, y) != withoutPicture.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(changed.isEmpty()) << "the picture was drawn";
  const QRectF picture(kBounds.width() / 2 - 40, kBounds.height() / 2 - 45, 80, 90);
  EXPECT_TRUE(QRectF(picture.topLeft() * dpr, picture.size() * dpr).contains(QRectF(changed)));
}

TEST_F(LyricsViewTest, HiddenViewKeepsItsPlaceAndCatchesUpWhenShown) {
  Create(kThreeLines);
  PlayAt(10.75);
  view.OnTimer();
  view.SetVisible(false);
  PlayAt(13.0);
  view.OnTimer();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(view.ScrollPx(), 30);

  view.SetVisible(true);
  clock.restart();
  while (view.ScrollPx() == 30 && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(view.CurrentIndex(), 2u);
  EXPECT_EQ(view.ScrollPx(), 52);  // clock 13250: line 2, fraction 0.625
}

constexpr std::string_view kSongLyrics =
    "[ti:晴天]\n[00:01.00]故事的小黄花\n[00:05.00]从出生那年就飘着\n[00:09.00]童年的荡秋千\n"
    "[00:13.00]随记忆一直晃到现在\n[00:17.00]Re So So Si Do Si La\n[00:21.00]So La Si Si Si Si La Si La So\n"
    "[00:25.00]吹着前奏望着天空\n[00:29.00]我想起花瓣试着掉落\n[00:33.00]为你翘课的那一天\n"
    "[00:37.00]花落的那一天\n[00:41.00]教室的那一间\n[00:45.00]我怎么看不见\n[00:49.00]消失的下雨天\n"
    "[00:53.00]我好想再淋一遍\n";

// Lyrics of one line per time are drawn pixel for pixel as the stored
// picture shows them, whatever the view learned about other layouts.
TEST_F(LyricsViewTest, SingleLinesDrawAsTheStoredPicture) {
  config.WriteSetting(kConfigIni, "歌词配置", "字体", "微软雅黑");
  Create(kSongLyrics);
  PlayAt(19.5);
  view.OnTimer();
  const QImage shown = Shown().convertToFormat(QImage::Format_ARGB32);
  test::SaveViewScreenshot(shown, "lyrics-single-lines.png");
  const QImage stored = QImage(QStringLiteral(TAVIO_LYRICS_FIXTURES "/lyrics-single-lines.png"))
                            .convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(stored.isNull());
  EXPECT_TRUE(shown == stored) << "compare " TAVIO_SCREENSHOT_DIR "/views/lyrics-single-lines.png with the stored picture";
}

TEST_F(LyricsViewTest, Screenshots) {
  config.WriteSetting(kConfigIni, "歌词配置", "字体", "微软雅黑");
  Create(kSongLyrics);
  PlayAt(19.5);
  view.OnTimer();
  ASSERT_EQ(view.CurrentIndex(), 5u);
  EXPECT_TRUE(test::SaveViewScreenshot(window.composed(), "lyrics-mid-song.png"));

  view.LoadLyrics("");
  view.Paint(true);
  EXPECT_TRUE(test::SaveViewScreenshot(window.composed(), "lyrics-empty.png"));
}

}  // namespace
}  // namespace tavio
