#pragma once
// Showing a file in the desktop's file manager.

#include <string>

namespace tavio {

// Asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems)
// to open the file's folder with the file selected; when no file manager
// answers, opens the folder with the desktop's default handler. The path only
// ever travels as a file URI, never through a shell.
void ShowInFileManager(const std::string& path);

}  // namespace tavio
