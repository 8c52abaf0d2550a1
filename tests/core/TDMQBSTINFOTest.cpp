#include "support/CoreDbFixture.h"
#include "support/LoginSession.h"
#include "support/TestClock.h"
#include "core/QBCompanyRegistry.h"
#include "shell/QBDBErrors.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/DbCreate.h"
#include "shell/QBMessage.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "core/TDMMAINDB.h"
#include "core/QBProgramMutex.h"
#include "platform/win/NamedObjects.h"
#include "core/QBUploadIni.h"
#include "core/TDMQBSTINFO.h"
#include "core/QBProgramMutex.h"
#include "platform/win/NamedObjects.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

int stinfoTestToday()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

} // namespace


// A start with a registry of its own: every hook of the steps answered by
// the test, the messages collected.
class StartSteps : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    std::vector<std::pair<QString, int>> Messages;
    int SelectCalls = 0;
    int RestoreCalls = 0;

    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(ForcePrivateFolder(UserConfigFolder()));
        // The start takes the PC's date as the working and the last
        // processing date, and the backup reminder counts from it; the
        // tests compare with the date they take from the clock.
        WaitUnlessTheDayLasts();
        QFile::remove(CompanyRegistryFileName());
        TLK_EXEINFO.Clear();
        TLK_EXEINFO.Edition = 2;
        SetStartMessageFunc([this](const QString& Text, int Code) { Messages.emplace_back(Text, Code); });
        SetCompanySelectFunc([this](const QList<TQBCompanyEntry>&, int&) {
            ++SelectCalls;
            return QBSTINFO_CANCEL;
        });
        SetAutoRestoreFunc([this]() {
            ++RestoreCalls;
            return true;
        });
    }

    void TearDown() override
    {
        SetStartMessageFunc({});
        SetSilentLoginFunc({});
        SetAccountingRunningFunc({});
        SetPeerCompanySelectFunc({});
        SetPeerMasterCopyFunc({});
        SetPeerCompanyDeleteFunc({});
        SetCompanySelectFunc({});
        SetAutoRestoreFunc({});
        SetDataCentreUploadFunc({});
        SetBackupScreenFunc({});
        SetMstPcSetupFunc({});
        SetCompanyIniFolder(QString());
        SetCompanyDatabasePath(QString());
        delete DMMAINDB;
        DMMAINDB = nullptr;
        QFile::remove(CompanyRegistryFileName());
        TLK_EXEINFO.Clear();
    }

    // A registry entry whose data folder lies in the test's folder (no
    // database: the start steps do not connect).
    TQBCompanyEntry Register(int Code, const QString& Name)
    {
        TQBCompanyEntry e;
        e.CompanyCd = Code;
        e.Name = Name;
        e.DbFolder = FDir.filePath(QString::number(Code));
        e.DbName = QStringLiteral("QB2.FDB");
        QDir().mkpath(e.DbFolder);
        EXPECT_EQ(WriteCompanyRegistryEntry(e), QString());
        return e;
    }

    int Start()
    {
        TDMQBSTINFO st;
        return st.ExecuteS1(2);
    }
};


TEST_F(StartSteps, WithoutACompanyTheStartIsRefusedWithTheText)
{
    TLK_EXEINFO.CompanyCd = 7;
    EXPECT_EQ(Start(), 3);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].first, QStringLiteral("運用支援処理で会社の登録後実行してください"));
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 0);
    EXPECT_EQ(TLK_EXEINFO.CompanyCount, 0);
    EXPECT_EQ(SelectCalls, 0);
}

TEST_F(StartSteps, TheOnlyCompanyIsTakenAndTheSessionRecordFilled)
{
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), QStringLiteral("20240401"));
    const TQBCompanyEntry e = Register(5, QStringLiteral("株式会社髙﨑商事"));
    TLK_EXEINFO.EBookEdition = 1;
    TLK_EXEINFO.ExecParams[0] = QStringLiteral("MN");

    EXPECT_EQ(Start(), 13);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(SelectCalls, 0);
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 5);
    EXPECT_EQ(TLK_EXEINFO.TradeName(), QStringLiteral("株式会社髙﨑商事"));
    EXPECT_EQ(ReadUploadIniValue(QStringLiteral("ClientName")), QStringLiteral("株式会社髙﨑商事")) << "the upload utility's name of it";
    EXPECT_EQ(TLK_EXEINFO.ExecParams[0], QStringLiteral("QB2"));
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, stinfoTestToday());
    EXPECT_EQ(StartUpYmd(), stinfoTestToday());
    EXPECT_EQ(TLK_EXEINFO.CompanyCount, 1);
    EXPECT_EQ(TLK_EXEINFO.EBookEdition, 0);
    EXPECT_EQ(TLK_EXEINFO.PcRole, 2);
    EXPECT_EQ(TLK_EXEINFO.Version, QStringLiteral("20240401"));
    EXPECT_FALSE(TLK_EXEINFO.ComputerName().isEmpty());
    // The connection that the caller makes next opens this company.
    EXPECT_EQ(CompanyDatabasePath(), e.DbPath());
    EXPECT_EQ(QFileInfo(GetCompanyIniFileName()).absolutePath(), QFileInfo(e.DbFolder).absoluteFilePath());
}

