/*
 * Shows one month of goods stock as a grid of two-line rows and lets the user change month,
 * conditions and view, export the list and print it. FormShow lays out the grid and fills the
 * month list; the first FormActivate then restores the stored conditions or asks for them. From
 * there the paths that change the data meet in LoadRows, which takes the month from the combo box,
 * reads and composes the rows into FList and writes the cells. FCols ties a logical column to its
 * present grid position, so cell writes go through it after the user has moved columns. FormClose
 * stores the layout and the conditions for the next start.
 */
#include "inventory/QBCFGoodsZaiko.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBPRGoodsZaiko.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <memory>

using namespace QBGoodsZaiko;

namespace {

// The function object lives in a local static, built at the first call, so SetConditionFunc may
// run before any screen exists. It is shared by every instance of the screen.
TFMCFGoodsZaiko::TCondFunc& GzCondFunc()
{
    static TFMCFGoodsZaiko::TCondFunc f;
    return f;
}

constexpr TColor kCfGzTotal = static_cast<TColor>(0xE5FFFF);
// Logical columns: 0 is the line number or rank, 1 the goods column, 2 to 8 the cells made by
// AmountCell. The heading array in LoadRows is sized by this constant too.
constexpr int kCfGzCols = 9;
const QString kCrLf = QStringLiteral("\r\n");

QString CfGzQty(int Decimals, Currency V)
{
    QString t;
    FormatQtyByKeta(Decimals, V, t);
    return t;
}

QString CfGzGak(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

} // namespace

// Replaces the dialog for the whole class, not for one screen. Setting an empty function brings
// the built-in dialog back, since AskConditions tests it before use.
void TFMCFGoodsZaiko::SetConditionFunc(TCondFunc Func)
{
    GzCondFunc() = std::move(Func);
}

// Builds the controls and connects the handlers first and calls DoCreate last, so what DoCreate
// starts finds the header, the grid and the data module in place.
TFMCFGoodsZaiko::TFMCFGoodsZaiko(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMCFGoodsZaiko"));
    setProperty("QBClassName", QStringLiteral("TFMCFGoodsZaiko"));
    SetClientSize(1016, 640);
    pnlHeader = new TPanel(this, this);
    pnlHeader->SetName(QStringLiteral("pnlHeader"));
    pnlHeader->SetBounds(0, 64, 1016, 36);
    auto panel = [this](const QString& Name, int X, int W) {
        auto* p = new TPanel(this, pnlHeader);
        p->SetName(Name);
        p->SetBounds(X, 4, W, 28);
        return p;
    };
    pnlTitle = panel(QStringLiteral("pnlTitle"), 4, 330);
    pnlCode = panel(QStringLiteral("pnlCode"), 338, 50);
    pnlName = panel(QStringLiteral("pnlName"), 392, 200);
    cbxNengetsu = new TssComboBox(this, pnlHeader);
    cbxNengetsu->SetName(QStringLiteral("cbxNengetsu"));
    cbxNengetsu->SetStyle(csDropDownList);
    cbxNengetsu->SetBounds(640, 5, 170, 26);
    cbxNengetsu->OnSelect = [this](TObject*) { MonthChosen(); };
    btnF11->setParent(pnlHeader);
    btnF11->SetBounds(600, 5, 34, 26);
    btnF12->setParent(pnlHeader);
    btnF12->SetBounds(816, 5, 34, 26);
    btnF11->show();
    btnF12->show();
    btnF11->OnClick = [this](TObject*) { StepMonth(-1); };
    btnF12->OnClick = [this](TObject*) { StepMonth(1); };
    sgrZaiko = new TssStringGrid(this, this);
    sgrZaiko->SetName(QStringLiteral("sgrZaiko"));
    sgrZaiko->SetColCount(kCfGzCols);
    sgrZaiko->SetFixedCols(2);
    sgrZaiko->SetFixedRows(1);
    sgrZaiko->SetDefaultRowHeight(36);
    sgrZaiko->SetBounds(4, 104, 1008, 440);
    sgrZaiko->SetOptions(sgrZaiko->Options() << goColMoving << goColSizing);
    // Keeps FCols in step when the user drags a column. Without this, later writes would put
    // values under the wrong heading.
    sgrZaiko->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, FCols); };
    // Pages up without going above the first data row. With 10 visible rows and top row 25 the new
    // top is 15; from top row 6 the result would be -4 and the fixed row count, 1, is used
    // instead.
    btnF2->OnClick = [this](TObject*) {
        sgrZaiko->SetTopRow(std::max(sgrZaiko->FixedRows(), sgrZaiko->TopRow() - std::max(1, sgrZaiko->VisibleRowCount())));
    };
    // Pages down, stopping where the last page fills the grid. With 41 rows, 10 of them visible,
    // the limit is 31, so top row 25 goes to 31 and not 35. In a list shorter than a page the
    // limit would turn negative, and the outer max holds it at the first data row.
    btnF3->OnClick = [this](TObject*) {
        sgrZaiko->SetTopRow(std::min(std::max(sgrZaiko->FixedRows(), sgrZaiko->RowCount() - sgrZaiko->VisibleRowCount()),
                                     sgrZaiko->TopRow() + std::max(1, sgrZaiko->VisibleRowCount())));
    };
    btnF4->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    btnF5->OnClick = [this](TObject*) { SwitchGoodsView(); };
    btnF8->OnClick = [this](TObject*) {
        cbxNengetsu->SetFocus();
        cbxNengetsu->SetDroppedDown(true);
    };
    // RetKey has to be set before Close so that code run by the closing already reads the right
    // value from Return.
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        Close();
    };
    btnTb2->OnClick = [this](TObject*) {
        if (AskConditions())
            sgrZaiko->SetFocus();
    };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };
    DMGoodsZaiko = new TDMGoodsZaiko(this);
    InitAPZaikoRec(FAPZaikoRec);
    DoCreate();
}

