// How the main window answers its host, its elements and its popup menus.

#include "app/DesktopAssociation.h"
#include "app/MainWindow.h"
#include "app/SleepTimerControl.h"

namespace tavio {

// Returns 0 for most messages; the exceptions are kCloseRequest while added files are still
// pending and the kWheel that TurnVolumeWheel returns for the wheel over the volume button. The
// slider's drag runs as three messages: a press calls SliderPressed, each move while the slider is
// pressed calls SliderDragged, and the release goes through OnElementClick to SliderReleased.
int MainWindow::OnHostEvent(const HostEvent& event) {
  // Painting is answered before the session check, so the bands are drawn even while the session
  // does not exist yet or no longer exists.
  if (event.message == kPaintBackground) {
    if (event.canvas) PaintMainWindowBands(*event.canvas, event.contentWidth, event.contentHeight, settings_);
    return 0;
  }
  if (!session_) return 0;  // starting or closing
  switch (event.message) {
    case kCloseRequest:
      if (WaitForAddedFiles()) return kCloseRequest;  // the window stays; the close comes again
      // Reached only on the pass that lets the close go on, so the play state is saved once and
      // after the added files are in the list.
      playState_->Save();
      break;
    case kCaptionButtonClick:
      // The argument is compared with each button separately; an argument that matches neither
      // button does nothing.
      if (event.argument == kMenuButton) menus_.main.Show(&frame_);
      if (event.argument == kSkinButton) windows_->OpenAppearance();
      break;
    case kMouseMove:
      // A move over the slider that is only hovering does nothing; only a move while it is pressed
      // counts as a drag.
      if (Is(event.argument, controls_.slider) && controls_.slider.State() == kPressed) presenter_->SliderDragged();
      break;
    case kLeftPress:
      if (Is(event.argument, controls_.slider)) presenter_->SliderPressed();
      break;
    case kLeftRelease:
      OnElementClick(event.argument);
      break;
    case kWheel:
      // The wheel's result goes back to the host only over the volume button; a wheel anywhere
      // else falls through to the final return of 0.
      if (Is(event.argument, controls_.Button(kVolumeButton))) return TurnVolumeWheel(event.wheelDelta);
      break;
    case kLeftDoubleClick:
      // The list has selected the row under the pointer.
      if (Is(event.argument, controls_.localList)) session_->PlaySelected(PlaylistVariant::Local);
      if (Is(event.argument, controls_.onlineList)) session_->PlaySelected(PlaylistVariant::Online);
      break;
    case kRightPress:
      // Only while the pointer is over the list, not while its scroll bar is dragged.
      for (PlaylistView* list : {&controls_.localList, &controls_.onlineList}) {
        if (Is(event.argument, *list) && list->State() == kHover) PopUpListMenu(*list);
      }
      break;
    default:
      break;
  }
  return 0;
}

// Treats every left release as a click: the id is tested against each control in turn, the first
// match wins, and an id that matches none is ignored.
void MainWindow::OnElementClick(int id) {
  if (Is(id, controls_.Button(kPreviousButton))) {
    session_->Previous();
  } else if (Is(id, controls_.Button(kPlayButton))) {
    session_->TogglePlayPause();
  } else if (Is(id, controls_.Button(kNextButton))) {
    session_->Next();
  } else if (Is(id, controls_.Button(kModeButton))) {
    session_->CyclePlayMode();
  } else if (Is(id, controls_.Button(kOnlineListTab))) {
    ShowPage(kOnlinePage);
  } else if (Is(id, controls_.Button(kLocalListTab))) {
    ShowPage(kLocalPage);
  } else if (Is(id, controls_.Button(kSpectrumTab))) {
    ShowPage(kSpectrumPage);
  } else if (Is(id, controls_.Button(kLyricsTab))) {
    ShowPage(kLyricsPage);
  } else if (Is(id, controls_.Button(kWebMusicTab))) {
    ShowPage(kWebMusicPage);
  } else if (Is(id, controls_.slider)) {
    // Ends the drag that the press and moves in OnHostEvent began.
    presenter_->SliderReleased();
  } else if (Is(id, controls_.Button(kVolumeButton))) {
    // A click opens the popup; the wheel over the same button is handled by TurnVolumeWheel.
    windows_->OpenVolumePopup();
  }
  // The cut and picture buttons do nothing.
}

// Each menu is prepared from the current selected row and row count of its own playlist
// immediately before it shows, so its items reflect the list as it is at that moment.
void MainWindow::PopUpListMenu(PlaylistView& list) {
  if (&list == &controls_.localList) {
    PrepareLocalMenu(menus_.local, localPlaylist_.SelectedRow(), localPlaylist_.Count());
    // Gets the local menu before it shows, so whatever it sets on that menu appears in this popup.
    editor_->DetectRemovableDrive(menus_.local);
    menus_.local.Show(&frame_);
  } else {
    PrepareOnlineMenu(menus_.online, onlinePlaylist_.SelectedRow(), onlinePlaylist_.Count());
    menus_.online.Show(&frame_);
  }
}

// The menu is identified by its address, so only the three menus owned by menus_ are answered; an
// unknown item in any of them is ignored.
void MainWindow::OnMenuCommand(const PopupMenu& menu, int item) {
  if (!session_) return;  // closing
  if (&menu == &menus_.local) {
    switch (item) {
      case kLocalPlaySelected:
        session_->PlaySelected(PlaylistVariant::Local);
        break;
      case kLocalRemove:
        editor_->RemoveEntry();
        break;
      case kLocalDeleteFile:
        editor_->DeleteEntryFile(PlaylistVariant::Local);
        break;
      case kLocalClear:
        editor_->ClearPlaylist(PlaylistVariant::Local);
        break;
      case kLocalAddFiles:
        editor_->ChooseAndAddFiles();
        break;
      case kLocalAddFolder:
        editor_->AddFolder();
        break;
      case kLocalOpenLocation:
        editor_->OpenFileLocation();
        break;
      case kLocalSendToDrive:
        editor_->SendToRemovableDrive();
        break;
      case kLocalProperties:
        windows_->OpenProperties();
        break;
      case kLocalLyricSearch:
        windows_->OpenLyricSearch(true);
        break;
      case kLocalWebSearch:
        SearchMusicOnline();
        break;
      default:
        break;
    }
  } else if (&menu == &menus_.online) {
    switch (item) {
      case kOnlinePlaySelected:
        session_->PlaySelected(PlaylistVariant::Online);
        break;
      case kOnlineRemove:
        editor_->DeleteEntryFile(PlaylistVariant::Online);
        break;
      case kOnlineClear:
        editor_->ClearPlaylist(PlaylistVariant::Online);
        break;
      case kOnlineWebSearch:
        SearchMusicOnline();
        break;
      case kOnlineAddAddress:
        windows_->OpenAddress();
        break;
      default:
        break;
    }
  } else if (&menu == &menus_.main) {
    switch (item) {
      case kMainMiniMode:
        HideWebMusicWindow();
        break;
      case kMainSettings:
        windows_->OpenSettings(kSettingsSystemPage);
        break;
      case kMainAbout:
        windows_->OpenAbout();
        break;
      case kMainAssociate:
        ToggleDesktopAssociation();
        break;
      case kMainShutdownTimer:
        sleepTimer_->OpenWindow();
        break;
      case kMainEqualizer:
        windows_->OpenEqualizer();
        break;
      case kMainExit:
        CloseProcess();
        break;
      default:
        break;
    }
  }
}

void MainWindow::ToggleDesktopAssociation() {
  // Passed to Ask as it stands.
  constexpr int kAskQuestionOkCancel = 33;
  const bool set = association_->IsSet();
  const QString question = set ? QStringLiteral("是否将音频文件的默认打开方式恢复为关联前的程序？")
                               : QStringLiteral("是否将 Tavio 设为 MP3、WMA、APE、FLAC、OGG、WAV 等音频文件的默认播放器？");
  // Only the answer 1 goes on; any other answer leaves the association unchanged.
  if (services_.boxes->Ask(QStringLiteral("本地关联"), question, kAskQuestionOkCancel) != 1) return;
  // The question and the action both follow the state read before asking: an existing association
  // is undone, otherwise one is set.
  const bool done = set ? association_->Undo() : association_->Set();
  if (!done) {
    services_.boxes->Notify(QStringLiteral("关联失败！"), QStringLiteral("无法写入桌面的默认程序列表 mimeapps.list！"),
                            PlaylistBoxes::kErrorIcon);
  }
  // Runs after a failure as well, so the check mark always follows IsSet rather than the attempt.
  ShowDesktopAssociation();
}

// A check mark on "本地关联" while the player is the default.
void MainWindow::ShowDesktopAssociation() { menus_.main.SetItemChecked(kMainAssociate, association_->IsSet()); }

}  // namespace tavio
