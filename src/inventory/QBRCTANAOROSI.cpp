/*
 * Lets the user type counted stock quantities for a processing month and stores them over the
 * recorded stock. RunConditions sets the LK_ values, LoadList reads the matching goods into
 * lstTanaorosi, and GridControl calls back into the form as the cursor moves. A row is edited in
 * the copy CrntRec: RowEnter fills it, CellEnter loads the edit field, StockExit takes the typed
 * value back and RowExit has StoreCount write it. CurrRow is the grid row that copy belongs to, -1
 * for none. Refreshing, printing, exporting, changing conditions and closing first go through
 * LeaveGrid, which runs a pending row exit.
 */
#include "inventory/QBRCTANAOROSI.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBPRTANAOROSI.h"
#include "inventory/QBPSTANAOROSI.h"
#include "masters/QBDMGOODS.h"
#include "masters/QBMasterStore.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBListToolBar.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

// When set, RunConditions calls this instead of showing the conditions dialog. It must return 13
// for its values to be taken over.
TFMQBRCTANAOROSI::TConditionsFunc TFMQBRCTANAOROSI::ConditionsFunc;

namespace {

// The widths, the titles in the constructor and the literal column numbers in ShowRow share one
// column order; a new column has to be added to all three.
constexpr int kTnColCount = 7;
const int kTnColWidths[kTnColCount] = {32, 138, 24, 291, 162, 110, 90};

} // namespace

