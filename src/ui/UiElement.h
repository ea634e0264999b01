#pragma once
// The base of every drawn element of a layered host window. An element owns a
// surface the size of its bounds, paints itself into it, asks the host to
// present its rectangle, and passes every message it handled on to its owner
// as (host, message, element id).

#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

#include "ui/ElementRegistry.h"
#include "ui/UiMessages.h"

class QPainter;
class QTimer;

namespace tavio {

class UiElement {
 public:
  UiElement();
  virtual ~UiElement();  // unregisters
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  // Entry point of every message the host or the registry sends: renumbering,
  // redraw requests and close are handled here, everything else goes to
  // HandleMessage and then, unless it declines, to the owner.
  void Deliver(const UiMessage& message);

  // The element's timer method; public so animation steps can be driven directly.
  virtual void OnTimer() {}
  // Repaints the surface; with present, composes the element's rectangle onto the host.
  virtual void Repaint(bool present) = 0;
  // For an element that redraws itself every frame and keeps no surface: it
  // paints its last frame straight into the host's painter, at its origin,
  // wherever the host composes it. False (the default): the host draws the
  // surface.
  virtual bool PaintStraight(QPainter& /*painter*/) const { return false; }

  int Register(LayeredHost& host, int kind, QRectF bounds, bool visible, bool disabled, bool focusable,
               int alpha, OwnerCallback owner, std::optional<Qt::CursorShape> cursor, int timerInterval);
  void Unregister();

  bool IsRegistered() const { return id_ != 0; }
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  LayeredHost& Host() const { return *host_; }
  int State() const;
  QRectF Bounds() const;
  void SetBounds(std::optional<qreal> x, std::optional<qreal> y, std::optional<qreal> width,
                 std::optional<qreal> height);
  void SetCursor(std::optional<Qt::CursorShape> cursor);
  bool Focusable() const;
  void SetFocusable(bool focusable);
  bool Disabled() const;
  void SetDisabled(bool disabled);
  bool Visible() const;
  void SetVisible(bool visible);
  int Alpha() const;
  void SetAlpha(int alpha);
  // Interval in milliseconds; 0 stops the timer.
  void SetTimer(int intervalMs);
  QString Tooltip() const;
  void SetTooltip(const QString& text);

 protected:
  // Handles one message; returns false to keep it from the owner.
  virtual bool HandleMessage(const UiMessage& message) = 0;
  // Called when Visible changes, before the repaint; animated views stop
  // their timers here so a hidden view costs nothing.
  virtual void VisibilityChanged(bool /*visible*/) {}

  ElementRecord& Record() const;
  void SetState(int state);
  QImage& Surface() const { return Record().surface; }
  // The surface cleared to transparent, ready for painting in element coordinates.
  void ClearSurface() const;
  // The pointer of a mouse message in element coordinates.
  QPointF ElementPos(const UiMessage& message) const { return message.pos - Bounds().topLeft(); }
  void NotifyOwner(int message) const;
  void Present() const;
  // Shows only that part of the surface, in element coordinates.
  void Present(const QRectF& area) const;

 private:
  int id_ = 0;
  LayeredHost* host_ = nullptr;
  std::unique_ptr<QTimer> timer_;
};

}  // namespace tavio
