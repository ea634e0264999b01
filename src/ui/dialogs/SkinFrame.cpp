/*
 * Attaches a drawn frame to an ordinary QWidget and paints it. Attach reads FrameOptions, derives
 * the theme colour and the layered mode, makes the window frameless, installs this object as the
 * window's event filter and adds it to a process-wide list that Of searches. Paint runs from the
 * filter's paint case and draws the background, the optional decoration clipped to the frame path,
 * the title, the caption buttons and then each visible control in id order, so later controls
 * cover earlier ones. Two timers drive animation: the caption timer steps button blends until
 * FrameCaptions reports nothing left, and the fade timer moves the window opacity up after Show or
 * down after OnClose intercepts a close. Controls are held by pointer in creation order, and
 * RemoveControl renumbers the stored hover, pressed and focus ids.
 */
#include "ui/dialogs/SkinFrame.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "base/ShownText.h"
#include "ui/BuiltinArt.h"
#include "ui/DrawStyledText.h"
#include "ui/QtText.h"
#include "ui/SkinColors.h"
#include "ui/dialogs/BuiltinPicture.h"
#include "ui/dialogs/FrameControl.h"
#include "ui/dialogs/PopupMenu.h"

namespace tavio {
namespace {

constexpr int kCaptionTickMs = 10;
constexpr int kFadeTickMs = 15;
// Alpha added per fade tick when options give no step: 0, 25, …, 250, then clamped to 255, so a
// fade-in takes 11 ticks of 15 ms.
constexpr int kDefaultFadeStep = 25;
constexpr int kCornerRadius = 7;
// Upper limit, in pixels, on the width and height of the softened picture edges.
constexpr int kMaxSoftEdge = 100;
// Theme colour used when neither the options nor a picture supply one, in the same stored
// colour-ref form as FrameOptions::themeColor.
constexpr std::uint32_t kFallbackTheme = 12607488;
// Where the window icon is drawn; right clicks on the matching area in the input code open the
// system menu.
const QRectF kIconRect(6, 6, 16, 16);

// System menu items.
enum SystemCommand : int { kRestoreItem = 1, kMoveItem, kMinimiseItem, kMaximiseItem, kCloseItem = 6 };

// A function-local static, so the list exists before any frame registers; Attach pushes the frame
// and Detach erases it.
std::vector<SkinFrame*>& AllFrames() {
  static std::vector<SkinFrame*> frames;
  return frames;
}

QColor ColorOf(std::uint32_t colorRef, int alpha = 255) { return QColor::fromRgba(StoredColor(colorRef, alpha)); }

// Packs red into the low byte, green into the next and blue into the third, leaving the top byte
// 0: qRgb(0x12, 0x34, 0x56) becomes 0x00563412, the 0x00BBGGRR form FrameOptions expects.
std::uint32_t ToColorRef(QRgb rgb) {
  return std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8) | (std::uint32_t(qBlue(rgb)) << 16);
}

// Fades the picture's right and bottom edges into the theme colour.
void SoftenEdges(QPainter& painter, QSize picture, const QColor& theme) {
  // Same RGB with alpha 0, so each gradient changes only opacity and keeps the theme's hue.
  QColor clear = theme;
  clear.setAlpha(0);
  // Each band is half the picture, capped at 100: a 150-pixel-wide picture gets a 75-pixel band, a
  // 400-pixel one gets 100.
  const int edgeWidth = std::min(picture.width() / 2, kMaxSoftEdge);
  const int edgeHeight = std::min(picture.height() / 2, kMaxSoftEdge);
  QLinearGradient right(picture.width() - edgeWidth, 0, picture.width(), 0);
  right.setColorAt(0, clear);
  right.setColorAt(1, theme);
  painter.fillRect(QRect(picture.width() - edgeWidth, 0, edgeWidth, picture.height()), right);
  // The bottom band overlaps the right band in the corner, so the corner is blended twice.
  QLinearGradient bottom(0, picture.height() - edgeHeight, 0, picture.height());
  bottom.setColorAt(0, clear);
  bottom.setColorAt(1, theme);
  painter.fillRect(QRect(0, picture.height() - edgeHeight, picture.width(), edgeHeight), bottom);
}

}  // namespace

