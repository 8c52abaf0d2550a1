// The storing of a reserved price revision on a company database: when it
// asks, what it moves where, and that a failure leaves nothing behind.
#include "support/CoreDbFixture.h"

#include "core/TDMQBSTPriceRevision.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace {

// Compared character by character with what the message hook receives, so line breaks and
// full-width spaces count as much as the words.
const QString kPrcRevTestQuestion = QStringLiteral(
    "「単価の改定日」が到来しました。\n予約した単価に更新しますか？\n\n【ご注意】\n"
    "　更新すると前の単価に戻すことはできません。\n"
    "　更新前の単価での売上伝票の入力漏れがないことを確認してから\n　更新してください。");
const QString kPrcRevTestLater =
    QStringLiteral("単価改定の確認メッセージは、次回「本日の日付」入力後に\n再度表示されます。");
// Checked both ways: it must be the last message after a successful run and must not appear after
// a failed one. The second check means something only while this text equals the one really shown.
const QString kPrcRevTestDone = QStringLiteral("単価を更新しました。");

// Example: a price of 1200 is stored as 12000000, and 2310.5 as 23105000.
constexpr qint64 P = 10000; // prices are stored times 10000

// Seeds goods, customer prices and reservations due on 2024-04-01, then replaces the message and
// log hooks, so a test can answer the question, make a step fail and read back what was told.
// Tests steer it through FAnswerYes, FQuestionSideEffect and FLogAction before calling Execute,
// and judge the result by FTold, FLogNotes and the tables.
class PriceRevision : public CoreDbFixture {
protected:
    struct Told {
        TPriceRevisionMsgKind Kind;
        QString Msg;
    };
    std::vector<Told> FTold;
    // Returned for the question only; the hook answers true to messages of other kinds.
    bool FAnswerYes = true;
    QStringList FLogNotes;
    std::function<void()> FLogAction; // runs inside the log hook
    // Another workstation stores the revision date anew while the
    // question is open.
    bool FQuestionSideEffect = false;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the
        // seeding below would go on with a connection that may not be there.
        if (HasFatalFailure())
            return;
        // Some tests call TearDown and SetUp again on the same fixture object, so what was
        // collected has to be cleared here. The switches FAnswerYes, FQuestionSideEffect and
        // FLogAction are not reset here; a test that loops has to do that itself.
        FTold.clear();
        FLogNotes.clear();
        SetPriceRevisionMessageFunc([this](TPriceRevisionMsgKind Kind, const QString& Msg) {
            FTold.push_back({Kind, Msg});
            // The new date, 2024-04-05, is still before the working date. Asking again whether a
            // revision is due would therefore not notice the change; the date has to be compared
            // with the one read before the question.
            if (Kind == TPriceRevisionMsgKind::Question && FQuestionSideEffect)
                Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20240405"));
            return Kind == TPriceRevisionMsgKind::Question ? FAnswerYes : true;
        });
        SetPriceRevisionLogFunc([this](const QString& Note) {
            // The note is kept before the action runs, so it is in FLogNotes even when the action
            // throws.
            FLogNotes << Note;
            if (FLogAction)
                FLogAction();
        });
        // One update right for the goods menus is enough for Execute to go ahead; without it the
        // tests would end before the question.
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H3_1"));

