#pragma once
// The open lyrics database's JSON interface: exact lookups by title, artist,
// album and duration ("/api/get"), lookups of one record by its number
// ("/api/get/ID") and free-text searches ("/api/search?q="). The base
// address ("https://host[:port]") is passed in. Requests name the player and
// its version, answers are capped at kMaxLrclibAnswerBytes, and anything that
// is not the JSON the service sends gives no result.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lyrics/LyricQuery.h"
#include "lyrics/LyricSearch.h"
#include "net/HttpClient.h"

namespace tavio {

// A search answer holds the full lyrics of every result, so it is allowed
// more than one set of lyrics.
inline constexpr std::size_t kMaxLrclibAnswerBytes = std::size_t{4} << 20;

// One lyrics record of the service.
struct LrclibTrack {
  std::int64_t Id = 0;  // 0 when the record carries no usable number
  std::string Title;
  std::string Artist;
  std::string Album;
  double DurationSeconds = 0;
  bool Instrumental = false;
  std::string PlainLyrics;   // empty when the record has none
  std::string SyncedLyrics;  // LRC text; empty when the record has none

  // The synced lyrics, else the plain ones.
  const std::string& BestLyrics() const { return SyncedLyrics.empty() ? PlainLyrics : SyncedLyrics; }
};

// "Tavio/<version>", the User-Agent of every request to the service.
std::string LrclibUserAgent();

// The exact lookup; album and duration are left out when unknown.
std::string LrclibGetAddress(std::string_view base, const LyricQuery& query);
std::string LrclibRecordAddress(std::string_view base, std::int64_t id);
std::string LrclibSearchAddress(std::string_view base, std::string_view artist, std::string_view title);

// One record (a JSON object); nothing for any other text. Fields of the wrong
// type read as missing.
std::optional<LrclibTrack> ParseLrclibTrack(std::string_view answer);
// The records of a search answer (a JSON array of objects, other values in it
// skipped); nothing for any other text or more than kMaxLyricMatches records.
std::optional<std::vector<LrclibTrack>> ParseLrclibTrackList(std::string_view answer);

enum class LrclibOutcome { Found, NotFound, Failed };

struct LrclibReply {
  LrclibOutcome outcome = LrclibOutcome::Failed;
  LrclibTrack track{};  // when Found
};

// A GET of a lookup address (LrclibGetAddress, LrclibRecordAddress): Found
// with the record, NotFound for the service's 404, Failed for no answer, any
// other status, an answer over the cap or one that is not a record.
LrclibReply LookUpLrclib(const HttpClient& client, std::string_view address);

// The search results that carry lyrics, as matches whose address looks the
// record up; none when the service cannot be asked or answers badly.
std::vector<LyricMatch> SearchLrclib(const HttpClient& client, std::string_view base, std::string_view artist,
                                     std::string_view title);

}  // namespace tavio
