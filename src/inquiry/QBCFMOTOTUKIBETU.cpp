/*
 * Shows two lists side by side, the partners of one kind (customers or suppliers) and the monthly
 * debit, credit and balance of the partner under the cursor, and lets the user pick a month.
 * Execute stores the caller's record, works out the first, last and preselected month and shows
 * the form; FormShow settles the tab, then FormActivate runs LoadPartners, which fills the left
 * list and calls LoadMonths for one partner. LoadMonths reads the totals through ReadMonths, and
 * ShowMonths puts them in the right grid. ChooseMonth writes the month and its date bounds into
 * LK_APIPDT and closes, after which the caller fetches the result with Return. FPositioning,
 * FShownPartner and FMonthsEntered keep the focus and cursor events from building the months more
 * often than needed.
 */
#include "inquiry/QBCFMOTOTUKIBETU.h"

#include "controls/ssButtons.h"
#include "controls/ssSplitter.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBAPTOKUHD.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QScopedValueRollback>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

// The function-local static is constructed on the first call, so SetSearchFunc works however early
// it is called. While it is empty, OpenSearch uses the real dialog.
TFMQBCFMOTOTUKIBETU::TSearchFunc& searchFunc()
{
    static TFMQBCFMOTOTUKIBETU::TSearchFunc f;
    return f;
}

// Groups the thousands and drops decimals: 1234567 becomes "1,234,567", and zero shows as "0", not
// as an empty cell.
QString tukibetuGak(Currency V) { return FormatFloat(QStringLiteral("#,0"), V.ToDouble()); }

const TColor kCustomerHead = TColor(3168521);
const TColor kSupplierHead = TColor(677734);

// Where the two halves stand: the partner half from the left edge, the
// splitter, the month half up to the right edge.
constexpr int kHalvesLeft = 4;
// An x position, not a width. With the initial partner list the sum is 4 + 480 + 6 = 490 for the
// left edge of the month half, which leaves 1010 - 490 = 520 for it.
constexpr int kHalvesRight = 1010;
constexpr int kHalvesTop = 66;
constexpr int kHalvesBottom = 564;
constexpr int kSplitterWidth = 6;
constexpr int kHalfMinWidth = 120;
constexpr int kRowTop = 26;     // the tabs, the heading, the name panel
constexpr int kRowSpacing = 28; // from one of them to the next

} // namespace

// Counts both ends, for months written yyyymm: 202311 to 202402 gives 12 + (2 - 11) + 1 = 4. A
// last month before the first gives 0, which callers use as "no months".
int MotoMonthCount(int FirstYM, int LastYM)
{
    const int n = (LastYM / 100 - FirstYM / 100) * 12 + (LastYM % 100 - FirstYM % 100) + 1;
    return n > 0 ? n : 0;
}

// Counts in months from year 0 with January as 0, so the year carry falls out of the division:
// 202311 plus 3 is 2023 * 12 + 10 + 3 = 24289, which is year 2024, remainder 1, hence 202402.
int MotoAddMonths(int YM, int Count)
{
    const int m = (YM / 100) * 12 + (YM % 100 - 1) + Count;
    return (m / 12) * 100 + m % 12 + 1;
}

// Replaces the search dialog for all instances of the screen, as the function is held once per
// program; passing an empty function brings the dialog back.
void TFMQBCFMOTOTUKIBETU::SetSearchFunc(TSearchFunc Func)
{
    searchFunc() = std::move(Func);
}

