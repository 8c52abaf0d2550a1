// The sales slip screen on a company database: the line arithmetic and the
// tax spreading, the order of the whole-slip checks, the credit warnings,
// the overdue warning's date, copying the previous slip when there is none,
// the staff code rules, a failed store that keeps the slip, a slip typed in
// with the keyboard, and the trade date bound by the working date from one
// slip to the next.
#include "QBIPSLIP1_Fixture.h"

#include "masters/QBSLTOKU.h"
#include "controls/ssComboBox.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "controls/ssStringGrid.h"
#include "support/DrawnTexts.h"
#include "slips/QBIPBILYOTEIYMD.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBMsgAfterSlip.h"
#include "shell/QBTraceLog.h"
#include "support/TestFiles.h"

#include <QStringDecoder>
#include <QMouseEvent>
#include "slips/QBRCGOODSPRICE.h"
#include "slips/QBWNPRICE.h"
#include "platform/vcl/FormatFloat.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"

#include <QTimer>
#include <functional>

// ---- the line arithmetic --------------------------------------------------------------

TEST_F(SalesSlipScreen, GoodsLineAmountIsQuantityTimesPriceAndReturnsAreNegative)
{
    struct Case {
        int Trade;
        int Su, Prc, Prc2;
        qint64 Gak, Arari;
    } cases[] = {
        {1, 2, 100, 60, 200, 80},     // 2 x 100, profit (100 - 60) x 2
        {3, 3, 500, 300, -1500, -600}, // a return of 3 at 500
    };
    for (const Case& c : cases) {
        TMeisai_Rec L = GoodsLine(c.Trade, Currency(c.Su), Currency(c.Prc));
        L.TRD_PRC2 = Currency(c.Prc2);
        L.WKG_SI_NUKI_PRC = Currency(c.Prc2);
        L.TRD_GAK = Yen(12345); // whatever was typed before
        AddLine(L);
        F->Calc.CalcGoodsLine(0, L);
        EXPECT_EQ(L.TRD_GAK, Yen(c.Gak)) << c.Trade;
        EXPECT_EQ(L.ARARI_GAK, Yen(c.Arari)) << c.Trade;
        EXPECT_EQ(L.CMTX_GAK, Yen(c.Gak / 10)) << c.Trade;
        MeisaiList_Clear(F->MList);
        MeisaiList_Clear(F->OldList);
    }
}

TEST_F(SalesSlipScreen, DiscountClearsQuantityAndKeepsTheTypedAmount)
{
    TMeisai_Rec L = GoodsLine(2, Currency(2), Currency(100));
    L.TRD_GAK = Yen(-1000);
    AddLine(L);
    F->Calc.CalcGoodsLine(0, L);
    EXPECT_EQ(L.TRD_SU, Currency());
    EXPECT_EQ(L.TRD_PRC1, Currency());
    EXPECT_EQ(L.TRD_GAK, Yen(-1000));
    EXPECT_EQ(L.ARARI_GAK, Yen(-1000));
}

TEST_F(SalesSlipScreen, TaxExcludedTakesTheContainedTaxOff)
{
    EXPECT_EQ(TSalesSlipCalc::TaxExcluded(Currency(10), Yen(1100)), Yen(1000));
    EXPECT_EQ(TSalesSlipCalc::TaxExcluded(Currency(10), Yen(1050)), Yen(955));
}

TEST_F(SalesSlipScreen, SpreadSlipTaxPutsTheRoundingDifferenceOnTheLastInsideLine)
{
    S().KND_CMTX_SHIFT = 2;
    for (int hasu : {1, 3}) { // truncation: 190; rounding up: 191
        MeisaiList_Clear(F->MList);
        S().WK_KND_CMTX_HASU = hasu;
        for (int i = 0; i < 2; ++i) {
            TMeisai_Rec L = GoodsLine(1, Currency(1), Currency(1050));
            L.KND_CMTX_SHIFT = 2;
            L.TRD_GAK = Yen(1050);
            L.CMTX_GAK = Yen(95); // RoundOff(95.45)
            MeisaiList_Add(F->MList, L);
        }
        F->Calc.SetSlipTotals();
        EXPECT_EQ(S().UTI_CMTX_GAK, Yen(hasu == 1 ? 190 : 191));
        F->Calc.SpreadSlipTax();
        EXPECT_EQ(MeisaiList_Get(F->MList, 0).CMTX_GAK, Yen(95));
        EXPECT_EQ(MeisaiList_Get(F->MList, 1).CMTX_GAK, Yen(hasu == 1 ? 95 : 96));
    }
}

TEST_F(SalesSlipScreen, TotalsSeparateOutsideAndInsideTax)
{
    TMeisai_Rec a = GoodsLine(1, Currency(2), Currency(100));
    a.KND_CMTX_SHIFT = 1;
    a.TRD_GAK = Yen(200);
    TMeisai_Rec b = GoodsLine(1, Currency(1), Currency(1100));
    b.KND_CMTX_SHIFT = 2;
    b.TRD_GAK = Yen(1100);
    MeisaiList_Add(F->MList, a);
    MeisaiList_Add(F->MList, b);
    S().WK_KND_CMTX_HASU = 1;
    F->Calc.SetSlipTotals();
    EXPECT_EQ(S().SOTO_TRD_GAK, Yen(200));
    EXPECT_EQ(S().SOTO_CMTX_GAK, Yen(20));
    EXPECT_EQ(S().UTI_TRD_GAK, Yen(1100));
    EXPECT_EQ(S().UTI_CMTX_GAK, Yen(100));
    EXPECT_EQ(S().TRD_GAK, Yen(1320));
    EXPECT_EQ(S().CMTX_GAK, Yen(120));
}

// ---- whole-slip checks ------------------------------------------------------------

TEST_F(SalesSlipScreen, CheckSlipWantsLinesBeforeItLooksAtRates)
{
    EXPECT_FALSE(F->CheckSlip());
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("明細が入力されていません。"));
}

TEST_F(SalesSlipScreen, CheckSlipListsEveryRateOutsideTheTaxTableOnceWith974)
{
    for (int r : {9, 7, 9}) {
        TMeisai_Rec L = GoodsLine(1, Currency(1), Currency(100), Currency(r));
        L.KND_CMTX_SHIFT = 1;
        L.TRD_GAK = Yen(100);
        MeisaiList_Add(F->MList, L);
    }
    EXPECT_FALSE(F->CheckSlip());
    ASSERT_EQ(Boxes.size(), 1u) << Texts().join('\n').toStdString();
    EXPECT_EQ(Boxes[0].ErrorCode, 974);
    const QString t = Boxes[0].Text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("以下の税率は使用できません。\n・ 7.0%\n・ 9.0%\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("44 消費税情報"))) << t.toStdString();
}

TEST_F(SalesSlipScreen, CheckSlipRefusesAnUnknownStaffBeforeTheLines)
{
    Ctrl("IS_USE_TANTO", 1);
    S().TANTO_CD = 55;
    EXPECT_FALSE(F->CheckSlip());
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("無効な担当者コードが入力されています。"));
}

TEST_F(SalesSlipScreen, CheckSlipShowsTheWholeBillToTextWithTheCustomer)
{
    S().BIL_CSTM_CD = 999999;
    StrToFixed(S().CSTM_NM, 32, QStringLiteral("得意先A"));
    StrToFixed(S().BRANCH_NM, 32, QStringLiteral("本店"));
    EXPECT_FALSE(F->CheckSlip());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 9999);
    const QString t = Boxes[0].Text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("入力した得意先には、請求先が正しく登録されていません。\r\n\r\n（000001）得意先A\r\n"
                                            "　      　本店\r\n\r\n以下の操作により")))
        << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("　売上伝票が入力できるようになります。"))) << t.toStdString();
}

// A correction that keeps the stored slip as history may not move it into
// another fiscal year (months: March 2024 open, April the next year's).
TEST_F(SalesSlipScreen, CheckSlipRefusesACorrectionKeptAsHistoryAcrossTheFiscalYear)
{
    OpenMonth(202403);
    TLK_EXEINFO.WorkYmd = 20240420;
    const struct {
        const char* Name;
        TSlip_Mode Mode;
        int OldYmd, NewYmd;
        bool Refused;
    } cases[] = {{"correction into the next year", SMode_Edit, 20240315, 20240415, true},
                 {"correction back into the year before", SMode_Edit, 20240415, 20240315, true},
                 {"correction within the year", SMode_Edit, 20240405, 20240415, false},
                 {"new slip", SMode_New, 20240315, 20240415, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        M->Clear_OldList();
        TSlip_Rec old = S();
        old.TRD_YMD = c.OldYmd;
        old.INP_DATE = 0;
        old.KND_UPD_DEL = 0;
        M->Add_OldRec(old);
        M->Mode = c.Mode;
        S().TRD_YMD = c.NewYmd;
        EXPECT_FALSE(F->CheckSlip());
        ASSERT_EQ(Boxes.size(), 1u) << Texts().join('\n').toStdString();
        if (c.Refused) {
            EXPECT_EQ(Boxes[0].ErrorCode, 249);
            EXPECT_EQ(Boxes[0].Text, QStringLiteral("期をまたぐ伝票の訂正はできません。"));
        } else {
            EXPECT_EQ(Boxes[0].Text, QStringLiteral("明細が入力されていません。"));
        }
    }
    M->Clear_OldList();
}

// At store each goods passes the test it passed at its entry: a trade
// changed to a non-taxable one no longer takes goods always priced with
// tax, and a code not in the master is asked for again.
TEST_F(SalesSlipScreen, CheckSlipTestsEachGoodsAsAtItsEntry)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1 WHERE GOODS_SEQ = 7"));
    const struct {
        const char* Name;
        const char* Code;
        const char* WTax;
        const char* Want;
    } cases[] = {{"non-taxable trade", "G7", "3", "非課税・不課税の取引では、常に内税で取り引きする商品は入力できません。"},
                 {"unknown goods", "ZZ", "1", "商品コードを入力してください。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        F->MList->Clear();
        TMeisai_Rec L = GoodsLine(1, Currency(1), Currency(100));
        StrToFixed(L.GOODS_CD, 16, QString::fromLatin1(c.Code));
        StrToFixed(L.WK_TRADE_WTAX, 3, QString::fromLatin1(c.WTax));
        L.TRD_GAK = Yen(100);
        MeisaiList_Add(F->MList, L);
        EXPECT_FALSE(F->CheckSlip());
        ASSERT_EQ(Boxes.size(), 1u) << Texts().join('\n').toStdString();
        EXPECT_EQ(Boxes[0].Text, QString::fromUtf8(c.Want));
    }
}

TEST_F(SalesSlipScreen, CreditWarningShowsBalanceLimitAndExcessAndPasses)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 200000, MAX_SAIKEN_GAK = 1000000, "
                                   "IS_MAX_SAIKEN_MSG = 1 WHERE CSTM_CD = 1"));
    Ctrl("IS_SAIKEN_MSG", 1);
    S().TRD_GAK = Yen(1000000);
    Answers.push_back(dmrOk);
    EXPECT_TRUE(F->CheckCredit());
    ASSERT_EQ(Boxes.size(), 1u);
    const QString t = Boxes[0].Text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("売上債権残高が与信限度額を超過しています。\r\r"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("　　売上債権残高  　     1,200,000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("　　与信限度額           1,000,000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("　　超過額                 200,000"))) << t.toStdString();

    // The same slip as a correction of a stored 300,000: 900,000, no warning.
    Boxes.clear();
    M->Mode = SMode_Edit;
    TSlip_Rec old{};
    old.TRD_GAK = Yen(300000);
    M->Add_OldRec(old);
    EXPECT_TRUE(F->CheckCredit());
    EXPECT_TRUE(Boxes.empty());
}

// The overdue receivables are reckoned at the working date (or at the latest
// stored sale, when later), not at the date a slip stored before left as the
// next slip's default.
TEST_F(SalesSlipScreen, OverdueWarningIsReckonedAtTheWorkingDate)
{
    Ctrl("IS_TAIRYU_MSG", 1);
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", kCstm}, {"IS_KAISHU", 0}, {"PROC_YMD", 20240418},
                       {"TRD_GAK", 5000}});
    TLK_EXEINFO.WorkYmd = 20240420;
    M->Init_YMD = 20240410;
    S().TRD_YMD = 20240410;
    Answers.push_back(dmrContinue);
    EXPECT_TRUE(F->CheckOverdue());
    ASSERT_EQ(Boxes.size(), 1u);
    const QString t = Boxes[0].Text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("売掛金の回収が滞留しています。"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("滞留額：5,000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("4月20日 現在)"))) << t.toStdString();
}

// A sale in a period an invoice already passed, put on the next invoice
// (the three-way choice when its own closing lies before the last invoice,
// the two-way one when it is that invoice's): the due-date change offers
// the closing after the last invoice printed and the receipt date of that
// closing, and OK stores them in the slip as offered.
TEST_F(SalesSlipScreen, NextInvoiceOffersTheClosingAfterTheLastInvoicePrinted)
{
    struct Case {
        const char* name;
        int BilDay, Sight, PayDay, Trd, LastPrt;
        const char* Dialog;
        int WantBil, WantRcv;
    } cases[] = {
        {"closing of the 20th passed twice", 20, 1, 99, 20240410, 20240520, "three", 20240620, 20240731},
        {"the month-end invoice itself", 99, 1, 10, 20240415, 20240430, "two", 20240531, 20240610},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S().TRD_YMD = c.Trd;
        S().WKT_BIL_DAY1 = c.BilDay;
        S().WKT_SIGHT1 = c.Sight;
        S().WKT_RCV_PAY_DAY1 = c.PayDay;
        S().WKT_BIL_DAY2 = 0;
        S().WKT_BIL_LAST_PRT_YMD = c.LastPrt;
        S().BIL_PRT_YOTEI_YMD = 0;
        S().RCV_PAY_YOTEI_YMD = 0;
        S().WK_UPDATE_BLRIREKI = false;
        int offeredBil = 0, offeredRcv = 0;
        QString choice;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isActiveWindow())
                return;
            if (auto* three = dynamic_cast<TFMQBMsgCheckBil2*>(w)) {
                choice = QStringLiteral("three");
                three->btnOK->Click(); // "次回の請求書に印刷する" is preselected
            } else if (auto* two = dynamic_cast<TFMQBMsgCheckBil*>(w)) {
                choice = QStringLiteral("two");
                two->btnNext->Click();
            } else if (auto* due = dynamic_cast<TFMQBIPBILYOTEIYMD*>(w)) {
                poll.stop();
                offeredBil = due->BilYMD();
                offeredRcv = due->RcvPayYMD();
                due->OkClick();
            }
        });
        poll.start();
        EXPECT_TRUE(F->CheckBilledPeriod());
        poll.stop();
        EXPECT_EQ(choice, QString::fromUtf8(c.Dialog));
        EXPECT_EQ(offeredBil, c.WantBil);
        EXPECT_EQ(offeredRcv, c.WantRcv);
        EXPECT_EQ(S().BIL_PRT_YOTEI_YMD, c.WantBil);
        EXPECT_EQ(S().RCV_PAY_YOTEI_YMD, c.WantRcv);
        EXPECT_FALSE(S().WK_UPDATE_BLRIREKI);
    }
}

