#pragma once
// TFMQBCFCalendar: one month of planned payments day by day (count, sums of
// the ways, approval mark); a day with plans opens the plan screen. The month
// is chosen from a list of processing months or stepped with "＜" / "＞".
#include "shell/TFMWGPR_011.h"

#include <QStringList>

class TDMQBDMRvPayPlan;
class TssStringGrid;
class TssComboBox;
class TPanel;

class TFMQBCFCalendar : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFCalendar(TComponent* AOwner = nullptr);
    ~TFMQBCFCalendar() override;

    // Remembers the module, FReverseYMD := its DspYMD, FResultKey := 121,
    // shows the screen modeless.
    void Execute(TDMQBDMRvPayPlan* LK_DMQBDMRvPayPlan);
    // 13 when a day was chosen, else 121; the module's DspYMD becomes the
    // selected row's day.
    Word Return();

    // Builds the month's grid and selects FReverseYMD's day.
    void ShowMonth();
    // The month list's entry Index was chosen.
    void ChooseMonth(int Index);
    // "＜" (-1) / "＞" (1).
    void StepMonth(int Dir);
    // Double click or Enter on the current row.
    void ChooseDay();

    TDMQBDMRvPayPlan* DMQBDMRvPayPlan = nullptr;
    TssStringGrid* FDataGrid = nullptr;
    int FReverseYMD = 0;
    int FStartDate = 0;
    int FEndDate = 0;
    QStringList FYMDList;
    int FOldValue = -1;
    Word FResultKey = 121;
    QString FMenu;

    TPanel* pnlTitle = nullptr;
    TssComboBox* cmbMonth = nullptr;
    TPanel* pnlPeriod = nullptr;
    TssStringGrid* sgrCalendar = nullptr;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void Activate() override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;

private:
    bool FQuiet = false;
    // The row under the latest mouse press: a double click opens only a day.
    int FPressRow = -1;
};