// Creates the controls and wires their events; no data is read here. The bounds given to the
// halves are starting values, since LayoutHalves recomputes most of them from the partner list's
// width at the end.
TFMQBCFMOTOTUKIBETU::TFMQBCFMOTOTUKIBETU(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFMOTOTUKIBETU"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFMOTOTUKIBETU"));
    SetClientSize(1016, 640);

    TabToku = new TssTabControl(this, this);
    TabToku->SetName(QStringLiteral("TabToku"));
    // The order of the captions fixes the tab indexes, and these are the values AP_Tab holds and
    // the query's tab condition receives.
    for (const QString& c : QBSLList::KanaTabCaptions())
        TabToku->AddTab(c);
    TabToku->SetBounds(4, 66, 480, 26);
    TabToku->OnChange = [this](TObject*) { ChangeTab(TabToku->TabIndex()); };
    TabToku->SetColor(clInfoBk);
    // The tabs do not keep the focus: they pass it on to the partner list, so that the keys and
    // the wheel have a list to act on.
    TabToku->OnEnter = [this](TObject*) { dbgToku->SetFocus(); };

    dbgToku = new TssStringGrid(this, this);
    dbgToku->SetName(QStringLiteral("dbgToku"));
    dbgToku->SetColCount(3);
    dbgToku->SetRowCount(2);
    dbgToku->SetFixedRows(1);
    dbgToku->SetFixedCols(0);
    dbgToku->SetDefaultRowHeight(21);
    dbgToku->SetColWidths(0, 58);
    dbgToku->SetColWidths(1, 28);
    dbgToku->SetColWidths(2, 370);
    // The partner whose months are listed is marked by its own colour, not
    // by the selection's.
    dbgToku->SetOptions(dbgToku->Options() << goRowSelect >> goCanReverse);
    dbgToku->SetBounds(4, 94, 480, 470);
    dbgToku->SetCells(0, 0, QStringLiteral("ｺｰﾄﾞ"));
    dbgToku->SetCells(1, 0, QStringLiteral("頭"));
    dbgToku->SetCells(2, 0, QStringLiteral("商号／営業所名"));
    dbgToku->SetColAlignment(0, TAlignment::taCenter);
    dbgToku->SetColAlignment(1, TAlignment::taCenter);
    // A partner the user moves to gets its months; while the list is being
    // filled and positioned, the months are built once, afterwards, so that
    // a preset month is not used up on the way.
    dbgToku->OnSelectCell = [this](TObject*, int, int ARow, bool&) {
        if (!FPositioning && ARow >= 1 && ARow - 1 < FPartners.size() && ARow - 1 != FShownPartner)
            LoadMonths(ARow - 1);
    };
    // The row whose months are listed is drawn as marked: its texts 2
    // pixels from the cell's left and top, whatever the column's alignment.
    dbgToku->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        // FMarkedPartnerRow is a grid row, one more than the index into FPartners. The title row
        // and the unmarked rows leave here and get no drawing of their own from this handler.
        if (ARow < dbgToku->FixedRows() || ARow != FMarkedPartnerRow)
            return;
        TCanvas& cv = dbgToku->Canvas();
        cv.FillRect(Rect);
        cv.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, dbgToku->Cells(ACol, ARow));
    };
    // Back in the partner list after the month list was entered, the
    // months are the current partner's afresh (its newest month chosen), not
    // the month the cursor was moved to there. A list not entered since it
    // was built is left alone: the first entry keeps a preset month, and a
    // move to another partner is not built a second time.
    dbgToku->OnEnter = [this](TObject*) {
        if (!FPositioning && FMonthsEntered && CurrentPartner() >= 0)
            LoadMonths(CurrentPartner());
    };
    dbgToku->OnDblClick = [this](TObject*) {
        if (bData && grdMoto->RowCount() > 1)
            grdMoto->SetFocus();
    };

    // The partner list's width is the partner half's: the splitter sets it,
    // the tabs and the month half follow.
    splToku = new TssSplitter(this, this);
    splToku->SetName(QStringLiteral("splToku"));
    splToku->SetControl(dbgToku);
    splToku->SetMinSize(kHalfMinWidth);
    // Leaves the month half at least its minimum: 1010 - 4 - 6 - 120 = 880 for the partner list,
    // so the month half then starts at 890 and is 120 wide.
    splToku->SetMaxSize(kHalvesRight - kHalvesLeft - kSplitterWidth - kHalfMinWidth);
    splToku->SetBeveled(true);
    splToku->OnMoved = [this](TObject*) { LayoutHalves(); };

    pnlMotoHead = new TPanel(this, this);
    pnlMotoHead->SetName(QStringLiteral("pnlMotoHead"));
    pnlMotoHead->SetCaption(QStringLiteral("月 別 計 上 額 一 覧"));
    pnlMotoHead->SetBounds(490, 66, 520, 26);
    pnlTokuName = new TPanel(this, this);
    pnlTokuName->SetName(QStringLiteral("pnlTokuName"));
    pnlTokuName->SetBounds(490, 94, 520, 26);
    // The strips beside the month list.
    for (TPanel** m : {&pnlMotoLeft, &pnlMotoRight}) {
        *m = new TPanel(this, this);
        (*m)->SetBevelOuter(TPanelBevel::bvNone);
    }
    pnlMotoLeft->SetName(QStringLiteral("pnlMotoLeft"));
    pnlMotoRight->SetName(QStringLiteral("pnlMotoRight"));

    grdMoto = new TssStringGrid(this, this);
    grdMoto->SetName(QStringLiteral("grdMoto"));
    grdMoto->SetColCount(4);
    grdMoto->SetRowCount(2);
    grdMoto->SetFixedRows(1);
    grdMoto->SetFixedCols(0);
    grdMoto->SetDefaultRowHeight(21);
    const int widths[4] = {60, 134, 134, 134};
    const QStringList titles = QStringLiteral("年月,借　方,貸　方,残　高").split(QLatin1Char(','));
    for (int c = 0; c < 4; ++c) {
        grdMoto->SetColWidths(c, widths[c]);
        grdMoto->SetCells(c, 0, titles[c]);
        grdMoto->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    grdMoto->SetColAlignment(0, TAlignment::taCenter);
    for (int c = 1; c < 4; ++c)
        grdMoto->SetColAlignment(c, TAlignment::taRightJustify);
    // The chosen month is highlighted only while the month list has the
    // focus.
    grdMoto->SetOptions(grdMoto->Options() << goRowSelect >> goCanReverse);
    grdMoto->SetBounds(490, 122, 520, 442);
    grdMoto->OnDblClick = [this](TObject*) { ChooseMonth(grdMoto->Row()); };
    grdMoto->OnEnter = [this](TObject*) {
        // Without partners there is no month to choose, so the focus goes straight back, before
        // the function key and the guide text are changed.
        if (!bData) {
            dbgToku->SetFocus();
            return;
        }
        FMonthsEntered = true;
        // The painted mark and the selection highlight take turns: entering the list removes the
        // mark and turns the highlight on, leaving it does the reverse. Changing only one of the
        // two handlers would show both at once or neither.
        MarkMonthRow(false);
        grdMoto->SetOptions(grdMoto->Options() << goCanReverse);
        SetFunctionButton(1, 512);
        DspGuideMessage(LoadStr(1103).replace(QStringLiteral("%S"), QStringLiteral("年月")));
    };
    grdMoto->OnExit = [this](TObject*) {
        grdMoto->SetOptions(grdMoto->Options() >> goCanReverse);
        MarkMonthRow(true);
        SetFunctionButton(1, 0);
        DspGuideMessage(stGuide);
        bMoto = false;
    };

    // The wheel over either list acts as over the rest of the form: on the
    // list that has the focus.
    for (TssStringGrid* g : {dbgToku, grdMoto})
        g->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
            Handled = true;
            FormMouseWheel(WheelDelta);
        };
    // Has to come after both grids, the splitter and the strips exist, because it measures the
    // month grid's columns and places all of them.
    LayoutHalves();

    btnF1->OnClick = [this](TObject* S) {
        // The base handler runs first. Moving the focus to the partner list then fires its
        // OnEnter, which rebuilds the months of the current partner.
        TFMWGPR_011::btnF1Click(S);
        if (grdMoto->Focused())
            dbgToku->SetFocus();
    };
    btnF2->OnClick = [this](TObject*) {
        // The page keys go to the list that has the focus; with the focus elsewhere, for example
        // on the button itself, they go to the partner list.
        TssStringGrid* g = grdMoto->Focused() ? grdMoto : dbgToku;
        SendKey(g, VK_PRIOR, {});
    };
    btnF3->OnClick = [this](TObject*) {
        TssStringGrid* g = grdMoto->Focused() ? grdMoto : dbgToku;
        SendKey(g, VK_NEXT, {});
    };
    // Steps through the tabs in a ring: 12 leads to 13, and 13 leads back to 0.
    btnF6->OnClick = [this](TObject*) { ChangeTab(TabToku->TabIndex() >= 13 ? 0 : TabToku->TabIndex() + 1); };
    btnF8->OnClick = [this](TObject*) { OpenSearch(); };
    btnF10->OnClick = [this](TObject*) {
        // The caller reads this value from Return and so can tell leaving by this button from a
        // chosen month, for which ChooseMonth sets 13.
        wKey = 121;
        Close();
    };
    DoCreate();
}

