#pragma once
// The main window's tray icon with its tip and its menu "托盘菜单". A double
// click on the icon shows the window and restores it from the minimised
// state; the menu opens on a right click, as the desktop shows tray menus.

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

namespace tavio {

struct TrayCommands {
  std::function<void()> previous;  // "上一曲"
  std::function<void()> pause;     // "暂停"
  std::function<void()> replay;    // "重放"
  std::function<void()> next;      // "下一曲"
  std::function<void()> exit;      // "退出"
};

// The moments at which the main window may hide into the tray.
enum class TrayMoment { kStartUp, kMinimised };

// Whether the window hides into the tray at `moment`, by the stored
// "最小化到托盘": "2" hides it whenever it is minimised, "0" once when the
// player starts (so that it starts in the tray), anything else never.
bool HidesIntoTray(std::string_view trayState, TrayMoment moment);

class MainTray {
 public:
  // The icon is put only where the desktop has a tray; the menu exists always.
  MainTray(QWidget& window, const QIcon& icon, const QString& tip, TrayCommands commands);
  ~MainTray();

  // Takes the icon off the tray (the first step of ending the process).
  void Remove();
  QMenu& Menu() { return menu_; }
  bool Shown() const { return icon_ && icon_->isVisible(); }
  // The icon's tooltip (the sleep timer's countdown joins the caption).
  void SetTip(const QString& tip);
  const QString& Tip() const { return tip_; }
  // What the icon does when the user clicks it.
  void OnActivated(QSystemTrayIcon::ActivationReason reason);

 private:
  QWidget& window_;
  QString tip_;
  QMenu menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace tavio
