/*
 * Runs the stock list screen: the constructor builds the controls and handlers, Execute attaches
 * the grids and shows the form, FormShow fills the month list, and the first activation reads the
 * data. Month, tab and condition changes all end in RefreshList, which turns the controls into the
 * LK_ fields, passes them to the data module and shows one of two grids. FInRefresh is the shared
 * guard that keeps control events raised by the code itself from starting another read. Export and
 * print work on LK_Qry, the query set in FormCreate.
 */
#include "inventory/QBCFSTOCK.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssEdit.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBAPSTOCK.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBPRSTOCK.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "report/QBPR_001.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPeriodStepKeys.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <algorithm>
#include <memory>

namespace {

// Holds the one replacement for the condition dialog, shared by all instances of the screen. The
// function-local static is built on the first call, so it is ready whenever SetConditionFunc runs.
// While it is empty, OpenConditions uses the real dialog.
TFMQBCFSTOCK::TCondFunc& CfStockCondFunc()
{
    static TFMQBCFSTOCK::TCondFunc f;
    return f;
}

TFMQBCFSTOCK::TReportFunc& CfStockReportFunc()
{
    static TFMQBCFSTOCK::TReportFunc f;
    return f;
}

// The kana rows of the tabs 1 .. 12 (tab 0 "全" and 13 "検" have none).
const char16_t* const kCfStockKana[] = {u"",   u"ｱ", u"ｶ", u"ｻ", u"ﾀ", u"ﾅ", u"ﾊ",
                                        u"ﾏ", u"ﾔ", u"ﾗ", u"ﾜ", u"  ", u"他", u""};
constexpr int kCfStockTabAll = 0;
// Index of the last entry in both the kana table and the tab captions. It has to move with them if
// a tab is added or removed.
constexpr int kCfStockTabSearch = 13;

} // namespace

// Passing an empty function brings the real dialog back. The setting stays for later screens until
// it is replaced.
void TFMQBCFSTOCK::SetConditionFunc(TCondFunc Func)
{
    CfStockCondFunc() = std::move(Func);
}

void TFMQBCFSTOCK::SetReportFunc(TReportFunc Func)
{
    CfStockReportFunc() = std::move(Func);
}

