#include "lyrics/LyricsView.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "config/ConfigStore.h"
#include "ui/DrawStyledText.h"
#include "ui/LayeredHost.h"
#include "ui/PictureDecoding.h"

namespace tavio {
namespace {

constexpr const char* kSection = "歌词配置";
constexpr int kBackdropAlpha = 80;
constexpr QSize kNoLyricsSize(80, 90);

QRgb StoredColor(const ConfigStore& config, const char* colorKey, const char* alphaKey) {
  const int alpha = alphaKey ? config.ReadIntSetting(kConfigIni, kSection, alphaKey) : 255;
  return ColorRefToArgb(config.ReadIntSetting(kConfigIni, kSection, colorKey), alpha, alphaKey != nullptr);
}

QLinearGradient VerticalFade(qreal top, qreal bottom, int alphaTop, int alphaBottom) {
  QLinearGradient gradient(0, top, 0, bottom);
  gradient.setColorAt(0, QColor(0, 0, 0, alphaTop));
  gradient.setColorAt(1, QColor(0, 0, 0, alphaBottom));
  return gradient;
}

}  // namespace

int LyricsView::Create(LayeredHost& host, QRectF bounds, OwnerCallback owner, const PlaybackEngine& engine,
                       ConfigStore& config, const ResourcePack& resources) {
  engine_ = &engine;
  config_ = &config;
  font_ = PixelFont(QString::fromStdString(config.ReadSetting(kConfigIni, kSection, "字体")),
                    config.ReadIntSetting(kConfigIni, kSection, "字体大小"));
  noLyricsImage_ = ResourcePicture(resources, "pNullLrc.png");
  const int id = Register(host, kAnimatedViewKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  UpdatePolling();
  Paint(false);
  return id;
}

void LyricsView::SetStream(StreamHandle stream) { stream_ = stream; }

void LyricsView::LoadLyrics(std::string_view bytes) {
  document_.Load(bytes);
  text_.Clear();
  if (document_.Still()) scroll_ = {};  // no poll will place still text
  UpdatePolling();
}

void LyricsView::VisibilityChanged(bool) { UpdatePolling(); }

void LyricsView::UpdatePolling() {
  if (!IsRegistered()) return;
  SetTimer(Visible() && document_.LineCount() > 0 && !document_.Still() ? kPollMs : 0);
}

void LyricsView::OnTimer() {
  if (!IsRegistered() || !Visible() || document_.LineCount() == 0) return;
  const double seconds = engine_->BytesToSeconds(stream_, engine_->GetPosition(stream_));
  const std::int32_t clockMs = LyricClockMs(seconds);
  // Sleep until the text is due to move (at normal speed), but look again at
  // least every kMaxPollMs so seeks, pauses and new songs show promptly.
  SetTimer(std::clamp(MsUntilLyricChange(document_, clockMs), kPollMs, kMaxPollMs));
  const LyricScroll next = ComputeLyricScroll(document_, clockMs);
  // A highlight passing to the next line shows with the next pixel of scroll,
  // a moment later; the last line scrolls no further, so it shows at once.
  const bool reachedLastLine = next.currentIndex != scroll_.currentIndex && next.currentIndex == document_.LineCount();
  const bool moved = next.scrollPx != scroll_.scrollPx;
  scroll_ = next;
  if (moved || reachedLastLine) Draw(true, true);
}

void LyricsView::Paint(bool present) { Draw(false, present); }

void LyricsView::Draw(bool onlyMovingText, bool present) {
  if (!IsRegistered()) return;
  const QRectF whole(QPointF(0, 0), Bounds().size());
  std::optional<LinesFrame> lines;
  if (document_.LineCount() > 0) lines = PrepareLines();
  // Where this frame puts ink; the picture of a song without lyrics counts as everywhere.
  const QRectF ink = lines ? lines->ink : whole;
  // Text that only moved changes no column beyond those it covers now or
  // covered before; the backdrop beside it stays as it is.
  const QRectF area = onlyMovingText ? drawnInk_.united(ink) : whole;
  drawnInk_ = ink;
  if (area.isEmpty()) return;
  {
    QPainter painter(&Surface());
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), Backdrop());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (lines) {
      DrawLines(painter, *lines);
    } else if (!noLyricsImage_.isNull()) {
      const QSizeF size = Bounds().size();
      const QRectF target(size.width() / 2 - 40, size.height() / 2 - 45, kNoLyricsSize.width(),
                          kNoLyricsSize.height());
      painter.drawImage(target, noLyricsImage_, QRectF(QPointF(0, 0), kNoLyricsSize));
    }
  }
  if (present) Present(area);
}

