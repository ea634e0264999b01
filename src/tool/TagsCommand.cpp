// tavio-tool tags FILE...: the song information the player reads from each
// file, as one JSON object per line. Other tools compare this output, so its
// keys and their order are fixed:
//   "file", "ok" (whether the file could be read as a song of a known kind),
//   the TagInfo fields from "Artist" to "Duration" as texts, "Picture" (the
//   picture bytes in base64), "PictureSize" (bytes) and "PictureSha256"
//   (lower-case hex, empty when there is no picture).

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <string>

#include "base/TextCodec.h"
#include "tags/TagFacade.h"
#include "tool/Command.h"

namespace tavio::tool {

int RunTags(Args args);
extern constinit const Command kTagsCommand{"tags", "FILE...", RunTags};

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
  // Text from tags is UTF-8; a file name may not be, and is then taken as local text.
  std::string utf8 = IsValidUtf8(text) ? std::string(text) : LocalTextToUtf8(text);
  out += '"';
  for (char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string Base64(const std::vector<std::byte>& bytes) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 3; ++j) group = group << 8 | (j < count ? std::to_integer<std::uint32_t>(bytes[i + j]) : 0);
    for (std::size_t j = 0; j < 4; ++j) out += j <= count ? kAlphabet[group >> (18 - 6 * j) & 0x3F] : '=';
  }
  return out;
}

std::string Sha256Hex(const std::vector<std::byte>& bytes) {
  if (bytes.empty()) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

std::string TagLine(std::string_view file, bool ok, const TagInfo& info) {
  const std::pair<std::string_view, const std::string*> texts[] = {
      {"Artist", &info.Artist},       {"Title", &info.Title},           {"Album", &info.Album},
      {"Copyright", &info.Copyright}, {"Comment", &info.Comment},       {"Track", &info.Track},
      {"Encoding", &info.Encoding},   {"Genre", &info.Genre},           {"Lyrics", &info.Lyrics},
      {"Year", &info.Year},           {"Url", &info.Url},               {"Composer", &info.Composer},
      {"Version", &info.Version},     {"BitRate", &info.BitRate},       {"SampleRate", &info.SampleRate},
      {"ChannelMode", &info.ChannelMode}, {"Description", &info.Description}, {"Duration", &info.Duration},
  };
  std::string line = "{\"file\":";
  AppendJsonString(line, file);
  line += ok ? ",\"ok\":true" : ",\"ok\":false";
  for (const auto& [key, value] : texts) {
    line += ",\"" + std::string(key) + "\":";
    AppendJsonString(line, *value);
  }
  line += ",\"Picture\":\"" + Base64(info.Picture) + "\"";
  line += ",\"PictureSize\":" + std::to_string(info.Picture.size());
  line += ",\"PictureSha256\":\"" + Sha256Hex(info.Picture) + "\"}\n";
  return line;
}

}  // namespace

int RunTags(Args args) {
  if (args.empty()) return UsageError(kTagsCommand);
  bool allRead = true;
  for (std::string_view file : args) {
    TagInfo info;
    bool ok = ReadTagsForFile(std::filesystem::path(std::string(file)), info);
    allRead = allRead && ok;
    std::string line = TagLine(file, ok, info);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return allRead ? 0 : 1;  // every line is printed either way
}

}  // namespace tavio::tool
