// The purchase slip screen driven by keys, offscreen: a credit purchase
// entered by the code method and stored; a date one day after the working
// date refused with the box only after Enter; a discount line typed 300
// stored as -300; a store that fails keeps the slip on the screen; the
// import's public routines keep an imported slip tax.
#include "QBIPSLIP2_Fixture.h"
#include "slips/QBIPSlipCMTX.h"
#include <QPointer>
#include <QTimer>
#include "controls/ssEditBase.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBWNUNIT.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

TEST_F(QBIPSLIP2Test, CreditPurchaseEnteredByKeysAndStored)
{
    EXPECT_EQ(F->windowTitle(), QStringLiteral("本日の掛仕入れ・取引の入力"));
    EnterSupplier();
    EXPECT_EQ(F->edtCstmNM->Text(), QStringLiteral("テスト仕入先"));
    EXPECT_FALSE(F->edtSlipNo->Text().isEmpty()) << "a slip number is drawn";
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1")); // the first item: 仕入
    EXPECT_EQ(F->cbxTrade->ItemIndex(), 0);
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGoodsCD);
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    EXPECT_EQ(F->edtGoodsNM->Text(), QStringLiteral("商品A"));
    ASSERT_EQ(Sire2Keys::Focus(), F->edtSuu);
    TypeEnter(QStringLiteral("3"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(300));
    EXPECT_EQ(F->Slip_Rec.TRD_GAK, Currency(330));
    // F4 ends the input: to the slip tax, then to the confirmation.
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1) << Texts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_SIDENPYO")), 330);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIMEISAI")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 10")), 330);
    // The next slip starts with the same supplier and date.
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, kSire);
    EXPECT_EQ(F->Calc.MList->Count(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

TEST_F(QBIPSLIP2Test, DateAfterTheWorkingDateIsRefusedWithTheBoxOnlyAfterEnter)
{
    EnterSupplier();
    // Left with Tab: refused and put back, no box.
    F->ipdYMD->SetFocus();
    Sire2Keys::Process();
    F->ipdYMD->Date()->SetSeirekiINT(kWorkYmd + 1);
    Sire2Keys::Key(Qt::Key_Tab, Qt::NoModifier, Sire2Keys::Focus());
    F->edtOTLN->setFocus();
    Sire2Keys::Process();
    EXPECT_EQ(F->Slip_Rec.TRD_YMD, kWorkYmd);
    EXPECT_EQ(F->ipdYMD->Date()->SeirekiINT(), kWorkYmd);
    EXPECT_FALSE(Texts().contains(QStringLiteral("本日の日付を超えています。")));
    // Left with Enter from the day: the box, the date put back.
    F->ipdYMD->DayEdit()->setFocus();
    Sire2Keys::Process();
    F->ipdYMD->Date()->SetSeirekiINT(kWorkYmd + 1);
    Enter();
    Sire2Keys::Process();
    Sire2Keys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("本日の日付を超えています。")));
    EXPECT_EQ(F->Slip_Rec.TRD_YMD, kWorkYmd);
    EXPECT_EQ(F->ErrCode, 1);
    // The working date itself is taken.
    F->ipdYMD->DayEdit()->setFocus();
    Sire2Keys::Process();
    F->ipdYMD->Date()->SetSeirekiINT(kWorkYmd - 1);
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(F->Slip_Rec.TRD_YMD, kWorkYmd - 1);
}

TEST_F(QBIPSLIP2Test, DiscountTypedPositiveIsStoredNegative)
{
    EnterSupplier();
    GoToLines();
    F->cbxTrade->SetItemIndex(2); // 値引 (class 2)
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGoodsCD);
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGak) << "quantity and price are closed for discounts";
    TypeEnter(QStringLiteral("300"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(-300));
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_SIMEISAI")), -300) << Texts().join('|').toStdString();
}

TEST_F(QBIPSLIP2Test, FailedStoreKeepsTheSlipOnScreen)
{
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_SIRE2 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_SIRE2 FOR QB_SIMEISAI BEFORE INSERT AS BEGIN EXCEPTION E_SIRE2; END"));
    EnterSupplier();
    GoToLines();
    F->cbxTrade->SetItemIndex(0);
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("2"));
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 0);
    EXPECT_FALSE(Errors.isEmpty()) << "the database error is shown";
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, kSire);
    EXPECT_EQ(F->Calc.MList->Count(), 1) << "the line stays";
    EXPECT_EQ(F->edtCstmCD->Text(), QStringLiteral("000010"));
    EXPECT_EQ(M->GetSlipCount(), 1) << "the model holds the slip once";
}

TEST_F(QBIPSLIP2Test, ImportRoutinesKeepTheImportedSlipTax)
{
    TDMQBPRMSLIP other;
    other.Menu = SMenu_KakeSiire;
    other.SetDefaultData();
    TSlip_Rec s = other.GetSlipRec(0);
    s.KND_DENPYO_INP = 6;
    s.KND_MEISAI_INP = 2;
    s.CSTM_CD = kSire;
    s.WKT_IS_JAPAN = 1;
    s.KND_CMTX_SHIFT = 1;
    s.WK_KND_CMTX_HASU = 1;
    s.TRD_YMD = kWorkYmd;
    s.CMTX_GAK = Currency(99);
    TMeisai_Rec l{};
    l.TRADE_SEQ = 601;
    l.KND_KAZEI = 1;
    l.CMTX_RIT = Currency(10);
    l.WK_CMTX_NO = 1;
    l.TRD_GAK = Currency(1005);
    StrToFixed(l.WTAX, 2, QStringLiteral("5"));
    MeisaiList_Add(s.Meisai_List, l);
    other.UpdateSlipRec(0, s);
    other.SetZeiTable(kWorkYmd);
    TFMQBIPSLIP2 hidden(nullptr);
    hidden.Init_PUB();
    hidden.SetTotal_PUB(0, &other, false);
    TSlip_Rec r = other.GetSlipRec(0);
    EXPECT_EQ(r.SOTO_CMTX_GAK, Currency(99)) << "the imported tax stays";
    EXPECT_EQ(r.TRD_GAK, Currency(1104));
    EXPECT_EQ(MeisaiList_Get(r.Meisai_List, 0).CMTX_GAK, Currency(99)) << "the line tax adds up to it";
    hidden.SetTotal_PUB(0, &other, true);
    r = other.GetSlipRec(0);
    EXPECT_EQ(r.SOTO_CMTX_GAK, Currency(100));
    hidden.BeforeUpdate_PUB(0, &other);
    r = other.GetSlipRec(0);
    EXPECT_EQ(MeisaiList_Get(r.Meisai_List, 0).TRADE_TYPE, 601);
    EXPECT_EQ(MeisaiList_Get(r.Meisai_List, 0).KND_REC, 2);
    EXPECT_FALSE(hidden.isVisible());
}

