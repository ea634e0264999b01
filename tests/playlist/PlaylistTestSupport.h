#pragma once
// Fakes around the playlist editor: playback and boxes that record what they
// were asked, an engine safe to call from the scan worker that can be held
// still, and a main window with the two lists and the title label.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "config/ConfigStore.h"
#include "playlist/PlaylistBoxes.h"
#include "playlist/PlaylistEditor.h"
#include "playlist/PlaylistPlayback.h"
#include "support/FakePlaybackEngine.h"
#include "support/TempDir.h"
#include "ui/TitleLine.h"
#include "playlist/Playlist.h"

namespace tavio::test {

class RecordingPlayback final : public PlaylistPlayback {
 public:
  void StopAndFree(PlaylistVariant variant) override {
    calls.push_back(variant == PlaylistVariant::Local ? "StopAndFree local" : "StopAndFree online");
  }
  void PlayAddress(const std::string& address) override { calls.push_back("PlayAddress " + address); }
  std::vector<std::string> calls;
};

// Answers questions from a script (1 = OK when it runs out) and records every
// box. whileAsking runs during each question, as events that reach the
// window while a real box is open.
class ScriptedBoxes final : public PlaylistBoxes {
 public:
  int Ask(const QString& title, const QString& text, int style) override {
    shown.push_back("ask " + std::to_string(style) + " " + title.toStdString() + " | " + text.toStdString());
    if (whileAsking) whileAsking();
    if (answers.empty()) return 1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Notify(const QString& title, const QString& text, int iconKind) override {
    shown.push_back("notice " + std::to_string(iconKind) + " " + title.toStdString() + " | " + text.toStdString());
  }
  void NotifyAside(const QString& title, const QString& text, int iconKind) override {
    shown.push_back("aside " + std::to_string(iconKind) + " " + title.toStdString() + " | " + text.toStdString());
  }
  std::deque<int> answers;
  std::vector<std::string> shown;
  std::function<void()> whileAsking;
};

// The fake engine behind a lock, so the scan worker may use it. Opening
// streams can be rationed: Hold() makes every open wait, Allow(n) lets n more
// through, Release() lifts the limit.
class LockedEngine final : public PlaybackEngine {
  template <typename F>
  auto Locked(F f) const {
    std::lock_guard lock(mutex_);
    return f();
  }

 public:
  void AddSource(const std::string& source, double seconds) {
    std::lock_guard lock(mutex_);
    fake_.AddSource(source, seconds);
  }
  void Hold() { SetBudget(0); }
  void Allow(int opens) { SetBudget(opens); }
  void Release() { SetBudget(-1); }
  // Opens still allowed; -1 when released.
  int Budget() const {
    return Locked([&] { return budget_; });
  }
  // Whether any stream was opened on the given thread.
  bool OpenedOn(std::thread::id thread) const {
    return Locked([&] { return openThreads_.count(thread) > 0; });
  }