// Builds the controls, then the list and the grid control that joins them, then the callbacks.
// DoCreate comes last, when the members are in place.
TFMQBRCTANAOROSI::TFMQBRCTANAOROSI(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCTANAOROSI"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCTANAOROSI"));
    SetCaption(QStringLiteral("実地棚卸し数量の入力"));
    SetClientSize(900, 640);
    // The form sees keys before the focused control does, so FormKeyDown can turn the arrow keys
    // into row moves while the edit field has the focus.
    KeyPreview = true;

    pnlTopInfo = new TPanel(this, this);
    pnlTopInfo->SetName(QStringLiteral("pnlTopInfo"));
    pnlTopInfo->SetBevelOuter(TPanelBevel::bvNone);
    pnlProcYMD = new TPanel(this, pnlTopInfo);
    pnlProcYMD->SetName(QStringLiteral("pnlProcYMD"));
    pnlProcYMD->SetBounds(0, 2, 220, 24);
    pnlSokoCode = new TPanel(this, pnlTopInfo);
    pnlSokoCode->SetName(QStringLiteral("pnlSokoCode"));
    pnlSokoCode->SetColor(clWhite);
    pnlSokoCode->SetBounds(236, 2, 70, 24);
    pnlSokoNM = new TPanel(this, pnlTopInfo);
    pnlSokoNM->SetName(QStringLiteral("pnlSokoNM"));
    pnlSokoNM->Alignment = TAlignment::taLeftJustify;
    pnlSokoNM->SetBounds(308, 2, 260, 24);

    sgrTanaorosi = new TssStringGrid(this, this);
    sgrTanaorosi->SetName(QStringLiteral("sgrTanaorosi"));
    sgrTanaorosi->SetColCount(kTnColCount);
    sgrTanaorosi->SetFixedCols(0);
    sgrTanaorosi->SetFixedRows(1);
    sgrTanaorosi->SetRowCount(2);
    const char16_t* titles[kTnColCount] = {u"組", u"コード", u"頭", u"商品名", u"規格", u"在庫数量", u"前回売上"};
    for (int c = 0; c < kTnColCount; ++c) {
        sgrTanaorosi->SetCells(c, 0, QString::fromUtf16(titles[c]));
        sgrTanaorosi->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrTanaorosi->SetColAlignment(c, c == 0 || c == 2 || c == 6 ? TAlignment::taCenter
                                         : c == kStockCol             ? TAlignment::taRightJustify
                                                                      : TAlignment::taLeftJustify);
        sgrTanaorosi->SetColWidths(c, kTnColWidths[c]);
    }
    // Only the quantity can be selected.
    sgrTanaorosi->OnSelectCell = [](TObject*, int ACol, int, bool& CanSelect) { CanSelect = ACol == kStockCol; };

    // The panel carries the edit field and starts hidden; SetCellPanel below ties it to the
    // quantity column. It takes the grid's colour and the edit has no frame, so that it looks like
    // part of the cell.
    pnlStockSu = new TPanel(this, this);
    pnlStockSu->SetName(QStringLiteral("pnlStockSu"));
    pnlStockSu->SetBevelOuter(TPanelBevel::bvNone);
    pnlStockSu->SetColor(sgrTanaorosi->Color());
    pnlStockSu->hide();
    edtStockSu = new TssEdit(this, pnlStockSu);
    edtStockSu->SetName(QStringLiteral("edtStockSu"));
    edtStockSu->setFrame(false);
    edtStockSu->SetInputMode(imNumeric);
    edtStockSu->SetHint(QStringLiteral("在庫数量"));
    edtStockSu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fill = new QHBoxLayout(pnlStockSu);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(edtStockSu);

    // Eight values: the first four are processing months, the next four their end dates in the
    // same order (see EndYmdOf).
    aryYMD = TFMQBPSTANAOROSI::ReadProcYMD();
    DMQBDMSTOCK = new TDMQBDMSTOCK(nullptr);
    DMQBDMSTOCK->CountColumnsOnly = true;
    lstTanaorosi = new TObj_List(sizeof(TDisp_Rec));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrTanaorosi);
    GridControl->SetList(lstTanaorosi);
    GridControl->SetCellPanel(kStockCol, pnlStockSu);
    // The row being edited is drawn from CrntRec, not from the list, so a repaint does not wipe a
    // typed count that is not stored yet.
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        ShowRow(ARow == CurrRow ? CrntRec : lstTanaorosi->Item<TDisp_Rec>(Index), ARow);
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        for (int c = 0; c < kTnColCount; ++c)
            sgrTanaorosi->SetCells(c, ARow, QString());
    };
    GridControl->OnRowEnter = [this](TObject*, int, int ARow, int Index, bool) { RowEnter(ARow, Index); };
    GridControl->OnCellEnter = [this](TObject*, int ACol, int ARow, int, bool) { CellEnter(ACol, ARow); };
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool) { RowExit(ARow, Index); };
    // Return acts as the Down key as long as there is a row below.
    GridControl->OnGridReturnKey = [this](TObject*, int, int ARow, int, bool) {
        if (ARow < GridControl->LastRow()) {
            Word k = VK_DOWN;
            GridControl->GridKeyDown(k, {});
            return;
        }
        // The last row: the focus leaves the grid and comes back, so that
        // the row is stored; the cursor stays where it is.
        if (LeaveGrid()) {
            sgrTanaorosi->SetFocus();
            GridControl->SetCellPos(kStockCol, ARow);
        }
    };
    // F1 steps back one row and drops what was typed. FDropRow is raised just for the duration of
    // the key call, in which StockExit and RowExit look at it. On the first data row (row 1, under
    // one heading row) nothing happens.
    GridControl->OnGridF1Key = [this](TObject*, int, int ARow, int, bool) {
        if (ARow <= sgrTanaorosi->FixedRows())
            return;
        FDropRow = true;
        Word k = VK_UP;
        GridControl->GridKeyDown(k, {});
        FDropRow = false;
    };
    edtStockSu->OnEnter = [this](TObject*) { OldValue = edtStockSu->Text(); };
    edtStockSu->OnExit = [this](TObject*) { StockExit(); };

    // The paging buttons go through FormKeyDown, so a click and the key take the same path.
    auto key = [this](Word K) {
        Word k = K;
        FormKeyDown(this, k, {});
    };
    // The key is recorded by hand because a click presses none, and StockExit tells a backward
    // exit by LastKey.
    btnF1->OnClick = [this](TObject*) {
        if (GridControl->IsInGrid(QApplication::focusWidget())) {
            SetLastKey(VK_F1);
            Word k = VK_F1;
            GridControl->GridKeyDown(k, {});
        }
    };
    btnF2->OnClick = [key](TObject*) { key(VK_PRIOR); };
    btnF3->OnClick = [key](TObject*) { key(VK_NEXT); };
    // The pending count is stored first; if that fails the focus stays in the grid and the screen
    // remains open.
    btnF10->OnClick = [this](TObject*) {
        if (LeaveGrid())
            Close();
    };
    btnTb2->OnClick = [this](TObject*) { ChangeConditions(); };
    btnTb5->OnClick = [this](TObject*) { ExportFile(); };
    btnTb6->OnClick = [this](TObject*) { PrintSheet(true); };
    btnTb7->OnClick = [this](TObject*) { PrintSheet(false); };
    DoCreate();
}

