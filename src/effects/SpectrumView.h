#pragma once
// The spectrum strip of the main window: vertical bars follow the frequency
// content of the playing stream, each topped by a thin peak mark that stays
// up for a moment and then sinks. Every timer tick ("\Bin\config\EQ.ini"
// [频谱] "播放速度" milliseconds, read at creation) asks the engine for 256 FFT
// magnitudes and steps the bars; the ticks the screen can show are drawn
// (see FramePacer), so a 10 ms tick on a 60 Hz screen draws every other one.
// Bar and peak colours are read from EQ.ini at every drawn frame, so a change
// shows at the next one. A hidden view does not tick.

#include <QColor>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "effects/SpectrumBars.h"
#include "playback/PlaybackEngine.h"
#include "ui/FramePacer.h"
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
  // Clears the surface and draws one frame of the analysis; with present, shows it.
  void Refresh(bool present = true);
  void Repaint(bool present) override { Refresh(present); }
  // One step of the analysis, drawn and shown when the screen can show it.
  void OnTimer() override;

  const SpectrumBars& Bars() const { return bars_; }
  const SpectrumOptions& Options() const { return options_; }
  int IntervalMs() const { return intervalMs_; }

 protected:
  bool HandleMessage(const UiMessage&) override { return true; }
  void VisibilityChanged(bool visible) override;

 private:
  // One step of the analysis for a view of that size: the bars to draw, or
  // nothing when the engine had no data (then no level or peak changed).
  std::optional<std::vector<BarFrame>> Step(QSize size);
  // One frame into rect; false when the engine had no data (nothing drawn, nothing changed).
  bool Paint(QPainter& painter, const QRect& rect);
  void DrawBar(QPainter& painter, const SpectrumRect& bar, const QColor& color) const;
  void DrawPeak(QPainter& painter, const SpectrumRect& peak, const QColor& color) const;

  const PlaybackEngine* engine_ = nullptr;
  ConfigStore* config_ = nullptr;
  SpectrumOptions options_;
  SpectrumBars bars_;
  StreamHandle stream_ = 0;
  int intervalMs_ = 0;
  FramePacer pacer_;
  bool blankShown_ = false;  // the surface on screen is already the empty frame
};

}  // namespace tavio
