/*
 * Shows a modal, sortable customer list and hands back one customer code (Execute) or a set of
 * marked codes (Execute2). Both entry points run the same window: FormShow restores tab, sort and
 * column layout, FormActivate loads the rows, and the RetKey set by CloseWith becomes the result.
 * LoadRows derives its statement from AP_Tab, FDkbn, FCond and the sort fields, refills Rows and
 * moves to FCode, so code that changes the view sets those fields first and reloads afterwards.
 * Grid row r shows Rows[r - 1], while FOrder maps logical columns to grid positions. Sel keeps the
 * marked codes independently of the loaded rows.
 */
#include "slips/QBSLTOKU.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/QBCorporateInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCFSELTOKU.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBAPTOKUHD.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>

// The table is built on the first call and shared by every list; callers get a reference, so other
// parts plug their screens in by assigning to its members. An unassigned member is empty and has
// to be tested before it is called.
TQBSLTOKUHooks& QBSLTOKUHooks()
{
    static TQBSLTOKUHooks hooks;
    return hooks;
}

using namespace QBSLList;

namespace {

// The English locale is fixed so that the digit grouping does not follow the machine's settings:
// 1234567 becomes "1,234,567", with no decimals.
QString TokuAmount(double Value)
{
    return QLocale(QLocale::English).toString(Value, 'f', 0);
}

} // namespace

// The index in this list is the logical column number used by FOrder, SortByColumn, the width
// table in the constructor, ShowTitles, AlignColumns and ShowRows. Adding or reordering a field
// means changing all of these together. The names also serve as sort keys and are stored as
// SortName between sessions.
const QStringList& TFMQBSLTOKU::ColumnFields()
{
    static const QStringList fields{QStringLiteral("CSTM_CD"),       QStringLiteral("INITIAL_WORD"),
                                    QStringLiteral("CSTM_NM"),       QStringLiteral("TANTO_NM"),
                                    QStringLiteral("CSTM_CAT_NM"),   QStringLiteral("BIL_DAY1"),
                                    QStringLiteral("SIGHT1"),        QStringLiteral("TODAY_ZAN"),
                                    QStringLiteral("TODAY_DRF_ZAN"), QStringLiteral("BIL_LAST_PRT_GAK")};
    return fields;
}