TFMQBCFSTOCK::TFMQBCFSTOCK(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFSTOCK"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFSTOCK"));
    SetCaption(QStringLiteral("在庫一覧表の問合せ"));
    SetClientSize(1016, 640);
    // The form gets keys before the focused control, which FormKeyDown relies on to handle the
    // month box first.
    KeyPreview = true;

    pnlCond = new TPanel(this, this);
    pnlCond->SetName(QStringLiteral("pnlCond"));
    pnlCond->SetBounds(0, 64, 1016, 36);
    cbxProcYM = new TssComboBox(this, pnlCond);
    cbxProcYM->SetName(QStringLiteral("cbxProcYM"));
    cbxProcYM->SetHint(QStringLiteral("年月"));
    cbxProcYM->SetStyle(csDropDownList);
    cbxProcYM->SetBounds(44, 5, 170, 26);
    btnF11->setParent(pnlCond);
    btnF11->SetBounds(6, 5, 34, 26);
    btnF12->setParent(pnlCond);
    btnF12->SetBounds(218, 5, 34, 26);
    btnF11->SetCaption(QStringLiteral("＜"));
    btnF12->SetCaption(QStringLiteral("＞"));
    // Qt hides a widget when its parent changes, so both step buttons must be shown again after
    // the move to pnlCond.
    btnF11->show();
    btnF12->show();
    pnlProcYMD = new TPanel(this, pnlCond);
    pnlProcYMD->SetName(QStringLiteral("pnlProcYMD"));
    pnlProcYMD->SetBounds(260, 5, 220, 26);
    pnlProcYMD->SetBevelOuter(TPanelBevel::bvNone);
    pnlProcYMD->Alignment = TAlignment::taLeftJustify;
    edtSokoCD = new TssEdit(this, pnlCond);
    edtSokoCD->SetName(QStringLiteral("edtSokoCD"));
    edtSokoCD->SetBounds(560, 5, 80, 26);
    edtSokoCD->SetReadOnly(true);
    edtSokoCD->setFocusPolicy(Qt::NoFocus);
    pnlSokoNM = new TPanel(this, pnlCond);
    pnlSokoNM->SetName(QStringLiteral("pnlSokoNM"));
    pnlSokoNM->SetBounds(644, 5, 300, 26);
    pnlSokoNM->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSokoNM->Alignment = TAlignment::taLeftJustify;

    tabStock = new TssTabControl(this, this);
    tabStock->SetName(QStringLiteral("tabStock"));
    tabStock->SetBounds(4, 104, 1008, 440);
    // Order and count must match kCfStockKana, because RefreshList uses the tab index directly in
    // that table: tab 2 "カ" selects u"ｶ".
    static const char* const tabs[] = {"全", "ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ", "ラ", "ワ", "　", "他", "検"};
    for (const char* t : tabs)
        tabStock->AddTab(QString::fromUtf8(t));
    tabStock->setFocusPolicy(Qt::NoFocus);
    // NextTab and OpenConditions set the flag before they change the tab and then read once
    // themselves. Without the test, a change event raised there could read the list twice.
    tabStock->OnChange = [this](TObject*) {
        if (!FInRefresh)
            RefreshList();
    };

    dsStock = new TDataSource(this);
    dsStock->SetName(QStringLiteral("dsStock"));
    dsSoko = new TDataSource(this);
    dsSoko->SetName(QStringLiteral("dsSoko"));
    struct TColDef {
        const char* Field;
        const char* Title;
        int Width;
    };
    // Builds one read-only grid and fills Order with 0, 1, 2 and so on, the starting column order.
    // Both grids take the same bounds since only one of them is visible at a time.
    auto grid = [this](const QString& Name, const std::vector<TColDef>& Defs, QList<int>& Order) {
        auto* g = new TssDBGrid(this, tabStock);
        g->SetName(Name);
        g->SetBounds(4, 32, 998, 402);
        g->SetOptions({dgTitles, dgColumnResize, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
        g->SetReadOnly(true);
        for (const TColDef& c : Defs) {
            TssColumn* col = g->Columns()->Add();
            col->SetFieldName(QString::fromLatin1(c.Field));
            col->Title()->SetCaption(QString::fromUtf8(c.Title));
            col->Title()->SetAlignment(TAlignment::taCenter);
            col->SetWidth(c.Width);
            col->SetReadOnly(true);
        }
        for (int i = 0; i < static_cast<int>(Defs.size()); ++i)
            Order << i;
        // Order refers to the member Cols or Cols2, not to a local, so the handler may keep the
        // reference as long as the form lives.
        g->OnColumnMoved = [this, g, &Order](TObject*, int From, int To) {
            MoveGridColumnOrder(From, To, Order);
            g->SetFocus();
        };
        return g;
    };
    dbgStock = grid(QStringLiteral("dbgStock"),
                    {{"GOODS_GR", "組", 36}, {"GOODS_CD", "コード", 110}, {"GOODS_INI", "頭", 30},
                     {"GOODS_NM", "商品名", 170}, {"GOODS_TYPE", "規格", 110}, {"JUN_SI_SU", "当月入庫数", 80},
                     {"JUN_UR_SU", "当月出庫数", 80}, {"STOCK_SU", "現在在庫数", 80}, {"SI_PRC", "台帳仕入単価", 90},
                     {"DSP_STOCK_GAK", "在庫金額", 90}, {"YOTEI_ARARI", "予定粗利益額", 90}},
                    Cols);
    dbgSoko = grid(QStringLiteral("dbgSoko"),
                   {{"GOODS_GR", "組", 36}, {"GOODS_CD", "コード", 110}, {"GOODS_INI", "頭", 30},
                    {"GOODS_NM", "商品名", 220}, {"GOODS_TYPE", "規格", 130}, {"JUN_SI_SU", "当月入庫数", 84},
                    {"JUN_UR_SU", "当月出庫数", 84}, {"FK_NYU_SU", "振替入庫数", 84}, {"FK_SYU_SU", "振替出庫数", 84},
                    {"STOCK_SU", "現在在庫数", 84}},
                   Cols2);
    dbgSoko->hide();

    cbxProcYM->OnSelect = [this](TObject*) { RefreshList(); };
    cbxProcYM->OnExit = [this](TObject*) {
        // Leaving the month box reads the list again, of a month chosen by
        // keys or of the same month with what others posted meanwhile.
        if (FInRefresh || cbxProcYM->ItemIndex() < 0)
            return;
        RefreshList();
    };
    // The grid is looked up at each click, so paging follows a switch between the company and
    // warehouse lists.
    btnF2->OnClick = [this](TObject*) { SendKey(VisibleGrid(), VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(VisibleGrid(), VK_NEXT, {}); };
    btnF6->OnClick = [this](TObject*) { NextTab(); };
    btnF8->OnClick = [this](TObject*) { cbxProcYM->SetFocus(); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnF11->OnClick = [this](TObject*) { StepMonth(-1); };
    btnF12->OnClick = [this](TObject*) { StepMonth(1); };
    btnTb2->OnClick = [this](TObject*) { OpenConditions(); };
    btnTb5->OnClick = [this](TObject*) { ExportText(); };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };
    // Must stay last: handlers run from here may use any control built above.
    DoCreate();
}

TFMQBCFSTOCK::~TFMQBCFSTOCK()
{
    // Called here because virtual calls still reach this class's handlers; in the base destructor
    // they no longer would.
    DoDestroy();
}

void TFMQBCFSTOCK::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive while the constructor is still building, when these pointers are null.
    if (!tabStock || !dbgSoko || !pnlBaseGuide)
        return;
    // The conditions span the window; the tabs and their grids take the
    // room between them and the keys.
    pnlCond->SetBounds(0, pnlCond->y(), width(), pnlCond->height());
    const int top = tabStock->y();
    // With a width of 1016 the tabs get 1008 and the grids 998, the same as in the constructor.
    // The lower limits of 300 and 120 keep the sizes positive in a very small window.
    tabStock->SetBounds(4, top, std::max(300, width() - 8), std::max(120, pnlBaseGuide->y() - 4 - top));
    for (TssDBGrid* g : {dbgStock, dbgSoko})
        g->SetBounds(4, 32, tabStock->width() - 10, tabStock->height() - 38);
}

void TFMQBCFSTOCK::FormCreate(TObject* Sender)
{
    TFMWGPR_011::FormCreate(Sender);
    DMQBDMSTOCK = new TDMQBDMSTOCK(this);
    LK_Qry = DMQBDMSTOCK->qryStock;
}

void TFMQBCFSTOCK::FormDestroy(TObject* Sender)
{
    // The grids let go of the queries before the data module goes.
    dbgStock->SetDataSource(nullptr);
    dbgSoko->SetDataSource(nullptr);
    dsStock->SetDataSet(nullptr);
    dsSoko->SetDataSet(nullptr);
    delete DMQBDMSTOCK;
    // RefreshList tests this pointer, so a read requested after this point ends at once.
    DMQBDMSTOCK = nullptr;
    TFMWGPR_011::FormDestroy(Sender);
}

// Safe to repeat: it only sets the same links again. PrintOut calls it after every report run,
// because the report works with the same data module and query.
void TFMQBCFSTOCK::AttachGrids()
{
    dsStock->SetDataSet(DMQBDMSTOCK->qryStock);
    dsSoko->SetDataSet(DMQBDMSTOCK->qrySoko);
    dbgStock->SetDataSource(dsStock);
    dbgSoko->SetDataSource(dsSoko);
}

// Reads nothing itself; FFirst leaves the first read to FormActivate, after FormShow has set the
// month and the LK_KANRI mode.
void TFMQBCFSTOCK::Execute()
{
    AttachGrids();
    FFirst = true;
    Show();
}

// The value 2 in LK_KANRI means the warehouse list; any other value means the company list.
// RefreshList uses the same test to show and hide the grids, and the two must agree.
TssDBGrid* TFMQBCFSTOCK::VisibleGrid() const
{
    return LK_KANRI == 2 ? dbgSoko : dbgStock;
}

void TFMQBCFSTOCK::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(6, 5501);
    SetFunctionButton(8, 683);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    ShowPeriodStepKeys(this);
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(2, 911);
    // Without the output right, the export, preview and print buttons get 0 and are hidden.
    // ExportText and PrintOut test the right again, so another way of calling them is covered too.
    const bool out = CanOutputMenu(MenuString());
    SetControlButton(5, out ? 912 : 0);
    SetControlButton(6, out ? 872 : 0);
    SetControlButton(7, out ? 896 : 0);
    for (TssButton* b : {btnTb5, btnTb6, btnTb7})
        b->setVisible(out);
    EndControlButtonUpdate();
    DspGuideMessage(1052);

    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    LK_KANRI = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) : 0;
    const bool last = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_STOCK_PRC")) == 2;
    // Index 8 is SI_PRC, counted in the order in which the constructor adds the columns. A column
    // inserted before it shifts this number.
    dbgStock->Columns()->Items(8)->Title()->SetCaption(last ? QStringLiteral("最終仕入単価")
                                                             : QStringLiteral("台帳仕入単価"));
    // Has to come before the month list, whose first item stands for this processing index.
    if (DMQB_MASTER)
        FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
    QStringList items;
    int current = -1;
    if (DM_MOSINFO) {
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, DM_MOSINFO->Tougetu(), &months);
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
        // Turns a processing index into a list position: with a start of 60, index 63 becomes item
        // 3. RefreshList and PrintOut add the start back.
        current = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd) - FViewStartIdx;
    }
    cbxProcYM->SetItems(items);
    // A work date outside the list selects the last month. With an empty list this gives -1, no
    // selection, and RefreshList then leaves LK_PROC_YM as it was.
    cbxProcYM->SetItemIndex(current >= 0 && current < items.size() ? current : items.size() - 1);

    // FormClose saves the layouts under these same names, so they must be set before the form
    // closes.
    SectionName = QStringLiteral("TFMQBCFSTOCK/dbgStock");
    SectionName2 = QStringLiteral("TFMQBCFSTOCK/dbgSoko");
    LoadDBGridLayout(SectionName, dbgStock, Cols);
    LoadDBGridLayout(SectionName2, dbgSoko, Cols2);
}

