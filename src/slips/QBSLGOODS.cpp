/*
 * Lists goods for a slip or another caller and returns the chosen ones, either a single code or a
 * list of GOODS_SEQ numbers. Execute and Execute2 store the caller's wishes and open the window;
 * FormShow picks the start tab and sort order, and LoadRows builds the statement, fills Rows and
 * has ShowRows draw them. Changing the tab, the sort order or the search condition leads back to
 * LoadRows, so Rows and the current grid stay in step: Rows[i] is grid row i + 1. AP_Tab decides
 * which of the two grids and statements is in use. A choice goes through ChooseRow, and CloseWith
 * sets the result the caller receives.
 */
#include "slips/QBSLGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/QBDBErrors.h"
#include "core/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBRNSLIP.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <algorithm>

// A single set of hooks shared by the whole program. Each hook is tested before use, and the
// button of an empty one is not offered.
TQBSLGOODSHooks& QBSLGOODSHooks()
{
    static TQBSLGOODSHooks hooks;
    return hooks;
}

using namespace QBSLList;

namespace {

QString GoodsThousands(double Value)
{
    // The English locale gives commas whatever the system's settings are: 1234567 becomes
    // 1,234,567.
    return QLocale(QLocale::English).toString(Value, 'f', 0);
}

// "###,###,##0" .. "##,##0.0000": the quantity cut to Digits decimals.
QString GoodsQuantity(double Value, int Digits)
{
    // Numbers of decimals outside 0 to 4 are pulled into that range.
    Digits = std::clamp(Digits, 0, 4);
    // The value is cut before formatting because toString would round: with two decimals 1234.567
    // has to show 1,234.56, not 1,234.57.
    const double v = RoundDown(-(Digits + 1), Value);
    return QLocale(QLocale::English).toString(v, 'f', Digits);
}

} // namespace

// The position in this list is the field number used by the titles, widths, FOrderGoods and the
// cells in ShowRows. The names also serve as the permitted sort names, so a change here affects
// all of these.
const QStringList& TFMQBSLGOODS::GoodsColumnFields()
{
    static const QStringList fields{QStringLiteral("GOODS_GR"),   QStringLiteral("GOODS_CD"),
                                    QStringLiteral("GOODS_INI"),  QStringLiteral("GOODS_NM"),
                                    QStringLiteral("GOODS_TYPE"), QStringLiteral("GOODS_UNIT"),
                                    QStringLiteral("UR_NUKI_PRC1"), QStringLiteral("SI_NUKI_PRC"),
                                    QStringLiteral("STOCK_SU"),   QStringLiteral("CSTM_NM")};
    return fields;
}

// The same contract as GoodsColumnFields for the history grid, with nine fields instead of ten;
// the first six are the same in both.
const QStringList& TFMQBSLGOODS::HistoryColumnFields()
{
    static const QStringList fields{QStringLiteral("GOODS_GR"),    QStringLiteral("GOODS_CD"),
                                    QStringLiteral("GOODS_INI"),   QStringLiteral("GOODS_NM"),
                                    QStringLiteral("GOODS_TYPE"),  QStringLiteral("GOODS_UNIT"),
                                    QStringLiteral("TRD_TTL_CNT"), QStringLiteral("TRD_TTL_GAK"),
                                    QStringLiteral("TRD_YMD")};
    return fields;
}

