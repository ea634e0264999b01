#pragma once
// The web music window: the site of "音乐网站" in an embedded browser, with
// the follow switch "跟随窗口", a back button, a search box and its button,
// on the player's drawn frame (750 x 688; icon, title, close). Its close
// button only hides it.
//
// Follow mode glues the window to the main window's right edge, overlapping
// it by 10 pixels, at its top and with its height; the window follows the
// main window's move and resize events, and a drag of the glued window
// moves the main window along. The switch stores "跟随窗口" at once.
//
// Links the page opens and the user's input on it go to the owner (see
// WebBrowser); the window itself only shows addresses of the site. The
// browser runs only while the window is on screen: hiding the window ends
// it, and showing it again opens the page it showed last.

#include <QByteArray>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/WebBrowser.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/FrameTextInput.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {

class ConfigStore;
class ResourcePack;

struct WebMusicContext {
  ConfigStore& config;
  const ResourcePack& resources;
  QWidget& mainWindow;  // outlives the window
  WebBrowserFactory createBrowser;
  // The page opened a link (OnLinkRequest), and the user's input on the
  // page (see WebBrowserCallbacks).
  std::function<void(const QString& address, bool newWindow)> linkRequested;
  std::function<void()> userInput;
};

class WebMusicWindow : public QWidget {
 public:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 688;
  static constexpr int kOverlap = 10;

  // Builds the window hidden; its browser opens at the site's start page.
  // followMode is the value start-up read from "跟随窗口".
  WebMusicWindow(WebMusicContext context, QByteArray picture, bool followMode);
  ~WebMusicWindow() override;

  // The window is on screen only together with the main window: shown
  // while the main window is hidden (in the tray), it waits for it; hidden
  // with the main window, it comes back with it.
  void ShowWithMainWindow();
  void HideFromPage();
  // On screen, or waiting to be shown with the main window.
  bool Wanted() const { return isVisible() || awaitsMainWindow_; }

  bool FollowMode() const { return followMode_; }
  // The follow switch: turns follow mode over and stores it.
  void ToggleFollowMode();
  // The back button and the search button.
  void GoBack();
  void SearchSite();
  // Left = main left + main width - 10, top = main top, height = main height.
  void GlueToMainWindow();
  // Shows an address of the site in the browser; any other address is refused.
  bool ShowSitePage(const QString& address);
  // Null while the window is hidden, and when no browser can be had: the
  // window then says why in the browser's place, as it does when the browser
  // stops working.
  WebBrowser* Browser() const { return browser_.get(); }
  const QLabel* BrowserFailureNote() const { return failureNote_.get(); }
  QString SiteBase() const;

  FrameCheckBox& FollowSwitch() { return followSwitch_; }
  FrameCheckBox& BackButton() { return backButton_; }
  FrameTextInput& SearchInput() { return searchInput_; }
  FrameImageButton& SearchButton() { return searchButton_; }
  SkinFrame& Frame() { return frame_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void OpenBrowser();
  void CloseBrowser();
  void OnFrameEvent(const FrameEvent& event);
  QRect BrowserPlace() const;
  void LayOutBrowser();
  void ShowBrowserFailure();

  WebMusicContext context_;
  bool followMode_;
  bool awaitsMainWindow_ = false;
  SkinFrame frame_;
  FrameCheckBox followSwitch_;
  FrameCheckBox backButton_;
  FrameTextInput searchInput_;
  FrameImageButton searchButton_;
  std::unique_ptr<WebBrowser> browser_;  // its view is a child of this window
  QString lastAddress_;                  // where the browser opens
  QString browserFailure_;
  std::unique_ptr<QLabel> failureNote_;  // a child of this window, shown without a browser
};

}  // namespace tavio
