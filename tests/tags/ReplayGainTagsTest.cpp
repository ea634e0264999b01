// ReplayGain values: the text every reader parses, the player's own readers
// over byte-built tags, and the formats read through the tag library over
// files encoded by ffmpeg and tagged by ffmpeg or TagLib.

#include <gtest/gtest.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "TagFixtures.h"
#include "support/TempDir.h"
#include "tags/ReplayGainText.h"
#include "tags/TagFacade.h"

namespace tavio {

// Lets gtest print a ReplayGainInfo in failure messages, as track gain, track peak, album gain,
// album peak, with "-" for an absent value; it sits in tavio so argument-dependent lookup finds
// it.
void PrintTo(const ReplayGainInfo& info, std::ostream* out) {
  for (const std::optional<double>& value : {info.trackGain, info.trackPeak, info.albumGain, info.albumPeak}) {
    *out << (value ? std::to_string(*value) : "-") << " ";
  }
}

namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using test::ApeItem;
using test::ApeTag;
using test::Id3v2Frame;
using test::Id3v2Tag;
using test::Le16;
using test::Utf16Le;

// A value no tested text parses to, so the tables can hold plain doubles; matches reads it as "the
// parser must return nothing".
constexpr double kNone = -1000;  // stands for an absent value in the tables

// Every text goes through all three parsers: the decibel gain, the peak and the R128 gain.
TEST(ReplayGainText, GainsPeaksAndR128Gains) {
  struct Case {
    std::string_view text;
    double gain, peak, r128;  // what each parser gives the text
  };
  // By the table, gains accept a sign, spaces and a "dB" unit in any case, and are rejected below
  // -60 dB; peaks are accepted above 0 up to 10; R128 gains must be whole numbers and become v/256
  // + 5, so "-512" gives -2 + 5 = 3 and "+256" gives 1 + 5 = 6.
  const Case cases[] = {
      {"-6.54 dB", -6.54, kNone, kNone},
      {"+1.2 dB", 1.2, kNone, kNone},
      {" -6.54dB ", -6.54, kNone, kNone},
      {"3 DB", 3, kNone, kNone},
      {"-0.5", -0.5, kNone, kNone},
      {"0.988123", 0.988123, 0.988123, kNone},
      {"10", 10, 10, 10 / 256.0 + 5},
      {"10.001", 10.001, kNone, kNone},
      {"0", 0, kNone, 5},  // a peak of silence cannot limit a gain
      {"-512", kNone, kNone, 3},  // -2 dB towards -23 LUFS is +3 dB towards -18 LUFS
      {"+256", kNone, kNone, 6},
      {"-1.5", -1.5, kNone, kNone},  // R128 gains are whole numbers
      {"-32768", kNone, kNone, kNone},  // the lowest 16-bit value, -123 dB
      {"32768", kNone, kNone, kNone},
      {"-60 dB", -60, kNone, kNone},
      {"-60.01 dB", kNone, kNone, kNone},
      {"", kNone, kNone, kNone},
      {"dB", kNone, kNone, kNone},
      {"nan dB", kNone, kNone, kNone},
      {"inf", kNone, kNone, kNone},
      {"-infinity dB", kNone, kNone, kNone},
      {"1e1 dB", kNone, kNone, kNone},
      {"6,54 dB", kNone, kNone, kNone},
      {"+-3 dB", kNone, kNone, kNone},
      {"++3", kNone, kNone, kNone},
      {"-3 dB extra", kNone, kNone, kNone},
      {"0x10", kNone, kNone, kNone},
      {"1.5.2", kNone, kNone, kNone},
  };
  // Compares within 1e-9 because decimal text and the R128 division do not give exact doubles;
  // kNone demands an empty optional.
  const auto matches = [](std::optional<double> actual, double expected) {
    return expected == kNone ? !actual : actual && std::abs(*actual - expected) < 1e-9;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_TRUE(matches(ParseReplayGainDecibels(c.text), c.gain));
    EXPECT_TRUE(matches(ParseReplayGainPeak(c.text), c.peak));
    EXPECT_TRUE(matches(ParseR128Gain(c.text), c.r128));
  }
}

// Gains get two decimals and a sign taken from the rounded value, so -0.001 prints as "+0.00 dB";
// peaks get six decimals, and a formatted gain parses back to the same value.
TEST(ReplayGainText, FormatsWithSignUnitAndFixedDecimals) {
  EXPECT_EQ(FormatReplayGainDecibels(-6.54), "-6.54 dB");
  EXPECT_EQ(FormatReplayGainDecibels(1.2), "+1.20 dB");
  EXPECT_EQ(FormatReplayGainDecibels(-0.001), "+0.00 dB");
  EXPECT_EQ(FormatReplayGainDecibels(-12.345678), "-12.35 dB");
  EXPECT_EQ(FormatReplayGainPeak(0.988123), "0.988123");
  EXPECT_EQ(FormatReplayGainPeak(1), "1.000000");
  EXPECT_EQ(ParseReplayGainDecibels(FormatReplayGainDecibels(-6.54)), -6.54);
}

// An ID3v2 TXXX (TXX in 2.2) frame in the given encoding: description, zero, value.
std::string UserText(int major, std::string_view description, std::string_view value, bool utf16 = false) {
  // ID3v2.2 frame IDs have three characters.
  const std::string_view id = major == 2 ? "TXX" : "TXXX";
  // Encoding byte 0 selects ISO-8859-1, with a single zero byte ending the description.
  if (!utf16) return Id3v2Frame(major, id, "\0"s + std::string(description) + '\0' + std::string(value));
  // Each string gets its own FF FE byte-order mark; widening byte by byte into code units is only
  // right for ASCII input.
  const auto wide = [](std::string_view ascii) { return "\xFF\xFE"s + Utf16Le(std::u16string(ascii.begin(), ascii.end())); };
  // Encoding byte 1 selects UTF-16 with a byte-order mark, so both terminators are two zero bytes.
  return Id3v2Frame(major, id, "\x01"s + wide(description) + Le16(0) + wide(value) + Le16(0));
}

// ASF extended content descriptors of type string.
std::string AsfWithDescriptors(std::initializer_list<std::pair<std::u16string_view, std::string_view>> items) {
  const std::string_view headerGuid = "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv;
  const std::string_view extendedGuid = "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50"sv;
  // A 16-bit count of descriptors, then for each: name length in bytes including the terminator,
  // name, a 16-bit type of 0 for string, value length, and value.
  std::string body = Le16(static_cast<std::uint16_t>(items.size()));
  for (const auto& [name, value] : items) {
    const std::string wideName = Utf16Le(name) + Le16(0);
    const std::string wideValue = Utf16Le(std::u16string(value.begin(), value.end())) + Le16(0);
    body += Le16(static_cast<std::uint16_t>(wideName.size())) + wideName + Le16(0) +
            Le16(static_cast<std::uint16_t>(wideValue.size())) + wideValue;
  }
  // The object size counts the 16-byte GUID and the 8-byte size field, hence 24 plus the body.
  const std::string object = std::string(extendedGuid) + test::Le64(24 + body.size()) + body;
  // The outer size counts its own 30-byte header (16 GUID, 8 size, 4 count, 2 reserved bytes) plus
  // the one nested object, and the count of 1 says there is a single object.
  return std::string(headerGuid) + test::Le64(30 + object.size()) + test::Le32(1) + "\x01\x02" + object;
}

struct OwnReaderCase {
  const char* name;
  const char* file;
  std::string bytes;
  ReplayGainInfo expected;
};

TEST(ReplayGainTags, OwnReaders) {
  // In the order track gain, track peak, album gain, album peak, as PrintTo prints them.
  const ReplayGainInfo full{-6.54, 0.988123, 1.2, 1.05};
  // The descriptions mix letter case, so matching must ignore case; the reference-loudness frame
  // must leave all four values alone.
  const std::string id3v23 =
      Id3v2Tag(3, UserText(3, "REPLAYGAIN_TRACK_GAIN", "-6.54 dB") + UserText(3, "replaygain_track_peak", "0.988123") +
                      UserText(3, "Replaygain_Album_Gain", "+1.20 dB") + UserText(3, "REPLAYGAIN_ALBUM_PEAK", "1.05") +
                      UserText(3, "REPLAYGAIN_REFERENCE_LOUDNESS", "89.0 dB"));
  const std::string id3v24Wide =
      Id3v2Tag(4, UserText(4, "REPLAYGAIN_TRACK_GAIN", "-6.54 dB", true) +
                      UserText(4, "REPLAYGAIN_TRACK_PEAK", "0.988123", true) +
                      UserText(4, "REPLAYGAIN_ALBUM_GAIN", "+1.20 dB", true) +
                      UserText(4, "REPLAYGAIN_ALBUM_PEAK", "1.05", true));
  // Only a track gain, so the other three must stay empty.
  const std::string id3v22 = Id3v2Tag(2, UserText(2, "REPLAYGAIN_TRACK_GAIN", "-6.54 dB"));
  // Each value fails its parser (nan, a peak of 0, a gain below -60 dB, text that is no number),
  // so all four end up absent.
  const std::string bad = Id3v2Tag(3, UserText(3, "REPLAYGAIN_TRACK_GAIN", "nan dB") +
                                          UserText(3, "REPLAYGAIN_TRACK_PEAK", "0") +
                                          UserText(3, "REPLAYGAIN_ALBUM_GAIN", "-99 dB") +
                                          UserText(3, "REPLAYGAIN_ALBUM_PEAK", "lots"));
  const std::string ape = ApeTag(ApeItem("replaygain_track_gain", "-6.54 dB") +
                                 ApeItem("REPLAYGAIN_TRACK_PEAK", "0.988123") +
                                 ApeItem("REPLAYGAIN_ALBUM_GAIN", "+1.20 dB") + ApeItem("REPLAYGAIN_ALBUM_PEAK", "1.05"));
  // In the APEv2-in-MP3 case, ID3v2's -6.54 beats APE's -1 dB for the track gain, while APE's -2
  // dB fills the album gain ID3v2 lacks.
  const OwnReaderCase cases[] = {
      {"ID3v2.3 in any letter case", "song.mp3", id3v23 + test::MpegFrames(4), full},
      {"ID3v2.4 in UTF-16", "song.mp3", id3v24Wide + test::MpegFrames(4), full},
      {"ID3v2.2", "song.mp3", id3v22 + test::MpegFrames(4), {-6.54, {}, {}, {}}},
      {"unreadable values stay absent", "song.mp3", bad + test::MpegFrames(4), {}},
      {"APEv2 in an MP3 fills what ID3v2 lacks", "song.mp3",
       id3v22 + test::MpegFrames(4) + ApeTag(ApeItem("REPLAYGAIN_TRACK_GAIN", "-1 dB") +
                                               ApeItem("REPLAYGAIN_ALBUM_GAIN", "-2 dB")),
       {-6.54, {}, -2, {}}},
      {"APEv2 in a Monkey's Audio file", "song.ape",
       test::NewMacHeader(3990, 73728, 100, 2, 16, 2, 44100) + std::string(64, '\0') + ape, full},
      {"ASF descriptors", "song.wma",
       AsfWithDescriptors({{u"replaygain_track_gain", "-6.54 dB"},
                           {u"replaygain_track_peak", "0.988123"},
                           {u"REPLAYGAIN_ALBUM_GAIN", "+1.20 dB"},
                           {u"replaygain_album_peak", "1.05"}}),
       full},
  };
  test::TempDir dir;
  for (const OwnReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    TagInfo info;
    // Non-empty values left from "another file"; an expectation of empty fields then shows that
    // the reader resets them.
    info.ReplayGain = {9, 9, 9, 9};  // a record that held another file's values
    // The return value is not checked here; only the gains are compared.
    ReadTagsForFile(dir.write(c.file, c.bytes), info);
    EXPECT_EQ(info.ReplayGain, c.expected);
  }
}

// The formats of the tag library, each with its own tag kind.
struct TagLibCase {
  // Output file name, whose suffix picks the container and names the test.
  const char* file;
  const char* encode;  // ffmpeg's output options
};

// One entry for each format read through the tag library.
const TagLibCase kTagLibCases[] = {
    {"song.flac", "-c:a flac"},                       // Vorbis comments
    {"song.ogg", "-c:a libvorbis"},                   // Vorbis comments
    {"song.opus", "-c:a libopus -b:a 32k"},           // Vorbis comments in Opus
    {"song.wv", "-c:a wavpack"},                      // APEv2
    {"song.tta", "-c:a tta"},                         // APEv2, merged with the tag library's ID3
    {"song.aiff", "-c:a pcm_s16be -write_id3v2 1"},   // ID3v2 TXXX in an ID3 chunk
};

class ReplayGainFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Same skip as in the real-file tests: without ffmpeg no file can be made.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  }
  // Encodes a tenth of a second of sound into file with the given tags.
  void Encode(const std::string& file, const std::string& encode, const std::string& tags) {
    // A tenth of a second keeps each encode quick; tags go after the codec options and before the
    // output name.
    const std::string command = "cd '" + dir_.path().string() + "' && ffmpeg -v error -y -f lavfi -i sine=d=0.1 " +
                                encode + " " + tags + " " + file;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Returns only the ReplayGain part; a false read records a failure but still returns what was
  // filled in.
  ReplayGainInfo Read(const std::string& file) {
    TagInfo info;
    EXPECT_TRUE(ReadTagsForFile(dir_ / file, info)) << file;
    return info.ReplayGain;
  }
  test::TempDir dir_;
};

