#pragma once
// The embedded browser of the web music window, behind an interface so that
// the player never links the web engine: the engine runs in its own process,
// "tavio-web", started while the window is on screen (WebBrowserProcess), so
// closing the window gives all of the engine's memory back.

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
  // navigates itself. A new window is only asked for within a while after
  // the user's input on the page, once per input (UserGestureGate); without
  // it the request is dropped before anything is made for it.
  std::function<void(const QString& address, bool newWindow)> linkRequested;
  // The user pressed a mouse button or a key on the page.
  std::function<void()> userInput;
  std::function<void(bool ok)> loadFinished;
  // The browser cannot be had or stopped working, and why.
  std::function<void(const QString& reason)> unavailable;
  // A navigation the page starts by other means (a redirect, a form, a
  // script, history) is shown only for an address of this site (IsSiteAddress).
  QString siteBase;
};

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // The view, a child of the parent given at creation.
  virtual QWidget& View() = 0;
  virtual void Navigate(const QString& address) = 0;
  virtual void Back() = 0;
  // The address shown, or being loaded.
  virtual QString Address() const = 0;
  // Runs a script in the page as the user's action (tests click with it): it
  // counts as user input.
  virtual void RunScript(const QString& script) = 0;
};

// Makes the browser of a window (a child view of parent); null when none can be had.
using WebBrowserFactory = std::function<std::unique_ptr<WebBrowser>(QWidget& parent, const WebBrowserCallbacks&)>;

}  // namespace tavio
