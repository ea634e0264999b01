#pragma once
// Measures the play time of new online addresses on a worker, so adding an
// address never waits on the network. Their rows show "00:00" until the
// answer comes; then every row of that address still showing "00:00" gets
// the time and the online playlist is saved.

#include <list>
#include <string>
#include <vector>

#include "net/NetworkService.h"

namespace tavio {

class ConfigStore;
class PlaybackEngine;
class Playlist;

inline constexpr std::string_view kUnknownDuration = "00:00";

class OnlineDurations {
 public:
  // All must outlive this object; network is the one whose workers may call engine.
  OnlineDurations(PlaybackEngine& engine, NetworkService& network, Playlist& online, const ConfigStore& config);

  // Measures the addresses, one after the other, on one worker.
  void Measure(std::vector<std::string> addresses);
  bool Busy() const;

 private:
  using Times = std::vector<std::pair<std::string, std::string>>;  // address, time
  void Apply(const Times& times);

  PlaybackEngine& engine_;
  NetworkService& network_;
  Playlist& online_;
  const ConfigStore& config_;
  std::list<NetworkJob> jobs_;  // finished ones are dropped at the next Measure
};

}  // namespace tavio
