/*
 * Maps the Chinese and English names of the two Windows skin faces onto installed Linux CJK fonts.
 * The YaHei names get the sans list and the SimSun names get the serif list.
 */
#include "ui/dialogs/ChineseFonts.h"

#include <QFont>
#include <QStringList>

namespace tavio {

void InstallChineseFontSubstitutions() {
  // Preferred first; Qt takes the first one installed.
  const QStringList sans = {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Droid Sans Fallback"};
  const QStringList serif = {"Noto Serif CJK SC", "AR PL UMing CN", "AR PL SungtiL GB", "WenQuanYi Zen Hei",
                             "WenQuanYi Micro Hei"};
  for (const QString& face : {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")}) {
    // Only names that have no substitutes yet receive them, so repeat calls and mappings made
    // earlier are left untouched.
    if (QFont::substitutes(face).isEmpty()) QFont::insertSubstitutions(face, sans);
  }
  for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("SimSun")}) {
    if (QFont::substitutes(face).isEmpty()) QFont::insertSubstitutions(face, serif);
  }
}

}  // namespace tavio