// Parameterised over kTagLibCases, keeping the fixture's ffmpeg skip and helpers.
class ReplayGainTagLibTest : public ReplayGainFilesTest, public ::testing::WithParamInterface<TagLibCase> {};

TEST_P(ReplayGainTagLibTest, ReadsTheFourValues) {
  Encode(GetParam().file, GetParam().encode,
         "-metadata REPLAYGAIN_TRACK_GAIN='-6.54 dB' -metadata replaygain_track_peak=0.988123"
         " -metadata REPLAYGAIN_ALBUM_GAIN='+1.20 dB' -metadata REPLAYGAIN_ALBUM_PEAK=1.05");
  EXPECT_EQ(Read(GetParam().file), (ReplayGainInfo{-6.54, 0.988123, 1.2, 1.05}));
}

// Names each instantiation after the text behind the first dot, so "song.flac" becomes "flac".
INSTANTIATE_TEST_SUITE_P(Formats, ReplayGainTagLibTest, ::testing::ValuesIn(kTagLibCases), [](const auto& test) {
  const std::string name = test.param.file;
  return name.substr(name.find('.') + 1);
});

TEST_F(ReplayGainFilesTest, OpusR128GainsStandInForAbsentReplayGainGains) {
  // -512/256 + 5 = 3 dB for the track and 256/256 + 5 = 6 dB for the album.
  Encode("r128.opus", "-c:a libopus", "-metadata R128_TRACK_GAIN=-512 -metadata R128_ALBUM_GAIN=256");
  EXPECT_EQ(Read("r128.opus"), (ReplayGainInfo{3, {}, 6, {}}));

  Encode("both.opus", "-c:a libopus",
         "-metadata R128_TRACK_GAIN=-512 -metadata R128_ALBUM_GAIN=256 -metadata REPLAYGAIN_TRACK_GAIN='-1.5 dB'");
  // The ReplayGain track gain of -1.5 dB wins over the R128 track gain, while the album gain still
  // comes from R128 as 6.
  EXPECT_EQ(Read("both.opus"), (ReplayGainInfo{-1.5, {}, 6, {}}));

  // R128 gains belong to Opus: elsewhere they are not read.
  Encode("r128.flac", "-c:a flac", "-metadata R128_TRACK_GAIN=-512");
  EXPECT_EQ(Read("r128.flac"), ReplayGainInfo{});
}

