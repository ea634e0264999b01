#pragma once
// Every picture of the resource pack "Default.rdb", with the size and frame
// layout its control needs.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace tavio::art {

struct PackPicture {
  QString name;    // resource name, as the controls ask for it
  QSize frame;     // one frame; for icon and cursor files the largest image
  int frames = 1;  // frames side by side
  QString usedBy;
  std::function<QByteArray()> render;  // the file bytes
};

// assetsDir is the folder holding the SVG sources.
std::vector<PackPicture> PackPictures(const QString& assetsDir);

// The slider's second picture, shipped as the loose file "Bin/Res/1.png".
QByteArray SliderSecondPicture(const QString& assetsDir);

}  // namespace tavio::art
