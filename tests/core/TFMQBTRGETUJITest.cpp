// The monthly update on a company database: the trade-history slots and
// the month rows move on one month in one transaction; refusals and
// failures leave the company as it was.
#include "support/CoreDbFixture.h"
#include "support/LoginSession.h"

#include "core/TDMQBSTINFO.h"
#include "core/TDM_MOSINFO.h"
#include "core/TFMQBTRGETUJI.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/NamedObjects.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace {

// First day of month 61 of the fixture: the month to close is over.
constexpr int kGetujiTestWorkYmd = 20240501;

// Prepares a company whose month index 60 is April 2024, fills the trade slots and replaces steps
// of the update by hooks that record their call or answer from a flag. A test changes a flag or
// FInTransaction, runs Execute and compares the tables, the months held in memory and the recorded
// calls. Some tests call TearDown and SetUp themselves to get a new company for each case, so
// SetUp has to clear what was recorded before.
class MonthlyUpdate : public CoreDbFixture {
protected:
    struct Told {
        TGetujiMsgKind Kind;
        QString Msg;
        int Code;
    };
    std::vector<Told> FTold;
    // The defaults let an update run through. SetUp does not set these flags again, so a test that
    // loops over cases has to put them back itself.
    bool FAnswerYes = true;
    bool FInvoicesOk = true;
    bool FBackupOk = true;
    bool FEndProgram = false;
    QStringList FLogNotes;
    std::vector<std::pair<int, int>> FMtrireki;
    QStringList FStamps;
    std::function<void()> FInTransaction; // runs inside the operation-log hook

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it is asked for here
        // before the connection is used.
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.WorkYmd = kGetujiTestWorkYmd;
        FTold.clear();
        FLogNotes.clear();
        FMtrireki.clear();
        FStamps.clear();
        TGetujiHooks h;
        h.Message = [this](TGetujiMsgKind Kind, const QString& Msg, int Code) {
            FTold.push_back({Kind, Msg, Code});
            // Only a question is answered from the flag; for the other kinds the answer is true.
            return Kind == TGetujiMsgKind::Question ? FAnswerYes : true;
        };
        h.CheckInvoices = [this](int) { return FInvoicesOk; };
        h.Backup = [this] { return FBackupOk; };
        h.MakeMtrireki = [this](TFDConnection*, int St, int Ed) { FMtrireki.emplace_back(St, Ed); };
        h.WriteOperationLog = [this](const QString& Note) {
            FLogNotes << Note;
            if (FInTransaction)
                FInTransaction();
        };
        h.AfterUpdate = [this](const QString& Stamp) { FStamps << Stamp; };
        h.AskEndProgram = [this] { return FEndProgram; };
        SetGetujiHooks(std::move(h));

