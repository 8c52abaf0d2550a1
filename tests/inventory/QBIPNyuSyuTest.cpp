// The stock slip inputs driven by keys: a receipt typed in and stored
// (postings read back), the stock warnings of issues, corrections and
// transfers, the checks before storing, the kind change, line moves and
// set goods.
#include "NyuSyuFixture.h"

#include <QMenu>

#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "masters/QBSLTANT.h"
#include "platform/vcl/Keys.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBWNOTLN.h"

#include <QTimer>
#include <functional>

namespace {

std::string FocusName(TFMQBIPNyuSyuBase* f)
{
    QWidget* w = QApplication::focusWidget();
    const std::pair<QWidget*, const char*> known[] = {
        {f->cmbDenpyoKubun, "cmbDenpyoKubun"}, {f->edtCstmCD, "edtCstmCD"}, {f->edtFriSokoCD, "edtFriSokoCD"},
        {f->edtUkeSokoCD, "edtUkeSokoCD"},     {f->edtTantoCD, "edtTantoCD"}, {f->edtClssCD, "edtClssCD"},
        {f->edtSlipNo, "edtSlipNo"},           {f->ipdYMD, "ipdYMD"},       {f->edtGoodsCD, "edtGoodsCD"},
        {f->edtSuu, "edtSuu"},                 {f->edtTekiyo, "edtTekiyo"}, {f->sgrMeisai, "sgrMeisai"},
        {f->edtNo, "edtNo"},                   {f->edtOTLN, "edtOTLN"}};
    for (QWidget* p = w; p; p = p->parentWidget())
        for (const auto& k : known)
            if (k.first && k.first == p)
                return k.second;
    return w ? w->metaObject()->className() : "none";
}

// The key a window opened from a field answered its caller with; none while
// it is still open.
template <class W>
int AnswerKey(W* w)
{
    return w->RetKey;
}
int AnswerKey(TFMQBIPSuryo* d)
{
    return d->FRetKey;
}

} // namespace

class NyuSyuKeys : public NyuSyuDb {
protected:
    // Presses F2 on the field holding the focus and, once the window of kind
    // W it opens is active, lets User answer it. A window of another kind, or
    // one User left without an answer (a failure), is closed so that the
    // test goes on. Gives whether a window of kind W came.
    template <class W>
    static bool AnswerModal(const std::function<void(W*)>& User)
    {
        bool seen = false;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i)
                QTest::qWait(5);
            QWidget* w = QApplication::activeModalWidget();
            auto* window = dynamic_cast<W*>(w);
            seen = window != nullptr;
            if (!seen) {
                if (w)
                    w->close();
                return;
            }
            WaitForWindowActive(window);
            InvKeys::Process();
            User(window);
            if (AnswerKey(window) == 0) {
                ADD_FAILURE() << "the window stayed open";
                window->close();
            }
        });
        InvKeys::Key(Qt::Key_F2);
        InvKeys::Process();
        return seen;
    }
    // Gives the slip window its activation back, which the platform gives
    // only when it likes once a window over it closed, and waits a little
    // for Settled (when given).
    static void BackOnTheSlip(QWidget* f, const std::function<bool()>& Settled = {})
    {
        ActivateShownWindow(f);
        for (int i = 0; i < 50 && Settled && !Settled(); ++i)
            QTest::qWait(10);
        InvKeys::Process();
    }
    // The receipt screen with lines of the given goods and quantities typed
    // in, the cursor on the new row below them.
    TFMQBIPNYUKO* ReceiptWithLines(const std::vector<std::pair<QString, QString>>& Lines)
    {
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        Enter();
        TypeEnter(QString::number(kSire));
        EnterToLines(f);
        for (const auto& [goods, qty] : Lines)
            TypeLine(f, goods, qty);
        return f;
    }
};

TEST_F(NyuSyuKeys, AReceiptTypedInIsStoredAndPostedToItsWarehouse)
{
    Stock(10, 0, 0);
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("仕入先からの入庫・取引の入力"));
    ASSERT_EQ(InvKeys::Focus(), f->cmbDenpyoKubun) << FocusName(f);
    Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtCstmCD) << FocusName(f);
    // 999999 and an unknown supplier are refused without a message.
    TypeEnter(QStringLiteral("999999"));
    EXPECT_EQ(InvKeys::Focus(), f->edtCstmCD) << FocusName(f);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, 0);
    f->edtCstmCD->selectAll();
    TypeEnter(QStringLiteral("2"));
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kSire);
    EXPECT_EQ(f->lblCstmNM->Caption(), QStringLiteral("仕入先B"));
    EnterToLines(f);
    ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("5"));
    EXPECT_EQ(SokoWindowCalls, 1) << "the quantity does not add up over the warehouses: the window opens";
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    EXPECT_EQ(f->sgrMeisai->Row(), 1);
    StoreByF4(f);
    EXPECT_EQ(AfterSlipCalls, 1) << BoxTexts().join('\n').toStdString();
    EXPECT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO WHERE KND_DENPYO_INP = 13 AND CSTM_CD = 2")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(TRD_SU) FROM QB_NSMEISAI")), 50000);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_NSSOKO WHERE UKE_SOKO_CD = 1 AND TRD_SU = 50000")), 1);
    EXPECT_EQ(StockOf(1), 15) << "the receipt adds to the receiving warehouse";
    EXPECT_EQ(StockOf(1, 202404), 15);
    // The next slip keeps supplier and date and has no lines.
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kSire);
    EXPECT_EQ(f->Slip_Rec.TRD_YMD, 20240415);
    EXPECT_EQ(f->MList->Count(), 0);
    // ... on its first row, where the stock line stands too.
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    EXPECT_EQ(f->lblStockRow->Caption(), QStringLiteral(" 1行目"));
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// The line menu names the keys of its insert and delete items.
TEST_F(NyuSyuKeys, TheLineMenuShowsTheInsertAndDeleteKeys)
{
    Stock(10, 0, 0);
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QStringLiteral("2"));
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("5"));
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD);
    QStringList keys;
    bool shown = false;
    PollUntil(f, [&] {
        auto* m = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return false;
        shown = true;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                keys << a->text() + QLatin1Char('=') + a->shortcut().toString();
        m->close();
        return true;
    });
    InvKeys::Key(Qt::Key_F5);
    InvKeys::Process();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(keys.contains(QStringLiteral("行挿入(&I)=Ctrl+Ins"))) << keys.join('|').toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("行削除(&D)=Ctrl+Del"))) << keys.join('|').toStdString();
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

TEST_F(NyuSyuKeys, IssueWarningsFollowTheLowerLevelAndCorrectionsCountTheDifference)
{
    struct Case {
        int Stock, Lower, Qty, Kind;
    };
    for (const Case c : {Case{30, 28, 4, 3}, Case{20, 25, 3, 2}, Case{5, 0, 10, 1}, Case{30, 28, 1, 0}}) {
        Warnings.clear();
        Stock(c.Stock, c.Lower, 0);
        auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
        QPointer<TFMQBIPSYUKO> guard(f);
        f->cmbDenpyoKubun->setFocus();
        Enter();
        TypeEnter(QString::number(kToku));
        EnterToLines(f);
        TypeLine(f, QStringLiteral("G7"), QString::number(c.Qty));
        if (c.Kind == 0) {
            EXPECT_TRUE(Warnings.empty()) << c.Qty;
        } else {
            ASSERT_EQ(Warnings.size(), 1u) << c.Stock << "/" << c.Qty;
            EXPECT_EQ(Warnings[0].Msg, c.Kind) << c.Stock << "/" << c.Qty;
            EXPECT_EQ(Warnings[0].Kbn, 1) << "the issue side";
        }
        f->IsCloseSlip = true; // no question on closing
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

TEST_F(NyuSyuKeys, AnUnchangedQuantityReenteredInACorrectionRaisesNoWarning)
{
    Stock(30, 28, 0);
    auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> guard(f);
    f->cmbDenpyoKubun->setFocus();
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("1"));
    StoreByF4(f);
    ASSERT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    EXPECT_EQ(StockOf(1), 29);
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_NSDENPYO")).toString();
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();

    // Stock is now 29 with the lower level 28: re-entering the 1 changes
    // nothing, while 2 counts only the difference (29 - 2 + 1 = 28: none),
    // and 3 goes below (27 < 28, stock above: kind 3).
    Stock(29, 28, 0);
    M->Initialize();
    M->Menu = SMenu_Syuko;
    M->Mode = SMode_Disp;
    M->Denpyo_ID = id;
    auto* d = new TFMQBIPSYUKO(nullptr);
    QPointer<TFMQBIPSYUKO> dguard(d);
    d->ExecuteCR(M, 0, 2, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(d));
    InvKeys::Process();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("得意先への出庫伝票の問合せ"));
    ASSERT_TRUE(d->FunctionButton(5)->isEnabled()) << "correction offered";
    InvKeys::Key(Qt::Key_F5);
    InvKeys::Process();
    InvKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("得意先への出庫・取引の訂正"));
    Warnings.clear();
    d->GoToGrid();
    InvKeys::Process();
    InvKeys::Process();
    d->edtSuu->setFocus();
    InvKeys::Process();
    d->edtSuu->selectAll();
    TypeEnter(QStringLiteral("1"));
    EXPECT_TRUE(Warnings.empty()) << "unchanged";
    d->edtSuu->setFocus();
    InvKeys::Process();
    d->edtSuu->selectAll();
    TypeEnter(QStringLiteral("3"));
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].Msg, 3);
    // F7 goes back to the stored slip.
    InvKeys::Key(Qt::Key_F7);
    InvKeys::Process();
    EXPECT_EQ(M->Mode, SMode_Disp);
    d->Close();
    InvKeys::Process();
    delete dguard.data();
}

