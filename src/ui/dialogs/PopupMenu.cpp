/*
 * Implements a drawn popup menu: PopupMenu holds the items, hover and submenu state, and a private
 * MenuWindow shows it. AddItem and the setters keep each item's rectangle current through
 * Relayout; Show places the window, starts a 30 ms timer and clears the transient state.
 * MenuWindow forwards mouse, key, timer and focus events to the On* handlers in menu coordinates,
 * passing pointer events over an open parent menu on to that parent. Menus link through parent_
 * and openSubmenu_. Resting on a submenu item counts submenuDelay_ down until OpenSubmenuOf shows
 * the submenu at the right edge. Choosing a plain item closes the whole chain before the owner is
 * called.
 */
#include "ui/dialogs/PopupMenu.h"

#include <QBasicTimer>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ui/BuiltinArt.h"
#include "ui/DrawStyledText.h"
#include "ui/SkinColors.h"
#include "ui/dialogs/BuiltinPicture.h"

namespace tavio {
namespace {

constexpr int kTimerIntervalMs = 30;
constexpr int kFirstItemY = 2;
constexpr int kSeparatorHeight = 3;
constexpr int kWidthPadding = 40;  // beyond the text and the icon column
constexpr int kTextIndent = 5;     // text starts this far right of the icon column
constexpr int kIconSize = 16;
constexpr int kPointerOffset = 4;
constexpr QRgb kDisabledText = qRgba(128, 128, 128, 255);  // stored 8421504

// Used for both measuring and drawing, so row widths match the drawn text: "Open" with accelerator
// 79 becomes "Open(O)".
QString DisplayText(const MenuItem& item) {
  if (item.accelerator <= 0) return item.text;
  const char32_t key = char32_t(item.accelerator);
  return item.text + '(' + QString::fromUcs4(&key, 1) + ')';
}

// The accelerator a key press stands for: letters compare without regard to case.
int AcceleratorOfKey(int key, const QString& text) {
  // Qt's key codes for letters equal the upper-case character codes, so Key_A..Key_Z map straight
  // to 'A'..'Z'; other keys use the upper-cased first character typed, e.g. "1" gives 49.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  if (!text.isEmpty()) return text.at(0).toUpper().unicode();
  return key;
}

int NormalisedAccelerator(int accelerator) {
  // Upper-cases only ASCII lower-case letters, so an item stored with 'o' (111) matches the key
  // 'O' (79).
  return accelerator >= 'a' && accelerator <= 'z' ? accelerator - 'a' + 'A' : accelerator;
}

}  // namespace

// The menu's own top-level popup window; it paints and forwards input to its menu.
class PopupMenu::MenuWindow : public QWidget {
 public:
  // Each menu, submenus included, gets its own popup window; mouse tracking delivers moves with no
  // button held, so hover follows the pointer.
  explicit MenuWindow(PopupMenu& menu)
      : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), menu_(menu) {
    setObjectName(QStringLiteral("MyWindowClass"));
    setWindowTitle(QStringLiteral("WF_Menu"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
  }

  void StartTimer() { timer_.start(kTimerIntervalMs, this); }
  void StopTimer() { timer_.stop(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Clears the translucent window to transparent before the menu draws, as each frame is
    // composed from scratch.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    menu_.Paint(painter);
  }
  // While the menu is open Qt routes the pointer to the topmost popup; events
  // over a parent menu are handed on to it.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (PopupMenu* target = Target(event)) target->OnMouseMove(Local(*target, event));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (PopupMenu* target = Target(event)) {
      target->OnMousePress(Local(*target, event), event->globalPosition().toPoint());
    } else {
      // Target found no open menu under the pointer, so the whole chain closes.
      menu_.CloseChain();  // a press outside every open menu
    }
  }
  // A double click is handled as a second press, so a quick second click still selects.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (PopupMenu* target = Target(event)) target->OnMouseRelease(Local(*target, event));
  }
  void leaveEvent(QEvent*) override { menu_.OnMouseLeave(); }
  // Keys reach only the menu whose window has them; Escape there closes just that menu and its
  // submenus.
  void keyPressEvent(QKeyEvent* event) override { menu_.OnKey(event->key(), event->text()); }
  void timerEvent(QTimerEvent*) override { menu_.OnTimer(); }
  bool event(QEvent* event) override {
    // OnFocusLost closes only when no item is lit and no submenu is open.
    if (event->type() == QEvent::WindowDeactivate) menu_.OnFocusLost();
    return QWidget::event(event);
  }
  // Qt closes popups itself too (the application losing the focus); keep the menu's books straight.
  void closeEvent(QCloseEvent* event) override {
    // Closes started by Qt go through Close as well, so submenus, the parent link and the owner's
    // raising are handled as for any other close.
    menu_.Close();
    QWidget::closeEvent(event);
  }