TEST_F(SalesSlipScreen, CopyLastSlipWithoutAnEarlierSlipNamesTheMonthsSearched)
{
    Answers.push_back(dmrOk);
    F->CopyLastSlip();
    ASSERT_EQ(Boxes.size(), 2u);
    const QString t = Boxes[1].Text;
    EXPECT_TRUE(t.startsWith(QStringLiteral("当得意先の掛売上伝票は検索対象月（"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("）にはありませんでした。"))) << t.toStdString();
    EXPECT_EQ(S().CSTM_CD, kCstm);
}

// F5 copies the customer's previous slip into the new slip; the focus stays
// on the slip number, or on the date after it where the number is no input
// item, also once the window has handled what the restart left queued.
TEST_F(SalesSlipKeys, ABoxEndsAPressItInterruptedWithAReleaseToTheActiveControl)
{
    // A check run by a mouse press shows a box, which takes the button's
    // release; the slip posts one to the active control afterwards, outside
    // it, so that the pending press ends and nothing moves.
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    QWidget* active = QApplication::focusWidget();
    ASSERT_TRUE(active);
    struct Releases : QObject {
        QList<QPointF> At;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() == Qt::LeftButton && m->buttons() == Qt::NoButton)
                    At << m->position();
            }
            return false;
        }
    } seen;
    active->installEventFilter(&seen);
    f->ShowMsg(QStringLiteral("確認"), 2, 1);
    SalesKeys::Process();
    active->removeEventFilter(&seen);
    ASSERT_EQ(seen.At.size(), 1);
    EXPECT_FALSE(active->rect().contains(seen.At[0].toPoint()));
    CloseShown(guard);
}

TEST_F(SalesSlipKeys, TheCopiedPreviousSlipKeepsTheFocusOnTheSlipNumberOrTheDate)
{
    StoreCreditSlip(20240410, 3);
    const struct {
        const char* Name;
        int InpSlipNo; // IS_INP_SLIP_NO
        bool FromDate;  // F5 pressed on the date, else on the slip number
    } cases[] = {{"number entered, F5 on it", 1, false},
                 {"number entered, F5 on the date", 1, true},
                 {"number not entered", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ctrl("IS_INP_SLIP_NO", c.InpSlipNo);
        M->Initialize();
        M->Menu = SMenu_KakeUri;
        M->Mode = SMode_New;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = 20240415;
        M->ClearSlipList();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        SalesKeys::Type(QStringLiteral("1"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
        if (c.FromDate)
            f->ipdYMD->SetFocus();
        else
            f->edtSlipNo->SetFocus();
        SalesKeys::Process();
        Boxes.clear();
        Answers.push_back(dmrOk);
        SalesKeys::Key(Qt::Key_F5);
        SalesKeys::Process();
        SalesKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u) << Texts().join('|').toStdString();
        ASSERT_EQ(f->MList->Count(), 1) << "the previous slip's line";
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(3));
        QWidget* want = c.InpSlipNo == 1 ? static_cast<QWidget*>(f->edtSlipNo) : static_cast<QWidget*>(f->ipdYMD);
        EXPECT_TRUE(SalesKeys::Focus() == want || want->isAncestorOf(SalesKeys::Focus())) << FocusName(f);
        CloseShown(guard);
    }
}

TEST_F(SalesSlipScreen, StaffCode999999IsRefusedAndAnEmptyOneMeansNone)
{
    S().TANTO_CD = 999999;
    EXPECT_FALSE(F->ApplyStaffText(QStringLiteral("999999")));
    EXPECT_TRUE(F->ApplyStaffText(QString()));
    EXPECT_EQ(S().TANTO_CD, 999999);
    EXPECT_FALSE(F->ApplyClassText(QStringLiteral("999")));
    EXPECT_TRUE(F->ApplyClassText(QString()));
    EXPECT_EQ(S().CLSS_CD, 999);
}

TEST_F(SalesSlipScreen, CustomerNotUsableForCreditIsRefusedWithTheKind)
{
    Row("QB_TOKUMSTR", {{"CSTM_CD", 2}, {"CSTM_NM", "現金客"}, {"IS_USE_KAKE", 0}, {"IS_USE_GENKIN", 1}});
    EXPECT_FALSE(F->ApplyCustomerCode(2));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("当取引先には掛売上伝票の入力はできません。"));
    // No customer, an unknown one and one outside the link group are
    // refused without a word.
    Row("QB_TOKUMSTR", {{"CSTM_CD", 3}, {"CSTM_NM", "他部署"}, {"IS_USE_KAKE", 1}, {"IS_USE_GENKIN", 1}});
    TLK_EXEINFO.LinkCd = 0;
    for (int code : {0, 999999, 4711, 3}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(F->ApplyCustomerCode(code));
        EXPECT_EQ(S().CSTM_CD, kCstm);
    }
    EXPECT_EQ(Boxes.size(), 1u) << Texts().join('\n').toStdString();
}

// A quantity times price beyond nine digits is cut to 999,999,999 at the
// line without a word; the store refuses it with the text of the amount
// check (the cut amount alone would pass it), as it refuses lines whose
// total passes nine digits, each time, and takes the cursor to the line.
TEST_F(SalesSlipScreen, AnAmountBeyondNineDigitsIsRefusedAtTheStoreNotAtTheLine)
{
    const struct {
        const char* Name;
        std::vector<std::pair<int, long long>> Lines; // quantity, price
        int Row;                                      // the line the cursor goes to; -1: none
        const char16_t* Text;
    } cases[] = {
        {"a product past nine digits", {{1, 100}, {3, 999999999}}, 1,
         u"金額(数量×単価)の自動計算の結果が有効桁数を超えています。"},
        {"a negative product past nine digits", {{-2, 600000000}}, 0,
         u"金額(数量×単価)の自動計算の結果が有効桁数を超えています。"},
        {"a total past nine digits", {{1, 600000000}, {1, 600000000}}, -1, u"伝票合計の金額が有効桁数を超えています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MeisaiList_Clear(F->MList);
        MeisaiList_Clear(F->OldList);
        for (const auto& l : c.Lines)
            AddLine(GoodsLine(1, Currency(l.first), Currency(static_cast<double>(l.second))));
        F->Calc.RecalcLines(-1);
        if (c.Row >= 0) {
            EXPECT_EQ(std::llabs(MeisaiList_Get(F->MList, c.Row).TRD_GAK.Raw()), Yen(999999999).Raw());
        }
        Boxes.clear();
        // The line being edited keeps the screen's own warehouse list.
        TObj_List* own = F->CurrRec.Soko_List;
        F->CurrRec = MeisaiList_Get(F->MList, 0);
        F->CurrRec.Soko_List = own;
        F->StoreCurrentLine();
        EXPECT_TRUE(Boxes.empty()) << Texts().join('\n').toStdString();
        for (int pass = 0; pass < 2; ++pass) {
            Boxes.clear();
            EXPECT_FALSE(F->CheckSlip());
            ASSERT_FALSE(Boxes.empty());
            EXPECT_EQ(Boxes.back().Text, QString::fromUtf16(c.Text)) << Texts().join('\n').toStdString();
            if (c.Row >= 0) {
                EXPECT_EQ(F->PreControl, F->edtSuu);
                EXPECT_EQ(F->CurrentRow(), c.Row);
            }
        }
    }
    // Nine digits, the tax added, pass.
    MeisaiList_Clear(F->MList);
    MeisaiList_Clear(F->OldList);
    AddLine(GoodsLine(1, Currency(1), Currency(900000000)));
    F->Calc.RecalcLines(-1);
    Boxes.clear();
    F->CheckSlip();
    for (const auto& b : Boxes)
        EXPECT_FALSE(b.Text.contains(QStringLiteral("有効桁数"))) << b.Text.toStdString();
}

// ---- storing --------------------------------------------------------------------------

TEST_F(SalesSlipScreen, AFailedStoreKeepsTheSlipOnScreen)
{
    // The slip head cannot be written: the posting fails and rolls back.
    M->SetDefaultData();
    TMeisai_Rec L = GoodsLine(1, Currency(2), Currency(100));
    L.KND_CMTX_SHIFT = 1;
    L.TRD_GAK = Yen(200);
    L.CMTX_GAK = Yen(20);
    MeisaiList_Add(F->MList, L);
    F->Calc.SetSlipTotals();
    QBIPSLIP1Hooks().AfterSlip = [](TComponent*, int, int, bool, int& Pattern) {
        Pattern = 0;
        return 13;
    };
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_NO_SLIP 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_NO_SLIP FOR QB_URDENPYO BEFORE INSERT AS BEGIN EXCEPTION E_NO_SLIP; END"));
    QStringList errors;
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([&errors](const QString& Msg) { errors << Msg; });
    F->StoreSlip();
    SetQBErrorBoxFunc(old);
    // The error's own text is shown, and the trace log names the posting
    // frame that failed.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("refused"))) << errors[0].toStdString();
    QStringDecoder decode("windows-31j");
    const QString trace = decode(ReadTestFile(TraceLogFileName()));
    EXPECT_TRUE(trace.contains(QLatin1String("\r\nOBJECT=TDMQBRNSLIP"))) << trace.toStdString();
    EXPECT_FALSE(F->FIsRN);
    EXPECT_EQ(F->MList->Count(), 1);
    EXPECT_EQ(S().CSTM_CD, kCstm);
}

// The minus slip of a correction is not posted: the question leads to the
// corrected slip. Dated in another rate table than the stored slip, with a
// taxed domestic line, it says the line rates stay (where F2 changes them,
// by the kind of lines) and leans to Cancel, which keeps the slip.
TEST_F(SalesSlipScreen, MinusSlipOfACorrectionSaysWhenTheRateTableChanged)
{
    const QString plain = QStringLiteral("続けて訂正後の取引を入力します。");
    const QString goodsNote = plain + QStringLiteral(
                                  "\n※参照先の税率テーブルが変更されました。\n　明細の税率は自動で変更されません。税率を変更する場合は、\n"
                                  "　「行摘要」欄にカーソルを移動し、「F2税率」ボタンをクリッ\n　クしてください。");
    const QString amountNote = plain + QStringLiteral(
                                   "\n※参照先の税率テーブルが変更されました。\n　明細の税率は自動で変更されません。税率を変更する場合は、\n"
                                   "　「金額」欄にカーソルを移動し、「F2税率」ボタンをクリック\n　してください。");
    TMeisai_Rec L = GoodsLine(1, Currency(2), Currency(100));
    L.TRD_GAK = Yen(200);
    L.CMTX_GAK = Yen(20);
    MeisaiList_Add(F->MList, L);
    struct Case {
        int StoredYmd; // 0: no stored slip
        int Japan, MeisaiInp;
        const QString& Text;
        TssMDialogBtnKind Default;
    };
    // The old rate table runs until 2019-09-30, the slip is of 2024-04-15.
    for (const Case& c : {Case{0, 1, 1, plain, dbkOk}, Case{20240401, 1, 1, plain, dbkOk},
                          Case{20190930, 1, 1, goodsNote, dbkCancel}, Case{20190930, 1, 2, amountNote, dbkCancel},
                          Case{20190930, 0, 1, plain, dbkOk}}) {
        SCOPED_TRACE(testing::Message() << c.StoredYmd << " " << c.Japan << " " << c.MeisaiInp);
        if (c.StoredYmd > 0) {
            TSlip_Rec old;
            SlipRec_Init(old);
            old.TRD_YMD = c.StoredYmd;
            M->Add_OldRec(old);
        }
        S().KND_UPD_DEL = 5;
        S().WKT_IS_JAPAN = c.Japan;
        S().KND_MEISAI_INP = c.MeisaiInp;
        Boxes.clear();
        Answers.push_back(dmrCancel);
        F->StoreSlip();
        ASSERT_EQ(Boxes.size(), 1u) << Texts().join('|').toStdString();
        EXPECT_EQ(Boxes[0].Text, c.Text);
        EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkOk));
        EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkCancel));
        EXPECT_EQ(Boxes[0].DefaultButton, c.Default);
        EXPECT_EQ(F->MList->Count(), 1) << "Cancel keeps the slip";
        M->Clear_OldList();
    }
}

// ---- the screen driven by the keyboard ------------------------------------------------

// The customer code is checked on every exit: an empty code is refused by
// a click elsewhere also after an F1 that had nowhere to step back to.
TEST_F(SalesSlipKeys, AnEmptyCustomerCodeIsRefusedAlsoAfterAnF1ThatWentNowhere)
{
    for (const bool f1First : {false, true}) {
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << FocusName(f);
        if (f1First) {
            SalesKeys::Key(Qt::Key_F1);
            SalesKeys::Process();
            ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << "F1 has nowhere to go from the first field";
        }
        QTest::mouseClick(f->edtOTLN, Qt::LeftButton);
        SalesKeys::Process();
        EXPECT_EQ(SalesKeys::Focus(), f->edtCstmCD) << "F1 first " << f1First << ", focus on " << FocusName(f);
        EXPECT_EQ(f->Slip_Rec.CSTM_CD, 0);
        f->Close();
        SalesKeys::Process();
    }
}

// The line panel stands in the grid's line column: every field of it ends
// inside that column, none of it cut off at the grid's right edge.
TEST_F(SalesSlipKeys, EveryLineFieldEndsInsideTheLineColumn)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    const int column = f->sgrMeisai->ColWidths(1);
    ASSERT_GT(column, 0);
    const QList<QWidget*> fields = {f->cbxTrade, f->cbxKazei, f->edtGoodsCD, f->edtGoodsNM, f->edtGoodsType,
                                    f->edtUnit,  f->edtSuu,   f->edtPrice1,  f->edtGak,     f->edtPrice2,
                                    f->cbxJigyoKbn, f->edtTekiyo};
    for (QWidget* w : fields) {
        ASSERT_TRUE(w);
        ASSERT_TRUE(f->pnlLine->isAncestorOf(w)) << w->objectName().toStdString();
        const int right = w->mapTo(f->pnlLine, QPoint(w->width() - 1, 0)).x();
        EXPECT_LE(right, column - 1) << "field " << fields.indexOf(w) << " ends at " << right << " in a column of "
                                     << column;
    }
    f->Close();
    SalesKeys::Process();
}