// Two slips stored by keys are shown through the stored-slip display
// controller: display mode, Enter shows the next slip, at the end of the
// list the box, closing tells the caller once.
TEST_F(QBIPSLIP2Test, StoredSlipsAreShownAndBrowsedInDisplayMode)
{
    EnterSupplier();
    for (const char* qty : {"3", "5"}) {
        GoToLines();
        Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
        TypeEnter(QStringLiteral("A1"));
        Sire2Keys::Process();
        TypeEnter(QString::fromLatin1(qty));
        Sire2Keys::Process();
        StoreTypedSlip();
    }
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 2) << Texts().join('|').toStdString();
    int pos = 0, terms = 0;
    TFMQBMCSLIPDISP* c = nullptr;
    QPointer<TFMQBIPSLIP2> s = DisplayStoredSlips(2, pos, terms, c);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("仕入伝票の問合せ・掛仕入れ"));
    EXPECT_EQ(s->LK_FMQBMCSLIPDISP, c) << "a slip opened from the display reviews through it, as a sales slip does";
    EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(330));
    EXPECT_EQ(s->btnF3->Caption(), QStringLiteral("次伝票"));
    EXPECT_FALSE(s->pnlHeadSlip->isEnabled());
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(550)) << "the next slip in the same screen";
    Boxes.clear();
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("該当する伝票がありません。")});
    EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(550));
    // F10 has no caption in display mode and does nothing; F4 closes.
    EXPECT_TRUE(s->btnF10->Caption().isEmpty());
    Sire2Keys::Key(Qt::Key_F10);
    Sire2Keys::Process();
    ASSERT_FALSE(s.isNull());
    EXPECT_TRUE(s->isVisible()) << "plain F10 closed the displayed slip";
    EXPECT_EQ(terms, 0);
    Sire2Keys::Key(Qt::Key_F4);
    for (int i = 0; i < 5; ++i) {
        Sire2Keys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(terms, 1);
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// A database error thrown out of a display-mode browse goes to the
// application's handler as in the program; once the database is whole again
// the same key browses on: the failure left no key dead.
TEST_F(QBIPSLIP2Test, ABrowseThatThrewLeavesTheKeysAlive)
{
    EnterSupplier();
    for (const char* qty : {"3", "5", "7"}) {
        GoToLines();
        EnterGoodsLine(QString::fromLatin1(qty));
        StoreTypedSlip();
    }
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 3) << Texts().join('|').toStdString();
    int pos = 0, terms = 0;
    TFMQBMCSLIPDISP* c = nullptr;
    QPointer<TFMQBIPSLIP2> s = DisplayStoredSlips(3, pos, terms, c);
    ASSERT_FALSE(s.isNull());
    ASSERT_EQ(s->Slip_Rec.TRD_GAK, Currency(330));
    QStringList handled;
    const TApplicationExceptionHandler old = SetApplicationExceptionHandler(
        [&handled](QObject*, const std::exception& E) { handled << QString::fromUtf8(E.what()); });
    // The trade kinds a shown slip reads by their selection lose that column.
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE QB_TRADKIND ALTER COLUMN KND_SEL_TRADE TO KND_SEL_GONE"));
    Sire2Keys::Key(Qt::Key_F3);
    Sire2Keys::Process();
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE QB_TRADKIND ALTER COLUMN KND_SEL_GONE TO KND_SEL_TRADE"));
    EXPECT_EQ(handled.size(), 1) << "the browse's read failed: " << handled.join('|').toStdString();
    if (!s.isNull()) {
        Sire2Keys::Key(Qt::Key_F3);
        Sire2Keys::Process();
    }
    SetApplicationExceptionHandler(old);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(handled.size(), 1) << handled.join('|').toStdString();
    EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(770)) << "F3 shows the slip after the one that failed";
    Sire2Keys::Key(Qt::Key_F4);
    for (int i = 0; i < 5; ++i) {
        Sire2Keys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// A stored slip is shown from its first line. A long slip scrolled to its
// end in display mode is left with Enter (next slip): the short slip after
// it opens on its first row with its lines in view, not scrolled past them.
TEST_F(QBIPSLIP2Test, ABrowsedSlipIsShownFromItsFirstLine)
{
    EnterSupplier();
    for (int lines : {9, 1}) {
        for (int i = 0; i < lines; ++i) {
            F->DummyPanel()->setFocus();
            F->GoToGrid(F->Calc.MList->Count());
            Sire2Keys::Process();
            EnterGoodsLine(QStringLiteral("1"));
        }
        ASSERT_EQ(F->Calc.MList->Count(), lines);
        StoreTypedSlip();
    }
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 2) << Texts().join('|').toStdString();
    int pos = 0, terms = 0;
    TFMQBMCSLIPDISP* c = nullptr;
    QPointer<TFMQBIPSLIP2> s = DisplayStoredSlips(2, pos, terms, c);
    ASSERT_FALSE(s.isNull());
    ASSERT_EQ(s->Calc.MList->Count(), 9);
    EXPECT_EQ(s->sgrMeisai->Row(), 0);
    EXPECT_EQ(s->sgrMeisai->TopRow(), 0);
    Sire2Keys::Key(Qt::Key_End);
    Sire2Keys::Process();
    ASSERT_EQ(s->sgrMeisai->Row(), 8);
    ASSERT_GT(s->sgrMeisai->TopRow(), 0) << "the long slip is scrolled";
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(s->Calc.MList->Count(), 1) << "the next slip in the same screen";
    EXPECT_EQ(s->sgrMeisai->Row(), 0);
    EXPECT_EQ(s->sgrMeisai->TopRow(), 0) << "the next slip's line is out of view";
    EXPECT_FALSE(s->GridCtrl->EditMode());
    Sire2Keys::Key(Qt::Key_F4);
    for (int i = 0; i < 5; ++i) {
        Sire2Keys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// F6 "直前確認" opens the supplier's newest slip in a second screen; F2
// walks to older slips and F3 back to newer ones. Running off either end
// says so and keeps the slip on show, however often the key is pressed,
// and the way back starts from the slip on show.
TEST_F(QBIPSLIP2Test, TheSuppliersRecentSlipsAreBrowsedBothWaysPastTheirEnds)
{
    RegisterPurchaseSlipScreens();
    auto* c = new TFMQBMCSLIPDISP(nullptr);
    F->LK_FMQBMCSLIPDISP = c;
    EnterSupplier();
    for (const char* qty : {"1", "2", "3"}) {
        GoToLines();
        EnterGoodsLine(QString::fromLatin1(qty));
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Process();
    }
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 3) << Texts().join('|').toStdString();
    F->edtCstmCD->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(F->Slip_Rec.CSTM_CD, kSire);
    ASSERT_EQ(F->btnF6->Caption(), QStringLiteral("直前確認"));
    Sire2Keys::Key(Qt::Key_F6);
    Sire2Keys::Process();
    QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
    ASSERT_FALSE(s.isNull());
    ASSERT_TRUE(WaitForWindowActive(s));
    Sire2Keys::Process();
    ASSERT_EQ(s->Slip_Rec.TRD_GAK, Currency(330)) << "the newest slip first";
    const struct {
        Qt::Key Key;
        int Shown;
        bool Told;
    } steps[] = {{Qt::Key_F2, 220, false}, {Qt::Key_F2, 110, false}, {Qt::Key_F2, 110, true},
                 {Qt::Key_F2, 110, true},  {Qt::Key_F3, 220, false}, {Qt::Key_F3, 330, false},
                 {Qt::Key_F3, 330, true},  {Qt::Key_F3, 330, true},  {Qt::Key_F2, 220, false}};
    int n = 0;
    for (const auto& st : steps) {
        SCOPED_TRACE(++n);
        Boxes.clear();
        Sire2Keys::Key(st.Key);
        Sire2Keys::Process();
        ASSERT_FALSE(s.isNull());
        EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(st.Shown));
        EXPECT_EQ(Texts(), st.Told ? QStringList{QStringLiteral("該当する伝票がありません。")} : QStringList{});
    }
    Sire2Keys::Key(Qt::Key_F4);
    for (int i = 0; i < 5; ++i) {
        Sire2Keys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    F->LK_FMQBMCSLIPDISP = nullptr;
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

TEST_F(QBIPSLIP2Test, SupplierWithoutCreditPurchasesIsRefusedWithTheBox)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET IS_USE_KAKE = 0"));
    M->CloseDataSets();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtCstmCD);
    TypeEnter(QStringLiteral("10"));
    Sire2Keys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("当取引先には掛仕入伝票の入力はできません。")));
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, 0);
    EXPECT_TRUE(F->edtCstmCD->Text().isEmpty());
    EXPECT_EQ(Sire2Keys::Focus(), F->edtCstmCD);
}

TEST_F(QBIPSLIP2Test, PreviousLineAndItsMemoAreCopied)
{
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("4"));
    Sire2Keys::Process();
    // Onto the new row: F6 on its trade kind copies the line above.
    F->DummyPanel()->setFocus();
    F->GoToGrid(1);
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    // The memo of the new row holds no line: F8 copies no memo there.
    F->edtTekiyo->setFocus();
    Sire2Keys::Process();
    F->SetEntryButtons();
    EXPECT_NE(F->btnF8->Caption(), QStringLiteral("前行複写"));
    F->cbxTrade->setFocus();
    Sire2Keys::Process();
    EXPECT_EQ(F->btnF6->Caption(), QStringLiteral("前行複写"));
    Sire2Keys::Key(Qt::Key_F6);
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 1).TRD_SU, Currency(4));
    EXPECT_EQ(F->Slip_Rec.SOTO_TRD_GAK, Currency(800));
    // On the copied line's memo it does.
    F->edtTekiyo->setFocus();
    Sire2Keys::Process();
    F->SetEntryButtons();
    EXPECT_EQ(F->btnF8->Caption(), QStringLiteral("前行複写"));
}

TEST_F(QBIPSLIP2Test, LedgerViewFollowsTheSlipKind)
{
    struct Case {
        const char* Stored;
        bool Cash;
        const char* Expected;
    };
    for (const Case& c : {Case{"", true, "3"}, Case{"1", true, "3"}, Case{"2", true, "4"}, Case{"4", true, "4"},
                          Case{"", false, "1"}, Case{"3", false, "1"}, Case{"4", false, "2"}, Case{"2", false, "2"}})
        EXPECT_EQ(TFMQBIPSLIP2::LedgerKindFor(QString::fromLatin1(c.Stored), c.Cash), QString::fromLatin1(c.Expected))
            << c.Stored << c.Cash;
}

// A date before the start of the current rate table: the rate-by-date
// goods take the old table's rate, the tax is recomputed, the user is told.
TEST_F(QBIPSLIP2Test, DateIntoAnotherRateTableChangesTheRatesOfDateRatedGoods)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, "
                                   "OLD_CMTX_RIT2 = 9990, OLD_CMTX_RIT3 = 9990, OLD_CMTX_RIT4 = 9990, OLD_CMTX_RIT5 = 9990, "
                                   "NEW_CMTX_YMD = 20240410"));
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    EnterSupplier();
    M->SetZeiTable(kWorkYmd);
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("10"));
    Sire2Keys::Process();
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).CMTX_RIT, Currency(10));
    F->ipdYMD->DayEdit()->setFocus();
    Sire2Keys::Process();
    Boxes.clear();
    F->ipdYMD->Date()->SetSeirekiINT(20240409);
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(F->Slip_Rec.TRD_YMD, 20240409);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.endsWith(QStringLiteral("変更後の税率で、消費税額を再計算します。"))) << Boxes[0].Text.toStdString();
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).CMTX_RIT, Currency(8));
    EXPECT_EQ(F->Slip_Rec.SOTO_CMTX_GAK, Currency(80));
}

// Lines moved, inserted and deleted: a line moved down lands below the line
// at the cursor, Ctrl+Insert puts an empty line before the row, Ctrl+Delete
// asks and removes it.
TEST_F(QBIPSLIP2Test, LinesAreMovedInsertedAndDeleted)
{
    EnterSupplier();
    for (const char* qty : {"1", "2", "3"}) {
        F->DummyPanel()->setFocus();
        F->GoToGrid(F->Calc.MList->Count());
        Sire2Keys::Process();
        Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
        TypeEnter(QStringLiteral("A1"));
        Sire2Keys::Process();
        TypeEnter(QString::fromLatin1(qty));
        Sire2Keys::Process();
    }
    auto qtys = [this] {
        QList<int> q;
        for (int i = 0; i < F->Calc.MList->Count(); ++i)
            q << int(MeisaiList_Get(F->Calc.MList, i).TRD_SU.ToDouble());
        return q;
    };
    ASSERT_EQ(qtys(), (QList<int>{1, 2, 3}));
    F->DummyPanel()->setFocus();
    F->GoToGrid(0);
    F->MarkLine(1);
    F->DummyPanel()->setFocus();
    F->GoToGrid(2);
    Sire2Keys::Process();
    F->PasteLine();
    EXPECT_EQ(qtys(), (QList<int>{2, 3, 1}));
    EXPECT_EQ(F->Slip_Rec.SOTO_TRD_GAK, Currency(600));

    F->DummyPanel()->setFocus();
    F->GoToGrid(0);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_Insert, Qt::ControlModifier);
    Sire2Keys::Process();
    EXPECT_EQ(F->Calc.MList->Count(), 4);
    EXPECT_TRUE(FixedToStr(MeisaiList_Get(F->Calc.MList, 0).GOODS_CD).isEmpty()) << "an empty line";
    F->DummyPanel()->setFocus();
    F->GoToGrid(1);
    Sire2Keys::Process();
    Answers.push_back(dmrYes);
    Sire2Keys::Key(Qt::Key_Delete, Qt::ControlModifier);
    Sire2Keys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("2行目を削除しますか？"))) << Texts().join('|').toStdString();
    EXPECT_EQ(qtys(), (QList<int>{0, 3, 1}));
}

