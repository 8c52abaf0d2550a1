// The latest-results flow: the whole-company sales graph (month rows, the
// months still to come, averages over stored months only, the rolling and
// cumulative tabs, F7 and the drill-down), the daily sales graph (pairing
// by date and by weekday, month marks, the axis top, F2 at the first
// month, the day strip under the bars) and the controller between them.
#include "reports/F_Senryaku.h"
#include "reports/QBDMZensya.h"
#include "reports/QBGRHibiUri.h"
#include "reports/QBGRZensya.h"
#include "reports/QBGridChartSplit.h"
#include "reports/QBMCSaishinGyoseki.h"

#include "GridClick.h"
#include "SenryakuFixture.h"
#include "SplitterDrag.h"
#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"

#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

namespace {

using namespace QBHibiUri;

class ZensyaGraph : public SenryakuFixture {
protected:
    void TearDown() override
    {
        SenryakuFixture::TearDown();
        delete FDm;
    }
    QPointer<TFMGRZensya> Open(bool Ret = false, int Sel = 0, bool Ido = false, bool Arari = false)
    {
        if (!FDm)
            FDm = new TDMZensya(nullptr);
        auto* s = TFMWGPR_001::Create<TFMGRZensya>(nullptr);
        return Shown(s, [=, this] { s->Execute(FDm, Ret, Sel, Ido, Arari); });
    }
    TDMZensya* FDm = nullptr;
};

// The legend captions stand four pixels smaller than the screen's font:
// the font's (negative) pixel height raised by 4.
namespace {
void ExpectLegendCaptionsSmaller(QWidget* Legend, const TFont& ScreenFont)
{
    ASSERT_NE(Legend, nullptr);
    int captions = 0;
    for (TLabel* l : Legend->findChildren<TLabel*>()) {
        if (l->Caption().isEmpty())
            continue;
        ++captions;
        EXPECT_EQ(l->Font().Height(), ScreenFont.Height() + 4) << l->Caption().toStdString();
    }
    EXPECT_GT(captions, 0);
}
} // namespace

TEST_F(ZensyaGraph, TheLegendCaptionsStandFourPixelsSmaller)
{
    QPointer<TFMGRZensya> s = Open();
    ASSERT_TRUE(s);
    for (const TSenryakuGraphArea& a : s->Areas)
        ExpectLegendCaptionsSmaller(a.Legend, s->Font());
}

TEST_F(ZensyaGraph, MonthRowsFutureMonthsAndAveragesOfStoredMonths)
{
    // Stored totals start in June 2023, inside the previous fiscal year.
    for (int ym = 202306; ym <= 202312; ++ym)
        Company(ym, 1000000, 200000);
    for (int ym = 202401; ym <= 202403; ++ym)
        Company(ym, 1000000, 200000);
    Company(202404, 1500000, 300000);
    Company(202405, 900000, 100000);
    Company(202406, 3000000, 600000);
    QPointer<TFMGRZensya> s = Open();
    TssStringGrid* g = s->Areas[TFMGRZensya::tabTuki].Grid;
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("当期売上"));
    EXPECT_EQ(Row(g, 1), (QStringList{QStringLiteral(" 6. 4"), QStringLiteral("1,500"), QString(), QStringLiteral("1,500"), QString()}));
    EXPECT_EQ(Row(g, 3), (QStringList{QStringLiteral(" 6. 6"), QStringLiteral("3,000"), QStringLiteral("1,000"),
                                      QStringLiteral("2,000"), QStringLiteral("300.0")}));
    // July is still to come: the previous value and its negation only.
    EXPECT_EQ(Row(g, 4), (QStringList{QStringLiteral(" 6. 7"), QString(), QStringLiteral("1,000"), QStringLiteral("-1,000"), QString()}));
    EXPECT_EQ(Row(g, 13), (QStringList{QStringLiteral("当　期"), QStringLiteral("5,400"), QStringLiteral("1,000"),
                                       QStringLiteral("4,400"), QStringLiteral("540.0")}));

