// The file properties window on generated MP3, WMA and APE files: every box
// against what "tavio-tool tags" reports for the same file, the steps to
// the previous and next song, and saving the lyrics box.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "TagFixtures.h"
#include "base/TextCodec.h"
#include "support/PngBytes.h"
#include "support/TempDir.h"
#include "support/ViewScreenshots.h"
#include "tags/FilePropertiesWindow.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using namespace std::string_literals;

// The output of a command.
std::string CommandOutput(const std::string& command) {
  // Reads the command's standard output in 4096-byte pieces until fread returns 0. If popen fails,
  // the result is an empty string, and the "ok" check in ExpectBoxesMatchTheTool then fails with
  // that empty line.
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

// A string field of one JSON line as the tags command writes it.
std::string JsonText(std::string_view line, std::string_view key) {
  // The marker includes the opening quote of the value, so only string fields match. A numeric
  // field such as PictureSize gives "<missing>". The leading quote keeps a key like "Title" from
  // matching inside a longer key that ends the same way.
  const std::string marker = "\"" + std::string(key) + "\":\"";
  std::size_t at = line.find(marker);
  // "<missing>" never equals an empty box, so a field the tool leaves out fails the comparison
  // instead of passing as blank.
  if (at == std::string_view::npos) return "<missing>";
  std::string text;
  // An escaped quote is consumed by the backslash branch, so it does not end the value. For
  // example, "Title":"a\"b" yields a"b.
  for (at += marker.size(); at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      text += line[at];
      continue;
    }
    const char escaped = line[++at];
    switch (escaped) {
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'u':  // control characters only
        text += static_cast<char>(std::stoi(std::string(line.substr(at + 1, 4)), nullptr, 16));
        at += 4;
        break;
      default: text += escaped;
    }
  }
  return text;
}