// A stored slip corrected in display mode: F5 turns it into a correction,
// the quantity is changed, the store rewrites it and the screen shows it
// again in display mode.
TEST_F(QBIPSLIP2Test, StoredSlipIsCorrectedFromDisplayMode)
{
    std::unique_ptr<TStringList> rights;
    TStringList* savedRights = TLK_EXEINFO.UpdateMenuIdList;
    if (!savedRights) {
        rights = std::make_unique<TStringList>();
        TLK_EXEINFO.UpdateMenuIdList = rights.get();
    }
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Y2_3"));
    struct Restore {
        TStringList* Saved;
        ~Restore()
        {
            if (TLK_EXEINFO.UpdateMenuIdList && TLK_EXEINFO.UpdateMenuIdList == Saved) {
                const int i = Saved->IndexOf(QStringLiteral("Y2_3"));
                if (i >= 0)
                    Saved->Delete(i);
            }
            TLK_EXEINFO.UpdateMenuIdList = Saved;
        }
    } restore{savedRights};

    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("3"));
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1);
    F->Close();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_SIDENPYO")).toString();

    RegisterPurchaseSlipScreens();
    auto* c = new TFMQBMCSLIPDISP(nullptr);
    c->Execute(id, 6, 0, 0, nullptr, nullptr, nullptr);
    QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
    ASSERT_FALSE(s.isNull());
    ASSERT_TRUE(WaitForWindowActive(s));
    Sire2Keys::Process();
    ASSERT_EQ(s->btnF5->Caption(), QStringLiteral("訂正"));
    Sire2Keys::Key(Qt::Key_F5);
    Sire2Keys::Process();
    ASSERT_EQ(M->Mode, SMode_New) << "the screen works on the controller's own model";
    EXPECT_EQ(s->windowTitle(), QStringLiteral("本日の掛仕入れ・取引の訂正")) << Texts().join('|').toStdString();
    s->DummyPanel()->setFocus();
    s->GoToGrid(0);
    s->edtSuu->setFocus();
    Sire2Keys::Process();
    s->edtSuu->SelectAll();
    TypeEnter(QStringLiteral("5"));
    Sire2Keys::Process();
    EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(550));
    s->AfterSlipAsk = [](int, bool) { return Word(13); };
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 10")), 550)
        << Texts().join('|').toStdString() << Errors.join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_SIDENPYO WHERE IS_MUKO = 0")), 550);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("仕入伝票の問合せ・掛仕入れ")) << "back in display mode";
    EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(550));
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

TEST_F(QBIPSLIP2Test, ClosingANewSlipWithLinesAsksFirst)
{
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    Answers.push_back(dmrNo);
    Sire2Keys::Key(Qt::Key_F10);
    Sire2Keys::Process();
    EXPECT_TRUE(Texts().contains(QStringLiteral("入力を中止しますか？")));
    EXPECT_TRUE(F->isVisible()) << "No keeps the slip";
    EXPECT_EQ(F->Calc.MList->Count(), 1);
}

// The supplier's memo shows its three lines one under the other, an empty
// one kept in its place, all in sight.
TEST_F(QBIPSLIP2Test, TheSuppliersMemoShowsItsThreeLines)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET MEMO1 = '月末締め', MEMO2 = '', MEMO3 = '要事前連絡'"));
    M->CloseDataSets();
    EnterSupplier();
    auto* memo = dynamic_cast<QPlainTextEdit*>(F->FindComponent(QStringLiteral("memMemo")));
    ASSERT_NE(memo, nullptr) << "a memo of lines";
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("月末締め\n\n要事前連絡"));
    EXPECT_EQ(memo->document()->blockCount(), 3);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "all three lines in sight";
}

// The enlarged line area: header and footer collapse, the compact header
// names the supplier in six digits with its branch and shows the slip
// number as typed; the slip tax still opens the footer again.
TEST_F(QBIPSLIP2Test, EnlargedLineAreaShowsTheCompactHeader)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET BRANCH_NM = '本店'"));
    M->CloseDataSets();
    EnterSupplier();
    ASSERT_NE(F->pnlSlipNoT, nullptr);
    EXPECT_EQ(F->pnlSlipNoT->Caption(), QStringLiteral("No."));
    EXPECT_EQ(F->pnlSlipNoT->Color(), clWhite);
    F->edtSlipNo->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtSlipNo);
    // The "No." caption shows the focus while the number is entered.
    EXPECT_EQ(F->pnlSlipNoT->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
    F->edtSlipNo->SelectAll();
    TypeEnter(QStringLiteral("A12"));
    Sire2Keys::Process();
    ASSERT_EQ(F->edtSlipNo->Text(), QStringLiteral("A12"));
    EXPECT_EQ(F->pnlSlipNoT->Color(), clWhite);
    GoToLines();
    EXPECT_EQ(F->btnTb7->Caption(), QStringLiteral("明細部拡大"));
    Sire2Keys::Key(Qt::Key_F7, Qt::ControlModifier);
    Sire2Keys::Process();
    EXPECT_EQ(F->FMeisaiDispCnt, SLIP_DISP_12);
    EXPECT_FALSE(F->pnlHeadSlip->isVisible());
    EXPECT_FALSE(F->pnlFooter->isVisible());
    EXPECT_TRUE(F->pnlHead2->isVisible());
    EXPECT_EQ(F->lblCstmNM->Caption(), QStringLiteral("(000010) テスト仕入先／本店"));
    EXPECT_EQ(F->lblSlipNo->Caption(), QStringLiteral("A12"));
    EXPECT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    EXPECT_EQ(F->btnTb7->Caption(), QStringLiteral("明細部縮小"));
    // F4 goes to the slip tax of the footer, which comes back.
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("2"));
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSotoZeiTotal);
    EXPECT_TRUE(F->pnlFooter->isVisible());
}

// A supplier name, branch name or slip number typed in the header is drawn
// again at once: the compact header of the enlarged line area shows it when
// the user goes from that field straight into the lines.
TEST_F(QBIPSLIP2Test, ATypedNameOrNumberReachesTheCompactHeaderAtOnce)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET BRANCH_NM = '本店'"));
    M->CloseDataSets();
    EnterSupplier();
    struct Case {
        TssEdit* Field;
        const char* Typed;
        const char* Name;
        const char* Number;
    };
    const Case cases[] = {{F->edtCstmNM, "新仕入先", "(000010) 新仕入先／本店", nullptr},
                          {F->edtBranchNM, "支店", "(000010) 新仕入先／支店", nullptr},
                          {F->edtSlipNo, "B7", "(000010) 新仕入先／支店", "B7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        if (F->FMeisaiDispCnt == SLIP_DISP_12) {
            Sire2Keys::Key(Qt::Key_F7, Qt::ControlModifier);
            Sire2Keys::Process();
        }
        c.Field->setFocus();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), c.Field);
        c.Field->SelectAll();
        Sire2Keys::Type(QString::fromUtf8(c.Typed));
        GoToLines();
        Sire2Keys::Key(Qt::Key_F7, Qt::ControlModifier);
        Sire2Keys::Process();
        ASSERT_EQ(F->FMeisaiDispCnt, SLIP_DISP_12);
        EXPECT_EQ(F->lblCstmNM->Caption(), QString::fromUtf8(c.Name));
        if (c.Number) {
            EXPECT_EQ(F->lblSlipNo->Caption(), QString::fromUtf8(c.Number));
        }
    }
}

// F1 with the line grid itself focused (no line field open) goes to the
// grid's rows as on a line: on the first row back to the date.
TEST_F(QBIPSLIP2Test, F1OnTheGridItselfStepsBackToTheDate)
{
    EnterSupplier();
    GoToLines();
    F->sgrMeisai->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->sgrMeisai);
    Sire2Keys::Key(Qt::Key_F1);
    Sire2Keys::Process();
    EXPECT_EQ(Sire2Keys::Focus(), F->ipdYMD->DayEdit());
}

// Goods sold by the case: reaching the quantity opens its breakdown.
TEST_F(QBIPSLIP2Test, CaseGoodsOpenTheQuantityBreakdown)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IRI_SU = 120000"));
    M->CloseDataSets();
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    bool opened = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* d = dynamic_cast<TFMQBIPSuryo*>(QApplication::activeModalWidget())) {
            opened = true;
            d->Close();
        }
    });
    watch.start();
    TypeEnter(QStringLiteral("A1"));
    for (int i = 0; i < 20 && !opened; ++i) {
        Sire2Keys::Process();
        QTest::qWait(20);
    }
    watch.stop();
    EXPECT_TRUE(opened);
    EXPECT_EQ(F->focusWidget(), F->edtSuu) << "the screen's field stays the quantity";
    EXPECT_EQ(F->CurrRec->TRD_SU, Currency());
}

TEST_F(QBIPSLIP2Test, F3OnTheQuantityOpensTheQuantitiesByWarehouse)
{
    BackOnTheQuantityOfAStockedLine();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(F->btnF3->isEnabled()) << "倉庫内訳 is offered for a stocked goods with a quantity";
    int calls = 0;
    TkndSuryo mode = srUri;
    Currency asked;
    bool isNew = false;
    QBSlipDialogHooks().SuryoBySokoIP = [&](TComponent*, TColor, TkndSuryo Mode, const TMeisai_Rec& Line,
                                            TObj_List* List, bool New, bool) {
        ++calls;
        mode = Mode;
        asked = Line.TRD_SU;
        isNew = New;
        // The split the user enters: all four into warehouse 2.
        List->Clear();
        TSokoMeisai_Rec s;
        s.UKE_SOKO_CD = 2;
        s.TRD_SU = Line.TRD_SU;
        List->Add(s);
        return 13;
    };
    // A new quantity typed, not yet left: F3 takes it, and the accepted
    // breakdown leaves it in the field for its own exit.
    F->edtSuu->selectAll();
    Sire2Keys::Type(QStringLiteral("7"));
    Sire2Keys::Key(Qt::Key_F3);
    Sire2Keys::Process();
    QBSlipDialogHooks().SuryoBySokoIP = nullptr;
    ASSERT_EQ(calls, 1) << "F3 is the warehouse breakdown while the quantity has the focus";
    EXPECT_EQ(mode, srSire);
    EXPECT_EQ(asked, Currency(7)) << "the line carries the quantity in the field";
    EXPECT_EQ(F->edtSuu->AsCurrency(), Currency(7)) << "the typed quantity stays";
    EXPECT_TRUE(isNew);
    ASSERT_NE(F->CurrRec->Soko_List, nullptr);
    ASSERT_EQ(F->CurrRec->Soko_List->Count(), 1);
    EXPECT_EQ(static_cast<const TSokoMeisai_Rec*>(F->CurrRec->Soko_List->ItemPtr(0))->UKE_SOKO_CD, 2);
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSuu);
}

// Enter on the quantity opens the quantities by warehouse when they do not
// add up: cancelled, the focus stays on the quantity; accepted, it moves
// on.
TEST_F(QBIPSLIP2Test, TheWarehouseBreakdownKeepsTheQuantityUntilAccepted)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1"));
    const int ym = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    for (int soko : {1, 2}) {
        Row("QB_SOKOMSTR", {{"SOKO_CD", soko}, {"SOKO_NM", "倉庫"}, {"KND_SOKO", 1}, {"CSTM_CD", 0}});
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", 1}, {"SOKO_CD", soko}, {"PROC_YM", ym}});
    }
    Row("QB_SOKOAMNT", {{"GOODS_SEQ", 1}, {"SOKO_CD", 999999}, {"PROC_YM", ym}});
    M->CloseDataSets();
    int answer = 3, calls = 0;
    QBSlipDialogHooks().SuryoBySokoIP = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec& Line, TObj_List* List,
                                            bool, bool) {
        ++calls;
        if (answer == 13) {
            List->Clear();
            TSokoMeisai_Rec w;
            w.UKE_SOKO_CD = 2;
            w.TRD_SU = Line.TRD_SU;
            List->Add(w);
        }
        return answer;
    };
    struct Restore {
        ~Restore() { QBSlipDialogHooks().SuryoBySokoIP = nullptr; }
    } restore;
    ASSERT_NO_FATAL_FAILURE(ToQuantityOfA1());
    TypeEnter(QStringLiteral("4"));
    Sire2Keys::Process();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSuu) << "a cancelled breakdown keeps the quantity";
    answer = 13;
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(calls, 2);
    EXPECT_EQ(Sire2Keys::Focus(), F->edtPrice1) << "an accepted breakdown moves on";

}

