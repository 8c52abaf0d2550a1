// The ledger builder: the partner lists of the print kinds, the slip and
// line lists, the opening balance of a free range, the history written
// only after the output, and the partner locks of a run.
#include "core/TDMQB_LOCK.h"
#include "support/HeldLockAnswers.h"
#include "inquiry/QBMotoReports.h"
#include "shell/QBMessage.h"
#include "support/WidgetFixture.h"
#include "LedgerFixture.h"

#include <QApplication>
#include <QTimer>

class LedgerBuilder : public LedgerFixture {
protected:
    // The conditions an inquiry screen hands over for one customer.
    void ScreenConditions(int Cstm, int St, int Ed, bool Cash)
    {
        DM->LK_APIPDT = TLK_APIPDT();
        DM->LK_APIPDT.St_Trd_YMD = St;
        DM->LK_APIPDT.Ed_Trd_YMD = Ed;
        DM->LK_APIPDT.Is_Kakeuri = true;
        DM->LK_APIPDT.Is_Nyukin = true;
        DM->LK_APIPDT.Is_Genuri = Cash;
        DM->LK_APIPDT.Bil_Cstm_CD = Cstm;
    }
};

// Kind 2 leaves out a customer whose latest issue already closes on or
// after the date, yet its issue marked for reprint comes first.
TEST_F(LedgerBuilder, UnprintedSkipsCurrentIssuesButReprintsMarkedOnes)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    AddCustomer(103, QStringLiteral("丙工業"));
    AddHistory(1, 101, 20240430, 1, 5000);
    AddHistory(2, 101, 20240531, 0, 7000);
    AddHistory(3, 102, 20240430, 0, 1000);
    Unprinted(20240520);
    DM->MakeCstmList(2);
    struct Row {
        int Cd, Seq, Need;
    };
    QList<Row> got;
    for (const TMTRIREKI& r : DM->List_Cstm)
        got.append({r.CSTM_CD, r.MOTO_SEQ, r.KND_NEED_PRT});
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].Cd, 101);
    EXPECT_EQ(got[0].Seq, 1);
    EXPECT_EQ(got[0].Need, 1);
    EXPECT_EQ(got[1].Cd, 102);
    EXPECT_EQ(got[1].Seq, kMotoOpenSeq);
    EXPECT_EQ(DM->List_Cstm[1].CLOSE_YMD, 20240520);
    EXPECT_EQ(got[2].Cd, 103);
    EXPECT_EQ(got[2].Seq, kMotoOpenSeq);
}

// A credit line of trade type 210 stored as -1,000 counts as a credit of
// 1,000; a cash slip shows "(現金)" and leaves the balance.
TEST_F(LedgerBuilder, ReversedLinesAndCashSlipsInTheLists)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 20000);
    AddSlip(QStringLiteral("A1"), 101, 2, 20240410, {{kSeqKake, 101, 5000}, {kSeq210, 210, -1000}});
    AddSlip(QStringLiteral("A2"), 101, 1, 20240412, {{kSeqGen, 1, 3000}});
    // The credit sale is booked against account item 4111; the return on none.
    Exec(QStringLiteral("UPDATE QB_URMEISAI SET CC_ITEM_CD = 4111 WHERE DENPYO_ID = 'A1' AND MEISAI_NO = 1"));
    DM->IS_TOKUISAKI = 1;
    DM->KND_CHOHYO = 1;
    DM->KND_PRT = 1;
    DM->IS_GENURI_ARI = true;
    DM->ST_TRD_YMD = 20240401;
    DM->ED_TRD_YMD = 20240430;
    DM->IS_CSTM_ALL = false;
    ScreenConditions(101, 20240401, 20240430, true);
    TMTRIREKI r;
    r.CSTM_CD = 101;
    ASSERT_TRUE(DM->MakeListFromGamen(r));
    ASSERT_EQ(DM->List_Denpyo.size(), 2);
    ASSERT_EQ(DM->List_Meisai.size(), 3);
    const TMoto_Meisai& ret = DM->List_Meisai[1];
    EXPECT_EQ(QBFixedText(ret.DP_CC_GAK), QStringLiteral("1,000"));
    EXPECT_EQ(ret.CC_GAK, Currency(1000));
    EXPECT_EQ(r.CC_GAK, Currency(1000));
    EXPECT_EQ(r.DC_GAK, Currency(5000));
    EXPECT_EQ(QBFixedText(ret.DP_ITEM_NM).left(4), QStringLiteral("(掛売)"));
    // The counter item code as decimal text, 0 included.
    EXPECT_EQ(QBFixedText(DM->List_Meisai[0].DP_ITEM_CD), QStringLiteral("4111"));
    EXPECT_EQ(QBFixedText(ret.DP_ITEM_CD), QStringLiteral("0"));
    EXPECT_EQ(QBFixedText(DM->List_Denpyo[1].DP_ZANDAKA), QStringLiteral("(現金)"));
    EXPECT_EQ(r.ZEN_ZAN, Currency(20000));
    EXPECT_EQ(r.TOU_ZAN, Currency(24000)) << "the cash slip leaves the balance";
    EXPECT_EQ(QBFixedText(DM->List_Denpyo[0].DP_ZANDAKA), QStringLiteral("24,000"));
}