TFMQBSLGOODS::TFMQBSLGOODS(TComponent* AOwner) : TFMWGPR_091(AOwner)
{
    SetName(QStringLiteral("FMQBSLGOODS"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLGOODS"));
    SetCaption(QStringLiteral("商品一覧"));
    SetClientSize(1008, 640);

    TabGoods = new TssTabControl(this, this);
    TabGoods->SetName(QStringLiteral("TabGoods"));
    TabGoods->SetTabWidth(45);
    // Setting the tab index from code may raise this event too; FChangingTab keeps that from
    // loading the rows a second time.
    TabGoods->OnChange = [this](TObject*) {
        if (!FChangingTab)
            ChangeTab(TabOfStrip(TabGoods->TabIndex()));
    };

    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetColAlignment(0, TAlignment::taCenter);
    // The numbers never scroll: one column as wide as the box.
    sgrGyo->SetScrollBars(TScrollStyle::ssNone);
    sgrGyo->SetColWidths(0, 30);
    sgrGyo->OnDblClick = [this](TObject*) {
        const int n = sgrGyo->Row();
        if (n >= 1 && n <= PageRows())
            ChooseRow(CurrentGrid()->TopRow() - 1 + n - 1);
        else
            ShowRowNumber();
    };
    sgrGyo->OnClick = [this](TObject*) { ShowRowNumber(); };

    // Builds one of the two grids with its events. Fields and Cols are read with the same index,
    // so Cols needs at least one entry for each field.
    auto makeGrid = [this](const QString& Name, const QStringList& Fields,
                           const std::vector<std::pair<const char16_t*, int>>& Cols) {
        auto* g = new TssStringGrid(this, this);
        g->SetName(Name);
        g->SetColCount(Fields.size());
        g->SetFixedCols(0);
        g->SetFixedRows(1);
        g->SetOptions(g->Options() << goRowSelect << goColSizing << goColMoving);
        QStringList titles;
        // The grid's member is not assigned yet, so OrderOf cannot compare pointers and the list
        // is picked by name.
        QList<int>& order = OrderOf(nullptr, Name == QLatin1String("dbgRireki"));
        for (int c = 0; c < Fields.size(); ++c) {
            titles << QString::fromUtf16(Cols[std::size_t(c)].first);
            // At the start field c stands in column c; moving columns changes this list later.
            order << c;
            g->SetColWidths(c, Cols[std::size_t(c)].second);
            g->SetFixedColAlignment(c, TAlignment::taCenter);
        }
        // The titles are kept in field order, which lets ShowTitles write them again under any
        // column order.
        g->setProperty("QBColumnTitles", titles);
        // A moved column keeps its cells; the order follows it, so rows
        // written later land under the same titles, and the move is not
        // taken for a click on a title.
        g->OnColumnMoved = [this, g](TObject*, int From, int To) {
            MoveGridColumnOrder(From, To, OrderOf(g));
            FColumnDragged = true;
            ShowTitles(g);
        };
        // The call is queued because the grid still reports the old row during this event;
        // ShowRowNumber has to read the new one.
        g->OnSelectCell = [this, g](TObject*, int, int ARow, bool& CanSelect) {
            CanSelect = true;
            if (!FMoving && ARow >= 1 && ARow != g->Row())
                QMetaObject::invokeMethod(this, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
        };
        g->OnClick = [this, g](TObject*) {
            if (FMoving)
                return; // a move of the program's own, not the user's click
            SetHighlight(true);
            // With multiple selection one click marks or unmarks the goods. With a single choice a
            // click just moves the row number and a double click chooses.
            if (MultiMode && g->Row() >= 1)
                ChooseRow(g->Row() - 1);
            else
                ShowRowNumber();
        };
        g->OnMouseUp = [this, g](TObject*, TMouseButton, TShiftState, int X, int Y) {
            int c = -1, r = -1;
            g->MouseToCell(X, Y, c, r);
            const bool dragged = FColumnDragged;
            // Cleared on each release, whether or not it was a title, so that one drag suppresses
            // only its own click.
            FColumnDragged = false;
            // OrderOf maps field to column, so indexOf turns the clicked column back into its
            // field. A column not found gives -1, which SortByColumn ignores.
            if (r == 0 && c >= 0 && !dragged)
                SortByColumn(int(OrderOf(g).indexOf(c)));
        };
        g->OnDblClick = [this, g](TObject*) {
            if (!MultiMode && g->Row() >= 1)
                ChooseRow(g->Row() - 1);
        };
        // The wheel moves the current goods the way Up and Down do.
        g->OnMouseWheel = [g](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
            // A delta of 0 has no direction and is left unhandled.
            if (WheelDelta == 0)
                return;
            QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(g, &press);
            Handled = true;
        };
        return g;
    };
    dbgShohin = makeGrid(QStringLiteral("dbgShohin"), GoodsColumnFields(),
                         {{u"組", 30}, {u"ｺｰﾄﾞ", 147}, {u"頭", 23}, {u"商品名", 269}, {u"規格", 100}, {u"単位", 54},
                          {u"売上単価", 76}, {u"仕入単価", 76}, {u"在庫数量", 76}, {u"仕入先名", 84}});
    ShowTitles(dbgShohin);
    dbgRireki = makeGrid(QStringLiteral("dbgRireki"), HistoryColumnFields(),
                         {{u"組", 30}, {u"ｺｰﾄﾞ", 147}, {u"頭", 23}, {u"商品名", 299}, {u"規格", 105}, {u"単位", 54},
                          {u"販売回数", 77}, {u"販売金額", 105}, {u"最終取引日", 95}});
    ShowTitles(dbgRireki);
    dbgRireki->hide();

    lblPartner = new TLabel(this, this);
    lblPartner->SetName(QStringLiteral("lblPartner"));
    lblPartnerCode = new TLabel(this, this);
    lblPartnerCode->SetName(QStringLiteral("lblPartnerCode"));
    lblPartnerName = new TLabel(this, this);
    lblPartnerName->SetName(QStringLiteral("lblPartnerName"));

    btnAllSelect = new TssButton(this, this);
    btnAllSelect->SetName(QStringLiteral("btnAllSelect"));
    btnAllSelect->SetCaption(QStringLiteral("全選択"));
    btnAllSelect->OnClick = [this](TObject*) { SelectAllRows(); };
    btnAllClear = new TssButton(this, this);
    btnAllClear->SetName(QStringLiteral("btnAllClear"));
    btnAllClear->SetCaption(QStringLiteral("全解除"));
    btnAllClear->OnClick = [this](TObject*) { ClearSelection(); };

    btnF2->OnClick = [this](TObject*) {
        SendKey(CurrentGrid(), VK_PRIOR, {});
        SetHighlight(true);
        ShowRowNumber();
    };
    btnF3->OnClick = [this](TObject*) {
        SendKey(CurrentGrid(), VK_NEXT, {});
        SetHighlight(true);
        ShowRowNumber();
    };
    btnF4->OnClick = [this](TObject*) {
        // With multiple selection F4 ends with the goods marked so far. Otherwise a typed number
        // or code is evaluated first, and an empty field closes with 115, which leaves the
        // caller's code unchanged.
        if (MultiMode)
            CloseWith(13);
        else if (!edtNo->Text().trimmed().isEmpty())
            EnterCode();
        else
            CloseWith(115);
    };
    btnF6->OnClick = [this](TObject*) {
        // Steps to the next tab and wraps from the last one to the first.
        const int next = StripIndexOf(AP_Tab) + 1;
        ChangeTab(TabOfStrip(next >= TabGoods->TabCount() ? 0 : next));
    };
    btnF7->OnClick = [this](TObject*) {
        if (!MultiMode)
            CloseWith(115);
        else
            ReviewChosen();
    };
    btnF8->OnClick = [this](TObject*) { OpenConditionSearch(); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
    btnTb1->OnClick = [this](TObject*) {
        if (!QBSLGOODSHooks().RegisterGoods)
            return;
        QString code;
        QBSLGOODSHooks().RegisterGoods(this, code);
        // ChangeTab clears FCode, so the new code is set after it and the rows are loaded once
        // more to put the cursor on that goods.
        ChangeTab(kTabAll);
        FCode = code;
        LoadRows();
    };
    btnTb3->OnClick = [this](TObject*) { DeleteHistoryRow(); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(CurrentGrid(), MenuString(), true, true); };
    btnTb7->OnClick = [this](TObject*) {
        if (QBSLGOODSHooks().PrintList)
            QBSLGOODSHooks().PrintList(this);
    };
    Sel.OnLimit = [](int ErrorNo) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, ErrorNo);
    };
    Sel.OnAskAgain = [] {
        // Only an explicit Yes confirms; any other answer counts as no.
        return ConfirmMessage(QStringLiteral("すでに選択済みですが、再度選択しますか？"), {dbkYes, dbkNo}, dbkYes)
               == dmrYes;
    };
    FormResize(this);
    DoCreate();
}

TFMQBSLGOODS::~TFMQBSLGOODS()
{
    DoDestroy();
}

// ---- entry points ------------------------------------------------------------

void TFMQBSLGOODS::Prepare(bool IsRC, const QString& ToriKbn, int ToriCode, const QString& InitDisp,
                           const QString& DispPrice)
{
    FIsRC = IsRC;
    FTorikbn = ToriKbn;
    FToriCode = ToriCode;
    FInitDsp = InitDisp;
    FDspPrc = DispPrice;
    RetKey = 0;
    FMenuID = GetProgramVariant() != 0 ? QStringLiteral("C7") : QStringLiteral("H3_1");
    FIsCanUpdate = CanUpdateMenu(FMenuID);
}

// Single choice: LK_Code gives the goods the cursor starts on and is replaced only when the result
// is 13.
Word TFMQBSLGOODS::Execute(bool LK_IsRC, const QString& LK_ToriKbn, int LK_ToriCode, const QString& LK_InitDisp,
                           const QString& LK_DispPrice, QString& LK_Code)
{
    MultiMode = false;
    FCode = LK_Code;
    FDouble = false;
    Prepare(LK_IsRC, LK_ToriKbn, LK_ToriCode, LK_InitDisp, LK_DispPrice);
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

// Multiple choice: the caller's list holds GOODS_SEQ numbers as text and becomes the starting
// selection. It is rewritten only on 13, so a cancelled window leaves it as it was; a null list
// starts empty and gets nothing back.
Word TFMQBSLGOODS::Execute2(bool LK_IsRC, const QString& LK_ToriKbn, int LK_ToriCode, const QString& LK_InitDisp,
                            const QString& LK_DispPrice, TStringList* LK_SeqNoList, bool LK_IsDouble)
{
    MultiMode = true;
    Sel.List.clear();
    for (int i = 0; LK_SeqNoList && i < LK_SeqNoList->Count(); ++i)
        Sel.List << LK_SeqNoList->Strings(i);
    FCode.clear();
    FDouble = LK_IsDouble;
    Sel.Double = LK_IsDouble;
    Prepare(LK_IsRC, LK_ToriKbn, LK_ToriCode, LK_InitDisp, LK_DispPrice);
    ShowModal();
    if (RetKey == 13 && LK_SeqNoList) {
        LK_SeqNoList->Clear();
        for (const QString& c : Sel.List)
            LK_SeqNoList->Add(c);
    }
    return RetKey;
}

// A number counts as a condition when it is not 0, a text when it is not empty. AP_TAB is not
// looked at here.
static bool GoodsHasCondition(const TQBSLGOODS_AP_Rec& c)
{
    return !c.AP_Name.isEmpty() || !c.AP_Kasira.isEmpty() || c.AP_GRCd != 0 || !c.AP_Code.isEmpty()
           || !c.AP_ECode.isEmpty() || c.AP_SireCd != 0 || !c.AP_Type.isEmpty();
}

void TFMQBSLGOODS::SetLK_APRecord(const TQBSLGOODS_AP_Rec& Value)
{
    FCond = Value;
    const bool cond = GoodsHasCondition(Value);
    // AP_TAB counts from 1 and AP_Tab from 0, so 3 becomes tab 2. Outside 1 to 15 the condition
    // decides: with one the search tab opens, without one the tab for everything. FIsAP tells
    // FormShow that a tab was requested.
    FIsAP = (Value.AP_TAB >= 1 && Value.AP_TAB <= 15) || cond;
    if (Value.AP_TAB >= 1 && Value.AP_TAB <= 15)
        AP_Tab = Value.AP_TAB - 1;
    else
        AP_Tab = cond ? kTabSearch : kTabAll;
}

// The counterpart of SetLK_APRecord: the condition goes along only when the search tab is current,
// and the tab is counted from 1 again.
TQBSLGOODS_AP_Rec TFMQBSLGOODS::LK_APRecord() const
{
    TQBSLGOODS_AP_Rec r;
    if (AP_Tab == kTabSearch)
        r = FCond;
    r.AP_TAB = AP_Tab + 1;
    return r;
}

// ---- tabs ------------------------------------------------------------------------

int TFMQBSLGOODS::StripIndexOf(int Tab) const
{
    // Limits by the tabs actually on the strip, so the strip must have been filled before this is
    // called.
    return std::clamp(Tab, 0, TabGoods->TabCount() - 1);
}

int TFMQBSLGOODS::TabOfStrip(int Index) const
{
    // The upper limit depends on whether the history tab exists, so a number from outside cannot
    // select a tab that is not there.
    return std::clamp(Index, 0, FHasHistoryTab ? kTabHistory : kTabSearch);
}

void TFMQBSLGOODS::SetTabStrip()
{
    // Clearing and adding tabs can move the strip's own index; the flag keeps these changes from
    // being taken for a choice by the user.
    FChangingTab = true;
    TabGoods->ClearTabs();
    for (const QString& t : KanaTabCaptions())
        TabGoods->AddTab(t);
    if (FHasHistoryTab)
        TabGoods->AddTab(QStringLiteral("履歴"));
    TabGoods->SetTabIndex(StripIndexOf(AP_Tab));
    FChangingTab = false;
}

TssStringGrid* TFMQBSLGOODS::CurrentGrid() const
{
    return IsHistoryTab() ? dbgRireki : dbgShohin;
}

// The one way to switch tabs. The strip is set under the flag, FCode is emptied so that the cursor
// starts on the first row, and the rows are read anew.
void TFMQBSLGOODS::ChangeTab(int Index)
{
    AP_Tab = TabOfStrip(Index);
    FChangingTab = true;
    TabGoods->SetTabIndex(StripIndexOf(AP_Tab));
    FChangingTab = false;
    FCode.clear();
    LoadRows();
}

// ---- the statements ------------------------------------------------------------------

QString TFMQBSLGOODS::BuildGoodsQuery(QVariantList& Params) const
{
    Params.clear();
    // Appends a value and returns its placeholder, :P0 for the first and :P1 for the next.
    // LoadRows binds by the same index, so values must enter Params through this function alone.
    auto bind = [&Params](const QVariant& Value) {
        Params << Value;
        return QStringLiteral(":P%1").arg(Params.size() - 1);
    };
    QString sql = QStringLiteral(
        "SELECT G.JI_STOCK_SU AS STOCK_SU, G.GOODS_CD, G.GOODS_INI, G.GOODS_GR, G.GOODS_NM, G.GOODS_TYPE,"
        " G.GOODS_UNIT, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1, G.SI_NUKI_PRC, G.IS_UTIZEI, G.KND_UR_KAZEI, G.GOODS_SEQ,"
        " G.UR_PRICE_KETA, G.SI_KOMI_PRC, G.KND_SI_KAZEI, G.SI_PRICE_KETA, G.UR_SURYO_KETA, G.SI_SURYO_KETA,"
        " G.IS_STOCK_SU, G.CSTM_CD"
        " FROM QB_GODSMSTR G INNER JOIN QB_GODSLINK L ON (L.GOODS_SEQ = G.GOODS_SEQ) AND (L.LINK_CD = %1)"
        " WHERE (G.GOODS_SEQ > 0)")
                      .arg(bind(GetMenuLinkCode(MenuString())));
    sql += KanaTabCondition(AP_Tab, QStringLiteral("G.GOODS_INI"), bind);
    // The conditions are joined with AND and apply on the search tab only. Name and type differ
    // from the initial in the second argument of LikeValue; the two codes form an inclusive range
    // in which either end may be left open.
    if (AP_Tab == kTabSearch) {
        const TQBSLGOODS_AP_Rec& c = FCond;
        if (!c.AP_Name.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_NM LIKE %1 ESCAPE '\\'").arg(bind(LikeValue(c.AP_Name, true)));
        if (!c.AP_Kasira.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_INI LIKE %1 ESCAPE '\\'").arg(bind(LikeValue(c.AP_Kasira, false)));
        if (c.AP_GRCd != 0)
            sql += QStringLiteral(" AND G.GOODS_GR = %1").arg(bind(c.AP_GRCd));
        if (!c.AP_Code.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_CD >= %1").arg(bind(c.AP_Code));
        if (!c.AP_ECode.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_CD <= %1").arg(bind(c.AP_ECode));
        if (c.AP_SireCd != 0)
            sql += QStringLiteral(" AND G.CSTM_CD = %1").arg(bind(c.AP_SireCd));
        if (!c.AP_Type.isEmpty())
            sql += QStringLiteral(" AND G.GOODS_TYPE LIKE %1 ESCAPE '\\'").arg(bind(LikeValue(c.AP_Type, true)));
    }
    // The sort column is always one of the grid's fields.
    const QString field = GoodsColumnFields().contains(SortName) ? SortName : QStringLiteral("GOODS_CD");
    const QString d = SortFlg ? QString() : QStringLiteral(" DESC");
    QString order;
    // GOODS_CD is added as a second key so that equal values keep a steady order, and the
    // direction applies to both keys. STOCK_SU and CSTM_NM are not columns of G under these names;
    // they sort by JI_STOCK_SU and by the supplier's code, not by its name.
    if (field == QLatin1String("GOODS_CD"))
        order = QStringLiteral("G.GOODS_CD%1, G.GOODS_SEQ%1").arg(d);
    else if (field == QLatin1String("STOCK_SU"))
        order = QStringLiteral("G.JI_STOCK_SU%1, G.GOODS_CD%1").arg(d);
    else if (field == QLatin1String("CSTM_NM"))
        order = QStringLiteral("G.CSTM_CD%1, G.GOODS_CD%1").arg(d);
    else
        order = QStringLiteral("G.%1%2, G.GOODS_CD%2").arg(field, d);
    return sql + QStringLiteral(" ORDER BY ") + order;
}

QString TFMQBSLGOODS::BuildHistoryQuery(QVariantList& Params) const
{
    Params.clear();
    // The order has to match :P0, :P1 and :P2 in the text below. WK_ToriKbn must be up to date,
    // which LoadRows ensures before it calls this.
    Params << WK_ToriKbn << FToriCode << GetMenuLinkCode(MenuString());
    QString sql = QStringLiteral(
        "SELECT G.GOODS_CD, G.GOODS_INI, G.GOODS_GR, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT,"
        " G.GOODS_SEQ, G.UR_PRICE_KETA, G.KND_SI_KAZEI, G.UR_SURYO_KETA, G.CSTM_CD,"
        " G.SI_PRICE_KETA, C.TRD_TTL_GAK, C.TRD_TTL_CNT, C.TRD_YMD, C.IS_TOKUISAKI"
        " FROM QB_GODSMSTR G, QB_CSTMTRAD C, QB_GODSLINK L"
        " WHERE (G.GOODS_SEQ = C.GOODS_SEQ) AND (G.GOODS_SEQ = L.GOODS_SEQ)"
        " AND ((C.IS_TOKUISAKI = :P0) AND (C.CSTM_CD = :P1)) AND L.LINK_CD = :P2");
    const QString field = HistoryColumnFields().contains(SortName2) ? SortName2 : QStringLiteral("GOODS_CD");
    const QString d = SortFlg2 ? QString() : QStringLiteral(" DESC");
    QString order;
    if (field == QLatin1String("GOODS_CD"))
        order = QStringLiteral("G.GOODS_CD%1").arg(d);
    else if (field == QLatin1String("TRD_TTL_GAK") || field == QLatin1String("TRD_TTL_CNT")
             || field == QLatin1String("TRD_YMD"))
        order = QStringLiteral("C.%1%2, G.GOODS_CD%2").arg(field, d);
    else
        order = QStringLiteral("G.%1%2, G.GOODS_CD%2").arg(field, d);
    return sql + QStringLiteral(" ORDER BY ") + order;
}

// ---- activation -----------------------------------------------------------------------

void TFMQBSLGOODS::ReadSettings()
{
    // Reset first, so that a user without a row gets these values and not those of an earlier
    // load.
    KND_ITIRAN_ENTER.clear();
    KND_ITIRAN_SELECT = 0;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER, KND_ITIRAN_SELECT FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"));
    q.ParamByName(QStringLiteral("USER_ID"))->AsString = TLK_EXEINFO.UserID;
    q.Open();
    if (!q.Eof()) {
        KND_ITIRAN_ENTER = q.FieldByName(QStringLiteral("KND_ITIRAN_ENTER"))->AsString;
        KND_ITIRAN_SELECT = q.FieldByName(QStringLiteral("KND_ITIRAN_SELECT"))->AsInteger;
    }
    q.Close();
    // Sel needs the user's kind and the same-goods setting before the next Toggle, so both are
    // passed on with each load.
    Sel.SelectKind = KND_ITIRAN_SELECT;
    if (DM_MOSINFO) {
        WK_SinkokuKbn = DM_MOSINFO->AsInteger(62, QStringLiteral("KND_CMTXRPT"));
        WK_KeiriKbn = DM_MOSINFO->AsInteger(62, QStringLiteral("KND_CMTXACC"));
    }
    if (DM_CTRLINFO) {
        WK_SelDouble = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SAME_GOODS"));
        WK_ZeiTenkaFlg = DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_SHIFT"));
    }
    Sel.AskSame = WK_SelDouble == 1;
}

void TFMQBSLGOODS::ReadPartner()
{
    // Starting values for no partner or one not found: rate 10000, which is 100 percent, and not
    // in use.
    WK_ToriTenka = 0;
    WK_KakeRitu = 10000;
    WK_UsePrcRit = false;
    PartnerName.clear();
    if (FToriCode == 0 || FTorikbn.isEmpty())
        return;
    const bool toku = FTorikbn == QLatin1String("T");
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // Only customers ("T") have a price rate, so the supplier statement does not ask for it and
    // the starting values stay.
    q.SQL->SetText(toku ? QStringLiteral("SELECT CSTM_NM, CSTM_CD, KND_CMTX_SHIFT, PRC_RIT, BRANCH_NM, IS_USE_PRC_RIT"
                                         " FROM QB_TOKUMSTR WHERE CSTM_CD = :CD")
                        : QStringLiteral("SELECT CSTM_NM, KND_CMTX_SHIFT, CSTM_CD, BRANCH_NM FROM QB_SIREMSTR"
                                         " WHERE CSTM_CD = :CD"));
    q.ParamByName(QStringLiteral("CD"))->AsInteger = FToriCode;
    q.Open();
    if (!q.Eof()) {
        const QString name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        PartnerName = branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
        WK_ToriTenka = q.FieldByName(QStringLiteral("KND_CMTX_SHIFT"))->AsInteger;
        if (toku) {
            WK_KakeRitu = q.FieldByName(QStringLiteral("PRC_RIT"))->AsInteger;
            WK_UsePrcRit = q.FieldByName(QStringLiteral("IS_USE_PRC_RIT"))->AsInteger == 1;
        }
    }
    q.Close();
}

// Reads the names in one statement, so that ShowRows need not query the database for each row. A
// branch is appended to the name after a slash.
void TFMQBSLGOODS::LoadSupplierNames()
{
    SireNmList.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, CSTM_NM, BRANCH_NM FROM QB_SIREMSTR WHERE CSTM_CD < 999999"
                                  " ORDER BY CSTM_CD"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        SireNmList[q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger] =
            branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
    }
    q.Close();
}

QString TFMQBSLGOODS::GetSupplierName(int Code)
{
    // These two codes stand for no name to show and cause no query.
    if (Code == 0 || Code == 999999)
        return QString();
    const auto it = SireNmList.find(Code);
    if (it != SireNmList.end())
        return it->second;
    // A supplier stored after the names were read.
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT CSTM_NM, BRANCH_NM FROM QB_SIREMSTR WHERE CSTM_CD = :CD"));
    q.ParamByName(QStringLiteral("CD"))->AsInteger = Code;
    q.Open();
    QString name;
    if (!q.Eof()) {
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        if (!branch.isEmpty())
            name += QStringLiteral("／") + branch;
    }
    q.Close();
    // An unknown code is stored with an empty name as well, so it is looked up just once until the
    // names are loaded again.
    SireNmList[Code] = name;
    return name;
}

// Reads settings, partner and rows, then redraws and places the cursor. The order matters: the
// prices in ShowRows use the values of ReadSettings and ReadPartner, and the history statement
// uses WK_ToriKbn.
void TFMQBSLGOODS::LoadRows()
{
    WK_ToriKbn = FTorikbn == QLatin1String("T") ? 1 : 0;
    ReadSettings();
    ReadPartner();
    lblPartnerName->SetCaption(PartnerName);

    const bool history = IsHistoryTab();
    // Just one of the two grids is visible; the other keeps its old content until its own tab is
    // loaded.
    dbgShohin->setVisible(!history);
    dbgRireki->setVisible(history);

    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    QVariantList params;
    q.SQL->SetText(history ? BuildHistoryQuery(params) : BuildGoodsQuery(params));
    for (int i = 0; i < params.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i))->Value = params.at(i);
    if (!history)
        LoadSupplierNames();
    q.Open();
    Rows.clear();
    auto str = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsString(); };
    auto num = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsInteger(); };
    auto big = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsLargeInt(); };
    for (; !q.Eof(); q.Next()) {
        TGoodsRow r;
        r.GOODS_SEQ = num("GOODS_SEQ");
        r.GOODS_CD = str("GOODS_CD");
        r.GOODS_INI = str("GOODS_INI");
        // Null is remembered separately because ShowRows leaves such a cell empty, while other
        // values are padded to a fixed width.
        r.IniNull = q.FieldByName(QStringLiteral("GOODS_INI"))->IsNull;
        r.GOODS_GR = num("GOODS_GR");
        r.GOODS_NM = str("GOODS_NM");
        r.GOODS_TYPE = str("GOODS_TYPE");
        r.GOODS_UNIT = str("GOODS_UNIT");
        r.UnitNull = q.FieldByName(QStringLiteral("GOODS_UNIT"))->IsNull;
        r.UR_PRICE_KETA = num("UR_PRICE_KETA");
        r.SI_PRICE_KETA = num("SI_PRICE_KETA");
        r.UR_SURYO_KETA = num("UR_SURYO_KETA");
        r.KND_SI_KAZEI = num("KND_SI_KAZEI");
        r.CSTM_CD = num("CSTM_CD");
        if (history) {
            r.TradeNull = q.FieldByName(QStringLiteral("TRD_TTL_CNT"))->IsNull;
            r.TRD_TTL_CNT = num("TRD_TTL_CNT");
            r.TRD_TTL_GAK = q.FieldByName(QStringLiteral("TRD_TTL_GAK"))->AsFloat;
            r.TRD_YMD = num("TRD_YMD");
        } else {
            // Prices and stock are whole numbers in units of 1/10000 and are divided when shown.
            r.UR_NUKI_PRC1 = big("UR_NUKI_PRC1");
            r.UR_KOMI_PRC1 = big("UR_KOMI_PRC1");
            r.SI_NUKI_PRC = big("SI_NUKI_PRC");
            r.SI_KOMI_PRC = big("SI_KOMI_PRC");
            r.STOCK_SU = big("STOCK_SU");
            r.IS_UTIZEI = num("IS_UTIZEI");
            r.KND_UR_KAZEI = num("KND_UR_KAZEI");
            r.SI_SURYO_KETA = num("SI_SURYO_KETA");
            r.IS_STOCK_SU = num("IS_STOCK_SU");
        }
        Rows.push_back(r);
    }
    q.Close();

    if (Rows.empty() && history && firstflg) {
        // No trade history yet: the remembered tab, else "全".
        AP_Tab = FIsAP && AP_Tab != kTabHistory ? AP_Tab : kTabAll;
        if (AP_Tab == kTabHistory)
            AP_Tab = kTabAll;
        // The strip has to follow the new tab without raising a second load; the load is started
        // explicitly below.
        FChangingTab = true;
        TabGoods->SetTabIndex(StripIndexOf(AP_Tab));
        FChangingTab = false;
        // firstflg is still true here, so the second pass treats itself as the first display. It
        // does not come back to this branch, because the tab is no longer the history.
        LoadRows();
        return;
    }

    ShowRows();
    TssStringGrid* g = CurrentGrid();
    const bool any = !Rows.empty();
    g->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    btnAllSelect->SetEnabled(any);
    btnAllClear->SetEnabled(any);
    int current = 0;
    if (any && !FCode.isEmpty()) {
        // The search runs to the end, so with equal codes the last row wins. Without a match the
        // cursor goes to the first row.
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].GOODS_CD == FCode)
                current = int(i);
    }
    if (any)
        MoveCurrent(current + 1);
    // Has to follow SetEnabled above, as the button depends on the state of the history grid.
    UpdateHistoryButton();
    // On the first display with setting "2" the field stays empty and no row is highlighted, so
    // Enter opens the condition search straight away. Later loads show the row number again.
    if (KND_ITIRAN_ENTER == QLatin1String("2") && firstflg) {
        edtNo->SetText(QString());
        SetHighlight(false);
        if (isVisible())
            edtNo->setFocus();
    } else {
        SetHighlight(true);
        ShowRowNumber();
    }
    firstflg = false;
}