TEST_F(SalesSlipKeys, ACreditSlipTypedInIsStoredAndTheNextSlipKeepsTheCustomer)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("本日の掛売上げ・取引の入力"));
    ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << (SalesKeys::Focus() ? [&]{ std::string r; for (QWidget* w = SalesKeys::Focus(); w; w = w->parentWidget()) r += std::string(w->metaObject()->className()) + ":" + w->objectName().toStdString() + " "; return r; }() : "");
    SalesKeys::Type(QStringLiteral("1"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_FALSE(FixedToStr(f->Slip_Rec.SLIP_NO).isEmpty());
    // Name, branch, slip number, then the date's three parts; Enter on the
    // day goes to the lines.
    for (int i = 0; i < 10 && !f->sgrMeisai->isAncestorOf(SalesKeys::Focus()) && !f->pnlLine->isAncestorOf(SalesKeys::Focus()); ++i) {
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
    }
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    // The first trade, and the tax kind as offered.
    PickFirstTrade(f);
    EnterUntil(f->edtGoodsCD, 3);
    ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    SalesKeys::Type(QStringLiteral("G7"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_EQ(f->edtGoodsNM->AsString(), QStringLiteral("商品"));
    // Name, type (規格) and unit as the goods master gives them.
    EnterUntil(f->edtSuu, 4);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    SalesKeys::Type(QStringLiteral("2"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    // Price as offered; the amount is not an input while both are set; the
    // purchase price and the line outline as they are: a new row follows.
    EnterUntil(f->cbxTrade, 4);
    EXPECT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    EXPECT_EQ(f->sgrMeisai->Row(), 1);
    ASSERT_EQ(f->MList->Count(), 1);
    const TMeisai_Rec line = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(line.TRD_GAK, Yen(200));
    EXPECT_EQ(line.CMTX_GAK, Yen(20));
    EXPECT_EQ(f->Slip_Rec.TRD_GAK, Yen(220));
    // F4 ends the lines (to the slip outline), F4 there stores the slip.
    SalesKeys::Key(Qt::Key_F4);
    SalesKeys::Process();
    EXPECT_EQ(SalesKeys::Focus(), f->edtOTLN) << FocusName(f);
    SalesKeys::Key(Qt::Key_F4);
    SalesKeys::Process();
    SalesKeys::Process();
    EXPECT_EQ(AfterSlipCalls, 1) << Texts().join('\n').toStdString();
    EXPECT_TRUE(f->FIsRN) << Texts().join('\n').toStdString();
    EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), 1);
    EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT MAX(TRD_GAK) FROM QB_URDENPYO")).toInt(), 220);
    // The next slip starts with the same customer and no lines.
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(f->MList->Count(), 0);
    // ... on its first row: the stock line does not keep the row left in
    // the stored slip.
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->lblStockRow->Caption(), QStringLiteral(" 1行目"));
    const QString id = M->WorkScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO")).toString();
    f->Close();
    SalesKeys::Process();
    delete guard.data();

    // The stored slip shown for a display controller: read-only, its line,
    // the neighbours asked of the callbacks (Enter is the next slip).
    auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
    model->Menu = SMenu_KakeUri;
    model->Mode = SMode_Disp;
    model->Denpyo_ID = id;
    model->Init_YMD = 20240415;
    int asked = 0;
    TSlip_ChangeEvent onNext = [&asked](QString& ID, int& Kind, bool& IsEOF) {
        ++asked;
        (void)ID;
        (void)Kind;
        IsEOF = true;
    };
    QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0, {}, onNext));
    ASSERT_TRUE(WaitForWindowActive(shown));
    SalesKeys::Process();
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("売上伝票の問合せ・掛売上げ"));
    ASSERT_EQ(shown->MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(shown->MList, 0).TRD_GAK, Yen(200));
    EXPECT_EQ(shown->Slip_Rec.TRD_GAK, Yen(220));
    EXPECT_FALSE(shown->btnF2->isEnabled());
    EXPECT_TRUE(shown->btnF3->isEnabled());
    Boxes.clear();
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("該当する伝票がありません。"));
    shown->Close();
    SalesKeys::Process();
    delete shown.data();
}

// A stored slip shown for a display controller says, among its print and
// link states, whether it came in from another system's file.
// As the program leaves it, the last question of a slip is the after-slip
// window itself, given the slip's customer: the delivery-note style choice
// starts at that customer's layout.
TEST_F(SalesSlipKeys, TheAfterSlipWindowIsGivenTheCustomer)
{
    QBIPSLIP1Hooks().AfterSlip = nullptr;
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = 4 WHERE CSTM_CD = :C"), {kCstm});
    const int ymd = 20240415;
    M->Initialize();
    M->Menu = SMenu_KakeUri;
    M->Mode = SMode_New;
    M->Pattern = SPattern_CODE;
    M->Init_YMD = ymd;
    M->SetZeiTable(ymd);
    std::unique_ptr<TFMQBIPSLIP1> f(new TFMQBIPSLIP1(nullptr));
    f->DMQBPRMSlip = M;
    f->Calc.Model = M;
    f->SetInputItems();
    M->SetDefaultData();
    TSlip_Rec& s = f->Slip_Rec;
    s.KND_DENPYO_INP = 2;
    s.KND_MEISAI_INP = 1;
    s.CSTM_CD = s.BIL_CSTM_CD = kCstm;
    s.TRD_YMD = ymd;
    s.WKT_IS_JAPAN = 1;
    s.KND_CMTX_SHIFT = 1;
    s.TANTO_CD = 999999;
    s.CLSS_CD = 999;
    f->Old_Rec = s;
    TMeisai_Rec L = GoodsLine(1, Currency(2), Currency(100));
    L.TRD_GAK = Yen(200);
    L.CMTX_GAK = Yen(20);
    MeisaiList_Add(f->MList, L);
    MeisaiList_Add(f->OldList, L);
    f->Calc.SetSlipTotals();
    int customer = -1, layout = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TFMQBMsgAfterSlip*>(QApplication::activeModalWidget());
        if (!w || !w->isActiveWindow())
            return;
        poll.stop();
        customer = w->LK_CstmCD;
        layout = w->DeliveryLayout();
        w->btnCancel->Click(); // "再入力": back to the slip
    });
    poll.start();
    f->StoreSlip();
    poll.stop();
    EXPECT_EQ(customer, kCstm) << Texts().join('\n').toStdString();
    EXPECT_EQ(layout, 4);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), 0)
        << "back to the slip, nothing stored";
}

TEST_F(SalesSlipKeys, TheDisplayedSlipSaysWhenItCameFromAnotherSystem)
{
    const QString id = StoreCreditSlip(20240415, 2);
    ASSERT_FALSE(id.isEmpty());
    for (int fromCsv : {1, 0}) {
        SCOPED_TRACE(fromCsv);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_FROM_CSV = :F WHERE DENPYO_ID = :ID"), {fromCsv, id});
        auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
        model->Menu = SMenu_KakeUri;
        model->Mode = SMode_Disp;
        model->Denpyo_ID = id;
        model->Init_YMD = 20240415;
        QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
        ASSERT_TRUE(WaitForWindowActive(shown));
        SalesKeys::Process();
        ASSERT_EQ(shown->Slip_Rec.IS_FROM_CSV, fromCsv);
        ASSERT_TRUE(shown->pnlInfo2->isVisible());
        EXPECT_EQ(shown->lblInfo_CSV->isVisible(), fromCsv == 1);
        EXPECT_EQ(shown->lblInfo_CSV->Caption(), QStringLiteral("他社ｼｽﾃﾑから読み込み"));
        shown->Close();
        SalesKeys::Process();
        delete shown.data();
    }
}

// A shown slip is offered for correction only when its kind of lines is the
// one the company enters now: a company that enters no sales slips at all
// offers none.
TEST_F(SalesSlipKeys, CorrectionIsOfferedOnlyForTheLineKindTheCompanyEnters)
{
    const QString id = StoreCreditSlip(20240415, 2);
    ASSERT_FALSE(id.isEmpty());
    // The user may correct sales slips.
    const UpdateRightOn right(QStringLiteral("Y2_1"));
    const struct {
        int Setting, Lines;
        bool Offered;
    } cases[] = {{1, 1, true}, {2, 2, true}, {3, 2, false}, {2, 1, false}, {1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Setting << " " << c.Lines);
        Ctrl("KND_UR_INP", c.Setting);
        // This fixture's customer row names no billing customer (the
        // customer master always stores one), so the display reads 0 and
        // the stored slip is made to agree.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_MEISAI_INP = :K, BIL_CSTM_CD = 0 WHERE DENPYO_ID = :ID"),
                        {c.Lines, id});
        auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
        model->Menu = SMenu_KakeUri;
        model->Mode = SMode_Disp;
        model->Denpyo_ID = id;
        model->Init_YMD = 20240415;
        QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
        ASSERT_TRUE(WaitForWindowActive(shown));
        SalesKeys::Process();
        ASSERT_EQ(shown->Slip_Rec.KND_MEISAI_INP, c.Lines);
        EXPECT_EQ(shown->btnF5->isEnabled() && !shown->btnF5->Caption().isEmpty(), c.Offered)
            << shown->btnF5->Caption().toStdString();
        shown->Close();
        SalesKeys::Process();
        delete shown.data();
    }
}


// F7 while correcting a shown slip gives the correction up: the screen shows
// the slip as it is stored again, not the minus slip a correction or deletion
// of a closed month began with, nor what was typed into a correction whose
// store was refused.
TEST_F(SalesSlipKeys, CancellingACorrectionShowsTheStoredSlipAgain)
{
    const QString id = StoreCreditSlip(20240415, 2);
    ASSERT_FALSE(id.isEmpty());
    const UpdateRightOn correct(QStringLiteral("Y2_1"));
    // This fixture's customer row names no billing customer (see above).
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET BIL_CSTM_CD = 0 WHERE DENPYO_ID = :ID"), {id});
    const int closedMonth = 202405, openMonth = 202404;
    const struct {
        const char* Name;
        int FirstOpenYm, WorkYmd;
        int Key;          // F5 correction, F6 deletion
        int EditKind;     // KND_UPD_DEL of the slip on screen before F7
        bool StoreMinus;  // F4 confirms the minus slip, the corrected slip follows
        bool TypeAndFail; // a quantity typed and its store refused
    } cases[] = {
        {"closed month: the minus slip of a correction", closedMonth, 20240520, Qt::Key_F5, 5, false, false},
        {"closed month: the minus slip confirmed, the corrected slip begun", closedMonth, 20240520, Qt::Key_F5, 6,
         true, false},
        {"closed month: the minus slip of a deletion", closedMonth, 20240520, Qt::Key_F6, 3, false, false},
        {"open month: a correction whose store was refused", openMonth, 20240415, Qt::Key_F5, 6, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenMonth(c.FirstOpenYm);
        TLK_EXEINFO.WorkYmd = c.WorkYmd;
        auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
        model->Menu = SMenu_KakeUri;
        model->Mode = SMode_Disp;
        model->Denpyo_ID = id;
        model->Init_YMD = 20240415;
        QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
        ASSERT_TRUE(WaitForWindowActive(shown));
        SalesKeys::Process();
        const TSlip_Rec stored = shown->Slip_Rec;
        const QString caption = shown->lblSlipCaption->text();
        ASSERT_EQ(stored.KND_UPD_DEL, 0);
        ASSERT_EQ(shown->MList->Count(), 1);
        const Currency storedSu = MeisaiList_Get(shown->MList, 0).TRD_SU;
        ASSERT_EQ(storedSu, Currency(2));
        const QString sum = QStringLiteral("SELECT CAST(SUM(TRD_SU) AS BIGINT) FROM QB_URMEISAI");
        const qint64 suStored = M->WorkScalar(sum).toLongLong();

        Boxes.clear();
        Answers = {dmrOk};
        SalesKeys::Key(c.Key);
        SalesKeys::Process();
        ASSERT_EQ(model->Mode, SMode_Edit) << Texts().join('|').toStdString();
        if (c.StoreMinus) {
            // F4 to the slip outline, F4 there confirms the minus slip.
            for (int i = 0; i < 3 && shown->SlipIndex != 1; ++i) {
                Answers = {dmrOk};
                SalesKeys::Key(Qt::Key_F4);
                SalesKeys::Process();
            }
            ASSERT_EQ(shown->SlipIndex, 1) << Texts().join('|').toStdString();
        }
        if (c.TypeAndFail) {
            shown->GridCtrl->SetCellPos(1, 0);
            shown->sgrMeisai->SetFocus();
            SalesKeys::Process();
            EnterUntil(shown->edtSuu, 6);
            ASSERT_EQ(SalesKeys::Focus(), shown->edtSuu) << FocusName(shown);
            shown->edtSuu->SelectAll();
            SalesKeys::Type(QStringLiteral("5"));
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
            ASSERT_EQ(MeisaiList_Get(shown->MList, 0).TRD_SU, Currency(5));
            Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_SLIP_REFUSED 'slip refused'"));
            Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_SLIP_REFUSED FOR QB_URMEISAI BEFORE INSERT OR UPDATE OR "
                                           "DELETE AS BEGIN EXCEPTION E_SLIP_REFUSED; END"));
            QStringList errors;
            const TQBErrorBoxFunc oldBox = SetQBErrorBoxFunc([&errors](const QString& Msg) { errors << Msg; });
            SalesKeys::Key(Qt::Key_F4);
            SalesKeys::Process();
            SalesKeys::Key(Qt::Key_F4);
            SalesKeys::Process();
            SalesKeys::Process();
            SetQBErrorBoxFunc(oldBox);
            Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_SLIP_REFUSED"));
            Conn()->ExecSQL(QStringLiteral("DROP EXCEPTION E_SLIP_REFUSED"));
            EXPECT_TRUE(errors.join('|').contains(QStringLiteral("slip refused"))) << errors.join('|').toStdString();
            ASSERT_EQ(model->Mode, SMode_Edit) << "the refused slip stays on screen";
            // The store's own boxes have come and gone.
            ActivateShownWindow(shown);
            SalesKeys::Process();
        }
        ASSERT_EQ(shown->Slip_Rec.KND_UPD_DEL, c.EditKind);
        // The screen shows another slip than the stored one: a minus slip's
        // amounts, or the quantity typed.
        if (c.EditKind == 3 || c.EditKind == 5) {
            ASSERT_NE(shown->Slip_Rec.TRD_GAK, stored.TRD_GAK);
        }
        if (c.TypeAndFail) {
            ASSERT_NE(MeisaiList_Get(shown->MList, 0).TRD_SU, storedSu);
        }
        EXPECT_EQ(M->WorkScalar(sum).toLongLong(), suStored) << "nothing was stored";

        SalesKeys::Key(Qt::Key_F7);
        SalesKeys::Process();
        EXPECT_EQ(model->Mode, SMode_Disp);
        EXPECT_EQ(FixedToStr(shown->Slip_Rec.DENPYO_ID), id);
        EXPECT_EQ(shown->Slip_Rec.KND_UPD_DEL, stored.KND_UPD_DEL);
        EXPECT_EQ(shown->Slip_Rec.TRD_YMD, stored.TRD_YMD);
        EXPECT_EQ(FixedToStr(shown->Slip_Rec.SLIP_NO), FixedToStr(stored.SLIP_NO));
        EXPECT_EQ(shown->Slip_Rec.TRD_GAK, stored.TRD_GAK);
        EXPECT_EQ(shown->Slip_Rec.CMTX_GAK, stored.CMTX_GAK);
        ASSERT_EQ(shown->MList->Count(), 1);
        EXPECT_EQ(MeisaiList_Get(shown->MList, 0).TRD_SU, storedSu);
        EXPECT_EQ(shown->lblSlipCaption->text(), caption);
        shown->Close();
        SalesKeys::Process();
        delete shown.data();
        if (HasFatalFailure())
            return;
    }
}

