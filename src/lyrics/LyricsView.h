#pragma once
// The lyrics panel of the main window: the lines of the playing song's LRC
// lyrics, each with its translations under it in a smaller size, scroll
// smoothly upward on a translucent dark backdrop that fades out at the top
// and bottom, the current line highlighted over a soft glow. It
// polls the stream's position, 250 ms ahead of the audio, as often as the
// text is due to move (every 10 ms at most, every 100 ms at least), and
// redraws only when the text has moved by a whole pixel, and then only the
// columns the text covers. Without lyrics it shows the "pNullLrc.png" picture.
//
// Font family and size are read once at creation; the colours of
// "\Bin\config\config.ini" [歌词配置] at every repaint, so a change shows at
// the next one. While hidden, or without lyrics, the view does not poll.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <cstddef>
#include <string_view>

#include "lyrics/LyricDocument.h"
#include "lyrics/LyricScroll.h"
#include "lyrics/LyricTextCache.h"
#include "playback/PlaybackEngine.h"
#include "ui/UiElement.h"

class QPainter;

namespace tavio {

class ConfigStore;
class ResourcePack;

class LyricsView : public UiElement {
 public:
  // The poll runs every 10 ms while the text is about to move, less often
  // (up to kMaxPollMs) while it is not.
  static constexpr int kPollMs = 10;
  static constexpr int kMaxPollMs = 100;

  // Registers the view (visible), reads its font and the no-lyrics picture
  // and paints it without presenting. engine and config must outlive the view.
  int Create(LayeredHost& host, QRectF bounds, OwnerCallback owner, const PlaybackEngine& engine,
             ConfigStore& config, const ResourcePack& resources);
  // The stream whose position is polled; 0 for none.
  void SetStream(StreamHandle stream);
  // Replaces the lyrics with those of an LRC file's bytes (empty: no lyrics).
  // The caller repaints afterwards; the highlight and scroll follow at the next poll.
  void LoadLyrics(std::string_view bytes);
  // Redraws the whole surface; with present, shows it through the host.
  void Paint(bool present);
  void Repaint(bool present) override { Paint(present); }
  // The poll: follows the position and repaints when the text has moved.
  void OnTimer() override;

  const LyricDocument& Document() const { return document_; }
  std::size_t CurrentIndex() const { return scroll_.currentIndex; }
  std::int32_t ScrollPx() const { return scroll_.scrollPx; }
  StreamHandle Stream() const { return stream_; }

 protected:
  bool HandleMessage(const UiMessage&) override { return true; }
  void VisibilityChanged(bool visible) override;

 private:
  // ARGB colours of the lines, read from the settings once per paint.
  struct LineColors {
    QRgb current = 0;  // the highlighted line's text
    QRgb glow = 0;     // the glow behind it
    QRgb other = 0;    // every other line
  };
  LineColors ReadLineColors() const;
  // The lines of one frame: from one above the top edge to the last that
  // starts above the bottom edge (none when last < first), the images they
  // are drawn from, and the view's columns they cover.
  struct LinesFrame {
    std::size_t first = 1;
    std::size_t last = 0;
    const QImage* strip = nullptr;
    const QImage* highlight = nullptr;  // set when the current line is among them
    QRectF ink;                         // empty when no pixel has ink
  };
  LinesFrame PrepareLines();
  void DrawLines(QPainter& painter, const LinesFrame& frame) const;
  // Redraws the surface, or with onlyMovingText just the columns the text
  // covers now or covered at the last draw; with present, shows them.
  void Draw(bool onlyMovingText, bool present);
  // The translucent backdrop, rendered once for the view's size.
  const QImage& Backdrop();
  // Polls only while visible and holding timed lyrics.
  void UpdatePolling();
  LyricLayout Layout() const {
    return LyricLayout(static_cast<int>(Bounds().height()), LyricEntryHeight(document_));
  }

  const PlaybackEngine* engine_ = nullptr;
  ConfigStore* config_ = nullptr;
  LyricDocument document_;
  QFont font_;
  QImage noLyricsImage_;
  QImage backdrop_;
  LyricScroll scroll_;
  StreamHandle stream_ = 0;
  QRectF drawnInk_;  // the columns holding ink on the surface

  LyricTextCache text_;
};

}  // namespace tavio
