/*
 * Measures durations of online playlist addresses through a network job and writes the ones found
 * into rows still marked unknown, then saves the online playlist. Measure starts the job, whose
 * work calls AddressDurationText once per address. Apply receives the resulting address-and-time
 * pairs.
 */
#include "playlist/OnlineDurations.h"

#include <algorithm>

#include "config/ConfigStore.h"
#include "playback/DurationText.h"
#include "playback/PlaybackEngine.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStore.h"
#include "playlist/Playlist.h"

namespace tavio {

OnlineDurations::OnlineDurations(PlaybackEngine& engine, NetworkService& network, Playlist& online,
                                 const ConfigStore& config)
    : engine_(engine), network_(network), online_(online), config_(config) {}

bool OnlineDurations::Busy() const {
  return std::any_of(jobs_.begin(), jobs_.end(), [](const NetworkJob& job) { return job.Running(); });
}

void OnlineDurations::Measure(std::vector<std::string> addresses) {
  // Finished jobs are pruned only here, so jobs_ holds at most the running jobs plus the one about
  // to be added.
  jobs_.remove_if([](const NetworkJob& job) { return !job.Running(); });
  if (addresses.empty()) return;
  jobs_.push_back(network_.Start<Times>(
      "online durations",
      [&engine = engine_, addresses = std::move(addresses)](const HttpClient&) {
        Times times;
        for (const std::string& address : addresses) times.emplace_back(address, AddressDurationText(engine, address));
        return times;
      },
      [this](Times times) { Apply(times); }));
}

void OnlineDurations::Apply(const Times& times) {
  bool changed = false;
  for (const auto& [address, time] : times) {
    // An address whose duration could not be found leaves its rows as they are.
    if (time == kUnknownDuration) continue;
    // Rows are numbered from 1. Every row with this address and an unknown time is set, so
    // duplicate rows of one address all receive it.
    for (int row = 1; row <= online_.Count(); ++row) {
      const PlaylistEntry& entry = online_.At(row);
      if (entry.path == address && entry.time == kUnknownDuration) {
        online_.SetTime(row, time);
        changed = true;
      }
    }
  }
  // The playlist is written only when a row changed, to the online playlist file resolved in the
  // run directory.
  if (!changed) return;
  SavePlaylist(online_, config_.runDirectory().Resolve(kOnlinePlaylistFile).string());
}

}  // namespace tavio