// The list and the stock module were created without an owner, so they are deleted here, after
// DoDestroy.
TFMQBRCTANAOROSI::~TFMQBRCTANAOROSI()
{
    DoDestroy();
    delete lstTanaorosi;
    delete DMQBDMSTOCK;
}

// Sets the starting conditions and shows the form. Nothing is read yet: the first FormActivate
// asks for the conditions and loads the list.
void TFMQBRCTANAOROSI::Execute()
{
    if (MenuString().isEmpty())
        SetMenuString(QStringLiteral("B3_2"));
    FIsCanUpdate = CanUpdateMenu(MenuString());
    LK_ORDER = QStringLiteral("GOODS_CD");
    LK_CODE_MIN.clear();
    LK_CODE_MAX.clear();
    LK_GR_MIN = LK_GR_MAX = -1;
    LK_PROC_YM = TFMQBPSTANAOROSI::CurrentProcYM(aryYMD);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // 2 means stock is kept per warehouse: the header shows the warehouse and counts go to
    // LK_SOKO_CD. 0, also used when there is no control record module, sends counts to 999999.
    LK_KANRI = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) != 0 ? 2 : 0;
    LK_SOKO_CD = -1;
    Show();
}

// SetKeys leaves out F1, LoadList keeps edit mode off and StoreCount refuses to write when this is
// true.
bool TFMQBRCTANAOROSI::IsViewOnly() const
{
    return TLK_EXEINFO.PcRole == 1 || !FIsCanUpdate;
}

// Finds the month among the first four values and returns the date four places on: a match at
// index 2 gives aryYMD[6]. An unknown month gives 0, which LoadList shows as an empty date.
int TFMQBRCTANAOROSI::EndYmdOf(int ProcYM) const
{
    for (int i = 0; i < 4; ++i)
        if (aryYMD[i] == ProcYM)
            return aryYMD[i + 4];
    return 0;
}

// SuKeta is the number of decimals. Values outside 1 to 4 are shown as whole numbers.
QString TFMQBRCTANAOROSI::StockFormat(int SuKeta)
{
    switch (SuKeta) {
    case 1:
        return QStringLiteral("#,0.0");
    case 2:
        return QStringLiteral("#,0.00");
    case 3:
        return QStringLiteral("#,0.000");
    case 4:
        return QStringLiteral("#,0.0000");
    default:
        return QStringLiteral("#,0");
    }
}

// Keeps the text within the 13 characters of StockSu: six digits with four decimals, a sign and a
// comma, as in -123,456.7890, take exactly 13. Whole numbers may have eight digits, as -12,345,678
// takes 11.
int TFMQBRCTANAOROSI::IntegerDigits(int SuKeta)
{
    return SuKeta >= 1 && SuKeta <= 4 ? 6 : 8;
}

void TFMQBRCTANAOROSI::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    // The keys stay the same whether the conditions found goods or not.
    if (!IsViewOnly())
        SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    SetListSheetToolBar(this);
}

void TFMQBRCTANAOROSI::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("実地棚卸し数量の入力"));
    SetKeys();
    TFont title = sgrTanaorosi->Font();
    title.Color = clWhite;
    sgrTanaorosi->SetFixedColor(RGB(9, 89, 48));
    sgrTanaorosi->SetRowFont(0, title);
}

