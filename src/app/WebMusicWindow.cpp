/*
 * Shows one music site in a browser, inside a frameless window that sits beside the player's main
 * window on a drawn frame with a follow switch, a back button and a search box. The constructor
 * attaches the frame, and its left-release events reach OnFrameEvent, which calls
 * ToggleFollowMode, GoBack or SearchSite. The browser exists only from showEvent until a hide the
 * player asks for, and CloseBrowser keeps its address in lastAddress_ so that OpenBrowser resumes
 * there. An event filter on the main window glues this window to it again on each move or resize,
 * and uses awaitsMainWindow_ to carry over the main window's hiding and showing.
 */
#include "app/WebMusicWindow.h"

#include <QEvent>
#include <QHideEvent>
#include <QLabel>

#include "config/ConfigStore.h"
#include "online/ServiceAddress.h"
#include "online/WebLinks.h"
#include "ui/PictureDecoding.h"
#include "ui/QtText.h"
#include "ui/UiMessages.h"

namespace tavio {
namespace {

constexpr std::string_view kFollowKey = "跟随窗口";
constexpr int kFrameFlags = kFrameIcon | kFrameTitle | kFrameClose;
// The browser's place: 24,64 in a 750 x 688 window, keeping those margins when the window's size changes.
constexpr int kBrowserLeft = 24;
constexpr int kBrowserTop = 64;
// The right margin works out to 750 - 24 - 720 = 6 and the bottom margin to 688 - 64 - 608 = 16,
// so a window resized to 800 x 700 gives the browser 770 x 620.
constexpr int kBrowserRightMargin = WebMusicWindow::kWidth - kBrowserLeft - 720;
constexpr int kBrowserBottomMargin = WebMusicWindow::kHeight - kBrowserTop - 608;

}  // namespace

WebMusicWindow::WebMusicWindow(WebMusicContext context, QByteArray picture, bool followMode)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), context_(std::move(context)), followMode_(followMode) {
  setObjectName(QStringLiteral("WebMusicWindow"));
  setWindowTitle(QStringLiteral("Tavio 音乐馆"));
  resize(kWidth, kHeight);

  FrameOptions options;
  options.picture = std::move(picture);
  options.flags = kFrameFlags;
  options.handler = [this](const FrameEvent& event) { OnFrameEvent(event); };
  frame_.Attach(*this, std::move(options));

  followSwitch_.Create(frame_, QRectF(592, 5, 64, 20), QStringLiteral("跟随窗口"), followMode_);
  backButton_.Create(frame_, QRectF(8, 32, 48, 25), QStringLiteral("后退"));
  searchInput_.Create(frame_, QRectF(56, 32, 328, 28), QStringLiteral("想听就听 无限搜索！"));
  searchButton_.Create(frame_, QRectF(384, 32, 32, 28), ResourcePicture(context_.resources, "搜索_正常.png"),
                       ResourcePicture(context_.resources, "搜索_点燃.png"),
                       ResourcePicture(context_.resources, "搜索_按下.png"));

  // No browser exists yet, so the first OpenBrowser navigates to this start address.
  lastAddress_ = QtText(WebMusicStartAddress(SiteBase().toStdString()));
  // The window is glued once here whatever followMode is; after this, only follow mode re-glues it
  // on the main window's events.
  GlueToMainWindow();
  context_.mainWindow.installEventFilter(this);
}

WebMusicWindow::~WebMusicWindow() {
  // The main window keeps sending events after this window is gone, so the filter must be removed
  // first.
  context_.mainWindow.removeEventFilter(this);
  frame_.Detach();
}

void WebMusicWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window shown again after a hide the desktop caused still has its browser, and keeps it.
  if (!browser_) OpenBrowser();
}

// Hidden by the player (not minimised by the desktop), the window lets its
// browser go, with all the memory it holds.
void WebMusicWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) CloseBrowser();
}

void WebMusicWindow::OpenBrowser() {
  // Any earlier reason and note are dropped, so a fresh attempt starts with an empty browser
  // place.
  browserFailure_.clear();
  failureNote_.reset();
  WebBrowserCallbacks callbacks{
      .linkRequested = context_.linkRequested,
      .userInput = context_.userInput,
      .loadFinished = nullptr,
      .unavailable =
          [this](const QString& reason) {
            browserFailure_ = reason;
            if (browser_) ShowBrowserFailure();  // it stopped working; it goes when the window hides
          },
      .siteBase = SiteBase(),
  };
  // Without a factory, no browser is made, and the window shows the failure note.
  if (context_.createBrowser) browser_ = context_.createBrowser(*this, callbacks);
  if (!browser_) {
    ShowBrowserFailure();
    return;
  }
  // The view is given its place before it is shown, so it never appears at a default position.
  LayOutBrowser();
  browser_->View().show();
  browser_->Navigate(lastAddress_);
  browser_->View().setFocus();
}

void WebMusicWindow::CloseBrowser() {
  // The address is read before the reset, so the next OpenBrowser resumes on the same page.
  if (browser_) lastAddress_ = browser_->Address();
  browser_.reset();
}

