/*
 * Turns a link address into a LinkAction for the web music window, and builds the site's start and
 * search addresses. DecideLink runs its checks in order: the length, then the scheme and host from
 * OriginOf, then IsSiteAddress against the site base, and only for the site's own addresses
 * ClassifyLink's substring match. OriginOf parses the address by hand and lower-cases the scheme
 * and host, so host comparisons ignore case.
 */
#include "online/WebLinks.h"

#include <algorithm>
#include <cctype>

#include "net/WebText.h"

namespace tavio {
namespace {

// Each character goes to tolower as unsigned char, because a negative char value is undefined
// behaviour for tolower.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsWebScheme(std::string_view scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace

LinkAction ClassifyLink(std::string_view address) {
  auto contains = [address](std::string_view part) { return address.find(part) != std::string_view::npos; };
  if (contains("www") || contains("sou")) return LinkAction::ShowInWindow;
  if (contains("fm")) return LinkAction::RefuseWholeList;
  if (contains("fc") || contains("yc")) return LinkAction::PlaySongPage;
  return LinkAction::Ignore;
}

AddressOrigin OriginOf(std::string_view address) {
  // A "://" at position 0 leaves no scheme. Such an address, or one without "://", gives an empty
  // scheme and host, and every caller treats that as not a web address.
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return {};
  const std::string_view scheme = address.substr(0, schemeEnd);
  auto schemeCharacter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
  if (!std::all_of(scheme.begin(), scheme.end(), schemeCharacter)) return {};
  std::string_view authority = address.substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // "http://site@other/" goes to "other": the part before "@" is a user name.
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close != std::string_view::npos) host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return {Lower(scheme), Lower(host)};
}

bool IsSiteAddress(std::string_view address, std::string_view siteBase) {
  const AddressOrigin link = OriginOf(address);
  const AddressOrigin site = OriginOf(siteBase);
  if (!IsWebScheme(link.scheme) || link.host.empty() || site.host.empty()) return false;
  // The leading dot keeps out a host that only ends in the same letters: for the site "site.com",
  // "a.site.com" matches but "mysite.com" does not.
  return link.host == site.host || link.host.ends_with("." + site.host);
}

LinkAction DecideLink(std::string_view address, std::string_view siteBase) {
  if (address.size() > kMaxAddressLength) return LinkAction::Ignore;
  const AddressOrigin origin = OriginOf(address);
  if (!IsWebScheme(origin.scheme) || origin.host.empty()) return LinkAction::Ignore;
  if (!IsSiteAddress(address, siteBase)) return LinkAction::OpenOnDesktop;
  const LinkAction action = ClassifyLink(address);
  // A site address that matches none of ClassifyLink's substrings stays in the window instead of
  // being ignored.
  return action == LinkAction::Ignore ? LinkAction::ShowInWindow : action;
}

std::string WebMusicStartAddress(std::string_view siteBase) { return std::string(siteBase) + "/index.html"; }

std::string WebMusicSearchAddress(std::string_view siteBase, std::string_view text) {
  return std::string(siteBase) + "/sfc.aspx?key=" + PercentEncode(text, false, true);
}

std::string MusicSearchAddress(std::string_view searchBase, std::string_view title) {
  return std::string(searchBase) + "/search?fr=ps&key=" + PercentEncode(title, true, false);
}

}  // namespace tavio
