/*
 * Draws a 371×688 still of the player window by painting layers in order, each over the last. It
 * clips to a rounded outline and paints the background, then dark gradient bands at the top and
 * bottom. On top come the playlist, the control sprites taken from the pack, the slider, the texts
 * and the caption. Clipping is then turned off so two border strokes can be drawn. Each picture is
 * decoded from the pack by name at the moment it is drawn, and a sprite frame is cut out by frame
 * index times frame width.
 */
#include "PlayerMockup.h"

#include <QPainter>
#include <QPainterPath>

#include "Canvas.h"
#include "ui/ResourcePack.h"

namespace tavio::art {

namespace {

constexpr int kW = 371;
constexpr int kH = 688;

// The format is detected from the bytes, so a name the pack does not hold gives a null image
// rather than an error.
QImage Picture(const ResourcePack& pack, const char* name) {
  const std::string bytes = pack.GetResource(name);
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
}

// Frame `frame` of a sprite whose frames are `width` pixels wide.
void DrawFrame(QPainter& painter, const QImage& sprite, QPointF at, int width, int frame) {
  // The source rect starts at width × frame, so frame 1 of a 50-pixel sprite is read from x = 50
  // and drawn at natural size.
  painter.drawImage(at, sprite, QRectF(width * frame, 0, width, sprite.height()));
}

// Font and pen stay set on the painter after the call, so later drawing inherits them unless it
// sets its own.
void Text(QPainter& painter, const QRectF& box, const QString& text, int pixels, int flags, QColor colour = Qt::white) {
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(pixels);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, flags, text);
}

void Band(QPainter& painter, const QRectF& area, QColor top, QColor bottom) {
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(area, gradient);
}

void DrawPlaylist(QPainter& painter, const ResourcePack& pack) {
  // Spans x 62–363 and y 55–493, which is a height of 688 − 250 = 438.
  const QRectF list(62, 55, kW - 70, kH - 250);
  // With quarter = 109.5 the shade fades in over the first quarter, holds alpha 80 through the
  // middle half and fades out over the last quarter.
  const double quarter = list.height() / 4;
  Band(painter, QRectF(list.left(), list.top(), list.width(), quarter), QColor(0, 0, 0, 0), QColor(0, 0, 0, 80));
  painter.fillRect(QRectF(list.left(), list.top() + quarter, list.width(), 2 * quarter), QColor(0, 0, 0, 80));
  Band(painter, QRectF(list.left(), list.top() + 3 * quarter, list.width(), quarter), QColor(0, 0, 0, 80),
       QColor(0, 0, 0, 0));
  const QImage playing = Picture(pack, "播放列表_播放.png");
  const QString titles[] = {"清晨的第一首歌", "Midnight Drive", "海边的风", "Paper Lanterns", "远方"};
  // Five rows of 50 pixels fill only the top 250 of the list's 438 pixels.
  for (int row = 0; row < 5; ++row) {
    const double top = list.top() + row * 50;
    // Row 1 is the playing row: a translucent accent highlight stops 10 pixels short of the right
    // edge. The first 27×27 frame of the playing picture is centred in the 50-pixel number cell in
    // place of the number.
    if (row == 1) {
      painter.fillRect(QRectF(list.left(), top, list.width() - 10, 50), QColor(0x35, 0xc8, 0xff, 70));
      painter.drawImage(QPointF(list.left() + 25 - 13.5, top + 25 - 13.5), playing, QRectF(0, 0, 27, 27));
    } else {
      Text(painter, QRectF(list.left(), top, 50, 50), QString::number(row + 1), 12, Qt::AlignCenter);
    }
    Text(painter, QRectF(list.left() + 50, top + 1, list.width() - 110, 50), titles[row], 12,
         Qt::AlignLeft | Qt::AlignVCenter);
    // The minutes alternate 3/4 by row parity and the seconds are "2" followed by the row, so row
    // 0 shows 03:20 and row 1 shows 04:21.
    Text(painter, QRectF(list.right() - 60, top + 1, 50, 50), QString("0%1:2%2").arg(3 + row % 2).arg(row), 12,
         Qt::AlignCenter);
  }
}

void DrawSlider(QPainter& painter, const ResourcePack& pack) {
  const QImage knob = Picture(pack, "Thumb.png");
  const QRectF slider(10, kH - 105, kW - 20, 11);
  // The knob sprite is four equal frames side by side; frame 1 is the one drawn.
  const double knobWidth = knob.width() / 4.0;
  // The 3-pixel track is inset half a knob at each end, so the knob's centre can reach either end.
  const QRectF track(slider.left() + knobWidth / 2, slider.top() + slider.height() / 2 - 1.5,
                     slider.width() - knobWidth, 3);
  painter.fillRect(track, QColor(255, 255, 255, 80));
  // The knob's left edge sits at 35% of the travel (slider width minus knob width); the played
  // part is filled in accent up to there.
  const double knobX = 0.35 * (slider.width() - knobWidth);
  painter.fillRect(QRectF(track.left(), track.top(), knobX, 3), QColor(0x35, 0xc8, 0xff));
  DrawFrame(painter, knob, QPointF(slider.left() + knobX, slider.top() + (slider.height() - knob.height()) / 2),
            int(knobWidth), 1);
}

void DrawCaption(QPainter& painter, const ResourcePack& pack, const QImage& captionSprite) {
  // The icon is scaled into a 16×16 box whatever its decoded size.
  const QImage icon = Picture(pack, "图标.ico");
  painter.drawImage(QRectF(9, 9, 16, 16), icon);
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(26, 9, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, "Tavio 2014");
  // Close, minimise, menu and skin from the right edge of the content.
  const struct { int spriteX, width; } buttons[] = {{0, 39}, {285, 28}, {369, 28}, {453, 28}};
  // Each width is subtracted before drawing, so the buttons pack leftward from 4 pixels inside the
  // right edge; close spans 328–367. The sprite x picks each button's 19-pixel-tall cell.
  double right = kW - 4;
  for (const auto& button : buttons) {
    right -= button.width;
    painter.drawImage(QPointF(right, 4), captionSprite, QRectF(button.spriteX, 0, button.width, 19));
  }
}

}  // namespace