// A line whose trade kind is missing (a receipt stored with kind 0) still
// belongs to the detail: the receipt is listed as a credit, the sale as a
// debit by its slip kind, and the balance agrees with the summary.
TEST_F(LedgerBuilder, LinesWithoutATradeKindStayInTheDetail)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 50000);
    AddSlip(QStringLiteral("A1"), 101, 2, 20240410, {{8888, 201, 8184}});
    AddSlip(QStringLiteral("A2"), 101, 4, 20240412, {{0, 401, 30000}});
    DM->IS_TOKUISAKI = 1;
    DM->KND_CHOHYO = 1;
    DM->KND_PRT = 1;
    DM->IS_GENURI_ARI = true;
    DM->ST_TRD_YMD = 20240401;
    DM->ED_TRD_YMD = 20240430;
    DM->IS_CSTM_ALL = false;
    ScreenConditions(101, 20240401, 20240430, true);
    TMTRIREKI r;
    r.CSTM_CD = 101;
    ASSERT_TRUE(DM->MakeListFromGamen(r));
    ASSERT_EQ(DM->List_Denpyo.size(), 2);
    ASSERT_EQ(DM->List_Meisai.size(), 2);
    EXPECT_EQ(DM->List_Meisai[0].DC_GAK, Currency(8184));
    EXPECT_EQ(DM->List_Meisai[1].CC_GAK, Currency(30000));
    EXPECT_EQ(r.DC_GAK, Currency(8184));
    EXPECT_EQ(r.CC_GAK, Currency(30000));
    EXPECT_EQ(r.TOU_ZAN, Currency(28184));
    EXPECT_EQ(QBFixedText(DM->List_Denpyo[1].DP_ZANDAKA), QStringLiteral("28,184"));
}

// A range from the 16th opens with the previous month's closing balance
// plus the credit trades less the receipts of the 1st to the 15th; a later
// month's totals row is never taken.
TEST_F(LedgerBuilder, OpeningBalanceOfARangeFromMidMonth)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202404, 50000);
    AddAmnt(101, 202405, 99999);
    AddSlip(QStringLiteral("B1"), 101, 2, 20240503, {{kSeqKake, 101, 10000}});
    AddSlip(QStringLiteral("B2"), 101, 4, 20240510, {{kSeqNyu, 401, 3000}});
    AddSlip(QStringLiteral("B3"), 101, 2, 20240520, {{kSeqKake, 101, 5000}});
    DM->IS_TOKUISAKI = 1;
    DM->KND_CHOHYO = 1;
    DM->KND_PRT = 1;
    DM->ST_TRD_YMD = 20240516;
    DM->ED_TRD_YMD = 20240531;
    DM->IS_CSTM_ALL = false;
    ScreenConditions(101, 20240516, 20240531, false);
    TMTRIREKI r;
    r.CSTM_CD = 101;
    ASSERT_TRUE(DM->MakeListFromGamen(r));
    EXPECT_EQ(r.ZEN_ZAN, Currency(57000));
    EXPECT_EQ(r.TOU_ZAN, Currency(62000));
    ASSERT_EQ(DM->List_Denpyo.size(), 1);

    // Without any totals row before the end month there is no ledger.
    AddCustomer(102, QStringLiteral("乙商店"));
    AddAmnt(102, 202405, 100);
    ScreenConditions(102, 20240516, 20240531, false);
    TMTRIREKI r2;
    r2.CSTM_CD = 102;
    EXPECT_FALSE(DM->MakeListFromGamen(r2));
    EXPECT_TRUE(DM->List_Denpyo.isEmpty());
}

