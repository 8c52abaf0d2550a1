// The sales slip screen's set goods, line clipboard, copy of the previous
// line, goods of the list pattern, display sizes and one-line header, the
// deposit warehouse, the ledger button and the outline's underline.
#include "QBIPSLIP1_Fixture.h"

#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "slips/QBIPRCVBase.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "controls/ssInputDate.h"

#include <QFontInfo>
#include <QMenu>
#include <cstdlib>

namespace {

constexpr int kSet = 8;   // a set of goods 7 (x2) and 9 (x3)
constexpr int kPart = 9;

QVector<int> SetKinds(TObj_List* L)
{
    QVector<int> k;
    for (int i = 0; i < L->Count(); ++i)
        k << MeisaiList_Get(L, i).KND_SET_GOODS;
    return k;
}

QStringList GoodsCodes(TObj_List* L)
{
    QStringList c;
    for (int i = 0; i < L->Count(); ++i)
        c << FixedToStr(MeisaiList_Get(L, i).GOODS_CD);
    return c;
}

} // namespace

// The set goods 8 of goods 7 (x2) and 9 (x3), price definition 1.
void AddSetGoods(const std::function<void(const QString&, const QVariantMap&)>& Row,
                 const std::function<void(const QString&)>& Sql)
{
    Sql(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 1000000, KND_UR_KAZEI = 1, UR_TRADE_NO = 1 "
                       "WHERE GOODS_SEQ = 7"));
    Row("QB_GODSMSTR", {{"GOODS_SEQ", kSet}, {"GOODS_CD", "SET8"}, {"GOODS_NM", "セット"}, {"IS_SET_GOODS", 1},
                        {"KND_SET_GOODS_PRC_DEF", 1}, {"UR_NUKI_PRC1", 5000000}, {"KND_UR_KAZEI", 1},
                        {"UR_TRADE_NO", 1}});
    Row("QB_GODSMSTR", {{"GOODS_SEQ", kPart}, {"GOODS_CD", "P9"}, {"GOODS_NM", "部品"}, {"UR_NUKI_PRC1", 2000000},
                        {"KND_UR_KAZEI", 1}, {"UR_TRADE_NO", 1}});
    Row("QB_GODSSET", {{"SET_GOODS_SEQ", kSet}, {"SET_EDA_NO", 1}, {"GOODS_SEQ", 7}, {"GOODS_SU", 20000}});
    Row("QB_GODSSET", {{"SET_GOODS_SEQ", kSet}, {"SET_EDA_NO", 2}, {"GOODS_SEQ", kPart}, {"GOODS_SU", 30000}});
}

#define QB_ADD_SET_GOODS()                                                                                      \
    AddSetGoods([this](const QString& T, const QVariantMap& C) { Row(T, C); },                                 \
                [this](const QString& S) { Conn()->ExecSQL(S); })

class SalesSlipSets : public SalesSlipScreen {
protected:
    void SetUp() override
    {
        SalesSlipScreen::SetUp();
        if (HasFatalFailure())
            return;
        QB_ADD_SET_GOODS();
    }
};

TEST_F(SalesSlipSets, ASetLineGetsItsMembersWhoseQuantitiesFollowTheSet)
{
    TMeisai_Rec head{};
    head.KND_KAZEI = 1;
    M->SetInfo_GoodsBySEQ(kSet, head, true);
    head.TRADE_SEQ = 1;
    head.TRD_SU = Currency(1);
    head.KND_SET_GOODS = 1;
    AddLine(head);
    F->ExpandSetGoods(0);
    ASSERT_EQ(F->MList->Count(), 3);
    EXPECT_EQ(GoodsCodes(F->MList), (QStringList{"SET8", "G7", "P9"}));
    EXPECT_EQ(SetKinds(F->MList), (QVector<int>{1, 2, 2}));
    const TMeisai_Rec m1 = MeisaiList_Get(F->MList, 1), m2 = MeisaiList_Get(F->MList, 2);
    EXPECT_EQ(m1.WKS_GOODS_SU, Currency(2));
    EXPECT_EQ(m2.WKS_GOODS_SU, Currency(3));
    EXPECT_EQ(m1.TRD_SU, Currency(2));
    EXPECT_EQ(m1.TRADE_SEQ, 1);
    // Price definition 1: the set line carries the price, the members none.
    EXPECT_EQ(m1.TRD_PRC1, Currency());
    EXPECT_TRUE(m1.WK_IS_URI_PRC);
    EXPECT_FALSE(MeisaiList_Get(F->MList, 0).WK_IS_URI_PRC);

    TMeisai_Rec h = MeisaiList_Get(F->MList, 0);
    h.TRD_SU = Currency(4);
    MeisaiList_Update(F->MList, 0, h);
    F->SpreadSetQuantity(0);
    EXPECT_EQ(MeisaiList_Get(F->MList, 1).TRD_SU, Currency(8));
    EXPECT_EQ(MeisaiList_Get(F->MList, 2).TRD_SU, Currency(12));

    // A return of the set takes the members along.
    h.TRADE_SEQ = 3;
    MeisaiList_Update(F->MList, 0, h);
    F->SpreadSetTrade(0);
    EXPECT_EQ(MeisaiList_Get(F->MList, 2).TRADE_SEQ, 3);

    EXPECT_EQ(F->SetHeadOf(2), 0);
    F->DissolveSet(2);
    EXPECT_EQ(SetKinds(F->MList), (QVector<int>{0, 0, 0}));
    EXPECT_EQ(F->SetHeadOf(2), -1);
}

// A set's quantity moves its members' quantities: without stock kept by
// warehouse each member that keeps stock is warned of as the set is; with
// it, each member's own warehouse window warns.
TEST_F(SalesSlipSets, TheStockWarningsOfASetCoverItsMembersWithoutStockByWarehouse)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1, IS_STOCK_MESSAGE = 1 WHERE GOODS_SEQ IN (7, 9)"));
    QStringList warned;
    QBIPSLIP1Hooks().StockCheck = [&warned](TComponent*, int, int Msg, const QString& Code, Currency) {
        warned << QStringLiteral("%1:%2").arg(Code).arg(Msg);
        return 0;
    };
    for (int bySoko : {0, 1}) {
        SCOPED_TRACE(bySoko);
        Ctrl("IS_SOKO_STOCK", bySoko);
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        MeisaiList_Clear(F->MList);
        MeisaiList_Clear(F->OldList);
        TMeisai_Rec head{};
        head.KND_KAZEI = 1;
        M->SetInfo_GoodsBySEQ(kSet, head, true);
        head.TRADE_SEQ = 1;
        head.TRD_SU = Currency(1);
        head.KND_SET_GOODS = 1;
        AddLine(head);
        F->ExpandSetGoods(0);
        ASSERT_EQ(F->MList->Count(), 3);
        warned.clear();
        F->RunStockWarnings(MeisaiList_Get(F->MList, 0), 0);
        // No stock at all: 2 and 3 pieces leave the stock short.
        EXPECT_EQ(warned, bySoko == 1 ? QStringList{} : (QStringList{"G7:1", "P9:1"}));
    }
}

TEST_F(SalesSlipSets, PriceDefinitionTwoClearsTheSetLineInstead)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET KND_SET_GOODS_PRC_DEF = 2 WHERE GOODS_SEQ = 8"));
    TMeisai_Rec head{};
    head.KND_KAZEI = 1;
    M->SetInfo_GoodsBySEQ(kSet, head, true);
    head.TRADE_SEQ = 1;
    head.TRD_PRC1 = Currency(500);
    head.KND_SET_GOODS = 1;
    AddLine(head);
    F->ExpandSetGoods(0);
    ASSERT_EQ(F->MList->Count(), 3);
    EXPECT_EQ(MeisaiList_Get(F->MList, 0).TRD_PRC1, Currency());
    EXPECT_TRUE(MeisaiList_Get(F->MList, 0).WK_IS_URI_PRC);
    EXPECT_FALSE(MeisaiList_Get(F->MList, 1).WK_IS_URI_PRC);
}

