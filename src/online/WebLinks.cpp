#include "online/WebLinks.h"

#include "net/WebText.h"

namespace tavio {

LinkAction ClassifyLink(std::string_view address) {
  auto contains = [address](std::string_view part) { return address.find(part) != std::string_view::npos; };
  if (contains("www") || contains("sou")) return LinkAction::OpenInBrowser;
  if (contains("fm")) return LinkAction::RefuseWholeList;
  if (contains("fc") || contains("yc")) return LinkAction::PlaySongPage;
  return LinkAction::Ignore;
}

std::string WebMusicStartAddress(std::string_view siteBase) { return std::string(siteBase) + "/index.html"; }

std::string WebMusicSearchAddress(std::string_view siteBase, std::string_view text) {
  return std::string(siteBase) + "/sfc.aspx?key=" + PercentEncode(text, false, true);
}

std::string MusicSearchAddress(std::string_view searchBase, std::string_view title) {
  return std::string(searchBase) + "/search?fr=ps&key=" + PercentEncode(title, true, false);
}

}  // namespace tavio
