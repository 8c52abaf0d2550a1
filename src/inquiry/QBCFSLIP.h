#pragma once
// TFMQBCFSLIP: "取引問合せ", the slips a condition selects, one row per
// slip, from the slip list of the inquiry data module. The user narrows the
// period, runs the condition dialog, opens a slip in its form, exports the
// list and previews or prints the transaction detail list (printed slips
// get the input-monitor mark). Drill-downs of other reports open it with
// their own data module and conditions (Lk_First false, Lk_F4 true).
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TFMQBSTSLIP;
class TFMQBMCSLIPDISP;
class TssStringGrid;
class TPanel;
class TaaInputDate;

class TFMQBCFSLIP : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFSLIP(TComponent* AOwner = nullptr);
    ~TFMQBCFSLIP() override;

    // Copies the conditions (Proc_YM of the current one opened), keeps the
    // bounds, flags and data module, and shows the screen modeless.
    void Execute(bool Lk_First, bool Lk_F4, int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                 const TLK_APIPDT& pIN_APIPDT, TFMQBSTSLIP* LK_FMQBSTSLIP);
    // After the close: whether a slip was stored; 115 (F4), 121 (F10 or the
    // first condition dialog abandoned) or 0.
    Word Return(bool& Lk_Rn) const;

    // ---- state ----
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int iMin_Trd_Ymd = 0;
    int iMax_Trd_Ymd = 0;
    TFMQBSTSLIP* FMQBSTSLIP = nullptr;
    TFMQBMCSLIPDISP* FMQBMCSLIPDISP = nullptr;
    bool bFirst = true;
    bool bF4Flg = false;
    bool bRn = false;
    bool bData = false;
    bool bYMD = false;
    bool bF1Flg = false;
    bool bStopQuery = false;
    Word wKey = 0;
    Word wEndKey = 0;

    // ---- controls ----
    // The period row (under the base form's bars and title line).
    TPanel* pnlPeriod = nullptr;
    TaaInputDate* ipdStDen = nullptr;
    TaaInputDate* ipdEdDen = nullptr;
    TssStringGrid* dbgSlip = nullptr;
    // The grid's rows: slip id, kind and void mark of each (row 1 on).
    struct TSlipRow {
        QString DENPYO_ID;
        int KND_DENPYO_INP = 0;
        bool IS_MUKO = false;
    };
    QList<TSlipRow> Rows;
    QList<int> Cols;

    // ---- operations ----
    // Reads the list for LK_APIPDT and fills the grid; answers whether it
    // has rows (the guide line says so either way).
    bool ReadList();
    // The period entry was left for the grid: checks both dates, takes them
    // into the condition and reads. False when a date was refused.
    bool ApplyPeriod();
    // Tool 2: the condition dialog, then reading when confirmed.
    void ConditionSearch();
    // Enter or double-click on a row.
    void OpenSlip();
    // Tools 6 and 7.
    void PrintList(bool Preview);
    // Tool 5.
    void ExportList();
    // The end of a slip display: reads again after a store and goes back
    // to the slip.
    void SlipClosed();
    // The slip id of the grid's current row.
    QString CurrentId() const;
    // Puts the cursor on the slip; false when it is not listed.
    bool GoToId(const QString& Id);

    // The windows it opens (tests replace them).
    std::function<Word(int Min, int Max, TLK_APIPDT& Cond, const TLK_APIPDT& Initial)> CondAsk;
    // Preview true: tool 6; answers the report's word.
    std::function<Word(bool Preview, const QString& Title, const TLK_APIPDT& Cond)> PrintOut;
    // Opens the slip of Id (kind Kind) in its form.
    std::function<void(const QString& Id, int Kind)> OpenSlipForm;

    void FormShow(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void FillGrid();
    void SetKeys();
    void ShowDates();
    void AfterRead(bool ToLast);
    bool DateError(int ErrorNo, int MsgId, TaaInputDate* Focus);
    bool FLayoutLoaded = false;
    QString SectionName() const;
};
