#pragma once
// TFMCFJisseki: the results inquiry of one customer, staff member, goods
// item or goods group - its sales (F7: gross profit) month by month, this
// year against the year before: tab "各月発生" the twelve months up to the
// current month with differences and ratios and a bar chart, tab "推移グラフ"
// the same table with the 24 months as one trend, tab "累計残高" the
// running totals of this fiscal year against the previous one. The
// descendants fix the subject; the stock results derive from it too.
#include "reports/F_Senryaku.h"
#include "reports/QBDMJisseki.h"
#include "shell/TFMWGPR_011.h"

#include <memory>
#include <vector>

class TPanel;
class TLabel;
class TssStringGrid;
class TssPageControl;
class TssTabSheet;
class TChart;
class TChartView;
class TGridChartSplit;
class TssSplitter;
class TBarSeries;
class TLineSeries;

namespace QBJisseki {

// One row of a results table: month, this year, the year before,
// difference, ratio.
struct TRow {
    QString Ym;
    QString This;
    QString Prev;
    QString Diff;
    QString Ratio;
};

// The value shown of a month: gross profit in the gross-profit view.
Currency ValueOf(const TJissekiMonth& M, bool Arari);
// "0.0;;#": one decimal, empty for 0.
QString RatioText(double Ratio);

// The first table: the twelve months of entries 12..23 against 0..11, then
// "当 期" (from the fiscal year's first month KisyuYM) and "移 動" (all
// twelve). Amounts in thousand yen.
std::vector<TRow> MonthRows(const std::vector<TJissekiMonth>& L, int KisyuYM, bool Arari);
// The offset of the fiscal year's first month within a year of the table.
int KisyuOffset(int BeginYM, int KisyuYM);
// The running totals of the current fiscal year against the year before
// (12 rows; this year blank after Togetu; the ratio when both are shown).
std::vector<TRow> RuikeiRows(const std::vector<TJissekiMonth>& L, int BeginYM, int KisyuYM, int Togetu, bool Arari);

} // namespace QBJisseki

class TFMCFJisseki : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFJisseki(TComponent* AOwner = nullptr);
    ~TFMCFJisseki() override;

    // Shows the inquiry modeless; LK_TransMode other than 0 restores the
    // tab LK_SelTab, the row of month LK_Nengetu and the view LK_BtnState
    // (118 gross profit).
    void Execute(TDMJisseki* LK_DMJisseki, int LK_TransMode, const QString& LK_Code, int LK_Nengetu, int LK_SelTab,
                 Word LK_BtnState);
    // The last key (115 F4, 121 F10, 129 tool-bar button 1, 0 otherwise);
    // the month of the selected row, the item's name, the tab and the view
    // (118 gross profit, else 117).
    Word Return(QString& LK_Name, int& LK_Nengetu, int& LK_SelTab, Word& LK_BtnState);

    // The subject word ("得意先", "商品" ...) before the code and the name.
    TLabel* lblItem = nullptr;
    TPanel* pnlItemCode = nullptr;
    TPanel* pnlItemName = nullptr;
    TLabel* lblTan_i = nullptr;
    TssPageControl* pgcMain = nullptr;
    TssTabSheet* tabTsuki = nullptr;
    TssTabSheet* tabSuii = nullptr;
    TssTabSheet* tabRuikei = nullptr;
    TssStringGrid* sgrTsuki = nullptr;
    TssStringGrid* sgrSuii = nullptr;
    TssStringGrid* sgrRuikei = nullptr;
    TChartView* chtTsuki = nullptr;
    TChartView* chtSuii = nullptr;
    TChartView* chtRuikei = nullptr;
    TLabel* lblLegendPrev[3] = {};
    TLabel* lblLegendCur[3] = {};

    const std::vector<TJissekiMonth>& Months() const { return FList; }
    bool IsArariView() const { return FMode; }
    int SelTab() const { return FSelTab; }
    TChart* Chart(int Tab) const { return FCharts[Tab].get(); }

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;
    // The splitter between each tab's table and chart.
    TssSplitter* Splitter(int Tab) const;

protected:
    int FCodeLen = 0;
    QString FItemCode;
    QString FItemName;
    QString FTitle;
    int FBeginYM = 0;
    int FEndYM = 0;
    int FKisyuYM = 0;
    int FTogetu = 0;
    TDMJisseki* FDMJisseki = nullptr;
    Word FRetKey = 0;
    int FTransMode = 0;
    bool FMode = false;
    int FSelTab = 0;
    int FNengetu = 0;
    std::vector<TJissekiMonth> FList;
    std::unique_ptr<TChart> FCharts[3];
    std::unique_ptr<TGridChartSplit> FSplits[3];
    // Table, splitter, chart and legend of a tab in its sheet.
    void LayoutTab(int Tab);

    virtual void SetupItem() {}
    virtual void LoadMonths() {}
    virtual void ShowResults();
    virtual void ShowItem();
    // The caption of the window after the subject's words.
    virtual void SetCaptions();
    // The grids' row of month Ym (1 when none) on tab Tab.
    int RowOfMonth(int Tab, int Ym) const;
    void FillTable(TssStringGrid* Grid, const std::vector<QBJisseki::TRow>& Rows);
    void ResetMonths();
    // The subject line at its own height, or moved up above a second line.
    void PlaceItemLine(bool Up);
    // The window caption with the active tab's.
    virtual void ShowCaption();
    // A reopened inquiry selects the row of the remembered month.
    bool FRestoreRow = true;

private:
    Word FBtnState = 117;
    void NextTab();
    void RestoreRow();
};

// ---- the subjects ----

class TFMCFCstmJisseki : public TFMCFJisseki {
    Q_OBJECT

public:
    explicit TFMCFCstmJisseki(TComponent* AOwner = nullptr);
    TLabel* lblTanto = nullptr;
    TPanel* pnlTantoCode = nullptr;
    TPanel* pnlTantoName = nullptr;
    int TanCd = 0;

protected:
    void SetupItem() override;
    void LoadMonths() override;
    void ShowItem() override;
};

class TFMCFTantoJisseki : public TFMCFJisseki {
    Q_OBJECT

public:
    explicit TFMCFTantoJisseki(TComponent* AOwner = nullptr);

protected:
    void SetupItem() override;
    void LoadMonths() override;
};

class TFMCFGoodsJisseki : public TFMCFJisseki {
    Q_OBJECT

public:
    explicit TFMCFGoodsJisseki(TComponent* AOwner = nullptr);

protected:
    void SetupItem() override;
    void LoadMonths() override;
};

class TFMCFGroupJisseki : public TFMCFJisseki {
    Q_OBJECT

public:
    explicit TFMCFGroupJisseki(TComponent* AOwner = nullptr);

protected:
    void SetupItem() override;
    void LoadMonths() override;
};