// The summary after a run with two issues of one partner keeps the later.
TEST_F(LedgerBuilder, SummaryKeepsTheLaterIssueOfAPartner)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    AddHistory(1, 101, 20240331, 1, 5000);
    AddHistory(2, 101, 20240430, 0, 7000);
    Unprinted(20240520);
    DM->IS_PRT_SOKATU = true;
    QList<QPair<int, int>> summary;
    TDMQBSTMOTO::SetReportFunc([&](const QString& Kind, TDMQBSTMOTO* D) -> Word {
        if (Kind == QLatin1String("SOKATU")) {
            for (const TMTRIREKI& r : D->List_Cstm)
                summary.append({r.CSTM_CD, r.MOTO_SEQ});
            return 13;
        }
        for (int i = 0; i < D->List_Cstm.size(); ++i)
            D->List_Cstm[i].IS_SOUKATU_PRT = true;
        D->PrintedFlg = true;
        return 13;
    });
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EXPECT_EQ(summary, (QList<QPair<int, int>>{{101, kMotoOpenSeq}, {102, kMotoOpenSeq}}));
}

// A partner held "MOTMN" by another workstation, another user's or this
// user's second one on this computer: nothing prints and no lock row of
// this run stays behind.
TEST_F(LedgerBuilder, APartnerInUseElsewherePrintsNothing)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    TLK_EXEINFO.Edition = 4;
    TDMQB_LOCK lock;
    DMQB_LOCK = &lock;
    QStringList told;
    SetLockMessageFunc([&](TLockMessageKind, const QString& Msg) {
        told << Msg;
        return false;
    });
    int runs = 0;
    TDMQBSTMOTO::SetReportFunc([&](const QString&, TDMQBSTMOTO*) -> Word {
        ++runs;
        return 13;
    });
    Unprinted(20240520);
    for (const auto& [pc, user] : {std::pair{"PC02", "USER2"}, std::pair{"PC01", "USER1"}}) {
        SCOPED_TRACE(user);
        told.clear();
        TFDConnection other;
        other.Params->SetDatabase(DbPath());
        other.Open();
        TDMQB_LOCK otherLock;
        otherLock.SetConnection(&other);
        TLOCK_CSTM held, h2;
        held.IS_TOKUISAKI = 1;
        held.CSTM_CD = 102;
        SetLockText(held.COMPUTER_NM, QString::fromLatin1(pc));
        SetLockText(held.USER_ID, QString::fromLatin1(user));
        SetLockText(held.LOCK_MENU, QStringLiteral("MOTMN"));
        ASSERT_TRUE(otherLock.LockCstm(held, h2));
        EXPECT_EQ(DM->ExecuteSiteiPrint(), 3);
        EXPECT_EQ(runs, 0);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("ユーザ%1(%2)").arg(QLatin1String(user), QLatin1String(pc))))
            << told[0].toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = CURRENT_CONNECTION")).toInt(), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM")).toInt(), 1) << "the other holder keeps its row";
        otherLock.UnLockCstm(held);
    }
    SetLockMessageFunc(nullptr);
    TDMQBSTMOTO::SetReportFunc(nullptr);
    DMQB_LOCK = nullptr;
    TLK_EXEINFO.Edition = 2;
}

