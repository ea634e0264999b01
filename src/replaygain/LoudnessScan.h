#pragma once
// Measuring whole files: each decoded by the player's own decoder at the
// file's own sample rate, as the player would play it (in stereo; a mono
// file measures as its one channel).

#include <memory>
#include <string>

#include "replaygain/LoudnessMeter.h"

namespace tavio {

struct FileMeasurement {
  std::unique_ptr<LoudnessMeter> meter;  // nothing when the file could not be measured
  double truePeak = 0;                   // of the file's own channels, linear
  std::string error;                     // why not, for a person to read
};

// Decodes the whole local file into a meter. Blocks for as long as decoding
// takes; reads nothing but the file and writes nothing.
FileMeasurement MeasureFile(const std::string& path);

}  // namespace tavio
