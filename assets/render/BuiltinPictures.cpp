#include "BuiltinPictures.h"

#include <QPainter>

#include "Canvas.h"
#include "Glyph.h"

namespace tavio::art {

namespace {

constexpr int kCaptionHeight = 19;  // the sprites are 20 high; the bottom row stays clear

enum class CaptionKind { Close, Other };

// One caption-button frame: a white line glyph with a faint dark shadow, so it
// reads on light backgrounds too; hover lights the button (red for close),
// pressed darkens it.
QImage CaptionFace(const Glyph& glyph, int width, CaptionKind kind, Face face) {
  QImage image = NewCanvas(QSize(width, kCaptionHeight));
  QPainter painter(&image);
  Smooth(painter);
  const bool close = kind == CaptionKind::Close;
  QColor fill = Qt::transparent;
  if (face == Face::Hover) fill = close ? QColor(0xe5, 0x48, 0x4d, 230) : QColor(255, 255, 255, 56);
  if (face == Face::Pressed) fill = close ? QColor(0xa8, 0x2a, 0x30, 240) : QColor(0, 0, 0, 90);
  if (fill.alpha()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(1, 0, width - 2, kCaptionHeight), 3, 3);
  }
  const QRectF box((width - 12) / 2, 4, 12, 12);
  QImage shadow = NewCanvas(image.size());
  QPainter shadowPainter(&shadow);
  Smooth(shadowPainter);
  glyph.Render(shadowPainter, box.translated(0, 1), {Qt::black, Qt::black, 1.0});
  shadowPainter.end();
  painter.setOpacity(face == Face::Normal ? 0.45 : 0.3);
  painter.drawImage(0, 0, Blurred(shadow, 1));
  painter.setOpacity(1);
  glyph.Render(painter, box, {Qt::white, Qt::white, face == Face::Normal ? 0.9 : 1.0});
  return image;
}

struct CaptionSlot {
  const char* glyph;
  int x;  // left edge of the normal frame
};

// Lays three frames (normal, hover, pressed) per button from each slot's x;
// stride is the distance between a button's frames.
QImage CaptionSprite(const QString& assetsDir, int width, std::initializer_list<CaptionSlot> buttons, int closeStride,
                     int otherStride) {
  QImage sprite = NewCanvas(QSize(width, kCaptionHeight + 1));
  QPainter painter(&sprite);
  for (const CaptionSlot& slot : buttons) {
    const Glyph glyph = Glyph::Load(assetsDir + "/caption/" + slot.glyph + ".svg");
    const bool close = QString(slot.glyph) == "close";
    const int buttonWidth = close ? 39 : 28;
    const int stride = close ? closeStride : otherStride;
    for (int i = 0; i < 3; ++i) {
      painter.drawImage(slot.x + i * stride, 0,
                        CaptionFace(glyph, buttonWidth, close ? CaptionKind::Close : CaptionKind::Other, kFaces[i]));
    }
  }
  return sprite;
}

QImage RenderBoxIcon(const QString& assetsDir, const QString& name, QSize size) {
  const Glyph glyph = Glyph::Load(assetsDir + "/boxes/" + name + ".svg");
  QImage image = NewCanvas(size);
  QPainter painter(&image);
  Smooth(painter);
  // Box icons carry their own colours: render them with the source ink.
  glyph.Render(painter, QRectF(QPointF(0, 0), QSizeF(size)), {Qt::white, QColor(kSourceAccent), 1.0});
  return image;
}

// A two-frame menu sprite: dark ink at x 0, white at x = frame width.
QImage MenuSprite(const QString& assetsDir, const QString& name, QSize frame) {
  const Glyph glyph = Glyph::Load(assetsDir + "/boxes/" + name + ".svg");
  QImage sprite = NewCanvas(QSize(frame.width() * 2, frame.height()));
  QPainter painter(&sprite);
  Smooth(painter);
  glyph.Render(painter, QRectF(QPointF(0, 0), QSizeF(frame)), {kInk, kInk, 1.0});
  glyph.Render(painter, QRectF(QPointF(frame.width(), 0), QSizeF(frame)), {Qt::white, Qt::white, 1.0});
  return sprite;
}

}  // namespace

std::vector<BuiltinPicture> BuiltinPictures(const QString& assetsDir) {
  std::vector<BuiltinPicture> pictures;
  // The host's sprite packs the frames edge to edge.
  pictures.push_back({"caption_host.png", CaptionSprite(assetsDir, 705,
                                                        {{"close", 0},
                                                         {"maximise", 117},
                                                         {"restore", 201},
                                                         {"minimise", 285},
                                                         {"menu", 369},
                                                         {"skin", 453},
                                                         {"settings", 537},
                                                         {"help", 621}},
                                                        39, 28)});
  // The dialog frame's sprite follows every frame with a clear column, and
  // orders help before settings.
  pictures.push_back({"caption_frame.png", CaptionSprite(assetsDir, 729,
                                                         {{"close", 0},
                                                          {"maximise", 120},
                                                          {"restore", 207},
                                                          {"minimise", 294},
                                                          {"menu", 381},
                                                          {"skin", 468},
                                                          {"help", 555},
                                                          {"settings", 642}},
                                                         40, 29)});

  // The notice strip's order (error, warning, question, information, success)
  // differs from the order of the question pictures below.
  QImage strip = NewCanvas(QSize(200, 40));
  QPainter stripPainter(&strip);
  const char* stripOrder[] = {"error", "warning", "question", "information", "success"};
  for (int i = 0; i < 5; ++i) stripPainter.drawImage(40 * i, 0, RenderBoxIcon(assetsDir, stripOrder[i], {40, 40}));
  stripPainter.end();
  pictures.push_back({"notice_icons.png", strip});

  for (const char* kind : {"error", "question", "warning", "information", "success"}) {
    pictures.push_back({QString("question_") + kind + ".png", RenderBoxIcon(assetsDir, kind, {40, 40})});
  }
  pictures.push_back({"menu_check.png", MenuSprite(assetsDir, "check", {16, 16})});
  pictures.push_back({"menu_arrow.png", MenuSprite(assetsDir, "arrow", {5, 9})});
  return pictures;
}

}  // namespace tavio::art
