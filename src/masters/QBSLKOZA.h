#pragma once
// TFMQBSLKOZA: "自社銀行口座一覧", the company's own bank accounts
// (QB_BANKMSTR) by account number. The row numbers of the visible lines
// stand left of the grid and the number field at the right end of the guide
// line follows the current line: Enter or F4 "選択終了" chooses the visible
// line whose number it holds (any other number is put back), a double click
// chooses a line; F2 "前頁", F3 "次頁" page; F7 "選択中止" ends without
// choosing; F10 "ﾌﾙﾒﾆｭｰ" is offered when FlgDspF10 is set; F1 "前項目" when
// the caller asks for it. The column order and widths are kept in QB2.INI
// under "TFMQBSLKOZA/dbgKoza" (TQBListGridHandling).
#include "masters/QBSLListBase.h"
#include "shell/TFMWGPR_091.h"

#include "platform/rtl/Currency.h"

#include <QList>
#include <QStringList>

class TssStringGrid;

// One own account as Execute2 hands it out.
struct TLK_BankRec {
    int Bank_Seq = 0;
    int Real_CD = 0;
    int ITEM_CD = 0;
    char16_t Sitm_CD[4] = {};
    int KND_YOKIN = 0;
    char16_t Kouza_NO[16] = {};
    char16_t KANCHO_NM[7] = {};
    char16_t Otln[27] = {};
    int BANK_CD = 0;
    int BANK_BO_CD = 0;
    char16_t BANK_NAME[43] = {};
    char16_t KOUZA_NM[33] = {};
    char16_t KOUZA_KANA[41] = {};
    Currency IRAININ_CD;
    int TRD_START_YMD = 0;
    int IS_MAIN_KOUZA = 0;
    int BANK_HIST_SEQ = 0;
    int OLD_BANK_HIST_SEQ = 0;
    char16_t Bank_CO_NM[21] = {};
    char16_t BANK_CO_KANA[16] = {};
    char16_t Bank_BO_NM[21] = {};
    char16_t BANK_BO_KANA[16] = {};
};

class TFMQBSLKOZA : public TFMWGPR_091, public TQBListGridHandling {
    Q_OBJECT

public:
    explicit TFMQBSLKOZA(TComponent* AOwner = nullptr);
    ~TFMQBSLKOZA() override;

    // LK_No on entry positions the list. 13: LK_No is the chosen BANK_SEQ;
    // 115 F7; 121 F10; 112 F1; 0 closed otherwise (LK_No unchanged).
    Word Execute(bool LK_DspF1, int& LK_No);
    // The same; without LK_DspYubin the accounts of bank 9900 are left out.
    // With 13 LK_BankRec gets the chosen account.
    Word Execute2(bool LK_DspF1, bool LK_DspYubin, int& LK_No, TLK_BankRec& LK_BankRec);

    bool FlgDspF10 = false;
    bool FDspF1 = false;
    int FNo = 0;
    Word RetKey = 0;
    TssStringGrid* dbgKoza = nullptr;
    bool FisDspYubin = true;
    TLK_BankRec FbankRec;
    QString FMenuID;
    // The sort column (BANK_SEQ or a column of the grid) and direction
    // (1 ascending, 0 descending).
    QString SortName = QStringLiteral("BANK_SEQ");
    int SortFlg = 1;
    // Where each of the grid's fields stands now.
    QList<int> Cols;
    struct TRow {
        int BankSeq = 0;
        QStringList Cells;
        TLK_BankRec Rec;
    };
    QList<TRow> Rows;

    // Reads the accounts and positions on FNo (the first line when it is
    // not listed).
    void LoadRows();
    // A click on the title of the grid's field Col (its place among the
    // fields, whatever the column order).
    void SortByColumn(int Col) override;
    // "登録": the own-account screen in add mode.
    void Register();
    // Chooses data row Index (0-based); nothing outside the rows.
    void ChooseRow(int Index) override;
    // Enter or F4 with the number field's text.
    void EnterCode() override;
    void CloseWith(Word Key);
    // The settings section of the grid's layout.
    static QString LayoutSection();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    TssStringGrid* CurrentGrid() const override { return dbgKoza; }
    int RowCount() const override { return int(Rows.size()); }
    QList<int>& OrderOf(const TssStringGrid*) override { return Cols; }
    void ShowRow(int Index) override;
    bool IsChosen(int) const override { return false; }
    void ShowRowNumber() override;
    int TypedRowNumber(const QString& Text) const override;
    // Only a line number chooses here: no account is looked up by a number.
    int IndexOfTyped(QString&) override { return -1; }
    void ColumnsMoved(TssStringGrid*) override;
    void WheelMoved() override { ShowRowNumber(); }
};
