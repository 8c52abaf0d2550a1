#pragma once
// TFMQBMBCFMOTOSLIP: the ledger inquiry of the e-book menus G1_1 and G2_1.
// It shows the ledger of one partner period by period (months and fiscal
// years); a condition search through the e-book condition dialog narrows
// the slips, and a result other than the plain ledger is listed without
// balances (kind "3"). Rows, toggles and slip navigation are those of the
// ordinary ledger inquiry.
#include "inquiry/QBCFMOTOSLIP.h"

// One period of the period list: a month, or a fiscal year (ProcYM -1).
struct TPROCYM_Rec {
    int ProcYM = 0;
    int StartYMD = 0;
    int EndYMD = 0;
    QString Text;
};

class TFMQBMBCFMOTOSLIP : public TFMQBCFMOTOSLIP {
    Q_OBJECT

public:
    explicit TFMQBMBCFMOTOSLIP(TComponent* AOwner = nullptr);
    ~TFMQBMBCFMOTOSLIP() override;

    void Execute(const QString& pst_Menu, int piCstmCD, int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd,
                 const TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT, TDMQBSTMOTO* LK_DMQBSTMOTO) override;
    Word Return(int& piCstmCD, TLK_APIPDT& pLK_APIPDT) override;

    QList<TPROCYM_Rec> FPeriods;

    // The period list for iMin_Trd_Ymd .. iMax_Trd_Ymd.
    void BuildPeriods();
    // Whether a condition is the plain ledger (balances shown).
    static bool IsPlainLedger(const TLK_APIPDT& C);
    // The period item Index chosen; Next: the cursor to row 1.
    void ChangeMonth(int Index, bool Next) override;
    // "＜" / "＞": the nearest earlier / later item of the same type.
    // "＜"/"＞" (Dir -1/1); FromNext: F3 on the last row, whose new
    // period opens on its first row.
    void StepPeriod(int Dir, bool FromNext = false);
    void LoadLedger() override;
    void ConditionSearch() override;
    void OpenSlip() override;
    void PrintLedger(bool Preview) override;
    void PrevMonthKey() override;
    void NextMonthKey() override;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    int FIdCol() const override { return 16; }
    bool UsesLedgerColumns() const override { return true; }

private:
    void ApplyEBookKind(const QString& Kind);
    // The kind a condition search found: the kind's own columns only.
    void ApplySearchKind(const QString& Kind);
    // The kind whose stored layout the opening loaded.
    QString FLayoutKind = QStringLiteral("1");
    void SelectPeriodQuietly(int Index);
};
