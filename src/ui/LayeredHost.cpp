/*
 * Drives a frameless window whose pixels come from composition_, an image built from a backdrop
 * (shadow, background, title, border) with the caption buttons and registered elements laid over
 * it. Attach installs an event filter, so paints, resizes and input all pass through eventFilter.
 * A full compose repaints backdrop and composition. PresentRect only adds a rectangle to behind_
 * and asks for a paint; the paint handler composes that region straight onto the window, and
 * CatchUpComposition later brings composition_ up to date. A compose requested while hidden waits
 * in composeWhenShown_ until the next paint or Show.
 */
#include "ui/LayeredHost.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>

#include "ui/DrawStyledText.h"
#include "ui/ElementRegistry.h"
#include "ui/UiElement.h"

namespace tavio {
namespace {

// Caption animation and background fades share one 30 ms timer; a fade steps 25 per tick, so from
// 255 it takes eleven ticks, about a third of a second.
constexpr int kAnimationIntervalMs = 30;
constexpr int kBackgroundFadeStep = 25;
const char kCaptionSpriteResource[] = ":/builtin/caption_host.png";

// Red sits in the low byte, then green, then blue; e.g. 0x0000FF is red.
QColor FromColorRef(std::uint32_t colorRef) {
  return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
  QPainterPath path;
  if (radius > 0) {
    path.addRoundedRect(rect, radius, radius);
  } else {
    path.addRect(rect);
  }
  return path;
}

}  // namespace

LayeredHost::LayeredHost() {
  animation_.setInterval(kAnimationIntervalMs);
  connect(&animation_, &QTimer::timeout, this, &LayeredHost::OnAnimationTick);
}

// Detaching first stops the timer and the filter. Each Unregister removes an id, so the list is
// fetched again after every removal and its last id taken.
LayeredHost::~LayeredHost() {
  Detach();
  ElementRegistry& registry = ElementRegistry::Instance();
  for (std::vector<int> ids = registry.IdsOf(this); !ids.empty(); ids = registry.IdsOf(this)) {
    registry.At(ids.back()).handler->Unregister();
  }
}

void LayeredHost::Attach(QWidget& window, HostOptions options) {
  Detach();
  window_ = &window;
  options_ = std::move(options);
  // Alpha outside 0–255 is stored as −1.
  alpha_ = options_.alpha >= 0 && options_.alpha <= 255 ? options_.alpha : -1;
  window.setWindowFlag(Qt::FramelessWindowHint, true);
  // Only a layered window gets a translucent background; an unlayered one tells Qt that each paint
  // covers every pixel.
  window.setAttribute(Qt::WA_TranslucentBackground, IsLayered());
  window.setAttribute(Qt::WA_OpaquePaintEvent, !IsLayered());
  window.setMouseTracking(true);
  window.setFocusPolicy(Qt::StrongFocus);
  classCursor_ = window.cursor();
  // Without a sprite from the owner, the built-in caption sprite resource is loaded.
  captionSprite_ = options_.captionSprite.isNull() ? QImage(kCaptionSpriteResource) : options_.captionSprite;
  dpr_ = window.devicePixelRatioF();
  window.installEventFilter(this);
  colorRef_ = options_.backgroundColor;
  // Data that fails to decode gives a null image, which BuildBackground treats as no picture.
  picture_ = QImage::fromData(options_.backgroundPicture);
  // An empty background makes the next compose rebuild it.
  background_ = {};
  Relayout();
}

void LayeredHost::Detach() {
  animation_.stop();
  fadeCounter_ = 0;
  captions_.Clear();
  if (window_) window_->removeEventFilter(this);
  window_ = nullptr;
}

void LayeredHost::SetBackground(const QByteArray& picture, std::uint32_t colorRef, bool fade) {
  SetBackground(QImage::fromData(picture), colorRef, fade);
}

void LayeredHost::SetBackground(QImage picture, std::uint32_t colorRef, bool fade) {
  picture_ = std::move(picture);
  colorRef_ = colorRef;
  background_ = {};
  if (fade) {
    // fadeCounter_ counts down from 255, and each tick composes the new backdrop at 255 minus it
    // over what the window shows; without fade the compose happens at once.
    fadeCounter_ = 255;
    StartAnimation();
  } else {
    Compose();
  }
}

void LayeredHost::SetMinMax(QSize minimum, QSize maximum) {
  if (!window_) return;
  window_->setMinimumSize(minimum);
  // A maximum dimension of zero or less means unbounded.
  window_->setMaximumSize(maximum.width() > 0 ? maximum.width() : QWIDGETSIZE_MAX,
                          maximum.height() > 0 ? maximum.height() : QWIDGETSIZE_MAX);
}

QImage LayeredHost::NewSurface(QSizeF size) const {
  // Rounded to whole pixels and at least 1×1, so an empty element still gets a usable image, e.g.
  // 10.3 at dpr 1.5 gives 15.
  const QSize pixels = (size * dpr_).toSize().expandedTo(QSize(1, 1));
  QImage surface(pixels, QImage::Format_ARGB32_Premultiplied);
  surface.setDevicePixelRatio(dpr_);
  surface.fill(Qt::transparent);
  return surface;
}

// The shadow margin is used only around a layered, unmaximised window.
bool LayeredHost::ShadowActive() const { return IsLayered() && options_.shadowMargin && !maximised_; }

int LayeredHost::CornerRadius() const { return options_.cornerStyle == CornerStyle::kRounded ? 6 : 0; }

void LayeredHost::Relayout() {
  if (!window_) return;
  const QRectF client(QPointF(0, 0), QSizeF(window_->size()));
  // With a shadow, the content is inset by kShadowMargin on every side, leaving room for the
  // shadow strokes.
  content_ = ShadowActive() ? client.adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin) : client;
  captions_.Layout(options_.captionFlags, content_, maximised_);
  QRegion mask;
  if (options_.cornerStyle != CornerStyle::kNone) {
    // An empty region means no mask; a maximised window gets square corners.
    const qreal radius = options_.cornerStyle == CornerStyle::kRounded && !maximised_ ? 5 : 0;
    mask = QRegion(RoundedRect(client, radius).toFillPolygon().toPolygon());
  }
  // setMask is called only when the region changes.
  if (mask != window_->mask()) window_->setMask(mask);
  Compose();
}

