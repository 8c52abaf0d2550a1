#pragma once
// TFMQBCFQBPC: "ピアＰＣの処理状況の確認", the peers that exchanged data with
// the current company and when each last copied the masters and last sent
// trade data, as QB2.LOG of the company's exchange data folder records
// them. It only reads.
#include "shell/TFMWGPR_011.h"

class TssStringGrid;
class TObj_List;

class TFMQBCFQBPC : public TFMWGPR_011 {
    Q_OBJECT

public:
    struct TDisp_Rec {
        char16_t IP[16];
        char16_t PC[37];
        char16_t USER[25];
        char16_t RECV[15];
        char16_t SEND[15];
    };

    explicit TFMQBCFQBPC(TComponent* AOwner = nullptr);
    ~TFMQBCFQBPC() override;

    void Execute();

    TssStringGrid* sgrQBPC = nullptr;
    TObj_List* List = nullptr;
    int iSvCol = 1;
    bool bDec = false;

    // "yyyymmddhhnnss" as "10月5日 9:30"; empty or short: one blank.
    static QString FormatTime(const QString& Time);

    void LoadList();
    void FillGrid();
    // A click on the title of column ACol (1..5).
    void SortByColumn(int ACol);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;
};