TEST(SalesSlipLedger, TheRememberedLedgerKindTurnsBetweenCashAndCreditViews)
{
    const struct {
        const char* Stored;
        bool Cash;
        const char* Want;
    } cases[] = {{"", true, "3"},  {"1", true, "3"},  {"2", true, "4"},  {"4", true, "4"},
                 {"", false, "1"}, {"3", false, "1"}, {"4", false, "2"}, {"2", false, "2"}};
    for (const auto& c : cases)
        EXPECT_EQ(TFMQBIPSLIP1::LedgerKindFor(QString::fromLatin1(c.Stored), c.Cash), QString::fromLatin1(c.Want))
            << c.Stored << " " << c.Cash;
}

// ---- the screen on a window ---------------------------------------------------------------

class SalesSlipRows : public SalesSlipKeys {
protected:
    void SetUp() override
    {
        SalesSlipKeys::SetUp();
        if (HasFatalFailure())
            return;
        QB_ADD_SET_GOODS();
        for (int g : {kSet, kPart})
            Row("QB_GODSLINK", {{"GOODS_SEQ", g}, {"LINK_CD", 0}});
        for (int ym : {202404, 202405, 202406})
            for (int g : {kSet, kPart})
                Row("QB_GODSAMNT", {{"GOODS_SEQ", g}, {"PROC_YM", ym}});
    }
    void TearDown() override
    {
        if (Win) {
            Answers.push_back(dmrYes);
            Win->Close();
            SalesKeys::Process();
            delete Win.data();
        }
        SalesSlipKeys::TearDown();
    }
    // The screen with customer 1 entered; the focus on the staff code.
    TFMQBIPSLIP1* Open()
    {
        Win = new TFMQBIPSLIP1(nullptr);
        Win->ExecuteIP(M);
        EXPECT_TRUE(WaitForWindowActive(Win));
        SalesKeys::Process();
        SalesKeys::Type(QStringLiteral("1"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        return Win;
    }
    // The set goods SET8 typed on the new first line with the first trade:
    // its members G7 and P9 follow it.
    // Code typed on the new first line with the first trade, and Enter.
    void TypeGoodsOnTheFirstLine(TFMQBIPSLIP1* f, const QString& Code)
    {
        EnterUntil(f->cbxTrade, 10);
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        PickFirstTrade(f);
        EnterUntil(f->edtGoodsCD, 3);
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        SalesKeys::Type(Code);
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
    }
    void TypeSet8OnTheFirstLine(TFMQBIPSLIP1* f)
    {
        TypeGoodsOnTheFirstLine(f, QStringLiteral("SET8"));
        if (HasFatalFailure())
            return;
        SalesKeys::Process();
        ASSERT_EQ(GoodsCodes(f->MList), (QStringList{"SET8", "G7", "P9"}));
    }
    void Lines(std::initializer_list<std::pair<const char*, int>> L)
    {
        for (const auto& [code, kind] : L) {
            TMeisai_Rec l = GoodsLine(1, Currency(1), Currency(100));
            StrToFixed(l.GOODS_CD, 16, QString::fromLatin1(code));
            l.TRD_GAK = Yen(100);
            l.KND_SET_GOODS = kind;
            MeisaiList_Add(Win->MList, l);
            MeisaiList_Add(Win->OldList, l);
        }
        Win->GridCtrl->RefreshAll();
    }
    // The cursor onto Row as the keys bring it there (the new row by Enter
    // on the last line): the row being edited is ended by leaving the grid
    // as a click leaves it (a code refused silently keeps Enter only), and
    // the row is entered when the focus comes back.
    void ToRow(int Row)
    {
        QTest::mouseClick(Win->pnlInfo, Qt::LeftButton);
        Win->edtNo->SetFocus();
        SalesKeys::Process();
        const bool newRow = Row > 0 && Row >= Win->MList->Count();
        Win->GridCtrl->SetCellPos(1, newRow ? Row - 1 : Row);
        Win->sgrMeisai->SetFocus();
        SalesKeys::Process();
        if (newRow) {
            bool isMax = false;
            Win->GridCtrl->AddNewRow(1, isMax);
            SalesKeys::Process();
        }
        ASSERT_EQ(Win->sgrMeisai->Row(), Row);
    }
    QPointer<TFMQBIPSLIP1> Win;
};

// A company entering sales by amount: no stock line, and no estimate to
// copy (F2 on the date offers nothing and does nothing).
TEST_F(SalesSlipRows, ASlipByAmountHidesTheStockLineAndOffersNoEstimate)
{
    int picked = 0;
    SetSlipEstimatePickFunc([&picked](TComponent*, int&) {
        ++picked;
        return 121;
    });
    for (int inp : {1, 2}) {
        SCOPED_TRACE(inp);
        Ctrl("KND_UR_INP", inp);
        picked = 0;
        TFMQBIPSLIP1* f = Open();
        ASSERT_EQ(f->Slip_Rec.KND_MEISAI_INP, inp);
        for (QWidget* w : {static_cast<QWidget*>(f->lblStockT), static_cast<QWidget*>(f->lblStockRow),
                           static_cast<QWidget*>(f->lblStockSu)})
            EXPECT_EQ(w->isVisibleTo(f->pnlInfo), inp == 1) << w->objectName().toStdString();
        f->ipdYMD->SetFocus();
        SalesKeys::Process();
        EXPECT_EQ(f->btnF2->Caption(), inp == 1 ? QStringLiteral("見積一覧") : QString());
        SalesKeys::Key(Qt::Key_F2);
        SalesKeys::Process();
        EXPECT_EQ(picked, inp == 1 ? 1 : 0);
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
    }
    SetSlipEstimatePickFunc(nullptr);
}

// The stock of the current line is shown only while the focus is in the
// grid: shown afresh with the focus in the head, the quantity is empty
// and the stock line itself stays.
TEST_F(SalesSlipRows, TheLineStockIsShownOnlyWithTheFocusInTheGrid)
{
    TFMQBIPSLIP1* f = Open();
    TMeisai_Rec l = GoodsLine(1, Currency(1), Currency(100));
    l.TRD_GAK = Yen(100);
    l.WKG_IS_STOCK_SU = 1;
    l.WKST_STOCK_SU = Currency(12);
    StrToFixed(l.GOODS_UNIT, 6, QStringLiteral("個"));
    MeisaiList_Add(f->MList, l);
    MeisaiList_Add(f->OldList, l);
    f->GridCtrl->RefreshAll();
    ToRow(0);
    ASSERT_TRUE(f->InLineArea(QApplication::focusWidget())) << FocusName(f);
    f->DispTotals();
    EXPECT_EQ(f->lblStockSu->Caption(), QStringLiteral("12 個"));
    EXPECT_EQ(f->lblStockRow->Caption(), QStringLiteral(" 1行目"));

    f->ipdYMD->SetFocus();
    SalesKeys::Process();
    ASSERT_FALSE(f->InLineArea(QApplication::focusWidget())) << FocusName(f);
    f->DispTotals();
    EXPECT_EQ(f->lblStockSu->Caption(), QString()) << "no stock with the focus in the head";
    for (QWidget* w : {static_cast<QWidget*>(f->lblStockT), static_cast<QWidget*>(f->lblStockRow),
                       static_cast<QWidget*>(f->lblStockSu)})
        EXPECT_TRUE(w->isVisibleTo(f->pnlInfo)) << w->objectName().toStdString();
}

// The slip number is taken as typed, whether or not a stored slip carries it.
TEST_F(SalesSlipRows, ASlipNumberAStoredSlipCarriesIsTakenWithoutABox)
{
    const QString id = StoreCreditSlip(20240415, 1);
    ASSERT_FALSE(id.isEmpty());
    const QString no = QStringLiteral("000777");
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET SLIP_NO = :N WHERE DENPYO_ID = :ID"), {no, id});
    M->Mode = SMode_New;
    TFMQBIPSLIP1* f = Open();
    Boxes.clear();
    f->edtSlipNo->SetFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->edtSlipNo) << FocusName(f);
    f->edtSlipNo->selectAll();
    SalesKeys::Type(no);
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_TRUE(Boxes.empty()) << Texts().join('\n').toStdString();
    EXPECT_EQ(FixedToStr(f->Slip_Rec.SLIP_NO).trimmed(), no);
    EXPECT_NE(SalesKeys::Focus(), f->edtSlipNo);
}

TEST_F(SalesSlipRows, MovingASetLineDissolvesItsSet)
{
    TFMQBIPSLIP1* f = Open();
    Lines({{"A", 0}, {"S", 1}, {"M1", 2}, {"M2", 2}});
    ToRow(1);
    f->MarkLine(1);
    EXPECT_EQ(f->FCopyMode, 1);
    EXPECT_EQ(f->FCopyRow, 1);
    ToRow(0);
    f->PasteLine();
    EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"S", "A", "M1", "M2"}));
    EXPECT_EQ(SetKinds(f->MList), (QVector<int>{0, 0, 0, 0}));
    EXPECT_EQ(f->FCopyMode, 0);
    EXPECT_EQ(f->OldList->Count(), 4);
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
}