// Runs at each activation, but loads just once. FLoaded is set before the dialog opens, since
// closing the dialog activates this form again and would otherwise ask a second time.
void TFMQBRCTANAOROSI::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (FLoaded)
        return;
    FLoaded = true;
    if (!RunConditions()) {
        // Cancelled at the start: the entry closes without a list.
        QTimer::singleShot(0, this, [this] { Close(); });
        return;
    }
    LoadList();
}

// Finishes the cell entry that EnterCell put off while the window was inactive.
void TFMQBRCTANAOROSI::Activate()
{
    TFMWGPR_011::Activate();
    if (FEnterPending)
        EnterCell();
}

// The dialog works on copies, and the LK_ values change only on result 13. After a cancel they
// still describe the list on screen, so a later refresh or print reads the same goods.
bool TFMQBRCTANAOROSI::RunConditions()
{
    QString order = LK_ORDER, cmin = LK_CODE_MIN, cmax = LK_CODE_MAX;
    int gmin = LK_GR_MIN, gmax = LK_GR_MAX, ym = LK_PROC_YM, soko = LK_SOKO_CD;
    Word r = 0;
    if (ConditionsFunc) {
        r = ConditionsFunc(order, cmin, cmax, gmin, gmax, ym, soko);
    } else {
        std::unique_ptr<TFMQBPSTANAOROSI> d(TFMWGPR_001::Create<TFMQBPSTANAOROSI>(this));
        d->SetMenuString(MenuString());
        r = d->ExecuteShowModal(order, cmin, cmax, gmin, gmax, ym, soko);
    }
    if (r != 13)
        return false;
    LK_ORDER = order;
    LK_CODE_MIN = cmin;
    LK_CODE_MAX = cmax;
    LK_GR_MIN = gmin;
    LK_GR_MAX = gmax;
    LK_PROC_YM = ym;
    LK_SOKO_CD = soko;
    return true;
}

// Replaces the records in lstTanaorosi with the goods matching the conditions. The grid is not
// told here; LoadList does that with SetMaxRec.
void TFMQBRCTANAOROSI::ReadList()
{
    lstTanaorosi->Clear();
    // The rows go from the engine into the records as they come, the
    // columns found on the first; each distinct quantity is formatted once
    // per decimals: counts repeat a few values.
    TDMQBDMSTOCK* dm = DMQBDMSTOCK;
    struct TCols {
        int Seq, SiKeta, UrKeta, Gr, Cd, Ini, Nm, Ty, Stock, Trade;
    } c{};
    bool haveCols = false;
    QHash<QPair<int, double>, QString> stockTexts;
    dm->ForEachListRow(LK_ORDER, LK_CODE_MIN, LK_CODE_MAX, LK_GR_MIN, LK_GR_MAX, 1, QString(), LK_PROC_YM, 0, LK_KANRI,
                       LK_SOKO_CD, -2, false, LK_Qry, [&](const TFDFetchedRow& R) {
        if (!haveCols) {
            auto col = [dm](const char* Name) { return dm->ColumnByName(QLatin1String(Name)); };
            c = {col("GOODS_SEQ"), col("SI_SURYO_KETA"), col("UR_SURYO_KETA"), col("GOODS_GR"), col("GOODS_CD"),
                 col("GOODS_INI"), col("GOODS_NM"), col("GOODS_TYPE"), col("STOCK_SU"), col("LAST_TRADE_YMD")};
            haveCols = true;
        }
        TDisp_Rec r{};
        r.GoodsSeq = FDRowInteger(R, c.Seq);
        // The larger of the two decimal settings wins, so 0 and 2 give 2 and neither quantity
        // loses digits.
        r.SuKeta = std::max(FDRowInteger(R, c.SiKeta), FDRowInteger(R, c.UrKeta));
        StrToFixed(r.GoodsGr, 3, dm->GoodsGrText(R.IsNull(c.Gr), FDRowInteger(R, c.Gr)));
        FDRowFixed(R, c.Cd, r.GoodsCd, 16);
        StrToFixed(r.GoodsIn, 2, dm->GoodsIniText(R.IsNull(c.Ini), FDRowString(R, c.Ini)));
        FDRowFixed(R, c.Nm, r.GoodsNm, 32);
        FDRowFixed(R, c.Ty, r.GoodsTy, 20);
        // The engine value is a whole number of ten-thousandths: 12500 becomes 1.25.
        const double stock = static_cast<double>(FDRowLargeInt(R, c.Stock)) / 10000.0;
        // The decimals are part of the key because the same quantity reads differently with them:
        // 1.5 is one text at one decimal and another at two.
        auto text = stockTexts.constFind({r.SuKeta, stock});
        if (text == stockTexts.constEnd())
            text = stockTexts.insert({r.SuKeta, stock}, DMQB_MASTER ? DMQB_MASTER->JisyaSyousuDisp(r.SuKeta, stock)
                                                                    : QString::number(stock));
        StrToFixed(r.StockSu, 13, *text);
        StrToFixed(r.LTrdYMD, 8, dm->LastTradeYmdText(FDRowInteger(R, c.Trade)));
        lstTanaorosi->Add(&r);
    });
}

