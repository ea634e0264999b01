// The web engine behind WebBrowser.
//
// Link clicks never navigate by themselves: they go to the owner, which
// decides. A link that asks for a new window (target="_blank"), once the
// user's input allows it, opens a page that only catches its first address and goes
// away. The user's presses of mouse buttons and keys on the view are reported,
// so the owner can tell what the user did from what the page's scripts do.

#include "app/webview/WebEngineBrowser.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "online/UserGestureGate.h"
#include "online/WebLinks.h"

namespace tavio {
namespace {

QString AddressText(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

// What the page's requests may do, shared by the page and the view: the
// owner's callbacks and the user's input that lets a new window through.
struct PageRules {
  WebBrowserCallbacks callbacks;
  UserGestureGate gestures;

  void NoteUserInput() {
    gestures.NoteUserInput(UserGestureGate::Clock::now());
    if (callbacks.userInput) callbacks.userInput();
  }
};

// Catches the address a new-window link would open, hands it on and goes.
class NewWindowCatcher final : public QWebEnginePage {
 public:
  NewWindowCatcher(QObject* parent, std::shared_ptr<PageRules> rules)
      : QWebEnginePage(parent), rules_(std::move(rules)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isMainFrame) {
      if (rules_->callbacks.linkRequested) rules_->callbacks.linkRequested(AddressText(url), true);
      deleteLater();
    }
    return false;
  }

 private:
  std::shared_ptr<PageRules> rules_;
};

// The engine's question before leaving a page that asks to be stayed on.
QString LeavePageQuestion() {
  return QCoreApplication::translate(
      "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

class GuardedPage final : public QWebEnginePage {
 public:
  GuardedPage(QObject* parent, std::shared_ptr<PageRules> rules) : QWebEnginePage(parent), rules_(std::move(rules)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // Frames inside a page (players, pictures) load as the page asks.
    if (!isMainFrame) return true;
    if (type == NavigationTypeLinkClicked) {
      if (rules_->callbacks.linkRequested) rules_->callbacks.linkRequested(AddressText(url), false);
      return false;
    }
    return IsSiteAddress(AddressText(url).toStdString(), rules_->callbacks.siteBase.toStdString());
  }

  // Each input of the user lets one new window through. One catcher at a
  // time: a page opening windows that never navigate leaves no more than one
  // behind.
  QWebEnginePage* createWindow(WebWindowType) override {
    if (!rules_->gestures.TakeGesture(UserGestureGate::Clock::now())) return nullptr;
    if (catcher_) catcher_->deleteLater();
    catcher_ = new NewWindowCatcher(this, rules_);
    return catcher_;
  }

  // No dialog of the page holds the player up; leaving is never refused.
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString& question) override { return question == LeavePageQuestion(); }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

 private:
  std::shared_ptr<PageRules> rules_;
  QPointer<NewWindowCatcher> catcher_;
};

// Reports the user's presses on the view. The engine takes input in child
// widgets it makes (and may remake), so each child is watched as it comes.
class UserInputWatcher final : public QObject {
 public:
  UserInputWatcher(QWidget& view, std::shared_ptr<PageRules> rules) : QObject(&view), rules_(std::move(rules)) {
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
        rules_->NoteUserInput();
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

  std::shared_ptr<PageRules> rules_;
};

class WebEngineBrowser final : public WebBrowser {
 public:
  WebEngineBrowser(QWidget& parent, const WebBrowserCallbacks& callbacks)
      : view_(new QWebEngineView(&parent)), rules_(std::make_shared<PageRules>(PageRules{callbacks, {}})) {
    view_->setPage(new GuardedPage(view_, rules_));
    new UserInputWatcher(*view_, rules_);  // owned by the view
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [loadFinished = callbacks.loadFinished](bool ok) {
      if (loadFinished) loadFinished(ok);
    });
  }

  QWidget& View() override { return *view_; }
  void Navigate(const QString& address) override { view_->load(QUrl(address)); }
  void Back() override { view_->back(); }
  QString Address() const override { return AddressText(view_->url()); }
  void RunScript(const QString& script) override {
    rules_->NoteUserInput();
    view_->page()->runJavaScript(script);
  }

 private:
  QWebEngineView* view_;  // owned by the parent widget, which outlives this
  std::shared_ptr<PageRules> rules_;
};

}  // namespace

std::unique_ptr<WebBrowser> CreateWebEngineBrowser(QWidget& parent, const WebBrowserCallbacks& callbacks) {
  return std::make_unique<WebEngineBrowser>(parent, callbacks);
}

}  // namespace tavio
