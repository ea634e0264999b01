// The thin layers between the editor and the desktop: drops arriving as Qt
// events, and the questions and notices shown as the player's drawn boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "../ui/dialogs/DialogTestSupport.h"
#include "playlist/FileDropTarget.h"
#include "playlist/PlaylistBoxes.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

TEST(FileDropTarget, LocalFilesArriveOneByOneAfterTheDrop) {
  test::EnsureApplication();
  QWidget window;
  std::vector<std::string> handled;
  // Constructing the target turns on drop acceptance for the window.
  new FileDropTarget(window, [&](const std::string& path) { handled.push_back(path); });
  EXPECT_TRUE(window.acceptDrops());

  QMimeData web;
  web.setUrls({QUrl(QStringLiteral("https://example.com/a.mp3"))});
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &refused);
  // A drag carrying only a web address is refused at enter.
  EXPECT_FALSE(refused.isAccepted()) << "only local files are taken";

  QMimeData songs;
  // A mix with one local file is accepted; the web address is left out of what gets handled.
  songs.setUrls({QUrl::fromLocalFile(QStringLiteral("/music/a.mp3")), QUrl(QStringLiteral("https://example.com/b")),
                 QUrl::fromLocalFile(QStringLiteral("/music/歌词.lrc"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &songs, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &songs, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  // The handler runs from the event loop after the drop event returns; Drain runs those queued
  // calls.
  EXPECT_TRUE(handled.empty()) << "nothing runs inside the drop itself";
  test::Drain();
  // Local paths arrive in the order they were dropped.
  EXPECT_THAT(handled, ElementsAre("/music/a.mp3", "/music/歌词.lrc"));
}

TEST(SkinnedBoxes, AskAndNotifyShowTheDrawnBoxes) {
  test::EnsureApplication();
  QWidget owner;
  owner.show();
  SkinnedBoxes skinned(&owner);
  PlaylistBoxes& boxes = skinned;
  QString seen;
  test::WhenOpen(QStringLiteral("QuestionBox"), [&](QWidget& box) {
    seen = box.windowTitle();
    // A click 24 px in from the right edge and 13 px down, where the question box draws its close
    // button.
    test::Click(box, QPointF(box.width() - 4 - 20, 4 + 9));  // the close button
  });
  // Closing the box by its close button makes Ask return 0.
  EXPECT_EQ(boxes.Ask(QStringLiteral("清空列表"), QStringLiteral("是否确定清空列表"), 49), 0);
  EXPECT_EQ(seen, QStringLiteral("清空列表"));

  test::WhenOpen(QStringLiteral("NoticeBox"), [&](QWidget& box) {
    seen = box.windowTitle();
    // Escape closes the notice so Notify can return.
    test::SendKey(box, Qt::Key_Escape);
  });
  boxes.Notify(QStringLiteral("添加成功！"), QStringLiteral("成功添加到播放列表！"));
  EXPECT_EQ(seen, QStringLiteral("添加成功！"));
  // The owner is enabled once the notice has closed.
  EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace tavio
