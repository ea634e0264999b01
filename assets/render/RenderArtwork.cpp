/*
 * Renders and writes the player's files in a fixed order. First each pack picture is rendered and
 * bundled into Default.rdb, then the preset backgrounds are encoded into Skin.rdb. Next come the
 * default background and the slider picture, and last each built-in picture as a PNG into
 * builtinDir. The first failure throws and stops the run; files already written stay.
 */
#include "RenderArtwork.h"

#include <QDir>
#include <stdexcept>

#include "Backgrounds.h"
#include "BuiltinPictures.h"
#include "ImageFiles.h"
#include "PackPictures.h"
#include "base/FileIo.h"
#include "ui/ResourcePack.h"
#include "ui/SkinPack.h"

namespace tavio::art {

namespace {

std::string Bytes(const QByteArray& bytes) { return bytes.toStdString(); }

void Write(const QString& folder, const QString& name, std::string_view bytes) {
  // Empty bytes are rejected, so a render that produced nothing stops the run instead of leaving
  // an empty file.
  if (bytes.empty()) throw std::runtime_error("nothing to write for " + name.toStdString());
  // mkpath creates any missing parent folders and also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
  const std::filesystem::path path = std::filesystem::path(folder.toStdString()) / name.toStdString();
  if (!WriteFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void RenderArtwork(const QString& assetsDir, const QString& resDir, const QString& builtinDir) {
  std::vector<PackEntry> entries;
  for (const PackPicture& picture : PackPictures(assetsDir)) {
    entries.push_back({picture.name.toStdString(), Bytes(picture.render())});
  }
  Write(resDir, "Default.rdb", BuildResourcePack(entries));

  std::vector<std::string> presets;
  for (const QImage& background : PresetBackgrounds()) presets.push_back(Bytes(PngBytes(background)));
  Write(resDir, "Skin.rdb", BuildSkinPack(presets));
  Write(resDir, "skin.png", Bytes(PngBytes(DefaultBackground())));
  Write(resDir, "1.png", Bytes(SliderSecondPicture(assetsDir)));

  for (const BuiltinPicture& picture : BuiltinPictures(assetsDir)) {
    Write(builtinDir, picture.name, Bytes(PngBytes(picture.image)));
  }
}

}  // namespace tavio::art
