#include "platform/maker/QbMainP.h"
#include "platform/win/Drives.h"
#include "platform/win/NetShares.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in of the share tool: keeps one file per share in a folder of the
// test. Mode "lazy" answers 0 to "add" without making the share (a tool
// that failed quietly); "fail" answers 2 to everything but "list".
void WriteFakeNet(const QString& Path, const QString& Store, const QString& Mode)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "store='%1'\nmode='%2'\n"
                           "[ \"$1\" = usershare ] || exit 255\n"
                           "case \"$2\" in\n"
                           "list) ls \"$store\"; exit 0;;\n"
                           "add) [ \"$mode\" = fail ] && exit 2; [ \"$mode\" = lazy ] && exit 0;\n"
                           "     [ -d \"$4\" ] || exit 255; echo \"$4|$6|$7\" > \"$store/$3\"; exit 0;;\n"
                           "delete) [ \"$mode\" = fail ] && exit 2; rm -f \"$store/$3\"; exit 0;;\n"
                           "esac\nexit 255\n")
                .arg(Store, Mode)
                .toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class NetSharesTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString root, store, net;
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = QFileInfo(tmp.path()).canonicalFilePath();
        store = root + QStringLiteral("/shares");
        net = root + QStringLiteral("/net");
        for (const char* d : {"shares", "pg", "p2p"})
            QDir().mkpath(root + u'/' + QLatin1String(d));
        WriteFakeNet(net, store, QStringLiteral("ok"));
        SetNetShareProgram(net);
    }
    void TearDown() override { SetNetShareProgram(QString()); }
    QString ShareLine(const QString& Name)
    {
        QFile f(store + u'/' + Name);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll()).trimmed();
    }
};

// "S" shares the program folder read-only and the exchange folder for
// writing, without guests; "R" removes both. Shares are told apart
// without regard to case.
TEST_F(NetSharesTest, SetAndResetMakeAndRemoveBothShares)
{
    EXPECT_EQ(RunQbMainP(QStringLiteral("S"), root + QStringLiteral("/pg"), root + QStringLiteral("/p2p")), 0);
    EXPECT_EQ(ShareLine(QStringLiteral("QB2-PG")), root + QStringLiteral("/pg|Everyone:R|guest_ok=n"));
    EXPECT_EQ(ShareLine(QStringLiteral("QB2-P2P")), root + QStringLiteral("/p2p|Everyone:F|guest_ok=n"));
    EXPECT_TRUE(UserShareExists(QStringLiteral("qb2-pg")));
    EXPECT_TRUE(UserShareExists(QStringLiteral("QB2-P2P")));

    // a second "S" from another folder replaces the old share
    QDir().mkpath(root + QStringLiteral("/pg2"));
    EXPECT_EQ(RunQbMainP(QStringLiteral("s"), root + QStringLiteral("/pg2"), root + QStringLiteral("/p2p")), 0);
    EXPECT_TRUE(ShareLine(QStringLiteral("QB2-PG")).startsWith(root + QStringLiteral("/pg2|")));

    EXPECT_EQ(RunQbMainP(QStringLiteral("R"), QString(), QString()), 0);
    EXPECT_FALSE(UserShareExists(QStringLiteral("QB2-PG")));
    EXPECT_FALSE(UserShareExists(QStringLiteral("QB2-P2P")));
    EXPECT_EQ(RunQbMainP(QStringLiteral("X"), QString(), QString()), 87);
}

