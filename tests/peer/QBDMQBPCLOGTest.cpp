/*
 * Pins down the peer exchange log by writing through TDMQBPCLOG and reading the log file back. The
 * fixture fixes company, address and clock and empties the exchange folder, so the file, section,
 * key and text of a line are known in advance. Settings, clock and role are shared by the process,
 * so TearDown sets them again after each test.
 */
#include "peer/QBDMQBPCLOG.h"
#include "peer/QB_PtoP.h"

#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ExchangeLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Line() reads with company 3, so the two numbers must change together.
        TLK_EXEINFO.CompanyCd = 3;
        TLK_EXEINFO.PcRole = 0;
        SetLocalIPAddressOverride(QStringLiteral("192.168.0.5"));
        QDir(GetP2PFolder(true)).removeRecursively();
        ForceP2PDataFolder(true);
        // This moment decides what Line() looks up: file PC202403.LOG, section 202403 and a key
        // made of date and second.
        TDMQBPCLOG::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(9, 8, 7)); });
    }
    void TearDown() override
    {
        TDMQBPCLOG::SetClock({});
        WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("PCLOG"), QString());
        SetLocalIPAddressOverride(QString());
        QDir(GetP2PFolder(true)).removeRecursively();
        TLK_EXEINFO.PcRole = 2;
        ResetPeerReachable();
    }
    static QString File(const char* Name) { return GetP2PDataFolder(false) + u'/' + QString::fromLatin1(Name); }
    static void Touch(const char* Name)
    {
        QFile f(File(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QString Line()
    {
        return ReadP2PProfileString(3, QStringLiteral("PC202403.LOG"), QStringLiteral("202403"),
                                    QStringLiteral("2024/03/15-09:08:07"));
    }
};

TEST_F(ExchangeLog, LinesOfEveryTransfer)
{
    TDMQBPCLOG log;
    log.WriteLog_PACK();
    EXPECT_EQ(Line(), QStringLiteral("192.168.0.5 PACK"));
    // The same second shares the key: the later line replaces it.
    log.WriteLog_SEND(2, 10, 1);
    EXPECT_EQ(Line(), QStringLiteral("192.168.0.5 SEND 2/10/1"));
    log.WriteLog_READ(13);
    EXPECT_EQ(Line(), QStringLiteral("192.168.0.5 READ 13"));
    log.WriteLog_RECV();
    EXPECT_EQ(Line(), QStringLiteral("192.168.0.5 RECV"));
}

TEST_F(ExchangeLog, RetentionRules)
{
    // PCLOG counts months back from March 2024: 1 gives 202402, 12 gives 202303, and empty or
    // non-numeric text acts as 3, giving 202312. Zero or less turns off writing and deleting.
    // PC202311.LOG survives each case, because only the file of that exact month goes, not older
    // ones.
    struct Case {
        const char* pclog;
        bool on;
        const char* deleted; // the file DeleteLOG removes in March 2024
    } const cases[] = {
        {"", true, "PC202312.LOG"}, {"abc", true, "PC202312.LOG"}, {"1", true, "PC202402.LOG"},
        {"12", true, "PC202303.LOG"}, {"0", false, nullptr}, {"-2", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pclog);
        WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("PCLOG"), QString::fromLatin1(c.pclog));
        for (const char* f : {"PC202312.LOG", "PC202402.LOG", "PC202303.LOG", "PC202311.LOG"})
            Touch(f);
        TDMQBPCLOG log;
        EXPECT_EQ(log.IsWriteLog(), c.on);
        EXPECT_TRUE(log.DeleteLOG());
        for (const char* f : {"PC202312.LOG", "PC202402.LOG", "PC202303.LOG", "PC202311.LOG"})
            EXPECT_EQ(QFile::exists(File(f)), !(c.deleted && QByteArray(f) == c.deleted)) << f;
        // A file left by an earlier case would hide whether this one writes.
        QFile::remove(File("PC202403.LOG"));
        log.WriteLog_PACK();
        EXPECT_EQ(QFile::exists(File("PC202403.LOG")), c.on);
    }
    // Nothing to delete is a success too.
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("PCLOG"), QString());
    // The last case created this file again, and an empty PCLOG would target it.
    QFile::remove(File("PC202312.LOG"));
    EXPECT_TRUE(TDMQBPCLOG().DeleteLOG());
}

// An offline peer writes no line.
TEST_F(ExchangeLog, OfflinePeerWritesNothing)
{
    TLK_EXEINFO.PcRole = 1;
    SetMasterPcProgramFolder(QStringLiteral("/nonexistent/master"));
    TDMQBPCLOG().WriteLog_SEND(0, 0, 0);
    SetMasterPcProgramFolder(QString());
    EXPECT_FALSE(QFile::exists(File("PC202403.LOG")));
}

} // namespace