// Leaves the query open in DMQBDMSTOCK for the report. Its arguments must match those in ReadList,
// or the sheet would show other goods than the screen.
void TFMQBRCTANAOROSI::OpenList()
{
    DMQBDMSTOCK->Execute(LK_ORDER, LK_CODE_MIN, LK_CODE_MAX, LK_GR_MIN, LK_GR_MAX, 1, QString(), LK_PROC_YM, 0,
                         LK_KANRI, LK_SOKO_CD, -2, false, LK_Qry);
}

// Rebuilds header, list and grid from the LK_ values. A typed count still pending would be lost,
// so callers leave the grid first.
void TFMQBRCTANAOROSI::LoadList()
{
    const int ed = EndYmdOf(LK_PROC_YM);
    pnlProcYMD->SetCaption(ed > 0 ? FormatEraDate(YmdToDate(ed)) + QStringLiteral("現在") : QString());
    // Editing ends before the records are replaced. Without CurrRow at -1, the old CrntRec would
    // be drawn in its former row, and RowEnter would keep it instead of taking the new record.
    GridControl->SetEditMode(false);
    CurrRow = -1;
    if (LK_KANRI == 2) {
        // The code is padded to six digits: 42 shows as 000042.
        pnlSokoCode->SetCaption(QString::asprintf("%.6d", LK_SOKO_CD));
        pnlSokoCode->SetEnabled(true);
        QString nm;
        int kind = 0;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_SOKOMSTR(LK_SOKO_CD, nm, kind);
        pnlSokoNM->SetCaption(nm);
    } else {
        pnlSokoCode->SetCaption(QString());
        pnlSokoCode->SetEnabled(false);
        pnlSokoNM->SetCaption(QString());
    }
    ReadList();
    GridControl->SetMaxRec(lstTanaorosi->Count());
    SetKeys();
    // With no goods the grid is cleared and disabled, and edit mode stays off; EnterCell then does
    // nothing.
    if (lstTanaorosi->Count() == 0) {
        GridControl->RefreshAll();
        sgrTanaorosi->SetEnabled(false);
        return;
    }
    sgrTanaorosi->SetEnabled(true);
    // Viewers can move through the rows, but without edit mode no quantity cell opens.
    if (IsViewOnly()) {
        GridControl->RefreshAll();
        sgrTanaorosi->SetRow(1);
        sgrTanaorosi->SetFocus();
        DspGuideMessage(1045);
        return;
    }
    // Edit mode has to be on before the cell is entered, as EnterCell gives up without it.
    // EnterCell repeats the entry in case the focus did not reach the edit field.
    GridControl->SetEditMode(true);
    sgrTanaorosi->SetFocus();
    GridControl->SetCellPos(kStockCol, 1);
    EnterCell();
}