    TChartSeries* prev = s->PrevSeries[TFMGRZensya::tabTuki];
    TChartSeries* cur = s->CurSeries[TFMGRZensya::tabTuki];
    ASSERT_EQ(prev->Count(), 13);
    ASSERT_EQ(cur->Count(), 13);
    // Side by side the current bar stands first, on both bar tabs.
    for (int t : {int(TFMGRZensya::tabTuki), int(TFMGRZensya::tabIdo)}) {
        TssChart* c = s->Areas[t].View->Chart();
        ASSERT_EQ(c->SeriesCount(), 2);
        EXPECT_EQ(c->Series(0), s->CurSeries[t]) << t;
        EXPECT_EQ(c->Series(1), s->PrevSeries[t]) << t;
    }
    EXPECT_TRUE(prev->IsNull(0)) << "no April 2023 total";
    EXPECT_DOUBLE_EQ(prev->YValue(2), 1000);
    EXPECT_DOUBLE_EQ(cur->YValue(2), 3000);
    EXPECT_TRUE(cur->IsNull(3)) << "July has not come";
    EXPECT_EQ(cur->Label(3), QStringLiteral(" 7"));
    // The averages: the previous year has one stored month up to June
    // 2023 (its total to date 1,000), the current year three.
    EXPECT_DOUBLE_EQ(prev->XValue(12), 12.25);
    EXPECT_DOUBLE_EQ(prev->YValue(12), 1000);
    EXPECT_FALSE(prev->IsNull(12));
    EXPECT_DOUBLE_EQ(cur->YValue(12), 1800);
    EXPECT_EQ(cur->Label(12), QStringLiteral("均"));
    TChart* ch = s->Areas[TFMGRZensya::tabTuki].View->Chart();
    KeepImage(s->Areas[TFMGRZensya::tabTuki].View->Image(), QStringLiteral("zensya-monthly"));
    KeepImage(s->grab().toImage(), QStringLiteral("zensya-screen"));
    EXPECT_DOUBLE_EQ(ch->LeftAxis()->Maximum(), 3200);
    EXPECT_DOUBLE_EQ(ch->LeftAxis()->Increment, 400);
    EXPECT_DOUBLE_EQ(ch->BottomAxis()->Maximum(), 13);

    // The rolling tab: July 2022 .. June 2023 against July 2023 .. June 2024.
    TssStringGrid* r = s->Areas[TFMGRZensya::tabIdo].Grid;
    EXPECT_EQ(r->Cells(0, 1), QStringLiteral(" 5. 7"));
    EXPECT_EQ(r->Cells(0, 12), QStringLiteral(" 6. 6"));
    EXPECT_EQ(Row(r, 13).mid(1), Row(g, 13).mid(1));
    EXPECT_EQ(Row(r, 14), (QStringList{QStringLiteral("移　動"), QStringLiteral("14,400"), QStringLiteral("1,000"),
                                       QStringLiteral("13,400"), QStringLiteral("1440.0")}));
    EXPECT_DOUBLE_EQ(s->CurSeries[TFMGRZensya::tabIdo]->YValue(12), 1200);

    // The cumulative tab stops the current line at the current month.
    TssStringGrid* k = s->Areas[TFMGRZensya::tabRuikei].Grid;
    EXPECT_EQ(Row(k, 3), (QStringList{QStringLiteral(" 6. 6"), QStringLiteral("5,400"), QStringLiteral("1,000"), QStringLiteral("540.0")}));
    EXPECT_EQ(Row(k, 4), (QStringList{QStringLiteral(" 6. 7"), QString(), QStringLiteral("2,000"), QString()}));
    EXPECT_EQ(s->CurSeries[TFMGRZensya::tabRuikei]->Count(), 3);
    EXPECT_EQ(s->PrevSeries[TFMGRZensya::tabRuikei]->Count(), 12);

    // F7: gross profit; F7 again brings every grid back to its row.
    g->SetRow(2);
    s->btnF7->Click();
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("当期粗利"));
    EXPECT_EQ(g->Cells(1, 3), QStringLiteral("600"));
    g->SetRow(5);
    s->btnF7->Click();
    EXPECT_EQ(g->Row(), 2);
    s->btnF7->Click();
    EXPECT_EQ(g->Row(), 5);
}