// Another workstation writing its ledger history holds the serialising
// row: the issue's transaction is rolled back and the user asked to try
// again. No leaves the issue unrecorded without a further message; Yes
// records it and assigns its slips.
TEST_F(LedgerBuilder, AHeldHistoryRowAsksToTryAgain)
{
    const QString question = QStringLiteral("他のユーザが更新中です。再試行しますか？");
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("C1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    TDMQB_LOCK lock;
    DMQB_LOCK = &lock;
    // A connection that was never opened: the row cannot be taken, as while
    // another writer holds it.
    TFDConnection held;
    bool retry = false;
    QStringList asked;
    const TQBMessageDialogHook oldHook = AnswerHeldLockQuestions(lock, Conn(), retry, asked);
    Unprinted(20240430);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "try again" : "give up");
        retry = yes;
        asked.clear();
        Messages.clear();
        lock.SetConnection(&held);
        DM->MakeCstmList(2);
        ASSERT_EQ(DM->List_Cstm.size(), 1);
        DM->QueueIssue(0, DM->List_Cstm.at(0));
        DM->WriteQueuedIssues(329, 330);
        EXPECT_EQ(asked, QStringList{question});
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI WHERE CSTM_CD = 101")).toInt(), yes ? 1 : 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = 'C1'")).toInt() != 0, yes);
    }
    SetMessageDialogHook(oldHook);
    DMQB_LOCK = nullptr;
    TLK_EXEINFO.Edition = edition;
}

// Slips and lines stored in another order than the lists': the ledger
// still lists its slips by date and id (kinds 3 and 4 also by id alone
// and backwards), each slip's lines by number, takes a slip's kind text
// from its first line and runs the balance in the list's order (kinds 3
// and 4 from no opening balance here).
TEST_F(LedgerBuilder, ListsKeepTheirOrderHoweverTheRowsAreStored)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 20000);
    AddSlip(QStringLiteral("A3"), 101, 2, 20240420, {{kSeqKake, 101, 7000}}, true);
    AddSlip(QStringLiteral("A2"), 101, 2, 20240405,
            {{kSeqKake, 101, 3000}, {kSeqKake, 101, 2000}, {kSeqKake, 101, 4000}}, true);
    AddSlip(QStringLiteral("A0"), 101, 2, 20240425, {{kSeqKake, 101, 1000}}, true);
    AddSlip(QStringLiteral("A1"), 101, 4, 20240405, {{kSeqNyu, 401, 5000}, {kSeq210, 210, 1000}}, true);
    struct Case {
        int Chohyo;
        const char* Order;
        bool Asc;
        QStringList Ids;
        QList<int> LineNos;
        QStringList Balances;
        qint64 Closing;
    };
    const Case cases[] = {
        {1, "", true, {"A1", "A2", "A3", "A0"}, {1, 2, 1, 2, 3, 1, 1}, {"14,000", "23,000", "30,000", "31,000"}, 31000},
        {3, "TRD_YMD", false, {"A0", "A3", "A2", "A1"}, {1, 1, 1, 2, 3, 1, 2}, {"1,000", "8,000", "17,000", "11,000"}, 11000},
        {3, "INP_YMD", true, {"A0", "A1", "A2", "A3"}, {1, 1, 2, 1, 2, 3, 1}, {"1,000", "-5,000", "4,000", "11,000"}, 11000},
        {3, "INP_YMD", false, {"A3", "A2", "A1", "A0"}, {1, 1, 2, 3, 1, 2, 1}, {"7,000", "16,000", "10,000", "11,000"}, 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.Chohyo) + " " + c.Order + (c.Asc ? " asc" : " desc"));
        DM->IS_TOKUISAKI = 1;
        DM->KND_CHOHYO = c.Chohyo;
        DM->KND_PRT = 1;
        DM->ST_TRD_YMD = 20240401;
        DM->ED_TRD_YMD = 20240430;
        DM->IS_CSTM_ALL = false;
        ScreenConditions(101, 20240401, 20240430, false);
        StrToFixed(DM->LK_APIPDT.Order, 12, QString::fromLatin1(c.Order));
        DM->LK_APIPDT.Is_Asc = c.Asc;
        TMTRIREKI r;
        r.CSTM_CD = 101;
        ASSERT_TRUE(DM->MakeListFromGamen(r));
        QStringList ids, balances;
        for (const TMoto_Denpyo& d : DM->List_Denpyo) {
            ids << QBFixedText(d.DENPYO_ID);
            balances << QBFixedText(d.DP_ZANDAKA);
        }
        QList<int> nos;
        for (const TMoto_Meisai& m : DM->List_Meisai)
            nos << m.MEISAI_NO;
        EXPECT_EQ(ids, c.Ids);
        EXPECT_EQ(nos, c.LineNos);
        EXPECT_EQ(balances, c.Balances);
        EXPECT_EQ(r.TOU_ZAN, Currency(c.Closing));
        const int receipt = int(c.Ids.indexOf(QStringLiteral("A1")));
        const TMoto_Denpyo a1 = DM->List_Denpyo[receipt];
        EXPECT_EQ(QBFixedText(a1.DP_DENPYO_INP).trimmed(), QStringLiteral("現金入金")) << "from its first line";
        EXPECT_EQ(a1.MEISAI_CNT, 2);
        EXPECT_EQ(DM->List_LineCount[receipt], 2);
        EXPECT_EQ(DM->List_Denpyo[int(c.Ids.indexOf(QStringLiteral("A2")))].MEISAI_CNT, 3);
    }
}