TFMCFGoodsZaiko::~TFMCFGoodsZaiko()
{
    DoDestroy();
}

// Clears the result of an earlier run, then returns while the screen is still open. Return
// therefore gives a final value only after the screen has been closed.
void TFMCFGoodsZaiko::Execute()
{
    RetKey = 0;
    Show();
}

Word TFMCFGoodsZaiko::Return(int) const
{
    return RetKey;
}

// Rebuilds both button rows from scratch: they are cleared first, so a button not set here stays
// empty. It has to run again after FTypeView changes, because the F5 caption depends on it.
void TFMCFGoodsZaiko::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    SetFunctionButton(5, FTypeView ? 3620 : 3619);
    SetFunctionButton(8, 683);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    btnF11->SetCaption(QStringLiteral("＜"));
    btnF12->SetCaption(QStringLiteral("＞"));
    btnF11->SetEnabled(true);
    btnF12->SetEnabled(true);
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(2, 911);
    // Export, preview and print are offered only when the menu entry permits output. ExportList
    // and PrintOut test the same permission again, so they hold even when called some other way.
    const bool out = CanOutputMenu(MenuString());
    SetControlButton(5, out ? 912 : 0);
    SetControlButton(6, out ? 872 : 0);
    SetControlButton(7, out ? 896 : 0);
    EndControlButtonUpdate();
}

