/*
 * Paints the skin pack's preset backgrounds and the default background into 1280×800 images
 * without reading any image files. Each scene function builds a Scene, which owns a black ARGB
 * canvas, an active painter and a xorshift generator seeded with a number unique to that scene. It
 * then layers gradients, glows and shapes through the file-local helpers and ends with Finish or,
 * for film scenes, FilmFinish. Helpers that take a Scene draw positions and sizes from its
 * generator in call order, so adding, removing or reordering a draw shifts every later random
 * value in that scene but leaves other scenes unchanged. PresetBackgrounds runs the 24 scene
 * functions in page order and collects their images.
 */
#include "Backgrounds.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "Canvas.h"

namespace tavio::art {

namespace {

// Used by Star to place its ten points 36 degrees apart.
constexpr double kPi = 3.14159265358979323846;
// Every full-canvas fill, gradient and random position below is measured from these two values.
const int kW = kBackgroundSize.width();
const int kH = kBackgroundSize.height();

// xorshift32: the same sequence on every platform and standard library, which
// the distributions of <random> do not promise.
class Random {
 public:
  // A zero state would make every shift yield zero forever, so a zero seed is replaced by a fixed
  // non-zero constant.
  explicit Random(quint32 seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Advances the state with the three xorshift32 shifts, then keeps the top 24 bits and scales
  // them by 2^-24. The result lies in [0, 1) and never reaches 1.
  double Unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) * (1.0 / 16777216.0);
  }
  // Uniform in [low, high); the high end is never returned, which Grain and the cell picker in
  // FashionElectricGrid rely on when they truncate.
  double Range(double low, double high) { return low + (high - low) * Unit(); }

 private:
  quint32 state_;
};

// Builds an opaque colour from a 0xRRGGBB value and overrides its alpha with a fraction from 0 to
// 1; the default keeps it opaque.
QColor Rgba(QRgb rgb, double alpha = 1.0) {
  QColor colour = QColor::fromRgb(rgb);
  colour.setAlphaF(alpha);
  return colour;
}

// A canvas with its painter and its own random sequence.
struct Scene {
  // image is declared before painter, so it exists when the body begins painting on it. The black
  // fill makes every pixel start opaque. The pen is cleared because most helpers fill shapes and
  // expect no outline.
  explicit Scene(quint32 seed) : image(kBackgroundSize, QImage::Format_ARGB32_Premultiplied), rng(seed) {
    image.fill(Qt::black);
    painter.begin(&image);
    Smooth(painter);
    painter.setPen(Qt::NoPen);
  }
  // Ends painting before converting, so the painter no longer targets the image; the RGB32 result
  // drops the alpha channel. Call it once, as the last step; film scenes use FilmFinish instead.
  QImage Finish() {
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
  }
  QImage image;
  QPainter painter;
  Random rng;
};

// Gradient end points are in canvas coordinates, not relative to area, so a fill limited to area
// shows only the part of the gradient that falls inside it.
void Gradient(QPainter& p, QPointF from, QPointF to, std::initializer_list<std::pair<double, QColor>> stops,
              QRectF area = QRectF(0, 0, kW, kH)) {
  QLinearGradient gradient(from, to);
  for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
  p.fillRect(area, gradient);
}

// Runs from the top-left corner to the bottom-right corner over the whole canvas, opaque at both
// ends; most scenes lay this down first.
void Diagonal(QPainter& p, QRgb from, QRgb to) {
  Gradient(p, {0, 0}, {double(kW), double(kH)}, {{0, Rgba(from)}, {1, Rgba(to)}});
}

// Fills only the band from top to bottom and stretches the stops over that band, so stop 0 sits at
// top and stop 1 at bottom. LomoSeaSunset uses two calls to paint sky and sea separately.
void Vertical(QPainter& p, std::initializer_list<std::pair<double, QColor>> stops, double top = 0, double bottom = kH) {
  Gradient(p, {0, top}, {0, bottom}, stops, QRectF(0, top, kW, bottom - top));
}

// A soft light: a radial gradient from colour to nothing.
void Glow(QPainter& p, QPointF centre, double radius, QColor colour) {
  // Full colour at the centre, 35% of its alpha halfway out and clear at the radius. The brush is
  // left set to this gradient and the pen to none when the call returns.
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, colour);
  QColor mid = colour;
  mid.setAlphaF(colour.alphaF() * 0.35);
  gradient.setColorAt(0.5, mid);
  gradient.setColorAt(1, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(gradient);
  p.drawEllipse(centre, radius, radius);
}

// The centre (576, 360) is pulled toward the top-left, so that corner, about 679 px away, darkens
// less than the bottom-right at about 830. The inner 35% of the 960 px radius stays untouched;
// darkness rises to strength at the radius, so 0.78 gives alpha int(198.9) = 198.
void Vignette(QPainter& p, double strength) {
  QRadialGradient gradient(QPointF(kW * 0.45, kH * 0.45), kW * 0.75);
  gradient.setColorAt(0.35, Qt::transparent);
  gradient.setColorAt(1, QColor(0, 0, 0, int(255 * strength)));
  p.fillRect(QRectF(0, 0, kW, kH), gradient);
}

// Out-of-focus lights: discs with a soft edge and a faint brighter rim.
void Bokeh(Scene& s, int count, std::initializer_list<QRgb> colours, double minRadius, double maxRadius,
           double minAlpha, double maxAlpha) {
  // colours must not be empty, because the colour index is taken modulo its size.
  const std::vector<QRgb> palette(colours);
  for (int i = 0; i < count; ++i) {
    // Centres may fall up to 50 px outside the canvas, so the edges can cut discs. Each disc takes
    // five generator values: x, y, radius, colour and alpha.
    const QPointF centre(s.rng.Range(-50, kW + 50), s.rng.Range(-50, kH + 50));
    const double radius = s.rng.Range(minRadius, maxRadius);
    // Unit() is below 1, so the product floors to 0..size-1; with two colours, a Unit of 0.6 gives
    // 1.2 and index 1.
    const QRgb rgb = palette[std::size_t(s.rng.Unit() * palette.size()) % palette.size()];
    const double alpha = s.rng.Range(minAlpha, maxAlpha);
    // Alpha is 75% at the centre, peaks at 85% of the radius and drops to zero at the edge, which
    // gives the brighter rim and soft border.
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, Rgba(rgb, alpha * 0.75));
    gradient.setColorAt(0.85, Rgba(rgb, alpha));
    gradient.setColorAt(1, Rgba(rgb, 0));
    s.painter.setBrush(gradient);
    s.painter.drawEllipse(centre, radius, radius);
  }
}

