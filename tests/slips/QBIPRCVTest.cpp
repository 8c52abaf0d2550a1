// The day's receipt and payment list screens driven by keys, offscreen, with
// the stored slips read back: bank receipts and payments (the account, the
// fee, the account change), the date composed from the first open month,
// the bill-amount notice, the specified-purchase rate refusal, automatic
// offsets, the rate key, a refused post that keeps the rows, and the
// department-switch rights and the sample mark of the input definition.
#include "../reports/GridClick.h"
#include "QBIPRCV_Fixture.h"

#include "controls/ssCheckBox.h"
#include "controls/ssMsgBar.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ModalRun.h"

#include <QFontMetrics>
#include <QTimer>

// F4 without an account: 257 naming the own bank account and the account
// list opened; the choice is taken, and the store then posts (payments:
// 260).
TEST_F(MoneySlipScreens, BankStoreWithoutAccountAsksForIt)
{
    struct Case {
        bool Receipt;
        int Code;
    };
    for (const Case c : {Case{true, 257}, Case{false, 260}}) {
        SCOPED_TRACE(c.Receipt ? "receipts" : "payments");
        Boxes.clear();
        KozaCalls = 0;
        if (c.Receipt)
            Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4B>(SMenu_1112Pay, {QStringLiteral("2")});
        ASSERT_EQ(KozaCalls, 1) << "the account list opens first";
        ASSERT_EQ(F->List_Slip->Count(), 1);
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TypeEnter(QStringLiteral("30000"));
        EXPECT_EQ(F->CurrRec.GAK, Currency(30000));
        NextBank = 2;
        RcvKeys::Key(Qt::Key_F4);
        RcvKeys::Process();
        EXPECT_EQ(Code(QStringLiteral("自社銀行口座が選択されていません。")), c.Code) << Texts().join('|').toStdString();
        EXPECT_EQ(KozaCalls, 2) << "the list opened again";
        EXPECT_EQ(F->wk_BankNo, 2);
        EXPECT_EQ(F->lblKozaNo->text(), QStringLiteral("2222222"));
        EXPECT_TRUE(AfterKinds.isEmpty()) << "nothing stored yet";
        RcvKeys::Key(Qt::Key_F4);
        RcvKeys::Process();
        const QString table = c.Receipt ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BANK_SEQ = 2").arg(table)), 1)
            << Texts().join('|').toStdString() << Errors.join('|').toStdString();
        EXPECT_TRUE(F.isNull() || !F->isVisible()) << "a committed store closes the screen";
        NextBank = -1;
        AfterKinds.clear();
    }
}

// A row of amount 0 and fee 500 is a slip of 500; the account chosen last
// is every row's, after the notice.
TEST_F(MoneySlipScreens, FeeOnlyRowAndAccountChange)
{
    Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1"), QStringLiteral("2")}, 1);
    ASSERT_EQ(F->wk_BankNo, 1);
    ASSERT_EQ(F->List_Slip->Count(), 2);
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("0"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtFuriGak) << FocusName();
    TypeEnter(QStringLiteral("500"));
    EXPECT_EQ(F->CurrRec.FuriGak, Currency(500));
    EXPECT_EQ(F->lblTotalGakSm->text(), QStringLiteral("500"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    Enter();
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << "the next row's amount" << FocusName();
    TypeEnter(QStringLiteral("12000"));
    // F3 "口座一覧": another account while rows exist.
    EXPECT_EQ(F->FKeyCaption(3), QStringLiteral("口座一覧"));
    NextBank = 2;
    RcvKeys::Key(Qt::Key_F3);
    RcvKeys::Process();
    EXPECT_TRUE(Shown(QStringLiteral("現在入力中の全ての入金取引について、口座が変更されます。")));
    EXPECT_EQ(F->wk_BankNo, 2);
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 2) << Texts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE BANK_SEQ = 2")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_URDENPYO WHERE CSTM_CD = 1")), 500);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_URDENPYO WHERE CSTM_CD = 2")), 12000);
}

// With December as the first open month and 15 January as the working
// date, month 1 day 10 is 10 January of the next year; April 31 and a date
// after the working date are refused silently.
TEST_F(MoneySlipScreens, DateComposedFromTheFirstOpenMonth)
{
    OpenMonth(202412);
    TLK_EXEINFO.WorkYmd = 20250115;
    M->Init_YMD = 20250115;
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1")});
    ASSERT_EQ(F->ComposeDate(7, 1, 10), 20250110);
    EXPECT_EQ(F->ComposeDate(6, 12, 20), 20241220);
    EXPECT_EQ(F->ComposeDate(7, 4, 31), 0) << "April 31";
    EXPECT_EQ(F->ComposeDate(6, 1, 10), 0) << "the era year must be the date's";
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    // F1 from the amount goes back to the date.
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtTrdY) << FocusName();
    struct Case {
        const char *Y, *Mo, *D;
        int Expect;
    };
    for (const Case c : {Case{"7", "1", "10", 20250110}, Case{"7", "4", "31", 20250110}, Case{"7", "1", "16", 20250110},
                         Case{"6", "12", "1", 20241201}}) {
        SCOPED_TRACE(std::string(c.Y) + "." + c.Mo + "." + c.D);
        Boxes.clear();
        ASSERT_EQ(RcvKeys::Focus(), F->edtTrdY) << FocusName();
        F->edtTrdY->selectAll();
        TypeEnter(QString::fromLatin1(c.Y));
        F->edtTrdM->selectAll();
        TypeEnter(QString::fromLatin1(c.Mo));
        F->edtTrdD->selectAll();
        TypeEnter(QString::fromLatin1(c.D));
        EXPECT_EQ(F->CurrRec.TRD_YMD, c.Expect);
        EXPECT_TRUE(Boxes.empty()) << "refused without a message";
        if (RcvKeys::Focus() == F->edtGak) {
            RcvKeys::Key(Qt::Key_F1);
            RcvKeys::Process();
        }
    }
}

