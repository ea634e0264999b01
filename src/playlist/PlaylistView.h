#pragma once
// The drawn list of one playlist: a row per song with its number (or the
// playing picture), title and duration over a translucent band, marks for the
// hovered, selected and playing rows, and a thin scroll bar of its own. It
// draws a Playlist and reports: a click or double click selects the row in
// the playlist, and the owner decides what it means, reading the playlist's
// SelectedRow after the list has handled the message. The playing mark is
// the playlist's, set by playback. Whoever changes the playlist need not
// repaint: the view repaints once on the next turn of the event loop after
// any number of changes, unless it was repainted meanwhile.
//
// Rows are numbered from 1; 0 means none. Only the visible rows are painted,
// so the cost of a repaint does not grow with the number of rows.

#include <QFont>
#include <QImage>
#include <QObject>
#include <string>

#include "playlist/Playlist.h"
#include "ui/SkinColors.h"
#include "ui/UiElement.h"

namespace tavio {

struct ScrollMetrics {
  bool visible = false;     // content taller than the list
  int contentWidth = 0;     // width used by the rows; the bar lies right of it
  int barWidth = 10;
  int thumbPos = 0;         // thumb top in element coordinates
  int thumbHeight = 15;     // at least 15
  int contentHeight = 0;    // rows × row height
  int offset = 0;           // pixels scrolled, 0 ≤ offset ≤ max(0, contentHeight − height)
};

class PlaylistView : public UiElement {
 public:
  static constexpr int kRowHeight = 50;

  // Registers the list and paints it once without presenting; returns its id.
  // The playlist must outlive the view.
  int Create(LayeredHost& host, Playlist& playlist, QRectF bounds, QImage playingIcon, OwnerCallback owner,
             SettingReader settings);
  void Repaint(bool present) override;

  // Row under a y in element coordinates: 0 for an empty list, otherwise
  // (y + offset) / row height + 1, which may exceed the row count.
  int RowAt(int y) const;
  // Replaces the picture of the playing row; shown from the next repaint.
  void SetPlayingIcon(QImage playingIcon) { playingIcon_ = std::move(playingIcon); }
  const QImage& PlayingIcon() const { return playingIcon_; }
  // Scrolls so that the 0-based row index comes to the top, as far as the content allows.
  void ScrollTo(int position);
  int RowCount() const { return playlist_ ? playlist_->Count() : 0; }

  int HoverRow() const { return hoverRow_; }
  void SetHoverRow(int row) { hoverRow_ = row; }
  bool HasFocus() const { return hasFocus_; }
  const ScrollMetrics& Scroll() const { return scroll_; }

  void UpdateScrollMetrics();
  int OffsetToThumb(int offset) const;
  int ThumbToOffset(int thumb) const;

 protected:
  bool HandleMessage(const UiMessage& message) override;

 private:
  struct RowColors;
  int Height() const { return static_cast<int>(Bounds().height()); }
  int MaxOffset() const;
  void PaintBackground(QPainter& painter) const;
  void PaintRows(QPainter& painter, const RowColors& colors) const;
  bool PaintRow(QPainter& painter, int row, const RowColors& colors) const;
  void PaintScrollBar(QPainter& painter, int state, const RowColors& colors) const;
  void PlaceThumbAt(qreal y);
  void RepaintSoon();

  Playlist* playlist_ = nullptr;
  Playlist::Subscription rowsFollowed_;
  QObject repaintContext_;       // carries the deferred repaint; dies with the view
  bool repaintPending_ = false;  // a change was made since the last repaint
  QFont font_;
  QImage playingIcon_;
  SettingReader settings_;
  int hoverRow_ = 0;
  bool hasFocus_ = false;
  ScrollMetrics scroll_;
};

}  // namespace tavio
