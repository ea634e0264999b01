#pragma once
// The about window "关于程序": the player's name and version, what it is,
// where its artwork comes from, and the libraries it is built on with their
// licences. Links open in the desktop's browser.

#include <QWidget>
#include <memory>

namespace tavio {

class FrameTextButton;
class RunDirectory;
class SkinFrame;

inline const QString kAboutTitle = QStringLiteral("关于程序");

class AboutWindow : public QWidget {
 public:
  AboutWindow(const RunDirectory& runDirectory, QWidget* owner = nullptr);
  ~AboutWindow() override;

  void Open();
  SkinFrame& Frame() { return *frame_; }
  // The window's text, links as HTML anchors.
  QString Text() const;

 private:
  std::unique_ptr<SkinFrame> frame_;
  std::unique_ptr<FrameTextButton> close_;
};

}  // namespace tavio
