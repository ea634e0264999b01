#include "app/FrameDump.h"

#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <csignal>
#include <string_view>

#include "base/FileIo.h"

namespace tavio {
namespace {

// The signal handler only writes a byte here; the notifier does the work on the UI thread.
std::array<int, 2> signalPipe{-1, -1};

void OnDumpSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

std::unique_ptr<FrameDump> FrameDump::FromEnvironment() {
  const QString folder = qEnvironmentVariable("TAVIO_FRAME_DUMP");
  if (folder.isEmpty() || !QDir().mkpath(folder)) return nullptr;
  return std::unique_ptr<FrameDump>(new FrameDump(folder));
}

FrameDump::FrameDump(QString folder) : folder_(std::move(folder)) {
  if (signalPipe[0] < 0 && ::pipe(signalPipe.data()) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    if (::read(signalPipe[0], &byte, 1) == 1) WriteFrame();
  });
  std::signal(SIGUSR1, OnDumpSignal);
}

FrameDump::~FrameDump() { std::signal(SIGUSR1, SIG_DFL); }

QString FrameDump::WriteFrame() {
  QList<QWidget*> windows;
  QRect area;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    windows.push_back(widget);
    area |= widget->geometry();
  }
  if (area.isEmpty()) return {};
  // Plain windows first, then the dialogs stacked above their owners, then
  // popups (menus) and tool windows, as a window manager stacks them.
  const auto layer = [](const QWidget* widget) {
    if (widget->windowType() != Qt::Window) return 2;
    return widget->windowHandle() && widget->windowHandle()->transientParent() ? 1 : 0;
  };
  std::stable_sort(windows.begin(), windows.end(),
                   [&](const QWidget* a, const QWidget* b) { return layer(a) < layer(b); });
  QImage frame(area.size(), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  {
    QPainter painter(&frame);
    for (QWidget* widget : windows) painter.drawPixmap(widget->geometry().topLeft() - area.topLeft(), widget->grab());
  }
  // Encoded first and written through a temporary file, so a script that
  // copies the folder meanwhile never finds a half-written picture.
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !frame.save(&buffer, "PNG")) return {};
  const QString path = QDir(folder_).filePath(QStringLiteral("frame-%1.png").arg(next_++, 3, 10, QLatin1Char('0')));
  return WriteFileAtomically(QFile::encodeName(path).toStdString(), std::string_view(png.constData(), png.size()))
             ? path
             : QString();
}

}  // namespace tavio
