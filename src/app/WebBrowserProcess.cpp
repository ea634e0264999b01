#include "app/WebBrowserProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "app/X11EmbedSocket.h"
#include "online/BrowserMessages.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;

// How long a browser told to end may take before it is killed.
constexpr auto kEndGrace = 5s;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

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
    EmbedBrowserWindow();
  }

  // The browser's window leaves the screen at once; its process ends by
  // itself once its stdin is closed, or is killed after kEndGrace. The UI
  // thread never waits for it.
  ~BrowserProcess() override {
    socket_.reset();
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
    const std::string text = field.toStdString();
    Send(kind, field.isNull() ? std::vector<std::string_view>() : std::vector<std::string_view>{text});
  }
  void Send(BrowserMessageKind kind, const std::vector<std::string_view>& fields) {
    if (failed_) return;
    const std::string bytes = EncodeBrowserMessage(kind, fields);
    process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // Where the windowing system allows it (X11), the browser's window goes
  // into a window of the view and keeps its size; elsewhere it shows as a
  // window of its own.
  void EmbedBrowserWindow() {
    socket_ = X11EmbedSocket::Create(*view_);
    if (!socket_) return;
    layout_->addWidget(socket_.get());
    Send(BrowserMessageKind::EmbedIn, QString::number(socket_->winId()));
    socket_->OnResize([this](QSize size) {
      const std::string width = std::to_string(size.width());
      const std::string height = std::to_string(size.height());
      Send(BrowserMessageKind::Resize, {width, height});
    });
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
      case BrowserMessageKind::Link:
        if (callbacks_.linkRequested) callbacks_.linkRequested(FromUtf8(message.Field(0)), message.Field(1) == "1");
        break;
      case BrowserMessageKind::UserInput:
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

  void Fail(const QString& reason) {
    if (failed_) return;
    failed_ = true;
    if (socket_) socket_->hide();
    if (callbacks_.unavailable) callbacks_.unavailable(reason);
  }

  WebBrowserCallbacks callbacks_;
  std::unique_ptr<QWidget> view_;  // a child of the parent given
  QVBoxLayout* layout_;            // owned by the view
  std::unique_ptr<X11EmbedSocket> socket_;  // a child of the view, made after it and gone before it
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
