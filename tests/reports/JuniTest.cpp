// The rankings: which rows are ranked, which go to the others row and
// which count nowhere; the order with its one-yen tolerance; shares and
// captions; the screen by keys (F6 re-sorts from memory, a chosen row goes
// back to the controller, the staff ranking counts customers).
#include "reports/QBCFJuni.h"
#include "reports/QBDMJuni.h"
#include "reports/QBGRShiireTukibetu.h"
#include "reports/QBGRSireRank.h"
#include "reports/QBMCShireSenryaku.h"
#include "reports/QBAPBunpu.h"
#include "util/ssWareki.h"

#include "GridClick.h"
#include "GridRows.h"
#include "SplitterDrag.h"
#include "SuiiFixture.h"
#include "platform/chart/Chart.h"
#include "controls/ssButtons.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_041.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

using namespace QBJuni;

namespace {

TJuniSource Src(int Key, double Uri, double Arari = 0, int IsDsp = 1)
{
    TJuniSource s;
    s.Key = Key;
    s.Code = QString::number(Key);
    s.Name = QStringLiteral("名%1").arg(Key);
    s.IsDsp = IsDsp;
    s.Uri = Currency(Uri);
    s.Arari = Currency(Arari);
    return s;
}

QStringList Codes(const std::vector<TJuniItem>& Items)
{
    QStringList r;
    for (const TJuniItem& it : Items)
        r << FixedToStr(it.Code);
    return r;
}

TEST(JuniList, RankedOthersAndLeftOut)
{
    const std::vector<TJuniSource> rows{Src(1, 5000, 1000), Src(2, 999, 0), Src(3, 7000, 0, 0), Src(999999, 3000, 300)};
    // ExZero: 999 yen without profit is in no total; the hidden customer
    // and 999999 go to the others row
    TJuniList l = BuildList(TJuniSubject::jsCstm, rows, true, false);
    EXPECT_EQ(Codes(l.Items), QStringList{QStringLiteral("1")});
    EXPECT_EQ(l.Others[0], Currency(10000));
    EXPECT_EQ(l.Others[1], Currency(300));
    EXPECT_EQ(l.Amount[0], Currency(15000));
    EXPECT_FALSE(l.IsCntZero);
    // without ExZero it is ranked (with empty amount cells); every customer
    // shown: the hidden one is ranked too; 999999 never is
    l = BuildList(TJuniSubject::jsCstm, rows, false, true);
    EXPECT_EQ(Codes(l.Items), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(l.Amount[0], Currency(15999));
    EXPECT_TRUE(l.IsCntZero);
    EXPECT_EQ(ThousandText(l.Items[1].Uri), QString());
    // the goods' reserved code
    TJuniSource none = Src(9, 100000);
    none.Code = QString(16, QChar(0xFF9F));
    l = BuildList(TJuniSubject::jsGoods, {none, Src(8, 1000)}, false, false);
    EXPECT_EQ(Codes(l.Items), QStringList{QStringLiteral("8")});
    EXPECT_EQ(l.Others[0], Currency(100000));
}

TEST(JuniList, EqualAmountsGoByCodeAndRankOneAfterAnother)
{
    TJuniList l = BuildList(TJuniSubject::jsCstm,
                            {Src(20, 5000, 10), Src(3, 5000, 30), Src(100, 5000.6, 20), Src(7, 9000, 5), Src(5, 4999.2, 40)},
                            false, false);
    SortItems(l.Items, false);
    // 3, 20 and 100 are within a yen of each other: by six-digit code;
    // 5 is more than a yen below 100
    EXPECT_EQ(Codes(l.Items), (QStringList{QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("100"),
                                           QStringLiteral("5")}));
    SortItems(l.Items, true);
    EXPECT_EQ(Codes(l.Items).first(), QStringLiteral("5"));
}

TEST(JuniList, SharesAndCaptions)
{
    EXPECT_EQ(ShareText(Currency(1), Currency(3)), QStringLiteral("33.3"));
    EXPECT_EQ(ShareText(Currency(1), Currency(100000)), QString()) << "0.0 is left empty";
    EXPECT_EQ(ShareText(Currency(5), Currency()), QString());
    EXPECT_EQ(ThousandText(Currency(1234567)), QStringLiteral("1,234"));
    EXPECT_EQ(ThousandText(Currency(-1999)), QStringLiteral("-1"));
    EXPECT_EQ(OthersCaption(QStringLiteral("商品")), QStringLiteral("そ の 他 商 品"));
    EXPECT_EQ(OthersCaption(QStringLiteral("得意先")), QStringLiteral("その他の得意先"));
    EXPECT_EQ(OthersCaption(QStringLiteral("商品組")), QStringLiteral("その他の商品組"));
}

// ---------------------------------------------------------------------------

class JuniTestController : public TFMWGPR_041 {
public:
    JuniTestController() : TFMWGPR_041(nullptr) { DoCreate(); }
    ~JuniTestController() override { DoDestroy(); }
};

class Juni : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FCur = DM_MOSINFO->Tougetu();
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D, IS_DSP_TOKU_GEPO = 0"), {Ym(FCur) * 100 + 15});
        DM_CTRLINFO->Refresh();
        Staff(1, QStringLiteral("山田"));
        Staff(2, QStringLiteral("佐藤"));
        Customer(1, QStringLiteral("甲商事"), 1);
        Customer(2, QStringLiteral("乙商会"), 1);
        Customer(3, QStringLiteral("丙屋"), 2);
        Customer(999999, QStringLiteral("削除得意先"));
        Sales(1, Ym(FCur - 1), 100000, 50000, 0, 1);
        Sales(2, Ym(FCur - 1), 300000, 10000, 0, 1);
        Sales(3, Ym(FCur - 2), 200000, 90000, 0, 2);
        Sales(999999, Ym(FCur - 1), 40000, 0, 0, 999999);
        // A customer of another access group (with a staff code of no
        // staff row): neither ranked nor in any total.
        Customer(4, QStringLiteral("丁店"), 3);
        Exec(QStringLiteral("UPDATE QB_TOKULINK SET LINK_CD = 8 WHERE CSTM_CD = 4"));
        Sales(4, Ym(FCur - 1), 500000, 400000, 0, 3);
    }
    template <class T>
    QPointer<T> Open(bool GraphRtn = false, const QString& Code = QString())
    {
        FCtl = std::make_unique<JuniTestController>();
        QPointer<T> s = TFMWGPR_001::Create<T>(FCtl.get());
        FCtl->FAfterExecute = [this, s](TObject*) {
            if (s)
                FKey = s->Return(FCode, FRec, FBtn);
        };
        s->Execute(&FDM, GraphRtn, Code, TAPBunpuRec{1, 6, false}, 0);
        EXPECT_TRUE(WaitForWindowActive(s));
        FlushScreenEvents();
        return s;
    }
    void TearDown() override
    {
        FCtl.reset();
        SuiiFixture::TearDown();
    }
    int FCur = 0;
    TDMJuni FDM;
    std::unique_ptr<JuniTestController> FCtl;
    Word FKey = 0;
    QString FCode = QStringLiteral("x");
    TAPBunpuRec FRec;
    Word FBtn = 9;
};

