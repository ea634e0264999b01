#pragma once
// The player's TagLib reader (TagLibReader.h) lives in the tags module,
// loaded beside the program when first needed; the player loads it on a
// worker once its window is on screen. Without the module the formats it
// reads show as files whose tags could not be read, and the reason is
// printed once.

namespace tavio {

// Loads the tags module unless it is loaded; blocks until it is (or failed
// to load).
void LoadTagLibModule();

}  // namespace tavio