// Adds one random offset to red, green and blue of each pixel, so the noise is grey rather than
// coloured. It writes scan lines as 32-bit QRgb values, so the image must be in a 32-bit format
// with no active painter. Its own seed keeps the grain independent of the scene's generator.
void Grain(QImage& image, int amplitude, quint32 seed) {
  Random rng(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // int() truncates toward zero. With amplitude 5, the range [-5, 6) yields -5 to 5: -5 needs
      // exactly -5.0, and 0 collects all of (-1, 1), about twice as often as any other value.
      const int n = int(rng.Range(-amplitude, amplitude + 1));
      auto clamp = [](int v) { return std::clamp(v, 0, 255); };
      // Each channel is clamped to 0..255 so bright or black pixels do not wrap, and qRgb writes
      // alpha 255.
      row[x] = qRgb(clamp(qRed(row[x]) + n), clamp(qGreen(row[x]) + n), clamp(qBlue(row[x]) + n));
    }
  }
}

// Half the size, s, scales a heart around centre: the point sits 0.9s below it, and two cubics
// rise through the lobes to meet in the notch 0.45s above. Hearts can therefore rotate it about
// its own middle.
QPainterPath Heart(QPointF centre, double size) {
  QPainterPath path;
  const double s = size / 2;
  path.moveTo(centre.x(), centre.y() + s * 0.9);
  path.cubicTo(centre.x() - s * 1.4, centre.y() - s * 0.1, centre.x() - s * 0.7, centre.y() - s * 1.1, centre.x(),
               centre.y() - s * 0.45);
  path.cubicTo(centre.x() + s * 0.7, centre.y() - s * 1.1, centre.x() + s * 1.4, centre.y() - s * 0.1, centre.x(),
               centre.y() + s * 0.9);
  return path;
}

// Ten vertices alternate between outer radius (even i) and inner radius (odd i), 36 degrees apart.
// They start straight up at -90 degrees plus turn in radians, and with y pointing down they run
// clockwise on screen. The first vertex starts the subpath and the rest join it.
QPainterPath Star(QPointF centre, double outer, double inner, double turn = 0) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 ? inner : outer;
    const double angle = turn - kPi / 2 + i * kPi / 5;
    const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    i ? path.lineTo(point) : path.moveTo(point);
  }
  path.closeSubpath();
  return path;
}

// A wavy band across the picture, filled with a horizontal gradient.
void Ribbon(QPainter& p, double y, double thickness, double amplitude, double phase,
            std::initializer_list<std::pair<double, QColor>> stops) {
  // The band runs from x -20 to kW+20 so its ends never show. The top edge is one cubic whose
  // middle control points move with cos and sin of phase. The bottom edge returns along similar
  // controls pushed down by 0.6 and 1.3 times thickness, so the band widens and narrows along its
  // length.
  QPainterPath path;
  path.moveTo(-20, y);
  path.cubicTo(kW * 0.3, y - amplitude * std::cos(phase), kW * 0.6, y + amplitude * std::sin(phase), kW + 20,
               y - amplitude * 0.4);
  path.lineTo(kW + 20, y - amplitude * 0.4 + thickness);
  path.cubicTo(kW * 0.6, y + amplitude * std::sin(phase) + thickness * 0.6, kW * 0.3,
               y - amplitude * std::cos(phase) + thickness * 1.3, -20, y + thickness);
  path.closeSubpath();
  // The gradient spans the canvas width, so stop positions are horizontal fractions; stops with
  // zero alpha at 0 and 1 fade the band out at both sides.
  QLinearGradient gradient(0, 0, kW, 0);
  for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
  p.setPen(Qt::NoPen);
  p.setBrush(gradient);
  p.drawPath(path);
}

// Draws count white dots with y below maxY, radius 0.5 to maxRadius and alpha 70 to 199, using
// four generator values each. It sets only the brush, so the caller's pen must already be NoPen or
// each dot gets an outline.
void Stars(Scene& s, int count, double maxY, double maxRadius) {
  for (int i = 0; i < count; ++i) {
    const QPointF at(s.rng.Range(0, kW), s.rng.Range(0, maxY));
    const double r = s.rng.Range(0.5, maxRadius);
    s.painter.setBrush(QColor(255, 255, 255, int(s.rng.Range(70, 200))));
    s.painter.drawEllipse(at, r, r);
  }
}