        // Tax: 10 % from 2019-10-01, 12 % from 2024-04-10 - after the
        // revision date (2024-04-01) and before the working date
        // (2024-04-15), so the rate shows which date the storing used.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_YMD = 20240410, NEW_CMTX_RIT1 = 1200, IS_INT_PRC_CMTX = 0, "
                                       "NEXT_PRC_REVISION_YMD = 20240401, IS_MASTER_UPDATE = 0 WHERE REC_NO = 1"));
        // 1: taxable; 2: always tax-included; 3: not taxed on sales.
        Goods(1, 1, 0, 1000, 1100, 1000, 100);
        // Goods() fills only the columns of price 1, so price 2 is set separately. Its 2000 is the
        // value that the reservation below keeps.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC2 = :A, UR_KOMI_PRC2 = :B WHERE "
                                       "GOODS_SEQ = 1"),
                        {2000 * P, 2200 * P});
        Goods(2, 1, 1, 1000, 1100, 1000, 100);
        Goods(3, 2, 0, 500, 500, 0, 0);

        // Goods 1, price 1: both prices revised, new outline; price 2: the
        // tax-excluded price kept, the tax-included one revised with
        // decimals that the goods (0 decimals) cuts off.
        Rsvu(1, 1, 0, 1200, 0, 1320, 0, 0, 0, QStringLiteral("新価格"));
        Rsvu(1, 2, 1, 0, 0, 2310.5, 0, 0, 0, QStringLiteral("特価"));
        // Goods 2: body price and tax.
        Rsvu(2, 1, 1, 0, 0, 0, 1, 2000, 200, QString());
        // Goods 3: only the tax-excluded price.
        Rsvu(3, 1, 0, 600, 1, 0, 0, 0, 0, QString());

        // Customer prices.
        Prce(10, 1, 900, 990);
        Prce(10, 2, 1000, 1100);
        Rsvt(10, 1, 1, 0, 0, 1045);  // kept tax-excluded from its row
        // The kept price is the goods' price after the revision: the expected row holds 1200, not
        // the 1000 seeded above.
        Rsvt(11, 1, 1, 0, 0, 1000);  // no row: kept price = goods' price 1
        Rsvt(10, 2, 0, 0, 1500, 1650); // always tax-included: row goes
        // Customer 10 has no row for goods 3, so one is created, with update date 0; an existing
        // row such as goods 1 keeps its 20240301. The keep mark on the tax-included price has no
        // effect here, as it becomes 550 like the other.
        Rsvt(10, 3, 0, 1, 550, 0);   // not taxed: incl = excl
    }

    // gtest calls this even when SetUp failed. The hooks hold a pointer to this fixture and use
    // its connection, so they are taken out before the base class closes down.
    void TearDown() override
    {
        SetPriceRevisionMessageFunc(nullptr);
        SetPriceRevisionLogFunc(nullptr);
        CoreDbFixture::TearDown();
    }

    void Goods(int Seq, int Kazei, int Utizei, double Nuki1, double Komi1, double Hontai, double Cmtx)
    {
        // Prices are given in whole units and scaled here. The cast to qint64 cuts off rather than
        // rounds, so use values that are exact after scaling, as 2310.5 is.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, KND_UR_KAZEI, IS_UTIZEI, "
                                       "UR_CMTX_NO, IS_USE_UR_CMTX_NO, UR_PRICE_KETA, UR_NUKI_PRC1, UR_KOMI_PRC1, "
                                       "UR_HONTAI_PRC, UR_PRC_CMTX) VALUES (:S, :C, :K, :U, 1, 1, 0, :N, :M, :H, "
                                       ":T)"),
                        {Seq, QString::number(Seq), Kazei, Utizei, qint64(Nuki1 * P), qint64(Komi1 * P),
                         qint64(Hontai * P), qint64(Cmtx * P)});
    }
    void Rsvu(int Seq, int No, int KeepNuki, double Nuki, int KeepKomi, double Komi, int Utizei, double Hontai,
              double Cmtx, const QString& Otln)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, IS_KEEP_NUKI_PRC, UR_NUKI_PRC, "
                                       "IS_KEEP_KOMI_PRC, UR_KOMI_PRC, IS_UTIZEI_PRC, UR_HONTAI_PRC, UR_PRC_CMTX, "
                                       "SPECIAL_PRC_OTLN) VALUES (:A, :B, :C, :D, :E, :F, :G, :H, :I, :J)"),
                        {Seq, No, KeepNuki, qint64(Nuki * P), KeepKomi, qint64(Komi * P), Utizei, qint64(Hontai * P),
                         qint64(Cmtx * P), Otln});
    }
    void Prce(int Cstm, int Seq, double Nuki, double Komi)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC, UPD_YMD) "
                                       "VALUES (:A, :B, :C, :D, 20240301)"),
                        {Cstm, Seq, qint64(Nuki * P), qint64(Komi * P)});
    }
    // The argument order differs from Rsvu: here both keep marks come first and then both prices,
    // while Rsvu puts each mark before its own price. Mixing them up still compiles.
    void Rsvt(int Cstm, int Seq, int KeepNuki, int KeepKomi, double Nuki, double Komi)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, IS_KEEP_NUKI_PRC, "
                                       "IS_KEEP_KOMI_PRC, NUKI_PRC, KOMI_PRC) VALUES (:A, :B, :C, :D, :E, :F)"),
                        {Cstm, Seq, KeepNuki, KeepKomi, qint64(Nuki * P), qint64(Komi * P)});
    }

    QStringList Dump(const QString& Sql)
    {
        // Gives one string per row with the columns joined by a bar, in the order the query
        // delivers them. A query for several rows needs an ORDER BY to be comparable; no rows give
        // an empty list.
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
    // Everything the storing may touch.
    QStringList Snapshot()
    {
        // Snapshots are compared as ordered lists, hence the sort by key in the queries. From
        // QB_CTRLINFO only the two columns that a revision changes are taken.
        QStringList all;
        all << Dump(QStringLiteral("SELECT * FROM QB_GODSMSTR ORDER BY GOODS_SEQ"))
            << Dump(QStringLiteral("SELECT * FROM QB_GODSPRCE ORDER BY CSTM_CD, GOODS_SEQ"))
            << Dump(QStringLiteral("SELECT * FROM QB_GODSRSVU ORDER BY GOODS_SEQ, PRC_NO"))
            << Dump(QStringLiteral("SELECT * FROM QB_GODSRSVT ORDER BY CSTM_CD, GOODS_SEQ"))
            << Dump(QStringLiteral("SELECT * FROM QB_GODSPREV ORDER BY REVISION_SEQ"))
            << Dump(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD, IS_MASTER_UPDATE FROM QB_CTRLINFO"));
        return all;
    }
    qint64 Big(const QString& Sql, const QVariantList& Params = {})
    {
        // A null value converts to 0 as well, so an expected 0 does not tell a stored zero from a
        // null.
        return Conn()->ExecSQLScalar(Sql, Params).toLongLong();
    }
    qint64 GoodsCol(int Seq, const QString& Col)
    {
        // Col comes from the test's own fixed names.
        return Big(QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_SEQ = :S").arg(Col), {Seq});
    }
    bool WasTold(const QString& Msg) const
    {
        for (const Told& t : FTold)
            if (t.Msg == Msg)
                return true;
        return false;
    }
};

TEST_F(PriceRevision, NotDueAsksNothing)
{
    // 0 means that no revision is reserved; 20240416 is one day after the working date.
    for (int ymd : {0, 20240416}) {
        SCOPED_TRACE(ymd);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = :D"), {ymd});
        // Taken after the date is set, so that the test's own change is part of the state
        // compared.
        const QStringList before = Snapshot();
        TDMQBSTPriceRevision rev(nullptr);
        EXPECT_EQ(rev.DueRevisionYmd(), 0);
        EXPECT_FALSE(rev.Execute());
        EXPECT_TRUE(FTold.empty());
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(PriceRevision, DueOnTheWorkingDateAndNoKeepsEverything)
{
    // Equal to the working date: the day itself already counts as due.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20240415"));
    FAnswerYes = false;
    const QStringList before = Snapshot();
    TDMQBSTPriceRevision rev(nullptr);
    EXPECT_FALSE(rev.Execute());
    ASSERT_EQ(FTold.size(), 2u);
    EXPECT_EQ(FTold[0].Kind, TPriceRevisionMsgKind::Question);
    EXPECT_EQ(FTold[0].Msg, kPrcRevTestQuestion);
    EXPECT_EQ(FTold[1].Kind, TPriceRevisionMsgKind::Info);
    EXPECT_EQ(FTold[1].Msg, kPrcRevTestLater);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(FLogNotes.isEmpty());
}

TEST_F(PriceRevision, YesMovesTheReservedPrices)
{
    const auto pcYmd = [] {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
    // The date is read before and after the run, and either is accepted below, so a run across
    // midnight does not fail.
    const int before = pcYmd();
    TDMQBSTPriceRevision rev(nullptr);
    ASSERT_TRUE(rev.Execute());
    const int after = pcYmd();
    ASSERT_EQ(FTold.size(), 2u);
    EXPECT_EQ(FTold[0].Msg, kPrcRevTestQuestion);
    EXPECT_EQ(FTold[1].Kind, TPriceRevisionMsgKind::Info);
    EXPECT_EQ(FTold[1].Msg, kPrcRevTestDone);

    // Goods 1, price 1: revised, tax at the revision date's 10 % (the
    // working date's 12 % would give 141).
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_NUKI_PRC1")), 1200 * P);
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_KOMI_PRC1")), 1320 * P);
    // Taken out of the tax-included price: 1320 x 10 / 110 = 120, which leaves a body price of
    // 1200.
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_PRC_CMTX")), 120 * P);
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_HONTAI_PRC")), 1200 * P);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT SPECIAL_PRC_OTLN1 FROM QB_GODSMSTR WHERE GOODS_SEQ = 1"))
                  .toString(),
              QStringLiteral("新価格"));
    // Price 2: the kept tax-excluded price stays; the other one is cut to
    // whole units.
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_NUKI_PRC2")), 2000 * P);
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_KOMI_PRC2")), 2310 * P);
    // Goods 2 (always tax-included): body price and tax as reserved.
    EXPECT_EQ(GoodsCol(2, QStringLiteral("UR_KOMI_PRC1")), 2200 * P);
    // The reservation marks this price as kept, yet it goes from 1000 to the reserved body price
    // 2000: for always tax-included goods the body price and tax decide, 2000 + 200 = 2200.
    EXPECT_EQ(GoodsCol(2, QStringLiteral("UR_NUKI_PRC1")), 2000 * P);
    EXPECT_EQ(GoodsCol(2, QStringLiteral("UR_HONTAI_PRC")), 2000 * P);
    EXPECT_EQ(GoodsCol(2, QStringLiteral("UR_PRC_CMTX")), 200 * P);
    // Goods 3 (not taxed): tax-included = tax-excluded.
    EXPECT_EQ(GoodsCol(3, QStringLiteral("UR_NUKI_PRC1")), 600 * P);
    // Also marked as kept, but the old 500 does not stay; it follows the tax-excluded 600.
    EXPECT_EQ(GoodsCol(3, QStringLiteral("UR_KOMI_PRC1")), 600 * P);

    // Customer prices: (customer, goods, tax-excluded, tax-included, date).
    EXPECT_EQ(Dump(QStringLiteral("SELECT CSTM_CD, GOODS_SEQ, NUKI_PRC / 10000, KOMI_PRC / 10000, UPD_YMD "
                                  "FROM QB_GODSPRCE ORDER BY CSTM_CD, GOODS_SEQ")),
              (QStringList{QStringLiteral("10|1|900|1045|20240301"), QStringLiteral("10|3|550|550|0"),
                           QStringLiteral("11|1|1200|1000|0")}));

    EXPECT_EQ(Big(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
    EXPECT_EQ(Big(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0);
    EXPECT_EQ(Dump(QStringLiteral("SELECT REVISION_SEQ, REVISION_YMD, USER_ID FROM QB_GODSPREV")),
              QStringList{QStringLiteral("1|20240401|USER1")});
    // Stamped with the PC's date of the revision.
    const qint64 stamped = Big(QStringLiteral("SELECT UPD_DATE FROM QB_GODSPREV"));
    EXPECT_TRUE(stamped == before || stamped == after) << stamped;
    EXPECT_EQ(Big(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Big(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(FLogNotes, QStringList{QStringLiteral("単価改定(令和6年4月1日分)")});

    // Done: the next run asks nothing.
    FTold.clear();
    // The same object runs again, so the due date has to be read anew on each call; the first run
    // set it to 0.
    EXPECT_FALSE(rev.Execute());
    EXPECT_TRUE(FTold.empty());
}

TEST_F(PriceRevision, SecondRunNumbersItsHistoryRow)
{
    TDMQBSTPriceRevision rev(nullptr);
    ASSERT_TRUE(rev.Execute());
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20240410"));
    // The first run emptied the reservations, so the same goods and price number can be reserved
    // again.
    Rsvu(1, 1, 0, 1300, 0, 1430, 0, 0, 0, QString());
    ASSERT_TRUE(rev.Execute());
    EXPECT_EQ(Dump(QStringLiteral("SELECT REVISION_SEQ, REVISION_YMD FROM QB_GODSPREV ORDER BY REVISION_SEQ")),
              (QStringList{QStringLiteral("1|20240401"), QStringLiteral("2|20240410")}));
    // 2024-04-10 falls under the 12 % table: 1430 x 12 / 112 = 153.2.
    EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_PRC_CMTX")), 153 * P);
}

TEST_F(PriceRevision, FailureInTheMiddleLeavesNothingAndNeverReportsSuccess)
{
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    const std::vector<Case> cases = {
        {"history row refused by the database",
         [this] {
             // The revision date 20240401 is positive, so this check makes the insert of the
             // history row fail.
             Conn()->ExecSQL(QStringLiteral(
                 "ALTER TABLE QB_GODSPREV ADD CONSTRAINT CK_PRCREV_TEST CHECK (REVISION_YMD < 0)"));
         }},
        {"operation log fails after every write",
         [this] { FLogAction = [] { throw Exception(QStringLiteral("log failed")); }; }},
        {"another workstation stored the revision meanwhile",
         [this] { FQuestionSideEffect = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs freshly seeded data. The TearDown comes first to match the SetUp that
        // gtest has already made, and gtest makes the last TearDown itself.
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        c.Arrange();
        const QStringList before = Snapshot();
        TDMQBSTPriceRevision rev(nullptr);
        EXPECT_FALSE(rev.Execute());
        EXPECT_FALSE(WasTold(kPrcRevTestDone));
        ASSERT_FALSE(FTold.empty());
        EXPECT_EQ(FTold.back().Kind, TPriceRevisionMsgKind::Error);
        // In the last case the hook itself changes the revision date, so the full snapshot would
        // differ. Instead the four goods reservations, the old price 1000 and the empty history
        // are checked.
        if (!FQuestionSideEffect)
            EXPECT_EQ(Snapshot(), before);
        else {
            EXPECT_EQ(Big(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 4);
            EXPECT_EQ(GoodsCol(1, QStringLiteral("UR_NUKI_PRC1")), 1000 * P);
            EXPECT_EQ(Big(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPREV")), 0);
        }
        // A transaction left open would show that the failed run was neither rolled back nor
        // finished.
        EXPECT_FALSE(Conn()->InTransaction());
        FQuestionSideEffect = false;
        FLogAction = nullptr;
    }
}

TEST_F(PriceRevision, RunsOnlyWithAnUpdateRightOfTheGoodsMenus)
{
    struct Case {
        QStringList Rights;
        bool Runs;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{QStringLiteral("H3_2"), QStringLiteral("A2_1")}, false},
        {{QStringLiteral("H3_3")}, true},
        {{QStringLiteral("H3_4")}, true},
        {{QStringLiteral("H3_7")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rights.join(QLatin1Char(',')).toStdString());
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // SetUp has just added H3_1, which would let every case run; only the rights of the case
        // may remain.
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        for (const QString& r : c.Rights)
            TLK_EXEINFO.UpdateMenuIdList->Add(r);
        const QStringList before = Snapshot();
        TDMQBSTPriceRevision rev(nullptr);
        EXPECT_EQ(rev.Execute(), c.Runs);
        if (!c.Runs) {
            EXPECT_TRUE(FTold.empty());
            EXPECT_EQ(Snapshot(), before);
        } else {
            EXPECT_TRUE(WasTold(kPrcRevTestDone));
        }
    }
}

} // namespace
