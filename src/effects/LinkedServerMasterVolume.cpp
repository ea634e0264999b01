// The master volume with the PulseAudio client linked in (see
// ServerMasterVolume.h). Nothing else may go in this file: the player
// replaces it.

#include "effects/PulseMasterVolume.h"
#include "effects/ServerMasterVolume.h"

namespace tavio {

std::unique_ptr<MasterVolume> OpenServerMasterVolume() { return std::make_unique<PulseMasterVolume>(); }

}  // namespace tavio
