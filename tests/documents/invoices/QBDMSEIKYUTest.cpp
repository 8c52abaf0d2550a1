// The invoice engine on fixture companies: who is billed, the amounts and
// invoice-time tax, issuing, reissue, cancellation, and runs stopped by an
// error or by the user.
#include "documents/TDMQBSTFURIKOMI.h"
#include "support/HeldLockAnswers.h"
#include "documents/invoices/InvoiceFixture.h"

#include <gtest/gtest.h>

namespace {

using L = TInvLine;

class Seikyu : public InvoiceFixture {};

TEST_F(Seikyu, OnlyBillableCustomersWithAValidHistoryRowAreListed)
{
    AddCstm(101);
    AddCstm(102, 20, 0, kPrev, QStringLiteral("BIL_CSTM_CD = 999999"));
    AddCstm(103, 20, 0, kPrev, QStringLiteral("IS_BIL_TARGET = 0"));
    AddCstm(104);
    Exec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD = 104"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (7, 104)"));
    AddCstm(105);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_LAST_BIL = 0 WHERE BIL_CSTM_CD = 105"));
    AddCstm(106);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240310 WHERE CSTM_CD = 106"));
    AddCstm(107, 20, 0, kClose); // already billed on this closing date
    Engine()->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({101}));
    EXPECT_EQ(E->iKbnBilListMsg, 4);
}

// The staff member is optional: a customer whose staff has no row (the
// "none" staff 999999 of a new company included) is billed all the same,
// and its issued invoice is found again.
TEST_F(Seikyu, CustomersWithoutAStaffRowAreBilled)
{
    Exec(QStringLiteral("DELETE FROM QB_TANTMSTR WHERE TANTO_CD = 999999"));
    AddCstm(101);
    AddCstm(102, 20, 0, kPrev, QStringLiteral("TANTO_CD = 77"));
    Engine()->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({101, 102}));
    History(102, kClose, 500);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_LAST_BIL = 0 WHERE BIL_CSTM_CD = 102 AND BIL_PRT_YMD = :Y"), {kPrev});
    Engine(QStringLiteral("TOIAWASE"));
    E->iSeikyuDateStrt = kClose;
    E->iSeikyuDateEnd = kClose;
    E->iTantSelKbn = 1;
    E->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({102}));
}

// A new run offers the latest closing day of a billing customer up to the
// working date (month end for closing day 99 and for days past the month).
TEST_F(Seikyu, ANewRunOffersTheLastClosingDay)
{
    AddCstm(101, 20);
    Engine();
    EXPECT_EQ(E->LastClosingDate(20240425), 20240420);
    EXPECT_EQ(E->LastClosingDate(20240420), 20240420);
    AddCstm(102, 31);
    EXPECT_EQ(E->LastClosingDate(20240501), 20240430) << "day 31 closes on April's last day";
    EXPECT_EQ(E->LastClosingDate(0), 0);
}

TEST_F(Seikyu, MonthEndWideningSelectsTheLaterClosingDays)
{
    for (int d : {20, 28, 29, 99})
        AddCstm(100 + d, d);
    struct Case {
        int Day, SimeSt;
        QList<int> Want;
    };
    for (const Case& c : {Case{28, 28, {128, 129, 199}}, Case{29, 29, {129, 199}}, Case{20, 0, {120}},
                          Case{28, 0, {128}}}) {
        Engine(QStringLiteral("JIZEN"), c.Day, c.SimeSt)->MakeBilList();
        EXPECT_EQ(Codes(), c.Want) << c.Day << "/" << c.SimeSt;
    }
}

TEST_F(Seikyu, EmptyRunTellsWhetherTheDateIsAlreadyBilled)
{
    AddCstm(101, 20, 0, kClose);
    Engine()->MakeBilList();
    EXPECT_EQ(E->BilList->Count(), 0);
    EXPECT_EQ(E->iKbnBilListMsg, 2);
    EXPECT_EQ(E->iCntBilAlready, 1);
}