// Where ffmpeg writes no such tags: TXXX frames in a WAV file's ID3v2 chunk
// and MP4 freeform items, which the tag library keeps out of the properties.
TEST_F(ReplayGainFilesTest, TagsWrittenByTagLib) {
  const std::pair<const char*, const char*> gains[] = {{"REPLAYGAIN_TRACK_GAIN", "-6.54 dB"},
                                                       {"replaygain_track_peak", "0.988123"},
                                                       {"REPLAYGAIN_ALBUM_GAIN", "+1.20 dB"},
                                                       {"REPLAYGAIN_ALBUM_PEAK", "1.05"}};
  Encode("song.wav", "-c:a pcm_s16le", "");
  {
    // The inner scope ends the TagLib file object before the player's reader opens the saved file.
    TagLib::RIFF::WAV::File file((dir_ / "song.wav").c_str());
    ASSERT_TRUE(file.isValid());
    TagLib::PropertyMap properties;
    for (const auto& [key, value] : gains) properties.insert(key, TagLib::StringList(value));
    // Replaces the ID3v2 chunk's properties with the four gain keys.
    file.ID3v2Tag()->setProperties(properties);  // as TXXX frames named by the keys
    ASSERT_TRUE(file.save());
  }
  EXPECT_EQ(Read("song.wav"), (ReplayGainInfo{-6.54, 0.988123, 1.2, 1.05}));

  Encode("song.m4a", "-c:a aac", "");
  {
    TagLib::MP4::File file((dir_ / "song.m4a").c_str());
    ASSERT_TRUE(file.isValid());
    for (const auto& [key, value] : gains) {
      // Freeform items in the com.apple.iTunes namespace, with the keys kept in their mixed case.
      file.tag()->setItem(TagLib::String("----:com.apple.iTunes:") + key, TagLib::StringList(value));
    }
    // A different album peak under another namespace; the expected 1.05 shows only the iTunes item
    // is read.
    file.tag()->setItem("----:org.example:replaygain_album_peak", TagLib::StringList("0.5"));  // not iTunes'
    ASSERT_TRUE(file.save());
  }
  EXPECT_EQ(Read("song.m4a"), (ReplayGainInfo{-6.54, 0.988123, 1.2, 1.05}));
}

}  // namespace
}  // namespace tavio