TFMQBSLTOKU::TFMQBSLTOKU(TComponent* AOwner) : TFMWGPR_091(AOwner)
{
    SetName(QStringLiteral("FMQBSLTOKU"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLTOKU"));
    SetCaption(QStringLiteral("得意先一覧"));
    SetClientSize(1008, 640);

    TabToku = new TssTabControl(this, this);
    TabToku->SetName(QStringLiteral("TabToku"));
    for (const QString& t : KanaTabCaptions())
        TabToku->AddTab(t);
    TabToku->SetTabWidth(45);
    // ChangeTab sets the strip's index itself; FChangingTab keeps that from coming back here and
    // loading the rows a second time.
    TabToku->OnChange = [this](TObject*) {
        if (!FChangingTab)
            ChangeTab(TabToku->TabIndex());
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
    // The row number box holds visible line numbers, not list positions. With TopRow 21, a double
    // click on 3 gives index 21 - 1 + 3 - 1 = 22, which is grid row 23. Lines beyond the rows
    // shown only refresh the number field.
    sgrGyo->OnDblClick = [this](TObject*) {
        const int n = sgrGyo->Row();
        if (n >= 1 && n <= PageRows())
            ChooseRow(dbgToku->TopRow() - 1 + n - 1);
        else
            ShowRowNumber();
    };
    sgrGyo->OnClick = [this](TObject*) { ShowRowNumber(); };

    dbgToku = new TssStringGrid(this, this);
    dbgToku->SetName(QStringLiteral("dbgToku"));
    dbgToku->SetColCount(ColumnFields().size());
    dbgToku->SetFixedCols(0);
    dbgToku->SetFixedRows(1);
    dbgToku->SetOptions(dbgToku->Options() << goRowSelect << goColSizing << goColMoving);
    // Pixel widths in the order of ColumnFields; they are the starting values that LoadGridLayout
    // may replace in FormShow.
    const int widths[] = {58, 26, 286, 90, 60, 28, 60, 110, 110, 110};
    for (int c = 0; c < ColumnFields().size(); ++c) {
        // FOrder[c] is the grid position of logical column c. It starts as the identity and
        // changes when the user drags a column or a stored layout is loaded.
        FOrder << c;
        dbgToku->SetColWidths(c, widths[c]);
        dbgToku->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    ShowTitles();
    // A moved column keeps its cells; the order follows it, so rows written
    // later land under the same titles, and the move is not taken for a
    // click on a title.
    dbgToku->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, FOrder);
        FColumnDragged = true;
        AlignColumns();
    };
    // The grid still reports the old row at this moment, so the number is refreshed through the
    // event queue, after the move has taken effect. Moves made by MoveCurrent are left out through
    // FMoving.
    dbgToku->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FMoving && ARow >= 1 && ARow != dbgToku->Row())
            QMetaObject::invokeMethod(this, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
    };
    // In multiple mode a single click already toggles the row; in single mode it just shows the
    // number and the double click chooses. Without the FMoving test, the row change inside
    // ChooseRow could arrive here as another click and toggle the customer again.
    dbgToku->OnClick = [this](TObject*) {
        if (FMoving)
            return;
        SetHighlight(true);
        if (MultiMode && dbgToku->Row() >= 1)
            ChooseRow(dbgToku->Row() - 1);
        else
            ShowRowNumber();
    };
    // A title click sorts, but the mouse release that ends a column drag must not, hence the flag
    // is read and cleared on each release. The grid position is turned back into a logical column:
    // if the name column (2) was dragged to the front, FOrder[2] is 0 and a click at position 0
    // sorts by CSTM_NM.
    dbgToku->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        dbgToku->MouseToCell(X, Y, c, r);
        const bool dragged = FColumnDragged;
        FColumnDragged = false;
        if (r == 0 && c >= 0 && !dragged)
            SortByColumn(int(FOrder.indexOf(c)));
    };
    dbgToku->OnDblClick = [this](TObject*) {
        if (!MultiMode && dbgToku->Row() >= 1)
            ChooseRow(dbgToku->Row() - 1);
    };
    // The wheel moves the current row like an arrow key, one row per event whatever the size of
    // the delta. Handled stops the grid from scrolling on its own as well.
    dbgToku->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0)
            return;
        QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(dbgToku, &press);
        Handled = true;
    };

    btnAllSelect = new TssButton(this, this);
    btnAllSelect->SetName(QStringLiteral("btnAllSelect"));
    btnAllSelect->SetCaption(QStringLiteral("全選択"));
    btnAllSelect->OnClick = [this](TObject*) { SelectAllRows(); };
    btnAllClear = new TssButton(this, this);
    btnAllClear->SetName(QStringLiteral("btnAllClear"));
    btnAllClear->SetCaption(QStringLiteral("全解除"));
    btnAllClear->OnClick = [this](TObject*) { ClearSelection(); };

    // The page key is sent to the grid itself, then the number is rebuilt, because both the
    // current row and the top row may have changed.
    btnF2->OnClick = [this](TObject*) {
        SendKey(dbgToku, VK_PRIOR, {});
        SetHighlight(true);
        ShowRowNumber();
    };
    btnF3->OnClick = [this](TObject*) {
        SendKey(dbgToku, VK_NEXT, {});
        SetHighlight(true);
        ShowRowNumber();
    };
    // In multiple mode this accepts the selection as it stands, even an empty one. In single mode
    // the number field normally holds the current line, so the button chooses that row; only an
    // emptied field ends the list without a choice.
    btnF4->OnClick = [this](TObject*) {
        if (MultiMode)
            CloseWith(13);
        else if (!edtNo->Text().trimmed().isEmpty())
            EnterCode();
        else
            CloseWith(115);
    };
    // Steps through the tabs and wraps from the search tab back to the first one.
    btnF6->OnClick = [this](TObject*) { ChangeTab(AP_Tab >= kTabSearch ? kTabAll : AP_Tab + 1); };
    btnF7->OnClick = [this](TObject*) {
        if (!MultiMode)
            CloseWith(115);
        else
            ReviewChosen();
    };
    btnF8->OnClick = [this](TObject*) { OpenConditionSearch(); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
    btnTb1->OnClick = [this](TObject*) { RegisterCustomer(); };
    btnTb2->OnClick = [this](TObject*) { EditShared(); };
    // FCode is cleared because the customer that was current may now be hidden; the list restarts
    // at its first row.
    btnTb4->OnClick = [this](TObject*) {
        if (QBSLTOKUHooks().HideCustomers && QBSLTOKUHooks().HideCustomers(this) == 13) {
            FCode = 0;
            LoadRows();
        }
    };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(dbgToku, MenuString(), true, true); };
    btnTb7->OnClick = [this](TObject*) {
        if (QBSLTOKUHooks().PrintList)
            QBSLTOKUHooks().PrintList(this);
    };
    btnTb8->OnClick = [this](TObject*) { RegisterCorporateNumbers(); };
    // The selection object enforces the limit and reports it through this callback, passing on the
    // error number given by the caller (597 or 598 here).
    Sel.OnLimit = [](int ErrorNo) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, ErrorNo);
    };
    Sel.OnAskAgain = [] {
        return ConfirmMessage(QStringLiteral("すでに選択済みですが、再度選択しますか？"), {dbkYes, dbkNo}, dbkYes)
               == dmrYes;
    };
    // Lays the controls out once all of them exist; earlier resizes could not place them.
    FormResize(this);
    DoCreate();
}

TFMQBSLTOKU::~TFMQBSLTOKU()
{
    DoDestroy();
}

// ---- entry points ------------------------------------------------------------

void TFMQBSLTOKU::Prepare(bool IsRC, const QString& DispKbn)
{
    // Registration is not offered while an invoice screen is open.
    FIsRC = IsRC && !(DMQB_MASTER && DMQB_MASTER->IsMenu_Seikyu());
    // Zero stays the result if the window is closed without going through CloseWith.
    RetKey = 0;
    FMenuID = GetProgramVariant() != 0 ? QStringLiteral("C4") : QStringLiteral("H1_1");
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    FDkbn = DispKbn;
}