// F5 on a ranking, its condition dialog confirmed with OK as it stands.
void F5AndOk(QWidget* Screen)
{
    QObject scope;
    PollUntil(&scope, [] {
        auto* d = dynamic_cast<TFMAPBunpu*>(QApplication::activeModalWidget());
        if (!d)
            return false;
        d->btnOK->Click();
        return true;
    });
    QTest::keyClick(Screen, Qt::Key_F5);
    FlushScreenEvents();
}

TEST_F(Juni, TheCustomerRankingByKeys)
{
    QPointer<TFMCFCstmJuni> s = Open<TFMCFCstmJuni>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("得意先売上順位表"));
    EXPECT_EQ(Codes(s->Items()), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(s->sgrJuni->Cells(1, 1), QStringLiteral("乙商会"));
    EXPECT_EQ(s->sgrJuni->Cells(2, 1), QStringLiteral("300"));
    EXPECT_EQ(s->sgrJuni->Cells(4, 1), QStringLiteral("46.9")) << "300 of 640 thousand";
    EXPECT_EQ(s->sgrGoukei->Cells(0, 0), QStringLiteral("その他の得意先"));
    EXPECT_EQ(s->sgrGoukei->Cells(1, 0), QStringLiteral("40"));
    EXPECT_EQ(s->sgrGoukei->Cells(1, 1), QStringLiteral("640"));
    EXPECT_EQ(s->sgrGoukei->Cells(3, 1), QStringLiteral("100.0"));
    // Both grids right-align all but their name column.
    for (int c = 0; c < s->sgrJuni->ColCount(); ++c)
        EXPECT_EQ(s->sgrJuni->ColAlignment(c), c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify) << c;
    for (int c = 0; c < s->sgrGoukei->ColCount(); ++c)
        EXPECT_EQ(s->sgrGoukei->ColAlignment(c), c == 0 ? TAlignment::taLeftJustify : TAlignment::taRightJustify) << c;
    // F6: by gross profit, from memory
    const int reads = FDM.ReadCount();
    QTest::keyClick(s, Qt::Key_F6);
    QApplication::processEvents();
    EXPECT_EQ(FDM.ReadCount(), reads);
    EXPECT_TRUE(s->SortedByArari());
    EXPECT_EQ(s->pnlSeq->Caption(), QStringLiteral(" 粗利益順"));
    EXPECT_EQ(Codes(s->Items()), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    // Down and Enter: the second row goes back to the controller
    s->sgrJuni->SetFocus();
    QTest::keyClick(s->sgrJuni, Qt::Key_Down);
    QTest::keyClick(s->sgrJuni, Qt::Key_Return);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 13);
    EXPECT_EQ(FCode, QStringLiteral("1"));
    EXPECT_EQ(FBtn, 1);
    EXPECT_TRUE(FDM.IsOpen(TJuniSubject::jsCstm)) << "the data stays for the way back";

    // back from the inquiry: the same row, nothing read again
    s = Open<TFMCFCstmJuni>(true, QStringLiteral("1"));
    EXPECT_EQ(FDM.ReadCount(), reads);
    EXPECT_EQ(s->sgrJuni->Row(), 3);
    QTest::keyClick(s, Qt::Key_F4);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 115);
    EXPECT_TRUE(FCode.isEmpty());
    EXPECT_FALSE(FDM.IsOpen(TJuniSubject::jsCstm)) << "leaving without a row closes the data";
}

