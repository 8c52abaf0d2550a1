// The distribution charts: the classification into the 4 x 4 matrix (bands
// by average monthly sales, columns by growth or gross-profit rate, this
// year and the year before), the cell lists and the start cell; the items
// read for a period; the condition and scale dialogs driven by keys; the
// chart screen by keys, its markers looked at in the painted matrix.
#include "reports/QBAPBunpu.h"
#include "reports/QBAPMemori.h"
#include "reports/QBBunpuList.h"
#include "reports/QBCFBunpu.h"
#include "reports/QBDMBunpu.h"

#include "GridClick.h"
#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_041.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace QBBunpu;

namespace {

// An item of this year's, last year's and the year before's monthly sales.
TBunpuItem Item(const QString& Code, double S0, double S1 = 0, double S2 = 0, double P0 = 0, double P1 = 0)
{
    TBunpuItem r = MakeBunpuItem(0, Code, QStringLiteral("名") + Code);
    r.Sales[0] = Currency(S0);
    r.Sales[1] = Currency(S1);
    r.Sales[2] = Currency(S2);
    r.Profit[0] = Currency(P0);
    r.Profit[1] = Currency(P1);
    return r;
}

// Boundaries: sales 100 / 300 / 1,000 thousand yen; rates 90 / 100 / 110 %.
const Currency kGessyo[3] = {Currency(100), Currency(300), Currency(1000)};
const Currency kRitsu[3] = {Currency(90), Currency(100), Currency(110)};

QStringList Codes(const std::vector<TBunpuItem>& Items, const std::vector<int>& Idx)
{
    QStringList r;
    for (int i : Idx)
        r << FixedToStr(Items[i].Code);
    return r;
}

TEST(BunpuList, ItemsLandInTheirCellsWithTheirLabelsAndTotals)
{
    std::vector<TBunpuItem> items{
        Item(QStringLiteral("000001"), 500000, 400000), // Ｂ, 125 % -> Ｂ①; last year Ｂ with no earlier sales -> Ｂ④
        Item(QStringLiteral("000002"), 0),              // nothing: Ｄ④ " － ", last year "新規"
        Item(QStringLiteral("000003"), 50000),          // no sales a year earlier: rate 0 -> Ｄ④, "新規"
        Item(QStringLiteral("000004"), 2000000, 2100000, 2000000), // Ａ, 95.24 % -> Ａ③; last year 105 % -> Ａ②
    };
    TBunpuMatrix m;
    m.Classify(items, kGessyo, kRitsu, false);
    const struct {
        const char* Code;
        const char16_t* Cur;
        const char16_t* Prev;
    } labels[] = {{"000001", u"Ｂ①", u"Ｂ④"}, {"000002", u" － ", u"新規"}, {"000003", u"Ｄ④", u"新規"}, {"000004", u"Ａ③", u"Ａ②"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i].Code);
        EXPECT_EQ(FixedToStr(items[i].CurLabel), QString::fromUtf16(labels[i].Cur));
        EXPECT_EQ(FixedToStr(items[i].PrevLabel), QString::fromUtf16(labels[i].Prev));
    }
    // grid (column, row): this year on even rows, the year before on odd ones
    EXPECT_EQ(Codes(items, *m.CellList(0, 6)), (QStringList{QStringLiteral("000002"), QStringLiteral("000003")}));
    EXPECT_EQ(Codes(items, *m.CellList(3, 2)), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(Codes(items, *m.CellList(0, 3)), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(Codes(items, *m.CellList(1, 0)), QStringList{QStringLiteral("000004")});
    EXPECT_EQ(Codes(items, *m.CellList(2, 1)), QStringList{QStringLiteral("000004")});
    // items without sales a year earlier are in no previous-year cell
    EXPECT_EQ(m.GridValue(4, 8), Currency(4));
    EXPECT_EQ(m.GridValue(4, 9), Currency(2));
    EXPECT_EQ(m.GridValue(4, 6), Currency(2)) << "band Ｄ of this year";
    EXPECT_EQ(m.GridValue(0, 8), Currency(2)) << "column ④ of this year";
    EXPECT_EQ(m.GridValue(0, 9), Currency(1));
    EXPECT_EQ(m.MaxGessyo, Currency(2000000));
    EXPECT_EQ(m.MaxRitsu, Currency(125));
    EXPECT_EQ(m.StartCell(), QPoint(3, 2)) << "Ｂ① comes before Ａ③";

    // the gross-profit view: 30 % of sales is column ② with 20 / 25 / 40 %
    const Currency arari[3] = {Currency(20), Currency(25), Currency(40)};
    std::vector<TBunpuItem> p{Item(QStringLiteral("000009"), 500000, 0, 0, 150000)};
    m.Classify(p, kGessyo, arari, true);
    EXPECT_EQ(FixedToStr(p[0].CurLabel), QStringLiteral("Ｂ②"));
    EXPECT_EQ(m.MaxRitsu, Currency(30));
}

TEST(BunpuList, StartCellAndCellOrder)
{
    TBunpuMatrix m;
    std::vector<TBunpuItem> none;
    m.Classify(none, kGessyo, kRitsu, false);
    EXPECT_EQ(m.StartCell(), QPoint(3, 0)) << "all empty: Ａ① of this year";
    EXPECT_EQ(m.GridValue(4, 8), Currency());

    // A previous-year cell lists by this year's sales; amounts under one
    // yen apart are equal and go by code.
    std::vector<TBunpuItem> items{
        Item(QStringLiteral("000005"), 100000.4, 400000),
        Item(QStringLiteral("000003"), 100000, 400000),
        Item(QStringLiteral("000007"), 300000, 400000),
        Item(QStringLiteral("000001"), 0, 400000),
    };
    m.Classify(items, kGessyo, kRitsu, false);
    const std::vector<int>* prevB4 = m.CellList(0, 3);
    ASSERT_TRUE(prevB4);
    EXPECT_EQ(Codes(items, SortedCellItems(items, *prevB4)),
              (QStringList{QStringLiteral("000007"), QStringLiteral("000003"), QStringLiteral("000005"), QStringLiteral("000001")}));

    EXPECT_EQ(LabelCell(QStringLiteral("Ｃ②"), 0), QPoint(2, 4));
    EXPECT_EQ(LabelCell(QStringLiteral("Ｃ②"), 1), QPoint(2, 5));
    EXPECT_EQ(LabelCell(QStringLiteral("新規"), 1), QPoint(-1, -1));
    EXPECT_EQ(LabelCell(QStringLiteral(" － "), 0), QPoint(-1, -1));
}

TEST(BunpuList, RowsOfOneCodeFoldIntoOneItem)
{
    std::vector<TBunpuItem> rows{MakeBunpuItem(1, QStringLiteral("000002"), QStringLiteral("乙")),
                                 MakeBunpuItem(0, QStringLiteral("000001"), QStringLiteral("甲")),
                                 MakeBunpuItem(0, QStringLiteral("000002"), QStringLiteral("乙")),
                                 MakeBunpuItem(2, QStringLiteral("000002"), QStringLiteral("乙"))};
    rows[0].Sales[1] = Currency(200);
    rows[0].Profit[1] = Currency(20);
    rows[2].Sales[0] = Currency(300);
    rows[3].Sales[2] = Currency(100);
    MergeItems(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(FixedToStr(rows[1].Code), QStringLiteral("000002"));
    EXPECT_EQ(rows[1].Sales[0], Currency(300));
    EXPECT_EQ(rows[1].Sales[1], Currency(200));
    EXPECT_EQ(rows[1].Sales[2], Currency(100));
    EXPECT_EQ(rows[1].Profit[1], Currency(20));
}

// ---------------------------------------------------------------------------

class Bunpu : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FCur = DM_MOSINFO->Tougetu();
        FBase = Ym(FCur);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D, IS_DSP_TOKU_GEPO = 0"), {FBase * 100 + 15});
        DM_CTRLINFO->Refresh();
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("F5_1"));
        Customer(1, QStringLiteral("甲商事"));
        Customer(2, QStringLiteral("乙商会"));
        Customer(3, QStringLiteral("丙屋"));
        Customer(4, QStringLiteral("丁店"), 999999, 0); // hidden in reports
        Customer(999999, QStringLiteral("削除得意先"));
        // 戊 belongs to another access group.
        Customer(5, QStringLiteral("戊店"));
        Exec(QStringLiteral("UPDATE QB_TOKULINK SET LINK_CD = 8 WHERE CSTM_CD = 5"));
        // 甲 sells this year and last year, 乙 only this year, 丙 never,
        // 丁 is hidden, 999999 holds deleted customers, 戊 sells in both
        // years but is not the user's.
        for (int m = 0; m < 6; ++m) {
            Sales(5, Ym(FCur - 1 - m), 700000, 70000);
            Sales(5, Ym(FCur - 13 - m), 700000, 70000);
            Sales(1, Ym(FCur - 1 - m), 600000, 120000);
            Sales(1, Ym(FCur - 13 - m), 500000, 100000);
            Sales(2, Ym(FCur - 1 - m), 60000, 6000);
            Sales(4, Ym(FCur - 1 - m), 900000);
            Sales(999999, Ym(FCur - 1 - m), 900000);
        }
    }
    void TearDown() override
    {
        TLK_EXEINFO.ManagementReportMode = false;
        TLK_EXEINFO.ManagementReportYM = 0;
        SuiiFixture::TearDown();
    }
    std::vector<TBunpuItem> Load(bool ExZero)
    {
        TDMBunpu dm;
        TAPBunpuRec rec{1, 6, ExZero};
        int b = 0, e = 0;
        QBBunpuConds::Period(QBBunpuConds::BaseYmd(), rec, b, e);
        std::vector<TBunpuItem> items;
        dm.LoadItems(TBunpuSubject::bsCstm, b, e, 6, ExZero, items);
        MergeItems(items);
        return items;
    }
    int FCur = 0;
    int FBase = 0;
};

