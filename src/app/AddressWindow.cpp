/*
 * Lays out a 518×250 frameless window at fixed client coordinates: two labelled text boxes and two
 * buttons, of which only the add button is connected. It then attaches the skinned frame with the
 * given picture. A click on add passes both boxes' texts, converted to std::string, to the add
 * handler.
 */
#include "app/AddressWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/dialogs/DialogPlacement.h"

namespace tavio {

AddressWindow::AddressWindow(AddHandler add, QByteArray picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), add_(std::move(add)) {
  setObjectName(QStringLiteral("AddressWindow"));
  setWindowTitle(QStringLiteral("播放网络音乐"));
  setFixedSize(518, 250);

  (new QLabel(QStringLiteral("请输入播放地址："), this))->setGeometry(ClientRect(16, 8, 152, 32));
  addressBox_ = new QLineEdit(QStringLiteral("http://"), this);
  addressBox_->setGeometry(ClientRect(16, 40, 488, 32));
  (new QLabel(QStringLiteral("音乐名称(选填)："), this))->setGeometry(ClientRect(16, 77, 136, 32));
  nameBox_ = new QLineEdit(this);
  nameBox_->setGeometry(ClientRect(144, 80, 360, 24));
  testButton_ = new QPushButton(QStringLiteral("测试状态"), this);
  testButton_->setGeometry(ClientRect(216, 112, 80, 32));
  addButton_ = new QPushButton(QStringLiteral("加入url到播放列表"), this);
  addButton_->setGeometry(ClientRect(320, 112, 168, 32));
  QObject::connect(addButton_, &QPushButton::clicked, this, [this] {
    // The texts are read when the button is clicked, and an empty handler makes the click do
    // nothing.
    if (add_) add_(addressBox_->text().toStdString(), nameBox_->text().toStdString());
  });

  FrameOptions options;
  options.picture = std::move(picture);
  options.fixedSize = true;
  frame_.Attach(*this, std::move(options));
}

AddressWindow::~AddressWindow() = default;

}  // namespace tavio