TEST_F(Seikyu, CustomersWithoutPrintedInvoiceAreDroppedUnlessRecorded)
{
    AddCstm(101);
    AddCstm(102, 20, 0, kPrev, QStringLiteral("IS_BIL_PRT = 0"));
    Engine()->SetIncludeNoBilPrt(QStringLiteral("KOUSIN"), false);
    E->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({101}));
    Engine()->MakeBilList(); // the switch is kept in the settings file
    EXPECT_EQ(Codes(), QList<int>({101}));
    E->SetIncludeNoBilPrt(QStringLiteral("KOUSIN"), true);
    Engine()->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({101, 102}));
}

TEST_F(Seikyu, ChosenCodesAreTakenOnlyAsNumbers)
{
    AddCstm(101);
    AddCstm(102);
    Engine();
    E->iCstmSelKbn = 2;
    E->slCstmCD = {QStringLiteral("102"), QStringLiteral("101) OR (1=1")};
    E->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({102}));
    E->slCstmCD = {QStringLiteral("x")};
    E->bRefreshBil = true;
    E->MakeBilList();
    EXPECT_EQ(E->BilList->Count(), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")), 2);
}

TEST_F(Seikyu, ALayoutWithoutStyleTakesTheUsualStyle)
{
    AddCstm(101, 20, 0, kPrev, QStringLiteral("BIL_LAYOUT_SEQ = 77"));
    Engine()->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    const TBilList_Rec R = E->BilRec(0);
    EXPECT_EQ(R.LAYOUT_SEQ, kLayout);
    EXPECT_EQ(FixedToStr(R.sShogo1), QStringLiteral("見本商事"));
}

// The invoice prints the own-company block and the column headings as its
// style has them: a block left empty on purpose (letterhead, pre-printed
// paper) stays empty rather than taking the company's basic information,
// and an empty heading prints no heading.
TEST_F(Seikyu, TheStylesOwnCompanyBlockAndHeadingsPrintAsTheyStand)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET ADDRESS1 = '東京都港区1-2-3', PHONENO = '03-0000-1111', DAIHYO_NM = '代表太郎'"));
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET JISYA_NM1 = '', JISYA_NM2 = '', JISYA_ADDRESS1 = '', JISYA_ADDRESS2 = '', "
                        "JISYA_PHONENO = '', JISYA_DAIHYO_NM = '', DLV_YMD_TITLE = '', GOODS_NM_TITLE = '', "
                        "MEISAI_OKAIAGE_TITLE = ''"));
    AddCstm(101, 20, 0, kPrev);
    Engine()->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    TBilList_Rec R = E->BilRec(0);
    const QStringList block = {FixedToStr(R.sShogo1),       FixedToStr(R.sJisAddress1),   FixedToStr(R.sJisTelNo),
                               FixedToStr(R.sDaihyoNM),     FixedToStr(R.sDlvYMD_Title), FixedToStr(R.sGoodsNM_Title),
                               FixedToStr(R.sOkaiage_Title)};
    EXPECT_EQ(block, QStringList(7, QString()));
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET JISYA_ADDRESS1 = '様式の住所', GOODS_NM_TITLE = '商品'"));
    Engine()->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    R = E->BilRec(0);
    EXPECT_EQ(FixedToStr(R.sJisAddress1), QStringLiteral("様式の住所"));
    EXPECT_EQ(FixedToStr(R.sJisTelNo), QString()) << "the style's own (empty) telephone";
    EXPECT_EQ(FixedToStr(R.sGoodsNM_Title), QStringLiteral("商品"));
    EXPECT_EQ(FixedToStr(R.sDlvYMD_Title), QString());
}

