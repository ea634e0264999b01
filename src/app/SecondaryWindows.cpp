/*
 * Owns one SingleWindow holder per secondary window and decides how each is made and shown. Each
 * holder gets a closing policy and a factory. Open takes a first action used on a newly made
 * window and a second one used on a window that is already there. Several factories capture this
 * and read parts_. CloseForExit sets a flag that keeps the equalizer, volume popup and address
 * window from opening again. It also releases the song contexts and the web music page, so the
 * song windows and page 5 stay empty after it.
 */
#include "app/SecondaryWindows.h"

#include "config/ConfigStore.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {
namespace {

// An open settings, appearance or about window comes back from the taskbar too.
void RestoreAndRaise(QWidget& window) {
  // showNormal undoes a minimise before the raise.
  window.showNormal();
  RaiseAndActivate(window);
}

// A window that is not on screen comes in with its frame's fade-in, as every skinned window does.
template <typename Window>
void FadeInAndRaise(Window& window) {
  // Only a hidden window goes through its frame's Show; an open one is only raised.
  if (!window.isVisible()) window.Frame().Show();
  RaiseAndActivate(window);
}

// Without activation the keyboard stays where the user is.
void ShowLyricSearch(LyricSearchWindow& window, bool activate) {
  // OnOpen runs whether or not the window is already visible.
  window.OnOpen();
  // Set on each call, since the same kept window may be opened with activation one time and
  // without it the next.
  window.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  if (!window.isVisible()) window.Frame().Show();
  // Without activation the window is shown but not raised.
  if (activate) RaiseAndActivate(window);
}

void ShowProperties(FilePropertiesWindow& window) {
  window.OnOpen();
  FadeInAndRaise(window);
}

// The volume popup shows itself when made, and an open one stays as it is.
void LeaveAsItIs(VolumePopup&) {}

// A window wearing the current background, in the middle of the main window's screen.
template <typename Window, typename Context>
std::unique_ptr<Window> MakeCentred(Context context, const SecondaryWindowParts& parts) {
  // Each window gets the frame picture read from the run directory at the moment it is made.
  auto window = std::make_unique<Window>(std::move(context), SkinFramePicture(parts.config.runDirectory()));
  CentreOnOwnerScreen(*window, &parts.mainWindow);
  return window;
}

}  // namespace

// Five holders delete their window on close and three keep it. The equalizer and volume popup come
// from the caller's factories.
SecondaryWindows::SecondaryWindows(SecondaryWindowParts parts)
    : parts_(std::move(parts)),
      settings_(ClosedWindow::Deleted, [this] { return MakeSettings(); }),
      appearance_(ClosedWindow::Deleted, [this] { return MakeAppearance(); }),
      about_(ClosedWindow::Deleted,
             [this] { return std::make_unique<AboutWindow>(parts_.config.runDirectory(), &parts_.mainWindow); }),
      equalizer_(ClosedWindow::Deleted, parts_.makeEqualizer),
      volumePopup_(ClosedWindow::Deleted, parts_.makeVolumePopup),
      lyricSearch_(ClosedWindow::Kept,
                   [this] { return MakeCentred<LyricSearchWindow>(parts_.songs->LyricSearch(), parts_); }),
      properties_(ClosedWindow::Kept,
                  [this] {
                    // The properties window's stepping buttons call back into ShowSteppedSong,
                    // which refreshes this kept window.
                    return MakeCentred<FilePropertiesWindow>(parts_.songs->Properties([this] { ShowSteppedSong(); }),
                                                             parts_);
                  }),
      address_(ClosedWindow::Kept, [this] { return MakeCentred<AddressWindow>(parts_.addAddresses, parts_); }) {}

SecondaryWindows::~SecondaryWindows() = default;

