// Tavio's start-up: finds the run directory, seeds the settings on a first
// start, loads the resource pack and shows the main window until it closes.

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "app/MainControls.h"
#include "app/MainPages.h"
#include "app/MainWindowSkin.h"
#include "app/ResourceCursor.h"
#include "base/FileIo.h"
#include "base/RunDirectory.h"
#include "config/ConfigStore.h"
#include "playback/AudioEngine.h"
#include "ui/FontSubstitutes.h"
#include "ui/ResourcePack.h"

int main(int argc, char** argv) {
  using namespace tavio;
  QApplication application(argc, argv);
  InstallFontSubstitutes();

  const RunDirectory runDirectory =
      LocateRunDirectory(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  ConfigStore settings(runDirectory);
  settings.SeedDefaultSettings();

  ResourcePack resources(runDirectory);
  resources.LoadResourcePack(ReadWholeFile(runDirectory.Resolve("\\Bin\\res\\Default.rdb")).value_or(std::string()));

  QWidget mainWindow;
  mainWindow.setWindowTitle(QStringLiteral("Tavio 2014"));
  if (std::optional<QCursor> cursor = CursorFromResource(resources.GetResource("载入鼠标.cur"))) {
    mainWindow.setCursor(*cursor);
  }
  MainWindowSkin skin(mainWindow, settings, resources, [&settings](const HostEvent& event) {
    if (event.message == kPaintBackground && event.canvas) {
      PaintMainWindowBands(*event.canvas, event.contentWidth, event.contentHeight, settings);
    }
    return 0;
  });
  MainControls controls;
  AudioEngine engine;
  engine.Init();
  BuildControls(controls, {skin.Host(), nullptr, settings, resources, engine});
  MainPages pages(controls, resources, {&controls.localList, &controls.spectrum, &controls.lyrics, &controls.onlineList});
  pages.ShowPage(kLocalPage);
  mainWindow.show();
  return QApplication::exec();
}