// Prepares the grid in a fixed order: default order and widths, then the stored layout over them,
// then alignments by the resulting positions. No rows are read here; that waits for FormActivate,
// when the month list is filled and the conditions are known.
void TFMCFGoodsZaiko::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // The offset between an entry of the month list and its processing index. SelectedYM uses the
    // same value, so the two must not drift apart; 60 stands in when there is no master module.
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    pnlHeader->SetColor(GetInputPanelColor());
    SetCaption(QStringLiteral("商品在庫月報"));
    pnlTitle->SetCaption(QStringLiteral(" ") + Caption());
    DspGuideMessage(1052);
    // Starts from the identity order at each show, because LoadGridLayout works on this list and
    // FCols would otherwise grow by nine entries with each show.
    FCols.clear();
    for (int c = 0; c < kCfGzCols; ++c) {
        FCols << c;
        sgrZaiko->SetColWidths(c, ScaleByFormScale(130));
    }
    sgrZaiko->SetColWidths(0, ScaleByFormScale(40));
    sgrZaiko->SetColWidths(1, ScaleByFormScale(280));
    LoadGridLayout(QStringLiteral("TFMCFGoodsZaiko/sgrZaiko"), sgrZaiko, FCols, kCfGzCols);
    // The alignments belong to the columns, wherever the stored order put
    // them: the goods name left, the last purchase date centred.
    for (int c = 0; c < kCfGzCols; ++c) {
        const int pos = FCols.value(c, c);
        sgrZaiko->SetFixedColAlignment(pos, TAlignment::taCenter);
        sgrZaiko->SetColAlignment(pos, c == 1 ? TAlignment::taLeftJustify
                                              : c == 8 ? TAlignment::taCenter : TAlignment::taRightJustify);
    }
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, DM_MOSINFO->Tougetu(), &months);
        QStringList items;
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
        cbxNengetsu->SetItems(items);
        // Turns the working date into a list position. With offset 60 and 12 months, index 63
        // selects entry 3; index 75 would be entry 15, past the end, and selects entry 0; index 58
        // gives -2, which is raised to 0.
        const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        cbxNengetsu->SetItemIndex(idx > 0 && idx - FViewStartIdx < items.size() ? std::max(0, idx - FViewStartIdx) : 0);
    }
    SetKeys();
}

// Only the first activation starts the inquiry. FFirst is dropped before the dialog opens, so an
// activation that happens during or after the dialog does not start it a second time.
void TFMCFGoodsZaiko::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!FFirst)
        return;
    FFirst = false;
    InitAPZaikoRec(FAPZaikoRec);
    SectionName = QStringLiteral("TFMCFGoodsZaiko");
    // Stored conditions are read over the defaults set just before. SectionName is also the sign
    // for FormClose that there is something to store.
    ReadZaikoConds(SectionName, FAPZaikoRec);
    FExistINI = ReadCompanyIni(SectionName, QStringLiteral("ExistINI")).trimmed();
    // "1" means that conditions were accepted in an earlier use, so the list is shown at once. Any
    // other value leads to the dialog, and cancelling it closes the screen with the mark unset, so
    // the next start asks again.
    if (FExistINI == QLatin1String("1")) {
        ShowTitle();
        LoadRows();
        sgrZaiko->SetFocus();
        return;
    }
    if (!AskConditions()) {
        RetKey = 0;
        Close();
        return;
    }
    // Set in memory only; FormClose writes it.
    FExistINI = QStringLiteral("1");
    sgrZaiko->SetFocus();
}

// Lets the user edit a copy, so a cancelled dialog leaves the current conditions and the list as
// they were. On key 13 the copy is taken over and normalised before the title and the rows are
// built from it. Returns whether the conditions were accepted.
bool TFMCFGoodsZaiko::AskConditions()
{
    TAPZaikoRec r = FAPZaikoRec;
    Word key = 0;
    if (GzCondFunc()) {
        key = GzCondFunc()(this, r);
    } else {
        std::unique_ptr<TFMAPGoodsZaiko> d(new TFMAPGoodsZaiko(this));
        d->SetMenuString(MenuString());
        key = d->Execute(r, false);
    }
    if (key != 13)
        return false;
    FAPZaikoRec = r;
    NormaliseAPZaikoRec(FAPZaikoRec);
    ShowTitle();
    LoadRows();
    return true;
}

// Puts the sort order in the title and shows the group panels only when grouping is on. A start
// group of -1 means none and leaves the code blank; group 7 appears as "007". The name is blank
// when the lookup fails.
void TFMCFGoodsZaiko::ShowTitle()
{
    pnlTitle->SetCaption(QStringLiteral(" %1（%2）").arg(Caption(), SortName(FAPZaikoRec.SortMode)));
    const bool group = FAPZaikoRec.GroupEnabled;
    pnlCode->setVisible(group);
    pnlName->setVisible(group);
    if (group) {
        pnlCode->SetCaption(FAPZaikoRec.StartGroupCd != -1 ? QString::asprintf("%.3d", FAPZaikoRec.StartGroupCd) : QString());
        QString nm;
        pnlName->SetCaption(GetGoodsGrNameOrClear(FAPZaikoRec.StartGroupCd, nm, true) ? QStringLiteral(" ") + nm : QString());
    }
}

