#pragma once
// TFMQBIPJISYAINFO: "自社情報" ("関与先情報" in the sibling programs), the
// company's own data in the control row: corporate number, postal code,
// address, representative, telephone and fax, home page and e-mail; beside
// them the company code, the trade name and the closing month and days of
// the month table. The corporate number is checked with the published
// check digit of the Japanese corporate number (TINMCheckDigit).
//
// A store needs the update right of the screen's menu; it runs in one
// transaction (control row, master-updated flag, operation log). A store
// that failed says why and keeps the screen open with the input.
#include "core/INMCheckDigitU.h"
#include "shell/TFMWGPR_011.h"

class TLabel;
class TPanel;
class TssEdit;
class TssComboBox;
class TssEditZip7;
class TaaInputDate;

class TFMQBIPJISYAINFO : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBIPJISYAINFO(TComponent* AOwner = nullptr);
    ~TFMQBIPJISYAINFO() override;

    // Takes the update right of the menu and shows the screen modally.
    void Execute();

    // Fills the fields from the session record, the control row and the
    // month table.
    void LoadJisyaInfo();
    // The corporate-number check on leaving the field (Entry: the text on
    // entering it). True when the field may be left; else the message was
    // shown (4969 / 4970).
    bool CheckCorporateNo(const QString& Entry);
    // WithConfirm: F4 and Enter in the last field (asks 1063); without it
    // the close and print route (asks 1028 unless the corporate number has
    // the focus). True when the screen may go on (stored, or nothing to
    // store); False when cancelled or when the store failed.
    bool SaveJisyaInfo(bool WithConfirm);
    // Editable: not a peer PC and the update right.
    bool IsEditable() const;

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void btnF4Click();
    void btnF10Click();
    // Preview (true) or print.
    void PrintList(bool Preview);

    // ---- components ----
    TPanel* pnlInput = nullptr;
    TLabel* lblCode = nullptr;
    TPanel* pnlCode = nullptr;
    TLabel* lblSyogo = nullptr;
    TPanel* pnlSyogo = nullptr;
    TssEdit* edtSyogo = nullptr;
    TLabel* lblCorporateNo = nullptr;
    TssEdit* edtCorporateNo = nullptr;
    TLabel* lblYubin = nullptr;
    TssEditZip7* edtYubin = nullptr;
    TLabel* lblAdrs1 = nullptr;
    TssEdit* edtAdrs1 = nullptr;
    TLabel* lblAdrs2 = nullptr;
    TssEdit* edtAdrs2 = nullptr;
    TLabel* lblDaihyo = nullptr;
    TLabel* lblYaku = nullptr;
    TssComboBox* cmbYaku = nullptr;
    TLabel* lblName = nullptr;
    TssEdit* edtName = nullptr;
    TLabel* lblBirth = nullptr;
    TaaInputDate* aaiptBirth = nullptr;
    TLabel* lblSex = nullptr;
    TssComboBox* cmbSex = nullptr;
    TLabel* lblTel = nullptr;
    TssEdit* edtTel = nullptr;
    TLabel* lblFax = nullptr;
    TssEdit* edtFax = nullptr;
    TLabel* lblUrl = nullptr;
    TssEdit* edtUrl = nullptr;
    TLabel* lblMail = nullptr;
    TssEdit* edtMail = nullptr;
    TLabel* lblKessan = nullptr;
    TPanel* pnlKessanMonth = nullptr;
    TLabel* lblKessanMonth = nullptr;
    TLabel* lblKessanDay = nullptr;
    TPanel* pnlKessanDay = nullptr;
    TLabel* lblSimebi = nullptr;
    TPanel* pnlSimebi = nullptr;

private:
    // The value of the field being entered (the date as yyyymmdd, the
    // sex as its item index), given back when the field is left with F1.
    void RememberValue(TWinControl* C);
    void RestoreValue(TWinControl* C);
    QString oldValue;
    // VK_F1 while the birth date is being left backwards.
    Word FBirthExitKey = 0;
};