 private:
  PopupMenu* Target(QMouseEvent* event) const {
    // Inside its own window the event belongs to this menu; otherwise the open ancestors are
    // searched by screen position.
    if (rect().contains(event->position().toPoint())) return &menu_;
    return menu_.MenuAtGlobal(event->globalPosition().toPoint());
  }
  static QPoint Local(const PopupMenu& target, QMouseEvent* event) {
    // bounds_ holds the screen rectangle set by Show, so subtracting its corner gives the target
    // menu's own coordinates.
    return event->globalPosition().toPoint() - target.bounds_.topLeft();
  }

  PopupMenu& menu_;
  QBasicTimer timer_;
};

PopupMenu::PopupMenu() : font_(PixelFont(QStringLiteral("宋体"), 12)) {}

// Closes any open submenu and clears the parent's link, so the parent keeps no pointer to a
// destroyed menu.
PopupMenu::~PopupMenu() {
  CloseSubmenu();
  if (parent_ && parent_->openSubmenu_ == this) parent_->openSubmenu_ = nullptr;
}

int PopupMenu::AddItem(QString text, int accelerator, QImage icon, int kind, PopupMenu* submenu, MenuColors colors) {
  MenuItem item;
  // Any kind other than separator becomes a normal item.
  item.kind = kind == kMenuSeparator ? kMenuSeparator : kMenuNormal;
  item.text = std::move(text);
  item.accelerator = accelerator;
  item.icon = std::move(icon);
  item.submenu = submenu;
  item.colors = colors;
  items_.push_back(std::move(item));
  Relayout();
  // The number of the new item is the new count: the third AddItem returns 3.
  return ItemCount();
}

void PopupMenu::SetItemText(int item, QString text) {
  // at() throws for a number outside 1..ItemCount() before anything is re-measured.
  items_.at(item - 1).text = std::move(text);
  Relayout();
  Repaint();
}

void PopupMenu::SetItemDisabled(int item, bool disabled) {
  items_.at(item - 1).disabled = disabled;
  // Disabling does not change the text, so widths stay and only a repaint is needed.
  Repaint();
}

void PopupMenu::SetItemChecked(int item, bool checked) {
  items_.at(item - 1).checked = checked;
  Repaint();
}

void PopupMenu::SetItemIcon(int item, QImage icon) {
  items_.at(item - 1).icon = std::move(icon);
  Repaint();
}

void PopupMenu::SetRowHeight(int rowHeight) {
  // Clamped to at least 1: a height of 0 becomes 1.
  rowHeight_ = std::max(1, rowHeight);
  Relayout();
  Repaint();
}

void PopupMenu::Relayout() {
  const QFontMetricsF metrics(font_);
  int y = kFirstItemY;
  int width = 0;
  for (MenuItem& item : items_) {
    const int height = item.kind == kMenuSeparator ? kSeparatorHeight : rowHeight_;
    const int textWidth = int(std::ceil(metrics.horizontalAdvance(DisplayText(item))));
    // Each row's width is text + icon column + padding: with the default 21 and text 60 px wide,
    // 121. Separators are 3 high, other rows rowHeight_.
    item.rect = QRect(0, y, textWidth + rowHeight_ + kWidthPadding, height);
    width = std::max(width, item.rect.width());
    y += height;
  }
  // A second pass widens every row to the widest, so highlights and separators span the same
  // width.
  for (MenuItem& item : items_) item.rect.setWidth(width);
  bounds_.setSize(Size());
  if (window_) window_->resize(bounds_.size());
}

