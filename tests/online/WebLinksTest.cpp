#include <gtest/gtest.h>

#include "online/WebLinks.h"

namespace tavio {
namespace {

TEST(WebLinks, LinkDecisions) {
  struct Case {
    std::string_view address;
    LinkAction action;
  };
  const Case cases[] = {
      {"http://www.site.test/index.html", LinkAction::OpenInBrowser},
      {"http://www.site.test/fc/1.html", LinkAction::OpenInBrowser},  // "www" is tested first
      {"http://site.test/sou/list", LinkAction::OpenInBrowser},
      {"http://site.test/fm/fc/1.html", LinkAction::RefuseWholeList},
      {"http://site.test/fc/1.html", LinkAction::PlaySongPage},
      {"http://site.test/yc/1.html", LinkAction::PlaySongPage},
      {"http://site.test/FC/1.html", LinkAction::Ignore},  // case-sensitive
      {"http://site.test/about", LinkAction::Ignore},
      {"", LinkAction::Ignore},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyLink(c.address), c.action) << c.address;
}

TEST(WebLinks, SearchAddresses) {
  EXPECT_EQ(WebMusicStartAddress("http://site.test"), "http://site.test/index.html");
  EXPECT_EQ(WebMusicSearchAddress("http://site.test", "A b"), "http://site.test/sfc.aspx?key=%41%20%62");
  EXPECT_EQ(WebMusicSearchAddress("http://site.test", "你"), "http://site.test/sfc.aspx?key=%E4%BD%A0");
  EXPECT_EQ(MusicSearchAddress("http://search.test", "A b-1.你"), "http://search.test/search?fr=ps&key=A%20b-1.%C4%E3");
  EXPECT_EQ(MusicSearchAddress("http://search.test", ""), "http://search.test/search?fr=ps&key=");
}

}  // namespace
}  // namespace tavio
