// The rendered artwork as the player will load it: every picture the controls
// ask for is in the resource pack at the size and frame layout the control
// draws, the skin pack holds its 24 backgrounds, and the toolkit's built-in
// pictures follow their sprite layouts.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <optional>
#include <string>
#include <vector>

#include "base/FileIo.h"
#include "base/RunDirectory.h"
#include "ui/BuiltinArt.h"
#include "ui/CursorHotspot.h"
#include "ui/ResourcePack.h"
#include "ui/SkinPack.h"

namespace tavio {
namespace {

const RunDirectory kRun{TAVIO_TEST_RUN_DIR};

std::string ReadRunFile(const char* storedPath) {
  return ReadWholeFile(kRun.Resolve(storedPath)).value_or(std::string());
}

QImage Decode(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()))
      .convertToFormat(QImage::Format_ARGB32);
}

const ResourcePack& DefaultPack() {
  static const ResourcePack pack = [] {
    ResourcePack loaded(RunDirectory("/nonexistent"));  // no loose-file fallback: only the pack counts
    loaded.LoadResourcePack(ReadRunFile("\\Bin\\res\\Default.rdb"));
    return loaded;
  }();
  return pack;
}

bool IsBlank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

// What each control needs: the frame it draws and how many frames sit side by
// side (image buttons and the slider knob: normal, hover, pressed, disabled).
struct Needed {
  const char* name;
  int width, height, frames;
};
constexpr Needed kPictures[] = {
    {"BtnPlayPrev.png", 50, 50, 4},   {"Play.png", 50, 50, 4},          {"pPlay.png", 50, 50, 4},
    {"pPause.png", 50, 50, 4},        {"BtnPlayNext.png", 50, 50, 4},   {"for.png", 60, 50, 4},
    {"for1.png", 60, 50, 4},          {"random.png", 60, 50, 4},        {"cut.png", 60, 50, 4},
    {"Default.png", 68, 68, 1},       {"音乐馆.png", 55, 70, 4},        {"音乐馆_选中.png", 55, 70, 4},
    {"我的音乐.png", 55, 70, 4},      {"我的音乐_选中.png", 55, 70, 4}, {"设备.png", 55, 70, 4},
    {"设备_选中.png", 55, 70, 4},     {"朋友.png", 55, 70, 4},          {"朋友_选中.png", 55, 70, 4},
    {"乐库.png", 55, 70, 4},          {"乐库_选中.png", 55, 70, 4},     {"声音默认.png", 20, 16, 4},
    {"Thumb.png", 11, 11, 4},         {"播放列表_播放.png", 27, 27, 1}, {"播放列表_暂停.png", 27, 27, 1},
    {"pNullLrc.png", 80, 90, 1},      {"menu_box.png", 176, 60, 1},     {"搜索_正常.png", 32, 28, 1},
    {"搜索_点燃.png", 32, 28, 1},     {"搜索_按下.png", 32, 28, 1},     {"均衡器开2.png", 60, 24, 1},
    {"均衡器关1.png", 60, 24, 1},     {"均衡器关2.png", 60, 24, 1},     {"播放图标.png", 16, 16, 1},
    {"菜单图标_删除.png", 16, 16, 1}, {"菜单图标_添加.png", 16, 16, 1}, {"添加文件夹图标.png", 16, 16, 1},
    {"文件夹.png", 16, 16, 1},        {"发送.png", 16, 16, 1},          {"文件信息.png", 16, 16, 1},
    {"搜索.png", 16, 16, 1},          {"菜单图标_设置.png", 16, 16, 1}, {"关联图标.png", 16, 16, 1},
    {"退出图标.png", 16, 16, 1},
};

TEST(DefaultPack, HoldsEveryPictureAtTheSizeAndFrameCountOfItsControl) {
  for (const Needed& needed : kPictures) {
    SCOPED_TRACE(needed.name);
    const QImage image = Decode(DefaultPack().GetResource(needed.name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(needed.width * needed.frames, needed.height));
    for (int frame = 0; frame < needed.frames; ++frame) {
      EXPECT_FALSE(IsBlank(image.copy(frame * needed.width, 0, needed.width, needed.height))) << "frame " << frame;
    }
  }
}

// A sprite whose states look alike (or a frame drawn at the wrong offset)
// leaves the user without feedback.
TEST(DefaultPack, EveryStateOfASpriteLooksDifferent) {
  for (const Needed& needed : kPictures) {
    if (needed.frames != 4) continue;
    SCOPED_TRACE(needed.name);
    const QImage image = Decode(DefaultPack().GetResource(needed.name));
    std::vector<QImage> faces;
    for (int frame = 0; frame < 4; ++frame)
      faces.push_back(image.copy(frame * needed.width, 0, needed.width, needed.height));
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) EXPECT_NE(faces[a], faces[b]) << "frames " << a << " and " << b;
    }
  }
}