TEST_F(ZensyaGraph, TheSplitterWidensTheAmountsAndTheChartFollows)
{
    QPointer<TFMGRZensya> s = Open();
    ASSERT_TRUE(s);
    TSenryakuGraphArea& a = s->Areas[0];
    TssStringGrid* g = a.Grid;
    const int limit = a.Host->ClientWidth() * 90 / 100;
    EXPECT_LE(a.GridPanel->Width(), limit);
    const int month = g->ColWidths(0), ratio = g->ColWidths(4), width = a.GridPanel->Width();
    DragSplitter(a.Split->Splitter, 120);
    EXPECT_EQ(a.GridPanel->Width(), width + 120);
    EXPECT_EQ(g->Width(), a.GridPanel->Width());
    EXPECT_EQ(g->ColWidths(0), month);
    EXPECT_EQ(g->ColWidths(4), ratio);
    int cols = 0;
    for (int c = 0; c < g->ColCount(); ++c)
        cols += g->ColWidths(c) + g->GridLineWidth();
    EXPECT_EQ(cols, g->ClientWidth());
    EXPECT_EQ(a.View->x(), a.Split->Splitter->x() + a.Split->Splitter->width());
    // The legend stays centred under the narrower chart.
    EXPECT_NEAR(a.Legend->x() + a.Legend->Width() / 2, a.View->x() + a.View->width() / 2, 1);
    // Resizing the window keeps the user's width.
    s->resize(s->width() + 40, s->height());
    QApplication::processEvents();
    EXPECT_EQ(a.GridPanel->Width(), width + 120);
    KeepImage(s->grab().toImage(), QStringLiteral("zensya-split"));
}

// The chart's fonts follow the zoom of the screen: MulDiv(size, width,
// 800), one point less at 1024 on a screen above 96 pixels per inch; back
// at 800 the designed sizes return.
TEST_F(ZensyaGraph, TheChartFontsFollowTheZoomAndComeBack)
{
    const struct {
        int Width;
        int Ppi;
        int Less;
    } cases[] = {{1024, 96, 0}, {1280, 96, 0}, {1024, 120, 1}};
    for (const auto& c : cases) {
        TssScreenInfo::SetOverride(1600, 1200, c.Ppi);
        QPointer<TFMGRZensya> s = Open();
        ASSERT_TRUE(s);
        TssChart* chart = s->Areas[0].View->Chart();
        ASSERT_GT(chart->SeriesCount(), 0);
        chart->LeftAxis()->LabelsFont.SetSize(9);
        chart->BottomAxis()->LabelsFont.SetSize(10);
        chart->Series(0)->Marks.Font.SetSize(8);
        chart->Title.Font.SetSize(12);
        chart->Legend.Font.SetSize(11);
        auto sizes = [chart] {
            return std::vector<int>{chart->LeftAxis()->LabelsFont.Size(), chart->BottomAxis()->LabelsFont.Size(),
                                    chart->Series(0)->Marks.Font.Size(), chart->Title.Font.Size(),
                                    chart->Legend.Font.Size()};
        };
        const std::vector<int> design = sizes();
        s->ChangeSize(c.Width);
        ASSERT_EQ(s->FormResize()->NowWidth(), c.Width) << c.Width;
        std::vector<int> expected;
        for (int d : design)
            expected.push_back(ssMulDiv(d, c.Width, 800) - c.Less);
        EXPECT_EQ(sizes(), expected) << c.Width << " " << c.Ppi;
        s->ChangeSize(800);
        EXPECT_EQ(sizes(), design) << c.Width << " " << c.Ppi;
        delete s.data();
        TssScreenInfo::ClearOverride();
    }
}

TEST_F(ZensyaGraph, NoTotalsGiveEmptyGridsAndTheDefaultAxis)
{
    QPointer<TFMGRZensya> s = Open();
    TssStringGrid* g = s->Areas[TFMGRZensya::tabTuki].Grid;
    EXPECT_EQ(g->Cells(1, 1), QString());
    EXPECT_EQ(g->Cells(4, 13), QString());
    TChartSeries* cur = s->CurSeries[TFMGRZensya::tabTuki];
    for (int i = 0; i < cur->Count(); ++i)
        EXPECT_TRUE(cur->IsNull(i)) << i;
    EXPECT_TRUE(s->PrevSeries[TFMGRZensya::tabTuki]->IsNull(12));
    TChart* ch = s->Areas[TFMGRZensya::tabTuki].View->Chart();
    EXPECT_DOUBLE_EQ(ch->LeftAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(ch->LeftAxis()->Maximum(), 1000);
}

TEST_F(ZensyaGraph, EnterOnAPassedMonthReturnsIt)
{
    Company(202405, 900000);
    QPointer<TFMGRZensya> s = Open();
    TssStringGrid* g = s->Areas[TFMGRZensya::tabTuki].Grid;
    g->SetFocus();
    g->SetRow(4);
    Key(g, Qt::Key_Return);
    EXPECT_TRUE(s && s->isVisible()) << "July has not come";
    g->SetRow(2);
    DoubleClickCell(g, 1, 0);
    EXPECT_TRUE(s && s->isVisible()) << "a double click on the header chooses no month";
    g->SetRow(2);
    Key(g, Qt::Key_Return);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isVisible());
    int ym = 0;
    bool ido = true, arari = true;
    EXPECT_EQ(s->Return(ym, ido, arari), 13);
    EXPECT_EQ(ym, 202405);
    EXPECT_FALSE(ido);
    EXPECT_FALSE(arari);
}

