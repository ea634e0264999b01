#pragma once
// The skin names its fonts by their Windows names ("微软雅黑", "宋体"), which a
// Linux desktop does not have. Maps them to installed CJK families so Chinese
// text never renders as boxes. Call once after the application object exists.

namespace tavio {

void InstallFontSubstitutes();

}  // namespace tavio