void TFMQBSLGOODS::UpdateHistoryButton()
{
    SetButton(btnTb3, QStringLiteral("履歴削除"), IsHistoryTab() && dbgRireki->isEnabled() && !Rows.empty() && FIsCanUpdate);
}

// ---- cell texts --------------------------------------------------------------------------

QString TFMQBSLGOODS::PriceText(qint64 Nuki, qint64 Komi, int Kazei, bool UseUtizei, int Utizei, int Keta,
                                bool Rate) const
{
    qint64 p = 0;
    if (Kazei != 1)
        p = Nuki;
    else if (UseUtizei && Utizei == 1)
        p = Komi;
    else if (FDspPrc == QLatin1String("KOMI"))
        p = Komi;
    else if (FDspPrc == QLatin1String("NUKI"))
        p = Nuki;
    else if (!FTorikbn.isEmpty())
        p = WK_ToriTenka == 2 || (WK_ToriTenka == 0 && WK_ZeiTenkaFlg == 2) ? Komi : Nuki;
    else
        p = WK_SinkokuKbn == 1 && WK_KeiriKbn == 1 ? Nuki : Komi;
    double value = double(p) / 10000.0;
    // The rate is in 1/10000 too: a price of 1234500 is 123.45, and a rate of 8000 makes it 98.76.
    if (Rate && FTorikbn == QLatin1String("T") && FToriCode != 0 && WK_UsePrcRit)
        value = value * double(WK_KakeRitu) / 10000.0;
    return DMQB_MASTER ? DMQB_MASTER->SyousuDisp(Keta, value) : QString::number(value);
}

