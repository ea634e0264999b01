#pragma once
// The program's UTF-8 texts as Qt strings, for the controls that show them.

#include <QString>
#include <string_view>

namespace tavio {

inline QString QtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tavio