// The stock row of the footer (its caption, the row and the figure) is not
// shown in display mode; the correction shows it again and opens the slip
// memo to changes.
TEST_F(NyuSyuKeys, TheFootersStockRowIsHiddenInDisplayMode)
{
    Stock(30, 0, 0);
    auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> guard(f);
    EXPECT_TRUE(f->lblStockTitle->isVisible());
    EXPECT_EQ(f->lblStockTitle->Caption(), QStringLiteral("在庫数量"));
    f->cmbDenpyoKubun->setFocus();
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("1"));
    StoreByF4(f);
    ASSERT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_NSDENPYO")).toString();
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();

    M->Initialize();
    M->Menu = SMenu_Syuko;
    M->Mode = SMode_Disp;
    M->Denpyo_ID = id;
    auto* d = new TFMQBIPSYUKO(nullptr);
    QPointer<TFMQBIPSYUKO> dguard(d);
    d->ExecuteCR(M, 0, 2, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(d));
    InvKeys::Process();
    for (TLabel* l : {d->lblStockTitle, d->lblStockRow, d->lblStockSu})
        EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_TRUE(d->edtOTLN->isVisible()) << "the slip memo stays";
    // F10 is not offered on a shown slip and does not close it.
    InvKeys::Key(Qt::Key_F10);
    InvKeys::Process();
    ASSERT_TRUE(dguard);
    EXPECT_TRUE(d->isVisible());
    InvKeys::Key(Qt::Key_F5);
    InvKeys::Process();
    InvKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    for (TLabel* l : {d->lblStockTitle, d->lblStockRow, d->lblStockSu})
        EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    // The slip memo, read-only while shown, can be corrected, also after
    // F7 and F5 again.
    EXPECT_TRUE(d->edtOTLN->isEnabled());
    InvKeys::Key(Qt::Key_F7);
    InvKeys::Process();
    EXPECT_FALSE(d->edtOTLN->isEnabled());
    InvKeys::Key(Qt::Key_F5);
    InvKeys::Process();
    InvKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    EXPECT_TRUE(d->edtOTLN->isEnabled());
    InvKeys::Key(Qt::Key_F7);
    InvKeys::Process();
    d->Close();
    InvKeys::Process();
    delete dguard.data();
}

// The goods code takes as many characters as the company's goods codes
// have: 16, or 9 where the company uses nine-digit codes.
TEST_F(NyuSyuKeys, TheGoodsCodeTakesTheCompanysCodeWidth)
{
    for (const int keta : {16, 9}) {
        SCOPED_TRACE(keta);
        Ctrl("GOODS_CD_KETA", keta);
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        f->edtGoodsCD->setFocus();
        InvKeys::Process();
        InvKeys::Type(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
        EXPECT_EQ(f->edtGoodsCD->text(), QStringLiteral("ABCDEFGHIJKLMNOPQ").left(keta));
        f->edtGoodsCD->clear();
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

// A transfer is shown with the warehouse names it was stored with, even
// after a warehouse was renamed (only a warehouse field that is left reads
// the master again).
TEST_F(NyuSyuKeys, AShownTransferKeepsTheWarehouseNamesItWasStoredWith)
{
    Stock(50, 0, 0);
    auto* f = Open<TFMQBIPFurikae>(SMenu_Furi);
    QPointer<TFMQBIPFurikae> guard(f);
    ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
    TypeEnter(QStringLiteral("1"));
    TypeEnter(QStringLiteral("5"));
    InvKeys::Process();
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("10"));
    StoreByF4(f);
    ASSERT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_NSDENPYO")).toString();
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();

    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOMSTR SET SOKO_NM = SOKO_NM || '改' WHERE SOKO_CD IN (1, 5)"));
    M->Initialize();
    M->Menu = SMenu_Furi;
    M->Mode = SMode_Disp;
    M->Denpyo_ID = id;
    auto* d = new TFMQBIPFurikae(nullptr);
    QPointer<TFMQBIPFurikae> dguard(d);
    d->ExecuteCR(M, 0, 2, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(d));
    InvKeys::Process();
    EXPECT_EQ(d->lblFriSokoNM->Caption(), QStringLiteral("倉庫1"));
    EXPECT_EQ(d->lblUkeSokoNM->Caption(), QStringLiteral("倉庫5"));
    EXPECT_EQ(FixedToStr(d->Slip_Rec.UKE_SOKO_NM), QStringLiteral("倉庫5"));
    d->Close();
    InvKeys::Process();
    delete dguard.data();
}

TEST_F(NyuSyuKeys, ATransferBetweenOwnWarehousesNeverWarnsAndPostsBothSides)
{
    Stock(3, 10, 0);
    auto* f = Open<TFMQBIPFurikae>(SMenu_Furi);
    QPointer<TFMQBIPFurikae> guard(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("倉庫間振替"));
    ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
    TypeEnter(QStringLiteral("1"));
    EXPECT_EQ(f->Slip_Rec.FRI_SOKO_CD, 1) << FocusName(f);
    TypeEnter(QStringLiteral("2"));
    InvKeys::Process();
    EXPECT_EQ(f->Slip_Rec.UKE_SOKO_CD, 2) << FocusName(f);
    EXPECT_EQ(f->Slip_Rec.KND_DENPYO_INP, 17);
    EnterToLines(f);
    ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("5"));
    EXPECT_TRUE(Warnings.empty()) << "own to own moves no own stock";
    EXPECT_EQ(SokoWindowCalls, 0) << "kind 17 builds its warehouse line itself";
    StoreByF4(f);
    ASSERT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    EXPECT_EQ(StockOf(1), -2);
    EXPECT_EQ(StockOf(2), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_NSSOKO WHERE FRI_SOKO_CD = 1 AND UKE_SOKO_CD = 2")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT JISOKO_SYU_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = 7 AND SOKO_CD = 1 AND PROC_YM = 202404")),
              50000);
    // After storing the warehouses start empty.
    EXPECT_EQ(f->Slip_Rec.FRI_SOKO_CD, 0);

    // From own stock to a customer's warehouse it warns as an issue would.
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
    Warnings.clear();
    f = Open<TFMQBIPFurikae>(SMenu_Furi);
    guard = f;
    ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
    TypeEnter(QStringLiteral("1"));
    TypeEnter(QStringLiteral("5"));
    InvKeys::Process();
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("1"));
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].Msg, 2) << "own stock 3 - 1 under the lower level 10, already under it";
    EXPECT_EQ(Warnings[0].Kbn, 3);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// The stock warning counts only what the line's warehouse lines move on
