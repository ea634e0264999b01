#include "ui/dialogs/ModalLoop.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tavio {
namespace {

// Ends the loop when the watched window disappears.
class EndOnHide : public QObject {
 public:
  explicit EndOnHide(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void StackAboveOwner(QWidget& window, QWidget* owner) {
  if (!owner || !owner->window()->windowHandle()) return;
  window.winId();
  window.windowHandle()->setTransientParent(owner->window()->windowHandle());
}

void RunModal(QWidget& box, QWidget* owner, const std::function<void()>& show) {
  QPointer<QWidget> ownerGuard = owner;
  const bool reenable = owner && owner->isEnabled();
  StackAboveOwner(box, owner);
  if (owner) owner->setEnabled(false);
  QEventLoop loop;
  EndOnHide watcher(loop);
  QPointer<QWidget> boxGuard = &box;
  box.installEventFilter(&watcher);
  const auto connection = QObject::connect(&box, &QObject::destroyed, &loop, &QEventLoop::quit);
  show();
  if (box.isVisible()) loop.exec();
  QObject::disconnect(connection);
  if (boxGuard) boxGuard->removeEventFilter(&watcher);
  if (reenable && ownerGuard) ownerGuard->setEnabled(true);
}

}  // namespace tavio