// LK_Code is both the customer to position on and the result. It is written only when a row was
// chosen, so after any other key the caller still has its old code.
Word TFMQBSLTOKU::Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code)
{
    MultiMode = false;
    FCode = LK_Code;
    FDouble = false;
    Prepare(LK_IsRC, LK_DispKbn);
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

// The incoming codes are copied into Sel, and the caller's list is rewritten only on 13, so ending
// in another way leaves it untouched. A null list is accepted: the selection then starts empty and
// nothing is handed back. FCode is 0, so the list opens on its first row.
Word TFMQBSLTOKU::Execute2(bool LK_IsRC, const QString& LK_DispKbn, bool LK_IsDouble, TStringList* LK_CodeList)
{
    MultiMode = true;
    Sel.List.clear();
    for (int i = 0; LK_CodeList && i < LK_CodeList->Count(); ++i)
        Sel.List << LK_CodeList->Strings(i);
    FCode = 0;
    FDouble = LK_IsDouble;
    Sel.Double = LK_IsDouble;
    Prepare(LK_IsRC, LK_DispKbn);
    ShowModal();
    if (RetKey == 13 && LK_CodeList) {
        LK_CodeList->Clear();
        for (const QString& c : Sel.List)
            LK_CodeList->Add(c);
    }
    return RetKey;
}

// Zero and empty text mean "not set", so a record whose fields are all at these values counts as
// having no condition. The tab number is not looked at.
static bool TokuHasCondition(const TQBSLTOKU_AP_Rec& c)
{
    return !c.AP_Kasira.isEmpty() || c.AP_Code != 0 || c.AP_ECode != 0 || !c.AP_Name.isEmpty() || c.AP_TantoCD != 0
           || !c.AP_Kana.isEmpty() || c.AP_CatCd != 0 || !c.AP_Tel.isEmpty() || !c.AP_Fax.isEmpty()
           || !c.AP_Mail.isEmpty();
}

// AP_TAB counts from 1 and AP_Tab from 0: 3 becomes tab 2. Without a valid tab number, any search
// condition leads to the search tab, otherwise to the first tab. FIsAP records that something was
// handed in; without it FormShow would reset the tab.
void TFMQBSLTOKU::SetLK_APRecord(const TQBSLTOKU_AP_Rec& Value)
{
    FCond = Value;
    const bool cond = TokuHasCondition(Value);
    FIsAP = (Value.AP_TAB >= 1 && Value.AP_TAB <= 14) || cond;
    if (Value.AP_TAB >= 1 && Value.AP_TAB <= 14)
        AP_Tab = Value.AP_TAB - 1;
    else
        AP_Tab = cond ? kTabSearch : kTabAll;
}

// Conditions are returned only while the search tab is current. From another tab the caller gets
// the tab number with empty conditions, even though FCond still holds the last search.
TQBSLTOKU_AP_Rec TFMQBSLTOKU::LK_APRecord() const
{
    TQBSLTOKU_AP_Rec r;
    if (AP_Tab == kTabSearch)
        r = FCond;
    r.AP_TAB = AP_Tab + 1;
    return r;
}

// ---- the rows ------------------------------------------------------------------

QString TFMQBSLTOKU::BuildCustomerQuery(QVariantList& Params) const
{
    Params.clear();
    // Stores the value and returns its placeholder, numbered by its place in the list: the first
    // value is :P0. LoadRows assigns by these numbers, so values must enter the statement only
    // through this function.
    auto bind = [&Params](const QVariant& Value) {
        Params << Value;
        return QStringLiteral(":P%1").arg(Params.size() - 1);
    };
    // The outer joins keep customers that have no matching TANTO_CD or CSTM_CAT row. The inner
    // join limits the list to customers linked to the current menu's link code and marked for
    // display; code 999999 is left out.
    QString sql = QStringLiteral(
        "SELECT T.CSTM_CD, T.INITIAL_WORD, T.CSTM_NM, T.BRANCH_NM, T.TANTO_CD, T.CSTM_CAT, T.BIL_DAY1, T.SIGHT1,"
        " T.TODAY_ZAN, T.TODAY_DRF_ZAN, T.BIL_LAST_PRT_GAK, T.RCV_PAY_DAY1, T.BIL_CSTM_CD, TAN.TANTO_NM,"
        " C.CSTM_CAT_NM, T.IS_BIL_TARGET, T.POSTNO, T.ADDRESS1, T.ADDRESS2, T.ADDRESS3, T.CORPORATE_NO"
        " FROM QB_TOKUMSTR T LEFT OUTER JOIN QB_TANTMSTR TAN ON T.TANTO_CD = TAN.TANTO_CD"
        " LEFT OUTER JOIN QB_CATEMSTR C ON T.CSTM_CAT = C.CSTM_CAT"
        " INNER JOIN QB_TOKULINK L ON T.CSTM_CD = L.CSTM_CD AND L.LINK_CD = %1"
        " WHERE T.CSTM_CD <> 999999 AND L.IS_DSP = 1")
                      .arg(bind(GetMenuLinkCode(MenuString())));
    if (FDkbn == QLatin1String("OYA"))
        sql += QStringLiteral(" AND (T.CSTM_CD = T.BIL_CSTM_CD)");
    else if (FDkbn == QLatin1String("KAKE"))
        sql += QStringLiteral(" AND (T.IS_USE_KAKE = 1)");
    else if (FDkbn == QLatin1String("GEN"))
        sql += QStringLiteral(" AND (T.IS_USE_GENKIN = 1)");
    else if (FDkbn == QLatin1String("SEI"))
        sql += QStringLiteral(" AND (T.IS_BIL_TARGET = 1)");
    // The tab's condition receives the same bind function, so whatever values it adds continue the
    // one numbering.
    sql += KanaTabCondition(AP_Tab, QStringLiteral("T.INITIAL_WORD"), bind);
    if (AP_Tab == kTabSearch) {
        const TQBSLTOKU_AP_Rec& c = FCond;
        // Only the column name and the placeholder go into the statement; the search text is bound
        // as a value. The last argument is true for the name, kana and contact fields and false
        // for INITIAL_WORD.
        auto like = [&](const char* Column, const QString& Text, bool Contains) {
            sql += QStringLiteral(" AND %1 LIKE %2 ESCAPE '\\'")
                       .arg(QString::fromLatin1(Column), bind(LikeValue(Text, Contains)));
        };
        if (!c.AP_Name.isEmpty())
            like("T.CSTM_NM", c.AP_Name, true);
        if (!c.AP_Kasira.isEmpty())
            like("T.INITIAL_WORD", c.AP_Kasira, false);
        if (c.AP_TantoCD != 0)
            sql += QStringLiteral(" AND T.TANTO_CD = %1").arg(bind(c.AP_TantoCD));
        // The two codes are independent inclusive bounds: 100 and 200 list 100 to 200, and 100
        // alone lists everything from 100 upward.
        if (c.AP_Code != 0)
            sql += QStringLiteral(" AND T.CSTM_CD >= %1").arg(bind(c.AP_Code));
        if (c.AP_ECode != 0)
            sql += QStringLiteral(" AND T.CSTM_CD <= %1").arg(bind(c.AP_ECode));
        if (!c.AP_Kana.isEmpty())
            like("T.CSTM_KANA", c.AP_Kana, true);
        if (c.AP_CatCd != 0)
            sql += QStringLiteral(" AND T.CSTM_CAT = %1").arg(bind(c.AP_CatCd));
        if (!c.AP_Tel.isEmpty()) {
            // The first value is bound in its own statement so that the order of the two
            // placeholders is certain. The number is bound twice because each placeholder stands
            // for one entry of Params.
            const QString t1 = bind(LikeValue(c.AP_Tel, true));
            sql += QStringLiteral(" AND (T.PHONENO LIKE %1 ESCAPE '\\' OR T.PHONENO2 LIKE %2 ESCAPE '\\')")
                       .arg(t1, bind(LikeValue(c.AP_Tel, true)));
        }
        if (!c.AP_Fax.isEmpty())
            like("T.FAXNO", c.AP_Fax, true);
        if (!c.AP_Mail.isEmpty())
            like("T.EMAIL", c.AP_Mail, true);
    }
    // An unknown name falls back to the code, so the text joined into ORDER BY is one of the
    // listed fields. The joined names TANTO_NM and CSTM_CAT_NM are sorted by their codes, not by
    // the text shown.
    const QString field = ColumnFields().contains(SortName) ? SortName : QStringLiteral("CSTM_CD");
    QStringList keys;
    if (field == QLatin1String("CSTM_CD"))
        keys << QStringLiteral("T.CSTM_CD");
    else if (field == QLatin1String("SIGHT1"))
        keys << QStringLiteral("T.SIGHT1") << QStringLiteral("T.RCV_PAY_DAY1") << QStringLiteral("T.CSTM_CD");
    else if (field == QLatin1String("TANTO_NM"))
        keys << QStringLiteral("TAN.TANTO_CD") << QStringLiteral("T.CSTM_CD");
    else if (field == QLatin1String("CSTM_CAT_NM"))
        keys << QStringLiteral("C.CSTM_CAT") << QStringLiteral("T.CSTM_CD");
    else
        keys << QStringLiteral("T.") + field << QStringLiteral("T.CSTM_CD");
    // The direction applies to every key, including the customer code that ends each list and
    // gives equal values a fixed order. Descending by name therefore also lists customers of the
    // same name by descending code.
    for (QString& k : keys)
        k += SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return sql + QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// Reads the customers for the current tab, conditions and sort, then the user's list settings, and
// finally restores the current row. Every view change ends here, so FCode must already hold the
// customer to land on; 0 or a code not in the result means the first row.
void TFMQBSLTOKU::LoadRows()
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    QVariantList params;
    q.SQL->SetText(BuildCustomerQuery(params));
    for (int i = 0; i < params.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i))->Value = params.at(i);
    q.Open();
    Rows.clear();
    for (; !q.Eof(); q.Next()) {
        TTokuRow r;
        auto str = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsString(); };
        auto num = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsInteger(); };
        auto amt = [&q](const char* f) { return q.FieldByName(QString::fromLatin1(f))->AsFloat(); };
        r.CSTM_CD = num("CSTM_CD");
        r.INITIAL_WORD = str("INITIAL_WORD");
        // Kept apart from the text because a null INITIAL_WORD is shown blank, while other values
        // are padded.
        r.IniNull = q.FieldByName(QStringLiteral("INITIAL_WORD"))->IsNull;
        r.CSTM_NM = str("CSTM_NM");
        r.BRANCH_NM = str("BRANCH_NM");
        r.TANTO_NM = str("TANTO_NM");
        r.CSTM_CAT_NM = str("CSTM_CAT_NM");
        r.BIL_DAY1 = num("BIL_DAY1");
        r.SIGHT1 = num("SIGHT1");
        r.RCV_PAY_DAY1 = num("RCV_PAY_DAY1");
        r.IS_BIL_TARGET = num("IS_BIL_TARGET");
        r.TODAY_ZAN = amt("TODAY_ZAN");
        r.TODAY_DRF_ZAN = amt("TODAY_DRF_ZAN");
        r.BIL_LAST_PRT_GAK = amt("BIL_LAST_PRT_GAK");
        r.POSTNO = str("POSTNO");
        r.ADDRESS1 = str("ADDRESS1");
        r.ADDRESS2 = str("ADDRESS2");
        r.ADDRESS3 = str("ADDRESS3");
        r.CORPORATE_NO = str("CORPORATE_NO");
        Rows.push_back(r);
    }
    q.Close();

    // The company's own caption of the category column.
    if (DM_CTRLINFO) {
        const QString cat = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM"));
        if (!cat.isEmpty())
            dbgToku->SetCells(FOrder.value(int(ColumnFields().indexOf(QStringLiteral("CSTM_CAT_NM")))), 0, cat);
    }
    // Cleared first so that a user without a row in the settings table gets the defaults and not
    // the values of an earlier load.
    KND_ITIRAN_ENTER.clear();
    KND_ITIRAN_SELECT = 0;
    q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER, KND_ITIRAN_SELECT FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"));
    q.ParamByName(QStringLiteral("USER_ID"))->AsString = TLK_EXEINFO.UserID;
    q.Open();
    if (!q.Eof()) {
        KND_ITIRAN_ENTER = q.FieldByName(QStringLiteral("KND_ITIRAN_ENTER"))->AsString;
        KND_ITIRAN_SELECT = q.FieldByName(QStringLiteral("KND_ITIRAN_SELECT"))->AsInteger;
    }
    q.Close();
    Sel.SelectKind = KND_ITIRAN_SELECT;

    // The grid needs its new row count before MoveCurrent can go to a row further down.
    ShowRows();
    const bool any = !Rows.empty();
    dbgToku->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    btnAllSelect->SetEnabled(any);
    btnAllClear->SetEnabled(any);
    int current = 0;
    if (any && FCode != 0) {
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].CSTM_CD == FCode)
                current = int(i);
    }
    if (any)
        MoveCurrent(current + 1);
    // With this setting the first load leaves the number field empty, so that Enter at once opens
    // the condition search through EnterCode. Later loads fill in the row number, and Enter then
    // chooses that row.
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