QSize PopupMenu::Size() const {
  if (items_.empty()) return QSize(0, kFirstItemY + 2);
  // Height is the last row's bottom plus the 2-pixel bottom border: two 21-pixel rows at y 2 and
  // 23 end at 43, giving 46. An empty menu is 0 by 4.
  return QSize(items_.back().rect.width(), items_.back().rect.bottom() + 1 + 2);
}

QWidget* PopupMenu::Window() const { return window_.get(); }

bool PopupMenu::IsOpen() const { return window_ && window_->isVisible(); }

void PopupMenu::Show(QWidget* ownerWindow, std::optional<int> x, std::optional<int> y) {
  // The window is made on the first show and kept for later ones.
  if (!window_) window_ = std::make_unique<MenuWindow>(*this);
  ownerWindow_ = ownerWindow;
  const QPoint pointer = QCursor::pos();
  QPoint origin(x.value_or(pointer.x() + kPointerOffset), y.value_or(pointer.y() + kPointerOffset));
  const QSize size = Size();
  const QScreen* screen = QGuiApplication::screenAt(origin);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    // Flips past the right or bottom edge: with the screen's right edge at 1919, x 1850 and width
    // 121, 1971 > 1920, so x becomes 1850 − 125 = 1725.
    if (origin.x() + size.width() > area.right() + 1) origin.rx() -= size.width() + kPointerOffset;
    if (origin.y() + size.height() > area.bottom() + 1) origin.ry() -= size.height() + kPointerOffset;
  }
  bounds_ = QRect(origin, size);
  // Nothing stays lit, pressed or counting from the previous opening.
  hover_ = pressed_ = submenuDelay_ = 0;
  window_->setGeometry(bounds_);
  window_->show();
  // The timer drives the submenu delay through OnTimer.
  window_->StartTimer();
  Repaint();
}

void PopupMenu::Close() {
  // Submenus are closed even when this menu itself is already hidden.
  CloseSubmenu();
  if (!IsOpen()) return;
  window_->StopTimer();
  window_->hide();
  hover_ = pressed_ = submenuDelay_ = 0;
  // A submenu unlinks from its parent; only a top-level menu hands the focus back to its owner
  // window.
  if (parent_) {
    if (parent_->openSubmenu_ == this) parent_->openSubmenu_ = nullptr;
    parent_ = nullptr;
  } else if (ownerWindow_) {
    ownerWindow_->raise();
    ownerWindow_->activateWindow();
  }
}

void PopupMenu::CloseSubmenu() {
  if (openSubmenu_) openSubmenu_->Close();
  openSubmenu_ = nullptr;
}

void PopupMenu::CloseChain() {
  PopupMenu* top = this;
  while (top->parent_) top = top->parent_;
  top->Close();
}

PopupMenu* PopupMenu::MenuAtGlobal(QPoint globalPos) {
  // Only ancestors are searched, nearest first.
  for (PopupMenu* menu = parent_; menu; menu = menu->parent_) {
    if (menu->IsOpen() && menu->bounds_.contains(globalPos)) return menu;
  }
  return nullptr;
}

int PopupMenu::ItemAt(QPoint pos) const {
  for (int i = 0; i < ItemCount(); ++i) {
    // Returns a 1-based number, separators included, or 0 over the borders or outside any row.
    if (items_[i].rect.contains(pos)) return i + 1;
  }
  return 0;
}

bool PopupMenu::Selectable(int item) const {
  const MenuItem& entry = Item(item);
  return entry.kind == kMenuNormal && !entry.disabled;
}

void PopupMenu::SetHover(int item) {
  if (item == hover_) return;
  hover_ = item;
  CloseSubmenu();
  // A new hover item closes any open submenu and, if it has its own submenu, restarts the delay:
  // 20 ticks of 30 ms, about 600 ms.
  submenuDelay_ = item && Item(item).submenu ? kSubmenuDelayTicks : 0;
  Repaint();
}

