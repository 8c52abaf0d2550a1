#pragma once
// The estimate results graphs by month "見積実績・予測　月別グラフ": for the
// whole company (TFMGRZenTukibetu), one staff member (TFMGRTantTukibetu)
// or one customer (TFMGRTokuTukibetu) the estimates of each month beside
// the sales made from estimates, the closing ratio and, for the months to
// come, the sales the open estimates are expected to bring (estimate amount
// x the closing ratio of the last twelve months). Row 1 holds the results
// of the twelve months up to the cut-off month, rows 2-13 the months of the
// year shown (F5 previous, F6 current, F7 next fiscal year), rows 14 and 15
// the forecast of the rest and of the whole current fiscal year.
#include "reports/QBGRSenryaku.h"

class TDMZenTukibetu;
class TDMTantTukibetu;
class TDMTokuTukibetu;
class TDMKeyTukibetu;
class TPanel;
class TRadioButton;
class TFDQuery;

class TFMGREstmTukibetu : public TFMGRSenryaku {
    Q_OBJECT

public:
    ~TFMGREstmTukibetu() override;

    TssStringGrid* sgrTant = nullptr;
    TSenryakuChartView* chtTant = nullptr;
    // Estimate amounts (orange) and results or forecasts (blue, grey).
    TChartSeries* barserTant1 = nullptr;
    TChartSeries* barserTant2 = nullptr;
    TPanel* pnlLegend1 = nullptr;

    // 36 months from the first month of the previous fiscal year: V[0]
    // estimate amount, V[1] count, V[2] sales from estimates.
    TSenryakuMonthList FList;
    // The last month counted as results.
    int FTogetu = 0;
    bool FIsYosoku = true;
    // First list position (1-based) of the year on rows 2-13: 1, 13, 25.
    int FMode = 13;
    // Rates below this threshold (percent) are painted red; 0 none.
    Currency FSei_rit;

    // The closing ratio used for forecasts: the text of row 1, column 4.
    Currency Rate() const;
    // Rows 2-13 and the chart for the year that starts at list position
    // FirstPos.
    void FillMonths(int FirstPos);

protected:
    TFMGREstmTukibetu(TComponent* AOwner, bool RatioOnThousand, bool NullZeroResults,
                      TSenryakuLegendSize LegendSize = TSenryakuLegendSize::Large);
    // The cut-off month and the list from Query (opened when closed).
    void BuildList(TFDQuery* Query);
    // Rows 1, 14 and 15.
    void FillSummary();
    // Paints column 4 of rows 2-13: red where the rate is below FSei_rit.
    void PaintRates();
    // The year shown by F5, F6, F7 (1, 13, 25) with its keys.
    virtual void ShowYear(int FirstPos);
    void LayoutContent(const QRect& R) override;
    // The top strip's height above the grid.
    int FStripHeight = 0;
    int StartYm() const;
    TSenryakuGraphArea FArea;

private:
    bool FRatioOnThousand;
    bool FNullZeroResults;
};

// The whole company: the priority radio buttons, Ctrl+F1 the
// customer ranking (129), Ctrl+F2 the staff ranking (130).
class TFMGRZenTukibetu : public TFMGREstmTukibetu {
    Q_OBJECT

public:
    explicit TFMGRZenTukibetu(TComponent* AOwner = nullptr);
    ~TFMGRZenTukibetu() override;

    void Execute(TDMZenTukibetu* LK_MDMZenTukibetu, bool LK_GraphRtn, int LK_Code, bool LK_IsYosoku, Word LK_BtnState);
    Word Return(int& LK_Code, bool& LK_IsYosoku, Word& LK_BtnState);

    TLabel* lblProcYM = nullptr;
    TRadioButton* rbJisseki = nullptr;
    TRadioButton* rbYosoku = nullptr;
    TDMZenTukibetu* FDMZenTukibetu = nullptr;
    bool FGraphRtn = false;
    Word FBtnState = 117;

    void SetPriority(bool Yosoku);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    void ShowYear(int FirstPos) override;

private:
    void Rebuild();
    void SetKeys();
};

// One staff member or customer.
class TFMGRKeyTukibetu : public TFMGREstmTukibetu {
    Q_OBJECT

public:
    ~TFMGRKeyTukibetu() override;

    // 115 from the start (any close but F10 goes back one step).
    Word Return() const { return FReturnKey; }

    TLabel* lblKey = nullptr;
    TPanel* pnlTantocd = nullptr;
    TPanel* pnlTantoMei = nullptr;
    TLabel* lblToki = nullptr;
    int FCode = 0;
    QString sFMode;

    // Tool button 2: the colour dialog, then the rates repainted.
    void ConditionDialog();
    // The threshold of the key kind from the settings file.
    void ReadThreshold();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void Activate() override;

    // The colour dialog (tests replace it).
    std::function<void(const QString& Mode)> OnColorDialog;

protected:
    TFMGRKeyTukibetu(TComponent* AOwner, bool IsCustomer);
    TDMKeyTukibetu* FDM = nullptr;
    bool FIsCustomer;
    void ShowYear(int FirstPos) override;
    void Start(TDMKeyTukibetu* Module, int Code, bool IsYosoku);

private:
    void Rebuild(int FirstPos);
    void SetHeaderLabels();
    void SetKeys();
};

class TFMGRTantTukibetu : public TFMGRKeyTukibetu {
    Q_OBJECT

public:
    explicit TFMGRTantTukibetu(TComponent* AOwner = nullptr);
    ~TFMGRTantTukibetu() override;
    void Execute(TDMTantTukibetu* LK_MDMTantTukibetu, int LK_Code, bool LK_IsYosoku);
    TDMTantTukibetu* FDMTantTukibetu = nullptr;
};

class TFMGRTokuTukibetu : public TFMGRKeyTukibetu {
    Q_OBJECT

public:
    explicit TFMGRTokuTukibetu(TComponent* AOwner = nullptr);
    ~TFMGRTokuTukibetu() override;
    void Execute(TDMTokuTukibetu* LK_MDMTokuTukibetu, int LK_Code, bool LK_IsYosoku);
    TDMTokuTukibetu* FDMTokuTukibetu = nullptr;
};
