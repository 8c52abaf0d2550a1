// The conversion entry points: the steps and the data version row, the
// index statistics on a real company database, the migration of an older
// peer file without its converter, and the notice before a conversion.
#include "support/CoreDbFixture.h"
#include "core/QBConvert.h"
#include "core/TDMCONVBRCommon.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "controls/ssButtons.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <gtest/gtest.h>

// ---- steps and version ------------------------------------------------------------

class QBConvertDb : public CoreDbFixture {
protected:
    int DataVersion()
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT QB2VERSION FROM QB_CTRLINFO WHERE REC_NO = 1")).toInt();
    }
    // Lowers or raises just the version number; the tables and rows stay those of the current
    // database.
    void SetDataVersion(int Version)
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET QB2VERSION = :V"), {Version});
    }
};

TEST_F(QBConvertDb, ACurrentDatabaseRunsNothing)
{
    TDMCONVBRCommon conv;
    QProgressBar bar;
    bar.setRange(0, 300);
    bar.setValue(0);
    conv.FpgaWait = &bar;
    EXPECT_EQ(conv.ConnectionName(), QStringLiteral("DB_QB2"));
    EXPECT_EQ(conv.CurrentDataVersion(), QB2_DATA_VERSION) << "a new company is made at the current version";
    EXPECT_FALSE(conv.Execute(conv.CurrentDataVersion()));
    EXPECT_FALSE(conv.Execute(QB2_DATA_VERSION + 100)) << "newer data is not converted back";
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(DataVersion(), QB2_DATA_VERSION);
    // Called by itself on current data, the closing step leaves the version as it is.
    conv.Convert201610Final();
    EXPECT_EQ(DataVersion(), QB2_DATA_VERSION);
}

TEST_F(QBConvertDb, OlderDataIsRaisedToTheCurrentVersionWithItsProgress)
{
    // Each step that runs moves the bar by 100, and a step runs when its version lies above the
    // old one. From 20151000 one step is left (100), from 20150600 two (200), and from 20141000 or
    // 0 all three (300).
    const struct {
        int Old;
        int Progress;
    } cases[] = {{20150600, 200}, {20151000, 100}, {20141000, 300}, {0, 300}};
    for (const auto& c : cases) {
        SetDataVersion(c.Old);
        TDMCONVBRCommon conv;
        QProgressBar bar;
        bar.setRange(0, 300);
        bar.setValue(0);
        conv.FpgaWait = &bar;
        EXPECT_TRUE(conv.Execute(conv.CurrentDataVersion())) << c.Old;
        EXPECT_EQ(DataVersion(), QB2_DATA_VERSION) << c.Old;
        EXPECT_EQ(bar.value(), c.Progress) << c.Old;
        // A transaction left open by a step would take in the next round's SetDataVersion.
        EXPECT_FALSE(Conn()->InTransaction());
    }
}

// The 2015-06 data step waits while a restore runs and is never run in the
// electronic-books edition; the other steps and the version row go on.
TEST_F(QBConvertDb, TheDataStepOfOlderDataWaitsForTheEndOfARestore)
{
    // Data at 20141000 has three steps ahead of it, so 300 means that all ran and 200 that the
    // 2015-06 step was left out. Either condition is enough to leave it out, and both together
    // still cost only that one step.
    const struct {
        bool Restoring;
        int EBook;
        int Progress;
    } cases[] = {{true, 0, 200}, {false, 0, 300}, {false, 1, 200}, {true, 1, 200}};
    for (const auto& c : cases) {
        SetDataVersion(20141000);
        TLK_EXEINFO.EBookEdition = c.EBook;
        // The guard's lifetime is the restore: making it takes ConvertAllowed to 0 and destroying
        // it gives back 1. The pointer lets a round do without one, and lets the round end it
        // early to check the value afterwards.
        std::unique_ptr<TQBRestoreRunning> restoring;
        if (c.Restoring)
            restoring = std::make_unique<TQBRestoreRunning>();
        EXPECT_EQ(TLK_EXEINFO.ConvertAllowed, c.Restoring ? 0 : 1);
        TDMCONVBRCommon conv;
        QProgressBar bar;
        bar.setRange(0, 300);
        bar.setValue(0);
        conv.FpgaWait = &bar;
        EXPECT_TRUE(conv.Execute(conv.CurrentDataVersion())) << c.Restoring << c.EBook;
        EXPECT_EQ(DataVersion(), QB2_DATA_VERSION) << c.Restoring << c.EBook;
        EXPECT_EQ(bar.value(), c.Progress) << c.Restoring << c.EBook;
        restoring.reset();
        EXPECT_EQ(TLK_EXEINFO.ConvertAllowed, 1);
        // The edition is program-wide state, so it is put back before the data is converted again
        // below and before other tests run.
        TLK_EXEINFO.EBookEdition = 0;
    }
    // After the restore the same data gets the step.
    SetDataVersion(20141000);
    {
        TQBRestoreRunning restoring;
        // Finish gives the permission back while the guard is still alive, so the conversion below
        // runs all three steps before the destructor is reached.
        restoring.Finish();
        TDMCONVBRCommon conv;
        QProgressBar bar;
        bar.setRange(0, 300);
        bar.setValue(0);
        conv.FpgaWait = &bar;
        EXPECT_TRUE(conv.Execute(conv.CurrentDataVersion()));
        EXPECT_EQ(bar.value(), 300);
    }
    // A restore that fails gives the step back as well.
    try {
        // Finish is never called here; the guard's destructor, run as the exception unwinds, has
        // to restore the permission.
        TQBRestoreRunning restoring;
        throw Exception(QStringLiteral("restore failed"));
    } catch (const Exception&) {
    }
    EXPECT_EQ(TLK_EXEINFO.ConvertAllowed, 1);
}

