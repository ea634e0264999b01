/*
 * Computes the main window's control rectangles from its width and height, and maps pages 1 to 5
 * to their tab buttons and pictures. Positions are offsets from the bottom (h - n) or the right (w
 * - n) edge. With the 371×688 start-up size, for example, the play button sits at (160.5, 618), 50
 * pixels square.
 */
#include "app/MainLayout.h"

#include <stdexcept>

namespace tavio {

std::array<ButtonLayout, kMainButtonCount> MainButtonLayouts(QSizeF window) {
  const qreal w = window.width();
  const qreal h = window.height();
  // Entries must follow the MainButton order, because BuildControls pairs them with the buttons by
  // index.
  return {{
      {{w / 2 - 75, h - 70, 50, 50}, "BtnPlayPrev.png", "上一曲"},
      {{w / 2 - 25, h - 70, 50, 50}, "Play.png", "播放"},
      {{w / 2 + 25, h - 70, 50, 50}, "BtnPlayNext.png", "下一曲"},
      {{10, h - 70, 60, 50}, "for.png", {}},  // tooltip from the first mode change on
      {{w - 70, h - 70, 60, 50}, "cut.png", {}},
      {{10, h - 180, 68, 68}, "Default.png", {}},
      {{6, h - 633, 55, 70}, "音乐馆.png", {}},
      {{6, h - 563, 55, 70}, "我的音乐.png", {}},
      {{6, h - 490, 55, 70}, "设备.png", {}},
      {{6, h - 420, 55, 70}, "朋友.png", {}},
      {{6, h - 350, 55, 70}, "乐库.png", {}},
      {{25, h - 270, 20, 16}, "声音默认.png", "音量"},
  }};
}

ControlRects MainControlRects(QSizeF window) {
  const qreal w = window.width();
  const qreal h = window.height();
  return {
      .slider = {10, h - 105, w - 20, 11},
      .lyrics = {62, 55, w - 70, h - 250},
      .spectrum = {62, h - 290, w - 100, 90},
      .list = {62, 55, w - 70, h - 250},
      .title = {90, 510, w - 100, 30},
      .artist = {90, 540, w - 100, 30},
      .elapsed = {10, h - 89, 40, 16},
      .total = {w - 50, h - 89, 40, 16},
  };
}

const PageTab& TabOfPage(int page) {
  // The table is ordered by page, not by button: entry page - 1 holds that page's tab, so page 4
  // maps to kOnlineListTab.
  static const std::array<PageTab, 5> tabs = {{
      {kLocalListTab, "我的音乐.png", "我的音乐_选中.png", "本地音乐"},
      {kSpectrumTab, "设备.png", "设备_选中.png", "设备"},
      {kLyricsTab, "朋友.png", "朋友_选中.png", "歌词界面"},
      {kOnlineListTab, "音乐馆.png", "音乐馆_选中.png", "试听列表"},
      {kWebMusicTab, "乐库.png", "乐库_选中.png", {}},
  }};
  // A page outside 1 to 5 throws; MainPages::ShowPage clamps the page before calling this.
  if (page < kLocalPage || page > kWebMusicPage) throw std::out_of_range("no such page");
  return tabs[static_cast<std::size_t>(page - 1)];
}

}  // namespace tavio
