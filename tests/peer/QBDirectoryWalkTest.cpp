#include "peer/QBDirectoryWalk.h"
#include "peer/QB_PtoP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& Path, qint64 Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(Bytes, 'x'));
}

} // namespace

// Backup and restore compare these sums with the free space of a drive:
// every file counts its bytes plus 4,096, folders themselves nothing.
TEST(QBDirWalk, SumsFilesWithTheirAllowanceAndKeepsTheRunningTotal)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString a = root.filePath(QStringLiteral("A"));
    const QString b = root.filePath(QStringLiteral("B"));
    ASSERT_TRUE(QDir().mkpath(a + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(b));

    TQBDirWalk walk;
    walk.Execute_DirSize(a, QStringLiteral("*.*"), true, false);
    EXPECT_EQ(walk.TotalSize, 0) << "an empty folder adds nothing";

    WriteFile(a + QStringLiteral("/empty.dat"), 0);
    walk.TotalSize = 0;
    walk.Execute_DirSize(a, QStringLiteral("*.*"), true, false);
    EXPECT_EQ(walk.TotalSize, 4096);

    WriteFile(a + QStringLiteral("/sub/deep.dat"), 1000);
    WriteFile(b + QStringLiteral("/one.WFB"), 10);
    WriteFile(b + QStringLiteral("/two.txt"), 20);

    // Without recursion the subfolder's file stays out; the trailing
    // delimiter of the folder does not matter.
    walk.TotalSize = 0;
    walk.Execute_DirSize(a + QStringLiteral("/"), QStringLiteral("*.*"), false, false);
    EXPECT_EQ(walk.TotalSize, 4096);

    // Two folders on one walker started at a drive's free space: free
    // space plus both folders; the mask selects the files.
    walk.TotalSize = 1'000'000;
    walk.Execute_DirSize(a, QStringLiteral("*.*"), true, false);
    walk.Execute_DirSize(b, QStringLiteral("*.WFB"), true, false);
    EXPECT_EQ(walk.TotalSize, 1'000'000 + (0 + 4096) + (1000 + 4096) + (10 + 4096));

    // A folder that does not exist adds nothing and raises nothing, also
    // when it is the database folder and no company is open.
    const qint64 before = walk.TotalSize;
    walk.Execute_DirSize(root.filePath(QStringLiteral("missing")), QStringLiteral("*.*"), true, true);
    EXPECT_EQ(walk.TotalSize, before);
}

TEST(QBLocalHost, OwnNameResolvesAndUnknownNamesGiveNothing)
{
    EXPECT_FALSE(GetLocalHostName().isEmpty());
    EXPECT_EQ(ResolveHostAddress(QString()), QString());
    EXPECT_EQ(ResolveHostAddress(QStringLiteral("no-such-host.invalid")), QString());
    EXPECT_EQ(ResolveHostAddress(QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));

    // The address stored with a peer PC's rows is dotted IPv4 text that
    // fits the 15 characters of PC_ID.
    const QString ip = GetLocalIPAddress();
    if (!ip.isEmpty()) {
        EXPECT_LE(ip.size(), 15);
        EXPECT_EQ(ip.split(u'.').size(), 4) << ip.toStdString();
        // Another workstation must be able to use it: never the loopback
        // address a host's own name often resolves to.
        EXPECT_FALSE(ip.startsWith(QStringLiteral("127."))) << ip.toStdString();
        EXPECT_TRUE(IsDottedIPv4(ip)) << ip.toStdString();
    }
}

TEST(QBLocalHost, AddressFormattedForTheFourBoxEntry)
{
    struct Case {
        const char* ip;
        const char* shown;
    };
    const Case cases[] = {
        {"192.168.1.2", "192.168.  1.  2"},
        {"10.0.10.255", " 10.  0. 10.255"},
        {"", "   .   .   .   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatIpForDisplay(QString::fromLatin1(c.ip)), QString::fromLatin1(c.shown)) << c.ip;
}

TEST(QBLocalHost, AddressFromTheFourBoxes)
{
    struct Case {
        QStringList parts;
        const char* ip;
    };
    const Case cases[] = {
        {{"192", "168", "", "5"}, "192.168.0.5"},
        {{" 10", "0 ", "010", "255"}, "10.0.10.255"},
        {{"", "", "", ""}, "0.0.0.0"},
        {{"256", "1", "1", "1"}, ""},
        {{"1a", "1", "1", "1"}, ""},
        {{"1", "1", "1"}, ""},
        {{"-1", "1", "1", "1"}, ""},
        {{"1/..", "1", "1", "1"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinIpParts(c.parts), QString::fromLatin1(c.ip)) << c.parts.join(u'|').toStdString();
}
