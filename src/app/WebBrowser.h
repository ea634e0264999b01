#pragma once
// The embedded browser of the web music window, behind an interface so that
// the player never links the web engine: the engine lives in the module
// "tavio-webview", loaded the first time the window is shown
// (WebBrowserModule). The module holds nothing of Tavio but this header.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace tavio {

// The page's own dialogs (alert, confirm, prompt, and the question before
// leaving a page) are never shown: an alert is ignored, a confirm or prompt is
// answered as cancelled, and leaving a page is always allowed.
struct WebBrowserCallbacks {
  // The page opens a link: a click or a script, in the page or in a new
  // window (newWindow). The browser does not follow it: the owner decides and
  // navigates itself.
  std::function<void(const QString& address, bool newWindow)> linkRequested;
  // Whether the page may open a new window now; refused, the request is
  // dropped before anything is made for it.
  std::function<bool()> mayOpenWindow;
  // The user pressed a mouse button or a key on the page.
  std::function<void()> userInput;
  // Whether a navigation the page starts by other means (a redirect, a
  // form, a script, history) may be shown.
  std::function<bool(const QString& address)> mayShow;
  std::function<void(bool ok)> loadFinished;
  // No browser can be had, and why (told by the loader, never by the module).
  std::function<void(const QString& reason)> unavailable;
};

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // The view, a child of the parent given at creation.
  virtual QWidget& View() = 0;
  virtual void Navigate(const QString& address) = 0;
  virtual void Back() = 0;
  virtual QString Address() const = 0;
  // Runs a script in the page as the user's action (tests click with it): it
  // counts as user input.
  virtual void RunScript(const QString& script) = 0;
};

// Makes the browser of a window (a child view of parent); null when none can be had.
using WebBrowserFactory = std::function<std::unique_ptr<WebBrowser>(QWidget& parent, const WebBrowserCallbacks&)>;

// The module's one exported function, looked up by kCreateWebBrowserSymbol.
using CreateWebBrowserFunction = void (*)(QWidget* parent, const WebBrowserCallbacks* callbacks,
                                          std::unique_ptr<WebBrowser>* created);
inline constexpr char kCreateWebBrowserSymbol[] = "TavioCreateWebBrowser";

}  // namespace tavio