// SetUp writes three songs into a temporary folder and hands the window callbacks that close over
// songs and playing. A test changes the current song by assigning playing, and reads what the
// window reported through savedFor and notices.
class FilePropertiesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureApplication();
    // The skip happens before any file is written. The test body then does not run, so the null
    // window is never touched.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    // An 8x8 PNG becomes the MP3's attached front picture through -map 1, -c:v copy and the
    // attached_pic disposition.
    dir.write("cover.png", test::PngBytes(qRgb(200, 40, 40), {8, 8}));
    // The MP3 gets both an ID3v2.3 tag and an ID3v1 block, plus a non-ASCII artist and a 128k
    // bitrate that later checks rely on.
    Ffmpeg("-f lavfi -i sine=d=1 -i cover.png -map 0 -map 1 -c:a libmp3lame -b:a 128k -c:v copy "
           "-disposition:v attached_pic -id3v2_version 3 -write_id3v1 1 -metadata title=Title1 "
           "-metadata artist=艺术家 -metadata album=Album -metadata date=2021 -metadata track=4 "
           "-metadata comment=Note -metadata genre=Rock -metadata composer=Writer -metadata copyright=C1 "
           "-metadata:s:v comment='Cover (front)' song.mp3");
    // The WMA has no picture and no lyrics, so its boxes come from a different reader and its
    // cover must stay empty.
    Ffmpeg("-f lavfi -i sine=d=1 -c:a wmav2 -metadata title=WmaTitle -metadata artist=WmaArtist "
           "-metadata album=WmaAlbum -metadata genre=Pop -metadata copyright=C2 song.wma");
    // The APE file is assembled by hand. Its empty Artist item triggers the placeholder artist.
    // Its cover item holds a file name, a NUL, then the PNG bytes.
    dir.write("song.ape",
              test::NewMacHeader(3990, 73728, 44100, 2, 16, 2, 44100) +
                  test::ApeTag(
                      test::ApeItem("Title", "ApeTitle") + test::ApeItem("Artist", "") +
                          test::ApeItem("Album", "ApeAlbum") + test::ApeItem("Lyrics", "[00:01]ape words") +
                          test::ApeItem("Cover Art (Front)", "c.png\0"s + test::PngBytes(qRgb(0, 0, 200), {8, 8}), 2),
                      5));
    // The order matters because previous and next wrap modulo 3 over these entries. The fileTitle
    // values name the saved lyrics files, as in Lrc/Two.lrc.
    songs = {{(dir / "song.mp3").string(), "One"},
             {(dir / "song.wma").string(), "Two"},
             {(dir / "song.ape").string(), "Three"}};
    window = std::make_unique<FilePropertiesWindow>(
        FilePropertiesContext{
            .runDirectory = RunDirectory(dir.path()),
            .currentSong = [this]() -> std::optional<PropertiesSong> {
              // A negative playing stands for no current song, and the window receives nullopt.
              if (playing < 0) return std::nullopt;
              return songs.at(static_cast<std::size_t>(playing));
            },
            .previous = [this] { playing = (playing + 2) % 3; },
            .next = [this] { playing = (playing + 1) % 3; },
            .saved = [this](const PropertiesSong& song) { savedFor.push_back(song.fileTitle); },
            .notify = [this](const QString& title, const QString& text,
                             int) { notices.push_back(title.toStdString() + " " + text.toStdString()); }},
        QByteArray::fromStdString(
            ReadWholeFile(std::filesystem::path(TAVIO_ARTWORK_PACK).parent_path() / "skin.png").value_or("")));
  }

  // The shell changes into the temporary folder first, so relative names like song.mp3 land there,
  // and -y lets tests overwrite a song in place. The ASSERT returns only from this helper, so the
  // caller goes on with the failure recorded.
  void Ffmpeg(const std::string& arguments) {
    ASSERT_EQ(std::system(("cd '" + dir.path().string() + "' && ffmpeg -v error -y " + arguments).c_str()), 0)
        << arguments;
  }

  // Every box of the window against the tags command's line for the file.
  void ExpectBoxesMatchTheTool(const std::string& path) {
    // The path is single-quoted in the shell command, and the tool must report "ok":true before
    // any box is compared.
    const std::string line = CommandOutput(std::string(TAVIO_TOOL) + " tags '" + path + "'");
    ASSERT_NE(line.find("\"ok\":true"), std::string::npos) << line;
    // Each pair maps a window box number to the tool's JSON key. Box 1 (the path) and box 3 (the
    // artist) are checked separately below.
    const std::pair<int, const char*> boxes[] = {
        {2, "Title"},  {4, "Album"},     {5, "Year"},    {6, "Comment"},      {7, "Track"},
        {8, "Url"},    {9, "Composer"},  {10, "Encoding"}, {11, "Genre"},     {12, "Version"},
        {13, "BitRate"}, {14, "ChannelMode"}, {15, "Description"}, {16, "Copyright"}};
    EXPECT_EQ(window->Box(1).text().toStdString(), path);
    for (const auto& [number, key] : boxes) {
      EXPECT_EQ(window->Box(number).text().toStdString(), JsonText(line, key)) << path << " " << key;
    }
    const std::string artist = JsonText(line, "Artist");
    // An empty artist from the tool must show up as this fixed placeholder, which is the case for
    // the APE file.
    EXPECT_EQ(window->Box(3).text().toStdString(), artist.empty() ? "我的Tavio我有趣" : artist);
    EXPECT_EQ(window->LyricsBox().toPlainText().toStdString(), JsonText(line, "Lyrics"));
    // The cover pixmap must be null exactly when the tool reports a zero picture size.
    EXPECT_EQ(window->Cover().pixmap().isNull(), line.find("\"PictureSize\":0,") != std::string::npos) << path;
  }

  test::TempDir dir;
  std::vector<PropertiesSong> songs;
  // Starting at 0 makes OnOpen show song.mp3 first.
  int playing = 0;
  std::vector<std::string> savedFor;
  std::vector<std::string> notices;
  std::unique_ptr<FilePropertiesWindow> window;
};

