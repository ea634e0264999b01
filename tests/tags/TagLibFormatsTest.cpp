// The formats read through the tag library: files encoded by ffmpeg, tagged by
// ffmpeg (an independent writer) and by TagLib where ffmpeg cannot write a
// field (several values, pictures in Ogg, WAV, AIFF and WavPack, lyrics).
// Skipped where ffmpeg is not installed.

#include <gtest/gtest.h>
#include <taglib/aifffile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/oggfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"
#include "tags/TagFacade.h"

namespace tavio {
namespace {

// One parameter of the suite. The file name's extension picks ffmpeg's container, except where -f
// in the options overrides it. The options are appended to the encode command. The encoding is
// what ReadTagsForFile must report in TagInfo::Encoding.
struct Format {
  const char* file;
  const char* encode;  // ffmpeg's output options
  // This follows the codec, not the extension: both song.opus and song.oga expect "Opus".
  const char* encoding;
};

// Each entry's options are pasted unquoted into a shell command, so the shell splits them into
// ffmpeg arguments. The file names must differ by extension, because the instantiation names each
// test by its extension.
const Format kFormats[] = {
    {"song.flac", "-c:a flac", "FLAC"},
    {"song.ogg", "-c:a libvorbis", "Ogg Vorbis"},
    {"song.opus", "-c:a libopus -b:a 32k", "Opus"},
    {"song.oga", "-c:a libopus -b:a 32k -f ogg", "Opus"},
    {"song.m4a", "-c:a aac -b:a 32k", "AAC"},
    {"song.wav", "-c:a pcm_s16le -write_id3v2 1", "WAV"},
    {"song.aiff", "-c:a pcm_s16be -write_id3v2 1", "AIFF"},
    {"song.wv", "-c:a wavpack", "WavPack"},
    {"song.tta", "-c:a tta -metadata Year=2013", "True Audio"},  // the APEv2 key for the year
};

// Every test gets its own TempDir. Ffmpeg runs its command inside that directory, so relative
// outputs such as cover.png and GetParam().file land there, and Path() finds them.
class TagLibFormatsTest : public ::testing::TestWithParam<Format> {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so no test here runs ffmpeg when it is absent.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  }
  void Ffmpeg(const std::string& arguments) {
    // Only the directory is quoted. The arguments reach the shell as written, so quoted -metadata
    // values such as the title keep their spaces.
    const std::string command = "cd '" + dir_.path().string() + "' && ffmpeg -v error -y " + arguments;
    // An ASSERT in a void helper returns only from the helper. The test body carries on after a
    // failed encode, and its later checks fail.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::string Path() const { return (dir_ / GetParam().file).string(); }
  test::TempDir dir_;
};

// Turns the picture bytes into a std::string so EXPECT_EQ can compare them with dir_.read's result
// and print both on a mismatch.
std::string Text(const std::vector<std::byte>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// What TagLib itself writes: several artists, lyrics, a comment and a front
// cover after a back cover, each where the format keeps them.
void TagWithTagLib(const std::string& path, const std::string& cover) {
  const TagLib::ByteVector back("back", 4);
  // TagLib's ByteVector takes an unsigned int length, hence the cast of the cover's size.
  const TagLib::ByteVector front(cover.data(), static_cast<unsigned int>(cover.size()));
  TagLib::FileRef ref(path.c_str());
  ASSERT_FALSE(ref.isNull()) << path;
  // The test starts from the file's current properties, so the ffmpeg-written TITLE survives;
  // replace overwrites only the keys it names. ARTIST becomes two values, which the reader is
  // expected to join as "歌手甲 / Singer B".
  TagLib::PropertyMap properties = ref.file()->properties();
  properties.replace("ARTIST", TagLib::StringList(TagLib::String("歌手甲", TagLib::String::UTF8)).append("Singer B"));
  properties.replace("COMPOSER", TagLib::String("作曲", TagLib::String::UTF8));
  properties.replace("LYRICS", TagLib::String("[00:01.00]第一行\n[00:01.00]Line one", TagLib::String::UTF8));
  ref.file()->setProperties(properties);

  // The back cover is added before the front one. A reader that just took the first picture would
  // return "back" instead of the PNG, so the test proves the front cover is chosen by type.
  const auto id3Picture = [&](TagLib::ID3v2::Tag* tag) {
    for (const auto& [type, bytes] : {std::pair{TagLib::ID3v2::AttachedPictureFrame::BackCover, back},
                                      std::pair{TagLib::ID3v2::AttachedPictureFrame::FrontCover, front}}) {
      auto frame = std::make_unique<TagLib::ID3v2::AttachedPictureFrame>();
      frame->setType(type);
      frame->setMimeType("image/png");
      frame->setPicture(bytes);
      tag->addFrame(frame.release());  // the tag owns its frames
    }
  };
  // Generic over how a picture is attached: a FLAC file adds pictures to the file itself, while
  // the Ogg formats add them to their XiphComment.
  const auto flacPictures = [&](auto addPicture) {
    for (const auto& [type, bytes] :
         {std::pair{TagLib::FLAC::Picture::BackCover, back}, std::pair{TagLib::FLAC::Picture::FrontCover, front}}) {
      auto picture = std::make_unique<TagLib::FLAC::Picture>();
      picture->setType(type);
      picture->setMimeType("image/png");
      picture->setData(bytes);
      addPicture(picture.release());  // the file or comment owns its pictures
    }
  };
  TagLib::File* file = ref.file();
  // Each branch stores pictures where that format keeps them. A file matching no branch gets only
  // the properties set above.
  if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
    flacPictures([&](TagLib::FLAC::Picture* picture) { flac->addPicture(picture); });
  } else if (auto* comment = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
    flacPictures([&](TagLib::FLAC::Picture* picture) { comment->addPicture(picture); });
  } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
    // MP4 gets only the front cover, so the back-before-front ordering is not exercised for AAC.
    TagLib::MP4::CoverArtList covers;
    covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::PNG, front));
    mp4->tag()->setItem("covr", covers);
  } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
    id3Picture(wav->ID3v2Tag());
  } else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file)) {
    id3Picture(aiff->tag());
  } else if (auto* tta = dynamic_cast<TagLib::TrueAudio::File*>(file)) {
    // The true argument asks TagLib to create the ID3v2 tag when the file has none.
    id3Picture(tta->ID3v2Tag(true));
  } else if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(file)) {
    // An APEv2 binary cover item is a file name ended by a NUL, then the image bytes. The explicit
    // length 6 keeps that NUL, which a C-string length would drop.
    wavPack->APETag(true)->setData("Cover Art (Back)", TagLib::ByteVector("b.png\0", 6) + back);
    wavPack->APETag(true)->setData("Cover Art (Front)", TagLib::ByteVector("f.png\0", 6) + front);
  }
  // Everything set above is written in this one save.
  ASSERT_TRUE(ref.save()) << path;
}