// Only the timers are wired here; nothing is shown or filtered until Attach gives the frame a
// window.
SkinFrame::SkinFrame() {
  captionTimer_.setInterval(kCaptionTickMs);
  fadeTimer_.setInterval(kFadeTickMs);
  connect(&captionTimer_, &QTimer::timeout, this, &SkinFrame::OnCaptionTick);
  connect(&fadeTimer_, &QTimer::timeout, this, &SkinFrame::OnFadeTick);
}

// Detach first, so the timers stop and the frame leaves the global list before its members go;
// then each control still registered is passed to Orphan.
SkinFrame::~SkinFrame() {
  Detach();
  for (FrameControl* control : controls_) control->Orphan();
}

SkinFrame* SkinFrame::Of(const QWidget* window) {
  for (SkinFrame* frame : AllFrames()) {
    // The null check keeps a null window from matching a frame whose QPointer has cleared because
    // its window was destroyed.
    if (window && frame->window_ == window) return frame;
  }
  return nullptr;
}

void SkinFrame::Attach(QWidget& window, FrameOptions options) {
  // Detaching first keeps a re-attached frame from being listed twice or filtering two windows.
  Detach();
  window_ = &window;
  options_ = std::move(options);
  picture_ = QImage::fromData(options_.picture);
  if (options_.themeColor) {
    themeColor_ = *options_.themeColor;
  } else if (!picture_.isNull()) {
    // Samples the pixel at 85 % across and down: a 200 × 100 picture gives the pixel at (170, 85).
    themeColor_ = ToColorRef(picture_.pixel(picture_.width() * 85 / 100, picture_.height() * 85 / 100));
  } else {
    themeColor_ = kFallbackTheme;
  }
  flags_ = options_.flags;
  // Layered when an alpha is given, when flags are 0, or when the layered bit is set; with flags 0
  // and alpha -1 the frame is still layered.
  layered_ = options_.alpha >= 0 || flags_ == 0 || (flags_ & kFrameLayered);
  if (layered_) {
    // Layered frames always get icon, title and close; maximise and minimise follow the window's
    // own hints.
    flags_ |= kFrameIcon | kFrameTitle | kFrameClose;
    if (window.windowFlags() & Qt::WindowMaximizeButtonHint) flags_ |= kFrameMaximise;
    if (window.windowFlags() & Qt::WindowMinimizeButtonHint) flags_ |= kFrameMinimise;
  }
  window.setWindowFlag(Qt::FramelessWindowHint, true);
  // Translucent only when layered, so the rounded corners painted later show what lies behind the
  // window.
  window.setAttribute(Qt::WA_TranslucentBackground, layered_);
  // Tracking delivers moves without a button held, which hover, caption states and the sizing
  // cursor rely on.
  window.setMouseTracking(true);
  captions_ = {};
  captions_.SetFade(options_.fadeControls);
  sprite_ = LoadBuiltinPicture(builtin_art::kFrameCaptionButtons);
  if (options_.fixedSize) {
    window.setFixedSize(window.size());
  } else {
    window.setMinimumSize(MinimumSize());
    if (const QScreen* screen = window.screen()) window.setMaximumSize(screen->availableGeometry().size());
  }
  window.installEventFilter(this);
  AllFrames().push_back(this);
  // Lays the caption buttons out for the current width and sets the minimum size again from them.
  Relayout();
}

// Runs with or without a window attached; the window steps are skipped when window_ is null.
void SkinFrame::Detach() {
  captionTimer_.stop();
  fadeTimer_.stop();
  if (systemMenu_) systemMenu_->Close();
  std::erase(AllFrames(), this);
  if (window_) {
    window_->removeEventFilter(this);
    // Opacity goes back to 1 so a window detached mid-fade is not left partly transparent.
    window_->setWindowOpacity(1);
  }
  window_ = nullptr;
  hover_ = pressed_ = focus_ = pressedCaption_ = 0;
  fadingOut_ = closeAfterFade_ = false;
}

QSize SkinFrame::MinimumSize() const {
  const int buttons = captions_.Count();
  // 28 pixels per caption button, 11 more with a close button, plus 40: three buttons and close
  // need 28 × 3 + 11 + 40 = 135 wide, 40 high.
  return QSize(28 * buttons + ((flags_ & kFrameClose) ? 11 : 0) + 40, 40);
}

