#pragma once
// TFMQBRCTANAOROSI: "実地棚卸し数量の入力", the entry of the quantities counted
// in the physical stocktaking. It lists the stock-managed goods of one
// month, company-wide or for one warehouse, with their book stock; the
// user overwrites a row's quantity, and when the cursor leaves the row the
// count becomes the month's stock (the difference booked as stocktaking
// loss, the later months carried forward, the goods' current stock
// refreshed), all in one transaction under the serialising lock row with
// an operation-log entry. The list keeps the stored count only after the
// commit: a count that failed shows its error, stays on screen and is
// stored again when the row is left next. Without the update right of the
// menu, or on a peer PC, the grid only lists.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <array>
#include <functional>

class TDMQBDMSTOCK;
class TFDQuery;
class TObj_GridControl;
class TObj_List;
class TssEdit;
class TssStringGrid;

class TFMQBRCTANAOROSI : public TFMWGPR_011 {
    Q_OBJECT

public:
    // One listed goods item (fixed wide-character fields, zero-filled).
    struct TDisp_Rec {
        std::int32_t GoodsSeq;
        char16_t GoodsGr[4];
        char16_t GoodsCd[17];
        char16_t GoodsIn[3];
        char16_t GoodsNm[33];
        char16_t GoodsTy[21];
        char16_t StockSu[14];
        char16_t LTrdYMD[9];
        std::int32_t SuKeta;
    };

    explicit TFMQBRCTANAOROSI(TComponent* AOwner = nullptr);
    ~TFMQBRCTANAOROSI() override;

    // Shows the entry modeless; its conditions are asked first.
    void Execute();

    // The condition dialog in place of TFMQBPSTANAOROSI (tests); same
    // arguments and answer as its ExecuteShowModal.
    using TConditionsFunc = std::function<Word(QString& Order, QString& CodeMin, QString& CodeMax, int& GrMin,
                                               int& GrMax, int& ProcYM, int& SokoCd)>;
    static TConditionsFunc ConditionsFunc;

    // ---- conditions ----
    QString LK_ORDER = QStringLiteral("GOODS_CD");
    QString LK_CODE_MIN, LK_CODE_MAX;
    int LK_GR_MIN = -1, LK_GR_MAX = -1;
    int LK_PROC_YM = 0;
    int LK_KANRI = 0;
    int LK_SOKO_CD = -1;
    TFDQuery* LK_Qry = nullptr;
    TDisp_Rec CrntRec{};
    QString OldValue;
    std::array<int, 8> aryYMD{};
    static constexpr int ColNo[7] = {0, 1, 2, 3, 4, 5, 6};
    static constexpr int kStockCol = 5;

    // ---- components ----
    TPanel* pnlTopInfo = nullptr;
    TPanel* pnlProcYMD = nullptr;
    TPanel* pnlSokoCode = nullptr;
    TPanel* pnlSokoNM = nullptr;
    TssStringGrid* sgrTanaorosi = nullptr;
    TPanel* pnlStockSu = nullptr;
    TssEdit* edtStockSu = nullptr;
    TDMQBDMSTOCK* DMQBDMSTOCK = nullptr;
    TObj_List* lstTanaorosi = nullptr;
    TObj_GridControl* GridControl = nullptr;

    // Peer PC or no update right: the grid only lists.
    bool IsViewOnly() const;
    // The conditions dialog; true when confirmed (the conditions replaced).
    bool RunConditions();
    void LoadList();
    // The list's rows of the conditions (the query and the records the grid
    // shows), without touching the grid.
    void ReadList();
    // Opens the list's query (LK_Qry) on the conditions, for the sheet.
    void OpenList();
    // Stores Qty as the count of Rec's goods item; false after the message.
    bool StoreCount(const TDisp_Rec& Rec, Currency Qty);
    // The grid is left (the row exit ran); false while a row keeps the
    // cursor because its count could not be stored.
    bool LeaveGrid();
    // "条件指定", "印刷開始" (Preview: between BeginPreview and EndPreview).
    void ChangeConditions();
    void PrintSheet(bool Preview);
    void ExportFile();
    // The ED_YMD of a processing month (yyyymm) of aryYMD, 0 when not one.
    int EndYmdOf(int ProcYM) const;
    // The edit's display format for the item's decimals.
    static QString StockFormat(int SuKeta);
    static int IntegerDigits(int SuKeta);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;
    // Every activation: a cursor still due goes into the grid.
    void Activate() override;

private:
    bool FLoaded = false;
    bool FDropRow = false;
    bool FEnterPending = false;
    int CurrRow = -1;
    // Puts the cursor into the quantity of the current row (at once, or at
    // the window's next activation).
    void EnterCell();
    void SetKeys();
    void ShowRow(const TDisp_Rec& Rec, int ARow);
    void RowEnter(int ARow, int Index);
    void CellEnter(int ACol, int ARow);
    void StockExit();
    void RowExit(int ARow, int Index);
};
