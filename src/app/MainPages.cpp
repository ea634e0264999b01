/*
 * Switches the main window between pages by setting the views' visibility and swapping the tab
 * buttons' pictures. Pages 1 to 4 exclude each other. Page 5 only shows the web-music window and
 * marks its tab, and the view of the earlier page stays visible beneath it.
 */
#include "app/MainPages.h"

#include "app/ResourceImages.h"

namespace tavio {

MainPages::MainPages(MainControls& controls, const ResourcePack& resources, PageViews views)
    : controls_(controls), resources_(resources), views_(views) {}

void MainPages::SetTabPicture(MainButton button, const QString& picture) {
  controls_.Button(button).SetSprite(ResourcePicture(resources_, picture.toStdString()));
}

void MainPages::ShowPage(int page) {
  // A page outside 1 to 5 is clamped to page 1, so TabOfPage never throws here.
  if (page < kLocalPage || page > kWebMusicPage) page = kLocalPage;
  const PageTab& library = TabOfPage(kWebMusicPage);
  if (page == kWebMusicPage) {
    if (WebMusicShown()) return;
    // This recursive call shows page 1 and sets viewShown_, so it cannot come back here.
    if (!viewShown_) ShowPage(kLocalPage);
    if (webMusic_.show) webMusic_.show();
    SetTabPicture(library.button, library.selectedPicture);
    page_ = page;
    return;
  }

  for (std::size_t i = 0; i < views_.size(); ++i) {
    // views_[i] belongs to page i + 1.
    if (views_[i]) views_[i]->SetVisible(static_cast<int>(i) + 1 == page);
  }
  for (int tabPage = kLocalPage; tabPage <= kOnlinePage; ++tabPage) {
    const PageTab& tab = TabOfPage(tabPage);
    if (tabPage == page) {
      SetTabPicture(tab.button, tab.selectedPicture);
      // Only the selected tab gets its tooltip set; the others keep theirs.
      controls_.Button(tab.button).SetTooltip(tab.tooltip);
    } else {
      SetTabPicture(tab.button, tab.picture);
    }
  }
  if (page == kLocalPage) controls_.localList.Host().SetFocusElement(controls_.localList.Id());
  page_ = page;
  viewShown_ = true;
  // The web-music tab goes back to its normal picture unless that window is still open.
  if (!WebMusicShown()) SetTabPicture(library.button, library.picture);
}

}  // namespace tavio