bool SkinFrame::IsMaximised() const { return window_ && window_->isMaximized(); }

void SkinFrame::Relayout() {
  if (!window_) return;
  // Called from Attach and from the filter on resize and window-state changes.
  captions_.Layout(flags_, window_->width(), IsMaximised());
  if (!options_.fixedSize) window_->setMinimumSize(MinimumSize());
  window_->update();
}

void SkinFrame::Show() {
  if (!window_) return;
  fadingOut_ = false;
  fadeAlpha_ = 0;
  window_->setWindowOpacity(0);
  window_->show();
  fadeTimer_.start();
}

// With fadeStep 40 a fade-in goes 0, 40, …, 240, 255 over seven ticks; a fade-out goes down the
// same way.
void SkinFrame::OnFadeTick() {
  if (!window_) return;
  const int step = options_.fadeStep > 0 ? options_.fadeStep : kDefaultFadeStep;
  fadeAlpha_ = std::clamp(fadeAlpha_ + (fadingOut_ ? -step : step), 0, 255);
  window_->setWindowOpacity(fadeAlpha_ / 255.0);
  if (fadingOut_ && fadeAlpha_ == 0) {
    fadeTimer_.stop();
    fadingOut_ = false;
    // Reaching 0 while fading out sets closeAfterFade_ and closes again, which OnClose then lets
    // through.
    closeAfterFade_ = true;
    window_->close();
  } else if (!fadingOut_ && fadeAlpha_ == 255) {
    fadeTimer_.stop();
  }
}

// Returning true makes the filter swallow the close; false lets the window close normally.
bool SkinFrame::OnClose(QEvent* event) {
  if (closeAfterFade_) {
    closeAfterFade_ = false;
    return false;
  }
  if (options_.fadeStep <= 0 || !window_->isVisible()) return false;
  // Fade out first; the close comes again when the window is transparent.
  event->ignore();
  // A second close during a fade-out neither restarts nor speeds the fade.
  if (!fadingOut_) {
    fadingOut_ = true;
    fadeTimer_.start();
  }
  return true;
}

void SkinFrame::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  if (window_) window_->update();
}

void SkinFrame::SetTitle(const QString& title) {
  // The title passes through ShownText before being set, so the window title holds its shortened
  // one-line form.
  if (window_) window_->setWindowTitle(QtText(ShownText(title.toStdString())));
}

int SkinFrame::AddControl(FrameControl& control) {
  controls_.push_back(&control);
  // The new control's id is its 1-based position, the new count.
  return ControlCount();
}

// Example: with controls 1 to 4 and 2 removed, a hover on 3 becomes 2 and a focus on 2 becomes 0.
void SkinFrame::RemoveControl(FrameControl& control) {
  const int id = IdOf(control);
  if (!id) return;
  // Repaints the old bounds before erasing, while the control is still found.
  UpdateRect(control.Bounds());
  controls_.erase(controls_.begin() + (id - 1));
  control.Orphan();
  // Later controls move down by one, and so do the stored ids.
  for (int* stored : {&hover_, &pressed_, &focus_}) {
    if (*stored == id) {
      *stored = 0;
    } else if (*stored > id) {
      --*stored;
    }
  }
}

int SkinFrame::IdOf(const FrameControl& control) const {
  const auto it = std::find(controls_.begin(), controls_.end(), &control);
  // 0 means the control is not registered here.
  return it == controls_.end() ? 0 : int(it - controls_.begin()) + 1;
}

int SkinFrame::ControlAt(QPointF point) const {
  // Searches from the last id down because later controls are painted over earlier ones.
  for (int id = ControlCount(); id >= 1; --id) {
    const FrameControl& control = Control(id);
    if (control.Visible() && control.Enabled() && control.Bounds().contains(point)) return id;
  }
  return 0;
}