TEST_F(Bunpu, TheVisibleCustomersWithTheirMonthlyAverages)
{
    std::vector<TBunpuItem> all = Load(false);
    QStringList codes;
    for (const TBunpuItem& it : all)
        codes << FixedToStr(it.Code);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")}))
        << "hidden, deleted and other groups' customers are not placed";
    EXPECT_EQ(all[0].Sales[0], Currency(600000));
    EXPECT_EQ(all[0].Sales[1], Currency(500000));
    EXPECT_EQ(all[0].Profit[0], Currency(120000));
    EXPECT_EQ(all[0].Profit[1], Currency(100000));
    EXPECT_EQ(all[2].Sales[0], Currency());

    // "ExZero": only the active ones
    codes.clear();
    for (const TBunpuItem& it : Load(true))
        codes << FixedToStr(it.Code);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));

    // every customer shown: the hidden one too
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_DSP_TOKU_GEPO = 1"));
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(Load(true).size(), 3u);
}

TEST_F(Bunpu, PeriodsAndRememberedConditions)
{
    int b = 0, e = 0;
    const int base = QBBunpuConds::BaseYmd();
    EXPECT_EQ(base, FBase * 100 + 15);
    QBBunpuConds::Period(base, TAPBunpuRec{2, 12, false}, b, e);
    EXPECT_EQ(e, Ym(FCur - 2)) << "twelve months ending two months before the base month";
    EXPECT_EQ(b, Ym(FCur - 13));
    QBBunpuConds::Period(20240315, TAPBunpuRec{0, 1, false}, b, e);
    EXPECT_EQ(b, 202403);
    EXPECT_EQ(e, 202403);
    // a last processing date before the open month: the open month's start
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D"), {Ym(FCur - 3) * 100 + 10});
    EXPECT_EQ(QBBunpuConds::BaseYmd(), DM_MOSINFO->AsInteger(FCur, QStringLiteral("ST_YMD")));

    TAPBunpuRec r = QBBunpuConds::Read(100);
    EXPECT_EQ(r.Origin, 1);
    EXPECT_EQ(r.Months, 6);
    EXPECT_FALSE(r.ExZero);
    QBBunpuConds::Write(100, TAPBunpuRec{2, 3, true});
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("ExZero")), QStringLiteral("0"));
    r = QBBunpuConds::Read(100);
    EXPECT_EQ(r.Origin, 2);
    EXPECT_EQ(r.Months, 3);
    EXPECT_TRUE(r.ExZero);
    // the top-management mode takes Origin from its month
    TLK_EXEINFO.ManagementReportMode = true;
    for (const auto& c : {std::pair{62, 0}, std::pair{61, 1}, std::pair{58, 2}}) {
        TLK_EXEINFO.ManagementReportYM = Ym(c.first);
        EXPECT_EQ(QBBunpuConds::Read(100).Origin, c.second) << c.first;
    }
}

