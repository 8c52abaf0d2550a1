// Receipt and payment list entry: filling rows from the masters, the row
// checks with their field and message numbers, the invoice question, and
// turning rows into stored slips (with the counter slip of an offset).
#include "TDMQBPRMSLIP_Fixture.h"

#include "shell/QBDBErrors.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/TDMQBPRMSLIP_Rcv.h"
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"

#include <QApplication>
#include <QTimer>
#include <functional>

class RcvListEntry : public SlipModelDb {
protected:
    static constexpr int kCstm = 1;
    static constexpr int kSire = 2;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"}, {"BRANCH_NM", "本店"}, {"KIND", 2},
                            {"TANTO_CD", 12}, {"TODAY_ZAN", 50000}});
        Row("QB_TOKUMSTR", {{"CSTM_CD", 3}, {"CSTM_NM", "請求対象外"}, {"IS_BIL_TARGET", 0}});
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "仕入先B"}});
        Row("QB_TANTMSTR", {{"TANTO_CD", 12}, {"TANTO_NM", "担当"}, {"CLSS_CD", 4}});
        // Receipt (4) and payment (8) trade kinds: class, number, type, tax code.
        const struct {
            int Seq, Sel, Knd, No, Type;
            const char* WTax;
        } Trades[] = {{41, 4, 1, 0, 401, "1"}, {42, 4, 2, 0, 402, "1"}, {43, 4, 4, 1, 404, "1"},
                      {49, 4, 9, 0, 421, "1"}, {81, 8, 1, 0, 801, "5"}, {82, 8, 2, 0, 802, "5"},
                      {84, 8, 4, 0, 804, "5"}, {89, 8, 9, 0, 826, "5"}};
        for (const auto& T : Trades)
            Row("QB_TRADKIND", {{"TRADE_SEQ", T.Seq}, {"KND_SEL_TRADE", T.Sel}, {"KND_TRADE", T.Knd}, {"TRADE_NO", T.No},
                                {"TRADE_TYPE", T.Type}, {"WTAX", T.WTax}});
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_TOKUAMNT", {{"CSTM_CD", kCstm}, {"PROC_YM", ym}});
            Row("QB_SIREAMNT", {{"CSTM_CD", kSire}, {"PROC_YM", ym}});
        }
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Errors << Msg; });
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 2;
        R = TDMQBPRMSLIP_Rcv(M);
    }
    void TearDown() override
    {
        SetQBErrorBoxFunc(FOldErrorBox);
        TLK_EXEINFO.PcRole = 2;
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        SlipModelDb::TearDown();
    }

    // A receipt row of customer 1 (or a payment row of supplier 2) that
    // passes every check.
    TSlipRcv_Rec Good(int Kind) const
    {
        TSlipRcv_Rec Rec{};
        Rec.CSTM_CD = Kind == 1 ? kCstm : kSire;
        Rec.IS_JAPAN = 1;
        Rec.WK_KND_TRD = 1;
        Rec.TRD_NO = 1; // the list's first trade of the class
        Rec.TRD_YMD = 20240410;
        Rec.GAK = Currency(11000);
        Rec.CLSS_CD = 999;
        StrToFixed(Rec.WK_WTAX, 2, QStringLiteral("12"));
        return Rec;
    }
    double Scalar(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toDouble(); }

    TDMQBPRMSLIP_Rcv R{nullptr};
    QStringList Errors;
    TQBErrorBoxFunc FOldErrorBox;
};

