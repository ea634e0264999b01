/*
 * Turns each session event into updates of the main window's controls, the taskbar and one config
 * setting. ActionApplied picks the play or pause look from the action, then refreshes the title,
 * artist, total time and views for the list the action came from. The title label has two layers:
 * the title text, and a passing text that covers it until it ends. ProgressTicked moves the slider
 * and elapsed label, and the three slider handlers turn a drag into a single seek on release.
 */
#include "player/NowPlayingPresenter.h"

#include "base/DurationFormat.h"
#include "base/TruncatedInt.h"
#include "config/ConfigStore.h"
#include "effects/SpectrumView.h"
#include "lyrics/LyricsView.h"
#include "playlist/PlaylistView.h"
#include "ui/ImageButton.h"
#include "ui/MarqueeLabel.h"
#include "ui/PictureDecoding.h"
#include "ui/QtText.h"
#include "ui/ResourcePack.h"
#include "ui/SeekSlider.h"
#include "ui/TextLabel.h"

namespace tavio {
namespace {

// A list that shows a playing mark stands two pixels left of where the main
// window first builds it; its size does not change.
constexpr qreal kMarkedListLeft = 60;

// Index into the per-list arrays: Local is slot 0, every other variant slot 1.
std::size_t SlotOf(PlaylistVariant variant) { return variant == PlaylistVariant::Local ? 0 : 1; }

}  // namespace

NowPlayingPresenter::NowPlayingPresenter(PlaybackSession& session, const PlaybackEngine& engine,
                                         ConfigStore& config, const ResourcePack& resources, PlayerControls controls,
                                         TaskbarProgress& taskbar)
    : session_(session),
      engine_(engine),
      config_(config),
      resources_(resources),
      controls_(controls),
      taskbar_(taskbar),
      titleText_(controls.titleLabel->Text()) {
  // The timer runs only between a Play and a Pause action. Each tick sends the current stream's
  // position and length to the taskbar.
  taskbarTimer_.callOnTimeout([this] { TaskbarTick(); });
}

void NowPlayingPresenter::ShowTitle(const QString& text) {
  titleText_ = text;
  // While a passing text shows, the new title is only remembered; EndPassingText puts it on the
  // label.
  if (!passingText_) controls_.titleLabel->SetText(text);
}

void NowPlayingPresenter::ShowPassingText(const QString& text) {
  passingText_ = text;
  controls_.titleLabel->SetText(text);
}

void NowPlayingPresenter::EndPassingText() {
  if (!passingText_) return;
  passingText_.reset();
  controls_.titleLabel->SetText(titleText_);
}

void NowPlayingPresenter::ShowSongNames(const std::string& title, const std::string& artist) {
  // This goes through ShowTitle, so a passing text that is showing stays on top.
  ShowTitle(QtText(title));
  controls_.artistLabel->SetText(QtText(artist));
}

PlaylistView& NowPlayingPresenter::ViewOf(PlaylistVariant variant) const {
  return variant == PlaylistVariant::Local ? *controls_.localList : *controls_.onlineList;
}

std::string& NowPlayingPresenter::ShownTitle(PlaylistVariant variant) { return shownTitles_[SlotOf(variant)]; }

void NowPlayingPresenter::ActionApplied(const AppliedAction& applied) {
  // Stream 0 means nothing plays: only the stopped look is shown, and the lists and labels stay as
  // they were.
  if (applied.stream == 0) {
    ShowStopped();
    return;
  }
  // A reference into shownTitles_: the switch below uses the list's previous title, and
  // ShowSongTitle may then replace it.
  const std::string& title = ShownTitle(applied.variant);
  switch (applied.action) {
    case PlayAction::Play:
      taskbar_.SetProgressState(TaskbarProgress::kPlaying);
      taskbarTimer_.start(kTaskbarIntervalMs);
      ShowPlaying(applied.variant, "播放列表_播放.png", "pPause.png", "暂停");
      ShowTitle(QtText("正在播放 ： " + title));
      break;
    case PlayAction::Pause:
      taskbar_.SetProgressState(TaskbarProgress::kIdle);
      taskbarTimer_.stop();
      ShowPlaying(applied.variant, "播放列表_暂停.png", "pPlay.png", "播放");
      ShowTitle(QtText("已暂停 - " + title));
      break;
    case PlayAction::Stop:
      ShowStopped();
      break;
  }
  PlaylistView& view = ViewOf(applied.variant);
  // The spectrum and lyrics views are rebound only for a new stream, so a pause or resume leaves
  // them on their stream.
  if (applied.newStream) {
    controls_.spectrum->SetStream(applied.stream);
    controls_.lyrics->SetStream(applied.stream);
  }
  ShowSongTitle(applied);
  if (applied.reveal) view.ScrollTo(session_.List(applied.variant).PlayingRow() - 1);
  view.Repaint(true);
  // The title is read after ShowSongTitle, so the setting stores the title the list now shows.
  config_.WriteSetting(kBaiduIni, "当前正在播放", "播放中", ShownTitle(applied.variant));
  ShowArtist(applied.song);
}

void NowPlayingPresenter::ShowPlaying(PlaylistVariant variant, const char* rowPicture, const char* button,
                                      const char* tooltip) {
  PlaylistView& view = ViewOf(variant);
  view.SetPlayingIcon(ResourcePicture(resources_, rowPicture));
  // Only the left edge moves; the nullopt arguments leave the other bounds as they are.
  view.SetBounds(kMarkedListLeft, std::nullopt, std::nullopt, std::nullopt);
  // The picture names are recorded so Shown() can report what each control displays.
  shown_.playingRow[SlotOf(variant)] = rowPicture;
  SetPlayButton(button, tooltip);
}

void NowPlayingPresenter::SetPlayButton(const char* picture, const char* tooltip) {
  controls_.playButton->SetTooltip(QtText(tooltip));
  controls_.playButton->SetSprite(ResourcePicture(resources_, picture));
  shown_.playButton = picture;
}

void NowPlayingPresenter::ShowStopped() {
  SetPlayButton("pPlay.png", "播放");
  taskbar_.SetProgressState(TaskbarProgress::kIdle);
}

// The opened song's title, kept when its row is renamed, moved or removed meanwhile.
void NowPlayingPresenter::ShowSongTitle(const AppliedAction& applied) {
  const OpenedSong& song = applied.song;
  // Only a song opened from this list, from a row that existed, renames the list's shown title.
  if (song.variant != applied.variant || !song.listed) return;
  std::string& shown = ShownTitle(applied.variant);
  // The same title again leaves the label text set by the switch above.
  if (song.entry.title == shown) return;
  shown = song.entry.title;
  // What the song does now: only a song restored at start-up with autoplay forbidden opens paused.
  ShowTitle(QtText((applied.action == PlayAction::Pause ? " 暂停中： " : " 播放中： ") + shown));
  controls_.titleLabel->SetTooltip(QtText(shown));
  controls_.totalLabel->SetText(QtText(TotalTimeText(applied)));
}

std::string NowPlayingPresenter::TotalTimeText(const AppliedAction& applied) const {
  // A local entry keeps its time as text. For an online song the time is the engine's length in
  // bytes, turned into whole seconds.
  if (applied.variant == PlaylistVariant::Local) return applied.song.entry.time;
  return FormatDuration(WholeSeconds(engine_.BytesToSeconds(applied.stream, engine_.GetLength(applied.stream))));
}

// The artist from the tags read when the song opened; a song whose kind has
// no tags, or a WMA song whose tags could not be read, leaves the label.
void NowPlayingPresenter::ShowArtist(const OpenedSong& song) {
  if (song.kind == SongKind::Other) return;
  if (song.kind == SongKind::Wma && !song.tagsRead) return;
  controls_.artistLabel->SetText(QtText(song.artist));
}

void NowPlayingPresenter::PlayModeChanged(int mode) {
  struct ModeLook {
    const char* picture;
    const char* tooltip;
  };
  static constexpr ModeLook kLooks[] = {{"for.png", "列表循环"}, {"for1.png", "单曲循环"}, {"random.png", "随机播放"}};
  // A mode outside the known range falls back to the first look.
  const ModeLook& look = kLooks[mode >= kListLoopMode && mode <= kShuffleMode ? mode - 1 : 0];
  controls_.modeButton->SetTooltip(QtText(look.tooltip));
  controls_.modeButton->SetSprite(ResourcePicture(resources_, look.picture));
  shown_.modeButton = look.picture;
}

void NowPlayingPresenter::ProgressTicked(std::int64_t position, std::int64_t length) {
  // Per-mille slider value, offset by one: position 250 of length 1000 gives 251. When the slider
  // already shows that value, the elapsed label is not redrawn either.
  const int sliderValue = TruncatedInt(static_cast<double>(position) / static_cast<double>(length) * 1000.0 + 1);
  if (controls_.slider->Position() == sliderValue) return;
  controls_.slider->SetPosition(sliderValue);
  const double elapsed = engine_.BytesToSeconds(session_.CurrentStream(), position);
  controls_.elapsedLabel->SetText(QtText(FormatDuration(WholeSeconds(elapsed))));
}

void NowPlayingPresenter::TaskbarTick() {
  const StreamHandle stream = session_.CurrentStream();
  // The taskbar gets raw byte counts. A pair with a non-positive total or done shows no progress
  // there.
  taskbar_.SetProgressValue(engine_.GetPosition(stream), engine_.GetLength(stream));
}

void NowPlayingPresenter::SliderPressed() { session_.HoldProgress(); }

void NowPlayingPresenter::SliderDragged() {
  const StreamHandle stream = session_.CurrentStream();
  // The slider's per-mille value becomes a byte offset through the session, then seconds. Dragging
  // changes only this label; the seek waits for release.
  const double seconds = engine_.BytesToSeconds(stream, session_.BytesAtPerMille(controls_.slider->Position()));
  controls_.elapsedLabel->SetText(QtText(FormatDuration(WholeSeconds(seconds))));
}

void NowPlayingPresenter::SliderReleased() { session_.Seek(controls_.slider->Position()); }

}  // namespace tavio