void LayeredHost::SyncDevicePixelRatio() {
  const qreal dpr = window_->devicePixelRatioF();
  // Only a change of ratio drops the background and gives every element a new surface at the new
  // pixel size, which it repaints without presenting.
  if (dpr == dpr_) return;
  dpr_ = dpr;
  background_ = {};
  ElementRegistry& registry = ElementRegistry::Instance();
  for (int id : registry.IdsOf(this)) {
    ElementRecord& record = registry.At(id);
    record.surface = NewSurface(record.bounds.size());
    record.handler->Repaint(false);
  }
}

void LayeredHost::RebuildBackground() {
  const QSize contentSize = content_.size().toSize();
  QSize gradientArea = contentSize;
  // Without a screen, the gradient spans just the content.
  if (const QScreen* screen = window_->screen()) gradientArea = screen->size() + QSize(50, 50);
  background_ = BuildBackground(picture_, FromColorRef(colorRef_).rgb(), options_.backgroundMode, contentSize,
                                gradientArea, dpr_);
  // Remembered so that ComposeNow rebuilds when the content size changes.
  backgroundBuiltFor_ = contentSize;
  // The owner may paint over the built canvas; it is given the content size in logical pixels.
  if (options_.owner) {
    QPainter canvas(&background_.canvas);
    options_.owner(HostEvent{*this, kPaintBackground, 0, &canvas, contentSize.width(), contentSize.height()});
  }
}