        // (customer side, partner, goods, total count, total amount, slots
        // 1..12 amount = base + slot, count = slot).
        for (const auto& [toku, cstm, goods, base] :
             std::vector<std::tuple<int, int, int, int>>{{1, 10, 1, 100}, {1, 10, 2, 1000}, {0, 20, 1, 5000},
                                                        {1, 30, 3, 0}}) {
            // Column names, placeholders and values grow in the same order, since one list
            // supplies the values of the whole statement. Both %1 in a text are replaced by the
            // slot number, so slot 3 gives TRD_GAK3 and TRD_CNT3.
            QString cols, vals;
            QVariantList params{toku, cstm, goods};
            double total = 0;
            int count = 0;
            for (int i = 1; i <= 12; ++i) {
                cols += QStringLiteral(", TRD_GAK%1, TRD_CNT%1").arg(i);
                vals += QStringLiteral(", :G%1, :C%1").arg(i);
                // Slot 3 of base 100 holds 103.25 with the count 3. A quarter is exact in binary,
                // so the sums carry no rounding error. Base 0 gives a row whose slots are zero
                // while its totals are not.
                const double gak = base == 0 ? 0 : base + i + 0.25;
                const int cnt = base == 0 ? 0 : i;
                params << gak << cnt;
                // For base 100 the slots add up to 1281 and their counts to 78, which are stored
                // below as 1288 and 81.
                total += gak;
                count += cnt;
            }
            // The totals also hold trade older than the twelve slots.
            params << total + 7 << count + 3;
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ") + cols +
                                QStringLiteral(", TRD_TTL_GAK, TRD_TTL_CNT) VALUES (:T, :S, :Q") + vals +
                                QStringLiteral(", :TG, :TC)"),
                            params);
        }
    }

    void TearDown() override
    {
        // The hooks refer to this object and its lists, so they are taken out first.
        SetGetujiHooks({});
        CoreDbFixture::TearDown();
    }

    // Turns a result into one text per row with the columns joined by '|', so that tables can be
    // compared and expected rows written as literals. The row order comes from the query alone, so
    // a caller that compares several rows needs an ORDER BY.
    QStringList Dump(const QString& Sql)
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(Sql);
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << q.Fields(i)->AsString;
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList Trades() { return Dump(QStringLiteral("SELECT * FROM QB_CSTMTRAD ORDER BY 1, 2, 3")); }
    QStringList Months() { return Dump(QStringLiteral("SELECT * FROM QB_MOSINFO ORDER BY PROC_IDX")); }
    // Holds the trade slots and the months only; the monthly totals tables are not part of it.
    QStringList Snapshot() { return Trades() + Months(); }
    bool WasTold(TGetujiMsgKind Kind) const
    {
        for (const Told& t : FTold)
            if (t.Kind == Kind)
                return true;
        return false;
    }
};

TEST_F(MonthlyUpdate, ClosesMonth60AndShiftsTheTradeSlots)
{
    TFMQBTRGETUJI getuji(nullptr);
    // Execute also answers 1 when the update is refused or fails, so Updated has to tell whether
    // it was carried out.
    EXPECT_EQ(getuji.Execute(), 1);
    ASSERT_TRUE(getuji.Updated());

    // Every partner: totals lose slot 1, slots move down, slot 12 empty.
    for (const auto& [toku, cstm, goods, base] :
         std::vector<std::tuple<int, int, int, int>>{{1, 10, 1, 100}, {1, 10, 2, 1000}, {0, 20, 1, 5000},
                                                    {1, 30, 3, 0}}) {
        SCOPED_TRACE(cstm * 100 + goods);
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT * FROM QB_CSTMTRAD WHERE IS_TOKUISAKI = :T AND CSTM_CD = :C AND "
                                      "GOODS_SEQ = :G"));
        q.ParamByName(QStringLiteral("T"))->AsInteger = toku;
        q.ParamByName(QStringLiteral("C"))->AsInteger = cstm;
        q.ParamByName(QStringLiteral("G"))->AsInteger = goods;
        q.Open();
        ASSERT_FALSE(q.Eof());
        // Starts from the 7 and 3 that SetUp added for older trade, which must survive. For base
        // 100 the amount goes from 1288 to 1186.75, less the 101.25 of slot 1, and the count from
        // 81 to 80.
        double total = 7;
        int count = 3;
        for (int i = 1; i <= 12; ++i) {
            // Slot i now holds what slot i + 1 held: with base 100, slot 1 has 102.25 and slot 11
            // has 112.25, while slot 12 is zero.
            const double gak = i == 12 || base == 0 ? 0 : base + i + 1 + 0.25;
            const int cnt = i == 12 || base == 0 ? 0 : i + 1;
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TRD_GAK%1").arg(i))->AsFloat, gak) << i;
            EXPECT_EQ(q.FieldByName(QStringLiteral("TRD_CNT%1").arg(i))->AsInteger, cnt) << i;
            total += gak;
            count += cnt;
        }
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TRD_TTL_GAK"))->AsFloat, base == 0 ? 7 : total);
        EXPECT_EQ(q.FieldByName(QStringLiteral("TRD_TTL_CNT"))->AsInteger, base == 0 ? 3 : count);
    }

    // The months moved on: May 2024 is now the first open month, April is
    // decided, and a month 84 was added after the old last one.
    ASSERT_EQ(DM_MOSINFO->Count(), 84);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), 202405);
    EXPECT_EQ(DM_MOSINFO->AsInteger(59, QStringLiteral("PROC_YM")), 202404);
    EXPECT_EQ(DM_MOSINFO->AsInteger(59, QStringLiteral("KND_DECISION")), 1);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("KND_DECISION")), 0);
    // The index is a position, not the key of a month. Index 1 was May 2019 before, so the oldest
    // month dropped out as May 2026 came in and the count stayed the same.
    EXPECT_EQ(DM_MOSINFO->AsInteger(1, QStringLiteral("PROC_YM")), 201906);
    EXPECT_EQ(DM_MOSINFO->AsInteger(84, QStringLiteral("PROC_YM")), 202605);
    EXPECT_EQ(DM_MOSINFO->AsInteger(84, QStringLiteral("ST_YMD")), 20260501);
    EXPECT_EQ(DM_MOSINFO->AsInteger(84, QStringLiteral("ED_YMD")), 20260531);
    EXPECT_EQ(DM_MOSINFO->AsInteger(84, QStringLiteral("MOS_CNT")), 2);

    // Hooks: ledger history and log inside, exchange stamp after.
    EXPECT_EQ(FMtrireki, (std::vector<std::pair<int, int>>{{20240401, 20240430}}));
    // The note names the month that was closed, not the one opened: Reiwa 6 is 2024.
    EXPECT_EQ(FLogNotes, QStringList{QStringLiteral("令和6年4月の締切処理")});
    ASSERT_EQ(FStamps.size(), 1);
    EXPECT_EQ(FStamps[0].size(), 14);
    // The AskEndProgram hook records nothing, so the closing message is the last entry.
    EXPECT_EQ(FTold.back().Kind, TGetujiMsgKind::Info);
}