QString TFMQBSLGOODS::SalesPriceText(const TGoodsRow& R) const
{
    return PriceText(R.UR_NUKI_PRC1, R.UR_KOMI_PRC1, R.KND_UR_KAZEI, true, R.IS_UTIZEI, R.UR_PRICE_KETA, true);
}

QString TFMQBSLGOODS::PurchasePriceText(const TGoodsRow& R) const
{
    // Purchase prices ignore IS_UTIZEI and the customer's rate, hence false in both places.
    return PriceText(R.SI_NUKI_PRC, R.SI_KOMI_PRC, R.KND_SI_KAZEI, false, 0, R.SI_PRICE_KETA, false);
}

QString TFMQBSLGOODS::StockText(const TGoodsRow& R)
{
    if (R.IS_STOCK_SU == 0)
        return QStringLiteral(" ");
    // The greater of the two settings is used so that neither side loses decimals: a stock of
    // 125000 with 1 and 2 decimals shows 12.50.
    return GoodsQuantity(double(R.STOCK_SU) / 10000.0, std::max(R.UR_SURYO_KETA, R.SI_SURYO_KETA));
}

QList<int>& TFMQBSLGOODS::OrderOf(const TssStringGrid* Grid, bool History)
{
    // With a grid given, the pointer decides and History is ignored; History counts only for a
    // null grid.
    return (Grid ? Grid == dbgRireki : History) ? FOrderHistory : FOrderGoods;
}