// A ridge of hills or mountains from left to right, closed at the bottom.
void Ridge(Scene& s, double baseY, double height, int peaks, bool sharp, QColor colour) {
  // Starts at the bottom-left, rises to baseY and splits the width into peaks equal segments, so
  // peaks must be above zero; with kW 1280 and 5 peaks each segment is 256 px. Each segment's top
  // is 35% to 100% of height above baseY, and the segment ends 0% to 30% above it.
  QPainterPath path;
  path.moveTo(0, kH);
  path.lineTo(0, baseY);
  const double step = double(kW) / peaks;
  for (int i = 0; i < peaks; ++i) {
    const double x0 = i * step;
    const double top = baseY - s.rng.Range(0.35, 1.0) * height;
    // Sharp ridges draw two straight lines with the apex at a random 35–65% of the segment and use
    // three generator values per peak. Smooth ones use one cubic with both controls at the top and
    // two values, so switching sharp changes all later random values in the scene.
    if (sharp) {
      path.lineTo(x0 + step * s.rng.Range(0.35, 0.65), top);
      path.lineTo(x0 + step, baseY - s.rng.Range(0.0, 0.3) * height);
    } else {
      path.cubicTo(x0 + step * 0.3, top, x0 + step * 0.7, top, x0 + step, baseY - s.rng.Range(0.0, 0.3) * height);
    }
  }
  // Closing down to the bottom-right corner makes a solid shape to the canvas bottom, so later
  // ridges with a lower baseY cover earlier ones.
  path.lineTo(kW, kH);
  path.closeSubpath();
  s.painter.setBrush(colour);
  s.painter.drawPath(path);
}

// ---- 时尚: bold colour, neon light and graphic shapes ---------------------

QImage FashionNeonRings() {
  Scene s(101);
  Diagonal(s.painter, 0x14072e, 0x3b0a4f);
  Glow(s.painter, {320, 260}, 560, Rgba(0xff2e88, 0.55));
  Glow(s.painter, {1050, 680}, 620, Rgba(0x22d3ee, 0.45));
  s.painter.setBrush(Qt::NoBrush);
  // Six concentric outlines, radius 110 to 335 in 45 px steps, get brighter outward, from alpha 30
  // to 90.
  for (int i = 0; i < 6; ++i) {
    s.painter.setPen(QPen(QColor(255, 255, 255, 30 + 12 * i), 1.5));
    s.painter.drawEllipse(QPointF(320, 330), 110.0 + 45 * i, 110.0 + 45 * i);
  }
  // The conical gradient runs pink to cyan and back to pink, so the colour has no seam where it
  // meets itself.
  QConicalGradient sweep(QPointF(320, 330), 90);
  sweep.setColorAt(0, Rgba(0xff2e88));
  sweep.setColorAt(0.5, Rgba(0x22d3ee));
  sweep.setColorAt(1, Rgba(0xff2e88));
  s.painter.setPen(QPen(QBrush(sweep), 10, Qt::SolidLine, Qt::RoundCap));
  // drawArc takes angles in 1/16 degree: this is a 220 degree arc starting at 30 degrees on the
  // 250 px circle, with round caps.
  s.painter.drawArc(QRectF(320 - 250, 330 - 250, 500, 500), 30 * 16, 220 * 16);
  Bokeh(s, 30, {0xff6fb5, 0x7de3f5}, 3, 10, 0.3, 0.7);
  return s.Finish();
}

QImage FashionSynthSun() {
  Scene s(102);
  Vertical(s.painter, {{0, Rgba(0x0e1236)}, {0.62, Rgba(0x4a1450)}, {1, Rgba(0x12061c)}});
  Glow(s.painter, {360, 330}, 520, Rgba(0xff5f6d, 0.45));
  // The sun, cut by widening bands in its lower half.
  QPainterPath sun;
  sun.addEllipse(QPointF(360, 330), 210, 210);
  // Seven horizontal bands 26 px apart, starting at y 340 just below the sun's centre at 330 and
  // growing from 4 to 17.2 px tall, are cut out so the slits widen downward.
  for (int i = 0; i < 7; ++i) {
    QPainterPath band;
    const double y = 340 + i * 26;
    band.addRect(0, y, kW, 4 + i * 2.2);
    sun = sun.subtracted(band);
  }
  // The fill's gradient spans y 120 to 540, the sun's top and bottom edges.
  QLinearGradient sunFill(0, 120, 0, 540);
  sunFill.setColorAt(0, Rgba(0xffb347));
  sunFill.setColorAt(1, Rgba(0xe8336d));
  s.painter.setBrush(sunFill);
  s.painter.drawPath(sun);
  // A floor grid running to the horizon.
  const double horizon = 560;
  s.painter.fillRect(QRectF(0, horizon, kW, kH - horizon), Rgba(0x12061c, 0.85));
  s.painter.setPen(QPen(Rgba(0xff4fa3, 0.55), 1.5));
  // 29 lines, 24 px apart at the horizon and 170 px apart at the bottom, fan out from near x 360.
  for (int i = -14; i <= 14; ++i) s.painter.drawLine(QPointF(360 + i * 24, horizon), QPointF(360 + i * 170, kH));
  for (int i = 0; i < 9; ++i) {
    // Raising i/8 to the power 1.8 crowds lines near the horizon: i 4 gives about 0.287 of the 240
    // px floor, y ≈ 629, while i 8 lands on the bottom edge at 800.
    const double y = horizon + std::pow(i / 8.0, 1.8) * (kH - horizon);
    s.painter.drawLine(QPointF(0, y), QPointF(kW, y));
  }
  // Stars sets only a brush, so the grid pen is cleared here; the stars stay above 420, clear of
  // the floor.
  s.painter.setPen(Qt::NoPen);
  Stars(s, 120, 420, 1.4);
  return s.Finish();
}

