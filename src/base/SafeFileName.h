#pragma once
// Outside text as one component of a file name, so it cannot name a path.

#include <string>
#include <string_view>

namespace tavio {

// Outside text (a title, an artist, a dropped file's name) as the stem of one
// file name: "/" and "\" become "_", a NUL ends it, and it is cut at a
// character boundary so the name with a short extension stays within the 255
// bytes a file name may have.
std::string SafeFileNameStem(std::string_view text);

}  // namespace tavio
