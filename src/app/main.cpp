// Tavio's process start: the application object and fonts, one player per
// user (a second start hands its arguments over and ends), the run directory,
// the audio engine with its plug-ins and the taskbar progress, then the main
// window, whose start-up sequence shows it, the files and addresses of the
// command line, and the player on the desktop's media bus. What the first
// frame does not need comes in modules loaded on a worker once the window is
// on screen: the decoders (FFmpeg), the sound server's client (the sound
// device opens then) and TagLib, each with the many libraries it brings; the
// network client (libcurl) comes with the first exchange. The event loop runs
// until the closing animation ends it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/AfterFirstFrame.h"
#include "app/FrameDump.h"
#include "app/LaunchArguments.h"
#include "app/MainWindow.h"
#include "app/PlayerMediaControls.h"
#include "app/SingleInstance.h"
#include "app/StallProbe.h"
#include "base/FileIo.h"
#include "base/RunDirectory.h"
#include "playback/AudioEngine.h"
#include "playback/ModuleDecoders.h"
#include "player/LauncherEntryProgress.h"
#include "tags/ModuleTagLibReader.h"
#include "ui/FontSubstitutes.h"
#include "ui/ImageTransfer.h"

namespace {

// Every "bass*.dll" in "Bin/dll": FFmpeg decodes every format itself, so the
// engine only remembers them.
void LoadAudioPlugins(tavio::AudioEngine& engine, const tavio::RunDirectory& runDirectory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(runDirectory.Resolve("\\bin\\dll"), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("bass") && name.ends_with(".dll")) engine.LoadPlugin(entry.path().string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavio;
  ImageTransferOverConnection imageTransfer;
  QApplication application(argc, argv);
  imageTransfer.Connected();
  // The process ends through the closing animation, not when its last window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutes();

  // A second start hands its files and addresses to the running player and ends.
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  const std::vector<LaunchItem> items = ClassifyLaunchArguments(arguments, QDir::currentPath());
  MainWindow* running = nullptr;
  SingleInstance instance;
  const bool first = instance.ClaimOrHandOver(LaunchItemTexts(items), [&running](const QStringList& handed) {
    if (!running) return;
    running->Open(ClassifyLaunchArguments(handed, QDir::currentPath()));
    BringToFront(running->Window());
  });
  if (!first) return 0;

  const RunDirectory runDirectory =
      LocateRunDirectory(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  // What saves killed mid-write left behind goes, on a worker: the run
  // directory may be large or on a slow disk.
  const std::jthread temporarySweep(
      [root = runDirectory.root()](std::stop_token stop) { RemoveAbandonedTemporaries(root, stop); });
  AudioEngine engine;
  engine.InitLater();  // the device opens after the first frame (below)
  LoadAudioPlugins(engine, runDirectory);
  LauncherEntryProgress taskbar(QStringLiteral("tavio.desktop"));

  MainWindow window(runDirectory, {.engine = engine, .taskbar = taskbar});
  window.Start();
  running = &window;
  window.Open(items);
  // In the order a song needs them; joined before the window and the engine go.
  std::jthread moduleLoad;
  const AfterFirstFrame loadModules(window.Window(), [&moduleLoad, &engine, &window] {
    if (moduleLoad.joinable()) return;
    moduleLoad = std::jthread([&engine, &window] {
      LoadDecoderModule();
      engine.OpenOutput();
      QMetaObject::invokeMethod(
          &window.Window(), [&window] { window.ConnectMasterVolume(); }, Qt::QueuedConnection);
      LoadTagLibModule();
    });
  });
  std::unique_ptr<AfterFirstFrame> firstFrameQuit;
  if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-first-frame"))) {
    firstFrameQuit = std::make_unique<AfterFirstFrame>(window.Window(), [] { QCoreApplication::exit(0); });
  }
  PlayerMediaControls mediaControls(window, engine);
  mediaControls.Publish();
  const std::unique_ptr<FrameDump> frameDump = FrameDump::FromEnvironment();
  const std::unique_ptr<StallProbe> stallProbe = StallProbe::FromEnvironment();
  return QApplication::exec();
}
