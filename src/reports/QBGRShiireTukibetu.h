#pragma once
// TFMGRShiireTukibetu: the supplier purchases graph "仕入先仕入実績". One
// supplier's purchases month by month on two pages: "各月発生" the last
// twelve months against the twelve before them (with the fiscal year to
// date and the twelve-month totals) and "累計残高" the purchases
// accumulated through the current fiscal year against the previous one.
#include "reports/QBGRSenryaku.h"

#include <array>

class TDMShiireTukibetu;
class TssPageControl;
class TssTabSheet;

class TFMGRShiireTukibetu : public TFMGRSenryaku {
    Q_OBJECT

public:
    explicit TFMGRShiireTukibetu(TComponent* AOwner = nullptr);
    ~TFMGRShiireTukibetu() override;

    void Execute(TDMShiireTukibetu* LK_MDMShiireTukibetu, int LK_Code, bool LK_FromHikaku, int LK_SelRow, int LK_SelTab);
    // FReturnKey; closes both purchase queries so that the next showing
    // reads again.
    Word Return(int& LK_Code, int& LK_SelRow, int& LK_SelTab);

    TLabel* lblCstm = nullptr;
    TPanel* pnlCstmcd = nullptr;
    TPanel* pnlCstmMei = nullptr;
    TLabel* lblTanto = nullptr;
    TPanel* pnlTantocd = nullptr;
    TPanel* pnlTantoMei = nullptr;
    TssPageControl* pgcZensya = nullptr;
    TssTabSheet* tbsTukibetu = nullptr;
    TssTabSheet* tbsRuike = nullptr;
    TSenryakuGraphArea Tuki;
    TSenryakuGraphArea Ruike;
    TChartSeries* barserTuki1 = nullptr;
    TChartSeries* barserTuki2 = nullptr;
    TChartSeries* linserRuike1 = nullptr;
    TChartSeries* linserRuike2 = nullptr;

    int FCd = 0;
    TSenryakuMonthList FTukiList;
    TSenryakuMonthList FUcwkList;
    int FSelRow = 1;
    int FSelTab = 0;
    bool FFromHikaku = false;
    TDMShiireTukibetu* FDMShiireTukibetu = nullptr;

    void NextTab();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    void LayoutContent(const QRect& R) override;

private:
    void ShowHeader();
    void BuildLists();
    void FillMonthly();
    void FillCumulative();
    void TabChanged();
};