int TFMCFGoodsZaiko::SelectedYM() const
{
    return ChosenProcYM(cbxNengetsu, FViewStartIdx);
}

// The list is read again only if the selection really moved, so a step past either end costs no
// query.
void TFMCFGoodsZaiko::StepMonth(int Delta)
{
    if (StepMonthList(cbxNengetsu, Delta))
        MonthChosen();
}

void TFMCFGoodsZaiko::MonthChosen()
{
    LoadRows();
    // LoadRows may run while the form is hidden, but a hidden form should not be given the focus.
    if (isVisible())
        sgrZaiko->SetFocus();
}

// The title is rebuilt as well as the rows, because the group name shown there is looked up anew
// and may have changed.
void TFMCFGoodsZaiko::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    ShowTitle();
    LoadRows();
}

// Builds name over detail line. Summary rows and sundry codes have the name alone, without a line
// break. The detail parts are padded to fixed widths so that they line up from row to row.
QString TFMCFGoodsZaiko::GoodsCell(const TCFZaikoRec& Row, bool IsSummary, bool TypeView, bool UseGroups)
{
    const QString name = FixedToStr(Row.goods_nm);
    if (IsSummary || IsSundryCode(Row.goods_cd))
        return name;
    QString second;
    if (!TypeView) {
        // One pass: a code holding "%2" must not take the initial in.
        second = QStringLiteral("%1      %2").arg(FixedToStr(Row.goods_cd).leftJustified(16),
                                                  FixedToStr(Row.initial).leftJustified(2));
    } else {
        const QString type = PadText(FixedToStr(Row.goods_type), 20, true);
        const QString unit = PadText(FixedToStr(Row.goods_unit), 6, true);
        // Group 0 and group 999 are left out of the text. Group 5 is shown as "(005)" after the
        // unit.
        if (UseGroups && Row.goods_gr != 0 && Row.goods_gr != 999)
            second = QStringLiteral("%1 %2(%3)").arg(type, unit, QString::asprintf("%.3d", Row.goods_gr));
        else
            second = QStringLiteral("%1 %2").arg(type, unit);
    }
    return name + kCrLf + second;
}

// Builds quantity over amount for columns 2 to 5, which summary rows have too. Columns 6 to 8 hold
// values of a single article, so the check between the two switches leaves them empty on summary
// rows. An unknown column gives an empty string.
QString TFMCFGoodsZaiko::AmountCell(const TCFZaikoRec& Row, int Column, bool IsSummary, int Decimals)
{
    switch (Column) {
    case 2:
        return CfGzQty(Decimals, Row.Last_stock_su) + kCrLf + CfGzGak(Row.Last_stock_gak);
    case 3:
        return CfGzQty(Decimals, Row.si_su) + kCrLf + CfGzGak(Row.jun_si_gak);
    case 4:
        return CfGzQty(Decimals, Row.ur_su) + kCrLf + CfGzGak(Row.jun_ur_gak);
    case 5:
        return CfGzQty(Decimals, Row.stock_su) + kCrLf + CfGzGak(Row.stock_gak);
    default:
        break;
    }
    if (IsSummary)
        return QString();
    switch (Column) {
    case 6:
        return CfGzQty(Decimals, Row.max_stock_su) + kCrLf + CfGzQty(Decimals, Row.hattyu_stock_su);
    case 7:
        return CfGzQty(Decimals, Row.mst_si_prc) + kCrLf + CfGzQty(Decimals, Row.last_si_prc);
    case 8:
        // The first line is left blank to match the heading, which also stands on the second line.
        // A date of 0 means no purchase and leaves the second line blank too, rather than
        // converting 0 to a date.
        return kCrLf + (Row.si_last_ymd != 0
                            ? FormatWareki(QStringLiteral("\"(\"ze\".\"zm\".\"zd\")\""), YmdToDate(Row.si_last_ymd))
                            : QString());
    default:
        return QString();
    }
}

