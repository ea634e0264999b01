#include "lyrics/LyricsView.h"

#include <QLinearGradient>
#include <QPainter>

#include "config/ConfigStore.h"
#include "ui/DrawStyledText.h"
#include "ui/LayeredHost.h"
#include "ui/ResourcePack.h"

namespace tavio {
namespace {

constexpr const char* kSection = "歌词配置";
constexpr int kBackdropAlpha = 80;
constexpr QSize kNoLyricsSize(80, 90);

QRgb StoredColor(const ConfigStore& config, const char* colorKey, const char* alphaKey) {
  const int alpha = alphaKey ? config.ReadIntSetting(kConfigIni, kSection, alphaKey) : 255;
  return ColorRefToArgb(config.ReadIntSetting(kConfigIni, kSection, colorKey), alpha, alphaKey != nullptr);
}

QLinearGradient VerticalFade(qreal top, qreal bottom, int alphaTop, int alphaBottom) {
  QLinearGradient gradient(0, top, 0, bottom);
  gradient.setColorAt(0, QColor(0, 0, 0, alphaTop));
  gradient.setColorAt(1, QColor(0, 0, 0, alphaBottom));
  return gradient;
}

}  // namespace

int LyricsView::Create(LayeredHost& host, QRectF bounds, OwnerCallback owner, const PlaybackEngine& engine,
                       ConfigStore& config, const ResourcePack& resources) {
  engine_ = &engine;
  config_ = &config;
  font_ = PixelFont(QString::fromStdString(config.ReadSetting(kConfigIni, kSection, "字体")),
                    config.ReadIntSetting(kConfigIni, kSection, "字体大小"));
  const std::string picture = resources.GetResource("pNullLrc.png");
  noLyricsImage_ = QImage::fromData(reinterpret_cast<const uchar*>(picture.data()), static_cast<int>(picture.size()));
  const int id = Register(host, kAnimatedViewKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  UpdatePolling();
  Paint(false);
  return id;
}

void LyricsView::SetStream(StreamHandle stream) { stream_ = stream; }

void LyricsView::LoadLyrics(std::string_view bytes) {
  document_.Load(bytes);
  highlight_ = {};
  UpdatePolling();
}

void LyricsView::VisibilityChanged(bool) { UpdatePolling(); }

void LyricsView::UpdatePolling() {
  if (!IsRegistered()) return;
  SetTimer(Visible() && document_.LineCount() > 0 ? kPollMs : 0);
}

void LyricsView::OnTimer() {
  if (!IsRegistered() || !Visible() || document_.LineCount() == 0) return;
  const double seconds = engine_->BytesToSeconds(stream_, engine_->GetPosition(stream_));
  const LyricScroll next = ComputeLyricScroll(document_, LyricClockMs(seconds));
  // A highlight passing to the next line shows with the next pixel of scroll,
  // a moment later; the last line scrolls no further, so it shows at once.
  const bool reachedLastLine = next.currentIndex != scroll_.currentIndex && next.currentIndex == document_.LineCount();
  const bool moved = next.scrollPx != scroll_.scrollPx;
  scroll_ = next;
  if (moved || reachedLastLine) Paint(true);
}

void LyricsView::Paint(bool present) {
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    PaintBackdrop(painter);
    if (document_.LineCount() > 0) {
      for (std::size_t n = Layout().FirstDrawnLine(scroll_.scrollPx); DrawLine(painter, n); ++n) {
      }
    } else if (!noLyricsImage_.isNull()) {
      const QSizeF size = Bounds().size();
      const QRectF target(size.width() / 2 - 40, size.height() / 2 - 45, kNoLyricsSize.width(),
                          kNoLyricsSize.height());
      painter.drawImage(target, noLyricsImage_, QRectF(QPointF(0, 0), kNoLyricsSize));
    }
  }
  if (present) Present();
}

void LyricsView::PaintBackdrop(QPainter& painter) const {
  const qreal w = Bounds().width();
  const qreal h = Bounds().height();
  painter.fillRect(QRectF(0, 0, w, h / 4), VerticalFade(0, h / 4, 0, kBackdropAlpha));
  painter.fillRect(QRectF(0, h / 4, w, h / 2), QColor(0, 0, 0, kBackdropAlpha));
  painter.fillRect(QRectF(0, h - h / 4, w, h / 4), VerticalFade(h - h / 4, h, kBackdropAlpha, 0));
}

bool LyricsView::DrawLine(QPainter& painter, std::size_t n) {
  if (n < 1 || n > document_.LineCount()) return false;
  const LyricLayout layout = Layout();
  if (layout.StartsBelowBottom(n, scroll_.scrollPx)) return false;
  const qreal top = static_cast<qreal>(layout.LineTop(n, scroll_.scrollPx));
  if (n == scroll_.currentIndex) {
    const QRgb text = StoredColor(*config_, "淡入颜色", nullptr);
    const QRgb glow = StoredColor(*config_, "淡入颜色描边", "淡入颜色描边透明度");
    painter.drawImage(QPointF(0, top), HighlightImage(n, text, glow));
  } else {
    TextStyle style;
    style.textColor = StoredColor(*config_, "歌词颜色", "歌词颜色透明度");
    DrawStyledText(painter, QString::fromStdString(document_.Line(n).Text),
                   QRectF(0, top, Bounds().width(), kLyricLineHeight), font_, style);
  }
  return true;
}

const QImage& LyricsView::HighlightImage(std::size_t n, QRgb textColor, QRgb glowColor) {
  const QSizeF size(Bounds().width(), kLyricLineHeight);
  if (highlight_.line == n && highlight_.textColor == textColor && highlight_.glowColor == glowColor &&
      highlight_.image.deviceIndependentSize() == size && highlight_.image.devicePixelRatio() == Host().DevicePixelRatio()) {
    return highlight_.image;
  }
  highlight_ = {n, textColor, glowColor, Host().NewSurface(size)};
  QPainter painter(&highlight_.image);
  TextStyle style;
  style.textColor = textColor;
  style.glowColor = glowColor;
  DrawStyledText(painter, QString::fromStdString(document_.Line(n).Text), QRectF(QPointF(0, 0), size), font_, style);
  return highlight_.image;
}

}  // namespace tavio
