// Streams from http addresses, served by a server inside the test on
// 127.0.0.1: one that plays, one that never answers, and one that stops
// sending halfway.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <thread>

#include "AudioFixtures.h"
#include "base/FileIo.h"
#include "playback/MediaDecoder.h"

namespace tavio {
namespace {

class LocalServer {
 public:
  LocalServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound already: connections wait in the backlog until the loop runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    server_.stop();
    thread_.join();
  }
  httplib::Server& server() { return server_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

std::string Mp3Bytes(std::string_view name = "tone.mp3", std::string_view seconds = "2") {
  const auto file = test::EncodedFixture(
      std::string(name), "-f lavfi -i sine=f=440:d=" + std::string(seconds) + ":r=44100 -ac 2 -c:a libmp3lame");
  return file.empty() ? std::string() : ReadWholeFile(file).value_or("");
}

TEST(NetworkStream, HttpStreamPlaysToItsEnd) {
  const std::string mp3 = Mp3Bytes();
  ASSERT_FALSE(mp3.empty());
  LocalServer local;
  local.server().Get("/song.mp3", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(mp3, "audio/mpeg");
  });
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", {}, local.Url("/song.mp3"));
  ASSERT_NE(stream, 0u);
  EXPECT_NEAR(engine.BytesToSeconds(stream, engine.GetLength(stream)), 2.0, 0.03);
  ASSERT_TRUE(engine.Play(stream));
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStopped; }));
  EXPECT_EQ(engine.GetPosition(stream), engine.GetLength(stream));
  EXPECT_NEAR(engine.BytesToSeconds(stream, engine.GetLength(stream)), 2.0, 0.03);
  EXPECT_EQ(engine.CreateStream("", {}, local.Url("/missing.mp3")), 0u);
}

TEST(NetworkStream, SilentServerFailsWithinTheOpenTimeout) {
  LocalServer local;
  std::atomic<bool> release{false};
  local.server().Get("/hang.mp3", [&](const httplib::Request&, httplib::Response&) {
    test::WaitFor([&] { return release.load(); }, std::chrono::seconds(20));
  });
  AudioEngine engine;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(engine.CreateStream("", {}, local.Url("/hang.mp3")), 0u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, MediaDecoder::kOpenTimeout + std::chrono::seconds(2));
  release = true;
}

TEST(NetworkStream, StreamThatStopsSendingEndsEarlyAndCanBeFreed) {
  // Long enough that its first half satisfies the stream probe: a shorter one
  // makes opening wait for the probe's time-out instead of for the audio.
  const std::string mp3 = Mp3Bytes("tone16.mp3", "16");
  ASSERT_FALSE(mp3.empty());
  LocalServer local;
  std::atomic<bool> release{false};
  // Promises the whole file, sends half, then goes quiet.
  local.server().Get("/half.mp3", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(mp3.size(), "audio/mpeg", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset < mp3.size() / 2) return sink.write(mp3.data() + offset, mp3.size() / 2 - offset);
      test::WaitFor([&] { return release.load(); }, std::chrono::seconds(30));
      return false;
    });
  });
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const StreamHandle stream = engine.CreateStream("", {}, local.Url("/half.mp3"));
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(engine.Play(stream));
  // Runs dry: stalled while waiting for data.
  ASSERT_TRUE(test::WaitFor([&] { return engine.IsActive(stream) == AudioEngine::kStalled; },
                            MediaDecoder::kReadTimeout + MediaDecoder::kOpenTimeout));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(engine.FreeStream(stream));  // gives up the blocked read at once
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  release = true;
}

}  // namespace
}  // namespace tavio