// The line memo is an input item, so the price is not the line's end.
class QBIPSLIP2MemoTest : public QBIPSLIP2Test {
protected:
    void BeforeOpen() override
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_INP_MEISAI_OTLN2 = 1"));
        M->CloseDataSets();
    }
};

// Enter on the price of an import line opens the tax amount: cancelled,
// the focus stays on the price.
TEST_F(QBIPSLIP2MemoTest, ACancelledTaxAmountKeepsThePrice)
{
    ASSERT_NO_FATAL_FAILURE(ToQuantityOfA1());
    TypeEnter(QStringLiteral("4"));
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtPrice1);
    // An import slip: the price's tax amount is asked for; closing it
    // leaves it.
    F->Slip_Rec.WKT_IS_JAPAN = 0;
    int asked = 0;
    QTimer closer;
    closer.setInterval(10);
    // A closed box can still be the active modal one at the next tick on a
    // busy machine: each box is counted once.
    QPointer<QWidget> seen;
    QObject::connect(&closer, &QTimer::timeout, [&asked, &seen] {
        if (auto* d = qobject_cast<TFMQBIPSlipCMTX*>(QApplication::activeModalWidget())) {
            if (d != seen)
                ++asked;
            seen = d;
            d->Close();
        }
    });
    closer.start();
    F->edtPrice1->selectAll();
    TypeEnter(QStringLiteral("100"));
    Sire2Keys::Process();
    closer.stop();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(F->focusWidget(), F->edtPrice1) << "a cancelled tax amount keeps the price";
}

// Enter or F8 on the price or the amount of an import line asks for its
// tax amount, whether the line memo follows the field or the field ends
// the line (no memo; the amount is closed once price and quantity are
// given).
// Cancelled, the focus stays on the field on the same row; accepted, the
// amount is taken and the focus moves on as Enter does.
struct TaxAtEnterCase {
    const char* Name;
    bool Memo;   // the line memo is an input item
    bool Amount; // the amount is entered (no price), else the price
    bool Accept;
    bool ByF8 = false; // F8 "消費税等" in place of Enter
};

class QBIPSLIP2TaxAtEnterTest : public QBIPSLIP2Test, public ::testing::WithParamInterface<TaxAtEnterCase> {
protected:
    void BeforeOpen() override
    {
        if (GetParam().Memo) {
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_INP_MEISAI_OTLN2 = 1"));
            M->CloseDataSets();
        }
    }
};

TEST_P(QBIPSLIP2TaxAtEnterTest, TheTaxAmountAtEnterKeepsOrLeavesItsField)
{
    const TaxAtEnterCase& c = GetParam();
    EnterSupplier();
    GoToLines();
    // An import slip; without a quantity the amount is entered, and the
    // price asks nothing.
    F->Slip_Rec.WKT_IS_JAPAN = 0;
    EnterGoodsLine(c.Amount ? QStringLiteral("0") : QStringLiteral("4"));
    ASSERT_EQ(Sire2Keys::Focus(), F->edtPrice1);
    TssEdit* field = F->edtPrice1;
    if (c.Amount) {
        Enter();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtGak);
        field = F->edtGak;
    }
    int asked = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFMQBIPSlipCMTX*>(QApplication::activeModalWidget());
        // Keys go to the dialog once its tax field has the focus.
        if (!d || asked || (c.Accept && QApplication::focusWidget() != d->edtZeiGak))
            return;
        ++asked;
        if (c.Accept) {
            d->edtZeiGak->SelectAll();
            Sire2Keys::Type(QStringLiteral("37"));
            Sire2Keys::Key(Qt::Key_Return);
        } else {
            d->Close();
        }
    });
    answer.start();
    field->selectAll();
    if (c.ByF8) {
        Sire2Keys::Type(QStringLiteral("500"));
        Sire2Keys::Key(Qt::Key_F8);
    } else {
        TypeEnter(QStringLiteral("500"));
    }
    Sire2Keys::Process();
    answer.stop();
    ASSERT_EQ(asked, 1);
    if (!c.Accept) {
        EXPECT_EQ(F->focusWidget(), field) << "a cancelled tax amount keeps the field";
        EXPECT_EQ(F->CurrentRow(), 0) << "on the same row";
        return;
    }
    if (c.Memo) {
        EXPECT_EQ(F->focusWidget(), F->edtTekiyo);
        EXPECT_EQ(F->CurrentRow(), 0);
        EXPECT_EQ(F->CurrRec->CMTX_GAK, Currency(37));
    } else {
        EXPECT_EQ(F->CurrentRow(), 1) << "the line's end moves to the next row";
        ASSERT_EQ(F->Calc.MList->Count(), 1);
        EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).CMTX_GAK, Currency(37));
    }
}

static std::string TaxAtEnterName(const ::testing::TestParamInfo<TaxAtEnterCase>& I)
{
    return I.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Fields, QBIPSLIP2TaxAtEnterTest,
                         ::testing::Values(TaxAtEnterCase{"PriceBeforeMemoCancelled", true, false, false},
                                           TaxAtEnterCase{"AmountBeforeMemoCancelled", true, true, false},
                                           TaxAtEnterCase{"PriceBeforeMemoAccepted", true, false, true},
                                           TaxAtEnterCase{"AmountBeforeMemoAccepted", true, true, true},
                                           TaxAtEnterCase{"PriceEndsLineCancelled", false, false, false},
                                           TaxAtEnterCase{"AmountEndsLineCancelled", false, true, false},
                                           TaxAtEnterCase{"PriceEndsLineAccepted", false, false, true},
                                           TaxAtEnterCase{"AmountEndsLineAccepted", false, true, true},
                                           TaxAtEnterCase{"PriceByF8BeforeMemoCancelled", true, false, false, true},
                                           TaxAtEnterCase{"PriceByF8EndsLineCancelled", false, false, false, true},
                                           TaxAtEnterCase{"AmountByF8EndsLineAccepted", false, true, true, true}),
                         TaxAtEnterName);

// With stock kept per warehouse and a single warehouse to take the goods
// (the collecting warehouse 999999 is none to choose), Enter on the
// quantity books it there without asking for it again.
TEST_F(QBIPSLIP2Test, EnterOnTheQuantityDoesNotAskWhenOneWarehouseTakesIt)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1"));
    Row("QB_SOKOMSTR", {{"SOKO_CD", 1}, {"SOKO_NM", "本社倉庫"}, {"KND_SOKO", 1}, {"CSTM_CD", 0}});
    const int ym = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    for (int soko : {1, 999999})
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", 1}, {"SOKO_CD", soko}, {"PROC_YM", ym}});
    M->CloseDataSets();
    int calls = 0;
    QBSlipDialogHooks().SuryoBySokoIP = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec&, TObj_List*, bool, bool) {
        ++calls;
        return 3;
    };
    ASSERT_NO_FATAL_FAILURE(ToQuantityOfA1());
    TypeEnter(QStringLiteral("4"));
    Sire2Keys::Process();
    QBSlipDialogHooks().SuryoBySokoIP = nullptr;
    EXPECT_EQ(calls, 0) << "nothing to choose, nothing asked";
    ASSERT_NE(F->CurrRec->Soko_List, nullptr);
    ASSERT_EQ(F->CurrRec->Soko_List->Count(), 1);
    const auto* s = static_cast<const TSokoMeisai_Rec*>(F->CurrRec->Soko_List->ItemPtr(0));
    EXPECT_EQ(s->UKE_SOKO_CD, 1);
    EXPECT_EQ(s->TRD_SU, Currency(4));
    EXPECT_TRUE(M->CheckSokoMeisaiTrdSu(F->CurrRec->TRD_SU, F->CurrRec->Soko_List));
}

// F3 on a quantity whose typed text is no number opens no breakdown by
// warehouse: the quantity keeps the focus and the line its quantity.
TEST_F(QBIPSLIP2Test, F3OnATypedQuantityThatIsNoNumberOpensNoWarehouses)
{
    BackOnTheQuantityOfAStockedLine();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(F->btnF3->isEnabled());
    int calls = 0;
    QBSlipDialogHooks().SuryoBySokoIP = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec&, TObj_List*, bool, bool) {
        ++calls;
        return 3;
    };
    struct Restore {
        ~Restore() { QBSlipDialogHooks().SuryoBySokoIP = nullptr; }
    } restore;
    const Currency before = F->CurrRec->TRD_SU;
    for (const char* typed : {"1..5", "5-", "."}) {
        SCOPED_TRACE(typed);
        F->edtSuu->SetText(QString());
        Sire2Keys::Type(QString::fromLatin1(typed));
        ASSERT_EQ(F->edtSuu->Text(), QString::fromLatin1(typed));
        Sire2Keys::Key(Qt::Key_F3);
        Sire2Keys::Process();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Sire2Keys::Focus(), F->edtSuu);
        EXPECT_EQ(F->CurrRec->TRD_SU, before);
    }
    F->edtSuu->SetText(QString());
    Sire2Keys::Type(QStringLiteral("2"));
    Sire2Keys::Key(Qt::Key_F3);
    Sire2Keys::Process();
    EXPECT_EQ(calls, 1) << "a number opens the breakdown";
}

// The staff member and the department of the head: a code is taken when its
// master knows it and its link shows it to this company, a refused code is
// put back, and the empty field means none (999999 and 999, which cannot be
// typed).
TEST_F(QBIPSLIP2Test, StaffAndDepartmentCodesAreCheckedAndAnEmptyFieldMeansNone)
{
    Row("QB_TANTMSTR", {{"TANTO_CD", 5}, {"TANTO_NM", "担当五"}});
    Row("QB_TANTLINK", {{"TANTO_CD", 5}, {"LINK_CD", -1}});
    Row("QB_TANTMSTR", {{"TANTO_CD", 6}, {"TANTO_NM", "担当六"}});
    Row("QB_CLSSMSTR", {{"CLSS_CD", 3}, {"CLSS_NM", "部門三"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 3}, {"LINK_CD", -1}});
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CLSS = 1"));
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    EnterSupplier();
    F->SetFieldEnabled();
    struct Case {
        bool Staff;
        const char* Typed;
        int Code;         // the slip's code afterwards
        const char* Text; // the field afterwards
    };
    for (const Case& c : {Case{true, "5", 5, "000005"}, Case{true, "6", 5, "000005"}, Case{true, "999999", 5, "000005"},
                          Case{true, "", 999999, ""}, Case{false, "3", 3, "003"}, Case{false, "999", 3, "003"},
                          Case{false, "", 999, ""}}) {
        SCOPED_TRACE(std::string(c.Staff ? "staff " : "department ") + c.Typed);
        TssEdit* e = c.Staff ? F->edtTantoCD : F->edtClssCD;
        ASSERT_TRUE(e->isEnabled());
        // Reached with the mouse: the field left is no Enter.
        F->SetLastKey(0);
        e->setFocus();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), e);
        e->SetText(QString::fromLatin1(c.Typed));
        Enter();
        Sire2Keys::Process();
        Sire2Keys::Process();
        EXPECT_EQ(c.Staff ? F->Slip_Rec.TANTO_CD : F->Slip_Rec.CLSS_CD, c.Code);
        EXPECT_EQ(e->Text(), QString::fromLatin1(c.Text));
    }
    EXPECT_TRUE(F->lblTantoNM->Caption().isEmpty());
    EXPECT_TRUE(F->lblClssNM->Caption().isEmpty());
}