void TFMQBSLGOODS::ShowTitles(TssStringGrid* Grid)
{
    const QStringList titles = Grid->property("QBColumnTitles").toStringList();
    const QList<int>& o = OrderOf(Grid);
    for (int c = 0; c < titles.size() && c < o.size(); ++c) {
        // o[c] is the column where field c stands now, so title and alignment follow a moved
        // column. Fields 0, 2 and 5 are centred, 6 to 8 right-aligned and the rest left-aligned.
        Grid->SetCells(o[c], 0, titles.at(c));
        Grid->SetColAlignment(o[c], c == 0 || c == 2 || c == 5 ? TAlignment::taCenter
                                    : c >= 6 && c <= 8         ? TAlignment::taRightJustify
                                                               : TAlignment::taLeftJustify);
    }
}

void TFMQBSLGOODS::ShowRows()
{
    TssStringGrid* g = CurrentGrid();
    const QList<int>& o = OrderOf(g);
    const bool history = IsHistoryTab();
    const int n = int(Rows.size());
    // One title row plus at least one data row: 0 goods give 2 rows, 25 give 26. The first data
    // row is cleared next, so an empty result shows no old text.
    g->SetRowCount(std::max(n, 1) + 1);
    for (int c = 0; c < g->ColCount(); ++c)
        g->SetCells(c, 1, QString());
    TFont white = g->Font();
    white.Color = clWhite;
    for (int i = 0; i < n; ++i) {
        const TGoodsRow& r = Rows[std::size_t(i)];
        const int row = i + 1;
        // Groups 0 and 999 are left blank; group 5 shows as 005.
        g->SetCells(o[0], row, r.GOODS_GR == 0 || r.GOODS_GR == 999 ? QString()
                                                                  : QStringLiteral("%1").arg(r.GOODS_GR, 3, 10, QLatin1Char('0')));
        g->SetCells(o[1], row, r.GOODS_CD);
        g->SetCells(o[2], row, r.IniNull ? QString() : r.GOODS_INI.leftJustified(2, QLatin1Char(' ')));
        g->SetCells(o[3], row, r.GOODS_NM);
        g->SetCells(o[4], row, r.GOODS_TYPE);
        g->SetCells(o[5], row, r.UnitNull ? QString() : PadText(r.GOODS_UNIT, 6, true));
        if (history) {
            g->SetCells(o[6], row, r.TradeNull ? QString() : GoodsThousands(r.TRD_TTL_CNT));
            g->SetCells(o[7], row, r.TradeNull ? QString() : GoodsThousands(r.TRD_TTL_GAK));
            g->SetCells(o[8], row, r.TRD_YMD == 0 ? QString()
                                               : FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), YmdToDate(r.TRD_YMD)));
        } else {
            g->SetCells(o[6], row, SalesPriceText(r));
            g->SetCells(o[7], row, PurchasePriceText(r));
            g->SetCells(o[8], row, StockText(r));
            g->SetCells(o[9], row, GetSupplierName(r.CSTM_CD));
        }
        // Marks are looked up by GOODS_SEQ and not by row, so they survive sorting and a change of
        // tab. Colour and font are set for unmarked rows too, which removes an earlier mark.
        const bool marked = MultiMode && Sel.Contains(QString::number(r.GOODS_SEQ));
        g->SetRowColor(row, marked ? clBlue : clWindow);
        g->SetRowFont(row, marked ? white : g->Font());
    }
    g->update();
    QBSLList::ShowPageNumbers(sgrGyo, g);
}