// own warehouses: a line split onto a customer's or a supplier's held
// warehouse moves no own stock, and a transfer between own warehouses
// (a head warehouse on one side, the line's warehouses on the other)
// never warns.
TEST_F(NyuSyuKeys, TheStockWarningCountsTheLinesOwnWarehouses)
{
    enum Screen { Issue, Receipt, Transfer };
    struct Case {
        const char* Name;
        Screen On;
        int Fri, Uke; // the transfer's head warehouses
        int Soko, Kind; // the warehouse the window gives the line, its kind
        int Have, Upper, Qty;
        int Warn; // 0 none
    };
    const Case cases[] = {
        {"issue from a customer's held stock", Issue, 0, 0, 5, 2, 5, 0, 10, 0},
        {"issue from own stock", Issue, 0, 0, 1, 1, 5, 0, 10, 1},
        {"receipt into a supplier's held stock", Receipt, 0, 0, 6, 3, 95, 100, 10, 0},
        {"receipt into own stock", Receipt, 0, 0, 1, 1, 95, 100, 10, 5},
        {"transfer from own warehouses into an own head", Transfer, 0, 2, 1, 1, 95, 100, 10, 0},
        {"transfer from an own head into own warehouses", Transfer, 1, 0, 2, 1, 5, 0, 10, 0},
        {"transfer from an own head to a customer's", Transfer, 1, 0, 5, 2, 5, 0, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Warnings.clear();
        SokoWindowCalls = 0;
        SokoCD = c.Soko;
        SokoKind = c.Kind;
        Stock(c.Have, 0, c.Upper);
        TFMQBIPNyuSyuBase* f = nullptr;
        if (c.On == Transfer) {
            f = Open<TFMQBIPFurikae>(SMenu_Furi);
            ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
            TypeEnter(c.Fri ? QString::number(c.Fri) : QString());
            TypeEnter(c.Uke ? QString::number(c.Uke) : QString());
            InvKeys::Process();
            ASSERT_EQ(f->Slip_Rec.KND_DENPYO_INP, c.Fri ? 16 : 15) << FocusName(f);
        } else {
            if (c.On == Issue)
                f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
            else
                f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
            f->cmbDenpyoKubun->setFocus();
            Enter();
            TypeEnter(QString::number(c.On == Issue ? kToku : kSire));
        }
        QPointer<TFMQBIPNyuSyuBase> guard(f);
        EnterToLines(f);
        TypeLine(f, QStringLiteral("G7"), QString::number(c.Qty));
        EXPECT_EQ(SokoWindowCalls, 1);
        ASSERT_EQ(f->MList->Count(), 1);
        const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
        ASSERT_TRUE(L.Soko_List && L.Soko_List->Count() == 1);
        const auto* s = static_cast<const TSokoMeisai_Rec*>(L.Soko_List->ItemPtr(0));
        EXPECT_EQ(s->FRI_SOKO_CD == c.Soko || s->UKE_SOKO_CD == c.Soko, true);
        if (c.Warn == 0) {
            EXPECT_TRUE(Warnings.empty()) << Warnings.front().Msg;
        } else {
            ASSERT_EQ(Warnings.size(), 1u);
            EXPECT_EQ(Warnings[0].Msg, c.Warn);
        }
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

// The quantity breakdown's answer goes into the field and the focus stays
// there: the quantity is taken only when the user leaves it.
TEST_F(NyuSyuKeys, TheQuantityBreakdownFillsTheFieldAndStaysOnIt)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IRI_SU = 120000 WHERE GOODS_SEQ = :G"), {kGoods});
    auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> guard(f);
    f->cmbDenpyoKubun->setFocus();
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(f);
    int opened = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("qbTestCounted").toBool())
            return;
        if (auto* d = dynamic_cast<TFMQBIPSuryo*>(w)) {
            w->setProperty("qbTestCounted", true);
            ++opened;
            d->edtSuryo->SetAsString(QStringLiteral("24"));
            d->FRetKey = 13;
            d->Close();
        }
    });
    watch.start();
    // A goods sold by the case opens the breakdown on reaching the quantity.
    TypeEnter(QStringLiteral("G7"));
    for (int i = 0; i < 50 && opened == 0; ++i) {
        InvKeys::Process();
        QTest::qWait(20);
    }
    InvKeys::Process();
    watch.stop();
    ASSERT_EQ(opened, 1);
    // The screen is active again once the breakdown closed.
    ActivateShownWindow(f);
    EXPECT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsCurrency(), Currency(24));
    EXPECT_EQ(SokoWindowCalls, 0) << "the quantity was not left";
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency());
    // Enter takes it.
    Enter();
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(24));
    EXPECT_EQ(SokoWindowCalls, 1);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// F3 opens the warehouse window on a copy of the line with the quantity
// typed; the line keeps its quantity until the field is left.
TEST_F(NyuSyuKeys, TheWarehouseWindowOfF3WorksOnACopyOfTheLine)
{
    auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> guard(f);
    f->cmbDenpyoKubun->setFocus();
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(f);
    TypeEnter(QStringLiteral("G7"));
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->selectAll();
    TypeEnter(QStringLiteral("5"));
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(5));
    f->edtSuu->setFocus();
    InvKeys::Process();
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->selectAll();
    InvKeys::Type(QStringLiteral("8"));
    InvKeys::Process();
    Currency given;
    QBInventoryHooks().SuryoBySoko = [&given](TComponent*, TkndSuryo, int, TMeisai_Rec& Line, TObj_List* List, bool) {
        given = Line.TRD_SU;
        List->Clear();
        TSokoMeisai_Rec s{};
        s.FRI_SOKO_CD = 2;
        s.KND_SOKO_FRI = 1;
        s.TRD_SU = Line.TRD_SU;
        List->Add(&s);
        return 13;
    };
    f->SetFunctionKeys();
    ASSERT_TRUE(f->FunctionButton(3)->isEnabled());
    InvKeys::Key(Qt::Key_F3);
    InvKeys::Process();
    EXPECT_EQ(given, Currency(8));
    EXPECT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    EXPECT_EQ(f->CurrRec.TRD_SU, Currency(5));
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(5));
    // Leaving the field takes the quantity with the warehouse lines.
    Enter();
    const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(L.TRD_SU, Currency(8));
    ASSERT_TRUE(L.Soko_List && L.Soko_List->Count() == 1);
    EXPECT_EQ(static_cast<const TSokoMeisai_Rec*>(L.Soko_List->ItemPtr(0))->FRI_SOKO_CD, 2);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// The goods list a new transfer opens at once shows over a window that
// names the transfer and its date, never the base form's caption.
TEST_F(NyuSyuKeys, TheTransfersGoodsListOpensOverItsOwnCaptionAndDate)
{
    QString title;
    int ymd = -1;
    QBInventoryHooks().SelectGoodsList = [&](TComponent* Owner, const QString&, int, QStringList&) {
        if (auto* s = dynamic_cast<TFMQBIPNyuSyuBase*>(Owner)) {
            title = s->windowTitle();
            ymd = s->ipdYMD->Date()->SeirekiINT();
        }
        return 0;
    };
    auto* f = Open<TFMQBIPFurikae>(SMenu_Furi);
    QPointer<TFMQBIPFurikae> guard(f);
    EXPECT_EQ(title, QStringLiteral("倉庫間振替"));
    EXPECT_EQ(ymd, 20240415);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// A correction that turns a transfer out of own stock into one between own
// warehouses gives the stock back: the stored slip's own issue counts, by
// the stored slip's warehouses, even though the new line moves no own stock.
TEST_F(NyuSyuKeys, ACorrectedTransferCountsTheOwnStockTheStoredSlipMoved)
{
    Stock(50, 0, 0);
    auto* f = Open<TFMQBIPFurikae>(SMenu_Furi);
    QPointer<TFMQBIPFurikae> guard(f);
    ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
    TypeEnter(QStringLiteral("1"));
    TypeEnter(QStringLiteral("5"));
    InvKeys::Process();
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("10"));
    StoreByF4(f);
    ASSERT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_NSDENPYO")).toString();
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();

    // Own stock 40 after the issue to the customer's warehouse, upper level 45.
    Stock(40, 0, 45);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 0 WHERE SOKO_CD <> 1"));
    M->Initialize();
    M->Menu = SMenu_Furi;
    M->Mode = SMode_Disp;
    M->Denpyo_ID = id;
    auto* d = new TFMQBIPFurikae(nullptr);
    QPointer<TFMQBIPFurikae> dguard(d);
    d->ExecuteCR(M, 0, 2, {}, {}, {});
    ASSERT_TRUE(WaitForWindowActive(d));
    InvKeys::Process();
    InvKeys::Key(Qt::Key_F5);
    InvKeys::Process();
    InvKeys::Process();
    ASSERT_EQ(M->Mode, SMode_Edit);
    d->edtUkeSokoCD->setFocus();
    InvKeys::Process();
    d->edtUkeSokoCD->selectAll();
    TypeEnter(QStringLiteral("2"));
    InvKeys::Process();
    ASSERT_EQ(d->Slip_Rec.UKE_SOKO_CD, 2) << FocusName(d);
    EXPECT_EQ(d->Slip_Rec.KND_DENPYO_INP, 17);
    Warnings.clear();
    d->GoToGrid();
    InvKeys::Process();
    InvKeys::Process();
    d->edtSuu->setFocus();
    InvKeys::Process();
    d->edtSuu->selectAll();
    TypeEnter(QStringLiteral("8"));
    // 40 - (8 - 8) + (10 - 0) = 50 over the upper level 45, which the stock
    // itself is not: kind 5.
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].Msg, 5);
    EXPECT_EQ(Warnings[0].Kbn, 3);
    d->Close();
    InvKeys::Process();
    delete dguard.data();
}

