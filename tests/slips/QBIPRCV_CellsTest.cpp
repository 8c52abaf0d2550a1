// The day's receipt and payment list screens, continued: the bill number
// and due-date cells typed and read back from the stored bill, receipts
// printed after a committed store (and not after a failed one or for
// payments), the shared-master link (its side database and the paired
// partner of an offset row), the title panels of the column views and the
// face of the amounts, a new row left by a mouse click, the kind cell's
// guide line and F1, and the colour of the kind screens' header.
#include "QBIPRCV_Fixture.h"

#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "masters/QBSLPartnerList.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/TDMQBPRMSLIP_Store.h"

namespace {

QStringList TitleTexts(QWidget* Panel)
{
    QStringList t;
    for (QLabel* l : Panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (!l->text().isEmpty())
            t << l->text();
    return t;
}

} // namespace

// A bill receipt and a bill payment: the bill number and due date typed
// into their cells are stored with the bill and read back; a due date
// before the slip's date is refused silently, and era year 0 means no due
// date.
TEST_F(MoneySlipScreens, BillNumberAndDueDateAreStoredWithTheBill)
{
    struct Case {
        bool Receipt;
        const char* Number;
        const char* Year;
        int Due;
    };
    for (const Case c : {Case{true, "A-123", "6", 20240630}, Case{false, "PAY9", "0", 0}}) {
        SCOPED_TRACE(c.Receipt ? "bill received" : "bill issued");
        Boxes.clear();
        if (c.Receipt)
            Open<TFMQBIPSLIP3A>(SMenu_1121Recv, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(SMenu_2111Pay, {QStringLiteral("2")});
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TypeEnter(QStringLiteral("150000"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtDrftNo) << "a bill goes on to its number" << FocusName();
        EXPECT_EQ(F->FView, 1);
        TypeEnter(QString::fromLatin1(c.Number));
        ASSERT_EQ(RcvKeys::Focus(), F->edtDrftY) << FocusName();
        EXPECT_EQ(QString::fromUtf16(F->CurrRec.DRFT_NO), QString::fromLatin1(c.Number));
        // 1 April lies before the date of the slip (15 April): refused.
        TypeEnter(QStringLiteral("6"));
        TypeEnter(QStringLiteral("4"));
        TypeEnter(QStringLiteral("1"));
        EXPECT_EQ(RcvKeys::Focus(), F->edtDrftY) << "the cursor stays " << FocusName();
        EXPECT_EQ(F->CurrRec.DRFT_YMD, 0);
        EXPECT_TRUE(Boxes.empty()) << Texts().join('|').toStdString();
        F->edtDrftY->selectAll();
        TypeEnter(QString::fromLatin1(c.Year));
        if (c.Due != 0) {
            F->edtDrftM->selectAll();
            TypeEnter(QStringLiteral("6"));
            F->edtDrftD->selectAll();
            TypeEnter(QStringLiteral("30"));
        }
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        EXPECT_EQ(F->CurrRec.DRFT_YMD, c.Due);
        EXPECT_EQ(F->sgrIpSlip->Cells(7, 0), QString::fromLatin1(c.Number));
        EXPECT_EQ(F->sgrIpSlip->Cells(8, 0), c.Due ? QStringLiteral(" 6. 6.30") : QStringLiteral("  .  .  "));
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
        Enter(); // the empty new row ends the input
        RcvKeys::Process();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DRFTMSTR")), 1)
            << Texts().join('|').toStdString() << Errors.join('|').toStdString();
        auto col = [this](const char* Col) {
            return Conn()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_DRFTMSTR").arg(QLatin1String(Col)));
        };
        EXPECT_EQ(col("DRFT_NO").toString().trimmed(), QString::fromLatin1(c.Number));
        EXPECT_EQ(col("DRFT_YMD").toInt(), c.Due);
        EXPECT_EQ(col("DRFT_AMNT").toDouble(), 150000);
        EXPECT_EQ(col("CSTM_CD").toInt(), c.Receipt ? 1 : 2);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_DRFTMSTR"));
        AfterKinds.clear();
    }
}

// With an accounting-link start date on or before the slip's date the bill
// cells are passed over and their values dropped.
TEST_F(MoneySlipScreens, BillCellsClosedFromTheLinkStartDate)
{
    Ctrl(QStringLiteral("RENDO_START_YMD"), 20240401);
    Open<TFMQBIPSLIP3A>(SMenu_1121Recv, {QStringLiteral("1")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("150000"));
    EXPECT_EQ(RcvKeys::Focus(), F->edtOtln) << "the bill cells are passed over " << FocusName();
    EXPECT_FALSE(F->BillColumnsOpen(F->CurrRec));
    EXPECT_TRUE(F->sgrIpSlip->Cells(7, 0).isEmpty());
    // Reached all the same (by the mouse), the closed cells are read-only
    // and the guide line asks for nothing.
    for (int col : {7, 8}) {
        SCOPED_TRACE(col);
        F->GoCell(col, 0);
        RcvKeys::Process();
        ASSERT_EQ(F->sgrIpSlip->Col(), col);
        EXPECT_TRUE(F->edtDrftNo->isReadOnly());
        EXPECT_TRUE(F->GuideMessage().isEmpty()) << F->GuideMessage().toStdString();
    }
}

// After "ＯＫ" with the receipt chosen the receipts of every stored slip are
// printed; a store that failed prints nothing, and payments never print.
TEST_F(MoneySlipScreens, ReceiptsArePrintedForTheStoredSlips)
{
    QStringList printed;
    TSlipPrintHooks hooks;
    hooks.PrintRCT = [&printed](TDMQBPRMSLIP*, const QStringList& Ids) { printed << Ids; };
    hooks.PrintDLV = [](TDMQBPRMSLIP*, const QString&) { ADD_FAILURE() << "no delivery note for a receipt"; };
    const TSlipPrintHooks keep = TDMQBPRMSLIP_Store::PrintHooks();
    TDMQBPRMSLIP_Store::SetPrintHooks(hooks);
    auto printReceipts = [this] {
        F->AfterSlipAsk = [this](int Kind, int& Pattern) -> Word {
            AfterKinds << Kind;
            Pattern = 2;
            return 13;
        };
    };

    // A refused post: the partner's lock row is held by another connection.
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
        held.CSTM_CD = 2;
        SetLockText(held.COMPUTER_NM, QStringLiteral("PC02"));
        SetLockText(held.USER_ID, QStringLiteral("USER2"));
        SetLockText(held.LOCK_MENU, QStringLiteral("C1_1"));
        TLOCK_CSTM h2;
        ASSERT_TRUE(otherLock.LockCstm(held, h2));
        SetLockMessageFunc([](TLockMessageKind, const QString&) { return false; });
        Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1"), QStringLiteral("2")});
        printReceipts();
        TypeEnter(QStringLiteral("1000"));
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TypeEnter(QStringLiteral("2000"));
        RcvKeys::Key(Qt::Key_F4);
        RcvKeys::Process();
        EXPECT_EQ(AfterKinds, QList<int>{4});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
        EXPECT_TRUE(printed.isEmpty()) << "nothing printed after a failed store";
        ASSERT_FALSE(F.isNull());
        EXPECT_TRUE(F->isVisible());
        SetLockMessageFunc(nullptr);
        otherLock.UnLockCstm(held);
        DMQB_LOCK = nullptr;
        TLK_EXEINFO.Edition = 2;
    }
    // The lock is gone: the same rows are stored, and their receipts printed.
    AfterKinds.clear();
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(AfterKinds, QList<int>{4});
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 2) << Errors.join('|').toStdString();
    QStringList ids;
    for (int cstm : {1, 2})
        ids << Conn()
                   ->ExecSQLScalar(QStringLiteral("SELECT DENPYO_ID FROM QB_URDENPYO WHERE CSTM_CD = :C"), {cstm})
                   .toString();
    printed.sort();
    ids.sort();
    EXPECT_EQ(printed, ids);
    EXPECT_TRUE(F.isNull() || !F->isVisible());

    // A bank payment with a pattern still prints nothing.
    if (F) {
        F->IsCloseDialog = false;
        delete F.data();
    }
    printed.clear();
    Open<TFMQBIPSLIP4B>(SMenu_1112Pay, {QStringLiteral("2")}, 1);
    printReceipts();
    TypeEnter(QStringLiteral("3000"));
    RcvKeys::Key(Qt::Key_F4);
    RcvKeys::Process();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1);
    EXPECT_TRUE(printed.isEmpty());
    TDMQBPRMSLIP_Store::SetPrintHooks(keep);
}

// The date cell of the bank screens takes the active-edit colour while any
// of its fields is entered, and the row's colour again when left.
TEST_F(MoneySlipScreens, TheDateCellShowsTheActiveEditColourWhileEntered)
{
    Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1")}, 1);
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    const QColor row = F->pnlGak->palette().color(QPalette::Window);
    const QColor active = ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    ASSERT_NE(row, active);
    EXPECT_EQ(F->pnlTrdYMD->palette().color(QPalette::Window), row);
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    ASSERT_TRUE(F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus())) << FocusName();
    for (int i = 0; i < 3 && F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus()); ++i) {
        EXPECT_EQ(F->pnlTrdYMD->palette().color(QPalette::Window), active) << "within the date, part " << i;
        TypeEnter(QString());
    }
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_EQ(F->pnlTrdYMD->palette().color(QPalette::Window), row);
    F->IsCloseDialog = false;
    delete F.data();
}

