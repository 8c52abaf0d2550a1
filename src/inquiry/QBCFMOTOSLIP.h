#pragma once
// TFMQBCFMOTOSLIP: the ledger of one customer or supplier on the screen,
// month by month (kinds 1 detail, 2 totals), or its transactions over a
// free period (kinds 3 detail, 4 totals). The ledger builder handed in by
// the controller builds the slip and line lists with their texts and
// running balance; the screen turns them into rows, toggles the columns,
// opens the slips, narrows the list with the slip conditions and prints
// what it shows.
//
// Each row carries 18 cells: the visible columns of the kind and, beyond
// them, the hidden values the toggles, the slip opening and the slip
// navigation use. The grid shows the visible ones.
#include "core/QBMasterRecords.h"
#include "inquiry/QBMotoRecords.h"
#include "inquiry/QBPackedList.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TDMQBSTMOTO;
class TFMQBMCSLIPDISP;
class TPanel;
class TLabel;
class TssButton;
class TssComboBox;
class TssStringGrid;
class TaaInputDate;

// Where the text of a ledger row's cell comes from: a field of the row's
// line or slip record (the builder's ready-made texts), a fixed mark, or
// one of the screen's own texts (the carry rows: Own and after it).
enum class TMotoText : std::uint8_t {
    None,
    LineTradeNm, LineSuryo, LinePrice, LineJidoSiwake, LineItemNm, LineDcGak, LineCcGak, LineOtln, LineGoods,
    SlipId, SlipKind, SlipMonthDay, SlipNo, SlipOtln, SlipTrdGak, SlipZandaka, SlipRNo, SlipInp, SlipDcGak,
    SlipCcGak,
    MarkD, MarkS, Furikomi,
    Own
};

// One ledger row: its slip and line (indexes into the lists the screen
// shows, -1 for none) and where each cell's text comes from. The texts are
// made when the grid draws or someone reads a cell, so a long ledger is
// held once, packed, however many rows it shows; swapping and copying
// cells moves only their sources.
class TMotoScreenRow {
public:
    static constexpr int kCells = 18;
    int Slip = -1;
    int Line = -1;
    TMotoText operator[](int Col) const { return FCells[std::size_t(Col)]; }
    void Set(int Col, TMotoText Text) { FCells[std::size_t(Col)] = Text; }
    void Clear(int Col) { Set(Col, TMotoText::None); }
    void Copy(int From, int To) { FCells[std::size_t(To)] = FCells[std::size_t(From)]; }
    void Swap(int A, int B) { std::swap(FCells[std::size_t(A)], FCells[std::size_t(B)]); }

private:
    std::array<TMotoText, kCells> FCells{};
};

class TFMQBCFMOTOSLIP : public TFMWGPR_011 {
    Q_OBJECT

public:
    static constexpr int kCells = TMotoScreenRow::kCells;

    explicit TFMQBCFMOTOSLIP(TComponent* AOwner = nullptr);
    ~TFMQBCFMOTOSLIP() override;

    // Takes menu word, partner, date bounds, the two condition records and
    // the builder; shows the screen modeless.
    virtual void Execute(const QString& pst_Menu, int piCstmCD, int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd,
                         const TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT, TDMQBSTMOTO* LK_DMQBSTMOTO);
    // The partner shown last, the current conditions and wKey.
    virtual Word Return(int& piCstmCD, TLK_APIPDT& pLK_APIPDT);

    // ---- controls ----
    TPanel* pnlPrint = nullptr;
    TLabel* lblTori = nullptr;
    TssComboBox* cmbDen = nullptr;
    TPanel* pnlDenYMD = nullptr;
    TaaInputDate* ipdStDen = nullptr;
    TLabel* lblKara = nullptr;
    TaaInputDate* ipdEdDen = nullptr;
    TssButton* sbtnInfo = nullptr;
    TssStringGrid* grdMoto = nullptr;

    // ---- state ----
    QString stMenu;
    int iCstmCD = 0;
    int iSeikyuCD = -1;
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int iMin_Trd_Ymd = 0;
    int iMax_Trd_Ymd = 0;
    int iStYMD = -1;
    int iEdYMD = -1;
    int iProcYM = -1;
    QString stKind = QStringLiteral("1");
    QList<int> lstProcYM;
    TMTRIREKI Rec_MTRireki;
    bool bData = false;
    bool bHurikomi = false;
    bool bIkkatu = false;
    bool bNext = false;
    bool bYMD = false;
    bool bF1Flg = false;
    Word wKey = 0;
    QList<int> Cols9;
    QList<int> Cols6;
    QString SectionName = QStringLiteral("TFMQBCFMOTOSLIP");
    TDMQBSTMOTO* DMQBSTMOTO = nullptr;
    TFMQBMCSLIPDISP* FSlipDisp = nullptr;
    // The rows below the title row (row r of the grid is FRows[r - 1]); the
    // grid reads its texts from them, made from the records of the lists
    // below (the builder's, shared as they were when shown) and the own
    // texts of the carry rows.
    std::vector<TMotoScreenRow> FRows;
    TQBPackedList<TMoto_Denpyo> FSlips;
    TQBPackedList<TMoto_Meisai> FLines;
    QStringList FOwnTexts;
    // The column titles of the current kind (F5 to F7 rename them).
    QStringList FTitles;