QImage FashionEmeraldGold() {
  Scene s(103);
  Diagonal(s.painter, 0x03211f, 0x0a3f3a);
  Glow(s.painter, {180, 120}, 520, Rgba(0xe0b04a, 0.28));
  Glow(s.painter, {1100, 700}, 520, Rgba(0x10b981, 0.25));
  for (int i = 0; i < 26; ++i) {
    // 26 rays leave from just outside the top-left corner at angles -0.15 to 1.1 radians. Each is
    // 2000 px long, more than the canvas diagonal of about 1509, so it crosses the whole picture.
    const double angle = -0.15 + i * 0.05;
    // The comparison converts to 0 or 1: every third ray gets alpha 0.32 and width 1.6, the rest
    // 0.12 and 0.8.
    s.painter.setPen(QPen(Rgba(0xe0b04a, 0.12 + 0.2 * (i % 3 == 0)), i % 3 == 0 ? 1.6 : 0.8));
    s.painter.drawLine(QPointF(-40, -40), QPointF(-40 + 2000 * std::cos(angle), -40 + 2000 * std::sin(angle)));
  }
  s.painter.setPen(QPen(Rgba(0xf1cf7a, 0.55), 2));
  s.painter.setBrush(Qt::NoBrush);
  QPolygonF triangle({QPointF(250, 520), QPointF(400, 260), QPointF(550, 520)});
  s.painter.drawPolygon(triangle);
  s.painter.setPen(QPen(Rgba(0xf1cf7a, 0.3), 1));
  // A fainter copy offset by 30, 30 echoes the triangle.
  s.painter.drawPolygon(triangle.translated(30, 30));
  s.painter.setPen(Qt::NoPen);
  Bokeh(s, 25, {0xf1cf7a, 0x6ee7b7}, 2, 7, 0.35, 0.8);
  return s.Finish();
}

QImage FashionCrimsonBeams() {
  Scene s(104);
  Diagonal(s.painter, 0x16040b, 0x4c0d20);
  Glow(s.painter, {300, 200}, 600, Rgba(0xe11d48, 0.45));
  for (int i = 0; i < 6; ++i) {
    // save and restore keep each beam's translate and rotate from adding up across iterations.
    s.painter.save();
    s.painter.translate(80 + i * 170, -60);
    s.painter.rotate(28);
    QLinearGradient beam(0, 0, 0, 1100);
    // Beams start above the top edge and tilt 28 degrees. Alpha falls from 60 to 30 across the six
    // beams, and widths cycle through 40, 65 and 90.
    beam.setColorAt(0, QColor(255, 220, 230, 60 - i * 6));
    beam.setColorAt(1, Qt::transparent);
    s.painter.fillRect(QRectF(0, 0, 40 + 25 * (i % 3), 1100), beam);
    s.painter.restore();
  }
  s.painter.setBrush(Qt::NoBrush);
  s.painter.setPen(QPen(Rgba(0xffd1dc, 0.35), 1.2));
  // Each square moves in by 22 px and shrinks by 44, so all four share the centre (270, 330).
  for (int i = 0; i < 4; ++i) s.painter.drawRect(QRectF(120 + i * 22, 180 + i * 22, 300 - i * 44, 300 - i * 44));
  s.painter.setPen(Qt::NoPen);
  Bokeh(s, 30, {0xfb7185, 0xfda4af}, 2, 9, 0.3, 0.7);
  return s.Finish();
}

QImage FashionHoloRibbons() {
  Scene s(105);
  Diagonal(s.painter, 0x0b0e2d, 0x1d1148);
  Glow(s.painter, {250, 300}, 500, Rgba(0x8b5cf6, 0.35));
  const double phases[] = {0.2, 1.3, 2.1, 2.9, 3.7};
  // Five ribbons start from y 140 to 520, 95 px apart, thinning from 70 to 38 px; each has its own
  // phase so no two curves match.
  for (int i = 0; i < 5; ++i) {
    Ribbon(s.painter, 140 + i * 95, 70 - i * 8, 180, phases[i],
           {{0, Rgba(0xf472b6, 0.0)},
            {0.25, Rgba(0xf472b6, 0.38)},
            {0.55, Rgba(0x8b5cf6, 0.32)},
            {0.85, Rgba(0x22d3ee, 0.3)},
            {1, Rgba(0x22d3ee, 0.0)}});
  }
  Stars(s, 90, kH, 1.3);
  return s.Finish();
}

QImage FashionElectricGrid() {
  Scene s(106);
  Diagonal(s.painter, 0x060a14, 0x111c33);
  Glow(s.painter, {330, 330}, 460, Rgba(0x3b82f6, 0.35));
  s.painter.setPen(QPen(Rgba(0x60a5fa, 0.13), 1));
  // The half-pixel offset centres each 1 px line on a pixel row or column, so it stays sharp under
  // antialiasing.
  for (int x = 0; x <= kW; x += 40) s.painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, kH));
  for (int y = 0; y <= kH; y += 40) s.painter.drawLine(QPointF(0, y + 0.5), QPointF(kW, y + 0.5));
  s.painter.setBrush(Qt::NoBrush);
  // A wide faint stroke under a thin bright one on the same circle gives a halo.
  s.painter.setPen(QPen(Rgba(0xe879f9, 0.25), 14));
  s.painter.drawEllipse(QPointF(330, 330), 190, 190);
  s.painter.setPen(QPen(Rgba(0xf0abfc, 0.9), 3));
  s.painter.drawEllipse(QPointF(330, 330), 190, 190);
  s.painter.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    // Range(0, 32) truncated gives columns 0..31 and Range(0, 20) gives rows 0..19, so cells snap
    // to the 40 px grid and never start past the last line.
    const int cx = int(s.rng.Range(0, kW / 40)) * 40, cy = int(s.rng.Range(0, kH / 40)) * 40;
    s.painter.setBrush(Rgba(i % 4 ? 0x3b82f6 : 0xe879f9, s.rng.Range(0.15, 0.45)));
    // The 1 px inset and 39 px size keep each cell inside its grid lines; every fourth cell is
    // pink and the rest blue.
    s.painter.drawRect(QRectF(cx + 1, cy + 1, 39, 39));
  }
  return s.Finish();
}

// ---- 可爱: warm pastel colours in mid tones, hearts, stars, bubbles -------