TFMQBCFMOTOTUKIBETU::~TFMQBCFMOTOTUKIBETU()
{
    DoDestroy();
}

// Looks at the first two characters of the menu word only; any other prefix counts as supplier. It
// reads LK_APIPDT, so the answer is meaningful only once Execute has stored the caller's record.
bool TFMQBCFMOTOTUKIBETU::IsCustomer() const
{
    return QString::fromUtf16(LK_APIPDT.Menu, 2) == QLatin1String("UR");
}

// The conditions are handed out only while the search tab is current; on the other tabs the record
// carries just the tab. AP_TAB counts from 1 where AP_Tab counts from 0, so tab 3 leaves as 4 and
// SetLK_APRecord turns it back into 3.
TSearch_Rec TFMQBCFMOTOTUKIBETU::LK_APRecord() const
{
    TSearch_Rec r;
    if (AP_Tab == QBSLList::kTabSearch)
        r = FCond;
    r.AP_TAB = AP_Tab + 1;
    return r;
}

// AP_TAB values 1 to 14 name a tab. With any other value the conditions decide: if there are some
// the search tab is chosen, otherwise the tab for all partners. FIsAP remembers whether the record
// said anything at all; when it did not, FormShow falls back to the tab for all.
void TFMQBCFMOTOTUKIBETU::SetLK_APRecord(const TSearch_Rec& Value)
{
    FCond = Value;
    const bool tab = Value.AP_TAB - 1 >= 0 && Value.AP_TAB - 1 <= 13;
    const bool cond = Value.HasCondition();
    FIsAP = tab || cond;
    if (tab)
        AP_Tab = Value.AP_TAB - 1;
    else
        AP_Tab = cond ? QBSLList::kTabSearch : QBSLList::kTabAll;
}

void TFMQBCFMOTOTUKIBETU::Execute(int piCstmCD, const TLK_APIPDT& pLK_APIPDT)
{
    // Must come before the first IsCustomer call below, which reads the menu word from this
    // record; the colour, the partner word and the control fields all depend on it.
    LK_APIPDT = pLK_APIPDT;
    iCstmCD = piCstmCD;
    wKey = 0;
    const TColor head = IsCustomer() ? kCustomerHead : kSupplierHead;
    pnlMotoHead->SetColor(head);
    TFont f = pnlMotoHead->Font();
    f.Color = clWhite;
    pnlMotoHead->SetFont(f);
    stTori = IsCustomer() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        bIsDspGepo = DM_CTRLINFO->AsInteger(IsCustomer() ? QStringLiteral("IS_DSP_TOKU_GEPO")
                                                          : QStringLiteral("IS_DSP_SIRE_GEPO")) == 1;
        iQBStYM = DM_CTRLINFO->AsInteger(QStringLiteral("QB_START_YM"));
    }
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
    if (DM_MOSINFO) {
        iStYM = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("PROC_YM"));
        iTouYM = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    }
    // The list starts at the later of the two months: with 202304 as QB_START_YM and 202301 from
    // the month table, it starts at 202304.
    if (iQBStYM > iStYM)
        iStYM = iQBStYM;
    // False makes LoadPartners put the focus in the month list once. That is the case when the
    // caller passes a month or an end date; opened without either, the flag is set below and the
    // user starts in the partner list.
    bToku = false;
    if (LK_APIPDT.Proc_YM != -1)
        iFYM = LK_APIPDT.Proc_YM;
    else if (LK_APIPDT.Ed_Trd_YMD != -1 && DM_MOSINFO)
        iFYM = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(LK_APIPDT.Ed_Trd_YMD), QStringLiteral("PROC_YM"));
    else {
        // Opened from the menu: the newest month; a customer ledger opens on
        // the month the user works in, the processing month of the working
        // date (the newest month when it is not listed).
        iFYM = iTouYM;
        if (IsCustomer() && DM_MOSINFO && TLK_EXEINFO.WorkYmd > 0) {
            const int ym = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), QStringLiteral("PROC_YM"));
            if (ym > 0)
                iFYM = ym;
        }
        bToku = true;
    }
    Show();
}

