#include "PackPictures.h"

#include <QPainter>

#include "ButtonSprite.h"
#include "Canvas.h"
#include "Glyph.h"
#include "ImageFiles.h"

// The pictures of the resource pack. Sizes are those of the controls that show
// them; sprites hold four frames side by side (normal, hover, pressed,
// disabled), each as large as the control.
//
// | Name                    | Frame    | Frames | Shown by                                           |
// |-------------------------|----------|--------|----------------------------------------------------|
// | BtnPlayPrev.png         | 50 x 50  | 4      | previous button                                    |
// | Play.png                | 50 x 50  | 4      | play button at start                               |
// | pPlay.png               | 50 x 50  | 4      | play button while paused or stopped                |
// | pPause.png              | 50 x 50  | 4      | play button while playing                          |
// | BtnPlayNext.png         | 50 x 50  | 4      | next button                                        |
// | for.png                 | 60 x 50  | 4      | play-mode button, list loop                        |
// | for1.png                | 60 x 50  | 4      | play-mode button, single loop                      |
// | random.png              | 60 x 50  | 4      | play-mode button, random                           |
// | cut.png                 | 60 x 50  | 4      | the button right of the transport                  |
// | Default.png             | 68 x 68  | 1      | artist picture button, no picture known            |
// | 音乐馆.png, _选中       | 55 x 70  | 4      | tab: online list (page 4), at rest and selected    |
// | 我的音乐.png, _选中     | 55 x 70  | 4      | tab: local list (page 1)                           |
// | 设备.png, _选中         | 55 x 70  | 4      | tab: spectrum (page 2)                             |
// | 朋友.png, _选中         | 55 x 70  | 4      | tab: lyrics (page 3)                               |
// | 乐库.png, _选中         | 55 x 70  | 4      | tab: web music window (page 5)                     |
// | 声音默认.png            | 20 x 16  | 4      | volume button                                      |
// | Thumb.png               | 11 x 11  | 4      | seek slider knob (11-pixel slider)                 |
// | 播放列表_播放.png       | 27 x 27  | 1      | playing-row mark while playing                     |
// | 播放列表_暂停.png       | 27 x 27  | 1      | playing-row mark while paused                      |
// | pNullLrc.png            | 80 x 90  | 1      | lyrics view without lyrics                         |
// | menu_box.png            | 176 x 60 | 1      | volume popup background                            |
// | 搜索_正常/点燃/按下.png | 32 x 28  | 1 each | web music search button: normal, hover, pressed    |
// | 均衡器开2.png           | 60 x 24  | 1      | equalizer switch, on (normal and hover)            |
// | 均衡器关1/关2.png       | 60 x 24  | 1 each | equalizer switch, off: normal, hover               |
// | 11 menu icons           | 16 x 16  | 1      | popup menu items (icon column)                     |
// | 图标.ico                | 16-256   | 7 imgs | window and tray icon, "迷你Tavio模式" menu item    |
// | 载入鼠标.cur            | 32 x 32  | 2 imgs | main window pointer (hotspot at the tip)           |

namespace tavio::art {

namespace {

class Sources {
 public:
  explicit Sources(QString assetsDir) : dir_(std::move(assetsDir)) {}

  Glyph glyph(const QString& name) const { return Glyph::Load(dir_ + "/glyphs/" + name + ".svg"); }
  QString picture(const QString& name) const { return dir_ + "/pictures/" + name + ".svg"; }
  QString icon(const QString& name) const { return dir_ + "/icon/" + name + ".svg"; }