void TFMQBSLTOKU::ShowTitles()
{
    static const char16_t* const titles[] = {u"ｺｰﾄﾞ", u"頭",   u"得意先名",   u"担当者名",     u"分類",
                                             u"締",   u"回収", u"売掛金残高", u"受取手形残高", u"前回請求高"};
    // Titles are written at the columns' present positions, so FOrder has to be final before this
    // runs. The standard category title set here is replaced by the company's caption in LoadRows.
    for (int c = 0; c < ColumnFields().size(); ++c)
        dbgToku->SetCells(FOrder[c], 0, QString::fromUtf16(titles[c]));
    AlignColumns();
}

// Alignment belongs to a grid position, not to the field, and must be set again after a column has
// moved. Codes and the short day columns are centred, the three amounts are right-aligned and the
// names stay left.
void TFMQBSLTOKU::AlignColumns()
{
    for (int c = 0; c < ColumnFields().size(); ++c)
        dbgToku->SetColAlignment(FOrder[c], c <= 1 || c == 5 || c == 6 ? TAlignment::taCenter
                                            : c >= 7                   ? TAlignment::taRightJustify
                                                                       : TAlignment::taLeftJustify);
}

void TFMQBSLTOKU::ShowRows()
{
    const int n = int(Rows.size());
    // One line is kept below the titles even when there is nothing to show: 0 rows give a row
    // count of 2. Row 1 is blanked first, as an empty result would otherwise leave the previous
    // customer standing there.
    dbgToku->SetRowCount(std::max(n, 1) + 1);
    for (int c = 0; c < dbgToku->ColCount(); ++c)
        dbgToku->SetCells(c, 1, QString());
    TFont white = dbgToku->Font();
    white.Color = clWhite;
    for (int i = 0; i < n; ++i) {
        const TTokuRow& r = Rows[std::size_t(i)];
        const int row = i + 1;
        const bool bil = r.IS_BIL_TARGET == 1;
        // Codes are padded to six digits, 42 as "000042"; code 0 is shown blank.
        dbgToku->SetCells(FOrder[0], row, r.CSTM_CD == 0 ? QString() : QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')));
        dbgToku->SetCells(FOrder[1], row, r.IniNull ? QString() : r.INITIAL_WORD.leftJustified(2, QLatin1Char(' ')));
        dbgToku->SetCells(FOrder[2], row, r.BRANCH_NM.isEmpty() ? r.CSTM_NM : r.CSTM_NM + QStringLiteral("／") + r.BRANCH_NM);
        dbgToku->SetCells(FOrder[3], row, r.TANTO_NM);
        dbgToku->SetCells(FOrder[4], row, r.CSTM_CAT_NM);
        dbgToku->SetCells(FOrder[5], row, DayText(r.BIL_DAY1));
        dbgToku->SetCells(FOrder[6], row, TermText(r.SIGHT1, r.RCV_PAY_DAY1));
        // Amounts are shown just for customers with IS_BIL_TARGET 1; for others the cell is blank,
        // not zero.
        dbgToku->SetCells(FOrder[7], row, bil ? TokuAmount(r.TODAY_ZAN) : QString());
        dbgToku->SetCells(FOrder[8], row, bil ? TokuAmount(r.TODAY_DRF_ZAN) : QString());
        dbgToku->SetCells(FOrder[9], row, bil ? TokuAmount(r.BIL_LAST_PRT_GAK) : QString());
        // Sel is keyed by the plain number, "42", not by the padded text on screen. ChooseRow and
        // SelectAllRows build the same form, and the two must agree for the marking to appear.
        const bool marked = MultiMode && Sel.Contains(QString::number(r.CSTM_CD));
        // Colour and font are set in both cases, because a grid row may still carry the marking of
        // the customer it showed before.
        dbgToku->SetRowColor(row, marked ? clBlue : clWindow);
        dbgToku->SetRowFont(row, marked ? white : dbgToku->Font());
    }
    dbgToku->update();
    QBSLList::ShowPageNumbers(sgrGyo, dbgToku);
}

// Returns 0 when no customer is current. An empty list still has a blank row 1, which the upper
// bound rejects.
int TFMQBSLTOKU::CurrentCode() const
{
    const int i = dbgToku->Row() - 1;
    return i >= 0 && i < int(Rows.size()) ? Rows[std::size_t(i)].CSTM_CD : 0;
}

int TFMQBSLTOKU::PageRows() const
{
    return QBSLList::PageRows(dbgToku, int(Rows.size()));
}

void TFMQBSLTOKU::MoveCurrent(int Row)
{
    QBSLList::MoveCurrent(dbgToku, Row, int(Rows.size()), FMoving);
}

// Shows the current row's number within the visible page, the reverse of the sum in EnterCode: row
// 23 with TopRow 21 gives 3. The text is selected so that the next digit typed replaces it.
void TFMQBSLTOKU::ShowRowNumber()
{
    if (Rows.empty()) {
        edtNo->SetText(QString());
        return;
    }
    edtNo->SetText(QString::number(dbgToku->Row() - dbgToku->TopRow() + 1));
    edtNo->SelectAll();
    if (isVisible())
        edtNo->setFocus();
}

// ---- choosing --------------------------------------------------------------------

void TFMQBSLTOKU::EnterCode()
{
    // The grid is disabled while the list is empty, so Enter does nothing then.
    if (!dbgToku->isEnabled())
        return;
    const QString text = edtNo->Text().trimmed();
    // Enter on an empty field ends the list, with 13 for the selection in multiple mode and 115 in
    // single mode, unless the user's setting makes it open the search.
    if (text.isEmpty()) {
        if (KND_ITIRAN_ENTER == QLatin1String("2"))
            OpenConditionSearch();
        else
            CloseWith(MultiMode ? 13 : 115);
        return;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt also accepts a sign, which the digit test rules out. Codes have at most six digits;
    // anything else puts the current row number back.
    if (!ok || !IsDigitOnly(text) || text.size() > 6) {
        ShowRowNumber();
        return;
    }
    // A row number of the visible page always means the row.
    if (n >= 1 && n <= sgrGyo->RowCount() - 1 && n <= PageRows()) {
        ChooseRow(dbgToku->TopRow() - 1 + n - 1);
        return;
    }
    // The search covers the loaded rows only; a customer outside the current tab or conditions is
    // not found, and the number field returns to the current row.
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i].CSTM_CD == n) {
            ChooseRow(int(i));
            return;
        }
    }
    ShowRowNumber();
}

