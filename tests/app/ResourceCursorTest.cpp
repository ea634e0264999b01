#include "app/ResourceCursor.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace tavio {
namespace {

// A cursor file: an icon file written by Qt, turned into a cursor (type 2)
// whose first entry carries the hotspot (3, 7).
std::string CursorFile() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "ico").write(image);
  bytes[2] = 2;   // type: cursor
  bytes[10] = 3;  // hotspot x
  bytes[11] = 0;
  bytes[12] = 7;  // hotspot y
  bytes[13] = 0;
  return bytes.toStdString();
}

TEST(ResourceCursor, DecodesCursorFilesWithTheirHotspot) {
  int argc = 1;
  char name[] = "app_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);

  std::optional<QCursor> cursor = CursorFromResource(CursorFile());
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotSpot(), QPoint(3, 7));
  EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));

  std::string cut = CursorFile();
  cut.resize(40);
  EXPECT_FALSE(CursorFromResource(cut));
  EXPECT_FALSE(CursorFromResource(""));
}

}  // namespace
}  // namespace tavio
