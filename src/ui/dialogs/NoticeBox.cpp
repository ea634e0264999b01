/*
 * Builds and shows the notice box. NoticeWindow is a frameless window sized by LayOutNotice. It
 * paints the icon and text in the frame's decoration callback and adds one FrameTextButton per
 * entry of the button set, placed from the right edge leftwards. The frame's handler turns a
 * released button's id into that button's code and closes the window through a queued call.
 * ShowNoticeBox runs the window through RunModal and reads the result afterwards. OpenNoticeBox
 * shows it without waiting and hands it to the caller, and AsideNotice keeps at most one such box.
 */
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
  // "\r\n" is replaced first so a pair becomes one break, not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace('\r', '\n');
  return text;
}

// Escape closes the box (the result stays 1).
class EscapeCloses : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Consumes Escape and closes the window; result_ keeps its default kNoticeCancel.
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
  // Index 0 is the rightmost button: set 1 puts cancel at the right and OK to its left.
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
  // The huge rectangle without a word-wrap flag means lines break only at explicit line breaks.
  const QRect measured = QFontMetrics(NoticeFont()).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft,
                                                                 NormaliseLineBreaks(text));
  // The text area needs a 10 px margin in width and 5 px in height. Example without an icon: a
  // measured width of 300 gives 300 + 10 − 260 = 50, so the box becomes 370 wide and the text rect
  // 310. The box grows only right and down.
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
  // Text measured under 30 px high is moved down 4 px.
  if (measured.height() < 30) layout.textRect.translate(0, 4);
  return layout;
}

namespace {

// The box's window with its drawn frame, text, icon and buttons. A button,
// Escape or the close button hides it; Result gives the code of the button
// chosen, kNoticeCancel when none was.
class NoticeWindow final : public QWidget {
 public:
  NoticeWindow(QWidget* owner, const QString& text, int buttonSet, const QString& title, int iconKind)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
        layout_(LayOutNotice(text, IconStripX(iconKind) >= 0)),
        shownText_(NormaliseLineBreaks(text)),
        iconX_(IconStripX(iconKind)),
        icons_(iconX_ >= 0 ? LoadBuiltinPicture(builtin_art::kNoticeIcons) : QImage()),
        buttons_(NoticeButtons(buttonSet)) {
    setObjectName(QStringLiteral("NoticeBox"));
    setWindowTitle(title);
    if (owner) setWindowIcon(owner->windowIcon());
    resize(layout_.boxSize);
    // Centres on the full geometry of the owner's screen, or the primary screen when there is no
    // owner or the owner has no screen.
    if (const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
      move(screen->geometry().center() - rect().center());
    }
    AttachFrame(owner);
    installEventFilter(&escape_);
  }

  void Show() { frame_.Show(); }
  int Result() const { return result_; }

 private:
  void AttachFrame(const QWidget* owner) {
    FrameOptions options;
    options.flags = kFrameTitle | kFrameClose;
    options.themeColor = kNoticeTheme;
    options.alpha = kNoticeAlpha;
    options.fixedSize = true;
    // The icon and text are painted as part of the frame's background rather than as controls.
    options.decorate = [this](QPainter& painter, QSize size) {
      PaintBoxDecoration(painter, size);
      if (!icons_.isNull()) painter.drawImage(QRectF(30, 40, 40, 40), icons_, QRectF(iconX_, 0, 40, 40));
      painter.setFont(NoticeFont());
      painter.setPen(QColor(0, 0, 0, 230));
      painter.drawText(layout_.textRect, Qt::AlignLeft | Qt::AlignTop, shownText_);
    };
    frame_.Attach(*this, std::move(options));
    // The box wears the owner's background picture when the owner has one.
    if (const SkinFrame* ownerFrame = SkinFrame::Of(owner); ownerFrame && !ownerFrame->Picture().isNull()) {
      frame_.SetPicture(ownerFrame->Picture());
    }
    const QSize size = layout_.boxSize;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      auto button = std::make_unique<FrameTextButton>();
      // x = width − 83 − 75·i: in a 320 px box the buttons sit at 237, 162 and 87, 36 px above the
      // bottom.
      const QRectF bounds(size.width() - kFirstButtonFromRight - kButtonStep * int(i),
                          size.height() - kButtonFromBottom, kButtonSize.width(), kButtonSize.height());
      button->Create(frame_, bounds, buttons_[i].caption);
      controls_.push_back(std::move(button));
    }
    frame_.SetHandler([this](const FrameEvent& event) {
      if (event.message != kLeftRelease) return;
      for (std::size_t i = 0; i < controls_.size(); ++i) {
        // controls_ and buttons_ are parallel vectors, so the matching index gives the code.
        if (controls_[i]->Id() == event.argument) {
          result_ = buttons_[i].code;
          // Queued so the handler returns before the window hides and RunModal's loop quits.
          QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
      }
    });
  }

  const NoticeLayout layout_;
  const QString shownText_;
  const int iconX_;
  const QImage icons_;
  const std::vector<NoticeButton> buttons_;
  SkinFrame frame_;
  std::vector<std::unique_ptr<FrameTextButton>> controls_;
  EscapeCloses escape_;
  int result_ = kNoticeCancel;
};

}  // namespace

int ShowNoticeBox(QWidget* owner, const QString& text, int buttonSet, const QString& title, int iconKind, bool beep) {
  NoticeWindow box(owner, text, buttonSet, title, iconKind);
  // Sound plays only for a known icon kind, and only when beep is set.
  if (IconStripX(iconKind) >= 0 && beep) PlayIconSound(iconKind);
  RunModal(box, owner, [&] { box.Show(); });
  // RunModal returns only after the box is hidden or destroyed, so result_ is final when read
  // here.
  return box.Result();
}

std::unique_ptr<QWidget> OpenNoticeBox(QWidget* owner, const QString& text, const QString& title, int iconKind) {
  // Button set 0 gives the OK button alone. No modal loop runs and the owner stays enabled.
  auto box = std::make_unique<NoticeWindow>(owner, text, 0, title, iconKind);
  StackAboveOwner(*box, owner);
  box->Show();
  return box;
}

AsideNotice::AsideNotice(QWidget* owner) : owner_(owner) {}

AsideNotice::~AsideNotice() = default;

// A box that is hidden after being answered counts as not showing.
bool AsideNotice::Showing() const { return box_ && box_->isVisible(); }

bool AsideNotice::Show(const QString& title, const QString& text, int iconKind) {
  if (Showing()) return false;
  // The assignment destroys the previous, hidden box; if the owner is gone, data() gives null and
  // the box has no owner.
  box_ = OpenNoticeBox(owner_.data(), text, title, iconKind);
  return true;
}

}  // namespace tavio