// Index counts from 0 in Rows. In single mode the choice closes the window; in multiple mode it
// toggles the customer and the window stays open.
void TFMQBSLTOKU::ChooseRow(int Index)
{
    if (Index < 0 || Index >= int(Rows.size()))
        return;
    MoveCurrent(Index + 1);
    const int code = Rows[std::size_t(Index)].CSTM_CD;
    if (!MultiMode) {
        FCode = code;
        CloseWith(13);
        return;
    }
    // The customer list always asks before a customer is chosen twice.
    Sel.AskSame = true;
    Sel.Toggle(QString::number(code), 598);
    // The rows are redrawn to show the new marking. The emptied field lets the next Enter finish
    // the selection, or open the search if the user's setting says so.
    ShowRows();
    edtNo->SetText(QString());
}

// Offers the loaded rows of the current tab to the selection, not all customers. Repainting is
// held back during the call, as the limit message may appear in the middle of it.
void TFMQBSLTOKU::SelectAllRows()
{
    QStringList codes;
    for (const TTokuRow& r : Rows)
        codes << QString::number(r.CSTM_CD);
    dbgToku->setUpdatesEnabled(false);
    Sel.SelectAll(codes, 597, 598);
    dbgToku->setUpdatesEnabled(true);
    edtNo->SetText(QString());
    ShowRows();
}