// Hands the partner back through piCstmCD alone: the partner fields of the stored record are
// blanked before it is copied out, while the month and date bounds set by ChooseMonth stay in it.
// wKey tells how the screen was left, and is 0 if neither a month nor the F10 button closed it.
Word TFMQBCFMOTOTUKIBETU::Return(int& piCstmCD, TLK_APIPDT& pLK_APIPDT)
{
    piCstmCD = iCstmCD;
    LK_APIPDT.Cstm_CD = -1;
    LK_APIPDT.Bil_Cstm_CD = -1;
    StrToFixed(LK_APIPDT.Cstm_Nm, 32, QString());
    pLK_APIPDT = LK_APIPDT;
    return wKey;
}

void TFMQBCFMOTOTUKIBETU::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(stTori + (TLK_EXEINFO.PcRole == 1 ? QStringLiteral("別取引明細表") : QStringLiteral("元帳")) +
               (IsCustomer() ? QStringLiteral("（得意先の選択）") : QStringLiteral("（仕入先の選択）")));
    if (!FIsAP)
        AP_Tab = QBSLList::kTabAll;
    TabToku->SetTabIndex(AP_Tab);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(6, 5501);
    SetFunctionButton(8, 680);
    SetFunctionButton(10, 728);
    for (TPanel* p : {pnlTokuName, pnlMotoLeft, pnlMotoRight})
        p->SetColor(GetHeadPanelColor());
    SetDrillPanelVisible(true);
    // Spreads the tabs over the strip: 480 pixels and 14 tabs give 34 - 1 = 33 each. The test on
    // the count avoids a division by zero.
    if (TabToku->TabCount() > 0)
        TabToku->SetTabWidth(TabToku->width() / TabToku->TabCount() - 1);
}

// The partners are loaded here, after FormShow, because the query depends on the AP_Tab settled
// there and because loading ends by moving the focus into one of the lists.
void TFMQBCFMOTOTUKIBETU::FormActivate(TObject* Sender)
{
    // The base runs this once per showing.
    TFMWGPR_011::FormActivate(Sender);
    LoadPartners();
}

// Returns the SQL text and appends its values to Params; the value at index i belongs to the
// placeholder :Pi, and LoadPartners binds them by that rule. Any new condition with a value must
// go through bind, or the names and the list drift apart.
QString TFMQBCFMOTOTUKIBETU::BuildPartnerQuery(QVariantList& Params) const
{
    // Appends first and names afterwards, so the first value makes the size 1 and is called :P0.
    auto bind = [&Params](const QVariant& V) {
        Params << V;
        return QStringLiteral(":P%1").arg(Params.size() - 1);
    };
    const bool customer = IsCustomer();
    const QString menu = MenuString();
    // These two menus read the master table without the link table. The alias L then does not
    // exist in the statement, which is why the IS_DSP condition further down also tests this flag.
    const bool ebookList = menu == QLatin1String("G1_1") || menu == QLatin1String("G2_1");
    QString sql = QStringLiteral("SELECT T.CSTM_CD, T.INITIAL_WORD, T.CSTM_NM, T.BRANCH_NM, T.START_YM FROM ") +
                  (customer ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR")) + QStringLiteral(" T");
    if (!ebookList)
        sql += QStringLiteral(" INNER JOIN %1 L ON L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = %2")
                   .arg(customer ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK"),
                        bind(TLK_EXEINFO.LinkCd));
    sql += QStringLiteral(" WHERE T.CSTM_CD <> 999999");
    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("T.INITIAL_WORD"), bind);
    if (AP_Tab == QBSLList::kTabSearch) {
        const TSearch_Rec& c = FCond;
        // Column names are literals from this method, while the entered text travels as a
        // parameter. ESCAPE names the backslash as the character that makes a following % or _
        // stand for itself.
        auto like = [&](const char* Column, const QString& Text, bool Contains) {
            sql += QStringLiteral(" AND T.%1 LIKE %2 ESCAPE '\\'")
                       .arg(QString::fromLatin1(Column), bind(QBSLList::LikeValue(Text, Contains)));
        };
        if (!c.AP_Name.isEmpty())
            like("CSTM_NM", c.AP_Name, true);
        if (!c.AP_Kasira.isEmpty())
            like("INITIAL_WORD", c.AP_Kasira, false);
        // Zero means "not asked for" in the numeric conditions. The code range may be open on
        // either side: from 100 with an end of 0 lists every code from 100 upwards.
        if (c.AP_TantoCD != 0)
            sql += QStringLiteral(" AND T.TANTO_CD = %1").arg(bind(c.AP_TantoCD));
        if (c.AP_Code != 0)
            sql += QStringLiteral(" AND T.CSTM_CD >= %1").arg(bind(c.AP_Code));
        if (c.AP_ECode != 0)
            sql += QStringLiteral(" AND T.CSTM_CD <= %1").arg(bind(c.AP_ECode));
        if (!c.AP_Kana.isEmpty())
            like("CSTM_KANA", c.AP_Kana, true);
        if (c.AP_CatCd != 0)
            sql += QStringLiteral(" AND T.CSTM_CAT = %1").arg(bind(c.AP_CatCd));
        // The same text is bound twice, for instance as :P3 and :P4, since each placeholder has
        // its own entry in Params. A match in either phone column is enough, and the parentheses
        // keep the OR from undoing the AND conditions before it.
        if (!c.AP_Tel.isEmpty()) {
            const QString v = QBSLList::LikeValue(c.AP_Tel, true);
            const QString a = bind(v);
            sql += QStringLiteral(" AND (T.PHONENO LIKE %1 ESCAPE '\\' OR T.PHONENO2 LIKE %2 ESCAPE '\\')")
                       .arg(a, bind(v));
        }
        if (!c.AP_Fax.isEmpty())
            like("FAXNO", c.AP_Fax, true);
        if (!c.AP_Mail.isEmpty())
            like("EMAIL", c.AP_Mail, true);
    }
    // One of the three is enough to list partners whose link row is not flagged for display; only
    // when none holds is the list narrowed to IS_DSP = 1.
    const bool showHidden = IsEBookMenu(menu) || TLK_EXEINFO.EBookEdition == 1 || bIsDspGepo;
    if (!showHidden && !ebookList)
        sql += QStringLiteral(" AND L.IS_DSP = 1");
    // The tab for all and the search result run by code. The other tabs sort by the head
    // characters first and use the code to order equal ones.
    if (AP_Tab == QBSLList::kTabAll || AP_Tab == QBSLList::kTabSearch)
        sql += QStringLiteral(" ORDER BY T.CSTM_CD");
    else
        sql += QStringLiteral(" ORDER BY T.INITIAL_WORD, T.CSTM_CD");
    return sql;
}

