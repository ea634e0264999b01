#include <gtest/gtest.h>

#include <QCloseEvent>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/SingleWindow.h"

namespace tavio {
namespace {

struct Counts {
  int made = 0;
  int deleted = 0;
  int shown = 0;
  int broughtToFront = 0;
};

// A window that counts its life, can ignore its first close (as a window
// fading out does) and runs code in its close event after the close, as the
// equalizer window's closed handler does.
class CountedWindow : public QWidget {
 public:
  explicit CountedWindow(Counts& counts, bool fadesOut = false) : counts_(counts), fadesOut_(fadesOut) {
    ++counts_.made;
  }
  ~CountedWindow() override { ++counts_.deleted; }
  std::function<void()> afterClose;
  int closings = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (std::exchange(fadesOut_, false)) {
      event->ignore();
      return;
    }
    QWidget::closeEvent(event);
    if (afterClose) afterClose();
    ++closings;  // still inside the close event: the window must be alive
  }

 private:
  Counts& counts_;
  bool fadesOut_;
};

// Runs the posted events, deferred deletes included.
void RunPostedEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

enum class Step { Open, Close, Drain };

struct Case {
  std::string name;
  ClosedWindow kind;
  bool fadesOut;
  std::vector<Step> steps;
  Counts expected;
  bool openAtEnd;
};

TEST(SingleWindow, OpensOneWindowOfItsKindAtATime) {
  test::EnsureApplication();
  using enum Step;
  const std::vector<Case> cases = {
      {"first open makes the window", ClosedWindow::Deleted, false, {Open}, {1, 0, 1, 0}, true},
      {"second open brings it to the front", ClosedWindow::Deleted, false, {Open, Open}, {1, 0, 1, 1}, true},
      {"a closed window goes", ClosedWindow::Deleted, false, {Open, Close, Drain}, {1, 1, 1, 0}, false},
      {"close then open makes a new one", ClosedWindow::Deleted, false, {Open, Close, Drain, Open}, {2, 1, 2, 0}, true},
      {"open before the deferred delete replaces the closed one",
       ClosedWindow::Deleted,
       false,
       {Open, Close, Open, Drain},
       {2, 1, 2, 0},
       true},
      {"a window fading out is still open", ClosedWindow::Deleted, true, {Open, Close, Open}, {1, 0, 1, 1}, true},
      {"a kept window is shown again", ClosedWindow::Kept, false, {Open, Close, Drain, Open}, {1, 0, 2, 0}, true},
      {"a kept window stays when closed", ClosedWindow::Kept, false, {Open, Close, Drain}, {1, 0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counts counts;
    {
      SingleWindow<CountedWindow> slot(c.kind, [&] { return std::make_unique<CountedWindow>(counts, c.fadesOut); });
      for (Step step : c.steps) {
        if (step == Open) {
          slot.Open(
              [&](CountedWindow& window) {
                ++counts.shown;
                window.show();
              },
              [&](CountedWindow&) { ++counts.broughtToFront; });
        } else if (step == Close) {
          slot.Close();
        } else {
          RunPostedEvents();
        }
      }
      EXPECT_EQ(counts.made, c.expected.made);
      EXPECT_EQ(counts.deleted, c.expected.deleted);
      EXPECT_EQ(counts.shown, c.expected.shown);
      EXPECT_EQ(counts.broughtToFront, c.expected.broughtToFront);
      EXPECT_EQ(slot.IsOpen(), c.openAtEnd);
      EXPECT_EQ(slot.Get() != nullptr, counts.made > counts.deleted);
    }
    RunPostedEvents();
    EXPECT_EQ(counts.deleted, counts.made) << "the slot deletes what is left, once";
  }
}

// The close event goes on after the window has closed (a handler, a flush):
// the window is deleted only once it has returned.
TEST(SingleWindow, AWindowClosingInsideItsCloseEventIsDeletedAfterIt) {
  test::EnsureApplication();
  Counts counts;
  SingleWindow<CountedWindow> slot(ClosedWindow::Deleted, [&] { return std::make_unique<CountedWindow>(counts); });
  CountedWindow& window = slot.Open([](CountedWindow& made) { made.show(); });
  bool reopenedInside = false;
  window.afterClose = [&] {
    // The owner is told of the close and opens the kind again at once.
    slot.Open([&](CountedWindow& made) {
      reopenedInside = true;
      made.show();
    });
  };
  slot.Close();
  EXPECT_EQ(counts.deleted, 0);
  EXPECT_FALSE(reopenedInside) << "inside its close event the window is still on screen";
  RunPostedEvents();
  EXPECT_EQ(counts.deleted, 1);
  EXPECT_EQ(slot.Get(), nullptr);
}

TEST(SingleWindow, AWindowDeletedByItsParentLeavesTheSlotEmpty) {
  test::EnsureApplication();
  Counts counts;
  auto parent = std::make_unique<QWidget>();
  SingleWindow<CountedWindow> slot(ClosedWindow::Kept, [&] {
    auto window = std::make_unique<CountedWindow>(counts);
    window->setParent(parent.get(), Qt::Window);
    return window;
  });
  slot.Open([](CountedWindow& made) { made.show(); });
  parent.reset();
  EXPECT_EQ(slot.Get(), nullptr);
  slot.Open([](CountedWindow& made) { made.show(); });
  EXPECT_EQ(counts.made, 2);
}

}  // namespace
}  // namespace tavio
