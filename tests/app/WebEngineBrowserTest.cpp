// The web engine behind the browser's process, in this process (offscreen):
// what it tells its owner about the user's real input and a page's links,
// and that a page cannot refuse to be left.

#include "app/webview/WebEngineBrowser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>

#include "app/LocalSite.h"
#include "support/EventWait.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::ProcessEventsUntil;

void Press(QWidget& widget, QPoint pos) {
  for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
}

TEST(WebEngineBrowserTest, TheUsersRealClickCountsAndAPageCannotRefuseToBeLeft) {
  // As the browser's process starts: the engine's sandbox cannot run as root.
  if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  test::EnsureApplication();
  test::LocalSite site;
  const std::string elsewhere = "http://localhost:" + std::to_string(site.Port());
  site.Page("/calm.html", "<html><body>calm</body></html>");
  site.Page("/index.html",
            "<html><body style='margin:0'><a href='" + elsewhere +
                "/clicked.html' style='display:block;width:100%;height:2000px'>away</a><script>"
                "onbeforeunload = function (e) { e.preventDefault(); e.returnValue = 'stay'; return 'stay'; };"
                "</script></body></html>");
  int inputs = 0;
  int loaded = 0;
  std::vector<std::pair<QString, bool>> links;
  QWidget window;
  window.resize(720, 608);
  const std::unique_ptr<WebBrowser> browser = CreateWebEngineBrowser(
      window, {.linkRequested = [&](const QString& address, bool newWindow) { links.emplace_back(address, newWindow); },
               .userInput = [&] { ++inputs; },
               .loadFinished = [&](bool ok) { loaded += ok; },
               .unavailable = nullptr,
               .siteBase = QString::fromStdString(site.Base())});
  browser->View().resize(window.size());
  window.show();
  browser->Navigate(QString::fromStdString(site.Url("/index.html")));
  ASSERT_TRUE(ProcessEventsUntil([&] { return loaded == 1; }, 60s));
  EXPECT_EQ(inputs, 0);

  QWidget* input = browser->View().focusProxy();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        Press(*input, input->rect().center());
        return ProcessEventsUntil([&] { return !links.empty(); }, 2s);
      },
      60s))
      << "the page shows and takes the click";
  EXPECT_GT(inputs, 0) << "the press is the user's";
  EXPECT_EQ(links[0], std::make_pair(QString::fromStdString(elsewhere + "/clicked.html"), false));
  EXPECT_EQ(browser->Address().toStdString(), site.Url("/index.html")) << "the owner decides where a link goes";

  // The page the user touched asks to be stayed on: the window leaves it all the same.
  browser->Navigate(QString::fromStdString(site.Url("/calm.html")));
  ASSERT_TRUE(ProcessEventsUntil([&] { return loaded == 2; }, 60s));
  EXPECT_EQ(browser->Address().toStdString(), site.Url("/calm.html"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tavio