TEST_F(Juni, F1SwitchesTheCustomerNamesAndKeepsTheRow)
{
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_NM2 = :N WHERE CSTM_CD = 1"), {QStringLiteral("甲")});
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_NM2 = :N WHERE CSTM_CD = 2"), {QStringLiteral("乙")});
    QPointer<TFMCFCstmJuni> s = Open<TFMCFCstmJuni>();
    ASSERT_TRUE(s);
    s->sgrJuni->SetFocus();
    QTest::keyClick(s->sgrJuni, Qt::Key_Down);
    QTest::keyClick(s->sgrJuni, Qt::Key_Down);
    ASSERT_EQ(s->sgrJuni->Row(), 3);
    const struct {
        bool Full;
        QString Header, Row1, Row3, F1;
    } steps[] = {{false, QStringLiteral("略称"), QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("得意先名")},
                 {true, QStringLiteral("得意先名"), QStringLiteral("乙商会"), QStringLiteral("甲商事"),
                  QStringLiteral("略称")}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.Full);
        QTest::keyClick(s->sgrJuni, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(s->ChgFlg, st.Full);
        EXPECT_EQ(s->sgrJuni->Cells(1, 0), st.Header);
        EXPECT_EQ(s->sgrJuni->Cells(1, 1), st.Row1);
        EXPECT_EQ(s->sgrJuni->Cells(1, 3), st.Row3);
        EXPECT_EQ(s->btnF1->Caption().trimmed(), st.F1);
        EXPECT_EQ(s->sgrJuni->Row(), 3) << "the current row stays";
    }
}