TEST(QBConvertSteps, AStepAppliesBetweenTheOldAndTheNewVersion)
{
    // The rule is Old < Step <= New. From 20150600 to 20161000, step 20161000 applies because the
    // upper end counts, while step 20150600 does not because the data already has it. Step
    // 20161000 is also left out when the target is only 20151000.
    const struct {
        int Old, Step, New;
        bool Applies;
    } cases[] = {
        {20150600, 20151000, 20161000, true},  {20150600, 20161000, 20161000, true},
        {20150600, 20150600, 20161000, false}, {20141000, 20150600, 20161000, true},
        {20161000, 20161000, 20161000, false}, {20141000, 20161000, 20151000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDMCONVBRCommon::StepApplies(c.Old, c.Step, c.New), c.Applies) << c.Old << " " << c.Step << " " << c.New;
}

TEST_F(QBConvertDb, APeerConversionWithoutItsDatabaseFailsAndChangesNothing)
{
    // Set below the current version on purpose: a step that strayed to the company's connection
    // would show up at the end as a changed number.
    SetDataVersion(20150600);
    TDMCONVBRCommon conv;
    // Turns the converter from DB_QB2 to DB_QBSUB, the connection that has no database behind it
    // in this test.
    conv.SetIsFromCONVBRPC(true);
    conv.FConvertYMD = 0;
    conv.FConvertHMSs = 0;
    EXPECT_EQ(conv.ConnectionName(), QStringLiteral("DB_QBSUB"));
    EXPECT_THROW(conv.Execute(20150600), Exception) << "a step without its database is no done step";
    EXPECT_THROW(conv.Convert201506(), Exception);
    // Unlike the data steps, the closing step lets a missing peer database pass without an
    // exception.
    EXPECT_NO_THROW(conv.Convert201610Final());
    EXPECT_EQ(DataVersion(), 20150600) << "the company database was not touched";
}

// ---- index statistics ---------------------------------------------------------------

TEST_F(QBConvertDb, AllIndexRecomputeRefreshesEveryIndexStatistic)
{
    Conn()->ExecSQL(QStringLiteral("CREATE TABLE MRLT_STAT (ID INTEGER NOT NULL, V INTEGER)"));
    Conn()->ExecSQL(QStringLiteral("CREATE INDEX MRLT_STAT_V ON MRLT_STAT (V)"));
    // A name that only works quoted.
    Conn()->ExecSQL(QStringLiteral("CREATE INDEX \"mrlt stat id\" ON MRLT_STAT (ID)"));
    // V takes the four values 0 to 3, five rows each, and ID takes 20 different ones. Firebird
    // keeps one divided by the number of distinct keys as an index's statistic, hence the 1/4 and
    // 1/20 expected below.
    for (int i = 1; i <= 20; ++i)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO MRLT_STAT (ID, V) VALUES (:I, :V)"), {i, i % 4});
    // The name is compared as stored: Firebird folds unquoted names to upper case and keeps quoted
    // ones as written, so the two indexes are asked for in different spellings.
    const auto stat = [&](const QString& Index) {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"), {Index})
            .toDouble();
    };
    // Indexes made on an empty table keep their empty statistics until
    // recomputed.
    ASSERT_EQ(stat(QStringLiteral("MRLT_STAT_V")), 0.0);

    TDMQBOPTABLE op;
    EXPECT_TRUE(op.AllIndexRecompute());
    EXPECT_NEAR(stat(QStringLiteral("MRLT_STAT_V")), 1.0 / 4, 1e-6);
    EXPECT_NEAR(stat(QStringLiteral("mrlt stat id")), 1.0 / 20, 1e-6);

    // The operation was handed no connection and works on the company's, so closing that one is
    // enough to make it answer false instead of throwing.
    Conn()->Close();
    EXPECT_FALSE(op.AllIndexRecompute()) << "no database, nothing done";
}

// ---- older peer file ----------------------------------------------------------------

class QBConvertD5 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetCompanyIniFolder(FDir.path());
        // Answers each message with OK and keeps its text, so a failing migration does not wait
        // for a user and its wording can be compared.
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            FMessages << r.Text;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        // These settings outlive the fixture, and the message hook holds a pointer to it. Left in
        // place, the hook would write into a destroyed object at the next message.
        SetMessageDialogHook({});
        SetQBConvD5RunFunc({});
        SetCompanyIniFolder(QString());
    }
    void Touch(const QString& Name)
    {
        QFile f(FDir.filePath(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir FDir;
    QStringList FMessages;
};

TEST_F(QBConvertD5, ACurrentFileNeedsNothing)
{
    // The old .WIB file lies beside the new .WFB one; the new file decides, so the old one alone
    // must not start the converter.
    Touch(QStringLiteral("QBPC0001.WFB"));
    Touch(QStringLiteral("QBPC0001.WIB"));
    bool ran = false;
    SetQBConvD5RunFunc([&](const QString&, const QString&) { return ran = true; });
    EXPECT_EQ(TFMQBMCCONVD5ForFB::Execute(nullptr, QStringLiteral("QBPC0001")), 0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(QBConvertD5, WithoutAnyFileOrConverterTheMigrationFailsWithItsMessage)
{
    EXPECT_EQ(TFMQBMCCONVD5ForFB::Execute(nullptr, QStringLiteral("QBPC0002")), QBCONVD5_NO_DATA_FILE);
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("データファイルが見つかりません。")});

    FMessages.clear();
    // With the old file present the failure moves one stage on, from no data found to a failed
    // run, so both the code and the message change.
    Touch(QStringLiteral("QBPC0002.WIB"));
    EXPECT_EQ(TFMQBMCCONVD5ForFB::Execute(nullptr, QStringLiteral("QBPC0002")), QBCONVD5_FAILED)
        << "the converter is not installed";
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("移行処理に失敗しました。")});

    // A converter that claims success but leaves no new file failed too.
    FMessages.clear();
    SetQBConvD5RunFunc([](const QString&, const QString&) { return true; });
    EXPECT_EQ(TFMQBMCCONVD5ForFB::Execute(nullptr, QStringLiteral("QBPC0002")), QBCONVD5_FAILED);
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("移行処理に失敗しました。")});
}