// Every image of an icon ("ico") or cursor ("cur") file, read the way the player reads it.
std::vector<QImage> DecodeEveryImage(const std::string& bytes, const char* format) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  std::vector<QImage> images;
  do {
    const QImage image = reader.read();
    if (image.isNull()) break;
    images.push_back(image.convertToFormat(QImage::Format_ARGB32));
  } while (reader.jumpToNextImage());
  return images;
}

TEST(DefaultPack, AppIconHoldsTheSizesDesktopsAndTraysAskFor) {
  const std::vector<QImage> images = DecodeEveryImage(DefaultPack().GetResource("图标.ico"), "ico");
  std::vector<int> sides;
  for (const QImage& image : images) {
    EXPECT_EQ(image.width(), image.height());
    EXPECT_FALSE(IsBlank(image));
    sides.push_back(image.width());
  }
  for (int side : {16, 24, 32, 48, 256}) {
    EXPECT_NE(std::find(sides.begin(), sides.end(), side), sides.end()) << side;
  }
}

// The player reads the hotspot from the file and the picture through Qt's
// cursor reader; the hotspot must land on the drawn tip of the arrow.
TEST(DefaultPack, CursorFileHasItsHotspotOnTheArrowTip) {
  const std::string cursor = DefaultPack().GetResource("载入鼠标.cur");
  const std::optional<CursorHotspot> hotspot = ReadCursorHotspot(cursor);
  ASSERT_TRUE(hotspot.has_value());
  const std::vector<QImage> images = DecodeEveryImage(cursor, "cur");
  ASSERT_FALSE(images.empty());
  ASSERT_EQ(images.front().size(), QSize(32, 32));
  EXPECT_GT(qAlpha(images.front().pixel(hotspot->x, hotspot->y)), 0);
  EXPECT_LE(hotspot->x + hotspot->y, 6) << "the tip is at the top-left";
}

double Luminance(QRgb pixel) { return (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255; }

// Backgrounds sit behind white text: no picture may be bright on average, and
// no patch of it as large as a line of text may be near white.
void ExpectGoodBehindWhiteText(const QImage& picture) {
  constexpr int kPatch = 32;
  double total = 0;
  int patches = 0;
  for (int top = 0; top + kPatch <= picture.height(); top += kPatch) {
    for (int left = 0; left + kPatch <= picture.width(); left += kPatch) {
      double sum = 0;
      for (int y = top; y < top + kPatch; y += 2) {
        for (int x = left; x < left + kPatch; x += 2) sum += Luminance(picture.pixel(x, y));
      }
      const double mean = sum / (kPatch * kPatch / 4);
      EXPECT_LT(mean, 0.8) << "bright patch at " << left << "," << top;
      total += mean;
      ++patches;
    }
  }
  EXPECT_LT(total / patches, 0.55);
}

TEST(SkinPack, UnpacksTwentyFourDistinctBackgroundsGoodBehindWhiteText) {
  const SkinPackResult pack = LoadSkinPack(ReadRunFile("\\Bin\\Res\\Skin.rdb"));
  EXPECT_TRUE(pack.ok);
  EXPECT_EQ(pack.message, "解包成功");
  ASSERT_EQ(pack.pictures.size(), 24u);
  for (std::size_t i = 0; i < pack.pictures.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    const QImage picture = Decode(pack.pictures[i]);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 1280);
    EXPECT_GE(picture.height(), 800);
    ExpectGoodBehindWhiteText(picture);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pack.pictures[i], pack.pictures[j]) << "same as " << j + 1;
  }
}

TEST(LooseFiles, DefaultBackgroundAndSliderSecondPictureDecode) {
  const QImage background = Decode(ReadRunFile("\\Bin\\Res\\skin.png"));
  ASSERT_FALSE(background.isNull());
  EXPECT_GE(background.width(), 1280);
  EXPECT_GE(background.height(), 800);
  ExpectGoodBehindWhiteText(background);
  EXPECT_EQ(Decode(ReadRunFile("\\Bin\\Res\\1.png")).size(), QSize(44, 11));
}

bool ColumnIsClear(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    if (qAlpha(image.pixel(x, y)) != 0) return false;
  }
  return true;
}

// Caption sprites: three frames (normal, hover, pressed) per button from each
// button's x; stride is the distance between a button's frames.
struct CaptionButton {
  int x, width;
};

