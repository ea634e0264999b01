// Work handed off by the UI thread: done on a worker, landed through the
// event loop, and only the latest Start's result counts.

#include "ui/LatestWork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>

#include "support/EventWait.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

TEST(LatestWork, ResultsLandOnTheUiThreadAndSupersededOnesAreDropped) {
  test::EnsureApplication();
  const std::thread::id uiThread = std::this_thread::get_id();
  // The first job blocks on this latch until the second job has finished and landed.
  std::latch release(1);
  std::vector<std::string> landed;
  std::thread::id workedOn;
  LatestWork<std::string> work;
  work.Start(
      [&] {
        release.wait();  // still running when the newer Start comes
        return std::string("older");
      },
      [&](std::string result) { landed.push_back(result); });
  work.Start(
      [&] {
        workedOn = std::this_thread::get_id();
        return std::string("newer");
      },
      [&](std::string result) {
        // The result callback runs on the thread that called Start, even though the work itself
        // ran elsewhere.
        EXPECT_EQ(std::this_thread::get_id(), uiThread);
        landed.push_back(result);
      });
  EXPECT_TRUE(work.Busy());
  EXPECT_TRUE(landed.empty()) << "Start never waits for the work";
  // Busy turns false once the newer job's result is in, while the older job is still blocked.
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return !work.Busy(); }));
  EXPECT_NE(workedOn, uiThread);
  // Freeing the older job lets it finish, but its result must still be dropped because a newer
  // Start came after it.
  release.count_down();
  test::ProcessEventsFor(std::chrono::milliseconds(100));
  EXPECT_THAT(landed, ElementsAre("newer"));

  work.Start([] { return std::string("cancelled"); }, [&](std::string result) { landed.push_back(result); });
  // Cancel right after Start leaves nothing busy, and the result never lands even after the events
  // are processed.
  work.Cancel();
  EXPECT_FALSE(work.Busy());
  test::ProcessEventsFor(std::chrono::milliseconds(100));
  EXPECT_THAT(landed, ElementsAre("newer"));
}

TEST(LatestWork, GoingAwayWaitsForItsWorkersAndDropsTheirResults) {
  test::EnsureApplication();
  bool landed = false;
  // Captured by value in the job, so the flag stays valid for the worker's whole run.
  auto finished = std::make_shared<bool>(false);
  {
    LatestWork<int> work;
    work.Start(
        [finished] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          *finished = true;
          return 1;
        },
        [&](int) { landed = true; });
  }
  // Leaving the scope destroyed the work object, and by then the 50 ms job had finished, so the
  // destructor waited for it.
  EXPECT_TRUE(*finished);
  test::ProcessEventsFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(landed);
}

}  // namespace
}  // namespace tavio
