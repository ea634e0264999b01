// The drawn spectrum view on a host window, fed by a scripted engine, and a
// picture of it following a real tone sweep.
#include "effects/SpectrumView.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <thread>

#include "config/ConfigStore.h"
#include "playback/AudioFixtures.h"
#include "support/FakePlaybackEngine.h"
#include "support/TempDir.h"
#include "support/ToneSweep.h"
#include "support/ViewScreenshots.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

// Where the main window puts the view: 271 wide, 90 high, so 38 bars of 6 pixels.
const QRectF kBounds(62, 398, 271, 90);

// Elements are composed at alpha 254, so a drawn colour shows a trace of the background.
bool Near(QColor shown, Qt::GlobalColor drawn) {
  const QColor c(drawn);
  return std::abs(shown.red() - c.red()) <= 3 && std::abs(shown.green() - c.green()) <= 3 &&
         std::abs(shown.blue() - c.blue()) <= 3;
}

void SetColor(ConfigStore& config, const char* key, int colorRef) {
  config.WriteIntSetting(kEqIni, "频谱", key, colorRef);
}

class SpectrumViewTest : public testing::Test {
 protected:
  SpectrumViewTest() {
    config.SeedDefaultSettings();
    SetColor(config, "主颜色", 0x0000FF);  // bars red
    SetColor(config, "次颜色", 0x00FF00);  // peaks green
    config.WriteIntSetting(kEqIni, "频谱", "主颜色透明度", 255);
    config.WriteIntSetting(kEqIni, "频谱", "次颜色透明度", 255);
    engine.AddSource("song.mp3", 240);
    stream = engine.CreateStream("song.mp3");
    engine.Play(stream);
    view.Create(window.host(), kBounds, {}, engine, config);
    view.SetStream(stream);
  }
  std::vector<float>& Fft() { return engine.Find(stream)->spectrum; }
  // The colour shown at a point of the view, in view coordinates.
  QColor At(int x, int y) { return QColor::fromRgb(window.pixel(int(kBounds.x()) + x, int(kBounds.y()) + y)); }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  test::FakePlaybackEngine engine;
  StreamHandle stream = 0;
  test::HostWindow window;
  SpectrumView view;
};

TEST_F(SpectrumViewTest, DrawsBarsAndPeakMarksFromTheFftInTheConfiguredColours) {
  EXPECT_EQ(view.IntervalMs(), 10);
  EXPECT_EQ(view.Options().barWidth, 6);
  Fft()[13] = 10.0f;  // bar 1 (bins 13 to 18): full height
  Fft()[20] = 0.1f;   // bar 2 (bins 20 to 25): 0.1 × ln 22 × π folds back to 0.388, top 55
  view.Refresh();
  EXPECT_TRUE(Near(At(3, 1), Qt::red));
  EXPECT_TRUE(Near(At(10, 60), Qt::red));
  EXPECT_FALSE(Near(At(10, 50), Qt::red));
  EXPECT_TRUE(Near(At(10, 54), Qt::green)) << "the peak mark sits just above the bar";
  EXPECT_FALSE(Near(At(6, 60), Qt::red)) << "the gap between bars";

  // Quiet again: the bar sinks 5 % of the height per frame while the mark holds.
  Fft()[20] = 0.0f;
  for (int frame = 0; frame < 3; ++frame) view.Refresh();
  EXPECT_FALSE(Near(At(10, 60), Qt::red));
  EXPECT_TRUE(Near(At(10, 70), Qt::red));
  EXPECT_TRUE(Near(At(10, 54), Qt::green));

  SetColor(config, "主颜色", 0xFF0000);  // blue, at the next frame
  view.Refresh();
  EXPECT_TRUE(Near(At(3, 45), Qt::blue));
}

// The offscreen screen refreshes 60 times a second; the view ticks every 10 ms
// and wakes once per refresh, running the ticks due since its last wake.
TEST_F(SpectrumViewTest, AWakeRunsEveryTickDueSinceTheLastAndDrawsTheLast) {
  EXPECT_EQ(view.WakeIntervalMs(), 17);
  Fft()[13] = 10.0f;
  QElapsedTimer clock;
  clock.start();
  view.OnTimer();
  ASSERT_TRUE(Near(At(3, 1), Qt::red));
  Fft()[13] = 0.0f;
  view.OnTimer();
  if (clock.elapsed() < 10) {
    EXPECT_FLOAT_EQ(view.Bars().Level(13), 1.0f) << "no tick fell due yet";
    EXPECT_TRUE(Near(At(3, 1), Qt::red));
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(35));
  const float before = view.Bars().Level(13);
  view.OnTimer();
  const float level = view.Bars().Level(13);
  EXPECT_LE(level, before - 3 * 0.05f + 1e-4f) << "at least three ticks fell due, each steps the bars";
  EXPECT_GE(level, before - TickCatchUp::kMaxCatchUp * 0.05f - 1e-4f);
  const int top = static_cast<int>(std::lround(90 * (1 - level)));
  EXPECT_FALSE(Near(At(3, top - 2), Qt::red)) << "the last tick's bars are drawn";
  EXPECT_TRUE(Near(At(3, top + 2), Qt::red));
}