// Drops the whole selection, including customers marked on other tabs that are not visible now.
void TFMQBSLTOKU::ClearSelection()
{
    Sel.List.clear();
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLTOKU::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

// Index is clamped to the existing tabs. FCode is reset here, so a caller that wants a certain
// customer must set it after this call and load again.
void TFMQBSLTOKU::ChangeTab(int Index)
{
    AP_Tab = std::clamp(Index, 0, kTabSearch);
    FChangingTab = true;
    TabToku->SetTabIndex(AP_Tab);
    FChangingTab = false;
    FCode = 0;
    LoadRows();
}

// Col is a logical column; an unknown one, such as -1, gives an empty field name and is ignored.
// The same column again reverses the direction, a new one starts ascending. The current customer
// is remembered so that it stays current in the new order.
void TFMQBSLTOKU::SortByColumn(int Col)
{
    const QString field = ColumnFields().value(Col);
    if (field.isEmpty())
        return;
    if (field == SortName) {
        SortFlg = !SortFlg;
    } else {
        SortName = field;
        SortFlg = true;
    }
    FCode = CurrentCode();
    LoadRows();
}

void TFMQBSLTOKU::OpenConditionSearch()
{
    // The dialog edits a copy, so cancelling leaves the last conditions in force.
    TQBSLTOKU_AP_Rec c = FCond;
    Word result = 0;
    {
        TFMQBAPTOKUHD dialog(this);
        result = dialog.execute(QStringLiteral("T"), c.AP_Name, c.AP_Kasira, c.AP_TantoCD, c.AP_Code, c.AP_ECode,
                                c.AP_Kana, c.AP_CatCd, c.AP_Tel, c.AP_Fax, c.AP_Mail);
    }
    if (result != 13)
        return;
    FCond = c;
    // The list is sorted by the first condition filled in, in the order name, INITIAL_WORD,
    // TANTO_CD, and otherwise by code. This has to be settled before ChangeTab, which loads the
    // rows.
    SortFlg = true;
    if (!c.AP_Name.isEmpty())
        SortName = QStringLiteral("CSTM_NM");
    else if (!c.AP_Kasira.isEmpty())
        SortName = QStringLiteral("INITIAL_WORD");
    else if (c.AP_TantoCD != 0)
        SortName = QStringLiteral("TANTO_NM");
    else
        SortName = QStringLiteral("CSTM_CD");
    ChangeTab(kTabSearch);
}

void TFMQBSLTOKU::ReviewChosen()
{
    TStringList list(Sel.List);
    Word result = 0;
    {
        TFMQBCFSELTOKU review(this);
        result = review.Execute(&list, QStringLiteral("T"));
    }
    // The edited list is taken over whatever key closed the dialog. Key 115 there also ends this
    // list, but as an accepted selection, hence 13.
    Sel.List.clear();
    for (int i = 0; i < list.Count(); ++i)
        Sel.List << list.Strings(i);
    ShowRows();
    if (result == 115)
        CloseWith(13);
}

// Callers rely on this test before using DMQB_MRL, since it also covers the case where the pointer
// is null.
bool TFMQBSLTOKU::UsesSharedMaster()
{
    return DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER && DMQB_MASTER->GetMRLUseLink();
}

void TFMQBSLTOKU::RegisterCustomer()
{
    int code = 0;
    if (UsesSharedMaster()) {
        int id = 0;
        DMQB_MRL->CallRCCstmNew(this, CSTM_DT_QBT, CompanyCode(), TLK_EXEINFO.TradeName(), id);
        DMQB_MRL->TokuIDToCode(id, code);
    } else if (QBSLTOKUHooks().RegisterCustomer) {
        QBSLTOKUHooks().RegisterCustomer(this, code);
    } else {
        return;
    }
    // The first tab is chosen because the new customer may not belong under the current tab or
    // conditions. ChangeTab clears FCode, so the code is set afterwards and a second load moves to
    // it; a code still 0 leaves the first row current.
    ChangeTab(kTabAll);
    FCode = code;
    LoadRows();
}

void TFMQBSLTOKU::EditShared()
{
    const int code = CurrentCode();
    if (code == 0 || !UsesSharedMaster())
        return;
    int id = 0;
    DMQB_MRL->TokuCodeToID(code, id);
    // The shared master's dialog pages through the list.
    auto step = [this](int Delta, int& SystemID, bool& IsEnd) {
        const int row = dbgToku->Row() + Delta;
        IsEnd = row < 1 || row > int(Rows.size());
        if (!IsEnd)
            MoveCurrent(row);
        DMQB_MRL->TokuCodeToID(CurrentCode(), SystemID);
    };
    DMQB_MRL->CallRCCstmEdit(this, CSTM_DT_QBT, CompanyCode(), TLK_EXEINFO.TradeName(), id,
                             [step](int& SystemID, bool& IsEnd) { step(-1, SystemID, IsEnd); },
                             [step](int& SystemID, bool& IsEnd) { step(+1, SystemID, IsEnd); });
    // The ID is turned back into a code after the dialog, and the list is reloaded in the order
    // used by RegisterCustomer.
    int back = 0;
    DMQB_MRL->TokuIDToCode(id, back);
    ChangeTab(kTabAll);
    FCode = back;
    LoadRows();
}

// ---- corporate numbers --------------------------------------------------------------

void TFMQBSLTOKU::RegisterCorporateNumbers()
{
    // A second press while an exchange is still running is ignored; the flag is released at the
    // very end, after the reload.
    if (FIsExecTb8)
        return;
    FIsExecTb8 = true;
    const int keep = CurrentCode();
    // One fresh folder for this exchange, removed with its files.
    QTemporaryDir tmp(QDir(GetTempFolder()).filePath(QStringLiteral("VRMCNM-XXXXXX")));
    QList<TCorporateInputLine> lines;
    // Only the loaded rows are considered, so the tab and conditions decide which customers are
    // sent. Those that already have a number are skipped.
    for (const TTokuRow& r : Rows) {
        if (!r.CORPORATE_NO.trimmed().isEmpty())
            continue;
        TCorporateInputLine l;
        l.Code = r.CSTM_CD;
        l.Name = TrimLeftZen(r.CSTM_NM);
        l.Address = TrimLeftZen(r.ADDRESS1) + TrimLeftZen(r.ADDRESS2) + TrimLeftZen(r.ADDRESS3);
        l.PostNo = TrimLeftZen(r.POSTNO);
        lines << l;
    }
    if (lines.isEmpty()) {
        InfoMessage(QStringLiteral("法人番号が未登録の取引先はありません。"));
    } else if (!tmp.isValid() || !WriteCorporateInputCsv(tmp.path(), lines)) {
        ErrorMessage(QStringLiteral("法人番号検索プログラムの起動に失敗しました。"), {dbkOk}, dbkOk, 1025);
    } else if (RunCorpNumberSearch(this, BuildLaunchParams(QStringLiteral("S3"), tmp.path(), CanOutputMenu(FMenuID)))) {
        // The results are read from the exchange folder, so this must come before the files are
        // removed below.
        if (DMQB_MASTER)
            DMQB_MASTER->UpdateVRMCNMCoporateInfo(tmp.path(), 1, MenuString());
    }
    if (tmp.isValid())
        RemoveCorporateFiles(tmp.path());
    // The reload brings in any numbers just stored, so a second run skips those customers; the row
    // that was current is restored.
    FCode = keep;
    LoadRows();
    FIsExecTb8 = false;
}

// ---- form events ----------------------------------------------------------------------

QString TFMQBSLTOKU::LayoutSection() const
{
    return QStringLiteral("TFMQBSLTOKU/dbgToku");
}

// A button that is not offered stays in its place, without a caption and disabled.
void TFMQBSLTOKU::SetButton(TssButton* Button, const QString& Caption, bool Offered)
{
    Button->SetCaption(Offered ? Caption : QString());
    Button->SetEnabled(Offered);
}

void TFMQBSLTOKU::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    SetCaption(FDkbn == QLatin1String("SEI") ? QStringLiteral("請求先一覧") : QStringLiteral("得意先一覧"));
    // Without a remembered tab or condition the list starts on the first tab, even if this form
    // was left on another one.
    if (!FIsAP)
        AP_Tab = kTabAll;
    FChangingTab = true;
    TabToku->SetTabIndex(AP_Tab);
    FChangingTab = false;
    const QString sortName = ReadSystemIni(LayoutSection(), QStringLiteral("SortName"));
    SortName = ColumnFields().contains(sortName) ? sortName : QStringLiteral("CSTM_CD");
    // The stored flag is inverted: "1" means descending, and a missing entry means ascending.
    // FormClose writes it the same way.
    SortFlg = ReadSystemIni(LayoutSection(), QStringLiteral("SortFlg")) != QLatin1String("1");
    // The column order and widths the user left last time.
    LoadGridLayout(LayoutSection(), dbgToku, FOrder, int(ColumnFields().size()));
    ShowTitles();
    btnAllSelect->setVisible(MultiMode);
    btnAllClear->setVisible(MultiMode);

    const bool peer = TLK_EXEINFO.PcRole == 1;
    const bool ebook = IsEBookMenu(MenuString());
    const bool shared = UsesSharedMaster();
    const TQBSLTOKUHooks& h = QBSLTOKUHooks();
    // Registration needs either the shared master or a plugged-in screen, while editing below
    // needs the shared master.
    SetButton(btnTb1, QStringLiteral("登録"),
              (shared || h.RegisterCustomer) && FIsRC && FIsCanUpdate && !peer && !ebook);
    SetButton(btnTb2, QStringLiteral("修正"), FIsRC && shared && FIsCanUpdate && !peer && !ebook);
    SetButton(btnTb4, QStringLiteral("非表示設定"), h.HideCustomers && !peer && CanUseMenu(QStringLiteral("H1_5")));
    SetButton(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), CanOutputMenu(FMenuID));
    SetButton(btnTb7, QStringLiteral("印刷"), h.PrintList && CanOutputMenu(FMenuID) && !ebook);
    // The bulk registration is offered only when the form's owner identifies itself as TFMQBRCTOKU
    // through its class name property.
    const QObject* owner = dynamic_cast<QObject*>(Owner());
    const bool fromMaster = owner && owner->property("QBClassName").toString() == QLatin1String("TFMQBRCTOKU");
    SetButton(btnTb8, QStringLiteral("番号一括登録"), fromMaster && !peer && FIsCanUpdate);
    if (btnTb8->isEnabled()) {
        QFont f = btnTb8->font();
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 2));
        btnTb8->setFont(f);
    }
    SetButton(btnF2, QStringLiteral("前頁"), true);
    SetButton(btnF3, QStringLiteral("次頁"), true);
    SetButton(btnF4, QStringLiteral("選択終了"), true);
    SetButton(btnF6, QStringLiteral("タブ切替"), true);
    SetButton(btnF7, MultiMode ? QStringLiteral("選択取消") : QStringLiteral("選択中止"), true);
    SetButton(btnF8, QStringLiteral("条件検索"), true);
    SetButton(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"), LK_IsDspF10 || LK_IsF10FUL);
    DspGuideMessage(MultiMode ? QStringLiteral("行番号で選択してください。(複数選択可)")
                              : QStringLiteral("行番号で選択してください。"));
    FormResize(this);
}