void ExpectCaptionSprite(const char* path, QSize size, std::initializer_list<CaptionButton> buttons, int gap) {
  SCOPED_TRACE(path);
  const QImage sprite = QImage(path).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(sprite.size(), size);
  for (int x = 0; x < sprite.width(); ++x) EXPECT_EQ(qAlpha(sprite.pixel(x, 19)), 0) << "the 20th row stays clear";
  for (const CaptionButton& button : buttons) {
    for (int frame = 0; frame < 3; ++frame) {
      const int left = button.x + frame * (button.width + gap);
      EXPECT_FALSE(IsBlank(sprite.copy(left, 0, button.width, 19))) << "button at " << button.x << " frame " << frame;
      if (gap) {
        EXPECT_TRUE(ColumnIsClear(sprite, left + button.width)) << "column after x " << left;
      }
    }
  }
}

TEST(BuiltinArt, CaptionSpritesFollowTheirLayouts) {
  ExpectCaptionSprite(builtin_art::kHostCaptionButtons, {705, 20},
                      {{0, 39}, {117, 28}, {201, 28}, {285, 28}, {369, 28}, {453, 28}, {537, 28}, {621, 28}}, 0);
  ExpectCaptionSprite(builtin_art::kFrameCaptionButtons, {729, 20},
                      {{0, 39}, {120, 28}, {207, 28}, {294, 28}, {381, 28}, {468, 28}, {555, 28}, {642, 28}}, 1);
}

TEST(BuiltinArt, NoticeStripHoldsTheQuestionPicturesInItsOwnOrder) {
  const QImage strip = QImage(builtin_art::kNoticeIcons).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(strip.size(), QSize(200, 40));
  const char* stripOrder[] = {builtin_art::kQuestionError, builtin_art::kQuestionWarning,
                              builtin_art::kQuestionQuestion, builtin_art::kQuestionInformation,
                              builtin_art::kQuestionSuccess};
  for (int i = 0; i < 5; ++i) {
    const QImage picture = QImage(stripOrder[i]).convertToFormat(QImage::Format_ARGB32);
    SCOPED_TRACE(stripOrder[i]);
    ASSERT_EQ(picture.size(), QSize(40, 40));
    EXPECT_EQ(strip.copy(40 * i, 0, 40, 40), picture);
  }
}

// The mean brightness of a frame's drawn pixels.
double InkLuminance(const QImage& frame) {
  double sum = 0, weight = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb pixel = frame.pixel(x, y);
      sum += Luminance(pixel) * qAlpha(pixel);
      weight += qAlpha(pixel);
    }
  }
  return weight ? sum / weight : -1;
}

// Menu sprites: the dark mark first (normal items), the white one second
// (the hovered item's coloured bar).
TEST(BuiltinArt, MenuSpritesHoldADarkThenAWhiteMark) {
  struct Sprite {
    const char* path;
    QSize frame;
  };
  for (const Sprite& sprite : {Sprite{builtin_art::kMenuCheck, {16, 16}}, Sprite{builtin_art::kMenuArrow, {5, 9}}}) {
    SCOPED_TRACE(sprite.path);
    const QImage image = QImage(sprite.path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(sprite.frame.width() * 2, sprite.frame.height()));
    EXPECT_LT(InkLuminance(image.copy(QRect(QPoint(0, 0), sprite.frame))), 0.3);
    EXPECT_GT(InkLuminance(image.copy(QRect(QPoint(sprite.frame.width(), 0), sprite.frame))), 0.9);
  }
}

// The player is not a browser: web links are no type it may claim.
TEST(DesktopEntry, ClaimsAudioFilesButNoWebLinks) {
  const std::string entry = ReadWholeFile(TAVIO_DESKTOP_ENTRY).value_or("");
  const std::size_t types = entry.find("\nMimeType=");
  ASSERT_NE(types, std::string::npos);
  const std::string mimeTypes = entry.substr(types, entry.find('\n', types + 1) - types);
  EXPECT_NE(mimeTypes.find("audio/mpeg;"), std::string::npos);
  EXPECT_EQ(mimeTypes.find("x-scheme-handler"), std::string::npos) << mimeTypes;
}

// Icon themes look an application's icon up by size in hicolor/NxN/apps.
TEST(DesktopEntry, IconIsRenderedAtEveryThemeSize) {
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::string path = std::string(TAVIO_DESKTOP_ICON_DIR) + "/hicolor/" + size + "/apps/tavio.png";
    const QImage icon = Decode(ReadWholeFile(path).value_or(""));
    EXPECT_EQ(icon.size(), QSize(side, side)) << path;
    EXPECT_FALSE(IsBlank(icon)) << path;
  }
}

}  // namespace
}  // namespace tavio
