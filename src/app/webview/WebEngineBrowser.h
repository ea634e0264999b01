#pragma once
// The web engine behind WebBrowser. Only the browser's own process
// ("tavio-web") links it; the application must have been made with
// Qt::AA_ShareOpenGLContexts set.

#include <memory>

#include "app/WebBrowser.h"

namespace tavio {

std::unique_ptr<WebBrowser> CreateWebEngineBrowser(QWidget& parent, const WebBrowserCallbacks& callbacks);

}  // namespace tavio
