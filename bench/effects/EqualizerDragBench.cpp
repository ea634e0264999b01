// Drags a band slider of the equalizer window across its whole range at the
// pace of a mouse (one move every 5 ms, 300 moves) while a song plays on the
// null output, and counts how often EQ.ini is written (renames of the file,
// seen through inotify) and what a move costs. For comparison, the same
// positions written key by key.
//
//   bench_equalizer_drag [MS_PER_MOVE]

#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "config/ConfigStore.h"
#include "effects/EqualizerEffects.h"
#include "effects/EqualizerState.h"
#include "effects/EqualizerWindow.h"
#include "effects/MasterVolume.h"
#include "playback/AudioFixtures.h"
#include "ui/ResourcePack.h"

namespace {

using namespace tavio;

// Counts the writes of one file in a folder: the settings store replaces the
// file by renaming a finished copy over it.
class WriteCounter {
 public:
  WriteCounter(const std::filesystem::path& folder, std::string name)
      : fd_(inotify_init1(IN_NONBLOCK)), name_(std::move(name)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~WriteCounter() {
    if (fd_ >= 0) close(fd_);
  }
  int Take() {
    alignas(inotify_event) char buffer[4096];
    ssize_t length;
    while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) ++count_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    const int taken = count_;
    count_ = 0;
    return taken;
  }

 private:
  int fd_;
  std::string name_;
  int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int msPerMove = argc > 1 ? std::atoi(argv[1]) : 5;

  char pattern[] = "/tmp/tavio-eq-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  ConfigStore config{RunDirectory(dir)};
  config.SeedDefaultSettings();
  config.WriteSetting(kEqIni, "均衡器", "状态", "15段均衡器：(关)");  // opens switched on

  AudioEngine engine(test::FastNullOutput(1));
  engine.Init();
  EqualizerEffects effects;
  EqualizerState state(config, engine, effects);
  const StreamHandle stream = engine.CreateStream("", test::WavBytes(test::Sine(30, 440, 0.2), 44100, 2));
  effects.AttachEqualizerEffects(engine, stream);
  engine.Play(stream);

  NullMasterVolume master;
  ResourcePack resources{RunDirectory(dir)};
  EqualizerWindow window({config, engine, effects, state, master, resources, {}});
  window.Open();
  QSlider& slider = *window.findChild<QSlider*>(QStringLiteral("滑块条12"));

  WriteCounter writes(dir / "Bin/config", "EQ.ini");
  writes.Take();
  QElapsedTimer clock;
  clock.start();
  std::int64_t handlerNs = 0;
  int moves = 0;
  slider.setSliderDown(true);
  for (int position = 0; position <= kBandMaximum; ++position, ++moves) {
    QElapsedTimer move;
    move.start();
    slider.setSliderPosition(position);
    handlerNs += move.nsecsElapsed();
    const auto next = std::chrono::milliseconds(msPerMove * (moves + 1));
    while (clock.elapsed() < next.count()) {
      app.processEvents(QEventLoop::AllEvents, 1);
      QThread::usleep(200);
    }
  }
  slider.setSliderDown(false);
  const double dragSeconds = clock.elapsed() / 1000.0;
  const int dragWrites = writes.Take();
  window.close();
  app.processEvents();
  const int closeWrites = writes.Take();
  const std::string stored = config.ReadSetting(kEqIni, "均衡器", "1K");

  // The same positions written key by key.
  QElapsedTimer direct;
  direct.start();
  for (int position = 0; position <= kBandMaximum; ++position) {
    config.WriteSetting(kEqIni, "均衡器", "1K", std::to_string(position));
  }
  const double directUsPerMove = direct.nsecsElapsed() / 1000.0 / (kBandMaximum + 1);
  const int directWrites = writes.Take();

  std::printf("drag of %d moves over %.2f s (%d ms per move)\n", moves, dragSeconds, msPerMove);
  std::printf("  EQ.ini writes during the drag and at its end: %d (after closing: %d more); stored 1K=%s\n", dragWrites,
              closeWrites, stored.c_str());
  std::printf("  time per move in the window's handler: %.1f us\n", handlerNs / 1000.0 / moves);
  std::printf("key by key, for comparison: %d writes, %.1f us per move\n", directWrites, directUsPerMove);
  std::filesystem::remove_all(dir);
  return 0;
}
