#pragma once
// Runs a message box modally: its owner is disabled, and a local event loop
// runs until the box window is hidden, closed or destroyed; the owner is then
// enabled again (unless it was disabled before or is gone).

#include <functional>

class QWidget;

namespace tavio {

// show is called once the loop is ready to notice the box going away.
void RunModal(QWidget& box, QWidget* owner, const std::function<void()>& show);

}  // namespace tavio
