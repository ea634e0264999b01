#pragma once
// The background decoration both message boxes lay over their frame: white
// gradients down the top, middle and bottom bands and a white line above
// the button row.

#include <QSize>

class QPainter;

namespace tavio {

void PaintBoxDecoration(QPainter& painter, QSize size);

}  // namespace tavio
