#pragma once
// The lyrics panel of the main window: the lines of the playing song's LRC
// lyrics scroll smoothly upward on a translucent dark backdrop that fades out
// at the top and bottom, the current line highlighted over a soft glow. It
// polls the stream's position every 10 ms, 250 ms ahead of the audio, and
// redraws only when the text has moved by a whole pixel. Without lyrics it
// shows the "pNullLrc.png" picture.
//
// Font family and size are read once at creation; the colours of
// "\Bin\config\config.ini" [歌词配置] at every drawn line, so a change shows at
// the next repaint. While hidden, or without lyrics, the view does not poll.

#include <QFont>
#include <QImage>
#include <cstddef>
#include <string_view>

#include "lyrics/LyricDocument.h"
#include "lyrics/LyricScroll.h"
#include "playback/PlaybackEngine.h"
#include "ui/UiElement.h"

class QPainter;

namespace tavio {

class ConfigStore;
class ResourcePack;

class LyricsView : public UiElement {
 public:
  static constexpr int kPollMs = 10;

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
  // The 10 ms poll.
  void OnTimer() override;

  const LyricDocument& Document() const { return document_; }
  std::size_t CurrentIndex() const { return scroll_.currentIndex; }
  std::int32_t ScrollPx() const { return scroll_.scrollPx; }
  StreamHandle Stream() const { return stream_; }

 protected:
  bool HandleMessage(const UiMessage&) override { return true; }
  void VisibilityChanged(bool visible) override;

 private:
  // Draws line n; false when n is out of range or starts below the bottom edge.
  bool DrawLine(QPainter& painter, std::size_t n);
  // The highlighted line with its glow, rendered again only when the line or its colours change.
  const QImage& HighlightImage(std::size_t n, QRgb textColor, QRgb glowColor);
  void PaintBackdrop(QPainter& painter) const;
  // Polls only while visible and holding lyrics.
  void UpdatePolling();
  LyricLayout Layout() const { return LyricLayout(static_cast<int>(Bounds().height())); }

  const PlaybackEngine* engine_ = nullptr;
  ConfigStore* config_ = nullptr;
  LyricDocument document_;
  QFont font_;
  QImage noLyricsImage_;
  LyricScroll scroll_;
  StreamHandle stream_ = 0;

  struct Highlight {
    std::size_t line = 0;  // 0: nothing rendered
    QRgb textColor = 0;
    QRgb glowColor = 0;
    QImage image;
  };
  Highlight highlight_;
};

}  // namespace tavio
