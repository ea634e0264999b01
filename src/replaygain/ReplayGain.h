#pragma once
// The volume factor ReplayGain gives a file: its tags' gain for the chosen
// mode plus the pre-amplification, held down so that the tagged peak does not
// clip when clipping prevention is on.

#include "config/PlaybackSettings.h"
#include "tags/ReplayGainInfo.h"

namespace tavio {

// The linear factor the file's samples are multiplied by (1 for no change).
//  Off: 1.
//  Track: the track gain, else the album gain. Album: the album gain, else
//    the track gain. Either way preampTagged is added to the gain used.
//  A file with neither gain gets preampUntagged alone.
// With clipping prevention the factor is at most 1 / peak, the peak being
// the one that goes with the gain used, else the other one; a file without
// a peak is not limited.
float ReplayGainFactor(const ReplayGainInfo& info, const ReplayGainSettings& settings);

}  // namespace tavio