TEST_F(Seikyu, BalanceAndInvoiceTimeTax)
{
    AddCstm(101, 20, 5000);
    // Sales 10,000 and a return of 1,000, tax at invoice time; a receipt of 3,000.
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}, L{210, 1, -1000, 0, 1000, 3}});
    AddSlip(QStringLiteral("N1"), 2, 101, {L{401, 3, 3000, 0, 0, 0, 0}}, 4);
    Engine()->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    // The list's amounts come from the grouped pass ...
    TBilList_Rec R = E->BilRec(0);
    EXPECT_EQ(R.cCmtxGakSoto, Currency(900));
    EXPECT_EQ(R.cBilGakNew, Currency(5000 - 3000 + 10000 - 1000 + 900));
    EXPECT_EQ(R.cUrGak, Currency(10000));
    EXPECT_EQ(R.cUrNmGak, Currency(1000));
    EXPECT_EQ(R.cRcvGak, Currency(3000));
    // ... and the detail gives the same, with the pseudo tax slip after the slips.
    ASSERT_TRUE(E->MakeDenpyoList(0));
    R = E->BilRec(0);
    EXPECT_EQ(R.cBilGakNew, Currency(11900));
    EXPECT_TRUE(R.bIs_Cmtx_Ari);
    EXPECT_EQ(R.iIs_Seikyuji_Ari, 1);
    ASSERT_EQ(E->DenpyoList->Count(), 3);
    const auto last = E->DenpyoList->Item<TDenpyoList_Rec>(2);
    EXPECT_EQ(FixedToStr(last.sDenpyoID), QStringLiteral("******"));
    EXPECT_EQ(last.cTrdGak, Currency(900));
    for (int i = 0; i < 2; ++i) {
        const auto d = E->DenpyoList->Item<TDenpyoList_Rec>(i);
        EXPECT_EQ(d.cTrdGak, FixedToStr(d.sDenpyoID) == QLatin1String("N1") ? Currency(-3000) : Currency(9000));
    }
}

TEST_F(Seikyu, UnknownRoundingKindStopsTheRunInsteadOfBillingNoTax)
{
    AddCstm(101, 20, 0, kPrev, QStringLiteral("KND_CMTX_HASU = 9"));
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    Engine();
    try {
        E->MakeBilList();
        FAIL() << "no error";
    } catch (const std::exception& X) {
        EXPECT_TRUE(QString::fromUtf8(X.what()).contains(QStringLiteral("端数処理区分"))) << X.what();
    }
}

TEST_F(Seikyu, PerRatePrintingPutsTheStandardRateInSlotTwo)
{
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET IS_PRT_CMTX_BETU = 1"));
    AddCstm(101);
    AddSlip(QStringLiteral("U1"), 1, 101,
            {L{201, 1, 10000, 1000, 1000, 1}, L{201, 1, 5000, 400, 800, 1}, L{290, 5, 0, 30, 500, 0}});
    Engine()->MakeBilList();
    ASSERT_TRUE(E->MakeDenpyoList(0));
    const TBilList_Rec R = E->BilRec(0);
    EXPECT_EQ(R.iCmtxRit2, 1000);
    EXPECT_EQ(R.cUrGak2, Currency(10000));
    EXPECT_EQ(R.cCmtxGakSoto2, Currency(1000));
    EXPECT_EQ(R.iCmtxRit3, 800);
    EXPECT_EQ(R.cUrGak3, Currency(5000));
    EXPECT_EQ(R.iKndCmtx3, 1); // one group only: the tax line alone made none
    EXPECT_EQ(R.cUrGak1, Currency());
    EXPECT_FALSE(FixedToStr(R.sCmtxRit_Msg).isEmpty());
    EXPECT_EQ(E->SalesList->Count(), 2);
}

TEST_F(Seikyu, ADeductionAfterAReceiptIsShownWithIt)
{
    AddCstm(101);
    AddCstm(102, 20, 0, kPrev, QStringLiteral("BIL_CSTM_CD = 101, IS_BIL_TARGET = 0"));
    AddSlip(QStringLiteral("N1"), 1, 101, {L{401, 3, 10000, 0, 0, 0, 0}, L{421, 3, 500, 0, 0, 0, 0}}, 4);
    AddSlip(QStringLiteral("U2"), 2, 102, {L{201, 1, 2000, 200, 1000, 1}}, 2, 20240411, 101);
    Engine()->MakeBilList();
    ASSERT_EQ(Codes(), QList<int>({101}));
    ASSERT_TRUE(E->MakeDenpyoList(0));
    ASSERT_EQ(E->MeisaiList->Count(), 2);
    const auto m = E->MeisaiList->Item<TMeisaiList_Rec>(0);
    // The receipt line shows all the receipt clears, as the receipts
    // total of the invoice does.
    EXPECT_EQ(m.cTrdGak, Currency(-10500));
    EXPECT_EQ(m.iIsYoFuri, 1);
    EXPECT_EQ(E->CurrBilRec.cRcvGak, Currency(10500));
    EXPECT_EQ(-m.cTrdGak, E->CurrBilRec.cRcvGak);
    // The delivery customer, once, and not the billing customer.
    ASSERT_EQ(E->KotokuList->Count(), 1);
    EXPECT_EQ(E->KotokuList->Item<TKotokuList_Rec>(0).iCstmCD, 102);
}