// ---- the dialogs ----------------------------------------------------------

class BunpuDialogs : public Bunpu {
protected:
    QString Rows()
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT CAST(TOKUISAKI_AVG_GAK AS INTEGER) || '/' || "
                                           "TOKUISAKI_UR_NOBI_RIT || '/' || TOKUISAKI_ARARI_RIT AS R FROM QB_MTRXMSTR "
                                           "ORDER BY RANK_NO)"))
            .toString();
    }
    // Runs the scale dialog for customers; Steps runs once it is shown and
    // answers whether it closed the dialog (else it is cancelled).
    Word RunMemori(bool Arari, Currency MaxG, Currency MaxR, const std::function<bool(TFMAPMemori&)>& Steps)
    {
        TFMAPMemori d;
        d.SetMenuString(QStringLiteral("F5_1"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            if (!Steps(d))
                d.btnCancel->Click();
        });
        return d.Execute(QStringLiteral("得意先"), QStringLiteral("TFMCFCstmBunpu"), MaxG, MaxR, Arari);
    }
    static void TypeInto(TssEdit* E, const QString& Text)
    {
        E->SetFocus();
        QApplication::processEvents();
        E->selectAll();
        QTest::keyClicks(E, Text);
        QTest::keyClick(E, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(BunpuDialogs, TheScaleKeepsItsOrderAndStoresWithTheRight)
{
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("F5_1"));
    EXPECT_EQ(Rows(), QStringLiteral("1000/11000/3000 300/10000/2000 100/9000/1000"));
    const Word r = RunMemori(false, Currency(12345), Currency(250), [](TFMAPMemori& d) {
        EXPECT_EQ(d.edtGessyo1->AsCurrency(), Currency(1000));
        EXPECT_EQ(d.edtRitsu1->AsCurrency(), Currency(90));
        EXPECT_EQ(d.lblRitsu->Caption(), QStringLiteral("成長率"));
        d.edtGessyo2->SetAsCurrency(Currency(4000));
        TypeInto(d.edtGessyo3, QStringLiteral("5000"));
        EXPECT_EQ(d.edtGessyo2->AsCurrency(), Currency(5000)) << "raised to the lower boundary";
        EXPECT_EQ(d.edtGessyo1->AsCurrency(), Currency(5000)) << "and the top one with it";
        // equal boundaries: refused without a word, the focus on the lowest
        d.btnOKClick();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.edtGessyo3);
        // the automatic setting from the largest values
        d.btnAutoClick();
        EXPECT_EQ(d.edtGessyo3->AsCurrency(), Currency(3000));
        EXPECT_EQ(d.edtGessyo2->AsCurrency(), Currency(6000));
        EXPECT_EQ(d.edtGessyo1->AsCurrency(), Currency(9000));
        EXPECT_EQ(d.edtRitsu1->AsCurrency(), Currency(62));
        EXPECT_EQ(d.edtRitsu2->AsCurrency(), Currency(124));
        EXPECT_EQ(d.edtRitsu3->AsCurrency(), Currency(186));
        d.edtRitsu3->SetAsCurrency(Currency(186.55));
        d.btnOKClick();
        return true;
    });
    EXPECT_EQ(r, 13);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(), QStringLiteral("9000/18655/3000 6000/12400/2000 3000/6200/1000")) << "the gross-profit rates untouched";
}

