/*
 * Runs message boxes in local event loops and holds back work until they are closed. RunModal
 * disables the owner, counts the box as open for as long as its QEventLoop runs, and quits that
 * loop when the box is hidden or destroyed. AfterModalBoxes queues actions in a file-level list
 * while any box is open. When the last OpenBox is destroyed, a zero-delay timer empties the queue
 * from the main loop. Nested boxes only raise the count, so queued actions wait for the outermost
 * box.
 */
#include "ui/dialogs/ModalLoop.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace tavio {
namespace {

// UI thread only, like the boxes.
int openBoxes = 0;
std::vector<std::function<void()>> waitingActions;

void RunWaitingActions() {
  while (openBoxes == 0 && !waitingActions.empty()) {
    // Each action is removed before it runs, so an action that queues more actions or opens a box
    // is not run twice. The count is checked again on each pass.
    std::function<void()> action = std::move(waitingActions.front());
    waitingActions.erase(waitingActions.begin());
    action();
  }
}

// Counts a box as open for as long as its loop runs.
class OpenBox {
 public:
  OpenBox() { ++openBoxes; }
  ~OpenBox() {
    // Deferred to the main loop: the box's caller acts on its answer first.
    if (--openBoxes == 0 && !waitingActions.empty()) QTimer::singleShot(0, [] { RunWaitingActions(); });
  }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
};

// Ends the loop when the watched window disappears.
class EndOnHide : public QObject {
 public:
  explicit EndOnHide(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    // Returns false so the Hide event still reaches the box.
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void StackAboveOwner(QWidget& window, QWidget* owner) {
  if (!owner || !owner->window()->windowHandle()) return;
  // winId() creates the native window, so windowHandle() is no longer null.
  window.winId();
  window.windowHandle()->setTransientParent(owner->window()->windowHandle());
}

void RunModal(QWidget& box, QWidget* owner, const std::function<void()>& show) {
  QPointer<QWidget> ownerGuard = owner;
  // Only an owner that was enabled before is enabled again afterwards.
  const bool reenable = owner && owner->isEnabled();
  StackAboveOwner(box, owner);
  if (owner) owner->setEnabled(false);
  QEventLoop loop;
  EndOnHide watcher(loop);
  QPointer<QWidget> boxGuard = &box;
  box.installEventFilter(&watcher);
  // Quits the loop if the box is deleted while it runs, which the Hide filter alone would not
  // catch.
  const auto connection = QObject::connect(&box, &QObject::destroyed, &loop, &QEventLoop::quit);
  OpenBox open;
  show();
  // If show() left the box hidden, no Hide would ever arrive, so the loop is not entered.
  if (box.isVisible()) loop.exec();
  QObject::disconnect(connection);
  if (boxGuard) boxGuard->removeEventFilter(&watcher);
  if (reenable && ownerGuard) ownerGuard->setEnabled(true);
}

bool ModalBoxOpen() { return openBoxes > 0; }

void AfterModalBoxes(std::function<void()> action) {
  // Also queues while older actions are still waiting for their timer, so a new action cannot run
  // ahead of them.
  if (openBoxes == 0 && waitingActions.empty()) {
    action();
    return;
  }
  waitingActions.push_back(std::move(action));
}

}  // namespace tavio