// OnOpen shows the current song. OnNext and OnPrevious call the callbacks first, then show the new
// current song, so the walk goes 0, 1, 2, 1.
TEST_F(FilePropertiesWindowTest, EveryBoxShowsWhatTheTagReadersGive) {
  window->OnOpen();
  ExpectBoxesMatchTheTool(songs[0].path);
  EXPECT_EQ(window->Box(2).text(), "Title1");
  EXPECT_EQ(window->Box(3).text(), "艺术家");
  // 128 comes from the -b:a 128k given to ffmpeg.
  EXPECT_EQ(window->Box(13).text(), "128");

  window->OnNext();
  EXPECT_EQ(playing, 1);
  ExpectBoxesMatchTheTool(songs[1].path);
  EXPECT_EQ(window->Box(2).text(), "WmaTitle");

  window->OnNext();
  ExpectBoxesMatchTheTool(songs[2].path);
  EXPECT_EQ(window->Box(3).text(), "我的Tavio我有趣");
  EXPECT_EQ(window->LyricsBox().toPlainText(), "[00:01]ape words");

  window->OnPrevious();
  EXPECT_EQ(playing, 1);
  EXPECT_EQ(window->Box(1).text().toStdString(), songs[1].path);

  // Box 1 gets the MP3's title while the WMA is shown, so the WMA and APE reads in between did not
  // replace the recorded title.
  window->OnGuessFromFileName();  // the last MP3 title read
  EXPECT_EQ(window->Box(1).text(), "Title1");
}

// "重新读取文件" reads the shown song's file again, even when another song plays by now.
TEST_F(FilePropertiesWindowTest, RereadingShowsTheShownFileAsItIsNow) {
  window->OnOpen();
  ASSERT_EQ(window->Box(2).text(), "Title1");
  // Moving playing away before rereading proves the reread uses the shown song, not the current
  // one.
  playing = 1;
  // The rewrite has no picture, which is why the cover must be empty afterwards.
  Ffmpeg("-f lavfi -i sine=d=1 -c:a libmp3lame -id3v2_version 3 -metadata title=Retagged song.mp3");
  QPushButton* reread = nullptr;
  // The button is found by its label, and the last match wins.
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("重新读取文件")) reread = button;
  }
  ASSERT_NE(reread, nullptr);
  reread->click();
  EXPECT_EQ(window->Box(1).text().toStdString(), songs[0].path);
  EXPECT_EQ(window->Box(2).text(), "Retagged");
  EXPECT_TRUE(window->Cover().pixmap().isNull()) << "the picture went with the old tags";
}

TEST_F(FilePropertiesWindowTest, AnUnreadableFileOrNoSongShowsEmptyBoxes) {
  window->OnOpen();
  ASSERT_EQ(window->Box(2).text(), "Title1");
  // Pointing the first song at a file that does not exist makes the next OnOpen a failed read.
  songs[0].path = (dir / "gone.mp3").string();
  window->OnOpen();
  // Boxes are numbered from 1, so the loop starts there and stops before kBoxCount.
  for (int number = 1; number < FilePropertiesWindow::kBoxCount; ++number) {
    EXPECT_EQ(window->Box(number).text(), "") << number;
  }
  EXPECT_TRUE(window->Cover().pixmap().isNull());
  // An empty guess shows that the failed read dropped the title recorded from the earlier MP3.
  window->OnGuessFromFileName();
  EXPECT_EQ(window->Box(1).text(), "") << "the record of the unreadable file was cleared";

  playing = -1;  // nothing plays, or an online song
  window->OnOpen();
  EXPECT_EQ(window->Box(1).text(), "");
  // With no song shown, saving gives one notice, never calls saved, and creates no Lrc folder.
  window->OnSaveLyrics();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(savedFor.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "Lrc"));
}

