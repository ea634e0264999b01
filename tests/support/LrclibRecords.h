#pragma once
// Answers as the open lyrics database writes them, for local test servers.

#include <string>
#include <string_view>

namespace tavio::test {

// A JSON string literal; empty text is written as null, as the service does
// for missing lyrics.
inline std::string JsonTextOrNull(std::string_view text) {
  if (text.empty()) return "null";
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

// One record of the service.
inline std::string LrclibRecord(int id, std::string_view artist, std::string_view title, std::string_view synced,
                                std::string_view plain = {}) {
  return "{\"id\":" + std::to_string(id) + ",\"trackName\":" + JsonTextOrNull(title) +
         ",\"artistName\":" + JsonTextOrNull(artist) + ",\"albumName\":\"Album\",\"duration\":215.0," +
         "\"instrumental\":false,\"plainLyrics\":" + JsonTextOrNull(plain) +
         ",\"syncedLyrics\":" + JsonTextOrNull(synced) + "}";
}

}  // namespace tavio::test
