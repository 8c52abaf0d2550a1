/*
 * Builds two lists of days, one for the current period and one for a year earlier, merges them
 * into rows and shows the rows as a chart with a day strip and as a table. The QBHibiUri functions
 * do the date work without touching the form; the form's methods read the query and fill the
 * controls. ReadCurrent must run before ReadPrevious, which derives its period from FKikan, and
 * both before BuildAll, which merges the lists. FProcYM and FIsHiduke decide what is read and how
 * the days are paired.
 */
#include "reports/QBGRHibiUri.h"

#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "reports/F_Senryaku.h"
#include "reports/QBDMHibiUri.h"
#include "reports/QBMonthInquiry.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace QBHibiUri {

namespace {

QDate ToDate(int Ymd)
{
    // 20240315 splits into 2024, 3 and 15. The 0 that marks an empty side becomes an invalid
    // QDate, which ToYmd turns back into 0.
    return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
}

int ToYmd(const QDate& D)
{
    return D.isValid() ? D.year() * 10000 + D.month() * 100 + D.day() : 0;
}

// Indexed by QDate::dayOfWeek() - 1, where Qt counts Monday as 1 and Sunday as 7, so the order
// must start with Monday.
const QString kYobi[7] = {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                          QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};

// The date nearest to D (within three days) that falls on Weekday.
QDate NearestWeekday(const QDate& D, int Weekday)
{
    // The offsets -3 to 3 cover seven consecutive days, so for a valid date and a weekday from 1
    // to 7 exactly one of them matches and there is never a tie between a later and an earlier
    // date.
    for (int k = 0; k <= 3; ++k) {
        if (D.addDays(k).dayOfWeek() == Weekday)
            return D.addDays(k);
        if (D.addDays(-k).dayOfWeek() == Weekday)
            return D.addDays(-k);
    }
    return D;
}

bool IsLeapDay(int Ymd)
{
    return Ymd % 10000 == 229;
}

} // namespace

QString YobiText(int Ymd)
{
    const QDate d = ToDate(Ymd);
    // The validity test has to come first: dayOfWeek() is 0 for an invalid date and would index
    // the table at -1.
    return d.isValid() ? kYobi[d.dayOfWeek() - 1] : QString();
}

// Walks the calendar and not the query result, so a day without sales still gets a row, with the
// default amount. An invalid start or end gives an empty list.
TDispList MakeDays(int Start, int End, const QHash<int, Currency>& Rows, bool Previous)
{
    TDispList list;
    const QDate e = ToDate(End);
    for (QDate d = ToDate(Start); d.isValid() && d <= e; d = d.addDays(1)) {
        TDispRec r;
        const int ymd = ToYmd(d);
        if (Previous) {
            r.iZenDate = ymd;
            r.cZenUriGak = Rows.value(ymd);
        } else {
            r.iDate = ymd;
            r.cUriGak = Rows.value(ymd);
        }
        // The text is later read back with QString::fromUtf16, which runs to a terminating zero;
        // the third unit of sYobi leaves room for it.
        StrToFixed(r.sYobi, 2, YobiText(ymd));
        list << r;
    }
    return list;
}

TKikanRec PreviousPeriod(const TKikanRec& Current, bool ByWeekday)
{
    const QDate s = ToDate(Current.iSDate), e = ToDate(Current.iEDate);
    // addYears turns 29 February into 28 February when the target year has no leap day.
    QDate ps = s.addYears(-1), pe = e.addYears(-1);
    // Both ends move separately, yet the length is kept in a case such as 20240201 to 20240229,
    // two Thursdays. A year back gives Wednesday 20230201 and Tuesday 20230228, and the nearest
    // Thursdays are 20230202 and 20230302, again 29 days.
    if (ByWeekday) {
        ps = NearestWeekday(ps, s.dayOfWeek());
        pe = NearestWeekday(pe, e.dayOfWeek());
    }
    return TKikanRec{ToYmd(ps), ToYmd(pe)};
}