 private:
  QString dir_;
};

std::function<QByteArray()> Sprite(const Sources& sources, QString glyph, QSize frame, ButtonLook look) {
  return [=] { return PngBytes(ButtonSprite(sources.glyph(glyph), frame, look)); };
}

std::function<QByteArray()> SingleFace(const Sources& sources, QString glyph, QSize frame, ButtonLook look, Face face) {
  return [=] { return PngBytes(ButtonFace(sources.glyph(glyph), frame, look, face)); };
}

std::function<QByteArray()> Drawn(const Sources& sources, QString picture, QSize size) {
  return [=] { return PngBytes(RenderSvgFile(sources.picture(picture), size)); };
}

// Menus are light translucent surfaces, so their icons use dark ink.
std::function<QByteArray()> MenuIcon(const Sources& sources, QString glyph) {
  return [=] {
    QImage image = NewCanvas(QSize(16, 16));
    QPainter painter(&image);
    Smooth(painter);
    sources.glyph(glyph).Render(painter, QRectF(0, 0, 16, 16), InkOnLight());
    painter.end();
    return PngBytes(image);
  };
}

}  // namespace

std::vector<PackPicture> PackPictures(const QString& assetsDir) {
  const Sources src(assetsDir);
  const QSize transport(50, 50), mode(60, 50), tab(55, 70), search(32, 28), eqSwitch(60, 24), menu(16, 16);
  const ButtonLook disc{Plate::Disc, 24};
  const ButtonLook playDisc{Plate::AccentDisc, 26};
  const ButtonLook bare{Plate::Bare, 24};
  const ButtonLook tile{Plate::Tile, 26};
  const ButtonLook selected{Plate::SelectedTile, 26};
  const ButtonLook searchLook{Plate::Bare, 18};

  std::vector<PackPicture> pictures = {
      {"BtnPlayPrev.png", transport, 4, "previous button", Sprite(src, "prev", transport, disc)},
      {"Play.png", transport, 4, "play button at start", Sprite(src, "play", transport, playDisc)},
      {"pPlay.png", transport, 4, "play button, paused or stopped", Sprite(src, "play", transport, playDisc)},
      {"pPause.png", transport, 4, "play button, playing", Sprite(src, "pause", transport, playDisc)},
      {"BtnPlayNext.png", transport, 4, "next button", Sprite(src, "next", transport, disc)},
      {"for.png", mode, 4, "play mode: list loop", Sprite(src, "loop-list", mode, bare)},
      {"for1.png", mode, 4, "play mode: single loop", Sprite(src, "loop-one", mode, bare)},
      {"random.png", mode, 4, "play mode: random", Sprite(src, "shuffle", mode, bare)},
      {"cut.png", mode, 4, "button right of the transport", Sprite(src, "scissors", mode, bare)},
      {"Default.png", {68, 68}, 1, "artist picture placeholder", Drawn(src, "artist-placeholder", {68, 68})},
      {"声音默认.png", {20, 16}, 4, "volume button", Sprite(src, "speaker", {20, 16}, {Plate::Bare, 16})},
      {"Thumb.png", {11, 11}, 4, "seek slider knob", Drawn(src, "thumb", {44, 11})},
      {"播放列表_播放.png", {27, 27}, 1, "playing row, playing", Drawn(src, "row-playing", {27, 27})},
      {"播放列表_暂停.png", {27, 27}, 1, "playing row, paused", Drawn(src, "row-paused", {27, 27})},
      {"pNullLrc.png", {80, 90}, 1, "lyrics view, no lyrics", Drawn(src, "no-lyrics", {80, 90})},
      {"menu_box.png", {176, 60}, 1, "volume popup", Drawn(src, "volume-popup", {176, 60})},
      {"搜索_正常.png", search, 1, "web search button, normal",
       SingleFace(src, "search", search, searchLook, Face::Normal)},
      {"搜索_点燃.png", search, 1, "web search button, hover",
       SingleFace(src, "search", search, searchLook, Face::Hover)},
      {"搜索_按下.png", search, 1, "web search button, pressed",
       SingleFace(src, "search", search, searchLook, Face::Pressed)},
      {"均衡器开2.png", eqSwitch, 1, "equalizer switch, on", Drawn(src, "eq-on", eqSwitch)},
      {"均衡器关1.png", eqSwitch, 1, "equalizer switch, off", Drawn(src, "eq-off", eqSwitch)},
      {"均衡器关2.png", eqSwitch, 1, "equalizer switch, off, hover", Drawn(src, "eq-off-hover", eqSwitch)},
  };

  // The five tab buttons, each at rest and selected.
  const std::pair<QString, QString> tabs[] = {{"音乐馆", "cloud-note"},
                                              {"我的音乐", "note"},
                                              {"设备", "headphones"},
                                              {"朋友", "microphone"},
                                              {"乐库", "library"}};
  for (const auto& [name, glyph] : tabs) {
    pictures.push_back({name + ".png", tab, 4, "tab button", Sprite(src, glyph, tab, tile)});
    pictures.push_back({name + "_选中.png", tab, 4, "tab button, selected", Sprite(src, glyph, tab, selected)});
  }

  const std::pair<QString, QString> menuIcons[] = {{"播放图标.png", "play"},      {"菜单图标_删除.png", "trash"},
                                                   {"菜单图标_添加.png", "plus"}, {"添加文件夹图标.png", "folder-plus"},
                                                   {"文件夹.png", "folder"},      {"发送.png", "send"},
                                                   {"文件信息.png", "info"},      {"搜索.png", "search"},
                                                   {"菜单图标_设置.png", "gear"}, {"关联图标.png", "link"},
                                                   {"退出图标.png", "power"}};
  for (const auto& [name, glyph] : menuIcons) {
    pictures.push_back({name, menu, 1, "menu icon", MenuIcon(src, glyph)});
  }

  // The sizes desktops, trays and menus ask for.
  pictures.push_back({"图标.ico", {256, 256}, 1, "window and tray icon", [src] {
                        std::vector<QImage> images;
                        for (int side : {16, 24, 32, 48, 64, 128, 256})
                          images.push_back(RenderSvgFile(src.icon("tavio"), {side, side}));
                        return IcoBytes(images);
                      }});
  pictures.push_back({"载入鼠标.cur", {32, 32}, 1, "main window pointer", [src] {
                        return CurBytes(
                            {RenderSvgFile(src.icon("cursor"), {32, 32}), RenderSvgFile(src.icon("cursor"), {48, 48})},
                            QPoint(2, 2));
                      }});
  return pictures;
}

QByteArray SliderSecondPicture(const QString& assetsDir) {
  return PngBytes(RenderSvgFile(Sources(assetsDir).picture("thumb-volume"), {44, 11}));
}

}  // namespace tavio::art