TEST_F(SalesSlipRows, ACopiedMemberStaysInItsSetAndAnOrdinaryLineBetweenMembersBreaksIt)
{
    TFMQBIPSLIP1* f = Open();
    Lines({{"S", 1}, {"M1", 2}, {"M2", 2}, {"B", 0}});
    // A member copied inside its own set stays a member.
    ToRow(1);
    f->MarkLine(2);
    ToRow(2);
    f->PasteLine();
    EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"S", "M1", "M1", "M2", "B"}));
    EXPECT_EQ(SetKinds(f->MList), (QVector<int>{1, 2, 2, 2, 0}));
    // An ordinary line pasted between members breaks the set.
    ToRow(4);
    f->MarkLine(2);
    ToRow(2);
    f->PasteLine();
    EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"S", "M1", "B", "M1", "M2", "B"}));
    EXPECT_EQ(SetKinds(f->MList), (QVector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(SalesSlipRows, TheLineMenuOffersPasteOnlyWhileALineIsMarked)
{
    TFMQBIPSLIP1* f = Open();
    Lines({{"A", 0}, {"B", 0}});
    std::vector<std::vector<bool>> offered;
    std::vector<int> answers = {1, 2};
    QBIPSLIP1Hooks().LineMenu = [&](TComponent*, const bool Enabled[5]) {
        offered.push_back(std::vector<bool>(Enabled, Enabled + 5));
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    ToRow(0);
    SalesKeys::Key(Qt::Key_F5); // 行編集 -> 行複写
    SalesKeys::Process();
    ToRow(2);                   // the new row
    SalesKeys::Key(Qt::Key_F5); // 行編集 -> 行貼り付け
    SalesKeys::Process();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(offered[1], (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"A", "B", "A"}));
}

TEST_F(SalesSlipRows, F6OnTheTradeOfTheNewRowCopiesTheLineAbove)
{
    TFMQBIPSLIP1* f = Open();
    Lines({{"A", 0}, {"B", 0}});
    ToRow(2);
    f->cbxTrade->SetFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    EXPECT_EQ(f->btnF6->Caption(), QStringLiteral("前行複写"));
    SalesKeys::Key(Qt::Key_F6);
    SalesKeys::Process();
    EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"A", "B", "B"}));
    EXPECT_EQ(f->OldList->Count(), 3);
    EXPECT_EQ(FixedToStr(f->CurrRec.GOODS_CD), QStringLiteral("B"));
    EXPECT_EQ(f->Slip_Rec.TRD_GAK, Yen(330));
}

// The line above is copied as it is, its place in a set included.
TEST_F(SalesSlipRows, F6CopiesTheLineAboveWithItsSetKind)
{
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        TFMQBIPSLIP1* f = Open();
        Lines({{"S", 1}, {"C", kind}});
        ToRow(2);
        f->cbxTrade->SetFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        SalesKeys::Key(Qt::Key_F6);
        SalesKeys::Process();
        EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"S", "C", "C"}));
        EXPECT_EQ(SetKinds(f->MList), (QVector<int>{1, kind, kind}));
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
    }
}

TEST_F(SalesSlipRows, TypingASetGoodsOnTheNewRowAppendsItsMembers)
{
    TFMQBIPSLIP1* f = Open();
    EnterUntil(f->cbxTrade, 10);
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    // The new line starts without a trade: 1 picks the first.
    SalesKeys::Type(QStringLiteral("1"));
    SalesKeys::Process();
    EnterUntil(f->edtGoodsCD, 3);
    ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
    SalesKeys::Type(QStringLiteral("SET8"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    SalesKeys::Process();
    EXPECT_EQ(GoodsCodes(f->MList), (QStringList{"SET8", "G7", "P9"}));
    EXPECT_EQ(SetKinds(f->MList), (QVector<int>{1, 2, 2}));
    EXPECT_EQ(f->sgrMeisai->Row(), 0);
    // The set's quantity multiplies into its members.
    EnterUntil(f->edtSuu, 6);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    SalesKeys::Type(QStringLiteral("2"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(4));
    EXPECT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(6));
    // Price definition 1: the set line is priced, its members are not.
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Currency(1000));
    for (int i : {1, 2}) {
        EXPECT_EQ(MeisaiList_Get(f->MList, i).TRD_PRC1, Currency()) << i;
        EXPECT_EQ(MeisaiList_Get(f->MList, i).TRD_GAK, Currency()) << i;
    }
}

// A set's new quantity moves each member's quantity, cut to the member's
// decimals, and cuts the member's warehouse rows the same way without
// giving any of them the new quantity: a single row keeps what it held, so
// a breakdown that no longer adds up is told when the slip is stored.
TEST_F(SalesSlipRows, ASetsQuantityCutsItsMembersWarehouseRowsButGivesThemNoNewQuantity)
{
    // Both members keep stock; goods 9 counts in tenths and goes 1.25 to a
    // set.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1 WHERE GOODS_SEQ IN (7, 9)"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 1 WHERE GOODS_SEQ = 9"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSSET SET GOODS_SU = 12500 WHERE SET_GOODS_SEQ = 8 AND GOODS_SEQ = 9"));
    M->CloseDataSets();
    TFMQBIPSLIP1* f = Open();
    TypeSet8OnTheFirstLine(f);
    if (HasFatalFailure())
        return;
    // The members as the set's first quantity left them: whole pieces for
    // goods 7, tenths for goods 9.
    ASSERT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(2));
    ASSERT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(1.2));
    const struct {
        int Index;
        std::vector<double> Rows;  // the member's warehouse rows before
        Currency Su;               // the member's quantity for a set of 3
        QStringList After;         // its rows afterwards
    } cases[] = {
        {1, {2}, Currency(6), {"2"}},
        {2, {0.75, 0.45}, Currency(3.7), {"0.7", "0.4"}},
    };
    for (const auto& c : cases) {
        TMeisai_Rec m = MeisaiList_Get(f->MList, c.Index);
        ASSERT_TRUE(m.Soko_List);
        int soko = 0;
        for (double su : c.Rows) {
            TSokoMeisai_Rec r{};
            r.FRI_SOKO_CD = ++soko;
            r.TRD_SU = Currency(su);
            m.Soko_List->Add(&r);
        }
    }
    EnterUntil(f->edtSuu, 6);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    SalesKeys::Type(QStringLiteral("3"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        const TMeisai_Rec m = MeisaiList_Get(f->MList, c.Index);
        EXPECT_EQ(m.TRD_SU, c.Su);
        ASSERT_TRUE(m.Soko_List);
        QStringList rows;
        for (int i = 0; i < m.Soko_List->Count(); ++i)
            rows << static_cast<const TSokoMeisai_Rec*>(m.Soko_List->ItemPtr(i))->TRD_SU.ToString();
        EXPECT_EQ(rows, c.After) << rows.join(' ').toStdString();
    }
}