TEST_P(TagLibFormatsTest, ReadsWhatFfmpegWrote) {
  // The sample rate is fixed at 48000 so SampleRate can be checked exactly. "-ac 2" makes the
  // channel mode stereo.
  Ffmpeg(std::string("-f lavfi -i sine=duration=2:sample_rate=48000 -ac 2 ") + GetParam().encode +
         " -metadata title='T\xC3\xAFtle 标题' -metadata artist=Artist -metadata album=Album -metadata date=2013"
         " -metadata track=4 -metadata genre=Pop " + GetParam().file);
  TagInfo info;
  ASSERT_TRUE(ReadTagsForFile(Path(), info));
  EXPECT_EQ(info.Title, "Tïtle 标题");
  EXPECT_EQ(info.Artist, "Artist");
  EXPECT_EQ(info.Album, "Album");
  EXPECT_EQ(info.Year, "2013");
  EXPECT_EQ(info.Track, "4");
  EXPECT_EQ(info.Genre, "Pop");
  EXPECT_EQ(info.Encoding, GetParam().encoding);
  EXPECT_EQ(info.SampleRate, "48000");
  EXPECT_EQ(info.ChannelMode, "立体声");
  // The two-second sine must format as minutes and seconds, "00:02".
  EXPECT_EQ(info.Duration, "00:02");
  // Bit rates of the compressed formats vary by encoder, so only their presence is checked.
  EXPECT_NE(info.BitRate, "");
}

