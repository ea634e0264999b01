/*
 * Builds the about window: a fixed-size skinned frame with icon, title and close box, a rounded
 * rich-text label over most of the client area, and a "确认" button drawn on that frame. The label's
 * HTML comes from Text(), which turns each entry of kLibraries into a linked list item and fills
 * in the build's version. The frame is made and attached before the button is created on it, and
 * Open brings the finished window forward.
 */
#include "app/AboutWindow.h"

#include <QLabel>

#include "base/RunDirectory.h"
#include "ui/DrawStyledText.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/ModalLoop.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

constexpr QSize kWindowSize(460, 380);

struct Library {
  const char* name;
  const char* address;
  const char* licence;
};

constexpr Library kLibraries[] = {
    {"Qt 6", "https://www.qt.io/", "LGPL 3.0"},
    {"FFmpeg", "https://ffmpeg.org/", "LGPL 2.1 或更高版本"},
    {"PulseAudio 客户端库", "https://www.freedesktop.org/wiki/Software/PulseAudio/", "LGPL 2.1 或更高版本"},
    {"libcurl", "https://curl.se/", "curl 许可 (MIT 类)"},
    {"zlib", "https://zlib.net/", "zlib 许可"},
};

}  // namespace

AboutWindow::AboutWindow(const RunDirectory& runDirectory, QWidget* owner) : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(kAboutTitle);
  resize(kWindowSize);
  if (owner) setWindowIcon(owner->windowIcon());
  CentreOnOwnerScreen(*this, owner);

  FrameOptions options;
  options.picture = SkinFramePicture(runDirectory);
  options.flags = kFrameIcon | kFrameTitle | kFrameClose;
  options.fixedSize = true;
  // Only a left-button release whose argument is the close button's id closes the window; every
  // other frame event is ignored here.
  options.handler = [this](const FrameEvent& event) {
    if (event.message == kLeftRelease && event.argument == close_->Id()) close();
  };
  frame_ = std::make_unique<SkinFrame>();
  frame_->Attach(*this, std::move(options));
  StackAboveOwner(*this, owner);

  auto* panel = new QLabel(this);
  panel->setObjectName(QStringLiteral("关于内容"));
  // The label keeps 14 px on each side, starts below the 36 px title area and stops 52 px above
  // the bottom, leaving room for the button: in the 460×380 window it is 432×292 at (14, 36),
  // ending at y 328.
  panel->setGeometry(14, 36, width() - 28, height() - 88);
  panel->setTextFormat(Qt::RichText);
  panel->setWordWrap(true);
  panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  panel->setOpenExternalLinks(true);  // the desktop's browser
  panel->setFont(PixelFont(QStringLiteral("微软雅黑"), 12));
  panel->setStyleSheet(
      QStringLiteral("QLabel { background: rgba(255,255,255,215); border-radius: 6px; "
                     "padding: 12px; color: rgb(30,30,30); }"));
  panel->setText(Text());

  close_ = std::make_unique<FrameTextButton>();
  // 90 px from the right and 40 px from the bottom puts the 76×26 button at (370, 340), below the
  // label's bottom edge at 328.
  close_->Create(*frame_, QRectF(width() - 90, height() - 40, 76, 26), QStringLiteral("确认"));
}

// Defined here, where SkinFrame and FrameTextButton are complete types, so the unique_ptr members
// can destroy them.
AboutWindow::~AboutWindow() = default;

QString AboutWindow::Text() const {
  QString libraries;
  for (const Library& library : kLibraries) {
    // Arguments fill the placeholders in order: %1 the address as the link target, %2 the name as
    // the link text, %3 the licence after the dash.
    libraries += QStringLiteral("<li><a href=\"%1\">%2</a> — %3</li>")
                     .arg(QString::fromUtf8(library.address), QString::fromUtf8(library.name),
                          QString::fromUtf8(library.licence));
  }
  // %1 takes the build-time TAVIO_VERSION macro and %2 the list items built above.
  return QStringLiteral(
             "<p style=\"font-size:22px; font-weight:bold; margin:0\">Tavio <span style=\"font-size:13px; "
             "font-weight:normal\">版本 %1</span></p>"
             "<p>Tavio 是一款为 Linux 桌面打造的换肤音乐播放器：本地与网络两份播放列表、同步滚动的 LRC 歌词、"
             "频谱与十五段均衡器，背景、颜色与透明度随心更换。</p>"
             "<p>界面图片、图标与预设背景均由 Tavio 自己的代码绘制，与 Tavio 以同一许可发布。</p>"
             "<p style=\"margin-bottom:2px\">使用的程序库：</p><ul style=\"margin-top:0\">%2</ul>")
      .arg(QStringLiteral(TAVIO_VERSION), libraries);
}

void AboutWindow::Open() {
  frame_->Show();
  // raise and activateWindow put the window above others and give it focus, so calling Open on a
  // window already shown brings it back to the front.
  raise();
  activateWindow();
}

}  // namespace tavio