// Every customer hidden: nothing is ranked, yet the totals grid shows the
// others row and the whole company with their amounts and shares, and a
// double click on the others row explains what it gathers.
TEST_F(Juni, EveryCustomerInTheOthersRowKeepsTheTotals)
{
    Exec(QStringLiteral("UPDATE QB_TOKULINK SET IS_DSP = 0"));
    QPointer<TFMCFCstmJuni> s = Open<TFMCFCstmJuni>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Items().empty());
    EXPECT_EQ(s->sgrJuni->RowCount(), 2);
    EXPECT_EQ(s->sgrJuni->Cells(1, 1), QString());
    const char* want[2][4] = {{"その他の得意先", "640", "150", "100.0"}, {"全　社　合　計", "640", "150", "100.0"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(s->sgrGoukei->Cells(c, r), QString::fromUtf8(want[r][c])) << c << "," << r;
    QString note;
    QObject scope;
    PollUntil(&scope, [&note] {
        auto* d = dynamic_cast<TfmMDialog*>(QApplication::activeModalWidget());
        if (!d)
            return false;
        note = d->Msg();
        d->Close();
        return true;
    });
    DoubleClickCell(s->sgrGoukei, 1, 0);
    FlushScreenEvents();
    EXPECT_EQ(note, GetDeletedCustomerNoteText(true, false, false));
    // nothing to choose in the list
    s->sgrJuni->SetFocus();
    QTest::keyClick(s->sgrJuni, Qt::Key_Return);
    FlushScreenEvents();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(FKey, 0);
}

TEST_F(Juni, TheStaffRankingCountsCustomers)
{
    QPointer<TFMCFTantoJuni> s = Open<TFMCFTantoJuni>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sgrJuni->Cells(2, 0), QStringLiteral("客数"));
    // Six columns of their own widths (the amounts take what the grid has
    // beyond them).
    ASSERT_EQ(s->sgrJuni->ColCount(), 6);
    const std::pair<int, int> widths[] = {{0, 38}, {1, 183}, {2, 36}, {5, 57}};
    for (const auto& [col, w] : widths)
        EXPECT_EQ(s->sgrJuni->ColWidths(col), w) << "column " << col;
    EXPECT_GE(s->sgrJuni->ColWidths(3), 90);
    EXPECT_GE(s->sgrJuni->ColWidths(4), 90);
    EXPECT_EQ(s->sgrGoukei->ColWidths(3), s->sgrJuni->ColWidths(5));
    EXPECT_EQ(s->sgrJuni->Cells(1, 1), QStringLiteral("山田"));
    EXPECT_EQ(s->sgrJuni->Cells(2, 1), QStringLiteral("2"));
    EXPECT_EQ(s->sgrJuni->Cells(3, 1), QStringLiteral("400"));
    EXPECT_EQ(s->sgrGoukei->Cells(0, 0), QStringLiteral("その他の担当者"));
    EXPECT_FALSE(s->btnTb1->Enabled()) << "no way to a distribution chart";
}

// Every re-read of the staff ranking, F5 with OK or the refresh menu item,
// counts the customers again along with the sales.
TEST_F(Juni, AReReadOfTheStaffRankingCountsTheCustomersAgain)
{
    const struct {
        const char* Road;
        std::function<void(TFMCFTantoJuni*)> Reread;
    } roads[] = {{"F5 and OK", [](TFMCFTantoJuni* s) { F5AndOk(s); }},
                 {"the refresh menu item", [](TFMCFTantoJuni* s) { s->mnuitmRefreshClick(s); }}};
    int next = 10;
    int counted = 2;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Road);
        QPointer<TFMCFTantoJuni> s = Open<TFMCFTantoJuni>();
        ASSERT_TRUE(s);
        ASSERT_EQ(s->sgrJuni->Cells(1, 1), QStringLiteral("山田"));
        ASSERT_EQ(s->sgrJuni->Cells(2, 1), QString::number(counted));
        // Another customer for 山田 with sales of its own.
        Customer(next, QStringLiteral("新規店"), 1);
        Sales(next, Ym(FCur - 1), 50000, 0, 0, 1);
        ++next;
        ++counted;
        road.Reread(s);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->sgrJuni->Cells(3, 1), QString::number(400 + 50 * (counted - 2))) << "the sales are read again";
        EXPECT_EQ(s->sgrJuni->Cells(2, 1), QString::number(counted)) << "and so are the customer counts";
        s->Close();
        FlushScreenEvents();
    }
}

