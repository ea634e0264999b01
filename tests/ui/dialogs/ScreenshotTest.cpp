// Pictures of the dialogs as they are drawn, written below the build tree
// (screenshots/) for a look by eye; each test also checks the picture is not blank.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "DialogTestSupport.h"
#include "ui/dialogs/NoticeBox.h"
#include "ui/dialogs/PopupMenu.h"
#include "ui/dialogs/QuestionBox.h"
#include "ui/dialogs/SkinFrame.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

// A checkerboard under translucent pictures shows their alpha.
QImage OnCheckerboard(const QImage& picture) {
  // The board is the picture's size, and the premultiplied format lets drawImage blend the alpha.
  QImage board(picture.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&board);
  for (int y = 0; y < board.height(); y += 8) {
    for (int x = 0; x < board.width(); x += 8) {
      // The parity of (x + y) / 8 alternates 8-pixel squares. At (8, 0) it is 1, so grey; at (8,
      // 8) it is 2, so white.
      painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(200, 200, 200) : QColor(255, 255, 255));
    }
  }
  // The picture is painted on top, so its translucent pixels let the squares show through.
  painter.drawImage(0, 0, picture);
  return board;
}

bool Save(const QImage& picture, const QString& name) {
  // The helper returns false if the file cannot be written to the path test::ScreenshotPath gives.
  return OnCheckerboard(picture).save(test::ScreenshotPath(name));
}

bool HasVisiblePixels(const QImage& picture) {
  // Converting to ARGB32 lets qAlpha read straight alpha whatever format the grab came in.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      // One pixel with nonzero alpha is enough. Only a fully transparent picture counts as blank.
      if (qAlpha(argb.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

// A 16 × 16 glyph standing in for a resource-pack icon.
QImage Glyph(QColor color) {
  QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is cleared to transparent before drawing.
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(color);
  painter.setPen(Qt::NoPen);
  // The glyph is a 12 × 12 rounded square, inset 2 pixels on each side.
  painter.drawRoundedRect(QRectF(2, 2, 12, 12), 3, 3);
  return icon;
}

TEST(Screenshots, NoticeBoxWithEachIcon) {
  test::EnsureApplication();
  const std::pair<int, const char*> icons[] = {{kErrorIcon, "error"},   {kWarningIcon, "warning"},
                                               {kQuestionIcon, "question"}, {kInformationIcon, "information"},
                                               {kSuccessIcon, "success"},   {kNoIcon, "none"}};
  for (const auto& [kind, name] : icons) {
    QImage shot;
    // The box is grabbed as drawn, then closed so ShowNoticeBox returns and the loop can go on.
    test::WhenOpen(QStringLiteral("NoticeBox"), [&shot](QWidget& box) {
      shot = box.grab().toImage();
      box.close();
    });
    // Button set 3 is used with no icon and set 1 with the others.
    ShowNoticeBox(nullptr, QStringLiteral("设置成功！歌词将在下一首歌开始时生效。"), kind == kNoIcon ? 3 : 1,
                  kNoticeTitle, kind);
    EXPECT_TRUE(HasVisiblePixels(shot)) << name;
    EXPECT_TRUE(Save(shot, QStringLiteral("notice-%1.png").arg(name)));
  }
}

TEST(Screenshots, QuestionBoxWithStyle49) {
  test::EnsureApplication();
  QImage shot;
  test::WhenOpen(QStringLiteral("QuestionBox"), [&shot](QWidget& box) {
    shot = box.grab().toImage();
    box.close();
  });
  // Style 49 gives the warning icon with button set 1, as MessageBoxTest's cases show.
  ShowQuestionBox(nullptr, QStringLiteral("提示"), QStringLiteral("确实要从磁盘上删除这首歌吗？\r\n删除后无法恢复。"), 49);
  EXPECT_TRUE(HasVisiblePixels(shot));
  EXPECT_TRUE(Save(shot, QStringLiteral("question-49.png")));
}

TEST(Screenshots, LocalPlaylistMenu) {
  test::EnsureApplication();
  PopupMenu menu;
  const QImage play = Glyph(QColor(40, 160, 60));
  const QImage remove = Glyph(QColor(200, 50, 50));
  const QImage add = Glyph(QColor(40, 110, 210));
  const QImage folder = Glyph(QColor(230, 170, 40));
  menu.AddItem(QStringLiteral("播放选中"), 'P', play);
  menu.AddItem({}, 0, {}, kMenuSeparator);
  menu.AddItem(QStringLiteral("移除播放列表"), 'D', remove);
  menu.AddItem(QStringLiteral("物理删除"), 0, remove);
  menu.AddItem(QStringLiteral("清空列表"));
  menu.AddItem({}, 0, {}, kMenuSeparator);
  menu.AddItem(QStringLiteral("添加歌曲"), 'A', add);
  menu.AddItem(QStringLiteral("添加目录"), 0, folder);
  menu.AddItem(QStringLiteral("打开文件位置"), 'O', folder);
  menu.AddItem(QStringLiteral("未检测到移动设备"), 'S', Glyph(QColor(120, 120, 120)));
  menu.AddItem({}, 0, {}, kMenuSeparator);
  menu.AddItem(QStringLiteral("查看媒体信息"), 'I', Glyph(QColor(90, 90, 200)));
  menu.AddItem(QStringLiteral("在百度音乐搜索"), 0, Glyph(QColor(60, 60, 60)));
  menu.AddItem(QStringLiteral("搜索歌词"), 0, Glyph(QColor(60, 60, 60)));
  // Counting the separator at 2, item 10 is the one with the S accelerator.
  menu.SetItemDisabled(10, true);
  menu.Show(nullptr, 40, 40);
  // Item 7 is hovered so the picture includes a highlighted row.
  test::SendMouse(*menu.Window(), QEvent::MouseMove, menu.Item(7).rect.center());
  const QImage shot = menu.Window()->grab().toImage();
  menu.Close();
  EXPECT_TRUE(HasVisiblePixels(shot));
  EXPECT_TRUE(Save(shot, QStringLiteral("menu-local-playlist.png")));
}

TEST(Screenshots, EmptyFrameWithAllCaptionButtons) {
  test::EnsureApplication();
  QWidget window;
  window.resize(420, 260);
  window.setWindowTitle(QStringLiteral("设置"));
  QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
  icon.fill(QColor(0, 136, 255));
  window.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  SkinFrame frame;
  FrameOptions options;
  // Every caption button flag is set, so the picture shows the whole row, and the frame is layered
  // at alpha 200.
  options.flags = kFrameIcon | kFrameTitle | kFrameClose | kFrameMaximise | kFrameMinimise | kFrameMenu | kFrameSkin |
                  kFrameHelp | kFrameSettings | kFrameLayered;
  options.alpha = 200;
  options.themeColor = 0xC06000;  // stored: a mid blue
  frame.Attach(window, options);
  // The window is shown before the grab.
  window.show();
  const QImage shot = window.grab().toImage();
  EXPECT_TRUE(HasVisiblePixels(shot));
  EXPECT_TRUE(Save(shot, QStringLiteral("frame-empty.png")));
}

}  // namespace
}  // namespace tavio