// The office code stored for a company is the running program's again
// after the next start.
TEST_F(StartSteps, TheStartTakesTheCompanysStoredOfficeCode)
{
    Register(5, QStringLiteral("五号会社"));
    ASSERT_EQ(WriteCompanyOfficeCode(5, 4321), QString());
    EXPECT_NE(WriteCompanyOfficeCode(6, 1), QString()) << "no entry is made for an unregistered company";
    TLK_EXEINFO.OfficeCd = 0;
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(TLK_EXEINFO.OfficeCd, 4321);
    EXPECT_EQ(ReadRegisteredCompanies().size(), 1);
}

TEST_F(StartSteps, TheServerEditionTakesTheDatabaseFields)
{
    TQBCompanyEntry e;
    e.CompanyCd = 8;
    e.Name = QStringLiteral("サーバ会社");
    e.DbFolder = FDir.filePath(QStringLiteral("8"));
    e.DbName = QStringLiteral("/srv/qb/QB008.FDB");
    e.DbServer = QStringLiteral("dbhost");
    ASSERT_EQ(WriteCompanyRegistryEntry(e), QString());
    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(TLK_EXEINFO.DbServer, QStringLiteral("dbhost"));
    EXPECT_EQ(TLK_EXEINFO.DbName, QStringLiteral("/srv/qb/QB008.FDB"));
    // The settings stay with the user, one folder per company.
    EXPECT_TRUE(GetCompanyIniFileName().startsWith(UserConfigFolder())) << GetCompanyIniFileName().toStdString();
}

TEST_F(StartSteps, ATradeNameTooLongForTheSessionRecordRefusesTheStart)
{
    Register(1, QString(33, QChar(0x4F1A))); // 66 Shift-JIS bytes
    EXPECT_EQ(Start(), 3);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].first.startsWith(QStringLiteral("商号に代入する文字列が長すぎます")))
        << Messages[0].first.toStdString();
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 0);
    EXPECT_TRUE(CompanyDatabasePath().isEmpty());
}

TEST_F(StartSteps, PcRoleFollowsTheModeWordAndThePeerSetUp)
{
    Register(1, QStringLiteral("会社"));
    struct Case {
        const char* Mode;
        const char* Setup;
        int Role;
    };
    for (const Case c : {Case{"CL", "1", 1}, Case{"", "1", 0}, Case{"", "0", 2}, Case{"", "", 2}}) {
        TLK_EXEINFO.ExecParams[1] = QString::fromLatin1(c.Mode);
        SetMstPcSetupFunc([&]() { return QString::fromLatin1(c.Setup); });
        EXPECT_EQ(Start(), 13);
        EXPECT_EQ(TLK_EXEINFO.PcRole, c.Role) << c.Mode << "/" << c.Setup;
    }
}

TEST_F(StartSteps, SeveralCompaniesAskTheSelection)
{
    Register(1, QStringLiteral("一号会社"));
    Register(2, QStringLiteral("二号会社"));
    QList<int> offered;
    SetCompanySelectFunc([&](const QList<TQBCompanyEntry>& list, int& code) {
        ++SelectCalls;
        for (const auto& e : list)
            offered << e.CompanyCd;
        code = 2;
        return QBSTINFO_OK;
    });
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(SelectCalls, 1);
    EXPECT_EQ(offered, (QList<int>{1, 2}));
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 2);
    EXPECT_EQ(TLK_EXEINFO.TradeName(), QStringLiteral("二号会社"));
    EXPECT_EQ(TLK_EXEINFO.CompanyCount, 2);

    // Cancelled (the default of the hook): the start ends without a company.
    SetCompanySelectFunc({});
    EXPECT_EQ(Start(), 3);
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 0);
    EXPECT_TRUE(TLK_EXEINFO.TradeName().isEmpty());

    // The launcher's company code (parameter 4) is taken without asking.
    SelectCalls = 0;
    SetCompanySelectFunc([this](const QList<TQBCompanyEntry>&, int&) {
        ++SelectCalls;
        return QBSTINFO_CANCEL;
    });
    TLK_EXEINFO.ExecParams[4] = QStringLiteral("001");
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(SelectCalls, 0);
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, 1);
}

