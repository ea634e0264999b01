#pragma once
// The lyric search protocol of the lyrics server: search and download
// addresses, the download code, and reading the server's list of matches.
// The server's base address ("http://host[:port]") is passed in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/HttpClient.h"

namespace tavio {

// What the server may send: a larger answer, or more matches, is a failure
// and gives no result.
inline constexpr std::size_t kMaxSearchAnswerBytes = std::size_t{256} << 10;
inline constexpr std::size_t kMaxLyricMatches = 200;
inline constexpr std::size_t kMaxLyricsBytes = std::size_t{1} << 20;

// Where a match was found, which also says how its address is fetched.
enum class LyricSource { LyricsServer, Lrclib };

struct LyricMatch {
  std::string Artist;  // as the server wrote it, "&amp;" read as "&"
  std::string Title;
  std::string DownloadAddress;  // the full address that fetches these lyrics
  LyricSource Source = LyricSource::LyricsServer;

  friend bool operator==(const LyricMatch&, const LyricMatch&) = default;
};

// An artist or title as the server wants it: spaces (also U+3000) and the
// punctuation, symbols and box-drawing characters the server ignores removed,
// then the UTF-16LE bytes in upper-case hex ("A B!" gives "41004200").
std::string MakeSearchKey(std::string_view text);

// The check value the server demands with a download, from the match's id and
// the UTF-8 bytes of its artist and title. 32-bit arithmetic throughout.
std::int32_t LyricsCode(std::string_view id, std::string_view artist, std::string_view title);

std::string LyricSearchAddress(std::string_view serverBase, std::string_view artist, std::string_view title);
std::string LyricDownloadAddress(std::string_view serverBase, std::string_view id, std::int32_t code);

// The matches of a search answer (UTF-8 text), in the server's order.
std::vector<LyricMatch> ParseLyricSearchAnswer(std::string_view answer, std::string_view serverBase);

// The body of a GET of the address; empty on failure or when longer than maxBytes.
std::string FetchBody(const HttpClient& client, std::string_view address, std::size_t maxBytes);

// Searches the server; an unreachable server, or an answer over the caps,
// gives no matches.
std::vector<LyricMatch> SearchLyrics(const HttpClient& client, std::string_view serverBase, std::string_view artist,
                                     std::string_view title);

// The LRC text of one match as UTF-8; empty when it cannot be fetched or is
// over kMaxLyricsBytes.
std::string FetchLyrics(const HttpClient& client, const LyricMatch& match);

// The first match whose artist and title equal the song's, ignoring letter
// case and surrounding spaces; null when none does.
const LyricMatch* FindExactMatch(const std::vector<LyricMatch>& matches, std::string_view artist,
                                 std::string_view title);

}  // namespace tavio
