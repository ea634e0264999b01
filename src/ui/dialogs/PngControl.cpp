/*
 * Draws a translucent window and its typed child widgets with one painter, taking every picture
 * and colour from the widgets' dynamic properties. Attach makes this object the event filter of
 * the window and of each child whose "PngControl_Type" is 2, 3 or 4. The filter swallows those
 * children's own Paint events and paints everything in Paint whenever the window gets a Paint
 * event. Enter, Leave, press and release on a button set "Comet_DrawState", which PaintChild reads
 * to pick the button's picture. While a text box is attached, a timer flips caretShown_ and
 * repaints the window.
 */
#include "ui/dialogs/PngControl.h"

#include <QEvent>
#include <QPainter>

#include "ui/PictureBox.h"
#include "ui/SkinColors.h"

namespace tavio {
namespace {

constexpr int kCaretBlinkMs = 500;
constexpr int kCaretHeight = 12;

// value<QImage>() yields a null QImage when the property is missing or holds another type, so
// callers only need to test isNull().
QImage ImageProperty(const QObject& object, const char* name) { return object.property(name).value<QImage>(); }

// The fallback applies only when the property is absent; a present value that does not convert
// still gives toInt()'s 0.
int IntProperty(const QObject& object, const char* name, int fallback = 0) {
  const QVariant value = object.property(name);
  return value.isValid() ? value.toInt() : fallback;
}

// Alpha defaults to 255, so a text box that sets only a colour draws it opaque; a missing colour
// reads as 0.
QColor StoredProperty(const QObject& object, const char* colorName, const char* alphaName) {
  return QColor::fromRgba(StoredColor(IntProperty(object, colorName), IntProperty(object, alphaName, 255)));
}

QString TextOf(const QWidget& child) {
  const QVariant text = child.property("text");
  // Widgets with a "text" property supply it; others fall back to their window title.
  return text.canConvert<QString>() && text.isValid() ? text.toString() : child.windowTitle();
}

}  // namespace

PngControl::PngControl() {
  caretTimer_.setInterval(kCaretBlinkMs);
  // Toggling on each 500 ms tick shows the caret for one tick and hides it for the next; the whole
  // window repaints because children never paint themselves.
  connect(&caretTimer_, &QTimer::timeout, this, [this] {
    caretShown_ = !caretShown_;
    if (window_) window_->update();
  });
}

PngControl::~PngControl() { Detach(); }

void PngControl::Attach(QWidget& window) {
  // Detach first, so the filters on any previously attached window and children are removed before
  // new ones are installed.
  Detach();
  window_ = &window;
  window.setWindowFlag(Qt::FramelessWindowHint, true);
  window.setAttribute(Qt::WA_TranslucentBackground, true);
  window.installEventFilter(this);
  bool hasTextBox = false;
  // findChildren searches recursively, so typed widgets nested inside untyped containers are taken
  // over too.
  for (QWidget* child : window.findChildren<QWidget*>()) {
    const int type = IntProperty(*child, "PngControl_Type");
    // A child without the property reads as 0 and is skipped, so it keeps painting itself.
    if (type != kPngPicture && type != kPngButton && type != kPngTextBox) continue;
    children_.emplace_back(child);
    child->installEventFilter(this);
    child->setAttribute(Qt::WA_Hover, true);
    hasTextBox = hasTextBox || type == kPngTextBox;
  }
  // The caret timer runs only when at least one text box was found.
  if (hasTextBox) {
    window.setProperty("PngControl_Time", true);
    caretTimer_.start();
  }
  window.update();
}

void PngControl::SetBackImage(const QImage& picture) {
  if (!window_) return;
  window_->setProperty("PngControl_BackImage", picture);
  window_->update();
}

void PngControl::Detach() {
  caretTimer_.stop();
  // QPointer lets children destroyed since Attach be skipped.
  for (const QPointer<QWidget>& child : children_) {
    if (child) child->removeEventFilter(this);
  }
  children_.clear();
  if (window_) {
    window_->removeEventFilter(this);
    // Setting an invalid QVariant removes the dynamic property again.
    window_->setProperty("PngControl_Time", QVariant());
    window_->update();
  }
  window_ = nullptr;
}

void PngControl::SetDrawState(QWidget& child, int state) {
  // Repeated events carrying the same state, such as a second Enter, cause no repaint.
  if (IntProperty(child, "Comet_DrawState") == state) return;
  child.setProperty("Comet_DrawState", state);
  if (window_) window_->update();
}

void PngControl::Paint(QPainter& painter) const {
  // Source mode writes transparent pixels over the whole window, wiping the previous frame;
  // SourceOver then blends everything drawn after it.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(window_->rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage back = ImageProperty(*window_, "PngControl_BackImage");
  if (!back.isNull()) painter.drawImage(window_->rect(), back);
  // Children paint in findChildren order, so a later child covers an earlier one where they
  // overlap.
  for (const QPointer<QWidget>& child : children_) {
    if (child && child->isVisibleTo(window_)) PaintChild(painter, *child);
  }
}

void PngControl::PaintChild(QPainter& painter, const QWidget& child) const {
  const QRectF rect = child.geometry();
  const auto drawPicture = [&](const QImage& picture) {
    if (picture.isNull()) return;
    // Any "PngControl_BackType" other than 2, including a missing one, gives natural placement.
    const int fit = IntProperty(child, "PngControl_BackType", 1) == 2 ? kFitInside : kFitNatural;
    const QRectF placed = FittedPictureRect(picture.size(), rect.size(), fit).translated(rect.topLeft());
    painter.save();
    // The clip keeps a natural-size picture larger than the child from spilling over its
    // neighbours.
    painter.setClipRect(rect);
    painter.drawImage(placed, picture);
    painter.restore();
  };
  switch (IntProperty(child, "PngControl_Type")) {
    case kPngPicture:
      drawPicture(ImageProperty(child, "PngControl_BackImage"));
      break;
    case kPngButton: {
      const char* name = "PngControl_NormalImage";
      // A disabled button always shows its disabled picture; states 0 and 3 both show the normal
      // one.
      if (!child.isEnabled()) {
        name = "PngControl_DisableImage";
      } else if (IntProperty(child, "Comet_DrawState") == kPngHover) {
        name = "PngControl_OverlImage";
      } else if (IntProperty(child, "Comet_DrawState") == kPngPressed) {
        name = "PngControl_DownImage";
      }
      QImage picture = ImageProperty(child, name);
      if (picture.isNull()) picture = ImageProperty(child, "PngControl_NormalImage");
      // Button pictures are stretched to the child's rectangle rather than fitted.
      if (!picture.isNull()) painter.drawImage(rect, picture);
      break;
    }
    case kPngTextBox: {
      painter.fillRect(rect, StoredProperty(child, "PngControl_BackColor", "PngControl_BackAlpha"));
      drawPicture(ImageProperty(child, "PngControl_BackImage"));
      painter.setPen(QPen(StoredProperty(child, "PngControl_OrderColor", "PngControl_OrderAlpha"), 1));
      // Insetting by half a pixel puts the 1-pixel border wholly inside the rectangle.
      painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
      painter.setPen(QColor::fromRgba(StoredColor(IntProperty(child, "PngControl_TextColor"), 255)));
      painter.setFont(child.font());
      // Text gets 3 pixels of padding on each side.
      const QRectF textRect = rect.adjusted(3, 0, -3, 0);
      const QString text = TextOf(child);
      painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
      if (caretShown_ && child.hasFocus()) {
        // The caret always follows the full text width, not a cursor position: with
        // textRect.left() at 13 and text 40 px wide it sits at x 54.
        const qreal x = textRect.left() + painter.fontMetrics().horizontalAdvance(text) + 1;
        painter.fillRect(QRectF(x, rect.center().y() - kCaretHeight / 2.0, 1, kCaretHeight), painter.pen().color());
      }
      break;
    }
    default:
      break;
  }
}

bool PngControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::Paint) {
      QPainter painter(window_);
      Paint(painter);
      // Returning true stops Qt delivering the Paint event to the window itself.
      return true;
    }
    return false;
  }
  auto* child = qobject_cast<QWidget*>(watched);
  if (!child) return false;
  const bool button = IntProperty(*child, "PngControl_Type") == kPngButton;
  switch (event->type()) {
    case QEvent::Paint:
      return true;  // the window draws its children
    case QEvent::Enter:
      if (button) SetDrawState(*child, kPngHover);
      return false;
    case QEvent::Leave:
      if (button) SetDrawState(*child, kPngNormal);
      return false;
    case QEvent::MouseButtonPress:
      // Release goes back to hover because the pointer is still over the button; leaving while
      // pressed gives Leave and so normal.
      if (button) SetDrawState(*child, kPngPressed);
      return false;
    case QEvent::MouseButtonRelease:
      if (button) SetDrawState(*child, kPngHover);
      return false;
    case QEvent::EnabledChange:
      if (button && child->isEnabled()) SetDrawState(*child, kPngEnabledAgain);
      // Any typed child's enable change repaints, since buttons draw from isEnabled().
      if (window_) window_->update();
      return false;
    default:
      return false;
  }
}

}  // namespace tavio
