// Tavio's start-up: finds the run directory, seeds the settings on a first
// start, loads the resource pack and shows the main window until it closes.

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "app/MainWindowSkin.h"
#include "app/ResourceCursor.h"
#include "base/FileIo.h"
#include "base/RunDirectory.h"
#include "config/ConfigStore.h"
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
  MainWindowSkin skin(mainWindow, settings, resources);
  skin.ApplySavedBackground();
  skin.LocalList().SetVisible(true);
  skin.Host().SetFocusElement(skin.LocalList().Id());
  mainWindow.show();
  return QApplication::exec();
}