TEST_F(MonthlyUpdate, MonthRowsEqualThoseOfACompanyOpenedAMonthLater)
{
    // (fiscal year-end month, closing day, closing day of the year-end
    // month): after the move the 84 rows are exactly those a company whose
    // first open month is one later would get.
    const std::vector<std::tuple<int, int, int>> cases = {{3, 0, 0}, {3, 20, 20}, {12, 25, 0}, {5, 15, 28}};
    for (const auto& [kessan, close, yearEnd] : cases) {
        SCOPED_TRACE(kessan * 10000 + close * 100 + yearEnd);
        // The second start month makes the move cross from December into January.
        for (int firstYm : {202404, 202412}) {
            SCOPED_TRACE(firstYm);
            MakeMosInfoRows(Conn(), kessan, close, firstYm, yearEnd);
            // MoveProcessingMonths is called on its own here, without Execute, so the transaction
            // around it is the test's to open and commit.
            Conn()->StartTransaction();
            TFMQBTRGETUJI::MoveProcessingMonths(Conn());
            Conn()->Commit();
            // Read now, because the next MakeMosInfoRows replaces these rows with the ones to
            // compare against.
            const QStringList moved = Months();
            // 202412 + 89 = 202501; within a year 1 is enough.
            const int nextYm = firstYm % 100 == 12 ? firstYm + 89 : firstYm + 1;
            MakeMosInfoRows(Conn(), kessan, close, nextYm, yearEnd);
            EXPECT_EQ(moved, Months());
        }
    }
}

TEST_F(MonthlyUpdate, EndingTheProgramAfterwardsAnswers0)
{
    // Ending the program changes only the answer, from 1 to 0; the update itself stays done.
    FEndProgram = true;
    TFMQBTRGETUJI getuji(nullptr);
    EXPECT_EQ(getuji.Execute(), 0);
    EXPECT_TRUE(getuji.Updated());
}