// Reads the partners for the current tab, fills the grid and puts the cursor on the partner
// iCstmCD, then builds that partner's months exactly once. Opening, changing the tab, searching
// and refreshing all come through here; the callers steer the result with iCstmCD and bToku.
void TFMQBCFMOTOTUKIBETU::LoadPartners()
{
    bData = true;
    FPartners.clear();
    {
        // The enclosing block ends the query's life before the grid is filled and LoadMonths opens
        // a query of its own.
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        QVariantList params;
        q.SQL->SetText(BuildPartnerQuery(params));
        for (int i = 0; i < params.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i))->Value = params.at(i);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TMotoPartnerRow r;
            r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger();
            r.INITIAL_WORD = q.FieldByName(QStringLiteral("INITIAL_WORD"))->AsString();
            r.CSTM_NM = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString();
            r.BRANCH_NM = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString();
            r.START_YM = q.FieldByName(QStringLiteral("START_YM"))->AsInteger();
            FPartners << r;
        }
        q.Close();
    }
    // (back to false on every way out)
    const QScopedValueRollback<bool> positioning(FPositioning, true);
    // At least two rows, because the fixed title row needs a normal row beneath it. For an empty
    // list that row stays on screen, so the loop below blanks what it showed before.
    dbgToku->SetRowCount(std::max(2, int(FPartners.size()) + 1));
    for (int c = 0; c < 3; ++c)
        dbgToku->SetCells(c, 1, QString());
    for (int i = 0; i < FPartners.size(); ++i) {
        const TMotoPartnerRow& r = FPartners[i];
        dbgToku->SetCells(0, i + 1, ZeroPadNumber(r.CSTM_CD, 6));
        dbgToku->SetCells(1, i + 1, r.INITIAL_WORD.size() == 1 ? r.INITIAL_WORD + QLatin1Char(' ') : r.INITIAL_WORD);
        dbgToku->SetCells(2, i + 1, r.BRANCH_NM.isEmpty() ? r.CSTM_NM : r.CSTM_NM + QStringLiteral("／") + r.BRANCH_NM);
    }
    // The old index belongs to the previous list. Resetting it lets MarkShownPartner clear the old
    // mark and lets the OnSelectCell test treat the coming partner as new.
    FShownPartner = -1;
    MarkShownPartner();
    // With no partner the month side is emptied too, so no totals of an earlier partner remain.
    // bData then bars the way into the month list, and the guide text names the missing kind of
    // partner.
    if (FPartners.isEmpty()) {
        FPositioning = false;
        FMonths.clear();
        lstProcYM.clear();
        ShowMonths();
        pnlTokuName->SetCaption(QString());
        bData = false;
        stGuide = LoadStr(1106).replace(QStringLiteral("%S"), stTori);
        DspGuideMessage(stGuide);
        dbgToku->SetFocus();
        return;
    }
    // A code that is not in the list, such as one excluded by the tab or the 0 set by ChangeTab,
    // leaves the cursor on the first partner.
    int row = 0;
    for (int i = 0; i < FPartners.size(); ++i)
        if (FPartners[i].CSTM_CD == iCstmCD) {
            row = i;
            break;
        }
    stGuide = LoadStr(1103).replace(QStringLiteral("%S"), stTori);
    DspGuideMessage(stGuide);
    dbgToku->SetRow(row + 1);
    // Lowered only after SetRow, whose OnSelectCell would otherwise load the months as well, and
    // use up the preselected month before the call below.
    FPositioning = false;
    LoadMonths(row);
    // LoadMonths has just cleared FMonthsEntered, so the OnEnter fired by this focus change does
    // not build the months again. A second build would move the cursor to the newest month, as
    // iFYM is already spent.
    dbgToku->SetFocus();
    if (!bToku) {
        bToku = true;
        grdMoto->SetFocus();
    }
}

// Grid row to list index, -1 when there is none. An empty list still has the blank row 1, which
// gives index 0 and fails the size test.
int TFMQBCFMOTOTUKIBETU::CurrentPartner() const
{
    const int i = dbgToku->Row() - 1;
    return i >= 0 && i < FPartners.size() ? i : -1;
}

// Index must be valid; LoadMonths checks it first. The limit is in bytes, not characters, so a
// name in wide characters is cut after fewer of them.
void TFMQBCFMOTOTUKIBETU::ShowPartnerName(int Index)
{
    const TMotoPartnerRow& r = FPartners[Index];
    QString name = r.BRANCH_NM.isEmpty() ? r.CSTM_NM : r.CSTM_NM + QStringLiteral("／") + r.BRANCH_NM;
    if (ByteLength(name) > 50)
        name = CopyByWidth(name, 1, 50);
    pnlTokuName->SetCaption(name);
}

