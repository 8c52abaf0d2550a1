#pragma once
// The bank list TFMQBSLBANKCPNY "銀行一覧" and the branch list
// TFMQBSLBANKBROF "支店一覧" of one bank: kana index tabs over the rows,
// a choice by row number (or by code when the number is no row shown),
// title clicks that sort, and the tool buttons that register, modify,
// delete and import from a list file. Both are one list over a different
// table; TFMQBSLBANKBase holds what they share.
#include "shell/TFMWGPR_121.h"

#include <QList>
#include <QString>

class TssStringGrid;
class TssTabControl;
class TLabel;

class TFMQBSLBANKBase : public TFMWGPR_121 {
    Q_OBJECT

public:
    TFMQBSLBANKBase(TComponent* AOwner, bool IsBrof);
    ~TFMQBSLBANKBase() override;

    static constexpr int VisibleRows = 15;
    struct TRow {
        int Code = 0;
        QString Name, Kana;
    };
    QList<TRow> Rows;
    TssTabControl* tabKana = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* dbgMain = nullptr;
    TLabel* lblHeader = nullptr;
    Word RetKey = 0;
    int FCode = -1;
    QString SortName;
    bool SortDesc = false;
    // Where each of the three fields (code, name, reading) stands in the
    // grid; the user may move the columns.
    QList<int> Cols{0, 1, 2};

    // Re-reads the rows of the current tab, positioned on FCode.
    void ReadRows();
    // Enter in the row-number field: a row shown, else a code listed.
    void ChooseByNumber();
    // A click on the title of field Col (0 code, 1 name, 2 reading),
    // wherever its column stands.
    void TitleClick(int Col);
    void NextTab();
    int CurrentCode() const;
    void ToolRegister();
    void ToolModify();
    void ToolDelete();
    void ToolImport();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    bool FIsBrof;
    int FBankCD = 0;            // the branch list's bank
    bool FShowPostOffice = true; // the bank list shows 9900
    QString Section() const;
    // The titles at the places their columns stand.
    void ShowTitles();
    // Whether the last title press moved a column (no sort then).
    bool FColumnDragged = false;
    QString CodeColumn() const;
    // The sort column among the list's own three columns.
    QString SortColumn() const;
    void ShowRowNo();
    void Choose(int Index);
    // The dialogs of the derived lists; true when something was stored.
    virtual bool RunDialog(bool Touroku, int& Code) = 0;
    virtual bool RunDelete(int Code) = 0;
    virtual bool RunImport() = 0;
    // Refuses a modification or deletion of Code with its message.
    virtual bool Refuse(int Code, bool Delete);
};

class TFMQBSLBANKCPNY : public TFMQBSLBANKBase {
    Q_OBJECT

public:
    explicit TFMQBSLBANKCPNY(TComponent* AOwner = nullptr);
    // 13 with LK_CODE the chosen bank; 112 F1, 115 F7, 0 otherwise.
    Word Execute(int& LK_CODE, bool LK_IsDspPostOffice);

protected:
    bool RunDialog(bool Touroku, int& Code) override;
    bool RunDelete(int Code) override;
    bool RunImport() override;
    bool Refuse(int Code, bool Delete) override;
};

class TFMQBSLBANKBROF : public TFMQBSLBANKBase {
    Q_OBJECT

public:
    explicit TFMQBSLBANKBROF(TComponent* AOwner = nullptr);
    Word Execute(int LK_BankCD, int& LK_Code);

protected:
    bool RunDialog(bool Touroku, int& Code) override;
    bool RunDelete(int Code) override;
    bool RunImport() override;
};
