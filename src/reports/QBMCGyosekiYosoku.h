#pragma once
// TFMQBMCGyosekiYosoku: the controller of "期末までの業績予測は？" (F1_1). It
// opens the whole-company estimate results graph, from there (Ctrl+F1,
// Ctrl+F2) the sales forecast ranking by customer or by staff, from a
// ranking the monthly estimate graph of the chosen key, and walks back the
// same way with the view, row and priority each screen was left with. The
// data modules of the company graph and of the rankings live as long as
// the flow (their open queries serve every later showing); those of the
// monthly graphs are made for each showing.
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMZenTukibetu;
class TDMUrTantExpect;
class TDMUrTokuExpect;
class TDMTantTukibetu;
class TDMTokuTukibetu;
class TFMGRZenTukibetu;
class TFMGRUrTantExpect;
class TFMGRUrTokuExpect;
class TFMGRTantTukibetu;
class TFMGRTokuTukibetu;

// The priority the controller reads back after the company graph: forecast
// first when "Yusen" says 1 or is not there; any other value, "0" and text
// included, is the results first. (The graph's own answer then decides.)
bool YusenForecastAfterCompanyGraph();

class TFMQBMCGyosekiYosoku : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCGyosekiYosoku(TComponent* AOwner = nullptr);
    ~TFMQBMCGyosekiYosoku() override;

    // '' the company graph, "TokuExpect" / "TantoExpect" a ranking,
    // "TokuGraph" / "TantoGraph" a monthly graph; any other name nothing.
    void Execute(const QString& LK_Name);

    int FCode = 0;
    bool FIsYosoku = false;
    bool FGraphRtn = false;
    Word FBtnState = 0;
    int FCodeSub = 0;
    bool FIsYosokuSub = false;
    bool FGraphRtnSub = false;
    Word FBtnStateSub = 0;

    QPointer<TFMGRZenTukibetu> FMGRZenTukibetu;
    QPointer<TFMGRUrTantExpect> FMGRUrTantExpect;
    QPointer<TFMGRUrTokuExpect> FMGRUrTokuExpect;
    QPointer<TFMGRTantTukibetu> FMGRTantTukibetu;
    QPointer<TFMGRTokuTukibetu> FMGRTokuTukibetu;
    TDMZenTukibetu* FMDMZenTukibetu = nullptr;
    TDMUrTantExpect* FMDMUrTantExpect = nullptr;
    TDMUrTokuExpect* FMDMUrTokuExpect = nullptr;
    TDMTantTukibetu* FMDMTantTukibetu = nullptr;
    TDMTokuTukibetu* FMDMTokuTukibetu = nullptr;

    void FormDestroy(TObject* Sender) override;

private:
    void AfterZensya();
    void AfterRanking(bool Customer);
    void AfterGraph(bool Customer);
    void End();
};