TEST_F(RcvListEntry, RowsFilledFromTheMasters)
{
    Ctrl("IS_USE_TANTO", 1);
    TSlipRcv_Rec Rec{};
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240331 WHERE CSTM_CD = 1"));
    R.RCV_SetTokuInfo(kCstm, Rec);
    EXPECT_EQ(Rec.CSTM_CD, kCstm);
    EXPECT_EQ(Text(Rec.CSTM_NM), QStringLiteral("得意先A"));
    EXPECT_EQ(Text(Rec.BRANCH_NM), QStringLiteral("本店"));
    EXPECT_EQ(Rec.KIND, 2);
    EXPECT_EQ(Rec.BIL_CSTM_CD, kCstm);
    EXPECT_EQ(Rec.BIL_LAST_PRT_YMD, 20240331);
    EXPECT_EQ(Rec.TANTO_CD, 12);
    EXPECT_EQ(Rec.CLSS_CD, 4);

    // A company without staff: the placeholders.
    Ctrl("IS_USE_TANTO", 0);
    R.RCV_SetTantoInfo(12, Rec);
    EXPECT_EQ(Rec.TANTO_CD, 999999);
    EXPECT_EQ(Rec.CLSS_CD, 999);
    // Codes not found change nothing.
    const TSlipRcv_Rec Before = Rec;
    R.RCV_SetTokuInfo(404, Rec);
    R.RCV_SetTantoInfo(404, Rec);
    EXPECT_EQ(memcmp(&Before, &Rec, sizeof Rec), 0);

    TSlipRcv_Rec P{};
    R.RCV_SetSiireInfo(kSire, P);
    EXPECT_EQ(Text(P.CSTM_NM), QStringLiteral("仕入先B"));
    EXPECT_EQ(P.KIND, 0);
    EXPECT_EQ(P.BIL_LAST_PRT_YMD, 0);

    EXPECT_TRUE(R.RCV_CheckTokuCD(kCstm));
    EXPECT_FALSE(R.RCV_CheckTokuCD(3));      // not billed
    EXPECT_FALSE(R.RCV_CheckTokuCD(999999)); // deleted partner
    EXPECT_TRUE(R.RCV_CheckSireCD(kSire));
    EXPECT_FALSE(R.RCV_CheckSireCD(404));
    EXPECT_EQ(R.RCV_GetSlipNo(1, nullptr), QString());
}

// Each failing step: the field to go back to, the message number and the
// item it names; a passing row answers 0.
TEST_F(RcvListEntry, RowChecksReportTheFirstError)
{
    Ctrl("IS_AUTO_SOSAI", 1);
    const struct {
        const char* Name;
        int Kind;
        std::function<void(TSlipRcv_Rec&)> Change;
        int ErrNo, Code;
        const char* Names;
    } Cases[] = {
        {"pass receipt", 1, [](TSlipRcv_Rec&) {}, 0, 0, ""},
        {"pass payment", 2, [](TSlipRcv_Rec&) {}, 0, 0, ""},
        {"no trade kind", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 0; }, 3, 337, "取引区分"},
        {"kind 7 on a receipt", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 7; }, 3, 338, "取引区分"},
        {"kind 7 on a payment", 2, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 7; }, 0, 0, ""},
        {"kind 12", 2, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 12; }, 3, 338, "取引区分"},
        {"before the open months", 1, [](TSlipRcv_Rec& r) { r.TRD_YMD = 20240331; }, 2, 339, "日付"},
        {"after the working date", 1, [](TSlipRcv_Rec& r) { r.TRD_YMD = 20240416; }, 2, 339, "日付"},
        {"bill due before receipt", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 3; r.DRFT_YMD = 20240401; }, 7, 340, "受入日"},
        {"bill due before issue", 2, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 3; r.DRFT_YMD = 20240401; }, 7, 341, "振出日"},
        {"amount too large", 1, [](TSlipRcv_Rec& r) { r.GAK = Currency(1000000000); }, 4, 342, "入金額"},
        {"fee of 10,000,000", 2, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 2; r.FuriGak = Currency(10000000); }, 5, 343, "振込料"},
        {"offset too large (payment)", 2, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 2; r.TotalGak = Currency(1000000000); }, 6, 344, "支払消込額"},
        {"offset too large (receipt)", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 2; r.TotalGak = Currency(-1000000000); }, 6, 344, "入金消込額"},
        {"customer not billed", 1, [](TSlipRcv_Rec& r) { r.CSTM_CD = 3; }, 1, 345, "取引先コード"},
        {"unknown supplier", 2, [](TSlipRcv_Rec& r) { r.CSTM_CD = 404; }, 1, 346, "取引先コード"},
        {"large negative amount keeps the balance in range", 1, [](TSlipRcv_Rec& r) { r.GAK = Currency(-999999999); }, 0, 0, ""},
        {"counter supplier unknown", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 9; r.AITE_CD = 404; }, 8, 349, "取引先コード"},
        {"counter customer unknown", 2, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 9; r.AITE_CD = 404; }, 8, 350, "取引先コード"},
        {"kind 10 skips the counter check", 1, [](TSlipRcv_Rec& r) { r.WK_KND_TRD = 10; r.AITE_CD = 404; }, 0, 0, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSlipRcv_Rec Rec = Good(C.Kind);
        C.Change(Rec);
        Boxes.clear();
        int ErrNo = -1;
        EXPECT_EQ(R.RCV_TotalCheck(C.Kind, Rec, ErrNo), C.ErrNo == 0);
        EXPECT_EQ(ErrNo, C.ErrNo);
        if (C.Code == 0) {
            EXPECT_TRUE(Boxes.empty());
            continue;
        }
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrorCode, C.Code);
        EXPECT_TRUE(Boxes[0].Text.contains(QString::fromUtf8(C.Names))) << Boxes[0].Text.toStdString();
    }
}