// First makes one row for each month from FirstYM to LastYM, oldest first, then drops the table's
// totals into their places. The result therefore has no gaps, whatever the table holds, and an
// inverted range returns an empty list without a query.
QList<TMotoMonthRow> TFMQBCFMOTOTUKIBETU::ReadMonths(int CstmCD, int FirstYM, int LastYM) const
{
    const int n = MotoMonthCount(FirstYM, LastYM);
    QList<TMotoMonthRow> rows;
    for (int i = 0; i < n; ++i) {
        TMotoMonthRow r;
        r.ProcYM = MotoAddMonths(FirstYM, i);
        rows << r;
    }
    if (n == 0)
        return rows;
    const bool customer = IsCustomer();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    if (customer)
        q.SQL->SetText(QStringLiteral(
            "SELECT A1.PROC_YM, A1.UR_URK_SOU_GAK, A1.UR_URK_SOU_SOTO_GAK,  A1.URNM_URK_GAK, A1.URNM_URK_SOTO_GAK, "
            "A1.RCV_CAS_GAK,  A1.RCV_YOKIN_GAK, A1.RCV_DRF_GAK, A1.RCV_FURIKOMI_GAK,  A1.RCV_NEBIKI_GAK, "
            "A1.RCV_WARIBIKI_GAK, A1.RCV_SHOKUTI_GAK,  A1.RCV_SOSAI_GAK, A1.URK_TOU_ZAN,A1.RCV_DENSAI_GAK "
            "FROM QB_TOKUAMNT A1  WHERE (A1.CSTM_CD = :ParamCd)  ORDER BY A1.PROC_YM DESC "));
    else
        q.SQL->SetText(QStringLiteral(
            "SELECT A1.PROC_YM, A1.SI_KAK_SOU_GAK, A1.SI_KAK_SOU_SOTO_GAK,  A1.SINM_KAK_GAK, A1.SINM_KAK_SOTO_GAK, "
            "A1.PAY_CAS_GAK,  A1.PAY_YOKIN_GAK, A1.PAY_DRF_GAK, A1.PAY_FURIKOMI_GAK,  A1.PAY_NEBIKI_GAK, "
            "A1.PAY_WARIBIKI_GAK, A1.PAY_URAGAKI_GAK,  A1.PAY_SHOKUTI_GAK, A1.PAY_SOSAI_GAK, A1.KAK_TOU_ZAN,  "
            "A1.PAY_DENSAI_GAK,A1.PAY_DENSAI_JOTO_GAK FROM QB_SIREAMNT A1  WHERE (A1.CSTM_CD = :ParamCd)  "
            "ORDER BY A1.PROC_YM DESC "));
    q.ParamByName(QStringLiteral("ParamCd"))->Value = CstmCD;
    q.Open();
    // Adds up the named fields of the current record. Each name used below must also stand in the
    // SELECT of the same branch, since the customer and supplier statements read different tables.
    auto sum = [&q](std::initializer_list<const char*> Names) {
        Currency s;
        for (const char* n : Names)
            s = s + q.FieldByName(QString::fromLatin1(n))->GetAsCurrency();
        return s;
    };
    // A totals row belongs to the month of its PROC_YM; a month without one
    // shows 0 (the table need not hold a row for every month).
    for (; !q.Eof(); q.Next()) {
        const int ym = q.FieldByName(QStringLiteral("PROC_YM"))->AsInteger();
        // The distance from the first month is the index: 202403 with a first month of 202401
        // gives 3 - 1 = 2. Earlier months get -1 explicitly, because MotoMonthCount stops at 0;
        // months after the last fail the test against n.
        const int i = ym < FirstYM ? -1 : MotoMonthCount(FirstYM, ym) - 1;
        if (i < 0 || i >= n)
            continue;
        TMotoMonthRow& r = rows[i];
        // The sides are mirrored: a customer's RCV_ amounts go to the credit, a supplier's PAY_
        // amounts to the debit. The balance is taken from the table as stored, not computed from
        // the two sums.
        if (customer) {
            r.Debit = sum({"UR_URK_SOU_GAK", "UR_URK_SOU_SOTO_GAK"});
            r.Credit = sum({"URNM_URK_GAK", "URNM_URK_SOTO_GAK", "RCV_CAS_GAK", "RCV_YOKIN_GAK", "RCV_DRF_GAK",
                            "RCV_FURIKOMI_GAK", "RCV_NEBIKI_GAK", "RCV_WARIBIKI_GAK", "RCV_SHOKUTI_GAK", "RCV_SOSAI_GAK",
                            "RCV_DENSAI_GAK"});
            r.Balance = sum({"URK_TOU_ZAN"});
        } else {
            r.Debit = sum({"SINM_KAK_GAK", "SINM_KAK_SOTO_GAK", "PAY_CAS_GAK", "PAY_YOKIN_GAK", "PAY_DRF_GAK",
                           "PAY_FURIKOMI_GAK", "PAY_NEBIKI_GAK", "PAY_WARIBIKI_GAK", "PAY_URAGAKI_GAK",
                           "PAY_SHOKUTI_GAK", "PAY_SOSAI_GAK", "PAY_DENSAI_GAK", "PAY_DENSAI_JOTO_GAK"});
            r.Credit = sum({"SI_KAK_SOU_GAK", "SI_KAK_SOU_SOTO_GAK"});
            r.Balance = sum({"KAK_TOU_ZAN"});
        }
    }
    q.Close();
    return rows;
}