void LayeredHost::PaintTitle(QPainter& painter) {
  const bool withIcon = options_.captionFlags & kWindowIcon;
  if (withIcon) {
    const QPixmap icon = window_->windowIcon().pixmap(QSize(16, 16), dpr_);
    if (!icon.isNull()) painter.drawPixmap(QRectF(content_.x() + 5, content_.y() + 5, 16, 16), icon, icon.rect());
  }
  // The title starts 22 pixels in when a 16-pixel icon sits at 5, else at 5.
  const QRectF rect(content_.x() + (withIcon ? 22 : 5), content_.y() + 5, content_.width(), 18);
  const QRgb text = background_.textColor;
  TextStyle style;
  style.hAlign = kAlignNear;
  style.glowFactor = 4;
  style.textColor = text;
  // The glow is the inverse of the text colour, so white text gets a black glow.
  style.glowColor = qRgb(255 - qRed(text), 255 - qGreen(text), 255 - qBlue(text));
  DrawStyledText(painter, window_->windowTitle(), rect, PixelFont(QStringLiteral("微软雅黑"), 12, true), style);
}

void LayeredHost::PaintBackdrop() {
  // Clearing first leaves the margin transparent wherever the shadow strokes do not reach.
  backdrop_.fill(Qt::transparent);
  QPainter painter(&backdrop_);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath contentPath = RoundedRect(content_, CornerRadius());
  if (ShadowActive()) {
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(window_->size())));
    painter.save();
    // Clipped to outside the content, the strokes darken only the margin.
    painter.setClipPath(outside.subtracted(contentPath));
    // The outline's radius grows with the margin, so it follows rounded content corners outward.
    const QPainterPath outline = RoundedRect(content_, options_.cornerStyle == CornerStyle::kRounded ? 5 + kShadowMargin : 0);
    // Five strokes centred on the outline, the widest faintest; since only their outer halves show
    // and they overlap near the edge, the shadow darkens toward the content.
    static constexpr struct { int alpha; qreal width; } kStrokes[] = {{5, 9}, {10, 7}, {15, 5}, {20, 3}, {25, 1}};
    for (const auto& stroke : kStrokes) {
      painter.strokePath(outline, QPen(QColor(0, 0, 0, stroke.alpha), stroke.width));
    }
    painter.restore();
  }
  painter.setClipPath(contentPath);
  // The host's alpha applies to the background only, not to the title or the border.
  painter.setOpacity(IsLayered() ? alpha_ / 255.0 : 1.0);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // In mode 2 the canvas is drawn one device pixel per pixel from its top-left; in the stretch
  // mode the whole canvas is scaled to the content.
  if (options_.backgroundMode == BackgroundMode::kPictureOnCanvas) {
    const QRectF source(QPointF(0, 0), content_.size() * dpr_);
    painter.drawImage(content_, background_.canvas, source);
  } else {
    painter.drawImage(content_, background_.canvas);
  }
  painter.setOpacity(1);
  if (!(options_.captionFlags & kNoCaption)) PaintTitle(painter);
  // The border lies over everything but the caption buttons and the elements,
  // so it belongs to the backdrop: a repaint of an element next to the edge
  // then copies it instead of stroking the window's outline again.
  if (options_.cornerStyle != CornerStyle::kNone && !maximised_) {
    // Clipping is turned off so the half-pixel strokes on the content edge are not cut.
    painter.setClipping(false);
    const qreal radius = CornerRadius();
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
    // A dark line on the content edge, with a faint light one just inside it.
    painter.drawPath(RoundedRect(content_.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    painter.setPen(QPen(QColor(255, 255, 255, 100), 1));
    painter.drawPath(RoundedRect(content_.adjusted(1.5, 1.5, -1.5, -1.5), radius));
  }
}

void LayeredHost::PaintCaptionsAndElements(QPainter& painter, const QRectF* clip) {
  const auto& buttons = captions_.Buttons();
  // With no clip, everything is painted; with one, the caption buttons are redrawn only when one
  // of them meets it.
  const bool touchesCaptions =
      !clip || std::any_of(buttons.begin(), buttons.end(), [&](const CaptionButton& b) { return b.rect.intersects(*clip); });
  if (touchesCaptions) captions_.Paint(painter, captionSprite_, maximised_);
  ElementRegistry& registry = ElementRegistry::Instance();
  for (int id : registry.IdsOf(this)) {
    const ElementRecord& record = registry.At(id);
    if (!record.visible || (clip && !record.bounds.intersects(*clip))) continue;
    painter.setOpacity(record.alpha / 255.0);
    const QPointF origin = record.bounds.topLeft();
    painter.translate(origin);
    // When an element's PaintStraight draws with the translated painter, its surface is not drawn;
    // an element without a handler always has its surface drawn.
    const bool straight = record.handler && record.handler->PaintStraight(painter);
    painter.translate(-origin);
    if (!straight) painter.drawImage(origin, record.surface);
  }
  painter.setOpacity(1);
}

void LayeredHost::Compose(int alpha, bool fade) {
  // Nothing is composed without a window or while minimised; a hidden window only marks the
  // compose as due.
  if (!window_ || window_->isMinimized()) return;
  if (!window_->isVisible()) {
    composeWhenShown_ = true;
    return;
  }
  ComposeNow(alpha, fade);
}

const QImage& LayeredHost::Composition() {
  // Callers get a composition that includes any due compose and every presented region.
  if (composeWhenShown_ && window_ && !window_->isMinimized()) ComposeNow(255, false);
  CatchUpComposition();
  return composition_;
}

void LayeredHost::ComposeRegion(QPainter& painter, const QRegion& region) {
  // Source mode copies the backdrop over the region, wiping what was there; captions and elements
  // picked by the region's bounding box are then drawn, and the clip still holds them to the
  // region.
  painter.setClipRegion(region);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPointF(0, 0), backdrop_);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QRectF bounds = region.boundingRect();
  PaintCaptionsAndElements(painter, &bounds);
}

