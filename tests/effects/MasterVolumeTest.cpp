// The master volume: percentages on the server's scale, and the PulseAudio
// master volume (linked in, and from the player's sound server module) against
// the private server of scripts/run-tests.sh (skipped when no server is
// reachable) and against no server at all.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdlib>

#include "EqualizerWindowRig.h"
#include "effects/MasterVolume.h"
#include "effects/PulseMasterVolume.h"
#include "effects/SoundServerModule.h"

namespace tavio {
namespace {

// Runs the event loop until done() or a generous deadline.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The default sink's volume as pactl reports it; nothing when pactl is not installed.
std::optional<int> PactlPercent() {
  const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
  if (pactl.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(pactl, {QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
  if (!process.waitForFinished(10000)) return std::nullopt;
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("/\\s*(\\d+)%")).match(QString::fromUtf8(process.readAllStandardOutput()));
  return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
}

bool Answered(const MasterVolume& volume) { return volume.CurrentStatus() != MasterVolume::Status::Connecting; }

// PULSE_SERVER pointed elsewhere for one scope.
class ServerAddress {
 public:
  explicit ServerAddress(const char* address) {
    if (const char* previous = std::getenv("PULSE_SERVER")) saved_ = previous;
    ::setenv("PULSE_SERVER", address, 1);
  }
  ~ServerAddress() { saved_ ? ::setenv("PULSE_SERVER", saved_->c_str(), 1) : ::unsetenv("PULSE_SERVER"); }

 private:
  std::optional<std::string> saved_;
};

TEST(MasterVolume, PercentagesOnTheServerScale) {
  EXPECT_EQ(MasterVolumePercent(0, 65536), 0);
  EXPECT_EQ(MasterVolumePercent(65536, 65536), 100);
  EXPECT_EQ(MasterVolumePercent(32768, 65536), 50);
  EXPECT_EQ(MasterVolumePercent(98304, 65536), 100) << "amplified beyond full reads as full";
  EXPECT_EQ(MasterVolumePercent(100, 0), std::nullopt) << "a maximum of 0 is no volume scale";
  EXPECT_EQ(MasterVolumeOfPercent(150, 65536), 65536u);
  EXPECT_EQ(MasterVolumeOfPercent(-5, 65536), 0u);
  for (std::uint64_t maximum : {65536u, 65535u, 100u}) {
    for (int percent = 0; percent <= 100; ++percent) {
      EXPECT_EQ(MasterVolumePercent(MasterVolumeOfPercent(percent, maximum), maximum), percent)
          << percent << " of " << maximum << " reads back as itself";
    }
  }
}

TEST(PulseMasterVolume, WithoutAServerItIsUnavailableAndTheSliderDisabled) {
  ServerAddress nowhere("unix:/nonexistent/tavio/native");
  PulseMasterVolume master;  // outlives the window
  test::EqualizerWindowRig rig;
  rig.Open(master);
  ASSERT_TRUE(WaitUntil([&] { return Answered(master); }));
  EXPECT_EQ(master.CurrentStatus(), MasterVolume::Status::Unavailable);
  master.SetPercent(30);  // ignored
  QSlider& slider = rig.Slider("滑块条1");
  EXPECT_FALSE(slider.isEnabled());
  EXPECT_EQ(slider.toolTip(), QString::fromUtf8(kMasterUnavailableTip));
  rig.Slider("滑块条2").setValue(44);
  EXPECT_EQ(rig.Label("标签1").text(), "44");
}

TEST(PulseMasterVolume, SliderAndServerFollowEachOther) {
  PulseMasterVolume master;   // outlives the window
  PulseMasterVolume outside;  // another mixer, and the server's view of the volume
  test::EqualizerWindowRig rig;
  ASSERT_TRUE(WaitUntil([&] { return Answered(master) && Answered(outside); }));
  if (master.CurrentStatus() != MasterVolume::Status::Ready) GTEST_SKIP() << "no PulseAudio server reachable";
  const int before = outside.Percent();
  rig.Open(master);
  QSlider& slider = rig.Slider("滑块条1");
  EXPECT_TRUE(slider.isEnabled());
  EXPECT_EQ(slider.value(), before);

  const int moved = before == 37 ? 38 : 37;
  slider.setValue(moved);
  EXPECT_TRUE(WaitUntil([&] { return outside.Percent() == moved; })) << "the server reports " << outside.Percent();
  if (const std::optional<int> reported = PactlPercent()) {
    EXPECT_EQ(*reported, moved) << "as pactl sees it";
  }

  const int elsewhere = moved == 62 ? 63 : 62;
  outside.SetPercent(elsewhere);
  EXPECT_TRUE(WaitUntil([&] { return slider.value() == elsewhere; })) << "the slider shows " << slider.value();
  EXPECT_EQ(rig.Label("标签2").text(), QString::number(elsewhere));

  outside.SetPercent(before);
  EXPECT_TRUE(WaitUntil([&] { return master.Percent() == before; }));
}

// The player's sound server module, loaded as the player loads it: its output
// and master volume behave as the linked ones, with and without a server.
TEST(SoundServerModule, OpensTheOutputAndVolumeAsLinked) {
  void* module = ::dlopen(TAVIO_SOUND_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  const auto entry =
      reinterpret_cast<const SoundServerModuleFunctions* (*)()>(::dlsym(module, kSoundServerModuleEntry));
  ASSERT_NE(entry, nullptr) << ::dlerror();
  const SoundServerModuleFunctions* functions = entry();
  {
    ServerAddress nowhere("unix:/nonexistent/tavio/native");
    EXPECT_EQ(functions->openOutput(44100), nullptr);
    const std::unique_ptr<MasterVolume> volume = functions->openMasterVolume();
    ASSERT_TRUE(WaitUntil([&] { return Answered(*volume); }));
    EXPECT_EQ(volume->CurrentStatus(), MasterVolume::Status::Unavailable);
  }
  const std::unique_ptr<AudioOutput> output = functions->openOutput(44100);
  if (!output) GTEST_SKIP() << "no PulseAudio server reachable";
  EXPECT_EQ(output->name(), "pulseaudio");
  EXPECT_EQ(output->sampleRate(), 44100);
}

}  // namespace
}  // namespace tavio
