#pragma once
// What the web music window does with a link the page opens, and the
// addresses it and the music search open. Base addresses ("http://host") are
// passed in.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavio {

// The longest address the player follows, plays or keeps; a page's longer
// addresses are ignored.
inline constexpr std::size_t kMaxAddressLength = 8192;

enum class LinkAction {
  ShowInWindow,     // site pages and search results stay in the window
  RefuseWholeList,  // a whole list: the window says "不支持整列表播放！"
  PlaySongPage,     // a song page: read it with ScrapeSongPage and play it
  OpenOnDesktop,    // another site: the desktop's browser shows it
  Ignore,
};

// Decided by plain, case-sensitive substrings of the address, in this order:
// "www" or "sou", then "fm", then "fc" or "yc"; anything else is Ignore.
LinkAction ClassifyLink(std::string_view address);

// The scheme ("http", lower case) and host (lower case, without user name
// and port) of an absolute address; both empty when it has no "scheme://".
struct AddressOrigin {
  std::string scheme;
  std::string host;
};
AddressOrigin OriginOf(std::string_view address);

// True for an http or https address whose host is the site's host or one of
// its subdomains.
bool IsSiteAddress(std::string_view address, std::string_view siteBase);

// What a link of the page does. Only addresses of the site are shown in the
// window or read as song pages, by ClassifyLink, and a site page that
// ClassifyLink ignores is shown in the window too; another http or https
// address goes to the desktop's browser; any other scheme, and an address
// longer than kMaxAddressLength, is ignored.
LinkAction DecideLink(std::string_view address, std::string_view siteBase);

std::string WebMusicStartAddress(std::string_view siteBase);
// The site's search for the text, sent as percent-encoded UTF-8.
std::string WebMusicSearchAddress(std::string_view siteBase, std::string_view text);
// The music search page for a title, sent as percent-encoded GB18030 bytes.
std::string MusicSearchAddress(std::string_view searchBase, std::string_view title);

}  // namespace tavio