void LayeredHost::CatchUpComposition() {
  // Nothing to do when no region is pending or nothing has been composed yet.
  if (behind_.isEmpty() || composition_.isNull()) return;
  QPainter painter(&composition_);
  ComposeRegion(painter, behind_);
  behind_ = QRegion();
}

void LayeredHost::ComposeNow(int alpha, bool fade) {
  composeWhenShown_ = false;
  SyncDevicePixelRatio();
  // The background is rebuilt when none exists or the content size has changed.
  if (background_.canvas.isNull() || backgroundBuiltFor_ != content_.size().toSize()) RebuildBackground();
  const QSize pixels = window_->size() * dpr_;
  if (backdrop_.size() != pixels || backdrop_.devicePixelRatio() != dpr_) {
    backdrop_ = NewSurface(window_->size());
    composition_ = NewSurface(window_->size());
    fade = false;  // nothing of the same size to fade from
  }
  // A fade starts from what the window shows, with the backdrop it was shown on.
  if (fade) CatchUpComposition();
  // A full compose covers every pending region, so they are dropped.
  behind_ = QRegion();
  PaintBackdrop();
  {
    QPainter painter(&composition_);
    if (fade) {
      // A fade lays the new backdrop at alpha over the previous composition, e.g. 25/255 on the
      // first tick; repeated ticks accumulate toward the new one.
      painter.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
    } else {
      // Otherwise Source replaces every pixel, transparent ones included.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    painter.drawImage(QPointF(0, 0), backdrop_);
    painter.setOpacity(1);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintCaptionsAndElements(painter, nullptr);
  }
  // The whole window is then repainted from composition_.
  window_->update();
}

void LayeredHost::PresentRect(const QRectF& dirty) {
  // A composition still due takes the element's new surface with everything else.
  if (!window_ || composition_.isNull() || window_->isMinimized() || composeWhenShown_) return;
  // Composed at the window's next paint, straight into what goes to the screen.
  const QRect pixels = dirty.toAlignedRect();
  // Rounded outward to whole pixels and added to behind_, so the next paint composes it straight
  // onto the window.
  behind_ += pixels;
  window_->update(pixels);
}

void LayeredHost::PresentElement(int id) {
  ElementRegistry& registry = ElementRegistry::Instance();
  // Ids not registered, or registered to another host, are ignored.
  if (!registry.Contains(id) || registry.At(id).host != this) return;
  PresentRect(registry.At(id).bounds);
}

int LayeredHost::ElementAt(QPointF point) const {
  ElementRegistry& registry = ElementRegistry::Instance();
  const std::vector<int> ids = registry.IdsOf(this);
  // Searched from the last id back, so the topmost visible, enabled element under the point wins;
  // 0 when there is none.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const ElementRecord& record = registry.At(*it);
    if (record.visible && !record.disabled && record.bounds.contains(point)) return *it;
  }
  return 0;
}

