#pragma once
// TFMQBIPSURYOBYSOKO: the small modal window that splits the quantity of one
// slip line - or the opening stock of a goods item being registered - over
// warehouses ("倉庫別出庫数量の入力" ...). It works on a copy of the caller's
// warehouse sub-list (TSokoMeisai_Rec rows) and gives it back only when the
// user accepts; it reads the warehouses' stock but writes nothing.
#include "masters/QBSuryoModes.h"
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_0B1.h"
#include "masters/QBSlipRecords.h"

#include <memory>

class TObj_List;


// The side of a mode's lines: issue (true) or receipt / stock (false).
bool SuryoIsIssueSide(TkndSuryo Mode);
// The stock modes 10 and 11.
bool SuryoIsStockMode(TkndSuryo Mode);

// The candidate warehouses of a mode added to / refreshed in List (rows of
// TSokoMeisai_Rec): srZaikoTouroku every warehouse of QB_SOKOMSTR as a
// receipt-side line with stock 0; the other modes the warehouses of the
// mode's kinds that have a stock row of goods GoodsSeq in the latest open
// month (processing month 62), limited to those of no partner or of CstmCD
// / BilCstmCD when either is above 0. A line already on the mode's side
// with the warehouse gets its name, kind and stock refreshed; others are
// appended with quantity 0.
void MakeSokoCandidates(TkndSuryo Mode, int GoodsSeq, int CstmCD, int BilCstmCD, TObj_List* List);

// A slip line whose mode offers a single warehouse (the collecting
// warehouse 999999 is never offered): List becomes that warehouse's line
// with the whole quantity of Rec, and true; nothing to ask the user. The
// transfer and stock modes always ask (false).
bool SuryoTakeSoleWarehouse(TkndSuryo Mode, const TMeisai_Rec& Rec, int CstmCD, int BilCstmCD, TObj_List* List);

// ---- the window ---------------------------------------------------------------

class TLabel;
class TPanel;
class TssEdit;
class TssStringGrid;
class TObj_GridControl;

class TFMQBIPSURYOBYSOKO : public TFMWGPR_0B1 {
    Q_OBJECT

public:
    explicit TFMQBIPSURYOBYSOKO(TComponent* AOwner = nullptr);
    ~TFMQBIPSURYOBYSOKO() override;

    // Input of the split of LK_MeisaiRec.TRD_SU (A) over LK_SokoList (rows of
    // TSokoMeisai_Rec); LK_New: a new slip (the stock columns are shown). On
    // 13 the caller's list holds the window's lines; otherwise it is left as
    // it was. 3 stopped (F6, or closed after a quantity was entered), 112 F1
    // on the first line, 0 closed otherwise.
    Word ExecuteIP(TkndSuryo LK_Mode, TMeisai_Rec& LK_MeisaiRec, TObj_List* LK_SokoList, bool LK_New);
    // The lines shown read-only; F4 closes with 13.
    Word ExecuteCF(TkndSuryo LK_Mode, TMeisai_Rec& LK_MeisaiRec, TObj_List* LK_SokoList);
    // Input of the opening stock of a goods being registered (srZaikoTouroku).
    Word ExecuteIPZaiko(TkndSuryo LK_Mode, TMeisai_Rec& LK_MeisaiRec, TObj_List* LK_SokoList);
    // The candidate list of the mode onto LK_SokoList, without the window.
    void MakeSokoList(TkndSuryo LK_Mode, TObj_List* LK_SokoList);

    int HeadSokoCD = 0;
    int CstmCD = 0;
    int BilCstmCD = 0;
    TColor PanelColor = TColor(0);
    bool HasPanelColor = false;
    bool IsInpIriSu = false;
    bool IsInpBaraSu = false;

    TPanel* pnlHead = nullptr;
    TLabel* lblGoodsT = nullptr;
    TLabel* lblGoods = nullptr;
    TLabel* lblSuryoT = nullptr;
    TLabel* lblSuryo = nullptr;
    TLabel* lblHenpin = nullptr;
    TssStringGrid* sgrSoko = nullptr;
    TPanel* pnlSu = nullptr;
    TssEdit* edtSu = nullptr;
    TPanel* pnlTotal = nullptr;
    TLabel* lblTotalT = nullptr;
    TLabel* lblTotal = nullptr;
    TLabel* lblStockTotal = nullptr;
    TLabel* lblDiffT = nullptr;
    TLabel* lblDiff = nullptr;
    TLabel* lblMsg = nullptr;
    TObj_GridControl* GridCtrl = nullptr;

    // The working lines (TSokoMeisai_Rec).
    TObj_List* WorkList() const { return FList.get(); }
    // The sort remembered for this window and side: "SOKO_CD", "SOKO_NM",
    // "TRD_SU" or "STOCK_SU"; descending.
    QString SortName() const { return FSortName; }
    bool SortDesc() const { return FSortDesc; }
    // A click on the title of grid column ACol.
    void TitleClick(int ACol);
    Word RetKey() const { return FRetKey; }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    TkndSuryo FMode = srUri;
    bool FEdit = true;
    bool FNew = true;
    bool FBuilt = false;
    bool FEntered = false;
    bool FF1Closing = false;
    Word FRetKey = 0;
    TMeisai_Rec FMeisai{};
    TObj_List* FCallerList = nullptr;
    std::unique_ptr<TObj_List> FList;
    QString FSortName;
    bool FSortDesc = true;
    int FInpKeta = 0;
    int FStockKeta = 0;
    int FHeadKind = 0; // 0 name, 1 standard, 2 code
    int FEditIndex = -1;
    Currency FOldValue;

    Word Run(TkndSuryo Mode, TMeisai_Rec& Rec, TObj_List* List, bool Edit, bool New, bool Zaiko);
    QString SideWord() const;
    QString SortSection() const;
    TSokoMeisai_Rec Line(int Index) const;
    Currency StockAfter(const TSokoMeisai_Rec& R) const;
    QString FormatSu(Currency V, int Keta) const;
    QString FormatTotal(Currency V) const;
    void SetCaptions();
    void BuildList();
    void PrepareLines();
    void SortLines();
    void FillGrid();
    void ShowRow(int Index);
    void ShowTotals();
    void ShowHead();
    bool CommitEntry();
    bool IsHeadLine(int Index) const;
    void Accept();
    void MoveToLine(int Index);
    void FinishWith(Word Key);
};