// While the shared-master link is in use the kind screens keep its side
// database open from showing to closing; the bank screens and a company
// without the link open nothing.
TEST_F(MoneySlipScreens, SharedMasterSideDatabaseFollowsTheScreen)
{
    int opened = 0, closed = 0;
    bool inUse = true;
    BeforeExecute = [&](TFMQBIPRCVBase* S) {
        S->Mrl.InUse = [&inUse] { return inUse; };
        S->Mrl.OpenSubDB = [&opened] {
            ++opened;
            return true;
        };
        S->Mrl.CloseSubDB = [&closed] { ++closed; };
    };
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1")});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    F->IsCloseDialog = false;
    F->Close();
    RcvKeys::Process();
    EXPECT_EQ(closed, 1) << "closed with the screen";
    if (F)
        delete F.data();
    EXPECT_EQ(closed, 1) << "and only once";

    Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1")}, 1);
    EXPECT_EQ(opened, 1) << "the bank screens have no offset partner";
    delete F.data();
    inUse = false;
    Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("1")});
    EXPECT_EQ(opened, 1) << "no link, no side database";
    delete F.data();
    EXPECT_EQ(closed, 1);
}

// The default offset partner: the partner of the same code, or, while the
// link is in use, the one the shared masters pair with the row's partner;
// a pair that does not exist (or, on payments, is no billing customer)
// leaves the partner empty.
TEST_F(MoneySlipScreens, OffsetPartnerFromTheSharedMasterPairing)
{
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    Row("QB_TOKUMSTR", {{"CSTM_CD", 3}, {"CSTM_NM", "請求先外"}, {"IS_BIL_TARGET", 0}});
    Row("QB_TOKULINK", {{"CSTM_CD", 3}, {"LINK_CD", -1}});
    struct Case {
        bool Receipt;
        bool Link;
        int Pair;
        int Expect;
        const char* Name;
    };
    const Case cases[] = {
        {true, false, 2, 1, "仕入先A"},  {true, true, 2, 2, "仕入先B"},   {true, true, 7, 0, ""},
        {false, false, 2, 1, "得意先A"}, {false, true, 2, 2, "得意先B"}, {false, true, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Receipt ? "receipt" : "payment") + (c.Link ? " linked to " : " unlinked ")
                     + std::to_string(c.Pair));
        QList<std::pair<int, bool>> asked;
        BeforeExecute = [&](TFMQBIPRCVBase* S) {
            S->Mrl.InUse = [&c] { return c.Link; };
            S->Mrl.OpenSubDB = [] { return true; };
            S->Mrl.CloseSubDB = [] {};
            S->Mrl.PairedCode = [&](int Code, bool TokuToSire) {
                asked << std::make_pair(Code, TokuToSire);
                return c.Pair;
            };
        };
        if (c.Receipt)
            Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("1")});
        F->SosaiAsk = [](int) -> Word { return 13; };
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        RcvKeys::Type(QStringLiteral("2")); // 相殺
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(F->CurrRec.WK_KND_TRD, 9);
        EXPECT_EQ(F->CurrRec.AITE_CD, c.Expect);
        EXPECT_EQ(QString::fromUtf16(F->CurrRec.AITE_NM), QString::fromUtf8(c.Name));
        if (c.Link)
            EXPECT_EQ(asked, (QList<std::pair<int, bool>>{{1, c.Receipt}}));
        else
            EXPECT_TRUE(asked.isEmpty());
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// The offset partner is set when a row becomes an offset; changing the
// row's own partner afterwards leaves the offset partner as it stands (it
// is the user's to change in its own cell).
TEST_F(MoneySlipScreens, OffsetPartnerStaysWhenThePartnerCodeChanges)
{
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    struct Case {
        bool Receipt;
        const char* Offset;
    };
    for (const Case& c : {Case{true, "仕入先A"}, Case{false, "得意先A"}}) {
        SCOPED_TRACE(c.Receipt ? "receipt" : "payment");
        if (c.Receipt)
            Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("1")});
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        RcvKeys::Type(QStringLiteral("2")); // 相殺
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(F->CurrRec.AITE_CD, 1);
        F->GoCell(1, 0);
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
        F->edtCstmCd->selectAll();
        TypeEnter(QStringLiteral("2"));
        ASSERT_EQ(F->CurrRec.CSTM_CD, 2);
        EXPECT_EQ(F->CurrRec.AITE_CD, 1);
        EXPECT_EQ(QString::fromUtf16(F->CurrRec.AITE_NM), QString::fromUtf8(c.Offset));
        EXPECT_EQ(F->sgrIpSlip->Cells(11, 0), QStringLiteral("000001"));
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// On a row of the other receipts and payments that is no offset, the
// offset partner's cell is still a stop when the cursor is put there (a
// click, an arrow): empty, read-only, without F2.
TEST_F(MoneySlipScreens, TheOffsetPartnerCellOfARowThatIsNoOffsetIsAReadOnlyStop)
{
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    for (const bool receipt : {true, false}) {
        SCOPED_TRACE(receipt ? "receipt" : "payment");
        if (receipt)
            Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("1")});
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        RcvKeys::Type(QStringLiteral("1"));
        Enter();
        RcvKeys::Process();
        ASSERT_NE(F->CurrRec.WK_KND_TRD, 9) << "no offset";
        F->GoCell(F->ColAite(), 0);
        RcvKeys::Process();
        EXPECT_EQ(F->sgrIpSlip->Col(), F->ColAite());
        EXPECT_EQ(RcvKeys::Focus(), F->edtAiteCd) << FocusName();
        EXPECT_TRUE(F->edtAiteCd->isReadOnly());
        EXPECT_TRUE(F->edtAiteCd->Text().isEmpty());
        EXPECT_TRUE(F->btnF2->Caption().isEmpty());
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// F2 on an offset row's partner (receipts: the suppliers; payments: the
// customers) opens the list on the conditions the user left in it the last
// time, and what the user leaves now is kept for the next time; the other
// side's conditions are not touched.
TEST_F(MoneySlipScreens, TheOffsetPartnerListKeepsItsConditionsBetweenCalls)
{
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    const struct {
        const char* Name;
        bool Receipt;
        const char* List;
        TQBSLPartner_AP_Rec TFMQBIPRCVBase::*Kept;
        TQBSLPartner_AP_Rec TFMQBIPRCVBase::*Other;
    } sides[] = {
        {"receipt", true, "TFMQBSLSIIRE", &TFMQBIPRCVBase::SLSIIRE_AP_Rec, &TFMQBIPRCVBase::SLTOKU_AP_Rec},
        {"payment", false, "TFMQBSLTOKU", &TFMQBIPRCVBase::SLTOKU_AP_Rec, &TFMQBIPRCVBase::SLSIIRE_AP_Rec},
    };
    for (const auto& s : sides) {
        SCOPED_TRACE(s.Name);
        if (s.Receipt)
            Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(SMenu_Pay, {QStringLiteral("1")});
        F->SosaiAsk = [](int) -> Word { return 13; };
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        RcvKeys::Type(QStringLiteral("2")); // 相殺
        Enter();
        RcvKeys::Process();
        TypeEnter(QStringLiteral("100"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtAiteCd) << FocusName();
        ASSERT_FALSE(F->btnF2->Caption().isEmpty());

        TFMQBIPRCVBase& screen = *F;
        (screen.*s.Kept).AP_TAB = 14; // the search tab, where the conditions apply
        (screen.*s.Kept).AP_Name = QStringLiteral("前回");
        (screen.*s.Other).AP_Name = QStringLiteral("他方");
        const QString before = F->edtAiteCd->Text();
        QString listed, seen;
        QObject pollScope;
        PollUntil(&pollScope, [&] {
            auto* l = dynamic_cast<TFMQBSLPartnerList*>(QApplication::activeModalWidget());
            if (!l)
                return false;
            listed = QString::fromLatin1(l->metaObject()->className());
            seen = l->LK_APRecord().AP_Name;
            TQBSLPartner_AP_Rec left = l->LK_APRecord();
            left.AP_Name = QStringLiteral("今回");
            l->SetLK_APRecord(left);
            l->Close();
            return true;
        });
        RcvKeys::Key(Qt::Key_F2);
        RcvKeys::Process();
        EXPECT_EQ(listed, QString::fromLatin1(s.List));
        EXPECT_EQ(seen, QStringLiteral("前回"));
        EXPECT_EQ((screen.*s.Kept).AP_Name, QStringLiteral("今回"));
        EXPECT_EQ((screen.*s.Kept).AP_TAB, 14);
        EXPECT_EQ((screen.*s.Other).AP_Name, QStringLiteral("他方"));
        EXPECT_EQ(F->edtAiteCd->Text(), before) << "closed without a pick";
        F->IsCloseDialog = false;
        delete F.data();
        RcvKeys::Process();
    }
}

// Each column view shows its titles on a panel that covers the strip from
// its first column to the right edge; the panels are measured again when
// the window is resized. The amounts are drawn in the amounts' face.
TEST_F(MoneySlipScreens, TitlePanelsOfTheColumnViewsAndTheAmountFace)
{
    Ctrl(QStringLiteral("IS_AUTO_SOSAI"), 1);
    Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")});
    F->SosaiAsk = [](int) -> Word { return 13; };
    auto shownPanel = [this]() -> QWidget* {
        QWidget* shown = nullptr;
        for (QWidget* p : {static_cast<QWidget*>(F->pnlDrftTL), static_cast<QWidget*>(F->pnlOtlnTL),
                           static_cast<QWidget*>(F->pnlAiteTL)})
            if (p->isVisible()) {
                EXPECT_EQ(shown, nullptr) << "one panel at a time";
                shown = p;
            }
        return shown;
    };
    ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
    EXPECT_EQ(shownPanel(), nullptr) << "the main view has the strip's own titles";
    EXPECT_EQ(F->lblTitles[5]->text(), QStringLiteral("税込み金額"));
    EXPECT_EQ(F->lblTitles[5]->parentWidget(), F->pnlTitle);
    RcvKeys::Type(QStringLiteral("2")); // 相殺: the offset partner can be entered
    Enter();
    RcvKeys::Process();
    TypeEnter(QStringLiteral("100"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    const int strip = F->pnlTitle->width();
    QWidget* memo = shownPanel();
    ASSERT_EQ(memo, F->pnlOtlnTL);
    EXPECT_EQ(memo->x(), F->MainColLeft(3)) << "the memo takes the place of the date and the amounts";
    EXPECT_EQ(memo->x() + memo->width(), strip) << "aligned to the right edge";
    EXPECT_EQ(F->SavePanelWidth_T, memo->width());
    EXPECT_EQ(TitleTexts(memo), QStringList{QStringLiteral("行　　　　摘　　　　要")});
    Enter();
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtAiteCd) << FocusName();
    QWidget* aite = shownPanel();
    ASSERT_EQ(aite, F->pnlAiteTL);
    EXPECT_EQ(aite->x(), F->MainColLeft(3));
    EXPECT_EQ(F->SavePanelWidth_S, aite->width());
    EXPECT_EQ(TitleTexts(aite), (QStringList{QStringLiteral("仕入先"), QStringLiteral("仕　　入　　先　　名")}));
    EXPECT_EQ(aite->palette().color(QPalette::Window), QColor(102, 87, 10)) << "the other side's colour";

    // A wider window: measured again, the visible panel follows.
    F->resize(F->width() + 120, F->height());
    RcvKeys::Process();
    EXPECT_EQ(F->pnlTitle->width(), strip + 120);
    EXPECT_EQ(F->SavePanelWidth_S, strip + 120 - F->MainColLeft(3));
    EXPECT_EQ(aite->width(), F->SavePanelWidth_S);
    EXPECT_EQ(aite->x() + aite->width(), F->pnlTitle->width());
    EXPECT_EQ(F->SavePanelWidth_D, F->pnlTitle->width() - F->MainColLeft(4));

    // The amounts' face, mapped to the installed gothic.
    const QString face = TFMQBIPRCVBase::AmountFontName();
    EXPECT_EQ(face, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(F->edtGak->Font().Name, face);
    EXPECT_EQ(F->edtGak->font().families().value(0), MapFontName(face));
    EXPECT_EQ(F->lblGakSm->Font().Name, face);
    EXPECT_EQ(F->lblGakSm->font().families().value(0), MapFontName(face));
    for (int c : {5, 6})
        EXPECT_EQ(F->sgrIpSlip->ColFont(c).Name(), face) << c;
    F->IsCloseDialog = false;
    delete F.data();

    // Bank screens: the memo title panel from column 4; the fee and the
    // cleared amount in the amounts' face too.
    Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1")}, 1);
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_FALSE(F->pnlOtlnTL->isVisible());
    TypeEnter(QStringLiteral("100"));
    TypeEnter(QStringLiteral("0"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    EXPECT_TRUE(F->pnlOtlnTL->isVisible());
    EXPECT_EQ(F->pnlOtlnTL->x(), F->MainColLeft(4)) << "the date stays, the amounts give way";
    EXPECT_EQ(F->pnlOtlnTL->x() + F->pnlOtlnTL->width(), F->pnlTitle->width());
    EXPECT_EQ(F->SavePnlWidth, F->pnlOtlnTL->width());
    EXPECT_EQ(F->pnlOtlnTL->palette().color(QPalette::Window), QColor(9, 89, 48));
    EXPECT_EQ(F->edtFuriGak->Font().Name, face);
    EXPECT_EQ(F->lblTotalGakSm->Font().Name, face);
    for (int c : {4, 5, 6, 7})
        EXPECT_EQ(F->sgrIpSlip->ColFont(c).Name(), face) << c;
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    EXPECT_FALSE(F->pnlOtlnTL->isVisible()) << "back in the fee: the memo panel goes";
}

// On a grid narrower than a view's design widths the memo view fits its
// last column instead of scrolling sideways; back on the amount, the partner
// and the amount are in sight.
TEST_F(MoneySlipScreens, TheMemoViewFitsTheGridWithoutScrollingSideways)
{
    Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1")});
    F->resize(760, F->height());
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TssStringGrid* grid = F->sgrIpSlip;
    auto rightEdge = [grid](int Col) {
        int x = 0;
        for (int c = grid->LeftCol(); c <= Col; ++c)
            x += grid->ColWidths(c) > 0 ? grid->ColWidths(c) + grid->GridLineWidth() : 0;
        return x;
    };
    ASSERT_LT(grid->ColWidths(F->ColName()), F->DesignWidth(F->ColName())) << "the name gives way on a narrow grid";
    TypeEnter(QStringLiteral("5000"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    EXPECT_EQ(F->FView, 2);
    EXPECT_EQ(grid->LeftCol(), 0) << "the partner stays in sight";
    EXPECT_LE(rightEdge(F->ColMemo()), grid->ClientWidth()) << "the memo is seen whole";
    EXPECT_GT(grid->ColWidths(F->ColMemo()), 0);
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    EXPECT_EQ(F->FView, 0);
    EXPECT_EQ(grid->LeftCol(), 0);
    EXPECT_LE(rightEdge(F->ColGak()), grid->ClientWidth()) << "the amount is in sight";
    EXPECT_EQ(grid->ColWidths(F->ColGak()), F->DesignWidth(F->ColGak()));
    // A wide window again gives every column its design width.
    F->resize(1200, F->height());
    RcvKeys::Process();
    for (int c = 0; c <= 6; ++c)
        EXPECT_EQ(grid->ColWidths(c), F->DesignWidth(c)) << c;
    F->IsCloseDialog = false;
}

// While the memo is typed it takes the place of the amounts: on the cash,
// other and payment screens beside the partner only, on the bank screens
// beside the partner and the date, under one title panel that holds the
// memo's title alone and reaches the strip's right edge. The view fits the
// grid without scrolling sideways; back in the main view the memo column is
// hidden again, however wide the window. The total line shows "合計" before
// the totals.
TEST_F(MoneySlipScreens, TheMemoViewShowsOnlyThePartnerBesideTheMemoAndTheMainViewHidesIt)
{
    enum Screen { CashReceipt, OtherReceipt, CashPayment, BankReceipt, BankPayment };
    struct Case {
        Screen S;
        int Width;
    };
    const Case cases[] = {{CashReceipt, 1000}, {CashReceipt, 760}, {CashReceipt, 1280}, {OtherReceipt, 1000},
                          {CashPayment, 1000}, {BankReceipt, 1000}, {BankReceipt, 760},  {BankPayment, 1280}};
    const char* names[] = {"cash receipts", "other receipts", "cash payments", "bank receipts", "bank payments"};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(names[k.S]) + " " + std::to_string(k.Width));
        const bool bank = k.S == BankReceipt || k.S == BankPayment;
        switch (k.S) {
        case CashReceipt: Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1")}); break;
        case OtherReceipt: Open<TFMQBIPSLIP3A>(SMenu_Recv, {QStringLiteral("1")}); break;
        case CashPayment: Open<TFMQBIPSLIP4A>(SMenu_1111Pay, {QStringLiteral("2")}); break;
        case BankReceipt: Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1")}, 1); break;
        case BankPayment: Open<TFMQBIPSLIP4B>(SMenu_1112Pay, {QStringLiteral("2")}, 1); break;
        }
        F->resize(k.Width, F->height());
        RcvKeys::Process();
        if (k.S == OtherReceipt) {
            ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
            Enter();
            RcvKeys::Process();
        }
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TssStringGrid* grid = F->sgrIpSlip;
        const int cols = grid->ColCount();
        auto rightEdge = [grid](int Col) {
            int x = 0;
            for (int c = grid->LeftCol(); c <= Col; ++c)
                x += grid->ColWidths(c) > 0 ? grid->ColWidths(c) + grid->GridLineWidth() : 0;
            return x;
        };
        TypeEnter(QStringLiteral("5000"));
        if (bank)
            TypeEnter(QStringLiteral("0"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        EXPECT_EQ(F->FView, 2);
        const int row = grid->Row();
        // Columns 0 to 2 and the memo; the bank screens keep the date too.
        for (int c = 0; c < cols; ++c) {
            const bool shown = c <= 2 || (bank && c == F->ColDate()) || c == F->ColMemo();
            EXPECT_EQ(grid->ColWidths(c) > 0, shown) << "column " << c;
        }
        EXPECT_EQ(grid->LeftCol(), 0) << "the grid never scrolls sideways";
        EXPECT_LE(rightEdge(F->ColMemo()), grid->ClientWidth()) << "the memo is seen whole";
        const int first = bank ? 4 : 3;
        ASSERT_TRUE(F->pnlOtlnTL->isVisible());
        EXPECT_EQ(F->pnlOtlnTL->x(), F->MainColLeft(first));
        EXPECT_EQ(F->pnlOtlnTL->x() + F->pnlOtlnTL->width(), F->pnlTitle->width()) << "to the right edge";
        EXPECT_EQ(bank ? F->SavePnlWidth : F->SavePanelWidth_T, F->pnlOtlnTL->width());
        EXPECT_EQ(TitleTexts(F->pnlOtlnTL), QStringList{QStringLiteral("行　　　　摘　　　　要")})
            << "no amount title beside the memo";
        // The titles the panel leaves uncovered are the shown columns'.
        for (int c = 0; c < first; ++c) {
            EXPECT_EQ(F->lblTitles[c]->parentWidget(), F->pnlTitle) << c;
            EXPECT_LE(F->lblTitles[c]->x() + F->lblTitles[c]->width(), F->pnlOtlnTL->x() + 1) << c;
        }
        RcvKeys::Type(QStringLiteral("手形受取の件"));
        Enter();
        RcvKeys::Process();
        EXPECT_EQ(F->FView, 0) << FocusName();
        EXPECT_FALSE(F->pnlOtlnTL->isVisible());
        EXPECT_EQ(grid->Cells(F->ColMemo(), row), QStringLiteral("手形受取の件"));
        EXPECT_EQ(grid->Cells(F->ColGak(), row), QStringLiteral("5,000"));
        const int mainLast = bank ? 7 : 6;
        for (int c = 0; c < cols; ++c)
            EXPECT_EQ(grid->ColWidths(c) > 0, c <= mainLast) << "main view column " << c;
        EXPECT_EQ(grid->ColWidths(F->ColMemo()), 0);
        ASSERT_NE(F->lblGakSmT, nullptr);
        EXPECT_EQ(F->lblGakSmT->Caption(), QStringLiteral("合計"));
        EXPECT_TRUE(F->lblGakSmT->isVisibleTo(F));
        EXPECT_LE(F->lblGakSmT->geometry().right(), F->lblGakSm->x());
        EXPECT_EQ(F->lblGakSmT->y(), F->lblGakSm->y());
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// A valid new row is taken only when Enter leaves it: left by a mouse
// click on another row or by an arrow key it is dropped.
TEST_F(MoneySlipScreens, NewRowLeftOtherThanByEnterIsDropped)
{
    for (const bool byClick : {true, false}) {
        Open<TFMQBIPSLIP3A>(SMenu_1111Recv, {QStringLiteral("1")});
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TypeEnter(QStringLiteral("100"));
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << "the new row " << FocusName();
        TypeEnter(QStringLiteral("2"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        RcvKeys::Type(QStringLiteral("700"));
        if (byClick) {
            const TRect r = F->sgrIpSlip->CellRect(2, 0);
            QTest::mouseClick(F->sgrIpSlip, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        } else {
            RcvKeys::Key(Qt::Key_Up);
        }
        RcvKeys::Process();
        EXPECT_EQ(F->List_Slip->Count(), 1) << (byClick ? "click" : "arrow");
        EXPECT_EQ(F->lblGakSm->text(), QStringLiteral("100")) << (byClick ? "click" : "arrow");
        EXPECT_TRUE(F->sgrIpSlip->Cells(F->ColCode(), 1).trimmed().isEmpty()) << "the dropped row is drawn empty";
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// A stored bill whose receipt date is moved past its due date breaks a
// rule: Enter at the end of the row does not leave it, but draws it again
// as stored and puts the cursor back on its code.
TEST_F(MoneySlipScreens, InvalidRowLeftWithEnterReturnsToItsCode)
{
    M->Init_YMD = 20240410;
    Open<TFMQBIPSLIP3A>(SMenu_1121Recv, {QStringLiteral("1")});
    ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    TypeEnter(QStringLiteral("150000"));
    TypeEnter(QString()); // the bill number
    ASSERT_EQ(RcvKeys::Focus(), F->edtDrftY) << FocusName();
    TypeEnter(QStringLiteral("6"));
    TypeEnter(QStringLiteral("4"));
    TypeEnter(QStringLiteral("12"));
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    Enter();
    RcvKeys::Process();
    ASSERT_EQ(F->List_Slip->Count(), 1);
    ASSERT_EQ(RowRec(0).DRFT_YMD, 20240412);
    // Back to the stored row, and its date moved to the 14th.
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    ASSERT_EQ(F->CurrentRow(), 0);
    ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
    Enter();
    RcvKeys::Process();
    RcvKeys::Key(Qt::Key_F1);
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtTrdY) << FocusName();
    TypeEnter(QStringLiteral("6"));
    TypeEnter(QStringLiteral("4"));
    F->edtTrdD->selectAll();
    TypeEnter(QStringLiteral("14"));
    ASSERT_EQ(F->CurrRec.TRD_YMD, 20240414);
    // The due-date cell would refuse its date now; the memo is reached as
    // the mouse reaches it.
    F->GoCell(10, 0);
    RcvKeys::Process();
    ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
    Enter();
    RcvKeys::Process();
    EXPECT_EQ(F->CurrentRow(), 0) << "the row is not left";
    EXPECT_EQ(RcvKeys::Focus(), F->edtCstmCd) << FocusName();
    EXPECT_EQ(F->CurrRec.TRD_YMD, 20240410) << "the row as stored";
    EXPECT_EQ(RowRec(0).TRD_YMD, 20240410);
    EXPECT_EQ(F->sgrIpSlip->Cells(3, 0), QStringLiteral(" 6. 4.10"));
    EXPECT_TRUE(Boxes.empty()) << Texts().join('|').toStdString();
}

// The guide line of the date and amount cells names what the row is: on
// the other-kind screens a row of a bill kind asks for the bill's amount
// and the day it was taken or issued, a row of an electronic-claim kind
// for the claim's amount, any other row for the receipt or payment; on
// the fixed screens the screen's kind decides, on both sides.
TEST_F(MoneySlipScreens, DateAndAmountHintsFollowTheRowsKind)
{
    // A bill (3) and an electronic-claim (10) kind among the selectable
    // ones of each side, third and fourth in the kind list.
    const struct {
        int Seq, Sel, Knd, No, Type;
        const char* WTax;
        const char* Name;
    } trades[] = {{46, 4, 3, 3, 410, "1", "受手"}, {47, 4, 10, 4, 424, "1", "電受"},
                  {86, 8, 3, 3, 810, "5", "支手"}, {87, 8, 10, 4, 811, "5", "電振"}};
    for (const auto& t : trades)
        Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"KND_SEL_TRADE", t.Sel}, {"KND_TRADE", t.Knd},
                            {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Type}, {"WTAX", t.WTax},
                            {"TRADE_SNM", QString::fromUtf8(t.Name)}, {"DSP_ORDER", t.No}});
    M->CloseDataSets();
    struct Case {
        TSlip_Menu Menu;
        const char* Kind; // the digit chosen in the kind cell; none on a fixed screen
        const char* Amount;
        const char* Date;
    };
    const Case cases[] = {
        {SMenu_Recv, "1", "入金額", "入金日"},      {SMenu_Recv, "3", "手形金額", "受入日"},
        {SMenu_Recv, "4", "受入額", "受入日"},      {SMenu_Pay, "1", "支払額", "支払日"},
        {SMenu_Pay, "3", "手形金額", "振出日"},     {SMenu_Pay, "4", "振出額", "振出日"},
        {SMenu_1121Recv, nullptr, "手形金額", "受入日"}, {SMenu_2144Pay, nullptr, "振出額", "振出日"},
        {SMenu_1111Pay, nullptr, "支払額", "支払日"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Menu << " " << (c.Kind ? c.Kind : "-"));
        const bool receipt = c.Menu == SMenu_Recv || c.Menu == SMenu_1121Recv;
        if (receipt)
            Open<TFMQBIPSLIP3A>(c.Menu, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(c.Menu, {QStringLiteral("1")});
        if (c.Kind) {
            ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
            RcvKeys::Type(QString::fromLatin1(c.Kind));
            Enter();
            RcvKeys::Process();
        }
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        EXPECT_EQ(F->GuideMessage(), QString::fromUtf8(c.Amount) + QStringLiteral("を入力してください。"));
        // Back to the date: past the kind cell when the row has one.
        for (int i = 0; i < 2 && !F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus()); ++i) {
            RcvKeys::Key(Qt::Key_F1);
            RcvKeys::Process();
        }
        ASSERT_TRUE(F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus())) << FocusName();
        EXPECT_EQ(F->GuideMessage(), QString::fromUtf8(c.Date) + QStringLiteral("を入力してください。"));
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// The kind cell of the other receipts and payments: the guide line asks to
// choose the kind, also when the cursor comes back from the date; F1 leaves
// the cell with the kind chosen, which the row shows, keeps and stores.
TEST_F(MoneySlipScreens, TheKindCellGuidesAndKeepsItsChoiceOnF1)
{
    const struct Case {
        const char* Name;
        TSlip_Menu Menu;
        const char* Date;
    } cases[] = {{"other receipts", SMenu_Recv, "入金日"}, {"other payments", SMenu_Pay, "支払日"}};
    const QString guide = QStringLiteral("取引区分を選択してください。");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Menu == SMenu_Recv)
            Open<TFMQBIPSLIP3A>(c.Menu, {QStringLiteral("1")});
        else
            Open<TFMQBIPSLIP4A>(c.Menu, {QStringLiteral("1")});
        if (HasFatalFailure())
            return;
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        EXPECT_EQ(F->GuideMessage(), guide) << "at the start cursor";
        const int before = F->CurrRec.TRD_NO;
        RcvKeys::Key(Qt::Key_F1);
        RcvKeys::Process();
        ASSERT_TRUE(F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus())) << FocusName();
        EXPECT_EQ(F->GuideMessage(), QString::fromUtf8(c.Date) + QStringLiteral("を入力してください。"));
        for (int i = 0; i < 3 && F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus()); ++i)
            TypeEnter(QString());
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        EXPECT_EQ(F->GuideMessage(), guide) << "back from the date";

        // "2" chooses the offset kind; F1 goes back to the date with it.
        RcvKeys::Type(QStringLiteral("2"));
        RcvKeys::Process();
        RcvKeys::Key(Qt::Key_F1);
        RcvKeys::Process();
        ASSERT_TRUE(F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus())) << FocusName();
        ASSERT_NE(F->CurrRec.TRD_NO, before);
        EXPECT_EQ(F->CurrRec.TRD_NO, F->TradeNoList.value(1) + 4);
        EXPECT_EQ(F->CurrRec.WK_KND_TRD, 9);
        EXPECT_EQ(F->sgrIpSlip->Cells(F->ColKind(), 0), QStringLiteral(" 相殺"));
        for (int i = 0; i < 3 && F->pnlTrdYMD->isAncestorOf(RcvKeys::Focus()); ++i)
            TypeEnter(QString());
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        EXPECT_EQ(F->cbxTrdNo->ItemIndex(), 1) << "the cell comes back with the kind kept";
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        RcvKeys::Key(Qt::Key_Down);
        RcvKeys::Process();
        EXPECT_EQ(RowRec(0).TRD_NO, F->TradeNoList.value(1) + 4) << "the row is stored with it";
        EXPECT_EQ(RowRec(0).WK_KND_TRD, 9);
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// The header of the kind screens is drawn in the side's colour with white
// text, the slip label included; the bank screens keep a plain header.
TEST_F(MoneySlipScreens, TheKindScreensDrawTheirHeaderInTheSidesColour)
{
    const struct Case {
        const char* Name;
        TSlip_Menu Menu;
        bool Receipt;
        bool Bank;
        QColor Colour;
    } cases[] = {{"cash receipts", SMenu_1111Recv, true, false, QColor(9, 89, 48)},
                 {"other receipts", SMenu_Recv, true, false, QColor(9, 89, 48)},
                 {"bill payments", SMenu_2111Pay, false, false, QColor(102, 87, 10)},
                 {"other payments", SMenu_Pay, false, false, QColor(102, 87, 10)},
                 {"bank receipts", SMenu_1112Recv, true, true, QColor(9, 89, 48)},
                 {"bank payments", SMenu_1112Pay, false, true, QColor(102, 87, 10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Receipt)
            c.Bank ? Open<TFMQBIPSLIP3B>(c.Menu, {QStringLiteral("1")}, 1) : Open<TFMQBIPSLIP3A>(c.Menu, {QStringLiteral("1")});
        else
            c.Bank ? Open<TFMQBIPSLIP4B>(c.Menu, {QStringLiteral("1")}, 1) : Open<TFMQBIPSLIP4A>(c.Menu, {QStringLiteral("1")});
        if (HasFatalFailure())
            return;
        F->lblSlip->ensurePolished();
        EXPECT_EQ(F->lblSlip->palette().color(QPalette::Window), c.Colour);
        EXPECT_EQ(F->lblSlip->palette().color(QPalette::WindowText), QColor(Qt::white));
        const bool coloured = F->pnlIpHead->autoFillBackground()
                              && F->pnlIpHead->palette().color(QPalette::Window) == c.Colour;
        EXPECT_EQ(coloured, !c.Bank) << "the header panel";
        QStringList captions;
        for (QLabel* l : F->pnlIpHead->findChildren<QLabel*>()) {
            if (l == F->lblSlip)
                continue;
            l->ensurePolished();
            captions << l->text();
            if (!c.Bank) {
                EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white)) << l->text().toStdString();
            }
        }
        EXPECT_TRUE(captions.contains(c.Receipt ? QStringLiteral("入金区分") : QStringLiteral("支払区分")));
        EXPECT_TRUE(captions.contains(QStringLiteral("勘定科目")));
        F->IsCloseDialog = false;
        delete F.data();
    }
}

// On the bank screens the row number, the name, the rate and the cleared
// amount cannot be selected: a click there leaves the cursor and the new
// row being typed as they are, while a click on a cell that takes input
// still goes there.
TEST_F(MoneySlipScreens, BankListClickOnAShownOnlyColumnIsRefused)
{
    const struct {
        int Col, Row;
        bool Refused;
    } cases[] = {{0, 0, true}, {2, 0, true}, {6, 0, true}, {7, 0, true}, {2, 1, true},
                 {3, 0, false}, {5, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.Col << " row " << c.Row);
        Open<TFMQBIPSLIP3B>(SMenu_1112Recv, {QStringLiteral("1")}, 1);
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        TypeEnter(QStringLiteral("100"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtFuriGak) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtOtln) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << "the new row " << FocusName();
        TypeEnter(QStringLiteral("2"));
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
        RcvKeys::Type(QStringLiteral("700"));
        const TRect r = F->sgrIpSlip->CellRect(c.Col, c.Row);
        ASSERT_GT(r.Right - r.Left, 0) << "the cell is shown";
        QTest::mouseClick(F->sgrIpSlip, Qt::LeftButton, {},
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + F->sgrIpSlip->ClientOrigin());
        RcvKeys::Process();
        if (c.Refused) {
            EXPECT_EQ(F->sgrIpSlip->Row(), 1);
            EXPECT_EQ(F->sgrIpSlip->Col(), F->ColGak());
            EXPECT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
            EXPECT_EQ(F->edtGak->Text(), QStringLiteral("700"));
            EXPECT_EQ(F->CurrRec.CSTM_CD, 2) << "the typed row stays";
        } else {
            EXPECT_EQ(F->sgrIpSlip->Row(), c.Row);
            EXPECT_EQ(F->sgrIpSlip->Col(), c.Col);
        }
        EXPECT_EQ(F->List_Slip->Count(), 1);
        F->IsCloseDialog = false;
        delete F.data();
    }
}