// Outside the customer ranking F1 steps back to the previous control and
// Enter off the list moves on to the next one.
TEST_F(Juni, F1StepsBackAndEnterMovesOn)
{
    QPointer<TFMCFTantoJuni> s = Open<TFMCFTantoJuni>();
    ASSERT_TRUE(s);
    s->sgrJuni->SetFocus();
    QTest::keyClick(s->sgrJuni, Qt::Key_F1);
    FlushScreenEvents();
    ASSERT_TRUE(s);
    QWidget* back = QApplication::focusWidget();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, s->sgrJuni);
    EXPECT_TRUE(s->isAncestorOf(back)) << back->objectName().toStdString();
    QTest::keyClick(back, Qt::Key_Return);
    FlushScreenEvents();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_NE(QApplication::focusWidget(), back);
}

TEST_F(Juni, TheSplitterStretchesTheAmountsAndTheBarsStayBesideTheRows)
{
    QPointer<TFMCFTantoJuni> s = Open<TFMCFTantoJuni>();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrJuni;
    auto barsBesideRows = [&](const char* When) {
        s->chtJuni->grab();
        const QPoint origin = g->mapTo(s, QPoint(0, 0)) - s->chtJuni->mapTo(s, QPoint(0, 0));
        const int frame = (g->height() - g->ClientHeight()) / 2;
        for (int row = 1; row <= static_cast<int>(s->Items().size()); ++row) {
            const TRect c = g->CellRect(0, row);
            const int rowMid = origin.y() + frame + (c.Top + c.Bottom) / 2;
            const QRect a = static_cast<TBarSeries*>(s->Chart()->Series(0))->BarBounds(row - 1);
            const QRect b = static_cast<TBarSeries*>(s->Chart()->Series(1))->BarBounds(row - 1);
            EXPECT_NEAR((a.top() + b.bottom() + 1) / 2, rowMid, 2) << When << " row " << row;
        }
    };
    barsBesideRows("at the start");
    EXPECT_EQ(s->chtJuni->x(), s->ssSplitter1->x() + s->ssSplitter1->width());
    QList<int> before;
    for (int c = 0; c < g->ColCount(); ++c)
        before << g->ColWidths(c);
    const int width = g->Width();
    DragSplitter(s->ssSplitter1, 70);
    EXPECT_EQ(g->Width(), width + 70);
    // Rank, name, customer count and share keep their widths.
    for (int c : {0, 1, 2, 5})
        EXPECT_EQ(g->ColWidths(c), before[c]) << "column " << c;
    EXPECT_GT(g->ColWidths(3), before[3]);
    EXPECT_GT(g->ColWidths(4), before[4]);
    // The totals: the first column spans rank, name and count.
    EXPECT_EQ(s->sgrGoukei->ColWidths(0), g->ColWidths(0) + g->ColWidths(1) + g->ColWidths(2));
    for (int t = 1; t < s->sgrGoukei->ColCount(); ++t)
        EXPECT_EQ(s->sgrGoukei->ColWidths(t), g->ColWidths(t + 2));
    EXPECT_EQ(s->chtJuni->x(), s->ssSplitter1->x() + s->ssSplitter1->width());
    barsBesideRows("after the splitter moved");
    // F6 re-sorts; the bars go along.
    QTest::keyClick(s, Qt::Key_F6);
    QApplication::processEvents();
    barsBesideRows("sorted by gross profit");
    EXPECT_EQ(g->Width(), width + 70) << "the user's width stays";
}

// ---- the supplier ranking -------------------------------------------------