void TFMQBSLTOKU::FormActivate(TObject* Sender)
{
    TFMWGPR_091::FormActivate(Sender);
    LoadRows();
}

void TFMQBSLTOKU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base class goes first and may consume the key by setting it to 0; combinations with
    // Shift, Ctrl or Alt are not handled here.
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    // The movement keys are forwarded to the grid, since the focus is normally in the number
    // field. An empty, disabled list receives none.
    if (QBSLList::MoveByKey(Key, IsHantenFlg, [this](Word K) {
            if (dbgToku->isEnabled())
                SendKey(dbgToku, K, {});
        })) {
        SetHighlight(true);
        ShowRowNumber();
    }
}

void TFMQBSLTOKU::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_091::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        // The key is consumed before EnterCode, which may close the window or open a dialog.
        Key = 0;
        EnterCode();
    }
}

void TFMQBSLTOKU::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Sort and layout are stored however the list ends, including the sort that a condition search
    // has set.
    WriteSystemIni(LayoutSection(), QStringLiteral("SortName"), SortName);
    WriteSystemIni(LayoutSection(), QStringLiteral("SortFlg"), SortFlg ? QStringLiteral("0") : QStringLiteral("1"));
    SaveGridLayout(LayoutSection(), dbgToku, FOrder);
    TFMWGPR_091::FormClose(Sender, Action);
}