TDispList MergeDays(const TDispList& Current, const TDispList& Previous, bool ByWeekday)
{
    TDispList rows;
    // Either pointer may be null; that side then keeps date 0 and adds nothing to the totals. The
    // previous day's weekday is not copied, so FillChart works it out from iZenDate.
    auto pair = [](const TDispRec* C, const TDispRec* P) {
        TDispRec r;
        if (C) {
            r.iDate = C->iDate;
            std::copy(std::begin(C->sYobi), std::end(C->sYobi), std::begin(r.sYobi));
            r.cUriGak = C->cUriGak;
        }
        if (P) {
            r.iZenDate = P->iZenDate;
            r.cZenUriGak = P->cZenUriGak;
        }
        return r;
    };
    // Pairing is by position, so the current list sets the number of rows: surplus previous days
    // are dropped, and missing ones leave the previous side empty.
    if (ByWeekday) {
        for (int i = 0; i < Current.size(); ++i)
            rows << pair(&Current.at(i), i < Previous.size() ? &Previous.at(i) : nullptr);
        return rows;
    }
    int i = 0, j = 0;
    // By date the two lists are merged like sorted sequences, which needs both in ascending order,
    // as MakeDays delivers them.
    while (i < Current.size() || j < Previous.size()) {
        const TDispRec* c = i < Current.size() ? &Current.at(i) : nullptr;
        const TDispRec* p = j < Previous.size() ? &Previous.at(j) : nullptr;
        if (c && p) {
            // Subtracting 10000 takes one year off a yyyymmdd number: 20250301 becomes 20240301.
            if (c->iDate - 10000 == p->iZenDate) {
                rows << pair(c, p);
                ++i;
                // A leap day has no partner and takes its row at once. Current 20240229 against
                // previous 20230301 goes out alone, and 20240301 then meets 20230301. Current
                // 20250301 against previous 20240229 falls to the last branch, which puts out the
                // previous day alone. Without leap days, the earlier date goes first.
                ++j;
            } else if (IsLeapDay(c->iDate) || (!IsLeapDay(p->iZenDate) && c->iDate - 10000 < p->iZenDate)) {
                rows << pair(c, nullptr);
                ++i;
            } else {
                rows << pair(nullptr, p);
                ++j;
            }
        } else if (c) {
            rows << pair(c, nullptr);
            ++i;
        } else {
            rows << pair(nullptr, p);
            ++j;
        }
    }
    return rows;
}

void MarkMonths(TDispList& Rows)
{
    // A row without a current day (the previous year's 29 February, when
    // matching by date) lies in the month of its previous-year date: the
    // 1 March after it still begins a new month.
    auto monthOf = [](const TDispRec& R) {
        const int d = R.iDate != 0 ? R.iDate : R.iZenDate;
        return d / 100 % 100;
    };
    for (int i = 0; i + 1 < Rows.size(); ++i) {
        const int a = monthOf(Rows.at(i)), b = monthOf(Rows.at(i + 1));
        // The first row is marked only together with a later one, so a period inside one calendar
        // month has no marks. For 20240221 to 20240320 the rows of 21 February and 1 March are
        // marked.
        if (a != 0 && b != 0 && a != b) {
            Rows[i + 1].bIsTukiMgr = true;
            Rows[0].bIsTukiMgr = true;
        }
    }
}

int AxisTop(Currency M)
{
    // Each result is a multiple of 3000, so a third of it, the grid step FillChart uses, is a
    // whole number of thousands. M = 50000 passes over 45000 (k = 15) and gives 60000 (k = 20);
    // zero or a negative M gives 3000.
    static const int ks[] = {1, 2, 3, 5, 8, 10, 15, 20, 30, 40, 100, 200, 300, 400, 500};
    for (int k : ks)
        if (Currency(3000 * static_cast<long long>(k)) >= M)
            return 3000 * k;
    // Counted in long long and capped at 2000000000, so that the result still fits an int for very
    // large totals.
    for (long long k = 600;; k += 100)
        if (Currency(3000 * k) >= M)
            return static_cast<int>(std::min<long long>(3000 * k, 2000000000));
}

} // namespace QBHibiUri

using namespace QBHibiUri;

namespace {

TColor YobiColor(const QString& Yobi)
{
    if (Yobi == QLatin1String("土"))
        return clSenryakuSaturday;
    if (Yobi == QLatin1String("日"))
        return clSenryakuRed;
    return clBlack;
}

void SetCellTextColor(TssStringGrid* Grid, int Col, int Row, TColor Color)
{
    TFont f = Grid->CellFont(Col, Row);
    f.Color = Color;
    Grid->SetCellFont(Col, Row, f);
}

QString DayOf(int Ymd)
{
    return QString::number(Ymd % 100);
}

} // namespace

