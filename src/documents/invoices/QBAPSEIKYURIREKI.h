#pragma once
// TFMQBAPSEIKYURIREKI: the conditions of the invoice history - one billing
// customer or all, a closing-date range, a slip-date range and whether
// cancelled invoices count. As "検索条件指定" (ExecuteJoken, modal) it sets
// the conditions of the history list and of one customer's past invoices;
// as "請求書（控）の印刷" (ExecutePrint, modeless) it prints the office
// copies of the selected issued invoices straight away.
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TaaInputDate;
class TDMQBDMSEIKYU;
class TPanel;
class TssButton;
class TssCheckBox;
class TssEdit;

class TFMQBAPSEIKYURIREKI : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSEIKYURIREKI(TComponent* AOwner = nullptr);
    ~TFMQBAPSEIKYURIREKI() override;

    // Modal conditions: 13 accepted, 3 cancelled or closed.
    int ExecuteJoken(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // Modeless print form; closes itself after printing or cancelling.
    void ExecutePrint(TDMQBDMSEIKYU* LK_DMSEIKYU);
    Word Return() const { return Retkey; }

    TssEdit* edtCstmCD = nullptr;
    TPanel* pnlCstmNM = nullptr;
    TssButton* btnCstm = nullptr;
    TaaInputDate* ipdStYMD = nullptr;
    TaaInputDate* ipdEndYMD = nullptr;
    TaaInputDate* ipdStToriYMD = nullptr;
    TaaInputDate* ipdEndToriYMD = nullptr;
    TssCheckBox* chxHyozi = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnClear = nullptr;

    TDMQBDMSEIKYU* FDM = nullptr;
    int vOldValue = 0;
    // VK_F1 while a closing date is left backwards with F1, else 0.
    Word FwExit = 0;
    QString wk_Mode;
    Word Retkey = 3;
    int chk_StSimeYMD = 0;
    int chk_EndSimeYMD = 99999999;
    int iBilYMD[2] = {0, 99999999};
    int iTrdYMD[2] = {0, 99999999};

    void Display();
    void btnOKClick();
    void btnClearClick();
    void OpenCustomerList();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The customer selection (tests replace it): 13 with Code chosen.
    using TCustomerFunc = std::function<Word(TComponent* Owner, int& Code)>;
    static void SetCustomerFunc(TCustomerFunc Func);

private:
    bool IsToiawase() const;
    int DateOf(TaaInputDate* D) const;
    void ShowDate(TaaInputDate* D, int Ymd);
    bool InRange(int Ymd) const { return Ymd >= chk_StSimeYMD && Ymd <= chk_EndSimeYMD; }
    bool NameOf(int Code, QString& Name);
    void CloseDateExit(TaaInputDate* D);
    void SlipDateExit(TaaInputDate* D);
    void CodeExit();
    int CodeValue(bool& Ok) const;
    // Shows a code zero-padded, or nothing for 0.
    void ShowCode(int Code);
};
