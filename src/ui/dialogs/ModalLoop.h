#pragma once
// Runs a message box modally: its owner is disabled, and a local event loop
// runs until the box window is hidden, closed or destroyed; the owner is then
// enabled again (unless it was disabled before or is gone).

#include <functional>

class QWidget;

namespace tavio {

// Keeps a secondary window above its owner's window, as task switchers and
// window managers expect of a dialog (its transient parent). No-op without owner.
void StackAboveOwner(QWidget& window, QWidget* owner);

// show is called once the loop is ready to notice the box going away.
void RunModal(QWidget& box, QWidget* owner, const std::function<void()>& show);

}  // namespace tavio