TFMQBGRHibiUri::TFMQBGRHibiUri(TComponent* AOwner) : TFMGRSenryaku(AOwner)
{
    SetName(QStringLiteral("FMQBGRHibiUri"));
    setProperty("QBClassName", QStringLiteral("TFMQBGRHibiUri"));
    SetCaption(QStringLiteral("日々の売上推移グラフ／推移表"));
    pnlMonth = new TPanel(this, pnlCaption);
    pnlMonth->SetName(QStringLiteral("pnlMonth"));
    pnlMonth->SetBounds(4, 2, 200, 26);
    // The month panel takes the place at the left of the caption panel where the base form puts
    // its title.
    lblTitle->setVisible(false);
    pgcHibi = new TssPageControl(this, this);
    pgcHibi->SetName(QStringLiteral("pgcHibi"));
    tbsGraph = new TssTabSheet(this, pgcHibi);
    tbsGraph->SetName(QStringLiteral("tbsGraph"));
    tbsGraph->SetPageControl(pgcHibi);
    tbsGraph->SetCaption(QStringLiteral("推移グラフ"));
    tbsTable = new TssTabSheet(this, pgcHibi);
    tbsTable->SetName(QStringLiteral("tbsTable"));
    tbsTable->SetPageControl(pgcHibi);
    tbsTable->SetCaption(QStringLiteral("推移表"));

    chtHibi = new TSenryakuChartView(tbsGraph);
    chtHibi->setObjectName(QStringLiteral("chtHibi"));
    serZenBar = chtHibi->AddBars(clSenryakuPrevDay, 60);
    serTouBar = chtHibi->AddBars(clSenryakuCur, 60);
    serZenLine = chtHibi->AddLine(clSenryakuPrev, 4);
    serTouLine = chtHibi->AddLine(clSenryakuRuikei, 4);
    // Each year has two colours, one for its bars and one for its running-total line. The empty
    // caption gives the line a swatch of its own without repeating the text.
    pnlLegend = MakeSenryakuLegend(this, tbsGraph,
                                   {{QStringLiteral("前年売上"), clSenryakuPrevDay}, {QString(), clSenryakuPrev},
                                    {QStringLiteral("当年売上"), clSenryakuCur}, {QString(), clSenryakuRuikei}},
                                   TSenryakuLegendSize::Smaller);
    pnlLegend->SetName(QStringLiteral("pnlLegend"));
    sgrHibi = new TssStringGrid(this, tbsGraph);
    sgrHibi->SetName(QStringLiteral("sgrHibi"));
    sgrHibi->SetRowCount(3);
    sgrHibi->SetFixedRows(0);
    sgrHibi->SetFixedCols(1);
    sgrHibi->SetDefaultRowHeight(20);
    // The strip never scrolls: its columns stand under the chart's days.
    sgrHibi->SetScrollBars(TScrollStyle::ssNone);
    sgrHibi->SetCells(0, 0, QStringLiteral("日付"));
    sgrHibi->SetCells(0, 1, QStringLiteral("曜日"));
    sgrHibi->SetCells(0, 2, QStringLiteral("前年曜日"));

    sgrDayUri1 = new TssStringGrid(this, tbsTable);
    sgrDayUri1->SetName(QStringLiteral("sgrDayUri1"));
    sgrDayUri1->SetColCount(6);
    sgrDayUri1->SetFixedCols(0);
    sgrDayUri1->SetFixedRows(1);
    const QString heads[6] = {QStringLiteral("日  付"), QStringLiteral("当　年"), QStringLiteral("累計額"),
                              QStringLiteral("前　年"), QStringLiteral("累計額"), QStringLiteral("対比")};
    for (int c = 0; c < 6; ++c) {
        sgrDayUri1->SetCells(c, 0, heads[c]);
        sgrDayUri1->SetColWidths(c, c == 0 ? 74 : 110);
        sgrDayUri1->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrDayUri1->SetColAlignment(c, TAlignment::taRightJustify);
    }
    // The date column cannot be selected, which is why the code that resets the cursor goes to
    // column 1.
    sgrDayUri1->OnSelectCell = [](TObject*, int C, int, bool& Can) {
        if (C == 0)
            Can = false;
    };

    // F2 and F3 have different meanings on the two tabs, so their captions must follow each change
    // of tab.
    pgcHibi->OnChange = [this](TObject*) { SetKeys(); };
    btnF2->OnClick = [this](TObject*) {
        if (pgcHibi->ActivePage() == tbsGraph)
            MoveMonth(-1);
        else
            PageGridRows(sgrDayUri1, -1);
    };
    btnF3->OnClick = [this](TObject*) {
        if (pgcHibi->ActivePage() == tbsGraph)
            MoveMonth(1);
        else
            PageGridRows(sgrDayUri1, 1);
    };
    btnF5->OnClick = [this](TObject*) { ToggleMatching(); };
    btnF6->OnClick = [this](TObject*) {
        pgcHibi->SetActivePage(pgcHibi->ActivePage() == tbsGraph ? tbsTable : tbsGraph);
        // Called here as well, so that the keys match the new tab whether or not a switch made by
        // code raises OnChange.
        SetKeys();
    };
    FDMHibiUri = new TDMHibiUri(this);
    // Comes last, so that anything it sets off finds the controls, the handlers and the data
    // module in place.
    DoCreate();
}

