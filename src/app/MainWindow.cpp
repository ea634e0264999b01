#include "app/MainWindow.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/DesktopAssociation.h"
#include "app/SleepTimerControl.h"
#include "app/MusicSearch.h"
#include "app/ResourceCursor.h"
#include "app/ResourceImages.h"
#include "app/SetAsideNotice.h"
#include "base/FileIo.h"
#include "config/PlaybackSettings.h"
#include "ui/PictureDecoding.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/ModalLoop.h"
#include "net/NetworkHttpClient.h"
#include "playlist/OnlineDurations.h"
#include "replaygain/ReplayGain.h"

namespace tavio {
namespace {

const QString kCaption = QStringLiteral("Tavio 2014");

}  // namespace

// Playlist editing reaches playback only through this.
class MainWindow::PlaybackForPlaylists final : public PlaylistPlayback {
 public:
  explicit PlaybackForPlaylists(PlaybackSession& session) : session_(session) {}
  void StopAndFree(PlaylistVariant variant) override { session_.StopAndFree(variant); }
  void PlayAddress(const std::string& address) override { session_.PlayAddress(address); }

 private:
  PlaybackSession& session_;
};

MainWindow::MainWindow(RunDirectory runDirectory, MainWindowServices services)
    : runDirectory_(std::move(runDirectory)),
      services_(std::move(services)),
      settings_(runDirectory_),
      resources_(runDirectory_) {
  if (!services_.endProcess) services_.endProcess = [] { QCoreApplication::exit(0); };
  frame_.OnClosing([this] { CloseProcess(); });
  frame_.OnStateChanged([this] { OnWindowStateChanged(); });
  docker_ = std::make_unique<EdgeDocker>(frame_, settings_);
}

MainWindow::~MainWindow() {
  // The worker of a folder scan must not outlive the lists it fills.
  if (editor_) editor_->CancelScans();
}

void MainWindow::Start() {
  settings_.SeedDefaultSettings();
  // The background is the slowest picture to decode: a worker does it while the window's parts are built.
  const std::string background = settings_.ReadSetting(kConfigIni, "全局配置", "全局背景");
  if (!background.empty()) backgroundInAdvance_.Start(runDirectory_.Resolve(background));
  followWebMusic_ = settings_.ReadBoolSetting(kConfigIni, "核心配置", "跟随窗口");
  resources_.LoadResourcePack(ReadWholeFile(runDirectory_.Resolve("\\Bin\\res\\Default.rdb")).value_or(std::string()));
  DressWindow();
  BuildParts();
  playState_->Restore();
  BuildMenus(menus_, resources_);
  association_ = std::make_unique<DesktopAssociation>(
      services_.mimeAppsList.empty() ? UserMimeAppsList() : services_.mimeAppsList, settings_);
  ShowDesktopAssociation();
  BuildSleepTimer();
  for (PopupMenu* menu : {&menus_.local, &menus_.main, &menus_.online}) {
    menu->SetOwner([this, menu](int message, int item) {
      if (message == kMenuItemChosen) OnMenuCommand(*menu, item);
    });
  }
  docker_->Follow();
  // After the window is up, so the notice has a place to show.
  QMetaObject::invokeMethod(&frame_, [this] { ReportFilesSetAside(*services_.boxes); }, Qt::QueuedConnection);
  // A player set to start in the tray shows its window only from there.
  if (tray_->Shown() && HidesIntoTray(TrayState(), TrayMoment::kStartUp)) return;
  frame_.show();
}

std::string MainWindow::TrayState() const { return settings_.ReadSetting(kConfigIni, "核心配置", "最小化到托盘"); }

void MainWindow::OnWindowStateChanged() {
  // Without a tray icon the window could never come back: it then minimises as usual.
  if (!frame_.isMinimized() || !tray_ || !tray_->Shown() || Closing()) return;
  if (!HidesIntoTray(TrayState(), TrayMoment::kMinimised)) return;
  // Hiding from inside the state change would fight the window manager's own handling of it.
  QMetaObject::invokeMethod(&frame_, [this] { HideIntoTray(); }, Qt::QueuedConnection);
}

void MainWindow::HideIntoTray() {
  frame_.hide();  // the web music window goes with it and comes back with it
}

void MainWindow::OnSettingsSaved() {
  RepaintViews();
  docker_->Follow();
  if (sleepTimer_) sleepTimer_->OnSettingsSaved();
}

void MainWindow::DressWindow() {
  frame_.setWindowTitle(kCaption);
  if (std::optional<QCursor> cursor = CursorFromResource(resources_.GetResource("载入鼠标.cur"))) {
    frame_.setCursor(*cursor);
  }
  tray_ = std::make_unique<MainTray>(frame_, ResourceIcon(resources_, "图标.ico"), kCaption,
                                     TrayCommands{
                                         .previous =
                                             [this] {
                                               if (session_) session_->Previous();
                                             },
                                         .pause =
                                             [this] {
                                               if (session_)
                                                 session_->Apply(session_->PlayingVariant(), PlayAction::Pause);
                                             },
                                         .replay =
                                             [this] {
                                               if (session_)
                                                 session_->Apply(session_->PlayingVariant(), PlayAction::Play);
                                             },
                                         .next =
                                             [this] {
                                               if (session_) session_->Next();
                                             },
                                         .exit = [this] { CloseProcess(); },
                                     });
  skin_ = std::make_unique<MainSkin>(frame_, settings_, resources_,
                                     [this](const HostEvent& event) { return OnHostEvent(event); });
}

void MainWindow::BuildParts() {
  const OwnerCallback owner = [this](const HostEvent& event) { return OnHostEvent(event); };
  BuildControls(controls_, {Host(), owner, settings_, resources_, services_.engine, localPlaylist_, onlinePlaylist_});
  pages_ = std::make_unique<MainPages>(
      controls_, resources_,
      MainPages::PageViews{&controls_.localList, &controls_.spectrum, &controls_.lyrics, &controls_.onlineList});

  PlayerControls playerControls{
      .playButton = &controls_.Button(kPlayButton),
      .pictureButton = &controls_.Button(kPictureButton),
      .modeButton = &controls_.Button(kModeButton),
      .titleLabel = &controls_.title,
      .artistLabel = &controls_.artist,
      .elapsedLabel = &controls_.elapsed,
      .totalLabel = &controls_.total,
      .slider = &controls_.slider,
      .local = &localPlaylist_,
      .online = &onlinePlaylist_,
      .localList = &controls_.localList,
      .onlineList = &controls_.onlineList,
      .spectrum = &controls_.spectrum,
      .lyrics = &controls_.lyrics,
  };
  network_ = std::make_unique<NetworkService>(services_.http ? *services_.http : NetworkHttpClient());
  session_ = std::make_unique<PlaybackSession>(services_.engine, localPlaylist_, onlinePlaylist_);
  presenter_ = std::make_unique<NowPlayingPresenter>(*session_, services_.engine, settings_, resources_,
                                                     playerControls, services_.taskbar);
  extras_ = std::make_unique<SongExtras>(settings_, resources_, runDirectory_, controls_.lyrics,
                                         controls_.Button(kPictureButton), *this);
  session_->AddListener(*presenter_);
  session_->AddListener(*extras_);
  session_->SetPreparation(extras_->Preparation());
  session_->SetGapless([this] { return ReadGapless(settings_); });
  session_->SetSongGain([this](const OpenedSong& song) {
    return ReplayGainFactor(song.tags.ReplayGain, ReadReplayGainSettings(settings_));
  });
  volume_ = std::make_unique<PlaybackVolume>(*session_, settings_);
  playState_ = std::make_unique<PlayStateStore>(settings_, runDirectory_, *session_, localPlaylist_, onlinePlaylist_,
                                                *this);
  BuildSoundParts();
  extras_->UseNetwork(*network_);
  playlistPlayback_ = std::make_unique<PlaybackForPlaylists>(*session_);
  if (!services_.boxes) services_.boxes = std::make_unique<SkinnedBoxes>(&frame_);
  editor_ = std::make_unique<PlaylistEditor>(PlaylistWidgets{.window = &frame_,
                                                             .host = &Host(),
                                                             .local = &localPlaylist_,
                                                             .online = &onlinePlaylist_,
                                                             .title = presenter_.get()},
                                             services_.engine, settings_, *playlistPlayback_, *services_.boxes,
                                             services_.desktop.value_or(SystemDesktopActions()));
  dropTarget_ = std::make_unique<FileDropTarget>(frame_, [this](const std::string& file) {
    if (editor_) editor_->HandleDroppedFile(file);
  });
  BuildOnlineParts();
  BuildSecondaryWindows();
}

void MainWindow::BuildSecondaryWindows() {
  windows_ = std::make_unique<SecondaryWindows>(SecondaryWindowParts{
      .mainWindow = frame_,
      .config = settings_,
      .applyBackground = [this](const QImage& picture,
                                std::uint32_t colorRef) { Host().SetBackground(picture, colorRef, false); },
      .settingsSaved = [this] { OnSettingsSaved(); },
      .desktop = std::move(services_.dialogDesktop),
      .songs = std::make_unique<SongWindowContexts>(
          SongWindowSources{.config = settings_,
                            .network = *network_,
                            .session = *session_,
                            .boxes = *services_.boxes,
                            .reloadLyrics = [this](const OpenedSong& song) { extras_->ReloadLyrics(song); }}),
      .addAddresses =
          [this](const std::string& addresses, const std::string& name) {
            if (editor_) editor_->AddAddress(addresses, name);
          },
      .makeEqualizer = [this] { return MakeEqualizerWindow(); },
      .makeVolumePopup = [this] { return MakeVolumePopup(); },
      .webMusic = MakeWebMusic()});
}

// The views read their colours at every paint: repainting shows saved settings at once.
void MainWindow::RepaintViews() {
  for (UiElement* view : std::initializer_list<UiElement*>{&controls_.localList, &controls_.onlineList,
                                                           &controls_.slider, &controls_.lyrics, &controls_.spectrum}) {
    if (view->IsRegistered() && view->Visible()) view->Repaint(true);
  }
}

void MainWindow::OpenLyricSearch() {
  QMetaObject::invokeMethod(
      &frame_,
      [this] {
        if (windows_) windows_->OpenLyricSearch(false);
      },
      Qt::QueuedConnection);
}

void MainWindow::ShowPage(int page) { pages_->ShowPage(page); }

int MainWindow::CurrentPage() const { return pages_->CurrentPage(); }

void MainWindow::ApplyBackground(std::string_view pictureBytes, std::string_view colorText) {
  std::optional<QImage> decoded = backgroundInAdvance_.Take(pictureBytes);
  Host().SetBackground(decoded ? std::move(*decoded) : DecodePicture(pictureBytes), ColorRefFromText(colorText), false);
}

void MainWindow::Open(const std::vector<LaunchItem>& items) {
  // Files handed over while a question is open join the lists once it is
  // answered, so the answer still applies to the rows it was asked about.
  if (ModalBoxOpen()) {
    AfterModalBoxes([this, items] { Open(items); });
    return;
  }
  if (Closing()) return;
  OpenLaunchItems(items, *editor_, onlinePlaylist_, [this](PlaylistVariant list, int row) {
    // Files' rows come from a worker and may land while a question is open: the song waits for the answer.
    AfterModalBoxes([this, list, row] {
      if (Closing()) return;
      PlaylistOf(list).Select(row);
      session_->PlaySelected(list);
      ShowPage(list == PlaylistVariant::Local ? kLocalPage : kOnlinePage);
    });
  });
}

void MainWindow::BuildSleepTimer() {
  SleepTimerParts parts{.config = settings_,
                        .session = *session_,
                        .mainWindow = frame_,
                        .boxes = *services_.boxes,
                        .showCountdown =
                            [this](const QString& countdown) {
                              if (tray_) tray_->SetTip(countdown.isEmpty() ? kCaption : kCaption + "\n" + countdown);
                            },
                        // As the close button: the play state is saved.
                        .quit = [this] { AfterModalBoxes([this] { frame_.close(); }); },
                        .framePicture = SkinFramePicture(runDirectory_)};
  if (services_.sleepClock) parts.clock = services_.sleepClock;
  parts.systemBus = services_.systemBus;
  sleepTimer_ = std::make_unique<SleepTimerControl>(std::move(parts));
}

// A window close waits for an open question, and then for files handed over
// or chosen just before (while the question was open, say) that are still
// being read, so their rows are in the list it saves; it is asked again
// afterwards. Files that take too long to read are left out.
bool MainWindow::WaitForAddedFiles() {
  if (ModalBoxOpen()) {
    AfterModalBoxes([this] { frame_.close(); });
    return true;
  }
  if (!editor_ || !editor_->AddingFiles()) return false;
  if (!closeWait_.isValid()) closeWait_.start();
  if (closeWait_.hasExpired(std::chrono::milliseconds(kAddedFilesWait).count())) return false;
  QTimer::singleShot(kAddedFilesPoll, &frame_, [this] { frame_.close(); });
  return true;
}

void MainWindow::CloseProcess() {
  // The editor and the player answer the open question first: ending now
  // would free them under it.
  if (ModalBoxOpen()) {
    AfterModalBoxes([this] { CloseProcess(); });
    return;
  }
  if (collapse_) return;
  if (tray_) tray_->Remove();
  if (editor_) editor_->CancelScans();
  // Nothing may play on while the window goes: the elements the player's
  // timers update are gone once the host has closed.
  if (windows_) windows_->CloseForExit();  // they read and drive the player
  CloseOnlineParts();
  sleepTimer_.reset();
  editor_.reset();
  CloseSoundParts();
  // The session first: its timers and landings are what call the others.
  session_.reset();
  playState_.reset();
  extras_.reset();
  presenter_.reset();
  const QImage picture = skin_ ? Host().Composition() : QImage();
  collapse_ = std::make_unique<CollapseAnimation>(frame_, picture, [this] { services_.endProcess(); });
}

}  // namespace tavio
