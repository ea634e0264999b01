#include "app/WebMusicWindow.h"

#include <QEvent>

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

  WebBrowserCallbacks callbacks{
      .linkRequested = context_.linkRequested,
      .mayShow =
          [this](const QString& address) { return IsSiteAddress(address.toStdString(), SiteBase().toStdString()); },
      .loadFinished = nullptr,
  };
  if (context_.createBrowser) browser_ = context_.createBrowser(*this, callbacks);
  if (browser_) {
    LayOutBrowser();
    browser_->Navigate(QtText(WebMusicStartAddress(SiteBase().toStdString())));
    browser_->View().setFocus();
  }
  GlueToMainWindow();
  context_.mainWindow.installEventFilter(this);
}

WebMusicWindow::~WebMusicWindow() {
  context_.mainWindow.removeEventFilter(this);
  frame_.Detach();
}

QString WebMusicWindow::SiteBase() const {
  return QtText(ServiceAddress(context_.config, OnlineService::WebMusicSite));
}

void WebMusicWindow::GlueToMainWindow() {
  const QRect main = context_.mainWindow.geometry();
  setGeometry(main.x() + main.width() - kOverlap, main.y(), width(), main.height());
}

bool WebMusicWindow::eventFilter(QObject* watched, QEvent* event) {
  if (followMode_ && watched == &context_.mainWindow &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    GlueToMainWindow();
  }
  return false;
}

void WebMusicWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutBrowser();
}

void WebMusicWindow::LayOutBrowser() {
  if (!browser_) return;
  browser_->View().setGeometry(kBrowserLeft, kBrowserTop, width() - kBrowserLeft - kBrowserRightMargin,
                               height() - kBrowserTop - kBrowserBottomMargin);
}

void WebMusicWindow::ToggleFollowMode() {
  followMode_ = !followMode_;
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
  if (!browser_ || !IsSiteAddress(address.toStdString(), SiteBase().toStdString())) return false;
  browser_->Navigate(address);
  return true;
}

void WebMusicWindow::OnFrameEvent(const FrameEvent& event) {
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
