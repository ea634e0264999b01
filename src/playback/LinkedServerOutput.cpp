// The sound server's output with the PulseAudio client linked in (see
// ServerOutput.h). Nothing else may go in this file: the player replaces it.

#include "playback/PulseOutput.h"
#include "playback/ServerOutput.h"

namespace tavio {

std::unique_ptr<AudioOutput> OpenServerOutput(int sampleRate) { return PulseOutput::Open(sampleRate); }

}  // namespace tavio