TEST_F(SalesSlipKeys, TheInvoiceStateOfAVoidOrUnplannedSlipIsADashEvenWhenPrinted)
{
    const QString id = StoreCreditSlip(20240415, 2);
    ASSERT_FALSE(id.isEmpty());
    const struct {
        int Muko, Plan, Printed;
        const char* Want;
    } cases[] = {{0, 20240430, 0, "未印刷"}, {0, 20240430, 20240501, "印刷済"}, {1, 20240430, 20240501, "　－　"},
                 {0, 0, 20240501, "　－　"},  {1, 20240430, 0, "　－　"},        {0, 0, 0, "　－　"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Muko << " " << c.Plan << " " << c.Printed);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_MUKO = :M, BIL_PRT_YOTEI_YMD = :P, "
                                       "BIL_PRT_YMD = :B WHERE DENPYO_ID = :ID"),
                        {c.Muko, c.Plan, c.Printed, id});
        auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
        model->Menu = SMenu_KakeUri;
        model->Mode = SMode_Disp;
        model->Denpyo_ID = id;
        model->Init_YMD = 20240415;
        QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
        ASSERT_TRUE(WaitForWindowActive(shown));
        SalesKeys::Process();
        EXPECT_EQ(shown->lblInfo_BilT->Caption(), QStringLiteral("請求書"));
        EXPECT_EQ(shown->lblInfo_Bil->Caption(), QString::fromUtf8(c.Want));
        // Only the state takes the colour, not its title.
        EXPECT_TRUE(shown->lblInfo_Bil->styleSheet().contains(c.Printed && !c.Muko && c.Plan ? QLatin1String("red")
                                                                                               : QLatin1String("blue")));
        EXPECT_TRUE(shown->lblInfo_BilT->styleSheet().isEmpty());
        shown->Close();
        SalesKeys::Process();
        delete shown.data();
    }
}

// ---- the line grid's painting ----------------------------------------------------------

// What the grid paints for a goods line: the 内税 mark (blue for goods
// always priced with tax), the red code of deleted goods, the business
// category, red figures on minus slips and quantities that drop their
// thousands separators past 13 characters.
TEST_F(SalesSlipScreen, TheLineGridPaintsMarksCategoriesAndMinusFigures)
{
    F->cbxJigyoKbn->AddItem(QStringLiteral("第一種"));
    F->cbxJigyoKbn->AddItem(QStringLiteral("第二種"));
    const QColor red(Qt::red), blue(Qt::blue);
    struct Case {
        const char* Name;
        int Shift, Utizei, Kind, UpdDel;
        bool Deleted;
        qint64 Su;
    };
    const Case cases[] = {
        {"outside tax", 1, 0, 0, 0, false, 3},
        {"inside tax", 2, 0, 0, 0, false, 3},
        {"always with tax", 4, 1, 0, 0, false, 3},
        {"deleted goods and a category", 1, 0, 2, 0, true, 3},
        {"minus slip", 1, 0, 0, 5, false, 3},
        {"long quantity", 1, 0, 0, 0, false, 123456789012LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        F->MList->Clear();
        F->OldList->Clear();
        S().KND_UPD_DEL = c.UpdDel;
        TMeisai_Rec L = GoodsLine(1, Currency(c.Su), Currency(100));
        L.KND_CMTX_SHIFT = c.Shift;
        L.WKG_IS_UTIZEI = c.Utizei;
        L.KIND = c.Kind;
        L.TRD_GAK = Yen(300);
        L.ARARI_GAK = Yen(120);
        if (c.Deleted)
            StrToFixed(L.GOODS_CD, 16, QB_DELETED_GOODS_CD);
        AddLine(L);
        TDrawnTexts dev;
        {
            QPainter p(&dev);
            TCanvas& cv = F->sgrMeisai->Canvas();
            cv.SetPainter(&p);
            F->sgrMeisai->OnDrawCell(nullptr, 1, 0, TRect{0, 0, 1000, 45}, TGridDrawState());
            cv.SetPainter(nullptr);
        }
        const auto* mark = dev.Find(QStringLiteral("内税"));
        EXPECT_EQ(mark != nullptr, c.Shift == 2 || c.Shift == 4);
        if (mark) {
            EXPECT_EQ(mark->Color == blue, c.Utizei == 1);
        }
        const auto* code = dev.Find(c.Deleted ? QB_DELETED_GOODS_CD : QStringLiteral("G7"));
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->Color == red, c.Deleted);
        EXPECT_EQ(dev.Find(QStringLiteral("第二種")) != nullptr, c.Kind == 2);
        const auto* su = dev.Find(c.Su > 1000 ? QStringLiteral("123456789012") : QStringLiteral("3"));
        ASSERT_NE(su, nullptr);
        const auto* gak = dev.Find(QStringLiteral("300"));
        const auto* arari = dev.Find(QStringLiteral("120"));
        const auto* prc = dev.Find(QStringLiteral("100"));
        ASSERT_TRUE(gak && arari && prc);
        for (const auto* t : {su, gak, arari})
            EXPECT_EQ(t->Color == red, c.UpdDel == 5) << t->Text.toStdString();
        EXPECT_NE(prc->Color, red);
    }
}

// The line panel shows a row's prices as its grid row does: a long price
// drops its thousands separators past 13 characters, and a purchase price
// the set's price definition fixed at 0 shows its 0.
TEST_F(SalesSlipScreen, TheLinePanelShowsThePricesAsTheGridRowDoes)
{
    const struct {
        const char* Name;
        double Prc1, Prc2;
        bool SiPrcSet;
        const char *Edit1, *Edit2;
    } cases[] = {
        {"long sales price", 1234567.1234, 0, false, "1234567.1234", ""},
        {"short sales price", 1234.5, 0, false, "1,234.5000", ""},
        {"purchase price fixed at 0", 100, 0, true, "100.0000", "0.0000"},
        {"purchase price 0, not fixed", 100, 0, false, "100.0000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        F->MList->Clear();
        F->OldList->Clear();
        TMeisai_Rec L = GoodsLine(1, Currency(3), Currency(c.Prc1));
        L.WKG_UR_PRICE_KETA = 4;
        L.WKG_SI_PRICE_KETA = 4;
        L.TRD_PRC2 = Currency(c.Prc2);
        L.WK_IS_SI_PRC = c.SiPrcSet;
        AddLine(L);
        // The panel takes the row as the cursor enters it.
        F->GridCtrl->OnRowEnter(nullptr, 1, 0, 1, false);
        ASSERT_EQ(F->CurrRec.TRD_PRC1, Currency(c.Prc1));
        EXPECT_EQ(F->edtPrice1->Text(), QString::fromLatin1(c.Edit1));
        EXPECT_EQ(F->edtPrice2->Text(), QString::fromLatin1(c.Edit2));
    }
}

// The panel's goods code is red for the deleted-goods marker, as in the
// grid row, and back in the normal colour on the next row of real goods.
TEST_F(SalesSlipScreen, TheLinePanelShowsTheDeletedGoodsMarkerInRed)
{
    const struct {
        const char* Name;
        bool Marker;
    } cases[] = {{"goods", false}, {"the deleted-goods marker", true}, {"goods after the marker", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        F->MList->Clear();
        F->OldList->Clear();
        TMeisai_Rec L = GoodsLine(1, Currency(3), Currency(100));
        if (c.Marker)
            StrToFixed(L.GOODS_CD, 16, QB_DELETED_GOODS_CD);
        AddLine(L);
        F->GridCtrl->OnRowEnter(nullptr, 1, 0, 1, false);
        ASSERT_EQ(F->edtGoodsCD->Text(), c.Marker ? QB_DELETED_GOODS_CD : QStringLiteral("G7"));
        const QColor text = F->edtGoodsCD->palette().color(QPalette::Text);
        EXPECT_EQ(F->edtGoodsCD->Font().Color == clRed, c.Marker);
        EXPECT_EQ(text == ColorToQColor(clRed), c.Marker) << text.name().toStdString();
    }
}

// An amount line shows its rate in the price column whatever its tax kind.
TEST_F(SalesSlipScreen, AnAmountLineShowsItsRateEvenWhenNotTaxable)
{
    S().KND_MEISAI_INP = 2;
    const struct {
        const char* Name;
        int Kazei;
        Currency Rate;
        const char* Want;
    } cases[] = {{"taxable", 1, Currency(10), "10.0%"}, {"non-taxable", 0, Currency(), "0.0%"},
                 {"outside tax", 2, Currency(), "0.0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        F->MList->Clear();
        F->OldList->Clear();
        TMeisai_Rec L{};
        L.TRADE_SEQ = 1;
        L.KND_KAZEI = c.Kazei;
        L.CMTX_RIT = c.Rate;
        L.TRD_GAK = Yen(500);
        AddLine(L);
        TDrawnTexts dev;
        {
            QPainter p(&dev);
            TCanvas& cv = F->sgrMeisai->Canvas();
            cv.SetPainter(&p);
            F->sgrMeisai->OnDrawCell(nullptr, 1, 0, TRect{0, 0, 1000, 45}, TGridDrawState());
            cv.SetPainter(nullptr);
        }
        QStringList drawn;
        for (const auto& t : dev.Texts())
            drawn << t.Text;
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(c.Want) + QStringLiteral("   "))) << drawn.join('|').toStdString();
    }
}

// ---- the previous slips (F6 "直前確認") through the display hook ----------------------

TEST_F(SalesSlipScreen, ShowLastSlipsWalksTheStoredSlipsNewestFirst)
{
    TLK_EXEINFO.LinkCd = -1;
    QStringList shown;
    TSlip_ChangeEvent prev, next;
    int ends = 0;
    QBIPSLIP1Hooks().ExecuteSlipDisplay = [&](TFMQBMCSLIPDISP*, const QString& ID, int Kind, int Modify, int Print,
                                              TSlip_ChangeEvent OnPrev, TSlip_ChangeEvent OnNext,
                                              std::function<void()> OnTerm) {
        shown << QStringLiteral("%1/%2/%3/%4").arg(ID).arg(Kind).arg(Modify).arg(Print);
        prev = OnPrev;
        next = OnNext;
        (void)OnTerm;
        ++ends;
    };
    F->ShowLastSlips();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("該当する伝票がありません。"));
    EXPECT_TRUE(shown.isEmpty());

    const int st = St(60);
    Row("QB_URDENPYO", {{"DENPYO_ID", "00000000000000001"}, {"CSTM_CD", kCstm}, {"KND_DENPYO_INP", 2}, {"TRD_YMD", st}});
    Row("QB_URDENPYO", {{"DENPYO_ID", "00000000000000002"}, {"CSTM_CD", kCstm}, {"KND_DENPYO_INP", 2}, {"TRD_YMD", st}});
    Row("QB_URDENPYO", {{"DENPYO_ID", "00000000000000003"}, {"CSTM_CD", kCstm}, {"KND_DENPYO_INP", 1}, {"TRD_YMD", st}});
    F->ShowLastSlips();
    ASSERT_EQ(shown, QStringList{QStringLiteral("00000000000000002/2/0/0")});
    QString id;
    int kind = 0;
    bool eof = false;
    prev(id, kind, eof);
    EXPECT_EQ(id, QStringLiteral("00000000000000001"));
    EXPECT_FALSE(eof);
    prev(id, kind, eof);
    EXPECT_TRUE(eof); // past the oldest slip
    next(id, kind, eof);
    EXPECT_EQ(id, QStringLiteral("00000000000000002"));
    EXPECT_FALSE(eof);
}

TEST_F(SalesSlipKeys, DeletingALineAsksWithItsRowNumberAndNoKeepsIt)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    SalesKeys::Type(QStringLiteral("1"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    for (int i = 0; i < 3; ++i) {
        TMeisai_Rec L = GoodsLine(1, Currency(1), Currency(100 * (i + 1)));
        L.TRD_GAK = Yen(100 * (i + 1));
        MeisaiList_Add(f->MList, L);
        MeisaiList_Add(f->OldList, L);
    }
    Boxes.clear();
    Answers.push_back(dmrNo);
    f->DeleteLine(2);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("3行目を削除しますか？"));
    EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkYes) && Boxes[0].Buttons.Contains(dbkNo) && !Boxes[0].Buttons.Contains(dbkOk));
    EXPECT_EQ(Boxes[0].DefaultButton, dbkNo);
    EXPECT_EQ(f->MList->Count(), 3);
    Answers.push_back(dmrYes);
    f->DeleteLine(2);
    EXPECT_EQ(f->MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_GAK, Yen(200));
    EXPECT_EQ(f->OldList->Count(), 2);
    // A new slip with lines asks before it closes; No keeps it open.
    Answers.push_back(dmrNo);
    f->Close();
    SalesKeys::Process();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("入力を中止しますか？"));
    EXPECT_EQ(Boxes.back().DefaultButton, dbkYes);
    Answers.push_back(dmrYes);
    f->Close();
    SalesKeys::Process();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    delete guard.data();
}

// The customer list opens on the conditions the user left in it the last
// time, and what the user leaves now is kept for the next time.
TEST_F(SalesSlipKeys, TheCustomerListKeepsItsConditionsBetweenCalls)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << FocusName(f);
    f->SLTOKU_AP_Rec.AP_TAB = 14;
    f->SLTOKU_AP_Rec.AP_Name = QStringLiteral("前回");
    QString seen;
    bool listed = false;
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        auto* l = dynamic_cast<TFMQBSLTOKU*>(QApplication::activeModalWidget());
        if (!l)
            return false;
        listed = true;
        seen = l->LK_APRecord().AP_Name;
        TQBSLTOKU_AP_Rec left = l->LK_APRecord();
        left.AP_Name = QStringLiteral("今回");
        l->SetLK_APRecord(left);
        l->Close();
        return true;
    });
    SalesKeys::Key(Qt::Key_F2);
    SalesKeys::Process();
    EXPECT_TRUE(listed);
    EXPECT_EQ(seen, QStringLiteral("前回"));
    EXPECT_EQ(f->SLTOKU_AP_Rec.AP_Name, QStringLiteral("今回"));
    if (guard)
        f->close();
    SalesKeys::Process();
    delete guard.data();
}

