/*
 * Builds one review PNG of every picture. WriteContactSheet loads the resource pack and skin pack
 * from the run directory, then feeds headings and cards to Sheet. Sheet places cards left to right
 * in rows on a tall fixed canvas, tracking the pen position in x_, y_ and rowHeight_, and crops to
 * the used height. Save must come last because it ends the painter.
 */
#include "ContactSheet.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <stdexcept>

#include "Backgrounds.h"
#include "Canvas.h"
#include "PackPictures.h"
#include "PlayerMockup.h"
#include "base/FileIo.h"
#include "base/RunDirectory.h"
#include "ui/ResourcePack.h"
#include "ui/SkinPack.h"

namespace tavio::art {

namespace {

constexpr int kSheetWidth = 1640;
constexpr int kMargin = 20;
constexpr int kLabelHeight = 18;
const QColor kSheetColour(0x20, 0x24, 0x2a);

// Every image a file holds: one for PNG, each size for icons and cursors.
std::vector<QImage> DecodeAll(const std::string& bytes) {
  // Images are read until one fails to decode or there is no next image, so empty or unreadable
  // bytes yield an empty vector.
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  std::vector<QImage> images;
  do {
    QImage image = reader.read();
    if (image.isNull()) break;
    images.push_back(image);
  } while (reader.jumpToNextImage());
  return images;
}

QImage FirstImage(const std::string& bytes) {
  const std::vector<QImage> images = DecodeAll(bytes);
  return images.empty() ? QImage() : images.front();
}

std::string ReadFile(const RunDirectory& runDirectory, const char* storedPath) {
  // A missing or unreadable file becomes empty bytes, which later shows as a red placeholder card.
  return ReadWholeFile(runDirectory.Resolve(storedPath)).value_or(std::string());
}

class Sheet {
 public:
  // The canvas height is fixed up front; Save keeps only the rows actually used.
  Sheet() : canvas_(kSheetWidth, 12000, QImage::Format_ARGB32_Premultiplied), backdrop_(DefaultBackground()) {
    canvas_.fill(kSheetColour);
    painter_.begin(&canvas_);
    Smooth(painter_);
    font_.setFamily("WenQuanYi Micro Hei");
    font_.setPixelSize(12);
    painter_.setFont(font_);
  }

