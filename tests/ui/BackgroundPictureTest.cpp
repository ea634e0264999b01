// The window background's picture: its average colour whatever the pixel
// format a decoder gave, and the picture decoded in advance at start-up.
#include <gtest/gtest.h>

#include "support/PngBytes.h"
#include "support/TempDir.h"
#include "ui/HostBackground.h"
#include "ui/PictureInAdvance.h"

namespace tavio {
namespace {

// Alpha averages to 191 because four pixels at 255 and four at 128 give 1532 / 8 = 191.5, cut
// down. The RGBA8888 result is the reference the other formats must match.
TEST(AverageColorTest, SameForEveryPixelFormat) {
  // Half opaque red, half half-transparent blue: the average is premultiplied first.
  QImage translucent(4, 2, QImage::Format_ARGB32);
  translucent.fill(qRgba(255, 0, 0, 255));
  for (int x = 0; x < 4; ++x) translucent.setPixel(x, 1, qRgba(0, 0, 255, 128));
  const QRgb translucentAverage = AverageColor(translucent.convertToFormat(QImage::Format_RGBA8888));
  EXPECT_EQ(qAlpha(translucentAverage), 191);
  for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
    EXPECT_EQ(AverageColor(translucent.convertToFormat(format)), translucentAverage) << format;
  }

  QImage opaque(3, 1, QImage::Format_RGB32);
  opaque.setPixel(0, 0, qRgb(30, 60, 90));
  opaque.setPixel(1, 0, qRgb(60, 90, 120));
  opaque.setPixel(2, 0, qRgb(90, 120, 150));
  // Each channel is the plain mean of the three pixels, e.g. (30 + 60 + 90) / 3 = 60, and the
  // 24-bit format must give the same.
  EXPECT_EQ(AverageColor(opaque), qRgb(60, 90, 120));
  EXPECT_EQ(AverageColor(opaque.convertToFormat(QImage::Format_RGB888)), qRgb(60, 90, 120));
}

TEST(PictureInAdvanceTest, HandsOverThePictureOnlyForTheBytesItRead) {
  test::TempDir dir;
  const std::string png = test::PngBytes(qRgb(0, 128, 255), {6, 3});
  const auto path = dir.write("skin.png", png);

  // Take hands over a picture only when the bytes passed match what Start read from the file, and
  // only once.
  PictureInAdvance same;
  same.Start(path);
  const std::optional<QImage> picture = same.Take(png);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->size(), QSize(6, 3));
  EXPECT_EQ(picture->pixel(2, 1), qRgb(0, 128, 255));
  EXPECT_FALSE(same.Take(png).has_value()) << "once per start";

  PictureInAdvance changed;
  changed.Start(path);
  EXPECT_FALSE(changed.Take("other bytes").has_value()) << "the file changed in between: the caller decodes";

  // A path that does not exist counts as empty bytes, so Take with an empty string matches and
  // yields a null image rather than no value.
  PictureInAdvance missing;
  missing.Start(dir.path() / "none.png");
  const std::optional<QImage> nothing = missing.Take("");
  ASSERT_TRUE(nothing.has_value());
  EXPECT_TRUE(nothing->isNull()) << "a missing file reads as no bytes and no picture";

  EXPECT_FALSE(PictureInAdvance().Take(png).has_value()) << "nothing started";
}

}  // namespace
}  // namespace tavio
