// The web engine behind WebBrowser, built as the loadable module
// "tavio-webview" so that the player links none of it.
//
// Link clicks never navigate by themselves: they go to the owner, which
// decides. A link that asks for a new window (target="_blank") opens a page
// that only catches its first address and goes away.

#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/WebBrowser.h"

namespace tavio {
namespace {

QString AddressText(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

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
  WebEngineBrowser(QWidget* parent, const WebBrowserCallbacks& callbacks) : view_(new QWebEngineView(parent)) {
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
