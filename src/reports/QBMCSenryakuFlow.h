#pragma once
// The controllers of the strategy questions on customers (F5_1, F5_2),
// goods (F2_1, F2_2), goods groups (F3_1, F3_2) and staff (F4_1): each runs
// its chain of screens - the distribution chart (not for staff), the
// ranking, the results inquiry and, except for goods groups, the monthly
// report of the chosen item and the slips behind a report line - one
// screen at a time, and walks back the same way with the cell, row, tab,
// month and view each screen was left with. A controller owns the screens
// and data modules of its flow and releases itself when the flow ends.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_041.h"

#include <QPoint>
#include <QPointer>

class TDMBunpu;
class TDMJuni;
class TDMJisseki;
class TFMCFBunpu;
class TFMCFJuni;
class TFMCFJisseki;
class TFMCFGeppo;
class TFMQBCFSLIP;
class TFMQBSTSLIP;

enum class TSenryakuSubject { ssCstm, ssGoods, ssGroup, ssTanto };

class TFMMCSenryakuFlow : public TFMWGPR_041 {
    Q_OBJECT

public:
    TFMMCSenryakuFlow(TComponent* AOwner, TSenryakuSubject Subject);
    ~TFMMCSenryakuFlow() override;

    void FormDestroy(TObject* Sender) override;

    TSenryakuSubject Subject() const { return FSubject; }
    // The screen of the flow shown now (tests).
    TFMWGPR_001* Current() const { return FCurrent; }

    bool FFromMenu = false;
    TAPBunpuRec FAPBunpu;
    QPoint FSelPoint;
    int FSelRow = 0;
    bool FIsArari = false;
    bool FGraphRtn = false;
    QString FCode;
    int FMode = 0;
    int FSubMode = 0;
    Word FBtnState = 0;
    int FNengetu = 0;
    int FSelTab = 0;
    Word FSubBtnState = 0;
    QPoint FGeppoPoint;
    TAPGeppoRec FAPGeppo{};
    TLK_APIPDT FAPIPDT{};
    TLK_APIPDT FINAPIPDT{};
    int FViewStartIdx = 0;

protected:
    // The names of the flow's screens: "" the first one, then the
    // subject's ranking and inquiry names, "GEPPO" and "DENPYO".
    void Run(const QString& LK_Name);
    // Run, taking the chart's view LK_IsArari on the first call.
    void Start(const QString& LK_Name, bool LK_IsArari);
    QString JuniName() const;
    QString JissekiName() const;

private:
    TSenryakuSubject FSubject;
    bool FStarted = false;
    QPointer<TFMWGPR_001> FCurrent;
    TDMBunpu* FMDMBunpu = nullptr;
    TDMJuni* FMDMJuni = nullptr;
    TDMJisseki* FMDMJisseki = nullptr;
    TFMQBCFSLIP* FMCFSlip = nullptr;
    TFMQBSTSLIP* FMSTSlip = nullptr;

    void OpenBunpu();
    void OpenJuni();
    void OpenJisseki();
    void OpenGeppo();
    void OpenSlips();
    void AfterBunpu(TFMCFBunpu* Screen);
    void AfterJuni(TFMCFJuni* Screen);
    void AfterJisseki(TFMCFJisseki* Screen);
    void AfterGeppo(TFMCFGeppo* Screen);
    void AfterSlips(TFMQBCFSLIP* Screen);
    // The monthly report of the inquiry's item (its name Name).
    void StartGeppo(const QString& Name);
    int GeppoMode() const;
    void End();
};

class TFMMCCstmSenryaku : public TFMMCSenryakuFlow {
    Q_OBJECT

public:
    explicit TFMMCCstmSenryaku(TComponent* AOwner = nullptr);
    // "" the distribution chart, "CstmJuni", "CstmJisseki", "GEPPO",
    // "DENPYO"; LK_IsArari: the chart by gross-profit rate.
    void Execute(const QString& LK_Name, bool LK_IsArari);
};

class TFMMCGoodsSenryaku : public TFMMCSenryakuFlow {
    Q_OBJECT

public:
    explicit TFMMCGoodsSenryaku(TComponent* AOwner = nullptr);
    // "" the chart, "GoodsJuni", "GoodsJisseki", "GEPPO", "DENPYO".
    void Execute(const QString& LK_Name, bool LK_IsArari);
};

class TFMMCGroupSenryaku : public TFMMCSenryakuFlow {
    Q_OBJECT

public:
    explicit TFMMCGroupSenryaku(TComponent* AOwner = nullptr);
    // "" the chart, "GodsGrJuni", "GodsGrJisseki".
    void Execute(const QString& LK_Name, bool LK_IsArari);
};

class TFMMCTantoSenryaku : public TFMMCSenryakuFlow {
    Q_OBJECT

public:
    explicit TFMMCTantoSenryaku(TComponent* AOwner = nullptr);
    // "" the staff ranking, "TantoGraph" the results inquiry, "GEPPO",
    // "DENPYO".
    void Execute(const QString& LK_Name);
};