void PopupMenu::OnMouseMove(QPoint pos) { SetHover(ItemAt(pos)); }

void PopupMenu::OnMousePress(QPoint pos, QPoint globalPos) {
  // A press outside this menu's screen rectangle closes the whole chain.
  if (!bounds_.contains(globalPos)) {
    CloseChain();
    return;
  }
  SetHover(ItemAt(pos));
  // Any item under the pointer is remembered, separators too; Activate later ignores ones that
  // cannot be chosen.
  pressed_ = hover_;
  Repaint();
}

void PopupMenu::OnMouseRelease(QPoint pos) {
  const int pressed = pressed_;
  pressed_ = 0;
  Repaint();
  // Only a release over the item that was pressed activates; a release with no press before it in
  // this menu has pressed 0 and is ignored.
  if (pressed && ItemAt(pos) == pressed) Activate(pressed);
}

void PopupMenu::OnMouseLeave() {
  // Keep the item of an open submenu lit while the pointer is over the submenu.
  if (openSubmenu_) return;
  hover_ = 0;
  submenuDelay_ = 0;
  Repaint();
}

void PopupMenu::OnFocusLost() {
  if (hover_ == 0 && !openSubmenu_) Close();
}

void PopupMenu::OnKey(int key, const QString& text) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int count = ItemCount();
      const int step = key == Qt::Key_Down ? 1 : -1;
      int item = hover_;
      // Steps wrap around: with 3 items, Down from 3 gives 1 and Up from 0 gives 3. After count
      // tries with nothing selectable, hover stays unchanged.
      for (int tried = 0; tried < count; ++tried) {
        item = item + step;
        if (item < 1) item = count;
        if (item > count) item = 1;
        if (Selectable(item)) {
          SetHover(item);
          return;
        }
      }
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // On an item with a submenu this opens the submenu at once.
      if (hover_) Activate(hover_);
      return;
    case Qt::Key_Left:
    // Left and Right are consumed without effect.
    case Qt::Key_Right:
      return;
    case Qt::Key_Escape:
      Close();
      return;
    default:
      break;
  }
  const int accelerator = AcceleratorOfKey(key, text);
  // The first selectable item whose accelerator matches wins when several share one.
  for (int item = 1; item <= ItemCount(); ++item) {
    if (Selectable(item) && Item(item).accelerator > 0 && NormalisedAccelerator(Item(item).accelerator) == accelerator) {
      Activate(item);
      return;
    }
  }
}

void PopupMenu::Activate(int item) {
  // Separators and disabled items are ignored; a submenu item opens without waiting for the delay.
  if (!Selectable(item)) return;
  if (Item(item).submenu) {
    OpenSubmenuOf(item);
    return;
  }
  // Copy the owner first: a handler may rebuild or destroy this menu.
  const MenuOwner owner = owner_;
  // The chain closes before the owner runs, so a handler sees every menu closed.
  CloseChain();
  if (owner) owner(kMenuItemChosen, item);
}

void PopupMenu::OpenSubmenuOf(int item) {
  PopupMenu* submenu = Item(item).submenu;
  // Activating the item whose submenu is already open does nothing.
  if (!submenu || submenu == openSubmenu_) return;
  CloseSubmenu();
  // Clearing the delay keeps the timer from opening it a second time.
  submenuDelay_ = 0;
  submenu->parent_ = this;
  openSubmenu_ = submenu;
  // The submenu opens at this menu's right edge, level with the item's row; Show flips it if it
  // would pass the screen edge.
  submenu->Show(ownerWindow_, bounds_.x() + bounds_.width(), bounds_.y() + Item(item).rect.y());
}

void PopupMenu::OnTimer() {
  if (submenuDelay_ <= 0) return;
  // Opens only if the countdown reaches zero while still on a selectable item; moving to another
  // item restarts or clears the delay through SetHover.
  if (--submenuDelay_ == 0 && hover_ && Selectable(hover_)) OpenSubmenuOf(hover_);
}

