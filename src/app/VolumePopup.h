#pragma once
// The small popup of the main window's volume button: a 176 x 60 window of
// pictures ("menu_box.png" under PngControl) that slides into place on
// timers, with a drawn playback-volume slider and its percentage. It closes
// and deletes itself as soon as it loses activation (a click elsewhere).

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/VolumePopupSlide.h"
#include "ui/dialogs/PngControl.h"

namespace tavio {

class ResourcePack;
class VolumeStrip;

inline constexpr QSize kVolumePopupSize(176, 60);

class VolumePopup : public QWidget {
 public:
  // The strip moved the volume to this percentage; dragging: more steps
  // follow (a drag or wheel notches).
  using VolumeChanged = std::function<void(int volume, bool dragging)>;

  // Opens a popup by the main window at the volume given, which owns it
  // until it deletes itself. The returned pointer goes null when it does.
  static QPointer<VolumePopup> OpenVolumePopup(QWidget& mainWindow, int volume, const ResourcePack& resources,
                                               VolumeChanged volumeChanged);
  ~VolumePopup() override;

  // Shows a volume changed elsewhere (the wheel over the volume button).
  void ShowVolume(int volume);
  VolumeStrip& Strip() const { return *strip_; }
  bool Sliding() const { return slideTimer_.isActive(); }

 protected:
  bool event(QEvent* event) override;

 private:
  VolumePopup(QWidget& mainWindow, int volume, const ResourcePack& resources, VolumeChanged volumeChanged);
  void SlideStep();
  void OnVolume(int volume, bool dragging);

  QPointer<QWidget> mainWindow_;
  VolumeChanged volumeChanged_;
  PngControl pictures_;
  VolumeStrip* strip_;  // a child: the popup owns it
  int reported_ = 0;    // the volume volumeChanged last heard of
  VolumePopupSlide slide_;
  QTimer slideTimer_;
};

}  // namespace tavio
