#pragma once
// A small turning arc that tells the user a window waits for the network.
// It turns while shown and stands still (and costs nothing) while hidden.

#include <QTimer>
#include <QWidget>

namespace tavio {

class BusyMark : public QWidget {
 public:
  static constexpr int kStepMs = 50;

  explicit BusyMark(QWidget* parent);
  int Angle() const { return angle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer timer_;
  int angle_ = 0;
};

}  // namespace tavio
