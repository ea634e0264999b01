/*
 * Fills the three popup menus from inline tables and enables or disables items before the local
 * and online menus open. Each separator also takes a number, which is why the item enums skip a
 * value after every separator. Every caption, icon and key letter comes from the tables in
 * BuildMenus.
 */
#include "app/MainMenus.h"

#include <initializer_list>

#include "app/ResourceImages.h"

namespace tavio {
namespace {

struct ItemSpec {
  const char* caption;  // nullptr: separator
  const char* icon;     // resource name, nullptr: none
  char key;             // key letter, 0: none
};

// A null caption marks a separator; AddItems ignores its icon and key.
constexpr ItemSpec kSeparator{nullptr, nullptr, 0};

void AddItems(PopupMenu& menu, const ResourcePack& resources, std::initializer_list<ItemSpec> items) {
  for (const ItemSpec& item : items) {
    if (!item.caption) {
      // A separator is added with an empty caption and the separator flag, so it still counts in
      // the item numbering.
      menu.AddItem({}, 0, {}, kMenuSeparator);
      continue;
    }
    // An icon is loaded only when one is named; otherwise the item gets an empty image.
    menu.AddItem(QString::fromUtf8(item.caption), item.key, item.icon ? ResourceImage(resources, item.icon) : QImage());
  }
}

}  // namespace

void BuildMenus(MainMenus& menus, const ResourcePack& resources) {
  AddItems(menus.local, resources,
           {{"播放选中", "播放图标.png", 'P'},
            kSeparator,
            {"移除播放列表", "菜单图标_删除.png", 'D'},
            {"物理删除", "菜单图标_删除.png", 0},
            {"清空列表", nullptr, 0},
            kSeparator,
            {"添加歌曲", "菜单图标_添加.png", 'A'},
            {"添加目录", "添加文件夹图标.png", 0},
            {"打开文件位置", "文件夹.png", 'O'},
            {"未检测到移动设备", "发送.png", 'S'},
            kSeparator,
            {"查看媒体信息", "文件信息.png", 'I'},
            {"在百度音乐搜索", "搜索.png", 0},
            {"搜索歌词", "搜索.png", 0}});
  // Disabled from the start; the Prepare functions never touch this item.
  menus.local.SetItemDisabled(kLocalSendToDrive, true);

  AddItems(menus.main, resources,
           {{"迷你Tavio模式", "图标.ico", 'V'},
            kSeparator,
            {"系统设置", "菜单图标_设置.png", 'S'},
            {"均衡器控制台", nullptr, 'L'},
            {"关于程序", "文件信息.png", 'A'},
            kSeparator,
            {"本地关联", "关联图标.png", 0},
            kSeparator,
            {"定时关机", nullptr, 0},
            {"退出", "退出图标.png", 'E'}});

  AddItems(menus.online, resources,
           {{"播放选中", "播放图标.png", 'P'},
            kSeparator,
            {"移除播放列表", "菜单图标_删除.png", 'D'},
            {"清空列表", nullptr, 0},
            kSeparator,
            {"在百度音乐搜索", "搜索.png", 0},
            {"添加网络url歌曲", "菜单图标_添加.png", 0}});
}

void PrepareLocalMenu(PopupMenu& menu, int selectedRow, int rowCount) {
  for (int item : {kLocalPlaySelected, kLocalRemove, kLocalDeleteFile, kLocalOpenLocation, kLocalProperties}) {
    // With selectedRow 0 the five row items are disabled; any other value enables them again the
    // next time the menu opens.
    menu.SetItemDisabled(item, selectedRow == 0);
  }
  // "清空列表" is disabled only while the list has no rows.
  menu.SetItemDisabled(kLocalClear, rowCount == 0);
}

void PrepareOnlineMenu(PopupMenu& menu, int selectedRow, int rowCount) {
  for (int item : {kOnlinePlaySelected, kOnlineRemove}) menu.SetItemDisabled(item, selectedRow == 0);
  menu.SetItemDisabled(kOnlineClear, rowCount == 0);
}

}  // namespace tavio