// A set's quantity typed, then broken down by warehouse with F3 and the
// window accepted: leaving the quantity still finds it changed, and the
// members follow the set as they do without the window.
TEST_F(SalesSlipRows, ASetsQuantityTakenThroughTheWarehouseWindowMovesItsMembers)
{
    // The set keeps stock per warehouse; the window takes the quantity
    // typed into one warehouse.
    Ctrl("IS_SOKO_STOCK", 1);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1 WHERE GOODS_SEQ = 8"));
    M->CloseDataSets();
    DM_CTRLINFO->Refresh();
    int windows = 0;
    TFMQBIPSLIP1* f = nullptr;
    QBIPSLIP1Hooks().LineWarehouses = [&](TComponent*, TColor, TkndSuryo, const TMeisai_Rec&, TObj_List* List, bool) {
        ++windows;
        List->Clear();
        TSokoMeisai_Rec r{};
        r.FRI_SOKO_CD = 1;
        r.TRD_SU = f->edtSuu->AsCurrency();
        List->Add(r);
        return 13;
    };
    f = Open();
    TypeSet8OnTheFirstLine(f);
    if (HasFatalFailure())
        return;
    EnterUntil(f->edtSuu, 6);
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    ASSERT_EQ(f->sgrMeisai->Row(), 0);
    // A first quantity, left with Enter (its breakdown asked for).
    SalesKeys::Type(QStringLiteral("3"));
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    ASSERT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(6));
    // Back on the quantity, another one typed and broken down with F3.
    f->edtSuu->SetFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    f->edtSuu->SelectAll();
    SalesKeys::Type(QStringLiteral("5"));
    const int before = windows;
    SalesKeys::Key(Qt::Key_F3);
    SalesKeys::Process();
    ASSERT_EQ(windows, before + 1) << "F3 opens the window";
    ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_EQ(windows, before + 1) << "the breakdown adds up: no second window";
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_SU, Currency(5));
    EXPECT_EQ(MeisaiList_Get(f->MList, 1).TRD_SU, Currency(10)) << "two of goods 7 to a set";
    EXPECT_EQ(MeisaiList_Get(f->MList, 2).TRD_SU, Currency(15)) << "three of goods 9 to a set";
}

// Back in the grid after a set's members were appended, the set line is
// entered as any line with a goods code: on a new slip after the field the
// company starts its goods lines at, on a corrected slip at the trade.
TEST_F(SalesSlipRows, ASetTypedOnTheNewRowIsEnteredAgainWhereTheCompanyStartsItsLines)
{
    const struct {
        const char* Name;
        bool Correction;
        int FirstInp;
        const char* Named;
        const char* Field;
    } cases[] = {{"new, from the code", false, 1, "edtGoodsCD", "edtGoodsNM"},
                 {"new, from the name", false, 2, "edtGoodsNM", "edtGoodsType"},
                 {"new, from the unit", false, 3, "edtUnit", "edtSuu"},
                 {"correction", true, 3, "", "cbxTrade"}};
    std::unique_ptr<TDMQBPRMSLIP> shownModel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ctrl("KND_FIRST_INP_MEISAI", c.FirstInp);
        Ctrl("IS_INP_GOODS_TYPE", 1);
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        int row = 0;
        TFMQBIPSLIP1* f = nullptr;
        if (c.Correction) {
            const QString id = StoreCreditSlip(20240415, 1);
            ASSERT_FALSE(id.isEmpty());
            // The stored slip shown, then corrected (F5); the customer
            // bills itself, as the customer master stores it.
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_CSTM_CD = CSTM_CD WHERE CSTM_CD = :C"), {kCstm});
            const UpdateRightOn right(QStringLiteral("Y2_1"));
            M->ClearSlipList();
            shownModel = std::make_unique<TDMQBPRMSLIP>(nullptr);
            shownModel->Menu = SMenu_KakeUri;
            shownModel->Mode = SMode_Disp;
            shownModel->Denpyo_ID = id;
            shownModel->Init_YMD = 20240415;
            Win = OpenSalesSlipScreen(nullptr, shownModel.get(), 0, 0);
            ASSERT_TRUE(WaitForWindowActive(Win));
            SalesKeys::Process();
            f = Win;
            SalesKeys::Key(Qt::Key_F5);
            SalesKeys::Process();
            ASSERT_EQ(shownModel->Mode, SMode_Edit) << Texts().join('\n').toStdString();
            ASSERT_EQ(f->MList->Count(), 1);
            row = 1;
            ToRow(row);
        } else {
            M->Mode = SMode_New;
            f = Open();
            EnterUntil(f->cbxTrade, 10);
        }
        ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
        PickFirstTrade(f);
        EnterUntil(f->edtGoodsCD, 3);
        ASSERT_EQ(SalesKeys::Focus(), f->edtGoodsCD) << FocusName(f);
        SalesKeys::Type(QStringLiteral("SET8"));
        // The line fields the focus stops at once it is back in the grid.
        auto stopsOf = [&f](const std::function<void()>& Step) {
            QStringList visited;
            QMetaObject::Connection watch =
                QObject::connect(qApp, &QApplication::focusChanged, f, [&](QWidget*, QWidget* now) {
                    visited << QString::fromStdString(now ? FocusName(f) : std::string("none"));
                });
            Step();
            QObject::disconnect(watch);
            QStringList stops;
            const int back = int(visited.lastIndexOf(QStringLiteral("sgrMeisai")));
            for (const QString& w : visited.mid(back + 1))
                if (w.startsWith(QLatin1String("edt")))
                    stops << w;
            return stops;
        };
        const QStringList afterSet = stopsOf([] {
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
            SalesKeys::Process();
        });
        ASSERT_EQ(f->MList->Count(), row + 3);
        EXPECT_EQ(f->sgrMeisai->Row(), row);
        EXPECT_EQ(FixedToStr(f->CurrRec.GOODS_CD), QStringLiteral("SET8"));
        EXPECT_EQ(FocusName(f), c.Field);
        // On its way there the focus stops at no other line field than the
        // one the company starts at: none after the goods code by itself.
        for (const QString& w : afterSet)
            EXPECT_TRUE(w == QLatin1String(c.Field) || w == QLatin1String(c.Named)) << afterSet.join(',').toStdString();
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
    }
}

