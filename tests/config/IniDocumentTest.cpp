#include "config/IniDocument.h"

#include <gtest/gtest.h>

#include "base/TextCodec.h"

namespace tavio {
namespace {

std::string Value(const IniDocument& document, std::string_view section, std::string_view key) {
  const std::string* value = document.Find(section, key);
  return value ? *value : "<missing>";
}

TEST(IniDocument, ReadsNamesAndValuesTheWayWindowsDoes) {
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"[a]\r\nk=v\r\n", "a", "k", "v"},
      {"[a]\r\nk=v\r\n", "A", "K", "v"},                       // names ignore ASCII case
      {"  [ a ]  \r\n  k  =  v w  \r\n", "a", "k", "v w"},     // blanks around names and values
      {"[a]\nk=\"quoted\"\n", "a", "k", "quoted"},             // matching quotes are dropped
      {"[a]\nk='x\"\n", "a", "k", "'x\""},                     // unmatched quotes stay
      {"[a]\nk=x=y\n", "a", "k", "x=y"},                       // the first "=" splits
      {"[a]\rk=v\r", "a", "k", "v"},                           // lone CR breaks lines
      {"[a]\nk=v", "a", "k", "v"},                             // last line without a break
      {"[a]\nk=\n", "a", "k", ""},
      {"[a]\nk=1\nk=2\n[a]\nk=3\n", "a", "k", "1"},            // first section, first key
      {"[a]\nj=1\n[b]\nk=2\n", "a", "k", "<missing>"},         // keys belong to their section
      {"k=0\n[a]\n", "", "k", "<missing>"},                    // keys before any section are unreachable
      {"[a]\n;k=1\nk\n", "a", "k", "<missing>"},               // comments and lines without "="
      {"[a] x]\nk=v\n", "a] x", "k", "v"},                     // the name runs to the last "]"
      {"[a\nk=v\n", "a", "k", "<missing>"},                    // no "]": not a section
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value(IniDocument(c.file), c.section, c.key), c.expected) << c.file;
  }
}

TEST(IniDocument, DecodesGb18030BeforeComparingNames) {
  // 丄 is 81 41 and 乤 is 81 61: their trail bytes are "A" and "a", so folding
  // the raw bytes would take one section for the other.
  IniDocument document("[\x81\x41]\r\n\xD7\xD6\xCC\xE5=\xCB\xCE\xCC\xE5\r\n");
  EXPECT_EQ(Value(document, "丄", "字体"), "宋体");
  EXPECT_EQ(Value(document, "乤", "字体"), "<missing>");
}

TEST(IniDocument, LineThatIsNotGb18030SpoilsNothingAndSurvivesRewrite) {
  std::string file = "[a]\r\nbad=\x81\xFF\xFF\r\nk=1\r\n";
  IniDocument document(file);
  EXPECT_EQ(Value(document, "a", "bad"), "\xC2\x81\xC3\xBF\xC3\xBF");  // read as ISO-8859-1
  document.Set("a", "k", "2");
  EXPECT_EQ(document.Serialize(), "[a]\r\nbad=\x81\xFF\xFF\r\nk=2\r\n");
}

TEST(IniDocument, WritesChangeOnlyTheirOwnLine) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  } cases[] = {
      // replacing keeps the stored name's spelling, comments and blank lines
      {"; top\r\n[A]\r\n  Key = old  \r\n\r\nz=1\r\n", "a", "key", "new", "; top\r\n[A]\r\nKey=new\r\n\r\nz=1\r\n"},
      // a new key follows the section's last non-blank line
      {"[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n\r\n[b]\r\ny=2\r\n"},
      {"[a]\r\n[b]\r\n", "a", "k", "v", "[a]\r\nk=v\r\n[b]\r\n"},
      // a new section goes to the end; a last line without a break gets one
      {"[a]\r\nx=1", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
      {"", "b", "k", "v", "[b]\r\nk=v\r\n"},
      // the file's own line break is used for new lines
      {"[a]\nx=1\n", "a", "k", "v", "[a]\nx=1\nk=v\n"},
      // only the first of duplicate keys changes
      {"[a]\r\nk=1\r\nk=2\r\n", "a", "k", "3", "[a]\r\nk=3\r\nk=2\r\n"},
      // a value can never add lines (a song title holding a line break)
      {"[a]\r\n", "a", "k", "x\r\n[b]\r\ny=1", "[a]\r\nk=x  [b]  y=1\r\n"},
  };
  for (const Case& c : cases) {
    IniDocument document(c.before);
    document.Set(c.section, c.key, c.value);
    EXPECT_EQ(document.Serialize(), c.after) << c.before;
  }
}

TEST(IniDocument, StoresChineseNamesAndValuesAsGb18030) {
  IniDocument document;
  document.Set("歌词配置", "字体", "宋体");
  EXPECT_EQ(document.Serialize(), Utf8ToGb18030("[歌词配置]\r\n字体=宋体\r\n"));
  EXPECT_EQ(Value(IniDocument(document.Serialize()), "歌词配置", "字体"), "宋体");
}

}  // namespace
}  // namespace tavio