QString TFMQBSLGOODS::CurrentGoodsCode() const
{
    const int i = CurrentGrid()->Row() - 1;
    // Gives an empty text when the grid's row has no goods behind it, as in an empty list.
    return i >= 0 && i < int(Rows.size()) ? Rows[std::size_t(i)].GOODS_CD : QString();
}

int TFMQBSLGOODS::PageRows() const
{
    return QBSLList::PageRows(CurrentGrid(), int(Rows.size()));
}

void TFMQBSLGOODS::MoveCurrent(int Row)
{
    // FMoving is handed over so that the grid's events can tell this move from one made by the
    // user.
    QBSLList::MoveCurrent(CurrentGrid(), Row, int(Rows.size()), FMoving);
}

void TFMQBSLGOODS::ShowRowNumber()
{
    if (Rows.empty()) {
        edtNo->SetText(QString());
        return;
    }
    const TssStringGrid* g = CurrentGrid();
    // The number counts from the first visible row: row 23 with TopRow 21 shows 3. EnterCode does
    // the reverse.
    edtNo->SetText(QString::number(g->Row() - g->TopRow() + 1));
    edtNo->SelectAll();
    if (isVisible())
        edtNo->setFocus();
}

// ---- choosing ---------------------------------------------------------------------------

void TFMQBSLGOODS::EnterCode()
{
    if (!CurrentGrid()->isEnabled())
        return;
    QString text = edtNo->Text().trimmed();
    if (text.isEmpty()) {
        // An empty Enter follows the user's setting: "2" opens the search. Otherwise the window
        // closes, with 13 for multiple selection so that the marks are kept, else with 115.
        if (KND_ITIRAN_ENTER == QLatin1String("2"))
            OpenConditionSearch();
        else
            CloseWith(MultiMode ? 13 : 115);
        return;
    }
    // One or two digits within the rows shown are a row; anything else is
    // a goods code ("12" with ten rows shown is the goods "12").
    const bool digits = IsDigitOnly(text);
    const int n = digits && text.size() <= 2 ? text.toInt() : 0;
    if (n >= 1 && n <= sgrGyo->RowCount() - 1 && n <= PageRows()) {
        ChooseRow(CurrentGrid()->TopRow() - 1 + n - 1);
        return;
    }
    if (digits && DMQB_MASTER) {
        QString all;
        // A numeric entry may be completed to a full goods code before the search; the field shows
        // the result, so the user sees what was looked for.
        text = DMQB_MASTER->ChangeAutoGoodsCD(text, all);
        edtNo->SetText(text);
    }
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i].GOODS_CD == text) {
            ChooseRow(int(i));
            return;
        }
    }
    // No goods matched: the entry is replaced by the current row's number and the window stays
    // open.
    ShowRowNumber();
}

