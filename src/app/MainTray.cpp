/*
 * Decides from the stored tray setting when the main window hides into the tray, and builds the
 * tray icon with its five-command menu. A double click on the icon brings the window back.
 */
#include "app/MainTray.h"

namespace tavio {

bool HidesIntoTray(std::string_view trayState, TrayMoment moment) {
  switch (moment) {
    case TrayMoment::kStartUp:
      return trayState == "0";
    case TrayMoment::kMinimised:
      return trayState == "2";
  }
  // Reached only for a value outside the two named moments.
  return false;
}

MainTray::MainTray(QWidget& window, const QIcon& icon, const QString& tip, TrayCommands commands)
    : window_(window), tip_(tip) {
  menu_.setTitle(QStringLiteral("托盘菜单"));
  menu_.addAction(QStringLiteral("上一曲"), commands.previous);
  menu_.addAction(QStringLiteral("暂停"), commands.pause);
  menu_.addAction(QStringLiteral("重放"), commands.replay);
  menu_.addAction(QStringLiteral("下一曲"), commands.next);
  menu_.addSeparator();
  menu_.addAction(QStringLiteral("退出"), commands.exit);

  // The menu is already built, so Menu() works without a tray; with no icon, Shown() stays false.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  icon_ = std::make_unique<QSystemTrayIcon>(icon);
  icon_->setToolTip(tip);
  icon_->setContextMenu(&menu_);
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason reason) { OnActivated(reason); });
  icon_->show();
}

MainTray::~MainTray() { Remove(); }

void MainTray::SetTip(const QString& tip) {
  tip_ = tip;
  if (icon_) icon_->setToolTip(tip);
}

void MainTray::Remove() {
  if (icon_) icon_->hide();
  // The destructor calls this too; once the icon is reset, a second call does nothing.
  icon_.reset();
}

void MainTray::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  if (reason != QSystemTrayIcon::DoubleClick) return;
  window_.show();
  // Only the minimised bit is cleared, so a window that was maximised comes back maximised.
  window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
  window_.raise();
  window_.activateWindow();
}

}  // namespace tavio