// Back from the daily graph the screen opens on the view and month the
// user left; what they change afterwards survives the window being
// activated again (a message box closing, another window left).
TEST_F(ZensyaGraph, BackFromTheDailyGraphTheViewAndMonthAreRestoredOnce)
{
    Company(202405, 900000, 100000);
    QPointer<TFMGRZensya> s = Open(true, 202404, false, true);
    ASSERT_TRUE(s);
    TssStringGrid* g = s->Areas[TFMGRZensya::tabTuki].Grid;
    EXPECT_TRUE(s->FIsArari);
    const int restored = g->Row();
    EXPECT_EQ(s->RowMonth(TFMGRZensya::tabTuki, restored), 202404);
    s->btnF7->Click();
    ASSERT_FALSE(s->FIsArari);
    g->SetRow(restored == 1 ? 2 : 1);
    const int moved = g->Row();
    s->FormActivate(nullptr);
    EXPECT_FALSE(s->FIsArari);
    EXPECT_EQ(g->Row(), moved);
}

TEST(HibiUriDays, PairingMarksAndTheAxisTop)
{
    // A leap February by date: one more row, the 29th alone.
    const TDispList cur = MakeDays(20240201, 20240229, {{20240229, Currency(5000)}}, false);
    const TKikanRec p = PreviousPeriod(TKikanRec{20240201, 20240229}, false);
    EXPECT_EQ(p.iSDate, 20230201);
    EXPECT_EQ(p.iEDate, 20230228);
    const TDispList prev = MakeDays(p.iSDate, p.iEDate, {{20230228, Currency(7000)}}, true);
    const TDispList rows = MergeDays(cur, prev, false);
    ASSERT_EQ(rows.size(), 29);
    EXPECT_EQ(rows.at(27).iDate, 20240228);
    EXPECT_EQ(rows.at(27).iZenDate, 20230228);
    EXPECT_EQ(rows.at(28).iDate, 20240229);
    EXPECT_EQ(rows.at(28).iZenDate, 0);
    EXPECT_EQ(rows.at(28).cZenUriGak, Currency(0));

    // The other way round: the previous February is the leap one.
    const TDispList cur2 = MakeDays(20250201, 20250228, {}, false);
    const TDispList prev2 = MakeDays(20240201, 20240229, {}, true);
    const TDispList rows2 = MergeDays(cur2, prev2, false);
    ASSERT_EQ(rows2.size(), 29);
    EXPECT_EQ(rows2.at(28).iDate, 0);
    EXPECT_EQ(rows2.at(28).iZenDate, 20240229);

    // By weekday: both ends move to the weekday of the current ends.
    const TKikanRec w = PreviousPeriod(TKikanRec{20240601, 20240630}, true);
    EXPECT_EQ(w.iSDate, 20230603) << "a Saturday, as 1 June 2024";
    EXPECT_EQ(w.iEDate, 20230702) << "a Sunday, as 30 June 2024";

    // A period from the 21st to the 20th marks its first row and the 1st.
    TDispList m = MakeDays(20240421, 20240520, {}, false);
    MarkMonths(m);
    for (int i = 0; i < m.size(); ++i)
        EXPECT_EQ(m.at(i).bIsTukiMgr, i == 0 || m.at(i).iDate == 20240501) << m.at(i).iDate;
    EXPECT_EQ(QString::fromUtf16(m.at(0).sYobi), QStringLiteral("日"));

    EXPECT_EQ(AxisTop(Currency(0)), 3000);
    EXPECT_EQ(AxisTop(Currency(3000)), 3000);
    EXPECT_EQ(AxisTop(Currency(3001)), 6000);
    EXPECT_EQ(AxisTop(Currency(1500001)), 1800000);
}