TEST_F(Seikyu, IssueRecordsTheInvoiceAndBooksTheInvoiceTimeTax)
{
    AddCstm(101, 20, 5000);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    AddSlip(QStringLiteral("U9"), 9, 101, {L{201, 1, 700, 70, 1000, 1}}, 2, 20240425); // next period
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET BIL_PRT_YOTEI_YMD = 20240520 WHERE DENPYO_ID = 'U9'"));
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    EXPECT_TRUE(E->IsUpdated_Master());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    const int seq = E->BilRec(0).iBilSeqNo;
    ASSERT_GT(seq, 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST_BIL FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {seq}), 1);
    EXPECT_DOUBLE_EQ(Dbl(QStringLiteral("SELECT BIL_NOW_PRT_GAK FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {seq}), 16000);
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX_BIL_SEQ FROM QB_CTRLINFO")), seq);
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), kClose);
    EXPECT_DOUBLE_EQ(Dbl(QStringLiteral("SELECT BIL_LAST_PRT_GAK FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), 16000);
    EXPECT_EQ(Billed(QStringLiteral("U1")), kClose);
    EXPECT_EQ(Billed(QStringLiteral("U9")), 0);
    // The tax slip is billed with the invoice and linked to it.
    EXPECT_DOUBLE_EQ(Dbl(QStringLiteral("SELECT SUM(SOTO_CMTX_GAK) FROM QB_URDENPYO WHERE SLIP_NO = '******' AND "
                                        "BIL_PRT_YMD = :Y"),
                         {kClose}),
                     1000);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLMEISAI WHERE BIL_SEQ = :S"), {seq}), 2);
    // Issued invoices leave a second list of the run.
    E->CompBilListALL();
    EXPECT_EQ(E->BilList->Count(), 0);
    EXPECT_EQ(E->iKbnBilListMsg, 2);
}

TEST_F(Seikyu, OnlyDesignedLayoutsRecordTheCustomerHistory)
{
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ) VALUES (2, 14)"));
    AddCstm(101);
    AddCstm(102, 20, 0, kPrev, QStringLiteral("BIL_LAYOUT_SEQ = 14"));
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    const QString sql = QStringLiteral("SELECT TR_SEQ FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C AND BIL_PRT_YMD = :Y");
    EXPECT_GT(Int(sql, {101, kClose}), 0);
    EXPECT_EQ(Int(sql, {102, kClose}), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 102 AND BIL_PRT_YMD = :Y"),
                  {kClose}),
              14);
}

TEST_F(Seikyu, ASecondIssueOfTheSameDateSupersedesTheFirst)
{
    AddCstm(101, 20, 0);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    // An ordinary slip with tax charged on delivery and its own tax line.
    AddSlip(QStringLiteral("U2"), 2, 101, {L{201, 1, 2000, 0, 1000, 1}, L{290, 5, 0, 200, 1000, 0}});
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    const int first = E->BilRec(0).iBilSeqNo;
    // A slip changed after the issue marks the invoice for a new print.
    Exec(QStringLiteral("UPDATE QB_URMEISAI SET TRD_GAK = 20000 WHERE DENPYO_ID = 'U1'"));
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_SEQ = :S"), {first});
    Engine();
    E->iPrtKbn = 2;
    E->MakeBilList();
    ASSERT_EQ(Codes(), QList<int>({101}));
    ASSERT_TRUE(E->ExecuteIssue());
    const int second = E->BilRec(0).iBilSeqNo;
    EXPECT_GT(second, first);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST_BIL + IS_CAN_CANCEL * 10 FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {first}), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST_BIL FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {second}), 1);
    // The first tax slip was reversed and both left billing; the new one bills 2,000.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE DENPYO_OTLN STARTING WITH '（取消）'")), 1);
    EXPECT_DOUBLE_EQ(Dbl(QStringLiteral("SELECT SUM(SOTO_CMTX_GAK) FROM QB_URDENPYO WHERE SLIP_NO = '******' AND "
                                        "BIL_PRT_YMD = :Y"),
                         {kClose}),
                     2000);
    // The ordinary slip's tax line was not reversed.
    EXPECT_EQ(Billed(QStringLiteral("U2")), kClose);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE DENPYO_OTLN STARTING WITH '（取消）' AND "
                                 "SOTO_CMTX_GAK = -200")),
              0);
}

