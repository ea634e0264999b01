#pragma once
// Where the main window's controls sit and what they show at first. Every
// rectangle is computed once from the window's width and height, so the
// layout follows the window rectangle set at start-up.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>

namespace tavio {

// The main window rectangle at start-up.
inline constexpr QRectF kMainWindowRect(100, 100, 371, 688);

// The twelve image buttons, in creation (and drawing) order.
enum MainButton : int {
  kPreviousButton,
  kPlayButton,
  kNextButton,
  kModeButton,
  kCutButton,
  kPictureButton,  // the song's or artist's picture
  kOnlineListTab,   // page 4
  kLocalListTab,     // page 1
  kSpectrumTab,     // page 2
  kLyricsTab,     // page 3
  kWebMusicTab,     // page 5
  kVolumeButton,
  kMainButtonCount
};

struct ButtonLayout {
  QRectF bounds;
  QString picture;  // resource name
  QString tooltip;  // empty: none
};

std::array<ButtonLayout, kMainButtonCount> MainButtonLayouts(QSizeF window);

// The other controls, built after the buttons in this order.
struct ControlRects {
  QRectF slider;
  QRectF lyrics;
  QRectF spectrum;
  QRectF list;  // both playlist views
  QRectF title;
  QRectF artist;
  QRectF elapsed;
  QRectF total;
};

ControlRects MainControlRects(QSizeF window);

// The five pages the tab buttons switch between.
enum MainPage : int { kLocalPage = 1, kSpectrumPage = 2, kLyricsPage = 3, kOnlinePage = 4, kWebMusicPage = 5 };

struct PageTab {
  MainButton button;
  QString picture;          // normal picture
  QString selectedPicture;  // picture while its page shows
  QString tooltip;          // given when its page shows; empty: none
};

// The tab of a page 1-5.
const PageTab& TabOfPage(int page);

}  // namespace tavio