// Stored ids above the removed one move down by one and the removed one becomes 0; e.g. with 2
// removed, 5 becomes 4 and 2 becomes 0.
void LayeredHost::ElementRemoved(int id) {
  for (int* stored : {&hover_, &focus_, &captured_}) {
    if (*stored == id) {
      *stored = 0;
    } else if (*stored > id) {
      --*stored;
    }
  }
}

void LayeredHost::ToggleMaximise() {
  if (!window_) return;
  if (maximised_) {
    maximised_ = false;
    window_->setGeometry(normalGeometry_);
  } else {
    // The normal geometry is saved before maximising, so restoring returns to it.
    normalGeometry_ = window_->geometry();
    maximised_ = true;
    // Maximising fills the screen's available area; without a screen only the flag changes.
    if (const QScreen* screen = window_->screen()) window_->setGeometry(screen->availableGeometry());
  }
  // Relayout drops or restores the shadow inset and the rounded mask for the new state.
  Relayout();
}

void LayeredHost::StartAnimation() {
  // QTimer::start would restart a running interval, so a running timer is left alone.
  if (!animation_.isActive()) animation_.start();
}

void LayeredHost::OnAnimationTick() {
  if (!window_) return;
  const bool captionsMoving = captions_.Tick();
  if (fadeCounter_ > 0) {
    fadeCounter_ = std::max(0, fadeCounter_ - kBackgroundFadeStep);
    // The last tick, with the counter at 0, composes at full alpha with fade off, leaving only the
    // new backdrop.
    Compose(255 - fadeCounter_, fadeCounter_ > 0);
  } else {
    // Between fades, each tick presents the caption buttons' rectangles so their animation shows.
    for (const CaptionButton& button : captions_.Buttons()) PresentRect(button.rect);
  }
  if (!captionsMoving && fadeCounter_ == 0) animation_.stop();
}

bool LayeredHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::Paint: {
      // A due compose runs first, so the paint has a composition to copy.
      if (composeWhenShown_ && !window_->isMinimized()) ComposeNow(255, false);
      const QRegion region = static_cast<QPaintEvent*>(event)->region();
      // Pending regions inside the paint are composed straight onto the window and the rest is
      // copied from composition_; behind_ is kept so composition_ can catch up later.
      const QRegion straight = region.intersected(behind_);
      QPainter painter(window_);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      if (straight != region) {
        painter.setClipRegion(region.subtracted(straight));
        painter.drawImage(QPointF(0, 0), composition_);
      }
      if (!straight.isEmpty()) ComposeRegion(painter, straight);
      return true;
    }
    case QEvent::Resize:
    case QEvent::Show:
      // Only a change in physical size relays out; otherwise a due compose is done.
      if (composition_.size() != window_->size() * dpr_) {
        Relayout();
      } else if (composeWhenShown_) {
        Compose();
      }
      // Returning false lets the window handle these events too.
      return false;
    case QEvent::ScreenChangeInternal:
    case QEvent::WindowStateChange:
      Compose();
      return false;
    case QEvent::MouseMove:
      OnMouseMove(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      OnMousePress(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonRelease:
      OnMouseRelease(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::Wheel:
      OnWheel(static_cast<QWheelEvent*>(event));
      return true;
    case QEvent::KeyPress:
      return OnKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::Leave:
      OnLeave();
      return false;
    case QEvent::Close:
      if (OnClose()) {
        // When OnClose claims the close, the event is ignored, so the window stays open.
        event->ignore();
        return true;
      }
      return false;
    case QEvent::ToolTip:
      return OnToolTip(static_cast<QHelpEvent*>(event));
    default:
      return false;
  }
}

}  // namespace tavio