class HibiUriGraph : public SenryakuFixture {
protected:
    void TearDown() override
    {
        if (FScreen)
            delete FScreen.data();
        SenryakuFixture::TearDown();
    }
    QPointer<TFMQBGRHibiUri> Open(int Ym)
    {
        FScreen = TFMWGPR_001::Create<TFMQBGRHibiUri>(nullptr);
        FScreen->Execute(Ym);
        EXPECT_TRUE(WaitForWindowActive(FScreen));
        QApplication::processEvents();
        return FScreen;
    }
    QPointer<TFMQBGRHibiUri> FScreen;
};

TEST_F(HibiUriGraph, DaysTableStripAndMonthKeys)
{
    Day(20240603, 1200000);
    Day(20240604, 800000);
    Day(20230603, 500000);
    Day(20230605, 1001);
    QPointer<TFMQBGRHibiUri> s = Open(202406);
    ASSERT_EQ(s->FList.size(), 30);
    EXPECT_EQ(s->FKikanDays, 29);
    EXPECT_DOUBLE_EQ(s->serTouBar->YValue(2), 1200);
    EXPECT_DOUBLE_EQ(s->serTouLine->YValue(3), 2000);
    EXPECT_DOUBLE_EQ(s->serZenBar->YValue(2), 500);
    EXPECT_DOUBLE_EQ(s->serZenLine->YValue(29), 501);
    TChart* ch = s->chtHibi->Chart();
    EXPECT_DOUBLE_EQ(ch->LeftAxis()->Maximum(), 4000);
    EXPECT_DOUBLE_EQ(ch->LeftAxis()->Increment, 1000);

    TssStringGrid* t = s->sgrDayUri1;
    // One month: no month marks, two blanks after the weekday.
    EXPECT_EQ(t->Cells(0, 1), QStringLiteral(" 1土  "));
    EXPECT_EQ(t->Cells(0, 3), QStringLiteral(" 3月  "));
    EXPECT_EQ(t->Cells(1, 3), QStringLiteral("1,200"));
    EXPECT_EQ(t->Cells(3, 3), QStringLiteral("500"));
    EXPECT_EQ(t->Cells(5, 3), QStringLiteral("240.0"));
    EXPECT_EQ(t->Cells(5, 1), QString()) << "no previous total yet";

    // The day strip: the 1st, 10th, 20th and 30th, weekdays, and the
    // previous year's weekdays; each day's bars stand over its column.
    TssStringGrid* st = s->sgrHibi;
    EXPECT_EQ(st->Cells(1, 0), QStringLiteral("1"));
    EXPECT_EQ(st->Cells(2, 0), QString());
    EXPECT_EQ(st->Cells(10, 0), QStringLiteral("10"));
    EXPECT_EQ(st->Cells(1, 1), QStringLiteral("土"));
    EXPECT_EQ(st->Cells(1, 2), QStringLiteral("木"));
    KeepImage(s->grab().toImage(), QStringLiteral("hibiuri-screen"));
    s->chtHibi->Image();
    for (int i : {0, 14, 29}) {
        // The pair of bars (previous, current) stands centred on the day.
        const QRect zen = static_cast<TBarSeries*>(s->serZenBar)->BarBounds(i);
        const QRect tou = static_cast<TBarSeries*>(s->serTouBar)->BarBounds(i);
        const TRect c = st->CellRect(i + 1, 0);
        // Both in the tab's pixels: the chart's, and the strip's client
        // area inside its frame.
        const int barMid = s->chtHibi->x() + (zen.left() + tou.right() + 1) / 2;
        const int colMid = st->x() + (st->Width() - st->ClientWidth()) / 2 + (c.Left + c.Right) / 2;
        EXPECT_NEAR(barMid, colMid, 2) << "day " << i + 1;
    }

    // F5: by weekday, after the message.
    s->btnF5->Click();
    EXPECT_EQ(Messages.value(0), QStringLiteral("前年の同じ曜日と比較します。"));
    EXPECT_EQ(s->FList.at(0).iZenDate, 20230603);
    EXPECT_DOUBLE_EQ(s->serZenBar->YValue(0), 500);
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("前年の同じ曜日と比較しています。"));

    // F3 on the current open month does nothing; F2 moves back while the
    // month is after the first month that may be shown.
    s->btnF3->Click();
    EXPECT_EQ(s->FProcYM, 202406);
    s->FHaniS = 202405;
    s->btnF2->Click();
    EXPECT_EQ(s->FProcYM, 202405);
    s->btnF2->Click();
    EXPECT_EQ(s->FProcYM, 202405) << "the first month that may be shown";
    s->btnF4->Click();
    QApplication::processEvents();
    EXPECT_EQ(s->Return(), 115);
}

