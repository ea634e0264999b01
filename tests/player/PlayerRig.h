#pragma once
// The main window's player controls, registered on an offscreen host at
// their places in the 371 × 688 layout, with a temporary run directory and
// a playback session playing through whichever engine the test brings, shown
// by its presenter and song extras, its state kept by the play-state store.
// Every picture that may be shown is a loose resource file of its own
// colour.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "effects/SpectrumView.h"
#include "lyrics/LyricsView.h"
#include "player/NowPlayingPresenter.h"
#include "player/PlayerShell.h"
#include "player/PlayStateStore.h"
#include "player/PlaybackSession.h"
#include "player/SongExtras.h"
#include "playlist/PlaylistView.h"
#include "support/EventWait.h"
#include "support/PngBytes.h"
#include "support/RecordingTaskbarProgress.h"
#include "support/TempDir.h"
#include "ui/DrawStyledText.h"
#include "ui/ImageButton.h"
#include "ui/MarqueeLabel.h"
#include "ui/ResourcePack.h"
#include "ui/SeekSlider.h"
#include "ui/TextLabel.h"
#include "ui/UiTestSupport.h"

namespace tavio::test {

class RecordingShell final : public PlayerShell {
 public:
  void ShowPage(int page) override {
    shownPages.push_back(page);
    page_ = page;
  }
  int CurrentPage() const override { return page_; }
  void ApplyBackground(std::string_view pictureBytes, std::string_view colorText) override {
    backgroundPicture = pictureBytes;
    backgroundColor = colorText;
  }
  void OpenLyricSearch() override { ++lyricSearches; }

  std::vector<int> shownPages;
  std::string backgroundPicture;
  std::string backgroundColor;
  int lyricSearches = 0;

 private:
  int page_ = 1;
};

// The colour each resource picture is drawn in.
inline const std::map<std::string, QRgb>& ResourceColors() {
  static const std::map<std::string, QRgb> colors = {
      {"pPause.png", qRgb(255, 0, 0)},      {"pPlay.png", qRgb(0, 255, 0)},
      {"播放列表_播放.png", qRgb(0, 0, 255)}, {"播放列表_暂停.png", qRgb(255, 255, 0)},
      {"for.png", qRgb(0, 255, 255)},       {"for1.png", qRgb(255, 0, 255)},
      {"random.png", qRgb(128, 0, 0)},      {"Default.png", qRgb(128, 128, 128)},
  };
  return colors;
}

// The colour of a picture's first pixel, or 0 for no picture.
inline QRgb ColorOf(const QImage& image) { return image.isNull() ? 0 : image.pixel(0, 0) | 0xFF000000u; }
inline QRgb ColorOf(const ImageButton& button) { return ColorOf(button.Sprite()); }

class PlayerRig {
 public:
  explicit PlayerRig(PlaybackEngine& engine) : PlayerRig(engine, std::make_shared<TempDir>()) {}
  // A rig on the run directory of another, as the player after a restart.
  PlayerRig(PlaybackEngine& engine, std::shared_ptr<TempDir> runDirectory)
      : dirHandle(std::move(runDirectory)), dir(*dirHandle) {
    for (const auto& [name, color] : ResourceColors()) dir.write(name, PngBytes(color));
    std::filesystem::create_directories(dir / "Bin/config");  // what the first start creates
    const QImage knob = QImage::fromData(QByteArray::fromStdString(PngBytes(qRgb(1, 2, 3), {40, 11})));
    auto& host = window.host();
    playButton.Create(host, {160.5, 618, 50, 50}, {}, {}, {}, 0, nullptr);
    modeButton.Create(host, {10, 618, 60, 50}, {}, {}, {}, 0, nullptr);
    pictureButton.Create(host, {10, 508, 68, 68}, {}, {}, {}, 0, nullptr);
    pictureButton.SetPictureMode(true);
    slider.Create(host, {10, 583, 351, 11}, knob, {}, 0, 1000, nullptr, nullptr);
    lyrics.Create(host, {62, 55, 301, 438}, nullptr, engine, config, resources);
    spectrum.Create(host, {62, 398, 271, 90}, nullptr, engine, config);
    localList.Create(host, local, {62, 55, 301, 438}, {}, nullptr, nullptr);
    onlineList.Create(host, online, {62, 55, 301, 438}, {}, nullptr, nullptr);
    title.Create(host, {90, 510, 271, 30}, "Tavio", PixelFont("微软雅黑", 25), {}, nullptr);
    artist.Create(host, {90, 540, 271, 30}, kNoArtistText, PixelFont("微软雅黑", 15), {}, nullptr);
    elapsed.Create(host, {10, 599, 40, 16}, "00:00", {}, 0, {}, nullptr);
    total.Create(host, {321, 599, 40, 16}, "00:00", {}, 0, {}, nullptr);
    session = std::make_unique<PlaybackSession>(engine, local, online);
    presenter = std::make_unique<NowPlayingPresenter>(
        *session, engine, config, resources,
        PlayerControls{&playButton, &pictureButton, &modeButton, &title, &artist, &elapsed, &total, &slider, &local,
                       &online, &localList, &onlineList, &spectrum, &lyrics},
        taskbar);
    extras = std::make_unique<SongExtras>(config, resources, RunDirectory(dir.path()), lyrics, pictureButton, shell);
    session->AddListener(*presenter);
    session->AddListener(*extras);
    session->SetPreparation(extras->Preparation());
    playState = std::make_unique<PlayStateStore>(config, RunDirectory(dir.path()), *session, local, online, shell);
  }

  PlaylistView& List(PlaylistVariant variant) { return variant == PlaylistVariant::Local ? localList : onlineList; }
  Playlist& Rows(PlaylistVariant variant) { return variant == PlaylistVariant::Local ? local : online; }
  void SetSetting(std::string_view section, std::string_view key, std::string_view text) {
    config.WriteSetting(kConfigIni, section, key, text);
  }
  std::string Setting(std::string_view section, std::string_view key) const {
    return config.ReadSetting(kConfigIni, section, key);
  }
  // Runs the event loop until an address or file being opened on a worker has
  // landed (or was superseded); false when it is still opening after a generous limit.
  bool WaitForOpen() const {
    return ProcessEventsUntil([this] { return !session->Opening(); }, std::chrono::seconds(20));
  }
  std::string TitleText() const { return title.Text().toStdString(); }
  std::string ArtistText() const { return artist.Text().toStdString(); }

  std::shared_ptr<TempDir> dirHandle;
  TempDir& dir;
  HostWindow window;
  ConfigStore config{RunDirectory(dir.path())};
  ResourcePack resources{RunDirectory(dir.path())};
  RecordingTaskbarProgress taskbar;
  RecordingShell shell;
  ImageButton playButton, modeButton, pictureButton;
  SeekSlider slider;
  Playlist local, online;
  LyricsView lyrics;
  SpectrumView spectrum;
  PlaylistView localList, onlineList;
  MarqueeLabel title, artist;
  TextLabel elapsed, total;
  std::unique_ptr<PlaybackSession> session;
  std::unique_ptr<NowPlayingPresenter> presenter;
  std::unique_ptr<SongExtras> extras;
  std::unique_ptr<PlayStateStore> playState;
};

}  // namespace tavio::test