// The screen as shown: the slip's state label white on the title bar's
// colour (dark green for a credit slip), the line's drop-down lists three
// points smaller than the fields, the figures in the proportional gothic.
TEST_F(SalesSlipRows, TheShownScreenTakesItsFontsAndStateColours)
{
    TFMQBIPSLIP1* f = Open();
    const QColor green(9, 89, 48);
    EXPECT_EQ(f->lblSlipStatus->Caption(), QStringLiteral("売上伝票"));
    EXPECT_EQ(f->lblSlipStatus->Font().Color, clWhite);
    EXPECT_EQ(f->lblSlipStatus->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(f->lblSlipStatus->grab().toImage().pixelColor(1, 1), green);
    EXPECT_EQ(f->lblSlipCaption->Font().Color, clWhite);
    EXPECT_EQ(f->pnlMidasi->grab().toImage().pixelColor(3, 3), green);
    const int base = QFontInfo(f->edtCstmNM->font()).pointSize();
    for (QWidget* c : QList<QWidget*>{f->cbxTrade, f->cbxKazei, f->cbxJigyoKbn}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(QFontInfo(c->font()).pointSize(), base - 3);
    }
    for (QWidget* w : QList<QWidget*>{f->edtSuu, f->edtPrice1, f->edtGak, f->edtPrice2, f->lblTotal, f->lblZeiTotal,
                                      f->lblArariTotal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().families().value(0), MapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    }
}

TEST_F(SalesSlipRows, TheTwelveLineSizeScalesTopsAndHeightsAndHidesTheHeader)
{
    TFMQBIPSLIP1* f = Open();
    const QRect cstm = f->edtCstmCD->geometry();
    const QRect date = f->ipdYMD->geometry();
    const int datePx = f->ipdYMD->font().pixelSize();
    const int dayPx = f->ipdYMD->DayEdit()->font().pixelSize();
    ASSERT_GT(datePx, 0);
    const int headH = f->pnlMeisaiHead->height();
    ASSERT_GT(headH, 0);
    const int guideH = f->pnlBaseGuide->height();
    const int formH = f->pnlForm->height();
    const int formBottomGap = f->pnlBaseGuide->y() - (f->pnlForm->y() + formH);
    EXPECT_TRUE(f->pnlGuideMess->isVisible());
    ToRow(0);
    ASSERT_TRUE(f->btnTb7->isEnabled());
    EXPECT_EQ(f->btnTb7->Caption(), QStringLiteral("明細部拡大"));
    f->btnTb7->Click();
    SalesKeys::Process();
    EXPECT_EQ(f->FMeisaiDispCnt, SLIP_DISP_12);
    EXPECT_FALSE(f->IsDispHeaderPanel);
    EXPECT_EQ(f->pnlMeisaiHead->height(), 0);
    EXPECT_EQ(f->pnlFooter->height(), 0);
    EXPECT_TRUE(f->pnlHead2->isVisible());
    const QRect small = f->edtCstmCD->geometry();
    EXPECT_EQ(small.left(), cstm.left());
    EXPECT_EQ(small.width(), cstm.width());
    EXPECT_EQ(small.top(), int(std::lround(cstm.top() * 0.75)));
    EXPECT_EQ(small.height(), int(std::lround(cstm.height() * 0.75)));
    EXPECT_EQ(f->sgrMeisai->DefaultRowHeight(), 34);
    EXPECT_GE(f->sgrMeisai->height(), 12 * 34);
    EXPECT_EQ(f->btnTb7->Caption(), QStringLiteral("明細部縮小"));
    // The guide message row goes; the lines take its height.
    EXPECT_FALSE(f->pnlGuideMess->isVisible());
    EXPECT_TRUE(f->btnF4->isVisible());
    const int freed = guideH - f->pnlBaseGuide->height();
    EXPECT_GT(freed, 0);
    EXPECT_EQ(f->pnlForm->height(), formH + freed);
    EXPECT_EQ(f->pnlBaseGuide->y() - (f->pnlForm->y() + f->pnlForm->height()), formBottomGap);
    EXPECT_EQ(f->pnlMeisaiALL->y() + f->pnlMeisaiALL->height() + 2, f->pnlForm->height());

    // F3 in the lines shows the full header and keeps it shown.
    ToRow(0);
    EXPECT_EQ(f->btnF3->Caption(), QStringLiteral("合計確認"));
    SalesKeys::Key(Qt::Key_F3);
    SalesKeys::Process();
    EXPECT_TRUE(f->IsDispHeaderPanel);
    EXPECT_TRUE(f->FixDispHeader);
    EXPECT_EQ(f->pnlMeisaiHead->height(), int(std::lround(headH * 0.75)));
    // The trade date as the other header fields: three quarters of its top,
    // height and font, its parts in that font and inside it.
    {
        const QRect d = f->ipdYMD->geometry();
        EXPECT_EQ(d.left(), date.left());
        EXPECT_EQ(d.width(), date.width());
        EXPECT_EQ(d.top(), int(std::lround(date.top() * 0.75)));
        EXPECT_EQ(d.height(), int(std::lround(date.height() * 0.75)));
        EXPECT_EQ(f->ipdYMD->font().pixelSize(), int(std::lround(datePx * 0.75)));
        EXPECT_EQ(f->ipdYMD->DayEdit()->font().pixelSize(), int(std::lround(datePx * 0.75)));
        EXPECT_LE(f->ipdYMD->DayEdit()->geometry().bottom(), d.height());
    }
    ToRow(0);
    EXPECT_TRUE(f->IsDispHeaderPanel);
    EXPECT_EQ(f->btnF3->Caption(), QStringLiteral("確認終了"));
    SalesKeys::Key(Qt::Key_F3);
    SalesKeys::Process();
    EXPECT_FALSE(f->IsDispHeaderPanel);

    // Going back to the header's fields brings the header back.
    f->edtCstmCD->SetFocus();
    SalesKeys::Process();
    EXPECT_TRUE(f->IsDispHeaderPanel);

    ToRow(0);
    f->btnTb7->Click();
    SalesKeys::Process();
    EXPECT_EQ(f->FMeisaiDispCnt, SLIP_DISP_4);
    EXPECT_TRUE(f->IsDispHeaderPanel);
    EXPECT_EQ(f->edtCstmCD->geometry(), cstm);
    EXPECT_EQ(f->ipdYMD->geometry(), date);
    EXPECT_EQ(f->ipdYMD->DayEdit()->font().pixelSize(), dayPx);
    EXPECT_EQ(f->pnlMeisaiHead->height(), headH);
    EXPECT_EQ(f->sgrMeisai->DefaultRowHeight(), 45);
    EXPECT_TRUE(f->pnlGuideMess->isVisible());
    EXPECT_EQ(f->pnlBaseGuide->height(), guideH);
    EXPECT_EQ(f->pnlForm->height(), formH);
}

TEST_F(SalesSlipRows, TheDepositWarehouseIsTakenOverFromItsWindow)
{
    Ctrl("IS_SOKO_STOCK", 1);
    Ctrl("IS_USE_AZU_STOCK", 1);
    TFMQBIPSLIP1* f = Open();
    ASSERT_TRUE(f->btnTb3->isEnabled());
    EXPECT_EQ(f->btnTb3->Caption(), QStringLiteral("預かり在庫"));
    int calls = 0;
    QBIPSLIP1Hooks().DepositWarehouse = [&](TComponent*, bool Input, int& Code, QString& Name) {
        ++calls;
        EXPECT_TRUE(Input);
        Code = 5;
        Name = QStringLiteral("預り倉庫");
        return 13;
    };
    f->btnTb3->Click();
    SalesKeys::Process();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f->Slip_Rec.AZU_SOKO_CD, 5);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.AZU_SOKO_NM), QStringLiteral("預り倉庫"));
    EXPECT_EQ(f->Slip_Rec.WK_KND_SOKO_AZU, 2);
    EXPECT_TRUE(f->lblAzuSoko->isVisible());
    EXPECT_EQ(f->lblAzuSoko->Caption(), QStringLiteral("000005"));
    // Cleared in the window: no deposit warehouse.
    QBIPSLIP1Hooks().DepositWarehouse = [](TComponent*, bool, int& Code, QString& Name) {
        Code = 0;
        Name.clear();
        return 13;
    };
    f->btnTb3->Click();
    SalesKeys::Process();
    EXPECT_EQ(f->Slip_Rec.AZU_SOKO_CD, 0);
    EXPECT_EQ(f->Slip_Rec.WK_KND_SOKO_AZU, 0);
    EXPECT_FALSE(f->lblAzuSoko->isVisible());
}

TEST_F(SalesSlipRows, TheLedgerButtonSaysWhenTheLedgerIsNotThere)
{
    // The ledger is offered to a role that may use it.
    std::unique_ptr<TStringList> own;
    if (!TLK_EXEINFO.UseMenuIdList) {
        own.reset(new TStringList);
        TLK_EXEINFO.UseMenuIdList = own.get();
    }
    TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("E1_1"));
    struct Revoke {
        std::unique_ptr<TStringList>& Own;
        ~Revoke()
        {
            const int i = TLK_EXEINFO.UseMenuIdList->IndexOf(QStringLiteral("E1_1"));
            if (i >= 0)
                TLK_EXEINFO.UseMenuIdList->Delete(i);
            if (Own)
                TLK_EXEINFO.UseMenuIdList = nullptr;
        }
    } revoke{own};
    TFMQBIPSLIP1* f = Open();
    ASSERT_TRUE(f->btnTb1->isEnabled());
    EXPECT_EQ(f->btnTb1->Caption(), QStringLiteral("元帳"));
    f->LedgerClick();
    EXPECT_EQ(f->GuideMessage(), QStringLiteral("「元帳」の画面はこの版ではまだ用意されていません。"));
    QString menuDuring;
    int cstm = -1;
    QBMoneySlipHooks().Ledger = [&](TComponent*, const QString& Menu, int Cstm, int, int) {
        menuDuring = f->MenuString();
        cstm = Cstm;
        EXPECT_EQ(Menu, QStringLiteral("URIAGE"));
    };
    f->SetMenuString(QStringLiteral("A2_1"));
    f->LedgerClick();
    QBMoneySlipHooks().Ledger = nullptr;
    EXPECT_EQ(menuDuring, QStringLiteral("E1_1"));
    EXPECT_EQ(f->MenuString(), QStringLiteral("A2_1"));
    EXPECT_EQ(cstm, kCstm); // the billing customer of a credit slip
}

TEST_F(SalesSlipRows, TheOutlineIsUnderlinedOnlyWhenItGoesToTheLinkedLedger)
{
    for (int linked : {0, 1}) {
        Ctrl("RENDO_START_YMD", 20240401);
        Ctrl("KND_RENDO_OTLN", linked ? 0 : 1);
        Ctrl("KND_UR_URK_SLIP", 3);
        TFMQBIPSLIP1* f = Open();
        f->edtOTLN->SetFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->edtOTLN) << FocusName(f);
        EXPECT_EQ(f->pnlOtlnUnderLine->isVisible(), linked == 1);
        EXPECT_EQ(f->GuideMessage().endsWith(QStringLiteral("(下線部分の文字がＫＷ元帳摘要に連動されます。)")), linked == 1)
            << f->GuideMessage().toStdString();
        if (linked) {
            const int w0 = f->pnlOtlnUnderLine->width();
            SalesKeys::Type(QString(45, QLatin1Char('X')));
            const int w1 = f->pnlOtlnUnderLine->width();
            // Forty columns of any text are as wide as forty blanks padded.
            EXPECT_GT(w1, 0);
            EXPECT_LE(w1, f->edtOTLN->width());
            (void)w0;
            f->edtCstmCD->SetFocus();
            SalesKeys::Process();
            EXPECT_FALSE(f->pnlOtlnUnderLine->isVisible());
        }
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
        M->ClearSlipList();
    }
}