// A new slip for customer 1, the focus on the first line's trade kind.
// A new slip of customer 1, on its first line's trade, which the user picks
// (a new line starts without one): the first kind, unless not Pick.
static void StartSlipOfCustomer1(TFMQBIPSLIP1* f, bool Pick = true)
{
    SalesKeys::Type(QStringLiteral("1"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EnterUntil(f->cbxTrade, 10);
    if (Pick)
        PickFirstTrade(f);
}

// A new slip for customer 1, goods G7 typed on its first line and left
// with Enter.
static void TakeG7OnTheFirstLine(TFMQBIPSLIP1* f)
{
    StartSlipOfCustomer1(f);
    EnterUntil(f->edtGoodsCD, 3);
    EXPECT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    SalesKeys::Type(QStringLiteral("G7"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
}

// The same, the focus brought on to the line's quantity.
static void ToQuantityOfG7(TFMQBIPSLIP1* f)
{
    TakeG7OnTheFirstLine(f);
    EnterUntil(f->edtSuu, 4);
}

// A credit sale of a customer billed to another, entered and stored through
// the screen, shows its billing customer again in display mode and is
// offered for correction and deletion.
TEST_F(SalesSlipKeys, AStoredSaleBilledToAnotherCustomerIsOfferedForCorrection)
{
    // As the customer master stores them: the child names its billing
    // customer, which bills itself.
    Row("QB_TOKUMSTR", {{"CSTM_CD", 2}, {"CSTM_NM", "請求先"}, {"IS_USE_KAKE", 1}, {"IS_USE_GENKIN", 1}, {"BIL_CSTM_CD", 2}});
    Row("QB_TOKULINK", {{"CSTM_CD", 2}, {"LINK_CD", 0}});
    for (int ym : {202404, 202405, 202406})
        Row("QB_TOKUAMNT", {{"CSTM_CD", 2}, {"PROC_YM", ym}});
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_CSTM_CD = 2 WHERE CSTM_CD = :C"), {kCstm});
    const UpdateRightOn right(QStringLiteral("Y2_1"));
    {
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        ToQuantityOfG7(f);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        SalesKeys::Type(QStringLiteral("2"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EXPECT_EQ(f->Slip_Rec.BIL_CSTM_CD, 2) << "taken from the customer";
        const int before = AfterSlipCalls;
        f->StoreSlip();
        SalesKeys::Process();
        EXPECT_EQ(AfterSlipCalls, before + 1) << Texts().join('\n').toStdString();
        if (guard) {
            Answers.push_back(dmrYes);
            f->Close();
        }
        SalesKeys::Process();
        delete guard.data();
    }
    const QString id =
        Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO WHERE CSTM_CD = :C"), {kCstm}).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT BIL_CSTM_CD FROM QB_URDENPYO WHERE DENPYO_ID = :ID"), {id}).toInt(), 2);
    M->ClearSlipList();
    auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
    model->Menu = SMenu_KakeUri;
    model->Mode = SMode_Disp;
    model->Denpyo_ID = id;
    model->Init_YMD = 20240415;
    QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
    ASSERT_TRUE(WaitForWindowActive(shown));
    SalesKeys::Process();
    EXPECT_EQ(shown->Slip_Rec.BIL_CSTM_CD, 2);
    EXPECT_EQ(shown->lblBillCD->Caption(), QStringLiteral("000002"));
    EXPECT_TRUE(shown->btnF5->isEnabled() && !shown->btnF5->Caption().isEmpty()) << shown->btnF5->Caption().toStdString();
    EXPECT_TRUE(shown->btnF6->isEnabled() && !shown->btnF6->Caption().isEmpty()) << shown->btnF6->Caption().toStdString();
    shown->Close();
    SalesKeys::Process();
    delete shown.data();
}

// Moving between stored lines with F1 and Enter (as when a stored slip is
// corrected): each line shows its own values and keeps them; the line left
// never takes the values of the line edited before.
TEST_F(SalesSlipKeys, EnterAndF1BetweenLinesKeepEachLinesOwnValues)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f);
    // Two lines of goods G7: 2 and 3 pieces.
    for (const char* su : {"2", "3"}) {
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        PickFirstTrade(f);
        EnterUntil(f->edtGoodsCD, 3);
        SalesKeys::Type(QStringLiteral("G7"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->edtSuu, 4);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        SalesKeys::Type(QString::fromLatin1(su));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->cbxTrade, 4);
    }
    ASSERT_EQ(f->MList->Count(), 2);
    ASSERT_EQ(f->sgrMeisai->Row(), 2);
    auto shownSu = [&] { return f->edtSuu->AsString(); };
    // F1 goes back field by field, over the start of a line into the line
    // above: the second, then the first.
    auto f1UntilRow = [&](int Row) {
        for (int i = 0; i < 15 && f->sgrMeisai->Row() != Row; ++i) {
            SalesKeys::Key(Qt::Key_F1);
            SalesKeys::Process();
        }
    };
    f1UntilRow(1);
    ASSERT_EQ(f->sgrMeisai->Row(), 1);
    EXPECT_EQ(shownSu(), QStringLiteral("3"));
    f1UntilRow(0);
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(shownSu(), QStringLiteral("2"));
    // Enter through the first line goes on to the second, which shows and
    // keeps its own quantity.
    for (int i = 0; i < 15 && f->sgrMeisai->Row() != 1; ++i) {
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
    }
    ASSERT_EQ(f->sgrMeisai->Row(), 1);
    EXPECT_EQ(shownSu(), QStringLiteral("3"));
    EnterUntil(f->edtSuu, 6);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    SalesKeys::Type(QStringLiteral("4"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    SalesKeys::Key(Qt::Key_F4);
    SalesKeys::Process();
    ASSERT_EQ(f->MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Yen(200));
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_GAK, Yen(400));
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// F1 on the trade kind goes to the row above and enters it at its trade
// kind (not at the first goods field a new slip's lines start at); from the
// first row it leaves the lines.
TEST_F(SalesSlipKeys, F1OnTheTradeKindEntersTheRowAboveAtItsTradeKind)
{
    // A new slip's stored lines are entered after their goods code.
    Ctrl("KND_FIRST_INP_MEISAI", 1);
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f);
    for (const char* su : {"2", "3"}) {
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        PickFirstTrade(f);
        EnterUntil(f->edtGoodsCD, 3);
        SalesKeys::Type(QStringLiteral("G7"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->edtSuu, 4);
        SalesKeys::Type(QString::fromLatin1(su));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->cbxTrade, 4);
    }
    ASSERT_EQ(f->MList->Count(), 2);
    // From the new row 2 up to row 0, each row shown with its own line.
    const struct {
        int From, To;
        const char* Su;
    } steps[] = {{2, 1, "3"}, {1, 0, "2"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.From);
        ASSERT_EQ(f->sgrMeisai->Row(), s.From);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        SalesKeys::Key(Qt::Key_F1);
        SalesKeys::Process();
        EXPECT_EQ(f->sgrMeisai->Row(), s.To);
        EXPECT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        EXPECT_EQ(f->edtSuu->AsString(), QString::fromLatin1(s.Su));
    }
    // Back into the lines from the head: the first row is entered where a
    // new slip's lines start, nothing was kept for it.
    SalesKeys::Key(Qt::Key_F1);
    SalesKeys::Process();
    EXPECT_FALSE(f->pnlLine->isAncestorOf(SalesKeys::Focus())) << FocusName(f);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// A new line typed without a goods code (the code left empty by a click
// into the name) is kept when its row is left with Enter: the line is in
// the slip, and storing asks for its goods code on that line.
TEST_F(SalesSlipKeys, ANewLineWithoutGoodsLeftWithEnterIsKeptAndTheStoreAsksForItsCode)
{
    // What is typed into the code before the click: erased, or a code the
    // master does not know (refused without a word).
    for (const char* typed : {"", "ZZ"}) {
        SCOPED_TRACE(typed);
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f);
        EnterUntil(f->edtGoodsCD, 3);
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        SalesKeys::Type(QStringLiteral("X"));
        SalesKeys::Key(Qt::Key_Backspace);
        SalesKeys::Type(QString::fromLatin1(typed));
        SalesKeys::Process();
        QTest::mouseClick(f->edtGoodsNM, Qt::LeftButton);
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsNM) << FocusName(f);
        SalesKeys::Type(QStringLiteral("Hand"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->edtSuu, 4);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        SalesKeys::Type(QStringLiteral("2"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->edtTekiyo, 6);
        ASSERT_EQ(SalesKeys::Focus(), f->edtTekiyo) << FocusName(f);
        SalesKeys::Type(QStringLiteral("Memo"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        ASSERT_EQ(f->MList->Count(), 1) << "the row left with Enter keeps its line";
        const TMeisai_Rec l = MeisaiList_Get(f->MList, 0);
        EXPECT_EQ(l.TRADE_SEQ, 1);
        EXPECT_TRUE(FixedToStr(l.GOODS_CD).isEmpty());
        EXPECT_EQ(FixedToStr(l.GOODS_NM), QStringLiteral("Hand"));
        EXPECT_EQ(l.TRD_SU, Currency(2));
        EXPECT_EQ(FixedToStr(l.MEISAI_OTLN), QStringLiteral("Memo"));
        EXPECT_EQ(f->sgrMeisai->Row(), 1) << "on to the next new row";
        Boxes.clear();
        const int before = AfterSlipCalls;
        // F4 ends the lines, F4 again stores.
        for (int i = 0; i < 2; ++i) {
            SalesKeys::Key(Qt::Key_F4);
            SalesKeys::Process();
        }
        EXPECT_EQ(AfterSlipCalls, before);
        EXPECT_TRUE(Texts().join('\n').contains(QStringLiteral("商品コードを入力してください。")))
            << Texts().join('\n').toStdString();
        EXPECT_EQ(f->sgrMeisai->Row(), 0) << "the cursor on the line";
        EXPECT_TRUE(f->pnlLine->isAncestorOf(SalesKeys::Focus())) << FocusName(f);
        EXPECT_EQ(f->MList->Count(), 1);
        if (guard) {
            Answers.push_back(dmrYes);
            f->Close();
        }
        SalesKeys::Process();
        delete guard.data();
    }
}

// F1 out of a changed quantity puts the quantity it had on entry back into
// the field, not an empty field.
TEST_F(SalesSlipKeys, F1OutOfAChangedQuantityShowsItsValueOnEntry)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ToQuantityOfG7(f);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    SalesKeys::Type(QStringLiteral("3"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    // Back into the quantity of the stored line, change it, leave with F1.
    for (int i = 0; i < 15 && SalesKeys::Focus() != f->edtSuu; ++i) {
        SalesKeys::Key(Qt::Key_F1);
        SalesKeys::Process();
    }
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    ASSERT_EQ(f->edtSuu->AsString(), QStringLiteral("3"));
    f->edtSuu->SelectAll();
    SalesKeys::Type(QStringLiteral("8"));
    ASSERT_EQ(f->edtSuu->AsString(), QStringLiteral("8"));
    SalesKeys::Key(Qt::Key_F1);
    SalesKeys::Process();
    EXPECT_NE(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("3"));
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Yen(300));
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// F3 on the quantity of a stocked goods opens its breakdown by warehouse;
// an accepted breakdown warns of the stock again only when it moved stock
// out of a warehouse: another number of rows, another issuing warehouse or
// another quantity. The same rows in another order, or another receiving
// warehouse of a sale, move nothing.
TEST_F(SalesSlipKeys, F3OnTheQuantityWarnsOnlyWhenTheBreakdownMovedStock)
{
    KeepStockOfG7(QStringLiteral(", IS_STOCK_MESSAGE = 1"));
    struct SokoRow {
        int Fri, Uke, Su;
    };
    // The breakdown the window gives back, and its answer.
    std::vector<SokoRow> rows = {{1, 0, 3}};
    int answer = 13, windows = 0, warnings = 0;
    QBIPSLIP1Hooks().LineWarehouses = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec&, TObj_List* List, bool) {
        ++windows;
        if (answer == 13) {
            List->Clear();
            for (const SokoRow& r : rows) {
                TSokoMeisai_Rec s;
                s.FRI_SOKO_CD = r.Fri;
                s.UKE_SOKO_CD = r.Uke;
                s.TRD_SU = Currency(r.Su);
                List->Add(s);
            }
        }
        return answer;
    };
    QBIPSLIP1Hooks().StockCheck = [&](TComponent*, int, int, const QString&, Currency) {
        ++warnings;
        return 0;
    };
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ToQuantityOfG7(f);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    // Three pieces out of no stock: Enter asks for the breakdown and warns.
    SalesKeys::Type(QStringLiteral("3"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    ASSERT_EQ(windows, 1);
    ASSERT_EQ(warnings, 1);

    const struct {
        const char* What;
        std::vector<SokoRow> Rows;
        int Answer;
        bool Warns;
    } cases[] = {
        {"the same row", {{1, 0, 3}}, 13, false},
        {"split over two warehouses", {{1, 0, 2}, {2, 0, 1}}, 13, true},
        {"the same rows in another order", {{2, 0, 1}, {1, 0, 2}}, 13, false},
        {"another receiving warehouse", {{2, 5, 1}, {1, 6, 2}}, 13, false},
        {"a piece moved between them", {{2, 0, 2}, {1, 0, 1}}, 13, true},
        {"another issuing warehouse", {{3, 0, 2}, {1, 0, 1}}, 13, true},
        {"a window left without accepting", {{4, 0, 3}}, 27, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        f->edtSuu->SetFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        rows = c.Rows;
        answer = c.Answer;
        const int w = windows, before = warnings;
        SalesKeys::Key(Qt::Key_F3);
        SalesKeys::Process();
        ASSERT_EQ(windows, w + 1) << "F3 opens the breakdown";
        EXPECT_EQ(warnings - before, c.Warns ? 1 : 0);
        EXPECT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    }
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// Neither quantity window opens on a typed quantity that is no number:
// the quantity keeps the focus and the line its quantity. A number typed
// the same way opens them.
TEST_F(SalesSlipKeys, NoQuantityWindowOpensOnATypedQuantityThatIsNoNumber)
{
    KeepStockOfG7(QStringLiteral(", IRI_SU = 0"));
    int warehouses = 0, breakdowns = 0;
    // An opened window would take the quantity it was given.
    QBIPSLIP1Hooks().LineWarehouses = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec&, TObj_List*, bool) {
        ++warehouses;
        return 13;
    };
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("qbTestCounted").toBool())
            return;
        if (dynamic_cast<TFMQBIPSuryo*>(w)) {
            w->setProperty("qbTestCounted", true);
            ++breakdowns;
            w->close();
        }
    });
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ToQuantityOfG7(f);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    // F3 is offered on a quantity the line holds.
    SalesKeys::Type(QStringLiteral("3"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    ASSERT_EQ(warehouses, 1);
    warehouses = 0;
    f->edtSuu->SetFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    const struct {
        const char* Text;
        bool Number;
    } texts[] = {{"1..5", false}, {"5-", false}, {"1+2", false}, {".", false}, {"2", true}};
    const struct {
        const char* Name;
        Qt::Key Key;
    } keys[] = {{"F3 by warehouse", Qt::Key_F3}, {"F2 breakdown", Qt::Key_F2}};
    for (const auto& k : keys)
        for (const auto& t : texts) {
            SCOPED_TRACE(std::string(k.Name) + " on " + t.Text);
            f->edtSuu->SelectAll();
            SalesKeys::Type(QString::fromLatin1(t.Text));
            ASSERT_EQ(f->edtSuu->Text(), QString::fromLatin1(t.Text));
            const int w = warehouses, b = breakdowns;
            const Currency before = f->CurrRec.TRD_SU;
            watch.start();
            SalesKeys::Key(k.Key);
            SalesKeys::Process();
            for (int i = 0; i < 10 && t.Number && k.Key == Qt::Key_F2 && breakdowns == b; ++i) {
                SalesKeys::Process();
                QTest::qWait(20);
            }
            watch.stop();
            SalesKeys::Process();
            const int opened = k.Key == Qt::Key_F2 ? breakdowns - b : warehouses - w;
            EXPECT_EQ(opened, t.Number ? 1 : 0);
            EXPECT_EQ(breakdowns - b + warehouses - w, opened) << "only the key's own window";
            // The screen may not have its activation back from a window yet.
            EXPECT_EQ(f->focusWidget(), f->edtSuu) << FocusName(f);
            if (!t.Number) {
                EXPECT_EQ(f->CurrRec.TRD_SU, before);
                EXPECT_EQ(f->edtSuu->Text(), QString::fromLatin1(t.Text));
            }
        }
    CloseShown(guard);
}

// F1 in the quantities by warehouse is F1 on the quantity, opened by F3 or
// by Enter on a quantity the rows do not make up: the previous field gets
// the focus, as from the other windows of a line field.
TEST_F(SalesSlipKeys, F1InTheQuantitiesByWarehouseIsF1OnTheQuantity)
{
    KeepStockOfG7(QStringLiteral(", IRI_SU = 0"));
    int windows = 0, answer = 112;
    QBIPSLIP1Hooks().LineWarehouses = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec&, TObj_List*, bool) {
        ++windows;
        return answer;
    };
    const struct {
        const char* Road;
        Qt::Key Key;
    } roads[] = {{"F3", Qt::Key_F3}, {"Enter", Qt::Key_Return}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.Road);
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        ToQuantityOfG7(f);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        QWidget* prev = f->PrevInputItem(f->edtSuu);
        ASSERT_TRUE(prev);
        SalesKeys::Type(QStringLiteral("3"));
        if (r.Key == Qt::Key_F3) {
            // F3 is offered on a quantity the line holds.
            answer = 13;
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
            f->edtSuu->SetFocus();
            SalesKeys::Process();
            ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
            answer = 112;
        }
        const int before = windows;
        SalesKeys::Key(r.Key);
        SalesKeys::Process();
        ASSERT_EQ(windows, before + 1) << "the window opens";
        QWidget* now = SalesKeys::Focus();
        EXPECT_TRUE(now && (now == prev || prev->isAncestorOf(now))) << FocusName(f);
        CloseShown(guard);
    }
}

// A stored line's trade changed on the screen: from a sale to a return its
// warehouse row receives instead of issuing (and back), to a discount or an
// extra charge it has none; the rows stored after the row is left, and the
// stock the slip moves, follow the trade the line ends with.
TEST_F(SalesSlipKeys, ATradeChangedOnAStockedLineTurnsOrDropsItsWarehouseRows)
{
    Ctrl("IS_SOKO_STOCK", 1);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1 WHERE GOODS_SEQ = 7"));
    // Warehouse 1 is the only one to take the goods, 100 pieces in stock.
    Row("QB_SOKOMSTR", {{"SOKO_CD", 1}, {"SOKO_NM", "本社倉庫"}, {"KND_SOKO", 1}, {"CSTM_CD", 0}});
    for (int ym : {202404, 202405, 202406})
        for (int soko : {1, 999999})
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", kGoods}, {"SOKO_CD", soko}, {"PROC_YM", ym},
                                {"STOCK_SU", qlonglong(100) * 10000}});
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    QBIPSLIP1Hooks().StockCheck = [](TComponent*, int, int, const QString&, Currency) { return 0; };
    const auto stock = [this] {
        return M->WorkScalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = 7 AND SOKO_CD = 1 "
                                            "AND PROC_YM = 202404"))
                   .toLongLong()
               / 10000;
    };
    const struct {
        const char* What;
        const char* Typed;   // the trade the line is typed with (digit on the combo)
        const char* Changed; // the trade it is changed to
        int Rows, Fri, Uke;  // the warehouse rows stored
        int Moved;           // the stock of warehouse 1 afterwards, less before
    } cases[] = {
        {"sale to return", "1", "3", 1, 0, 1, 2},
        {"return to sale", "3", "1", 1, 1, 0, -2},
        {"sale to discount", "1", "2", 0, 0, 0, 0},
        {"sale to extra charge", "1", "4", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        M->ClearSlipList();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f, false);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        SalesKeys::Type(QString::fromLatin1(c.Typed));
        SalesKeys::Process();
        EnterUntil(f->edtGoodsCD, 3);
        SalesKeys::Type(QStringLiteral("G7"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->edtSuu, 4);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        SalesKeys::Type(QStringLiteral("2"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EnterUntil(f->cbxTrade, 4);
        ASSERT_EQ(f->MList->Count(), 1);
        ASSERT_EQ(f->sgrMeisai->Row(), 1);
        {
            const TMeisai_Rec typed = MeisaiList_Get(f->MList, 0);
            ASSERT_TRUE(typed.Soko_List);
            ASSERT_EQ(typed.Soko_List->Count(), 1) << "the sole warehouse takes the quantity";
        }
        // Back to the line's trade, changed, and the row left by Enter.
        SalesKeys::Key(Qt::Key_F1);
        SalesKeys::Process();
        ASSERT_EQ(f->sgrMeisai->Row(), 0);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        SalesKeys::Type(QString::fromLatin1(c.Changed));
        SalesKeys::Process();
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        for (int i = 0; i < 10 && f->sgrMeisai->Row() == 0; ++i) {
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
        }
        ASSERT_EQ(f->sgrMeisai->Row(), 1) << FocusName(f);
        const qint64 before = stock();
        const int calls = AfterSlipCalls;
        SalesKeys::Key(Qt::Key_F4);
        SalesKeys::Process();
        SalesKeys::Key(Qt::Key_F4);
        SalesKeys::Process();
        SalesKeys::Process();
        ASSERT_EQ(AfterSlipCalls, calls + 1) << Texts().join('\n').toStdString();
        const QString id = M->WorkScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO")).toString();
        EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URSOKO WHERE DENPYO_ID = '%1'").arg(id)).toInt(),
                  c.Rows);
        if (c.Rows) {
            EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT FRI_SOKO_CD FROM QB_URSOKO WHERE DENPYO_ID = '%1'").arg(id))
                          .toInt(),
                      c.Fri);
            EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT UKE_SOKO_CD FROM QB_URSOKO WHERE DENPYO_ID = '%1'").arg(id))
                          .toInt(),
                      c.Uke);
        }
        EXPECT_EQ(stock() - before, c.Moved);
        f->Close();
        SalesKeys::Process();
        delete guard.data();
    }
}

// ---- the trade date against the working date ----------------------------------------

// From the customer code of a new slip: customer 1, then Enter along the head
// to the day of the trade date.
static void EnterHeadToDay(TFMQBIPSLIP1* f)
{
    f->edtCstmCD->SelectAll();
    SalesKeys::Type(QStringLiteral("1"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    for (int i = 0; i < 10 && SalesKeys::Focus() != f->ipdYMD->DayEdit(); ++i) {
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
    }
}

// One goods line of G7 (2 pieces) from the trade kind of a new row, then F4
// to the slip outline and F4 again to store.
static void TypeLineAndStore(TFMQBIPSLIP1* f)
{
    PickFirstTrade(f);
    EnterUntil(f->edtGoodsCD, 3);
    SalesKeys::Type(QStringLiteral("G7"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EnterUntil(f->edtSuu, 4);
    SalesKeys::Type(QStringLiteral("2"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EnterUntil(f->cbxTrade, 4);
    SalesKeys::Key(Qt::Key_F4);
    SalesKeys::Process();
    SalesKeys::Key(Qt::Key_F4);
    SalesKeys::Process();
    SalesKeys::Process();
}

// A stored slip hands its date to the next slip as its default; the bound of
// the trade date is still the working date, in the field as at F4. A slip
// dated the working date after an earlier one is taken, a later one refused.
TEST_F(SalesSlipKeys, TheNextSlipIsBoundByTheWorkingDateNotByTheDateStoredBefore)
{
    const QString beyond = QStringLiteral("本日の日付を超えています。");
    const struct {
        const char* Name;
        int FirstDay;    // the slip stored first, typed on working date the 20th
        int WorkNext;    // the working date while the next slip is typed
        int NextDay;     // the day typed into the next slip's date
        int WorkAtF4;    // the working date when F4 stores it
        bool DayTaken;   // the date field takes NextDay
        bool Stored;     // F4 stores the next slip
    } cases[] = {
        {"the working date after an earlier slip", 15, 20240420, 20, 20240420, true, true},
        {"a day between the two", 15, 20240420, 18, 20240420, true, true},
        {"the day after the working date", 15, 20240420, 21, 20240420, false, false},
        {"after the working date moved back below the stored slip", 20, 20240418, 19, 20240418, false, false},
        {"the working date moved back before F4", 15, 20240420, 20, 20240419, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLK_EXEINFO.WorkYmd = 20240420;
        M->Initialize();
        M->Menu = SMenu_KakeUri;
        M->Mode = SMode_New;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = TLK_EXEINFO.WorkYmd;
        M->SetZeiTable(M->Init_YMD);
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        const int before = M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt();

        // The first slip, dated before the working date.
        ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << FocusName(f);
        EnterHeadToDay(f);
        ASSERT_EQ(SalesKeys::Focus(), f->ipdYMD->DayEdit()) << FocusName(f);
        f->ipdYMD->DayEdit()->selectAll();
        SalesKeys::Type(QString::number(c.FirstDay));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        TypeLineAndStore(f);
        ASSERT_EQ(M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), before + 1)
            << Texts().join('\n').toStdString();
        const int firstYmd = 20240400 + c.FirstDay;
        EXPECT_EQ(f->Slip_Rec.TRD_YMD, firstYmd) << "the next slip proposes the stored slip's date";

        // The next slip.
        // The store's own windows have come and gone: the screen is the
        // active window again, as the window manager makes it.
        ActivateShownWindow(f);
        SalesKeys::Process();
        TLK_EXEINFO.WorkYmd = c.WorkNext;
        Boxes.clear();
        ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << FocusName(f);
        EnterHeadToDay(f);
        ASSERT_EQ(SalesKeys::Focus(), f->ipdYMD->DayEdit()) << FocusName(f);
        f->ipdYMD->DayEdit()->selectAll();
        SalesKeys::Type(QString::number(c.NextDay));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        const int nextYmd = 20240400 + c.NextDay;
        if (c.DayTaken) {
            EXPECT_TRUE(Texts().isEmpty()) << Texts().join('\n').toStdString();
            EXPECT_EQ(f->Slip_Rec.TRD_YMD, nextYmd);
            ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
            TLK_EXEINFO.WorkYmd = c.WorkAtF4;
            TypeLineAndStore(f);
            const int stored = M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE TRD_YMD = :Y"),
                                             {nextYmd})
                                   .toInt();
            const bool refused = !Boxes.empty() && Boxes.back().Text == beyond;
            if (c.Stored) {
                EXPECT_FALSE(refused) << Texts().join('\n').toStdString();
                EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), before + 2);
                EXPECT_GE(stored, 1);
            } else {
                EXPECT_TRUE(refused) << Texts().join('\n').toStdString();
                EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), before + 1);
                EXPECT_TRUE(f->ipdYMD->isAncestorOf(SalesKeys::Focus())) << FocusName(f);
                EXPECT_EQ(f->Slip_Rec.TRD_YMD, nextYmd) << "the slip stays on screen";
            }
        } else {
            ASSERT_FALSE(Boxes.empty());
            EXPECT_EQ(Boxes.back().Text, beyond);
            EXPECT_EQ(f->Slip_Rec.TRD_YMD, firstYmd) << "the date on entry comes back";
            EXPECT_EQ(M->WorkScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), before + 1);
        }
        f->IsCloseSlip = true;
        f->Close();
        SalesKeys::Process();
        delete guard.data();
        if (HasFatalFailure())
            return;
    }
}

// The staff and department boxes of the head keep the codes they are given:
// a staff code taken shows in its box with the department its master names,
// Enter on that department keeps it, and a staff code that is not stored is
// put back to the one before, which Enter then keeps.
TEST_F(SalesSlipKeys, StaffAndDepartmentCodesStayInTheirBoxes)
{
    UseStaffSevenAndDepartmentFour(4);
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ASSERT_EQ(SalesKeys::Focus(), f->edtCstmCD) << FocusName(f);
    SalesKeys::Type(QStringLiteral("1"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    // Into the box with the mouse, Typed in place of its text (none: as it
    // stands), then Enter.
    auto enter = [&](TssEdit* E, const char* Typed) {
        f->SetLastKey(0);
        E->setFocus();
        SalesKeys::Process();
        EXPECT_EQ(SalesKeys::Focus(), E) << FocusName(f);
        if (Typed)
            E->SetText(QString::fromLatin1(Typed));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        SalesKeys::Process();
    };
    auto shown = [](TssEdit* E) { return E->Text().trimmed().toStdString(); };

    ASSERT_TRUE(f->edtTantoCD->isEnabled());
    enter(f->edtTantoCD, "7");
    EXPECT_EQ(f->Slip_Rec.TANTO_CD, 7);
    EXPECT_EQ(f->lblTantoNM->Caption(), QStringLiteral("担当七"));
    EXPECT_EQ(shown(f->edtTantoCD), "000007") << "the staff code taken stays in its box, in six digits";
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 4);
    EXPECT_EQ(shown(f->edtClssCD), "004") << "the staff's department shows in its box, in three digits";

    enter(f->edtClssCD, nullptr);
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 4) << "Enter keeps the department filled in";
    EXPECT_EQ(f->lblClssNM->Caption(), QStringLiteral("部門四"));
    EXPECT_EQ(shown(f->edtClssCD), "004");

    enter(f->edtTantoCD, "55");
    EXPECT_EQ(SalesKeys::Focus(), f->edtTantoCD) << FocusName(f);
    EXPECT_EQ(shown(f->edtTantoCD), "000007") << "a staff code not stored is put back to the one before";
    EXPECT_EQ(f->Slip_Rec.TANTO_CD, 7);
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    SalesKeys::Process();
    EXPECT_EQ(f->Slip_Rec.TANTO_CD, 7) << "Enter on the code put back keeps that staff";
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 4);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// F2 on the staff code, the department code and the unit opens its list:
// a choice goes into the box and is taken as Enter takes a typed one, F1 in
// the list is F1 on the box, and leaving it otherwise keeps the box as it was.
TEST_F(SalesSlipKeys, TheListsOfStaffDepartmentAndUnitAnswerIntoTheirBoxes)
{
    UseStaffSevenAndDepartmentFour(999);
    int answer = 0, chosen = 0, asked = 0;
    QString unit;
    QBIPSLIP1Hooks().SelectStaff = QBIPSLIP1Hooks().SelectClass = [&](TComponent*, int& Code) {
        ++asked;
        if (answer == 13)
            Code = chosen;
        return answer;
    };
    QBIPSLIP1Hooks().SelectUnit = [&](TComponent*, QString& Unit) {
        ++asked;
        if (answer == 13)
            Unit = unit;
        return answer;
    };
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f);
    auto f2 = [&](TssEdit* E, int Answer, int Chosen) {
        answer = Answer;
        chosen = Chosen;
        f->SetLastKey(0);
        E->setFocus();
        SalesKeys::Process();
        EXPECT_EQ(SalesKeys::Focus(), E) << FocusName(f);
        EXPECT_EQ(f->btnF2->Caption().trimmed(), QStringLiteral("一覧"));
        const int before = asked;
        SalesKeys::Key(Qt::Key_F2);
        SalesKeys::Process();
        SalesKeys::Process();
        EXPECT_EQ(asked, before + 1);
    };
    struct Case {
        bool Staff;
        int Answer, Chosen;
        int Tanto, Clss;  // the slip's codes afterwards
        bool StaysOnBox;  // the focus: on the box, or moved on (or back with F1)
    } cases[] = {
        {true, 13, 7, 7, 999, false},  {false, 13, 4, 7, 4, false},
        {true, 115, 0, 7, 4, true},    {false, 112, 0, 7, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Staff ? "staff " : "department ") << c.Answer);
        TssEdit* e = c.Staff ? f->edtTantoCD : f->edtClssCD;
        ASSERT_TRUE(e->isEnabled());
        f2(e, c.Answer, c.Chosen);
        EXPECT_EQ(f->Slip_Rec.TANTO_CD, c.Tanto);
        EXPECT_EQ(f->Slip_Rec.CLSS_CD, c.Clss);
        EXPECT_EQ(SalesKeys::Focus() == e, c.StaysOnBox) << FocusName(f);
    }
    EXPECT_EQ(f->lblTantoNM->Caption(), QStringLiteral("担当七"));
    EXPECT_EQ(f->lblClssNM->Caption(), QStringLiteral("部門四"));

    // The unit of a goods line.
    f->GoToGrid();
    SalesKeys::Process();
    EnterUntil(f->edtGoodsCD, 3);
    ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    SalesKeys::Type(QStringLiteral("G7"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    ASSERT_TRUE(f->edtUnit->isEnabled());
    unit = QStringLiteral("箱");
    f2(f->edtUnit, 13, 0);
    EXPECT_EQ(f->edtUnit->Text(), QStringLiteral("箱"));
    EXPECT_NE(SalesKeys::Focus(), f->edtUnit) << FocusName(f);
    EXPECT_EQ(FixedToStr(f->CurrRec.GOODS_UNIT), QStringLiteral("箱"));
    CloseShown(guard);
}

// With the company's check of the tax kind on, a taxable goods typed on a
// line of another tax kind asks whether the line takes the goods' kind.
TEST_F(SalesSlipKeys, AGoodsOfAnotherTaxKindAsksWhetherTheLineTakesIt)
{
    const QString ask = QStringLiteral(
        "既に入力した課税区分と商品マスタに登録されている課税区分が異なっています。\n商品マスタに登録されている課税区分に変更しますか？");
    struct Case {
        int Check;
        TssMDialogModalResult Answer;
        bool Asked;
        int Kazei; // the line's KND_KAZEI afterwards
    } cases[] = {{1, dmrYes, true, 1}, {1, dmrNo, true, 0}, {0, dmrYes, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Check << " " << c.Answer);
        Ctrl("IS_CHK_KND_KAZEI", c.Check);
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        // Non-taxable chosen before the goods.
        f->cbxKazei->setFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->cbxKazei) << FocusName(f);
        f->cbxKazei->SetItemIndex(1);
        f->edtGoodsCD->setFocus();
        SalesKeys::Process();
        ASSERT_EQ(f->CurrRec.KND_KAZEI, 0);
        Boxes.clear();
        if (c.Asked)
            Answers.push_back(c.Answer);
        SalesKeys::Type(QStringLiteral("G7"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EXPECT_EQ(Texts().contains(QStringLiteral("0:") + ask), c.Asked) << Texts().join('|').toStdString();
        EXPECT_EQ(f->CurrRec.KND_KAZEI, c.Kazei);
        Answers.clear();
        CloseShown(guard);
    }
}

// A goods already on the line is tested again when Enter passes its code
// unchanged: a trade changed to a non-taxable one or a slip turned to export
// since refuses it there, with the reason and the focus kept on the code.
TEST_F(SalesSlipKeys, AnUnchangedGoodsCodeIsRefusedAfterTheTradeOrTheDomainChanged)
{
    // Trade 5: a sale without tax.
    Row("QB_TRADKIND", {{"TRADE_SEQ", 5}, {"TRADE_NO", 5}, {"TRADE_TYPE", 201}, {"KND_SEL_TRADE", 2}, {"KND_TRADE", 1},
                        {"TRADE_SNM", QStringLiteral("非課売")}, {"WTAX", "3"}, {"DSP_ORDER", 5}});
    struct Case {
        const char* Name;
        const char* Goods;   // the goods' settings
        int EntryTrade;      // the trade the goods was accepted on
        bool ToExport;       // the slip turned to export, else the trade to 5
        const char* Refusal;
    } cases[] = {
        {"export, always with tax", "IS_UTIZEI = 1", 1, true, "輸出取引では、常に内税で取引する商品は入力できません。"},
        {"non-taxable trade, always with tax", "IS_UTIZEI = 1", 1, false,
         "非課税・不課税の取引では、常に内税で取り引きする商品は入力できません。"},
        {"export, non-taxable trade, not subject on export", "IS_REVERSE_KAZEI_FUKAZEI = 1", 5, true,
         "輸出取引の場合、非課税の取引では、輸出時不課税となる商品は入力できません。"},
    };
    auto selectTrade = [](TFMQBIPSLIP1* f, int Seq) {
        for (int i = 0; i < int(f->TradeSeqList.size()); ++i)
            if (f->TradeSeqList[i] == Seq)
                f->cbxTrade->SetItemIndex(i);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 0, IS_REVERSE_KAZEI_FUKAZEI = 0"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET %1 WHERE GOODS_SEQ = 7").arg(QString::fromLatin1(c.Goods)));
        M->CloseDataSets();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f, false);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        selectTrade(f, c.EntryTrade);
        EnterUntil(f->edtGoodsCD, 3);
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        Boxes.clear();
        SalesKeys::Type(QStringLiteral("G7"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        ASSERT_EQ(f->MList->Count(), 1) << Texts().join('|').toStdString();
        ASSERT_NE(SalesKeys::Focus(), f->edtGoodsCD) << Texts().join('|').toStdString();
        if (c.ToExport) {
            f->cbxDomain->SetItemIndex(1);
            SalesKeys::Process();
            ASSERT_NE(f->Slip_Rec.WKT_IS_JAPAN, 1);
        } else {
            f->cbxTrade->setFocus();
            SalesKeys::Process();
            ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
            selectTrade(f, 5);
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
            ASSERT_EQ(f->CurrRec.TRADE_SEQ, 5);
        }
        f->edtGoodsCD->setFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        Boxes.clear();
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("0:") + QString::fromUtf8(c.Refusal)});
        EXPECT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        EXPECT_EQ(f->edtGoodsCD->AsString(), QStringLiteral("G7"));
        CloseShown(guard);
    }
}

