// tavio-art: renders the player's artwork from the SVG sources and scene
// generators under assets/, and draws a contact sheet of what was built.
//
//   tavio-art render ASSETS_DIR RES_DIR BUILTIN_DIR
//   tavio-art contact-sheet RUN_DIR BUILTIN_DIR OUT.png
//   tavio-art desktop-icons ICON.svg OUT_DIR

#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "ContactSheet.h"
#include "DesktopIcons.h"
#include "RenderArtwork.h"

int main(int argc, char** argv) {
  // Rendering needs no screen; the offscreen platform still provides fonts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  try {
    if (args.size() == 4 && args[0] == "render") {
      tavio::art::RenderArtwork(args[1], args[2], args[3]);
      return 0;
    }
    if (args.size() == 4 && args[0] == "contact-sheet") {
      tavio::art::WriteContactSheet(args[1], args[2], args[3]);
      return 0;
    }
    if (args.size() == 3 && args[0] == "desktop-icons") {
      tavio::art::WriteDesktopIcons(args[1], args[2]);
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavio-art: %s\n", error.what());
    return 1;
  }
  std::fputs(
      "usage: tavio-art render ASSETS_DIR RES_DIR BUILTIN_DIR\n"
      "       tavio-art contact-sheet RUN_DIR BUILTIN_DIR OUT.png\n"
      "       tavio-art desktop-icons ICON.svg OUT_DIR\n",
      stderr);
  return 2;
}
