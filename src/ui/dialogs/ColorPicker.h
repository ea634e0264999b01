#pragma once
// A drawn colour picker for the skinned dialogs: a rounded swatch of the
// colour it holds; a click (or Space) opens the colour dialog. It holds a
// stored colour value (0x00BBGGRR, as the settings files keep it) and gives
// that value back unchanged until the user picks a colour, so an untouched
// picker never rewrites a setting.

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace tavio {

class ColorPicker : public QWidget {
  Q_OBJECT

 public:
  // Asks the user for a colour, starting from the current one; nothing on cancel.
  using Chooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& current)>;
  static Chooser SystemChooser();  // the desktop's colour dialog

  explicit ColorPicker(QWidget* parent = nullptr, Chooser chooser = SystemChooser());

  std::int32_t Value() const { return value_; }
  void SetValue(std::int32_t colorRef);
  // The held colour, opaque.
  QColor Color() const;
  // Opens the chooser; a chosen colour becomes the value and is announced.
  void Choose();

 signals:
  void Changed(std::int32_t colorRef);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Chooser chooser_;
  std::int32_t value_ = 0;
  bool hovered_ = false;
};

}  // namespace tavio
