/*
 * Sets QT_XCB_NO_MITSHM while no value exists and removes it later only if this object set it.
 */
#include "ui/ImageTransfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace tavio {
namespace {

constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";

}  // namespace

ImageTransferOverConnection::ImageTransferOverConnection() {
  if (qEnvironmentVariableIsSet(kNoSharedMemory)) return;
  // setHere_ records success, so Connected never removes a user's value.
  setHere_ = qputenv(kNoSharedMemory, "1");
}

void ImageTransferOverConnection::Connected() {
  if (setHere_) qunsetenv(kNoSharedMemory);
  setHere_ = false;
}

}  // namespace tavio