// "保存歌词" saves the shown song's lyrics under the shown song's title, in GB18030.
TEST_F(FilePropertiesWindowTest, SavingLyricsWritesTheShownSongsFile) {
  window->OnOpen();
  // OnNext shows the WMA, so the lyrics go under its title "Two".
  window->OnNext();
  const std::string lyrics = "[00:01]改过的歌词 こんにちは";
  window->LyricsBox().setPlainText(QString::fromStdString(lyrics));
  window->OnSaveLyrics();
  // The file lands in Lrc under the run directory and is compared byte for byte with the GB18030
  // encoding of the text.
  EXPECT_EQ(dir.read("Lrc/Two.lrc"), Utf8ToGb18030(lyrics));
  EXPECT_EQ(savedFor, std::vector<std::string>{"Two"});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "保存成功！ 恭喜！！歌词保存成功！在lrc歌词目录，播放时将会自动读取~");

  std::filesystem::remove(dir / "Lrc/Two.lrc");
  // A folder at the file's path makes the write fail. The second notice must then carry the
  // failure title, and saved must not run again.
  dir.write("Lrc/Two.lrc/blocker", "");  // a folder where the file should be
  window->OnSaveLyrics();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_TRUE(notices[1].starts_with("保存失败！"));
  EXPECT_EQ(savedFor.size(), 1u);
}

TEST_F(FilePropertiesWindowTest, ReplayGainPageShowsTheTaggedValuesAndBlanksForAbsentOnes) {
  // song.mp3 is overwritten with gain tags before the window first opens it.
  Ffmpeg("-f lavfi -i sine=d=1 -c:a libmp3lame -id3v2_version 3 -metadata title=Levelled "
         "-metadata REPLAYGAIN_TRACK_GAIN='-6.54 dB' -metadata REPLAYGAIN_TRACK_PEAK=0.9881234 "
         "-metadata REPLAYGAIN_ALBUM_GAIN='1.2 dB' song.mp3");
  window->OnOpen();
  EXPECT_EQ(window->GainBox(FilePropertiesWindow::kTrackGain).text(), "-6.54 dB");
  // The peak is shown rounded to six digits, and the album gain stored as "1.2 dB" gets a sign and
  // two decimals.
  EXPECT_EQ(window->GainBox(FilePropertiesWindow::kTrackPeak).text(), "0.988123");
  EXPECT_EQ(window->GainBox(FilePropertiesWindow::kAlbumGain).text(), "+1.20 dB");
  EXPECT_EQ(window->GainBox(FilePropertiesWindow::kAlbumPeak).text(), "");
  EXPECT_TRUE(window->GainBox(FilePropertiesWindow::kTrackGain).isReadOnly());
  // Index 3 is the fourth page, which is why the screenshot is named page-4.
  window->Pages().setCurrentIndex(3);
  window->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(test::SaveViewScreenshot(window->grab().toImage(), "properties-page-4.png"));

  // Blank boxes after moving to the WMA show that gain values from the MP3 are not carried over.
  window->OnNext();  // the WMA file has no gain tags
  for (auto value : {FilePropertiesWindow::kTrackGain, FilePropertiesWindow::kTrackPeak,
                     FilePropertiesWindow::kAlbumGain, FilePropertiesWindow::kAlbumPeak}) {
    EXPECT_EQ(window->GainBox(value).text(), "") << value;
  }
}

TEST_F(FilePropertiesWindowTest, Screenshots) {
  window->OnOpen();
  window->show();
  const char* names[] = {"properties-page-1.png", "properties-page-2.png", "properties-page-3.png"};
  for (int page = 0; page < 3; ++page) {
    window->Pages().setCurrentIndex(page);
    // Processing events lets the page switch lay out before the grab.
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::SaveViewScreenshot(window->grab().toImage(), names[page]));
  }
}

}  // namespace
}  // namespace tavio