TEST_F(SalesSlipRows, TheListPatternStartsWithTheChosenGoodsAndF10ClosesTheScreen)
{
    M->Pattern = SPattern_LIST;
    QBIPSLIP1Hooks().SelectCustomer = [](TComponent*, const QString&, int& Code) {
        Code = kCstm;
        return 13;
    };
    QStringList offered;
    int goodsAnswer = 13;
    QBIPSLIP1Hooks().SelectGoodsList = [&](TComponent*, int Cstm, const QString& Price, QStringList& Seqs) {
        offered << QStringLiteral("%1/%2").arg(Cstm).arg(Price);
        Seqs = QStringList{QString::number(kGoods), QString::number(kSet)};
        return goodsAnswer;
    };
    Win = new TFMQBIPSLIP1(nullptr);
    Win->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(Win));
    SalesKeys::Process();
    EXPECT_EQ(offered, QStringList{QStringLiteral("1/NUKI")});
    EXPECT_EQ(Win->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(GoodsCodes(Win->MList), (QStringList{"G7", "SET8", "G7", "P9"}));
    EXPECT_EQ(SetKinds(Win->MList), (QVector<int>{0, 1, 2, 2}));
    EXPECT_EQ(MeisaiList_Get(Win->MList, 2).TRD_SU, Currency(2));
    // Price definition 1: the set line carries the price, its members none.
    EXPECT_EQ(MeisaiList_Get(Win->MList, 1).TRD_PRC1, Currency(500));
    for (int i : {2, 3}) {
        EXPECT_EQ(MeisaiList_Get(Win->MList, i).TRD_PRC1, Currency()) << i;
        EXPECT_EQ(MeisaiList_Get(Win->MList, i).TRD_GAK, Currency()) << i;
    }
    Answers.push_back(dmrYes);
    Win->Close();
    SalesKeys::Process();
    delete Win.data();

    // F10 in the goods list closes the screen.
    M->ClearSlipList();
    goodsAnswer = 121;
    QPointer<TFMQBIPSLIP1> f(new TFMQBIPSLIP1(nullptr));
    f->ExecuteIP(M);
    WaitForWindowActive(f);
    for (int i = 0; i < 5 && f && f->isVisible(); ++i)
        SalesKeys::Process();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isVisible());
    delete f.data();
}

TEST_F(SalesSlipRows, F7OnAShownCashSlipAsksThePrintMenuWhatToPrint)
{
    // A stored cash slip of one line.
    TFMQBIPSLIP1* f = Open();
    f->Slip_Rec.KND_DENPYO_INP = 1;
    TMeisai_Rec l = GoodsLine(1, Currency(2), Currency(100));
    l.TRD_GAK = Yen(200);
    MeisaiList_Add(f->MList, l);
    MeisaiList_Add(f->OldList, l);
    f->Calc.SetSlipTotals();
    f->StoreSlip();
    SalesKeys::Process();
    ASSERT_TRUE(f->FIsRN);
    const QString id = M->WorkScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO")).toString();
    Win->Close();
    SalesKeys::Process();
    delete Win.data();

    for (const char* menu : {"Y3_1", "Y3_2"})
        if (TLK_EXEINFO.OutputMenuIdList)
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(menu));
    if (!TLK_EXEINFO.OutputMenuIdList)
        GTEST_SKIP() << "no output rights list in this fixture";
    QStringList receipts;
    TSlipPrintHooks print;
    print.PrintRCT = [&receipts](TDMQBPRMSLIP*, const QStringList& IDs) { receipts << IDs; };
    print.PrintDLV = [](TDMQBPRMSLIP*, const QString&) { ADD_FAILURE() << "the delivery note was not chosen"; };
    TDMQBPRMSLIP_Store::SetPrintHooks(print);
    std::vector<int> menus;
    QBIPSLIP1Hooks().SlipPrintMenu = [&menus](TComponent*, int DispMenu, int& MenuNo) {
        menus.push_back(DispMenu);
        MenuNo = 2; // the receipt
        return 13;
    };
    auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
    model->Menu = SMenu_GenUri;
    model->Mode = SMode_Disp;
    model->Denpyo_ID = id;
    model->Init_YMD = 20240415;
    QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
    ASSERT_TRUE(WaitForWindowActive(shown));
    SalesKeys::Process();
    EXPECT_EQ(shown->Slip_Rec.KND_DENPYO_INP, 1);
    ASSERT_TRUE(shown->btnF7->isEnabled());
    SalesKeys::Key(Qt::Key_F7);
    SalesKeys::Process();
    EXPECT_EQ(menus, std::vector<int>{1});
    EXPECT_EQ(receipts, QStringList{id});
    TDMQBPRMSLIP_Store::SetPrintHooks({});
    for (const char* menu : {"Y3_1", "Y3_2"})
        TLK_EXEINFO.OutputMenuIdList->Delete(TLK_EXEINFO.OutputMenuIdList->IndexOf(QString::fromLatin1(menu)));
    shown->Close();
    SalesKeys::Process();
    delete shown.data();
}

// A stored slip of more lines than the grid shows, viewed: the paging keys
// move through its lines while the focus stays on the slip number.
TEST_F(SalesSlipRows, ThePagingKeysOfAShownSlipMoveThroughItsLines)
{
    TFMQBIPSLIP1* f = Open();
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        TMeisai_Rec l = GoodsLine(1, Currency(1), Currency(100));
        l.TRD_GAK = Yen(100);
        MeisaiList_Add(f->MList, l);
        MeisaiList_Add(f->OldList, l);
    }
    f->Calc.SetSlipTotals();
    f->StoreSlip();
    SalesKeys::Process();
    ASSERT_TRUE(f->FIsRN);
    const QString id = M->WorkScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO")).toString();
    Win->Close();
    SalesKeys::Process();
    delete Win.data();

    auto model = std::make_unique<TDMQBPRMSLIP>(nullptr);
    model->Menu = SMenu_KakeUri;
    model->Mode = SMode_Disp;
    model->Denpyo_ID = id;
    model->Init_YMD = 20240415;
    QPointer<TFMQBIPSLIP1> shown(OpenSalesSlipScreen(nullptr, model.get(), 0, 0));
    ASSERT_TRUE(WaitForWindowActive(shown));
    SalesKeys::Process();
    ASSERT_EQ(shown->MList->Count(), count);
    ASSERT_LT(shown->sgrMeisai->VisibleRowCount(), count);
    ASSERT_EQ(SalesKeys::Focus(), shown->edtNo) << FocusName(shown);
    ASSERT_EQ(shown->sgrMeisai->Row(), 0);
    const struct {
        Qt::Key Key;
        int Row; // -1: somewhere past the first page, before the last line
    } steps[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Up, 0}, {Qt::Key_PageDown, -1}, {Qt::Key_End, count - 1}, {Qt::Key_Home, 0},
    };
    for (const auto& s : steps) {
        SalesKeys::Key(s.Key);
        SalesKeys::Process();
        if (s.Row >= 0)
            EXPECT_EQ(shown->sgrMeisai->Row(), s.Row) << s.Key;
        else
            EXPECT_TRUE(shown->sgrMeisai->Row() > 1 && shown->sgrMeisai->Row() < count - 1) << shown->sgrMeisai->Row();
        EXPECT_EQ(SalesKeys::Focus(), shown->edtNo) << FocusName(shown);
    }
    shown->Close();
    SalesKeys::Process();
    delete shown.data();
}

