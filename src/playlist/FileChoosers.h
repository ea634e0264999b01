#pragma once
// The file and folder choosers of "添加歌曲" and "添加目录", starting in the
// user's music folder.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tavio {

// The audio filter of the add-songs dialog, as description|patterns pairs:
// "所有音频文件|*.mp3;*.wma;...|所有文件|*.*" with every song format.
std::string OpenFileFilter();

// "desc|p1;p2|desc2|*.*" as Qt's "desc (p1 p2);;desc2 (*)". "*.*" meant any
// file where it came from; here it becomes "*" so names without a dot show too.
QString QtNameFilters(std::string_view filter);

// The chosen files in the dialog's order; empty on cancel. Paths stay a list
// rather than one ";"-joined text, because ";" is a legal character in them here.
std::vector<std::string> ChooseFiles(QWidget* owner, const QString& title, std::string_view filter);

// The chosen folder, empty on cancel.
std::string ChooseFolder(QWidget* owner, const QString& prompt);

}  // namespace tavio