// Matching by date over the end of a February whose previous year is a
// leap year: the previous year's 29 February has a row of its own between
// the 28th and the 1st, and the 1st still shows the month, as does the
// first row.
TEST_F(HibiUriGraph, AMonthFromThe21stMarksTheFirstAfterThePreviousLeapDay)
{
    Exec(QStringLiteral("UPDATE QB_MOSINFO SET ST_YMD = 20250221, ED_YMD = 20250320 WHERE PROC_YM = 202503"));
    Day(20240229, 4000);
    QPointer<TFMQBGRHibiUri> s = Open(202503);
    ASSERT_EQ(s->FList.size(), 29);
    EXPECT_EQ(s->FList.at(8).iDate, 0);
    EXPECT_EQ(s->FList.at(8).iZenDate, 20240229);
    TssStringGrid* t = s->sgrDayUri1;
    EXPECT_EQ(t->Cells(0, 1), QStringLiteral(" 2/21金 "));
    EXPECT_EQ(t->Cells(0, 2), QStringLiteral("22土 "));
    EXPECT_EQ(t->Cells(0, 9), QString()) << "no current day on the previous leap day's row";
    EXPECT_EQ(t->Cells(3, 9), QStringLiteral("4"));
    EXPECT_EQ(t->Cells(0, 10), QStringLiteral(" 3/ 1土 "));
    EXPECT_EQ(t->Cells(0, 11), QStringLiteral(" 2日 "));
    for (int i = 0; i < s->FList.size(); ++i)
        EXPECT_EQ(s->FList.at(i).bIsTukiMgr, i == 0 || i == 9) << "row " << i + 1;
}

// Every text of the day strip stands centred in its day's column.
TEST_F(HibiUriGraph, TheDayStripCentresItsTexts)
{
    QPointer<TFMQBGRHibiUri> s = Open(202406);
    TssStringGrid* st = s->sgrHibi;
    ASSERT_EQ(st->ColCount(), 31);
    for (int c = 1; c < st->ColCount(); ++c)
        EXPECT_EQ(st->ColAlignment(c), TAlignment::taCenter) << "column " << c;
    // As drawn: the ink of "1", "10" and the weekdays is as far from the
    // left edge of its cell as from the right one.
    const QImage img = st->grab().toImage();
    const int frame = (st->Width() - st->ClientWidth()) / 2;
    struct Cell {
        int Col, Row;
    } cells[] = {{1, 0}, {10, 0}, {1, 1}, {2, 1}, {30, 1}};
    for (const Cell& k : cells) {
        ASSERT_FALSE(st->Cells(k.Col, k.Row).isEmpty());
        const TRect r = st->CellRect(k.Col, k.Row);
        const QRect cell(frame + r.Left + 1, frame + r.Top + 1, r.Right - r.Left - 2, r.Bottom - r.Top - 2);
        const QColor paper = img.pixelColor(cell.topLeft());
        int left = cell.right() + 1, right = cell.left() - 1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) + std::abs(c.blue() - paper.blue()) > 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_LE(left, right) << "no text drawn in " << k.Col << "," << k.Row;
        EXPECT_NEAR(left - cell.left(), cell.right() - right, 3) << st->Cells(k.Col, k.Row).toStdString();
    }
}

// Coming back from another window shows the days again, figures stored
// meanwhile included, with the cursor on the first day's amount.
TEST_F(HibiUriGraph, ComingBackFromAnotherWindowShowsTheDaysAgain)
{
    Day(20240603, 1200000);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(200, 100);
    other.show();
    QPointer<TFMQBGRHibiUri> s = Open(202406);
    ASSERT_TRUE(s);
    TssStringGrid* t = s->sgrDayUri1;
    ASSERT_EQ(t->Cells(1, 3), QStringLiteral("1,200"));
    ASSERT_EQ(t->Cells(1, 4), QString());
    t->SetRow(5);
    t->SetCol(3);

    ActivateShownWindow(&other);
    Day(20240604, 2500000);
    ActivateShownWindow(s);
    EXPECT_EQ(t->Cells(1, 4), QStringLiteral("2,500"));
    EXPECT_EQ(t->Cells(2, 4), QStringLiteral("3,700"));
    EXPECT_EQ(s->serTouBar->YValue(3), 2500);
    EXPECT_EQ(t->Row(), 1);
    EXPECT_EQ(t->Col(), 1);

    // Once more: every return, not only the first.
    t->SetRow(6);
    ActivateShownWindow(&other);
    Day(20240603, 100000);
    ActivateShownWindow(s);
    EXPECT_EQ(t->Cells(1, 3), QStringLiteral("100"));
    EXPECT_EQ(t->Row(), 1);
}