TEST_F(SpectrumViewTest, WithoutDataShowsAnEmptyStripAndKeepsLevels) {
  Fft()[13] = 10.0f;
  view.Refresh();
  const float level = view.Bars().Level(13);
  ASSERT_EQ(level, 1.0f);
  for (StreamHandle none : {stream, StreamHandle{0}}) {
    engine.Stop(stream);  // a stopped stream has no FFT data
    view.SetStream(none);
    view.Refresh();
    EXPECT_FALSE(Near(At(3, 45), Qt::red));
    EXPECT_EQ(view.Bars().Level(13), level);
  }
}

TEST_F(SpectrumViewTest, HiddenViewDoesNotTick) {
  Fft()[13] = 10.0f;
  view.Refresh();
  Fft()[13] = 0.0f;
  view.SetVisible(false);
  const float hiddenLevel = view.Bars().Level(13);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(view.Bars().Level(13), hiddenLevel);

  view.SetVisible(true);
  clock.restart();
  while (view.Bars().Level(13) == hiddenLevel && clock.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_LT(view.Bars().Level(13), hiddenLevel) << "ticks again once shown";
}

// The bar with the highest level; the first of equals.
int StrongestBar(const SpectrumView& view, int width) {
  const BarLayout layout = LayoutBars(width, view.Options());
  const int pitch = view.Options().barWidth + view.Options().gap;
  int strongest = 0;
  for (int bar = 1; bar < layout.count; ++bar) {
    if (view.Bars().Level(BinOfBar(bar * pitch, layout.count)) >
        view.Bars().Level(BinOfBar(strongest * pitch, layout.count))) {
      strongest = bar;
    }
  }
  return strongest;
}

// Six moments of a 200 Hz to 16 kHz sweep played by the real engine: the
// strongest bar moves right. The strips, one under the other, are saved for a
// look by eye.
TEST(SpectrumViewScreenshot, ToneSweep) {
  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  config.SeedDefaultSettings();
  const double seconds = 3.0;
  AudioEngine engine(test::FastNullOutput(2));
  ASSERT_TRUE(engine.Init());
  const std::string wav = test::WavBytes(test::ToneSweep(seconds, 200, 16000, 0.5), 44100, 2);
  const StreamHandle stream = engine.CreateStream("", wav);
  test::HostWindow window;
  SpectrumView view;
  view.Create(window.host(), kBounds, {}, engine, config);
  view.SetStream(stream);
  ASSERT_TRUE(engine.Play(stream));

  constexpr int kMoments = 6;
  const qreal dpr = window.composed().devicePixelRatio();
  const QRectF area(kBounds.topLeft() * dpr, kBounds.size() * dpr);
  const QSize strip = area.size().toSize();
  QImage sheet(strip.width(), strip.height() * kMoments, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&sheet);
  const std::int64_t bytesPerSecond = 44100 * 4;
  std::vector<int> strongest;
  for (int moment = 0; moment < kMoments; ++moment) {
    const auto due = static_cast<std::int64_t>((moment + 0.7) / kMoments * seconds * bytesPerSecond);
    // Frames while playing up to the moment, so the peak marks trail the tone.
    while (engine.GetPosition(stream) >= 0 && engine.GetPosition(stream) < due) {
      view.Refresh();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    painter.drawImage(QPoint(0, moment * strip.height()), window.composed().copy(area.toRect()));
    strongest.push_back(StrongestBar(view, int(kBounds.width())));
  }
  painter.end();
  for (int moment = 1; moment < kMoments; ++moment) EXPECT_GT(strongest[moment], strongest[moment - 1]) << moment;
  EXPECT_TRUE(test::SaveViewScreenshot(sheet, "spectrum-tone-sweep.png"));
}

}  // namespace
}  // namespace tavio