// The common end of clicks, numbers and codes. A single choice returns the goods code and closes;
// multiple selection toggles the goods' GOODS_SEQ and stays open.
void TFMQBSLGOODS::ChooseRow(int Index)
{
    if (Index < 0 || Index >= int(Rows.size()))
        return;
    MoveCurrent(Index + 1);
    const TGoodsRow& r = Rows[std::size_t(Index)];
    if (!MultiMode) {
        FCode = r.GOODS_CD;
        CloseWith(13);
        return;
    }
    Sel.Toggle(QString::number(r.GOODS_SEQ), 577);
    ShowRows();
    edtNo->SetText(QString());
}

void TFMQBSLGOODS::SelectAllRows()
{
    QStringList codes;
    for (const TGoodsRow& r : Rows)
        codes << QString::number(r.GOODS_SEQ);
    // Repainting is held back while the selection changes, and ShowRows then draws all marks
    // together.
    CurrentGrid()->setUpdatesEnabled(false);
    Sel.SelectAll(codes, IsHistoryTab() ? 576 : 575, 577);
    CurrentGrid()->setUpdatesEnabled(true);
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLGOODS::ClearSelection()
{
    Sel.List.clear();
    edtNo->SetText(QString());
    ShowRows();
}

// RetKey is set before Close, because Execute and Execute2 read it as soon as the modal display
// ends.
void TFMQBSLGOODS::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBSLGOODS::SortByColumn(int Col)
{
    const bool history = IsHistoryTab();
    // value returns an empty text for a number outside the list, so such a click changes nothing.
    const QString field = (history ? HistoryColumnFields() : GoodsColumnFields()).value(Col);
    if (field.isEmpty())
        return;
    QString& name = history ? SortName2 : SortName;
    bool& flg = history ? SortFlg2 : SortFlg;
    // A second click on the same title reverses the direction; a new title starts ascending. Each
    // grid keeps its own pair of values.
    if (field == name) {
        flg = !flg;
    } else {
        name = field;
        flg = true;
    }
    // Remembering the current goods lets LoadRows put the cursor back on it in the new order.
    FCode = CurrentGoodsCode();
    LoadRows();
}

void TFMQBSLGOODS::OpenConditionSearch()
{
    if (!QBSLGOODSHooks().ConditionSearch)
        return;
    // The dialog works on a copy, so cancelling it leaves the current condition in force.
    TQBSLGOODS_AP_Rec c = FCond;
    if (QBSLGOODSHooks().ConditionSearch(this, c) != 13)
        return;
    FCond = c;
    SortFlg = true;
    // The first condition filled in, in the order name, initial, group, also becomes the ascending
    // sort column; otherwise the goods code does.
    if (!c.AP_Name.isEmpty())
        SortName = QStringLiteral("GOODS_NM");
    else if (!c.AP_Kasira.isEmpty())
        SortName = QStringLiteral("GOODS_INI");
    else if (c.AP_GRCd != 0)
        SortName = QStringLiteral("GOODS_GR");
    else
        SortName = QStringLiteral("GOODS_CD");
    // Called last, since it loads the rows and needs the new condition and sort order.
    ChangeTab(kTabSearch);
}

void TFMQBSLGOODS::ReviewChosen()
{
    if (!QBSLGOODSHooks().ReviewChosen)
        return;
    // The hook edits a copy that is taken over whatever it returns. The result 115 from there
    // closes this window with 13, that is, with the selection accepted.
    QStringList list = Sel.List;
    const Word result = QBSLGOODSHooks().ReviewChosen(this, list);
    Sel.List = list;
    ShowRows();
    if (result == 115)
        CloseWith(13);
}

// ---- history rows -------------------------------------------------------------------------

void TFMQBSLGOODS::DeleteHistoryRow()
{
    const int index = dbgRireki->Row() - 1;
    if (!IsHistoryTab() || !FIsCanUpdate || index < 0 || index >= int(Rows.size()))
        return;
    // No is the default answer, so a hasty Enter deletes nothing.
    if (ConfirmMessage(QStringLiteral("削除します。よろしいですか？"), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    const int seq = Rows[std::size_t(index)].GOODS_SEQ;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_CSTMTRAD WHERE IS_TOKUISAKI = :PRM_ISTOKU AND CSTM_CD = :PRM_CD"
                                     " AND GOODS_SEQ = :PRM_SEQ"),
                      {WK_ToriKbn, FToriCode, seq});
        // The operation log belongs to the deletion: written in its transaction.
        if (const auto& log = TDMQBRNSLIP::SlipLogWriter())
            log(TLK_EXEINFO.UserID, MenuString(), 0, QString(), 7);
        conn->Commit();
    } catch (const std::exception& E) {
        // The transaction is ended before the error is reported, so it does not stay open while
        // the message is on display.
        if (conn && conn->InTransaction())
            conn->Rollback();
        TellStoreError(this, E, TKeyViolations::UniqueOrForeign, 825, 826);
    }
    // The next row, or the one before when it was the last.
    const int next = index + 1 < int(Rows.size()) ? index + 1 : index - 1;
    FCode = next >= 0 ? Rows[std::size_t(next)].GOODS_CD : QString();
    LoadRows();
}

// ---- form events ------------------------------------------------------------------------

void TFMQBSLGOODS::SetButton(TssButton* Button, const QString& Caption, bool Offered)
{
    // A button not offered loses both its caption and its function.
    Button->SetCaption(Offered ? Caption : QString());
    Button->SetEnabled(Offered);
}

