// tavio-tool replaygain FILE...: measures each file's loudness and true peak
// and prints the ReplayGain 2.0 values that follow, then those of all the
// files together as one album. Writes nothing to the files.
//
// One tab-separated line per file: gain, peak, integrated loudness, path:
//   -6.54 dB<TAB>0.988123<TAB>-11.46 LUFS<TAB>song.flac
// then the album line, whose first field says so:
//   album<TAB>-5.10 dB<TAB>1.002300<TAB>-12.90 LUFS
// Sound below the measuring gate (silence) shows "n/a" as its gain and
// "-inf LUFS". A file that cannot be measured gets a line on stderr, the
// others are measured all the same, and the exit status is 1.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/DecimalText.h"
#include "replaygain/LoudnessScan.h"
#include "tags/ReplayGainText.h"
#include "tool/Command.h"
#include "tool/ToolFiles.h"

namespace tavio::tool {

namespace {
int RunReplayGain(Args args);
}  // namespace

extern const Command kReplayGainCommand{"replaygain", "FILE...", RunReplayGain};

namespace {

std::string Values(std::optional<double> loudness, double peak) {
  const std::string gain = loudness ? FormatReplayGainDecibels(ReplayGainOfLoudness(*loudness)) : "n/a";
  const std::string lufs = loudness ? FixedDecimal(*loudness, 2) : "-inf";
  return gain + "\t" + FormatReplayGainPeak(peak) + "\t" + lufs + " LUFS";
}

int RunReplayGain(Args args) {
  if (args.empty()) return UsageError(kReplayGainCommand);
  std::vector<std::unique_ptr<LoudnessMeter>> meters;
  double albumPeak = 0;
  int status = 0;
  for (std::string_view path : args) {
    FileMeasurement measured = MeasureFile(std::string(path));
    if (!measured.meter) {
      status = Fail(std::string(path) + ": " + measured.error);
      continue;
    }
    const std::string line =
        Values(measured.meter->Loudness(), measured.truePeak) + "\t" + std::string(path) + "\n";
    if (!WriteStandardOutput(line)) return 1;
    albumPeak = std::max(albumPeak, measured.truePeak);
    meters.push_back(std::move(measured.meter));
  }
  if (meters.empty()) return status;
  std::vector<const LoudnessMeter*> album;
  for (const auto& meter : meters) album.push_back(meter.get());
  if (!WriteStandardOutput("album\t" + Values(AlbumLoudness(album), albumPeak) + "\n")) return 1;
  return status;
}

}  // namespace

}  // namespace tavio::tool