TEST_F(BunpuDialogs, WithoutTheRightOrWithAFailedStoreTheDialogStaysOpen)
{
    const QString before = Rows();
    Word r = RunMemori(true, Currency(0), Currency(0), [](TFMAPMemori& d) {
        EXPECT_EQ(d.lblRitsu->Caption(), QStringLiteral("粗利益率"));
        EXPECT_EQ(d.edtRitsu3->AsCurrency(), Currency(30));
        d.edtGessyo3->SetAsCurrency(Currency(50));
        d.btnOKClick();
        EXPECT_TRUE(d.isVisible());
        return false;
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("目盛りを変更する権限がありません。")});
    EXPECT_EQ(Rows(), before);

    // another client removed a row: nothing is stored, the message says why
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("F5_1"));
    Messages.clear();
    Exec(QStringLiteral("DELETE FROM QB_MTRXMSTR WHERE RANK_NO = 1"));
    r = RunMemori(true, Currency(0), Currency(0), [](TFMAPMemori& d) {
        d.edtGessyo3->SetAsCurrency(Currency(50));
        d.btnOKClick();
        EXPECT_TRUE(d.isVisible());
        return false;
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("すでに他のクライアントで修正／削除されています。")});
    EXPECT_EQ(Rows(), QStringLiteral("300/10000/2000 100/9000/1000")) << "rows 3 and 2 rolled back";
}