QString WebMusicWindow::SiteBase() const {
  return QtText(ServiceAddress(context_.config, OnlineService::WebMusicSite));
}

void WebMusicWindow::GlueToMainWindow() {
  const QRect main = context_.mainWindow.geometry();
  // For example, a main window at 100,50 and 400 x 600 places this one at x = 100 + 400 - 10 = 490
  // and y = 50, 600 high, with its own width kept.
  setGeometry(main.x() + main.width() - kOverlap, main.y(), width(), main.height());
}

void WebMusicWindow::ShowWithMainWindow() {
  if (context_.mainWindow.isVisible()) {
    frame_.Show();
  } else {
    awaitsMainWindow_ = true;
  }
}

void WebMusicWindow::HideFromPage() {
  // Clearing the flag stops the main window's next Show from bringing this window back.
  awaitsMainWindow_ = false;
  hide();
}

bool WebMusicWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every path returns false, so the main window's events are only watched and never consumed.
  if (watched != &context_.mainWindow) return false;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      if (followMode_) GlueToMainWindow();
      break;
    case QEvent::Hide:
      // Only a window that is on screen is marked to come back; a window that is already hidden
      // stays hidden.
      if (isVisible()) {
        hide();
        awaitsMainWindow_ = true;
      }
      break;
    case QEvent::Show:
      if (awaitsMainWindow_) {
        awaitsMainWindow_ = false;
        frame_.Show();
      }
      break;
    default:
      break;
  }
  return false;
}

// Glued, the window moves as one with the main window: a drag of this one
// takes the main window along, whose move then glues this one again.
void WebMusicWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!followMode_) return;
  const QRect main = context_.mainWindow.geometry();
  // For example, a window dragged to 500,50 when its glued spot is 490,50 moves the main window by
  // (10,0). The main window's Move then glues this one again, the offset becomes null, and the
  // loop ends.
  const QPoint offset = geometry().topLeft() - QPoint(main.x() + main.width() - kOverlap, main.y());
  if (!offset.isNull()) context_.mainWindow.move(context_.mainWindow.pos() + offset);
}

void WebMusicWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutBrowser();
}

QRect WebMusicWindow::BrowserPlace() const {
  return QRect(kBrowserLeft, kBrowserTop, width() - kBrowserLeft - kBrowserRightMargin,
               height() - kBrowserTop - kBrowserBottomMargin);
}

void WebMusicWindow::LayOutBrowser() {
  if (browser_) browser_->View().setGeometry(BrowserPlace());
  if (failureNote_) failureNote_->setGeometry(BrowserPlace());
}

// Without its browser the window still opens, and says in the browser's place why it is empty.
void WebMusicWindow::ShowBrowserFailure() {
  QString text = QStringLiteral("网页浏览模块未能载入，无法显示音乐网站。");
  if (!browserFailure_.isEmpty()) text += QStringLiteral("\n\n") + browserFailure_;
  // Replacing the pointer deletes any earlier note, so only one note is shown at a time.
  failureNote_ = std::make_unique<QLabel>(text, this);
  failureNote_->setObjectName(QStringLiteral("BrowserFailure"));
  failureNote_->setAlignment(Qt::AlignCenter);
  failureNote_->setWordWrap(true);
  failureNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  failureNote_->setStyleSheet(QStringLiteral("background: rgba(255,255,255,215); color: rgb(60,60,60); padding: 24px;"));
  failureNote_->setGeometry(BrowserPlace());
  failureNote_->show();
}

void WebMusicWindow::ToggleFollowMode() {
  followMode_ = !followMode_;
  // The setting is written at each toggle, as "真" or "假".
  context_.config.WriteSetting(kConfigIni, "核心配置", kFollowKey, followMode_ ? "真" : "假");
  followSwitch_.SetChecked(followMode_);
  if (followMode_) GlueToMainWindow();
}

void WebMusicWindow::GoBack() {
  if (browser_) browser_->Back();
}

void WebMusicWindow::SearchSite() {
  ShowSitePage(QtText(WebMusicSearchAddress(SiteBase().toStdString(), searchInput_.Text().toStdString())));
}

bool WebMusicWindow::ShowSitePage(const QString& address) {
  // The call is refused with false when no browser exists or the address is outside the site.
  if (!browser_ || !IsSiteAddress(address.toStdString(), SiteBase().toStdString())) return false;
  browser_->Navigate(address);
  return true;
}

void WebMusicWindow::OnFrameEvent(const FrameEvent& event) {
  // Only left-button releases act; presses and other messages are ignored.
  if (event.message != kLeftRelease) return;
  if (event.argument == followSwitch_.Id()) {
    // The box ticked itself on the click; the mode decides what it shows.
    ToggleFollowMode();
  } else if (event.argument == backButton_.Id()) {
    backButton_.SetChecked(false);  // a push button: never stays down
    GoBack();
  } else if (event.argument == searchButton_.Id()) {
    SearchSite();
  }
}

}  // namespace tavio
