#pragma once
// TFMQBRCPlanDetail "支払予定明細の修正": adjusts one plan line before it is
// paid (offset against receivables, allowance, discount) and holds part of
// it over to a later date. Each change is carried to the headers of the
// dates involved, whose split follows the supplier's payment terms, and to
// the carried line at the hold date. Approved lines and lines already in
// transfer data are not changed.
#include "shell/TFMWGPR_031.h"

class TEdit;
class TLabel;
class TPanel;
class TssButton;
class TaaInputDate;
class TFDConnection;

class TFMQBRCPlanDetail : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBRCPlanDetail(TComponent* AOwner = nullptr);
    ~TFMQBRCPlanDetail() override;

    // 13 when the line was stored (or no longer exists), 3 when cancelled
    // or nothing could be changed.
    Word Execute(int LK_IsTokuisaki, int LK_CstmCD, int LK_DenpyoSEQ, int LK_IsMinus, int LK_ProcYMD);

    // Reads the line and its header; false when the line is gone (the
    // dialog then closes with 13).
    bool LoadLine();
    // Exit checks: Index 0 offset, 1 allowance, 2 discount, 3 hold.
    void AmountExit(int Index);
    void DateExit();
    void OKClick();
    bool StorePlanLine();

    int FIsTokuisaki = 0;
    int FCstmCD = 0;
    int FDenSEQ = 0;
    int FIsMinus = 0;
    int FProcYMD = 0;
    Word FRetKey = 3;
    int OldSEQ = 0;
    qint64 OldYoteiGak = 0;
    qint64 OldHoryuGak = 0;
    int OldNextYMD = 0;
    bool IsPrevHoryu = false;
    QString OldValue;
    int OldDate = 0;
    // The base B and what may be changed.
    qint64 FBase = 0;
    bool FCanAdjust = false;
    bool FCanHold = false;

    TLabel* lblYmd = nullptr;
    TLabel* lblCstm = nullptr;
    TLabel* lblTradeGak = nullptr;
    TEdit* edtTradeGak = nullptr;
    TEdit* edtSosai = nullptr;
    TEdit* edtNebiki = nullptr;
    TEdit* edtWaribiki = nullptr;
    TEdit* edtHoryuGak = nullptr;
    TaaInputDate* ipdNextDate = nullptr;
    TLabel* lblNextWeek = nullptr;
    TEdit* edtYoteiGak = nullptr;
    TPanel* pnlMessage = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The values of the fields.
    qint64 Amount(int Index) const;
    int NextDate() const;
    void SetNextDate(int Ymd);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void Activate() override;

private:
    // The stored line (and the line its hold went to) as the last load saw it.
    QString FLoadedState;
    QString StoredLineState() const;
    TEdit* Field(int Index) const;
    void UpdateYotei();
    void UpdateWeek();
    void Recompute();
    // The focus a load leaves: the other button without the right, "ＯＫ"
    // on a closed line, else the offset.
    void FocusAfterLoad();
    // The store's steps inside the transaction (raise EPlanRefused).
    void AdjustPlanHeader(TFDConnection* Conn, int X, bool OwnDate, qint64 Old, qint64 New);
    void MoveCarriedLine(TFDConnection* Conn, int From, int To, qint64 A);
    void InsertCarriedLine(TFDConnection* Conn, int To, qint64 A);
    void RemoveCarriedAmount(TFDConnection* Conn);
    void DeleteCarriedLine(TFDConnection* Conn, int From);
    bool FClosing = false;
};