TEST(SireList, DiscountsOnlyOthersAndLeftOut)
{
    TJuniSource hidden = Src(4, 9000, 0, 0);
    const std::vector<TJuniSource> rows{Src(1, 0, 2000), Src(2, 800, 0), Src(3, 50000, 100), hidden, Src(999999, 7000)};
    TJuniList l = BuildSireList(rows, false, false);
    EXPECT_EQ(Codes(l.Items), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(l.Others[0], Currency(16000));
    EXPECT_FALSE(l.IsCntZero) << "a hidden supplier";
    // ExZero: purchases under a thousand yen disappear from list and others
    l = BuildSireList(rows, true, true);
    EXPECT_EQ(Codes(l.Items), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(l.Others[0], Currency(7000));
    EXPECT_EQ(l.Amount[0], Currency(66000));
}

class SireRank : public Juni {
protected:
    void SetUp() override
    {
        Juni::SetUp();
        if (HasFatalFailure())
            return;
        const auto supplier = [this](int Cd, const QString& Nm, const QString& Short) {
            Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, CSTM_NM2) VALUES (:C, :N, :S)"), {Cd, Nm, Short});
            Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, 1)"), {Cd});
        };
        supplier(11, QStringLiteral("東商店"), QStringLiteral("東"));
        supplier(12, QStringLiteral("西工業"), QStringLiteral("西"));
        const auto purchase = [this](int Cd, int Ym, double Jun, double Nm) {
            Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, "
                                "PROC_YM, JUN_GAK, NM_GAK) VALUES (0, :C, 999999, 999, 999, 0, 999, :Y, :J, :N)"),
                 {Cd, Ym, Jun, Nm});
        };
        purchase(11, Ym(FCur - 1), 500000, 0);
        purchase(12, Ym(FCur - 1), 0, 30000); // discounts only
        purchase(11, Ym(FCur - 7), 900000, 0); // before the period
    }
    void TearDown() override
    {
        TLK_EXEINFO.ManagementReportMode = false;
        TLK_EXEINFO.ManagementReportYM = 0;
        Juni::TearDown();
    }
    QPointer<TFMGRSireRank> OpenSire(bool GraphRtn = false, int Code = 0)
    {
        FCtl = std::make_unique<JuniTestController>();
        QPointer<TFMGRSireRank> s = TFMWGPR_001::Create<TFMGRSireRank>(FCtl.get());
        FCtl->FAfterExecute = [this, s](TObject*) {
            if (s)
                FKey = s->Return(FSireCode, FRec);
        };
        s->Execute(&FSireDM, GraphRtn, Code, TAPBunpuRec{1, 6, false});
        EXPECT_TRUE(WaitForWindowActive(s));
        FlushScreenEvents();
        return s;
    }
    TDMSireRank FSireDM;
    int FSireCode = 0;
};

