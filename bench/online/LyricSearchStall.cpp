// The longest stall of the UI thread's event loop while the lyric search
// window searches a lyrics server that answers only after 5 s. A 1 ms timer
// ticks on the UI thread throughout; the longest gap between two ticks is
// the stall. Target: under 20 ms (the network runs on a worker).
//
// bench_lyric_search_stall: prints the longest gap, the number of ticks and
// the time the answer took; exits 1 when the target is missed.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>

#include "config/ConfigStore.h"
#include "lyrics/LyricSearchWindow.h"
#include "net/CurlHttpClient.h"
#include "online/ServiceAddress.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace {

using namespace tavio;
using namespace std::chrono_literals;

constexpr qint64 kTargetMs = 20;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  test::LocalHttpServer server([](const test::ReceivedRequest& request) {
    // The open lyrics database, asked after the lyrics server, knows nothing.
    if (request.target.starts_with("/api/")) return test::Answer("404 Not Found", "");
    test::ServedReply reply = test::Answer(
        "200 OK", "<result><lrc id=\"1\" artist=\"abc\" title=\"x\"></lrc><lrc id=\"2\" artist=\"b\" title=\"y\"></lrc></result>");
    reply.stallBeforeHead = 5s;
    return reply;
  });
  test::TempDir dir;
  std::filesystem::create_directories(dir / "Bin/config");
  ConfigStore config{RunDirectory(dir.path())};
  for (const char* service : {"歌词服务器", "开放歌词库"}) {
    config.WriteSetting(kConfigIni, std::string(kOnlineServicesSection), service, server.hostAndPort());
  }
  const CurlHttpClient client;
  NetworkService network(client);
  LyricSearchWindow window(
      LyricSearchContext{.network = network,
                         .config = config,
                         .runDirectory = RunDirectory(dir.path()),
                         .currentSong = [] { return std::optional<LyricSong>(LyricSong{"/m/a.mp3", "A", true, "abc", "x"}); },
                         .saved = {},
                         .notify = {}},
      QByteArray());
  window.show();
  // The window's first paint (fonts, styles) is not part of the search.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

  QElapsedTimer clock;
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  qint64 longestGapEnd = 0;
  long ticks = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (now - lastTick > longestGap) {
      longestGap = now - lastTick;
      longestGapEnd = now;
    }
    lastTick = now;
    ++ticks;
    if (!window.Busy()) app.quit();
  });
  clock.start();
  window.OnOpen();  // the search starts here, on the UI thread's call
  lastTick = clock.elapsed();
  ticker.start(1);
  app.exec();

  const qint64 total = clock.elapsed();
  const int rows = window.ResultList().topLevelItemCount();
  std::printf("lyric search against a server answering after 5 s: answer after %lld ms, %d rows\n",
              static_cast<long long>(total), rows);
  std::printf("longest UI event-loop stall: %lld ms, ending %lld ms after the start, over %ld ticks (target < %lld ms): %s\n",
              static_cast<long long>(longestGap), static_cast<long long>(longestGapEnd), ticks,
              static_cast<long long>(kTargetMs),
              longestGap < kTargetMs ? "met" : "MISSED");
  return longestGap < kTargetMs && rows == 2 ? 0 : 1;
}
