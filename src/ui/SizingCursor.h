#pragma once
// The pointer shape over a window's sizing border, shared by the main
// window's host and the dialog frame.

#include <Qt>

namespace tavio {

Qt::CursorShape SizingCursor(Qt::Edges edges);

}  // namespace tavio