TEST_F(SireRank, TheRankingByKeys)
{
    QPointer<TFMGRSireRank> s = OpenSire();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("仕入先仕入順位表"));
    EXPECT_EQ(s->pnlSeq->Caption(), QStringLiteral(" 仕入高順"));
    // origin 1, six months: the six months ending the month before the base
    int b = 0, e = 0;
    QBBunpuConds::Period(QBBunpuConds::BaseYmd(), TAPBunpuRec{1, 6, false}, b, e);
    EXPECT_EQ(e, Ym(FCur - 1));
    EXPECT_EQ(b, Ym(FCur - 6));
    EXPECT_EQ(s->sgrJuni->Cells(1, 1), QStringLiteral("東商店"));
    EXPECT_EQ(s->sgrJuni->Cells(2, 1), QStringLiteral("500"));
    EXPECT_EQ(s->sgrJuni->Cells(4, 1), QStringLiteral("100.0"));
    // discounts only: a blank purchase and share, a discount bar only
    EXPECT_EQ(s->sgrJuni->Cells(1, 2), QStringLiteral("西工業"));
    EXPECT_EQ(s->sgrJuni->Cells(2, 2), QString());
    EXPECT_EQ(s->sgrJuni->Cells(3, 2), QStringLiteral("30"));
    EXPECT_EQ(s->sgrJuni->Cells(4, 2), QString());
    TChart* c = s->Chart();
    ASSERT_EQ(c->SeriesCount(), 2);
    EXPECT_EQ(c->Series(0)->XValue(1), 0.0);
    EXPECT_EQ(c->Series(1)->XValue(1), 30.0);
    // the bars are named as their legend labels are
    EXPECT_EQ(c->Series(0)->Title, QStringLiteral("期間仕入"));
    EXPECT_EQ(c->Series(1)->Title, QStringLiteral("期間値引"));
    EXPECT_EQ(s->lblLegend1->Caption(), QStringLiteral("■期間仕入"));
    EXPECT_EQ(s->sgrGoukei->Cells(0, 0), QStringLiteral("その他仕入先"));
    EXPECT_EQ(s->sgrGoukei->Cells(0, 1), QStringLiteral("全 社 合 計"));
    // F1 on the second row: short names, the row stays
    s->sgrJuni->SetFocus();
    QTest::keyClick(s->sgrJuni, Qt::Key_Down);
    ASSERT_EQ(s->sgrJuni->Row(), 2);
    QTest::keyClick(s, Qt::Key_F1);
    EXPECT_EQ(s->sgrJuni->Cells(1, 0), QStringLiteral("略称"));
    EXPECT_EQ(s->sgrJuni->Cells(1, 2), QStringLiteral("西"));
    EXPECT_EQ(s->btnF1->Caption().trimmed(), QStringLiteral("仕入先名"));
    EXPECT_EQ(s->sgrJuni->Row(), 2);
    // Enter on that row: its code goes to the controller
    QTest::keyClick(s->sgrJuni, Qt::Key_Return);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 13);
    EXPECT_EQ(FSireCode, 12);
    // back from the graph: the same supplier's row again
    s = OpenSire(true, 12);
    EXPECT_EQ(s->sgrJuni->Row(), 2);
}

// With every supplier hidden nothing is listed: the others row and the
// company total show no amounts and no shares, though the hidden
// suppliers' purchases lie in the period.
TEST_F(SireRank, AnEmptyListLeavesTheTotalsBlank)
{
    Exec(QStringLiteral("UPDATE QB_SIRELINK SET IS_DSP = 0"));
    QPointer<TFMGRSireRank> s = OpenSire();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sgrJuni->Cells(1, 1), QString());
    EXPECT_EQ(s->sgrGoukei->Cells(0, 0), QStringLiteral("その他仕入先"));
    EXPECT_EQ(s->sgrGoukei->Cells(0, 1), QStringLiteral("全 社 合 計"));
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 4; ++c)
            EXPECT_EQ(s->sgrGoukei->Cells(c, r), QString()) << c << "," << r;
}

TEST_F(SireRank, ThePresentationMonthSetsThePeriod)
{
    TLK_EXEINFO.ManagementReportMode = true;
    TLK_EXEINFO.ManagementReportYM = Ym(62);
    EXPECT_EQ(QBBunpuConds::Read(200).Origin, 0);
    TLK_EXEINFO.ManagementReportYM = Ym(61);
    QPointer<TFMGRSireRank> s = OpenSire();
    ASSERT_TRUE(s);
    // the month before the presentation month's index: Origin 1
    int b = 0, e = 0;
    QBBunpuConds::Period(QBBunpuConds::BaseYmd(), TAPBunpuRec{1, 6, false}, b, e);
    EXPECT_EQ(s->pnlKikan->Caption(), FormatWareki(QStringLiteral("gggze\"年 \"zm\"月 ～ \""), YmToDate(b))
                                          + FormatWareki(QStringLiteral("gggze\"年 \"zm\"月\""), YmToDate(e)));
    // a remembered Origin does not count in that mode
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/200"), QStringLiteral("Origin"), QStringLiteral("0"));
    EXPECT_EQ(QBBunpuConds::Read(200).Origin, 1);
}