// The balance after the receipt must stay within the balance digits.
TEST_F(RcvListEntry, BalanceBeyondItsDigitsIsRefused)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 99999999999 WHERE CSTM_CD = 1"));
    TSlipRcv_Rec Rec = Good(1);
    Rec.GAK = Currency(-1);
    int ErrNo = 0;
    EXPECT_FALSE(R.RCV_TotalCheck(1, Rec, ErrNo));
    EXPECT_EQ(ErrNo, 4);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 347);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("売掛金残高")));
}

// A real-estate customer (business kind 6) may not take a taxed receipt
// dated before April 2015 under business-kind table 1.
TEST_F(RcvListEntry, RealEstateBeforeApril2015IsRefused)
{
    OpenMonth(201503);
    Ctrl("OLD_MAIN_KIND", 1);
    Ctrl("OLD_KIND_SYMD", 20140101);
    TSlipRcv_Rec Rec = Good(1);
    Rec.KIND = 6;
    Rec.TRD_YMD = 20150331;
    StrToFixed(Rec.WK_WTAX, 2, QStringLiteral("1"));
    int ErrNo = 0;
    EXPECT_FALSE(R.RCV_TotalCheck(1, Rec, ErrNo));
    EXPECT_EQ(ErrNo, 9);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 984);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("「不動産」")));
    // On 1 April 2015 the kind applies.
    Boxes.clear();
    Rec.TRD_YMD = 20150401;
    EXPECT_TRUE(R.RCV_TotalCheck(1, Rec, ErrNo));
}

// A receipt of 11,000 at 10 % includes a tax of 1,000; the slip stored
// carries it as included tax.
TEST_F(RcvListEntry, ReceiptRowBecomesAStoredSlipWithItsTax)
{
    TObj_List L(int(sizeof(TSlipRcv_Rec)));
    TSlipRcv_Rec Rec = Good(1);
    Rec.CMTX_RIT = Currency(10);
    L.Add(Rec);
    TSlipRcv_Rec Zero = Good(1);
    Zero.GAK = Currency();
    L.Add(Zero); // no amount, no fee: no slip
    M->Menu = SMenu_Recv;
    ASSERT_TRUE(R.RCV_MakeSlip(1, &L));
    ASSERT_EQ(M->GetSlipCount(), 1);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.KND_DENPYO_INP, 4);
    EXPECT_EQ(S.TRD_GAK, Currency(11000));
    EXPECT_EQ(S.UTI_CMTX_GAK, Currency(1000));
    EXPECT_EQ(Text(S.SLIP_NO), QString());
    ASSERT_EQ(LineCount(S), 1);
    EXPECT_EQ(Line(S, 0).TRADE_TYPE, 401);
    EXPECT_EQ(Line(S, 0).CMTX_GAK, Currency(1000));
    EXPECT_EQ(Line(S, 0).KND_REC, 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_URDENPYO")), 11000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI")), 1);
}

// Money received and paid under the standard kinds of cash, transfer and
// bill (tax code 0, outside taxation) is stored without any tax worked out
// of it, so the ledgers print none.
TEST_F(RcvListEntry, MoneyOutsideTaxationIsStoredWithoutTax)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET WTAX = '0' WHERE TRADE_SEQ IN (41, 42, 81, 82)"));
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        TSlipRcv_Rec Rec = Good(kind);
        // As the entry screens set the row's tax.
        StrToFixed(Rec.WK_WTAX, 2, R.RCV_GetWTax2(kind, false, Rec));
        R.RCV_SetCmtxRIT(kind, Rec);
        EXPECT_EQ(Text(Rec.WK_WTAX), QStringLiteral("0"));
        EXPECT_EQ(Rec.CMTX_RIT, Currency());
        TObj_List L(int(sizeof(TSlipRcv_Rec)));
        L.Add(Rec);
        M->Menu = kind == 1 ? SMenu_Recv : SMenu_Pay;
        M->ClearSlipList();
        ASSERT_TRUE(R.RCV_MakeSlip(kind, &L));
        const TSlip_Rec S = M->GetSlipRec(0);
        EXPECT_EQ(S.TRD_GAK, Currency(11000));
        EXPECT_EQ(S.UTI_CMTX_GAK, Currency());
        ASSERT_EQ(LineCount(S), 1);
        EXPECT_EQ(Line(S, 0).CMTX_GAK, Currency());
        EXPECT_EQ(Line(S, 0).KND_KAZEI, 2);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(KW_CMTX_GAK) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(KW_CMTX_GAK) FROM QB_SIDENPYO WHERE KND_DENPYO_INP = 8")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4")), 1);
}