// A minus slip's lines are fixed: with the grid clicked, Ctrl+Insert and
// Ctrl+Delete change nothing (they used to insert an empty line).
TEST_F(QBIPSLIP2Test, AMinusSlipsLinesTakeNoInsertOrDelete)
{
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    // The slip as the minus slip of a correction shows it.
    F->edtCstmCD->setFocus();
    Sire2Keys::Process();
    F->Slip_Rec.KND_UPD_DEL = 3;
    F->StartEntry();
    Sire2Keys::Process();
    ASSERT_TRUE(F->Calc.IsReversalSlip());
    EXPECT_FALSE(F->pnlLine->isVisible());
    const TRect r = F->sgrMeisai->CellRect(1, 0);
    QTest::mouseClick(F->sgrMeisai, Qt::LeftButton, {},
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + F->sgrMeisai->ClientOrigin());
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->sgrMeisai);
    Answers.push_back(dmrYes);
    Sire2Keys::Key(Qt::Key_Insert, Qt::ControlModifier);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_Delete, Qt::ControlModifier);
    Sire2Keys::Process();
    EXPECT_EQ(F->Calc.MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_SU, Currency(3));
    EXPECT_FALSE(Texts().contains(QStringLiteral("1行目を削除しますか？")));
}

// The minus slip of a correction asks before the corrected slip is entered;
// when its date takes another rate table than the stored slip, the question
// says the line rates stay and leans to Cancel.
TEST_F(QBIPSLIP2Test, MinusSlipOfACorrectionAsksWithOkAndCancel)
{
    // The old table until the new one starts on 2019-10-01.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800"));
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    const QString plain = QStringLiteral("続けて訂正後の取引を入力します。");
    const QString note = plain + QStringLiteral(
                             "\n※参照先の税率テーブルが変更されました。\n　明細の税率は自動で変更されません。税率を変更する場合は、\n"
                             "　「行摘要」欄にカーソルを移動し、「F2税率」ボタンをクリッ\n　クしてください。");
    struct Case {
        int StoredYmd; // 0: no stored slip
        const QString& Text;
        TssMDialogBtnKind Default;
    };
    for (const Case& c : {Case{0, plain, dbkOk}, Case{kWorkYmd, plain, dbkOk}, Case{20190930, note, dbkCancel}}) {
        SCOPED_TRACE(c.StoredYmd);
        if (c.StoredYmd > 0) {
            TSlip_Rec old;
            SlipRec_Init(old);
            old.TRD_YMD = c.StoredYmd;
            M->Add_OldRec(old);
        }
        F->Slip_Rec.KND_UPD_DEL = 5;
        Boxes.clear();
        Answers.push_back(dmrCancel);
        F->ConfirmUpdate();
        Sire2Keys::Process();
        ASSERT_EQ(Boxes.size(), 1u) << Texts().join('|').toStdString();
        EXPECT_EQ(Boxes[0].Text, c.Text);
        EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkOk));
        EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkCancel));
        EXPECT_EQ(Boxes[0].DefaultButton, c.Default);
        EXPECT_EQ(Sire2Keys::Focus(), F->FirstField());
        EXPECT_EQ(F->Calc.MList->Count(), 1) << "Cancel keeps the slip";
        M->Clear_OldList();
    }
}

// F5 on the slip number of a new slip copies the supplier's previous slip
// only after OK: the question offers Cancel, which leaves the slip alone.
TEST_F(QBIPSLIP2Test, CopyOfThePreviousSlipAsksWithOkAndCancel)
{
    EnterSupplier();
    const QString ask =
        QStringLiteral("当仕入先の前回入力した伝票を複写します。\n現在入力中のデータは無効となります。ＯＫですか？");
    F->edtSlipNo->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtSlipNo);
    ASSERT_EQ(F->btnF5->Caption(), QStringLiteral("直前複写"));
    Boxes.clear();
    Answers.push_back(dmrCancel);
    Sire2Keys::Key(Qt::Key_F5);
    Sire2Keys::Process();
    ASSERT_EQ(Boxes.size(), 1u) << Texts().join('|').toStdString();
    EXPECT_EQ(Boxes[0].Text, ask);
    EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkOk));
    EXPECT_TRUE(Boxes[0].Buttons.Contains(dbkCancel));
    EXPECT_EQ(Boxes[0].DefaultButton, dbkOk);
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, kSire);
    // OK goes on to look for the slip; this supplier has none.
    Boxes.clear();
    Answers.push_back(dmrOk);
    Answers.push_back(dmrOk);
    F->edtSlipNo->setFocus();
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F5);
    Sire2Keys::Process();
    ASSERT_EQ(Boxes.size(), 2u) << Texts().join('|').toStdString();
    EXPECT_TRUE(Boxes[1].Text.startsWith(QStringLiteral("当仕入先の掛仕入伝票は検索対象月（"))) << Boxes[1].Text.toStdString();
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, kSire);
}

// The header shows the slip's deposit warehouse in six digits beside its
// caption, and neither while the slip has none.
TEST_F(QBIPSLIP2Test, HeaderShowsTheDepositWarehouseOnlyWhenSet)
{
    EnterSupplier();
    EXPECT_TRUE(F->ssLabelAzuSoko->isHidden());
    EXPECT_TRUE(F->LblAzuSokoCD->isHidden());
    F->Slip_Rec.AZU_SOKO_CD = 5;
    F->DspHeader();
    EXPECT_FALSE(F->ssLabelAzuSoko->isHidden());
    EXPECT_EQ(F->ssLabelAzuSoko->Caption(), QStringLiteral("預倉庫"));
    EXPECT_FALSE(F->LblAzuSokoCD->isHidden());
    EXPECT_EQ(F->LblAzuSokoCD->Caption(), QStringLiteral("000005"));
    F->Slip_Rec.AZU_SOKO_CD = 0;
    F->DspHeader();
    EXPECT_TRUE(F->ssLabelAzuSoko->isHidden());
    EXPECT_TRUE(F->LblAzuSokoCD->isHidden());
}

// The new row's trade kind starts on the blank item, the last one: Enter
// there ends the lines as F4 does (to the slip tax once a line is taxed,
// else to the confirmation), a digit or the arrows pick a kind, which
// Enter takes on to the goods.
TEST_F(QBIPSLIP2Test, NewRowStartsOnTheBlankTradeKindAndEnterEndsTheLines)
{
    EnterSupplier();
    GoToLines();
    EXPECT_EQ(F->cbxTrade->Items().size(), 4) << "three kinds and the blank";
    EXPECT_TRUE(F->cbxTrade->Items().last().isEmpty());
    EXPECT_EQ(F->cbxTrade->ItemIndex(), F->cbxTrade->Items().size() - 1);
    EXPECT_TRUE(F->cbxTrade->Text().isEmpty());
    // Enter on the first new row ends the lines as F4 does: no line, the
    // slip's confirmation reached and what it says, the focus where it
    // leaves it.
    QStringList said[2];
    QWidget* focus[2] = {};
    const Qt::Key keys[2] = {Qt::Key_Return, Qt::Key_F4};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(keys[i]);
        Boxes.clear();
        F->DummyPanel()->setFocus();
        F->GoToGrid(0);
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
        EXPECT_TRUE(F->cbxTrade->Text().isEmpty());
        Sire2Keys::Key(keys[i]);
        Sire2Keys::Process();
        said[i] = Texts();
        focus[i] = Sire2Keys::Focus();
        EXPECT_EQ(F->Calc.MList->Count(), 0);
    }
    EXPECT_FALSE(said[1].isEmpty()) << "F4 reaches the slip's confirmation";
    EXPECT_EQ(said[0], said[1]);
    EXPECT_EQ(focus[0], focus[1]);
    F->DummyPanel()->setFocus();
    F->GoToGrid(0);
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    // Down opens the list on the blank, Up moves to a kind, which Enter
    // chooses.
    Sire2Keys::Key(Qt::Key_Down);
    Sire2Keys::Process();
    ASSERT_TRUE(F->cbxTrade->DroppedDown());
    Sire2Keys::Key(Qt::Key_Up);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_Return);
    Sire2Keys::Process();
    EXPECT_FALSE(F->cbxTrade->DroppedDown());
    EXPECT_FALSE(F->cbxTrade->Text().isEmpty());
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    Sire2Keys::Type(QStringLiteral("1"));
    EXPECT_EQ(F->cbxTrade->Text(), QStringLiteral("仕入"));
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGoodsCD);
    EXPECT_EQ(F->CurrRec->TRADE_SEQ, 601);
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("2"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRADE_SEQ, 601);
    // The next new row starts blank again; Enter ends the lines at the slip
    // tax, the line being taxed.
    F->DummyPanel()->setFocus();
    F->GoToGrid(1);
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    EXPECT_TRUE(F->cbxTrade->Text().isEmpty());
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSotoZeiTotal);
    EXPECT_EQ(F->Calc.MList->Count(), 1);
}

// Amount lines: the new row left with F4 on its blank trade kind is no
// line; a kind picked and taken with Enter is the line's.
class QBIPSLIP2AmountLinesTest : public QBIPSLIP2Test {
protected:
    void BeforeOpen() override
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_SI_INP = 2"));
        M->CloseDataSets();
    }
};

TEST_F(QBIPSLIP2AmountLinesTest, BlankTradeKindLeftWithF4AddsNoLine)
{
    EnterSupplier();
    ASSERT_EQ(F->Slip_Rec.KND_MEISAI_INP, 2);
    GoToLines();
    EXPECT_TRUE(F->cbxTrade->Text().isEmpty());
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    EXPECT_EQ(F->Calc.MList->Count(), 0);
    F->DummyPanel()->setFocus();
    F->GoToGrid(0);
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    EXPECT_TRUE(F->cbxTrade->Text().isEmpty());
    Sire2Keys::Type(QStringLiteral("1"));
    EXPECT_EQ(F->cbxTrade->Text(), QStringLiteral("仕入"));
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(Sire2Keys::Focus(), F->edtGak);
    TypeEnter(QStringLiteral("500"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRADE_SEQ, 601);
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(500));
}

