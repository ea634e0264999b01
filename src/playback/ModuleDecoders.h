#pragma once
// The player's decoders (Decoders.h): FFmpeg lives in the decoder module,
// loaded beside the program when first needed. The player starts loading it
// once its window is on screen; a stream opened before then waits for it.
// Without the module no stream opens, and the reason is printed once.

#include <thread>

namespace tavio {

// Loads the decoder module on a thread of its own, which ends once it is
// loaded (or failed to load).
std::jthread LoadDecoderModuleInBackground();

}  // namespace tavio
