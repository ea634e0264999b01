#include "ui/dialogs/NoticeBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "ui/BuiltinArt.h"
#include "ui/DrawStyledText.h"
#include "ui/dialogs/BoxDecoration.h"
#include "ui/dialogs/BuiltinPicture.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/ModalLoop.h"
#include "ui/dialogs/SkinFrame.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

constexpr QSize kBoxSize(320, 150);
const QRect kTextWithIcon(85, 43, 200, 50);
const QRect kTextWithoutIcon(30, 43, 260, 50);
constexpr QSize kButtonSize(70, 24);
constexpr int kButtonStep = 75;
constexpr int kFirstButtonFromRight = 83;
constexpr int kButtonFromBottom = 36;
constexpr std::uint32_t kNoticeTheme = 0xFF8800;
constexpr int kNoticeAlpha = 170;

QFont NoticeFont() { return PixelFont(QStringLiteral("微软雅黑"), 12); }

// The strip's x of an icon kind, or -1.
int IconStripX(int iconKind) {
  switch (iconKind) {
    case kErrorIcon: return 0;
    case kWarningIcon: return 40;
    case kQuestionIcon: return 80;
    case kInformationIcon: return 120;
    case kSuccessIcon: return 160;
    default: return -1;
  }
}

QString NormaliseLineBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace('\r', '\n');
  return text;
}

// Escape closes the box (the result stays 1).
class EscapeCloses : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      static_cast<QWidget*>(watched)->close();
      return true;
    }
    return false;
  }
};

}  // namespace

std::vector<NoticeButton> NoticeButtons(int buttonSet) {
  const NoticeButton ok{QStringLiteral("确认"), kNoticeOk};
  const NoticeButton cancel{QStringLiteral("取消"), kNoticeCancel};
  const NoticeButton yes{QStringLiteral("是"), kNoticeYes};
  const NoticeButton no{QStringLiteral("否"), kNoticeNo};
  const NoticeButton retry{QStringLiteral("重试"), kNoticeRetry};
  switch (buttonSet) {
    case 1: return {cancel, ok};
    case 2: return {{QStringLiteral("放弃"), kNoticeAbort}, retry, {QStringLiteral("忽略"), kNoticeIgnore}};
    case 3: return {cancel, no, yes};
    case 4: return {no, yes};
    case 5: return {cancel, retry};
    default: return {ok};
  }
}

NoticeLayout LayOutNotice(const QString& text, bool withIcon) {
  NoticeLayout layout{kBoxSize, withIcon ? kTextWithIcon : kTextWithoutIcon};
  const QRect measured = QFontMetrics(NoticeFont()).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft,
                                                                 NormaliseLineBreaks(text));
  const int extraWidth = measured.width() + 10 - layout.textRect.width();
  const int extraHeight = measured.height() + 5 - layout.textRect.height();
  if (extraWidth > 0) {
    layout.boxSize.rwidth() += extraWidth;
    layout.textRect.setWidth(layout.textRect.width() + extraWidth);
  }
  if (extraHeight > 0) {
    layout.boxSize.rheight() += extraHeight;
    layout.textRect.setHeight(layout.textRect.height() + extraHeight);
  }
  if (measured.height() < 30) layout.textRect.translate(0, 4);
  return layout;
}

int ShowNoticeBox(QWidget* owner, const QString& text, int buttonSet, const QString& title, int iconKind, bool beep) {
  const int iconX = IconStripX(iconKind);
  const NoticeLayout layout = LayOutNotice(text, iconX >= 0);
  const QString shownText = NormaliseLineBreaks(text);

  auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window->setObjectName(QStringLiteral("NoticeBox"));
  window->setWindowTitle(title);
  if (owner) window->setWindowIcon(owner->windowIcon());
  window->resize(layout.boxSize);
  if (const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
    window->move(screen->geometry().center() - window->rect().center());
  }

  const QImage icons = iconX >= 0 ? LoadBuiltinPicture(builtin_art::kNoticeIcons) : QImage();
  FrameOptions options;
  options.flags = kFrameTitle | kFrameClose;
  options.themeColor = kNoticeTheme;
  options.alpha = kNoticeAlpha;
  options.fixedSize = true;
  options.decorate = [&](QPainter& painter, QSize size) {
    PaintBoxDecoration(painter, size);
    if (!icons.isNull()) painter.drawImage(QRectF(30, 40, 40, 40), icons, QRectF(iconX, 0, 40, 40));
    painter.setFont(NoticeFont());
    painter.setPen(QColor(0, 0, 0, 230));
    painter.drawText(layout.textRect, Qt::AlignLeft | Qt::AlignTop, shownText);
  };
  SkinFrame frame;
  frame.Attach(*window, std::move(options));
  // The box wears the owner's background picture when the owner has one.
  if (const SkinFrame* ownerFrame = SkinFrame::Of(owner); ownerFrame && !ownerFrame->Picture().isNull()) {
    frame.SetPicture(ownerFrame->Picture());
  }

  int result = kNoticeCancel;
  const std::vector<NoticeButton> buttons = NoticeButtons(buttonSet);
  std::vector<std::unique_ptr<FrameTextButton>> controls;
  const QSize size = layout.boxSize;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto button = std::make_unique<FrameTextButton>();
    const QRectF bounds(size.width() - kFirstButtonFromRight - kButtonStep * int(i), size.height() - kButtonFromBottom,
                        kButtonSize.width(), kButtonSize.height());
    button->Create(frame, bounds, buttons[i].caption);
    controls.push_back(std::move(button));
  }
  frame.SetHandler([&](const FrameEvent& event) {
    if (event.message != kLeftRelease) return;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i]->Id() == event.argument) {
        result = buttons[i].code;
        QMetaObject::invokeMethod(&event.window, &QWidget::close, Qt::QueuedConnection);
      }
    }
  });
  EscapeCloses escape;
  window->installEventFilter(&escape);

  if (iconX >= 0 && beep) PlayIconSound(iconKind);
  RunModal(*window, owner, [&] { frame.Show(); });
  return result;
}

}  // namespace tavio
