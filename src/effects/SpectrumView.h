#pragma once
// The spectrum strip of the main window: vertical bars follow the frequency
// content of the playing stream, each topped by a thin peak mark that stays
// up for a moment and then sinks. Every tick ("\Bin\config\EQ.ini" [频谱]
// "播放速度" milliseconds, read at creation) asks the engine for 256 FFT
// magnitudes of that tick's moment and steps the bars. The view wakes once
// per frame the screen shows, runs the ticks that fell due since (see
// TickCatchUp) and draws the last: a 10 ms tick on a 60 Hz screen runs one
// or two ticks a frame. Bar and peak colours are read from EQ.ini at every
// drawn frame, so a change shows at the next one. A hidden view does not wake.

#include <QColor>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "effects/SpectrumBars.h"
#include "playback/PlaybackEngine.h"
#include "ui/TickCatchUp.h"
#include "ui/UiElement.h"

class QPainter;

namespace tavio {

class ConfigStore;

class SpectrumView : public UiElement {
 public:
  // Registers the view (visible) and draws an empty frame without presenting.
  // The bar width is EQ.ini [频谱] "频谱宽度"; the other options keep their
  // defaults. engine and config must outlive the view.
  int Create(LayeredHost& host, QRectF bounds, OwnerCallback owner, const PlaybackEngine& engine,
             ConfigStore& config);
  // The stream to analyse; 0 for none.
  void SetStream(StreamHandle stream);
  // Takes one step of the analysis as the frame to show; with present, shows it.
  void Refresh(bool present = true);
  void Repaint(bool present) override { Refresh(present); }
  // The bars of the last frame, straight into the host's painter: the view
  // redraws every frame, so it keeps no surface of its own.
  bool PaintStraight(QPainter& painter) const override;
  // The ticks due since the last wake, the last one drawn and shown.
  void OnTimer() override;

  const SpectrumBars& Bars() const { return bars_; }
  const SpectrumOptions& Options() const { return options_; }
  int IntervalMs() const { return intervalMs_; }
  // How often the view wakes on its screen: once per refresh, at most once per tick.
  int WakeIntervalMs() const;

 protected:
  bool HandleMessage(const UiMessage&) override { return true; }
  void VisibilityChanged(bool visible) override;

 private:
  // One step of the analysis, of the moment ago before now, for a view of
  // that size: the bars to draw, or nothing when the engine had no data
  // (then no level or peak changed).
  std::optional<std::vector<BarFrame>> Step(QSize size, TickCatchUp::Clock::duration ago);
  // Takes the step of the moment ago as the frame to show; with present, shows it.
  void Draw(bool present, TickCatchUp::Clock::duration ago);
  void DrawBar(QPainter& painter, const SpectrumRect& bar, const QColor& color) const;
  void DrawPeak(QPainter& painter, const SpectrumRect& peak, const QColor& color) const;

  const PlaybackEngine* engine_ = nullptr;
  ConfigStore* config_ = nullptr;
  SpectrumOptions options_;
  SpectrumBars bars_;
  StreamHandle stream_ = 0;
  int intervalMs_ = 0;
  TickCatchUp ticks_{TickCatchUp::Clock::duration::zero()};
  // The frame PaintStraight draws: its bars and their colours.
  std::vector<BarFrame> shown_;
  QColor barColor_;
  QColor peakColor_;
  bool blankShown_ = false;  // the strip on screen is already empty
};

}  // namespace tavio
