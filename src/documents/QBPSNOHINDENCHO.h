#pragma once
// TFMQBPSNOHINDENCHO: the conditions of the delivery-note issue history:
// the delivery-date range, one customer (or all) and two switches ("削除
// 伝票の納品書も問い合わせる", "再印刷した納品書を全て問い合わせる"). As
// "検索条件指定" it hands the conditions to the inquiry; as "納品書（控）の
// 印刷" (menu G3_2) it prints the kept copies of the selected issues at
// once. A reprint never records an issue and never changes a slip.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TaaInputDate;
class TDMQBSTNOHIN;
class TPanel;
class TssButton;
class TssCheckBox;
class TssEdit;

class TFMQBPSNOHINDENCHO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSNOHINDENCHO(TComponent* AOwner = nullptr);
    ~TFMQBPSNOHINDENCHO() override;

    // Modal: 13 with LK_APIPDT updated, 3 cancelled.
    Word ExecuteJoken(TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN);
    // Print mode, shown without waiting.
    void ExecutePrint(const TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN);

    TaaInputDate* aidStYMD = nullptr;
    TaaInputDate* aidEndYMD = nullptr;
    TssEdit* edtCstmCD = nullptr;
    TssButton* btnList = nullptr;
    TPanel* pnlCstmNM = nullptr;
    TssCheckBox* ckxMuko = nullptr;
    TssCheckBox* ckxAll = nullptr;
    TssButton* btnOk = nullptr;
    TssButton* btnCancel = nullptr;

    bool FPrintMode = false;
    TLK_APIPDT wk_APIPDT;
    TDMQBSTNOHIN* wk_DM = nullptr;
    Word ReturnKey = 3;
    int chkSymd = 0, chkEymd = 99999999;

    // No messages: the focus goes to the first failing field; false then.
    bool CheckJoken();
    void btnOkClick();

    // The modal show of ExecuteJoken; empty: ShowModal.
    using TShowModalFunc = std::function<void(TFMQBPSNOHINDENCHO* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    // The name of the customer code; false for a code of no visible
    // customer.
    bool ShowCustomer();
    // The name of a customer the user may see here; false for none.
    bool CustomerName(int Code, QString& Name) const;
    // Enter on a code of no visible customer keeps the focus there.
    void CodeExit();
    void DateExit(TaaInputDate* D);
    void OpenList();
    int FOldSymd = 0, FOldEymd = 0;
};
