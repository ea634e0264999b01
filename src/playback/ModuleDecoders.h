#pragma once
// The player's decoders (Decoders.h): FFmpeg lives in the decoder module,
// loaded beside the program when first needed. The player loads it on a
// worker once its window is on screen; a stream opened before then waits for
// it. Without the module no stream opens, and the reason is printed once.

namespace tavio {

// Loads the decoder module unless it is loaded; blocks until it is (or
// failed to load).
void LoadDecoderModule();

}  // namespace tavio