void Hearts(Scene& s, int count, double minSize, double maxSize, QColor colour) {
  // Each heart uses five generator values: x, y, an angle within ±25 degrees, an alpha factor of
  // 0.5–1 on colour's alpha, and size. save/restore undo the translate and rotate for each heart.
  for (int i = 0; i < count; ++i) {
    s.painter.save();
    const QPointF at(s.rng.Range(0, kW), s.rng.Range(0, kH));
    s.painter.translate(at);
    s.painter.rotate(s.rng.Range(-25, 25));
    QColor c = colour;
    c.setAlphaF(colour.alphaF() * s.rng.Range(0.5, 1.0));
    s.painter.setBrush(c);
    s.painter.drawPath(Heart({0, 0}, s.rng.Range(minSize, maxSize)));
    s.painter.restore();
  }
}

void Clouds(Scene& s, double baseY, QColor colour) {
  QPainterPath cloud;
  // Puffs step 90 to 160 px from x -60 until past kW+120, with radius 60 to 120 and a ±30 px
  // wobble around baseY. The number of puffs, and so the generator values used, varies with the
  // draws.
  for (double x = -60; x < kW + 120; x += s.rng.Range(90, 160)) {
    const double r = s.rng.Range(60, 120);
    cloud.addEllipse(QPointF(x, baseY + s.rng.Range(-30, 30)), r, r);
  }
  // The rectangle fills everything below baseY to past the bottom, turning the puffs into the top
  // of a solid bank.
  cloud.addRect(-10, baseY, kW + 20, kH - baseY + 10);
  cloud.setFillRule(Qt::WindingFill);  // overlapping puffs merge into one cloud
  s.painter.setBrush(colour);
  s.painter.drawPath(cloud);
}

QImage CuteRoseHearts() {
  Scene s(201);
  Diagonal(s.painter, 0xb8487a, 0x5d2a8a);
  Glow(s.painter, {260, 220}, 420, Rgba(0xffb3d1, 0.35));
  Bokeh(s, 40, {0xffc2dc, 0xffffff}, 10, 45, 0.08, 0.2);
  Hearts(s, 36, 18, 56, Rgba(0xffe1ee, 0.42));
  return s.Finish();
}

QImage CutePeachClouds() {
  Scene s(202);
  Vertical(s.painter, {{0, Rgba(0xb8506a)}, {0.6, Rgba(0xd0705e)}, {1, Rgba(0x8e3b6e)}});
  Glow(s.painter, {980, 170}, 220, Rgba(0xffd59e, 0.45));
  s.painter.setBrush(Rgba(0xffd59e, 0.75));
  s.painter.drawEllipse(QPointF(980, 170), 44, 44);
  // The faint light bank at 640 goes first so the darker bank at 700 sits in front of it.
  Clouds(s, 640, Rgba(0xffffff, 0.14));
  Clouds(s, 700, Rgba(0x7a2f5c, 0.55));
  for (int i = 0; i < 22; ++i) {
    s.painter.setBrush(QColor(255, 240, 200, int(s.rng.Range(110, 220))));
    s.painter.drawPath(
        Star({s.rng.Range(0, kW), s.rng.Range(0, 520)}, s.rng.Range(6, 13), s.rng.Range(3, 5), s.rng.Range(0, 1)));
  }
  return s.Finish();
}

QImage CuteLavenderMoon() {
  Scene s(203);
  Diagonal(s.painter, 0x6f5bd6, 0x33297a);
  // Rows are 56 px apart, and because they start at 20, y/56 is the row index; odd rows shift 28
  // px, so the dots form a staggered lattice.
  for (int y = 20; y < kH; y += 56) {
    for (int x = 20 + (y / 56 % 2) * 28; x < kW; x += 56) {
      s.painter.setBrush(QColor(255, 255, 255, 22));
      s.painter.drawEllipse(QPointF(x, y), 6, 6);
    }
  }
  Glow(s.painter, {250, 230}, 300, Rgba(0xffe08a, 0.3));
  QPainterPath moon;
  moon.addEllipse(QPointF(250, 230), 64, 64);
  // Subtracting a smaller circle offset up and to the right leaves a crescent.
  QPainterPath bite;
  bite.addEllipse(QPointF(282, 208), 57, 57);
  s.painter.setBrush(Rgba(0xffd36b, 0.75));
  s.painter.drawPath(moon.subtracted(bite));
  for (int i = 0; i < 14; ++i) {
    s.painter.setBrush(QColor(255, 236, 170, int(s.rng.Range(120, 220))));
    s.painter.drawPath(Star({s.rng.Range(0, kW), s.rng.Range(0, kH)}, s.rng.Range(6, 14), 3, s.rng.Range(0, 1)));
  }
  return s.Finish();
}

QImage CuteMintBubbles() {
  Scene s(204);
  Diagonal(s.painter, 0x2a9c8a, 0x1c4f72);
  Glow(s.painter, {280, 260}, 420, Rgba(0xa7f3d0, 0.25));
  for (int i = 0; i < 34; ++i) {
    const QPointF at(s.rng.Range(0, kW), s.rng.Range(0, kH));
    const double r = s.rng.Range(12, 70);
    // Each bubble is a faint outlined disc followed by a small highlight up and to the left. The
    // pen is cleared before the highlight and stays cleared for Hearts.
    s.painter.setBrush(QColor(255, 255, 255, 18));
    s.painter.setPen(QPen(QColor(255, 255, 255, 80), 1.5));
    s.painter.drawEllipse(at, r, r);
    s.painter.setPen(Qt::NoPen);
    s.painter.setBrush(QColor(255, 255, 255, 110));
    s.painter.drawEllipse(at + QPointF(-r * 0.4, -r * 0.4), r * 0.16, r * 0.1);
  }
  Hearts(s, 14, 14, 30, Rgba(0xffc6d9, 0.55));
  return s.Finish();
}

