/*
 * Tests NetworkService, which runs a job's work on a worker thread with the service's HttpClient
 * and hands the result to a callback on the thread that processes Qt events. Start returns a
 * NetworkJob, and the result is delivered only while that handle is held and not stopped.
 * Dropping, stopping or overwriting the handle therefore cancels delivery. Results arrive only
 * while the test pumps the event loop through ProcessEventsUntil or ProcessEventsFor, which need
 * the QCoreApplication made once for the suite.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <thread>

#include "net/CurlHttpClient.h"
#include "net/HttpRequests.h"
#include "net/NetworkService.h"
#include "support/EventWait.h"
#include "support/FakeHttpClient.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::LocalHttpServer;
using test::ProcessEventsUntil;
using test::ReceivedRequest;
using test::ServedReply;

const CurlHttpClient kCurl;

class NetworkServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QCoreApplication::instance() == nullptr) {
      // These have static storage because a QCoreApplication keeps using argc and argv for as long
      // as it exists.
      static int argc = 1;
      static char name[] = "net_tests";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);  // kept: Qt's exit handlers expect it
    }
  }
};

TEST_F(NetworkServiceTest, WorkRunsOnAWorkerAndTheResultOnTheUiThread) {
  test::FakeHttpClient fake;
  fake.serve("http://a.test/x", "body");
  NetworkService network(fake);
  std::thread::id workThread;
  std::thread::id doneThread;
  std::string got;
  NetworkJob job = network.Start<std::string>(
      "test fetch",
      [&](const HttpClient& client) {
        workThread = std::this_thread::get_id();
        return DownloadBytes(client, "http://a.test/x");
      },
      [&](std::string body) {
        doneThread = std::this_thread::get_id();
        got = std::move(body);
      });
  // Right after Start the job is running and its result waits for the event loop, so Running is
  // still true here.
  EXPECT_TRUE(job.Running());
  // The callback runs only while events are processed, which is how it lands on this thread.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, "body");
  EXPECT_NE(workThread, std::this_thread::get_id());
  EXPECT_EQ(doneThread, std::this_thread::get_id());
  EXPECT_FALSE(job.Running());
}

TEST_F(NetworkServiceTest, AStoppedJobDeliversNothing) {
  test::FakeHttpClient fake;
  NetworkService network(fake);
  int delivered = 0;
  {
    // The handle is destroyed at the end of the block, so this job's result is never delivered.
    NetworkJob dropped = network.Start<int>("test", [](const HttpClient&) { return 1; }, [&](int) { ++delivered; });
  }
  NetworkJob stopped = network.Start<int>("test", [](const HttpClient&) { return 2; }, [&](int) { ++delivered; });
  stopped.Stop();
  NetworkJob replaced = network.Start<int>("test", [](const HttpClient&) { return 3; }, [&](int) { ++delivered; });
  // Assigning a new job over the held one drops the old job, just as destroying it would.
  replaced = network.Start<int>("test", [](const HttpClient&) { return 4; }, [&](int v) { delivered += v; });
  ASSERT_TRUE(ProcessEventsUntil([&] { return !replaced.Running(); }));
  // Keeps processing for 100 ms after the last job ends, giving any cancelled result time to show
  // up.
  test::ProcessEventsFor(100ms);
  // Worked number: only the last job adds its value 4, and a delivery from any other job would
  // push the count past 4.
  EXPECT_EQ(delivered, 4) << "only the job still held delivers";
}

// A server that never answers: stopping the job returns at once, and the
// worker's request ends soon after instead of waiting for a time-out.
TEST_F(NetworkServiceTest, StoppingEndsAStalledRequestPromptly) {
  LocalHttpServer stalled([](const ReceivedRequest&) {
    ServedReply reply = Answer("200 OK", "late");
    reply.stallBeforeHead = 30s;
    return reply;
  });
  // Held by pointer so the service can be destroyed mid-test and its worker joined.
  auto network = std::make_unique<NetworkService>(kCurl);
  bool requestEnded = false;
  std::atomic<bool> workEnded{false};
  NetworkJob job = network->Start<std::string>(
      "stalled fetch",
      [&](const HttpClient& client) {
        std::string body = DownloadBytes(client, stalled.url("/slow"));
        workEnded = true;
        return body;
      },
      [&](std::string) { requestEnded = true; });
  // Waits until the server has the request, so Stop hits a transfer in flight.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !stalled.requests().empty(); }));

  const auto stopAt = std::chrono::steady_clock::now();
  job.Stop();
  // Stop does not wait for the worker to finish.
  EXPECT_LT(std::chrono::steady_clock::now() - stopAt, 50ms);
  // The worker's DownloadBytes returns soon after Stop, well before the 30 second stall. The flag
  // is atomic because the worker thread writes it.
  ASSERT_TRUE(ProcessEventsUntil([&] { return workEnded.load(); }, 5s));
  network.reset();  // joins the worker
  EXPECT_LT(std::chrono::steady_clock::now() - stopAt, 3s);
  // A stopped job's callback never runs, even though its work finished.
  EXPECT_FALSE(requestEnded);
}

TEST(RedirectProtocols, AnHttpsAddressNeverRedirectsToHttp) {
  // An https address allows only https redirects, whatever the case of its scheme. An http
  // address, or one with no scheme, allows both.
  EXPECT_STREQ(RedirectProtocols("https://a.test/x"), "https");
  EXPECT_STREQ(RedirectProtocols("HTTPS://a.test/x"), "https");
  EXPECT_STREQ(RedirectProtocols("http://a.test/x"), "http,https");
  EXPECT_STREQ(RedirectProtocols("a.test/x"), "http,https");
}

}  // namespace
}  // namespace tavio