// Another workstation holds the serialising row when a cancellation
// begins: its transaction is undone before the user is asked to try again.
// No leaves the invoice issued without a further message; Yes cancels it.
TEST_F(Seikyu, AHeldSerialisingRowAsksToTryTheCancellationAgain)
{
    const QString question = QStringLiteral("他のクライアントが請求書を更新中です。再試行しますか？");
    AddCstm(101, 20, 0);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    TLK_EXEINFO.Edition = 4;
    TDMQB_LOCK lock;
    TDMQB_LOCK* const oldLock = DMQB_LOCK;
    DMQB_LOCK = &lock;
    // A connection that was never opened: the row cannot be taken, as while
    // another writer holds it.
    TFDConnection held;
    bool retry = false;
    QStringList asked;
    const TQBMessageDialogHook oldHook = AnswerHeldLockQuestions(lock, Conn(), retry, asked);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "try again" : "give up");
        retry = yes;
        asked.clear();
        Errors.clear();
        Engine(QStringLiteral("TOIAWASE"));
        E->iSeikyuDateStrt = kClose;
        E->iSeikyuDateEnd = kClose;
        E->MakeBilList();
        ASSERT_EQ(E->BilList->Count(), 1);
        lock.SetConnection(&held);
        EXPECT_EQ(E->ExecuteCancel_NoMsg(0), yes);
        lock.SetConnection(nullptr);
        EXPECT_EQ(asked, QStringList{question});
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(Billed(QStringLiteral("U1")), yes ? 0 : kClose);
        EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")),
                  yes ? kPrev : kClose);
    }
    E.reset();
    SetMessageDialogHook(oldHook);
    DMQB_LOCK = oldLock;
}

TEST_F(Seikyu, CancellationRules)
{
    AddCstm(101, 20, 0);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    // A second closing date one month on.
    AddSlip(QStringLiteral("U3"), 3, 101, {L{201, 1, 3000, 300, 1000, 1}}, 2, 20240515);
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET BIL_PRT_YOTEI_YMD = 20240520 WHERE DENPYO_ID = 'U3'"));
    Engine();
    E->iSeikyuDate = 20240520;
    E->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());

    Engine(QStringLiteral("TOIAWASE"));
    E->iSeikyuDateStrt = 20240401;
    E->iSeikyuDateEnd = 20240630;
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 2);
    const int iApr = E->BilRec(0).iBilDateNew == kClose ? 0 : 1;
    const int iMay = 1 - iApr;
    EXPECT_FALSE(E->CanCancel(E->BilRec(iApr))); // not the latest
    ASSERT_TRUE(E->CanCancel(E->BilRec(iMay)));
    E->OnAskCancel = [](const QString&) { return false; };
    E->iBilIndex = iMay;
    EXPECT_FALSE(E->ExecuteCancel()); // declined: nothing changes
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), 20240520);
    ASSERT_TRUE(E->ExecuteCancel_NoMsg(iMay));
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), kClose);
    EXPECT_EQ(Billed(QStringLiteral("U3")), 0);
    ASSERT_EQ(E->BilList->Count(), 1); // valid ones only: the entry left the list
    // Now the previous one may go, its tax slip and the reversal both unbilled.
    ASSERT_TRUE(E->CanCancel(E->BilRec(0)));
    ASSERT_TRUE(E->ExecuteCancel_NoMsg(0));
    EXPECT_EQ(Billed(QStringLiteral("U1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), kPrev);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_BIL_TARGET FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE SLIP_NO = '******' AND BIL_PRT_YMD = 0 AND "
                                 "BIL_PRT_YOTEI_YMD = 0")),
              2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101 AND BIL_PRT_YMD > :P AND "
                                 "IS_LAST_BIL = 1"),
                  {kPrev}),
              0);
    // The customer can be billed again for the same date.
    Engine()->MakeBilList();
    EXPECT_EQ(Codes(), QList<int>({101}));
}

