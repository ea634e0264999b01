/*
 * Combines the lyrics server and LRCLIB behind a time-limited client built once per call, so every
 * request of that call shares the same limits. The search window's list gets the server's matches
 * followed by LRCLIB's. A single match is fetched in the way its Source names. The automatic fetch
 * tries the server's exact match before LRCLIB's synced lyrics, and when both fail it joins their
 * failure clauses.
 */
#include "lyrics/LyricSources.h"

#include "lyrics/Lrclib.h"

namespace tavio {
namespace {

// The lyrics server's part of the automatic fetch; the failure clause when it
// gives nothing.
FoundLyrics FromLyricsServer(const HttpClient& client, const std::string& base, const LyricQuery& query) {
  const std::vector<LyricMatch> matches = SearchLyrics(client, base, query.artist, query.title);
  const LyricMatch* match = FindExactMatch(matches, query.artist, query.title);
  // The clause tells an empty list apart from a list with no exactly matching entry.
  if (match == nullptr) return {{}, matches.empty() ? "lyrics server: no matches" : "lyrics server: no exact match"};
  std::string text = FetchLyrics(client, *match);
  if (text.empty()) return {{}, "lyrics server: the match's lyrics could not be fetched"};
  return {std::move(text), {}};
}

FoundLyrics FromLrclib(const HttpClient& client, const std::string& base, const LyricQuery& query) {
  LrclibReply reply = LookUpLrclib(client, LrclibGetAddress(base, query));
  switch (reply.outcome) {
    case LrclibOutcome::NotFound:
      return {{}, "LRCLIB: not found"};
    case LrclibOutcome::Failed:
      return {{}, "LRCLIB: no usable answer"};
    case LrclibOutcome::Found:
      break;
  }
  // A found track with only plain lyrics still fails here, while FetchMatchLyrics would accept it
  // through BestLyrics.
  if (reply.track.SyncedLyrics.empty()) return {{}, "LRCLIB: no synced lyrics"};
  return {std::move(reply.track.SyncedLyrics), {}};
}

}  // namespace

std::vector<LyricMatch> SearchLyricSources(const HttpClient& client, const LyricServices& services,
                                           std::string_view artist, std::string_view title, HttpTimeLimits limits) {
  const TimeLimitedHttpClient limited(client, limits);
  std::vector<LyricMatch> matches = SearchLyrics(limited, services.lyricsServer, artist, title);
  std::vector<LyricMatch> more = SearchLrclib(limited, services.lrclib, artist, title);
  // The LRCLIB matches are moved onto the end, which gives the order the window's list shows.
  matches.insert(matches.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return matches;
}

std::string FetchMatchLyrics(const HttpClient& client, const LyricMatch& match, HttpTimeLimits limits) {
  const TimeLimitedHttpClient limited(client, limits);
  // Any other source is looked up on LRCLIB, with its download address used as the lookup address.
  if (match.Source == LyricSource::LyricsServer) return FetchLyrics(limited, match);
  LrclibReply reply = LookUpLrclib(limited, match.DownloadAddress);
  return reply.outcome == LrclibOutcome::Found ? reply.track.BestLyrics() : std::string();
}

FoundLyrics FindSongLyrics(const HttpClient& client, const LyricServices& services, const LyricQuery& query,
                           HttpTimeLimits limits) {
  const TimeLimitedHttpClient limited(client, limits);
  FoundLyrics fromServer = FromLyricsServer(limited, services.lyricsServer, query);
  if (!fromServer.text.empty()) return fromServer;
  FoundLyrics fromLrclib = FromLrclib(limited, services.lrclib, query);
  if (!fromLrclib.text.empty()) return fromLrclib;
  // For example, "lyrics server: no matches; LRCLIB: not found".
  return {{}, fromServer.failure + "; " + fromLrclib.failure};
}

}  // namespace tavio