void TFMQBSLTOKU::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    // SetClientSize runs in the constructor before the grid exists, so a resize may arrive too
    // early.
    if (!dbgToku)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() : 0;
    TabToku->SetBounds(8, top + 4, 14 * 45 + 8, 26);
    const int gridTop = top + 32;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 60;
    const int below = MultiMode ? int(btnAllSelect->height() * 1.7) : 21;
    // What remains between tab strip and guide bar, less the strip for the buttons, but at least
    // 60. With gridTop 92, bottom 560 and single mode, it is 560 - 92 - 21 - 4 = 443.
    const int h = std::max(60, bottom - gridTop - below - 4);
    // Both grids get the same top and height so that the line numbers stand beside their rows.
    sgrGyo->SetBounds(8, gridTop, 32, h);
    dbgToku->SetBounds(42, gridTop, width() - 50, h);
    btnAllSelect->SetBounds(42, gridTop + h + 4, 80, btnAllSelect->height());
    btnAllClear->SetBounds(126, gridTop + h + 4, 80, btnAllClear->height());
}

// IsHantenFlg is also read by FormKeyDown, which passes it to MoveByKey, so flag and drawing are
// changed together here.
void TFMQBSLTOKU::SetHighlight(bool On)
{
    IsHantenFlg = On;
    for (TssStringGrid* g : std::initializer_list<TssStringGrid*>{dbgToku})
        QBSLList::ShowHighlight(g, On);
}
