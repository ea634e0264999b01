#pragma once
// The player's drawn popup menu: a translucent white panel with an icon
// column, rows of glowing text with their accelerator letter, check marks,
// separators and submenus. Items are numbered from 1, separators counted.
// The chosen item goes to the owner as (kMenuItemChosen, item number).
//
// A menu is built once and shown many times; its window is created on the
// first show and kept. Submenus are menus of their own that the caller owns
// and that must outlive the menus they hang from.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tavio {

inline constexpr int kMenuItemChosen = 1031;
inline constexpr int kDefaultMenuRowHeight = 21;
// Ticks of the 30 ms menu timer a pointer rests on an item before its submenu opens.
inline constexpr int kSubmenuDelayTicks = 20;

enum MenuItemKind : int { kMenuNormal = 1, kMenuSeparator = 2 };

struct MenuColors {
  QRgb text = qRgba(0, 0, 0, 255);
  QRgb glow = qRgba(255, 255, 255, 200);  // 0: none
  QRgb outline = 0;                       // 0: none
  QRgb hoverText = qRgba(255, 255, 255, 255);
  QRgb hoverGlow = 0;
  QRgb hoverOutline = 0;
};

class PopupMenu;

struct MenuItem {
  int kind = kMenuNormal;
  QString text;
  int accelerator = 0;  // character code of the key, 0 for none
  bool disabled = false;
  bool checked = false;
  QImage icon;
  PopupMenu* submenu = nullptr;  // not owned
  MenuColors colors;
  QRect rect;  // within the menu
};

// Receives (kMenuItemChosen, item number).
using MenuOwner = std::function<void(int message, int item)>;

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Appends an item below the last one and returns its number.
  int AddItem(QString text, int accelerator = 0, QImage icon = {}, int kind = kMenuNormal,
              PopupMenu* submenu = nullptr, MenuColors colors = {});
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // Item accessors throw std::out_of_range for a number outside 1..ItemCount().
  const MenuItem& Item(int item) const { return items_.at(item - 1); }
  QString ItemText(int item) const { return Item(item).text; }
  void SetItemText(int item, QString text);  // re-measures the menu
  bool ItemDisabled(int item) const { return Item(item).disabled; }
  void SetItemDisabled(int item, bool disabled);
  bool ItemChecked(int item) const { return Item(item).checked; }
  void SetItemChecked(int item, bool checked);
  QImage ItemIcon(int item) const { return Item(item).icon; }
  void SetItemIcon(int item, QImage icon);
  int RowHeight() const { return rowHeight_; }
  void SetRowHeight(int rowHeight);  // re-lays out every item
  void SetOwner(MenuOwner owner) { owner_ = std::move(owner); }

  // Opens the menu at (x, y) in screen coordinates, by default 4 pixels right
  // of and below the pointer; near the right or bottom screen edge it opens
  // to the left or upwards instead. The owner window is raised again when the menu closes.
  void Show(QWidget* ownerWindow, std::optional<int> x = {}, std::optional<int> y = {});
  // Closes this menu and any submenu open from it.
  void Close();
  bool IsOpen() const;
  QSize Size() const;
  QRect Bounds() const { return bounds_; }
  QWidget* Window() const;

  int Hover() const { return hover_; }
  int Pressed() const { return pressed_; }
  int SubmenuDelay() const { return submenuDelay_; }
  PopupMenu* OpenSubmenu() const { return openSubmenu_; }

  // One tick of the 30 ms menu timer: counts down the submenu delay.
  void OnTimer();

  // Input, in menu coordinates; the menu window forwards its events here.
  void OnMouseMove(QPoint pos);
  void OnMousePress(QPoint pos, QPoint globalPos);
  void OnMouseRelease(QPoint pos);
  void OnMouseLeave();
  void OnKey(int key, const QString& text);
  void OnFocusLost();
  void Paint(QPainter& painter) const;

 private:
  class MenuWindow;

  int ItemAt(QPoint pos) const;
  bool Selectable(int item) const;
  void SetHover(int item);
  void Activate(int item);
  void OpenSubmenuOf(int item);
  void CloseSubmenu();
  void CloseChain();
  void Relayout();
  void Repaint();
  PopupMenu* MenuAtGlobal(QPoint globalPos);

  std::vector<MenuItem> items_;
  int rowHeight_ = kDefaultMenuRowHeight;
  QFont font_;
  QRect bounds_;
  std::unique_ptr<MenuWindow> window_;
  int hover_ = 0;
  int pressed_ = 0;
  int submenuDelay_ = 0;
  PopupMenu* openSubmenu_ = nullptr;
  PopupMenu* parent_ = nullptr;  // the menu this one is open from
  QPointer<QWidget> ownerWindow_;
  MenuOwner owner_;
};

}  // namespace tavio
