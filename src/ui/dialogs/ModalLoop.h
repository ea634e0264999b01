#pragma once
// Runs a message box modally: its owner is disabled, and a local event loop
// runs until the box window is hidden, closed or destroyed; the owner is then
// enabled again (unless it was disabled before or is gone).
//
// The local loop still delivers events from outside the window (a second
// start handing over files, media-bus requests, the tray menu): code that
// would change the lists or end the program under an open question waits
// for the box through AfterModalBoxes.

#include <functional>

class QWidget;

namespace tavio {

// Keeps a secondary window above its owner's window, as task switchers and
// window managers expect of a dialog (its transient parent). No-op without owner.
void StackAboveOwner(QWidget& window, QWidget* owner);

// show is called once the loop is ready to notice the box going away.
void RunModal(QWidget& box, QWidget* owner, const std::function<void()>& show);

// True while a box runs modally.
bool ModalBoxOpen();

// Runs action now when no box is open; otherwise once the last open box has
// closed and its caller has returned to the main loop, in the order given.
void AfterModalBoxes(std::function<void()> action);

}  // namespace tavio