// A cancellation whose commit fails leaves the list as it was, whichever
// order the list stood in before the cancellation sorted it.
TEST_F(Seikyu, AFailedCancellationKeepsEveryEntryOfTheList)
{
    AddCstm(101, 20, 0, kPrev, QStringLiteral("TANTO_CD = 5"));
    AddCstm(102, 20, 0, kPrev, QStringLiteral("TANTO_CD = 1"));
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    AddSlip(QStringLiteral("U2"), 2, 102, {L{201, 1, 20000, 0, 1000, 3}});
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    // The commit refuses once 101 is put back to its previous invoice.
    Exec(QStringLiteral("CREATE EXCEPTION E_CANCEL_FAIL 'commit refused'"));
    Exec(QStringLiteral("CREATE TRIGGER T_CANCEL_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM "
                        "QB_TOKUMSTR WHERE CSTM_CD = 101 AND BIL_LAST_PRT_YMD = 20240320)) THEN EXCEPTION "
                        "E_CANCEL_FAIL; END"));
    Engine(QStringLiteral("TOIAWASE"));
    E->iSeikyuDateStrt = kClose;
    E->iSeikyuDateEnd = kClose;
    E->MakeBilList();
    E->SortTantoBetu(); // as the staff-ordered list leaves it: 102 first
    ASSERT_EQ(E->BilList->Count(), 2);
    ASSERT_EQ(E->BilRec(1).iBilCstmCD, 101);
    EXPECT_FALSE(E->ExecuteCancel_NoMsg(1));
    QList<int> codes;
    for (int i = 0; i < E->BilList->Count(); ++i) {
        codes << E->BilRec(i).iBilCstmCD;
        EXPECT_EQ(E->BilRec(i).iIsYuko, 1);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, QList<int>({101, 102}));
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101")), kClose);
    Exec(QStringLiteral("DROP TRIGGER T_CANCEL_COMMIT"));
    Exec(QStringLiteral("DROP EXCEPTION E_CANCEL_FAIL"));
}

TEST_F(Seikyu, CancelRefusedForReprintsAndClosedMonths)
{
    AddCstm(101, 20, 0, kClose);
    AddCstm(102, 20, 0, 20240320);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = 101"));
    Engine(QStringLiteral("TOIAWASE"));
    E->iSeikyuDateStrt = 20240101;
    E->iSeikyuDateEnd = 20241231;
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 2);
    for (int i = 0; i < 2; ++i) // 101 needs a new print; 102's is before month 60
        EXPECT_FALSE(E->CanCancel(E->BilRec(i))) << E->BilRec(i).iBilCstmCD;
    EXPECT_FALSE(E->ExecuteCancel_NoMsg(0));
}

TEST_F(Seikyu, ReissueTakesANewNumberAndKeepsTheRecordedFigures)
{
    AddCstm(101, 20, 0);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 1000, 1000, 1}});
    Engine()->MakeBilList();
    ASSERT_TRUE(E->ExecuteIssue());
    const int first = E->BilRec(0).iBilSeqNo;
    Engine(QStringLiteral("KAKUNIN"));
    E->iIsMukoHyoji = 1;
    E->iSeikyuDateStrt = 20240401;
    E->iSeikyuDateEnd = 20240430;
    E->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 1);
    ASSERT_TRUE(E->ExecuteIssue());
    ASSERT_EQ(E->BilList->Count(), 2); // the superseded copy stands beside it
    const int second = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI"));
    EXPECT_GT(second, first);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST_BIL FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {first}), 0);
    EXPECT_DOUBLE_EQ(Dbl(QStringLiteral("SELECT BIL_NOW_PRT_GAK FROM QB_BLRIREKI WHERE BIL_SEQ = :S"), {second}), 11000);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLMEISAI WHERE BIL_SEQ = :S"), {second}), 1);
    EXPECT_EQ(Billed(QStringLiteral("U1")), kClose);
    TFurikomiBilRun run;
    E->FillFurikomiRun(run);
    EXPECT_EQ(run.BilList.size(), 2u);
}

