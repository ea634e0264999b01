/*
 * Builds the lyrics server's search and download addresses, and turns its search answer into
 * LyricMatch records that each carry a ready download address with its check code. SearchLyrics
 * chains the steps: the address, a capped GET, UTF-8 decoding, parsing, then a cap on the match
 * count. FetchLyrics fetches one match's address under its own cap. FindExactMatch picks among
 * parsed matches by trimmed names compared without regard to ASCII letter case.
 */
#include "lyrics/LyricSearch.h"

#include "base/TextCodec.h"
#include "net/HttpRequests.h"
#include "net/WebText.h"

namespace tavio {
namespace {

constexpr std::string_view kServerPath = "/dll/lyricsvr.dll";

std::string WithoutAmpEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Every "amp;" is dropped wherever it occurs, so "A &amp; B" becomes "A & B". The loop searches
  // the shrinking view, and the text after the last occurrence is appended on return.
  for (std::size_t at = text.find("amp;"); at != std::string_view::npos; at = text.find("amp;")) {
    out.append(text.substr(0, at));
    text.remove_prefix(at + 4);
  }
  return out.append(text);
}

// The value of name="…" in an element, case-sensitive; empty when missing.
std::string Attribute(std::string_view element, std::string_view name) {
  return TextBetween(element, std::string(name) + "=#引号", "#引号", 0, true);
}

}  // namespace

std::string LyricSearchAddress(std::string_view serverBase, std::string_view artist, std::string_view title) {
  // Both names pass through MakeSearchKey, whose output is hex digits only, so the query needs no
  // further encoding.
  return std::string(serverBase) + std::string(kServerPath) + "?sh?Artist=" + MakeSearchKey(artist) +
         "&Title=" + MakeSearchKey(title) + "&Flags=2";
}

std::string LyricDownloadAddress(std::string_view serverBase, std::string_view id, std::int32_t code) {
  // Ids are decimal numbers; anything else the answer puts there is encoded,
  // so it cannot add parameters or a fragment to the download address.
  return std::string(serverBase) + std::string(kServerPath) + "?dl?Id=" + PercentEncode(id, true, true) +
         "&Code=" + std::to_string(code);
}

std::vector<LyricMatch> ParseLyricSearchAnswer(std::string_view answer, std::string_view serverBase) {
  const std::string text = WithoutAmpEntities(answer);
  std::vector<LyricMatch> matches;
  std::string_view rest = text;
  std::size_t at = rest.find("<lrc");
  while (at != std::string_view::npos) {
    // Each piece runs from just past one "<lrc" to the next one, or to the end of the answer.
    rest.remove_prefix(at + 4);
    at = rest.find("<lrc");
    std::string_view piece = rest.substr(0, at);
    // Attributes are looked for only up to "></lrc>", or to the end of the piece when that marker
    // is missing.
    std::string_view element = piece.substr(0, piece.find("></lrc>"));
    const std::string id = Attribute(element, "id");
    LyricMatch match{Attribute(element, "artist"), Attribute(element, "title"), {}};
    // The code uses the id and the names as they were just read, after entity removal, so the
    // match carries everything its download needs.
    match.DownloadAddress = LyricDownloadAddress(serverBase, id, LyricsCode(id, match.Artist, match.Title));
    matches.push_back(std::move(match));
  }
  return matches;
}

std::string FetchBody(const HttpClient& client, std::string_view address, std::size_t maxBytes) {
  return DownloadBytes(client, address, maxBytes);
}

std::vector<LyricMatch> SearchLyrics(const HttpClient& client, std::string_view serverBase, std::string_view artist,
                                     std::string_view title) {
  const std::string address = LyricSearchAddress(serverBase, artist, title);
  std::vector<LyricMatch> matches =
      ParseLyricSearchAnswer(DecodeUtf8(FetchBody(client, address, kMaxSearchAnswerBytes)), serverBase);
  // More than kMaxLyricMatches matches gives none at all, not the first ones.
  if (matches.size() > kMaxLyricMatches) matches.clear();
  return matches;
}

std::string FetchLyrics(const HttpClient& client, const LyricMatch& match) {
  return DecodeUtf8(FetchBody(client, match.DownloadAddress, kMaxLyricsBytes));
}

namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return EqualsIgnoringAsciiCase(TrimSpaces(a), TrimSpaces(b));
}

}  // namespace

const LyricMatch* FindExactMatch(const std::vector<LyricMatch>& matches, std::string_view artist,
                                 std::string_view title) {
  for (const LyricMatch& match : matches) {
    // The first match in the server's order wins when several are equal.
    if (SameName(match.Artist, artist) && SameName(match.Title, title)) return &match;
  }
  return nullptr;
}

}  // namespace tavio
