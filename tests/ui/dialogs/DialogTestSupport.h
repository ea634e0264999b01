#pragma once
// Shared pieces of the dialog tests: synthetic pointer and key input for any widget, and acting
// on a modal box from inside its own event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "../UiTestSupport.h"

namespace tavio::test {

inline void SendMouse(QWidget& widget, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::NoButton
                                    : Qt::MouseButtons(button);
  QMouseEvent event(type, pos, widget.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                    modifiers);
  QCoreApplication::sendEvent(&widget, &event);
}

inline void Click(QWidget& widget, QPointF pos) {
  SendMouse(widget, QEvent::MouseMove, pos);
  SendMouse(widget, QEvent::MouseButtonPress, pos);
  SendMouse(widget, QEvent::MouseButtonRelease, pos);
}

inline void SendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(&widget, &event);
}

// Runs every posted event (queued closes, deferred deletes).
inline void Drain() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Once the box's loop runs, calls act with the visible top-level window of that
// object name. A box that never shows up, or one act leaves open, is closed
// after a few seconds so a failing test cannot hang.
inline void WhenOpen(const QString& objectName, std::function<void(QWidget&)> act) {
  const auto find = [objectName]() -> QWidget* {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == objectName && widget->isVisible()) return widget;
    }
    return nullptr;
  };
  QTimer::singleShot(0, [find, act] {
    if (QWidget* box = find()) {
      act(*box);
    } else {
      ADD_FAILURE() << "the box did not open";
    }
  });
  QTimer::singleShot(5000, [find] {
    if (QWidget* box = find()) {
      ADD_FAILURE() << "the box was left open";
      box->hide();
    }
  });
}

inline QString ScreenshotPath(const QString& name) {
  QDir().mkpath(QStringLiteral(TAVIO_SCREENSHOT_DIR));
  return QStringLiteral(TAVIO_SCREENSHOT_DIR "/") + name;
}

}  // namespace tavio::test
