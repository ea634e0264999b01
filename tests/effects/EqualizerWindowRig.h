#pragma once
// An equalizer window over a fake engine and a scratch run directory with
// the built skin picture and resource pack, for the window's tests.

#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "config/ConfigStore.h"
#include "effects/EqualizerEffects.h"
#include "effects/EqualizerState.h"
#include "effects/EqualizerWindow.h"
#include "effects/MasterVolume.h"
#include "support/FakePlaybackEngine.h"
#include "support/TempDir.h"
#include "support/ViewScreenshots.h"
#include "ui/dialogs/DialogTestSupport.h"

namespace tavio::test {

struct EqualizerWindowRig {
  EqualizerWindowRig() {
    EnsureApplication();
    std::filesystem::create_directories(dir / "Bin/Res");
    std::filesystem::copy_file(TAVIO_RUN_DIR "/Bin/Res/skin.png", dir / "Bin/Res/skin.png");
    config.SeedDefaultSettings();
    engine.AddSource("/music/a.mp3", 60);
  }

  // A playing song with the controller's set-up.
  StreamHandle NewSong() {
    const StreamHandle stream = engine.CreateStream("/music/a.mp3");
    effects.AttachEqualizerEffects(engine, stream);
    engine.Play(stream);
    return stream;
  }

  EqualizerWindow& Open(MasterVolume& master) {
    if (!state) state.emplace(config, engine, effects);
    window = std::make_unique<EqualizerWindow>(EqualizerWindowParts{
        config, engine, effects, *state, master, resources,
        [this](int percent, bool dragging) { volumes.push_back({percent, dragging}); },
        [this](QWidget*) { return presetName; }});
    window->SetClosedHandler([this] { ++closings; });
    window->Open();
    return *window;
  }

  QSlider& Slider(const char* name) const { return *window->findChild<QSlider*>(QString::fromUtf8(name)); }
  QLabel& Label(const char* name) const { return *window->findChild<QLabel*>(QString::fromUtf8(name)); }
  QString Caption() const { return window->Controls().bandGroup->title(); }
  std::string Stored(std::string_view key) const { return config.ReadSetting(kEqIni, "均衡器", key); }
  // The gain band's effect on the current stream was last given; 0 for never.
  float EffectGain(int band) const {
    const auto* effect = engine.FindEffect(effects.EffectHandles()[band - 1]);
    return effect && effect->parameters ? effect->parameters->gain : 0;
  }
  // A drag of a slider through the given positions, released at the last.
  static void Drag(QSlider& slider, std::initializer_list<int> positions) {
    slider.setSliderDown(true);
    for (int position : positions) slider.setSliderPosition(position);
    slider.setSliderDown(false);
  }

  NullMasterVolume noServer;  // first: outlives the window
  TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  FakePlaybackEngine engine;
  EqualizerEffects effects;
  std::optional<EqualizerState> state;
  ResourcePack resources = BuiltResourcePack(dir.path());
  std::vector<std::pair<int, bool>> volumes;  // what the playback slider reported: percent, dragging
  std::optional<QString> presetName;  // what the name question answers
  int closings = 0;
  std::unique_ptr<EqualizerWindow> window;
};

}  // namespace tavio::test
