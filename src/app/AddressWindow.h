#pragma once
// The address window "播放网络音乐": an address box ("a;b" for several), an
// optional name box, the button "测试状态" (which does nothing) and
// "加入url到播放列表", which hands both texts to the add handler
// (PlaylistEditor::AddAddress).

#include <QByteArray>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/dialogs/SkinFrame.h"

class QLineEdit;
class QPushButton;

namespace tavio {

class AddressWindow : public QWidget {
 public:
  using AddHandler = std::function<void(const std::string& addresses, const std::string& name)>;

  AddressWindow(AddHandler add, QByteArray picture);
  ~AddressWindow() override;

  QLineEdit& AddressBox() const { return *addressBox_; }
  QLineEdit& NameBox() const { return *nameBox_; }
  QPushButton& TestButton() const { return *testButton_; }
  QPushButton& AddButton() const { return *addButton_; }
  SkinFrame& Frame() { return frame_; }

 private:
  AddHandler add_;
  SkinFrame frame_;
  QLineEdit* addressBox_;
  QLineEdit* nameBox_;
  QPushButton* testButton_;
  QPushButton* addButton_;
};

}  // namespace tavio
