// Drawing costs of the skinned main window: presenting one playlist row
// change, composing the whole 371 × 688 window, and repainting a list of
// 100,000 rows against one of 10 (only visible rows are painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <memory>

#include "ui/FontSubstitutes.h"
#include "ui/LayeredHost.h"
#include "playlist/PlaylistView.h"

namespace tavio {
namespace {

// Renders a 1280 × 800 diagonal gradient and encodes it as PNG bytes in memory, so the fixture's
// background picture needs no file on disk.
QByteArray BackgroundPng() {
  QImage image(1280, 800, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 1280, 800);
  sky.setColorAt(0, QColor(40, 52, 110));
  sky.setColorAt(1, QColor(150, 70, 90));
  painter.fillRect(image.rect(), sky);
  // Painting is ended here so that every fill is in the image before it is encoded below.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

SettingReader ListColors() {
  // Ignores the section and returns 12607488 for the key "播放中颜色" and 16777215 for any other key.
  return [](std::string_view, std::string_view key) { return key == std::string_view("播放中颜色") ? 12607488 : 16777215; };
}

// The main window's layout: a background picture, the list and its neighbours.
struct MainWindowFixture {
  // Builds the window with the given number of rows, scrolls to the middle and marks a row just
  // below it as playing. For example, rows = 30 scrolls to 15 and plays row 17. The first
  // Repaint(true) happens here, outside every timed loop.
  explicit MainWindowFixture(int rows) {
    window.resize(371, 688);
    HostOptions options;
    options.captionFlags = 122;
    options.resizable = false;
    options.alpha = 250;
    options.backgroundPicture = BackgroundPng();
    host.Attach(window, options);
    QImage icon(27, 27, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    list.Create(host, playlist, {62, 55, 301, 438}, icon, nullptr, ListColors());
    // Rows are numbered from 1, so each title differs by its index.
    for (int i = 1; i <= rows; ++i) playlist.Append({"周杰伦 - 晴天 " + std::to_string(i), "03:45", "/music/a.mp3"});
    list.ScrollTo(rows / 2);
    playlist.SetPlayingRow(rows / 2 + 2);
    list.Repaint(true);
  }
  QWidget window;
  LayeredHost host;
  Playlist playlist;
  PlaylistView list;
};

void BM_PresentRowChange(benchmark::State& state) {
  MainWindowFixture fixture(30);
  // The row RowAt reports for 0 is where the hover cycle starts.
  const int first = fixture.list.RowAt(0);
  int step = 0;
  for (auto _ : state) {
    // step % 8 moves the hover over eight consecutive rows so that every iteration changes it.
    // Steps 0 to 7 give first to first + 7, and step 8 returns to first.
    fixture.list.SetHoverRow(first + (step++ % 8));
    fixture.list.Repaint(true);
  }
}
BENCHMARK(BM_PresentRowChange)->Unit(benchmark::kMicrosecond);

void BM_FullComposition(benchmark::State& state) {
  MainWindowFixture fixture(30);
  // Each iteration composes the whole window, not only the list.
  for (auto _ : state) fixture.host.Compose();
}
BENCHMARK(BM_FullComposition)->Unit(benchmark::kMicrosecond);

void BM_PaintListOfRows(benchmark::State& state) {
  // The range argument is the row count, 10 or 100000, so the two runs differ only in list length.
  MainWindowFixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) fixture.list.Repaint(false);
}
BENCHMARK(BM_PaintListOfRows)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavio

int main(int argc, char** argv) {
  // The offscreen platform is used only when the caller has not chosen one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Installed after QApplication exists and before any fixture paints text.
  tavio::InstallFontSubstitutes();
  // Google Benchmark removes its own flags from argc and argv here.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
