#pragma once
// TFMQBGRHibiUri: the daily sales graph "日々の売上推移グラフ／推移表". The
// company's net sales day by day for one processing month against the same
// days of the previous year (by date, or F5 by weekday): daily bars and
// running-total lines with a strip of dates and weekdays under the chart,
// and a table of daily and cumulative figures. F2/F3 move a month.
#include "reports/QBGRSenryaku.h"

#include <QHash>
#include <QList>

class TDMHibiUri;
class TssPageControl;
class TssTabSheet;

struct TKikanRec {
    int iSDate = 0;
    int iEDate = 0;
};

// One day of a list; 0 dates mark an empty side.
struct TDispRec {
    int iDate = 0;
    char16_t sYobi[3] = {};
    Currency cUriGak;
    int iZenDate = 0;
    Currency cZenUriGak;
    bool bIsTukiMgr = false;
};
using TDispList = QList<TDispRec>;

namespace QBHibiUri {
// The weekday name (日 .. 土) of a yyyymmdd date; empty for no date.
QString YobiText(int Ymd);
// Days Start..End (yyyymmdd) with their weekdays and the amounts of Rows
// (date -> yen); the amount goes to cZenUriGak / iZenDate when Previous.
TDispList MakeDays(int Start, int End, const QHash<int, Currency>& Rows, bool Previous);
// The previous-year period of a current one: one year back, and with
// ByWeekday each end moved to the nearest date (within three days) on the
// weekday of the current start, respectively end.
TKikanRec PreviousPeriod(const TKikanRec& Current, bool ByWeekday);
// The merged rows: by weekday row i pairs day i with day i; by date a
// date pairs with the same month and day a year earlier and 29 February
// takes a row of its own.
TDispList MergeDays(const TDispList& Current, const TDispList& Previous, bool ByWeekday);
// The month marks of the table: the first row and each row that starts
// another calendar month.
void MarkMonths(TDispList& Rows);
// The top of the value axis for the larger month total M (thousand yen):
// the first 3000 x k not below M, k = 1, 2, 3, 5, 8, 10, 15, 20, 30, 40,
// 100 .. 500, then steps of 100.
int AxisTop(Currency M);
} // namespace QBHibiUri

class TFMQBGRHibiUri : public TFMGRSenryaku {
    Q_OBJECT

public:
    explicit TFMQBGRHibiUri(TComponent* AOwner = nullptr);
    ~TFMQBGRHibiUri() override;

    void Execute(int LK_YM);
    // 115 after F4, 121 after F10, 3 when closed otherwise.
    Word Return() const { return RetKey; }

    TPanel* pnlMonth = nullptr;
    TssPageControl* pgcHibi = nullptr;
    TssTabSheet* tbsGraph = nullptr;
    TssTabSheet* tbsTable = nullptr;
    TSenryakuChartView* chtHibi = nullptr;
    TPanel* pnlLegend = nullptr;
    TssStringGrid* sgrHibi = nullptr;
    TssStringGrid* sgrDayUri1 = nullptr;
    // Bars (previous, current) and running totals (previous, current).
    TChartSeries* serZenBar = nullptr;
    TChartSeries* serTouBar = nullptr;
    TChartSeries* serZenLine = nullptr;
    TChartSeries* serTouLine = nullptr;

    Word RetKey = 3;
    int FProcYM = 0;
    int FHaniS = 0;
    int FHaniE = 0;
    TDMHibiUri* FDMHibiUri = nullptr;
    TKikanRec FKikan;
    int FKikanDays = 0;
    int FZenKikanDays = 0;
    int FTouKikanDays = 0;
    TDispList FList_Togetu;
    TDispList FList_Zennen;
    TDispList FList;
    // Set while the previous year is matched by weekday.
    bool FIsHiduke = false;
    int FChartCel = 0;
    int FChartWht = 0;
    int FGraphCnt = 0;
    int FViewStartIdx = 0;

    // F2 / F3 on the graph tab: Delta -1 or 1.
    void MoveMonth(int Delta);
    // F5: the other matching of the previous year.
    void ToggleMatching();
    // Lines the day strip up with the chart's plot.
    void AlignStrip();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void Activate() override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    void LayoutContent(const QRect& R) override;

private:
    void SetKeys();
    void ReadCurrent();
    void ReadPrevious();
    void BuildAll();
    void FillChart();
    void FillTable();
    QHash<int, Currency> ReadDays(int Start, int End);
};
