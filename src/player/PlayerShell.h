#pragma once
// What the player controller asks of the main window it plays for.

#include <string_view>

namespace tavio {

class PlayerShell {
 public:
  virtual ~PlayerShell() = default;
  // Shows one of the main window's pages (1 local list … 5 web music).
  virtual void ShowPage(int page) = 0;
  virtual int CurrentPage() const = 0;
  // The stored background: picture file bytes (may be empty) and the stored
  // colour setting as text (decimal 0x00BBGGRR).
  virtual void ApplyBackground(std::string_view pictureBytes, std::string_view colorText) = 0;
  // Opens the lyric-search window for the current song without blocking.
  virtual void OpenLyricSearch() = 0;
};

}  // namespace tavio
