#pragma once
// Mouse pointers made from cursor resources of the resource pack.

#include <QCursor>

#include <optional>
#include <string_view>

namespace tavio {

// The pointer drawn by a .cur file, with the file's hotspot; nothing when the
// bytes do not decode.
std::optional<QCursor> CursorFromResource(std::string_view curBytes);

}  // namespace tavio
