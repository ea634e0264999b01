/*
 * Builds the lookup address for an artist, pulls the picture address out of the answer, checks
 * where it points and downloads the picture with a size cap.
 */
#include "lyrics/ArtistPicture.h"

#include "net/HttpRequests.h"
#include "net/PublicAddress.h"
#include "net/WebText.h"

namespace tavio {

std::string ArtistPictureLookupAddress(std::string_view interfaceBase, std::string_view artist) {
  return std::string(interfaceBase) + "/new/app/i/yueku.php?singer=" + QueryEncode(artist) +
         "&cmd=104&type=softhead&size=120";
}

std::string ArtistPictureUrl(std::string_view answer) {
  std::string value = TextBetween(answer, "url#引号:#引号", "#引号", 0, true);
  std::string url;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '/') ++i;
    url += value[i];
  }
  return url;
}

std::optional<std::string> FetchArtistPicture(const HttpClient& client, std::string_view interfaceBase,
                                              std::string_view artist) {
  if (artist.empty()) return std::nullopt;
  HttpTextReply answer = HttpGetText(client, {.Url = ArtistPictureLookupAddress(interfaceBase, artist)});
  const std::string pictureUrl = ArtistPictureUrl(answer.Text);
  // The answer comes over plain http: it may send the download to a public
  // web host, or back to the interface's own host, and nowhere else.
  const std::string pictureHost = WebAddressHost(pictureUrl);
  // An answer without a usable address gives an empty host and so fails here, before a second
  // request.
  if (pictureHost.empty() || (!IsPublicWebAddress(pictureUrl) && pictureHost != WebAddressHost(interfaceBase))) {
    return std::nullopt;
  }
  std::string picture = DownloadBytes(client, pictureUrl, kMaxArtistPictureBytes);
  if (picture.empty()) return std::nullopt;
  return picture;
}

}  // namespace tavio