TEST_F(BunpuDialogs, TheConditionDialogRemembersWhatItAnswers)
{
    TFMAPBunpu d;
    TAPBunpuRec rec{0, 7, false};
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("戦略グラフ・表示条件の設定"));
        EXPECT_TRUE(d.rbtOrigin0->Checked());
        EXPECT_TRUE(d.rbtMonths3->Checked()) << "another number checks three months";
        EXPECT_EQ(d.chkExZero->Caption(), QStringLiteral("取引金額 0円の得意先を集計しない"));
        EXPECT_TRUE(d.rbtOrigin0->Caption().endsWith(QStringLiteral("日現在で表示する")));
        EXPECT_TRUE(d.rbtOrigin2->Caption().endsWith(QStringLiteral("月末現在で表示する")));
        d.rbtOrigin2->SetChecked(true);
        d.rbtMonths12->SetChecked(true);
        d.chkExZero->SetChecked(true);
        d.btnOK->Click();
    });
    EXPECT_EQ(d.Execute(QStringLiteral("得意先"), rec), 13);
    EXPECT_EQ(rec.Origin, 2);
    EXPECT_EQ(rec.Months, 12);
    EXPECT_TRUE(rec.ExZero);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Months")), QStringLiteral("12"));
}

// ---- the chart by keys ----------------------------------------------------

// Pixels of a colour (within a tolerance) in an area of an image.
int ColourPixels(const QImage& Image, const QRect& Area, QColor C)
{
    int n = 0;
    const QRect a = Area.intersected(Image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) {
            const QColor p = Image.pixelColor(x, y);
            if (std::abs(p.red() - C.red()) < 30 && std::abs(p.green() - C.green()) < 30 && std::abs(p.blue() - C.blue()) < 30)
                ++n;
        }
    return n;
}

