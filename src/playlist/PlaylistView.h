#pragma once
// The drawn list of one playlist: a row per song with its number (or the
// playing picture), title and duration over a translucent band, marks for the
// hovered, selected and playing rows, and a thin scroll bar of its own. It
// only displays and reports: the owner decides what a click means, reading
// SelectedRow or PlayingRow after the list has handled the message.
//
// Rows are numbered from 1; 0 means none. Only the visible rows are painted,
// so the cost of a repaint does not grow with the number of rows.

#include <QFont>
#include <QImage>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/PlaylistEntry.h"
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
  int Create(LayeredHost& host, QRectF bounds, QImage playingIcon, OwnerCallback owner, SettingReader settings);
  void Repaint(bool present) override;

  // Row under a y in element coordinates: 0 for an empty list, otherwise
  // (y + offset) / row height + 1, which may exceed the row count.
  int RowAt(int y) const;
  // Replaces the picture of the playing row; shown from the next repaint.
  void SetPlayingIcon(QImage playingIcon) { playingIcon_ = std::move(playingIcon); }
  const QImage& PlayingIcon() const { return playingIcon_; }
  // Scrolls so that the 0-based row index comes to the top, as far as the content allows.
  void ScrollTo(int position);
  // With insert, puts the row before `position` (1..count + 1; otherwise adds
  // nothing); without, appends it.
  void AddRow(std::string title, std::string time, std::string path, int position = 0, bool insert = false);
  // Clears the selected mark, and the playing mark when it is this row, then
  // removes the row if it exists. Other marks keep their numbers.
  void DeleteRow(int row);
  void Clear();
  // Replaces the time text of a row; a row that does not exist is left alone.
  void SetTime(int row, std::string time);

  // Told after each change of the rows: a row inserted or appended (its
  // number now), a row removed (the number it had), or every row cleared
  // (row 0). Lets the play order follow the list.
  enum class RowChange { Inserted, Removed, Cleared };
  using RowObserver = std::function<void(RowChange change, int row)>;
  void SetRowObserver(RowObserver observer) { rowObserver_ = std::move(observer); }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Column "title", "time" or "path" (any case); empty for anything else.
  std::string CellText(std::string_view column, int row) const;

  int HoverRow() const { return hoverRow_; }
  void SetHoverRow(int row) { hoverRow_ = row; }
  int SelectedRow() const { return selectedRow_; }
  void SetSelectedRow(int row) { selectedRow_ = row; }
  int PlayingRow() const { return playingRow_; }
  void SetPlayingRow(int row) { playingRow_ = row; }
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

  std::vector<PlaylistEntry> rows_;
  QFont font_;
  QImage playingIcon_;
  SettingReader settings_;
  RowObserver rowObserver_;
  int hoverRow_ = 0;
  int selectedRow_ = 0;
  int playingRow_ = 0;
  bool hasFocus_ = false;
  ScrollMetrics scroll_;
};

}  // namespace tavio
