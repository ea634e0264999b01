#pragma once
// Loading the web engine module ("tavio-webview") on demand, so the player's
// start-up neither loads nor links the web engine.

#include <QString>
#include <memory>

#include "app/WebBrowser.h"

namespace tavio {

// The module beside the executable (in the build tree and when installed).
QString DefaultWebBrowserModule();

// Loads the module at modulePath (once per process) and creates a browser
// view as a child of parent. Null when the module cannot be loaded.
std::unique_ptr<WebBrowser> CreateWebBrowser(const QString& modulePath, QWidget& parent,
                                             const WebBrowserCallbacks& callbacks);

// Before the application object exists: what the web engine needs of the
// process. Its sandbox cannot start when the effective user is root, so only
// then is it switched off (QTWEBENGINE_CHROMIUM_FLAGS gets --no-sandbox).
void PrepareWebEngineProcess();

}  // namespace tavio
