/*
 * Picks a diagonal cursor when the edges span both axes (the top-left and bottom-right corners
 * differ from the others), otherwise a one-axis one. No edges gives the vertical cursor.
 */
#include "ui/SizingCursor.h"

namespace tavio {

Qt::CursorShape SizingCursor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    const bool mainDiagonal = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
    return mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace tavio
