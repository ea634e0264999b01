/*
 * Checks how dialog icon kinds map to sound theme event names, and how a theme sound file is
 * looked up across an ordered list of data folders, using temporary folders so no real system
 * theme is touched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

TEST(SystemSound, IconKindsMapToThemeEvents) {
  EXPECT_EQ(SoundEventOf(kErrorIcon), "dialog-error");
  EXPECT_EQ(SoundEventOf(kWarningIcon), "dialog-warning");
  EXPECT_EQ(SoundEventOf(kQuestionIcon), "dialog-question");
  EXPECT_EQ(SoundEventOf(kInformationIcon), "dialog-information");
  // The success icon has no event of its own and shares the information sound.
  EXPECT_EQ(SoundEventOf(kSuccessIcon), "dialog-information");
  EXPECT_EQ(SoundEventOf(kNoIcon), QString());
}

TEST(SystemSound, FindsTheFreedesktopThemeFileInTheFirstDataFolderThatHasIt) {
  // The first folder stays empty, so the lookup must skip it and reach the second.
  QTemporaryDir empty, theme;
  ASSERT_TRUE(QDir().mkpath(theme.path() + "/sounds/freedesktop/stereo"));
  QFile file(theme.path() + "/sounds/freedesktop/stereo/dialog-warning.oga");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(FindThemeSound("dialog-warning", {empty.path(), theme.path()}), file.fileName());
  EXPECT_EQ(FindThemeSound("dialog-error", {empty.path(), theme.path()}), std::nullopt);
  // An empty event name yields nothing even though the folder holds a theme file.
  EXPECT_EQ(FindThemeSound({}, {theme.path()}), std::nullopt);
}

}  // namespace
}  // namespace tavio
