// The equalizer window on a fake engine: opening as the switch key left it,
// the switch, band sliders, presets, reset, both volume sliders, and the
// writes of a dragged slider. Pictures of the window are written for a look by eye.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "EqualizerWindowRig.h"
#include "effects/DeferredMasterVolume.h"
#include "effects/MasterVolume.h"

namespace tavio {
namespace {

// A master volume the test plays the server of.
class FakeMasterVolume final : public MasterVolume {
 public:
  Status CurrentStatus() const override { return status; }
  int Percent() const override { return percent; }
  void SetPercent(int value) override { requests.push_back(value); }
  void SetChangeHandler(std::function<void()> h) override { handler = std::move(h); }
  // The server reports a volume.
  void Report(int value) {
    status = Status::Ready;
    percent = value;
    if (handler) handler();
  }

  Status status = Status::Connecting;
  int percent = 0;
  std::vector<int> requests;
  std::function<void()> handler;
};

TEST(EqualizerWindow, OpensAsTheSwitchKeyLeftIt) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* caption;
    bool enabled;
    const char* tip;
    const char* storedAfter;
  };
  for (const Case& c : {Case{nullptr, "15段均衡器：(关)", false, "均衡器已关闭", "15段均衡器：(开)"},
                        Case{"15段均衡器：(开)", "15段均衡器：(关)", false, "均衡器已关闭", "15段均衡器：(开)"},
                        Case{"15段均衡器：(关)", "15段均衡器：(开)", true, "均衡器已开启", "15段均衡器：(关)"}}) {
    SCOPED_TRACE(c.caption);
    test::EqualizerWindowRig rig;
    if (c.stored) rig.config.WriteSetting(kEqIni, "均衡器", "状态", c.stored);
    rig.Open(rig.noServer);
    EXPECT_EQ(rig.Caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(rig.Slider("滑块条3").isEnabled(), c.enabled);
    EXPECT_EQ(rig.Slider("滑块条17").isEnabled(), c.enabled);
    EXPECT_EQ(rig.window->SwitchButton().Tooltip(), QString::fromUtf8(c.tip));
    EXPECT_EQ(rig.Stored("状态"), c.storedAfter);
  }
}

TEST(EqualizerWindow, ShowsTheStoredPositionsAndThePresetTheyMatch) {
  test::EqualizerWindowRig rig;
  const std::pair<const char*, const char*> classical[] = {
      {"125", "108"}, {"250", "213"}, {"500", "179"}, {"1K", "182"}, {"2K", "142"}, {"4K", "173"}, {"20", "0"}};
  for (const auto& [key, value] : classical) rig.config.WriteSetting(kEqIni, "均衡器", key, value);
  rig.config.WriteSetting(kEqIni, "均衡器", "系统音量", "42");
  rig.config.WriteSetting(kConfigIni, "全局配置", "音量", "65");
  rig.Open(rig.noServer);
  EXPECT_EQ(rig.Slider("滑块条3").value(), 0);
  EXPECT_EQ(rig.Label("标签10").text(), "0");
  EXPECT_EQ(rig.Slider("滑块条12").value(), 182);
  EXPECT_EQ(rig.Label("标签31").text(), "182");
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：古典");
  EXPECT_EQ(rig.Slider("滑块条1").value(), 42);
  EXPECT_EQ(rig.Label("标签2").text(), "42");
  EXPECT_EQ(rig.Slider("滑块条2").value(), 65);
  EXPECT_EQ(rig.Label("标签1").text(), "65");
  const QComboBox* presets = rig.window->findChild<QComboBox*>(QStringLiteral("组合框1"));
  ASSERT_NE(presets, nullptr);
  EXPECT_EQ(presets->count(), 7) << "the heading and the six built-in presets";
}

// Choosing a preset sets every band (the middle ones from the table, the
// others flat), shapes the song and is stored; the user's own curves are
// kept in EQ.ini, listed after the built-in ones, and can be removed.
TEST(EqualizerWindow, ThePresetBoxAppliesPresetsAndKeepsTheUsersOwn) {
  test::EqualizerWindowRig rig;
  rig.config.WriteSetting(kEqIni, "均衡器", "状态", "15段均衡器：(关)");  // opens switched on
  rig.NewSong();
  rig.Open(rig.noServer);
  QComboBox& box = *rig.window->Controls().presetBox;
  rig.Slider("滑块条3").setValue(20);
  box.setCurrentIndex(2);
  emit box.activated(2);
  EXPECT_EQ(box.currentText(), "古典");
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：古典");
  EXPECT_EQ(rig.Slider("滑块条3").value(), 150) << "the bands outside the table go flat";
  EXPECT_EQ(rig.Slider("滑块条10").value(), 213);
  EXPECT_EQ(rig.Label("标签29").text(), "213");
  EXPECT_EQ(rig.Stored("250"), "213");
  EXPECT_EQ(rig.Stored("20"), "150");
  EXPECT_FLOAT_EQ(rig.EffectGain(8), WholeGain(GainOfPosition(213)));
  EXPECT_FALSE(rig.window->Controls().removePresetButton->isEnabled());

  rig.Slider("滑块条17").setValue(40);
  EXPECT_EQ(box.currentIndex(), 0) << "a moved band leaves the preset";
  rig.presetName = QStringLiteral("夜里");
  rig.window->Controls().savePresetButton->click();
  ASSERT_EQ(box.count(), 8);
  EXPECT_EQ(box.itemText(7), "夜里");
  EXPECT_EQ(box.currentIndex(), 7);
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：夜里");
  EXPECT_TRUE(rig.window->Controls().removePresetButton->isEnabled());

  // A built-in name is refused with a notice, and nothing is added.
  QString refusal;
  test::WhenOpen(QStringLiteral("NoticeBox"), [&refusal](QWidget& notice) {
    refusal = notice.windowTitle();
    notice.close();
  });
  rig.presetName = QStringLiteral("流行");
  rig.window->Controls().savePresetButton->click();
  EXPECT_EQ(refusal, "保存失败！");
  EXPECT_EQ(box.count(), 8);

  // Another window lists the saved preset and applies it.
  rig.window->close();
  test::Drain();
  rig.Open(rig.noServer);
  QComboBox& again = *rig.window->Controls().presetBox;
  ASSERT_EQ(again.count(), 8);
  emit again.activated(1);  // "默认"
  EXPECT_EQ(rig.Slider("滑块条17").value(), 150);
  again.setCurrentIndex(7);
  emit again.activated(7);
  EXPECT_EQ(rig.Slider("滑块条17").value(), 40);
  EXPECT_EQ(rig.Slider("滑块条10").value(), 213);
  rig.window->Controls().removePresetButton->click();
  EXPECT_EQ(again.count(), 7);
  EXPECT_EQ(again.currentIndex(), 0);
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：古典") << "its middle bands are still the classical ones";
}

TEST(EqualizerWindow, SwitchButtonTogglesTheEqualizer) {
  test::EqualizerWindowRig rig;
  rig.config.WriteSetting(kEqIni, "均衡器", "1K", "30");
  rig.NewSong();
  EqualizerWindow& window = rig.Open(rig.noServer);
  ASSERT_EQ(rig.Caption(), "15段均衡器：(关)");
  EXPECT_EQ(rig.EffectGain(10), 0);

  test::Click(window, QRectF(kSwitchShape).center());
  EXPECT_EQ(rig.Caption(), "15段均衡器：(开)");
  EXPECT_TRUE(rig.Slider("滑块条12").isEnabled());
  EXPECT_EQ(rig.EffectGain(10), 12);
  EXPECT_EQ(rig.Stored("状态"), "15段均衡器：(关)");

  test::Click(window, QRectF(kSwitchShape).center());
  EXPECT_EQ(rig.Caption(), "15段均衡器：(关)");
  EXPECT_FALSE(rig.Slider("滑块条12").isEnabled());
  EXPECT_EQ(rig.EffectGain(10), 0);
  EXPECT_EQ(rig.Stored("状态"), "15段均衡器：(开)");
}

TEST(EqualizerWindow, MovingABandSliderShapesTheSongAndIsStored) {
  test::EqualizerWindowRig rig;
  rig.config.WriteSetting(kEqIni, "均衡器", "状态", "15段均衡器：(关)");
  rig.NewSong();
  rig.Open(rig.noServer);
  rig.Slider("滑块条12").setValue(108);
  EXPECT_EQ(rig.EffectGain(10), 4);
  EXPECT_EQ(rig.Label("标签31").text(), "108");
  EXPECT_EQ(rig.Stored("1K"), "108");
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：自定义");
  rig.Slider("滑块条12").setValue(150);
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：默认");

  // A drag ends with its last position on disk, and so does closing mid-drag.
  test::EqualizerWindowRig::Drag(rig.Slider("滑块条3"), {140, 100, 60, 20});
  EXPECT_EQ(rig.Stored("20"), "20");
  EXPECT_EQ(rig.EffectGain(1), 13);
  QSlider& bass = rig.Slider("滑块条4");
  bass.setSliderDown(true);
  for (int position : {10, 20, 30}) bass.setSliderPosition(position);
  rig.window->close();
  test::Drain();
  EXPECT_EQ(rig.Stored("32"), "30");
  EXPECT_EQ(rig.closings, 1);
}

TEST(EqualizerWindow, ResetFlattensEveryBandAndSaysSo) {
  test::EqualizerWindowRig rig;
  rig.config.WriteSetting(kEqIni, "均衡器", "状态", "15段均衡器：(关)");
  rig.NewSong();
  EqualizerWindow& window = rig.Open(rig.noServer);
  for (const char* name : {"滑块条3", "滑块条9", "滑块条17"}) rig.Slider(name).setValue(40);
  QString title;
  test::WhenOpen(QStringLiteral("NoticeBox"), [&title](QWidget& box) {
    title = box.windowTitle();
    box.close();
  });
  test::Click(window, QRectF(kResetButton).center());
  EXPECT_EQ(title, "恢复成功！");
  for (int band = 1; band <= kEqualizerBands; ++band) {
    EXPECT_EQ(rig.Slider(kBands[band - 1].slider.data()).value(), 150);
    EXPECT_EQ(rig.Label(kBands[band - 1].label.data()).text(), "150");
    EXPECT_EQ(rig.Stored(kBands[band - 1].key), "150");
    EXPECT_EQ(rig.EffectGain(band), 0);
  }
  EXPECT_EQ(rig.Label("音效编辑框").text(), "音效：默认");
  EXPECT_EQ(rig.Caption(), "15段均衡器：(开)");
  EXPECT_EQ(rig.Stored("状态"), "15段均衡器：(关)") << "the next opening shows what this one shows";
}

// The slider reports to the volume's owner, and shows what the owner says,
// also a change made elsewhere.
TEST(EqualizerWindow, PlaybackVolumeSliderReportsAndShowsTheVolume) {
  test::EqualizerWindowRig rig;
  rig.Open(rig.noServer);
  rig.Slider("滑块条2").setValue(35);
  EXPECT_EQ(rig.Label("标签1").text(), "35");
  EXPECT_EQ(rig.volumes, (std::vector<std::pair<int, bool>>{{35, false}}));
  rig.window->ShowPlaybackVolume(60);  // the wheel over the volume button
  EXPECT_EQ(rig.Slider("滑块条2").value(), 60);
  EXPECT_EQ(rig.Label("标签1").text(), "60");
  EXPECT_EQ(rig.volumes.size(), 1u) << "showing is not reporting";
}

TEST(EqualizerWindow, MasterVolumeSliderFollowsTheServerBothWays) {
  FakeMasterVolume master;  // outlives the window
  test::EqualizerWindowRig rig;
  master.Report(70);
  rig.Open(master);
  QSlider& slider = rig.Slider("滑块条1");
  EXPECT_TRUE(slider.isEnabled());
  EXPECT_EQ(slider.value(), 70);
  EXPECT_EQ(rig.Label("标签2").text(), "70");

  slider.setValue(55);
  EXPECT_EQ(master.requests, std::vector<int>{55});
  EXPECT_EQ(rig.Stored("系统音量"), "55");

  master.Report(20);  // another mixer
  EXPECT_EQ(slider.value(), 20);
  EXPECT_EQ(rig.Label("标签2").text(), "20");
  EXPECT_EQ(master.requests.size(), 1u) << "following the server sends nothing back";

  // The server's echo of earlier steps does not pull the handle from under a drag.
  slider.setSliderDown(true);
  slider.setSliderPosition(90);
  master.Report(60);
  EXPECT_EQ(slider.value(), 90);
  slider.setSliderDown(false);

  rig.window.reset();
  master.Report(10);  // no window left to tell
}

TEST(EqualizerWindow, MasterVolumeSliderIsDisabledWithoutAServer) {
  test::EqualizerWindowRig rig;
  rig.config.WriteSetting(kEqIni, "均衡器", "系统音量", "64");
  rig.Open(rig.noServer);
  QSlider& slider = rig.Slider("滑块条1");
  EXPECT_FALSE(slider.isEnabled());
  EXPECT_EQ(slider.toolTip(), QString::fromUtf8(kMasterUnavailableTip));
  EXPECT_EQ(slider.value(), 64);
  EXPECT_EQ(rig.Label("标签2").text(), "64");
  // Everything else still works.
  rig.Slider("滑块条2").setValue(12);
  EXPECT_EQ(rig.volumes, (std::vector<std::pair<int, bool>>{{12, false}}));
}

// The player's master volume connects after the window may have opened:
// the slider then follows whatever is handed over.
TEST(EqualizerWindow, MasterVolumeHandedOverAfterTheWindowOpened) {
  {
    DeferredMasterVolume master;  // outlives the window
    test::EqualizerWindowRig rig;
    rig.Open(master);
    QSlider& slider = rig.Slider("滑块条1");
    EXPECT_TRUE(slider.isEnabled()) << "connecting is not unavailable";
    slider.setValue(40);  // nothing to send it to yet

    auto made = std::make_unique<FakeMasterVolume>();
    FakeMasterVolume& server = *made;
    server.status = MasterVolume::Status::Ready;
    server.percent = 70;
    master.HandOver(std::move(made));
    EXPECT_EQ(slider.value(), 70);
    EXPECT_EQ(rig.Label("标签2").text(), "70");
    EXPECT_TRUE(server.requests.empty());

    slider.setValue(55);
    EXPECT_EQ(server.requests, std::vector<int>{55});
    server.Report(20);  // another mixer
    EXPECT_EQ(slider.value(), 20);
    master.HandOver(nullptr);  // only the first hand-over counts
    EXPECT_EQ(master.CurrentStatus(), MasterVolume::Status::Ready);
  }
  {
    DeferredMasterVolume master;
    test::EqualizerWindowRig rig;
    rig.Open(master);
    master.HandOver(nullptr);  // no sound server client
    QSlider& slider = rig.Slider("滑块条1");
    EXPECT_FALSE(slider.isEnabled());
    EXPECT_EQ(slider.toolTip(), QString::fromUtf8(kMasterUnavailableTip));
  }
}

TEST(EqualizerWindow, Screenshots) {
  for (const bool on : {true, false}) {
    FakeMasterVolume ready;  // outlives the window
    ready.Report(73);
    test::EqualizerWindowRig rig;
    rig.config.WriteSetting(kEqIni, "均衡器", "状态", on ? "15段均衡器：(关)" : "15段均衡器：(开)");
    const std::pair<const char*, const char*> curve[] = {{"20", "90"},   {"32", "70"},   {"50", "60"},   {"64", "80"},
                                                         {"80", "110"},  {"100", "130"}, {"125", "160"}, {"250", "228"},
                                                         {"500", "216"}, {"1K", "272"},  {"2K", "213"},  {"4K", "157"},
                                                         {"5K", "120"},  {"8K", "100"},  {"10K", "80"}};
    for (const auto& [key, value] : curve) rig.config.WriteSetting(kEqIni, "均衡器", key, value);
    rig.Open(on ? static_cast<MasterVolume&>(ready) : rig.noServer);
    test::Drain();
    const QImage shot = rig.window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(test::SaveViewScreenshot(shot, on ? "equalizer-on.png" : "equalizer-off.png"));
  }
}

}  // namespace
}  // namespace tavio
