#pragma once
// TFMQBAPPastSlip: "検索条件指定" of the posted journals: the trade-date
// range and the range of automatic journal numbers. "ＯＫ" takes the
// conditions only when every check passes; a failing check moves the focus
// to the field at fault without a message. "条件取消" puts the default
// conditions back.
#include "links/QBDMPastSlip.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TaaInputDate;
class TLabel;
class TPanel;
class TssButton;
class TssEdit;

class TFMQBAPPastSlip : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPPastSlip(TComponent* AOwner = nullptr);
    ~TFMQBAPPastSlip() override;

    // 13 when confirmed (the conditions are copied back into LK_APRec), 3
    // otherwise.
    Word Execute(TAPPastMeisaiRec& LK_APRec, TDMPastSlip* LK_DMPastSlip);

    // Which field a check sends the focus to; 0 when the conditions hold.
    enum { cfOk = 0, cfStart, cfEnd, cfStartNo };
    static int CheckConditions(const TAPPastMeisaiRec& R, int OpenMonthEnd);

    QGroupBox* grpTrdYmd = nullptr;
    QGroupBox* grpSiwake = nullptr;
    TaaInputDate* idtStart = nullptr;
    TaaInputDate* idtEnd = nullptr;
    TssEdit* edtStSiwake = nullptr;
    TssEdit* edtEdSiwake = nullptr;
    // "QB" over the left of each number, in the active colour while its
    // number has the focus
    TPanel* lblStQB = nullptr;
    TPanel* lblEdQB = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnClear = nullptr;
    TssButton* btnCancel = nullptr;

    void OkClick();
    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    // The field (one of the four inputs) that holds W, null for none.
    QWidget* FieldOf(QWidget* W) const;
    QString FieldValue(QWidget* Field) const;
    void SetFieldValue(QWidget* Field, const QString& Value);
    int OpenMonthEnd() const;
    // the field entered last and its value then
    QWidget* FEntered = nullptr;
    QString FEnteredValue;
    void ShowConditions(const TAPPastMeisaiRec& R);
    TAPPastMeisaiRec ReadConditions() const;
    TAPPastMeisaiRec FRec;
    TDMPastSlip* FDM = nullptr;
    Word wKey = 3;
};
