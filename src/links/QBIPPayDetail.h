#pragma once
// TFMQBIPPayDetail "支払内訳の入力": splits one partner's planned total of one
// day into cash, deposit transfer and automatic debit; the rest is paid by
// bills or electronic claims. Only an unapproved header whose total is still
// the one read is changed, under the partner's due-date lock.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

class TEdit;
class TLabel;
class TPanel;
class TssButton;

class TFMQBIPPayDetail : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPPayDetail(TComponent* AOwner = nullptr);
    ~TFMQBIPPayDetail() override;

    // 13 when the split was stored, 3 when cancelled (or "ＯＫ" on a split
    // that cannot be changed), 0 when the window was closed otherwise.
    Word Execute(bool LK_IsTokuisaki, int LK_CstmCD, int LK_YoteiYMD);

    // Reads the header again and fills the fields.
    void LoadSplit();
    // The exit check of cash, deposit or automatic debit (Index 0..2).
    void AmountExit(int Index);
    // "約定により再計算".
    void ReCalcClick();
    void OKClick();
    // Stores the fields' split; false when refused (told, reloaded).
    bool StoreSplit();

    bool FIsTokuisaki = false;
    int FCstmCD = 0;
    int FYoteiYMD = 0;
    // The plan's total to pay (what payments took off it already left
    // out) and its total as stored, which a store must find unchanged.
    qint64 FYoteiGak = 0;
    qint64 FStoredGak = 0;
    TAgeUtiwake FOldUtiwake;
    bool FIsCanUpdate = false;
    bool FHasHeader = false;
    int FIsAdmit = 0;
    QString FOldValue;
    Word FRetKey = 0;

    TLabel* lblYmd = nullptr;
    TLabel* lblCstm = nullptr;
    TPanel* pnlTotal = nullptr;
    TEdit* edtCash = nullptr;
    TEdit* edtYokin = nullptr;
    TEdit* edtWithDrow = nullptr;
    TEdit* edtDrft = nullptr;
    TssButton* btnReCalc = nullptr;
    TPanel* pnlMessage = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    TEdit* Field(int Index) const;
    qint64 FieldYen(int Index) const;
    void SetField(int Index, qint64 Value);
    void UpdateBills();
    bool MessageShown() const;
};