  void Heading(const QString& text) {
    // A heading always opens a new row, then reserves 44 pixels of height for itself.
    NewRow();
    QFont big = font_;
    big.setPixelSize(20);
    big.setBold(true);
    painter_.setFont(big);
    painter_.setPen(Qt::white);
    painter_.drawText(QRect(kMargin, y_ + 8, kSheetWidth, 30), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter_.setFont(font_);
    y_ += 44;
  }

  // A card: the label over the images, each at 1x, small ones again at 2x.
  void Card(const QString& label, const std::vector<QImage>& images, int frames, bool lightSurface) {
    // With nothing to show, a fixed 260-pixel red placeholder card marks the picture as missing.
    if (images.empty()) {
      Place(QSize(260, kLabelHeight + 40));
      Label(label, QColor(0xff, 0x6b, 0x6b));
      painter_.setPen(QColor(0xff, 0x6b, 0x6b));
      painter_.drawText(QRect(x_ + 8, y_ + kLabelHeight + 8, 240, 24), Qt::AlignLeft, "MISSING OR UNDECODABLE");
      Advance(QSize(260, kLabelHeight + 40));
      return;
    }
    int width = 16, height = 0;
    std::vector<int> scales;
    for (const QImage& image : images) {
      // Pictures at most 100 tall and 360 wide are shown at 1× and again at 2×. For a 200×50
      // sprite the width grows 16 + 216 + 416 = 648 and the height is 100, giving a card 18 + 100
      // + 26 = 144 tall.
      const int scale = image.height() <= 100 && image.width() <= 360 ? 2 : 1;
      for (int s = 1; s <= scale; ++s) {
        width += image.width() * s + 16;
        height = std::max(height, image.height() * s);
      }
      scales.push_back(scale);
    }
    const int labelWidth = QFontMetrics(font_).horizontalAdvance(label) + 12;
    const QSize card(std::max({width, labelWidth, 220}), kLabelHeight + height + 26);
    Place(card);
    Label(label, Qt::white);
    const QRect surface(x_, y_ + kLabelHeight, card.width(), card.height() - kLabelHeight - 4);
    if (lightSurface) {
      // Light cards show the background washed with translucent white, so menu pictures sit on a
      // menu-like surface; dark cards show the plain background at another offset.
      painter_.drawImage(surface, backdrop_, surface.translated(-x_, -y_ + 200));
      painter_.fillRect(surface, QColor(255, 255, 255, 200));
    } else {
      painter_.drawImage(surface, backdrop_, surface.translated(-x_ + 40, -y_ + 60));
    }
    int at = x_ + 8;
    for (std::size_t i = 0; i < images.size(); ++i) {
      for (int s = 1; s <= scales[i]; ++s) {
        const QImage& image = images[i];
        const QRect target(at, surface.top() + 8, image.width() * s, image.height() * s);
        painter_.save();
        // Smooth scaling is turned off so the 2× copies enlarge pixels without blurring them.
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_.drawImage(target, image);
        painter_.restore();
        FrameTicks(target, frames);
        at += target.width() + 16;
      }
    }
    Advance(card);
  }

  void Save(const QString& path) {
    NewRow();
    painter_.end();
    // NewRow has just added the last row's height to y_, so the crop keeps every card plus a
    // bottom margin.
    const QImage sheet = canvas_.copy(0, 0, kSheetWidth, y_ + kMargin);
    if (!sheet.save(path, "png")) throw std::runtime_error("cannot write " + path.toStdString());
  }

 private:
  void Label(const QString& text, const QColor& colour) {
    painter_.setPen(colour);
    painter_.drawText(QRect(x_, y_, kSheetWidth - x_, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

  void FrameTicks(const QRect& target, int frames) {
    if (frames < 2) return;
    painter_.setPen(QPen(QColor(0xff, 0xd1, 0x66), 1));
    for (int i = 1; i < frames; ++i) {
      // Ticks fall on frame boundaries: a 400-pixel-wide target with 4 frames gets ticks 100, 200
      // and 300 pixels in.
      const int x = target.left() + target.width() * i / frames;
      painter_.drawLine(x, target.bottom() + 2, x, target.bottom() + 6);
    }
  }

  void Place(QSize card) {
    // A card that would cross the right margin moves to a new row, unless the row is still empty,
    // so an over-wide card is still placed.
    if (x_ + card.width() > kSheetWidth - kMargin && x_ > kMargin) NewRow();
  }
  void Advance(QSize card) {
    // Cards are spaced 12 pixels apart across a row and 10 pixels apart down the page.
    x_ += card.width() + 12;
    rowHeight_ = std::max(rowHeight_, card.height() + 10);
  }
  void NewRow() {
    y_ += rowHeight_;
    x_ = kMargin;
    rowHeight_ = 0;
  }

  QImage canvas_;
  QImage backdrop_;
  QPainter painter_;
  QFont font_;
  int x_ = kMargin, y_ = 0, rowHeight_ = 0;
};

QString SizeText(const std::vector<QImage>& images) {
  QStringList sizes;
  for (const QImage& image : images) sizes << QString("%1×%2").arg(image.width()).arg(image.height());
  return sizes.join(", ");
}

}  // namespace

void WriteContactSheet(const QString& runDir, const QString& builtinDir, const QString& outPath) {
  const RunDirectory runDirectory(runDir.toStdString());
  ResourcePack pack(runDirectory);
  pack.LoadResourcePack(ReadFile(runDirectory, "\\Bin\\res\\Default.rdb"));
  const SkinPackResult skins = LoadSkinPack(ReadFile(runDirectory, "\\Bin\\Res\\Skin.rdb"));
  const QDir builtins(builtinDir);
  Sheet sheet;

  sheet.Heading("The main window, dressed in the built pictures (default background, 时尚 1, 可爱 2, lomo 1)");
  const QImage captionSprite(builtins.filePath("caption_host.png"));
  std::vector<QImage> mockups{
      PlayerMockup(pack, FirstImage(ReadFile(runDirectory, "\\Bin\\Res\\skin.png")), captionSprite)};
  // Skin presets 0, 7 and 12 are mocked up only when the skin pack has that many pictures.
  for (std::size_t preset : {0u, 7u, 12u}) {
    if (preset < skins.pictures.size()) {
      mockups.push_back(PlayerMockup(pack, FirstImage(skins.pictures[preset]), captionSprite));
    }
  }
  sheet.Card("371×688, the play button hovered, the local-list tab selected", mockups, 1, false);

  sheet.Heading("Default.rdb");
  // The catalog supplies names and layouts only; nothing is rendered from it here.
  for (const PackPicture& picture : PackPictures(QString())) {
    const std::vector<QImage> images = DecodeAll(pack.GetResource(picture.name.toStdString()));
    const QString label = QString("%1   %2   %3 frame%4 · %5")
                              .arg(picture.name, SizeText(images))
                              .arg(picture.frames)
                              .arg(picture.frames == 1 ? "" : "s")
                              .arg(picture.usedBy);
    // Menu icons are shown on the light surface they are drawn for.
    sheet.Card(label, images, picture.frames, picture.usedBy.contains("menu icon"));
  }

  sheet.Heading(
      QString("Skin.rdb   %1, %2 pictures").arg(QString::fromStdString(skins.message)).arg(skins.pictures.size()));
  const char* pages[] = {"时尚", "可爱", "lomo", "简约"};
  for (std::size_t i = 0; i < skins.pictures.size(); ++i) {
    std::vector<QImage> images = DecodeAll(skins.pictures[i]);
    const QString size = SizeText(images);
    // The size text is taken before shrinking, so labels give the stored size while the image is
    // drawn at a quarter.
    for (QImage& image : images) image = image.scaled(image.size() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    sheet.Card(
        QString("%1 %2   %3 (shown at 1/4)").arg(pages[std::min<std::size_t>(i / 6, 3)]).arg(i % 6 + 1).arg(size),
        images, 1, false);
  }

  sheet.Heading("Loose files in Bin/Res");
  for (const char* name : {"skin.png", "1.png"}) {
    std::vector<QImage> images = DecodeAll(ReadFile(runDirectory, (std::string("\\Bin\\Res\\") + name).c_str()));
    const QString size = SizeText(images);
    for (QImage& image : images) {
      // Only pictures wider than 400 pixels are shrunk.
      if (image.width() > 400) image = image.scaled(image.size() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // 1.png is treated as a four-frame sprite and gets frame ticks.
    sheet.Card(QString("%1   %2").arg(name, size), images, QString(name) == "1.png" ? 4 : 1, false);
  }

  sheet.Heading("Built-in pictures (:/builtin/)");
  // Built-in PNGs are listed by name in sorted order; the ones whose names start with menu_ go on
  // the light surface.
  for (const QString& name : builtins.entryList({"*.png"}, QDir::Files, QDir::Name)) {
    const std::vector<QImage> images = DecodeAll(ReadWholeFile(builtins.filePath(name).toStdString()).value_or(""));
    sheet.Card(QString("%1   %2").arg(name, SizeText(images)), images, 1, name.startsWith("menu_"));
  }
  sheet.Save(outPath);
}

}  // namespace tavio::art