// The server edition gives a slip typed without a number its number while
// storing it, and says which; the standalone edition shows the number on
// the slip beforehand and says nothing afterwards.
TEST_F(QBIPSLIP2Test, ServerEditionSaysTheNumberTheStoredSlipGot)
{
    const int edition = TLK_EXEINFO.Edition;
    Ctrl(QStringLiteral("KND_SI_SLIPNO"), 1);
    Ctrl(QStringLiteral("SI_SLIPNO"), QStringLiteral("000041"));
    struct Case {
        int Edition;
        const char* Shown;  // on the slip before storing
        const char* Stored;
        bool Told;
    };
    const Case cases[] = {{4, "", "000042", true}, {2, "000043", "000043", false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edition);
        TLK_EXEINFO.Edition = c.Edition;
        if (first)
            EnterSupplier();
        else
            F->RestartSlip();
        first = false;
        Sire2Keys::Process();
        EXPECT_EQ(F->edtSlipNo->Text().trimmed(), QString::fromLatin1(c.Shown));
        GoToLines();
        EnterGoodsLine(QStringLiteral("1"));
        Boxes.clear();
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Process();
        EXPECT_EQ(Conn()
                      ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO WHERE SLIP_NO = :N"),
                                      {QString::fromLatin1(c.Stored)})
                      .toInt(),
                  1)
            << Texts().join('|').toStdString();
        const QString told = QStringLiteral("伝票番号%1で登録しました。").arg(QString::fromLatin1(c.Stored));
        EXPECT_EQ(Texts().contains(told), c.Told) << Texts().join('|').toStdString();
    }
    TLK_EXEINFO.Edition = edition;
}

namespace {
// The user may update the slip inquiry (Y2_3) for the life of the object.
struct SlipInquiryUpdateRight {
    std::unique_ptr<TStringList> Own;
    TStringList* Saved = TLK_EXEINFO.UpdateMenuIdList;
    SlipInquiryUpdateRight()
    {
        if (!Saved) {
            Own = std::make_unique<TStringList>();
            TLK_EXEINFO.UpdateMenuIdList = Own.get();
        }
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Y2_3"));
    }
    ~SlipInquiryUpdateRight()
    {
        if (Saved) {
            const int i = Saved->IndexOf(QStringLiteral("Y2_3"));
            if (i >= 0)
                Saved->Delete(i);
        }
        TLK_EXEINFO.UpdateMenuIdList = Saved;
    }
};
} // namespace

// A slip of a month that the monthly update closed is deleted by a minus
// slip: the stored slip stays as the one before the deletion and the minus
// slip, dated the day the error was found, cancels its payable.
TEST_F(QBIPSLIP2Test, DeletingASlipOfAClosedMonthStoresTheMinusSlipBesideIt)
{
    SlipInquiryUpdateRight right;
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1) << Texts().join('|').toStdString();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 10")), 330);
    F->Close();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_SIDENPYO")).toString();
    // April is closed: May is the first open month.
    OpenMonth(202405);
    TLK_EXEINFO.WorkYmd = 20240515;

    RegisterPurchaseSlipScreens();
    auto* c = new TFMQBMCSLIPDISP(nullptr);
    c->Execute(id, 6, 0, 0, nullptr, nullptr, nullptr);
    QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
    ASSERT_FALSE(s.isNull());
    ASSERT_TRUE(WaitForWindowActive(s));
    Sire2Keys::Process();
    ASSERT_EQ(s->btnF6->Caption(), QStringLiteral("削除"));
    Boxes.clear();
    Answers.push_back(dmrOk);
    Sire2Keys::Key(Qt::Key_F6);
    Sire2Keys::Process();
    ASSERT_EQ(s->Slip_Rec.KND_UPD_DEL, 3) << Texts().join('|').toStdString();
    EXPECT_EQ(s->Slip_Rec.TRD_YMD, 20240515);
    s->AfterSlipAsk = [](int, bool) { return Word(13); };
    for (int i = 0; i < 2 && Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")) == 1; ++i) {
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Process();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_UPD_DEL FROM QB_SIDENPYO WHERE DENPYO_ID = :I"), id), 2)
        << "the stored slip stays, as the one before the deletion" << Texts().join('|').toStdString()
        << Errors.join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO WHERE DENPYO_ID <> :I"), id), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_UPD_DEL FROM QB_SIDENPYO WHERE DENPYO_ID <> :I"), id), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_SIDENPYO WHERE DENPYO_ID <> :I"), id), -330);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_YMD FROM QB_SIDENPYO WHERE DENPYO_ID <> :I"), id), 20240515);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 10")), 0);
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// The totals of a minus slip, read back from the widgets: the six are red,
// the outside tax total in its edit too; that edit takes no input because
// its frame is disabled, and it looks as it does on an open frame, not
// greyed. The stored slip shown before has them in the window text colour.
TEST_F(QBIPSLIP2Test, AMinusSlipShowsItsTotalsInRed)
{
    SlipInquiryUpdateRight right;
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1) << Texts().join('|').toStdString();
    F->Close();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_SIDENPYO")).toString();
    OpenMonth(202405);
    TLK_EXEINFO.WorkYmd = 20240515;
    RegisterPurchaseSlipScreens();
    auto* c = new TFMQBMCSLIPDISP(nullptr);
    c->Execute(id, 6, 0, 0, nullptr, nullptr, nullptr);
    QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
    ASSERT_FALSE(s.isNull());
    ASSERT_TRUE(WaitForWindowActive(s));
    Sire2Keys::Process();

    auto red = [](QWidget* W) {
        const QImage img = W->grab().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (p.red() > 180 && p.green() < 90 && p.blue() < 90)
                    return true;
            }
        return false;
    };
    const QList<QWidget*> totals{s->lblNukiTotal, s->edtSotoZeiTotal, s->lblKomiTotal,
                                 s->lblUtiZeiTotal, s->lblTotal,      s->lblZeiTotal};
    ASSERT_TRUE(s->IsDispMode());
    for (QWidget* w : totals) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(red(w)) << "the stored slip";
    }

    Answers.push_back(dmrOk);
    Sire2Keys::Key(Qt::Key_F6);
    Sire2Keys::Process();
    ASSERT_EQ(s->Slip_Rec.KND_UPD_DEL, 3) << Texts().join('|').toStdString();
    ASSERT_FALSE(s->IsDispMode());
    ASSERT_EQ(s->edtSotoZeiTotal->Text(), QStringLiteral("-30"));
    for (QWidget* w : totals) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(red(w));
    }
    auto* frame = dynamic_cast<TPanel*>(s->edtSotoZeiTotal->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Name(), QStringLiteral("pnlSotoZeiTotal"));
    EXPECT_FALSE(frame->isEnabled()) << "the frame is closed on a minus slip";
    EXPECT_TRUE(s->edtSotoZeiTotal->isEnabledTo(frame)) << "the edit itself is not";
    EXPECT_FALSE(s->edtSotoZeiTotal->isEnabled()) << "no input";
    const QImage closed = s->edtSotoZeiTotal->grab().toImage();
    frame->setEnabled(true);
    const QImage open = s->edtSotoZeiTotal->grab().toImage();
    frame->setEnabled(false);
    EXPECT_EQ(closed, open) << "the closed frame greys nothing of the edit";

    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// Deleting a line first stores the field being edited, as every row
// operation does: a quantity typed and not yet left is not lost by a No,
// and a Yes leaves the line after it as it was.
TEST_F(QBIPSLIP2Test, DeletingALineStoresTheFieldBeingEditedFirst)
{
    EnterSupplier();
    for (const char* qty : {"3", "5"}) {
        F->DummyPanel()->setFocus();
        F->GoToGrid(F->Calc.MList->Count());
        Sire2Keys::Process();
        EnterGoodsLine(QString::fromLatin1(qty));
    }
    auto qtys = [this] {
        QList<int> q;
        for (int i = 0; i < F->Calc.MList->Count(); ++i)
            q << int(MeisaiList_Get(F->Calc.MList, i).TRD_SU.ToDouble());
        return q;
    };
    ASSERT_EQ(qtys(), (QList<int>{3, 5}));
    struct Case {
        TssMDialogModalResult Answer;
        QList<int> After;
    };
    for (const Case& c : {Case{dmrNo, {7, 5}}, Case{dmrYes, {5}}}) {
        SCOPED_TRACE(c.Answer);
        F->DummyPanel()->setFocus();
        F->GoToGrid(0);
        Sire2Keys::Process();
        F->edtSuu->setFocus();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtSuu);
        F->edtSuu->SelectAll();
        Sire2Keys::Type(QStringLiteral("7"));
        Boxes.clear();
        Answers.push_back(c.Answer);
        Sire2Keys::Key(Qt::Key_Delete, Qt::ControlModifier);
        Sire2Keys::Process();
        ASSERT_EQ(Texts(), QStringList{QStringLiteral("1行目を削除しますか？")});
        EXPECT_EQ(qtys(), c.After);
        EXPECT_EQ(F->Slip_Rec.SOTO_TRD_GAK, Currency(c.After.size() == 2 ? 1200 : 500));
    }
}

// F2 on the field whose rate it steps (the memo of a goods line, the
// amount of a line by amount) keeps what was typed there: the line holds
// it with the next rate. A return's amount is typed positive and held
// negative.
struct RateKeepsTypedCase {
    const char* Name;
    int Inp; // 1 goods lines, 2 amount lines
};

class QBIPSLIP2RateKeepsTypedTest : public QBIPSLIP2Test, public ::testing::WithParamInterface<RateKeepsTypedCase> {
protected:
    void BeforeOpen() override
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_INP_MEISAI_OTLN2 = 1, IS_INP_CMTX_RIT2 = 1, KND_SI_INP = :I"),
                        {GetParam().Inp});
        M->CloseDataSets();
    }
};

TEST_P(QBIPSLIP2RateKeepsTypedTest, F2ForTheRateKeepsTheMemoOrAmountTyped)
{
    const bool goods = GetParam().Inp == 1;
    EnterSupplier();
    GoToLines();
    TssEdit* field = goods ? F->edtTekiyo : F->edtGak;
    if (goods) {
        EnterGoodsLine(QStringLiteral("4"));
        ASSERT_EQ(Sire2Keys::Focus(), F->edtPrice1);
        Enter();
        Sire2Keys::Process();
    } else {
        Sire2Keys::Type(QStringLiteral("2")); // a return
        Enter();
        Sire2Keys::Process();
    }
    ASSERT_EQ(Sire2Keys::Focus(), field);
    ASSERT_EQ(F->CurrRec->CMTX_RIT, Currency(10));
    ASSERT_EQ(F->btnF2->Caption().trimmed(), QStringLiteral("税率"));
    field->selectAll();
    Sire2Keys::Type(goods ? QStringLiteral("memo") : QStringLiteral("500"));
    Sire2Keys::Key(Qt::Key_F2);
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), field);
    EXPECT_EQ(F->CurrRec->CMTX_RIT, Currency(8));
    if (goods) {
        EXPECT_EQ(F->edtTekiyo->AsString(), QStringLiteral("memo"));
        EXPECT_EQ(FixedToStr(F->CurrRec->MEISAI_OTLN), QStringLiteral("memo"));
    } else {
        EXPECT_EQ(F->edtGak->AsCurrency(), Currency(500)) << "shown as typed";
        EXPECT_EQ(F->CurrRec->TRD_GAK, Currency(-500));
    }
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    const TMeisai_Rec L = MeisaiList_Get(F->Calc.MList, 0);
    EXPECT_EQ(L.CMTX_RIT, Currency(8));
    if (goods) {
        EXPECT_EQ(FixedToStr(L.MEISAI_OTLN), QStringLiteral("memo"));
    } else {
        EXPECT_EQ(L.TRD_GAK, Currency(-500));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, QBIPSLIP2RateKeepsTypedTest,
                         ::testing::Values(RateKeepsTypedCase{"GoodsMemo", 1}, RateKeepsTypedCase{"ReturnAmount", 2}),
                         [](const auto& I) { return std::string(I.param.Name); });

