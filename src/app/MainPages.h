#pragma once
// The five pages of the main window. Pages 1 to 4 show one of the four views
// (local list, spectrum, lyrics, online list) and mark their tab button;
// page 5 is the web-music window, which shows beside whatever page was up.

#include <array>
#include <functional>

#include "app/MainControls.h"
#include "ui/ResourcePack.h"

namespace tavio {

class MainPages {
 public:
  // The views of pages 1 to 4; a null view is skipped.
  using PageViews = std::array<UiElement*, 4>;

  MainPages(MainControls& controls, const ResourcePack& resources, PageViews views);

  // The web-music window page 5 shows (created when first shown); until it
  // is set, page 5 only marks its tab.
  struct WebMusicPage {
    std::function<bool()> shown;
    std::function<void()> show;
  };
  void SetWebMusicPage(WebMusicPage page) { webMusic_ = std::move(page); }

  // A page outside 1-5 (a missing or damaged "列表界面") shows page 1. Page 5
  // before any other page (a restored "列表界面" of 5) shows page 1 under the
  // web-music window, so the main window is never empty.
  void ShowPage(int page);
  int CurrentPage() const { return page_; }

 private:
  bool WebMusicShown() const { return webMusic_.shown && webMusic_.shown(); }
  void SetTabPicture(MainButton button, const QString& picture);

  MainControls& controls_;
  const ResourcePack& resources_;
  PageViews views_;
  WebMusicPage webMusic_;
  int page_ = kLocalPage;
  bool viewShown_ = false;  // one of pages 1-4 has been shown
};

}  // namespace tavio