TEST_F(NyuSyuKeys, TheChecksBeforeStoringNameTheFirstFault)
{
    // A date one day after the working date: refused on leaving the field
    // and again when storing.
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("1"));
    TLK_EXEINFO.WorkYmd = 20240414;
    Boxes.clear();
    StoreByF4(f);
    EXPECT_EQ(AfterSlipCalls, 0);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("本日の日付を超えています。"));
    EXPECT_TRUE(f->ipdYMD->isAncestorOf(InvKeys::Focus()) || InvKeys::Focus() == f->ipdYMD) << FocusName(f);
    TLK_EXEINFO.WorkYmd = 20240415;

    // A receipt into a customer's warehouse: error 230 on the line.
    MeisaiList_Clear(f->MList);
    f->GoToGrid();
    InvKeys::Process();
    InvKeys::Process();
    SokoCD = 5;
    SokoKind = 2;
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("2"));
    Boxes.clear();
    StoreByF4(f);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().ErrorCode, 230) << BoxTexts().join('\n').toStdString();
    EXPECT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO")), 0);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();

    // An issue out of a suppliers' warehouse: 265.
    auto* s = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> sguard(s);
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(s);
    SokoCD = 6;
    SokoKind = 3;
    TypeLine(s, QStringLiteral("G7"), QStringLiteral("2"));
    Boxes.clear();
    StoreByF4(s);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().ErrorCode, 265) << BoxTexts().join('\n').toStdString();
    s->IsCloseSlip = true;
    s->Close();
    InvKeys::Process();
    delete sguard.data();
}

TEST_F(NyuSyuKeys, TheDateFieldRefusesTheDayAfterTheWorkingDate)
{
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    for (int i = 0; i < 6 && InvKeys::Focus() != f->ipdYMD->DayEdit(); ++i)
        Enter();
    ASSERT_EQ(InvKeys::Focus(), f->ipdYMD->DayEdit()) << FocusName(f);
    f->ipdYMD->DayEdit()->selectAll();
    Boxes.clear();
    TypeEnter(QStringLiteral("16"));
    InvKeys::Process();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("本日の日付を超えています。"));
    EXPECT_EQ(f->Slip_Rec.TRD_YMD, 20240415) << "the date on entry comes back";
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

TEST_F(NyuSyuKeys, EnterWalksTheDatesPartsFromTheEraOnToTheLines)
{
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    for (int i = 0; i < 6 && !f->ipdYMD->isAncestorOf(InvKeys::Focus()); ++i)
        Enter();
    ASSERT_TRUE(f->ipdYMD->isAncestorOf(InvKeys::Focus())) << FocusName(f);
    // Back on the era (F1 or a click): Enter goes on to the year, not past it.
    f->ipdYMD->NengoCombo()->setFocus();
    InvKeys::Process();
    ASSERT_EQ(InvKeys::Focus(), f->ipdYMD->NengoCombo());
    Enter();
    EXPECT_EQ(InvKeys::Focus(), f->ipdYMD->YearEdit()) << FocusName(f);
    Enter();
    EXPECT_EQ(InvKeys::Focus(), f->ipdYMD->MonthEdit()) << FocusName(f);
    Enter();
    EXPECT_EQ(InvKeys::Focus(), f->ipdYMD->DayEdit()) << FocusName(f);
    Enter();
    InvKeys::Process();
    EXPECT_TRUE(f->InLineArea(InvKeys::Focus())) << FocusName(f);
    EXPECT_EQ(f->Slip_Rec.TRD_YMD, 20240415);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// The slip date takes an era date or a Western one: the era part offers
// "西暦" besides the eras, and either way the date typed is the slip's.
TEST_F(NyuSyuKeys, TheDateTakesEraAndWesternDates)
{
    const struct {
        const char* Name;
        char EraKey; // typed into the era part
        const char* Era;
        int Year;
    } calendars[] = {{"era", '5', "令和", 6}, {"Western", '9', "西暦", 2024}};
    for (const auto& k : calendars) {
        SCOPED_TRACE(k.Name);
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        Enter();
        TypeEnter(QString::number(kSire));
        for (int i = 0; i < 6 && !f->ipdYMD->isAncestorOf(InvKeys::Focus()); ++i)
            Enter();
        ASSERT_TRUE(f->ipdYMD->isAncestorOf(InvKeys::Focus())) << FocusName(f);
        TssComboBox* era = f->ipdYMD->NengoCombo();
        era->setFocus();
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), era);
        QTest::keyClick(era, k.EraKey);
        InvKeys::Process();
        EXPECT_EQ(era->Text(), QString::fromUtf8(k.Era));
        if (InvKeys::Focus() == era)
            Enter();
        const QString typed[3] = {QString::number(k.Year), QStringLiteral("4"), QStringLiteral("10")};
        TssEdit* parts[3] = {f->ipdYMD->YearEdit(), f->ipdYMD->MonthEdit(), f->ipdYMD->DayEdit()};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(InvKeys::Focus(), parts[i]) << i << FocusName(f);
            parts[i]->selectAll();
            TypeEnter(typed[i]);
        }
        InvKeys::Process();
        EXPECT_TRUE(f->InLineArea(InvKeys::Focus())) << FocusName(f);
        EXPECT_EQ(f->Slip_Rec.TRD_YMD, 20240410);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

TEST_F(NyuSyuKeys, AKindChangeSwapsTheWarehouseSidesOfTheLines)
{
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("4"));
    ASSERT_EQ(f->MList->Count(), 1);
    auto soko = [&] { return *static_cast<TSokoMeisai_Rec*>(MeisaiList_Get(f->MList, 0).Soko_List->ItemPtr(0)); };
    ASSERT_EQ(soko().UKE_SOKO_CD, 1);
    for (int i = 0; i < 3 && InvKeys::Focus() != f->cmbDenpyoKubun; ++i) {
        f->cmbDenpyoKubun->setFocus();
        InvKeys::Process();
    }
    ASSERT_EQ(InvKeys::Focus(), f->cmbDenpyoKubun) << FocusName(f);
    InvKeys::Key(Qt::Key_2);
    InvKeys::Process();
    EXPECT_EQ(f->Slip_Rec.KND_DENPYO_INP, 14);
    EXPECT_EQ(f->cmbDenpyoKubun->ItemIndex(), 1);
    EXPECT_EQ(soko().FRI_SOKO_CD, 1);
    EXPECT_EQ(soko().UKE_SOKO_CD, 0);
    EXPECT_EQ(f->lblYMD->Caption(), QStringLiteral("振出日"));
    EXPECT_TRUE(f->lblHenpin->isVisible());
    InvKeys::Key(Qt::Key_3); // no third item: nothing
    InvKeys::Process();
    EXPECT_EQ(f->Slip_Rec.KND_DENPYO_INP, 14);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

TEST_F(NyuSyuKeys, LineTwoMovedOntoRowFiveLandsAfterTheOldFifthLine)
{
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    EnterToLines(f);
    // Six lines with quantities 1..6.
    for (int i = 1; i <= 6; ++i)
        TypeLine(f, QStringLiteral("G7"), QString::number(i));
    ASSERT_EQ(f->MList->Count(), 6);
    auto qtys = [&] {
        QStringList q;
        for (int i = 0; i < f->MList->Count(); ++i)
            q << MeisaiList_Get(f->MList, i).TRD_SU.ToString();
        return q.join(',');
    };
    // Up to line 2, marked for moving, down to row 5.
    for (int i = 0; i < 5; ++i)
        InvKeys::Key(Qt::Key_Up);
    InvKeys::Process();
    ASSERT_EQ(f->CurrentRow(), 1);
    f->MarkLine(1);
    EXPECT_EQ(f->FCopyRow, 1);
    for (int i = 0; i < 3; ++i)
        InvKeys::Key(Qt::Key_Down);
    InvKeys::Process();
    ASSERT_EQ(f->CurrentRow(), 4);
    f->PasteLine();
    InvKeys::Process();
    EXPECT_EQ(qtys(), QStringLiteral("1,3,4,5,2,6"));
    EXPECT_EQ(f->FCopyMode, 0);
    // Deleting asks with the row number, No keeps the line.
    Answers = {dmrNo};
    Boxes.clear();
    f->GoToRow(0, f->edtGoodsCD);
    InvKeys::Process();
    f->DeleteLine(0);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("1行目を削除しますか？"));
    EXPECT_EQ(f->MList->Count(), 6);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// Moving between stored lines with F1 and Enter (as when a stored slip is
