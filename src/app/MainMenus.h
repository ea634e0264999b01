#pragma once
// The main window's three popup menus: the local playlist's, the caption
// menu button's and the online playlist's. Items are numbered from 1 with
// separators counted, as their owners receive them.

#include "ui/ResourcePack.h"
#include "ui/dialogs/PopupMenu.h"

namespace tavio {

enum LocalMenuItem : int {
  kLocalPlaySelected = 1,
  kLocalRemove = 3,
  kLocalDeleteFile = 4,
  kLocalClear = 5,
  kLocalAddFiles = 7,
  kLocalAddFolder = 8,
  kLocalOpenLocation = 9,
  kLocalSendToDrive = 10,
  kLocalProperties = 12,
  kLocalWebSearch = 13,
  kLocalLyricSearch = 14,
};

enum MainMenuItem : int {
  kMainMiniMode = 1,
  kMainSettings = 3,
  kMainEqualizer = 4,
  kMainAbout = 5,
  kMainAssociate = 7,
  kMainShutdownTimer = 9,
  kMainExit = 10,
};

enum OnlineMenuItem : int {
  kOnlinePlaySelected = 1,
  kOnlineRemove = 3,
  kOnlineClear = 4,
  kOnlineWebSearch = 6,
  kOnlineAddAddress = 7,
};

struct MainMenus {
  PopupMenu local;
  PopupMenu main;
  PopupMenu online;
};

// Fills the three menus with their items, icons and key letters.
void BuildMenus(MainMenus& menus, const ResourcePack& resources);

// Before the local menu opens: the items that act on the selected row follow
// the selection and "清空列表" needs rows. The send item is left to the
// removable-drive detection.
void PrepareLocalMenu(PopupMenu& menu, int selectedRow, int rowCount);
void PrepareOnlineMenu(PopupMenu& menu, int selectedRow, int rowCount);

}  // namespace tavio
