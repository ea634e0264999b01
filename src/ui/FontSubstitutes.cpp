/*
 * Registers, for each of the two Windows CJK family names the skin uses, a list of substitute
 * families, so Qt can use an installed family wherever that name is asked for.
 */
#include "ui/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace tavio {

void InstallFontSubstitutes() {
  // Qt takes the first installed family of each list.
  QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                             {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
                              QStringLiteral("Source Han Sans SC")});
  // The serif name lists serif families first and falls back to the sans WenQuanYi families only
  // at the end.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                              QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei"),
                              QStringLiteral("WenQuanYi Micro Hei")});
}

}  // namespace tavio
