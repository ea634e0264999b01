/*
 * Builds the add-songs filter text from the song formats and converts that '|'-separated form into
 * Qt's name-filter syntax. Qt's file and folder dialogs are then opened in the user's writable
 * music location, with the chosen paths handed back as std::string.
 */
#include "playlist/FileChoosers.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

#include "tags/SongFormats.h"

namespace tavio {
namespace {

QString MusicFolder() { return QStandardPaths::writableLocation(QStandardPaths::MusicLocation); }

}  // namespace

std::string OpenFileFilter() {
  std::string filter = "所有音频文件|";
  for (const SongFormat& format : SongFormats()) filter += "*." + std::string(format.extension) + ";";
  // Turns the ';' after the last pattern into the pair separator: "*.mp3;*.wma;" becomes
  // "*.mp3;*.wma|" before the any-file pair is appended.
  filter.back() = '|';
  return filter + "所有文件|*.*";
}

QString QtNameFilters(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
  QStringList filters;
  // Description and pattern parts are read two at a time, so a trailing description with no
  // pattern part is dropped. Empty patterns left by a trailing ';' are skipped by the split below.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

std::vector<std::string> ChooseFiles(QWidget* owner, const QString& title, std::string_view filter) {
  std::vector<std::string> paths;
  // The dialog starts in the music folder, and its filter is built from the same
  // description|pattern text OpenFileFilter produces.
  for (const QString& file : QFileDialog::getOpenFileNames(owner, title, MusicFolder(), QtNameFilters(filter))) {
    paths.push_back(file.toStdString());
  }
  return paths;
}

std::string ChooseFolder(QWidget* owner, const QString& prompt) {
  return QFileDialog::getExistingDirectory(owner, prompt, MusicFolder()).toStdString();
}

}  // namespace tavio