TEST_F(HibiUriGraph, TheLegendCaptionsStandFourPixelsSmaller)
{
    QPointer<TFMQBGRHibiUri> s = Open(202406);
    ASSERT_TRUE(s);
    ExpectLegendCaptionsSmaller(s->pnlLegend, s->Font());
}

TEST_F(HibiUriGraph, CloseBoxAnswersThree)
{
    QPointer<TFMQBGRHibiUri> s = Open(202406);
    s->Close();
    QApplication::processEvents();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Return(), 3);
}

// The flow: F1_2 -> a month -> its days -> F4 back to the same month and
// view -> F10 ends everything.
TEST_F(ZensyaGraph, ControllerAlternatesAndEndsWithF10)
{
    Company(202405, 900000, 100000);
    QPointer<TFMQBMCSaishinGyoseki> c = TFMWGPR_001::Create<TFMQBMCSaishinGyoseki>(nullptr);
    c->SetMenuString(QStringLiteral("F1_2"));
    c->Execute(QString());
    QPointer<TFMGRZensya> z = c->FMGRZensya;
    ASSERT_TRUE(z);
    ASSERT_TRUE(WaitForWindowActive(z));
    QApplication::processEvents();
    z->btnF7->Click();
    z->btnF6->Click();
    EXPECT_EQ(z->ActiveTab(), TFMGRZensya::tabIdo);
    TssStringGrid* g = z->Areas[TFMGRZensya::tabIdo].Grid;
    g->SetRow(11);
    Key(g, Qt::Key_Return);
    for (int i = 0; i < 50 && !c->FMGRHibiUri; ++i)
        QApplication::processEvents();
    QPointer<TFMQBGRHibiUri> h = c->FMGRHibiUri;
    ASSERT_TRUE(h);
    ASSERT_TRUE(WaitForWindowActive(h));
    EXPECT_EQ(h->FProcYM, 202405);
    Pump();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(z) << "one screen of the flow at a time: the graph left is freed";
    h->btnF4->Click();
    for (int i = 0; i < 50 && !c->FMGRZensya; ++i)
        QApplication::processEvents();
    QPointer<TFMGRZensya> again = c->FMGRZensya;
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    QApplication::processEvents();
    EXPECT_EQ(again->ActiveTab(), TFMGRZensya::tabIdo);
    EXPECT_EQ(again->Areas[TFMGRZensya::tabIdo].Grid->Row(), 11);
    EXPECT_TRUE(again->FIsArari);
    EXPECT_TRUE(again->FDMZensya->qrycompany->Active()) << "the flow's data module is kept";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(h) << "the daily graph left is freed";
    again->btnF10->Click();
    for (int i = 0; i < 50 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c);
    EXPECT_FALSE(again);
}

// Closing the daily graph with its close box ends the flow.
TEST_F(ZensyaGraph, CloseBoxOfTheDailyGraphEndsTheFlow)
{
    Company(202404, 900000);
    QPointer<TFMQBMCSaishinGyoseki> c = TFMWGPR_001::Create<TFMQBMCSaishinGyoseki>(nullptr);
    c->Execute(QString());
    QPointer<TFMGRZensya> z = c->FMGRZensya;
    ASSERT_TRUE(z && WaitForWindowActive(z));
    QApplication::processEvents();
    TssStringGrid* g = z->Areas[TFMGRZensya::tabTuki].Grid;
    g->SetRow(1);
    Key(g, Qt::Key_Return);
    for (int i = 0; i < 50 && !c->FMGRHibiUri; ++i)
        QApplication::processEvents();
    QPointer<TFMQBGRHibiUri> h = c->FMGRHibiUri;
    ASSERT_TRUE(h && WaitForWindowActive(h));
    h->Close();
    for (int i = 0; i < 50 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c);
    EXPECT_FALSE(h);
}

} // namespace