// A reprinted issue whose pages grew from one to two, then the partner's
// new issue in the same run; a late slip dated within the reprinted issue
// belongs to no issue yet. A paper ledger with balances chains the new
// issue to the reprint as it will be recorded after the output; a preview
// records nothing, so the new issue chains the balance and date but counts
// its pages from the stored row; a list without balances records nothing
// either, so on paper its new issue starts from the stored row and takes
// the late slip in.
TEST_F(LedgerBuilder, ASecondIssueOfAPartnerChainsOnlyToWhatIsRecorded)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddHistory(1, 101, 20240430, 1, 1000, 1);
    AddSlip(QStringLiteral("D1"), 101, 2, 20240410, {{kSeqKake, 101, 1000}});
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET MOTO_SEQ = 1 WHERE DENPYO_ID = 'D1'"));
    AddSlip(QStringLiteral("L1"), 101, 2, 20240425, {{kSeqKake, 101, 500}});
    AddSlip(QStringLiteral("D2"), 101, 2, 20240510, {{kSeqKake, 101, 2000}});
    struct Case {
        const char* Name;
        bool Preview;
        int Chohyo;
        int ZenYmd;
        int StPage;
        QStringList Ids;
        qint64 ZenZan;
    };
    const Case cases[] = {
        {"paper, detail ledger", false, 1, 20240430, 3, {"D2"}, 1500},
        {"paper, totals ledger", false, 2, 20240430, 3, {"D2"}, 1500},
        {"preview, detail ledger", true, 1, 20240430, 2, {"D2"}, 1500},
        {"preview, list without balances", true, 3, 20240430, 2, {"D2"}, 1500},
        {"paper, list without balances", false, 3, 0, 2, {"L1", "D2"}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Unprinted(20240531, c.Chohyo);
        std::unique_ptr<TPreviewMark> preview(c.Preview ? new TPreviewMark : nullptr);
        DM->MakeCstmList(2);
        ASSERT_EQ(DM->List_Cstm.size(), 2);
        TMTRIREKI reprint = DM->List_Cstm.at(0);
        ASSERT_EQ(reprint.MOTO_SEQ, 1);
        DM->MakeDenpyoListSyuturyoku(0, reprint);
        EXPECT_EQ(reprint.ST_PAGE, 1);
        EXPECT_EQ(reprint.TOU_ZAN, Currency(1500)) << "the late slip is the reprint's";
        // The report hands the printed issue back with its two pages.
        reprint.ED_PAGE = reprint.ST_PAGE + 1;
        DM->QueueIssue(0, reprint);
        TMTRIREKI next = DM->List_Cstm.at(1);
        ASSERT_EQ(next.MOTO_SEQ, kMotoOpenSeq);
        DM->MakeDenpyoListSyuturyoku(1, next);
        QStringList ids;
        for (const TMoto_Denpyo& d : DM->List_Denpyo)
            ids << QBFixedText(d.DENPYO_ID);
        EXPECT_EQ(next.ZEN_YMD, c.ZenYmd);
        EXPECT_EQ(next.ST_PAGE, c.StPage);
        EXPECT_EQ(ids, c.Ids);
        EXPECT_EQ(next.ZEN_ZAN, Currency(c.ZenZan));
        DM->ClearQueuedIssues();
    }
}
