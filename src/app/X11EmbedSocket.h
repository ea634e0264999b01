#pragma once
// A native widget that another process's window puts itself into (X11, the
// XEmbed protocol: that window becomes a child of this one's and asks for the
// keyboard focus instead of taking it). The focus follows the user's clicks:
// a click in the embedded window asks for it and gets it, on the embedded
// window itself, so its keys reach it directly; a press anywhere else in this
// widget's top-level window takes it back for the player's own controls.

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace tavio {

class X11EmbedSocket final : public QWidget, public QAbstractNativeEventFilter {
 public:
  // Null where the windowing system is not X11.
  static std::unique_ptr<X11EmbedSocket> Create(QWidget& parent);
  X11EmbedSocket(QWidget& parent, xcb_connection_t& connection);
  ~X11EmbedSocket() override;

  // Told of the size the embedded window should take, at once and on each change.
  void OnResize(std::function<void(QSize)> resized);
  bool EmbeddedHasFocus() const { return embeddedHasFocus_; }

 protected:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void GiveFocusToEmbedded();
  void TakeFocusBack();

  xcb_connection_t& connection_;
  std::uint32_t xembedAtom_ = 0;
  bool embeddedHasFocus_ = false;
  std::function<void(QSize)> resized_;
};

}  // namespace tavio
