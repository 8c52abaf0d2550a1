// Two workstations post credit sales to one customer on the server at the
// same time, each a process of its own (this test program started again in
// its poster role). Nothing is lost, the second is asked while the first
// holds the serialising row, and a poster killed inside a store leaves no
// part of that store behind.
#include "../../bench/PostingCase.h"
#include "ServerFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBRNSLIP.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <memory>

namespace {

void PosterAppend(const QString& Path, const QString& Text)
{
    QFile f(Path);
    if (f.open(QIODevice::Append))
        f.write(Text.toUtf8() + '\n');
}

QString PosterRead(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The poster role: only run when the test below starts this program with
// the poster's environment. It posts QB_POSTER_COUNT slips as workstation
// QB_POSTER_PC; inside store QB_POSTER_PAUSE_AT (after its rows are
// written, before the commit) it tells so in <signal>.paused and sleeps
// QB_POSTER_PAUSE_MS, or less once the file QB_POSTER_HOLD_UNTIL (if set)
// exists. Every question it is asked goes to <signal>.question
// and is answered Yes (No after a thousand, so that a question asked
// again and again ends the poster instead of holding the test), a lock's
// retry question too; an error box goes to <signal>.error, so a failed
// store is told instead of waiting for a click no one gives, and so does
// any other box that opens (answered Cancel); the number stored goes to
// <signal>.done.
TEST(ServerPoster, DISABLED_Run)
{
    const QString root = qEnvironmentVariable("QB_POSTER_ROOT");
    if (root.isEmpty())
        GTEST_SKIP() << "only as a poster process of ServerPosting";
    qputenv("QB_USER_ROOT", root.toLocal8Bit());
    const QString signal = qEnvironmentVariable("QB_POSTER_SIGNAL");
    const QString pc = qEnvironmentVariable("QB_POSTER_PC");
    const int count = qEnvironmentVariableIntValue("QB_POSTER_COUNT");
    const int pauseAt = qEnvironmentVariableIntValue("QB_POSTER_PAUSE_AT");
    const int pauseMs = qEnvironmentVariableIntValue("QB_POSTER_PAUSE_MS");
    const QString holdUntil = qEnvironmentVariable("QB_POSTER_HOLD_UNTIL");

    TLK_EXEINFO.Edition = 4;
    TLK_EXEINFO.SetComputerName(pc);
    TLK_EXEINFO.UserID = QStringLiteral("USER_") + pc;
    TLK_EXEINFO.WorkYmd = 20240415;
    TFDConnection conn;
    conn.SetConnectionName(QStringLiteral("DB_QB2"));
    conn.Params->SetServer(qEnvironmentVariable("QB_POSTER_SERVER"));
    conn.Params->SetDatabase(qEnvironmentVariable("QB_POSTER_DB"));
    conn.Params->SetLockTimeout(2);
    conn.Open();
    DM_MOSINFO = new TDM_MOSINFO(nullptr);
    DM_MOSINFO->Refresh();
    DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
    DM_CTRLINFO->Refresh();
    auto master = std::make_unique<TDMQB_MASTER>(nullptr);
    DMQB_MASTER = master.get();
    auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
    model->FIsNeedLog = true;

    int asked = 0;
    const TQBMessageDialogHook oldHook = SetMessageDialogHook([&signal, &asked](const TQBMessageRequest& r) {
        PosterAppend(signal + QStringLiteral(".question"), r.Text);
        return ++asked > 1000 ? dmrNo : dmrYes;
    });
    SetLockMessageFunc([&signal, &asked](TLockMessageKind, const QString& Msg) {
        PosterAppend(signal + QStringLiteral(".question"), Msg);
        return ++asked <= 1000;
    });
    const TQBErrorBoxFunc oldErrorBox = SetQBErrorBoxFunc(
        [&signal](const QString& Msg) { PosterAppend(signal + QStringLiteral(".error"), Msg); });
    // A box shown modally runs an event loop, where this timer fires.
    QTimer unanswered;
    unanswered.setInterval(200);
    QObject::connect(&unanswered, &QTimer::timeout, [&signal] {
        auto* form = dynamic_cast<TForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        QStringList texts;
        for (const QLabel* l : form->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts << l->text();
        PosterAppend(signal + QStringLiteral(".error"), QStringLiteral("a box nobody answers: ") + texts.join(QStringLiteral(" / ")));
        form->SetModalResult(mrCancel);
    });
    unanswered.start();
    int stores = 0;
    TDMQBRNSLIP::SetSlipLogWriter([&](const QString&, const QString&, int, const QString&, int) {
        if (++stores == pauseAt) {
            PosterAppend(signal + QStringLiteral(".paused"), QStringLiteral("paused"));
            QElapsedTimer held;
            held.start();
            while (held.elapsed() < pauseMs && (holdUntil.isEmpty() || !QFile::exists(holdUntil)))
                QThread::msleep(50);
        }
    });
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        PostingCase_Slip(model.get());
        TDMQBRNSLIP F;
        if (F.ExecuteRN(model.get()))
            ++stored;
    }
    PosterAppend(signal + QStringLiteral(".done"), QString::number(stored));
    unanswered.stop();
    TDMQBRNSLIP::SetSlipLogWriter(nullptr);
    SetLockMessageFunc(nullptr);
    SetQBErrorBoxFunc(oldErrorBox);
    SetMessageDialogHook(oldHook);
    model.reset();
    DMQB_MASTER = nullptr;
    master.reset();
    delete DM_CTRLINFO;
    DM_CTRLINFO = nullptr;
    delete DM_MOSINFO;
    DM_MOSINFO = nullptr;
    EXPECT_EQ(stored, count);
}

class ServerPosting : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateCompanyDb();
        C = Connect();
        C->StartTransaction();
        MakeMosInfoRows(C, 3, 0, 202404);
        PostingCase_Fill(*C);
        C->Commit();
    }
    void TearDown() override
    {
        for (auto& p : FPosters)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        FPosters.clear();
        ServerFixture::TearDown();
    }