// A bank-transfer payment with a fee: the amount line and the fee line.
TEST_F(RcvListEntry, TransferPaymentCarriesItsFeeLine)
{
    TSlipRcv_Rec Rec = Good(2);
    Rec.WK_KND_TRD = 2;
    Rec.FuriGak = Currency(440);
    M->Menu = SMenu_Pay;
    M->ClearSlipList();
    R.MakeRcvSlip(2, Rec, false);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.KND_DENPYO_INP, 8);
    EXPECT_EQ(S.TRD_GAK, Currency(11440));
    ASSERT_EQ(LineCount(S), 2);
    EXPECT_EQ(Line(S, 0).TRADE_TYPE, 802);
    EXPECT_EQ(Line(S, 0).TRD_GAK, Currency(11000));
    EXPECT_EQ(Line(S, 1).TRADE_TYPE, 804);
    EXPECT_EQ(Line(S, 1).TRD_GAK, Currency(440));
    EXPECT_EQ(R.RCV_GetWTax2(2, true, Rec), QStringLiteral("5"));
}

// An offset receipt with automatic offsetting stores the receipt from the
// customer and a payment to the counter supplier, same amount and date.
TEST_F(RcvListEntry, OffsetReceiptStoresTheCounterPayment)
{
    Ctrl("IS_AUTO_SOSAI", 1);
    TObj_List L(int(sizeof(TSlipRcv_Rec)));
    TSlipRcv_Rec Rec = Good(1);
    Rec.WK_KND_TRD = 9;
    Rec.AITE_CD = kSire;
    L.Add(Rec);
    M->Menu = SMenu_Recv;
    ASSERT_TRUE(R.RCV_MakeSlip(1, &L));
    EXPECT_EQ(M->Menu, SMenu_Recv);
    ASSERT_EQ(M->GetSlipCount(), 2);
    const TSlip_Rec A = M->GetSlipRec(0);
    const TSlip_Rec B = M->GetSlipRec(1);
    EXPECT_EQ(A.KND_DENPYO_INP, 4);
    EXPECT_EQ(A.CSTM_CD, kCstm);
    EXPECT_EQ(B.KND_DENPYO_INP, 8);
    EXPECT_EQ(B.CSTM_CD, kSire);
    EXPECT_EQ(B.TRD_GAK, A.TRD_GAK);
    EXPECT_EQ(B.TRD_YMD, A.TRD_YMD);
    EXPECT_EQ(Line(A, 0).KND_REC, 6);
    EXPECT_EQ(Line(B, 0).KND_REC, 6);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1);
}

// The counter slip of an offset row takes the row's own trade number (7:
// offset trade 3) on the other side, not that side's first offset trade.
TEST_F(RcvListEntry, TheCounterSlipKeepsTheRowsTradeNumber)
{
    Row("QB_TRADKIND", {{"TRADE_SEQ", 47}, {"KND_SEL_TRADE", 4}, {"KND_TRADE", 9}, {"TRADE_NO", 3},
                        {"TRADE_TYPE", 421}, {"WTAX", "1"}});
    Row("QB_TRADKIND", {{"TRADE_SEQ", 90}, {"KND_SEL_TRADE", 8}, {"KND_TRADE", 9}, {"TRADE_NO", 3},
                        {"TRADE_TYPE", 826}, {"WTAX", "5"}});
    Ctrl("IS_AUTO_SOSAI", 1);
    TObj_List L(int(sizeof(TSlipRcv_Rec)));
    TSlipRcv_Rec Rec = Good(1);
    Rec.WK_KND_TRD = 9;
    Rec.TRD_NO = 7;
    Rec.AITE_CD = kSire;
    L.Add(Rec);
    M->Menu = SMenu_Recv;
    ASSERT_TRUE(R.RCV_MakeSlip(1, &L));
    ASSERT_EQ(M->GetSlipCount(), 2);
    EXPECT_EQ(Line(M->GetSlipRec(0), 0).TRADE_SEQ, 47);
    EXPECT_EQ(M->GetSlipRec(1).CSTM_CD, kSire);
    EXPECT_EQ(Line(M->GetSlipRec(1), 0).TRADE_SEQ, 90) << "the payment side's offset trade 3, not its standard one";
}

