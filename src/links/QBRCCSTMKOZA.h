#pragma once
// TFMQBRCCSTMKOZA "仕入先の振込元・振込先": every supplier's destination
// account (its own bank account) and the own account it is paid from
// (the main source account or one chosen for it), stored in QB_CSTMKOZA.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>

class TssEdit;
class TLabel;
class TCheckBox;
class QGroupBox;
class TComboBox;
class TssButton;
class TssStringGrid;
class TssTabControl;

// One supplier's destination account (KOUZA_ID 1) and the own account it
// is paid from.
struct TCstmKozaInput {
    int CSTM_CD = 0;
    int BANK_CD = 0, BANK_BO_CD = 0, KND_YOKIN = 0;
    QString KOUZA_NO, KOUZA_NM, KOUZA_KANA;
    bool IsJisyaMain = true; // paid from the main own account
    int JISYA_BANK_SEQ = 0;
};
// The store of the screen (checks done): the account written in one bank
// write under MenuId; a supplier or own account deleted meanwhile rolls it
// back, and Gone then names it (CstmNm for the supplier). True when stored.
bool StoreCstmKoza(const QString& MenuId, const TCstmKozaInput& In, const QString& CstmNm, QString& Gone);

class TFMQBRCCSTMKOZA : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCCSTMKOZA(TComponent* AOwner = nullptr);
    ~TFMQBRCCSTMKOZA() override;

    // 121 after F10, else 0.
    Word Execute();
    // Empties the destination after a bank change (the bank name with BNM)
    // and rebuilds the deposit kinds for the bank, selecting Item.
    void CrearData(bool BNM, int Item);

    struct TRow {
        int CSTM_CD = 0;
        QString INITIAL_WORD, CSTM_NM, BRANCH_NM;
        bool HasKoza = false;
        int BANK_CD = 0, BANK_BO_CD = 0, KND_YOKIN = 0, IS_JISYA_MAIN_SEQ = 1, JISYA_BANK_SEQ = 0;
        QString KOUZA_NO, KOUZA_NM, KOUZA_KANA;
    };
    QList<TRow> Rows;

    TssTabControl* TabSire = nullptr;
    TssStringGrid* dbgSire = nullptr;
    TLabel* lblCstm = nullptr;
    TCheckBox* cbxJisya = nullptr;
    // The source and destination groups framing the entry side.
    QGroupBox* gbxMoto = nullptr;
    QGroupBox* gbxSaki = nullptr;
    TLabel* pnlJiBank = nullptr;
    TLabel* pnlJiSiten = nullptr;
    TLabel* pnlJiKind = nullptr;
    TLabel* pnlJiNo = nullptr;
    TssButton* btnJi = nullptr;
    TssEdit* edtSaBankCD = nullptr;
    TLabel* edtSaBankNM = nullptr;
    TssButton* btnBankList = nullptr;
    TssEdit* edtSitenNo = nullptr;
    TLabel* edtSitenNM = nullptr;
    TssButton* btnSitenList = nullptr;
    TComboBox* cmbUriTaxRit = nullptr;
    TssEdit* edtKouzaNo = nullptr;
    TssEdit* edtKouzaMeigi = nullptr;
    TssEdit* edtKouzaMeigiKana = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    int FcurrCD = 0;
    Word FRetKey = 0;
    int FisDspMode = 1;
    int FjisyaBankSeq = 0;
    QString SortName = QStringLiteral("CSTM_CD");
    int SortFlg = 1;
    bool FIsCanUpdate = false;

    void LoadList();
    void ShowCurrent();
    // Moves the browse grid's row by a key (arrows, Home/End, page).
    void BrowseMove(Word Key);
    void EnterEdit();
    void EnterBrowse();
    // The whole save; true when stored.
    bool Save();
    void DeleteCurrent();
    void TitleClick(int Col);
    void JisyaToggled();
    void JiListClick();
    void BankListClick();
    void SitenListClick();
    // The main own account with its bank and branch registered; 0 when none.
    int MainSeq();
    // Shows own account Seq as the source; false when it is not found.
    bool ShowSource(int Seq);
    int KindOfItem() const;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;
    void btnF1Click(TObject* Sender) override;

private:
    QString FOld;
    QString FOldKana;
    int FOldKind = 0;
    bool FActivated = false;
    bool FSaving = false;
    // The list is being rebuilt: its row moves show nothing until it is done.
    bool FListing = false;
    bool FieldOk(TssEdit* E, bool Required);
    void FieldExit(TssEdit* E);
    void SetEntryEnabled(bool On);
    void SetButtons();
    bool TakeLock();
    void ReleaseLock();
};