void TFMQBCFSTOCK::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!FFirst)
        return;
    // Cleared before the read, so that another activation during it does not start a second one.
    FFirst = false;
    RefreshList();
}

void TFMQBCFSTOCK::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveDBGridLayout(SectionName, dbgStock, Cols);
    SaveDBGridLayout(SectionName2, dbgSoko, Cols2);
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBCFSTOCK::FocusGrid()
{
    TssDBGrid* g = VisibleGrid();
    if (g->isVisible())
        g->SetFocus();
}

// Central read of the list. A call made while one is running is dropped, not queued.
void TFMQBCFSTOCK::RefreshList()
{
    if (FInRefresh || !DMQBDMSTOCK)
        return;
    FInRefresh = true;
    const int tab = tabStock->TabIndex();
    // The first and search tabs give an empty kana string; an index outside 0 to 13 does the same
    // instead of reading past the table.
    LK_AKASATA = tab >= 0 && tab < 14 ? QString::fromUtf16(kCfStockKana[tab]) : QString();
    // The first tab drops the range conditions and sets LK_HANI back to 1, but keeps the order,
    // the LK_KANRI mode and the warehouse.
    if (tab == kCfStockTabAll) {
        LK_CODE_MIN.clear();
        LK_CODE_MAX.clear();
        LK_GR_MIN = LK_GR_MAX = -1;
        LK_HANI = 1;
        LK_NEED_ZERO = 0;
    }
    const int idx = cbxProcYM->ItemIndex() + FViewStartIdx;
    if (DM_MOSINFO && cbxProcYM->ItemIndex() >= 0) {
        LK_PROC_YM = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
        const int ed = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
        QString text;
        // A date that cannot be converted leaves the text empty; the list is still read, and the
        // panel shows only the suffix.
        try {
            text = FormatEraDate(YmdToDate(ed));
        } catch (...) {
        }
        pnlProcYMD->SetCaption(text + QStringLiteral("現在"));
    }
    // Counted before the query runs, so a failed read counts as well.
    ++RefreshCount;
    try {
        DMQBDMSTOCK->Execute(LK_ORDER, LK_CODE_MIN, LK_CODE_MAX, LK_GR_MIN, LK_GR_MAX, LK_HANI, LK_AKASATA, LK_PROC_YM,
                             LK_NEED_ZERO, LK_KANRI, LK_SOKO_CD, -2, false, LK_Qry);
    } catch (...) {
        // Without this reset a failed query would block every later refresh.
        FInRefresh = false;
        throw;
    }
    if (LK_KANRI == 2) {
        dbgStock->hide();
        dbgSoko->show();
        QString nm;
        int kind = 0;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_SOKOMSTR(LK_SOKO_CD, nm, kind);
        edtSokoCD->setEnabled(true);
        // Pads to six digits: 42 is shown as 000042.
        edtSokoCD->SetText(QString::asprintf("%.6d", LK_SOKO_CD));
        pnlSokoNM->SetCaption(nm);
    } else {
        dbgSoko->hide();
        dbgStock->show();
        edtSokoCD->Clear();
        pnlSokoNM->SetCaption(QString());
        edtSokoCD->setEnabled(false);
    }
    // Focus moves while the flag is still set, so an OnExit of the month box caused by it does not
    // read the list again.
    FocusGrid();
    FInRefresh = false;
}

