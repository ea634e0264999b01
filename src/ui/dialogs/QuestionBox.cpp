/*
 * Builds and runs a modal message box. SplitQuestionStyle turns a style number into icon, button
 * set and sound, and QuestionCaptions gives the default captions for a set. ShowQuestionBox sizes
 * a frameless window to the text, lays out the icon, one label per line and up to three buttons on
 * a LayeredHost, plays the sound, then hands the window to RunModal. A button's handler stores its
 * 1-based position and queues the window's close; the function returns that position, or 0 when
 * the box closed without a button. The element objects are released before the host goes.
 */
#include "ui/dialogs/QuestionBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/BuiltinArt.h"
#include "ui/DrawStyledText.h"
#include "ui/ImageButton.h"
#include "ui/LayeredHost.h"
#include "ui/PictureBox.h"
#include "ui/TextLabel.h"
#include "ui/dialogs/BoxDecoration.h"
#include "ui/dialogs/BuiltinPicture.h"
#include "ui/dialogs/ModalLoop.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

constexpr std::uint32_t kBoxColor = 12607488;
constexpr int kBoxAlpha = 200;
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 150;
constexpr int kTitleHeight = 30;
constexpr int kButtonRow = 44;  // the buttons' band at the bottom
constexpr QSize kButtonSize(70, 24);
constexpr int kButtonStep = 75;

QFont QuestionFont() { return PixelFont(QStringLiteral("宋体"), 12); }

// Null for kNoIcon or any unknown kind, which drops the icon and moves the text left.
const char* PictureOf(int iconKind) {
  switch (iconKind) {
    case kErrorIcon: return builtin_art::kQuestionError;
    case kQuestionIcon: return builtin_art::kQuestionQuestion;
    case kWarningIcon: return builtin_art::kQuestionWarning;
    case kInformationIcon: return builtin_art::kQuestionInformation;
    case kSuccessIcon: return builtin_art::kQuestionSuccess;
    default: return nullptr;
  }
}

// CRLF is replaced first, then lone CR, so each counts as one break: "a\r\nb\rc" gives "a", "b",
// "c". Empty text gives one empty line.
QStringList Lines(const QString& text) {
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalised.replace('\r', '\n');
  return normalised.split('\n');
}

}  // namespace

// Each range covers six values from its start; the offset within it is the button set. 36 gives
// the question icon and set 4, and 97 the success icon with the information sound. Values between
// ranges, such as 6 or 80, return a default QuestionStyle.
QuestionStyle SplitQuestionStyle(int style) {
  struct Range {
    int first;
    int iconKind;
    int beepKind;
  };
  static constexpr Range kRanges[] = {
      {0, kNoIcon, kNoIcon},
      {16, kErrorIcon, kErrorIcon},
      {32, kQuestionIcon, kQuestionIcon},
      {48, kWarningIcon, kWarningIcon},
      {64, kInformationIcon, kInformationIcon},
      {96, kSuccessIcon, kInformationIcon},
  };
  for (const Range& range : kRanges) {
    if (style >= range.first && style <= range.first + 5) return {range.iconKind, style - range.first, range.beepKind};
  }
  return {};
}

QStringList QuestionCaptions(int buttonSet) {
  // Sets 1 to 5 have their own captions; any other number, 0 included, gives a single button.
  switch (buttonSet) {
    case 1: return {QStringLiteral("确定"), QStringLiteral("取消")};
    case 2: return {QStringLiteral("中止(A)"), QStringLiteral("重试(R)"), QStringLiteral("忽略(I)")};
    case 3: return {QStringLiteral("是(Y)"), QStringLiteral("否"), QStringLiteral("取消")};
    case 4: return {QStringLiteral("是(Y)"), QStringLiteral("否(N)")};
    case 5: return {QStringLiteral("重试(R)"), QStringLiteral("取消")};
    default: return {QStringLiteral("确定")};
  }
}