class SeikyuRun : public InvoiceFixture {
protected:
    void FiveCustomers()
    {
        for (int c = 101; c <= 105; ++c) {
            AddCstm(c, 20, 0);
            AddSlip(QStringLiteral("U%1").arg(c), c, c, {L{201, 1, 1000, 0, 1000, 3}});
        }
    }
    int IssuedCount() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_PRT_YMD = :Y"), {kClose}); }
    // Every customer wholly issued or wholly untouched.
    void ExpectWholeCustomers()
    {
        for (int c = 101; c <= 105; ++c) {
            const int rows = Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :C AND "
                                                "BIL_PRT_YMD = :Y"),
                                 {c, kClose});
            const int tax = Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE SLIP_NO = '******' AND "
                                               "BIL_CSTM_CD = :C"),
                                {c});
            const int last = Int(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = :C"), {c});
            const int billed = Billed(QStringLiteral("U%1").arg(c));
            if (rows == 1) {
                EXPECT_EQ(tax, 1) << c;
                EXPECT_EQ(last, kClose) << c;
                EXPECT_EQ(billed, kClose) << c;
            } else {
                EXPECT_EQ(rows, 0) << c;
                EXPECT_EQ(tax, 0) << c;
                EXPECT_EQ(last, kPrev) << c;
                EXPECT_EQ(billed, 0) << c;
            }
        }
    }
};

TEST_F(SeikyuRun, AnErrorOnTheThirdInvoiceKeepsTwoIssuedInServerEdition)
{
    FiveCustomers();
    TLK_EXEINFO.Edition = 4;
    // A stray slip link under the number the third invoice will take.
    const int third = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI")) + 3;
    Exec(QStringLiteral("INSERT INTO QB_BLMEISAI (BIL_SEQ, DENPYO_SEQ, TRD_YMD) VALUES (:S, 103, 20240410)"), {third});
    Engine()->MakeBilList();
    ASSERT_EQ(E->BilList->Count(), 5);
    EXPECT_FALSE(E->ExecuteIssue());
    EXPECT_FALSE(E->IsUpdated_Master());
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(IssuedCount(), 2);
    ExpectWholeCustomers();
    EXPECT_FALSE(Conn()->InTransaction());
}

TEST_F(SeikyuRun, AnErrorInTheStandardEditionIssuesNothing)
{
    FiveCustomers();
    const int third = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI")) + 3;
    Exec(QStringLiteral("INSERT INTO QB_BLMEISAI (BIL_SEQ, DENPYO_SEQ, TRD_YMD) VALUES (:S, 103, 20240410)"), {third});
    Engine()->MakeBilList();
    EXPECT_FALSE(E->ExecuteIssue());
    EXPECT_EQ(IssuedCount(), 0);
    ExpectWholeCustomers();
    // The list is as before the run: a second try can issue once the fault is gone.
    Exec(QStringLiteral("DELETE FROM QB_BLMEISAI WHERE BIL_SEQ = :S"), {third});
    EXPECT_EQ(E->BilRec(0).iBilSeqNo, 0);
    EXPECT_TRUE(E->ExecuteIssue());
    EXPECT_EQ(IssuedCount(), 5);
}

// The issue's progress window is a plain one: a cancel request met on the
// way (a press that the list build would take) does not stop the issue, so
// every invoice of the run is issued whole.
TEST_F(SeikyuRun, ACancelRequestDoesNotStopTheIssue)
{
    for (int edition : {2, 4}) {
        SCOPED_TRACE(edition);
        if (edition == 4) {
            Exec(QStringLiteral("DELETE FROM QB_BLMEISAI"));
            Exec(QStringLiteral("DELETE FROM QB_URMEISAI"));
            Exec(QStringLiteral("DELETE FROM QB_URDENPYO"));
            Exec(QStringLiteral("DELETE FROM QB_BLRIREKI"));
            Exec(QStringLiteral("DELETE FROM QB_TOKULINK"));
            Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR"));
        }
        FiveCustomers();
        TLK_EXEINFO.Edition = edition;
        Engine()->MakeBilList();
        int polls = 0;
        E->OnCancelPoll = [&polls] { return ++polls >= 3; };
        EXPECT_TRUE(E->ExecuteIssue());
        EXPECT_EQ(IssuedCount(), 5);
        ExpectWholeCustomers();
        EXPECT_FALSE(Conn()->InTransaction());
    }
}

