/*
 * Covers three kinds of link handling. ClassifyLink sorts an address by the markers in its text
 * alone, and DecideLink judges the parsed scheme, host and length against the site's base address.
 * The builders of the start and search addresses are checked last. Every decision is a LinkAction
 * value.
 */
#include <gtest/gtest.h>

#include "online/WebLinks.h"

namespace tavio {
namespace {

struct LinkCase {
  std::string_view address;
  LinkAction action;
};

TEST(WebLinks, LinkDecisions) {
  // ClassifyLink goes by text only: a "/fm/" list is refused even when "/fc/" follows it, and an
  // empty address is ignored.
  const LinkCase cases[] = {
      {"http://www.site.test/index.html", LinkAction::ShowInWindow},
      {"http://www.site.test/fc/1.html", LinkAction::ShowInWindow},  // "www" is tested first
      {"http://site.test/sou/list", LinkAction::ShowInWindow},
      {"http://site.test/fm/fc/1.html", LinkAction::RefuseWholeList},
      {"http://site.test/fc/1.html", LinkAction::PlaySongPage},
      {"http://site.test/yc/1.html", LinkAction::PlaySongPage},
      {"http://site.test/FC/1.html", LinkAction::Ignore},  // case-sensitive
      {"http://site.test/about", LinkAction::Ignore},
      {"", LinkAction::Ignore},
  };
  for (const LinkCase& c : cases) EXPECT_EQ(ClassifyLink(c.address), c.action) << c.address;
}

// The site is "site.test"; only its pages are shown or read, whatever
// substrings the address holds elsewhere.
TEST(WebLinks, LinksAreDecidedOnTheParsedAddress) {
  const LinkCase cases[] = {
      {"http://site.test/fc/1.html", LinkAction::PlaySongPage},
      {"https://SITE.test:8080/yc/2.html", LinkAction::PlaySongPage},
      {"http://www.site.test/fc/1.html", LinkAction::ShowInWindow},
      {"http://site.test/fm/list.html", LinkAction::RefuseWholeList},
      {"http://search.site.test/sou?key=a", LinkAction::ShowInWindow},
      {"http://site.test/about.html", LinkAction::ShowInWindow},  // the site's own pages stay in the window
      {"http://other.test/fc/1.html", LinkAction::OpenOnDesktop},
      {"http://notsite.test/www", LinkAction::OpenOnDesktop},  // a host merely ending in the site's name
      {"http://site.test@other.test/fc/1.html", LinkAction::OpenOnDesktop},  // user name, not host
      {"http://site.test.other.test/fc/1.html", LinkAction::OpenOnDesktop},
      {"file:///etc/www/fc.mp3", LinkAction::Ignore},
      {"javascript:alert('www')", LinkAction::Ignore},
      {"tavio://site.test/fc/1.html", LinkAction::Ignore},
      {"http:///fc", LinkAction::Ignore},
      {"", LinkAction::Ignore},
  };
  // The host is compared without regard to case or port, and only the exact host or a subdomain of
  // it counts as the site; other schemes and an empty host are ignored.
  for (const LinkCase& c : cases) EXPECT_EQ(DecideLink(c.address, "http://site.test"), c.action) << c.address;
  // The ports differ (9 against 8080) and the link still counts as the site's, so the port plays
  // no part in the decision.
  EXPECT_EQ(DecideLink("http://127.0.0.1:9/fc/1.html", "http://127.0.0.1:8080"), LinkAction::PlaySongPage);

  // A page's address of megabytes is neither followed nor handed to the desktop.
  const std::string longPath = "/fc/" + std::string(kMaxAddressLength, 'a');
  // Past kMaxAddressLength the address is ignored whichever host it names.
  EXPECT_EQ(DecideLink("http://site.test" + longPath, "http://site.test"), LinkAction::Ignore);
  EXPECT_EQ(DecideLink("http://other.test" + longPath, "http://site.test"), LinkAction::Ignore);
  const std::string longest = "http://other.test/" + std::string(kMaxAddressLength - 18, 'a');
  EXPECT_EQ(DecideLink(longest, "http://site.test"), LinkAction::OpenOnDesktop);
}

TEST(WebLinks, SearchAddresses) {
  EXPECT_EQ(WebMusicStartAddress("http://site.test"), "http://site.test/index.html");
  // Every byte of the key is percent-encoded, letters included, and "你" comes out as its three
  // UTF-8 bytes.
  EXPECT_EQ(WebMusicSearchAddress("http://site.test", "A b"), "http://site.test/sfc.aspx?key=%41%20%62");
  EXPECT_EQ(WebMusicSearchAddress("http://site.test", "你"), "http://site.test/sfc.aspx?key=%E4%BD%A0");
  // Here letters, digits, '-' and '.' are kept and only the rest is encoded; the same character
  // comes out as two bytes rather than UTF-8's three, so the two searches use different encodings.
  EXPECT_EQ(MusicSearchAddress("http://search.test", "A b-1.你"), "http://search.test/search?fr=ps&key=A%20b-1.%C4%E3");
  // An empty key leaves "key=" with nothing after it.
  EXPECT_EQ(MusicSearchAddress("http://search.test", ""), "http://search.test/search?fr=ps&key=");
}

}  // namespace
}  // namespace tavio