// Where the other side has no offset trade of the row's number, the counter
// line would be stored without a trade: it takes that side's first offset
// trade in use instead (here its standard one).
TEST_F(RcvListEntry, TheCounterSlipTakesTheOtherSidesOffsetTrade)
{
    Row("QB_TRADKIND", {{"TRADE_SEQ", 47}, {"KND_SEL_TRADE", 4}, {"KND_TRADE", 9}, {"TRADE_NO", 3},
                        {"TRADE_TYPE", 421}, {"WTAX", "1"}});
    Row("QB_TRADKIND", {{"TRADE_SEQ", 88}, {"KND_SEL_TRADE", 8}, {"KND_TRADE", 9}, {"TRADE_NO", 1},
                        {"TRADE_TYPE", 826}, {"WTAX", "5"}, {"IS_MUKO", 1}});
    Ctrl("IS_AUTO_SOSAI", 1);
    TObj_List L(int(sizeof(TSlipRcv_Rec)));
    TSlipRcv_Rec Rec = Good(1);
    Rec.WK_KND_TRD = 9;
    Rec.TRD_NO = 7;
    Rec.AITE_CD = kSire;
    L.Add(Rec);
    M->Menu = SMenu_Recv;
    ASSERT_TRUE(R.RCV_MakeSlip(1, &L));
    ASSERT_EQ(M->GetSlipCount(), 2);
    EXPECT_EQ(Line(M->GetSlipRec(0), 0).TRADE_SEQ, 47);
    EXPECT_EQ(Line(M->GetSlipRec(1), 0).TRADE_SEQ, 89) << "the payment side's standard offset, not its withdrawn one";
    EXPECT_EQ(Line(M->GetSlipRec(1), 0).TRADE_TYPE, 826);
}

// Tax number and rate valid for the row's date; untaxed codes clear them.
TEST_F(RcvListEntry, TaxRateFollowsTheTable)
{
    TSlipRcv_Rec Rec = Good(1);
    StrToFixed(Rec.WK_WTAX, 2, QStringLiteral("1"));
    Rec.CMTX_NO = 9;
    Rec.CMTX_RIT = Currency(3);
    R.RCV_SetCmtxRIT(1, Rec);
    M->SetZeiTable(Rec.TRD_YMD);
    EXPECT_EQ(Rec.CMTX_NO, 1);
    EXPECT_EQ(Rec.CMTX_RIT, M->ZeiTbl[1]);
    StrToFixed(Rec.WK_WTAX, 2, QString());
    R.RCV_SetCmtxRIT(1, Rec);
    EXPECT_EQ(Rec.CMTX_NO, 0);
    EXPECT_EQ(Rec.CMTX_RIT, Currency());
}

// Rows in an issued invoice get the question; the answer "replace" marks
// the row; cancel stops; rows without amount and a peer PC ask nothing.
TEST_F(RcvListEntry, IssuedInvoiceQuestion)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240410 WHERE CSTM_CD = 1"));
    TObj_List L(int(sizeof(TSlipRcv_Rec)));
    TSlipRcv_Rec Zero = Good(1);
    Zero.GAK = Currency();
    L.Add(Zero);
    L.Add(Good(1));
    TSlipRcv_Rec Later = Good(1);
    Later.TRD_YMD = 20240412; // after the last invoice: not asked
    L.Add(Later);

    QStringList Asked;
    auto Answer = [&Asked](bool Replace) {
        QTimer::singleShot(0, [&Asked, Replace] {
            QApplication::processEvents();
            if (auto* D = qobject_cast<TFMQBMsgCheckBil*>(QApplication::activeModalWidget())) {
                Asked << D->MessageText();
                (Replace ? D->btnChange : D->btnCancel)->Click();
            } else if (auto* D2 = qobject_cast<TFMQBMsgCheckBil2*>(QApplication::activeModalWidget())) {
                Asked << D2->MessageText();
                D2->btnCancel->Click();
            }
        });
    };
    Answer(true);
    EXPECT_TRUE(R.RCV_CheckBil(1, &L));
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].contains(QStringLiteral("2行目の入金伝票"))) << Asked[0].toStdString();
    EXPECT_FALSE(L.Item<TSlipRcv_Rec>(0).WK_UPDATE_BLRIREKI);
    EXPECT_TRUE(L.Item<TSlipRcv_Rec>(1).WK_UPDATE_BLRIREKI);
    EXPECT_FALSE(L.Item<TSlipRcv_Rec>(2).WK_UPDATE_BLRIREKI);

    Asked.clear();
    Answer(false);
    EXPECT_FALSE(R.RCV_CheckBil(1, &L));
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_FALSE(L.Item<TSlipRcv_Rec>(1).WK_UPDATE_BLRIREKI);

    // On a peer PC nothing is asked.
    TLK_EXEINFO.PcRole = 1;
    EXPECT_TRUE(R.RCV_CheckBil(1, &L));
}
