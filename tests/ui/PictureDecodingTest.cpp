// Pictures of songs and downloads are decoded to the size they are drawn at,
// and a header claiming a giant picture is refused before any decoding.

#include "ui/PictureDecoding.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PngBytes.h"

namespace tavio {
namespace {

std::string LittleEndian32(std::uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          static_cast<char>(value >> 24)};
}

// The 54-byte header of a 24-bit BMP of the given size, and no pixels.
std::string BmpHeader(std::uint32_t width, std::uint32_t height) {
  return "BM" + LittleEndian32(54) + LittleEndian32(0) + LittleEndian32(54) + LittleEndian32(40) +
         LittleEndian32(width) + LittleEndian32(height) + std::string("\x01\x00\x18\x00", 4) + LittleEndian32(0) +
         LittleEndian32(0) + LittleEndian32(2835) + LittleEndian32(2835) + LittleEndian32(0) + LittleEndian32(0);
}

TEST(DecodePictureToFit, LargePicturesArriveAtTheDrawnSizeAndGiantOnesNotAtAll) {
  const QSize box(160, 160);
  const QImage wide = DecodePictureToFit(test::PngBytes(qRgb(1, 2, 3), QSize(3000, 1500)), box);
  EXPECT_EQ(wide.size(), QSize(160, 80));
  EXPECT_EQ(wide.pixel(80, 40), qRgb(1, 2, 3));
  EXPECT_EQ(DecodePictureToFit(test::PngBytes(qRgb(1, 2, 3), QSize(100, 50)), box).size(), QSize(100, 50))
      << "a small picture keeps its size";
  EXPECT_TRUE(DecodePictureToFit(BmpHeader(60'000, 60'000), box).isNull()) << "3.6 gigapixels claimed";
  EXPECT_TRUE(DecodePictureToFit("not a picture", box).isNull());
  EXPECT_TRUE(DecodePictureToFit("", box).isNull());
}

}  // namespace
}  // namespace tavio
