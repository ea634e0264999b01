// The player's side of the browser's process, against stand-in programs
// (shell scripts) that say what a broken or hostile browser would: what
// they send is read within bounds, nonsense is skipped, and a stream that
// cannot be read or a process that ends leaves the player up and the
// browser reported unavailable.

#include "app/WebBrowserProcess.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <fstream>

#include "online/BrowserMessages.h"
#include "support/EventWait.h"
#include "support/TempDir.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::ProcessEventsUntil;

// Collects what the callbacks saw, in arrival order; the lambdas in Start capture it by reference,
// so each test declares it before the browser, which is destroyed first.
struct Seen {
  std::vector<std::string> links;
  int inputs = 0;
  std::vector<bool> loads;
  std::vector<std::string> failures;
};

// A browser that sends `bytes` on stdout, then waits for its stdin to end (or ends with `code`).
std::filesystem::path StandIn(const std::filesystem::path& folder, const std::string& bytes, int code = -1) {
  // The file is written in binary so the embedded NUL bytes of encoded messages and the raw case
  // reach the player unchanged.
  std::ofstream(folder / "said.bin", std::ios::binary) << bytes;
  const std::filesystem::path program = folder / "browser.sh";
  // The script prints the file and then either keeps reading its stdin until the player closes it
  // (code < 0, the default) or exits at once with the given code.
  std::ofstream(program) << "#!/bin/sh\ncat '" << (folder / "said.bin").string() << "'\n"
                         << (code < 0 ? std::string("exec cat >/dev/null\n") : "exit " + std::to_string(code) + "\n");
  // This sets the permissions to exactly the owner's read, write and execute, which is enough for
  // the player to run the script.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

std::unique_ptr<WebBrowser> Start(const std::filesystem::path& program, QWidget& parent, Seen& seen) {
  return StartBrowserProcess(
      QString::fromStdString(program.string()), parent,
      {.linkRequested = [&](const QString& address, bool) { seen.links.push_back(address.toStdString()); },
       .userInput = [&] { ++seen.inputs; },
       .loadFinished = [&](bool ok) { seen.loads.push_back(ok); },
       .unavailable = [&](const QString& reason) { seen.failures.push_back(reason.toStdString()); },
       .siteBase = QStringLiteral("http://site")});
}

TEST(WebBrowserProcessTest, NonsenseIsSkippedAndWhatMakesSenseArrives) {
  test::EnsureApplication();
  test::TempDir folder;
  // These five raw bytes are not built by EncodeBrowserMessage; the test expects them to be
  // skipped without any report.
  const std::string unknownKind("\x01\0\0\0\x63", 5);
  const std::string bytes = unknownKind + EncodeBrowserMessage(BrowserMessageKind::Navigate, {"http://elsewhere"}) +
                            EncodeBrowserMessage(BrowserMessageKind::Link, {"http://site/a", "0"}) +
                            EncodeBrowserMessage(BrowserMessageKind::UserInput) +
                            EncodeBrowserMessage(BrowserMessageKind::Loaded, {"1", "http://site/b"}) +
                            EncodeBrowserMessage(BrowserMessageKind::EmbedIn, {"not a window"});
  QWidget parent;
  Seen seen;
  const std::unique_ptr<WebBrowser> browser = Start(StandIn(folder.path(), bytes), parent, seen);
  ASSERT_NE(browser, nullptr);
  // Loaded is encoded after Link and UserInput, so once the load shows, the earlier messages have
  // been handled as well.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !seen.loads.empty(); }, 30s));
  EXPECT_EQ(seen.links, std::vector<std::string>{"http://site/a"});
  EXPECT_EQ(seen.inputs, 1);
  EXPECT_EQ(seen.loads, std::vector<bool>{true});
  EXPECT_EQ(browser->Address().toStdString(), "http://site/b");
  EXPECT_TRUE(seen.failures.empty()) << "a message of the player's own kind is only skipped";
}

TEST(WebBrowserProcessTest, AnUnreadableStreamOrAnEndedProcessIsReportedOnce) {
  test::EnsureApplication();
  const struct {
    const char* name;
    std::string bytes;
    int code;
    const char* reason;
  } cases[] = {
      {"a length beyond the bound", std::string("\xff\xff\xff\x7f", 4) + std::string(1000, 'x'), -1,
       "tavio-web sent messages that cannot be read"},
      {"ends at once", "", 3, "tavio-web ended with code 3"},
  };
  for (const auto& c : cases) {
    test::TempDir folder;
    QWidget parent;
    Seen seen;
    const std::unique_ptr<WebBrowser> browser = Start(StandIn(folder.path(), c.bytes, c.code), parent, seen);
    ASSERT_NE(browser, nullptr) << c.name;
    ASSERT_TRUE(ProcessEventsUntil([&] { return !seen.failures.empty(); }, 30s)) << c.name;
    // The predicate never holds, so events run for the whole 300 ms, giving a second report time
    // to show up.
    ProcessEventsUntil([] { return false; }, 300ms);
    EXPECT_EQ(seen.failures, std::vector<std::string>{c.reason}) << c.name;
  }
}

}  // namespace
}  // namespace tavio
