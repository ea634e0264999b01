#include "app/MainWindowDialogs.h"

#include "config/ConfigStore.h"

namespace tavio {
namespace {

// Shows a window that may already be open: a new one fades in, an open one comes to the front.
template <typename Window>
void Present(Window& window, bool created) {
  if (created) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.Open();
  } else {
    window.showNormal();
    window.raise();
    window.activateWindow();
  }
}

// Whether a window is there to bring to the front. One that was closed may
// still wait for the event loop to delete it; it is deleted now and replaced.
template <typename Window>
bool Reusable(QPointer<Window>& window) {
  if (window && window->isVisible()) return true;
  delete window.data();
  return false;
}

}  // namespace

MainWindowDialogs::MainWindowDialogs(QWidget& mainWindow, ConfigStore& settings, ApplyBackground applyBackground,
                                     std::function<void()> settingsSaved, DialogDesktop desktop)
    : mainWindow_(mainWindow),
      config_(settings),
      applyBackground_(std::move(applyBackground)),
      settingsSaved_(std::move(settingsSaved)),
      desktop_(std::move(desktop)) {}

MainWindowDialogs::~MainWindowDialogs() {
  delete settings_;
  delete appearance_;
  delete about_;
}

void MainWindowDialogs::OpenSettings(int page) {
  const bool created = !Reusable(settings_);
  if (created) {
    settings_ = new SettingsWindow(config_, &mainWindow_, desktop_.settings);
    settings_->SetSavedHandler(settingsSaved_);
  }
  settings_->ShowPage(page);
  Present(*settings_, created);
}

void MainWindowDialogs::OpenAppearance() {
  const bool created = !Reusable(appearance_);
  if (created) {
    AppearanceActions actions = desktop_.appearance;
    actions.applyBackground = applyBackground_;
    actions.openSettings = [this] { OpenSettings(kSettingsBandPage); };
    appearance_ = new AppearanceWindow(config_, std::move(actions), &mainWindow_);
  }
  Present(*appearance_, created);
}

void MainWindowDialogs::OpenAbout() {
  const bool created = !Reusable(about_);
  if (created) about_ = new AboutWindow(config_.runDirectory(), &mainWindow_);
  Present(*about_, created);
}

void MainWindowDialogs::CloseAll() {
  for (QWidget* window :
       {static_cast<QWidget*>(settings_), static_cast<QWidget*>(appearance_), static_cast<QWidget*>(about_)}) {
    if (window) window->close();
  }
}

}  // namespace tavio
