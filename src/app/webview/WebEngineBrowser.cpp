// The web engine behind WebBrowser, built as the loadable module
// "tavio-webview" so that the player links none of it.
//
// Link clicks never navigate by themselves: they go to the owner, which
// decides. A link that asks for a new window (target="_blank") opens a page
// that only catches its first address and goes away.

#include <QCoreApplication>
#include <QOpenGLContext>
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
      if (callbacks_.linkRequested) callbacks_.linkRequested(AddressText(url));
      deleteLater();
    }
    return false;
  }

 private:
  WebBrowserCallbacks callbacks_;
};

class GuardedPage final : public QWebEnginePage {
 public:
  GuardedPage(QObject* parent, WebBrowserCallbacks callbacks)
      : QWebEnginePage(parent), callbacks_(std::move(callbacks)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // Frames inside a page (players, pictures) load as the page asks.
    if (!isMainFrame) return true;
    if (type == NavigationTypeLinkClicked) {
      if (callbacks_.linkRequested) callbacks_.linkRequested(AddressText(url));
      return false;
    }
    return callbacks_.mayShow && callbacks_.mayShow(AddressText(url));
  }

  QWebEnginePage* createWindow(WebWindowType) override { return new NewWindowCatcher(this, callbacks_); }

 private:
  WebBrowserCallbacks callbacks_;
};

class WebEngineBrowser final : public WebBrowser {
 public:
  WebEngineBrowser(QWidget* parent, const WebBrowserCallbacks& callbacks)
      : view_((EnsureSharedOpenGLContext(), new QWebEngineView(parent))) {
    view_->setPage(new GuardedPage(view_, callbacks));
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [loadFinished = callbacks.loadFinished](bool ok) {
      if (loadFinished) loadFinished(ok);
    });
  }

  QWidget& View() override { return *view_; }
  void Navigate(const QString& address) override { view_->load(QUrl(address)); }
  void Back() override { view_->back(); }
  QString Address() const override { return AddressText(view_->url()); }
  void RunScript(const QString& script) override { view_->page()->runJavaScript(script); }

 private:
  QWebEngineView* view_;  // owned by the parent widget, which outlives this
};

}  // namespace
}  // namespace tavio

extern "C" __attribute__((visibility("default"))) void TavioCreateWebBrowser(
    QWidget* parent, const tavio::WebBrowserCallbacks* callbacks, std::unique_ptr<tavio::WebBrowser>* created) {
  *created = std::make_unique<tavio::WebEngineBrowser>(parent, *callbacks);
}
