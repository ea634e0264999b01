// The web engine behind WebBrowser, built as the loadable module
// "tavio-webview" so that the player links none of it.
//
// Link clicks never navigate by themselves: they go to the owner, which
// decides. A link that asks for a new window (target="_blank"), once the
// owner allows it, opens a page that only catches its first address and goes
// away. The user's presses of mouse buttons and keys on the view are reported,
// so the owner can tell what the user did from what the page's scripts do.

#include <QChildEvent>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/WebBrowser.h"

// Qt's own setter of the application-wide shared context (exported by QtGui,
// declared only in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tavio {
namespace {

QString AddressText(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

// The web engine draws through an OpenGL context shared with the rest of the
// application. Qt makes that context when the application object is built
// with Qt::AA_ShareOpenGLContexts, but doing so at start-up loads the GL
// drivers into every run of the player (about 60 MB). The first browser makes
// it here instead, as the application object would have.
void EnsureSharedOpenGLContext() {
  if (QOpenGLContext::globalShareContext()) return;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  auto* context = new QOpenGLContext(QCoreApplication::instance());  // lives as long as the application
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
}

// Catches the address a new-window link would open, hands it on and goes.
class NewWindowCatcher final : public QWebEnginePage {
 public:
  NewWindowCatcher(QObject* parent, WebBrowserCallbacks callbacks)
      : QWebEnginePage(parent), callbacks_(std::move(callbacks)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isMainFrame) {
      if (callbacks_.linkRequested) callbacks_.linkRequested(AddressText(url), true);
      deleteLater();
    }
    return false;
  }

 private:
  WebBrowserCallbacks callbacks_;
};

// The engine's question before leaving a page that asks to be stayed on.
QString LeavePageQuestion() {
  return QCoreApplication::translate(
      "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

class GuardedPage final : public QWebEnginePage {
 public:
  GuardedPage(QObject* parent, WebBrowserCallbacks callbacks)
      : QWebEnginePage(parent), callbacks_(std::move(callbacks)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // Frames inside a page (players, pictures) load as the page asks.
    if (!isMainFrame) return true;
    if (type == NavigationTypeLinkClicked) {
      if (callbacks_.linkRequested) callbacks_.linkRequested(AddressText(url), false);
      return false;
    }
    return callbacks_.mayShow && callbacks_.mayShow(AddressText(url));
  }

  // One catcher at a time: a page opening windows that never navigate leaves
  // no more than one behind.
  QWebEnginePage* createWindow(WebWindowType) override {
    if (!callbacks_.mayOpenWindow || !callbacks_.mayOpenWindow()) return nullptr;
    if (catcher_) catcher_->deleteLater();
    catcher_ = new NewWindowCatcher(this, callbacks_);
    return catcher_;
  }

  // No dialog of the page holds the player up; leaving is never refused.
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString& question) override { return question == LeavePageQuestion(); }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

 private:
  WebBrowserCallbacks callbacks_;
  QPointer<NewWindowCatcher> catcher_;
};

// Reports the user's presses on the view. The engine takes input in child
// widgets it makes (and may remake), so each child is watched as it comes.
class UserInputWatcher final : public QObject {
 public:
  UserInputWatcher(QWidget& view, std::function<void()> userInput) : QObject(&view), userInput_(std::move(userInput)) {
    Watch(view);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        Watch(*static_cast<QChildEvent*>(event)->child());
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::TouchBegin:
        if (userInput_) userInput_();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Watch(QObject& object) {
    if (&object == this) return;
    object.installEventFilter(this);
    for (QObject* child : object.children()) Watch(*child);
  }

  std::function<void()> userInput_;
};

class WebEngineBrowser final : public WebBrowser {
 public:
  WebEngineBrowser(QWidget* parent, const WebBrowserCallbacks& callbacks)
      : view_((EnsureSharedOpenGLContext(), new QWebEngineView(parent))), userInput_(callbacks.userInput) {
    view_->setPage(new GuardedPage(view_, callbacks));
    new UserInputWatcher(*view_, callbacks.userInput);  // owned by the view
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [loadFinished = callbacks.loadFinished](bool ok) {
      if (loadFinished) loadFinished(ok);
    });
  }

  QWidget& View() override { return *view_; }
  void Navigate(const QString& address) override { view_->load(QUrl(address)); }
  void Back() override { view_->back(); }
  QString Address() const override { return AddressText(view_->url()); }
  void RunScript(const QString& script) override {
    if (userInput_) userInput_();
    view_->page()->runJavaScript(script);
  }

 private:
  QWebEngineView* view_;  // owned by the parent widget, which outlives this
  std::function<void()> userInput_;
};

}  // namespace
}  // namespace tavio

extern "C" __attribute__((visibility("default"))) void TavioCreateWebBrowser(
    QWidget* parent, const tavio::WebBrowserCallbacks* callbacks, std::unique_ptr<tavio::WebBrowser>* created) {
  *created = std::make_unique<tavio::WebEngineBrowser>(parent, *callbacks);
}