QString TFMCFGoodsZaiko::GoodsHeading() const
{
    if (!FTypeView)
        return QStringLiteral("商品名\r\n商品コード　　     頭     ");
    return IsUseGoodsGr() ? QStringLiteral("商品名\r\n      規格　　       単位  (組 )")
                          : QStringLiteral("商品名\r\n      規格    　     単位       ");
}

// Rewrites the goods column and its heading from FList alone, so F5 needs no new query. Rows and
// Kinds run in parallel, and list entry i stands in grid row i + 1 below the heading.
void TFMCFGoodsZaiko::WriteGoodsColumn()
{
    const int col = FCols.value(1, 1);
    sgrZaiko->SetCells(col, 0, GoodsHeading());
    const bool groups = IsUseGoodsGr();
    for (int i = 0; i < FList.Rows.size(); ++i)
        sgrZaiko->SetCells(col, i + 1,
                           GoodsCell(FList.Rows.at(i), FList.Kinds.at(i) != TZaikoRowKind::Goods, FTypeView, groups));
}

void TFMCFGoodsZaiko::SwitchGoodsView()
{
    FTypeView = !FTypeView;
    WriteGoodsColumn();
    SetKeys();
}

// Reads the chosen month and refills the whole grid. The month in FAPZaikoRec is overwritten from
// the combo box each time, so the list on screen decides, not the stored value.
void TFMCFGoodsZaiko::LoadRows()
{
    FAPZaikoRec.YYYYMM = SelectedYM();
    QList<TCFZaikoRec> rows;
    TCFZaikoRec others;
    iLastMonth = DMGoodsZaiko->ReadMonthRows(FAPZaikoRec, false, rows, others);
    FList = ComposeInquiry(FAPZaikoRec, rows, others);
    iCount = FList.Listed;
    DspStartListIdx = FList.FirstListed;
    const bool ranking = FAPZaikoRec.SortMode == zsmRanking;
    static const char* const heads[kCfGzCols] = {nullptr,
                                                  nullptr,
                                                  "前月末在庫数量\r\n前月末在庫金額",
                                                  "当月入庫数量\r\n純仕入金額",
                                                  "当月出庫数量\r\n純売上金額",
                                                  "当月末在庫数量\r\n当月末在庫金額",
                                                  "上限在庫数量\r\n発注点在庫数量",
                                                  "台帳仕入単価\r\n最終仕入単価",
                                                  "\r\n(最終仕入)"};
    const int n = static_cast<int>(FList.Rows.size());
    // Old text is wiped while the old row count still holds. Rows cut off afterwards then cannot
    // bring stale values back when a longer list makes the grid grow again.
    for (int r = 1; r < sgrZaiko->RowCount(); ++r)
        for (int c = 0; c < sgrZaiko->ColCount(); ++c)
            sgrZaiko->SetCells(c, r, QString());
    // One heading row plus at least one row below it: 5 rows give a count of 6, an empty list
    // gives 2. SetRow(1) further down depends on this.
    sgrZaiko->SetRowCount(std::max(2, n + 1));
    // Colours belong to grid rows, so the tinted total row of the previous list must be reset
    // before the new total is marked.
    for (int r = 1; r < sgrZaiko->RowCount(); ++r)
        sgrZaiko->SetRowColor(r, clWhite);
    sgrZaiko->SetCells(FCols.value(0, 0), 0, ranking ? QStringLiteral("順位\r\n") : QStringLiteral("行\r\n"));
    for (int c = 2; c < kCfGzCols; ++c)
        sgrZaiko->SetCells(FCols.value(c, c), 0, QString::fromUtf8(heads[c]));
    const int dec = static_cast<int>(FAPZaikoRec.DecimalFormat);
    for (int i = 0; i < n; ++i) {
        const TCFZaikoRec& r = FList.Rows.at(i);
        const bool summary = FList.Kinds.at(i) != TZaikoRowKind::Goods;
        // In ranking order the number comes from Ranks, where an empty entry leaves the cell
        // blank; value(i) also gives an empty string past the end. In other orders the rows are
        // simply counted from 1.
        const QString no = ranking ? FList.Ranks.value(i) : QString::number(i + 1);
        sgrZaiko->SetCells(FCols.value(0, 0), i + 1, no.isEmpty() ? QString() : no + kCrLf);
        for (int c = 2; c < kCfGzCols; ++c)
            sgrZaiko->SetCells(FCols.value(c, c), i + 1, AmountCell(r, c, summary, dec));
    }
    WriteGoodsColumn();
    // The count is tested first because last() must not be called on an empty list. The last list
    // entry, n - 1, stands in grid row n.
    if (n > 0 && FList.Kinds.last() == TZaikoRowKind::Total)
        sgrZaiko->SetRowColor(n, kCfGzTotal);
    // Column lines black, row lines grey.
    TPen pen;
    pen.Width = 1;
    pen.Color = clBlack;
    for (int c = 0; c < sgrZaiko->ColCount(); ++c)
        sgrZaiko->SetColLine(c, pen);
    pen.Color = clGray;
    for (int r = 0; r < sgrZaiko->RowCount(); ++r)
        sgrZaiko->SetRowLine(r, pen);
    // The cursor on the previous month-end stock, wherever it stands.
    sgrZaiko->SetCol(std::min(FCols.value(2, 2), sgrZaiko->ColCount() - 1));
    sgrZaiko->SetRow(1);
    sgrZaiko->update();
    SetKeys();
}