QImage CuteCandyConfetti() {
  Scene s(205);
  Diagonal(s.painter, 0xc2457a, 0xb8672f);
  Glow(s.painter, {300, 280}, 460, Rgba(0xffe4f1, 0.22));
  const QRgb confetti[] = {0xfff1a8, 0x9be7ff, 0xffc1e3, 0xb9f6ca, 0xffffff, 0xd1b3ff};
  for (int i = 0; i < 160; ++i) {
    s.painter.save();
    s.painter.translate(s.rng.Range(0, kW), s.rng.Range(0, kH));
    s.painter.rotate(s.rng.Range(0, 180));
    // Colours cycle through the six by index while alpha is random. Every third piece is a dot,
    // and the others are small rounded strips rotated up to 180 degrees.
    s.painter.setBrush(Rgba(confetti[i % 6], s.rng.Range(0.35, 0.75)));
    if (i % 3 == 0) {
      s.painter.drawEllipse(QPointF(0, 0), 4, 4);
    } else {
      s.painter.drawRoundedRect(QRectF(-7, -2.5, 14, 5), 2, 2);
    }
    s.painter.restore();
  }
  return s.Finish();
}

QImage CuteStarryNight() {
  Scene s(206);
  Vertical(s.painter, {{0, Rgba(0x1e2457)}, {1, Rgba(0x5a3d8c)}});
  Stars(s, 160, kH, 1.5);
  for (int i = 0; i < 26; ++i) {
    s.painter.setBrush(Rgba(i % 3 ? 0xfff3b0 : 0xffc6e6, s.rng.Range(0.6, 0.95)));
    s.painter.drawPath(
        Star({s.rng.Range(0, kW), s.rng.Range(0, 600)}, s.rng.Range(6, 16), s.rng.Range(3, 6), s.rng.Range(0, 1)));
  }
  // A moon with two darker craters sits over its glow; the cloud bank at 710 is drawn last, so its
  // puffs can cover low stars.
  Glow(s.painter, {220, 200}, 170, Rgba(0xfff3b0, 0.3));
  s.painter.setBrush(Rgba(0xf5d77a, 0.85));
  s.painter.drawEllipse(QPointF(220, 200), 42, 42);
  s.painter.setBrush(Rgba(0xd9b457, 0.6));
  s.painter.drawEllipse(QPointF(206, 190), 7, 6);
  s.painter.drawEllipse(QPointF(234, 215), 5, 4);
  Clouds(s, 710, Rgba(0x3b2a6e, 0.85));
  return s.Finish();
}

// ---- lomo: film photographs, cross-processed, vignetted and grainy ---------