// Enter passing an unchanged goods code keeps what was typed on the line
// (name, quantity, price) and takes the goods' present settings from the
// master: a goods made non-taxable since turns the line non-taxable.
TEST_F(SalesSlipKeys, AnUnchangedGoodsCodeKeepsTheTypedLineAndTakesTheGoodsAnew)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f);
    EnterUntil(f->edtGoodsCD, 3);
    ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    SalesKeys::Type(QStringLiteral("G7"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    const struct {
        TssEdit* Field;
        const char* Text;
    } typed[] = {{f->edtGoodsNM, "手書きの品名"}, {f->edtSuu, "3"}, {f->edtPrice1, "500"}};
    for (const auto& t : typed) {
        t.Field->setFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), t.Field) << FocusName(f);
        t.Field->SetText(QString::fromUtf8(t.Text));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
    }
    ASSERT_EQ(f->CurrRec.TRD_GAK, Yen(1500));
    ASSERT_EQ(f->CurrRec.KND_KAZEI, 1);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 0 WHERE GOODS_SEQ = 7"));
    M->CloseDataSets();
    f->edtGoodsCD->setFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    Boxes.clear();
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_TRUE(Boxes.empty()) << Texts().join('|').toStdString();
    EXPECT_NE(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    ASSERT_EQ(f->MList->Count(), 1);
    const TMeisai_Rec line = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(FixedToStr(line.GOODS_NM), QStringLiteral("手書きの品名"));
    EXPECT_EQ(line.TRD_SU, Currency(3));
    EXPECT_EQ(line.TRD_PRC1, Currency(500));
    EXPECT_EQ(line.TRD_GAK, Yen(1500));
    EXPECT_EQ(line.KND_KAZEI, 0);
    CloseShown(guard);
}

