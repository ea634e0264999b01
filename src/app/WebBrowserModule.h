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
// view as a child of parent. Null when the module cannot be loaded; the
// loader's reason then goes to callbacks.unavailable.
std::unique_ptr<WebBrowser> CreateWebBrowser(const QString& modulePath, QWidget& parent,
                                             const WebBrowserCallbacks& callbacks);

// Before any thread starts: the web engine's sandbox cannot start when the
// effective user is root, so only then is it switched off
// (QTWEBENGINE_CHROMIUM_FLAGS gets --no-sandbox). Nothing else of the engine
// is prepared at start-up; the module does the rest when it is loaded.
void PrepareWebEngineProcess();

}  // namespace tavio