TFMQBGRHibiUri::~TFMQBGRHibiUri()
{
    DoDestroy();
}

void TFMQBGRHibiUri::Execute(int LK_YM)
{
    // Only the month is stored here; FormActivate does the reading.
    FProcYM = LK_YM;
    // Closed by its close box, the graph answers 3 (the flow ends).
    FReturnKey = 3;
    RetKey = 3;
    Show();
}

void TFMQBGRHibiUri::FormClose(TObject* Sender, TCloseAction& Action)
{
    // FReturnKey holds 115 or 121 if CloseWith ended the screen, otherwise the 3 from Execute.
    // Return() therefore gives the final answer only after this point.
    RetKey = FReturnKey;
    TFMGRSenryaku::FormClose(Sender, Action);
}

void TFMQBGRHibiUri::SetKeys()
{
    BeginFunctionButtonUpdate();
    // The buttons are cleared first because the captions of the other tab would otherwise stay on
    // keys that are set differently here.
    ClearFunctionButtons();
    ClearControlButtons();
    SetCloseKeys();
    const bool graph = pgcHibi->ActivePage() == tbsGraph;
    if (graph) {
        SetKeyText(2, QStringLiteral("前月"));
        SetKeyText(3, QStringLiteral("次月"));
    } else {
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
    }
    // The caption names the matching that F5 switches to, not the one in force.
    SetKeyText(5, FIsHiduke ? QStringLiteral("日付合せ") : QStringLiteral("曜日合せ"));
    SetFunctionButton(6, 5501);
    EndFunctionButtonUpdate();
}

QHash<int, Currency> TFMQBGRHibiUri::ReadDays(int Start, int End)
{
    QHash<int, Currency> rows;
    // The period has to be set before the query is opened, and the query is closed again below so
    // that the next period starts from a closed one.
    FDMHibiUri->Jsk_Sql(Start, End);
    TFDQuery* q = FDMHibiUri->qryUriage;
    q->Open();
    // insert replaces an existing entry, so of two rows with the same date the later one counts;
    // the amounts are not added.
    for (; !q->Eof(); q->Next())
        rows.insert(q->FieldByName(QStringLiteral("PROC_YMD"))->AsInteger, q->FieldByName(QStringLiteral("UR_GAK"))->AsCurrency);
    q->Close();
    return rows;
}

void TFMQBGRHibiUri::ReadCurrent()
{
    const int idx = DM_MOSINFO ? DM_MOSINFO->YMToProcIdx(FProcYM) : 0;
    // Without the month table the period runs from the 1st to the 28th, a day every month has:
    // 202402 gives 20240201 to 20240228.
    FKikan.iSDate = DM_MOSINFO ? DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD")) : FProcYM * 100 + 1;
    FKikan.iEDate = DM_MOSINFO ? DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD")) : FProcYM * 100 + 28;
    FList_Togetu = MakeDays(FKikan.iSDate, FKikan.iEDate, ReadDays(FKikan.iSDate, FKikan.iEDate), false);
    // Holds the index of the last day, not the number of days: 31 rows give 30, and an empty list
    // gives 0.
    FTouKikanDays = std::max(0, static_cast<int>(FList_Togetu.size()) - 1);
    pnlMonth->SetCaption(SenryakuEraYM(FProcYM));
}