TEST_F(SalesSlipRows, TheGoodsDictionaryFillsTheSlipAndAnEmptyOneOpensTheGoodsList)
{
    M->Pattern = SPattern_LIST;
    QBIPSLIP1Hooks().SelectCustomer = [](TComponent*, const QString&, int& Code) {
        Code = kCstm;
        return 13;
    };
    int listed = 0;
    QBIPSLIP1Hooks().SelectGoodsList = [&listed](TComponent*, int, const QString&, QStringList& Seqs) {
        ++listed;
        Seqs = QStringList{QString::number(kGoods)};
        return 13;
    };
    for (bool empty : {true, false}) {
        if (!empty) {
            Row("QB_CSTMTRAD", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", kCstm}, {"GOODS_SEQ", kPart}});
            Row("QB_CSTMTRAD", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", kCstm}, {"GOODS_SEQ", kSet}});
        }
        M->ClearSlipList();
        Win = new TFMQBIPSLIP1(nullptr);
        Win->IsUseGoodsDict = true;
        Win->ExecuteIP(M);
        ASSERT_TRUE(WaitForWindowActive(Win));
        SalesKeys::Process();
        // The dictionary is entered on twelve lines under the one-line header.
        EXPECT_EQ(Win->FMeisaiDispCnt, SLIP_DISP_12);
        EXPECT_FALSE(Win->IsDispHeaderPanel);
        if (empty) {
            EXPECT_EQ(listed, 1);
            EXPECT_EQ(GoodsCodes(Win->MList), QStringList{"G7"});
        } else {
            EXPECT_EQ(listed, 1); // the dictionary, not the list
            // The set's parts are not offered apart from it; its members
            // wait for the set's quantity.
            EXPECT_EQ(GoodsCodes(Win->MList), (QStringList{"SET8", "G7", "P9"})) << GoodsCodes(Win->MList).join(',').toStdString();
            if (Win->MList->Count() == 3) {
                EXPECT_EQ(MeisaiList_Get(Win->MList, 1).TRD_SU, Currency());
            }
        }
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
    }
}

// Storing drops the dictionary's empty lines. A set head left empty goes,
// and the members that were filled in stay as plain lines: no member is
// stored without its head.
TEST_F(SalesSlipRows, AnEmptySetHeadDroppedFromTheDictionaryFreesItsMembers)
{
    M->Pattern = SPattern_LIST;
    QBIPSLIP1Hooks().SelectCustomer = [](TComponent*, const QString&, int& Code) {
        Code = kCstm;
        return 13;
    };
    Row("QB_CSTMTRAD", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", kCstm}, {"GOODS_SEQ", kSet}});
    M->ClearSlipList();
    Win = new TFMQBIPSLIP1(nullptr);
    Win->IsUseGoodsDict = true;
    Win->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(Win));
    SalesKeys::Process();
    ASSERT_EQ(GoodsCodes(Win->MList), (QStringList{"SET8", "G7", "P9"}));
    ASSERT_EQ(MeisaiList_Get(Win->MList, 0).KND_SET_GOODS, 1);
    // One member filled in, the head and the other member left empty.
    TMeisai_Rec m = MeisaiList_Get(Win->MList, 2);
    ASSERT_EQ(m.KND_SET_GOODS, 2);
    m.TRD_SU = Currency(2);
    m.TRD_GAK = Currency(400);
    MeisaiList_Update(Win->MList, 2, m);
    Win->DropEmptyDictLines();
    ASSERT_EQ(GoodsCodes(Win->MList), QStringList{"P9"});
    EXPECT_EQ(MeisaiList_Get(Win->MList, 0).KND_SET_GOODS, 0) << "the member of a dropped head is a plain line";
    EXPECT_EQ(Win->sgrMeisai->TopRow(), 0);
}

// With the goods dictionary the user passes a goods by Enter on its amount
// while its quantity, amount and tax are still 0: the line ends there and
// the next goods is entered. A line with an amount, or any line without the
// dictionary, goes on to the field after the amount.
TEST_F(SalesSlipRows, EnterOnTheAmountOfAnEmptyDictionaryLineGoesToTheNextGoods)
{
    M->Pattern = SPattern_LIST;
    QBIPSLIP1Hooks().SelectCustomer = [](TComponent*, const QString&, int& Code) {
        Code = kCstm;
        return 13;
    };
    QBIPSLIP1Hooks().SelectGoodsList = [](TComponent*, int, const QString&, QStringList& Seqs) {
        Seqs = QStringList{QString::number(kGoods), QString::number(kPart)};
        return 13;
    };
    for (int g : {kGoods, kPart})
        Row("QB_CSTMTRAD", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", kCstm}, {"GOODS_SEQ", g}});
    const struct {
        bool Dict;
        const char* Amount; // typed into the amount, empty for none
        bool Ends;
    } cases[] = {{true, "", true}, {true, "500", false}, {false, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dict << " '" << c.Amount << "'");
        M->ClearSlipList();
        Win = new TFMQBIPSLIP1(nullptr);
        Win->IsUseGoodsDict = c.Dict;
        Win->ExecuteIP(M);
        ASSERT_TRUE(WaitForWindowActive(Win));
        SalesKeys::Process();
        ASSERT_EQ(GoodsCodes(Win->MList), (QStringList{"G7", "P9"}));
        for (int i = 0; i < 15 && SalesKeys::Focus() != Win->edtGak; ++i) {
            PickFirstTrade(Win);
            SalesKeys::Key(Qt::Key_Return);
            SalesKeys::Process();
        }
        ASSERT_EQ(SalesKeys::Focus(), Win->edtGak) << FocusName(Win);
        ASSERT_EQ(Win->sgrMeisai->Row(), 0);
        if (*c.Amount) {
            Win->edtGak->SelectAll();
            SalesKeys::Type(QString::fromLatin1(c.Amount));
        }
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        if (c.Ends) {
            EXPECT_EQ(Win->sgrMeisai->Row(), 1) << FocusName(Win);
            EXPECT_EQ(FixedToStr(Win->CurrRec.GOODS_CD), QStringLiteral("P9"));
        } else {
            EXPECT_EQ(Win->sgrMeisai->Row(), 0) << FocusName(Win);
        }
        QWidget* at = SalesKeys::Focus();
        EXPECT_TRUE(at != Win->edtGak && Win->pnlLine->isAncestorOf(at)) << FocusName(Win);
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
    }
}

// The quantity and both prices of a line are typed with the goods' own
// decimals: 6 whole digits beside 1 to 4 decimals for a quantity (8
// without), 7 for a price (9 without); a stored fraction shows whole.
TEST_F(SalesSlipRows, TheLineEditsTakeTheDecimalsOfTheGoods)
{
    TFMQBIPSLIP1* f = Open();
    const struct {
        int Su, Prc1, Prc2;
        qint64 RawSu; // the stored quantity, in ten-thousandths
        const char* Shown;
    } cases[] = {{0, 0, 0, 30000, "3"}, {2, 3, 1, 12500, "1.25"}, {4, 4, 4, 12345, "1.2345"}, {5, 0, 0, 40000, "4"}};
    auto whole = [](int Keta, int With, int Without) { return Keta >= 1 && Keta <= 4 ? With : Without; };
    auto format = [](int Keta) {
        return Keta >= 1 && Keta <= 4 ? QStringLiteral("#,0.") + QString(Keta, QLatin1Char('0')) : QStringLiteral("#,0");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Su << " " << c.Prc1 << " " << c.Prc2);
        // Out of the grid first, so the row left keeps its own line.
        f->edtNo->SetFocus();
        SalesKeys::Process();
        MeisaiList_Clear(f->MList);
        MeisaiList_Clear(f->OldList);
        TMeisai_Rec l = GoodsLine(1, Currency::FromRaw(c.RawSu), Currency(100));
        l.WKG_UR_SURYO_KETA = c.Su;
        l.WKG_UR_PRICE_KETA = c.Prc1;
        l.WKG_SI_PRICE_KETA = c.Prc2;
        l.TRD_GAK = Yen(100);
        MeisaiList_Add(f->MList, l);
        MeisaiList_Add(f->OldList, l);
        f->GridCtrl->RefreshAll();
        ToRow(0);
        const int su = c.Su >= 1 && c.Su <= 4 ? c.Su : 0;
        EXPECT_EQ(f->edtSuu->MaxLenSyosu(), su);
        EXPECT_EQ(f->edtSuu->MaxLenSeisu(), whole(c.Su, 6, 8));
        EXPECT_EQ(f->edtSuu->NumFormat(), format(c.Su));
        EXPECT_EQ(f->edtPrice1->MaxLenSeisu(), whole(c.Prc1, 7, 9));
        EXPECT_EQ(f->edtPrice1->NumFormat(), format(c.Prc1));
        EXPECT_EQ(f->edtPrice2->MaxLenSeisu(), whole(c.Prc2, 7, 9));
        EXPECT_EQ(f->edtPrice2->NumFormat(), format(c.Prc2));
        EXPECT_EQ(f->edtSuu->Text(), QString::fromLatin1(c.Shown));
    }
}

// A new row shows the empty trade its line stands for: Enter there ends
// the line entry, as F4 does, and adds no line.
TEST_F(SalesSlipRows, ANewRowShowsNoTradeAndEnterThereEndsTheLines)
{
    TFMQBIPSLIP1* f = Open();
    Lines({{"A", 0}});
    ToRow(1);
    f->cbxTrade->SetFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->cbxTrade) << FocusName(f);
    EXPECT_TRUE(f->cbxTrade->Text().isEmpty()) << f->cbxTrade->Text().toStdString();
    ASSERT_GE(f->cbxTrade->ItemIndex(), 0);
    EXPECT_EQ(f->TradeSeqList[size_t(f->cbxTrade->ItemIndex())], 0);
    SalesKeys::Key(Qt::Key_Return);
    SalesKeys::Process();
    EXPECT_EQ(f->MList->Count(), 1);
    QWidget* now = SalesKeys::Focus();
    EXPECT_TRUE(now == f->edtOTLN || now == f->edtNo) << FocusName(f);
}

// The goods code is typed half-width in the company's code length; the
// goods type starts half-width where the company types it so.
TEST_F(SalesSlipScreen, TheGoodsCodeAndTypeFollowTheCompanysInput)
{
    const struct {
        int Keta, Zenkaku;
        int Len;
        bool HalfStart;
    } cases[] = {{9, 2, 9, true}, {16, 1, 16, false}, {16, 2, 16, true}, {9, 1, 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Keta << " " << c.Zenkaku);
        Ctrl("GOODS_CD_KETA", c.Keta);
        Ctrl("KND_GOODS_TYPE_ZENKAKU", c.Zenkaku);
        std::unique_ptr<TFMQBIPSLIP1> f(new TFMQBIPSLIP1(nullptr));
        EXPECT_EQ(f->edtGoodsCD->MaxLenMoji(), c.Len);
        EXPECT_EQ(f->edtGoodsCD->InputMode(), TInputMode::imX_Hankaku);
        EXPECT_EQ(f->edtGoodsType->InputMode() == TInputMode::imX_KonzaiHankakuStart, c.HalfStart);
    }
}

// A right click on the number column of a line opens the line menu where
// the mouse is.
TEST_F(SalesSlipRows, ARightClickOnTheRowNumberOpensTheLineMenuThere)
{
    TFMQBIPSLIP1* f = Open();
    Lines({{"A", 0}, {"B", 0}});
    ToRow(0);
    const TRect cell = f->sgrMeisai->CellRect(0, 1);
    const QPoint at = f->sgrMeisai->ClientOrigin() + QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    const QPoint want = f->sgrMeisai->mapToGlobal(at);
    QPoint shownAt(-1, -1);
    bool shown = false;
    PollUntil(f, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return false;
        shown = true;
        shownAt = m->pos();
        m->close();
        return true;
    });
    QTest::mouseRelease(f->sgrMeisai, Qt::RightButton, {}, at);
    SalesKeys::Process();
    ASSERT_TRUE(shown);
    EXPECT_EQ(f->sgrMeisai->Row(), 1);
    EXPECT_LE(std::abs(shownAt.x() - want.x()), 1) << shownAt.x() << " " << want.x();
    EXPECT_LE(std::abs(shownAt.y() - want.y()), 1) << shownAt.y() << " " << want.y();
}