// corrected): each line shows its own quantity and keeps it; the line left
// never takes the values of the line edited before.
TEST_F(NyuSyuKeys, EnterAndF1BetweenLinesKeepEachLinesOwnValues)
{
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("2"));
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("3"));
    ASSERT_EQ(f->MList->Count(), 2);
    ASSERT_EQ(f->CurrentRow(), 2);
    // F1 goes back field by field and, from a line's first field, up a line.
    auto f1ToRow = [&](int Row) {
        for (int i = 0; i < 6 && f->CurrentRow() != Row; ++i) {
            InvKeys::Key(Qt::Key_F1);
            InvKeys::Process();
        }
        return f->CurrentRow() == Row;
    };
    ASSERT_TRUE(f1ToRow(1)) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("3"));
    EXPECT_EQ(FixedToStr(f->CurrRec.GOODS_CD), QStringLiteral("G7"));
    ASSERT_TRUE(f1ToRow(0)) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("2"));
    // Enter through the first line goes on to the second, which shows and
    // keeps its own quantity; the first keeps its own.
    for (int i = 0; i < 6 && f->CurrentRow() == 0; ++i)
        Enter();
    ASSERT_EQ(f->CurrentRow(), 1) << FocusName(f);
    EXPECT_EQ(f->edtSuu->AsString(), QStringLiteral("3"));
    for (int i = 0; i < 4 && InvKeys::Focus() != f->edtSuu; ++i)
        Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->selectAll();
    TypeEnter(QStringLiteral("4"));
    for (int i = 0; i < 4 && f->CurrentRow() == 1; ++i)
        Enter();
    ASSERT_EQ(f->MList->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(2));
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(4));
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

