#include "lyrics/Lrclib.h"

#include "base/JsonReader.h"
#include "net/WebText.h"

namespace tavio {
namespace {

// Record numbers are positive whole numbers a double holds exactly.
constexpr double kLargestRecordNumber = 9007199254740992.0;  // 2^53

std::string Encoded(std::string_view text) { return PercentEncode(text, true, true); }

std::int64_t RecordNumber(const JsonValue* value) {
  if (value == nullptr || value->kind != JsonValue::Kind::Number) return 0;
  const double number = value->number;
  if (!(number >= 1 && number <= kLargestRecordNumber)) return 0;
  const auto id = static_cast<std::int64_t>(number);
  return static_cast<double>(id) == number ? id : 0;
}

LrclibTrack TrackOf(const JsonValue& record) {
  LrclibTrack track;
  track.Id = RecordNumber(record.Find("id"));
  track.Title = record.StringAt("trackName");
  track.Artist = record.StringAt("artistName");
  track.Album = record.StringAt("albumName");
  if (const JsonValue* duration = record.Find("duration"); duration && duration->kind == JsonValue::Kind::Number) {
    track.DurationSeconds = duration->number;
  }
  if (const JsonValue* flag = record.Find("instrumental"); flag && flag->kind == JsonValue::Kind::Boolean) {
    track.Instrumental = flag->boolean;
  }
  track.PlainLyrics = record.StringAt("plainLyrics");
  track.SyncedLyrics = record.StringAt("syncedLyrics");
  return track;
}

struct LrclibAnswer {
  int status = 0;  // 0 when no complete answer arrived
  std::string text;
};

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

std::string LrclibSearchAddress(std::string_view base, std::string_view artist, std::string_view title) {
  std::string words(title);
  if (!artist.empty()) words += (words.empty() ? "" : " ") + std::string(artist);
  return std::string(base) + "/api/search?q=" + Encoded(words);
}

std::optional<LrclibTrack> ParseLrclibTrack(std::string_view answer) {
  const std::optional<JsonValue> record = ParseJson(answer);
  if (!record || record->kind != JsonValue::Kind::Object) return std::nullopt;
  return TrackOf(*record);
}

std::optional<std::vector<LrclibTrack>> ParseLrclibTrackList(std::string_view answer) {
  const std::optional<JsonValue> list = ParseJson(answer);
  if (!list || list->kind != JsonValue::Kind::Array) return std::nullopt;
  std::vector<LrclibTrack> tracks;
  for (const JsonValue& item : list->items) {
    if (item.kind != JsonValue::Kind::Object) continue;
    if (tracks.size() == kMaxLyricMatches) return std::nullopt;
    tracks.push_back(TrackOf(item));
  }
  return tracks;
}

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
    if (track.Id == 0 || track.BestLyrics().empty()) continue;
    matches.push_back({track.Artist, track.Title, LrclibRecordAddress(base, track.Id), LyricSource::Lrclib});
  }
  return matches;
}

}  // namespace tavio