// Puts the cursor into the quantity cell of the current row. It does nothing if the edit field
// already has the focus, so a second call does not reload the field over typed text.
void TFMQBRCTANAOROSI::EnterCell()
{
    FEnterPending = false;
    if (!GridControl->EditMode() || lstTanaorosi->Count() == 0 || QApplication::focusWidget() == edtStockSu)
        return;
    // A window that is not active yet (the conditions dialog has just
    // closed) takes the cell when it is activated.
    if (!isActiveWindow()) {
        FEnterPending = true;
        return;
    }
    sgrTanaorosi->SetFocus();
    // Row 0 is the heading, so a grid still standing there is moved to row 1.
    GridControl->SetCellPos(kStockCol, std::max(sgrTanaorosi->FixedRows(), sgrTanaorosi->Row()));
}

void TFMQBRCTANAOROSI::ShowRow(const TDisp_Rec& R, int ARow)
{
    sgrTanaorosi->SetCells(0, ARow, FixedToStr(R.GoodsGr));
    sgrTanaorosi->SetCells(1, ARow, FixedToStr(R.GoodsCd));
    sgrTanaorosi->SetCells(2, ARow, FixedToStr(R.GoodsIn));
    sgrTanaorosi->SetCells(3, ARow, FixedToStr(R.GoodsNm));
    sgrTanaorosi->SetCells(4, ARow, FixedToStr(R.GoodsTy));
    sgrTanaorosi->SetCells(5, ARow, FixedToStr(R.StockSu));
    sgrTanaorosi->SetCells(6, ARow, FixedToStr(R.LTrdYMD));
}

// Copies the list record into CrntRec for editing. The copy is skipped while CurrRow is already
// this row; RowExit resets CurrRow to -1 whenever the row is really finished.
void TFMQBRCTANAOROSI::RowEnter(int ARow, int Index)
{
    if (Index < 0 || Index >= lstTanaorosi->Count())
        return;
    // A row whose count could not be stored keeps what was typed.
    if (CurrRow != ARow)
        CrntRec = lstTanaorosi->Item<TDisp_Rec>(Index);
    CurrRow = ARow;
}

// Prepares the edit field for the row in CrntRec, so RowEnter must have run. With two decimals,
// "1,234.50" becomes 1234.5, with up to six digits before the point and two after it.
void TFMQBRCTANAOROSI::CellEnter(int ACol, int /*ARow*/)
{
    if (ACol != kStockCol)
        return;
    edtStockSu->SetMaxLenSeisu(IntegerDigits(CrntRec.SuKeta));
    edtStockSu->SetMaxLenSyosu(CrntRec.SuKeta >= 1 && CrntRec.SuKeta <= 4 ? CrntRec.SuKeta : 0);
    SetEditTextWidth(edtStockSu);
    edtStockSu->SetNumFormat(StockFormat(CrntRec.SuKeta));
    QString t = FixedToStr(CrntRec.StockSu);
    t.remove(QLatin1Char(','));
    edtStockSu->SetAsCurrency(Currency(t.trimmed().toDouble()));
    // Taken after limits, format and value are set, so the text put back on F1 is the one first
    // shown.
    OldValue = edtStockSu->Text();
    DspInputGuideMessage(edtStockSu);
    edtStockSu->SelectAll();
}

// Takes the typed quantity into CrntRec and the grid cell. The database is not touched until
// RowExit.
void TFMQBRCTANAOROSI::StockExit()
{
    if (CurrRow < 0)
        return;
    if (FDropRow || LastKey() == VK_F1) {
        // Leaving backwards puts the value before editing back.
        edtStockSu->SetText(OldValue);
        return;
    }
    Currency v;
    try {
        v = edtStockSu->AsCurrency();
    } catch (const std::exception&) {
        // Text that cannot be read as a number is replaced by the former value; CrntRec is
        // unchanged, so this exit adds nothing to store.
        edtStockSu->SetText(OldValue);
        return;
    }
    const QString text = DMQB_MASTER ? DMQB_MASTER->SyousuDisp(CrntRec.SuKeta, v.ToDouble()) : QString::number(v.ToDouble());
    StrToFixed(CrntRec.StockSu, 13, text.left(13));
    sgrTanaorosi->SetCells(kStockCol, CurrRow, FixedToStr(CrntRec.StockSu));
}

