// "tavio-web": the web music window's browser in a process of its own, so
// that the player gets the web engine's memory and helper processes back
// when the window closes. The player starts it with pipes on stdin and
// stdout and talks to it in BrowserMessages: it shows the pages it is told
// in a window that goes into the one of the player's it is told (X11, by the
// XEmbed protocol, which Qt speaks for the embedded side), at the size it is
// told, and tells the player the links the page opens, the user's input on
// the page and the pages loaded. The process ends when its stdin ends, which
// is also what happens when the player goes away.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <charconv>
#include <csignal>
#include <limits>
#include <memory>
#include <optional>

#include "app/webview/WebEngineBrowser.h"
#include "online/BrowserMessages.h"

namespace tavio {
namespace {

// The web engine's sandbox cannot start when the effective user is root, so
// only then is it switched off.
void SwitchOffSandboxForRoot() {
  if (geteuid() != 0) return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--no-sandbox")) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A whole positive number within limit, or none.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number limit) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > limit) return std::nullopt;
  return value;
}

class BrowserHost {
 public:
  BrowserHost(int input, int output)
      : input_(input), output_(output), reader_(input, QSocketNotifier::Read), layout_(&window_) {
    window_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window_.resize(720, 608);
    layout_.setContentsMargins(0, 0, 0, 0);
    QObject::connect(&reader_, &QSocketNotifier::activated, [this] { Read(); });
  }

 private:
  void Read() {
    char buffer[16 * 1024];
    const ssize_t got = read(input_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return;
    if (got <= 0) {
      QCoreApplication::quit();
      return;
    }
    messages_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    while (const std::optional<BrowserMessage> message = messages_.Next()) Handle(*message);
    if (messages_.Broken()) QCoreApplication::quit();
  }

  // The site comes first and once: the browser is made for it.
  void MakeBrowser(const QString& siteBase) {
    browser_ = CreateWebEngineBrowser(
        window_, {.linkRequested =
                      [this](const QString& address, bool newWindow) {
                        Send(BrowserMessageKind::Link, {Utf8(address), newWindow ? "1" : "0"});
                      },
                  .userInput = [this] { Send(BrowserMessageKind::UserInput, {}); },
                  .loadFinished =
                      [this](bool ok) { Send(BrowserMessageKind::Loaded, {ok ? "1" : "0", Utf8(browser_->Address())}); },
                  .unavailable = nullptr,
                  .siteBase = siteBase});
    layout_.addWidget(&browser_->View());
  }

  void Handle(const BrowserMessage& message) {
    if (!browser_) {
      if (message.kind == BrowserMessageKind::SetSite) MakeBrowser(FromUtf8(message.Field(0)));
      return;
    }
    switch (message.kind) {
      case BrowserMessageKind::Navigate:
        browser_->Navigate(FromUtf8(message.Field(0)));
        Send(BrowserMessageKind::AddressShown, {Utf8(browser_->Address())});
        if (!window_.isVisible()) ShowWindow();
        break;
      case BrowserMessageKind::Back:
        browser_->Back();
        break;
      case BrowserMessageKind::RunScript:
        browser_->RunScript(FromUtf8(message.Field(0)));
        break;
      case BrowserMessageKind::EmbedIn:
        if (const auto id = ParseNumber<WId>(message.Field(0), std::numeric_limits<std::uint32_t>::max()))
          embedIn_ = *id;
        break;
      case BrowserMessageKind::Resize: {
        constexpr int kLargest = 1 << 14;
        const auto width = ParseNumber(message.Field(0), kLargest);
        const auto height = ParseNumber(message.Field(1), kLargest);
        if (width && height) window_.resize(*width, *height);
        break;
      }
      default:
        break;  // the player's side only
    }
  }

  // The window shows once the engine has put its view in, which makes the
  // window again with another kind of surface. Made inside the player's
  // window, it stays there when made again, and the player's window gives it
  // the keyboard focus when the user clicks it, rather than it taking the
  // focus from the player's top-level window.
  void ShowWindow() {
    if (embedIn_ && !socket_) {
      socket_.reset(QWindow::fromWinId(embedIn_));
      window_.winId();
      window_.windowHandle()->setParent(socket_.get());
      window_.move(0, 0);
    }
    window_.show();
  }

  void Send(BrowserMessageKind kind, const std::vector<std::string>& fields) {
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    const std::string bytes = EncodeBrowserMessage(kind, views);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t wrote = write(output_, bytes.data() + sent, bytes.size() - sent);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        QCoreApplication::quit();  // the player is gone
        return;
      }
      sent += static_cast<std::size_t>(wrote);
    }
  }

  int input_;
  int output_;
  QSocketNotifier reader_;
  BrowserMessageReader messages_;
  WId embedIn_ = 0;
  std::unique_ptr<QWindow> socket_;  // the player's window, this one's parent: made before it, gone after it
  QWidget window_;
  QVBoxLayout layout_;
  std::unique_ptr<WebBrowser> browser_;  // its view is a child of the window
};

}  // namespace
}  // namespace tavio

int main(int argc, char** argv) {
  // The messages keep stdout to themselves: anything a library prints goes to stderr.
  const int channel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  if (channel < 0) return 1;
  std::signal(SIGPIPE, SIG_IGN);  // a write to a player that is gone fails instead
  tavio::SwitchOffSandboxForRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  tavio::BrowserHost host(STDIN_FILENO, channel);
  return QApplication::exec();
}
