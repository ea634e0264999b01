#pragma once
// What the web music window does with a link the page opens, and the
// addresses it and the music search open. Base addresses ("http://host") are
// passed in.

#include <string>
#include <string_view>

namespace tavio {

enum class LinkAction {
  OpenInBrowser,    // site pages and search results stay in the window
  RefuseWholeList,  // a whole list: the window says "不支持整列表播放！"
  PlaySongPage,     // a song page: read it with ScrapeSongPage and play it
  Ignore,
};

// Decided by plain, case-sensitive substrings of the address, in this order:
// "www" or "sou", then "fm", then "fc" or "yc".
LinkAction ClassifyLink(std::string_view address);

std::string WebMusicStartAddress(std::string_view siteBase);
// The site's search for the text, sent as percent-encoded UTF-8.
std::string WebMusicSearchAddress(std::string_view siteBase, std::string_view text);
// The music search page for a title, sent as percent-encoded GB18030 bytes.
std::string MusicSearchAddress(std::string_view searchBase, std::string_view title);

}  // namespace tavio