void TFMQBGRHibiUri::ReadPrevious()
{
    // FIsHiduke being set means matching by weekday, so it is passed on directly as ByWeekday.
    const TKikanRec p = PreviousPeriod(FKikan, FIsHiduke);
    FList_Zennen = MakeDays(p.iSDate, p.iEDate, ReadDays(p.iSDate, p.iEDate), true);
    FZenKikanDays = std::max(0, static_cast<int>(FList_Zennen.size()) - 1);
}

void TFMQBGRHibiUri::BuildAll()
{
    FList = MergeDays(FList_Togetu, FList_Zennen, FIsHiduke);
    // FillChart and AlignStrip size the strip from this value, and FillTable reads the month
    // marks, so both must be ready before the views are filled.
    FKikanDays = std::max(0, static_cast<int>(FList.size()) - 1);
    MarkMonths(FList);
    FillChart();
    FillTable();
    sgrHibi->SetCells(0, 2, FIsHiduke ? QStringLiteral("前年日付") : QStringLiteral("前年曜日"));
    DspGuideMessage(FIsHiduke ? QStringLiteral("前年の同じ曜日と比較しています。")
                              : QStringLiteral("前年の同じ日付と比較しています。"));
}

void TFMQBGRHibiUri::FillChart()
{
    for (TChartSeries* s : {serZenBar, serTouBar, serZenLine, serTouLine})
        s->Clear();
    TssChart* ch = chtHibi->Chart();
    // One column for the headings plus one per row: 31 rows give FKikanDays = 30 and 32 columns.
    sgrHibi->SetColCount(FKikanDays + 2);
    for (int c = 1; c < sgrHibi->ColCount(); ++c) {
        // Each day's texts stand centred under its bars.
        sgrHibi->SetColAlignment(c, TAlignment::taCenter);
        // Day numbers are written to some columns only, so texts and colours from the previous
        // month must be removed first.
        for (int r = 0; r < 3; ++r) {
            sgrHibi->SetCells(c, r, QString());
            SetCellTextColor(sgrHibi, c, r, clBlack);
        }
    }
    Currency touSum, zenSum;
    for (const TDispRec& r : FList) {
        touSum += r.cUriGak;
        zenSum += r.cZenUriGak;
    }
    // The scale follows the larger month total, where the running-total lines end, so the lines
    // and the much lower daily bars share one axis.
    const Currency m = std::max(ToThousandYen(touSum), ToThousandYen(zenSum));
    const int top = AxisTop(m);
    // The axis goes a third beyond top: for top = 60000 it ends at 80000 with grid lines every
    // 20000. The legend is placed at the upper edge of the plot.
    ch->LeftAxis()->SetMinMax(0, top + top / 3.0);
    ch->LeftAxis()->Increment = top / 3.0;
    ch->LeftAxis()->Grid = true;
    ch->BottomAxis()->SetMinMax(0, FKikanDays + 1);
    ch->BottomAxis()->LabelsText = true;
    ch->BottomAxis()->Visible = false;
    Currency touRun, zenRun;
    for (int i = 0; i < FList.size(); ++i) {
        const TDispRec& r = FList.at(i);
        touRun += r.cUriGak;
        zenRun += r.cZenUriGak;
        serTouBar->AddXY(i, ToThousandYen(r.cUriGak).ToDouble(), QString(), clSenryakuCur);
        // The running sum is kept in yen and converted afterwards, so any rounding in the
        // conversion does not add up over the days.
        serTouLine->AddXY(i, ToThousandYen(touRun).ToDouble(), QString(), clSenryakuRuikei);
        serZenBar->AddXY(i, ToThousandYen(r.cZenUriGak).ToDouble(), QString(), clSenryakuPrevDay);
        serZenLine->AddXY(i, ToThousandYen(zenRun).ToDouble(), QString(), clSenryakuPrev);
        const int col = i + 1;
        if (r.iDate != 0) {
            const int day = r.iDate % 100;
            if (i == 0 || day == 1 || day == 10 || day == 20 || day == 30)
                sgrHibi->SetCells(col, 0, DayOf(r.iDate));
            const QString yobi = QString::fromUtf16(r.sYobi);
            sgrHibi->SetCells(col, 1, yobi);
            SetCellTextColor(sgrHibi, col, 1, YobiColor(yobi));
        }
        if (r.iZenDate != 0) {
            // Matched by weekday, both years show the same weekday in a column, so the third strip
            // row gives the previous year's day numbers instead.
            if (!FIsHiduke) {
                const QString zy = YobiText(r.iZenDate);
                sgrHibi->SetCells(col, 2, zy);
                SetCellTextColor(sgrHibi, col, 2, YobiColor(zy));
            } else {
                const int day = r.iZenDate % 100;
                if (day == 1 || day == 10 || day == 20 || day == 30)
                    sgrHibi->SetCells(col, 2, DayOf(r.iZenDate));
            }
        }
    }
    FGraphCnt = FKikanDays + 1;
    AlignStrip();
    chtHibi->update();
}