TEST_F(NyuSyuKeys, ASetGoodsAddsItsThreeComponentsAndSpreadsItsQuantity)
{
    auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(f);
    TypeEnter(QStringLiteral("SET"));
    InvKeys::Process();
    ASSERT_EQ(f->MList->Count(), 4) << "the head and its three components";
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).KND_SET_GOODS, 1);
    for (int i = 1; i <= 3; ++i) {
        const TMeisai_Rec L = MeisaiList_Get(f->MList, i);
        EXPECT_EQ(L.KND_SET_GOODS, 2);
        EXPECT_EQ(FixedToStr(L.GOODS_CD), QStringLiteral("P%1").arg(i));
    }
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->selectAll();
    TypeEnter(QStringLiteral("2"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(MeisaiList_Get(f->MList, i).TRD_SU, Currency(2 * i)) << i;
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// A set goods typed over the code of the last line, which already holds a
// quantity, starts its components at their quantity per set.
TEST_F(NyuSyuKeys, ASetGoodsRetypedOverALineWithAQuantityStartsAtThePerSetQuantities)
{
    auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
    QPointer<TFMQBIPSYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kToku));
    EnterToLines(f);
    TypeEnter(QStringLiteral("G7"));
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->selectAll();
    TypeEnter(QStringLiteral("3"));
    InvKeys::Process();
    ASSERT_EQ(f->MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(3));
    f->GoToRow(0, f->edtGoodsCD);
    InvKeys::Process();
    ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    f->edtGoodsCD->selectAll();
    TypeEnter(QStringLiteral("SET"));
    InvKeys::Process();
    ASSERT_EQ(f->MList->Count(), 4) << "the head and its three components";
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).KND_SET_GOODS, 1);
    for (int i = 1; i <= 3; ++i) {
        const TMeisai_Rec L = MeisaiList_Get(f->MList, i);
        EXPECT_EQ(L.KND_SET_GOODS, 2) << i;
        EXPECT_EQ(L.TRD_SU, Currency(i)) << i;
    }
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// Two sets of three components each (heads of 1 and 2); a line moved or
// copied keeps its place in a set only when it lands in its own set, and a
// line that lands ordinary in front of a component breaks that set up.
TEST_F(NyuSyuKeys, APastedSetComponentStaysInItsOwnSetOnly)
{
    struct Case {
        const char* Name;
        int Mode, From, To;
        const char* Lines; // code:quantity:set kind of every line
    };
    const Case cases[] = {
        {"a component moved up inside its set", 1, 3, 1,
         "SET:1:1,P3:3:2,P1:1:2,P2:2:2,SET:2:1,P1:2:2,P2:4:2,P3:6:2"},
        {"a component copied inside its set", 2, 2, 1,
         "SET:1:1,P2:2:2,P1:1:2,P2:2:2,P3:3:2,SET:2:1,P1:2:2,P2:4:2,P3:6:2"},
        {"a component moved into another set", 1, 1, 6,
         "SET:1:1,P2:2:2,P3:3:2,SET:2:0,P1:2:0,P2:4:0,P1:1:0,P3:6:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* f = Open<TFMQBIPSYUKO>(SMenu_Syuko);
        QPointer<TFMQBIPSYUKO> guard(f);
        Enter();
        TypeEnter(QString::number(kToku));
        EnterToLines(f);
        for (int head = 1; head <= 2; ++head) {
            if (head > 1) {
                f->GoToRow(f->MList->Count(), f->edtGoodsCD);
                InvKeys::Process();
            }
            ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
            TypeEnter(QStringLiteral("SET"));
            ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
            f->edtSuu->selectAll();
            TypeEnter(QString::number(head));
        }
        ASSERT_EQ(f->MList->Count(), 8);
        f->GoToRow(c.From, f->edtGoodsCD);
        InvKeys::Process();
        f->MarkLine(c.Mode);
        f->GoToRow(c.To, f->edtGoodsCD);
        InvKeys::Process();
        f->PasteLine();
        InvKeys::Process();
        QStringList lines;
        for (int i = 0; i < f->MList->Count(); ++i) {
            const TMeisai_Rec L = MeisaiList_Get(f->MList, i);
            lines << QStringLiteral("%1:%2:%3").arg(FixedToStr(L.GOODS_CD), L.TRD_SU.ToString()).arg(L.KND_SET_GOODS);
        }
        EXPECT_EQ(lines.join(',').toStdString(), std::string(c.Lines));
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

TEST_F(NyuSyuKeys, TheSupplierButtonOpensTheSupplierInformationOfTheSlip)
{
    int shown = 0;
    const auto before = QBMoneySlipHooks().SiireInfo;
    QBMoneySlipHooks().SiireInfo = [&shown](TComponent*, int Code) { shown = Code; };
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtCstmCD) << FocusName(f);
    TypeEnter(QStringLiteral("2"));
    ASSERT_EQ(f->Slip_Rec.CSTM_CD, kSire);
    f->btnTb6->Click();
    EXPECT_EQ(shown, kSire);
    QBMoneySlipHooks().SiireInfo = before;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// A transfer starts with the goods chosen in the list: Enter from the
// warehouses over the head stops at the quantity of that goods' line, and
// the slip is asked for only after the quantity was given.
TEST_F(NyuSyuKeys, EnterOverATransfersHeadStopsAtTheListedGoodsQuantity)
{
    QBInventoryHooks().SelectGoodsList = [](TComponent*, const QString&, int, QStringList& Seqs) {
        Seqs = {QString::number(kGoods)};
        return 13;
    };
    // Both editions: the server one draws no number on the way.
    const int edition = TLK_EXEINFO.Edition;
    for (int ed : {2, 4}) {
        SCOPED_TRACE(ed);
        TLK_EXEINFO.Edition = ed;
        AfterSlipCalls = 0;
        auto* f = Open<TFMQBIPFurikae>(SMenu_Furi);
        QPointer<TFMQBIPFurikae> guard(f);
        ASSERT_EQ(f->MList->Count(), 1);
        ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
        TypeEnter(QStringLiteral("1"));
        TypeEnter(QStringLiteral("2"));
        InvKeys::Process();
        ASSERT_EQ(f->Slip_Rec.KND_DENPYO_INP, 17);
        std::vector<std::string> path;
        for (int i = 0; i < 12 && InvKeys::Focus() != f->edtSuu && AfterSlipCalls == 0; ++i) {
            path.push_back(FocusName(f));
            Enter();
            InvKeys::Process();
        }
        std::string walked;
        for (const std::string& s : path)
            walked += s + " ";
        ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << "walked " << walked << "now " << FocusName(f);
        EXPECT_EQ(AfterSlipCalls, 0) << "no question while the quantity is empty";
        EXPECT_EQ(f->sgrMeisai->Row(), 0);
        TypeEnter(QStringLiteral("4"));
        InvKeys::Process();
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(4));
        EXPECT_EQ(AfterSlipCalls, 0);
        // Stored, the next transfer starts on the goods chosen again: the same
        // walk stops at its quantity too.
        StoreByF4(f);
        ASSERT_EQ(AfterSlipCalls, 1) << BoxTexts().join('\n').toStdString();
        ASSERT_EQ(f->MList->Count(), 1);
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency());
        ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
        TypeEnter(QStringLiteral("1"));
        TypeEnter(QStringLiteral("2"));
        InvKeys::Process();
        path.clear();
        for (int i = 0; i < 12 && InvKeys::Focus() != f->edtSuu && AfterSlipCalls == 1; ++i) {
            path.push_back(FocusName(f));
            Enter();
            InvKeys::Process();
        }
        walked.clear();
        for (const std::string& s : path)
            walked += s + " ";
        EXPECT_EQ(InvKeys::Focus(), f->edtSuu) << "walked " << walked << "now " << FocusName(f);
        EXPECT_EQ(AfterSlipCalls, 1);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
    TLK_EXEINFO.Edition = edition;
}

// In the server edition a transfer typed without a number takes the next
// one while it is stored, and the screen says which.
TEST_F(NyuSyuKeys, AServerEditionTransferSaysTheNumberItGot)
{
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    Ctrl("KND_FRI_SLIPNO", 1);
    Ctrl("FRI_SLIPNO", QStringLiteral("000009"));
    auto* f = Open<TFMQBIPFurikae>(SMenu_Furi);
    QPointer<TFMQBIPFurikae> guard(f);
    ASSERT_EQ(InvKeys::Focus(), f->edtFriSokoCD) << FocusName(f);
    TypeEnter(QStringLiteral("1"));
    TypeEnter(QStringLiteral("2"));
    InvKeys::Process();
    EXPECT_TRUE(f->edtSlipNo->Text().trimmed().isEmpty()) << "no number before storing";
    EnterToLines(f);
    TypeLine(f, QStringLiteral("G7"), QStringLiteral("5"));
    Boxes.clear();
    StoreByF4(f);
    ASSERT_TRUE(f->FIsRN) << BoxTexts().join('\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO WHERE SLIP_NO = '000010'")), 1);
    bool told = false;
    for (const auto& b : Boxes)
        told = told || b.Text == QStringLiteral("伝票番号000010で登録しました。");
    EXPECT_TRUE(told) << BoxTexts().join('\n').toStdString();
    TLK_EXEINFO.Edition = edition;
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// The staff and department codes show in six and three digits, as the
// purchase slip shows them: the staff's own department when the staff is
// taken, and a department typed in.
TEST_F(NyuSyuKeys, StaffAndDepartmentCodesShowInSixAndThreeDigits)
{
    Row("QB_CLSSMSTR", {{"CLSS_CD", 7}, {"CLSS_NM", "部門七"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 7}, {"LINK_CD", 0}});
    Row("QB_CLSSMSTR", {{"CLSS_CD", 8}, {"CLSS_NM", "部門八"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 8}, {"LINK_CD", 0}});
    Row("QB_TANTMSTR", {{"TANTO_CD", 12}, {"TANTO_NM", "担当十二"}, {"CLSS_CD", 7}});
    Row("QB_TANTLINK", {{"TANTO_CD", 12}, {"LINK_CD", 0}});
    Ctrl("IS_USE_TANTO", 1);
    Ctrl("IS_USE_CLSS", 1);
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtCstmCD) << FocusName(f);
    TypeEnter(QStringLiteral("2"));
    ASSERT_EQ(InvKeys::Focus(), f->edtTantoCD) << FocusName(f);
    f->edtTantoCD->selectAll();
    TypeEnter(QStringLiteral("12"));
    EXPECT_EQ(f->Slip_Rec.TANTO_CD, 12);
    EXPECT_EQ(f->lblTantoNM->Caption(), QStringLiteral("担当十二"));
    EXPECT_EQ(f->edtTantoCD->Text().trimmed(), QStringLiteral("000012"));
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 7);
    EXPECT_EQ(f->edtClssCD->Text().trimmed(), QStringLiteral("007"));
    ASSERT_EQ(InvKeys::Focus(), f->edtClssCD) << FocusName(f);
    f->edtClssCD->selectAll();
    TypeEnter(QStringLiteral("8"));
    EXPECT_EQ(f->Slip_Rec.CLSS_CD, 8);
    EXPECT_EQ(f->lblClssNM->Caption(), QStringLiteral("部門八"));
    EXPECT_EQ(f->edtClssCD->Text().trimmed(), QStringLiteral("008"));
    EXPECT_EQ(f->edtTantoCD->Text().trimmed(), QStringLiteral("000012"));
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// F2 on the staff or the department opens its list; a row chosen there
// puts that code into the field and goes on as Enter would, the name
// beside the field following the code chosen.
TEST_F(NyuSyuKeys, ACodeChosenInTheStaffOrDepartmentListIsTakenAsIfTyped)
{
    Row("QB_CLSSMSTR", {{"CLSS_CD", 7}, {"CLSS_NM", "部門七"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 7}, {"LINK_CD", -1}});
    Row("QB_CLSSMSTR", {{"CLSS_CD", 8}, {"CLSS_NM", "部門八"}});
    Row("QB_CLSSLINK", {{"CLSS_CD", 8}, {"LINK_CD", -1}});
    Row("QB_TANTMSTR", {{"TANTO_CD", 12}, {"TANTO_NM", "担当十二"}, {"CLSS_CD", 7}});
    Row("QB_TANTLINK", {{"TANTO_CD", 12}, {"LINK_CD", -1}});
    Row("QB_TANTMSTR", {{"TANTO_CD", 14}, {"TANTO_NM", "担当十四"}, {"CLSS_CD", 8}});
    Row("QB_TANTLINK", {{"TANTO_CD", 14}, {"LINK_CD", -1}});
    Ctrl("IS_USE_TANTO", 1);
    Ctrl("IS_USE_CLSS", 1);
    struct Case {
        const char* Name;
        bool Department;
        int Chosen;
        const char* Text;
        const char* Label;
        const char* Next;
    };
    const Case cases[] = {{"staff", false, 14, "000014", "担当十四", "edtClssCD"},
                          {"department", true, 8, "008", "部門八", "edtSlipNo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        Enter();
        TypeEnter(QString::number(kSire));
        ASSERT_EQ(InvKeys::Focus(), f->edtTantoCD) << FocusName(f);
        // Staff 12 brings department 7: the list is opened over other codes.
        f->edtTantoCD->selectAll();
        InvKeys::Type(QStringLiteral("12"));
        if (c.Department) {
            Enter();
            ASSERT_EQ(InvKeys::Focus(), f->edtClssCD) << FocusName(f);
            ASSERT_EQ(f->Slip_Rec.CLSS_CD, 7);
        }
        TssEdit* field = c.Department ? f->edtClssCD : f->edtTantoCD;
        TLabel* label = c.Department ? f->lblClssNM : f->lblTantoNM;
        ASSERT_TRUE(AnswerModal<TFMQBWNCodeList>([&](TFMQBWNCodeList* list) {
            int row = 0;
            for (std::size_t i = 0; i < list->Rows.size(); ++i)
                if (list->Rows[i].Code == c.Chosen)
                    row = int(i) + 1;
            list->edtNo->SetText(QString::number(row));
            InvKeys::Key(Qt::Key_Return, Qt::NoModifier, list->edtNo);
        }));
        BackOnTheSlip(f, [&] { return FocusName(f) == c.Next; });
        EXPECT_EQ(field->Text().trimmed(), QString::fromUtf8(c.Text));
        EXPECT_EQ(label->Caption(), QString::fromUtf8(c.Label));
        EXPECT_EQ(FocusName(f), c.Next);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

// F1 in a window opened from a field (the staff list, the quantity
// breakdown) is that field's F1, though no field holds the focus while the
// window closes.
TEST_F(NyuSyuKeys, F1InAFieldsWindowGoesWhereTheFieldsF1Goes)
{
    Ctrl("IS_USE_TANTO", 1);
    struct Case {
        const char* Name;
        bool Quantity;
        const char* Back;
    };
    const Case cases[] = {{"staff list", false, "edtCstmCD"}, {"quantity breakdown", true, "edtGoodsCD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        Enter();
        TypeEnter(QString::number(kSire));
        ASSERT_EQ(InvKeys::Focus(), f->edtTantoCD) << FocusName(f);
        if (c.Quantity) {
            EnterToLines(f);
            TypeEnter(QStringLiteral("G7"));
            ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
        }
        // F1 until the window is left by it: the breakdown first walks back
        // to its first field.
        const auto pressF1 = [](auto* w) {
            for (int i = 0; i < 5 && AnswerKey(w) == 0; ++i) {
                InvKeys::Key(Qt::Key_F1, Qt::NoModifier, QApplication::focusWidget());
                InvKeys::Process();
            }
        };
        ASSERT_TRUE(c.Quantity ? AnswerModal<TFMQBIPSuryo>(pressF1) : AnswerModal<TFMQBSLTANT>(pressF1));
        BackOnTheSlip(f);
        EXPECT_EQ(FocusName(f), c.Back);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

// F2 on the slip memo opens the phrase list: its F1 is the memo's F1 and
// takes the cursor back to the lines; closed otherwise it leaves the cursor
// on the memo.
TEST_F(NyuSyuKeys, ThePhraseListsF1GoesBackToTheLines)
{
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_F1 ? "F1" : "Esc");
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        ASSERT_EQ(InvKeys::Focus(), f->cmbDenpyoKubun) << FocusName(f);
        Enter();
        TypeEnter(QStringLiteral("2"));
        EnterToLines(f);
        f->edtOTLN->SetFocus();
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), f->edtOTLN) << FocusName(f);
        ASSERT_TRUE(AnswerModal<TFMQBWNOTLN>([&](TFMQBWNOTLN* list) { InvKeys::Key(key, Qt::NoModifier, list); }));
        // The slip window's own focus: the platform may give the window its
        // activation back only later.
        if (key == Qt::Key_F1)
            EXPECT_NE(f->focusWidget(), f->edtOTLN) << "back in the lines";
        else
            EXPECT_EQ(f->focusWidget(), f->edtOTLN);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

// A phrase chosen from the slip memo's phrase list goes into the memo and
// acts as Enter there: the slip's last question is asked (answered "input
// again", the cursor goes back to the head). Left without a choice, the
// memo keeps its text and the cursor.
TEST_F(NyuSyuKeys, APhraseChosenForTheSlipMemoLeadsToTheLastQuestion)
{
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TEKIMSTR WHERE KND_OTLN = 2"));
    Row("QB_TEKIMSTR", {{"KND_OTLN", 2}, {"ROW_NO", 1}, {"OTLN", QStringLiteral("検品済み")}});
    AfterSlipAnswer = 0;
    struct Case {
        const char* Name;
        Qt::Key Key; // pressed on the list's number field holding "1"
        const char* Memo;
        int Asked;
    };
    const Case cases[] = {{"chosen", Qt::Key_Return, "検品済み", 1}, {"left with Esc", Qt::Key_Escape, "前", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AfterSlipCalls = 0;
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        Enter();
        TypeEnter(QString::number(kSire));
        EnterToLines(f);
        TypeLine(f, QStringLiteral("G7"), QStringLiteral("5"));
        ASSERT_EQ(f->MList->Count(), 1);
        InvKeys::Key(Qt::Key_F4);
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), f->edtOTLN) << FocusName(f);
        InvKeys::Type(QStringLiteral("前"));
        InvKeys::Process();
        ASSERT_TRUE(AnswerModal<TFMQBWNOTLN>([&](TFMQBWNOTLN* list) {
            list->edtNo->SetText(QStringLiteral("1"));
            InvKeys::Key(c.Key, Qt::NoModifier, list->edtNo);
        }));
        // The question comes once the slip window has its activation back.
        BackOnTheSlip(f, [&] { return AfterSlipCalls >= c.Asked; });
        EXPECT_EQ(f->edtOTLN->AsString(), QString::fromUtf8(c.Memo));
        EXPECT_EQ(AfterSlipCalls, c.Asked) << BoxTexts().join('\n').toStdString();
        if (c.Asked) {
            EXPECT_EQ(FixedToStr(f->Slip_Rec.DENPYO_OTLN), QString::fromUtf8(c.Memo));
            EXPECT_EQ(InvKeys::Focus(), f->FirstInputItem()) << FocusName(f);
        } else {
            EXPECT_EQ(InvKeys::Focus(), f->edtOTLN) << FocusName(f);
        }
        EXPECT_EQ(f->MList->Count(), 1) << "nothing stored";
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

// The looks that follow the kind, on both screens: the status label 24
// widths of "W" wide in the line titles' colour, the date caption and the
// red "返品" mark.
TEST_F(NyuSyuKeys, TheStatusLabelAndTitlesFollowTheKindOnBothScreens)
{
    const QColor brown(89, 60, 18), teal(4, 75, 89);
    struct Case {
        bool Issue;
        Qt::Key Item;
        int Kind;
        const char* Status;
        const char* Date;
        QColor Colour;
        bool Henpin;
        bool Pad = false; // the digit typed on the number pad
    };
    const Case cases[] = {
        {false, Qt::Key_1, 13, "入庫伝票", "受入日", brown, false},
        {false, Qt::Key_2, 14, "入庫返品（出庫）伝票", "振出日", teal, true},
        {true, Qt::Key_1, 12, "出庫伝票", "振出日", teal, false},
        {true, Qt::Key_2, 11, "出庫返品（入庫）伝票", "受入日", brown, true},
        {false, Qt::Key_2, 14, "入庫返品（出庫）伝票", "振出日", teal, true, true},
        {true, Qt::Key_2, 11, "出庫返品（入庫）伝票", "受入日", brown, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TFMQBIPNyuSyuBase* f = c.Issue ? static_cast<TFMQBIPNyuSyuBase*>(Open<TFMQBIPSYUKO>(SMenu_Syuko))
                                       : static_cast<TFMQBIPNyuSyuBase*>(Open<TFMQBIPNYUKO>(SMenu_Nyuko));
        QPointer<TFMQBIPNyuSyuBase> guard(f);
        for (int i = 0; i < 3 && InvKeys::Focus() != f->cmbDenpyoKubun; ++i) {
            f->cmbDenpyoKubun->setFocus();
            InvKeys::Process();
        }
        InvKeys::Key(c.Item, c.Pad ? Qt::KeypadModifier : Qt::NoModifier);
        InvKeys::Process();
        ASSERT_EQ(f->Slip_Rec.KND_DENPYO_INP, c.Kind);
        TLabel* s = f->lblSlipStatus;
        EXPECT_EQ(s->text(), QString::fromUtf8(c.Status));
        EXPECT_EQ(s->width(), s->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 24);
        EXPECT_EQ(s->grab().toImage().pixelColor(3, 3), c.Colour);
        EXPECT_EQ(f->pnlMidasi->grab().toImage().pixelColor(3, 3), c.Colour);
        EXPECT_EQ(f->lblYMD->Caption(), QString::fromUtf8(c.Date));
        EXPECT_EQ(f->lblHenpin->isVisible(), c.Henpin);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
    // The transfer: one kind, its label 18 widths of "W".
    auto* t = Open<TFMQBIPFurikae>(SMenu_Furi);
    QPointer<TFMQBIPFurikae> tguard(t);
    TLabel* s = t->lblSlipStatus;
    EXPECT_EQ(s->width(), s->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
    EXPECT_EQ(s->grab().toImage().pixelColor(3, 3), QColor(179, 71, 89));
    t->IsCloseSlip = true;
    t->Close();
    InvKeys::Process();
    delete tguard.data();
}

// The line-memo column has no width and no heading until the cursor enters
// the memo; it then lies over the quantity and its heading, and leaving it
// for another line field, the next row or the slip memo closes it again.
TEST_F(NyuSyuKeys, TheLineMemoColumnOpensOverTheQuantityOnlyWhileTheCursorIsInIt)
{
    auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
    QPointer<TFMQBIPNYUKO> guard(f);
    Enter();
    TypeEnter(QString::number(kSire));
    EnterToLines(f);
    auto closed = [&](const char* Where) {
        SCOPED_TRACE(Where);
        EXPECT_FALSE(f->MemoOpen);
        EXPECT_EQ(f->pnlTekiyo->width(), 0);
        EXPECT_FALSE(f->lblTekiyoTitle->isVisible());
        EXPECT_TRUE(f->lblSuuTitle->isVisible());
    };
    closed("on the goods code");
    TypeEnter(QStringLiteral("G7"));
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    closed("on the quantity");
    f->edtSuu->selectAll();
    TypeEnter(QStringLiteral("3"));
    ASSERT_EQ(InvKeys::Focus(), f->edtTekiyo) << FocusName(f);
    EXPECT_TRUE(f->MemoOpen);
    EXPECT_TRUE(f->lblTekiyoTitle->isVisible());
    EXPECT_FALSE(f->lblSuuTitle->isVisible());
    EXPECT_EQ(f->lblTekiyoTitle->Caption(), QStringLiteral("行　　摘　　要"));
    // Over the quantity field and its heading, and the memo field is seen.
    const QRect memo = f->pnlTekiyo->geometry();
    EXPECT_LE(memo.left(), f->edtSuu->geometry().left());
    EXPECT_GE(memo.right(), f->edtSuu->geometry().right());
    EXPECT_LE(f->lblTekiyoTitle->geometry().left(), f->lblSuuTitle->geometry().left());
    EXPECT_GE(memo.width(), 200);
    EXPECT_FALSE(f->edtTekiyo->visibleRegion().isEmpty());
    // F1 back to the quantity closes it; Enter opens it again.
    InvKeys::Key(Qt::Key_F1);
    InvKeys::Process();
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    closed("back on the quantity");
    Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtTekiyo) << FocusName(f);
    EXPECT_EQ(f->pnlTekiyo->width(), memo.width());
    InvKeys::Type(QStringLiteral("メモ"));
    Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    EXPECT_EQ(f->CurrentRow(), 1);
    closed("on the next row");
    EXPECT_EQ(FixedToStr(MeisaiList_Get(f->MList, 0).MEISAI_OTLN), QStringLiteral("メモ"));
    // Up to the first line's memo and out of the grid to the slip memo.
    InvKeys::Key(Qt::Key_Up);
    InvKeys::Process();
    for (int i = 0; i < 4 && InvKeys::Focus() != f->edtTekiyo; ++i)
        Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtTekiyo) << FocusName(f);
    EXPECT_TRUE(f->MemoOpen);
    f->edtOTLN->SetFocus();
    InvKeys::Process();
    closed("on the slip memo");
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

// Move and copy from the line menu take the field being edited first: a
// quantity typed but not yet accepted is stored before the line is marked,
// and the cursor comes back to the field of the same line.
TEST_F(NyuSyuKeys, MoveAndCopyTakeTheFieldBeingEditedFirst)
{
    struct Case {
        const char* Item;
        int Mode;
    };
    const Case cases[] = {{"行移動", 1}, {"行複写", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        auto* f = Open<TFMQBIPNYUKO>(SMenu_Nyuko);
        QPointer<TFMQBIPNYUKO> guard(f);
        Enter();
        TypeEnter(QString::number(kSire));
        EnterToLines(f);
        TypeLine(f, QStringLiteral("G7"), QStringLiteral("1"));
        TypeLine(f, QStringLiteral("G7"), QStringLiteral("2"));
        ASSERT_EQ(f->MList->Count(), 2);
        InvKeys::Key(Qt::Key_Up);
        InvKeys::Key(Qt::Key_Up);
        InvKeys::Process();
        ASSERT_EQ(f->CurrentRow(), 0);
        for (int i = 0; i < 3 && InvKeys::Focus() != f->edtSuu; ++i)
            Enter();
        ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
        f->edtSuu->selectAll();
        InvKeys::Type(QStringLiteral("9"));
        InvKeys::Process();
        // The item of the line menu (the menu itself is shown by the test of
        // its keys).
        f->MarkLine(c.Mode);
        InvKeys::Process();
        EXPECT_EQ(f->FCopyMode, c.Mode);
        EXPECT_EQ(f->FCopyRow, 0);
        EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(9)) << "the typed quantity was taken first";
        EXPECT_EQ(f->CurrentRow(), 0);
        EXPECT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
        f->IsCloseSlip = true;
        f->Close();
        InvKeys::Process();
        delete guard.data();
    }
}

namespace {

// Each line as goods code and quantity.
QString LinesText(TFMQBIPNyuSyuBase* f)
{
    QStringList t;
    for (int i = 0; i < f->MList->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(f->MList, i);
        t << FixedToStr(L.GOODS_CD) + QLatin1Char(':') + L.TRD_SU.ToString();
    }
    return t.join(',');
}

void CloseSlip(TFMQBIPNyuSyuBase* f)
{
    QPointer<TFMQBIPNyuSyuBase> guard(f);
    f->IsCloseSlip = true;
    f->Close();
    InvKeys::Process();
    delete guard.data();
}

} // namespace

// A right click on another line's number while a line is being edited
// leaves the edited line and enters the clicked one, as any move does:
// whether the menu is closed or one of its items then run on the clicked
// line (the item as the menu runs it; the menu's items are shown by the
// test of its keys), each line keeps its own goods and quantity.
TEST_F(NyuSyuKeys, ARightClickOnAnotherLinesNumberEntersThatLine)
{
    struct Case {
        const char* Then;
        std::function<void(TFMQBIPNyuSyuBase*)> Run;
        int CopyMode;
    };
    const Case cases[] = {
        {"closed", [](TFMQBIPNyuSyuBase*) {}, 0},
        {"行移動", [](TFMQBIPNyuSyuBase* f) { f->MarkLine(1); }, 1},
        {"行複写", [](TFMQBIPNyuSyuBase* f) { f->MarkLine(2); }, 2},
        {"行削除 No",
         [this](TFMQBIPNyuSyuBase* f) {
             Answers = {dmrNo};
             f->DeleteLine(f->CurrentRow());
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Then);
        auto* f = ReceiptWithLines({{"G7", "1"}, {"P1", "2"}, {"P2", "3"}});
        ASSERT_EQ(LinesText(f), QStringLiteral("G7:1,P1:2,P2:3"));
        for (int i = 0; i < 3; ++i)
            InvKeys::Key(Qt::Key_Up);
        InvKeys::Process();
        ASSERT_EQ(f->CurrentRow(), 0);
        for (int i = 0; i < 3 && InvKeys::Focus() != f->edtSuu; ++i)
            Enter();
        ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
        f->edtSuu->selectAll();
        InvKeys::Type(QStringLiteral("9"));
        InvKeys::Process();
        bool shown = false;
        PollUntil(f, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m)
                return false;
            shown = true;
            m->close();
            return true;
        });
        const TRect cell = f->sgrMeisai->CellRect(0, 2);
        const QPoint at =
            f->sgrMeisai->ClientOrigin() + QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        QTest::mouseClick(f->sgrMeisai, Qt::RightButton, {}, at);
        BackOnTheSlip(f);
        ASSERT_TRUE(shown);
        EXPECT_EQ(f->CurrentRow(), 2);
        EXPECT_EQ(f->edtGoodsCD->AsString(), QStringLiteral("P2")) << "the clicked line is the one edited";
        c.Run(f);
        InvKeys::Process();
        EXPECT_EQ(f->FCopyMode, c.CopyMode);
        // The clicked line is left again.
        InvKeys::Key(Qt::Key_Up);
        InvKeys::Process();
        EXPECT_EQ(LinesText(f), QStringLiteral("G7:9,P1:2,P2:3"));
        CloseSlip(f);
    }
}

// F6 on the goods code of a new row takes the code being typed first, as
// leaving the field does: a code it accepts stays a line of its own and the
// copy of the line above follows it; from an empty field the copy takes the
// row.
TEST_F(NyuSyuKeys, F6TakesTheGoodsCodeBeingTypedBeforeCopyingTheLineAbove)
{
    struct Case {
        const char* Typed;
        const char* Lines;
        int Row;
    };
    const Case cases[] = {{"", "G7:1,G7:1", 1}, {"P1", "G7:1,P1:0,G7:1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* f = ReceiptWithLines({{"G7", "1"}});
        ASSERT_EQ(f->MList->Count(), 1);
        ASSERT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        ASSERT_EQ(f->CurrentRow(), 1);
        InvKeys::Type(QString::fromUtf8(c.Typed));
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Process();
        EXPECT_EQ(LinesText(f), QString::fromUtf8(c.Lines));
        EXPECT_EQ(f->CurrentRow(), c.Row);
        EXPECT_EQ(InvKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        EXPECT_EQ(f->edtGoodsCD->AsString(), QStringLiteral("G7"));
        CloseSlip(f);
    }
}

// A line deleted with Yes goes with its warehouse lines; the line moving up
// keeps its own.
TEST_F(NyuSyuKeys, ADeletedLineGoesWithItsWarehouseLines)
{
    auto* f = ReceiptWithLines({{"G7", "1"}, {"G7", "2"}});
    ASSERT_EQ(LinesText(f), QStringLiteral("G7:1,G7:2"));
    f->GoToRow(0, f->edtGoodsCD);
    InvKeys::Process();
    Answers = {dmrYes};
    f->DeleteLine(0);
    InvKeys::Process();
    ASSERT_EQ(LinesText(f), QStringLiteral("G7:2"));
    const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    ASSERT_TRUE(L.Soko_List);
    ASSERT_EQ(L.Soko_List->Count(), 1);
    EXPECT_EQ(L.Soko_List->Item<TSokoMeisai_Rec>(0).TRD_SU, Currency(2));
    CloseSlip(f);
}

// The edit panel takes the grey of every second row, and the field being
// typed in still shows the entry colour over it.
TEST_F(NyuSyuKeys, TheFocusedLineFieldShowsTheEntryColourOnAGreyRow)
{
    auto* f = ReceiptWithLines({{"G7", "1"}, {"G7", "2"}});
    InvKeys::Key(Qt::Key_Up);
    InvKeys::Process();
    ASSERT_EQ(f->CurrentRow(), 1);
    for (int i = 0; i < 3 && InvKeys::Focus() != f->edtSuu; ++i)
        Enter();
    ASSERT_EQ(InvKeys::Focus(), f->edtSuu) << FocusName(f);
    const QColor entry = ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    const QImage field = f->edtSuu->grab().toImage();
    EXPECT_EQ(field.pixelColor(6, field.height() / 2), entry);
    EXPECT_EQ(f->pnlLine->palette().color(f->pnlLine->backgroundRole()), QColor(0xF7, 0xF7, 0xF7));
    CloseSlip(f);
}
