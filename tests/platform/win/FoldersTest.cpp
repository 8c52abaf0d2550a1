#include "platform/win/Folders.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Folders, PerUserFoldersLieBelowTheUserRootAndExist)
{
    const QString root = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
    ASSERT_FALSE(root.isEmpty());
    for (const QString& f : {UserDataFolder(), UserConfigFolder(), UserTempFolder()}) {
        EXPECT_TRUE(f.startsWith(root)) << f.toStdString();
        EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
    }
    EXPECT_NE(UserDataFolder(), UserConfigFolder());
}