// F2 on the goods code and on the unit opens its list on the line's own
// goods and unit, not on what has been typed over them since; a new row,
// which has no goods yet, opens the goods list empty.
TEST_F(SalesSlipKeys, TheGoodsAndUnitListsOpenOnTheLinesOwnValues)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_UNIT = '個' WHERE GOODS_SEQ = 7"));
    M->CloseDataSets();
    QString handed;
    int asked = 0;
    QBIPSLIP1Hooks().SelectGoods = [&](TComponent*, int, const QString&, QString& Code) {
        ++asked;
        handed = Code;
        return 115;
    };
    QBIPSLIP1Hooks().SelectUnit = [&](TComponent*, QString& Unit) {
        ++asked;
        handed = Unit;
        return 115;
    };
    struct Case {
        const char* Name;
        bool GoodsOnLine;   // G7 entered on the line first
        bool Unit;          // F2 on the unit, else on the goods code
        const char* Typed;  // typed over the field before F2
        const char* Handed; // what the list is handed
    } cases[] = {
        {"goods code typed over", true, false, "G", "G7"},
        {"unit typed over", true, true, "箱", "個"},
        {"goods code of a new row", false, false, "G", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f);
        EnterUntil(f->edtGoodsCD, 3);
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        if (c.GoodsOnLine) {
            SalesKeys::Type(QStringLiteral("G7"));
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
            ASSERT_EQ(FixedToStr(f->CurrRec.GOODS_UNIT), QStringLiteral("個"));
        }
        TssEdit* e = c.Unit ? f->edtUnit : f->edtGoodsCD;
        e->setFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), e) << FocusName(f);
        e->SetText(QString::fromUtf8(c.Typed));
        const int before = asked;
        SalesKeys::Key(Qt::Key_F2);
        SalesKeys::Process();
        SalesKeys::Process();
        ASSERT_EQ(asked, before + 1);
        EXPECT_EQ(handed, QString::fromUtf8(c.Handed));
        CloseShown(guard);
    }
}

// A stored line whose goods is gone from the master, or holds the
// deleted-goods marker, is refused without a word when Enter passes its
// unchanged code: the focus stays on the code. A click leaves the code as
// it stands, and storing the slip then names what is wrong.
TEST_F(SalesSlipKeys, EnterOnTheUnchangedCodeOfAGoodsNoLongerThereStaysWithoutAWord)
{
    const QString id = StoreCreditSlip(20240415, 2);
    ASSERT_FALSE(id.isEmpty());
    const UpdateRightOn correct(QStringLiteral("Y2_1"));
    // This fixture's customer row names no billing customer.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET BIL_CSTM_CD = 0 WHERE DENPYO_ID = :ID"), {id});
    TLK_EXEINFO.WorkYmd = 20240415;
    const struct {
        const char* Name;
        bool Marker;       // the stored line holds the marker, else goods 7 is deleted
        const char* Store; // what storing the slip says
    } cases[] = {
        {"goods deleted from the master", false, "商品コードを入力してください。"},
        {"the deleted-goods marker", true, "削除済み商品が入力されたままでは更新できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString code = c.Marker ? QB_DELETED_GOODS_CD : QStringLiteral("G7");
        if (c.Marker)
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET GOODS_CD = :C WHERE DENPYO_ID = :ID"), {code, id});
        else
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_CD = 'GONE7' WHERE GOODS_SEQ = 7"));
        M->CloseDataSets();
        auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
        model->Menu = SMenu_KakeUri;
        model->Mode = SMode_Disp;
        model->Denpyo_ID = id;
        model->Init_YMD = 20240415;
        QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
        ASSERT_TRUE(WaitForWindowActive(shown));
        SalesKeys::Process();
        Answers = {dmrOk};
        SalesKeys::Key(Qt::Key_F5);
        SalesKeys::Process();
        ASSERT_EQ(model->Mode, SMode_Edit) << Texts().join('|').toStdString();
        ASSERT_EQ(shown->MList->Count(), 1);
        ASSERT_EQ(FixedToStr(MeisaiList_Get(shown->MList, 0).GOODS_CD), code);
        shown->GridCtrl->SetCellPos(1, 0);
        shown->sgrMeisai->SetFocus();
        SalesKeys::Process();
        EnterUntil(shown->edtGoodsCD, 4);
        ASSERT_EQ(SalesKeys::Focus(), shown->edtGoodsCD) << FocusName(shown);
        ASSERT_EQ(shown->edtGoodsCD->AsString(), code);

        Boxes.clear();
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EXPECT_TRUE(Boxes.empty()) << Texts().join('|').toStdString();
        EXPECT_EQ(SalesKeys::Focus(), shown->edtGoodsCD) << FocusName(shown);
        EXPECT_EQ(shown->edtGoodsCD->AsString(), code);

        QTest::mouseClick(shown->edtGoodsNM, Qt::LeftButton);
        SalesKeys::Process();
        EXPECT_EQ(SalesKeys::Focus(), shown->edtGoodsNM) << FocusName(shown);
        EXPECT_TRUE(Boxes.empty()) << Texts().join('|').toStdString();
        EXPECT_EQ(FixedToStr(MeisaiList_Get(shown->MList, 0).GOODS_CD), code);
        for (int i = 0; i < 3 && Boxes.empty(); ++i) {
            Answers = {dmrOk};
            SalesKeys::Key(Qt::Key_F4);
            SalesKeys::Process();
        }
        EXPECT_TRUE(Texts().join('|').contains(QString::fromUtf8(c.Store))) << Texts().join('|').toStdString();
        EXPECT_EQ(model->Mode, SMode_Edit) << "nothing stored";

        Answers = {dmrYes, dmrYes};
        SalesKeys::Key(Qt::Key_F7);
        SalesKeys::Process();
        shown->setProperty("qbTestClosing", true);
        shown->Close();
        SalesKeys::Process();
        delete shown.data();
        Answers.clear();
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_CD = 'G7' WHERE GOODS_SEQ = 7"));
        if (HasFatalFailure())
            return;
    }
}

// Reaching the quantity of goods sold by the case opens the quantity
// breakdown while no quantity is there; with the company's setting,
// reaching the sales price opens the special prices, whether or not the
// goods has prices of its own there.
TEST_F(SalesSlipKeys, CaseGoodsAndSpecialPricesOpenTheirWindowsOnEntry)
{
    struct Case {
        const char* Setting; // the goods' and the company's settings
        QWidget* (*Field)(TFMQBIPSLIP1*);
        bool Breakdown;      // which window is expected
    } cases[] = {
        {"UPDATE QB_GODSMSTR SET IRI_SU = 120000 WHERE GOODS_SEQ = 7", [](TFMQBIPSLIP1* f) -> QWidget* { return f->edtSuu; },
         true},
        {"UPDATE QB_GODSMSTR SET IS_USE_SPECIAL_PRC = 1 WHERE GOODS_SEQ = 7",
         [](TFMQBIPSLIP1* f) -> QWidget* { return f->edtPrice1; }, false},
        {"UPDATE QB_GODSMSTR SET IS_USE_SPECIAL_PRC = 0 WHERE GOODS_SEQ = 7",
         [](TFMQBIPSLIP1* f) -> QWidget* { return f->edtPrice1; }, false},
    };
    Ctrl("IS_AUTO_PRC_LIST", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IRI_SU = 0, IS_USE_SPECIAL_PRC = 0"));
        Conn()->ExecSQL(QString::fromLatin1(c.Setting));
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f);
        EnterUntil(f->edtGoodsCD, 3);
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        SalesKeys::Type(QStringLiteral("G7"));
        int breakdowns = 0, prices = 0;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // A window asked to close may still be up at the next tick on a
            // busy machine: each window is counted once.
            if (!w || w->property("qbTestCounted").toBool())
                return;
            if (auto* d = dynamic_cast<TFMQBIPSuryo*>(w)) {
                w->setProperty("qbTestCounted", true);
                ++breakdowns;
                d->Close();
            } else if (auto* p = dynamic_cast<TFMQBWNPRICE*>(w)) {
                w->setProperty("qbTestCounted", true);
                ++prices;
                p->Close();
            }
        });
        watch.start();
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        if (breakdowns + prices == 0 && f->focusWidget() != c.Field(f)) {
            c.Field(f)->setFocus();
            SalesKeys::Process();
        }
        for (int i = 0; i < 20 && breakdowns + prices == 0; ++i) {
            SalesKeys::Process();
            QTest::qWait(20);
        }
        watch.stop();
        EXPECT_EQ(breakdowns, c.Breakdown ? 1 : 0);
        EXPECT_EQ(prices, c.Breakdown ? 0 : 1);
        // The window left without a choice gives the field the focus back.
        EXPECT_EQ(f->focusWidget(), c.Field(f)) << FocusName(f);
        CloseShown(guard);
    }
}