bool TFMCFGoodsZaiko::ExportList()
{
    if (!CanOutputMenu(MenuString()))
        return false;
    return ExportGridText2(sgrZaiko, MenuString(), true);
}

// Prints from a copy of the conditions with the month now selected, so printing does not alter the
// screen's own record.
void TFMCFGoodsZaiko::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    TAPZaikoRec r = FAPZaikoRec;
    r.YYYYMM = SelectedYM();
    std::unique_ptr<TFMPRGoodsZaiko> p(TFMQBPR_001::Create<TFMPRGoodsZaiko>(this));
    if (Preview)
        BeginPreview();
    // EndPreview has to follow BeginPreview even if the report throws. The exception is passed on
    // unchanged, and the unique_ptr deletes the report form in both cases.
    try {
        p->Execute(false, r);
    } catch (...) {
        if (Preview)
            EndPreview();
        throw;
    }
    if (Preview)
        EndPreview();
}

// Keys on the month list go to the combo box helper first. Otherwise the paging keys move the
// grid's row even while another control has the focus; when the grid itself has it, they take the
// normal way through the base class.
void TFMCFGoodsZaiko::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (focusWidget() == cbxNengetsu) {
        if (ComboNavigationKey(cbxNengetsu, Key, Shift))
            return;
    } else if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME) {
        if (focusWidget() != sgrZaiko) {
            const int rows = std::max(1, sgrZaiko->VisibleRowCount());
            int row = sgrZaiko->Row();
            if (Key == VK_PRIOR)
                row -= rows;
            else if (Key == VK_NEXT)
                row += rows;
            else if (Key == VK_END)
                row = sgrZaiko->RowCount() - 1;
            else
                row = 1;
            // From row 3 with 10 visible rows, Page Up gives -7 and ends on row 1. LoadRows leaves
            // at least two rows, so the upper bound is not below the lower one, as std::clamp
            // demands.
            sgrZaiko->SetRow(std::clamp(row, 1, sgrZaiko->RowCount() - 1));
            // Marks the key as used, so the focused control does not act on it as well.
            Key = 0;
            return;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // F1 carries no function here: it steps back to the previous control.
    if (Key == VK_F1 && Shift.Empty()) {
        Key = 0;
        focusPreviousChild();
    }
}

void TFMCFGoodsZaiko::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The column layout is stored even if the screen was never activated. The conditions are not,
    // since SectionName is then still empty and the record holds only defaults.
    SaveGridLayout(QStringLiteral("TFMCFGoodsZaiko/sgrZaiko"), sgrZaiko, FCols);
    // However the inquiry is closed, its conditions are kept for the next
    // start.
    if (!SectionName.isEmpty()) {
        WriteZaikoConds(SectionName, FAPZaikoRec);
        WriteCompanyIni(SectionName, QStringLiteral("ExistINI"), FExistINI);
    }
    TFMWGPR_011::FormClose(Sender, Action);
}
