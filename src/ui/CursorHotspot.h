#pragma once
// The hotspot of a Windows cursor file (.cur): the pixel of its picture that
// is the pointer's tip. Image decoders read the picture but drop the hotspot.

#include <optional>
#include <string_view>

namespace tavio {

struct CursorHotspot {
  int x = 0;
  int y = 0;
};

// The hotspot of the first cursor image, or nothing when the bytes are not a
// cursor file (an icon file, a truncated header).
std::optional<CursorHotspot> ReadCursorHotspot(std::string_view fileBytes);

}  // namespace tavio