LyricsView::LinesFrame LyricsView::PrepareLines() {
  // From at most one line above the top edge to the last line that starts above the bottom edge.
  const LyricLayout layout = Layout();
  LinesFrame frame;
  frame.first = layout.FirstDrawnLine(scroll_.scrollPx);
  frame.last = frame.first - 1;
  while (frame.last < document_.LineCount() && !layout.StartsBelowBottom(frame.last + 1, scroll_.scrollPx)) {
    ++frame.last;
  }
  if (frame.last < frame.first) return frame;

  const LineColors colors = ReadLineColors();
  const qreal width = Bounds().width();
  frame.strip = &text_.Strip(Host(), document_, font_, width, frame.first, frame.last, colors.other);
  InkColumns ink = text_.StripInk();
  const std::size_t current = scroll_.currentIndex;
  if (current >= frame.first && current <= frame.last) {
    frame.highlight = &text_.Highlight(Host(), document_, font_, width, current, colors.current, colors.glow);
    ink = ink.United(text_.HighlightInk());
  }
  // Whole logical columns covering the device columns with ink, and one more
  // on each side, so that no rounding of a fractional pixel ratio leaves an
  // edge column of the text undrawn.
  const qreal dpr = frame.strip->devicePixelRatio();
  if (!ink.Empty()) {
    const qreal left = std::floor(ink.left / dpr) - 1;
    frame.ink = QRectF(left, 0, std::ceil(ink.right / dpr) + 1 - left, Bounds().height());
  }
  return frame;
}

void LyricsView::DrawLines(QPainter& painter, const LinesFrame& frame) const {
  if (frame.last < frame.first) return;
  const LyricLayout layout = Layout();
  const std::int32_t scroll = scroll_.scrollPx;
  const qreal width = Bounds().width();
  const QImage& strip = *frame.strip;
  const qreal dpr = strip.devicePixelRatio();
  auto drawFromStrip = [&](std::size_t from, std::size_t to) {
    if (from > to) return;
    const qreal entryHeight = LyricEntryHeight(document_);
    const qreal offset = static_cast<qreal>(from - text_.StripFirst()) * entryHeight;
    const qreal height = static_cast<qreal>(to - from + 1) * entryHeight;
    painter.drawImage(QRectF(0, static_cast<qreal>(layout.LineTop(from, scroll)), width, height), strip,
                      QRectF(0, offset * dpr, strip.width(), height * dpr));
  };
  if (!frame.highlight) {
    drawFromStrip(frame.first, frame.last);
    return;
  }
  const std::size_t current = scroll_.currentIndex;
  drawFromStrip(frame.first, current - 1);
  drawFromStrip(current + 1, frame.last);
  painter.drawImage(QPointF(0, static_cast<qreal>(layout.LineTop(current, scroll))), *frame.highlight);
}

LyricsView::LineColors LyricsView::ReadLineColors() const {
  return {StoredColor(*config_, "淡入颜色", nullptr), StoredColor(*config_, "淡入颜色描边", "淡入颜色描边透明度"),
          StoredColor(*config_, "歌词颜色", "歌词颜色透明度")};
}

const QImage& LyricsView::Backdrop() {
  const QSizeF size = Bounds().size();
  if (backdrop_.deviceIndependentSize() == size && backdrop_.devicePixelRatio() == Host().DevicePixelRatio()) {
    return backdrop_;
  }
  // Black in three bands: fading in over the top quarter, solid, fading out over the bottom quarter.
  backdrop_ = Host().NewSurface(size);
  QPainter painter(&backdrop_);
  const qreal w = size.width();
  const qreal h = size.height();
  painter.fillRect(QRectF(0, 0, w, h / 4), VerticalFade(0, h / 4, 0, kBackdropAlpha));
  painter.fillRect(QRectF(0, h / 4, w, h / 2), QColor(0, 0, 0, kBackdropAlpha));
  painter.fillRect(QRectF(0, h - h / 4, w, h / 4), VerticalFade(h - h / 4, h, kBackdropAlpha, 0));
  return backdrop_;
}

}  // namespace tavio
