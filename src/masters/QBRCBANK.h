#pragma once
// TFMQBRCBANK "自社銀行口座情報": the company's own bank accounts
// (QB_BANKMSTR) listed on the left and maintained on the right: adding,
// modifying and deleting accounts with the cleanup a deletion does in the
// invoice styles, customers and supplier source accounts, the history rows
// that keep the printed data of older documents, the fee and format
// settings of the account's bank, and the printed list.
#include "masters/QBDMBank.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <array>

class TssEdit;
class TssKanaEdit;
class TaaInputDate;
class TLabel;
class TCheckBox;
class TComboBox;
class TssButton;
class TssStringGrid;

class TFMQBRCBANK : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCBANK(TComponent* AOwner = nullptr);
    ~TFMQBRCBANK() override;

    // LK_IsDispMode: start browsing; LK_Seq: the account to show, on return
    // the one stored last. 115 after F4, 121 after F10, 0 otherwise.
    Word Execute(bool LK_IsDispMode, int& LK_Seq);

    using TRow = TOwnBankRow;
    QList<TRow> Rows;

    TssStringGrid* dbgKouza = nullptr;
    TssEdit* edtItemCD = nullptr;
    TssEdit* edtHojoCD = nullptr;
    TssEdit* edtSaBankCD = nullptr;
    TLabel* pnlBankNM = nullptr;
    TssButton* btnBankList = nullptr;
    TssEdit* edtSitenNo = nullptr;
    TLabel* pnlSitenNM = nullptr;
    TssButton* btnSitenList = nullptr;
    TComboBox* cmbKNDYokin = nullptr;
    TssEdit* edtKouzaNo = nullptr;
    TssEdit* edtKoFuri1 = nullptr;
    TssEdit* edtKoFuri2 = nullptr;
    TssEdit* edtKoFuri3 = nullptr;
    TssEdit* edtKoSou1 = nullptr;
    TssEdit* edtKoSou2 = nullptr;
    TLabel* lblKoFuriSep1 = nullptr;
    TLabel* lblKoFuriSep2 = nullptr;
    TLabel* lblKoSouSep = nullptr;
    TssEdit* edtKouzaMeigi = nullptr;
    TssEdit* edtKouzaMeigiKana = nullptr;
    TssEdit* edtIrai = nullptr;
    TaaInputDate* ipdDate = nullptr;
    TssEdit* edtNote = nullptr;
    TCheckBox* cbxMainKouza = nullptr;
    TssButton* btnFBFormat = nullptr;
    TssButton* btnTesu = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    bool FIsDspMode = false;
    int FSeq = 0;
    int FCurrSeq = 0;
    Word RetKey = 0;
    bool FIsMod = false;
    bool FIsCanUpdate = false;
    QString FMenuID;
    // Browse (true) or add/modify.
    bool Browsing() const { return FBrowse; }

    void LoadList();
    void EnterBrowse();
    void EnterAdd();
    void EnterModify();
    // The whole save; true when stored.
    bool Save();
    void DeleteCurrent();
    void Print(bool Preview);
    void BankListClick();
    void SitenListClick();
    void FBFormatClick();
    void TesuClick();
    // The account number as stored for the layout of the kind shown.
    QString KouzaNoText() const;
    int CurrentKind() const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    bool FBrowse = true;
    bool FActivated = false;
    bool FSaving = false;
    // A bank chosen from its list moved the focus off the bank code.
    bool FListLeftBank = false;
    QMetaObject::Connection FFocusWatch;
    QString FOld;
    int FOldBank = -1;
    int FOldKind = 1;
    int FOldDate = 0;
    QString FOldKana;
    int FSubLen = 2;
    QList<TssEdit*> KouzaParts() const;
    // What the entry side holds, to tell whether it was changed.
    QStringList EntryState() const;
    QStringList FEntryShown;
    void ShowKindLayout();
    void ShowRow(int Index);
    void ClearFields();
    void SetEntryEnabled(bool On);
    // The two settings buttons after the bank shown.
    void SetSettingsButtons();
    void SetButtons();
    void ShowListKey();
    // The rule of a field as when it is left by Enter.
    bool FieldOk(TssEdit* E);
    void FieldExit(TssEdit* E);
    void KeyF1();
    // The start date as stored: yyyymmdd, 0 when none.
    int DateYmd() const;
    void ShowDate(int Ymd);
    void BankChanged(bool CodeChanged, int NewCode);
    // After a bank code is taken: on to the branch, else the deposit kind.
    void FocusAfterBank();
    bool TakeLock();
    void ReleaseLock();
    bool DisplayOnly() const;
    bool MayUpdate() const;
    bool IsPeer() const;
    int RowOfSeq(int Seq) const;
};