void TFMQBSLGOODS::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    SetCaption(QStringLiteral("商品一覧"));
    // The control settings are read anew, so a change made since the last display counts. Without
    // the module the history is treated as switched on.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    WK_ToriShoFlg = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_GOODS_RIREKI")) : 1;
    // The history belongs to a partner, so its tab needs a partner kind as well as the setting.
    FHasHistoryTab = WK_ToriShoFlg != 0 && !FTorikbn.isEmpty();
    const bool startOnHistory = !FTorikbn.isEmpty() && FInitDsp == QLatin1String("R") && FHasHistoryTab;
    if (startOnHistory)
        AP_Tab = kTabHistory;
    else if (FIsAP)
        AP_Tab = TabOfStrip(AP_Tab);
    else
        AP_Tab = kTabAll;
    if (AP_Tab == kTabHistory && !FHasHistoryTab)
        AP_Tab = kTabAll;
    // The tab has to be settled first, because the strip selects AP_Tab while it is being filled.
    SetTabStrip();

    const QString goodsSection = QStringLiteral("TFMQBSLGOODS/dbgShohin");
    const QString historySection = QStringLiteral("TFMQBSLGOODS/dbgRireki");
    const QString s1 = ReadSystemIni(goodsSection, QStringLiteral("SortName"));
    // A missing or unknown name in the ini file falls back to the goods code.
    SortName = GoodsColumnFields().contains(s1) ? s1 : QStringLiteral("GOODS_CD");
    // "1" means descending, so a missing entry gives ascending; FormClose writes the values the
    // same way.
    SortFlg = ReadSystemIni(goodsSection, QStringLiteral("SortFlg")) != QLatin1String("1");
    const QString s2 = ReadSystemIni(historySection, QStringLiteral("SortName"));
    SortName2 = HistoryColumnFields().contains(s2) ? s2 : QStringLiteral("GOODS_CD");
    SortFlg2 = ReadSystemIni(historySection, QStringLiteral("SortFlg")) != QLatin1String("1");
    // The column order and widths the user left.
    LoadGridLayout(goodsSection, dbgShohin, FOrderGoods, int(GoodsColumnFields().size()));
    LoadGridLayout(historySection, dbgRireki, FOrderHistory, int(HistoryColumnFields().size()));
    // The loaded layout may have a different column order, so titles and alignment are written
    // again.
    ShowTitles(dbgShohin);
    ShowTitles(dbgRireki);

    btnAllSelect->setVisible(MultiMode);
    btnAllClear->setVisible(MultiMode);

    // The partner bar.
    const bool toku = FTorikbn == QLatin1String("T");
    lblPartner->SetCaption(FTorikbn.isEmpty() ? QString() : toku ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    lblPartnerCode->SetCaption(FToriCode != 0 && !FTorikbn.isEmpty()
                                   ? QStringLiteral("%1").arg(FToriCode, 6, 10, QLatin1Char('0'))
                                   : QString());
    lblPartnerCode->setVisible(!FTorikbn.isEmpty());
    lblPartnerName->setVisible(!FTorikbn.isEmpty());
    dbgRireki->SetCells(6, 0, toku ? QStringLiteral("販売回数") : QStringLiteral("購入回数"));
    dbgRireki->SetCells(7, 0, toku ? QStringLiteral("販売金額") : QStringLiteral("購入金額"));

    const bool peer = TLK_EXEINFO.PcRole == 1;
    const bool ebook = IsEBookMenu(MenuString());
    const TQBSLGOODSHooks& h = QBSLGOODSHooks();
    SetButton(btnTb1, QStringLiteral("登録"), h.RegisterGoods && FIsRC && FIsCanUpdate && !peer && !ebook);
    // Switched off until LoadRows knows the tab and the rows; UpdateHistoryButton then decides.
    SetButton(btnTb3, QString(), false);
    SetButton(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), CanOutputMenu(FMenuID));
    SetButton(btnTb7, QStringLiteral("印刷"), h.PrintList && CanOutputMenu(FMenuID) && !ebook);
    SetButton(btnF2, QStringLiteral("前頁"), true);
    SetButton(btnF3, QStringLiteral("次頁"), true);
    SetButton(btnF4, QStringLiteral("選択終了"), true);
    SetButton(btnF6, QStringLiteral("タブ切替"), true);
    SetButton(btnF7, MultiMode ? QStringLiteral("選択取消") : QStringLiteral("選択中止"),
              !MultiMode || bool(h.ReviewChosen));
    SetButton(btnF8, QStringLiteral("条件検索"), bool(h.ConditionSearch));
    SetButton(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"), LK_IsDspF10);
    DspGuideMessage(MultiMode ? QStringLiteral("行番号で選択してください。(複数選択可)")
                              : QStringLiteral("行番号で選択してください。"));
    FormResize(this);
}

void TFMQBSLGOODS::FormActivate(TObject* Sender)
{
    TFMWGPR_091::FormActivate(Sender);
    LoadRows();
}

void TFMQBSLGOODS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    // Key 0 means the base class has used the key. Combinations with Shift, Ctrl or Alt are not
    // handled here.
    if (Key == 0 || !Shift.Empty())
        return;
    if (CloseByEscape(Key, MultiMode, [this](Word RetKey) { CloseWith(RetKey); }))
        return;
    // The first Down after a display without highlight only highlights.
    TssStringGrid* g = CurrentGrid();
    if (QBSLList::MoveByKey(Key, IsHantenFlg, [this, g](Word K) {
            // A list without rows has a disabled grid, which gets no cursor keys.
            if (g->isEnabled())
                SendKey(g, K, {});
        })) {
        SetHighlight(true);
        ShowRowNumber();
    }
}

void TFMQBSLGOODS::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_091::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        // Enter is marked as used before EnterCode runs, since that may close the window.
        Key = 0;
        EnterCode();
    }
}

void TFMQBSLGOODS::FormClose(TObject* Sender, TCloseAction& Action)
{
    const QString goodsSection = QStringLiteral("TFMQBSLGOODS/dbgShohin");
    const QString historySection = QStringLiteral("TFMQBSLGOODS/dbgRireki");
    // Sort order and layout are saved however the window is closed, a cancel included.
    WriteSystemIni(goodsSection, QStringLiteral("SortName"), SortName);
    WriteSystemIni(goodsSection, QStringLiteral("SortFlg"), SortFlg ? QStringLiteral("0") : QStringLiteral("1"));
    WriteSystemIni(historySection, QStringLiteral("SortName"), SortName2);
    WriteSystemIni(historySection, QStringLiteral("SortFlg"), SortFlg2 ? QStringLiteral("0") : QStringLiteral("1"));
    SaveGridLayout(goodsSection, dbgShohin, FOrderGoods);
    SaveGridLayout(historySection, dbgRireki, FOrderHistory);
    TFMWGPR_091::FormClose(Sender, Action);
}

void TFMQBSLGOODS::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    // A resize can arrive before the constructor has created the grids; the constructor calls this
    // method again at its end.
    if (!dbgShohin)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() : 0;
    TabGoods->SetBounds(8, top + 4, 15 * 45 + 8, 26);
    if (lblPartner) {
        lblPartner->SetBounds(15 * 45 + 24, top + 8, 48, 20);
        lblPartnerCode->SetBounds(15 * 45 + 72, top + 8, 56, 20);
        lblPartnerName->SetBounds(15 * 45 + 130, top + 8, width() - (15 * 45 + 138), 20);
    }
    const int gridTop = top + 32;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 60;
    // The selection buttons under the grid appear only with multiple selection, so more height is
    // kept free then.
    const int below = MultiMode ? int(btnAllSelect->height() * 1.7) : 21;
    const int h = std::max(60, bottom - gridTop - below - 4);
    sgrGyo->SetBounds(8, gridTop, 32, h);
    // Both grids get the same place, as only one of them is visible at a time.
    dbgShohin->SetBounds(42, gridTop, width() - 50, h);
    dbgRireki->SetBounds(42, gridTop, width() - 50, h);
    btnAllSelect->SetBounds(42, gridTop + h + 4, 80, btnAllSelect->height());
    btnAllClear->SetBounds(126, gridTop + h + 4, 80, btnAllClear->height());
}

void TFMQBSLGOODS::SetHighlight(bool On)
{
    IsHantenFlg = On;
    // Both grids are switched, so the highlight stays the same after a change of tab.
    for (TssStringGrid* g : std::initializer_list<TssStringGrid*>{dbgShohin, dbgRireki})
        QBSLList::ShowHighlight(g, On);
}