// Pixels of an area darker than any cell colour, marker or line: text.
int DarkPixels(const QImage& Image, const QRect& Area)
{
    int n = 0;
    const QRect a = Area.intersected(Image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (qGray(Image.pixel(x, y)) < 150)
                ++n;
    return n;
}

// The controller a chart is opened by: it reads the chart's answer when
// the chart closes.
class BunpuTestController : public TFMWGPR_041 {
public:
    BunpuTestController() : TFMWGPR_041(nullptr) { DoCreate(); }
    ~BunpuTestController() override { DoDestroy(); }
};

struct TBunpuAnswer {
    Word Key = 0;
    QString Code = QStringLiteral("x");
    TAPBunpuRec Rec;
    QPoint Point;
    int Row = 0;
    bool Arari = true;
};

class BunpuChart : public Bunpu {
protected:
    QPointer<TFMCFCstmBunpu> Open(bool FromMenu, const TAPBunpuRec& Rec, QPoint Cell, int Row, bool Arari)
    {
        FCtl = std::make_unique<BunpuTestController>();
        QPointer<TFMCFCstmBunpu> s = TFMWGPR_001::Create<TFMCFCstmBunpu>(FCtl.get());
        FCtl->FAfterExecute = [this, s](TObject*) {
            if (s)
                FAnswer.Key = s->Return(FAnswer.Code, FAnswer.Rec, FAnswer.Point, FAnswer.Row, FAnswer.Arari);
        };
        s->SetMenuString(QStringLiteral("F5_1"));
        s->Execute(&FDM, FromMenu, Rec, Cell, Row, Arari);
        EXPECT_TRUE(WaitForWindowActive(s));
        FlushScreenEvents();
        // The wait window of the loading took the activation; a user's
        // window manager gives it back.
        ActivateShownWindow(s);
        return s;
    }
    void TearDown() override
    {
        FCtl.reset();
        Bunpu::TearDown();
    }
    TDMBunpu FDM;
    std::unique_ptr<BunpuTestController> FCtl;
    TBunpuAnswer FAnswer;
};

TEST_F(BunpuChart, TheChartByKeys)
{
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Origin"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Months"), QStringLiteral("6"));
    QPointer<TFMCFCstmBunpu> s = Open(true, TAPBunpuRec{}, QPoint(), 0, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("売上・成長動向 得意先分布表"));
    EXPECT_EQ(s->BeginYM(), Ym(FCur - 6));
    EXPECT_EQ(s->EndYM(), Ym(FCur - 1));
    // 甲: 600 thousand a month, 120 % -> Ｂ①; 乙: 60, new -> Ｄ④; 丙: none -> Ｄ④
    EXPECT_EQ(s->CurrentCell(), QPoint(3, 2)) << "the start cell Ｂ①";
    EXPECT_EQ(s->pnlRanking->Caption(), QStringLiteral("該当得意先の一覧（Ｂ①:当年）月商順"));
    EXPECT_EQ(s->sgrRanking->Cells(1, 1), QStringLiteral("甲商事"));
    EXPECT_EQ(s->sgrRanking->Cells(3, 1), QStringLiteral("Ｂ④"));
    EXPECT_EQ(s->UpperMarker(), QPoint(3, 2));
    EXPECT_EQ(s->LowerMarker(), QPoint(0, 3));
    // the markers as painted: blue in Ｂ① this year, grey in Ｂ④ a year earlier
    const QImage img = s->sgrBunpu->grab().toImage();
    const TRect up = s->sgrBunpu->CellRect(3, 2), low = s->sgrBunpu->CellRect(0, 3), none = s->sgrBunpu->CellRect(1, 2);
    const QRect dotUp(up.Left + 6, up.Top + 8, 20, up.Height() - 16), dotLow(low.Left + 6, low.Top + 8, 20, low.Height() - 16);
    EXPECT_GT(ColourPixels(img, dotUp, QColor(69, 149, 229)), 10);
    EXPECT_GT(ColourPixels(img, dotLow, QColor(144, 144, 144)), 10);
    EXPECT_EQ(ColourPixels(img, QRect(none.Left + 6, none.Top + 8, 20, none.Height() - 16), QColor(144, 144, 144)), 0);

    // Ｄ④ of this year: 乙 before 丙, 丙 with " － "
    s->sgrBunpu->SetFocus();
    QTest::keyClick(s->sgrBunpu, Qt::Key_Left);
    QTest::keyClick(s->sgrBunpu, Qt::Key_Left);
    QTest::keyClick(s->sgrBunpu, Qt::Key_Left);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(s->sgrBunpu, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(s->CurrentCell(), QPoint(0, 6));
    EXPECT_EQ(s->sgrRanking->Cells(1, 1), QStringLiteral("乙商会"));
    EXPECT_EQ(s->sgrRanking->Cells(2, 2), QStringLiteral(" － "));
    EXPECT_EQ(s->sgrRanking->Cells(3, 2), QStringLiteral("新規"));
    // a double click on a total opens no list
    DoubleClickCell(s->sgrBunpu, 4, 6);
    EXPECT_FALSE(s->sgrRanking->hasFocus());
    EXPECT_EQ(s->CurrentCell(), QPoint(0, 6));
    // Enter moves into the list, Down and Enter chooses 丙
    s->sgrBunpu->SetFocus();
    QTest::keyClick(s->sgrBunpu, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->sgrRanking->hasFocus());
    // a double click on the list's header chooses nothing
    DoubleClickCell(s->sgrRanking, 1, 0);
    FlushScreenEvents();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->sgrRanking->Row(), 1);
    QTest::keyClick(s->sgrRanking, Qt::Key_Down);
    QTest::keyClick(s->sgrRanking, Qt::Key_Return);
    FlushScreenEvents();
    EXPECT_EQ(FAnswer.Key, 13);
    EXPECT_EQ(FAnswer.Code, QStringLiteral("000003"));
    EXPECT_EQ(FAnswer.Point, QPoint(0, 6));
    EXPECT_EQ(FAnswer.Row, 2);
    EXPECT_FALSE(FAnswer.Arari);
    EXPECT_EQ(FAnswer.Rec.Months, 6);
}

