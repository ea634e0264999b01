/*
 * Draws a Playlist onto the element's surface and turns mouse and focus messages into selection,
 * hover and scroll changes. Scroll state lives in scroll_, a pixel offset and a thumb position
 * kept in step by OffsetToThumb and ThumbToOffset, and UpdateScrollMetrics recomputes it whenever
 * rows come or go. Playlist changes arrive through the subscription made in Create and are merged
 * into one queued repaint, while user input repaints at once. Repaint clears the surface, reads
 * the colours from the settings, then paints background, visible rows and scroll bar in that order
 * before presenting.
 */
#include "playlist/PlaylistView.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "ui/DrawStyledText.h"

namespace tavio {
namespace {

constexpr int kBarZone = 15;  // the pointer counts as over the bar this far from the right edge
constexpr int kMinThumb = 15;
constexpr int kIconSize = 27;
constexpr QRgb kHoverMark = 0x50FF0000;

// Ceiling of a × b / c for non-negative a, b and positive c, without overflow.
int CeilMulDiv(long long a, long long b, long long c) { return static_cast<int>((a * b + c - 1) / c); }

}  // namespace

// The list colours of the settings, read once per paint.
struct PlaylistView::RowColors {
  explicit RowColors(const SettingReader& read)
      : selected(ReadStoredColor(read, "列表配置", "列表框选中颜色", 180)),
        playing(ReadStoredColor(read, "列表配置", "播放中颜色", 180)),
        number(ReadStoredColor(read, "列表配置", "序号颜色", 255)),
        title(ReadStoredColor(read, "列表配置", "歌曲颜色", 255)),
        time(ReadStoredColor(read, "列表配置", "时间颜色", 255)),
        track(ReadStoredColor(read, "列表配置", "滚动条激活颜色", 80)),
        thumbNormal(ReadStoredColor(read, "列表配置", "滚动条未激活颜色", 80)),
        thumbHover(ReadStoredColor(read, "列表配置", "滚动条未拉动颜色", 180)),
        thumbPressed(ReadStoredColor(read, "列表配置", "滚动条拉动颜色", 250)) {}
  QRgb selected, playing, number, title, time, track, thumbNormal, thumbHover, thumbPressed;
};

int PlaylistView::Create(LayeredHost& host, Playlist& playlist, QRectF bounds, QImage playingIcon,
                         OwnerCallback owner, SettingReader settings) {
  playlist_ = &playlist;
  // The scroll metrics follow the rows at once; the picture on the next turn.
  rowsFollowed_ = playlist.Observe([this](Playlist::Change change, int) {
    if (change == Playlist::Change::Cleared) hoverRow_ = 0;
    if (change != Playlist::Change::TimeChanged && change != Playlist::Change::MarksChanged) UpdateScrollMetrics();
    RepaintSoon();
  });
  playingIcon_ = std::move(playingIcon);
  settings_ = std::move(settings);
  font_ = PixelFont(QStringLiteral("微软雅黑"), 12);
  const int id = Register(host, kListKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  // The rows take the width less the 10-pixel bar on the right.
  scroll_.contentWidth = static_cast<int>(bounds.width()) - 10;
  scroll_.barWidth = 10;
  UpdateScrollMetrics();
  Repaint(false);
  return id;
}

int PlaylistView::MaxOffset() const { return std::max(0, scroll_.contentHeight - Height()); }

void PlaylistView::UpdateScrollMetrics() {
  const int height = Height();
  scroll_.contentHeight = RowCount() * kRowHeight;
  scroll_.visible = scroll_.contentHeight > height;
  // The thumb is as long as the visible share of the content, at least 15 pixels: height 500 over
  // 100 rows (5000 pixels) gives 500 × 500 / 5000 = 50; with no rows it fills the height.
  scroll_.thumbHeight = scroll_.contentHeight > 0
                            ? std::max(kMinThumb, static_cast<int>(static_cast<long long>(height) * height /
                                                                   scroll_.contentHeight))
                            : height;
  // Rows removed from a scrolled list must not leave it scrolled past its end.
  scroll_.offset = std::clamp(scroll_.offset, 0, MaxOffset());
  scroll_.thumbPos = OffsetToThumb(scroll_.offset);
}

int PlaylistView::OffsetToThumb(int offset) const {
  const int range = scroll_.contentHeight - Height();
  const int travel = Height() - scroll_.thumbHeight;
  // With nothing to scroll, or no room for the thumb to move, every offset maps to the top.
  if (range <= 0 || travel <= 0 || offset <= 0) return 0;
  // Rounding up keeps a small non-zero offset off the top and lets it map back: with range 4500
  // and travel 450, offset 10 gives thumb 1, and ThumbToOffset(1) gives 10 again.
  return CeilMulDiv(offset, travel, range);
}

int PlaylistView::ThumbToOffset(int thumb) const {
  const int range = scroll_.contentHeight - Height();
  const int travel = Height() - scroll_.thumbHeight;
  if (range <= 0 || travel <= 0 || thumb <= 0) return 0;
  // The cap keeps the offset within range for any thumb position.
  return std::min(range, CeilMulDiv(thumb, range, travel));
}

int PlaylistView::RowAt(int y) const {
  if (RowCount() == 0) return 0;
  // Rows count from 1: with offset 120, y 10 gives 130 / 50 + 1 = 3; a y below the last row gives
  // a number past the count.
  return (y + scroll_.offset) / kRowHeight + 1;
}

void PlaylistView::ScrollTo(int position) {
  // Computed in 64 bits, so a large position cannot overflow before the clamp to 0 … MaxOffset.
  const long long wanted = static_cast<long long>(position) * kRowHeight;
  scroll_.offset = static_cast<int>(std::clamp<long long>(wanted, 0, MaxOffset()));
  scroll_.thumbPos = OffsetToThumb(scroll_.offset);
}

void PlaylistView::PaintBackground(QPainter& painter) const {
  const QSizeF size = Bounds().size();
  // The shade fades in over the top quarter, is solid over the middle half and fades out over the
  // bottom quarter.
  const qreal quarter = size.height() / 4;
  const QColor clear(0, 0, 0, 0);
  const QColor shade(0, 0, 0, 80);
  QLinearGradient top(0, 0, 0, quarter);
  top.setColorAt(0, clear);
  top.setColorAt(1, shade);
  painter.fillRect(QRectF(0, 0, size.width(), quarter), top);
  painter.fillRect(QRectF(0, quarter, size.width(), size.height() / 2), shade);
  QLinearGradient bottom(0, size.height() - quarter, 0, size.height());
  bottom.setColorAt(0, shade);
  bottom.setColorAt(1, clear);
  painter.fillRect(QRectF(0, size.height() - quarter, size.width(), quarter), bottom);
}

bool PlaylistView::PaintRow(QPainter& painter, int row, const RowColors& colors) const {
  const long long rowTop = static_cast<long long>(row - 1) * kRowHeight;
  // A row whose top lies at or below the bottom edge is not visible, and neither is any later row:
  // with height 500 and offset 0, row 11 (top 500) ends the loop.
  if (scroll_.offset + Height() - rowTop <= 0) return false;
  const qreal top = static_cast<qreal>(rowTop - scroll_.offset);
  const qreal width = scroll_.contentWidth;
  const QRectF band(0, top, width, kRowHeight);
  // Hover, selection and playing bands are filled one over another in that order, so a row can
  // show several marks.
  if (row == hoverRow_) painter.fillRect(band, QColor::fromRgba(kHoverMark));
  if (row == playlist_->SelectedRow()) painter.fillRect(band, QColor::fromRgba(colors.selected));
  const PlaylistEntryView entry = playlist_->View(row);
  TextStyle style;
  if (row == playlist_->PlayingRow()) {
    painter.fillRect(band, QColor::fromRgba(colors.playing));
    // Centres the 27-pixel icon in the 50-pixel number square: 25 − 13.5 = 11.5.
    const qreal iconAt = kRowHeight / 2.0 - kIconSize / 2.0;
    painter.drawImage(QRectF(iconAt, top + iconAt, kIconSize, kIconSize), playingIcon_,
                      QRectF(0, 0, kIconSize, kIconSize));
  } else {
    style.textColor = colors.number;
    DrawStyledText(painter, QString::number(row), QRectF(0, top, kRowHeight, kRowHeight), font_, style);
  }
  // The title fills the space between the number square on the left and the time square on the
  // right.
  style.hAlign = kAlignNear;
  style.textColor = colors.title;
  DrawStyledText(painter, QString::fromUtf8(entry.title.data(), static_cast<qsizetype>(entry.title.size())),
                 QRectF(kRowHeight, top + 1, width - 2 * kRowHeight, kRowHeight), font_, style);
  style.hAlign = kAlignCentre;
  style.textColor = colors.time;
  DrawStyledText(painter, QString::fromUtf8(entry.time.data(), static_cast<qsizetype>(entry.time.size())),
                 QRectF(width - kRowHeight, top + 1, kRowHeight, kRowHeight), font_, style);
  return true;
}

void PlaylistView::PaintRows(QPainter& painter, const RowColors& colors) const {
  // Starts at offset / row height, at or before the first visible row, and stops at the first row
  // below the bottom, so about one screenful is painted whatever the count.
  for (int row = std::max(1, scroll_.offset / kRowHeight); row <= RowCount(); ++row) {
    if (!PaintRow(painter, row, colors)) break;
  }
}

void PlaylistView::PaintScrollBar(QPainter& painter, int state, const RowColors& colors) const {
  if (!scroll_.visible) return;
  const qreal x = scroll_.contentWidth;
  // The track shows only while hovered or pressed; the thumb colour follows the same state.
  if (state != kNormal) painter.fillRect(QRectF(x, 0, scroll_.barWidth, Height()), QColor::fromRgba(colors.track));
  const QRgb thumb = state == kPressed ? colors.thumbPressed : state == kHover ? colors.thumbHover : colors.thumbNormal;
  painter.fillRect(QRectF(x, scroll_.thumbPos, scroll_.barWidth, scroll_.thumbHeight), QColor::fromRgba(thumb));
}

void PlaylistView::RepaintSoon() {
  // Any number of changes made before the queued call runs share one repaint.
  if (repaintPending_) return;
  repaintPending_ = true;
  QMetaObject::invokeMethod(
      &repaintContext_,
      [this] {
        // A direct Repaint in between clears the flag and this call then does nothing; Qt also
        // drops the queued call if repaintContext_ has been destroyed.
        if (repaintPending_) Repaint(true);
      },
      Qt::QueuedConnection);
}

void PlaylistView::Repaint(bool present) {
  repaintPending_ = false;
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Colours are read on each repaint, so a changed setting shows on the next one.
    const RowColors colors(settings_);
    PaintBackground(painter);
    PaintRows(painter, colors);
    PaintScrollBar(painter, State(), colors);
  }
  if (present) Present();
}

// Centres the thumb on the pointer, pinned to the top or bottom within half a thumb of either end,
// then derives the offset from it: a thumb of 50 with y 30 puts its top at 5.
void PlaylistView::PlaceThumbAt(qreal y) {
  const int height = Height();
  const qreal half = scroll_.thumbHeight / 2.0;
  if (y < half) {
    scroll_.thumbPos = 0;
  } else if (y > height - half) {
    scroll_.thumbPos = std::max(0, height - scroll_.thumbHeight);
  } else {
    scroll_.thumbPos = static_cast<int>(y - half);
  }
  scroll_.offset = ThumbToOffset(scroll_.thumbPos);
  Repaint(true);
}

bool PlaylistView::HandleMessage(const UiMessage& message) {
  const QPointF pos = ElementPos(message);
  const int y = static_cast<int>(pos.y());
  // The zone is 15 pixels wide, wider than the 10-pixel bar, so a press just left of the bar still
  // grabs it.
  const bool inBarZone = pos.x() >= Bounds().width() - kBarZone;
  switch (message.message) {
    case kMouseMove:
      if (State() == kPressed) {
        hoverRow_ = 0;
        PlaceThumbAt(pos.y());
        return false;  // a thumb drag is the list's own business
      }
      // The hover row is tracked only once the state is already hover, so the first move into the
      // list only sets the state; in the bar zone the old hover row stays.
      if (!inBarZone && State() == kHover && RowAt(y) != hoverRow_) {
        hoverRow_ = RowAt(y);
        Repaint(true);
      }
      if (State() != kHover) {
        SetState(kHover);
        Repaint(true);
      }
      break;
    case kLeftPress:
    case kLeftDoubleClick:
      // A press on the rows selects at once; a press in the bar zone starts a drag and jumps the
      // thumb to the pointer.
      if (!inBarZone) {
        const int row = RowAt(y);
        if (row != playlist_->SelectedRow()) {
          playlist_->Select(row);
          Repaint(true);
        }
      } else if (State() != kPressed) {
        SetState(kPressed);
        PlaceThumbAt(pos.y());
      }
      break;
    case kLeftRelease:
      if (State() == kPressed) {
        SetState(kHover);
        Repaint(true);
      }
      break;
    case kRightPress:
    case kRightDoubleClick:
      if (!inBarZone) {
        const int row = RowAt(y);
        // Row 0, from an empty list, never replaces the selection here.
        if (row != 0 && row != playlist_->SelectedRow()) {
          playlist_->Select(row);
          Repaint(true);
        }
      }
      break;
    case kWheel:
      if (scroll_.visible) {
        hoverRow_ = 0;
        // One wheel notch (delta 120) scrolls one row of 50 pixels; a positive delta moves toward
        // the top.
        const long long moved = scroll_.offset - static_cast<long long>(kRowHeight) * message.wheelDelta / 120;
        scroll_.offset = static_cast<int>(std::clamp<long long>(moved, 0, MaxOffset()));
        scroll_.thumbPos = OffsetToThumb(scroll_.offset);
        Repaint(true);
      }
      break;
    case kMouseLeave:
      SetState(kNormal);
      hoverRow_ = 0;
      Repaint(true);
      break;
    case kFocusGained:
      hasFocus_ = true;
      Repaint(true);
      break;
    case kFocusLost:
      hoverRow_ = 0;
      hasFocus_ = false;
      Repaint(true);
      break;
    default:
      break;
  }
  // Every message except a drag move reports true.
  return true;
}

}  // namespace tavio
