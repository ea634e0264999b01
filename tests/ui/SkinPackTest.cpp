/*
 * Checks skin packs. A pack is a fixed 12-byte header, the lowercase MD5 hex of the pictures
 * joined in order, then the pictures, with each piece followed by a separator (kSep in hand-built
 * files). LoadSkinPack returns ok, a message naming the check that failed, and the pictures only
 * on success. BuildSkinPack must round-trip and give the same bytes each time.
 */
#include "ui/SkinPack.h"

#include <gtest/gtest.h>

#include "base/Md5.h"

namespace tavio {
namespace {

// The header a valid pack starts with; the "other number" case changes one byte of it to fail the
// header check.
const std::string kHeader("Skin_res\x60\xC9\x34\x05", 12);
const std::string kSep = "<SEP77>";

// A pack written by hand: pieces joined and ended by kSep.
std::string Pack(std::initializer_list<std::string> pieces) {
  std::string file;
  for (const std::string& piece : pieces) file += piece + kSep;
  return file;
}

TEST(SkinPack, BuiltPacksLoadBackPictureForPicture) {
  // The first pictures hold the separators the builder would try first.
  const std::vector<std::vector<std::string>> packs = {
      {},
      {"\x89PNG\r\n\x1A\n picture one", "", std::string("JFIF\0\xFF", 6)},
      {std::string("\xFESkN\xEF\0\0", 7), std::string("x\xFESkN\xEF\0", 6), std::string("\x01\xFESkN\xEF\0\x02", 8)},
  };
  // The packs include an empty list and pictures that contain candidate separators, which must not
  // split them.
  for (const auto& pictures : packs) {
    std::string file = BuildSkinPack(pictures);
    SkinPackResult result = LoadSkinPack(file);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.message, "解包成功");
    EXPECT_EQ(result.pictures, pictures);
    EXPECT_EQ(BuildSkinPack(pictures), file);  // deterministic
  }
}

TEST(SkinPack, ReportsWhichCheckFailed) {
  const std::string pictureA = "picture A";
  const std::string pictureB = "picture B";
  // The digest covers the pictures in order, so upper-casing it, flipping one picture byte or
  // swapping the pictures each fail the data check.
  const std::string digest = Md5Hex(pictureA + pictureB);
  std::string upperDigest = digest;
  for (char& c : upperDigest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string changedPicture = pictureA;
  changedPicture[3] ^= 1;
  struct Case {
    const char* what;
    std::string file;
    const char* message;
  } cases[] = {
      {"empty", "", "格式不规范"},
      {"shorter than a separator", "Skin_r", "格式不规范"},
      {"other number", Pack({"Skin_res" + std::string("\x61\xC9\x34\x05", 4), digest, pictureA, pictureB}),
       "校验头部未成功"},
      {"separator only", kSep, "校验头部未成功"},
      {"header without digest", Pack({kHeader}), "校验数据失败"},
      {"changed picture byte", Pack({kHeader, digest, changedPicture, pictureB}), "校验数据失败"},
      {"digest in upper case", Pack({kHeader, upperDigest, pictureA, pictureB}), "校验数据失败"},
      {"pictures swapped", Pack({kHeader, digest, pictureB, pictureA}), "校验数据失败"},
  };
  // Failures never return pictures: files too short for a separator fail the format check, wrong
  // or missing headers fail the header check, and digest mismatches fail the data check.
  for (const Case& c : cases) {
    SkinPackResult result = LoadSkinPack(c.file);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_TRUE(result.pictures.empty()) << c.what;
  }
  SkinPackResult good = LoadSkinPack(Pack({kHeader, digest, pictureA, pictureB}));
  EXPECT_EQ(good.message, "解包成功");
  EXPECT_EQ(good.pictures, (std::vector<std::string>{pictureA, pictureB}));
}

// A file of empty pieces would otherwise become millions of pictures.
TEST(SkinPack, HoldsAtMostTheCapOfPictures) {
  // Exactly kMaxSkinPictures pictures still load; with one more, the builder returns an empty
  // file.
  const std::vector<std::string> most(kMaxSkinPictures, "p");
  EXPECT_TRUE(LoadSkinPack(BuildSkinPack(most)).ok);
  EXPECT_TRUE(BuildSkinPack(std::vector<std::string>(kMaxSkinPictures + 1, "p")).empty());

  const std::vector<std::string_view> empties(kMaxSkinPictures + 1, "");
  // Built by hand with one empty picture past the cap and a matching digest, so only the count can
  // fail it, and it is reported as a format failure.
  std::string file = kHeader + kSep + Md5Hex(empties) + kSep;
  for (std::size_t n = 0; n < empties.size(); ++n) file += kSep;
  const SkinPackResult tooMany = LoadSkinPack(file);
  EXPECT_FALSE(tooMany.ok);
  EXPECT_EQ(tooMany.message, "格式不规范");
}

}  // namespace
}  // namespace tavio