TEST_F(BunpuChart, TheChartOpensAgainOnTheCellAndRowItWasLeftOn)
{
    QPointer<TFMCFCstmBunpu> s = Open(false, TAPBunpuRec{1, 6, true}, QPoint(1, 6), 1, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("売上・粗利 得意先分布表"));
    // 乙: 10 % of its sales -> Ｄ③ in the gross-profit view
    EXPECT_EQ(s->CurrentCell(), QPoint(1, 6));
    EXPECT_TRUE(s->sgrRanking->hasFocus());
    EXPECT_EQ(s->sgrRanking->Cells(1, 1), QStringLiteral("乙商会"));
    EXPECT_EQ(s->Items().size(), 2u) << "ExZero leaves 丙 out";
    // the tool-bar button switches to the growth view and empties the list
    EXPECT_FALSE(s->btnTb2->isVisible());
    s->btnTb1->Click();
    QApplication::processEvents();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("売上・成長動向 得意先分布表"));
    EXPECT_EQ(s->sgrRanking->Cells(1, 1), QString());
    // tool-bar button 3: the ranking
    s->btnTb3->Click();
    FlushScreenEvents();
    EXPECT_EQ(FAnswer.Key, 131);
    EXPECT_TRUE(FAnswer.Code.isEmpty());
    EXPECT_FALSE(FAnswer.Arari);
    EXPECT_TRUE(FAnswer.Rec.ExZero);
}

// In the painted matrix a cell keeps its lines and its count under what
// is drawn after them: the line under it (light under a this-year row,
// dark under a previous-year row), the dark column line, the count at the
// right and the marker at the left.
TEST_F(BunpuChart, TheCellsKeepTheirLinesCountsAndMarkers)
{
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Origin"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Months"), QStringLiteral("6"));
    QPointer<TFMCFCstmBunpu> s = Open(true, TAPBunpuRec{1, 6, false}, QPoint(), 0, false);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->CurrentCell(), QPoint(3, 2));
    const QImage img = s->sgrBunpu->grab().toImage();
    const QColor light(204, 204, 204), dark(100, 100, 100), blue(69, 149, 229), grey(144, 144, 144);
    // the cells' rectangles are in the grid's client area, inside its border
    const QPoint o = s->sgrBunpu->ClientOrigin();
    struct TCellCase {
        const char* What;
        int Col, Row;
        QColor Under;   // the line under the cell
        bool ColLine;   // a line at its right edge
        QColor Marker;  // the marker's colour, invalid for none
    };
    const TCellCase cases[] = {
        {"Ｂ① this year, chosen, blue marker", 3, 2, QColor(), false, blue},
        {"Ｂ④ a year earlier, grey marker", 0, 3, dark, true, grey},
        {"Ｄ④ this year, two items", 0, 6, light, true, QColor()},
        {"the total of the previous-year row Ｂ", 4, 3, dark, false, QColor()},
        {"this year's total of column ①", 3, 8, light, true, QColor()},
    };
    for (const TCellCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QRect r = s->sgrBunpu->CellRect(c.Col, c.Row).ToQRect().translated(o);
        ASSERT_NE(s->Matrix().GridValue(c.Col, c.Row), Currency()) << "a cell showing a number";
        const int w = r.width() - 8, h = r.height() - 8;
        // the count: dark glyphs in the right half
        EXPECT_GT(DarkPixels(img, QRect(r.center().x(), r.top() + 4, r.width() / 2 - 4, h)), 5);
        if (c.Marker.isValid()) {
            EXPECT_GT(ColourPixels(img, QRect(r.left() + 6, r.top() + 8, 20, r.height() - 16), c.Marker), 10);
        }
        // (the selected cell's frame covers its lines)
        if (c.Under.isValid()) {
            EXPECT_GE(ColourPixels(img, QRect(r.left() + 4, r.bottom(), w, 1), c.Under), w - 2);
        }
        if (c.ColLine) {
            EXPECT_GE(ColourPixels(img, QRect(r.right(), r.top() + 4, 1, h), dark), h - 2);
        }
    }
}