TEST_F(QBConvertD5, AConverterThatWritesTheNewFileSucceeds)
{
    Touch(QStringLiteral("QBPC0003.WIB"));
    QString from, to;
    // The copy creates the .WFB file that success is judged by, and the captured paths show which
    // folder both names were resolved in.
    SetQBConvD5RunFunc([&](const QString& Wib, const QString& Wfb) {
        from = Wib;
        to = Wfb;
        return QFile::copy(Wib, Wfb);
    });
    // Only the set's name counts: a folder in it does not lead elsewhere.
    EXPECT_EQ(TFMQBMCCONVD5ForFB::Execute(nullptr, QStringLiteral("../x/QBPC0003")), 0);
    EXPECT_EQ(from, FDir.filePath(QStringLiteral("QBPC0003.WIB")));
    EXPECT_EQ(to, FDir.filePath(QStringLiteral("QBPC0003.WFB")));
    EXPECT_TRUE(FMessages.isEmpty());
}

// ---- the notice before a conversion ----------------------------------------------

class QBConvertMsg : public WidgetFixture {
protected:
    void TearDown() override
    {
        // A test's backup function captures local variables by reference, so it must not stay set
        // once the test body has ended.
        SetQBConvMsgBackupFunc({});
        WidgetFixture::TearDown();
    }
    // Execute returns only when the notice closes, so the clicks are queued beforehand: the zero
    // timer fires in the dialog's own event loop and then runs Act. Act has to end by closing the
    // notice, or Run never returns. The captures by reference hold because Execute is still
    // running when the timer fires.
    static Word Run(TFMQBCONVMSG& Dlg, const QString& Version, const std::function<void()>& Act)
    {
        QTimer::singleShot(0, &Dlg, [&] {
            Process();
            Act();
        });
        return Dlg.Execute(Version);
    }
};