void TFMQBCFSTOCK::StepMonth(int Dir)
{
    const int i = cbxProcYM->ItemIndex() + Dir;
    // At either end of the list the month stays as it is and only the focus moves; there is no
    // wrap.
    if (i < 0 || i >= cbxProcYM->ItemCount()) {
        FocusGrid();
        return;
    }
    cbxProcYM->SetItemIndex(i);
    RefreshList();
}

void TFMQBCFSTOCK::NextTab()
{
    FInRefresh = true;
    // Wraps from the last tab to the first: with 14 tabs, (13 + 1) % 14 is 0, where RefreshList
    // also clears the range conditions.
    tabStock->SetTabIndex((tabStock->TabIndex() + 1) % tabStock->TabCount());
    FInRefresh = false;
    RefreshList();
}

void TFMQBCFSTOCK::OpenConditions()
{
    // The dialog changes copies; the fields take them over only on result 13, so cancelling leaves
    // the conditions on show untouched.
    QString order = LK_ORDER;
    int hani = LK_HANI, kanri = LK_KANRI, soko = LK_SOKO_CD;
    Word r;
    if (CfStockCondFunc()) {
        r = CfStockCondFunc()(this, order, hani, kanri, soko);
    } else {
        std::unique_ptr<TFMQBAPSTOCK> d(new TFMQBAPSTOCK(this));
        r = d->execute(order, hani, kanri, soko);
    }
    if (r != 13) {
        FocusGrid();
        return;
    }
    LK_ORDER = order;
    LK_HANI = hani;
    LK_KANRI = kanri;
    LK_SOKO_CD = soko;
    FInRefresh = true;
    // The search tab has no kana filter and keeps the chosen LK_HANI. On the first tab,
    // RefreshList would set it back to 1.
    tabStock->SetTabIndex(kCfStockTabSearch);
    FInRefresh = false;
    RefreshList();
}