    // Starts a poster process; Signal names its files.
    QProcess* StartPoster(const QString& Pc, int Count, int PauseAt, int PauseMs, QString& Signal,
                          const QString& HoldUntil = QString())
    {
        Signal = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT")) + QStringLiteral("/poster_") + Pc;
        for (const char* s : {".paused", ".question", ".done", ".error", ".out"})
            QFile::remove(Signal + QLatin1String(s));
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QB_POSTER_ROOT"), QString::fromLocal8Bit(qgetenv("QB_USER_ROOT")));
        env.insert(QStringLiteral("QB_POSTER_SIGNAL"), Signal);
        env.insert(QStringLiteral("QB_POSTER_PC"), Pc);
        env.insert(QStringLiteral("QB_POSTER_SERVER"), Srv().Server);
        env.insert(QStringLiteral("QB_POSTER_DB"), FDatabase);
        env.insert(QStringLiteral("QB_POSTER_COUNT"), QString::number(Count));
        env.insert(QStringLiteral("QB_POSTER_PAUSE_AT"), QString::number(PauseAt));
        env.insert(QStringLiteral("QB_POSTER_PAUSE_MS"), QString::number(PauseMs));
        env.insert(QStringLiteral("QB_POSTER_HOLD_UNTIL"), HoldUntil);
        p->setProcessEnvironment(env);
        // Into a file: a pipe nobody reads while the test waits for the
        // other poster would stop this one once it is full.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardOutputFile(Signal + QStringLiteral(".out"));
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=ServerPoster.DISABLED_Run")});
        FPosters.push_back(std::move(p));
        return FPosters.back().get();
    }
    static bool WaitForFile(const QString& Path, int Ms)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(Path) && t.elapsed() < Ms)
            QThread::msleep(50);
        return QFile::exists(Path);
    }
    // What a poster told: its errors, how many questions, the end of its
    // output.
    static std::string PosterReport(const QString& Signal)
    {
        const QString questions = PosterRead(Signal + QStringLiteral(".question"));
        return (Signal + QStringLiteral(": errors [") + PosterRead(Signal + QStringLiteral(".error"))
                + QStringLiteral("], questions %1, first [").arg(questions.count(QLatin1Char('\n')))
                + questions.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("], output [")
                + PosterRead(Signal + QStringLiteral(".out")).right(4000) + QStringLiteral("]"))
            .toStdString();
    }
    static void ExpectFinished(QProcess* P, const QString& Signal, int Ms)
    {
        ASSERT_TRUE(P->waitForFinished(Ms)) << "a poster did not end: " << PosterReport(Signal);
        EXPECT_EQ(P->exitStatus(), QProcess::NormalExit) << PosterReport(Signal);
        EXPECT_EQ(P->exitCode(), 0) << PosterReport(Signal);
        EXPECT_TRUE(PosterRead(Signal + QStringLiteral(".error")).isEmpty()) << PosterReport(Signal);
    }
    qint64 Scalar(const QString& Sql) { return C->ExecSQLScalar(Sql).toLongLong(); }

    // Every stored slip is whole (head, its ten lines) and the customer's
    // balance and every goods' stock are the sums of the stored slips.
    void ExpectWholeSlips(int Slips)
    {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE CSTM_CD = 10")), Slips);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI")), qint64(Slips) * kPostingCaseLines);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI M WHERE NOT EXISTS (SELECT 1 FROM QB_URDENPYO "
                                        "D WHERE D.DENPYO_ID = M.DENPYO_ID)")),
                  0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT URK_TOU_ZAN FROM QB_TOKUAMNT WHERE CSTM_CD = 10 AND PROC_YM = 202404")),
                  qint64(Slips) * 11000);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(SUM(KW_TRD_GAK) AS BIGINT) FROM QB_URDENPYO WHERE CSTM_CD = 10")),
                  qint64(Slips) * 11000);
        for (int g = 1; g <= kPostingCaseLines; ++g) {
            const QString where = QStringLiteral(" WHERE GOODS_SEQ = %1 AND PROC_YM = 202404").arg(g);
            const qint64 sold = Scalar(QStringLiteral("SELECT UR_SOU_SU FROM QB_SOKOAMNT") + where);
            const qint64 stock = Scalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT") + where);
            const qint64 lines = Scalar(QStringLiteral("SELECT CAST(SUM(TRD_SU) AS BIGINT) FROM QB_URMEISAI WHERE GOODS_SEQ = %1").arg(g));
            // Quantities are kept with four decimals: 2 a line.
            EXPECT_EQ(lines, qint64(Slips) * 20000) << "goods " << g;
            EXPECT_EQ(sold, lines) << "goods " << g;
            EXPECT_EQ(stock, -sold) << "goods " << g;
        }
        // The stores' partner rows are free, their due-date rows gone.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE MENU_ID <> ''")), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE")), 0);
    }

    TFDConnection* C = nullptr;
    std::vector<std::unique_ptr<QProcess>> FPosters;
};