TEST_F(QBConvertMsg, TheNoticeShowsTheVersionAndAnswersTheChoice)
{
    TFMQBCONVMSG dlg;
    EXPECT_EQ(dlg.Caption(), QStringLiteral("マスタの移行処理"));
    QString first;
    EXPECT_EQ(Run(dlg, QStringLiteral("2016年10月版"),
                  [&] {
                      // Read while the notice is open, after Execute has put the version into the
                      // line.
                      first = dlg.lblMS1->Caption();
                      dlg.btnGo->Click();
                  }),
              13);
    EXPECT_EQ(first, QStringLiteral("[2016年10月版]へのデータ移行処理を開始します。"));

    TFMQBCONVMSG dlg2;
    // Cancelling answers 3 where going on answered 13, whatever version text is shown.
    EXPECT_EQ(Run(dlg2, QStringLiteral("x"), [&] { dlg2.btnCL->Click(); }), 3);
}

// The notice's panel is in the window colour and holds an icon left of
// its lines.
TEST_F(QBConvertMsg, TheNoticePanelHoldsAnIcon)
{
    TFMQBCONVMSG dlg;
    ASSERT_NE(dlg.imgIcon, nullptr);
    EXPECT_EQ(dlg.imgIcon->parentWidget(), dlg.pnlMsg);
    EXPECT_FALSE(dlg.imgIcon->pixmap().isNull());
    EXPECT_LE(dlg.imgIcon->x() + dlg.imgIcon->width(), dlg.lblMS1->x());
    // Compared with the palette's Base instead of a fixed colour, so the check holds under another
    // colour scheme.
    EXPECT_EQ(dlg.pnlMsg->palette().color(QPalette::Window), dlg.pnlMsg->palette().color(QPalette::Base));
}

TEST_F(QBConvertMsg, OnlyAFinishedBackupLetsTheConversionGoOn)
{
    QStringList modes;
    // Captured by reference, so a single showing of the notice can meet a cancelled (3), a failed
    // (0) and a finished (13) backup in turn.
    int answer = 3;
    SetQBConvMsgBackupFunc([&](TComponent*, const QString& Mode) {
        modes << Mode;
        return answer;
    });
    TFMQBCONVMSG dlg;
    bool openAfterCancel = false, openAfterFailure = false;
    EXPECT_EQ(Run(dlg, QStringLiteral("v"),
                  [&] {
                      dlg.btnBK->Click();
                      Process();
                      openAfterCancel = dlg.isVisible();
                      // A failed backup closed by its window's own close (0)
                      // keeps the notice open too: the data was not saved.
                      answer = 0;
                      dlg.btnBK->Click();
                      Process();
                      openAfterFailure = dlg.isVisible();
                      answer = 13;
                      // No other button is pressed after this: the finished backup itself closes
                      // the notice, with the same 13 that btnGo gives.
                      dlg.btnBK->Click();
                  }),
              13);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(modes, (QStringList{QStringLiteral("BACKUP"), QStringLiteral("BACKUP"), QStringLiteral("BACKUP")}));
}

TEST_F(QBConvertMsg, WithoutTheBackupScreenTheBackupCountsAsCancelled)
{
    TFMQBCONVMSG dlg;
    EXPECT_EQ(Run(dlg, QStringLiteral("v"),
                  [&] {
                      // No backup function is set in this test. If the click counted as a finished
                      // backup, the notice would close with 13; instead it stays open and the 3
                      // comes from btnCL.
                      dlg.btnBK->Click();
                      Process();
                      EXPECT_TRUE(dlg.isVisible());
                      dlg.btnCL->Click();
                  }),
              3);
}
