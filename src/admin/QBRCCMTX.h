#pragma once
// TFMQBRCCMTX: "消費税情報" (menu "H5_4"), the company's consumption-tax
// settings: the tax-accounting kind of the processing months (current and
// reserved from a month on), the standard way tax is passed on and
// rounded, two rate tables with their start dates, and two periods with
// the main business kind of simplified taxation. Control row QB_CTRLINFO
// and the month rows QB_MOSINFO.
//
// Every field is checked when left; the store checks the reserve month,
// the six dates and the two periods again before its one transaction
// (month kinds, control row, master-updated flag, operation log). A store
// needs the update right; a store that failed says why and keeps the
// screen open with the input.
#include "shell/TFMWGPR_011.h"

class TLabel;
class TPanel;
class TssEdit;
class TssComboBox;
class TssRadioButton;
class TssPageControl;
class TssTabSheet;
class TButton;
class TaaInputDate;
class QGroupBox;

class TFMQBRCCMTX : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCCMTX(TComponent* AOwner = nullptr);
    ~TFMQBRCCMTX() override;

    // Takes the update right of the menu and shows the screen modally.
    void Execute();
    // Editable: not a peer PC and the update right.
    bool IsEditable() const;

    // Fills the screen (current month, control row, month rows).
    void LoadCmtxInfo();
    // ByF4: F4 (asks 1063, Cancel keeps the screen); otherwise the close
    // and print route (asks 1028 unless the cursor is in the reserve month
    // or on kind [1]). Runs the checks, then StoreCmtxInfo. True when the
    // screen may go on (stored, or nothing to store); False when a check
    // failed (the field has the focus), the user cancelled or the store
    // failed.
    bool ConfirmAndStore(bool ByF4);
    // The transaction alone; False (after the message, rolled back) when it
    // failed.
    bool StoreCmtxInfo();

    // The checks of the fields (also used when a field is left).
    // Reserve month: empty, or within GenkoYM .. PROC_YM of index 84.
    bool IsValidReserveYM();
    // Period 1 or 2: kind 6 needs a begin on or after 20150401. KindField:
    // the message of the kind field (4958) rather than the date's (4957).
    bool CheckKind6(int Period, bool KindField);

    int GenkoYMValue() const { return GenkoYM; }
    int GenkoKbnValue() const { return GenkoZeiKeiKBN; }

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void btnF4Click();
    void btnF6Click();
    void btnF10Click();
    // Preview (true) or print.
    void PrintList(bool Preview);

    // ---- components ----
    TssPageControl* pgcCMTX = nullptr;
    TssTabSheet* tbsZei = nullptr;
    TssTabSheet* tbsJigyo = nullptr;
    TLabel* lblProcYM = nullptr;
    QGroupBox* pnlGenkoZeiKeiri = nullptr;
    TssRadioButton* rbGenkoZeiNuki = nullptr;
    TssRadioButton* rbGenkoZeiKomi = nullptr;
    TaaInputDate* idtReserveYM = nullptr;
    QGroupBox* pnlReserveZeiKeiri = nullptr;
    TssRadioButton* rbReserveZeiNuki = nullptr;
    TssRadioButton* rbReserveZeiKomi = nullptr;
    TssComboBox* cmbDefTennka = nullptr;
    TssComboBox* cmbZeiHasuu = nullptr;
    TaaInputDate* idtZeiStart = nullptr;
    TPanel* pnlZeiTable1 = nullptr;
    TssEdit* edtZeiRitu1[5] = {};
    TaaInputDate* idtZeiStart2 = nullptr;
    TPanel* pnlZeiTable2 = nullptr;
    TssEdit* edtZeiRitu2[5] = {};
    QGroupBox* gbxJigyo1 = nullptr;
    TssEdit* edtJigyoKBN = nullptr;
    TPanel* pnlJigyoName = nullptr;
    TaaInputDate* idtTekiyoBegin = nullptr;
    TaaInputDate* idtTekiyoEnd = nullptr;
    QGroupBox* gbxJigyo2 = nullptr;
    TssEdit* edtJigyoKBN2 = nullptr;
    TPanel* pnlJigyoName2 = nullptr;
    TaaInputDate* idtTekiyoBegin2 = nullptr;
    TaaInputDate* idtTekiyoEnd2 = nullptr;
    QGroupBox* gbxKind = nullptr;
    // Drawn by the style sheet alone (white bold text on orange).
    TButton* btnGuide = nullptr;

private:
    QString OldValue;
    int Counter = 0;
    int GenkoYM = 0;
    int GenkoZeiKeiKBN = 0;
    int ReserveZeiKeiKBN = 0;

    void SetRateTableEnabled(int Table, bool Enabled);
    // The whole loading of the first activation: the values, then page 1
    // with the focus on the reserve month (view-only: both pages disabled).
    void LoadScreen();
    // OldValue takes the value of field C, as when it is entered.
    void RememberValue(TWinControl* C);
    // F1: one field back, with the jumps between the two pages.
    void MoveBack();
    void SetKindFromText(int Period);
    void ShowKindName(int Period);
};