void TFMQBCFSTOCK::ExportText()
{
    if (!CanOutputMenu(MenuString()) || !LK_Qry)
        return;
    ExportDBGridText(VisibleGrid(), LK_Qry, MenuString(), true);
    // Puts the cursor back on the first row after the export.
    if (LK_Qry->Active())
        LK_Qry->First();
}

void TFMQBCFSTOCK::PrintOut(bool Preview)
{
    // CheckPrintStart comes last, so it is asked only when output is allowed and a query exists; a
    // result other than 0 ends the run.
    if (!CanOutputMenu(MenuString()) || !LK_Qry || CheckPrintStart(Preview) != 0)
        return;
    // Stays 0 when no month is selected or the month data is absent.
    int ed = 0;
    if (DM_MOSINFO && cbxProcYM->ItemIndex() >= 0)
        ed = DM_MOSINFO->AsInteger(cbxProcYM->ItemIndex() + FViewStartIdx, QStringLiteral("ED_YMD"));
    if (Preview)
        BeginPreview();
    try {
        if (CfStockReportFunc()) {
            CfStockReportFunc()(this, ed, LK_KANRI == 2);
        } else {
            std::unique_ptr<TFMQBPRSTOCK> r(TFMQBPR_001::Create<TFMQBPRSTOCK>(this));
            r->Execute(DMQBDMSTOCK, ed, LK_ORDER, LK_HANI, LK_KANRI == 2, LK_Qry);
        }
    } catch (...) {
        // BeginPreview and EndPreview must pair on the failure path too, and the grids are
        // attached again before the error goes on to the caller.
        if (Preview)
            EndPreview();
        AttachGrids();
        throw;
    }
    if (Preview)
        EndPreview();
    AttachGrids();
}

void TFMQBCFSTOCK::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Keys the month box uses for its own navigation stop here; otherwise the base form would also
    // handle them as screen keys.
    if (cbxProcYM->hasFocus() && ComboNavigationKey(cbxProcYM, Key, Shift))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFSTOCK::mnuitmRefreshClick(TObject*)
{
    // Leaving the month box for the panel reads the list by itself.
    const int reads = RefreshCount;
    pnlCond->SetFocus();
    // An unchanged count means that no read took place, for example because the month box did not
    // have the focus. This way one refresh gives one read in both cases.
    if (RefreshCount == reads)
        RefreshList();
}
