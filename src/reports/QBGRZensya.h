#pragma once
// TFMGRZensya: the whole-company sales graph "全社売上実績　月別グラフ". The
// company's monthly net sales (F7: gross profit) of the current fiscal
// year against the previous one on three tabs: each month ("各月発生"),
// the last twelve months against the twelve before ("移動内訳") and the
// running totals through the fiscal year ("累計残高"), each a grid and a
// chart. A month chosen on the first two tabs closes the screen with 13 so
// that its controller opens the daily graph of that month.
#include "reports/QBGRSenryaku.h"

#include <array>

class TDMZensya;
class TssPageControl;
class TssTabSheet;

class TFMGRZensya : public TFMGRSenryaku {
    Q_OBJECT

public:
    explicit TFMGRZensya(TComponent* AOwner = nullptr);
    ~TFMGRZensya() override;

    void Execute(TDMZensya* LK_MDMZensya, bool LK_HibiUriRet, int LK_SelNengetu, bool LK_IsIdo, bool LK_IsArari);
    // The return key; with 13 the month of the selected row of the active
    // tab, whether that tab is the rolling one and the gross-profit view.
    Word Return(int& LK_Nengetu, bool& LK_IsIdo, bool& LK_IsArari);

    enum { tabTuki = 0, tabIdo = 1, tabRuikei = 2 };
    TssPageControl* pgcZensya = nullptr;
    std::array<TssTabSheet*, 3> Tabs{};
    std::array<TSenryakuGraphArea, 3> Areas{};
    // The series of each tab: previous (grey) and current (blue).
    std::array<TChartSeries*, 3> PrevSeries{};
    std::array<TChartSeries*, 3> CurSeries{};

    TDMZensya* FDMZensya = nullptr;
    TSenryakuMonthList FTukiList;
    TSenryakuMonthList FUciWakeList;
    bool FHibiUriRet = false;
    int FSelNengetu = 0;
    bool FIsIdo = false;
    bool FIsArari = false;
    // The current month: PROC_YM of the month that holds the working date.
    int FTogetu = 0;

    int ActiveTab() const;
    // The month a row 1..12 of a tab shows.
    int RowMonth(int Tab, int Row) const { return FRowYm.at(Tab).at(Row); }
    void SetActiveTab(int Tab);
    // Switches between net sales and gross profit (F7).
    void ToggleView();
    // Rebuilds both lists (queries opened only when closed) and all tabs.
    void Rebuild();
    // Enter or a double click on a month row of the first two tabs.
    void ChooseRow(int Tab, int Row);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    void LayoutContent(const QRect& R) override;

private:
    // Month of each grid row 1..12 of each tab.
    std::array<std::array<int, 13>, 3> FRowYm{};
    // Row remembered per view (sales, gross profit) and tab.
    std::array<std::array<int, 3>, 2> FViewRow{{{1, 1, 1}, {1, 1, 1}}};
    bool FShown = false;
    bool FWantArari = false;
    Currency Value(const TSenryakuMonth& M) const { return FIsArari ? M.V[1] : M.V[0]; }
    void SetKeys();
    void SetHeaders();
    void BuildLists();
    void FillMonthly();
    void FillRolling();
    void FillCumulative();
    void TabChanged();
};
