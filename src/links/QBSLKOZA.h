#pragma once
// TFMQBSLKOZA: "自社銀行口座一覧", the company's own bank accounts
// (QB_BANKMSTR) in display order. Enter, a double click or F4 "選択終了"
// chooses the account of the current line, a typed line number chooses that
// line; F7 "選択中止" ends without choosing; F10 "ﾌﾙﾒﾆｭｰ" is offered when
// FlgDspF10 is set; F1 "前項目" when the caller asks for it.
#include "shell/TFMWGPR_091.h"

#include <QList>
#include <QStringList>

class TssStringGrid;

class TFMQBSLKOZA : public TFMWGPR_091 {
    Q_OBJECT

public:
    explicit TFMQBSLKOZA(TComponent* AOwner = nullptr);
    ~TFMQBSLKOZA() override;

    // LK_No on entry positions the list. 13: LK_No is the chosen BANK_SEQ;
    // 115 F7; 121 F10; 112 F1; 0 closed otherwise (LK_No unchanged).
    Word Execute(bool LK_DspF1, int& LK_No);

    bool FlgDspF10 = false;
    bool FDspF1 = false;
    int FNo = 0;
    Word RetKey = 0;
    TssStringGrid* dbgKoza = nullptr;
    struct TRow {
        int BankSeq = 0;
        QStringList Cells;
    };
    QList<TRow> Rows;

    void LoadRows();
    // Chooses data row Index (0-based); false outside the rows.
    bool ChooseRow(int Index);
    void CloseWith(Word Key);

    void FormShow(TObject* Sender) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
};