void LightLeak(QPainter& p, QPointF at, double radius, QRgb colour, double alpha) {
  // Screen mode only brightens what lies under the glow, and the mode is set back to SourceOver so
  // later drawing blends normally.
  p.setCompositionMode(QPainter::CompositionMode_Screen);
  Glow(p, at, radius, Rgba(colour, alpha));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Ends a film scene in place of Scene::Finish. Leak and vignette are drawn while the painter is
// active; the painter must then end before Grain writes pixels directly, and the grainy image is
// converted to RGB32. The Scene must not be finished again afterwards.
QImage FilmFinish(Scene& s, QPointF leak, QRgb leakColour, quint32 grainSeed) {
  LightLeak(s.painter, leak, 520, leakColour, 0.45);
  Vignette(s.painter, 0.78);
  s.painter.end();
  Grain(s.image, 5, grainSeed);
  return s.image.convertToFormat(QImage::Format_RGB32);
}

QImage LomoSeaSunset() {
  Scene s(301);
  const double horizon = 520;
  // The sky gradient fills only above the horizon at 520; the sun's disc, centred 40 px above that
  // line with radius 40, rests on it.
  Vertical(s.painter, {{0, Rgba(0x23345e)}, {0.7, Rgba(0xb8604a)}, {1, Rgba(0xd98a52)}}, 0, horizon);
  Glow(s.painter, {430, horizon - 40}, 360, Rgba(0xffb36b, 0.55));
  s.painter.setBrush(Rgba(0xffc27a, 0.7));
  s.painter.drawEllipse(QPointF(430, horizon - 40), 40, 40);
  // The opaque sea band covers the lower half of the sun's glow, so the light stops at the
  // horizon.
  Vertical(s.painter, {{0, Rgba(0x29485a)}, {1, Rgba(0x0a1620)}}, horizon, kH);
  for (int i = 0; i < 26; ++i) {
    const double y = horizon + 6 + i * 10;
    // Streaks 10 px apart reflect the sun. Width shrinks by (1 - i/30), and alpha falls 0.014 per
    // row, from 0.45 at the top to 0.1 at row 25.
    const double w = s.rng.Range(30, 160) * (1 - i / 30.0);
    s.painter.setBrush(Rgba(0xffc08a, 0.45 - i * 0.014));
    s.painter.drawRoundedRect(QRectF(430 - w / 2 + s.rng.Range(-20, 20), y, w, 2.5), 1, 1);
  }
  return FilmFinish(s, {0, 120}, 0xff4d2e, 3011);
}

QImage LomoCityDusk() {
  Scene s(302);
  Vertical(s.painter, {{0, Rgba(0x19224a)}, {0.75, Rgba(0x9a4a66)}, {1, Rgba(0xc2705e)}}, 0, kH);
  Glow(s.painter, {600, 600}, 600, Rgba(0xf59e6b, 0.3));
  double x = -10;
  // Buildings are laid left to right from x -10 until one starts past the right edge, with gaps of
  // 0 to 8 px. Each reaches the bottom, with its top 130 + h above it.
  while (x < kW) {
    const double w = s.rng.Range(40, 110);
    const double h = s.rng.Range(120, 380);
    const double top = kH - 130 - h;
    s.painter.setBrush(Rgba(0x0c0e1a));
    s.painter.drawRect(QRectF(x, top, w, kH - top));
    // Window slots on an 11 by 14 px pitch are lit with 22% chance. The count of generator values
    // used depends on each building's size, so changing any range reshapes everything after it.
    for (double wy = top + 10; wy < kH - 20; wy += 14) {
      for (double wx = x + 6; wx < x + w - 8; wx += 11) {
        if (s.rng.Unit() < 0.22) {
          s.painter.setBrush(Rgba(0xffcf7a, s.rng.Range(0.35, 0.8)));
          s.painter.drawRect(QRectF(wx, wy, 4, 6));
        }
      }
    }
    x += w + s.rng.Range(0, 8);
  }
  return FilmFinish(s, {kW, 0}, 0xff8a2e, 3021);
}

QImage LomoForestHills() {
  Scene s(303);
  Vertical(s.painter, {{0, Rgba(0x2f5a5a)}, {1, Rgba(0xa8835a)}}, 0, kH);
  Glow(s.painter, {360, 300}, 420, Rgba(0xf5c27a, 0.4));
  const QRgb layers[] = {0x6f7f68, 0x4e6452, 0x33493c, 0x1f3028, 0x111c17};
  // Five ridges go back to front. Each is 85 px lower, 12 px less tall, has one more peak and a
  // darker colour, so nearer hills overlap farther ones.
  for (int i = 0; i < 5; ++i) Ridge(s, 380 + i * 85, 150 - i * 12, 5 + i, false, Rgba(layers[i]));
  return FilmFinish(s, {0, kH}, 0xff5a36, 3031);
}

QImage LomoDesertDunes() {
  Scene s(304);
  Vertical(s.painter, {{0, Rgba(0x35295a)}, {0.8, Rgba(0xb86a4a)}, {1, Rgba(0xd08a5a)}}, 0, kH);
  Glow(s.painter, {880, 430}, 300, Rgba(0xffc46b, 0.5));
  s.painter.setBrush(Rgba(0xffc27a, 0.7));
  s.painter.drawEllipse(QPointF(880, 430), 36, 36);
  const QRgb dunes[] = {0x8a4a30, 0x6a3420, 0x4a2215, 0x2c140c};
  // Four smooth ridges 80 px apart, each with one more peak and darker sand, the nearest drawn
  // last.
  for (int i = 0; i < 4; ++i) Ridge(s, 500 + i * 80, 90, 3 + i, false, Rgba(dunes[i]));
  return FilmFinish(s, {0, 200}, 0xff3d6e, 3041);
}

QImage LomoMountainLake() {
  Scene s(305);
  const double shore = 560;
  Vertical(s.painter, {{0, Rgba(0x1c2c48)}, {1, Rgba(0x5f8199)}}, 0, shore);
  Stars(s, 60, 300, 1.2);
  Glow(s.painter, {300, 170}, 160, Rgba(0xe8f1ff, 0.35));
  s.painter.setBrush(Rgba(0xdce8f7, 0.6));
  s.painter.drawEllipse(QPointF(300, 170), 28, 28);
  // Both ranges stand on the shore line; the taller four-peak range goes behind the lower
  // seven-peak one.
  Ridge(s, shore, 300, 4, true, Rgba(0x2a3c52));
  Ridge(s, shore, 170, 7, true, Rgba(0x18242f));
  // The water band is drawn after the ridges and covers their parts below the shore.
  Vertical(s.painter, {{0, Rgba(0x2e4a60)}, {1, Rgba(0x0a121a)}}, shore, kH);
  for (int i = 0; i < 20; ++i) {
    // Twenty moon-reflection bars 11 px apart narrow by 2 px each and fade from alpha 90 to 14.
    s.painter.setBrush(QColor(232, 241, 255, int(90 - i * 4)));
    s.painter.drawRect(QRectF(300 - 30 + s.rng.Range(-12, 12), shore + 8 + i * 11, 60 - i * 2, 2));
  }
  return FilmFinish(s, {kW, kH}, 0xffa03c, 3051);
}

QImage LomoNightBokeh() {
  Scene s(306);
  Diagonal(s.painter, 0x150c1a, 0x2c1b30);
  // Large faint discs go first, then smaller, brighter ones over them.
  Bokeh(s, 70, {0xffa94d, 0xffd36b, 0xff6b6b, 0x7ad3ff}, 18, 80, 0.12, 0.35);
  Bokeh(s, 40, {0xffc078, 0xffe08a}, 6, 16, 0.35, 0.6);
  return FilmFinish(s, {0, 0}, 0xff6a2e, 3061);
}

// ---- 简约: calm flat colour and one quiet shape ----------------------------

QImage MinimalSlateCircle() {
  Scene s(401);
  Diagonal(s.painter, 0x1e2832, 0x33404d);
  s.painter.setBrush(Qt::NoBrush);
  s.painter.setPen(QPen(QColor(255, 255, 255, 34), 2));
  s.painter.drawEllipse(QPointF(240, 300), 420, 420);
  s.painter.setPen(QPen(QColor(255, 255, 255, 20), 1));
  s.painter.drawEllipse(QPointF(240, 300), 360, 360);
  s.painter.setPen(Qt::NoPen);
  s.painter.setBrush(Rgba(0x35c8ff, 0.85));
  // The dot sits on the outer circle at -0.6 radians, up and to the right of the centre because y
  // grows downward, at about (586.6, 62.8).
  s.painter.drawEllipse(QPointF(240 + 420 * std::cos(-0.6), 300 + 420 * std::sin(-0.6)), 7, 7);
  return s.Finish();
}

QImage MinimalNavySplit() {
  Scene s(402);
  s.painter.fillRect(QRectF(0, 0, kW, kH), Rgba(0x0f1d3a));
  // The quadrilateral covers the right part up to a slanted edge from 35% of the width at the top
  // to 5% at the bottom, and the line traces that edge.
  QPolygonF split({QPointF(kW * 0.35, 0), QPointF(kW, 0), QPointF(kW, kH), QPointF(kW * 0.05, kH)});
  s.painter.setBrush(Rgba(0x17305c));
  s.painter.drawPolygon(split);
  s.painter.setPen(QPen(Rgba(0x35c8ff, 0.6), 2));
  s.painter.drawLine(QPointF(kW * 0.35, 0), QPointF(kW * 0.05, kH));
  return s.Finish();
}

QImage MinimalForestLines() {
  Scene s(403);
  Diagonal(s.painter, 0x17392e, 0x0d251d);
  s.painter.setBrush(Rgba(0x1f4a3b));
  // Centred 120 px below the bottom edge with radius 520, the disc shows only its top, reaching up
  // to y 400.
  s.painter.drawEllipse(QPointF(kW * 0.75, kH + 120), 520, 520);
  s.painter.setPen(QPen(QColor(255, 255, 255, 40), 1.5));
  for (int i = 0; i < 7; ++i)
    s.painter.drawLine(QPointF(60, 120.5 + i * 18), QPointF(60 + 260 - i * 30, 120.5 + i * 18));
  return s.Finish();
}

QImage MinimalGraphiteArc() {
  Scene s(404);
  Diagonal(s.painter, 0x2a2420, 0x3b312b);
  s.painter.setBrush(Qt::NoBrush);
  s.painter.setPen(QPen(Rgba(0xd9825b, 0.45), 28, Qt::SolidLine, Qt::FlatCap));
  // Both arcs share the centre (150, 570), with radii 450 and 380, and cover 0 to 90 degrees, the
  // upper-right quarter; flat caps end the thick one squarely.
  s.painter.drawArc(QRectF(-300, 120, 900, 900), 0, 90 * 16);
  s.painter.setPen(QPen(Rgba(0xd9825b, 0.25), 2));
  s.painter.drawArc(QRectF(-230, 190, 760, 760), 0, 90 * 16);
  return s.Finish();
}

QImage MinimalTealSquares() {
  Scene s(405);
  Diagonal(s.painter, 0x0e3c45, 0x06222a);
  s.painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < 6; ++i) {
    s.painter.save();
    // Each square is rotated 45 degrees about (300, 330); the half side shrinks from 250 to 70 in
    // 36 px steps while alpha rises from 16 to 51.
    s.painter.translate(300, 330);
    s.painter.rotate(45);
    s.painter.setPen(QPen(QColor(255, 255, 255, 16 + 7 * i), 1.5));
    const double half = 250 - i * 36;
    s.painter.drawRect(QRectF(-half, -half, 2 * half, 2 * half));
    s.painter.restore();
  }
  return s.Finish();
}

