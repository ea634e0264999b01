/*
 * Drives the spectrum strip from a timer. Create reads the bar width and tick interval from EQ.ini
 * and starts the wakes. OnTimer asks ticks_ which ticks fell due, steps all but the last without
 * drawing, and Draw steps the last into shown_. PaintStraight then paints shown_ with the colours
 * read at that step. Each step takes 512 floats from the engine for its moment and hands the first
 * 256 to bars_.
 */
#include "effects/SpectrumView.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <array>

#include "config/ConfigStore.h"
#include "ui/LayeredHost.h"

namespace tavio {
namespace {

constexpr const char* kSection = "频谱";

QColor StoredColor(const ConfigStore& config, const char* colorKey, const char* alphaKey) {
  return QColor::fromRgba(ColorRefToArgb(config.ReadIntSetting(kEqIni, kSection, colorKey),
                                         config.ReadIntSetting(kEqIni, kSection, alphaKey), true));
}

}  // namespace

int SpectrumView::Create(LayeredHost& host, QRectF bounds, OwnerCallback owner, const PlaybackEngine& engine,
                         ConfigStore& config) {
  engine_ = &engine;
  config_ = &config;
  options_.barWidth = config.ReadIntSetting(kEqIni, kSection, "频谱宽度");
  intervalMs_ = config.ReadIntSetting(kEqIni, kSection, "播放速度");
  // ticks_ is replaced here because the interval is known only once the setting is read.
  ticks_ = TickCatchUp(std::chrono::milliseconds(intervalMs_));
  const int id = Register(host, kAnimatedViewKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  SetTimer(WakeIntervalMs());
  // The first frame is computed but not presented.
  Refresh(false);
  return id;
}

void SpectrumView::SetStream(StreamHandle stream) { stream_ = stream; }

int SpectrumView::WakeIntervalMs() const {
  const QWidget* window = Host().Window();
  const QScreen* screen = window ? window->screen() : nullptr;
  return TickCatchUp::WakeIntervalMs(intervalMs_, screen ? screen->refreshRate() : TickCatchUp::kFallbackHz);
}

void SpectrumView::VisibilityChanged(bool visible) {
  ticks_.Restart();
  // A hidden view gets no wake interval.
  SetTimer(visible ? WakeIntervalMs() : 0);
}

void SpectrumView::OnTimer() {
  if (!IsRegistered()) return;
  const std::vector<TickCatchUp::Clock::duration> ages = ticks_.Due(TickCatchUp::Clock::now());
  if (ages.empty()) return;
  // Example: three due ticks step the first two into bars_ only and draw the third.
  for (std::size_t i = 0; i + 1 < ages.size(); ++i) Step(Bounds().size().toSize(), ages[i]);
  Draw(true, ages.back());
}

void SpectrumView::Refresh(bool present) { Draw(present, TickCatchUp::Clock::duration::zero()); }

void SpectrumView::Draw(bool present, TickCatchUp::Clock::duration ago) {
  if (!IsRegistered()) return;
  auto frames = Step(Bounds().size().toSize(), ago);
  const bool drawn = frames.has_value();
  if (frames) {
    shown_ = std::move(*frames);
    // Colours are read only for frames with data, so a colour change shows at the next drawn
    // frame.
    barColor_ = StoredColor(*config_, "主颜色", "主颜色透明度");
    peakColor_ = StoredColor(*config_, "次颜色", "次颜色透明度");
  } else {
    shown_.clear();
  }
  // Without data every frame would show the same empty strip again.
  if (present && (drawn || !blankShown_)) Present();
  // Only presented calls update blankShown_, since an unpresented frame leaves the screen as it
  // was.
  if (present) blankShown_ = !drawn;
}

bool SpectrumView::PaintStraight(QPainter& painter) const {
  for (const BarFrame& frame : shown_) {
    if (options_.drawBars) DrawBar(painter, frame.bar, barColor_);
    if (options_.drawPeaks) DrawPeak(painter, frame.peak, peakColor_);
  }
  return true;
}

std::optional<std::vector<BarFrame>> SpectrumView::Step(QSize size, TickCatchUp::Clock::duration ago) {
  std::array<float, 512> fft{};
  const auto agoUs = std::chrono::duration_cast<std::chrono::microseconds>(ago);
  // -1 from the engine means no data, and then the levels and peaks stay as they were.
  if (engine_->GetDataAgo(stream_, fft, PlaybackEngine::kFft512, agoUs) == -1) return std::nullopt;
  return bars_.Step(std::span<const float>(fft).first(kFftBins), size.width(), size.height(), options_);
}

void SpectrumView::DrawBar(QPainter& painter, const SpectrumRect& bar, const QColor& color) const {
  // The width is right - left, so the right edge itself is not filled.
  painter.fillRect(QRect(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top), color);
}

void SpectrumView::DrawPeak(QPainter& painter, const SpectrumRect& peak, const QColor& color) const {
  // A one-pixel line just above the peak's top edge, as a filled row so no pen rounding moves it.
  painter.fillRect(QRect(peak.left, peak.top - 1, peak.right - peak.left, 1), color);
}

}  // namespace tavio
