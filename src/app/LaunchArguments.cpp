/*
 * Turns start-up arguments into launch items and opens them. Each argument is tried first as an
 * http or https address, then as an existing local file; anything else is dropped. OpenLaunchItems
 * splits the items between the two playlists. It plays the first item's row, waiting for the
 * editor's callback when that item is a file.
 */
#include "app/LaunchArguments.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "playlist/PlaylistEditor.h"
#include "playlist/Playlist.h"

namespace tavio {
namespace {

bool IsStreamAddress(const QString& argument) {
  // StrictMode together with the host check below rejects addresses such as "http:song" that have
  // no host.
  const QUrl url(argument, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
         !url.host().isEmpty();
}

}  // namespace

std::vector<LaunchItem> ClassifyLaunchArguments(const QStringList& arguments, const QString& workingDir) {
  std::vector<LaunchItem> items;
  for (const QString& argument : arguments) {
    if (argument.isEmpty()) continue;
    if (IsStreamAddress(argument)) {
      items.push_back({PlaylistVariant::Online, argument.toStdString()});
      continue;
    }
    const QUrl url(argument);
    const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
    // QFileInfo resolves a relative path against workingDir and leaves an absolute one as it is;
    // isFile drops folders and missing paths.
    const QFileInfo file(QDir(workingDir), path);
    if (file.isFile()) items.push_back({PlaylistVariant::Local, file.absoluteFilePath().toStdString()});
  }
  return items;
}

QStringList LaunchItemTexts(const std::vector<LaunchItem>& items) {
  QStringList texts;
  for (const LaunchItem& item : items) texts << QString::fromStdString(item.text);
  return texts;
}

void OpenLaunchItems(const std::vector<LaunchItem>& items, PlaylistEditor& editor, const Playlist& online,
                     const PlayRow& play) {
  if (items.empty()) return;
  // Counted before the addresses are appended, so with 3 online rows the first new address is row
  // 4.
  const int firstOnlineRow = online.Count() + 1;
  std::vector<std::string> files;
  std::vector<std::string> addresses;
  for (const LaunchItem& item : items)
    (item.playlist == PlaylistVariant::Local ? files : addresses).push_back(item.text);
  // Only the first item decides what plays; items of the other kind are added but not played.
  const bool fileFirst = items.front().playlist == PlaylistVariant::Local;
  // The files' rows arrive from the scan worker: the first of them plays once they are in.
  editor.AddFiles(std::move(files), [play, fileFirst](int firstRow) {
    if (fileFirst) play(PlaylistVariant::Local, firstRow);
  });
  editor.AppendAddresses(addresses);
  // Here the address plays without waiting for the files' callback.
  if (!fileFirst) play(PlaylistVariant::Online, firstOnlineRow);
}

}  // namespace tavio