QImage MinimalPlumSphere() {
  Scene s(406);
  Diagonal(s.painter, 0x3a1f3d, 0x1f1124);
  // The focal point up and left of the centre puts the highlight there; the last stop is the
  // background colour with no alpha, so the sphere melts into it.
  QRadialGradient sphere(QPointF(250, 240), 230, QPointF(190, 170));
  sphere.setColorAt(0, Rgba(0xb0709f, 0.9));
  sphere.setColorAt(0.7, Rgba(0x5c2d5a, 0.9));
  sphere.setColorAt(1, Rgba(0x3a1f3d, 0.0));
  s.painter.setBrush(sphere);
  s.painter.drawEllipse(QPointF(250, 240), 230, 230);
  return s.Finish();
}

}  // namespace

// Runs the scenes in page order, six per page, matching the header's 24 pictures. Each scene seeds
// its own generator, so the order of calls changes no picture.
std::vector<QImage> PresetBackgrounds() {
  const std::function<QImage()> scenes[] = {
      FashionNeonRings,    FashionSynthSun,    FashionEmeraldGold, FashionCrimsonBeams, FashionHoloRibbons,
      FashionElectricGrid, CuteRoseHearts,     CutePeachClouds,    CuteLavenderMoon,    CuteMintBubbles,
      CuteCandyConfetti,   CuteStarryNight,    LomoSeaSunset,      LomoCityDusk,        LomoForestHills,
      LomoDesertDunes,     LomoMountainLake,   LomoNightBokeh,     MinimalSlateCircle,  MinimalNavySplit,
      MinimalForestLines,  MinimalGraphiteArc, MinimalTealSquares, MinimalPlumSphere};
  std::vector<QImage> pictures;
  for (const auto& scene : scenes) pictures.push_back(scene());
  return pictures;
}

// Northern lights over a night ridge in the player's own colours.
QImage DefaultBackground() {
  // Three ribbons at 150, 240 and 320, with falling thickness and amplitude, make the lights. Two
  // sharp ridges in front close the bottom, the farther one at 640 drawn first.
  Scene s(7);
  Vertical(s.painter, {{0, Rgba(0x061220)}, {0.6, Rgba(0x0b2a3a)}, {1, Rgba(0x071721)}});
  Stars(s, 140, 520, 1.3);
  Glow(s.painter, {300, 260}, 520, Rgba(0x35c8ff, 0.22));
  Ribbon(s.painter, 150, 90, 160, 0.4,
         {{0, Rgba(0x2fe0a8, 0.0)}, {0.2, Rgba(0x2fe0a8, 0.32)}, {0.5, Rgba(0x35c8ff, 0.3)}, {1, Rgba(0x6d5cff, 0.0)}});
  Ribbon(s.painter, 240, 60, 120, 1.6,
         {{0, Rgba(0x35c8ff, 0.0)}, {0.3, Rgba(0x35c8ff, 0.25)}, {0.7, Rgba(0x2fe0a8, 0.2)}, {1, Rgba(0x2fe0a8, 0.0)}});
  Ribbon(
      s.painter, 320, 40, 90, 2.4,
      {{0, Rgba(0x6d5cff, 0.0)}, {0.4, Rgba(0x6d5cff, 0.22)}, {0.8, Rgba(0x35c8ff, 0.18)}, {1, Rgba(0x35c8ff, 0.0)}});
  Ridge(s, 640, 180, 5, true, Rgba(0x0a1a26));
  Ridge(s, 700, 110, 8, true, Rgba(0x050d14));
  return s.Finish();
}

}  // namespace tavio::art