namespace {

QPoint Sire2GridCell(TssStringGrid* G, int Col, int Row)
{
    const TRect r = G->CellRect(Col, Row);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + G->ClientOrigin();
}

// Back on the first line, its trade kind (showing Shown) set to the blank
// item and left by a click on the new row or by Enter.
void ChooseTheBlankKindOnTheFirstLine(TFMQBIPSLIP2* F, const QString& Shown, bool ByClick)
{
    F->DummyPanel()->setFocus();
    F->GoToGrid(0);
    Sire2Keys::Process();
    F->cbxTrade->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    ASSERT_EQ(F->cbxTrade->Text(), Shown);
    const int blank = F->cbxTrade->Items().indexOf(QString());
    ASSERT_GE(blank, 0);
    F->cbxTrade->SetItemIndex(blank);
    if (ByClick)
        QTest::mouseClick(F->sgrMeisai, Qt::LeftButton, {}, Sire2GridCell(F->sgrMeisai, 1, 1));
    else
        Sire2Keys::Key(Qt::Key_Return);
    Sire2Keys::Process();
}

} // namespace

// The unit price field of a line shows its separators unless the price
// would be wider than 13 characters with them: then it is shown without, as
// the line's row shows it; the next line takes its own format again.
TEST_F(QBIPSLIP2Test, AWidePriceIsShownWithoutSeparatorsInTheLineField)
{
    const struct {
        const char* Code;
        int Keta;
        qlonglong Price; // in ten-thousandths
        const char* Shown;
        const char* Format;
    } cases[] = {
        {"B4", 4, 12345671234LL, "1234567.1234", "#0.0000"},
        {"B5", 4, 1234561234LL, "123,456.1234", "#,0.0000"},
        {"B3", 3, 99999999990LL, "9,999,999.999", "#,0.000"},
        {"A1", 0, 1000000LL, "100", "#,0"},
    };
    int seq = 2;
    for (const auto& c : cases) {
        if (QString::fromLatin1(c.Code) == QStringLiteral("A1"))
            continue;
        Row("QB_GODSMSTR", {{"GOODS_SEQ", seq}, {"GOODS_CD", c.Code}, {"GOODS_NM", c.Code}, {"KND_SI_KAZEI", 1},
                            {"SI_NUKI_PRC", c.Price}, {"SI_PRICE_KETA", c.Keta}, {"SI_TRADE_NO", 1},
                            {"IS_USE_SI_CMTX_NO", 1}, {"SI_CMTX_NO", 1}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", seq}, {"LINK_CD", -1}});
        ++seq;
    }
    M->CloseDataSets();
    EnterSupplier();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        F->DummyPanel()->setFocus();
        F->GoToGrid(F->Calc.MList->Count());
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
        Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
        TypeEnter(QString::fromLatin1(c.Code));
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtSuu);
        EXPECT_EQ(F->CurrRec->TRD_PRC1, Currency::FromRaw(c.Price));
        EXPECT_EQ(F->edtPrice1->NumFormat(), QString::fromLatin1(c.Format));
        EXPECT_EQ(F->edtPrice1->Text(), QString::fromLatin1(c.Shown));
    }
    // Back on the wide line, its price is shown without separators again.
    F->DummyPanel()->setFocus();
    F->GoToGrid(0);
    Sire2Keys::Process();
    EXPECT_EQ(F->edtPrice1->Text(), QStringLiteral("1234567.1234"));
}

// The blank trade kind chosen on a stored line is stored when the kind is
// left, by Enter or by a click on another row, and the recomputation gives
// the line its default kind again: the goods' kind on goods lines, the
// first kind offered on amount lines.
TEST_F(QBIPSLIP2Test, BlankTradeKindOnAStoredLineGivesTheGoodsKindAgain)
{
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("2")); // 返品
    Enter();
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    TypeEnter(QStringLiteral("2"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRADE_SEQ, 620);
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(-200));
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "click on the new row" : "Enter");
        if (!byClick) {
            // The line is a return again.
            TMeisai_Rec L = MeisaiList_Get(F->Calc.MList, 0);
            L.TRADE_SEQ = 620;
            L.WK_TRADE_WTAX[0] = 0;
            MeisaiList_Update(F->Calc.MList, 0, L);
            F->ReCalcSlip();
            ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(-200));
        }
        ChooseTheBlankKindOnTheFirstLine(F.data(), QStringLiteral("返品"), byClick);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(F->Calc.MList->Count(), 1);
        const TMeisai_Rec L = MeisaiList_Get(F->Calc.MList, 0);
        EXPECT_EQ(L.TRADE_SEQ, 601) << "the goods' purchase kind";
        EXPECT_EQ(L.TRD_GAK, Currency(200)) << "a purchase again";
        if (byClick) {
            EXPECT_EQ(F->CurrentRow(), 1);
        } else {
            EXPECT_EQ(F->CurrentRow(), 0);
            EXPECT_EQ(F->cbxTrade->Text(), QStringLiteral("仕入"));
            EXPECT_NE(Sire2Keys::Focus(), F->cbxTrade);
        }
    }
    EXPECT_EQ(F->Slip_Rec.SOTO_TRD_GAK, Currency(200));
}

TEST_F(QBIPSLIP2AmountLinesTest, BlankTradeKindOnAStoredLineGivesTheFirstKindAgain)
{
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("3")); // 値引
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGak);
    TypeEnter(QStringLiteral("300"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRADE_SEQ, 610);
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(-300));
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "click on the new row" : "Enter");
        if (!byClick) {
            // The line is a discount of 300 again (the first recomputation
            // starts its amount again, the second keeps it).
            for (int i = 0; i < 2; ++i) {
                TMeisai_Rec L = MeisaiList_Get(F->Calc.MList, 0);
                L.TRADE_SEQ = 610;
                L.WK_TRADE_WTAX[0] = 0;
                L.TRD_GAK = Currency(-300);
                MeisaiList_Update(F->Calc.MList, 0, L);
                F->ReCalcSlip();
            }
            ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_GAK, Currency(-300));
        }
        ChooseTheBlankKindOnTheFirstLine(F.data(), QStringLiteral("値引"), byClick);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(F->Calc.MList->Count(), 1);
        const TMeisai_Rec L = MeisaiList_Get(F->Calc.MList, 0);
        EXPECT_EQ(L.TRADE_SEQ, 601) << "the first kind offered";
        EXPECT_EQ(L.TRD_GAK, Currency()) << "a discount no more: its amount starts again";
        if (!byClick) {
            EXPECT_EQ(F->cbxTrade->Text(), QStringLiteral("仕入"));
        }
    }
}

// The unit is an input item of the goods lines, and three units are kept.
class QBIPSLIP2UnitTest : public QBIPSLIP2Test {
protected:
    void BeforeOpen() override
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_INP_UNIT2 = 1"));
        const char* units[] = {"個", "箱", "本"};
        for (int i = 0; i < 3; ++i)
            Row("QB_UNITMSTR", {{"UNIT_SEQ", i + 1}, {"UNIT_NM", QString::fromUtf8(units[i])}});
        M->CloseDataSets();
    }
};

// F2 on the unit opens the unit list: a unit chosen with Enter on its row
// is put into the field and the line and goes on as Enter would, to the
// quantity; a list left without a choice keeps the unit and the field.
TEST_F(QBIPSLIP2UnitTest, AUnitChosenFromTheListGoesOnAsEnter)
{
    struct Case {
        const char* Name;
        bool Choose; // Enter on row 2 of the list, else the list is closed
        const char* Unit;
        bool MovesOn;
    } cases[] = {
        {"closed without a choice", false, "", false},
        {"chosen with Enter", true, "箱", true},
    };
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGoodsCD);
    TypeEnter(QStringLiteral("A1"));
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // (Offscreen, the window closing hands the activation back to no one.)
        ActivateShownWindow(F);
        F->edtUnit->setFocus();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtUnit);
        F->SetLastKey(0);
        bool shown = false;
        QObject scope;
        PollUntil(&scope, [&] {
            auto* list = dynamic_cast<TFMQBWNUNIT*>(QApplication::activeModalWidget());
            if (!list || !list->isActiveWindow())
                return false;
            shown = true;
            EXPECT_EQ(list->windowTitle(), QStringLiteral("単位一覧"));
            if (c.Choose) {
                list->edtNo->SetText(QStringLiteral("2"));
                Sire2Keys::Key(Qt::Key_Return, Qt::NoModifier, list->edtNo);
            } else {
                list->Close();
            }
            return true;
        });
        Sire2Keys::Key(Qt::Key_F2);
        Sire2Keys::Process();
        Sire2Keys::Process();
        ASSERT_TRUE(shown);
        EXPECT_EQ(F->edtUnit->Text(), QString::fromUtf8(c.Unit));
        EXPECT_EQ(FixedToStr(MeisaiList_Get(F->Calc.MList, 0).GOODS_UNIT), QString::fromUtf8(c.Unit));
        EXPECT_EQ(F->focusWidget(), c.MovesOn ? static_cast<QWidget*>(F->edtSuu) : F->edtUnit);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('|').toStdString();
}

// Keys typed ahead while the screen starts its next slip (after a slip is
// stored, browsed to or given up) are dropped when that slip starts: they
// never reach its first field.
TEST_F(QBIPSLIP2Test, KeysTypedAheadOfTheNextSlipAreDropped)
{
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    // Where the next slip starts, and what its first field holds then.
    F->RestartSlip();
    Sire2Keys::Process();
    auto* first = dynamic_cast<TssEdit*>(F->focusWidget());
    ASSERT_NE(first, nullptr);
    const QString held = first->Text();

    // (A slip given up keeps no supplier: the next one starts on it.)
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("2"));
    ASSERT_NE(F->focusWidget(), first);
    // The keys wait in the queue of the field the next slip starts on.
    for (const Qt::Key k : {Qt::Key_7, Qt::Key_8}) {
        const QString text = QString(QChar(k));
        QCoreApplication::postEvent(first, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, text));
        QCoreApplication::postEvent(first, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, text));
    }
    F->RestartSlip();
    Sire2Keys::Process();
    Sire2Keys::Process();
    EXPECT_EQ(F->focusWidget(), first);
    EXPECT_EQ(first->Text(), held) << "the keys typed ahead reached the new slip";
    EXPECT_EQ(F->Calc.MList->Count(), 0);
    // Keys typed once the slip has started are the new slip's.
    Sire2Keys::Type(QStringLiteral("7"));
    EXPECT_NE(first->Text(), held);
}