TEST_F(ServerPosting, TwoWorkstationsPostToOneCustomerAndNothingIsLost)
{
    constexpr int kEach = 200;
    QString first, second;
    // The first holds the serialising row in its fifth store until the
    // second, past its lock timeout (2 s), has been asked (however slowly a
    // busy machine starts the second).
    const QString secondSignal = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT")) + QStringLiteral("/poster_PC02");
    // The waits together stay inside the test's time limit, so that a
    // poster that hangs is reported with what it told.
    QProcess* a = StartPoster(QStringLiteral("PC01"), kEach, 5, 180000, first, secondSignal + QStringLiteral(".question"));
    ASSERT_TRUE(WaitForFile(first + QStringLiteral(".paused"), 120000)) << PosterReport(first);
    QProcess* b = StartPoster(QStringLiteral("PC02"), kEach, 0, 0, second);
    ExpectFinished(a, first, 280000);
    ExpectFinished(b, second, 280000);
    EXPECT_EQ(PosterRead(first + QStringLiteral(".done")).trimmed(), QString::number(kEach));
    EXPECT_EQ(PosterRead(second + QStringLiteral(".done")).trimmed(), QString::number(kEach));
    const QString asked = PosterRead(second + QStringLiteral(".question"));
    EXPECT_TRUE(asked.contains(QStringLiteral("他のユーザが伝票を登録中です。再試行しますか？"))) << asked.toStdString();
    ExpectWholeSlips(2 * kEach);
}

TEST_F(ServerPosting, APosterKilledInsideAStoreLeavesNoPartOfIt)
{
    QString first, second;
    QProcess* a = StartPoster(QStringLiteral("PC01"), 200, 3, 600000, first);
    ASSERT_TRUE(WaitForFile(first + QStringLiteral(".paused"), 120000)) << PosterReport(first);
    // Its third store has written its rows and holds the serialising row.
    ::kill(static_cast<pid_t>(a->processId()), SIGKILL);
    ASSERT_TRUE(a->waitForFinished(10000));
    EXPECT_EQ(a->exitStatus(), QProcess::CrashExit);
    // The other workstation stores at once: the server ended the dead
    // workstation's transaction with its connection.
    QProcess* b = StartPoster(QStringLiteral("PC02"), 5, 0, 0, second);
    ExpectFinished(b, second, 120000);
    EXPECT_EQ(PosterRead(second + QStringLiteral(".done")).trimmed(), QStringLiteral("5"));
    EXPECT_TRUE(PosterRead(second + QStringLiteral(".question")).isEmpty());
    ExpectWholeSlips(2 + 5);
}
