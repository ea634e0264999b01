/*
 * Reads a song page of the web music site by cutting text between fixed HTML markers, and checks
 * an audio address before it is played or stored.
 */
#include "online/SongPage.h"

#include <algorithm>

#include "base/ShownText.h"
#include "net/HttpRequests.h"
#include "net/WebText.h"
#include "online/WebLinks.h"

namespace tavio {

bool IsPlayableAudioAddress(std::string_view address) {
  if (address.size() > kMaxAddressLength) return false;
  const AddressOrigin origin = OriginOf(address);
  if ((origin.scheme != "http" && origin.scheme != "https") || origin.host.empty()) return false;
  // The lambda takes unsigned char, so bytes 0x80 and up are allowed while control bytes, DEL and
  // "|" are refused.
  return std::none_of(address.begin(), address.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '|'; });
}

WebSong ParseSongPage(std::string_view page) {
  WebSong song;
  // The singer is the text of the last link inside the "演唱" field.
  const std::string singerField = TextBetween(page, "<em>演唱：</em><strong>", "</a></strong><br />");
  constexpr std::string_view kLinkEnd = "_blank\">";
  // rfind picks the last link, so with several links the text after the final one is taken as the
  // singer.
  if (std::size_t at = singerField.rfind(kLinkEnd); at != std::string::npos) {
    song.Singer = ShownText(std::string_view(singerField).substr(at + kLinkEnd.size()));
  }
  song.Name = ShownText(TextBetween(page, "</b><h1>", "</h1></div>"));
  // TextBetween leaves out the ".mp3" that ends the search, so it is added back; with no match the
  // result is exactly ".mp3".
  song.AudioUrl = TextBetween(page, "file: #引号", ".mp3") + ".mp3";
  return song;
}

WebSong ScrapeSongPage(const HttpClient& client, std::string_view address) {
  return ParseSongPage(DecodeUtf8(DownloadBytes(client, address)));
}

}  // namespace tavio