// Ends a row in one of four ways: dropped, unchanged, stored, or kept because the store failed. In
// the first three CurrRow becomes -1, so the next entry reads the record afresh.
void TFMQBRCTANAOROSI::RowExit(int ARow, int Index)
{
    if (Index < 0 || Index >= lstTanaorosi->Count())
        return;
    // The list still holds the last stored count, which serves both to undo the row and to detect
    // a change.
    const TDisp_Rec old = lstTanaorosi->Item<TDisp_Rec>(Index);
    if (FDropRow) {
        CurrRow = -1;
        ShowRow(old, ARow);
        return;
    }
    StrToFixed(CrntRec.StockSu, 13, sgrTanaorosi->Cells(kStockCol, ARow));
    // The formatted texts are compared, so leaving a row without a visible change writes nothing
    // to the database.
    if (FixedToStr(CrntRec.StockSu) == FixedToStr(old.StockSu)) {
        CurrRow = -1;
        return;
    }
    QString t = FixedToStr(CrntRec.StockSu);
    t.remove(QLatin1Char(','));
    if (StoreCount(CrntRec, Currency(t.trimmed().toDouble()))) {
        // The list takes the count only once it is stored.
        lstTanaorosi->Update(Index, &CrntRec);
        CurrRow = -1;
        ShowRow(CrntRec, ARow);
        return;
    }
    // Not stored: the row keeps the typed count and the cursor; leaving it
    // again stores it again.
    const TDisp_Rec kept = CrntRec;
    // A hidden grid cannot take the cursor back; CurrRow and CrntRec keep the typed count.
    if (!sgrTanaorosi->isVisible())
        return;
    sgrTanaorosi->SetFocus();
    // Moving the cursor can run the enter and exit handlers. CurrRow is set first so that RowEnter
    // does not reload the record, and CrntRec is put back before and after the move in case a
    // handler changed it.
    CurrRow = ARow;
    CrntRec = kept;
    GridControl->SetCellPos(kStockCol, ARow);
    CrntRec = kept;
    ShowRow(kept, ARow);
}

// Writes one count in a single transaction and returns true only after the commit. On false the
// caller must not update the list.
bool TFMQBRCTANAOROSI::StoreCount(const TDisp_Rec& Rec, Currency Qty)
{
    if (IsViewOnly())
        return false;
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        // The lock is taken inside the transaction and before the row checks below, so that stores
        // taking the same lock cannot both find a month row absent and insert it.
        LockMasterStore(MenuString());
        // Without stock per warehouse the count belongs to the collecting warehouse 999999.
        const int soko = LK_KANRI != 0 ? LK_SOKO_CD : 999999;
        // The count is written over the warehouse's month rows: an item
        // without them (the collecting warehouse never used for it) gets
        // them first, or the count would silently store nothing.
        for (int i = 0; i < 4; ++i) {
            // The counted month and those with a higher number need a row; lower ones are left
            // alone.
            if (aryYMD[i] < LK_PROC_YM)
                continue;
            if (conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S"
                                                   " AND PROC_YM = :Y"),
                                    {Rec.GoodsSeq, soko, aryYMD[i]})
                    .toInt()
                == 0)
                conn->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) VALUES (:G, :S, :Y)"),
                              {Rec.GoodsSeq, soko, aryYMD[i]});
        }
        {
            // The block ends the goods module's life before the following steps run.
            TDMQBDMGOODS goods(nullptr);
            goods.StockRecUpd_Tana(Rec.GoodsSeq, LK_PROC_YM, Qty, soko);
        }
        DMQB_MASTER->SetMasterUpdate(false);
        // The item's stock in the goods master is brought in line with the month rows before the
        // commit, not in a later step.
        DMQB_MASTER->UpdGODSMSTR_StockSu(Rec.GoodsSeq);
        WriteMasterLog(MenuString(), QString());
        conn->Commit();
    } catch (const std::exception& E) {
        // Reached from any step above; conn is still null if MasterStoreConn itself threw.
        ShowMasterDbError(conn, E, 0, 0);
        return false;
    }
    return true;
}

