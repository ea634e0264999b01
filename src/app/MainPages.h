#pragma once
// The five pages of the main window. Pages 1 to 4 show one of the four views
// (local list, spectrum, lyrics, online list) and mark their tab button;
// page 5 is the web-music window, which shows beside whatever page was up.

#include <QPointer>
#include <QWidget>
#include <array>

#include "app/MainControls.h"
#include "ui/ResourcePack.h"

namespace tavio {

class MainPages {
 public:
  // The views of pages 1 to 4; a null view is skipped.
  using PageViews = std::array<UiElement*, 4>;

  MainPages(MainControls& controls, const ResourcePack& resources, PageViews views);

  // The web-music window page 5 opens; until there is one, page 5 only marks its tab.
  void SetWebMusicWindow(QWidget* window) { webMusic_ = window; }

  // A page outside 1-5 (a missing or damaged "列表界面") shows page 1.
  void ShowPage(int page);
  int CurrentPage() const { return page_; }

 private:
  bool WebMusicShown() const { return webMusic_ && webMusic_->isVisible(); }
  void SetTabPicture(MainButton button, const QString& picture);

  MainControls& controls_;
  const ResourcePack& resources_;
  PageViews views_;
  QPointer<QWidget> webMusic_;
  int page_ = kLocalPage;
};

}  // namespace tavio
