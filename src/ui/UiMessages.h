#pragma once
// The toolkit's message protocol between the host window, its drawn elements
// and their owners. The numbers are the window message numbers the player's
// protocol has always used, so owners compare against the same values.

#include <QPoint>
#include <functional>

class QPainter;

namespace tavio {

enum UiMessageNumber : int {
  kFocusGained = 7,
  kFocusLost = 8,
  kCloseRequest = 16,
  kMouseMove = 512,
  kLeftPress = 513,
  kLeftRelease = 514,
  kLeftDoubleClick = 515,
  kRightPress = 516,
  kRightRelease = 517,
  kRightDoubleClick = 518,
  kWheel = 522,
  kMouseLeave = 675,
  kActivateKey = 810,          // Space or Enter on the focused element
  kPaintBackground = 812,      // host to owner: decorate the rebuilt background canvas
  kCaptionButtonClick = 1032,  // host to owner: argument is the button's owner code
  kRenumber = 10004,           // host to element: the element's id changed
  kRedrawRequest = 10005,      // host to element: repaint and present
};

// Element kinds, stored in the element record.
enum ElementKind : int {
  kButtonKind = 800,  // buttons and pictures
  kLabelKind = 801,
  kSliderKind = 806,
  kListKind = 807,
  kTextInputKind = 808,
  kAnimatedViewKind = 809,  // spectrum, lyrics
};

// Element states; 4 is also the state of a disabled element.
enum ElementState : int { kNormal = 1, kHover = 2, kPressed = 3, kDisabledState = 4 };

// One message delivered to an element.
struct UiMessage {
  int message = 0;
  QPoint pos;          // pointer in host client coordinates (logical pixels)
  int wheelDelta = 0;  // 120 per notch, positive when turned away from the user
  int newId = 0;       // kRenumber only
};

class LayeredHost;

// What an owner callback receives: from an element (host, message, element id),
// from the host (host, message, argument). kPaintBackground also carries the
// canvas painter and the content size.
struct HostEvent {
  LayeredHost& host;
  int message;
  int argument;
  QPainter* canvas = nullptr;
  int contentWidth = 0;
  int contentHeight = 0;
  int wheelDelta = 0;  // kWheel: the wheel's angle, 120 per notch, positive away from the user
};

// Owner callbacks return 0, or the value that marks a host notification as
// handled (the caption code for kCaptionButtonClick, 16 to keep a window open).
using OwnerCallback = std::function<int(const HostEvent&)>;

}  // namespace tavio
