#include "online/SongPage.h"

#include "net/HttpRequests.h"
#include "net/WebText.h"

namespace tavio {

WebSong ParseSongPage(std::string_view page) {
  WebSong song;
  // The singer is the text of the last link inside the "演唱" field.
  const std::string singerField = TextBetween(page, "<em>演唱：</em><strong>", "</a></strong><br />");
  constexpr std::string_view kLinkEnd = "_blank\">";
  if (std::size_t at = singerField.rfind(kLinkEnd); at != std::string::npos) {
    song.Singer = singerField.substr(at + kLinkEnd.size());
  }
  song.Name = TextBetween(page, "</b><h1>", "</h1></div>");
  song.AudioUrl = TextBetween(page, "file: #引号", ".mp3") + ".mp3";
  return song;
}

WebSong ScrapeSongPage(const HttpClient& client, std::string_view address) {
  return ParseSongPage(DecodeUtf8(DownloadBytes(client, address)));
}

}  // namespace tavio
