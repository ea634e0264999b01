#include "tags/AsfReader.h"

#include <gtest/gtest.h>

#include "TagFixtures.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::Le16;
using test::Le32;
using test::Le64;
using test::Utf16Le;

constexpr std::string_view kHeaderGuid = "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv;
constexpr std::string_view kContentGuid = "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv;
constexpr std::string_view kExtendedGuid = "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50"sv;
constexpr std::string_view kCodecListGuid = "\x40\x52\xD1\x86\x1D\x31\xD0\x11\xA3\xA4\x00\xA0\xC9\x03\x48\xF6"sv;
constexpr std::string_view kFilePropertiesGuid = "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65"sv;
constexpr std::string_view kOtherGuid = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"sv;

std::string Object(std::string_view guid, std::string_view body) {
  return std::string(guid) + Le64(24 + body.size()) + std::string(body);
}
std::string AsfFile(std::initializer_list<std::string> objects) {
  std::string body;
  for (const std::string& object : objects) body += object;
  return std::string(kHeaderGuid) + Le64(30 + body.size()) + Le32(static_cast<std::uint32_t>(objects.size())) +
         "\x01\x02" + body;
}
// A zero-terminated UTF-16LE string, as ASF stores text.
std::string Wide(std::u16string_view text) { return Utf16Le(text) + Le16(0); }

std::string ContentDescription(std::u16string_view title, std::u16string_view author, std::u16string_view copyright,
                               std::u16string_view description) {
  std::string strings[] = {title.empty() ? "" : Wide(title), author.empty() ? "" : Wide(author),
                           copyright.empty() ? "" : Wide(copyright), description.empty() ? "" : Wide(description),
                           Wide(u"rating")};
  std::string body;
  for (const std::string& s : strings) body += Le16(static_cast<std::uint16_t>(s.size()));
  for (const std::string& s : strings) body += s;
  return Object(kContentGuid, body);
}

std::string Descriptor(std::u16string_view name, std::uint16_t type, std::string_view value) {
  std::string wideName = Wide(name);
  return Le16(static_cast<std::uint16_t>(wideName.size())) + wideName + Le16(type) +
         Le16(static_cast<std::uint16_t>(value.size())) + std::string(value);
}
std::string ExtendedContent(std::initializer_list<std::string> descriptors) {
  std::string body = Le16(static_cast<std::uint16_t>(descriptors.size()));
  for (const std::string& d : descriptors) body += d;
  return Object(kExtendedGuid, body);
}

std::string CodecList(std::u16string_view name, std::u16string_view description) {
  return Object(kCodecListGuid, std::string(16, '\0') + Le32(1) + Le16(2) +
                                    Le16(static_cast<std::uint16_t>(name.size() + 1)) + Wide(name) +
                                    Le16(static_cast<std::uint16_t>(description.size() + 1)) + Wide(description) +
                                    Le16(2) + "\x61\x01");
}

std::string FileProperties(std::uint64_t playDuration, std::uint64_t prerollMs, std::uint32_t flags) {
  return Object(kFilePropertiesGuid, std::string(40, '\0') + Le64(playDuration) + Le64(0) + Le64(prerollMs) +
                                         Le32(flags) + Le32(3200) + Le32(3200) + Le32(128000));
}

std::string PictureValue(std::string_view data) {
  return "\x03" + Le32(static_cast<std::uint32_t>(data.size())) + Wide(u"image/jpeg") + Wide(u"") + std::string(data);
}

class AsfReaderTest : public ::testing::Test {
 protected:
  TagInfo Read(std::string_view content, bool expectedResult = true) {
    TagInfo info;
    info.Description = "cleared";
    EXPECT_EQ(ReadAsf(dir_.write("song.wma", content), info), expectedResult);
    EXPECT_EQ(info.Description, "");
    return info;
  }
  test::TempDir dir_;
};

TEST_F(AsfReaderTest, ReadsEveryMappedField) {
  std::string file = AsfFile({
      FileProperties(2'400'000'000, 3000, 2),
      ContentDescription(u"Title", u"\u5F20\u4E09", u"(c)", u"Comment"),
      Object(kOtherGuid, "whatever"),
      ExtendedContent({Descriptor(u"WM/AlbumTitle", 0, Wide(u"Album")), Descriptor(u"WM/Genre", 0, Wide(u"Pop")),
                       Descriptor(u"WM/Lyrics", 0, Wide(u"[00:01]la")), Descriptor(u"WM/Year", 0, Wide(u"2013")),
                       Descriptor(u"WM/URL", 0, Wide(u"http://u")), Descriptor(u"WM/UserWebURL", 0, Wide(u"http://w")),
                       Descriptor(u"WMFSDKVersion", 0, Wide(u"12.0")), Descriptor(u"WM/TrackNumber", 3, Le32(12)),
                       Descriptor(u"WM/Track", 3, Le32(11)), Descriptor(u"WM/EncodedBy", 0, Wide(u"Encoder")),
                       Descriptor(u"WM/Picture", 1, PictureValue("JPEGDATA"))}),
      CodecList(u"Windows Media Audio 9.2", u" 64 kbps, 44 kHz, stereo 1-pass CBR"),
  });
  TagInfo info = Read(file + "data packets");
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Artist, "张三");
  EXPECT_EQ(info.Copyright, "(c)");
  EXPECT_EQ(info.Comment, "Comment");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Genre, "Pop");
  EXPECT_EQ(info.Lyrics, "[00:01]la");
  EXPECT_EQ(info.Year, "2013");
  EXPECT_EQ(info.Url, "http://u");
  EXPECT_EQ(info.Composer, "http://w");
  EXPECT_EQ(info.Version, "12.0");
  EXPECT_EQ(info.Track, "12");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.Picture.data()), info.Picture.size()), "JPEGDATA");
  EXPECT_EQ(info.Encoding, "Windows Media Audio 9.2");  // the codec list comes after WM/EncodedBy
  EXPECT_EQ(info.BitRate, "64 kbps");
  EXPECT_EQ(info.SampleRate, "44 kHz");
  EXPECT_EQ(info.ChannelMode, "立体声");
  EXPECT_EQ(info.Duration, "03:57");  // 240 s less 3 s of preroll
}

