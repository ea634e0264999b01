#pragma once
// The web music window's browser as a process of its own ("tavio-web", see
// webview/BrowserProcessMain.cpp): the player neither loads nor links the web
// engine, and ending the process gives back everything the engine took, its
// helper processes too.
//
// The browser's window is embedded in the view where the windowing system
// allows it (X11); elsewhere it shows as a window of its own. What the
// process says is untrusted: its messages are bounded (BrowserMessages), a
// stream that breaks ends the process, and a process that fails to start,
// crashes or breaks the stream reports itself unavailable.

#include <QString>
#include <memory>

#include "app/WebBrowser.h"

namespace tavio {

// The browser's program beside the executable (in the build tree and when installed).
QString DefaultBrowserProgram();

// Starts the browser's process from program for a view made as a child of
// parent. Null, with the reason given to callbacks.unavailable, when program
// cannot be run; once running, the browser ends with the object returned.
std::unique_ptr<WebBrowser> StartBrowserProcess(const QString& program, QWidget& parent,
                                                const WebBrowserCallbacks& callbacks);

}  // namespace tavio
