#pragma once
// TFMQBCFSURYO: "数量内訳一覧" - the quantities of all lines of one slip,
// read-only: per line the trade kind, the goods, the quantity and its split
// into contents per case, cases and loose pieces. F2/F3 page, F4 closes, F5
// switches the goods column between name, type and code, and Enter, F8 or a
// double click opens the warehouse breakdown of a line kept by warehouse.
#include "slips/QBSlipDialogHooks.h"
#include "masters/QBSlipRecords.h"
#include "slips/TFMWGPR_0C1.h"

#include <QString>
#include <vector>

class TssStringGrid;
class TaaMessageBar;
class TObj_GridControl;
class TObj_List;
class TFDQuery;

enum TGoodsDspInfo { gdiName, gdiType, gdiCode };

// One trade kind of the slip's selection kind.
struct TCFSuryoTradKind {
    int TRADE_SEQ = 0;
    char16_t TRADE_SNM[13] = {};
    int KND_TRADE = 0;
};

// The quantity decimals of a line on a slip of kind Kind: sales (below 3)
// and issues (11, 12) the sales decimals, purchases (5, 6) and receipts (13,
// 14) the purchase decimals, otherwise the larger of the two.
int CFSuryo_QtyDecimals(int Kind, const TMeisai_Rec& Line);
// The warehouse window's mode of a line on a slip of kind Kind whose trade
// kind has KndTrade (Found: the trade kind is in the slip's list). False
// when nothing opens (a sales or purchase slip whose line's trade kind is
// not in the list).
bool CFSuryo_SokoMode(int Kind, bool Found, int KndTrade, TkndSuryo& Mode);

class TFMQBCFSURYO : public TFMWGPR_0C1 {
    Q_OBJECT

public:
    explicit TFMQBCFSURYO(TComponent* AOwner = nullptr);
    ~TFMQBCFSURYO() override;

    // Copies the slip and deep-copies its lines, shows them modally; 0
    // however the window is closed.
    Word Execute(const TSlip_Rec& LK_Slip_Rec, const TObj_List* LK_MeisaiList);

    TColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(TColor Value);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    TssStringGrid* sgrGyo = nullptr;
    TaaMessageBar* msgBar = nullptr;
    TFDQuery* qryTradKind = nullptr;

    TSlip_Rec FSlip_Rec{};
    TObj_List* FList = nullptr;
    TObj_GridControl* FGridCtrl = nullptr;
    TMeisai_Rec FCurrRec{};
    bool FIsSoko = false;
    TGoodsDspInfo FGoodsDspInfo = gdiName;
    std::vector<TCFSuryoTradKind> FTradKindList;
    Word RetKey = 0;

    // Switches the goods column name -> type -> code -> name.
    void ChangeGoodsDsp();
    // Opens the warehouse breakdown of the current line when it has one.
    void ShowSoko();
    // Moves the current row as the key does (page up/down, up, down).
    void MoveRow(Word Key);

private:
    TColor FTitleColor = static_cast<TColor>(3168521);
    bool IsSalesOrPurchase() const;
    const TCFSuryoTradKind* FindTradKind(int TradeSeq) const;
    void DispRow(int ARow, int Index);
    void ClearRow(int ARow);
    void RowEnter(int ARow);
    void DispKeys();
    void GoodsTitle();
    void LoadTradKinds();
};