    bool IsCustomer() const;
    int Kind() const { return stKind.toInt(); }
    int VisibleCols() const;

    // ---- the kinds and the rows ----
    void ApplyKindLayout();
    void SaveKindLayout();
    virtual void LoadLedger();
    // The rows of the builder's lists (carry-forward rows dated StYmd and
    // EdYmd when Carry), shown in the grid.
    void FillFromBuilder(bool Carry, int StYmd, int EdYmd);
    void ShowRows();
    // F5, F6, F7 of kind 1 (F6 also kind 3).
    void ToggleTradeColumn();
    void CycleRemarkColumn();
    void ToggleAmountColumns();
    // A month of the list (index into lstProcYM); Next: the cursor to row 1.
    virtual void ChangeMonth(int Index, bool Next);
    // F2 on the first row / F3 on the last row of kinds 1 and 2.
    virtual void PrevMonthKey();
    virtual void NextMonthKey();
    // Kinds 3 and 4: the entered period; false after an error box.
    bool CheckPeriod();
    void SwitchListKind();   // tool button 3
    void SwitchTotalsKind(); // tool button 4
    virtual void ConditionSearch(); // tool button 2
    // The slip of grid row Row (1-based): id and kind, false when none.
    bool SlipOfRow(int Row, QString& ID, int& SlipKind) const;
    virtual void OpenSlip();
    void PrevSlip(QString& ID, int& SlipKind, bool& IsEOF);
    void NextSlip(QString& ID, int& SlipKind, bool& IsEOF);
    void SlipDisplayEnded();
    virtual void PrintLedger(bool Preview);
    // The screen print of the ledger with the print settings of the
    // company file's Section, previewed or printed.
    void PrintLedgerWith(const QString& Section, bool Preview);
    void ShowInfo();
    int CurrentRow() const;
    void SetCurrentRow(int Row);
    int RowCount() const { return int(FRows.size()); }
    QString Cell(int Col, int Row) const;

    // The partner information windows (tests answer them). Default: the
    // supplier window of this part and the customer window of slip entry.
    using TInfoFunc = std::function<void(TFMQBCFMOTOSLIP* Screen, bool Customer, int Code)>;
    static void SetInfoFunc(TInfoFunc Func);
    // The slip display (tests answer it): id, kind, modify flag. Default:
    // TFMQBMCSLIPDISP.
    using TSlipOpenFunc = std::function<void(TFMQBCFMOTOSLIP* Screen, const QString& ID, int Kind, int Modify)>;
    static void SetSlipOpenFunc(TSlipOpenFunc Func);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    TMoto_Denpyo Rec_Denpyo;
    // The index of Rec_Denpyo in FSlips.
    int FSlipIndex = -1;
    TMotoScreenRow& NewRow();
    // The text of a cell source for row R.
    QString TextOf(const TMotoScreenRow& R, TMotoText T) const;
    // A text of the screen's own as a cell source.
    TMotoText OwnText(const QString& Text);
    bool CellIs(const TMotoScreenRow& R, int Col, QLatin1StringView Text) const { return TextOf(R, R[Col]) == Text; }
    const TMoto_Denpyo& SlipRecord(int Index) const;
    const TMoto_Meisai& LineRecord(int Index) const;
    // The last records unpacked for a cell (drawing reads a row's cells
    // one after another).
    mutable int FCachedSlip = -1;
    mutable int FCachedLine = -1;
    mutable TMoto_Denpyo FSlipCache;
    mutable TMoto_Meisai FLineCache;
    void AddLineRow(const TMoto_Meisai& M, int Line);
    void AddSlipTotalRow();
    // A row of slip Slip (kinds 2 and 4): its date, number, kind and
    // remark, then the cells Rest.
    void AddSlipRow(int Slip, std::initializer_list<TMotoText> Rest);
    QString RNoText(const TMoto_Denpyo& D) const;
    void SetPeriodInputs(int StYmd, int EdYmd);
    int InputYmd(TaaInputDate* D) const;
    void ShowPeriodPanel(int StYmd, int EdYmd);
    void ShowKeys();
    // The column of the slip id (the kind is in the next one).
    virtual int FIdCol() const;
    // Line rows with the ledger's columns (F5 and F7 toggles, id in 16).
    virtual bool UsesLedgerColumns() const { return Kind() == 1; }
    QString FLastSlipId;
};

// "zm.zd" of a date yyyymmdd (month and day without leading zeros).
QString MotoMonthDay(int Ymd);
