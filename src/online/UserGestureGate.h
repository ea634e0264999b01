#pragma once
// Which of a web page's requests the user stands behind. A page's script may
// open links and windows on its own, as often as it likes; what reaches
// beyond showing the site's pages (a new window, a song played, a notice, the
// desktop's browser) must follow the user's own input on the page, a press
// of a mouse button or a key. Each input lets one such request through within
// kGestureLife, and the desktop's browser opens at most once per
// kDesktopInterval, however many inputs come.

#include <chrono>
#include <optional>

namespace tavio {

class UserGestureGate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kGestureLife = std::chrono::seconds(5);
  static constexpr Clock::duration kDesktopInterval = std::chrono::seconds(1);

  void NoteUserInput(Clock::time_point at) { gesture_ = at; }
  // Whether an input not yet used came within kGestureLife before at.
  bool HasGesture(Clock::time_point at) const;
  // Uses that input for one request; false when there is none.
  bool TakeGesture(Clock::time_point at);
  // Uses that input for opening the desktop's browser; false without one or
  // within kDesktopInterval of the last opening.
  bool TakeDesktopLaunch(Clock::time_point at);

 private:
  std::optional<Clock::time_point> gesture_;
  std::optional<Clock::time_point> lastLaunch_;
};

}  // namespace tavio
