#pragma once
// The sales forecast rankings: customers (TFMGRUrTokuExpect,
// "得意先売上予測順位表") and staff (TFMGRUrTantExpect,
// "担当者売上予測順位表") of the login user's access group ranked by their
// forecast sales for the fiscal year - sales from estimates so far (A)
// plus the open estimates of the rest of the year weighted by the key's own
// closing ratio of the last twelve months (B) - as a grid and as
// horizontal bars standing beside the grid rows, with the previous-year
// comparison (view 0) and the next-year forecast (view 2). Enter picks a
// row for the monthly estimate graph of that key.
#include "reports/QBGRSenryaku.h"

#include <QList>
#include <functional>
#include <memory>

class TDMUrExpect;
class TGridChartSplit;
class TssSplitter;
class TFDQuery;
class TLabel;
class TPanel;
class TRadioButton;
class TssScrollBar;
class TssStringGrid;

// One row of a ranking. Gak: 0 results (A), 1 open estimate amount, 2 open
// estimate count, 3 forecast (B) (the previous year's sales in view 0),
// 4 total (A+B) of the current year.
struct TUrExpectItem {
    int Code = 0;
    char16_t RowNM[34] = {};
    char16_t Ryakusyo[21] = {};
    Currency Gak[5];
};
using TUrExpectList = QList<TUrExpectItem>;

namespace QBUrExpect {
// A cell of the rankings: Kind 2 a count ("#,0", blank when its integer
// part is 0); any other kind an amount in thousand yen ("#,0", blank when
// under a thousand yen in absolute value).
QString FormatAmountCell(int Kind, Currency Value);
// Value x 100 / Divisor "#,0.0"; blank for a 0 divisor or "0.0".
QString FormatRatioCell(Currency Value, Currency Divisor);
// Total (A+B) descending, equal totals by code.
void SortByTotal(TUrExpectList& List);
} // namespace QBUrExpect

class TFMGRUrExpect : public TFMGRSenryaku {
    Q_OBJECT

public:
    ~TFMGRUrExpect() override;

    void Execute(TDMUrExpect* LK_DMGR, bool LK_GraphRtn, int LK_Code, bool LK_IsYosoku, Word LK_BtnState);
    // The close key (0 the close box); LK_IsYosoku the priority; with 13 the chosen code and the
    // view (+10 when counts were shown).
    Word Return(int& LK_Code, bool& LK_IsYosoku, Word& LK_BtnState);

    TPanel* pnlSort = nullptr;
    TLabel* lblPeriod = nullptr;
    TLabel* LblProcYM = nullptr;
    TRadioButton* ragJisseki = nullptr;
    TRadioButton* ragYosoku = nullptr;
    TssStringGrid* sgrMeisai = nullptr;
    TssStringGrid* sgrGoukei = nullptr;
    TSenryakuChartView* chtGraph = nullptr;
    TChartSeries* Series1 = nullptr;
    TChartSeries* Series2 = nullptr;
    TPanel* pnlLegend = nullptr;
    TLabel* lblTokOver = nullptr;
    TLabel* lblTokUnder = nullptr;
    TssScrollBar* scbMain = nullptr;
    // The splitter between the grids and the chart.
    std::unique_ptr<TGridChartSplit> FSplit;
    TssSplitter* ssSplitter1 = nullptr;

    int FiTougetuYM = 0;
    int FiKisyuYM = 0;
    int FiKimatuYM = 0;
    TDMUrExpect* FDMGR = nullptr;
    TUrExpectList FList;
    TUrExpectItem FOther;
    int FPeriod = 1;
    int FCode = 0;
    bool FGraphRtn = false;
    int FAppointRow = 1;
    bool FIsYosoku = true;
    bool FMtmZn = true;
    QString FToukiPrd;
    QString FRaikiPrd;
    bool ChgFlg = true;
    bool IsDspGepo = false;
    bool IsCntZero = true;

    // Reads what the view needs, builds the list and fills grid and chart.
    void RefreshView();
    void SetPeriod(int Period);
    void ToggleCounts();
    void ToggleNames();
    // Lines bar i up with grid row i + 1 for the rows on screen.
    void AlignChartToGrid();
    void ScrollTo(int Position);
    void ChooseCurrentRow();
    // The explanation of the others row (customers only; tests replace it).
    std::function<void(bool IsZero, bool IsDspGepo)> OtherNote;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    TFMGRUrExpect(TComponent* AOwner, bool IsCustomer);
    void LayoutContent(const QRect& R) override;
    bool FIsCustomer;
    QString KeyWord() const { return FIsCustomer ? QStringLiteral("得意先") : QStringLiteral("担当者"); }

private:
    bool FActivated = false;
    QRect FContent;
    void SetMonths();
    void SetPeriodCaptions();
    void BuildList();
    void BuildCurrentYear();
    void BuildNextYear();
    void BuildPreviousYear();
    // The next or previous year's rows of Q: Set puts a row's figures
    // into a list item (found, or appended with its names) or the others.
    void MergeOtherYear(TFDQuery* Q, const std::function<void(TUrExpectItem&)>& Set);
    void FillGridAndChart();
    void FillColumn3();
    void FillNames();
    void SetScrollRange();
    // Whether a key's figures go to the others row.
    bool GoesToOther(int Code, int IsDsp) const;
    void AddToOther(int Code, const TUrExpectItem& Item);
    int FindItem(int Code, int& Hint) const;
};

class TFMGRUrTokuExpect : public TFMGRUrExpect {
    Q_OBJECT

public:
    explicit TFMGRUrTokuExpect(TComponent* AOwner = nullptr);
    ~TFMGRUrTokuExpect() override;
};

class TFMGRUrTantExpect : public TFMGRUrExpect {
    Q_OBJECT

public:
    explicit TFMGRUrTantExpect(TComponent* AOwner = nullptr);
    ~TFMGRUrTantExpect() override;
};