TEST_F(StartSteps, AnAbnormalEndLeadsToTheRestoreWithTheConnectionFreed)
{
    // A real company with its connection open, as at a change of company.
    TQBCompanyEntry e;
    e.Name = QStringLiteral("復元会社");
    e.DbFolder = FDir.filePath(QStringLiteral("restore"));
    ASSERT_EQ(RegisterNewCompany(e), QString());
    DMMAINDB = new TDMMAINDB(nullptr, e.DbPath());
    ASSERT_FALSE(DMMAINDB->IsForceTerminate());
    SetCompanyIniFolder(e.DbFolder);
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));

    bool connectionFreed = false;
    SetAutoRestoreFunc([&]() {
        ++RestoreCalls;
        connectionFreed = DMMAINDB == nullptr;
        return false;
    });
    EXPECT_EQ(Start(), 3);
    EXPECT_EQ(RestoreCalls, 1);
    EXPECT_TRUE(connectionFreed);

    // A restore that succeeds lets the start go on.
    SetAutoRestoreFunc([&]() {
        ++RestoreCalls;
        return true;
    });
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(RestoreCalls, 2);

    // Without the mark, and in the server edition, no restore is asked.
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("0"));
    EXPECT_EQ(Start(), 13);
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    TLK_EXEINFO.Edition = 4;
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(RestoreCalls, 2);
}

TEST_F(StartSteps, TheDataCentreUploadIsOfferedAfterASuccessfulStart)
{
    int uploads = 0;
    SetDataCentreUploadFunc([&](TComponent*, bool AtStart, bool Wait) {
        EXPECT_TRUE(AtStart);
        EXPECT_FALSE(Wait);
        ++uploads;
    });
    EXPECT_EQ(Start(), 3); // no company: not offered
    EXPECT_EQ(uploads, 0);
    Register(1, QStringLiteral("会社"));
    EXPECT_EQ(Start(), 13);
    EXPECT_EQ(uploads, 1);
}

TEST_F(StartSteps, ExitStepsStoreTheLastProcessingDate)
{
    Register(3, QStringLiteral("会社"));
    ASSERT_EQ(Start(), 13);
    TDMQBSTINFO st;
    st.ExecuteS2();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd")),
              QString::number(stinfoTestToday()));
    // Written into the company's own settings file.
    EXPECT_EQ(ReadProfileString(FDir.filePath(QStringLiteral("3/QBKANYO.INI")), QStringLiteral("Control"),
                                QStringLiteral("LastProcymd")),
              QString::number(stinfoTestToday()));
}

TEST_F(StartSteps, TheBackupReminderOpensTheBackupWhenTheCycleIsDue)
{
    Register(1, QStringLiteral("会社"));
    ASSERT_EQ(Start(), 13);
    QStringList modes;
    SetBackupScreenFunc([&](const QString& mode) {
        modes << mode;
        return QBSTINFO_CANCEL;
    });
    const QDate today = QDate::currentDate();
    auto ymd = [](const QDate& d) { return QString::number(d.year() * 10000 + d.month() * 100 + d.day()); };
    struct Case {
        QString Cycle;
        QString Last;
        bool Asked;
    };
    const Case cases[] = {
        {QString(), ymd(today.addDays(-100)), false}, // no reminder set
        {QStringLiteral("7"), ymd(today.addDays(-3)), false},
        {QStringLiteral("7"), ymd(today.addDays(-7)), true},
        {QStringLiteral("7"), QString(), true}, // never backed up
    };
    for (const Case& c : cases) {
        modes.clear();
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("BackupCycle"), c.Cycle);
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackup"), c.Last);
        TDMQBSTINFO st;
        st.ComfBackup(true);
        EXPECT_EQ(modes, c.Asked ? QStringList{QStringLiteral("BACKUP")} : QStringList{}) << c.Cycle.toStdString()
                                                                                         << "/" << c.Last.toStdString();
    }
}

