#pragma once
// TFMQBSLKOZA: "自社銀行口座一覧", the company's own bank accounts
// (QB_BANKMSTR) in display order. Enter, a double click or F4 "選択終了"
// chooses the account of the current line, a typed line number chooses that
// line; F7 "選択中止" ends without choosing; F10 "ﾌﾙﾒﾆｭｰ" is offered when
// FlgDspF10 is set; F1 "前項目" when the caller asks for it.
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

class TFMQBSLKOZA : public TFMWGPR_091 {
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
    // The sort column (BANK_SEQ or a column of the grid) and direction.
    QString SortName = QStringLiteral("BANK_SEQ");
    int SortFlg = 1;
    struct TRow {
        int BankSeq = 0;
        QStringList Cells;
        TLK_BankRec Rec;
    };
    QList<TRow> Rows;

    void LoadRows();
    // A click on the title of grid column Col.
    void TitleClick(int Col);
    // "登録": the own-account screen in add mode.
    void Register();
    // Chooses data row Index (0-based); false outside the rows.
    bool ChooseRow(int Index);
    void CloseWith(Word Key);

    void FormShow(TObject* Sender) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
};