TEST_P(TagLibFormatsTest, JoinsValuesAndFindsTheFrontCoverAndLyrics) {
  // An 8x8 PNG made by ffmpeg; its exact bytes are what info.Picture must equal.
  Ffmpeg("-f lavfi -i color=c=red:s=8x8 -frames:v 1 cover.png");
  Ffmpeg(std::string("-f lavfi -i sine=duration=1 ") + GetParam().encode + " -metadata title=Title " +
         GetParam().file);
  TagWithTagLib(Path(), dir_.read("cover.png"));
  TagInfo info;
  ASSERT_TRUE(ReadTagsForFile(Path(), info));
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Artist, "歌手甲 / Singer B");
  EXPECT_EQ(info.Composer, "作曲");
  EXPECT_EQ(info.Lyrics, "[00:01.00]第一行\n[00:01.00]Line one");
  EXPECT_EQ(Text(info.Picture), dir_.read("cover.png"));
}

// A file cut short or overwritten is refused cleanly and fills nothing.
TEST_P(TagLibFormatsTest, DamagedFilesAreRefused) {
  // Three damaged contents are tried under the same name, so the extension still selects the
  // format's reader: empty, 5000 zero bytes and 3000 0xFF bytes. The streamed size labels which
  // one failed.
  for (const std::string& bytes : {std::string(), std::string(5000, '\0'), std::string(3000, '\xFF')}) {
    dir_.write(GetParam().file, bytes);
    TagInfo info;
    // A preset title shows that a refused file leaves the TagInfo as it was, not cleared or partly
    // filled.
    info.Title = "kept";
    EXPECT_FALSE(ReadTagsForFile(Path(), info)) << bytes.size();
    EXPECT_EQ(info.Title, "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, TagLibFormatsTest, ::testing::ValuesIn(kFormats),
                         [](const auto& test) {
                           std::string name = test.param.file;
                           // Names each instantiation by everything after the first dot, so
                           // song.oga becomes "oga".
                           return name.substr(name.find('.') + 1);
                         });

// Ffmpeg's own cover writing (FLAC PICTURE block, MP4 "covr") reads back as written.
TEST(TagLibCovers, FfmpegCoversReadBack) {
  // A plain TEST has no fixture SetUp, so it repeats the ffmpeg check itself.
  if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  test::TempDir dir;
  const std::string in = "cd '" + dir.path().string() + "' && ffmpeg -v error -y ";
  ASSERT_EQ(std::system((in + "-f lavfi -i color=c=blue:s=8x8 -frames:v 1 cover.png").c_str()), 0);
  for (const char* file : {"song.flac", "song.m4a"}) {
    // Both inputs are mapped. "-c:v copy" keeps the PNG bytes unchanged, so they can be compared
    // exactly. The attached_pic disposition makes the muxer store the image as a cover rather than
    // a video stream.
    ASSERT_EQ(std::system((in + "-f lavfi -i sine=duration=1 -i cover.png -map 0 -map 1 -c:v copy"
                                " -disposition:v attached_pic " + file).c_str()), 0);
    TagInfo info;
    ASSERT_TRUE(ReadTagsForFile(dir / file, info)) << file;
    EXPECT_EQ(Text(info.Picture), dir.read("cover.png")) << file;
  }
}

}  // namespace
}  // namespace tavio