// Moves the focus to the dummy panel, which triggers StockExit and RowExit. If the count cannot be
// stored, RowExit pulls the focus back into the grid, and the second test then returns false: the
// caller must stop. With the focus already outside, it returns true at once.
bool TFMQBRCTANAOROSI::LeaveGrid()
{
    if (!GridControl->IsInGrid(QApplication::focusWidget()))
        return true;
    DummyPanel()->setFocus();
    return !GridControl->IsInGrid(QApplication::focusWidget());
}

// A cancelled dialog leaves conditions and list as they were; the cursor just returns to the grid
// if it has rows.
void TFMQBRCTANAOROSI::ChangeConditions()
{
    if (!LeaveGrid() || !CanChangeFocus())
        return;
    if (RunConditions()) {
        LoadList();
        return;
    }
    if (lstTanaorosi->Count() > 0)
        sgrTanaorosi->SetFocus();
}

// The text is taken from the grid, so a cell still being edited has to be finished first.
void TFMQBRCTANAOROSI::ExportFile()
{
    if (!CanOutputMenu(MenuString()) || !LeaveGrid())
        return;
    ExportGridText(sgrTanaorosi, MenuString(), true, true);
    if (lstTanaorosi->Count() > 0)
        sgrTanaorosi->SetFocus();
}

// Rights and print state are checked before the grid is left, so a refused print does not disturb
// the row being edited.
void TFMQBRCTANAOROSI::PrintSheet(bool Preview)
{
    if (!CanOutputMenu(MenuString()) || CheckPrintStart(Preview) != 0)
        return;
    if (!LeaveGrid() || !CanChangeFocus())
        return;
    // The sheet shows the stored counts.
    LoadList();
    // The sheet reads the query itself.
    OpenList();
    if (Preview)
        BeginPreview();
    {
        // The inner block destroys the report before EndPreview is called.
        std::unique_ptr<TFMQBPRTANAOROSI> report(TFMQBPR_001::Create<TFMQBPRTANAOROSI>(this));
        report->SetMenuString(MenuString());
        report->Execute(DMQBDMSTOCK, EndYmdOf(LK_PROC_YM), LK_ORDER, LK_KANRI != 0, LK_Qry);
    }
    if (Preview)
        EndPreview();
}

// Reads the list again under the same conditions; no dialog is shown.
void TFMQBRCTANAOROSI::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    if (!LeaveGrid() || !CanChangeFocus())
        return;
    LoadList();
}

// Covers every way of closing, not just F10. After F10 the focus is already outside the grid, so
// LeaveGrid returns true without storing twice.
void TFMQBRCTANAOROSI::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    // The pending row exit, and so its count, runs first.
    if (CanClose && !LeaveGrid())
        CanClose = false;
}

// Unshifted movement keys go to the grid control while the focus is in the grid. A key it sets to
// 0 is used up; otherwise the base form handles it. F1 in the grid is not passed on to the base
// form.
void TFMQBRCTANAOROSI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    const bool inGrid = GridControl->IsInGrid(QApplication::focusWidget());
    if (Shift.Empty() && inGrid) {
        switch (Key) {
        case VK_F1:
            SetLastKey(VK_F1);
            GridControl->GridKeyDown(Key, Shift);
            return;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
            GridControl->GridKeyDown(Key, Shift);
            if (Key == 0)
                return;
            break;
        default:
            break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// The base form comes first and may use up the key. Recording 13 as the last key keeps StockExit
// from taking this exit for a backward one after an earlier F1.
void TFMQBRCTANAOROSI::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    if (Key == 13 && GridControl->IsInGrid(QApplication::focusWidget())) {
        SetLastKey(13);
        GridControl->GridKeyPress(Key);
    }
}

// Stretches the grid between the header line and the guide panel. With neither panel, a 900 by 640
// form gives top 80 and bottom 560, so the grid starts at 112 and is 448 high. It never gets lower
// than 60.
void TFMQBRCTANAOROSI::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive while the constructor is still running, before the grid exists.
    if (!sgrTanaorosi)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 4 : 80;
    pnlTopInfo->setGeometry(8, top, width() - 16, 28);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    sgrTanaorosi->SetBounds(8, top + 32, width() - 16, std::max(60, bottom - top - 32));
}