// Right after a new classification the list is empty, yet Enter or a
// double click on a chosen cell that holds items moves into the list; the
// guide asks for a customer and F1 to F3 get their captions.
TEST_F(BunpuChart, AfterANewClassificationTheChosenCellLeadsIntoTheEmptyList)
{
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Origin"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("TFMCFBUNPU/100"), QStringLiteral("Months"), QStringLiteral("6"));
    enum TTrigger { Conditions, Refresh, ViewSwitch };
    struct TClassifyCase {
        const char* What;
        TTrigger Trigger;
        bool DoubleClick; // else Enter
    };
    const TClassifyCase cases[] = {
        {"F5 and OK, Enter", Conditions, false},
        {"refresh, Enter", Refresh, false},
        {"view switch, Enter", ViewSwitch, false},
        {"view switch, double click", ViewSwitch, true},
    };
    for (const TClassifyCase& c : cases) {
        SCOPED_TRACE(c.What);
        // the view switch starts in the gross-profit view on Ｂ①, whose
        // items are 甲's in the growth view
        const bool arari = c.Trigger == ViewSwitch;
        QPointer<TFMCFCstmBunpu> s = Open(!arari, TAPBunpuRec{1, 6, false}, QPoint(3, 2), 0, arari);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->CurrentCell(), QPoint(3, 2));
        if (c.Trigger == Conditions) {
            QObject scope;
            PollUntil(&scope, [] {
                auto* d = dynamic_cast<TFMAPBunpu*>(QApplication::activeModalWidget());
                if (!d)
                    return false;
                d->btnOK->Click();
                return true;
            });
            s->btnF5->Click();
        } else if (c.Trigger == Refresh) {
            s->mnuitmRefreshClick(nullptr);
        } else {
            s->btnTb1->Click();
        }
        FlushScreenEvents();
        ASSERT_TRUE(s);
        // the dialog and the wait window took the activation; a user's
        // window manager gives it back
        ActivateShownWindow(s);
        ASSERT_TRUE(s->sgrBunpu->hasFocus());
        ASSERT_EQ(s->sgrRanking->Cells(1, 1), QString()) << "the list is emptied";
        const std::vector<int>* cell = s->Matrix().CellList(3, 2);
        ASSERT_TRUE(cell && !cell->empty()) << "the chosen cell holds items";
        if (c.DoubleClick)
            DoubleClickCell(s->sgrBunpu, 3, 2);
        else
            QTest::keyClick(s->sgrBunpu, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(s->sgrRanking->hasFocus());
        EXPECT_EQ(s->GuideMessage(), QStringLiteral("問い合わせる得意先を選択してください。"));
        EXPECT_FALSE(s->btnF1->Caption().trimmed().isEmpty());
        if (c.DoubleClick) {
            // the grid takes the first press after the classification as
            // entering the cell anew, so the list shows its items
            EXPECT_EQ(s->sgrRanking->Cells(1, 1), QStringLiteral("甲商事"));
        } else {
            EXPECT_EQ(s->pnlRanking->Caption(), QString());
            EXPECT_EQ(s->sgrRanking->Cells(1, 1), QString());
            EXPECT_EQ(s->UpperMarker(), QPoint(-1, -1));
            // Enter in the empty list chooses nothing
            QTest::keyClick(s->sgrRanking, Qt::Key_Return);
            FlushScreenEvents();
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->isVisible());
        }
        s->btnF4->Click();
        FlushScreenEvents();
        FCtl.reset();
        FlushScreenEvents();
    }
}

} // namespace