// A tool that answers 0 but shares nothing, one that fails, and one that is
// missing: only the shares listed afterwards count.
TEST_F(NetSharesTest, OnlyTheListedSharesCount)
{
    WriteFakeNet(net, store, QStringLiteral("lazy"));
    EXPECT_EQ(RunQbMainP(QStringLiteral("S"), root + QStringLiteral("/pg"), root + QStringLiteral("/p2p")), 0);
    EXPECT_FALSE(UserShareExists(QStringLiteral("QB2-PG")));

    WriteFakeNet(net, store, QStringLiteral("fail"));
    EXPECT_EQ(RunQbMainP(QStringLiteral("S"), root + QStringLiteral("/pg"), root + QStringLiteral("/p2p")), 1);
    EXPECT_TRUE(ListUserShares().isEmpty());

    SetNetShareProgram(root + QStringLiteral("/missing"));
    EXPECT_EQ(AddUserShare(QStringLiteral("QB2-PG"), root, true), -1);
    EXPECT_TRUE(ListUserShares().isEmpty());
    EXPECT_FALSE(UserShareExists(QStringLiteral("QB2-PG")));
}

// Mapping a network drive: a share mounted here becomes a letter of the
// drive table; an unknown share answers 53 and maps nothing; a letter that
// is a folder is not taken; removing answers 2250 for a letter that is no
// network drive.
TEST_F(NetSharesTest, NetworkDrivesAreTableEntriesOfMountedShares)
{
    const QString mounted = root + QStringLiteral("/mnt/pg");
    QDir().mkpath(mounted);
    QFile::remove(DriveTableFileName());
    QDir().mkpath(QFileInfo(DriveTableFileName()).path());
    {
        QFile f(DriveTableFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Drive C]\nFolder=%1\n[Share \\\\192.168.0.5\\QB2-PG]\nFolder=%2\n"
                               "[Share \\\\master\\QB2-P2P]\nFolder=%1/gone\n")
                    .arg(root, mounted)
                    .toUtf8());
    }
    EXPECT_EQ(ConnectNetworkDrive(QStringLiteral("X:"), QStringLiteral("\\\\192.168.0.9\\QB2-PG"), CONNECT_UPDATE_PROFILE),
              ERROR_BAD_NETPATH);
    EXPECT_EQ(ConnectNetworkDrive(QStringLiteral("Y:"), QStringLiteral("\\\\MASTER\\qb2-p2p"), CONNECT_UPDATE_PROFILE),
              ERROR_BAD_NETPATH) << "a share whose folder is not mounted";
    EXPECT_TRUE(MappedShareOf(u'X').isEmpty());
    EXPECT_EQ(ConnectNetworkDrive(QStringLiteral("C:"), QStringLiteral("\\\\192.168.0.5\\QB2-PG"), 1), ERROR_ALREADY_ASSIGNED);
    EXPECT_EQ(ConnectNetworkDrive(QStringLiteral("1:"), QStringLiteral("\\\\192.168.0.5\\QB2-PG"), 1), ERROR_BAD_DEVICE);

    EXPECT_EQ(ConnectNetworkDrive(QStringLiteral("x:"), QStringLiteral("\\\\192.168.0.5\\qb2-pg"), CONNECT_UPDATE_PROFILE), 0u);
    EXPECT_FALSE(MappedShareOf(u'X').isEmpty());
    EXPECT_EQ(GetDriveType(QStringLiteral("X:\\")), DRIVE_REMOTE);
    QFile probe(mounted + QStringLiteral("/QB2.INI"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    EXPECT_TRUE(QFileInfo::exists(ToLocalPath(QStringLiteral("X:\\QB2.INI"))));

    EXPECT_EQ(DisconnectNetworkDrive(QStringLiteral("C:"), CONNECT_UPDATE_PROFILE), ERROR_NOT_CONNECTED);
    EXPECT_EQ(DisconnectNetworkDrive(QStringLiteral("X:"), CONNECT_UPDATE_PROFILE), 0u);
    EXPECT_TRUE(MappedShareOf(u'X').isEmpty());
    EXPECT_EQ(DisconnectNetworkDrive(QStringLiteral("X:"), CONNECT_UPDATE_PROFILE), ERROR_NOT_CONNECTED);
    QFile::remove(DriveTableFileName());
}

} // namespace