void TFMQBGRHibiUri::AlignStrip()
{
    TssChart* ch = chtHibi->Chart();
    // At least 1 even for an empty list, which keeps the divisions below valid.
    const int n = FKikanDays + 1;
    const int w = std::max(1, chtHibi->width());
    const int h = std::max(1, chtHibi->height());
    // Day i stands in the middle of its strip column: the day axis starts
    // half a column in and the plot is a whole number of columns wide.
    ch->BottomAxis()->StartPosition = 50.0 / n;
    ch->BottomAxis()->EndPosition = 100.0 + 50.0 / n;
    // The first drawing only serves to measure the plot. It starts from the same margin each time,
    // so the margin worked out in an earlier call does not influence this one.
    ch->MarginRight = -1;
    ch->ToImage(w, h);
    QRect plot = ch->ChartRect();
    FChartWht = plot.width();
    FChartCel = std::max(1, plot.width() / n);
    // The pixels left over by whole columns go into the right margin. With w = 1000, a plot 940
    // wide starting at 50 and n = 31, a column is 30 wide, the columns end at 980, and 19 pixels
    // or 1.9 percent remain.
    const int rightPx = (w - 1) - (plot.left() + FChartCel * n);
    ch->MarginRight = std::max(0, rightPx) * 100.0 / w;
    ch->ToImage(w, h);
    plot = ch->ChartRect();
    const int line = sgrHibi->GridLineWidth();
    // Each grid column also takes up its line, so the line width comes off every column; otherwise
    // the strip would drift away from the bars day by day.
    sgrHibi->SetColWidths(0, std::max(1, plot.left() - line));
    for (int c = 1; c < sgrHibi->ColCount(); ++c)
        sgrHibi->SetColWidths(c, std::max(1, FChartCel - line));
    // Width minus client width is the grid's border. Half of it is taken off the left position so
    // that the cells, not the border, line up with the chart.
    const int frame = sgrHibi->Width() - sgrHibi->ClientWidth();
    sgrHibi->SetBounds(chtHibi->x() - frame / 2, sgrHibi->y(), plot.left() + FChartCel * n + frame, sgrHibi->Height());
    pnlLegend->SetBounds(chtHibi->x() + plot.left() + 4, chtHibi->y() + 2, pnlLegend->Width(), pnlLegend->Height());
}

void TFMQBGRHibiUri::FillTable()
{
    TssStringGrid* g = sgrDayUri1;
    // At least one row remains below the headings, so that row 1 can be selected even without any
    // days.
    g->SetRowCount(std::max(2, static_cast<int>(FList.size()) + 1));
    ClearSenryakuGrid(g);
    Currency touRun, zenRun;
    bool marked = false;
    for (int i = 0; i < FList.size(); ++i) {
        const TDispRec& r = FList.at(i);
        const int row = i + 1;
        if (r.iDate != 0) {
            const QString yobi = QString::fromUtf16(r.sYobi);
            QString text;
            if (r.bIsTukiMgr) {
                text = EraDateText(QStringLiteral("zm"), r.iDate) + QLatin1Char('/') + EraDateText(QStringLiteral("zd"), r.iDate)
                       + yobi + QLatin1Char(' ');
                marked = true;
            } else {
                // The column is right-justified, so trailing blanks shift the text. When months
                // are marked, the plain rows end in one blank like the marked ones; without marks
                // they end in two.
                text = EraDateText(QStringLiteral("zd"), r.iDate) + yobi + (marked ? QStringLiteral(" ") : QStringLiteral("  "));
            }
            g->SetCells(0, row, text);
            SetCellTextColor(g, 0, row, YobiColor(yobi));
        }
        // Rows without a current date still count here: a previous 29 February shows no date, but
        // its sales belong to the running total.
        touRun += r.cUriGak;
        zenRun += r.cZenUriGak;
        g->SetCells(1, row, SenryakuThousand(r.cUriGak));
        g->SetCells(2, row, SenryakuThousand(touRun));
        g->SetCells(3, row, SenryakuThousand(r.cZenUriGak));
        g->SetCells(4, row, SenryakuThousand(zenRun));
        // The base is tested in thousand yen, the unit of the column beside it, so no ratio
        // appears next to a total that comes to zero in that unit.
        g->SetCells(5, row, ToThousandYen(zenRun) != Currency(0) ? SenryakuRatio(touRun, zenRun) : QString());
    }
}

