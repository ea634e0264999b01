// The lyrics commands of tavio-tool, as someone checking an LRC file or the
// lyric sources runs them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "config/ConfigStore.h"
#include "online/ServiceAddress.h"
#include "support/LocalHttpServer.h"
#include "support/LrclibRecords.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

// Standard output of tavio-tool with the arguments (quoted for the shell),
// or "exit N" when it fails; with errorsOnly its standard error instead.
std::string ToolOutput(std::initializer_list<std::string> args, bool errorsOnly = false) {
  std::string command = "'" TAVIO_TOOL_PATH "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  std::string out;
  FILE* pipe = ::popen((command + (errorsOnly ? " 2>&1 >/dev/null" : " 2>/dev/null")).c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  int status = ::pclose(pipe);
  if (errorsOnly) return out;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(LrcCommand, PrintsLinesAndLookupsAsJson) {
  test::TempDir dir;
  // GBK text, a quote, a backslash and a tab, CR-only line ends.
  dir.write("song.lrc", "[offset:-500]\r[00:01.00]\xC4\xE3\xBA\xC3\r[00:03]say \"hi\"\\\t\r");
  EXPECT_EQ(ToolOutput({"lrc", (dir / "song.lrc").string(), "500", "2600", "-2147483648"}),
            "{\"offset\": -500, \"lines\": [[1000, \"你好\"], [3000, \"say \\\"hi\\\"\\\\\\u0009\"]], \"lookups\": "
            "[[500, 1, \"你好\", \"say \\\"hi\\\"\\\\\\u0009\"], [2600, 0, \"say \\\"hi\\\"\\\\\\u0009\", null], "
            "[-2147483648, 0, \"say \\\"hi\\\"\\\\\\u0009\", null]]}\n");
  dir.write("pair.lrc", "[00:01]原文\n[00:01]original\n[00:02]solo");
  EXPECT_EQ(ToolOutput({"lrc", (dir / "pair.lrc").string()}),
            "{\"offset\": 0, \"lines\": [[1000, \"原文\", \"original\"], [2000, \"solo\"]], \"lookups\": []}\n");
  dir.write("empty.lrc", "");
  EXPECT_EQ(ToolOutput({"lrc", (dir / "empty.lrc").string(), "0"}),
            "{\"offset\": 0, \"lines\": [], \"lookups\": [[0, 0, null, null]]}\n");
  EXPECT_EQ(ToolOutput({"lrc", (dir / "song.lrc").string(), "12x"}), "exit 2");
  EXPECT_EQ(ToolOutput({"lrc", (dir / "missing.lrc").string()}), "exit 1");
}

// Output stays in proportion to the file: each of 2,000 tags of one long
// line prints the line's kept text, not 100 KB of it.
TEST(LrcCommand, LongLinesPrintTheirKeptText) {
  test::TempDir dir;
  std::string lrc;
  for (int i = 0; i < 2000; ++i) lrc += "[0:" + std::to_string(i) + "]";
  dir.write("long.lrc", lrc + std::string(100'000, 'x'));
  const std::string out = ToolOutput({"lrc", (dir / "long.lrc").string()});
  EXPECT_GT(out.size(), 2000u * 512);
  EXPECT_LT(out.size(), 2000u * 600);
}

TEST(LyricsCodeCommand, PrintsTheSignedCode) {
  EXPECT_EQ(ToolOutput({"lyrics-code", "1", "abc", ""}), "252405022\n");
  EXPECT_EQ(ToolOutput({"lyrics-code", "123456", "abc", ""}), "-306116922\n");
  EXPECT_EQ(ToolOutput({"lyrics-code", "1"}), "exit 2");
}

// The automatic fetch with the run directory's service addresses: a local
// server stands for both lyric sources; the lyrics server knows nothing.
TEST(LyricsFetchCommand, PrintsWhatTheSourcesFindOrWhyNot) {
  constexpr const char* kSynced = "[00:01.00]数据库的歌词\n[00:03.00]second";
  test::LocalHttpServer server([&](const test::ReceivedRequest& request) {
    if (request.target == "/api/get?track_name=y%20z&artist_name=abc&album_name=B&duration=215") {
      return test::Answer("200 OK", test::LrclibRecord(1, "abc", "y z", kSynced));
    }
    if (request.target.starts_with("/dll/")) return test::Answer("200 OK", "<result></result>");
    return test::Answer("404 Not Found", "");
  });
  test::TempDir run;
  std::filesystem::create_directories(run / "Bin/config");
  {
    ConfigStore config{RunDirectory(run.path())};
    for (const char* service : {"歌词服务器", "开放歌词库"}) {
      ASSERT_TRUE(config.WriteSetting(kConfigIni, kOnlineServicesSection, service, server.hostAndPort()));
    }
  }
  const std::string runDir = run.path().string();
  EXPECT_EQ(ToolOutput({"lyrics-fetch", "--title", "y z", "--artist", "abc", "--album", "B", "--duration", "215",
                        "--run-dir", runDir}),
            kSynced);
  EXPECT_EQ(server.requests().at(0).target.substr(0, 21), "/dll/lyricsvr.dll?sh?") << "the lyrics server first";

  const std::initializer_list<std::string> unknown = {"lyrics-fetch", "--artist", "abc", "--title", "q",
                                                      "--run-dir",    runDir};
  EXPECT_EQ(ToolOutput(unknown), "exit 1");
  EXPECT_EQ(ToolOutput(unknown, true), "tavio-tool: no lyrics found (lyrics server: no matches; LRCLIB: not found)\n");

  EXPECT_EQ(ToolOutput({"lyrics-fetch", "--title", "y"}), "exit 2");
  EXPECT_EQ(ToolOutput({"lyrics-fetch", "--title", "y", "--artist", "abc", "--duration", "3:35"}), "exit 2");
  EXPECT_EQ(ToolOutput({"lyrics-fetch", "--title", "y", "--artist"}), "exit 2");
}

}  // namespace
}  // namespace tavio
