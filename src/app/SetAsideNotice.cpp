/*
 * Collects the files set aside and names them all in one error notice, one per line.
 */
#include "app/SetAsideNotice.h"

#include <QWidget>

#include "base/SetAside.h"
#include "playlist/PlaylistBoxes.h"
#include "ui/QtText.h"

namespace tavio {

void ReportFilesSetAside(PlaylistBoxes& boxes) {
  // Taking the list means a later call reports only files set aside since this one.
  const auto files = TakeFilesSetAside();
  if (files.empty()) return;
  QString names;
  // Each name starts with a CRLF, so the list begins below the text.
  for (const auto& file : files) names += QStringLiteral("\r\n") + QtText(file.string());
  boxes.Notify(QStringLiteral("文件已另存"),
               QStringLiteral("以下文件未能完整读取，原内容已改名保留，程序改用新文件：") + names,
               PlaylistBoxes::kErrorIcon);
}

}  // namespace tavio