TEST_F(Seikyu, NextClosingDate)
{
    Engine();
    struct Case {
        int Day1, Day2, Old, Want;
    };
    const Case cases[] = {
        {20, 0, 20240420, 20240520}, {10, 25, 20240411, 20240425}, {99, 0, 20240430, 20240531},
        {29, 0, 20250131, 20250228}, {10, 25, 20240425, 20240510}, {20, 0, 20240101, 20240420},
    };
    for (const Case& c : cases) {
        TBilList_Rec R;
        R.iBilDay1 = c.Day1;
        R.iBilDay2 = c.Day2;
        R.iBilDateOld = c.Old;
        EXPECT_EQ(E->NextCloseDate(R), c.Want) << c.Day1 << "/" << c.Day2 << " after " << c.Old;
    }
}

// Another workstation's month or year update rewrites the processing months
// after this one loaded them: a new engine works from the months as they
// now stand, not from the copy read at start-up.
TEST_F(Seikyu, ANewEngineTakesTheMonthsAsAnotherWorkstationLeftThem)
{
    struct Case {
        const char* Update;
        int FirstOpenYm, Want60St, WantLastClosed, WantNext;
    };
    const Case cases[] = {
        {"month update", 202405, 20240501, 20240331, 20240520},
        {"year update", 202504, 20250401, 20250331, 20250420},
    };
    for (const Case& c : cases) {
        MakeMosInfoRows(Conn(), 3, 0, kFirstOpenYm);
        DM_MOSINFO->Refresh();
        MakeMosInfoRows(Conn(), 3, 0, c.FirstOpenYm);
        Engine();
        EXPECT_EQ(E->iMos60StYMD, c.Want60St) << c.Update;
        EXPECT_EQ(E->iLastMoYMD, c.WantLastClosed) << c.Update;
        TBilList_Rec R;
        R.iBilDay1 = 20;
        R.iBilDateOld = kPrev;
        EXPECT_EQ(E->NextCloseDate(R), c.WantNext) << c.Update;
    }
}

TEST_F(Seikyu, CheckRunFindsOverdueCustomers)
{
    AddCstm(101, 20, 0, 20240320);
    AddCstm(102, 20, 0, kClose);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 1000, 100, 1000, 1}});
    Engine(QStringLiteral("MORE"));
    E->bSimebiChokaChk = true;
    E->iChkSimebi = 20240425;
    E->MakeBilList();
    ASSERT_EQ(Codes(), QList<int>({101}));
    EXPECT_EQ(E->BilRec(0).iIsChoka, 1);
    EXPECT_EQ(E->BilRec(0).iBilDateNew, kClose);
}

// A check run's overdue new invoice may be cancelled whatever the valid
// row says (a new customer's opening row says no); a reprint keeps the
// flag of the issue it reprints.
TEST_F(Seikyu, CheckRunNewInvoicesMayBeCancelledReprintsKeepTheirFlag)
{
    AddCstm(101, 20, 0, 20240320);
    AddCstm(103, 20, 0, 20240320);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_CAN_CANCEL = 0"));
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = 103"));
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 1000, 100, 1000, 1}});
    Engine(QStringLiteral("MORE"));
    E->bSimebiChokaChk = true;
    E->iChkSimebi = 20240425;
    E->MakeBilList();
    ASSERT_GE(IndexOf(101), 0);
    EXPECT_EQ(E->BilRec(IndexOf(101)).iIsCanCancel, 1);
    ASSERT_GE(IndexOf(103), 0);
    EXPECT_EQ(E->BilRec(IndexOf(103)).iIsCanCancel, 0);
}

TEST_F(Seikyu, StepsThroughTheList)
{
    AddCstm(101);
    AddCstm(102);
    Engine()->MakeBilList();
    E->iBilIndex = 1;
    EXPECT_FALSE(E->GetBilIndex(true));
    EXPECT_EQ(E->iBilIndex, 1);
    EXPECT_TRUE(E->GetBilIndex(false));
    EXPECT_EQ(E->iBilIndex, 0);
    EXPECT_TRUE(E->DrillDownOK());
}

} // namespace
