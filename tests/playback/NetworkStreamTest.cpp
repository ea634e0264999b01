// Streams from http addresses, served by a server inside the test on
// 127.0.0.1: one that plays, one that never answers, one that stops sending
// halfway, a live one that has sent only a second so far, and an https
// server whose certificate nobody vouches for.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <thread>

#include "AudioFixtures.h"
#include "base/FileIo.h"
#include "playback/MediaDecoder.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempDir.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace tavio {
namespace {

template <typename Server = httplib::Server>
class LocalServer {
 public:
  template <typename... Args>
  explicit LocalServer(Args&&... args) : server_(std::forward<Args>(args)...) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound already: connections wait in the backlog until the loop runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    server_.stop();
    thread_.join();
  }
  Server& server() { return server_; }
  std::string Url(const std::string& path) const {
    return std::string(std::is_same_v<Server, httplib::Server> ? "http" : "https") + "://127.0.0.1:" +
           std::to_string(port_) + path;
  }

 private:
  Server server_;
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
  LocalServer<> local;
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
  LocalServer<> local;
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
  LocalServer<> local;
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

// A live stream sends as it goes: one second so far, less than FFmpeg's
// probe would read by default. The bound is a regression guard, not a speed
// target: before, opening waited out the whole open limit.
TEST(NetworkStream, LiveStreamShorterThanTheProbeWindowOpensAtOnce) {
  const std::string mp3 = Mp3Bytes("tone1.mp3", "1");
  ASSERT_FALSE(mp3.empty());
  LocalServer<> local;
  std::atomic<bool> release{false};
  local.server().Get("/live.mp3", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("audio/mpeg", [&](std::size_t offset, httplib::DataSink& sink) {
      if (offset == 0) return sink.write(mp3.data(), mp3.size());
      test::WaitFor([&] { return release.load(); }, std::chrono::seconds(30));
      return false;
    });
  });
  AudioEngine engine(test::FastNullOutput(20));
  engine.Init();
  const auto start = std::chrono::steady_clock::now();
  const StreamHandle stream = engine.CreateStream("", {}, local.Url("/live.mp3"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(stream, 0u);
  release = true;
  engine.FreeStream(stream);
}

TEST(NetworkStream, HttpsServerWithAnUntrustedCertificateIsRefused) {
  const std::string mp3 = Mp3Bytes();
  ASSERT_FALSE(mp3.empty());
  test::TempDir dir;
  const auto certificate = dir.write("cert.pem", test::kSelfSignedCertificatePem);
  const auto key = dir.write("key.pem", test::kSelfSignedKeyPem);
  LocalServer<httplib::SSLServer> local(certificate.c_str(), key.c_str());
  ASSERT_TRUE(local.server().is_valid());
  local.server().Get("/song.mp3", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(mp3, "audio/mpeg");
  });
  AudioEngine engine;
  EXPECT_EQ(engine.CreateStream("", {}, local.Url("/song.mp3")), 0u);

  // Without verification the same server is read: what was refused is the certificate.
  AVFormatContext* context = nullptr;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "tls_verify", "0", 0);
  EXPECT_EQ(avformat_open_input(&context, local.Url("/song.mp3").c_str(), nullptr, &options), 0);
  avformat_close_input(&context);
  av_dict_free(&options);
}

}  // namespace
}  // namespace tavio