// Makes the partner at Index the shown one: mark, name, iCstmCD and months change together. An
// index outside the list changes nothing. Clearing FMonthsEntered tells the partner list's OnEnter
// that these months are fresh.
void TFMQBCFMOTOTUKIBETU::LoadMonths(int Index)
{
    if (Index < 0 || Index >= FPartners.size())
        return;
    bMoto = true;
    FMonthsEntered = false;
    FShownPartner = Index;
    MarkShownPartner();
    ShowPartnerName(Index);
    const TMotoPartnerRow& p = FPartners[Index];
    iCstmCD = p.CSTM_CD;
    // A partner's list begins no earlier than its own start month: with iStYM 202301, START_YM
    // 202304 and iTouYM 202306 it has three rows. A start after iTouYM gives none.
    const int first = std::max(iStYM, p.START_YM);
    FMonths = ReadMonths(p.CSTM_CD, first, iTouYM);
    // Holds the same months as the grid in the opposite order: index 0 is the newest month, while
    // grid row 1 is the oldest.
    lstProcYM.clear();
    for (int i = FMonths.size() - 1; i >= 0; --i)
        lstProcYM << FMonths[i].ProcYM;
    ShowMonths();
}

void TFMQBCFMOTOTUKIBETU::ShowMonths()
{
    const int n = FMonths.size();
    if (n == 0) {
        // A partner without months gets a grid of blank rows, an empty partner list just the one
        // the grid needs. ChooseMonth ignores these rows because it checks against FMonths and not
        // the row count.
        grdMoto->SetRowCount(FPartners.isEmpty() ? 2 : 26);
        for (int r = 1; r < grdMoto->RowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                grdMoto->SetCells(c, r, QString());
        MarkMonthRow(false);
        return;
    }
    grdMoto->SetRowCount(n + 1);
    // The newest month, which stands in the last row, is chosen unless iFYM is found among the
    // rows.
    int selected = n;
    for (int i = 0; i < n; ++i) {
        const TMotoMonthRow& m = FMonths[i];
        const int row = i + 1;
        QString ym;
        try {
            // The date needs a day, so the first is added: 202404 * 100 + 1 = 20240401. If the
            // conversion throws, the cell shows the plain number 202404 and the remaining rows are
            // still filled.
            ym = FormatWareki(QStringLiteral("ze.zm"), YmdToDate(m.ProcYM * 100 + 1));
        } catch (const std::exception&) {
            ym = QString::number(m.ProcYM);
        }
        grdMoto->SetCells(0, row, ym);
        grdMoto->SetCells(1, row, tukibetuGak(m.Debit));
        grdMoto->SetCells(2, row, tukibetuGak(m.Credit));
        grdMoto->SetCells(3, row, tukibetuGak(m.Balance));
        if (m.ProcYM == iFYM)
            selected = row;
    }
    iFYM = -1; // the preselection works once
    // Before the marking, which paints whichever row the cursor is on. With the focus in this grid
    // the selection highlight shows the row instead, so no mark is painted.
    grdMoto->SetRow(selected);
    MarkMonthRow(!grdMoto->Focused());
}

void TFMQBCFMOTOTUKIBETU::MarkShownPartner()
{
    // Only the row marked before and the new one change: a partner list may
    // be long.
    auto paint = [this](int Row, bool Shown) {
        // The row marked before may lie beyond the end of a list that has become shorter, or be -1
        // when nothing was marked.
        if (Row < 1 || Row >= dbgToku->RowCount())
            return;
        dbgToku->SetRowColor(Row, Shown ? cl3DLight : clWindow);
        TFont f = dbgToku->RowFont(Row);
        f.Color = Shown ? clBlack : clWindowText;
        dbgToku->SetRowFont(Row, f);
    };
    paint(FMarkedPartnerRow, false);
    FMarkedPartnerRow = FShownPartner >= 0 ? FShownPartner + 1 : -1;
    paint(FMarkedPartnerRow, true);
}

// Goes over all month rows, so a mark left on another row is cleared in the same pass; with Mark
// false it only clears.
void TFMQBCFMOTOTUKIBETU::MarkMonthRow(bool Mark)
{
    for (int r = 1; r < grdMoto->RowCount(); ++r)
        grdMoto->SetRowColor(r, Mark && r == grdMoto->Row() && !FMonths.isEmpty() ? cl3DLight : clWindow);
}

// Reached by a double click or Enter in the month list. On the title row or a blank row it returns
// with the screen still open; otherwise it fills in the result, sets wKey and closes.
void TFMQBCFMOTOTUKIBETU::ChooseMonth(int Row)
{
    const int p = CurrentPartner();
    if (!bData || p < 0)
        return;
    iCstmCD = FPartners[p].CSTM_CD;
    if (Row < 1 || Row > FMonths.size())
        return;
    const int ym = FMonths[Row - 1].ProcYM;
    LK_APIPDT.Proc_YM = ym;
    // The first and last day come from the month table instead of being derived from the yyyymm
    // number. Without that module the bounds keep the values passed to Execute.
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(ym);
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    wKey = 13;
    Close();
}

void TFMQBCFMOTOTUKIBETU::ChangeTab(int Index)
{
    if (Index < 0 || Index > 13)
        return;
    AP_Tab = Index;
    // When the call comes from the tab control itself, it already stands on Index; only F6 and the
    // search have to move it.
    if (TabToku->TabIndex() != Index)
        TabToku->SetTabIndex(Index);
    // Forgets the partner so that the new list starts at its top, and the flag keeps the focus in
    // the partner list after loading.
    iCstmCD = 0;
    bToku = true;
    LoadPartners();
}

// Lets the user edit a copy of the conditions, so that any result other than 13 leaves the current
// ones as they were. ChangeTab reloads even when the search tab is already current, which is how
// changed conditions take effect.
void TFMQBCFMOTOTUKIBETU::OpenSearch()
{
    TSearch_Rec c = FCond;
    const QString kbn = IsCustomer() ? QStringLiteral("T") : QStringLiteral("S");
    Word r = 0;
    if (searchFunc()) {
        r = searchFunc()(this, kbn, c);
    } else {
        std::unique_ptr<TFMQBAPTOKUHD> d(new TFMQBAPTOKUHD(this));
        r = d->execute(kbn, c.AP_Name, c.AP_Kasira, c.AP_TantoCD, c.AP_Code, c.AP_ECode, c.AP_Kana, c.AP_CatCd,
                       c.AP_Tel, c.AP_Fax, c.AP_Mail);
    }
    if (r != 13)
        return;
    FCond = c;
    ChangeTab(QBSLList::kTabSearch);
}

void TFMQBCFMOTOTUKIBETU::Refresh()
{
    const int code = iCstmCD;
    // Read before LoadPartners, which moves the month cursor to the newest month. It is a row
    // number, not a month, and is restored only if the rebuilt list still has that row.
    const int monthRow = grdMoto->Row();
    bToku = true;
    iCstmCD = code;
    LoadPartners();
    // The remembered month is the chosen one again: the cursor and, while
    // the partner list has the focus, the mark.
    if (monthRow >= 1 && monthRow < grdMoto->RowCount()) {
        grdMoto->SetRow(monthRow);
        MarkMonthRow(!grdMoto->Focused());
    }
}

void TFMQBCFMOTOTUKIBETU::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    Refresh();
}