// The bill notice: an amount equal to MAX_DRF_GAK shows 4474; above it, 0
// or unchanged shows nothing.
TEST_F(MoneySlipScreens, BillAmountNotice)
{
    Open<TFMQBIPSLIP3A>(SMenu_1121Recv, {QStringLiteral("1")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    struct Case {
        const char* Amount;
        bool Notice;
    };
    for (const Case c : {Case{"100000", true}, Case{"100000", false}, Case{"100001", false}, Case{"0", false}}) {
        SCOPED_TRACE(c.Amount);
        Boxes.clear();
        F->edtGak->selectAll();
        TypeEnter(QString::fromLatin1(c.Amount));
        EXPECT_EQ(Shown(QStringLiteral("手形金額が手形回収割合を下回っています。")), c.Notice);
        if (c.Notice) {
            EXPECT_TRUE(Texts().join('|').contains(QStringLiteral("100,000")));
        }
        // Back to the amount for the next case.
        while (RcvKeys::Focus() != F->edtGak) {
            RcvKeys::Key(Qt::Key_F1);
            RcvKeys::Process();
        }
    }
}

// Payment tax kind 57 at 5.0 % is refused with 1015 on Enter and when the
// row is left; 8.0 % passes.
TEST_F(MoneySlipScreens, SpecifiedPurchaseRate)
{
    Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("5")});
    ASSERT_EQ(F->List_Slip->Count(), 1);
    EXPECT_EQ(QString::fromUtf16(RowRec(0).WK_WTAX), QStringLiteral("57"));
    ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << "other payments start on the kind" << FocusName();
    Enter();
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("1000"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << "10.0 % passes" << FocusName();
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    // F2 "税率": 10 -> 8 -> 5.
    EXPECT_EQ(F->FKeyCaption(2), QStringLiteral("税率"));
    RcvKeys::Key(Qt::Key_F2);
    RcvKeys::Key(Qt::Key_F2);
    RcvKeys::Process();
    EXPECT_EQ(F->CurrRec.CMTX_RIT, Currency(5));
    Enter();
    RcvKeys::Process();
    EXPECT_EQ(Code(QStringLiteral("「特定課税仕入れ」の支払伝票に誤った消費税率")), 1015);
    EXPECT_EQ(RcvKeys::Focus(), F->edtGak) << "the cursor stays";
    // Leaving the row with the arrow: refused again, the row as stored.
    Boxes.clear();
    RcvKeys::Key(Qt::Key_Down);
    RcvKeys::Process();
    EXPECT_EQ(Code(QStringLiteral("「特定課税仕入れ」の支払伝票に誤った消費税率")), 1015);
    EXPECT_EQ(RowRec(0).CMTX_RIT, Currency(10));
    // 8.0 % is right.
    F->sgrIpSlip->SetFocus();
    F->GridControl->SetCellPos(5, 0);
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    RcvKeys::Key(Qt::Key_F2);
    RcvKeys::Process();
    EXPECT_EQ(F->CurrRec.CMTX_RIT, Currency(8));
    Boxes.clear();
    Enter();
    RcvKeys::Process();
    EXPECT_FALSE(Shown(QStringLiteral("特定課税仕入れ")));
    EXPECT_EQ(RcvKeys::Focus(), F->edtOtln);
}

// A row whose amount cell was left with the mouse at a refused rate: Enter
// in the memo leaves the row, which shows the refusal once; a stored row is
// drawn again as stored, a new one is not taken, and the cursor is on the
// row's code.
TEST_F(MoneySlipScreens, SpecifiedPurchaseRateRefusedOnceWhenEnterLeavesTheRow)
{
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored row" : "new row");
        Boxes.clear();
        Open<TFMQBIPSLIP4A>(SMenu_Pay, stored ? QStringList{QStringLiteral("5")} : QStringList{});
        if (!stored)
            TakeSupplier5();
        ASSERT_FALSE(HasFatalFailure());
        KindToAmount();
        ASSERT_FALSE(HasFatalFailure());
        if (!stored)
            RcvKeys::Type(QStringLiteral("1000"));
        RcvKeys::Key(Qt::Key_F2);
        RcvKeys::Key(Qt::Key_F2);
        RcvKeys::Process();
        ASSERT_EQ(F->CurrRec.CMTX_RIT, Currency(5));
        // The memo cell reached with the mouse: no test on the way.
        F->GridControl->SetCellPos(10, 0);
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        ASSERT_FALSE(Shown(QStringLiteral("特定課税仕入れ")));
        Enter();
        RcvKeys::Process();
        int refusals = 0;
        for (const TQBMessageRequest& r : Boxes)
            refusals += r.ErrorCode == 1015 ? 1 : 0;
        EXPECT_EQ(refusals, 1) << Texts().join('|').toStdString();
        if (stored) {
            ASSERT_EQ(F->List_Slip->Count(), 1);
            EXPECT_EQ(RowRec(0).CMTX_RIT, Currency(10));
            EXPECT_EQ(F->CurrRec.CMTX_RIT, Currency(10)) << "the row as stored";
            EXPECT_EQ(F->sgrIpSlip->Cells(6, 0), QStringLiteral("10.0"));
        } else {
            EXPECT_EQ(F->List_Slip->Count(), 0) << "not taken";
            EXPECT_TRUE(F->sgrIpSlip->Cells(1, 0).isEmpty());
        }
        EXPECT_EQ(F->CurrentRow(), 0);
        EXPECT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// A new row at a refused rate left other than with Enter: the refusal is
// shown once as it is left, and the row is not taken.
TEST_F(MoneySlipScreens, SpecifiedPurchaseRateRefusedWhenNewRowLeftOtherThanByEnter)
{
    enum Leave { Up, PageUp, Click, F4 };
    struct Case {
        Leave How;
        const char* Name;
    };
    // F4 last: it stores the other row and closes the screen.
    for (const Case c : {Case{Up, "Up"}, Case{PageUp, "Page Up"}, Case{Click, "click on row 1"}, Case{F4, "F4"}}) {
        SCOPED_TRACE(c.Name);
        Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("1")});
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TypeEnter(QStringLiteral("1000"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(F->List_Slip->Count(), 1);
        TakeSupplier5();
        ASSERT_FALSE(HasFatalFailure());
        KindToAmount();
        ASSERT_FALSE(HasFatalFailure());
        RcvKeys::Type(QStringLiteral("2000"));
        RateToFive();
        ASSERT_FALSE(HasFatalFailure());
        Boxes.clear();
        switch (c.How) {
        case Up:
            RcvKeys::Key(Qt::Key_Up);
            break;
        case PageUp:
            RcvKeys::Key(Qt::Key_PageUp);
            break;
        case Click: {
            ClickCell(F->sgrIpSlip, 2, 0);
            break;
        }
        case F4:
            RcvKeys::Key(Qt::Key_F4);
            break;
        }
        RcvKeys::Process();
        int refusals = 0;
        for (const TQBMessageRequest& r : Boxes)
            refusals += r.ErrorCode == 1015 ? 1 : 0;
        EXPECT_EQ(refusals, 1) << Texts().join('|').toStdString();
        if (c.How == F4) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO WHERE CSTM_CD = 1")), 1)
                << Texts().join('|').toStdString() << Errors.join('|').toStdString();
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO WHERE CSTM_CD = 5")), 0) << "not taken";
        } else {
            ASSERT_FALSE(F.isNull());
            EXPECT_EQ(F->List_Slip->Count(), 1) << "not taken";
            EXPECT_EQ(F->CurrentRow(), 0);
            EXPECT_TRUE(F->sgrIpSlip->Cells(F->ColCode(), 1).trimmed().isEmpty()) << "the dropped row is drawn empty";
        }
        if (F) {
            F->IsCloseDialog = false;
            delete F.data();
        }
    }
}

// F2 "税率" on a taxable row wraps through the rates in use on its date.
TEST_F(MoneySlipScreens, RateKeyWraps)
{
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_EQ(F->lblTitles[6]->text(), QStringLiteral("税率"));
    QList<double> seen;
    for (int i = 0; i < 4; ++i) {
        RcvKeys::Key(Qt::Key_F2);
        RcvKeys::Process();
        seen << F->CurrRec.CMTX_RIT.ToDouble();
    }
    EXPECT_EQ(seen, (QList<double>{8, 5, 10, 8}));
    EXPECT_EQ(F->sgrIpSlip->Cells(6, 0), QStringLiteral("8.0"));
}

// With IS_AUTO_SOSAI 1 an offset row takes the supplier of the customer's
// code, and storing posts the receipt and its counter payment together.
TEST_F(MoneySlipScreens, AutomaticOffset)
{
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
    int sosaiKind = 0;
    F->SosaiAsk = [&](int Kind) -> Word {
        sosaiKind = Kind;
        return 13;
    };
    ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
    // "2" chooses the second kind: 相殺.
    RcvKeys::Type(QStringLiteral("2"));
    Enter();
    RcvKeys::Process();
    EXPECT_EQ(F->CurrRec.WK_KND_TRD, 9);
    EXPECT_EQ(F->CurrRec.AITE_CD, 1);
    EXPECT_EQ(QString::fromUtf16(F->CurrRec.AITE_NM), QStringLiteral("仕入先A"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("7000"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    TypeEnter(QStringLiteral("相殺分"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtAiteCd) << "the offset partner follows the memo" << FocusName();
    Enter();
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << "on to the new row" << FocusName();
    Enter(); // an empty code ends the input
    RcvKeys::Process();
    EXPECT_EQ(sosaiKind, 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4 AND CSTM_CD = 1")), 1)
        << Texts().join('|').toStdString() << Errors.join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO WHERE KND_DENPYO_INP = 8 AND CSTM_CD = 1")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_SIDENPYO")), 7000);
}

// A cash receipt typed from the code: the row, its amount, F4, stored; a
// new row left with the arrow is dropped, only Enter takes it.
TEST_F(MoneySlipScreens, CashReceiptTypedAndStored)
{
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {});
    EXPECT_EQ(F->windowTitle(), QStringLiteral("本日の売掛入金・現金"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
    // Code 3 does not exist: refused silently, the cursor stays.
    TypeEnter(QStringLiteral("3"));
    EXPECT_EQ(RcvKeys::Focus(), F->edtCstmCd);
    EXPECT_TRUE(Boxes.empty());
    F->edtCstmCd->selectAll();
    TypeEnter(QStringLiteral("1"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_EQ(F->sgrIpSlip->Cells(2, 0), QStringLiteral("得意先A"));
    TypeEnter(QStringLiteral("5500"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    TypeEnter(QStringLiteral("集金"));
    ASSERT_EQ(F->List_Slip->Count(), 1) << "taken with Enter";
    ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
    TypeEnter(QStringLiteral("2"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    RcvKeys::Type(QStringLiteral("800"));
    RcvKeys::Key(Qt::Key_Up); // the new row left by the arrow: dropped
    RcvKeys::Process();
    ASSERT_EQ(F->List_Slip->Count(), 1);
    EXPECT_EQ(QString::fromUtf16(RowRec(0).OTLN), QStringLiteral("集金"));
    EXPECT_EQ(F->lblGakSm->text(), QStringLiteral("5,500"));
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(AfterKinds, QList<int>{4});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_URDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 4")), 5500)
        << Texts().join('|').toStdString() << Errors.join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE CSTM_CD = 2")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), -5500);
}

// A post refused at the partner's lock row, which a second connection
// holds, keeps the screen open with its rows; nothing is written.
TEST_F(MoneySlipScreens, RefusedPostKeepsTheRows)
{
    TLK_EXEINFO.Edition = 4;
    TDMQB_LOCK lock;
    DMQB_LOCK = &lock;
    TFDConnection other;
    other.Params->SetDatabase(DbPath());
    other.Open();
    TDMQB_LOCK otherLock;
    otherLock.SetConnection(&other);
    TLOCK_CSTM held;
    held.IS_TOKUISAKI = 1;
    held.CSTM_CD = 1;
    SetLockText(held.COMPUTER_NM, QStringLiteral("PC02"));
    SetLockText(held.USER_ID, QStringLiteral("USER2"));
    SetLockText(held.LOCK_MENU, QStringLiteral("C1_1"));
    TLOCK_CSTM h2;
    ASSERT_TRUE(otherLock.LockCstm(held, h2));
    QStringList asked;
    SetLockMessageFunc([&](TLockMessageKind, const QString& Msg) {
        asked << Msg;
        return false;
    });
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1"), QStringLiteral("2")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("1000"));
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_FALSE(asked.isEmpty()) << "the lock was met";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
    ASSERT_FALSE(F.isNull());
    EXPECT_TRUE(F->isVisible()) << "the screen stays";
    EXPECT_EQ(F->List_Slip->Count(), 1) << "the row with an amount stays";
    EXPECT_EQ(RowRec(0).GAK, Currency(1000));
    EXPECT_FALSE(F->FStored);
    SetLockMessageFunc(nullptr);
    otherLock.UnLockCstm(held);
    DMQB_LOCK = nullptr;
}

// The input definition stores its company-wide switch only with the update
// right of the menu it edits.
TEST_F(MoneySlipScreens, InputDefinitionNeedsTheUpdateRight)
{
    Ctrl(QStringLiteral("IS_USE_CLSS"), 1);
    Ctrl(QStringLiteral("IS_INP_RCV_CLSS_CD"), 0);
    EXPECT_EQ(TFMQBAPSLIPINFO2::SwitchColumn(QStringLiteral("C1_2")), QStringLiteral("IS_INP_RCV_CLSS_CD"));
    EXPECT_EQ(TFMQBAPSLIPINFO2::SwitchColumn(QStringLiteral("D1_4")), QStringLiteral("IS_INP_PAY_CLSS_CD_ETC"));
    EXPECT_EQ(TFMQBAPSLIPINFO2::SwitchColumn(QStringLiteral("X'; DROP")), QStringLiteral("IS_INP_PAY_CLSS_CD_ETC"));
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        Boxes.clear();
        TStringList rights;
        if (right)
            rights.Add(QStringLiteral("C1_2"));
        TStringList* keep = TLK_EXEINFO.UpdateMenuIdList;
        TLK_EXEINFO.UpdateMenuIdList = &rights;
        TFMQBAPSLIPINFO2 d(nullptr);
        d.FMenu = QStringLiteral("C1_2");
        d.ckxClssCD->SetChecked(true);
        EXPECT_EQ(d.btnOKClick(), right);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_INP_RCV_CLSS_CD FROM QB_CTRLINFO")), right ? 1 : 0);
        EXPECT_EQ(Shown(QStringLiteral("入力定義を変更する権限がありません。")), !right);
        // On a peer PC nothing is stored, whatever the rights: the next
        // master copy would replace it.
        Boxes.clear();
        const int role = TLK_EXEINFO.PcRole;
        TLK_EXEINFO.PcRole = 1;
        d.ckxClssCD->SetChecked(false);
        EXPECT_FALSE(d.btnOKClick());
        TLK_EXEINFO.PcRole = role;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_INP_RCV_CLSS_CD FROM QB_CTRLINFO")), right ? 1 : 0);
        EXPECT_TRUE(Shown(QStringLiteral("ピアＰＣでは入力定義を変更できません。")));
        TLK_EXEINFO.UpdateMenuIdList = keep;
    }
}

// The input definition's message bar leads with its heart; the ticked
// sample mark stands in the blank of the text after it.
TEST_F(MoneySlipScreens, InputDefinitionSampleMarkStandsInTheBlank)
{
    TFMQBAPSLIPINFO2 d(nullptr);
    const auto check = [&] {
        auto* bar = dynamic_cast<TaaMessageBar*>(static_cast<QWidget*>(d.mesBar));
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->BitmapImage()->Picture().isNull()) << "the heart";
        const QString text = bar->MessageLabel()->text();
        const QString lead = QStringLiteral("入力する項目に");
        ASSERT_TRUE(text.startsWith(lead)) << text.toStdString();
        const int after = text.indexOf(QStringLiteral("印を付けてください。"));
        ASSERT_GT(after, lead.size());
        const QFontMetrics fm(bar->MessageLabel()->font());
        const int blankLeft = bar->MessageLabel()->x() + fm.horizontalAdvance(lead);
        const int blankRight = blankLeft + fm.horizontalAdvance(text.mid(lead.size(), after - lead.size()));
        const QRect mark = d.ckxMsg->geometry();
        EXPECT_GE(mark.left(), bar->BitmapImage()->geometry().right()) << "after the heart";
        EXPECT_GE(mark.center().x(), blankLeft);
        EXPECT_LE(mark.center().x(), blankRight);
        EXPECT_TRUE(d.ckxMsg->Checked());
    };
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        RcvKeys::Process();
        check();
        d.btnCancel->click();
    });
    EXPECT_EQ(d.ExecuteCR(QStringLiteral("C1_1")), 0);
}

// Every screen opens from its menu number through the slip-entry
// controller.
TEST_F(MoneySlipScreens, ControllerOpensTheScreenOfEachKind)
{
    void RegisterMoneySlipScreens();
    RegisterMoneySlipScreens();
    const struct {
        int MenuNo;
        const char* Class;
        TSlip_Menu Menu;
    } cases[] = {{5, "TFMQBIPSLIP3A", SMenu_1111Recv}, {6, "TFMQBIPSLIP3B", SMenu_1112Recv},
                 {7, "TFMQBIPSLIP3A", SMenu_1121Recv}, {8, "TFMQBIPSLIP3A", SMenu_Recv},
                 {9, "TFMQBIPSLIP4A", SMenu_1111Pay},  {10, "TFMQBIPSLIP4B", SMenu_1112Pay},
                 {11, "TFMQBIPSLIP4A", SMenu_2111Pay}, {12, "TFMQBIPSLIP4A", SMenu_Pay},
                 {13, "TFMQBIPSLIP3A", SMenu_1124Recv}, {14, "TFMQBIPSLIP4A", SMenu_2144Pay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MenuNo);
        // The start lists answer "ﾌﾙﾒﾆｭｰ": the screen closes without a question.
        RegisterMoneySlipScreens();
        QPointer<TFMQBMCSLIPMAIN> ctl = TFMWGPR_001::Create<TFMQBMCSLIPMAIN>(nullptr);
        ctl->SetMenuString(QStringLiteral("C1_1"));
        QString opened;
        TSlip_Menu menu = SMenu_Else;
        RegisterSlipInputScreen(QString::fromLatin1(c.Class), [&](TFMQBMCSLIPMAIN* Ctl) -> TFMWGPR_001* {
            opened = QString::fromLatin1(c.Class);
            menu = Ctl->DMQBPRMSLIP->Menu;
            return nullptr;
        });
        ctl->Execute(c.MenuNo);
        RcvKeys::Process();
        EXPECT_EQ(opened, QString::fromLatin1(c.Class));
        EXPECT_EQ(menu, c.Menu);
        EXPECT_EQ(TFMQBMCSLIPMAIN::InputScreenClass(c.MenuNo), QString::fromLatin1(c.Class));
        delete ctl.data();
    }
    RegisterMoneySlipScreens();
}

// F6 deletes a stored row after its question; F4 with no amount says 255
// and stores nothing; closing with rows asks "入力を中止しますか？" and
// only Yes closes.
TEST_F(MoneySlipScreens, RowDeletionNothingToStoreAndClosing)
{
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1"), QStringLiteral("2")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_EQ(F->FKeyCaption(6), QStringLiteral("行削除"));
    Answers.push_back(dmrYes);
    RcvKeys::Key(Qt::Key_F6);
    RcvKeys::Process();
    EXPECT_TRUE(Shown(QStringLiteral(" 1行目を削除しますか？"))) << Texts().join('|').toStdString();
    ASSERT_EQ(F->List_Slip->Count(), 1);
    EXPECT_EQ(RowRec(0).CSTM_CD, 2);
    EXPECT_EQ(F->sgrIpSlip->Cells(2, 0), QStringLiteral("得意先B"));

    Boxes.clear();
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(Code(QStringLiteral("有効な明細が入力されていません。")), 255);
    EXPECT_TRUE(AfterKinds.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);

    Boxes.clear();
    Answers.push_back(dmrNo);
    RcvKeys::Key(Qt::Key_F10);
    RcvKeys::Process();
    EXPECT_TRUE(Shown(QStringLiteral("入力を中止しますか？")));
    ASSERT_FALSE(F.isNull());
    EXPECT_TRUE(F->isVisible()) << "No keeps the screen";
    Answers.push_back(dmrYes);
    RcvKeys::Key(Qt::Key_F10);
    RcvKeys::Process();
    EXPECT_TRUE(F.isNull() || !F->isVisible());
}

// The ledger and the supplier information belong to screens the program
// installs; without them the guide line says so, with them they are called
// for the row's partner and month under the ledger's menu id.
TEST_F(MoneySlipScreens, LedgerAndSupplierInformationThroughTheirHooks)
{
    Open<TFMQBIPSLIP4A>(SMenu_1111Pay, {QStringLiteral("2")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    QBMoneySlipHooks() = TQBMoneySlipHooks{};
    F->btnTb1->Click();
    EXPECT_EQ(F->GuideMessage(), QStringLiteral("「元帳」の画面はこの版ではまだ用意されていません。"));
    F->btnTb6->Click();
    EXPECT_EQ(F->GuideMessage(), QStringLiteral("「仕入先情報」の画面はこの版ではまだ用意されていません。"));
    QString word, menu;
    int cstm = 0, seikyu = 0, ym = 0, info = 0;
    QBMoneySlipHooks().Ledger = [&](TComponent* Owner, const QString& W, int C, int S, int Y) {
        word = W;
        cstm = C;
        seikyu = S;
        ym = Y;
        menu = dynamic_cast<TFMWGPR_001*>(Owner)->MenuString();
    };
    QBMoneySlipHooks().SiireInfo = [&](TComponent*, int Code) { info = Code; };
    F->btnTb1->Click();
    F->btnTb6->Click();
    EXPECT_EQ(word, QStringLiteral("SIHARAI"));
    EXPECT_EQ(cstm, 2);
    EXPECT_EQ(seikyu, 2);
    EXPECT_EQ(ym, 202404);
    EXPECT_EQ(menu, QStringLiteral("E2_1"));
    EXPECT_EQ(F->MenuString(), QStringLiteral("C1_1")) << "the screen's own id comes back";
    EXPECT_EQ(info, 2);
    QBMoneySlipHooks() = TQBMoneySlipHooks{};
}

// With a department asked per row, the dialog follows the amount: a
// cancelled dialog keeps the cursor on the amount, an accepted one gives
// the row (and its stored slip) the department. The offset confirmation's
// check button goes back to the offset partner of the first offset row.
TEST_F(MoneySlipScreens, DepartmentPerRowAndOffsetCheck)
{
    Row("QB_CLSSMSTR", {{"CLSS_CD", 7}, {"CLSS_NM", "営業部"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 7}, {"LINK_CD", -1}});
    Ctrl(QStringLiteral("IS_USE_CLSS"), 1);
    Ctrl(QStringLiteral("IS_INP_RCV_CLSS_CD_ETC"), 1);
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
    ASSERT_TRUE(F->IsInpClssCD);
    Word clssAnswer = 0;
    int asked = 0;
    F->ClssAsk = [&](TSlipRcv_Rec& Rec, QPoint) -> Word {
        ++asked;
        if (clssAnswer == 13)
            Rec.CLSS_CD = 7;
        return clssAnswer;
    };
    int sosai = 0;
    F->SosaiAsk = [&](int) -> Word { return ++sosai == 1 ? 3 : 13; };
    ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
    RcvKeys::Type(QStringLiteral("2")); // 相殺
    Enter();
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("4000"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(RcvKeys::Focus(), F->edtGak) << "cancelled: back to the amount";
    clssAnswer = 13;
    Enter();
    RcvKeys::Process();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    EXPECT_EQ(F->CurrRec.CLSS_CD, 7);
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(sosai, 1);
    EXPECT_EQ(RcvKeys::Focus(), F->edtAiteCd) << "the check button: to the offset partner " << FocusName();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(sosai, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CLSS_CD FROM QB_URDENPYO WHERE CSTM_CD = 1")), 7)
        << Texts().join('|').toStdString() << Errors.join('|').toStdString();
}

// The bank payment list takes a foreign supplier's specified-purchase fee
// line (tax kind 57) at 5.0 % without the refusal of the other-payments list: the row is
// left and stored.
TEST_F(MoneySlipScreens, BankPaymentFeeTakesAnySpecifiedPurchaseRate)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET WTAX = '57' WHERE TRADE_SEQ = 84"));
    M->CloseDataSets();
    Open<TFMQBIPSLIP4B>(SMenu_1112Pay, {QStringLiteral("5")}, 1);
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    ASSERT_EQ(QString::fromUtf16(F->CurrRec.WK_WTAX), QStringLiteral("57"));
    TypeEnter(QStringLiteral("1000"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtFuriGak) << FocusName();
    RcvKeys::Type(QStringLiteral("300"));
    RateToFive();
    ASSERT_FALSE(HasFatalFailure());
    Boxes.clear();
    Enter();
    RcvKeys::Process();
    EXPECT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    Enter();
    RcvKeys::Process();
    EXPECT_EQ(Code(QStringLiteral("「特定課税仕入れ」")), -1) << Texts().join('|').toStdString();
    ASSERT_EQ(F->List_Slip->Count(), 1);
    EXPECT_EQ(RowRec(0).CMTX_RIT, Currency(5));
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(Code(QStringLiteral("「特定課税仕入れ」")), -1) << Texts().join('|').toStdString();
    EXPECT_EQ(AfterKinds, (QList<int>{8})) << Texts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO WHERE CSTM_CD = 5")), 1)
        << Texts().join('|').toStdString() << Errors.join('|').toStdString();
}

// A bank payment whose fee line is of a hand-entered tax kind (55): F8
// "消費税等" is offered on the fee, leaving the fee with Enter opens the tax
// amount dialog, a cancelled dialog keeps the cursor on the fee, and the
// tax entered goes to the row.
TEST_F(MoneySlipScreens, BankPaymentFeeTaxDialog)
{
    Open<TFMQBIPSLIP4B>(SMenu_1112Pay, {QStringLiteral("5")}, 1);
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_EQ(QString::fromUtf16(F->CurrRec.WK_WTAX), QStringLiteral("55"));
    Word answer = 0;
    int asked = 0;
    Currency amount;
    F->CmtxAsk = [&](TMeisai_Rec& Line, QPoint) -> Word {
        ++asked;
        amount = Line.TRD_GAK;
        if (answer == 13)
            Line.CMTX_GAK = Currency(27);
        return answer;
    };
    TypeEnter(QStringLiteral("1000"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtFuriGak) << FocusName();
    EXPECT_EQ(F->FKeyCaption(8), QStringLiteral("消費税等"));
    TypeEnter(QStringLiteral("300"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(amount, Currency(300)) << "the dialog works on the fee";
    EXPECT_EQ(RcvKeys::Focus(), F->edtFuriGak) << "cancelled: back to the fee";
    answer = 13;
    RcvKeys::Key(Qt::Key_F8);
    RcvKeys::Process();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(F->CurrRec.CMTX_GAK, Currency(27));
    EXPECT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
}

// A changed supplier code and the hand-entered tax (tax kind 55): on a kind
// screen's payment the tax goes back to 0 and is asked again; on the bank
// payment the fee keeps the tax its dialog set, and the dialog shows it.
TEST_F(MoneySlipScreens, SupplierChangeAndTheHandEnteredTax)
{
    Row("QB_SIREMSTR", {{"CSTM_CD", 6}, {"CSTM_NM", QStringLiteral("海外仕入先B")}, {"IS_JAPAN", 0}});
    Row("QB_SIRELINK", {{"CSTM_CD", 6}, {"LINK_CD", -1}, {"IS_DSP", 1}});
    M->CloseDataSets();
    const struct Case {
        const char* Name;
        TSlip_Menu Menu;
        bool Bank;
        int TaxAfterChange;
    } cases[] = {{"bank payment", SMenu_1112Pay, true, 27}, {"cash payment", SMenu_1111Pay, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Bank)
            Open<TFMQBIPSLIP4B>(c.Menu, {QStringLiteral("5")}, 1);
        else
            Open<TFMQBIPSLIP4A>(c.Menu, {QStringLiteral("5")});
        if (HasFatalFailure())
            return;
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        ASSERT_EQ(QString::fromUtf16(F->CurrRec.WK_WTAX), QStringLiteral("55"));
        QList<Currency> shown;
        F->CmtxAsk = [&](TMeisai_Rec& Line, QPoint) -> Word {
            shown << Line.CMTX_GAK;
            Line.CMTX_GAK = Currency(27);
            return 13;
        };
        TssEdit* taxed = c.Bank ? F->edtFuriGak : F->edtGak;
        if (c.Bank)
            TypeEnter(QStringLiteral("1000"));
        ASSERT_EQ(RcvKeys::Focus(), taxed) << FocusName();
        TypeEnter(QStringLiteral("300"));
        ASSERT_EQ(shown.size(), 1);
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        ASSERT_EQ(F->CurrRec.CMTX_GAK, Currency(27));

        // Back to the code: another supplier of the same tax kind.
        F->sgrIpSlip->SetFocus();
        F->GridControl->SetCellPos(F->ColCode(), 0);
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
        TypeEnter(QStringLiteral("6"));
        ASSERT_EQ(F->CurrRec.CSTM_CD, 6);
        ASSERT_EQ(QString::fromUtf16(F->CurrRec.WK_WTAX), QStringLiteral("55"));
        EXPECT_EQ(F->CurrRec.CMTX_GAK, Currency(c.TaxAfterChange));
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        if (c.Bank)
            Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), taxed) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1], Currency(c.TaxAfterChange)) << "the tax the dialog shows again";
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// With departments asked, leaving the fee with Enter asks for the
// department also after Esc in the tax amount dialog; the cursor stays on
// the fee.
TEST_F(MoneySlipScreens, BankPaymentFeeAsksTheDepartmentAfterACancelledTaxDialog)
{
    Row("QB_CLSSMSTR", {{"CLSS_CD", 7}, {"CLSS_NM", "営業部"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 7}, {"LINK_CD", -1}});
    Ctrl(QStringLiteral("IS_USE_CLSS"), 1);
    Ctrl(QStringLiteral("IS_INP_PAY_CLSS_CD"), 1);
    Open<TFMQBIPSLIP4B>(SMenu_1112Pay, {QStringLiteral("5")}, 1);
    ASSERT_TRUE(F->IsInpClssCD);
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    QStringList asked;
    F->CmtxAsk = [&](TMeisai_Rec&, QPoint) -> Word {
        asked << QStringLiteral("tax");
        return 0;
    };
    F->ClssAsk = [&](TSlipRcv_Rec& Rec, QPoint) -> Word {
        asked << QStringLiteral("department");
        Rec.CLSS_CD = 7;
        return 13;
    };
    TypeEnter(QStringLiteral("1000"));
    asked.clear();
    ASSERT_EQ(RcvKeys::Focus(), F->edtFuriGak) << FocusName();
    TypeEnter(QStringLiteral("300"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("tax"), QStringLiteral("department")}));
    EXPECT_EQ(RcvKeys::Focus(), F->edtFuriGak) << "the tax dialog was cancelled " << FocusName();
    EXPECT_EQ(F->CurrRec.CLSS_CD, 7);
}

// Each screen of the receipt and payment twins shows, opens and switches
// what belongs to its own side: its caption and titles, the partner list
// of the code cell, the ledger of its side under the side's menu id, the
// input definition of its side, the partner's information window, and the
// department switch of its own menu.
TEST_F(MoneySlipScreens, EachTwinShowsAndOpensItsOwnSide)
{
    const struct Side {
        const char* Name;
        TSlip_Menu Menu;
        bool Bank;
        bool Receipt;
        const char* Caption;
        const char* SlipLabel;
        const char* KbnTitle;
        const char* NameTitle;
        const char* Tool6;
        const char* List;
        const char* LedgerView;
        const char* LedgerMenu;
        const char* InputKbn;
        const char* Switch;
    } sides[] = {
        {"receipt cash", SMenu_1111Recv, false, true, "本日の売掛入金・現金", "入金伝票", "入金区分",
         "得　　意　　先　　名", "得意先情報", "TFMQBSLTOKU", "NYUKIN", "E1_1", "T", "IS_INP_RCV_CLSS_CD_CASH"},
        {"payment cash", SMenu_1111Pay, false, false, "本日の買掛支払・現金", "支払伝票", "支払区分",
         "仕　　入　　先　　名", "仕入先情報", "TFMQBSLSIIRE", "SIHARAI", "E2_1", "S", "IS_INP_PAY_CLSS_CD_CASH"},
        {"receipt bills", SMenu_1121Recv, false, true, "本日の売掛入金・手形", "入金伝票", "入金区分",
         "得　　意　　先　　名", "得意先情報", "TFMQBSLTOKU", "NYUKIN", "E1_1", "T", "IS_INP_RCV_CLSS_CD_DRFT"},
        {"payment bills", SMenu_2111Pay, false, false, "本日の買掛支払・手形", "支払伝票", "支払区分",
         "仕　　入　　先　　名", "仕入先情報", "TFMQBSLSIIRE", "SIHARAI", "E2_1", "S", "IS_INP_PAY_CLSS_CD_DRFT"},
        {"receipt claims", SMenu_1124Recv, false, true, "本日の売掛入金・電債", "入金伝票", "入金区分",
         "得　　意　　先　　名", "得意先情報", "TFMQBSLTOKU", "NYUKIN", "E1_1", "T", "IS_INP_RCV_CLSS_CD_DENSAI"},
        {"payment claims", SMenu_2144Pay, false, false, "本日の買掛支払・電債", "支払伝票", "支払区分",
         "仕　　入　　先　　名", "仕入先情報", "TFMQBSLSIIRE", "SIHARAI", "E2_1", "S", "IS_INP_PAY_CLSS_CD_DENSAI"},
        {"receipt other", SMenu_Recv, false, true, "本日の売掛入金・その他", "入金伝票", "入金区分",
         "得　　意　　先　　名", "得意先情報", "TFMQBSLTOKU", "NYUKIN", "E1_1", "T", "IS_INP_RCV_CLSS_CD_ETC"},
        {"payment other", SMenu_Pay, false, false, "本日の買掛支払・その他", "支払伝票", "支払区分",
         "仕　　入　　先　　名", "仕入先情報", "TFMQBSLSIIRE", "SIHARAI", "E2_1", "S", "IS_INP_PAY_CLSS_CD_ETC"},
        {"receipt bank", SMenu_1112Recv, true, true, "本日の売掛入金・預金", "入金伝票", "入金区分",
         "得　意　先　名", "得意先情報", "TFMQBSLTOKU", "NYUKIN", "E1_1", "T", "IS_INP_RCV_CLSS_CD"},
        {"payment bank", SMenu_1112Pay, true, false, "本日の買掛支払・預金", "支払伝票", "支払区分",
         "仕　入　先　名", "仕入先情報", "TFMQBSLSIIRE", "SIHARAI", "E2_1", "S", "IS_INP_PAY_CLSS_CD"},
    };
    const QStringList switches{"IS_INP_RCV_CLSS_CD_CASH",   "IS_INP_RCV_CLSS_CD",       "IS_INP_RCV_CLSS_CD_DRFT",
                               "IS_INP_RCV_CLSS_CD_DENSAI", "IS_INP_RCV_CLSS_CD_ETC",   "IS_INP_PAY_CLSS_CD_CASH",
                               "IS_INP_PAY_CLSS_CD",        "IS_INP_PAY_CLSS_CD_DRFT",  "IS_INP_PAY_CLSS_CD_DENSAI",
                               "IS_INP_PAY_CLSS_CD_ETC"};
    QString view, menu;
    int info = 0;
    QBMoneySlipHooks().Ledger = [&](TComponent* Owner, const QString& W, int, int, int) {
        view = W;
        menu = dynamic_cast<TFMWGPR_001*>(Owner)->MenuString();
    };
    QBMoneySlipHooks().SiireInfo = [&](TComponent*, int Code) { info = Code; };
    auto open = [this](const Side& S, const QStringList& Codes) {
        if (S.Receipt)
            S.Bank ? Open<TFMQBIPSLIP3B>(S.Menu, Codes, 1) : Open<TFMQBIPSLIP3A>(S.Menu, Codes);
        else
            S.Bank ? Open<TFMQBIPSLIP4B>(S.Menu, Codes, 1) : Open<TFMQBIPSLIP4A>(S.Menu, Codes);
    };
    auto close = [this] {
        F->IsCloseDialog = false;
        delete F.data();
        RcvKeys::Process();
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.Name);
        // Only this screen's department switch is on.
        for (bool own : {true, false}) {
            QStringList sets{QStringLiteral("IS_USE_CLSS = 1")};
            for (const QString& c : switches)
                sets << QStringLiteral("%1 = %2").arg(c).arg((c == QLatin1String(s.Switch)) == own ? 1 : 0);
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + sets.join(QStringLiteral(", ")));
            DM_CTRLINFO->Refresh();
            open(s, {QStringLiteral("1")});
            if (HasFatalFailure())
                return;
            EXPECT_EQ(F->IsInpClssCD, own) << "the switch " << s.Switch << (own ? " alone on" : " alone off");
            close();
        }
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_CLSS = 0"));
        DM_CTRLINFO->Refresh();

        // An empty start list leaves the cursor on the new row's code: F2
        // lists the partners of the side.
        open(s, {});
        if (HasFatalFailure())
            return;
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
        EXPECT_EQ(ModalFormOpenedBy([] { RcvKeys::Key(Qt::Key_F2); }), QString::fromLatin1(s.List));
        close();

        open(s, {QStringLiteral("1")});
        if (HasFatalFailure())
            return;
        EXPECT_EQ(F->Caption(), QString::fromUtf8(s.Caption));
        EXPECT_EQ(F->lblSlip->text(), QString::fromUtf8(s.SlipLabel));
        EXPECT_EQ(F->lblIpKbnTL->text(), QString::fromUtf8(s.KbnTitle));
        EXPECT_EQ(F->lblTitles.value(F->ColName())->text(), QString::fromUtf8(s.NameTitle));
        EXPECT_EQ(F->btnTb6->Caption(), QString::fromUtf8(s.Tool6));
        view.clear();
        menu.clear();
        F->btnTb1->Click();
        EXPECT_EQ(view, QString::fromLatin1(s.LedgerView));
        EXPECT_EQ(menu, QString::fromLatin1(s.LedgerMenu));
        QString kbn;
        F->InputDefAsk = [&](const QString& K) -> Word {
            kbn = K;
            return 0;
        };
        F->btnTb4->Click();
        EXPECT_EQ(kbn, QString::fromLatin1(s.InputKbn));
        info = 0;
        const QString window = ModalFormOpenedBy([this] { F->btnTb6->Click(); });
        EXPECT_EQ(window, s.Receipt ? QStringLiteral("TFMQBCFTOKUINFO") : QString());
        EXPECT_EQ(info, s.Receipt ? 0 : 1) << "the supplier window through its entry";
        close();
    }
    QBMoneySlipHooks() = TQBMoneySlipHooks{};
}