TEST_F(AsfReaderTest, NumbersOfAnyWidthBecomeDecimalText) {
  struct Case {
    std::uint16_t type;
    std::string value;
    std::string_view text;
  } cases[] = {
      {3, Le32(2013), "2013"},  {5, Le16(2013), "2013"},           {4, Le64(20130000000ULL), "20130000000"},
      {2, Le32(1), "1"},        {0, Wide(u"2013"), "2013"},        {1, Wide(u"2013"), "2013"},
  };
  for (const Case& c : cases) {
    TagInfo info = Read(AsfFile({ExtendedContent(
        {Descriptor(u"WM/Year", c.type, c.value), Descriptor(u"WM/TrackNumber", c.type, c.value)})}));
    EXPECT_EQ(info.Year, c.text) << c.type;
    EXPECT_EQ(info.Track, c.text) << c.type;
  }
}

TEST_F(AsfReaderTest, CodecDescriptions) {
  struct Case {
    std::u16string_view description;
    std::string_view bitRate, sampleRate, channels;
  } cases[] = {
      {u"64 kbps, 44 kHz, mono 1-pass CBR", "64 kbps", "44 kHz", "单声道"},
      {u"64 kbps, 44 kHz, 2 channels", "64 kbps", "44 kHz", "未知"},
      {u"64 kbps, 44 kHz, Stereo", "64 kbps", "44 kHz", "未知"},  // case matters
      {u"64 kbps", "64 kbps", "", "未知"},
      {u"", "", "", "未知"},
  };
  for (const Case& c : cases) {
    TagInfo info = Read(AsfFile({CodecList(u"WMA", c.description)}));
    EXPECT_EQ(info.BitRate, c.bitRate);
    EXPECT_EQ(info.SampleRate, c.sampleRate);
    EXPECT_EQ(info.ChannelMode, c.channels);
  }
}

TEST_F(AsfReaderTest, BroadcastAndEmptyAuthor) {
  TagInfo info = Read(AsfFile({ContentDescription(u"T", u"", u"", u""), FileProperties(2'400'000'000, 3000, 1)}));
  EXPECT_EQ(info.Title, "T");
  EXPECT_EQ(info.Artist, "");
  EXPECT_EQ(info.Duration, "");
  EXPECT_EQ(Read(AsfFile({FileProperties(10'000'000, 3000, 0)})).Duration, "00:00");  // preroll longer than play
}

TEST_F(AsfReaderTest, HostileSizesAndCounts) {
  std::string good = ContentDescription(u"Title", u"A", u"", u"");
  // An object claiming more bytes than there are, one claiming fewer than its header, a huge count.
  std::string oversized = std::string(kOtherGuid) + Le64(1ULL << 62) + "x";
  std::string undersized = std::string(kOtherGuid) + Le64(3);
  for (std::string file : {AsfFile({good, oversized, good}), AsfFile({good, undersized, good}),
                           std::string(kHeaderGuid) + Le64(1ULL << 62) + Le32(0xFFFFFFFF) + "\x01\x02" + good,
                           std::string(kHeaderGuid) + Le64(0) + Le32(0xFFFFFFFF) + "\x01\x02" + good}) {
    EXPECT_EQ(Read(file).Title, "Title");
  }
  // Lengths past the end of their object or the file are cut.
  std::string cutString = Object(kContentGuid, Le16(400) + Le16(0) + Le16(0) + Le16(0) + Le16(0) + Utf16Le(u"Cut"));
  EXPECT_EQ(Read(AsfFile({cutString})).Title, "Cut");
  std::string badPicture = Descriptor(u"WM/Picture", 1, "\x03" + Le32(5000) + "short");
  EXPECT_TRUE(Read(AsfFile({ExtendedContent({badPicture})})).Picture.empty());
  std::string hugeCount = Object(kExtendedGuid, Le16(0xFFFF) + Descriptor(u"WM/Year", 0, Wide(u"1999")));
  EXPECT_EQ(Read(AsfFile({hugeCount})).Year, "1999");
  std::string file = AsfFile({good, ExtendedContent({Descriptor(u"WM/Year", 0, Wide(u"2013"))})});
  for (std::size_t cut = 0; cut < file.size(); ++cut) Read(file.substr(0, cut), cut >= 16);
}

TEST_F(AsfReaderTest, OtherFiles) {
  Read(test::MpegFrames(2), false);
  TagInfo info;
  info.Title = "kept";
  EXPECT_FALSE(ReadAsf(dir_ / "missing.wma", info));
  EXPECT_EQ(info.Title, "kept");
  EXPECT_FALSE(ReadAsf(dir_.path(), info));
  EXPECT_EQ(info.Title, "");
}

}  // namespace
}  // namespace tavio
