#pragma once
// The thin frame shared by buttons and bordered pictures: a grey border and,
// when focused, an inner border in the focus colour.

#include <QRectF>

class QPainter;

namespace tavio {

void DrawControlFrame(QPainter& painter, const QRectF& rect, bool focused);

}  // namespace tavio
