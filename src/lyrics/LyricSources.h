#pragma once
// Lyrics from every source the player knows, in its order: the configured
// lyrics server first, then the open lyrics database (Lrclib.h). Each
// request gives up within the time limits given, so an unreachable first
// source delays the second by at most one limit. Blocking: call from workers.

#include <string>
#include <string_view>
#include <vector>

#include "lyrics/LyricQuery.h"
#include "lyrics/LyricSearch.h"
#include "net/HttpClient.h"
#include "net/TimeLimitedHttpClient.h"

namespace tavio {

// The sources' base addresses, as ServiceAddress gives them.
struct LyricServices {
  std::string lyricsServer;
  std::string lrclib;
};

// The lyrics server's matches, then the database's.
std::vector<LyricMatch> SearchLyricSources(const HttpClient& client, const LyricServices& services,
                                           std::string_view artist, std::string_view title, HttpTimeLimits limits = {});

// The lyrics of one match from either source (the database's synced lyrics,
// else its plain ones); empty when they cannot be fetched.
std::string FetchMatchLyrics(const HttpClient& client, const LyricMatch& match, HttpTimeLimits limits = {});

struct FoundLyrics {
  std::string text;     // LRC text as UTF-8; empty when nothing was found
  std::string failure;  // why nothing was found, one clause per source
};

// The automatic fetch: the lyrics server's exact match (FindExactMatch), else
// the database's exact lookup when it has synced lyrics. Plain lyrics are
// not taken: the search window offers them.
FoundLyrics FindSongLyrics(const HttpClient& client, const LyricServices& services, const LyricQuery& query,
                           HttpTimeLimits limits = {});

}  // namespace tavio
