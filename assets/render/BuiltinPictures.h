#pragma once
// The pictures the toolkit compiles in (resource prefix ":/builtin/"): the two
// caption-button sprites, the message-box icons and the menu's check-mark and
// submenu-arrow sprites.

#include <QImage>
#include <QString>
#include <vector>

namespace tavio::art {

struct BuiltinPicture {
  QString name;  // file name below ":/builtin/"
  QImage image;
};

std::vector<BuiltinPicture> BuiltinPictures(const QString& assetsDir);

}  // namespace tavio::art
