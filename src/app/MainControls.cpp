/*
 * Creates every drawn control of the main window on the layered host, using rectangles computed
 * from the start-up window size. Creation order is drawing order: the buttons first, then the
 * slider, the lyrics and spectrum views, the two lists and the labels. Most pictures come from the
 * resource pack. The slider's second picture is read from a file under the run directory. Colours
 * and list settings come from "config.ini". The spectrum view and both lists are created hidden,
 * so which view shows is left to the page switching.
 */
#include "app/MainControls.h"

#include "app/ResourceImages.h"
#include "base/FileIo.h"
#include "player/OpenedSong.h"
#include "ui/DrawStyledText.h"
#include "ui/QtText.h"

namespace tavio {
namespace {

// The title label's first text, until a song plays.
const QString kSlogan = QStringLiteral("Tavio · 好音乐，随心听");
constexpr int kSliderMaximum = 1000;
// 16u << 20 is 16 MiB, the most that is read from "1.png".
constexpr std::size_t kMaxPictureBytes = 16u << 20;

// An opaque colour of "核心配置".
QRgb CoreColor(const ConfigStore& settings, std::string_view key) {
  return ColorRefToArgb(settings.ReadIntSetting(kConfigIni, "核心配置", key), 0, false);
}

TextStyle LabelStyle(QRgb color) {
  TextStyle style;
  style.textColor = color;
  return style;
}

}  // namespace

void BuildControls(MainControls& controls, const ControlSources& sources) {
  const QSizeF window = kMainWindowRect.size();
  const auto& layouts = MainButtonLayouts(window);
  // buttons and layouts both have kMainButtonCount entries, so index i pairs each button with its
  // rectangle, picture and tooltip.
  for (std::size_t i = 0; i < controls.buttons.size(); ++i) {
    ImageButton& button = controls.buttons[i];
    button.Create(sources.host, layouts[i].bounds, ResourcePicture(sources.resources, layouts[i].picture.toStdString()),
                  {}, {}, 0, sources.owner);
    // An empty tooltip means the button gets none here.
    if (!layouts[i].tooltip.isEmpty()) button.SetTooltip(layouts[i].tooltip);
  }
  // "Default.png" and the songs' pictures are single pictures, not four-frame sprites.
  controls.Button(kPictureButton).SetPictureMode(true);

  const ControlRects rects = MainControlRects(window);
  // Binds the config file once, so the slider and the lists only name a section and a key.
  const SettingReader readConfig = [&settings = sources.settings](std::string_view section, std::string_view key) {
    return settings.ReadIntSetting(kConfigIni, section, key);
  };
  const std::string secondImage =
      ReadWholeFile(sources.settings.runDirectory().Resolve("Bin\\Res\\1.png"), kMaxPictureBytes).value_or("");
  controls.slider.Create(sources.host, rects.slider, ResourcePicture(sources.resources, "Thumb.png"),
                         DecodePicture(secondImage), 0, kSliderMaximum, sources.owner,
                         readConfig);

  controls.lyrics.Create(sources.host, rects.lyrics, sources.owner, sources.engine, sources.settings,
                         sources.resources);
  controls.spectrum.Create(sources.host, rects.spectrum, sources.owner, sources.engine, sources.settings);
  controls.spectrum.SetVisible(false);

  const QImage playingIcon = ResourcePicture(sources.resources, "播放列表_播放.png");
  // Both lists take the same rectangle and the same playing icon, so only one of them may be
  // visible at a time.
  controls.localList.Create(sources.host, sources.localPlaylist, rects.list, playingIcon, sources.owner, readConfig);
  controls.onlineList.Create(sources.host, sources.onlinePlaylist, rects.list, playingIcon, sources.owner, readConfig);
  controls.localList.SetVisible(false);
  controls.onlineList.SetVisible(false);

  const ConfigStore& settings = sources.settings;
  // The title starts with the slogan and the artist label with the no-artist text; both take an
  // opaque colour from "核心配置".
  controls.title.Create(sources.host, rects.title, kSlogan, PixelFont("微软雅黑", 25),
                        LabelStyle(CoreColor(settings, "播放滚动标题颜色")), sources.owner);
  controls.artist.Create(sources.host, rects.artist, QtText(kNoArtistText), PixelFont("微软雅黑", 15),
                         LabelStyle(CoreColor(settings, "歌手名称标题颜色")), sources.owner);
  // Both time labels start at "00:00" in a 12-pixel font.
  controls.elapsed.Create(sources.host, rects.elapsed, "00:00", PixelFont("宋体", 12), 0,
                          LabelStyle(CoreColor(settings, "播放时间颜色")), sources.owner);
  controls.total.Create(sources.host, rects.total, "00:00", PixelFont("宋体", 12), 0,
                        LabelStyle(CoreColor(settings, "播放总时间颜色")), sources.owner);
}

}  // namespace tavio
