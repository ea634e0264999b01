/*
 * Loads the shared module holding the web engine, looks up its factory by symbol, and lets the
 * factory fill a unique_ptr with the browser. It also adds the no-sandbox flag to the engine's
 * environment when running as root.
 */
#include "app/WebBrowserModule.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLibrary>

namespace tavio {

QString DefaultWebBrowserModule() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/tavio-webview.so");
}

std::unique_ptr<WebBrowser> CreateWebBrowser(const QString& modulePath, QWidget& parent,
                                             const WebBrowserCallbacks& callbacks) {
  // Loaded once and kept: the engine cannot be unloaded while the process runs.
  static QLibrary module;
  // A failed load leaves the module unloaded, so a later call tries again with the path it is
  // given.
  if (!module.isLoaded()) {
    module.setFileName(modulePath);
    if (!module.load()) {
      qWarning("tavio: the web browser module is missing: %s", qPrintable(module.errorString()));
      if (callbacks.unavailable) callbacks.unavailable(module.errorString());
      return nullptr;
    }
  }
  const auto create = reinterpret_cast<CreateWebBrowserFunction>(module.resolve(kCreateWebBrowserSymbol));
  if (!create) {
    if (callbacks.unavailable) callbacks.unavailable(module.errorString());
    return nullptr;
  }
  std::unique_ptr<WebBrowser> browser;
  // The factory writes into browser; if it leaves it empty, null is returned without a reason.
  create(&parent, &callbacks, &browser);
  return browser;
}

void PrepareWebEngineProcess() {
  // Only the effective user root needs the flag; an existing --no-sandbox is not added twice.
  if (geteuid() != 0) return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--no-sandbox")) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

}  // namespace tavio