TEST_F(StartSteps, ThePeerStartSelectsCopiesConnectsAndLogsIn)
{
    TQBCompanyEntry e;
    e.Name = QStringLiteral("ピア会社");
    e.DbFolder = FDir.filePath(QStringLiteral("peer"));
    ASSERT_EQ(RegisterNewCompany(e), QString());

    // Cancelled selection: the peer program ends.
    TDMQBSTINFO st;
    EXPECT_EQ(st.ExecuteQBPC(2), 3);
    EXPECT_EQ(DMMAINDB, nullptr);

    // A code not on this PC comes with the master copy; a company on this PC
    // is opened and logged in before its copy; a failed copy brings the
    // selection back (the company closed); after the copy the connection
    // and the login follow again.
    std::vector<int> answers{999, e.CompanyCd, e.CompanyCd};
    std::size_t asked = 0;
    SetPeerCompanySelectFunc([&](int& code) {
        if (asked >= answers.size())
            return QBSTINFO_CANCEL;
        code = answers[asked++];
        return QBSTINFO_OK;
    });
    int copies = 0;
    std::vector<bool> openAtCopy;
    SetPeerMasterCopyFunc([&](int) {
        openAtCopy.push_back(DMMAINDB != nullptr);
        return ++copies > 2;
    });
    int logins = 0;
    SetSilentLoginFunc([&]() {
        ++logins;
        return QBSTINFO_OK;
    });
    EXPECT_EQ(st.ExecuteQBPC(2), 13);
    EXPECT_EQ(asked, 3u);
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(openAtCopy, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(logins, 3);
    EXPECT_EQ(TLK_EXEINFO.PcRole, 1);
    EXPECT_EQ(TLK_EXEINFO.CompanyCd, e.CompanyCd);
    ASSERT_NE(DMMAINDB, nullptr);
    EXPECT_FALSE(DMMAINDB->IsForceTerminate());

    // The master copy refuses while the accounting program runs.
    SetAccountingRunningFunc([]() { return true; });
    EXPECT_EQ(st.ExecuteCopyMstpc(2), 3);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].first, QStringLiteral("ＫＷ２を終了させてから起動してください。"));
    EXPECT_EQ(Messages[0].second, 699);
    SetAccountingRunningFunc({});
    // Unset, the check is the accounting program's program mutex itself.
    Messages.clear();
    {
        TNamedMutex accounting(QStringLiteral("Global\\") + QString::fromLatin1(kKw2ProgramName));
        ASSERT_TRUE(accounting.TryAcquire());
        EXPECT_EQ(st.ExecuteCopyMstpc(2), 3);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].first, QStringLiteral("ＫＷ２を終了させてから起動してください。"));
        EXPECT_EQ(Messages[0].second, 699);
    }
    EXPECT_EQ(logins, 3) << "no login while it runs";
    // Otherwise the copy, the connection kept, the silent login.
    EXPECT_EQ(st.ExecuteCopyMstpc(2), 13);
    EXPECT_EQ(logins, 4);
    // A refused login ends it.
    SetSilentLoginFunc({});
    EXPECT_EQ(st.ExecuteCopyMstpc(2), 3);

    SetPeerCompanySelectFunc({});
    SetPeerMasterCopyFunc({});
}