// The period is counted back from the base date the ranking opened with:
// a processing run elsewhere that moves the last processing date into a
// later month leaves the period of every re-read where it was.
TEST_F(SireRank, AMovedProcessingDateLeavesThePeriodOnEveryReRead)
{
    const struct {
        const char* Road;
        std::function<void(TFMGRSireRank*)> Reread;
    } roads[] = {{"back to the window",
                  [](TFMGRSireRank* s) {
                      QWidget other;
                      other.show();
                      other.activateWindow();
                      ASSERT_TRUE(WaitForWindowActive(&other));
                      s->activateWindow();
                      ASSERT_TRUE(WaitForWindowActive(s));
                      FlushScreenEvents();
                  }},
                 {"the refresh menu item", [](TFMGRSireRank* s) { s->mnuitmRefreshClick(s); }},
                 {"F5 and OK", [](TFMGRSireRank* s) { F5AndOk(s); }}};
    const int opened = DM_MOSINFO->AsInteger(FCur, QStringLiteral("ST_YMD"));
    const int later = DM_MOSINFO->AsInteger(FCur + 6, QStringLiteral("ST_YMD"));
    ASSERT_GT(later, opened);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Road);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D"), {opened});
        QPointer<TFMGRSireRank> s = OpenSire();
        ASSERT_TRUE(s);
        const QString period = s->pnlKikan->Caption();
        int b = 0, e = 0;
        QBBunpuConds::Period(opened, TAPBunpuRec{1, 6, false}, b, e);
        ASSERT_EQ(period, FormatWareki(QStringLiteral("gggze\"年 \"zm\"月 ～ \""), YmToDate(b))
                              + FormatWareki(QStringLiteral("gggze\"年 \"zm\"月\""), YmToDate(e)));
        // six months on: a period counted from the new date would hold
        // none of the purchases
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D"), {later});
        road.Reread(s);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->pnlKikan->Caption(), period);
        EXPECT_EQ(s->sgrJuni->Cells(1, 1), QStringLiteral("東商店"));
        EXPECT_EQ(s->sgrJuni->Cells(2, 1), QStringLiteral("500"));
        s->Close();
        FlushScreenEvents();
    }
}

// The flow of F6_1: the ranking, Enter into the supplier's purchases
// graph, F4 back to the ranking on the same supplier, F10 ends the flow.
TEST_F(SireRank, TheFlowFromTheRankingToTheGraphAndBack)
{
    QPointer<TFMQBMCShireSenryaku> c = TFMWGPR_001::Create<TFMQBMCShireSenryaku>(nullptr);
    c->SetMenuString(QStringLiteral("F6_1"));
    c->Execute(QString());
    QPointer<TFMGRSireRank> r = c->Ranking();
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForWindowActive(r));
    FlushScreenEvents();
    r->sgrJuni->SetFocus();
    QTest::keyClick(r->sgrJuni, Qt::Key_Down);
    QTest::keyClick(r->sgrJuni, Qt::Key_Return);
    FlushScreenEvents();
    ASSERT_TRUE(c);
    QPointer<TFMGRShiireTukibetu> g = c->Graph();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->FCd, 12);
    ASSERT_TRUE(WaitForWindowActive(g));
    // Both pages' fifteen rows fill their grids, also after a resize.
    FlushScreenEvents();
    EXPECT_TRUE(RowsFillTheGrid(g->Tuki.Grid));
    const int rowH = g->Tuki.Grid->DefaultRowHeight();
    g->resize(g->width(), g->height() + 150);
    FlushScreenEvents();
    EXPECT_TRUE(RowsFillTheGrid(g->Tuki.Grid)) << "after the resize";
    EXPECT_GT(g->Tuki.Grid->DefaultRowHeight(), rowH);
    g->pgcZensya->SetActivePage(g->tbsRuike);
    FlushScreenEvents();
    EXPECT_TRUE(RowsFillTheGrid(g->Ruike.Grid));
    QTest::keyClick(g, Qt::Key_F4);
    FlushScreenEvents();
    ASSERT_TRUE(c);
    r = c->Ranking();
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForWindowActive(r));
    FlushScreenEvents();
    EXPECT_EQ(r->sgrJuni->Row(), 2) << "the supplier's row again";
    QTest::keyClick(r, Qt::Key_F10);
    FlushScreenEvents();
    EXPECT_FALSE(c) << "the flow ended";
    delete c.data();
}

} // namespace