// The month opened (index 62 after the update, July 2024) gets the rows the
// postings add to, carrying the balances, the stock and the last purchase
// prices of June; a row that exists already stays as it is.
TEST_F(MonthlyUpdate, TheOpenedMonthGetsItsTotalsRowsWithTheCarriedBalances)
{
    for (int ym : {202403, 202404, 202405, 202406}) {
        // k is the month number, so the balances differ from month to month and one taken from the
        // wrong month would show: June gives 7000 + 600 + 70 = 7670, May 7570.
        const int k = ym % 100;
        // The 500 belongs to its own month and must not be carried, so the July row is expected
        // with 0 beside the balance.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN, UR_URK_SOU_GAK) VALUES "
                                       "(10, :Y, :Z, 500)"),
                        {ym, 7000 + k * 100 + 70});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM, KAK_TOU_ZAN) VALUES (20, :Y, :Z)"),
                        {ym, 3000 + k});
        // June's stock of 60000 carries over, while the 40000 in UR_SOU_SU stays behind.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) "
                                       "VALUES (1, 999999, :Y, :Q, 40000)"),
                        {ym, 10000 * k});
        // Here the six values after PROC_YM are all carried. With k = 6 the prices are 6000000 and
        // 6600000 and the stock amounts 600 and 660.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, SI_LAST_YMD, KND_SI_LAST_CMTX, "
                                       "SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI, STOCK_GAK_NUKI, STOCK_GAK_KOMI) VALUES "
                                       "(1, :Y, 20240301, 1, :P, :PK, :G, :GK)"),
                        {ym, 1000000 * k, 1100000 * k, 100 * k, 110 * k});
    }
    // Customer 11 has a July row of its own already.
    for (int ym : {202406, 202407})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (11, :Y, :Z)"),
                        {ym, ym == 202406 ? 50 : 99});

    TFMQBTRGETUJI getuji(nullptr);
    EXPECT_EQ(getuji.Execute(), 1);
    ASSERT_TRUE(getuji.Updated());
    // After the move index 60 is May, so 62 is July; before it July was at 63.
    ASSERT_EQ(DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")), 202407);

    // Customer 11 keeps its own 99 instead of June's 50, so an existing row is neither overwritten
    // nor added to.
    EXPECT_EQ(Dump(QStringLiteral("SELECT CSTM_CD, URK_TOU_ZAN, UR_URK_SOU_GAK FROM QB_TOKUAMNT WHERE PROC_YM = 202407 "
                                  "ORDER BY CSTM_CD")),
              (QStringList{QStringLiteral("10|7670|0"), QStringLiteral("11|99|0")}));
    EXPECT_EQ(Dump(QStringLiteral("SELECT CSTM_CD, KAK_TOU_ZAN FROM QB_SIREAMNT WHERE PROC_YM = 202407")),
              QStringList{QStringLiteral("20|3006")});
    EXPECT_EQ(Dump(QStringLiteral("SELECT GOODS_SEQ, SOKO_CD, STOCK_SU, UR_SOU_SU FROM QB_SOKOAMNT WHERE PROC_YM = 202407")),
              QStringList{QStringLiteral("1|999999|60000|0")});
    EXPECT_EQ(Dump(QStringLiteral("SELECT SI_LAST_YMD, KND_SI_LAST_CMTX, SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI, "
                                  "STOCK_GAK_NUKI, STOCK_GAK_KOMI FROM QB_GODSAMNT WHERE PROC_YM = 202407")),
              QStringList{QStringLiteral("20240301|1|6000000|6600000|600|660")});
    // The months before keep their rows.
    EXPECT_EQ(Dump(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUAMNT WHERE CSTM_CD = 10")), QStringList{"5"});
}

// Unset, the progress, the backup and the question whether to end the
// program are the program's own: the progress window while the update
// writes, the backup screen in mode "BACKUP" before the question, and a
// Yes/No question after the closing message.
TEST_F(MonthlyUpdate, UnsetProgressBackupAndEndQuestionAreTheRealSteps)
{
    // SetGetujiHooks hands back the hooks it replaces. The set made by SetUp is taken out that
    // way, changed and put back, so the hooks not named here keep recording.
    TGetujiHooks h = SetGetujiHooks({});
    h.Progress = nullptr;
    h.Backup = nullptr;
    h.AskEndProgram = nullptr;
    bool progressShown = false;
    // This hook runs while the update is still inside its transaction, which makes it the place to
    // look whether the progress window is up.
    h.WriteOperationLog = [&progressShown](const QString&) { progressShown = ProgressMessageWindow() != nullptr; };
    QStringList backupModes;
    size_t toldAtBackup = 0;
    // The recorder takes the place of the backup screen and returns 3, after which the update
    // still goes on. It refers to local variables, so the former function is put back before the
    // test ends.
    const TBackupScreenFunc oldBackup = SetBackupScreenFunc([&](const QString& Mode) {
        backupModes << Mode;
        // The number of messages so far shows the order: 0 means that the backup came before the
        // first question.
        toldAtBackup = FTold.size();
        return 3;
    });
    SetGetujiHooks(std::move(h));
    for (bool endProgram : {false, true}) {
        SCOPED_TRACE(endProgram);
        FTold.clear();
        backupModes.clear();
        progressShown = false;
        // The second run closes May.
        TLK_EXEINFO.WorkYmd = endProgram ? 20240601 : kGetujiTestWorkYmd;
        // The update's own question is answered Yes, the end question so.
        TGetujiHooks cur = SetGetujiHooks({});
        // Set anew in each round because endProgram is captured by value. Two questions arrive
        // here and their text tells them apart: the one containing よろしいですか is agreed to, the other
        // gets this round's answer.
        cur.Message = [this, endProgram](TGetujiMsgKind Kind, const QString& Msg, int Code) {
            FTold.push_back({Kind, Msg, Code});
            if (Kind != TGetujiMsgKind::Question)
                return true;
            return Msg.contains(QStringLiteral("よろしいですか")) ? true : endProgram;
        };
        SetGetujiHooks(std::move(cur));
        TFMQBTRGETUJI getuji(nullptr);
        EXPECT_EQ(getuji.Execute(), endProgram ? 0 : 1);
        EXPECT_TRUE(getuji.Updated());
        EXPECT_TRUE(progressShown) << "the progress window is up while the update writes";
        EXPECT_EQ(ProgressMessageWindow(), nullptr) << "and closed afterwards";
        EXPECT_EQ(backupModes, QStringList{QStringLiteral("BACKUP")});
        EXPECT_EQ(toldAtBackup, 0u) << "the backup comes before the question";
        // The update's question, the closing message and the end question make three. The check
        // also keeps size() - 2 below from wrapping around.
        ASSERT_GE(FTold.size(), 3u);
        EXPECT_EQ(FTold.back().Kind, TGetujiMsgKind::Question);
        EXPECT_EQ(FTold.back().Msg, QStringLiteral("プログラムを終了しますか？"));
        EXPECT_TRUE(FTold[FTold.size() - 2].Msg.endsWith(QStringLiteral("の月次更新処理が終了しました。")));
    }
    SetBackupScreenFunc(oldBackup);
}

TEST_F(MonthlyUpdate, RefusedOrCancelledAnswers1AndChangesNothing)
{
    // One reason to refuse. Arrange runs after a fresh SetUp and just before the first Snapshot;
    // an ErrorCode of 0 leaves the code unchecked.
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        int ErrorCode; // of the last message; -1 = no message at all
    };
    // Declared outside the cases because Arrange only creates them: the mutex or the login has to
    // be held until Execute has returned.
    std::unique_ptr<TNamedMutex> otherProduct;
    std::unique_ptr<TLoginSession> otherWorkstation;
    const std::vector<Case> cases = {
        {"working date before the month start", [this] { TLK_EXEINFO.WorkYmd = 20240430; }, 0},
        {"another user logged in",
         [&] { otherWorkstation = std::make_unique<TLoginSession>(*Conn(), QStringLiteral("USER2"), QStringLiteral("PC02")); },
         -1},
        // Every workstation of a company may log in as the same user.
        {"a second workstation of this user logged in",
         [&] {
             // User and computer name are those of this program, so neither can tell the second
             // login from the first; it must stop the update all the same.
             otherWorkstation = std::make_unique<TLoginSession>(*Conn(), TLK_EXEINFO.UserID, TLK_EXEINFO.ComputerName());
         },
         -1},
        {"another product holds the link mutex",
         [&otherProduct] {
             // The name is taken from TFMQBTRGETUJI itself, so the test does not depend on how it
             // is put together.
             otherProduct = std::make_unique<TNamedMutex>(TFMQBTRGETUJI::LinkMutexName());
             ASSERT_TRUE(otherProduct->TryAcquire());
         },
         772},
        {"unprinted invoices stop it", [this] { FInvoicesOk = false; }, 0},
        {"backup cancelled", [this] { FBackupOk = false; }, 0},
        {"confirmation answered No", [this] { FAnswerYes = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives the case a company of its own, with the working date and the hooks set again. The
        // framework's own TearDown later ends the last one.
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        c.Arrange();
        // Taken after Arrange, so that nothing the case itself prepares counts as a change made by
        // the update.
        const QStringList before = Snapshot();
        TFMQBTRGETUJI getuji(nullptr);
        EXPECT_EQ(getuji.Execute(), 1);
        EXPECT_FALSE(getuji.Updated());
        EXPECT_EQ(Snapshot(), before);
        // The months held in memory are checked apart from the tables, since they could have moved
        // on while the tables did not.
        EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), 202404);
        EXPECT_TRUE(FLogNotes.isEmpty());
        EXPECT_TRUE(FStamps.isEmpty());
        if (c.ErrorCode < 0)
            EXPECT_TRUE(FTold.empty());
        else if (c.ErrorCode > 0) {
            ASSERT_FALSE(FTold.empty());
            EXPECT_EQ(FTold.back().Code, c.ErrorCode);
            EXPECT_TRUE(FTold.back().Msg.contains(QStringLiteral("月次更新できません。")));
        }
        if (std::string(c.Name).find("invoices") != std::string::npos) {
            ASSERT_FALSE(FTold.empty());
            EXPECT_EQ(FTold.back().Msg, QStringLiteral("月次更新処理を中断しました。"));
        }
        // Released before the next round's TearDown, as the session was built on Conn(). The flags
        // go back to true because SetUp leaves them alone.
        otherProduct.reset();
        otherWorkstation.reset();
        FInvoicesOk = FBackupOk = FAnswerYes = true;
    }
    // Once the other product let go, the update runs.
    TFMQBTRGETUJI getuji(nullptr);
    // No new SetUp is needed: the last case changed nothing, so April is still the month to close.
    EXPECT_EQ(getuji.Execute(), 1);
    EXPECT_TRUE(getuji.Updated());
}

TEST_F(MonthlyUpdate, FailureRollsEverythingBack)
{
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    const std::vector<Case> cases = {
        // The slots have moved when the new month row is refused.
        {"new month row refused",
         [this] {
             // The existing months end at 202604 and satisfy the constraint; the row for 202605
             // then breaks it in the middle of the transaction.
             Conn()->ExecSQL(QStringLiteral(
                 "ALTER TABLE QB_MOSINFO ADD CONSTRAINT CK_GETUJI_TEST CHECK (PROC_YM <= 202604)"));
         }},
        {"operation log fails after every write",
         [this] { FInTransaction = [] { throw Exception(QStringLiteral("log failed")); }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        c.Arrange();
        const QStringList before = Snapshot();
        TFMQBTRGETUJI getuji(nullptr);
        EXPECT_EQ(getuji.Execute(), 1);
        EXPECT_FALSE(getuji.Updated());
        // Checked before the tables are read: Snapshot uses the same connection, and inside an
        // open transaction it would not show what is really stored.
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), 202404);
        ASSERT_FALSE(FTold.empty());
        EXPECT_EQ(FTold.back().Kind, TGetujiMsgKind::Error);
        // The stamp belongs to an update that was kept, so a rolled back one must not reach
        // AfterUpdate.
        EXPECT_TRUE(FStamps.isEmpty());
        // SetUp does not clear this; left in place it would make the log of a later round fail
        // too.
        FInTransaction = nullptr;
    }
}

} // namespace
