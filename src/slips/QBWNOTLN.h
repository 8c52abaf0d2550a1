#pragma once
// TFMQBWNOTLN: the pick window of the standard slip outlines of one kind
// (1 sales and warehouse issues, 2 purchases, warehouse receipts and
// transfers, 3 receipts, 4 payments). The user picks a phrase by its row
// number on the visible page (1 to 15) or by a double click; F5 opens the
// maintenance of the same kind (TFMQBRCOTLN) where the user may change the
// company's phrases.
#include "shell/TFMWGPR_121.h"

#include <vector>

class TssStringGrid;

class TFMQBWNOTLN : public TFMWGPR_121 {
    Q_OBJECT

public:
    explicit TFMQBWNOTLN(TComponent* AOwner = nullptr);
    ~TFMQBWNOTLN() override;

    // 13: LK_Otln is the chosen phrase; 112 F1; 115 F7 "選択中止"; 0 closed
    // otherwise. LK_Otln changes only on 13.
    Word Execute(int LK_Kbn, QString& LK_Otln);

    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* dbgOtln = nullptr;

    struct TOtlnRow {
        int ROW_NO = 0;
        QString OTLN;
    };
    std::vector<TOtlnRow> Rows;
    int FKbn = 0;
    QString FOtln;
    int FCode = 0;
    Word RetKey = 0;
    QString SortName = QStringLiteral("ROW_NO");
    bool SortFlg = true;
    // F5 is offered (never on a peer PC, and only with the update right).
    bool FlgDspF5 = true;

    static constexpr int kPageRows = 15;
    void LoadRows();
    int PageRows() const;
    void EnterNumber();
    void ChooseRow(int Index);
    void SortByColumn(int Col);
    void OpenMaintenance();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    void ShowRowNumber();
    void CloseWith(Word Key);
    void SetKey(int No, const QString& Caption, bool Offered);
    bool FMoving = false;
    // The row under the latest mouse press: a double click on the titles sorts, it chooses nothing.
    int FPressRow = -1;
};