// The peer program converts its company database as the main program
// does, before the silent login: a failing step ends the start without a
// login and with the one message; once the step works the data is
// converted and the login follows.
TEST_F(StartSteps, ThePeerStartConvertsOlderDataBeforeTheLogin)
{
    TQBCompanyEntry e;
    e.Name = QStringLiteral("ピア会社");
    e.DbFolder = FDir.filePath(QStringLiteral("peer"));
    ASSERT_EQ(RegisterNewCompany(e), QString());
    SetPeerCompanySelectFunc([&e](int& code) {
        code = e.CompanyCd;
        return QBSTINFO_OK;
    });
    SetPeerMasterCopyFunc([](int) { return true; });
    int logins = 0;
    SetSilentLoginFunc([&logins]() {
        ++logins;
        return QBSTINFO_OK;
    });
    QStringList errors, infos;
    SetQBErrorBoxFunc([&errors](const QString& m) { errors << m; });
    SetMessageDialogHook([&infos](const TQBMessageRequest& r) {
        infos << r.Text;
        return dmrOk;
    });
    TSchemaStepList steps = LoadSchemaSteps();
    steps.push_back({QStringLiteral("t63_peer.sql"),
                     QStringLiteral("ALTER TABLE QB_CTRLINFO ADD T63_PEER INTEGER DEFAULT 1 NOT NULL;\n"
                                    "INSERT INTO QB_NO_SUCH_TABLE (X) VALUES (1);\n"),
                     {}});
    SetSchemaSteps(steps);

    TDMQBSTINFO st;
    EXPECT_EQ(st.ExecuteQBPC(2), 3);
    EXPECT_EQ(logins, 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("t63_peer.sql"))) << errors.front().toStdString();
    delete DMMAINDB;
    DMMAINDB = nullptr;

    steps.back().Script = QStringLiteral("ALTER TABLE QB_CTRLINFO ADD T63_PEER INTEGER DEFAULT 1 NOT NULL;\n");
    SetSchemaSteps(steps);
    EXPECT_EQ(st.ExecuteQBPC(2), 13);
    // the company on this PC is logged in before its master copy and after
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(infos.size(), 1);
    ASSERT_NE(DMMAINDB, nullptr);
    EXPECT_EQ(SchemaVersionOf(DMMAINDB->dtbMain), QB_SCHEMA_VERSION + 1);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("T63_PEER")), 1);

    SetSchemaSteps({});
    SetQBErrorBoxFunc(nullptr);
    SetMessageDialogHook(nullptr);
    SetPeerCompanySelectFunc({});
    SetPeerMasterCopyFunc({});
}

TEST_F(StartSteps, TheAccountingProductsStartRunsItsModeAfterTheRestore)
{
    const TQBCompanyEntry e = Register(4, QStringLiteral("会社"));
    SetCompanyIniFolder(e.DbFolder);
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    TLK_EXEINFO.ExecParams[4] = QStringLiteral("004");
    QList<int> deleted;
    SetPeerCompanyDeleteFunc([&](int code) { deleted << code; });
    // Mode 99 only copies the latest masters, with no question: the peer
    // start's way (send first, the exchange question) is not taken.
    QList<int> copies;
    SetPeerAccountingCopyFunc([&](int code) { copies << code; });
    int peerStarts = 0;
    SetPeerMasterCopyFunc([&](int) {
        ++peerStarts;
        return false;
    });
    TDMQBSTINFO st;
    EXPECT_EQ(st.ExecuteFromKw(QStringLiteral("98")), 13);
    EXPECT_EQ(deleted, QList<int>{4});
    EXPECT_EQ(RestoreCalls, 1);
    EXPECT_EQ(st.ExecuteFromKw(QStringLiteral("99")), 13);
    EXPECT_EQ(copies, QList<int>{4});
    EXPECT_EQ(peerStarts, 0);
    EXPECT_EQ(st.ExecuteFromKw(QStringLiteral("12")), 3);
    // A refused restore ends it before the mode runs.
    SetAutoRestoreFunc([]() { return false; });
    EXPECT_EQ(st.ExecuteFromKw(QStringLiteral("99")), 3);
    EXPECT_EQ(copies, QList<int>{4});
    SetPeerCompanyDeleteFunc({});
    SetPeerAccountingCopyFunc({});
    SetPeerMasterCopyFunc({});
}

// Edition 4 keeps no settings file per company folder but lock rows on the
// shared database: the exit steps remove this PC's rows there.
class StartStepsServerExit : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
    }
    void TearDown() override
    {
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        CoreDbFixture::TearDown();
    }
    int LockRows()
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU")).toInt();
    }
};

TEST_F(StartStepsServerExit, ThisSessionsLockRowsGoInTheServerEditionOnly)
{
    // This workstation's row, and one of the same user's second workstation
    // on this computer, which keeps it.
    TLoginSession twin(*Conn(), QStringLiteral("USER1"), QStringLiteral("PC01"));
    for (TFDConnection* c : {Conn(), &twin.Conn()})
        c->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKMENU (COMPUTER_NM, USER_ID, MENU_ID) VALUES (:C, :U, :M)"),
                   {QStringLiteral("PC01"), QStringLiteral("USER1"), QStringLiteral("A2_1")});
    ASSERT_EQ(LockRows(), 2);
    const int edition = TLK_EXEINFO.Edition;
    TDMQBSTINFO st;
    TLK_EXEINFO.Edition = 2;
    st.ExecuteS2();
    EXPECT_EQ(LockRows(), 2);
    TLK_EXEINFO.Edition = 4;
    st.ExecuteS2();
    EXPECT_EQ(LockRows(), 1);
    TLK_EXEINFO.Edition = edition;
}