// F6 "直前確認" lists the newest slips of every supplier the user sees, not
// only those of the supplier on the slip: a new slip offers it before any
// supplier is typed, and after another supplier is typed it still shows
// the slip stored for supplier 10.
TEST_F(QBIPSLIP2Test, TheRecentSlipsAreThoseOfEverySupplier)
{
    Row("QB_SIREMSTR", {{"CSTM_CD", 20}, {"CSTM_NM", "別の仕入先"}, {"IS_USE_GENKIN", 1}, {"IS_USE_KAKE", 1},
                        {"KND_CMTX_SHIFT", 1}, {"KND_CMTX_HASU", 1}});
    Row("QB_SIRELINK", {{"CSTM_CD", 20}, {"LINK_CD", -1}, {"IS_DSP", 1}});
    for (int ym : {202404, 202405, 202406})
        Row("QB_SIREAMNT", {{"CSTM_CD", 20}, {"PROC_YM", ym}});
    M->CloseDataSets();
    RegisterPurchaseSlipScreens();
    auto* c = new TFMQBMCSLIPDISP(nullptr);
    F->LK_FMQBMCSLIPDISP = c;
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("2"));
    StoreTypedSlip();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1) << Texts().join('|').toStdString();
    const struct {
        const char* Name;
        const char* Supplier; // typed into the new slip first, if any
        int Held;             // the supplier on the slip when F6 is pressed
    } cases[] = {{"no supplier yet", nullptr, 0}, {"another supplier", "20", 20}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        // The stored slip's supplier carries over to the next slip; a
        // screen just opened has none to carry.
        if (!k.Supplier)
            F->SV_CSTM_CD = 0;
        F->RestartSlip();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtCstmCD);
        if (k.Supplier) {
            TypeEnter(QString::fromLatin1(k.Supplier));
            Sire2Keys::Process();
            F->edtCstmCD->setFocus();
            Sire2Keys::Process();
        }
        ASSERT_EQ(F->Slip_Rec.CSTM_CD, k.Held);
        ASSERT_EQ(F->btnF6->Caption(), QStringLiteral("直前確認"));
        Boxes.clear();
        Sire2Keys::Key(Qt::Key_F6);
        Sire2Keys::Process();
        EXPECT_EQ(Texts(), QStringList{});
        QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
        ASSERT_FALSE(s.isNull());
        ASSERT_TRUE(WaitForWindowActive(s));
        Sire2Keys::Process();
        EXPECT_EQ(s->Slip_Rec.CSTM_CD, kSire);
        EXPECT_EQ(s->Slip_Rec.TRD_GAK, Currency(220));
        Sire2Keys::Key(Qt::Key_F4);
        for (int i = 0; i < 5; ++i) {
            Sire2Keys::Process();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(s.isNull() || !s->isVisible());
        F->activateWindow();
        ASSERT_TRUE(WaitForWindowActive(F));
    }
    F->LK_FMQBMCSLIPDISP = nullptr;
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// Correction and deletion of a stored slip follow its line-entry kind: F5
// "訂正" only when the slip was entered in the kind the company enters
// purchases in now, F6 "削除" also when it was not, unless the slip may only
// be taken back by a minus slip. A company that enters no purchase data (3)
// matches neither a line slip (1) nor a totals slip (2).
TEST_F(QBIPSLIP2Test, CorrectionAndDeletionFollowTheSlipsLineEntryKind)
{
    SlipInquiryUpdateRight right;
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    StoreTypedSlip();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1) << Texts().join('|').toStdString();
    F->Close();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_SIDENPYO")).toString();
    RegisterPurchaseSlipScreens();
    const struct {
        int CompanyKind, SlipKind, Journal; // KND_SI_INP, KND_MEISAI_INP, KND_KW_CNV
        bool Correct, Delete;
    } cases[] = {
        {1, 1, 0, true, true},   {1, 2, 0, false, true}, {1, 2, 2, false, false}, {2, 2, 2, true, true},
        {3, 2, 0, false, true},  {3, 2, 2, false, false}, {3, 1, 2, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("company %1, slip %2, journal %3").arg(k.CompanyKind).arg(k.SlipKind).arg(k.Journal)
                         .toStdString());
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_SI_INP = :I"), {k.CompanyKind});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIDENPYO SET KND_MEISAI_INP = :K, KND_KW_CNV = :J"),
                        {k.SlipKind, k.Journal});
        M->CloseDataSets();
        auto* c = new TFMQBMCSLIPDISP(nullptr);
        c->Execute(id, 6, 0, 0, nullptr, nullptr, nullptr);
        QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
        ASSERT_FALSE(s.isNull());
        ASSERT_TRUE(WaitForWindowActive(s));
        Sire2Keys::Process();
        ASSERT_EQ(s->btnF4->Caption(), QStringLiteral("確認終了"));
        EXPECT_EQ(s->btnF5->Caption(), k.Correct ? QStringLiteral("訂正") : QString());
        EXPECT_EQ(s->btnF6->Caption(), k.Delete ? QStringLiteral("削除") : QString());
        Sire2Keys::Key(Qt::Key_F4);
        for (int i = 0; i < 5; ++i) {
            Sire2Keys::Process();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        delete c;
    }
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// A slip deleted at once: before its deletion runs, the screen is painted
// with the guide line, every function key and every tool button cleared, so
// the user sees that nothing more can be pressed while it runs.
TEST_F(QBIPSLIP2Test, ADirectDeletionPaintsTheClearedButtonsBeforeItRuns)
{
    SlipInquiryUpdateRight right;
    EnterSupplier();
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    StoreTypedSlip();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1) << Texts().join('|').toStdString();
    F->Close();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_SIDENPYO")).toString();
    RegisterPurchaseSlipScreens();
    auto* c = new TFMQBMCSLIPDISP(nullptr);
    c->Execute(id, 6, 0, 0, nullptr, nullptr, nullptr);
    QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(c->ScreenOnShow());
    ASSERT_FALSE(s.isNull());
    ASSERT_TRUE(WaitForWindowActive(s));
    Sire2Keys::Process();
    ASSERT_EQ(s->btnF6->Caption(), QStringLiteral("削除"));
    ASSERT_FALSE(s->ControlButton(7)->Caption().isEmpty()) << "display mode shows tool buttons";

    // Each paint of the screen while the slip still stands: whether every
    // key and tool button was blank then.
    struct Watch : QObject {
        TFMQBIPSLIP2* S;
        std::function<bool()> Stands;
        QList<bool> Cleared;
        bool eventFilter(QObject*, QEvent* E) override
        {
            if (E->type() != QEvent::Paint || !Stands())
                return false;
            bool blank = S->GuideMessage().isEmpty();
            for (int i = 1; i <= 10; ++i)
                blank = blank && S->FunctionButton(i)->Caption().trimmed().isEmpty()
                        && S->ControlButton(i)->Caption().isEmpty();
            Cleared << blank;
            return false;
        }
    } watch;
    watch.S = s;
    watch.Stands = [this, id] {
        return Scalar(QStringLiteral("SELECT IS_MUKO FROM QB_SIDENPYO WHERE DENPYO_ID = :I"), id) == 0;
    };
    s->installEventFilter(&watch);
    Boxes.clear();
    Answers.push_back(dmrOk);
    Sire2Keys::Key(Qt::Key_F6);
    Sire2Keys::Process();
    s->removeEventFilter(&watch);
    ASSERT_EQ(Texts(), QStringList{QStringLiteral("当伝票を削除しますか？")}) << Errors.join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MUKO FROM QB_SIDENPYO WHERE DENPYO_ID = :I"), id), 1)
        << "the slip was deleted";
    EXPECT_TRUE(watch.Cleared.contains(true)) << "no paint with the buttons cleared before the deletion ran";
    Sire2Keys::Key(Qt::Key_F4);
    for (int i = 0; i < 5; ++i) {
        Sire2Keys::Process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete c;
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"));
    UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"));
}

// The blank trade kind of the new row left by a click into the goods code
// gives the row the first kind offered at once (the row is no line yet);
// goods whose purchase kind is another then ask whether to take it when
// the settings want the question, and keep the row's kind otherwise.
TEST_F(QBIPSLIP2Test, BlankTradeKindLeftByAClickGivesTheFirstKindBeforeTheGoods)
{
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 2}, {"GOODS_CD", "B2"}, {"GOODS_NM", "商品B"}, {"KND_SI_KAZEI", 1},
                        {"SI_NUKI_PRC", qlonglong(100) * 10000}, {"SI_TRADE_NO", 2}, {"IS_USE_SI_CMTX_NO", 1},
                        {"SI_CMTX_NO", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 2}, {"LINK_CD", -1}});
    const QString question = QStringLiteral("既に入力した取引区分と商品マスタに登録されている取引区分が異なっています。\n"
                                            "商品マスタに登録されている取引区分に変更しますか？");
    const struct {
        const char* Name;
        int Check;                     // IS_CHK_TRADE_SEQ
        TssMDialogModalResult Answer;  // to the question, when asked
        bool Asked;
        int Seq;                       // the line's kind afterwards
    } cases[] = {
        {"asked, yes takes the goods' kind", 1, dmrYes, true, 620},
        {"asked, no keeps the first kind", 1, dmrNo, true, 601},
        {"not asked: the first kind stays", 0, dmrYes, false, 601},
    };
    EnterSupplier();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_CHK_TRADE_SEQ = :C"), {c.Check});
        M->CloseDataSets();
        const int row = F->Calc.MList->Count();
        F->DummyPanel()->setFocus();
        F->GoToGrid(row);
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
        ASSERT_EQ(F->cbxTrade->Text(), QString());
        QTest::mouseClick(F->edtGoodsCD, Qt::LeftButton);
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtGoodsCD);
        EXPECT_EQ(F->CurrentRow(), row);
        EXPECT_EQ(F->Calc.MList->Count(), row) << "no line without goods";
        EXPECT_EQ(F->CurrRec->TRADE_SEQ, 601);
        EXPECT_EQ(F->cbxTrade->Text(), QStringLiteral("仕入"));
        Boxes.clear();
        Answers.clear();
        Answers.push_back(c.Answer);
        TypeEnter(QStringLiteral("B2"));
        Sire2Keys::Process();
        EXPECT_EQ(Texts().contains(question), c.Asked) << Texts().join('|').toStdString();
        ASSERT_EQ(F->Calc.MList->Count(), row + 1);
        EXPECT_EQ(MeisaiList_Get(F->Calc.MList, row).TRADE_SEQ, c.Seq);
    }
}
