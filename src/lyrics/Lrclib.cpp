/*
 * Builds the lyrics service's request addresses, sends GETs through the HttpClient and turns JSON
 * answers into LrclibTrack records. AskLrclib makes one transfer with the player's User-Agent and
 * the answer cap, and LookUpLrclib and SearchLrclib pick an outcome from the status before parsing
 * anything. Parsing goes through ParsedJson, which reports bad JSON instead of throwing, and
 * TrackOf, which takes a field only when it has the expected JSON type and keeps the default
 * otherwise. Search results become matches whose address is the lookup of the record by its
 * number.
 */
#include "lyrics/Lrclib.h"

#include <nlohmann/json.hpp>

#include "net/WebText.h"

namespace tavio {
namespace {

// Record numbers are positive whole numbers a double holds exactly.
constexpr double kLargestRecordNumber = 9007199254740992.0;  // 2^53

std::string Encoded(std::string_view text) { return PercentEncode(text, true, true); }

using Json = nlohmann::json;

// The answer as JSON; nothing for text that is not JSON (the parser keeps its
// own stack, so deep nesting costs memory, not the thread's stack).
std::optional<Json> ParsedJson(std::string_view text) {
  // With no callback and exceptions turned off, text that is not JSON gives a discarded value
  // instead of throwing.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

const Json* Field(const Json& record, const char* key) {
  const auto found = record.find(key);
  return found == record.end() ? nullptr : &*found;
}

std::string StringAt(const Json& record, const char* key) {
  const Json* value = Field(record, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Returns 0 for anything that is not a whole number from 1 to 2^53. NaN fails the negated
// comparison, and the range check comes before the cast so the cast is always defined. A value of
// 3.5 casts to 3, which differs from 3.5 when compared back, so it gives 0.
std::int64_t RecordNumber(const Json* value) {
  if (value == nullptr || !value->is_number()) return 0;
  const double number = value->get<double>();
  if (!(number >= 1 && number <= kLargestRecordNumber)) return 0;
  const auto id = static_cast<std::int64_t>(number);
  return static_cast<double>(id) == number ? id : 0;
}

// A missing or wrongly typed field keeps its default; for example, "duration": "215" as a string
// leaves DurationSeconds at 0.
LrclibTrack TrackOf(const Json& record) {
  LrclibTrack track;
  track.Id = RecordNumber(Field(record, "id"));
  track.Title = StringAt(record, "trackName");
  track.Artist = StringAt(record, "artistName");
  track.Album = StringAt(record, "albumName");
  if (const Json* duration = Field(record, "duration"); duration && duration->is_number()) {
    track.DurationSeconds = duration->get<double>();
  }
  if (const Json* flag = Field(record, "instrumental"); flag && flag->is_boolean()) {
    track.Instrumental = flag->get<bool>();
  }
  track.PlainLyrics = StringAt(record, "plainLyrics");
  track.SyncedLyrics = StringAt(record, "syncedLyrics");
  return track;
}

struct LrclibAnswer {
  int status = 0;  // 0 when no complete answer arrived
  std::string text;
};

// An incomplete transfer gives status 0 and empty text, which matches neither 200 nor 404, so
// callers treat it as a failure.
LrclibAnswer AskLrclib(const HttpClient& client, std::string_view address) {
  HttpTransfer transfer;
  transfer.Url = std::string(address);
  transfer.UserAgent = LrclibUserAgent();
  transfer.Headers = {"Accept: application/json"};
  transfer.MaxBodyBytes = kMaxLrclibAnswerBytes;
  const HttpTransferResult result = client.Perform(transfer);
  if (!result.Completed) return {};
  return {result.Status, DecodeUtf8(result.Body)};
}

}  // namespace

std::string LrclibUserAgent() { return "Tavio/" TAVIO_VERSION; }

// track_name and artist_name are always sent, even when empty; a known duration of 215 adds
// "&duration=215".
std::string LrclibGetAddress(std::string_view base, const LyricQuery& query) {
  std::string address =
      std::string(base) + "/api/get?track_name=" + Encoded(query.title) + "&artist_name=" + Encoded(query.artist);
  if (!query.album.empty()) address += "&album_name=" + Encoded(query.album);
  if (query.durationSeconds > 0) address += "&duration=" + std::to_string(query.durationSeconds);
  return address;
}

std::string LrclibRecordAddress(std::string_view base, std::int64_t id) {
  return std::string(base) + "/api/get/" + std::to_string(id);
}

// Title "Song" with artist "Band" searches for "Song Band"; with an empty title there is no
// leading space.
std::string LrclibSearchAddress(std::string_view base, std::string_view artist, std::string_view title) {
  std::string words(title);
  if (!artist.empty()) words += (words.empty() ? "" : " ") + std::string(artist);
  return std::string(base) + "/api/search?q=" + Encoded(words);
}

std::optional<LrclibTrack> ParseLrclibTrack(std::string_view answer) {
  const std::optional<Json> record = ParsedJson(answer);
  if (!record || !record->is_object()) return std::nullopt;
  return TrackOf(*record);
}

// Only objects count toward the cap, and the check comes before each push. Exactly
// kMaxLyricMatches objects pass, but one more gives nothing at all rather than a cut-down list.
std::optional<std::vector<LrclibTrack>> ParseLrclibTrackList(std::string_view answer) {
  const std::optional<Json> list = ParsedJson(answer);
  if (!list || !list->is_array()) return std::nullopt;
  std::vector<LrclibTrack> tracks;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    if (tracks.size() == kMaxLyricMatches) return std::nullopt;
    tracks.push_back(TrackOf(item));
  }
  return tracks;
}

// A 404 gives NotFound. Any other non-200 status, including 0 for no answer, keeps the reply's
// default of Failed.
LrclibReply LookUpLrclib(const HttpClient& client, std::string_view address) {
  const LrclibAnswer answer = AskLrclib(client, address);
  if (answer.status == 404) return {LrclibOutcome::NotFound};
  if (answer.status != 200) return {};
  std::optional<LrclibTrack> track = ParseLrclibTrack(answer.text);
  if (!track) return {};
  return {LrclibOutcome::Found, *std::move(track)};
}

std::vector<LyricMatch> SearchLrclib(const HttpClient& client, std::string_view base, std::string_view artist,
                                     std::string_view title) {
  const LrclibAnswer answer = AskLrclib(client, LrclibSearchAddress(base, artist, title));
  if (answer.status != 200) return {};
  std::vector<LyricMatch> matches;
  for (const LrclibTrack& track : ParseLrclibTrackList(answer.text).value_or(std::vector<LrclibTrack>())) {
    // A record without a usable number cannot be looked up again, and one with neither synced nor
    // plain lyrics has nothing to show, so both are skipped.
    if (track.Id == 0 || track.BestLyrics().empty()) continue;
    matches.push_back({track.Artist, track.Title, LrclibRecordAddress(base, track.Id), LyricSource::Lrclib});
  }
  return matches;
}

}  // namespace tavio