QImage PlayerMockup(const ResourcePack& pack, const QImage& background, const QImage& captionSprite) {
  QImage window = NewCanvas(QSize(kW, kH));
  QPainter painter(&window);
  Smooth(painter);
  QPainterPath outline;
  // Inset by half a pixel so the later 1-pixel stroke lands on whole pixels; the clip keeps all
  // content inside the rounded corners.
  outline.addRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 6, 6);
  painter.setClipPath(outline);
  painter.drawImage(0, 0, background);
  // The bands darken the area behind the caption and behind the bottom controls.
  Band(painter, QRectF(0, 0, kW, 50), QColor(0, 0, 0, 110), QColor(0, 0, 0, 0));
  Band(painter, QRectF(0, kH - 150, kW, 150), QColor(0, 0, 0, 0), QColor(0, 0, 0, 150));

  DrawPlaylist(painter, pack);
  const struct {
    const char* name;
    QPointF at;
    int width, frame;
  } buttons[] = {
      {"BtnPlayPrev.png", {110, 618}, 50, 0}, {"pPause.png", {160, 618}, 50, 1},
      {"BtnPlayNext.png", {210, 618}, 50, 0}, {"for.png", {10, 618}, 60, 0},
      {"cut.png", {301, 618}, 60, 0},         {"音乐馆.png", {6, 55}, 55, 0},
      {"我的音乐_选中.png", {6, 125}, 55, 0}, {"设备.png", {6, 198}, 55, 0},
      {"朋友.png", {6, 268}, 55, 0},          {"乐库.png", {6, 338}, 55, 0},
      {"声音默认.png", {25, 418}, 20, 0},     {"Default.png", {10, 508}, 68, 0},
  };
  // Only the pause sprite is drawn at a non-zero frame (frame 1); every other entry shows frame 0.
  for (const auto& button : buttons)
    DrawFrame(painter, Picture(pack, button.name), button.at, button.width, button.frame);
  DrawSlider(painter, pack);
  Text(painter, QRectF(90, 510, kW - 100, 30), "正在播放 ： Midnight Drive", 20, Qt::AlignLeft | Qt::AlignVCenter);
  Text(painter, QRectF(90, 540, kW - 100, 30), "我的Tavio我有趣", 14, Qt::AlignLeft | Qt::AlignVCenter,
       QColor(255, 255, 255, 200));
  Text(painter, QRectF(10, kH - 89, 40, 16), "01:23", 11, Qt::AlignCenter);
  Text(painter, QRectF(kW - 50, kH - 89, 40, 16), "03:41", 11, Qt::AlignCenter);
  DrawCaption(painter, pack, captionSprite);

  // Clipping is turned off so the outer dark stroke and the inner light stroke (radius 5, one
  // pixel further in) are not cut by the clip.
  painter.setClipping(false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
  painter.drawRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 6, 6);
  painter.setPen(QPen(QColor(255, 255, 255, 100), 1));
  painter.drawRoundedRect(QRectF(1.5, 1.5, kW - 3, kH - 3), 5, 5);
  return window;
}

}  // namespace tavio::art