void SkinFrame::SetFocusControl(int id) {
  if (id == focus_) return;
  const int old = focus_;
  // focus_ changes even with no window attached; only the focus events and input method update
  // need the window.
  focus_ = id;
  if (old) Control(old).OnFocus(false);
  if (!window_) return;
  // The input method is enabled only while the focused control takes focus, so typing with an
  // input method reaches it.
  window_->setAttribute(Qt::WA_InputMethodEnabled, id && Control(id).TakesFocus());
  if (id) {
    window_->setFocus(Qt::MouseFocusReason);
    Control(id).OnFocus(true);
  }
  if (QGuiApplication::inputMethod()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
}

void SkinFrame::UpdateRect(const QRectF& rect) {
  // Rounds out to whole pixels and adds one on each side, so fractional and antialiased edges are
  // repainted.
  if (window_) window_->update(rect.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void SkinFrame::Notify(int message, int argument) {
  if (options_.handler && window_) options_.handler(FrameEvent{*window_, message, argument});
}

void SkinFrame::PaintBackground(QPainter& painter) const {
  const QRect whole = window_->rect();
  const QColor theme = ColorOf(themeColor_);
  if (!layered_) {
    painter.fillRect(whole, theme);
    if (picture_.isNull()) return;
    if (options_.stretchPicture) {
      painter.drawImage(whole, picture_);
    } else {
      painter.drawImage(QPoint(0, 0), picture_);
      SoftenEdges(painter, picture_.size(), theme);
    }
    return;
  }
  // alpha -1 means fully opaque; other values are clamped to 0-255.
  const int alpha = std::clamp(options_.alpha < 0 ? 255 : options_.alpha, 0, 255);
  painter.save();
  // Source mode writes transparency into the buffer; under SourceOver a transparent fill would
  // leave old pixels in place.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(whole, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = FramePath();
  const QRectF area = path.boundingRect();
  painter.fillPath(path, ColorOf(themeColor_, alpha));
  if (!picture_.isNull()) {
    // The picture is clipped to the frame path and drawn at the frame's opacity, so it stays
    // inside the rounded corners.
    painter.setClipPath(path);
    painter.setOpacity(alpha / 255.0);
    if (options_.stretchPicture) {
      painter.drawImage(area, picture_);
    } else {
      painter.drawImage(area.topLeft(), picture_);
    }
  }
  painter.restore();
}

QPainterPath SkinFrame::FramePath() const {
  QPainterPath path;
  if (!layered_) {
    path.addRect(window_->rect());
    return path;
  }
  // The caller's rectangle is used only with corner style 1 and a valid rectangle; otherwise the
  // whole window.
  const QRectF area = options_.cornerStyle == kCallerRectCorners && options_.callerRect.isValid()
                          ? QRectF(options_.callerRect)
                          : QRectF(window_->rect());
  // Corners are rounded only for style 5 and only while not maximised.
  if (options_.cornerStyle == kDefaultCornerStyle && !IsMaximised()) {
    path.addRoundedRect(area, kCornerRadius, kCornerRadius);
  } else {
    path.addRect(area);
  }
  return path;
}

void SkinFrame::PaintTitle(QPainter& painter) const {
  // Text starts at 6, or at 26 when an icon takes the first 20 pixels.
  qreal x = 6;
  if (flags_ & kFrameIcon) {
    const QPixmap icon = window_->windowIcon().pixmap(QSize(16, 16), window_->devicePixelRatioF());
    if (!icon.isNull()) painter.drawPixmap(kIconRect, icon, QRectF(icon.rect()));
    x += 20;
  }
  if (!(flags_ & kFrameTitle)) return;
  // The title ends 4 pixels before the left edge of the last caption button in the list, or 8
  // pixels from the right edge with no buttons.
  const qreal right = captions_.Count() ? captions_.Buttons().back().rect.left() - 4 : window_->width() - 8;
  TextStyle style;
  style.hAlign = kAlignNear;
  style.glowFactor = 4;
  style.glowSpread = 3;  // the caption stays readable over any background picture
  // An inactive window draws its title at alpha 170 instead of 255.
  style.textColor = window_->isActiveWindow() ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 170);
  style.glowColor = qRgba(255, 255, 255, 230);
  DrawStyledText(painter, window_->windowTitle(), QRectF(x, 5, right - x, 18),
                 PixelFont(QStringLiteral("微软雅黑"), 12), style);
}

void SkinFrame::Paint(QPainter& painter) const {
  if (!window_) return;
  PaintBackground(painter);
  if (options_.decorate) {
    painter.save();
    painter.setClipPath(FramePath());
    // Clipped to the frame path so decorations stay out of the transparent corners.
    options_.decorate(painter, window_->size());
    painter.restore();
  }
  PaintTitle(painter);
  captions_.Paint(painter, sprite_, IsMaximised());
  for (const FrameControl* control : controls_) {
    if (!control->Visible()) continue;
    // Save and restore around each control keep one control's painter changes from reaching the
    // next.
    painter.save();
    control->Paint(painter);
    painter.restore();
  }
}

void SkinFrame::OnCaptionTick() {
  // Stops when Tick reports no blend left; every caption button is repainted each tick.
  if (!captions_.Tick()) captionTimer_.stop();
  for (const FrameCaptionButton& button : captions_.Buttons()) UpdateRect(button.rect);
}

// States: 1 normal, 2 hovered, 3 pressed. While a button is pressed only it can change, showing 3
// just while the pointer is over it, and no button shows hover.
void SkinFrame::UpdateCaptionStates(int under) {
  for (int index = 1; index <= captions_.Count(); ++index) {
    int state = 1;
    if (pressedCaption_) {
      if (index == pressedCaption_ && index == under) state = 3;
    } else if (index == under) {
      state = 2;
    }
    if (captions_.SetState(index, state)) {
      UpdateRect(captions_.Button(index).rect);
      // The blend timer starts only when a state actually changed and blending is on.
      if (captions_.Blending() && !captionTimer_.isActive()) captionTimer_.start();
    }
  }
}

void SkinFrame::ClickCaption(int index) {
  const int flag = captions_.Button(index).flag;
  switch (flag) {
    case kFrameClose:
      // Posted: the window closes after the release has been handled.
      QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
      break;
    case kFrameMaximise:
      ToggleMaximise();
      break;
    case kFrameMinimise:
      if (!window_->isMinimized()) window_->showMinimized();
      break;
    default:
      // Any caption button other than close, maximise and minimise is passed to the handler with
      // its flag bit.
      Notify(kCaptionButtonClick, flag);
      break;
  }
}

void SkinFrame::ToggleMaximise() {
  if (IsMaximised()) {
    window_->showNormal();
  } else {
    window_->showMaximized();
  }
  Relayout();
}

void SkinFrame::ShowSystemMenu(QPoint globalPos) {
  // The menu is built on first use; its enabled items are reset on every show from the current
  // state.
  if (!systemMenu_) {
    systemMenu_ = std::make_unique<PopupMenu>();
    systemMenu_->AddItem(QStringLiteral("还原"), 'R');
    systemMenu_->AddItem(QStringLiteral("移动"), 'M');
    systemMenu_->AddItem(QStringLiteral("最小化"), 'N');
    systemMenu_->AddItem(QStringLiteral("最大化"), 'X');
    systemMenu_->AddItem({}, 0, {}, kMenuSeparator);
    systemMenu_->AddItem(QStringLiteral("关闭"), 'C');
    systemMenu_->SetOwner([this](int, int item) { RunSystemCommand(item); });
  }
  const bool maximised = IsMaximised();
  // The enum gives close 6, the position after the separator added fifth.
  systemMenu_->SetItemDisabled(kRestoreItem, !maximised);
  systemMenu_->SetItemDisabled(kMoveItem, maximised);
  systemMenu_->SetItemDisabled(kMinimiseItem, !(flags_ & kFrameMinimise));
  systemMenu_->SetItemDisabled(kMaximiseItem, maximised || !(flags_ & kFrameMaximise));
  systemMenu_->SetItemDisabled(kCloseItem, !(flags_ & kFrameClose));
  systemMenu_->Show(window_, globalPos.x(), globalPos.y());
}

void SkinFrame::RunSystemCommand(int item) {
  if (!window_) return;
  switch (item) {
    case kRestoreItem:
    // Both toggle: the menu enables restore only when maximised and maximise only when not.
    case kMaximiseItem:
      ToggleMaximise();
      break;
    case kMoveItem:
      if (QWindow* handle = window_->windowHandle()) handle->startSystemMove();
      break;
    case kMinimiseItem:
      window_->showMinimized();
      break;
    case kCloseItem:
      QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
      break;
    default:
      break;
  }
}

}  // namespace tavio