// F1 on the domestic, tax-shift and due-date selectors goes back to the day
// part of the delivery date, wherever the date was last entered.
TEST_F(SalesSlipRows, F1OnTheSelectorsGoesBackToTheDayOfTheDate)
{
    TFMQBIPSLIP1* f = Open();
    int tried = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{f->cbxDomain, f->cbxSlipTenka, f->cbxYoteiT}) {
        SCOPED_TRACE(w->objectName().toStdString());
        if (!w->isEnabled() || !w->isVisible())
            continue;
        ++tried;
        f->ipdYMD->SetInFocus(ifYY);
        w->setFocus();
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), w);
        SalesKeys::Key(Qt::Key_F1);
        SalesKeys::Process();
        EXPECT_TRUE(f->ipdYMD->isAncestorOf(SalesKeys::Focus())) << FocusName(f);
        EXPECT_EQ(f->ipdYMD->Where(), ifDD);
    }
    EXPECT_GT(tried, 0);
}

// Enter on the sales price applies the price before the next field is
// picked: a price typed on goods that had none makes the amount follow
// quantity times price (no longer an input), so Enter passes over it; a
// price cleared makes the amount an input again, and Enter goes there.
TEST_F(SalesSlipRows, EnterOnThePriceGoesOnFromTheLineThePriceLeft)
{
    const struct {
        int MasterPrice;
        const char* Typed;
        bool ToAmount;
        int Amount;
    } cases[] = {{0, "150", false, 300}, {100, "", true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MasterPrice);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = %1 WHERE GOODS_SEQ = 7")
                            .arg(c.MasterPrice * 10000));
        TFMQBIPSLIP1* f = Open();
        TypeGoodsOnTheFirstLine(f, QStringLiteral("G7"));
        if (HasFatalFailure())
            return;
        EnterUntil(f->edtSuu, 4);
        ASSERT_EQ(SalesKeys::Focus(), f->edtSuu) << FocusName(f);
        SalesKeys::Type(QStringLiteral("2"));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        ASSERT_EQ(SalesKeys::Focus(), f->edtPrice1) << FocusName(f);
        // Before the price is applied the amount is the other way round.
        ASSERT_EQ(f->CanEnterField(f->edtGak), c.MasterPrice == 0);
        f->edtPrice1->SelectAll();
        SalesKeys::Key(Qt::Key_Backspace);
        SalesKeys::Type(QString::fromLatin1(c.Typed));
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
        EXPECT_EQ(SalesKeys::Focus(), c.ToAmount ? static_cast<QWidget*>(f->edtGak) : f->edtPrice2) << FocusName(f);
        EXPECT_EQ(f->CanEnterField(f->edtGak), c.ToAmount);
        if (c.Amount >= 0) {
            EXPECT_EQ(f->CurrRec.TRD_GAK, Yen(c.Amount));
        }
        // The row is still the one being edited.
        EXPECT_EQ(f->sgrMeisai->Row(), 0);
        Answers.push_back(dmrYes);
        Win->Close();
        SalesKeys::Process();
        delete Win.data();
    }
}

// The paging keys and the arrows on the due-date selector drop its list
// (the item stays until the list is used) and run its click handling: the
// date beside it is the one of the item shown.
TEST_F(SalesSlipRows, TheKeysOnTheDueDateSelectorDropItsListAndShowTheItemsDate)
{
    TFMQBIPSLIP1* f = Open();
    ASSERT_TRUE(f->cbxYoteiT->isVisible());
    f->cbxYoteiT->setFocus();
    SalesKeys::Process();
    ASSERT_EQ(SalesKeys::Focus(), f->cbxYoteiT) << FocusName(f);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp}) {
        SCOPED_TRACE(key);
        for (int item : {0, 1}) {
            SCOPED_TRACE(item);
            f->cbxYoteiT->SetDroppedDown(false);
            f->cbxYoteiT->setFocus();
            SalesKeys::Process();
            f->cbxYoteiT->SetItemIndex(item);
            // A shown date of the other item, which the click handling puts right.
            f->IsDsp_RcvYotei = item == 0;
            SalesKeys::Key(key);
            SalesKeys::Process();
            EXPECT_TRUE(f->cbxYoteiT->DroppedDown());
            EXPECT_EQ(f->cbxYoteiT->ItemIndex(), item);
            EXPECT_EQ(f->IsDsp_RcvYotei, item == 1);
        }
    }
    f->cbxYoteiT->SetDroppedDown(false);
    SalesKeys::Process();
}