void TFMQBGRHibiUri::MoveMonth(int Delta)
{
    // The month may reach FHaniS and FHaniE but not pass them; at either end the key does nothing.
    if (Delta < 0 ? !(FHaniS < FProcYM) : !(FProcYM < FHaniE))
        return;
    FProcYM = SenryakuAddYm(FProcYM, Delta);
    ReadCurrent();
    ReadPrevious();
    BuildAll();
}

void TFMQBGRHibiUri::ToggleMatching()
{
    // Shown before the flag changes, so the old value selects the text for the matching that is
    // about to start.
    InfoMessage(FIsHiduke ? QStringLiteral("前年の同じ日付と比較します。") : QStringLiteral("前年の同じ曜日と比較します。"));
    FIsHiduke = !FIsHiduke;
    ReadPrevious();
    BuildAll();
    SetKeys();
}

void TFMQBGRHibiUri::LayoutContent(const QRect& R)
{
    // FormResize hides this panel when the caption height is 0, but the month panel sits in it.
    pnlCaption->SetVisible(true);
    pgcHibi->SetBounds(R.left(), R.top(), R.width(), R.height());
    const int w = std::max(1, tbsGraph->width() - 4);
    const int h = std::max(1, tbsGraph->height() - 4);
    // Three rows with their grid lines plus the border, since the strip does not scroll; the chart
    // gets the height that is left.
    const int strip = (sgrHibi->DefaultRowHeight() + sgrHibi->GridLineWidth()) * 3 + (sgrHibi->Height() - sgrHibi->ClientHeight());
    chtHibi->setGeometry(2, 2, w, std::max(1, h - strip));
    sgrHibi->SetBounds(2, 2 + chtHibi->height(), w, strip);
    sgrDayUri1->SetBounds(2, 2, std::max(1, tbsTable->width() - 4), std::max(1, tbsTable->height() - 4));
    AlignStrip();
}

void TFMQBGRHibiUri::FormShow(TObject* Sender)
{
    TFMGRSenryaku::FormShow(Sender);
    pgcHibi->SetActivePage(tbsTable);
    // The graph is activated last, so the layout and the key captions that follow are made for it.
    pgcHibi->SetActivePage(tbsGraph);
    FormResize(this);
    SetKeys();
}

void TFMQBGRHibiUri::FormActivate(TObject* Sender)
{
    TFMGRSenryaku::FormActivate(Sender);
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
    if (DM_MOSINFO) {
        // Refreshed before the limits are read, so that MoveMonth works with the current range of
        // months.
        DM_MOSINFO->Refresh();
        FHaniE = DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("PROC_YM"));
        FHaniS = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("PROC_YM"));
    }
    ReadCurrent();
    ReadPrevious();
    BuildAll();
    SetKeys();
    sgrDayUri1->SetRow(1);
    sgrDayUri1->SetCol(1);
}

void TFMQBGRHibiUri::Activate()
{
    // Every return to the screen reads the days again (sales stored or a
    // month closed meanwhile in another window), but not the return from a
    // message the screen showed itself: F5 rebuilds after its own box.
    ResetActivationUnlessBackFromOwnBox();
    TFMGRSenryaku::Activate();
}

void TFMQBGRHibiUri::mnuitmRefreshClick(TObject* Sender)
{
    TFMGRSenryaku::mnuitmRefreshClick(Sender);
    FDMHibiUri->qryUriage->Close();
    // Reads the same month with the same matching again; the limits for F2 and F3 stay as
    // FormActivate set them.
    ReadCurrent();
    ReadPrevious();
    BuildAll();
    sgrDayUri1->SetRow(1);
    sgrDayUri1->SetCol(1);
}