  StreamHandle CreateStream(const std::string& path, std::string_view memory, const std::string& url,
                            std::int64_t offset) override {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return budget_ != 0; });
    if (budget_ > 0) --budget_;
    openThreads_.insert(std::this_thread::get_id());
    return fake_.CreateStream(path, memory, url, offset);
  }
  bool FreeStream(StreamHandle s) override {
    return Locked([&] { return fake_.FreeStream(s); });
  }
  bool Play(StreamHandle s, bool restart) override {
    return Locked([&] { return fake_.Play(s, restart); });
  }
  bool Pause(StreamHandle s) override {
    return Locked([&] { return fake_.Pause(s); });
  }
  bool Stop(StreamHandle s) override {
    return Locked([&] { return fake_.Stop(s); });
  }
  int IsActive(StreamHandle s) const override {
    return Locked([&] { return fake_.IsActive(s); });
  }
  bool QueueNext(StreamHandle s, StreamHandle n) override {
    return Locked([&] { return fake_.QueueNext(s, n); });
  }
  std::int64_t GetPosition(StreamHandle s) const override {
    return Locked([&] { return fake_.GetPosition(s); });
  }
  std::int64_t GetLength(StreamHandle s) const override {
    return Locked([&] { return fake_.GetLength(s); });
  }
  bool SetPosition(StreamHandle s, std::int64_t b) override {
    return Locked([&] { return fake_.SetPosition(s, b); });
  }
  double BytesToSeconds(StreamHandle s, std::int64_t b) const override {
    return Locked([&] { return fake_.BytesToSeconds(s, b); });
  }
  bool SetAttribute(StreamHandle s, int a, float v) override {
    return Locked([&] { return fake_.SetAttribute(s, a, v); });
  }
  bool SetVolume(StreamHandle s, int p) override {
    return Locked([&] { return fake_.SetVolume(s, p); });
  }
  bool SetSourceGain(StreamHandle s, float g) override {
    return Locked([&] { return fake_.SetSourceGain(s, g); });
  }
  EffectHandle AddEqualizerEffect(StreamHandle s, int p) override {
    return Locked([&] { return fake_.AddEqualizerEffect(s, p); });
  }
  bool SetEqualizerParameters(EffectHandle e, const EqualizerParameters& p) override {
    return Locked([&] { return fake_.SetEqualizerParameters(e, p); });
  }
  int GetData(StreamHandle s, std::span<float> b, std::uint32_t f) const override {
    return Locked([&] { return fake_.GetData(s, b, f); });
  }

 private:
  void SetBudget(int opens) {
    {
      std::lock_guard lock(mutex_);
      budget_ = opens;
    }
    released_.notify_all();
  }
  mutable std::mutex mutex_;
  std::condition_variable released_;
  int budget_ = -1;  // opens still allowed; -1 for no limit
  std::set<std::thread::id> openThreads_;
  FakePlaybackEngine fake_;
};

// What the title line shows: its own text, or a passing text over it.
class RecordingTitleLine final : public TitleLine {
 public:
  explicit RecordingTitleLine(QString title) : title_(std::move(title)) {}
  void ShowTitle(const QString& text) override { title_ = text; }
  void ShowPassingText(const QString& text) override { passing_ = text; }
  void EndPassingText() override { passing_.reset(); }
  QString Text() const { return passing_.value_or(title_); }

 private:
  QString title_;
  std::optional<QString> passing_;
};

// A main window with the local and online lists and the title line, over a
// fresh run directory, and an editor wired to the fakes.
class EditorFixture : public ::testing::Test {
 protected:
  EditorFixture() {
    config.SeedDefaultSettings();
  }

  // Runs the event loop until done() holds; fails after a generous limit so a fault cannot hang.
  static bool SpinUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done()) loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    poll.start();
    if (!done()) loop.exec();
    return done();
  }

  static std::vector<std::string> Column(const Playlist& list, std::string PlaylistEntry::*column) {
    std::vector<std::string> cells;
    for (int row = 1; row <= list.Count(); ++row) cells.push_back(list.At(row).*column);
    return cells;
  }

  TempDir runDir;
  TempDir files;
  ConfigStore config{RunDirectory(runDir.path())};
  LockedEngine engine;
  RecordingPlayback playback;
  ScriptedBoxes boxes;
  std::vector<std::string> shownInFileManager;
  std::vector<RemovableDrive> drives;
  HostWindow window;
  Playlist local;
  Playlist online;
  RecordingTitleLine title{QStringLiteral("歌曲")};
  PlaylistEditor editor{PlaylistWidgets{&window.window(), &window.host(), &local, &online, &title},
                        engine,
                        config,
                        playback,
                        boxes,
                        DesktopActions{[this](const std::string& file) { shownInFileManager.push_back(file); },
                                       [this] { return drives; }}};
};

}  // namespace tavio::test
