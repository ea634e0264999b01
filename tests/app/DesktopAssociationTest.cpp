/*
 * Tests the editing of the freedesktop mimeapps.list and the DesktopAssociation built on it. The
 * table test gives WithDefaultApplication the file as it was before the edit, compares the exact
 * text it returns, and reads the value back with DefaultApplication. The fixture puts the list in
 * a temporary home and seeds a ConfigStore under the same temporary folder. It then checks Set,
 * IsSet and Undo against a change the user makes between them, and checks that a list which cannot
 * be written leaves everything unchanged.
 */
#include <gtest/gtest.h>

#include "app/DesktopAssociation.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// Edits of one type's line keep everything else of the file as it was.
TEST(MimeAppsList, OneTypesLineChangesAndTheRestStays) {
  // Each case holds the file text before the edit, the value for audio/flac (empty removes the
  // line), and the exact text expected after it.
  const struct {
    const char* before;
    const char* value;
    const char* after;
  } cases[] = {
      {"", "tavio.desktop", "[Default Applications]\naudio/flac=tavio.desktop\n"},
      {"# mine\n[Added Associations]\naudio/flac=a.desktop;\n", "tavio.desktop",
       "# mine\n[Added Associations]\naudio/flac=a.desktop;\n\n[Default Applications]\naudio/flac=tavio.desktop\n"},
      {"[Default Applications]\naudio/flac=vlc.desktop;\n[Other]\nx=y\n", "tavio.desktop",
       "[Default Applications]\naudio/flac=tavio.desktop\n[Other]\nx=y\n"},
      {"[Default Applications]\r\ntext/plain=gedit.desktop\r\n\r\n[Other]\r\n", "tavio.desktop",
       "[Default Applications]\r\ntext/plain=gedit.desktop\r\naudio/flac=tavio.desktop\n\r\n[Other]\r\n"},
      {"[Default Applications]\ntext/plain=gedit.desktop", "tavio.desktop",
       "[Default Applications]\ntext/plain=gedit.desktop\naudio/flac=tavio.desktop\n"},
      {"[Default Applications]\naudio/flac = tavio.desktop\ntext/plain=gedit.desktop\n", "",
       "[Default Applications]\ntext/plain=gedit.desktop\n"},
      {"[Other]\naudio/flac=x.desktop\n", "", "[Other]\naudio/flac=x.desktop\n"},
  };
  for (const auto& c : cases) {
    // The cases follow these rules. An empty file gains the section. A file without the section
    // gets it after one blank line. An existing line is replaced in place and loses its trailing
    // ";". CRLF lines stay CRLF while the new line ends in LF. A missing final newline is added
    // before the new line. An empty value removes the line even with spaces around "=". A line in
    // another section is never touched.
    const std::string after = WithDefaultApplication(c.before, "audio/flac", c.value);
    EXPECT_EQ(after, c.after) << c.before;
    // Round trip: the value written is the value read, and it is empty for a removed line.
    EXPECT_EQ(DefaultApplication(after, "audio/flac"), c.value) << c.before;
  }
  EXPECT_EQ(DefaultApplication("[Added Associations]\naudio/flac=a.desktop\n", "audio/flac"), "")
      << "only the default section counts";
}

class DesktopAssociationTest : public ::testing::Test {
 protected:
  void SetUp() override { config.SeedDefaultSettings(); }
  std::string List() const { return dir.read("home/.config/mimeapps.list"); }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path() / "run")};
  DesktopAssociation association{dir.path() / "home/.config/mimeapps.list", config};
};

TEST_F(DesktopAssociationTest, UndoGivesBackOnlyTheTypesStillOurs) {
  dir.write("home/.config/mimeapps.list",
            "[Default Applications]\naudio/mpeg=vlc.desktop;rhythmbox.desktop;\naudio/ogg=tavio.desktop\n");
  // MP3 starts with two other programs and Ogg is already ours; the other associated types have no
  // line, so IsSet starts false.
  EXPECT_FALSE(association.IsSet());
  ASSERT_TRUE(association.Set());
  EXPECT_TRUE(association.IsSet());
  for (std::string_view type : AssociatedAudioTypes()) {
    EXPECT_EQ(DefaultApplication(List(), type), kDesktopEntryName) << type;
  }
  ASSERT_TRUE(association.Set()) << "a second time changes nothing";

  // Meanwhile the user gives WAV to another program.
  dir.write("home/.config/mimeapps.list", WithDefaultApplication(List(), "audio/x-wav", "audacity.desktop"));
  // IsSet turns false as soon as one associated type, here WAV, names another program.
  EXPECT_FALSE(association.IsSet());
  // Undo restores only the types still ours: MP3 gets its two-program value back, the user's WAV
  // stays, FLAC had no line and loses it, and Ogg was ours before and stays.
  ASSERT_TRUE(association.Undo());
  EXPECT_EQ(DefaultApplication(List(), "audio/mpeg"), "vlc.desktop;rhythmbox.desktop;");
  EXPECT_EQ(DefaultApplication(List(), "audio/x-wav"), "audacity.desktop");
  EXPECT_EQ(DefaultApplication(List(), "audio/flac"), "") << "a type no one had goes";
  EXPECT_EQ(DefaultApplication(List(), "audio/ogg"), "tavio.desktop") << "ours before the first use stays ours";
}

TEST_F(DesktopAssociationTest, AListThatCannotBeWrittenChangesNothing) {
  dir.write("home/.config/mimeapps.list/in-the-way", "");  // a folder where the file belongs
  // A failed Set reports false, leaves IsSet false and stores no earlier MP3 value under "本地关联".
  EXPECT_FALSE(association.Set());
  EXPECT_FALSE(association.IsSet());
  EXPECT_EQ(config.ReadSetting(kConfigIni, "本地关联", "audio/mpeg"), "");
}

}  // namespace
}  // namespace tavio
