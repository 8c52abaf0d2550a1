#pragma once
// TFMQBPSNOHIN "納品書の印刷": the batch print of delivery notes (menu
// A3_1). The user chooses the sales slips (credit, cash), the order, and
// either every note not issued yet or a range of customers and delivery
// dates (optionally with notes issued before); the screen writes the choice
// into the slip condition and lets the delivery-note module build, print or
// preview the notes. It stays open, so several batches can print in a row.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

#include <QString>

class QGroupBox;
class TaaInputDate;
class TDMQBSTNOHIN;
class TPanel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssEdit;

class TFMQBPSNOHIN : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSNOHIN(TComponent* AOwner = nullptr);
    ~TFMQBPSNOHIN() override;

    // Shows the screen without waiting (LK_NOT_PRT: "未印刷分をすべて印刷"
    // preselected).
    void Execute(bool LK_NOT_PRT, const TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN);

    // ---- components ----
    QGroupBox* gbxTrade = nullptr;
    TssCheckBox* ckxKakeUri = nullptr;
    TssCheckBox* ckxGenkinUri = nullptr;
    QGroupBox* gbxOrder = nullptr;
    TRadioButton* rabToku = nullptr;
    TRadioButton* rabInput = nullptr;
    TRadioButton* rabHead = nullptr;
    TRadioButton* rabTanto = nullptr;
    TRadioButton* rabDate = nullptr;
    QGroupBox* gbxRange = nullptr;
    TRadioButton* rabAll = nullptr;
    TRadioButton* rabRangeSitei = nullptr;
    TPanel* pnlRange = nullptr;
    TssCheckBox* ckxRangeSitei = nullptr;
    TssEdit* edtSCode = nullptr;
    TssEdit* edtECode = nullptr;
    TPanel* pnlSName = nullptr;
    TPanel* pnlEName = nullptr;
    TssButton* btnSList = nullptr;
    TssButton* btnEList = nullptr;
    TaaInputDate* ipdSymd = nullptr;
    TaaInputDate* ipdEymd = nullptr;
    TssButton* btnSlStyle = nullptr;
    TssButton* btnPrev = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;

    // ---- state ----
    TLK_APIPDT wk_APIPDT;
    TDMQBSTNOHIN* wk_DMSTNOHIN = nullptr;
    bool wk_NOT_PRT = false;
    QString stReturn;
    int FViewStartIdx = 0;
    int chkSymd = 0, chkEymd = 0, chkMOymd = 0;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    void btnPrintClick(TObject* Sender);
    void btnPrevClick(TObject* Sender);
    void btnSlStyleClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void SetRangeEnabled(bool Value);
    // Reversed ranges put the focus on the start field; false then.
    bool CheckRange();
    // The output right of the screen's menu; false with a message without.
    bool CheckOutputRight();
    void StoreConditions();
    // A date is accepted when set, not before chkSymd, after chkMOymd and
    // not after chkEymd.
    bool DateAccepted(int Ymd) const;
    // The code of a code field; -1 when empty.
    void ShowName(bool Start);
    void OpenCustomerList(bool Start);

private:
    void CodeExit(bool Start);
    void DateExit(TaaInputDate* D);
    QString FOldSCode, FOldECode;
    int FOldSymd = 0, FOldEymd = 0;
};