// Derives all positions from the partner list's left edge and width, the only size the splitter
// changes. It runs once at the end of the constructor and again whenever the splitter has moved.
void TFMQBCFMOTOTUKIBETU::LayoutHalves()
{
    const int left = dbgToku->x();
    const int partnerW = dbgToku->width();
    TabToku->SetBounds(left, kHalvesTop, partnerW, kRowTop);
    if (TabToku->TabCount() > 0)
        TabToku->SetTabWidth(TabToku->width() / TabToku->TabCount() - 1);
    splToku->SetBounds(left + partnerW, kHalvesTop, kSplitterWidth, kHalvesBottom - kHalvesTop);
    const int x = left + partnerW + kSplitterWidth;
    const int w = std::max(0, kHalvesRight - x);
    pnlMotoHead->SetBounds(x, kHalvesTop, w, kRowTop);
    pnlTokuName->SetBounds(x, kHalvesTop + kRowSpacing, w, kRowTop);
    // The month list is as wide as its columns (and a scroll bar) need and
    // stands in the middle; the strips take the rest.
    int need = grdMoto->BorderStyle() == TBorderStyle::bsSingle ? 4 : 0;
    need += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < grdMoto->ColCount(); ++c)
        need += std::max(0, grdMoto->ColWidths(c)) + std::max(0, grdMoto->GridLineWidth());
    // In a narrow half the grid takes the full width and the strips shrink to 0. Otherwise the
    // rest is halved: w 520 and a need of 487 give a left strip of 16, and the right one takes the
    // remaining 17.
    const int gridW = std::min(w, need);
    const int margin = (w - gridW) / 2;
    const int top = kHalvesTop + 2 * kRowSpacing;
    const int h = kHalvesBottom - top;
    pnlMotoLeft->SetBounds(x, top, margin, h);
    grdMoto->SetBounds(x + margin, top, gridW, h);
    pnlMotoRight->SetBounds(x + margin + gridW, top, w - margin - gridW, h);
}

// One event moves one row, whatever the size of the delta. A delta of 0, as a purely sideways
// wheel movement gives, is ignored.
void TFMQBCFMOTOTUKIBETU::FormMouseWheel(int WheelDelta)
{
    if (WheelDelta == 0)
        return;
    const bool down = WheelDelta < 0;
    if (grdMoto->Focused()) {
        // The month list: as the Up and Down keys.
        SendKey(grdMoto, down ? VK_DOWN : VK_UP, {});
        return;
    }
    // Also guarantees the clamp below a valid range, as its lower bound, the first row under the
    // title, must not exceed the last row. At either end the cursor stays put and OnSelectCell
    // finds the same partner, so nothing is reloaded.
    if (!dbgToku->Focused() || dbgToku->RowCount() <= dbgToku->FixedRows())
        return;
    // The partner list moves a row; the month list follows the new partner
    // and the focus stays in the partner list.
    dbgToku->SetRow(std::clamp(dbgToku->Row() + (down ? 1 : -1), dbgToku->FixedRows(), dbgToku->RowCount() - 1));
    if (!dbgToku->Focused())
        dbgToku->SetFocus();
}

void TFMQBCFMOTOTUKIBETU::wheelEvent(QWheelEvent* e)
{
    // The wheel over the tabs, the heading, the name panel or anywhere else
    // on the form.
    FormMouseWheel(e->angleDelta().y());
    // Accepting the event keeps Qt from passing it on to the parent widget.
    e->accept();
}

void TFMQBCFMOTOTUKIBETU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // Enter works in two steps: in the partner list it moves to the month list, and there it
    // chooses the month. The base handler has run before and sees the key first; the key is then
    // cleared, even if neither list has the focus.
    if (Key == VK_RETURN) {
        if (grdMoto->Focused())
            ChooseMonth(grdMoto->Row());
        else if (dbgToku->Focused() && bData)
            grdMoto->SetFocus();
        Key = 0;
    }
}