int ShowQuestionBox(QWidget* owner, const QString& title, const QString& text, int style, const QStringList& captions,
                    int defaultButton) {
  const QuestionStyle split = SplitQuestionStyle(style);
  const char* picture = PictureOf(split.iconKind);
  // Caller captions replace the defaults; at most three are used either way.
  const QStringList buttons = (captions.isEmpty() ? QuestionCaptions(split.buttonSet) : captions).mid(0, 3);

  // Size the box to the text.
  const QFont font = QuestionFont();
  const QFontMetrics metrics(font);
  const QStringList lines = Lines(text);
  int textWidth = 0;
  for (const QString& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
  const int lineHeight = metrics.height() + 2;
  const int textHeight = lineHeight * int(lines.size());
  const int textX = picture ? 80 : 20;
  // With an icon and a widest line of 250 px the width is 80 + 250 + 30 = 360; a short line
  // without an icon stays at the minimum 300.
  const int width = std::max(kMinWidth, textX + textWidth + 30);
  // With a line height of 14, three lines give 30 + 42 + 30 + 44 = 146, raised to the minimum 150.
  const int height = std::max(kMinHeight, kTitleHeight + textHeight + 30 + kButtonRow);

  auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window->setObjectName(QStringLiteral("QuestionBox"));
  window->setWindowTitle(title);
  if (owner) window->setWindowIcon(owner->windowIcon());
  window->resize(width, height);
  // Centred on the owner's screen, or the primary screen without one.
  if (const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
    window->move(screen->geometry().center() - window->rect().center());
  }

  // Stays 0 unless a button's handler fires.
  int result = 0;
  std::vector<std::unique_ptr<ImageButton>> buttonElements;
  auto host = std::make_unique<LayeredHost>();
  HostOptions options;
  options.captionFlags = kCloseButton;
  options.backgroundColor = kBoxColor;
  options.alpha = kBoxAlpha;
  options.resizable = false;
  // The host's owner only paints the box decoration behind the content.
  options.owner = [](const HostEvent& event) {
    if (event.message == kPaintBackground && event.canvas) {
      PaintBoxDecoration(*event.canvas, QSize(event.contentWidth, event.contentHeight));
    }
    return 0;
  };
  host->Attach(*window, std::move(options));
  const QRectF content = host->ContentRect();

  PictureBox icon;
  if (picture) {
    // The 40 × 40 icon sits 20 pixels in, its top 25 pixels above the content's middle.
    icon.Create(*host, QRectF(content.left() + 20, content.top() + content.height() / 2 - 25, 40, 40),
                BuiltinPictureBytes(picture), kFitInside, nullptr);
    icon.SetFocusable(false);
  }
  std::vector<std::unique_ptr<TextLabel>> labels;
  // The text block is centred in the band between the title and the button row.
  const qreal textTop = content.top() + kTitleHeight + (content.height() - kTitleHeight - kButtonRow - textHeight) / 2.0;
  TextStyle textStyle;
  textStyle.hAlign = kAlignNear;
  for (int i = 0; i < lines.size(); ++i) {
    auto label = std::make_unique<TextLabel>();
    label->Create(*host, QRectF(content.left() + textX, textTop + i * lineHeight, content.width() - textX - 10, lineHeight),
                  lines[i], font, 0, textStyle, nullptr);
    label->SetFocusable(false);
    labels.push_back(std::move(label));
  }
  const int count = int(buttons.size());
  for (int i = 0; i < count; ++i) {
    auto button = std::make_unique<ImageButton>();
    // Buttons are right-aligned 75 apart: with three, x is right − 230, right − 155 and right −
    // 80.
    const qreal x = content.right() - 80 - kButtonStep * (count - 1 - i);
    const int position = i + 1;
    button->Create(*host, QRectF(x, content.bottom() - 34, kButtonSize.width(), kButtonSize.height()), {}, buttons[i],
                   font, qRgba(0, 0, 0, 254), [&result, position, &window](const HostEvent& event) {
                     if (event.message == kLeftRelease || event.message == kActivateKey) {
                       result = position;
                       // Queued, so the window closes after the handler has returned.
                       QMetaObject::invokeMethod(window.get(), &QWidget::close, Qt::QueuedConnection);
                     }
                     return 0;
                   });
    buttonElements.push_back(std::move(button));
  }
  // A default button outside 1..count leaves the focus unset.
  if (defaultButton >= 1 && defaultButton <= count) host->SetFocusElement(buttonElements[defaultButton - 1]->Id());
  host->Compose();

  if (split.beepKind) PlayIconSound(split.beepKind);
  RunModal(*window, owner, [&] {
    window->show();
    window->raise();
    window->activateWindow();
  });
  // Elements leave the host before it goes.
  buttonElements.clear();
  labels.clear();
  icon.Unregister();
  // 0 when the box was closed by its close button or any way other than a button.
  return result;
}

}  // namespace tavio
