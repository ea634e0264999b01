// Adding a folder of songs to the local playlist the way the player's "添加目录"
// does it — the main window's playlist commands with the real audio engine,
// after the window's whole start-up sequence, on page 1 — on the display of
// $DISPLAY. Measures the time
// from the command until the first frame painted with every row in the list,
// and how well the window kept answering meanwhile: the longest gap between
// ticks of a 5 ms timer on the UI thread is the longest any input would have
// waited.
//
// add-folder-probe RUNDIR FOLDER EXPECTED_ROWS
// Prints key=value lines: rows, timed_rows (rows given a length, so a scan
// that failed fast cannot pass for a quick one), shown_ms, longest_gap_ms,
// cpu_ms (all threads), ui_cpu_ms (the UI thread). Exits 1 when the rows
// never all came.

#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PaintWatch.h"
#include "app/MainWindow.h"
#include "base/RunDirectory.h"
#include "playback/AudioEngine.h"
#include "player/LauncherEntryProgress.h"
#include "playlist/PlaylistEditor.h"
#include "ui/FontSubstitutes.h"

namespace {

using tavio::bench::Clock;
using tavio::bench::MsBetween;

double CpuMs(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Rows whose length is not the "00:00" of a file the engine could not open.
int TimedRows(const tavio::Playlist& list) {
  int timed = 0;
  for (int row = 1; row <= list.Count(); ++row) timed += list.View(row).time != "00:00";
  return timed;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavio;
  if (argc != 4) {
    std::fprintf(stderr, "usage: add-folder-probe RUNDIR FOLDER EXPECTED_ROWS\n");
    return 2;
  }
  QApplication application(argc, argv);
  InstallFontSubstitutes();
  const RunDirectory runDirectory{std::filesystem::path(argv[1])};
  const std::string folder = argv[2];
  const int expectedRows = std::atoi(argv[3]);

  AudioEngine engine;
  engine.Init();
  LauncherEntryProgress taskbar(QStringLiteral("tavio.desktop"));
  MainWindow window(runDirectory, {.engine = engine, .taskbar = taskbar});
  PlaylistView& list = window.Controls().localList;
  const Playlist& playlist = window.LocalPlaylist();
  // Shows the window; its first paint comes from the event loop, after the
  // watch below is in place (and ahead of the host's own filter).
  window.Start();

  Clock::time_point start;
  Clock::time_point lastTick;
  double longestGap = 0;
  double cpuBefore = 0;
  double uiCpuBefore = 0;
  bool started = false;
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(5);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    longestGap = std::max(longestGap, MsBetween(lastTick, now));
    lastTick = now;
  });

  bench::PaintWatch watch(window.Window());
  watch.onPainted = [&](Clock::time_point painted) {
    const int rows = list.RowCount();
    if (!started) {
      // The window is on the screen: give it a moment to settle, then add the folder.
      started = true;
      QTimer::singleShot(300, [&] {
        cpuBefore = CpuMs(RUSAGE_SELF);
        uiCpuBefore = CpuMs(RUSAGE_THREAD);
        start = lastTick = Clock::now();
        ticks.start();
        window.Playlists().ScanFolder(folder);
      });
    } else if (ticks.isActive() && rows >= expectedRows) {
      ticks.stop();
      longestGap = std::max(longestGap, MsBetween(lastTick, painted));
      const double cpu = CpuMs(RUSAGE_SELF) - cpuBefore;
      const double uiCpu = CpuMs(RUSAGE_THREAD) - uiCpuBefore;
      std::printf("rows=%d\ntimed_rows=%d\nshown_ms=%.1f\nlongest_gap_ms=%.1f\ncpu_ms=%.0f\nui_cpu_ms=%.0f\n", rows,
                  TimedRows(playlist), MsBetween(start, painted), longestGap, cpu, uiCpu);
      QCoreApplication::exit(0);
    }
  };
  QTimer::singleShot(60'000, [] {
    std::fprintf(stderr, "add-folder-probe: the rows did not all come within a minute\n");
    QCoreApplication::exit(1);
  });

  return QApplication::exec();
}
