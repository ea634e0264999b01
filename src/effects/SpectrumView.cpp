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
  const int id = Register(host, kAnimatedViewKind, bounds, true, false, true, 254, std::move(owner), std::nullopt,
                          intervalMs_);
  Refresh(false);
  return id;
}

void SpectrumView::SetStream(StreamHandle stream) { stream_ = stream; }

void SpectrumView::VisibilityChanged(bool visible) { SetTimer(visible ? intervalMs_ : 0); }

void SpectrumView::OnTimer() {
  if (!IsRegistered()) return;
  const QWidget* window = Host().Window();
  const QScreen* screen = window ? window->screen() : nullptr;
  if (pacer_.TakeFrame(FramePacer::Clock::now(), screen ? screen->refreshRate() : FramePacer::kFallbackHz)) {
    Refresh(true);
  } else {
    Step(Bounds().size().toSize());
  }
}

void SpectrumView::Refresh(bool present) {
  if (!IsRegistered()) return;
  ClearSurface();
  bool drawn = false;
  {
    QPainter painter(&Surface());
    drawn = Paint(painter, QRect(QPoint(0, 0), Bounds().size().toSize()));
  }
  // Without data every tick would show the same empty frame again.
  if (present && (drawn || !blankShown_)) Present();
  if (present) blankShown_ = !drawn;
}

std::optional<std::vector<BarFrame>> SpectrumView::Step(QSize size) {
  std::array<float, 512> fft{};
  if (engine_->GetData(stream_, fft, PlaybackEngine::kFft512) == -1) return std::nullopt;
  return bars_.Step(std::span<const float>(fft).first(kFftBins), size.width(), size.height(), options_);
}

bool SpectrumView::Paint(QPainter& painter, const QRect& rect) {
  const auto frames = Step(rect.size());
  if (!frames) return false;
  const QColor barColor = StoredColor(*config_, "主颜色", "主颜色透明度");
  const QColor peakColor = StoredColor(*config_, "次颜色", "次颜色透明度");
  for (const BarFrame& frame : *frames) {
    if (options_.drawBars) DrawBar(painter, frame.bar, barColor);
    if (options_.drawPeaks) DrawPeak(painter, frame.peak, peakColor);
  }
  return true;
}

void SpectrumView::DrawBar(QPainter& painter, const SpectrumRect& bar, const QColor& color) const {
  painter.fillRect(QRect(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top), color);
}

void SpectrumView::DrawPeak(QPainter& painter, const SpectrumRect& peak, const QColor& color) const {
  // A one-pixel line just above the peak's top edge, as a filled row so no pen rounding moves it.
  painter.fillRect(QRect(peak.left, peak.top - 1, peak.right - peak.left, 1), color);
}

}  // namespace tavio
