/*
 * Implements the element base: Register builds an ElementRecord holding bounds, flags, state,
 * surface and owner callback, adds it to the shared ElementRegistry and keeps the returned id.
 * Every getter and setter then looks the record up by that id, so the element itself holds only
 * the id, the host and the timer. Register must therefore run before any record accessor. Deliver
 * routes host messages, and the setters repaint and then present through the host.
 */
#include "ui/UiElement.h"

#include <QTimer>
#include <algorithm>

#include "ui/LayeredHost.h"

namespace tavio {

UiElement::UiElement() = default;

UiElement::~UiElement() { Unregister(); }

// kRenumber only rewrites id_, so later Record lookups use the new id. The owner hears a message
// only when HandleMessage accepts it and the element is still registered, since a handler may have
// unregistered it.
void UiElement::Deliver(const UiMessage& message) {
  switch (message.message) {
    case kRenumber:
      id_ = message.newId;
      return;
    case kRedrawRequest:
      Repaint(true);
      return;
    case kCloseRequest:
      Unregister();
      return;
    default:
      if (HandleMessage(message) && IsRegistered()) NotifyOwner(message.message);
  }
}

int UiElement::Register(LayeredHost& host, int kind, QRectF bounds, bool visible, bool disabled, bool focusable,
                        int alpha, OwnerCallback owner, std::optional<Qt::CursorShape> cursor,
                        int timerInterval) {
  // Unregistering first lets a live element register again. Its old record is removed and the host
  // is told before the new id is taken.
  Unregister();
  ElementRecord record;
  record.host = &host;
  record.kind = kind;
  record.bounds = bounds;
  record.visible = visible;
  record.disabled = disabled;
  record.focusable = focusable;
  // A disabled element starts in kDisabledState, the same rule SetDisabled keeps.
  record.state = disabled ? kDisabledState : kNormal;
  record.cursor = cursor;
  record.alpha = alpha;
  record.surface = host.NewSurface(bounds.size());
  record.owner = std::move(owner);
  record.handler = this;
  host_ = &host;
  id_ = ElementRegistry::Instance().Add(std::move(record));
  // Only a positive interval creates a timer; zero or less leaves the element without one.
  if (timerInterval > 0) SetTimer(timerInterval);
  return id_;
}

void UiElement::Unregister() {
  if (!IsRegistered()) return;
  timer_.reset();
  // id_ is cleared before Remove and ElementRemoved, so the element already reads as unregistered
  // during those calls and a second Unregister returns at once.
  const int id = id_;
  id_ = 0;
  ElementRegistry::Instance().Remove(id);
  host_->ElementRemoved(id);
}

// Valid only while registered. As NotifyOwner notes, adding or removing elements moves records, so
// a returned reference should not be held across such calls.
ElementRecord& UiElement::Record() const { return ElementRegistry::Instance().At(id_); }

int UiElement::State() const { return Record().state; }

void UiElement::SetState(int state) { Record().state = state; }

QRectF UiElement::Bounds() const { return Record().bounds; }

void UiElement::SetBounds(std::optional<qreal> x, std::optional<qreal> y, std::optional<qreal> width,
                          std::optional<qreal> height) {
  ElementRecord& record = Record();
  const QRectF old = record.bounds;
  record.bounds = QRectF(x.value_or(old.x()), y.value_or(old.y()), width.value_or(old.width()),
                         height.value_or(old.height()));
  // The surface is rebuilt only when the size changes; a pure move, such as x 10 to 30 at the same
  // size, keeps the painted pixels.
  if (record.bounds.size() != old.size()) record.surface = host_->NewSurface(record.bounds.size());
  // Repaints without presenting, then presents the old rectangle so its leftover pixels are
  // redrawn, then presents the new one.
  Repaint(false);
  host_->PresentRect(old);
  Present();
}

void UiElement::SetCursor(std::optional<Qt::CursorShape> cursor) { Record().cursor = cursor; }

bool UiElement::Focusable() const { return Record().focusable; }

void UiElement::SetFocusable(bool focusable) { Record().focusable = focusable; }

bool UiElement::Disabled() const { return Record().disabled; }

void UiElement::SetDisabled(bool disabled) {
  ElementRecord& record = Record();
  record.disabled = disabled;
  record.state = disabled ? kDisabledState : kNormal;
  Repaint(true);
}

bool UiElement::Visible() const { return Record().visible; }

void UiElement::SetVisible(bool visible) {
  ElementRecord& record = Record();
  const bool changed = record.visible != visible;
  record.visible = visible;
  // The hook runs only on a real change, but the repaint runs on every call.
  if (changed) VisibilityChanged(visible);
  Repaint(true);
}

int UiElement::Alpha() const { return Record().alpha; }

void UiElement::SetAlpha(int alpha) {
  // Out-of-range values are pinned, for example 300 to 255 and -5 to 0.
  Record().alpha = std::clamp(alpha, 0, 255);
  Repaint(true);
}

void UiElement::SetTimer(int intervalMs) {
  if (intervalMs <= 0) {
    timer_.reset();
    return;
  }
  // The timer is created and connected once; later calls only restart it with the new interval.
  if (!timer_) {
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { OnTimer(); });
  }
  timer_->start(intervalMs);
}

QString UiElement::Tooltip() const { return Record().tooltip; }

void UiElement::SetTooltip(const QString& text) {
  ElementRecord& record = Record();
  record.tooltip = text;
  // The tooltip area takes the bounds as they are now; a later SetBounds leaves it where it was.
  record.tooltipArea = record.bounds;
}

void UiElement::ClearSurface() const { Surface().fill(Qt::transparent); }

void UiElement::NotifyOwner(int message) const {
  // A copy: the owner may register or remove elements, which moves the records.
  const OwnerCallback owner = Record().owner;
  if (owner) owner(HostEvent{*host_, message, id_});
}

void UiElement::Present() const { host_->PresentElement(id_); }

void UiElement::Present(const QRectF& area) const {
  if (!IsRegistered()) return;
  // The area is clipped to the element's own size and then shifted into host coordinates. With
  // bounds (100,50,40,20) and area (30,0,20,20), it clips to (30,0,10,20) and presents
  // (130,50,10,20).
  host_->PresentRect(area.intersected(QRectF(QPointF(0, 0), Bounds().size())).translated(Bounds().topLeft()));
}

}  // namespace tavio
