#include "platform/db/FDConnection.h"
#include "platform/db/FbEngineRoot.h"
#include "platform/win/Folders.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <firebird/Interface.h>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& Path, const QByteArray& Text)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text);
}

} // namespace

class FbEngineRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(QDir(Installed()).mkpath(QStringLiteral("plugins")));
        writeAll(Installed() + QStringLiteral("/firebird.conf"), "RemoteBindAddress = localhost\n");
        writeAll(Installed() + QStringLiteral("/firebird.msg"), "messages");
        writeAll(Installed() + QStringLiteral("/plugins.conf"), "Plugin = X\n");
    }
    QString Installed() const { return FDir.path() + QStringLiteral("/installed"); }
    QString Own() const { return FDir.path() + QStringLiteral("/own"); }

    QTemporaryDir FDir{UserTempFolder() + QStringLiteral("/fbroot-XXXXXX")};
};

// The program's settings come first (the engine keeps the first value of a
// setting it reads), the installed ones follow; every other entry of the
// installed root is reached through a link, so the engine finds its
// messages, plugins and their settings.
TEST_F(FbEngineRoot, TheOwnRootPutsTheProgramsSettingsFirstAndLinksTheRest)
{
    ASSERT_TRUE(FbPrepareEngineRoot(Installed(), Own(), "GCPolicy = cooperative"));
    EXPECT_EQ(readAll(Own() + QStringLiteral("/firebird.conf")),
              QByteArray("GCPolicy = cooperative\nRemoteBindAddress = localhost\n"));
    EXPECT_FALSE(QFileInfo(Own() + QStringLiteral("/firebird.conf")).isSymLink());
    for (const char* name : {"firebird.msg", "plugins.conf", "plugins"}) {
        const QFileInfo link(Own() + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(link.isSymLink()) << name;
        EXPECT_EQ(link.symLinkTarget(), QFileInfo(Installed() + QLatin1Char('/') + QLatin1String(name)).absoluteFilePath())
            << name;
    }
    EXPECT_EQ(readAll(Own() + QStringLiteral("/firebird.msg")), QByteArray("messages"));
}

// A root left by an earlier run is brought up to date: a settings file of
// other text is written again, an entry that is not the right link is
// replaced; a root that is right already is left as it is.
TEST_F(FbEngineRoot, ARootOfAnEarlierRunIsBroughtUpToDate)
{
    ASSERT_TRUE(QDir().mkpath(Own()));
    writeAll(Own() + QStringLiteral("/firebird.conf"), "GCPolicy = background\n");
    writeAll(Own() + QStringLiteral("/firebird.msg"), "old copy");
    ASSERT_TRUE(QFile::link(FDir.path(), Own() + QStringLiteral("/plugins.conf")));

    ASSERT_TRUE(FbPrepareEngineRoot(Installed(), Own(), "GCPolicy = cooperative\n"));
    EXPECT_EQ(readAll(Own() + QStringLiteral("/firebird.conf")),
              QByteArray("GCPolicy = cooperative\nRemoteBindAddress = localhost\n"));
    EXPECT_EQ(readAll(Own() + QStringLiteral("/firebird.msg")), QByteArray("messages"));
    EXPECT_EQ(readAll(Own() + QStringLiteral("/plugins.conf")), QByteArray("Plugin = X\n"));

    const QDateTime written = QFileInfo(Own() + QStringLiteral("/firebird.conf")).lastModified();
    const qint64 inode = QFileInfo(Own() + QStringLiteral("/firebird.conf")).metadataChangeTime().toMSecsSinceEpoch();
    ASSERT_TRUE(FbPrepareEngineRoot(Installed(), Own(), "GCPolicy = cooperative\n"));
    EXPECT_EQ(QFileInfo(Own() + QStringLiteral("/firebird.conf")).lastModified(), written);
    EXPECT_EQ(QFileInfo(Own() + QStringLiteral("/firebird.conf")).metadataChangeTime().toMSecsSinceEpoch(), inode);
}

TEST_F(FbEngineRoot, AnInstalledRootWithoutSettingsGivesNoRoot)
{
    ASSERT_TRUE(QFile::remove(Installed() + QStringLiteral("/firebird.conf")));
    EXPECT_FALSE(FbPrepareEngineRoot(Installed(), Own(), "GCPolicy = cooperative\n"));
    EXPECT_FALSE(QFileInfo::exists(Own() + QStringLiteral("/firebird.conf")));
}

class FbEngineRootDb : public DbFixture {};

// An embedded connection runs on the program's own root and settings.
TEST_F(FbEngineRootDb, TheEmbeddedEngineRunsOnTheProgramsOwnRoot)
{
    if (FbInstalledEngineRoot().isEmpty())
        GTEST_SKIP() << "the build found no installed engine root";
    const QString root = QString::fromLocal8Bit(qgetenv("FIREBIRD"));
    ASSERT_EQ(root, UserTempFolder() + QStringLiteral("/firebird/engine"));
    const char* engineRoot = Firebird::fb_get_master_interface()->getConfigManager()->getRootDirectory();
    EXPECT_EQ(QDir(QString::fromLocal8Bit(engineRoot)).canonicalPath(), QDir(root).canonicalPath());
    EXPECT_TRUE(readAll(root + QStringLiteral("/firebird.conf")).startsWith(FbEngineOwnSettings()));
}
