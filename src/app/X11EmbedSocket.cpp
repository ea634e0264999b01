#include "app/X11EmbedSocket.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavio {
namespace {

// The XEmbed message by which the embedded window asks for the keyboard focus.
constexpr std::uint32_t kXEmbedRequestFocus = 3;

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t& connection, const char* name) {
  const XcbReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(&connection, xcb_intern_atom(&connection, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::unique_ptr<X11EmbedSocket> X11EmbedSocket::Create(QWidget& parent) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return nullptr;
  return std::make_unique<X11EmbedSocket>(parent, *x11->connection());
}

X11EmbedSocket::X11EmbedSocket(QWidget& parent, xcb_connection_t& connection)
    : QWidget(&parent), connection_(connection), xembedAtom_(InternAtom(connection, "_XEMBED")) {
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setFocusPolicy(Qt::NoFocus);  // the player's own keys stay with the player's widgets
  winId();
  QCoreApplication::instance()->installNativeEventFilter(this);
  window()->installEventFilter(this);
}

X11EmbedSocket::~X11EmbedSocket() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  window()->removeEventFilter(this);
}

void X11EmbedSocket::OnResize(std::function<void(QSize)> resized) {
  resized_ = std::move(resized);
  if (resized_) resized_(size());
}

void X11EmbedSocket::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (resized_) resized_(size());
}

bool X11EmbedSocket::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || xembedAtom_ == XCB_ATOM_NONE) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->window != winId() || client->type != xembedAtom_ || client->format != 32) return false;
  if (client->data.data32[1] == kXEmbedRequestFocus) GiveFocusToEmbedded();
  return true;
}

// The press reaches the player before its controls act on it, so the keys
// that follow already come here.
bool X11EmbedSocket::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::MouseButtonPress && embeddedHasFocus_) TakeFocusBack();
  return false;
}

// The focus goes to the embedded window itself rather than staying with the
// player to be passed on: its keys then reach it however the pointer moves,
// and its input methods see a focused window. The request answers the
// user's click, so it takes effect now (CurrentTime) whatever the other
// process's clock said.
void X11EmbedSocket::GiveFocusToEmbedded() {
  const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(&connection_, xcb_query_tree(&connection_, winId()), nullptr),
                                              &std::free);
  if (!tree || xcb_query_tree_children_length(tree.get()) == 0) return;
  const xcb_window_t embedded = xcb_query_tree_children(tree.get())[xcb_query_tree_children_length(tree.get()) - 1];
  xcb_set_input_focus(&connection_, XCB_INPUT_FOCUS_PARENT, embedded, XCB_CURRENT_TIME);
  xcb_flush(&connection_);
  embeddedHasFocus_ = true;
}

void X11EmbedSocket::TakeFocusBack() {
  embeddedHasFocus_ = false;
  xcb_set_input_focus(&connection_, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window()->winId()),
                      XCB_CURRENT_TIME);
  xcb_flush(&connection_);
}

}  // namespace tavio
