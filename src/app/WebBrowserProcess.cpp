#include "app/WebBrowserProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <charconv>

#include "online/BrowserMessages.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;

// How long a browser told to end may take before it is killed.
constexpr auto kEndGrace = 5s;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::optional<WId> ParseWindowId(std::string_view text) {
  WId id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
  return id;
}

class BrowserProcess final : public WebBrowser {
 public:
  BrowserProcess(const QString& program, QWidget& parent, WebBrowserCallbacks callbacks)
      : callbacks_(std::move(callbacks)), view_(std::make_unique<QWidget>(&parent)), layout_(new QVBoxLayout(view_.get())) {
    view_->setObjectName(QStringLiteral("BrowserView"));
    view_->setAutoFillBackground(true);  // the page's white until the browser's window is in
    view_->setPalette(QPalette(Qt::white));
    layout_->setContentsMargins(0, 0, 0, 0);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, view_.get(), [this] { ReadMessages(); });
    QObject::connect(process_.get(), &QProcess::errorOccurred, view_.get(), [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) Fail(process_->errorString());
    });
    QObject::connect(process_.get(), &QProcess::finished, view_.get(), [this](int code, QProcess::ExitStatus status) {
      Fail(status == QProcess::CrashExit ? QStringLiteral("tavio-web crashed")
                                         : QStringLiteral("tavio-web ended with code %1").arg(code));
    });
    process_->start(program, {});
    Send(BrowserMessageKind::SetSite, callbacks_.siteBase);
  }

  // The browser's window leaves the screen at once; its process ends by
  // itself once its stdin is closed, or is killed after kEndGrace. The UI
  // thread never waits for it.
  ~BrowserProcess() override {
    if (container_) container_->hide();
    view_.reset();  // with it the connections to this object
    if (process_->state() == QProcess::NotRunning) return;
    QProcess* ending = process_.release();
    ending->setParent(QCoreApplication::instance());  // which owns it until it has ended
    QObject::connect(ending, &QProcess::finished, ending, &QObject::deleteLater);
    ending->closeWriteChannel();
    QTimer::singleShot(kEndGrace, ending, [ending] { ending->kill(); });
  }

  QWidget& View() override { return *view_; }
  void Navigate(const QString& address) override {
    address_ = address;
    Send(BrowserMessageKind::Navigate, address);
  }
  void Back() override { Send(BrowserMessageKind::Back); }
  QString Address() const override { return address_; }
  void RunScript(const QString& script) override { Send(BrowserMessageKind::RunScript, script); }

 private:
  void Send(BrowserMessageKind kind, const QString& field = QString()) {
    if (failed_) return;
    const std::string text = field.toStdString();
    const std::string bytes =
        field.isNull() ? EncodeBrowserMessage(kind) : EncodeBrowserMessage(kind, {std::string_view(text)});
    process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  void ReadMessages() {
    messages_.Feed(process_->readAllStandardOutput().toStdString());
    while (const std::optional<BrowserMessage> message = messages_.Next()) {
      Handle(*message);
      if (failed_) return;
    }
    if (messages_.Broken()) {
      Fail(QStringLiteral("tavio-web sent messages that cannot be read"));
      process_->kill();
    }
  }

  void Handle(const BrowserMessage& message) {
    switch (message.kind) {
      case BrowserMessageKind::Ready:
        Embed(message.Field(0));
        break;
      case BrowserMessageKind::Link:
        if (callbacks_.linkRequested) callbacks_.linkRequested(FromUtf8(message.Field(0)), message.Field(1) == "1");
        break;
      case BrowserMessageKind::UserInput:
        // The click went to the browser's window: the keys go there too.
        if (container_ && !container_->hasFocus()) container_->setFocus(Qt::MouseFocusReason);
        if (callbacks_.userInput) callbacks_.userInput();
        break;
      case BrowserMessageKind::Loaded:
        address_ = FromUtf8(message.Field(1));
        if (callbacks_.loadFinished) callbacks_.loadFinished(message.Field(0) == "1");
        break;
      case BrowserMessageKind::AddressShown:
        address_ = FromUtf8(message.Field(0));
        break;
      default:
        break;  // the browser's side only
    }
  }

  // The window the process names goes into the view, in place of one named
  // before; then it shows.
  void Embed(std::string_view idText) {
    delete container_;
    container_ = nullptr;
    const std::optional<WId> id = ParseWindowId(idText);
    if (id && QGuiApplication::platformName() == QLatin1String("xcb")) {
      if (QWindow* window = QWindow::fromWinId(*id)) {
        container_ = QWidget::createWindowContainer(window, view_.get());  // owns the window
        layout_->addWidget(container_);
        container_->show();  // which takes the browser's window in
      }
    }
    Send(BrowserMessageKind::Show);
  }

  void Fail(const QString& reason) {
    if (failed_) return;
    failed_ = true;
    if (container_) container_->hide();
    if (callbacks_.unavailable) callbacks_.unavailable(reason);
  }

  WebBrowserCallbacks callbacks_;
  std::unique_ptr<QWidget> view_;  // a child of the parent given
  QVBoxLayout* layout_;            // owned by the view
  QWidget* container_ = nullptr;   // owned by the view
  std::unique_ptr<QProcess> process_ = std::make_unique<QProcess>();
  BrowserMessageReader messages_;
  QString address_;
  bool failed_ = false;
};

}  // namespace

QString DefaultBrowserProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/tavio-web"); }

std::unique_ptr<WebBrowser> StartBrowserProcess(const QString& program, QWidget& parent,
                                                const WebBrowserCallbacks& callbacks) {
  const QFileInfo file(program);
  if (!file.isFile() || !file.isExecutable()) {
    qWarning("tavio: the web browser program is missing: %s", qPrintable(program));
    if (callbacks.unavailable) callbacks.unavailable(program + QStringLiteral(": no such program"));
    return nullptr;
  }
  return std::make_unique<BrowserProcess>(program, parent, callbacks);
}

}  // namespace tavio
