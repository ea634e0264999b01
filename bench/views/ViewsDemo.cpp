// The lyrics view and the spectrum view on their own, without the rest of the
// player: a generated tone sweep (or a given file) plays through the engine's
// null output with a generated LRC, and both views follow it in a skinned
// window. Also the subject of the views' CPU benchmark (bench_views_cpu).
//
// views_demo [--show both|lyrics|spectrum|none] [--seconds N] [--frames DIR]
//            [--audio FILE] [--lrc FILE] [--report]
//   --show     which views are visible (the others exist, fed, but hidden);
//              lyrics and spectrum use the main window's bounds for them
//   --seconds  quit after N seconds (default: run until the window closes)
//   --frames   write the window as DIR/frame-NNNN.png four times a second
//   --report   print the CPU used by the UI thread and the whole process per
//              second of playing, from the second second on
// Run headless with QT_QPA_PLATFORM=offscreen, or under Xvfb.

#include <time.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "effects/SpectrumView.h"
#include "lyrics/LyricsView.h"
#include "playback/AudioEngine.h"
#include "playback/AudioFixtures.h"
#include "support/TempDir.h"
#include "support/ToneSweep.h"
#include "ui/FontSubstitutes.h"
#include "ui/LayeredHost.h"
#include "ui/ResourcePack.h"

namespace {

using namespace tavio;

constexpr double kSweepSeconds = 40;

struct Options {
  std::string show = "both";
  double seconds = 0;
  QString framesFolder;
  std::string audioFile;
  std::string lrcFile;
  bool report = false;
};

std::optional<Options> ParseOptions(const QStringList& arguments) {
  Options options;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& name = arguments[i];
    if (name == "--report") {
      options.report = true;
      continue;
    }
    if (i + 1 >= arguments.size()) return std::nullopt;
    const QString value = arguments[++i];
    if (name == "--show" && QStringList{"both", "lyrics", "spectrum", "none"}.contains(value)) {
      options.show = value.toStdString();
    } else if (name == "--seconds") {
      options.seconds = value.toDouble();
    } else if (name == "--frames") {
      options.framesFolder = value;
    } else if (name == "--audio") {
      options.audioFile = QFile::encodeName(value).toStdString();
    } else if (name == "--lrc") {
      options.lrcFile = QFile::encodeName(value).toStdString();
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// A line every two seconds naming the frequency the sweep has reached.
std::string SweepLyrics() {
  std::string lrc = "[ti:扫频]\n";
  char line[96];
  for (int s = 0; s < kSweepSeconds; s += 2) {
    const int hz = static_cast<int>(200 + (16000.0 - 200) * s / kSweepSeconds);
    std::snprintf(line, sizeof line, "[%02d:%02d.00]%s %d Hz\n", s / 60, s % 60, s % 4 ? "频率升到" : "Sweep at", hz);
    lrc += line;
  }
  return lrc;
}

double CpuMs(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::optional<Options> parsed = ParseOptions(QCoreApplication::arguments());
  if (!parsed) {
    std::fprintf(stderr,
                 "usage: views_demo [--show both|lyrics|spectrum|none] [--seconds N] [--frames DIR] "
                 "[--audio FILE] [--lrc FILE] [--report]\n");
    return 2;
  }
  const Options& options = *parsed;
  InstallFontSubstitutes();

  // Settings of a fresh run directory; the artwork of the build's run directory.
  test::TempDir runFolder;
  ConfigStore config{RunDirectory(runFolder.path())};
  config.SeedDefaultSettings();
  ResourcePack resources{RunDirectory(TAVIO_RUN_DIR)};
  resources.LoadResourcePack(ReadWholeFile(TAVIO_RUN_DIR "/Bin/Res/Default.rdb").value_or(std::string()));

  EngineOptions engineOptions;
  engineOptions.output = EngineOptions::Output::Null;
  AudioEngine engine(engineOptions);
  engine.Init(0);
  const std::string sweep = options.audioFile.empty()
                                ? test::WavBytes(test::ToneSweep(kSweepSeconds, 200, 16000, 0.5), 44100, 2)
                                : std::string();
  const StreamHandle stream = engine.CreateStream(options.audioFile, sweep);
  if (stream == 0) {
    std::fprintf(stderr, "views_demo: cannot play %s\n", options.audioFile.c_str());
    return 1;
  }
  const std::string lyrics =
      options.lrcFile.empty() ? SweepLyrics() : ReadWholeFile(options.lrcFile).value_or(std::string());

  QWidget window;
  window.setWindowTitle(QStringLiteral("Tavio views"));
  window.resize(371, 688);
  LayeredHost host;
  host.Attach(window, HostOptions{});
  const bool both = options.show == "both";
  LyricsView lyricsView;
  lyricsView.Create(host, QRectF(62, 55, 301, both ? 330 : 438), {}, engine, config, resources);
  SpectrumView spectrumView;
  spectrumView.Create(host, QRectF(62, 398, 271, 90), {}, engine, config);
  lyricsView.SetVisible(both || options.show == "lyrics");
  spectrumView.SetVisible(both || options.show == "spectrum");

  spectrumView.SetStream(stream);
  lyricsView.SetStream(stream);
  lyricsView.LoadLyrics(lyrics);
  lyricsView.Paint(true);
  engine.Play(stream);
  window.show();

  QTimer frames;
  int frameNumber = 0;
  if (!options.framesFolder.isEmpty()) {
    QDir().mkpath(options.framesFolder);
    QObject::connect(&frames, &QTimer::timeout, [&] {
      host.Composition().save(options.framesFolder + QStringLiteral("/frame-%1.png").arg(++frameNumber, 4, 10, QChar('0')));
    });
    frames.start(250);
  }

  // CPU from the second second on, so start-up is not counted.
  std::map<clockid_t, double> cpuAtStart;
  double wallAtStart = 0;
  QTimer::singleShot(1000, [&] {
    cpuAtStart = {{CLOCK_THREAD_CPUTIME_ID, CpuMs(CLOCK_THREAD_CPUTIME_ID)},
                  {CLOCK_PROCESS_CPUTIME_ID, CpuMs(CLOCK_PROCESS_CPUTIME_ID)}};
    wallAtStart = CpuMs(CLOCK_MONOTONIC);
  });
  if (options.seconds > 0) {
    QTimer::singleShot(static_cast<int>(options.seconds * 1000), [&] {
      if (options.report && wallAtStart > 0) {
        const double wallSeconds = (CpuMs(CLOCK_MONOTONIC) - wallAtStart) / 1000;
        std::printf("show=%s ui_thread_cpu_ms_per_s=%.2f process_cpu_ms_per_s=%.2f\n", options.show.c_str(),
                    (CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuAtStart[CLOCK_THREAD_CPUTIME_ID]) / wallSeconds,
                    (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuAtStart[CLOCK_PROCESS_CPUTIME_ID]) / wallSeconds);
      }
      QCoreApplication::quit();
    });
  }
  const int status = QApplication::exec();
  engine.FreeStream(stream);
  return status;
}
