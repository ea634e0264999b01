#pragma once
// Shared pieces of the toolkit tests: the application object, a host window
// driven with synthetic Qt events, and a plain element that fills itself with
// one colour and records the messages it handled.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ui/FontSubstitutes.h"
#include "ui/LayeredHost.h"
#include "ui/UiElement.h"

namespace tavio::test {

inline void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "tavio_ui_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own exit handlers expect the application to outlive them.
  new QApplication(argc, argv);
  InstallFontSubstitutes();
}

// One line per event, shared by elements and owners so tests can check order.
using EventLog = std::vector<std::string>;

class SwatchElement : public UiElement {
 public:
  SwatchElement(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}

  int Create(LayeredHost& host, QRectF bounds, QColor color, int kind = kButtonKind, bool focusable = true) {
    color_ = color;
    const int id = Register(host, kind, bounds, true, false, focusable, 255,
                            [this](const HostEvent& e) {
                              log_.push_back("owner " + std::to_string(e.message) + " " + name_ + " id " +
                                             std::to_string(e.argument));
                              return 0;
                            },
                            std::nullopt, 0);
    Repaint(false);
    return id;
  }
  void SetColor(QColor color) {
    color_ = color;
    Repaint(true);
  }
  void Repaint(bool present) override {
    if (!IsRegistered()) return;
    Surface().fill(color_);
    if (present) Present();
  }

 protected:
  bool HandleMessage(const UiMessage& message) override {
    log_.push_back(name_ + " " + std::to_string(message.message));
    return true;
  }

 private:
  EventLog& log_;
  std::string name_;
  QColor color_;
};

// A 371 × 688 window with a host attached; events go through the window like real input.
class HostWindow {
 public:
  explicit HostWindow(HostOptions options = {}, QSize size = {371, 688}) {
    window_->resize(size);
    host_->Attach(*window_, std::move(options));
  }
  QWidget& window() { return *window_; }
  LayeredHost& host() { return *host_; }
  QImage composed() const { return host_->Composition(); }
  QRgb pixel(int x, int y) const {
    const QImage& image = host_->Composition();
    const qreal dpr = image.devicePixelRatio();
    return image.pixel(int(x * dpr), int(y * dpr));
  }

  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, window_->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &event);
  }
  void move(QPoint pos) { mouse(QEvent::MouseMove, pos); }
  void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, pos, button); }
  void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, pos, button); }
  void click(QPoint pos) {
    move(pos);
    press(pos);
    release(pos);
  }
  void doubleClick(QPoint pos) {
    click(pos);
    mouse(QEvent::MouseButtonDblClick, pos);
    release(pos);
  }
  void wheel(QPoint pos, int delta) {
    QWheelEvent event(pos, window_->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window_.get(), &event);
  }
  void key(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &event);
  }
  void leave() {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(window_.get(), &event);
  }

 private:
  // The host goes first (members die in reverse order) and unregisters its elements.
  std::unique_ptr<QWidget> window_ = (EnsureApplication(), std::make_unique<QWidget>());
  std::unique_ptr<LayeredHost> host_ = std::make_unique<LayeredHost>();
};

}  // namespace tavio::test