std::unique_ptr<SettingsWindow> SecondaryWindows::MakeSettings() {
  auto window = std::make_unique<SettingsWindow>(parts_.config, &parts_.mainWindow, parts_.desktop.settings);
  // The handler is in place before the window is handed out, so it is there before any save.
  window->SetSavedHandler(parts_.settingsSaved);
  return window;
}

std::unique_ptr<AppearanceWindow> SecondaryWindows::MakeAppearance() {
  // A copy of the desktop's actions, with the background and settings hooks added, so parts_ stays
  // unchanged for later windows.
  AppearanceActions actions = parts_.desktop.appearance;
  actions.applyBackground = parts_.applyBackground;
  // Goes through OpenSettings so an open settings window is reused and switched to that page.
  actions.openSettings = [this] { OpenSettings(kSettingsBandPage); };
  return std::make_unique<AppearanceWindow>(parts_.config, std::move(actions), &parts_.mainWindow);
}

// The properties window's previous or next button started the song that has now opened.
void SecondaryWindows::ShowSteppedSong() {
  // With no properties window there is nothing to refresh.
  if (FilePropertiesWindow* window = properties_.Get()) window->OnOpen();
}

void SecondaryWindows::OpenSettings(int page) {
  // Both paths switch to the asked page first. A new window opens through its own Open; an
  // existing one is restored and raised.
  settings_.Open(
      [page](SettingsWindow& window) {
        window.ShowPage(page);
        window.Open();
      },
      [page](SettingsWindow& window) {
        window.ShowPage(page);
        RestoreAndRaise(window);
      });
}

void SecondaryWindows::OpenAppearance() {
  appearance_.Open([](AppearanceWindow& window) { window.Open(); }, RestoreAndRaise);
}

void SecondaryWindows::OpenAbout() {
  about_.Open([](AboutWindow& window) { window.Open(); }, RestoreAndRaise);
}

void SecondaryWindows::OpenEqualizer() {
  // After CloseForExit these stay shut.
  if (!closedForExit_) equalizer_.Open([this](EqualizerWindow& window) { window.Open(&parts_.mainWindow); });
}

void SecondaryWindows::OpenVolumePopup() {
  if (!closedForExit_) volumePopup_.Open(LeaveAsItIs, LeaveAsItIs);
}

void SecondaryWindows::OpenLyricSearch(bool activate) {
  // Without song contexts, including after exit when they have been reset, the window is never
  // made.
  if (!parts_.songs) return;
  lyricSearch_.Open([activate](LyricSearchWindow& window) { ShowLyricSearch(window, activate); },
                    [activate](LyricSearchWindow& window) {
                      if (activate) ShowLyricSearch(window, true);
                    });
}

void SecondaryWindows::OpenProperties() {
  if (parts_.songs) properties_.Open(ShowProperties, ShowProperties);
}

void SecondaryWindows::OpenAddress() {
  if (!closedForExit_) address_.Open(FadeInAndRaise<AddressWindow>, FadeInAndRaise<AddressWindow>);
}

void SecondaryWindows::ShowWebMusic() {
  // With no web music page, showing and hiding do nothing.
  if (parts_.webMusic) parts_.webMusic->Show();
}

void SecondaryWindows::HideWebMusic() {
  if (parts_.webMusic) parts_.webMusic->Hide();
}

bool SecondaryWindows::WebMusicShown() const { return parts_.webMusic && parts_.webMusic->Shown(); }

void SecondaryWindows::CloseForExit() {
  // The flag is set before any window is touched.
  closedForExit_ = true;
  // Close lets these three fade out as when closed by hand; the rest are deleted at once.
  settings_.Close();
  appearance_.Close();
  about_.Close();
  lyricSearch_.Delete();
  properties_.Delete();
  // Reset only after the lyric search and properties windows are gone, so neither outlives the
  // contexts it was made from.
  parts_.songs.reset();
  address_.Delete();
  parts_.webMusic.reset();
  equalizer_.Delete();
  volumePopup_.Delete();
}

}  // namespace tavio