void PopupMenu::Repaint() {
  if (window_) window_->update();
}

void PopupMenu::Paint(QPainter& painter) const {
  const QSize size = Size();
  const QRectF whole(QPointF(0, 0), QSizeF(size));
  painter.save();
  painter.fillRect(whole, QColor(255, 255, 255, 150));
  // The icon column is a band as wide as one row is high, over the full height.
  painter.fillRect(QRectF(0, 0, rowHeight_, size.height()), QColor::fromRgba(StoredColor(0xFF8800, 100)));
  painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
  // Two 1-pixel frames inset by 0.5 and 1.5, so each falls on whole pixel rows and columns.
  painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.setPen(QPen(QColor(255, 255, 255, 100), 1));
  painter.drawRect(whole.adjusted(1.5, 1.5, -1.5, -1.5));

  // Static, so each picture is loaded once and shared by every menu.
  static const QImage check = LoadBuiltinPicture(builtin_art::kMenuCheck);
  static const QImage arrow = LoadBuiltinPicture(builtin_art::kMenuArrow);
  for (int number = 1; number <= ItemCount(); ++number) {
    const MenuItem& item = Item(number);
    const QRect& r = item.rect;
    if (item.kind == kMenuSeparator) {
      painter.setPen(QPen(QColor::fromRgba(StoredColor(8421504, 180)), 1));
      // The separator runs through the middle of its 3-pixel row and stops 4 pixels short of the
      // right edge.
      painter.drawLine(QPointF(r.x(), r.y() + 1.5), QPointF(r.right() + 1 - 4, r.y() + 1.5));
      continue;
    }
    // Disabled items never light up, even under the pointer.
    const bool hovered = number == hover_ && !item.disabled;
    if (hovered) {
      const std::uint32_t bar = number == pressed_ ? 10316326 : 13602615;
      painter.fillRect(QRect(2, r.y(), r.width() - 2 - 4, r.height()), QColor::fromRgba(StoredColor(bar, 255)));
    }
    TextStyle style;
    style.hAlign = kAlignNear;
    style.glowFactor = 3;
    // Disabled items get grey text and colour 0, meaning no glow and no outline.
    style.textColor = item.disabled ? kDisabledText : (hovered ? item.colors.hoverText : item.colors.text);
    style.glowColor = item.disabled ? 0 : (hovered ? item.colors.hoverGlow : item.colors.glow);
    style.outlineColor = item.disabled ? 0 : (hovered ? item.colors.hoverOutline : item.colors.outline);
    const QRectF textRect(rowHeight_ + kTextIndent, r.y(), r.width() - rowHeight_ - kTextIndent, r.height());
    DrawStyledText(painter, DisplayText(item), textRect, font_, style);

    // The 16 × 16 icon is centred in the icon column and the row: with rowHeight_ 21 it starts 2.5
    // pixels in on each axis.
    const QRectF iconRect((rowHeight_ - kIconSize) / 2.0, r.y() + (r.height() - kIconSize) / 2.0, kIconSize,
                          kIconSize);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!item.icon.isNull()) {
      painter.drawImage(iconRect, item.icon);
    } else if (item.checked && !check.isNull()) {
      // The check picture holds two 16 × 16 frames side by side, the right one for a lit row; the
      // arrow likewise holds two 5 × 9 frames.
      painter.drawImage(iconRect, check, QRectF(hovered ? 16 : 0, 0, 16, 16));
    }
    if (item.submenu && !arrow.isNull()) {
      // The arrow sits 10 pixels from the right edge; with rowHeight_ 21, 21 / 2 − 4 gives a top 6
      // pixels into the row.
      const QRectF arrowRect(r.right() + 1 - 10, r.y() + rowHeight_ / 2 - 4, 5, 9);
      painter.drawImage(arrowRect, arrow, QRectF(hovered ? 5 : 0, 0, 5, 9));
    }
  }
  painter.restore();
}

}  // namespace tavio
