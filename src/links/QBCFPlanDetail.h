#pragma once
// TFMQBCFPlanDetail "支払予定明細の確認": the plan lines of one partner on the
// plan screen's day, by slip or by offset, with the line maintenance and the
// slip itself one key away. Closing after a line changed asks for the split
// first.
#include "shell/TFMWGPR_011.h"

#include <functional>

class TDMQBDMRvPayPlan;
class TFMQBMCSLIPDISP;
class TssStringGrid;
class TPanel;

class TFMQBCFPlanDetail : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFPlanDetail(TComponent* AOwner = nullptr);
    ~TFMQBCFPlanDetail() override;

    // Shows the slip view and the screen modally.
    void Execute(int LK_IsTokuisaki, int LK_CstmCD, TDMQBDMRvPayPlan* DM);

    void ShowLines();
    // Double click, Enter or tool button 2 on the current line.
    void OpenLine();
    // F5.
    void SwitchView();
    // F7.
    void ShowSlip();
    // Tool button 5.
    void ExportLines();
    TssStringGrid* VisibleGrid() const;
    bool IsRedRow(int Row) const;

    TDMQBDMRvPayPlan* DMQBDMRvPayPlan = nullptr;
    int FIsTokuisaki = 0;
    int FCstmCD = 0;
    TssStringGrid* FDataGrid = nullptr;
    int FSelRow = 2;
    // The row a mouse press was made on (-1 outside the rows).
    int FPressRow = -1;
    bool FIsToriInfo = true;
    bool IsDspPayDetail = false;
    TFMQBMCSLIPDISP* FMQBMCSLIPDISP = nullptr;

    TssStringGrid* sgrTitle = nullptr;
    TssStringGrid* sgrDetail = nullptr;
    TssStringGrid* sgrSousai = nullptr;
    TPanel* pnlMessage = nullptr;

    // The windows it opens (tests replace them): the line maintenance and
    // the split input, each answering its result; the slip display.
    std::function<Word(int Side, int Cstm, int DenSeq, int Minus, int Ymd)> RunLineEdit;
    std::function<Word(bool IsTokuisaki, int Cstm, int Ymd)> RunSplitInput;
    std::function<void(const QString& Id)> OpenSlipForm;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;

private:
    bool StepSlip(int Dir, QString& Id);
    void SetKeys();
    // Whether the partner's plan of the day was approved meanwhile.
    bool IsApprovedElsewhere() const;
    bool FSyncing = false;
};