// F1 in a window opened from a line field (quantity breakdown, special
// prices, the customer's goods price) is F1 on the field: the previous
// field gets the focus.
TEST_F(SalesSlipKeys, F1InAWindowOfALineFieldIsF1OnTheField)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IRI_SU = 0, IS_USE_SPECIAL_PRC = 1 WHERE GOODS_SEQ = 7"));
    M->CloseDataSets();
    const UpdateRightOn right(QStringLiteral("H3_3"));
    struct Case {
        const char* Window;
        QWidget* (*Field)(TFMQBIPSLIP1*);
        Qt::Key Key;
    } cases[] = {
        {"TFMQBIPSuryo", [](TFMQBIPSLIP1* f) -> QWidget* { return f->edtSuu; }, Qt::Key_F2},
        {"TFMQBWNPRICE", [](TFMQBIPSLIP1* f) -> QWidget* { return f->edtPrice1; }, Qt::Key_F2},
        {"TFMQBRCGOODSPRICE", [](TFMQBIPSLIP1* f) -> QWidget* { return f->edtPrice1; }, Qt::Key_F8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Window);
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        TakeG7OnTheFirstLine(f);
        QWidget* field = c.Field(f);
        EnterUntil(field, 6);
        ASSERT_EQ(SalesKeys::Focus(), field) << FocusName(f);
        QWidget* before = f->PrevInputItem(field);
        ASSERT_TRUE(before);
        QString opened;
        int presses = 0;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            opened = QString::fromLatin1(w->metaObject()->className());
            // F1 until the window is left by it (the breakdown first walks
            // back to its first field); never more than a few times.
            if (++presses > 10) {
                w->close();
                return;
            }
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
        });
        watch.start();
        SalesKeys::Key(c.Key);
        SalesKeys::Process();
        for (int i = 0; i < 20 && opened.isEmpty(); ++i) {
            SalesKeys::Process();
            QTest::qWait(20);
        }
        watch.stop();
        SalesKeys::Process();
        EXPECT_EQ(opened, QString::fromLatin1(c.Window));
        EXPECT_LE(presses, 10) << "the window was not left with F1";
        QWidget* now = f->focusWidget();
        EXPECT_TRUE(now && (now == before || before->isAncestorOf(now)))
            << "in the field: " << (now && (now == field || field->isAncestorOf(now))) << ", "
            << (now ? now->metaObject()->className() : "none") << " / " << before->metaObject()->className();
        CloseShown(guard);
    }
}

// A price answered from a window of the sales price (the special prices by
// F2 or on reaching the price, the customer's goods price by F8) goes on as
// Enter on the price does: the price is applied first, so for goods of
// sales price 0 the amount it makes read-only is passed over and the
// purchase price is next.
TEST_F(SalesSlipKeys, APriceAnsweredFromAWindowGoesOnPastTheAmountItFixes)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 0, UR_NUKI_PRC2 = 8000000, "
                                   "IS_USE_SPECIAL_PRC = 1 WHERE GOODS_SEQ = 7"));
    const UpdateRightOn right(QStringLiteral("H3_3"));
    struct Case {
        const char* Window;
        int AutoList; // the company opens the special prices on reaching the price
        int Key;      // the key on the price that opens the window (0: none)
    } cases[] = {
        {"TFMQBWNPRICE", 0, Qt::Key_F2},
        {"TFMQBWNPRICE", 1, 0},
        {"TFMQBRCGOODSPRICE", 0, Qt::Key_F8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Window << " " << c.AutoList);
        Ctrl("IS_AUTO_PRC_LIST", c.AutoList);
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        ToQuantityOfG7(f);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        SalesKeys::Type(QStringLiteral("5"));
        QString opened;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->property("qbTestCounted").toBool())
                return;
            w->setProperty("qbTestCounted", true);
            opened += QString::fromLatin1(w->metaObject()->className());
            if (auto* p = dynamic_cast<TFMQBWNPRICE*>(w)) {
                p->ChooseRow(2);
            } else if (auto* g = dynamic_cast<TFMQBRCGOODSPRICE*>(w)) {
                g->edtPrice->SetText(QString());
                SalesKeys::Type(QStringLiteral("800"), g->edtPrice);
                SalesKeys::Key(Qt::Key_Return, Qt::NoModifier, g->edtPrice);
            } else {
                w->close();
            }
        });
        watch.start();
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        if (c.Key) {
            ASSERT_EQ(SalesKeys::Focus(), f->edtPrice1) << FocusName(f);
            // With the price still 0 the amount is the next stop.
            ASSERT_EQ(f->NextInputItem(f->edtPrice1), f->edtGak);
            SalesKeys::Key(c.Key);
        }
        // Until the window was answered and its price reached the line (a
        // slow machine takes its time; the bound only ends a broken run).
        const auto priced = [&] { return MeisaiList_Get(f->MList, 0).TRD_PRC1 == Yen(800); };
        for (int i = 0; i < 500 && (opened.isEmpty() || QApplication::activeModalWidget() || !priced()); ++i) {
            SalesKeys::Process();
            QTest::qWait(20);
        }
        watch.stop();
        SalesKeys::Process();
        EXPECT_EQ(opened, QString::fromLatin1(c.Window));
        const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
        EXPECT_EQ(L.TRD_PRC1, Yen(800));
        EXPECT_EQ(L.TRD_GAK, Yen(4000));
        EXPECT_FALSE(f->CanEnterField(f->edtGak));
        EXPECT_EQ(f->focusWidget(), f->edtPrice2) << FocusName(f);
        EXPECT_EQ(f->sgrMeisai->Row(), 0);
        CloseShown(guard);
    }
}

// In an entry mode a digit on a combo box picks the item of that number,
// where the combo has one; a larger digit leaves the choice.
TEST_F(SalesSlipKeys, ADigitOnAComboPicksThatItem)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f);
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    f->cbxKazei->setFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->cbxKazei) << FocusName(f);
    ASSERT_GE(f->cbxKazei->count(), 2);
    ASSERT_LT(f->cbxKazei->count(), 9);
    const struct {
        const char* Digit;
        int Want;
    } cases[] = {{"2", 1}, {"1", 0}, {"9", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Digit);
        SalesKeys::Type(QString::fromLatin1(c.Digit));
        SalesKeys::Process();
        EXPECT_EQ(f->cbxKazei->ItemIndex(), c.Want);
        EXPECT_EQ(SalesKeys::Focus(), f->cbxKazei);
    }
    CloseShown(guard);
}

// The slip number's "No." mark takes the active-edit colour while the
// number has the focus and is white again after it.
TEST_F(SalesSlipKeys, TheNoMarkShowsTheFocusOnTheSlipNumber)
{
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f);
    ASSERT_NE(f->pnlSlipNoT, nullptr);
    EXPECT_EQ(f->pnlSlipNoT->Caption(), QStringLiteral("No."));
    EXPECT_EQ(f->pnlSlipNoT->Color(), clWhite);
    f->edtSlipNo->setFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->edtSlipNo) << FocusName(f);
    EXPECT_EQ(f->pnlSlipNoT->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
    f->cbxTrade->setFocus();
    SalesKeys::Process();
    EXPECT_EQ(f->pnlSlipNoT->Color(), clWhite);
    CloseShown(guard);
}

// Leaving the trade of a new row stores the line as any line field does:
// on a slip by amount a chosen trade appends the line at once, computed
// with the trade's tax. A fresh row shows no trade and, left so, adds no
// line.
TEST_F(SalesSlipKeys, LeavingTheTradeOfANewRowStoresTheLine)
{
    Ctrl("KND_UR_INP", 2);
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    StartSlipOfCustomer1(f, false);
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    ASSERT_EQ(f->Slip_Rec.KND_MEISAI_INP, 2);
    ASSERT_TRUE(f->cbxTrade->Text().isEmpty());
    f->SetLastKey(0); // left by the mouse, not by Enter
    f->edtGak->setFocus();
    SalesKeys::Process();
    EXPECT_EQ(f->MList->Count(), 0) << "the fresh row left by a click";
    f->cbxTrade->setFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    f->cbxTrade->SetItemIndex(1);
    f->SetLastKey(0);
    f->edtGak->setFocus();
    SalesKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1) << "a chosen trade is the line";
    const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(L.TRADE_SEQ, 2);
    EXPECT_EQ(FixedToStr(L.WTAX), QStringLiteral("1")) << "computed with the trade's tax code";
    EXPECT_EQ(f->CurrRec.TRADE_SEQ, 2);
    CloseShown(guard);
}

// F2 on the field whose rate it steps (the memo of a goods line, the
// amount of a line by amount) keeps what was typed there and not yet left:
// the value shown stays, the line holds it with the next rate, and leaving
// the field afterwards keeps both. A return's amount is typed positive and
// held negative.
TEST_F(SalesSlipKeys, F2ForTheRateKeepsTheMemoOrAmountTypedInTheField)
{
    struct Case {
        int Inp;         // 1 goods lines, 2 amount lines
        int TradeIndex;  // on a slip by amount: 0 sale, 2 return
        const char* Typed;
        Qt::Key LeaveBy;
    } cases[] = {
        {1, 0, "memo", Qt::Key_F1},
        {1, 0, "memo", Qt::Key_Return},
        {2, 2, "500", Qt::Key_Return},
        {2, 0, "700", Qt::Key_F1},
    };
    Ctrl("IS_INP_CMTX_RIT", 1);
    Ctrl("IS_INP_MEISAI_OTLN", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " leaving by " + std::to_string(int(c.LeaveBy)));
        Ctrl("KND_UR_INP", c.Inp);
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        TssEdit* field = c.Inp == 1 ? f->edtTekiyo : f->edtGak;
        if (c.Inp == 1) {
            ToQuantityOfG7(f);
            ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
            SalesKeys::Type(QStringLiteral("2"));
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
        } else {
            StartSlipOfCustomer1(f, false);
            ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
            f->cbxTrade->SetItemIndex(c.TradeIndex);
        }
        EnterUntil(field, 6);
        ASSERT_EQ(SalesKeys::Focus(), field) << FocusName(f);
        ASSERT_EQ(f->MList->Count(), 1);
        ASSERT_EQ(MeisaiList_Get(f->MList, 0).CMTX_RIT, Currency(10));
        ASSERT_EQ(f->btnF2->Caption().trimmed(), QStringLiteral("税率"));
        field->SelectAll();
        SalesKeys::Type(QString::fromLatin1(c.Typed));
        SalesKeys::Key(Qt::Key_F2);
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), field) << FocusName(f);
        // A line by amount shows its rate in the price column.
        EXPECT_EQ((c.Inp == 1 ? f->lblZeiRit : f->lblPrice1)->Caption().trimmed(), QStringLiteral("8.0%"));
        const Currency typedGak = Currency(QString::fromLatin1(c.Typed).toLongLong());
        const Currency heldGak = c.TradeIndex == 2 ? -typedGak : typedGak;
        // Enter moves on to the next row; F1 stays on this line.
        auto expectKept = [&](const char* When, bool OnTheLine) {
            SCOPED_TRACE(When);
            const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
            EXPECT_EQ(L.CMTX_RIT, Currency(8));
            if (c.Inp == 1) {
                EXPECT_EQ(FixedToStr(L.MEISAI_OTLN), QString::fromLatin1(c.Typed));
                if (OnTheLine) {
                    EXPECT_EQ(f->edtTekiyo->AsString(), QString::fromLatin1(c.Typed));
                }
            } else {
                EXPECT_EQ(L.TRD_GAK, heldGak);
            }
        };
        expectKept("after F2", true);
        if (c.Inp == 2) {
            EXPECT_EQ(f->edtGak->AsCurrency(), typedGak) << "shown as typed while in the field";
        }
        SalesKeys::Key(c.LeaveBy);
        SalesKeys::Process();
        EXPECT_NE(SalesKeys::Focus(), field) << FocusName(f);
        expectKept("after leaving", c.LeaveBy == Qt::Key_F1);
        CloseShown(guard);
    }
}

// On a slip by amount the edited line shows its rate where the grid draws
// it, in the price column (right-aligned over the hidden sales price), and
// nothing in the rate column; a goods line has no such label.
TEST_F(SalesSlipKeys, AnAmountLineShowsItsRateInThePriceColumn)
{
    for (int inp : {2, 1}) {
        SCOPED_TRACE(inp);
        Ctrl("KND_UR_INP", inp);
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        QPointer<TFMQBIPSLIP1> guard = OpenShown();
        TFMQBIPSLIP1* f = guard.data();
        ASSERT_TRUE(f);
        StartSlipOfCustomer1(f, false);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        ASSERT_EQ(f->Slip_Rec.KND_MEISAI_INP, inp);
        if (inp == 2) {
            f->cbxTrade->SetItemIndex(1);
            f->SetLastKey(0);
            f->edtGak->setFocus();
            SalesKeys::Process();
            ASSERT_EQ(f->MList->Count(), 1);
            const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
            ASSERT_LT(L.CMTX_RIT, Currency::FromRaw(999000));
            EXPECT_TRUE(f->lblPrice1->isVisible());
            EXPECT_EQ(f->lblPrice1->Caption(),
                      FormatFloat(QStringLiteral("#,0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%   "));
            EXPECT_TRUE(f->lblPrice1->alignment() & Qt::AlignRight);
            EXPECT_EQ(f->lblPrice1->x(), f->edtPrice1->x());
            EXPECT_EQ(f->lblPrice1->width(), f->edtPrice1->width());
            EXPECT_TRUE(f->lblZeiRit->Caption().isEmpty()) << f->lblZeiRit->Caption().toStdString();
        } else {
            EXPECT_FALSE(f->lblPrice1->isVisible());
        }
        CloseShown(guard);
    }
}

// Where the closing day is not the month end a processing month starts in
// the calendar month before; the messages of a search that found nothing
// name the processing months themselves (26 and 62: June 2021 and June 2024,
// era years and months space-padded,
// for a company whose open month is April 2024), not their first days.
TEST_F(SalesSlipKeys, ASearchThatFoundNothingNamesTheProcessingMonths)
{
    MakeMosInfoRows(Conn(), 3, 20, 202404);
    DM_MOSINFO->Refresh();
    ASSERT_EQ(St(26), 20210521);
    const QString months = QStringLiteral("検索対象月（ 3年 6月～ 6年 6月）");
    QPointer<TFMQBIPSLIP1> guard = OpenShown();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    TakeG7OnTheFirstLine(f);
    EnterUntil(f->edtPrice1, 6);
    ASSERT_EQ(SalesKeys::Focus(), f->edtPrice1) << FocusName(f);
    Boxes.clear();
    SalesKeys::Key(Qt::Key_F7);
    SalesKeys::Process();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("当得意先、商品の伝票は") + months + QStringLiteral("にはありませんでした。")) << Boxes.back().Text.toStdString();
    CloseShown(guard);

    // The previous slip of the customer (F5 on a new slip).
    NewScreen();
    S().CSTM_CD = kCstm;
    Boxes.clear();
    Answers.push_back(dmrOk);
    F->CopyLastSlip();
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Text, QStringLiteral("当得意先の掛売上伝票は") + months + QStringLiteral("にはありませんでした。")) << Boxes[1].Text.toStdString();
}
