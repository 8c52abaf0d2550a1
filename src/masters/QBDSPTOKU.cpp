/*
 * Lets the user move partners between a left and a right grid and stores the result as display
 * flags. FormShow sets up the mode, then the first activation runs Prepare, which takes the lock
 * row, resets the working columns and fills both grids. Each move writes the working columns at
 * once and re-queries, so the grids show the database rather than a list in memory. FList_LtoR and
 * FList_RtoL remember the moved codes until StoreMoves writes them in one transaction. FReadOnly,
 * set by Prepare, blocks moves and stores, and FRetKey carries a successful store to FormClose and
 * to the caller of execute.
 */
#include "masters/QBDSPTOKU.h"
#include "controls/ssMsgBar.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDMMAINDB.h"
#include "util/TDM_001.h"
#include "masters/QBAPDspToku.h"
#include "masters/QBCstmListCommon.h"
#include "masters/QBSLListParts.h"
#include "masters/QBAPTOKUHD.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QVariant>
#include <memory>

using namespace QBCstmList;

namespace {

// One slot shared by all instances of the screen. As a local static it is built on first use, so
// it can be filled before any screen exists.
TFMQBDSPTOKU::TSearchDialogFunc& SearchDialog()
{
    static TFMQBDSPTOKU::TSearchDialogFunc f;
    return f;
}

// The position in this list is the grid column number, so it must keep the order of the titles in
// SetupGrid. It is also the list of names allowed into the ORDER BY text, where a column name
// cannot be a bound parameter.
const QStringList& SortColumns()
{
    static const QStringList c{QStringLiteral("CSTM_CD"), QStringLiteral("INITIAL_WORD"), QStringLiteral("CSTM_NM")};
    return c;
}

constexpr TColor kDspBlue = RGB(0, 77, 153);

// Row 0 holds the titles, so data row i is grid row i + 1 throughout this code. The row count of 2
// leaves one blank data row, as ShowGrid does for an empty result.
void SetupGrid(TssStringGrid* G)
{
    G->SetColCount(3);
    G->SetFixedCols(0);
    G->SetFixedRows(1);
    G->SetRowCount(2);
    const char16_t* titles[3] = {u"ｺｰﾄﾞ", u"頭", u"商号／営業所名"};
    const int widths[3] = {60, 22, 260};
    for (int c = 0; c < 3; ++c) {
        G->SetCells(c, 0, QString::fromUtf16(titles[c]));
        G->SetColWidths(c, widths[c]);
        G->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    G->SetOptions(G->Options() << goRowSelect);
}

} // namespace

void TFMQBDSPTOKU::SetSearchDialogFunc(TSearchDialogFunc Func)
{
    SearchDialog() = std::move(Func);
}

TFMQBDSPTOKU::TFMQBDSPTOKU(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBDSPTOKU"));
    setProperty("QBClassName", QStringLiteral("TFMQBDSPTOKU"));
    SetClientSize(900, 600);
    pnlTitleL = new TPanel(this, this);
    pnlTitleL->SetName(QStringLiteral("pnlTitleL"));
    pnlTitleL->Alignment = TAlignment::taLeftJustify;
    pnlTitleL->SetBounds(8, 70, 400, 24);
    pnlTitleR = new TPanel(this, this);
    pnlTitleR->SetName(QStringLiteral("pnlTitleR"));
    pnlTitleR->Alignment = TAlignment::taLeftJustify;
    pnlTitleR->SetBounds(490, 70, 400, 24);
    tabLeft = new TssTabControl(this, this);
    tabLeft->SetName(QStringLiteral("tabLeft"));
    for (const QString& t : QBSLList::KanaTabCaptions())
        tabLeft->AddTab(t);
    tabLeft->SetTabWidth(27);
    tabLeft->SetBounds(8, 96, 400, 26);
    // ChangeTab sets FTab before it moves the tab control, so a change event caused by that move
    // finds both equal and does not query a second time.
    tabLeft->OnChange = [this](TObject*) {
        if (tabLeft->TabIndex() != FTab)
            ChangeTab(tabLeft->TabIndex());
    };
    dbgLeft = new TssStringGrid(this, this);
    dbgLeft->SetName(QStringLiteral("dbgLeft"));
    SetupGrid(dbgLeft);
    dbgLeft->SetBounds(8, 122, 400, 380);
    dbgRight = new TssStringGrid(this, this);
    dbgRight->SetName(QStringLiteral("dbgRight"));
    SetupGrid(dbgRight);
    dbgRight->SetBounds(490, 96, 400, 406);
    btnToRight = new TssButton(this, this);
    btnToRight->SetName(QStringLiteral("btnToRight"));
    btnToRight->SetCaption(QStringLiteral(">"));
    btnToRight->SetBounds(420, 240, 58, 40);
    btnToLeft = new TssButton(this, this);
    btnToLeft->SetName(QStringLiteral("btnToLeft"));
    btnToLeft->SetCaption(QStringLiteral("<"));
    btnToLeft->SetBounds(420, 300, 58, 40);
    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetImageType(TssMsgBarImageType::itSpade);
    msgBar->setVisible(false);
    btnToRight->OnClick = [this](TObject*) { MoveToRight(); };
    btnToLeft->OnClick = [this](TObject*) { MoveToLeft(); };
    // Both grids share these handlers; right is captured by value, so each handler keeps the side
    // it was made for.
    for (bool right : {false, true}) {
        TssStringGrid* g = right ? dbgRight : dbgLeft;
        g->OnMouseDown = [this, g, right](TObject*, TMouseButton, TShiftState, int X, int Y) {
            int c = 0, r = 0;
            g->MouseToCell(X, Y, c, r);
            if (r == 0 && c >= 0)
                SortByColumn(right, c);
            else if (r >= 1)
                ToggleSelect(right, r - 1);
        };
        g->OnKeyDown = [this, g, right](TObject*, Word& Key, TShiftState Shift) {
            if (Key == VK_RETURN && Shift.Empty()) {
                Key = 0;
                ToggleSelect(right, g->Row() - 1);
            }
        };
    }
    btnF2->OnClick = [this](TObject*) {
        TssStringGrid* g = dbgRight->hasFocus() ? dbgRight : dbgLeft;
        // Paging acts on the left grid unless the right one has the focus. The row is held at 1 or
        // more to stay off the titles: from row 5 with 20 visible rows, 5 - 20 gives -15 and the
        // cursor goes to 1.
        g->SetRow(std::max(1, g->Row() - std::max(1, g->VisibleRowCount())));
    };
    btnF3->OnClick = [this](TObject*) {
        TssStringGrid* g = dbgRight->hasFocus() ? dbgRight : dbgLeft;
        g->SetRow(std::min(g->RowCount() - 1, g->Row() + std::max(1, g->VisibleRowCount())));
    };
    btnF4->OnClick = [this](TObject*) { FinishMoves(); };
    // F6 steps through the tabs and goes from the search tab, the last one, back to kTabAll.
    btnF6->OnClick = [this](TObject*) { ChangeTab(FTab >= QBSLList::kTabSearch ? QBSLList::kTabAll : FTab + 1); };
    btnF8->OnClick = [this](TObject*) {
        // The dialog works on a copy, so leaving it with a key other than 13 keeps the earlier
        // conditions and the present tab.
        TSearchRec r = FSearch;
        const QString kbn = FIsTokui ? QStringLiteral("T") : QStringLiteral("S");
        Word key = 0;
        if (SearchDialog())
            key = SearchDialog()(this, kbn, r);
        else {
            std::unique_ptr<TFMQBAPTOKUHD> d(new TFMQBAPTOKUHD(this));
            key = d->execute(kbn, r.AP_Name, r.AP_Kasira, r.AP_TantoCD, r.AP_Code, r.AP_ECode, r.AP_Kana, r.AP_CatCd,
                             r.AP_Tel, r.AP_Fax, r.AP_Mail);
        }
        if (key == 13) {
            FSearch = r;
            ChangeTab(QBSLList::kTabSearch);
        }
    };
    btnF10->OnClick = [this](TObject*) { Leave(); };
    btnTb4->OnClick = [this](TObject*) {
        // The conditions dialog of the hiding, as item 3 of its menu.
        std::unique_ptr<TFMAPDspToku> f(new TFMAPDspToku(this));
        f->Execute(FIsTokui ? dmkToku : dmkSire);
    };
    // A refresh runs the whole of Prepare. When this client may update and no other holds the
    // function, moves not yet stored are dropped by it.
    if (mnuitmRefresh)
        QObject::connect(mnuitmRefresh, &QAction::triggered, this, [this] { Prepare(); });
    DoCreate();
}

TFMQBDSPTOKU::~TFMQBDSPTOKU()
{
    // Only a screen that wrote a lock row removes one. LockMenu depends on FIsTokui, which must
    // therefore still have the value it had in Prepare.
    if (FLockWritten && DMQB_LOCK)
        DMQB_LOCK->DeleteLockMenu(LockMenu(), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    DoDestroy();
}

Word TFMQBDSPTOKU::execute(bool IsTokui, bool ISFromDsp)
{
    // The mode must be set before ShowModal, because the captions, table names, lock name and
    // settings section all derive from it. The result stays 0 unless FinishMoves or Leave
    // completes a store, which makes it 13.
    FIsTokui = IsTokui;
    FIsFromDsp = ISFromDsp;
    FRetKey = 0;
    ShowModal();
    return FRetKey;
}

// The conditions are handed out only while the search tab is in use; on another tab the record is
// empty except for AP_TAB. That number counts from 1, so FTab 0 is returned as 1.
TFMQBDSPTOKU::TSearchRec TFMQBDSPTOKU::LK_APRecord() const
{
    TSearchRec r;
    if (FTab == QBSLList::kTabSearch)
        r = FSearch;
    r.AP_TAB = FTab + 1;
    return r;
}

// Replaces the conditions only: the tab stays, AP_TAB is not acted on and no query runs.
void TFMQBDSPTOKU::SetLK_APRecord(const TSearchRec& Rec)
{
    FSearch = Rec;
}

int TFMQBDSPTOKU::LinkCd() const
{
    return GetMenuLinkCode(MenuString());
}

QString TFMQBDSPTOKU::LockMenu() const
{
    return FIsTokui ? QStringLiteral("DSPTOKUMN") : QStringLiteral("DSPSIREMN");
}

// Each grid keeps its own order for each of the four modes. With FIsTokui and FIsFromDsp both
// true, the left grid uses TFMQBDSPTOKU/dbgLeft/TokuSettei.
QString TFMQBDSPTOKU::SortSection(bool Right) const
{
    const QString suffix = FIsTokui ? (FIsFromDsp ? QStringLiteral("TokuSettei") : QStringLiteral("TokuKaijyo"))
                                    : (FIsFromDsp ? QStringLiteral("SireSettei") : QStringLiteral("SireKaijyo"));
    return QStringLiteral("TFMQBDSPTOKU/%1/%2").arg(Right ? QStringLiteral("dbgRight") : QStringLiteral("dbgLeft"), suffix);
}

void TFMQBDSPTOKU::ReadSortSettings()
{
    for (bool right : {false, true}) {
        QString name = ReadSystemIni(SortSection(right), QStringLiteral("SortName"));
        // Only a column of the grid is taken from the settings file.
        if (!SortColumns().contains(name))
            name = QStringLiteral("CSTM_CD");
        // The stored flag runs opposite to the field: "1" is descending, and anything else, a
        // missing entry included, is ascending. WriteSortSettings must keep to the same sense.
        const bool asc = ReadSystemIni(SortSection(right), QStringLiteral("SortFlg")) != QLatin1String("1");
        (right ? FSortName_R : FSortName_L) = name;
        (right ? FSortFlg_R : FSortFlg_L) = asc;
    }
}

void TFMQBDSPTOKU::WriteSortSettings()
{
    for (bool right : {false, true}) {
        WriteSystemIni(SortSection(right), QStringLiteral("SortName"), right ? FSortName_R : FSortName_L);
        WriteSystemIni(SortSection(right), QStringLiteral("SortFlg"),
                       (right ? FSortFlg_R : FSortFlg_L) ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// With FIsFromDsp true the left side is 1 and the right side 0; with it false the left is 0 and
// the right 1. The queries, the moves and the store all take their flag from here, so they agree
// on what a side means.
int TFMQBDSPTOKU::FlagOfSide(bool Right) const
{
    // The left side holds the present state, the right the target state.
    return (FIsFromDsp != Right) ? 1 : 0;
}

void TFMQBDSPTOKU::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    const QString w = KindWord(FIsTokui);
    // This right and the sort settings read further down must be in place before FormActivate
    // calls Prepare, which depends on both.
    FIsCanUpdateDsp = CanUpdateMenu(CstmSide(FIsTokui).HideMenuId);
    SetCaption(FIsFromDsp ? QStringLiteral("非表示%1の指定").arg(w) : QStringLiteral("非表示%1の指定解除").arg(w));
    DspGuideMessage(QStringLiteral("%1を、左側から右側に移動してください。")
                        .arg((FIsFromDsp ? QStringLiteral("表示しない") : QStringLiteral("表示する")) + w));
    const QString shown = QStringLiteral("   表示する%1").arg(w), hidden = QStringLiteral("   表示しない%1").arg(w);
    const QString blueCss = QStringLiteral("background-color: %1; color: white;").arg(ColorToQColor(kDspBlue).name());
    const QString yellowCss = QStringLiteral("background-color: yellow; color: black;");
    pnlTitleL->SetCaption(FIsFromDsp ? shown : hidden);
    pnlTitleL->setStyleSheet(FIsFromDsp ? blueCss : yellowCss);
    pnlTitleR->SetCaption(FIsFromDsp ? hidden : shown);
    pnlTitleR->setStyleSheet(FIsFromDsp ? yellowCss : blueCss);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    btnF2->SetCaption(QStringLiteral("前頁"));
    btnF3->SetCaption(QStringLiteral("次頁"));
    btnF4->SetCaption(QStringLiteral("移動終了"));
    btnF6->SetCaption(QStringLiteral("タブ切替"));
    btnF8->SetCaption(QStringLiteral("検索"));
    btnF10->SetCaption(QStringLiteral("戻る"));
    for (TssButton* b : {btnF2, btnF3, btnF4, btnF6, btnF8, btnF10})
        b->SetEnabled(true);
    EndFunctionButtonUpdate();
    btnTb4->SetCaption(QStringLiteral("取扱設定"));
    btnTb4->SetEnabled(true);
    ReadSortSettings();
    dbgLeft->SetFocus();
}

void TFMQBDSPTOKU::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // A form can be activated again, for instance after a dialog closes. Running Prepare each time
    // would throw away the moves made so far.
    if (!FPrepared) {
        FPrepared = true;
        Prepare();
    }
}

void TFMQBDSPTOKU::Prepare()
{
    // Cleared first, so that a refresh can make a read-only screen writable once the other client
    // has gone.
    FReadOnly = false;
    if (FIsCanUpdateDsp) {
        // The own lock row is written before asking about other clients. In the reverse order two
        // clients starting together could both find nobody.
        if (DMQB_LOCK) {
            try {
                if (DMQB_LOCK->WriteLockMenu(LockMenu(), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID))
                    FLockWritten = true;
            } catch (const std::exception&) {
                // A failed lock row is not a reason to refuse the screen.
            }
        }
        QString user, computer;
        const bool other = DMQB_LOCK && (FIsTokui ? DMQB_LOCK->IsNowDspToku(user, computer)
                                                  : DMQB_LOCK->IsNowDspSire(user, computer));
        if (other) {
            FReadOnly = true;
            msgBar->SetCaption(QStringLiteral("他のクライアントで当機能を利用しているため、設定を変更できません。"));
            msgBar->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
            msgBar->setGeometry(pnlGuideMess ? pnlGuideMess->geometry() : QRect(8, 510, 600, 24));
            if (pnlGuideMess)
                msgBar->setParent(pnlGuideMess->parentWidget());
            // Qt hides a widget when its parent changes, so the bar is shown only after setParent.
            msgBar->setVisible(true);
            msgBar->raise();
            btnF4->SetCaption(QString());
            btnF4->SetEnabled(false);
        } else {
            // Held no longer (a refresh after the other client left): the
            // guide line and F4 come back.
            msgBar->setVisible(false);
            btnF4->SetCaption(QStringLiteral("移動終了"));
            btnF4->SetEnabled(true);
            // Moves reach the link rows at once, so a session that ended without a store leaves
            // its values there. Copying IS_DSP back over the whole link group discards them, and
            // order 0 on every row lets the right grid start in plain column order.
            TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
            if (C)
                C->ExecSQL(QStringLiteral("UPDATE %1 SET IS_TMP_DSP = IS_DSP, TMP_CHG_ORDER = 0 WHERE LINK_CD = :L")
                               .arg(LinkTable(FIsTokui)),
                           {LinkCd()});
            FChgOrder = 0;
            FRightByColumn = false;
            // The working columns now hold the stored flags again, so the moves
            // made before go with them: a store afterwards writes the master and
            // the link rows from the same moves.
            FList_LtoR.clear();
            FList_RtoL.clear();
            FList_SelL.clear();
            FList_SelR.clear();
        }
    } else {
        // Without the update right there is no lock row and no reset; the grids show the working
        // columns as they stand.
        FReadOnly = true;
        btnTb4->SetCaption(QString());
        btnTb4->SetEnabled(false);
        DspGuideMessage(QStringLiteral("処理を選択してください。"));
    }
    btnToRight->SetEnabled(!FReadOnly);
    btnToLeft->SetEnabled(!FReadOnly);
    QueryRight();
    QueryLeft();
}

void TFMQBDSPTOKU::Query(bool Right)
{
    QList<TRow>& rows = Right ? RightRows : LeftRows;
    rows.clear();
    QVariantList vals;
    // Returns the placeholder for the value just added, numbered by its place in the list: the
    // first is :P0, the second :P1. As each value carries its own name, the unspecified order in
    // which C++ evaluates two bind calls in one argument list does no harm. The loop before Open
    // relies on the same numbering.
    auto bind = [&vals](const QVariant& V) {
        vals << V;
        return QStringLiteral(":P%1").arg(vals.size() - 1);
    };
    const QString m = MasterTable(FIsTokui), l = LinkTable(FIsTokui);
    QString sql = QStringLiteral("SELECT M.CSTM_CD, M.INITIAL_WORD, M.CSTM_NM, M.BRANCH_NM FROM %1 M JOIN %2 L ON "
                                 "L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = %3 WHERE M.CSTM_CD <> 999999 AND L.IS_TMP_DSP = %4")
                      .arg(m, l, bind(LinkCd()), bind(FlagOfSide(Right)));
    // Tab and search conditions narrow the left grid only. The right grid shows its whole side, so
    // moved partners stay in view on any tab.
    if (!Right) {
        if (FTab == QBSLList::kTabSearch) {
            const TSearchRec& s = FSearch;
            const QString esc = QStringLiteral(" ESCAPE '\\'");
            if (!s.AP_Name.isEmpty())
                sql += QStringLiteral(" AND M.CSTM_NM LIKE %1").arg(bind(QBSLList::LikeValue(s.AP_Name, true))) + esc;
            if (!s.AP_Kasira.isEmpty())
                sql += QStringLiteral(" AND M.INITIAL_WORD LIKE %1").arg(bind(QBSLList::LikeValue(s.AP_Kasira, false))) + esc;
            if (s.AP_TantoCD != 0)
                sql += QStringLiteral(" AND M.TANTO_CD = %1").arg(bind(s.AP_TantoCD));
            // The two code limits work independently: 100 with an end of 0 finds all codes from
            // 100 up, and both together give an inclusive range.
            if (s.AP_Code != 0)
                sql += QStringLiteral(" AND M.CSTM_CD >= %1").arg(bind(s.AP_Code));
            if (s.AP_ECode != 0)
                sql += QStringLiteral(" AND M.CSTM_CD <= %1").arg(bind(s.AP_ECode));
            if (!s.AP_Kana.isEmpty())
                sql += QStringLiteral(" AND M.CSTM_KANA LIKE %1").arg(bind(QBSLList::LikeValue(s.AP_Kana, true))) + esc;
            if (s.AP_CatCd != 0)
                sql += QStringLiteral(" AND M.CSTM_CAT = %1").arg(bind(s.AP_CatCd));
            // Either phone number may match. The parentheses hold the OR together; without them a
            // match on PHONENO2 alone would pass the flag test and bring in partners of the other
            // side.
            if (!s.AP_Tel.isEmpty()) {
                const QString like = QBSLList::LikeValue(s.AP_Tel, true);
                const QString a = bind(like), b = bind(like);
                sql += QStringLiteral(" AND (M.PHONENO LIKE %1%3 OR M.PHONENO2 LIKE %2%3)").arg(a, b, esc);
            }
            if (!s.AP_Fax.isEmpty())
                sql += QStringLiteral(" AND M.FAXNO LIKE %1").arg(bind(QBSLList::LikeValue(s.AP_Fax, true))) + esc;
            if (!s.AP_Mail.isEmpty())
                sql += QStringLiteral(" AND M.EMAIL LIKE %1").arg(bind(QBSLList::LikeValue(s.AP_Mail, true))) + esc;
        } else {
            sql += QBSLList::KanaTabCondition(FTab, QStringLiteral("M.INITIAL_WORD"), bind);
        }
    }
    const QString name = Right ? FSortName_R : FSortName_L;
    const QString dir = (Right ? FSortFlg_R : FSortFlg_L) ? QStringLiteral("ASC") : QStringLiteral("DESC");
    QString order = QStringLiteral(" ORDER BY ");
    // Rows that were not moved have order 0 and come first, followed by the moves 1, 2, 3 and so
    // on. The latest move is thus at the bottom, where MoveToRight puts the cursor.
    if (Right && !FRightByColumn)
        order += QStringLiteral("L.TMP_CHG_ORDER ASC, ");
    order += QStringLiteral("M.%1 %2").arg(SortColumns().contains(name) ? name : QStringLiteral("CSTM_CD"), dir);
    // Initials and names can repeat, so the code settles ties and keeps the order the same from
    // one query to the next.
    if (name != QLatin1String("CSTM_CD"))
        order += QStringLiteral(", M.CSTM_CD %1").arg(dir);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(sql + order);
    for (int i = 0; i < vals.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i))->Value = vals.at(i);
    q.Open();
    while (!q.Eof()) {
        TRow r;
        r.Code = q.Fields(0)->GetAsInteger();
        r.Initial = q.Fields(1)->GetAsString();
        r.Name = q.Fields(2)->GetAsString();
        const QString br = q.Fields(3)->GetAsString();
        if (!br.trimmed().isEmpty())
            r.Name += QStringLiteral("／") + br;
        rows << r;
        q.Next();
    }
    q.Close();
    ShowGrid(Right);
}

void TFMQBDSPTOKU::ShowGrid(bool Right)
{
    TssStringGrid* g = Right ? dbgRight : dbgLeft;
    const QList<TRow>& rows = Right ? RightRows : LeftRows;
    const QStringList& sel = Right ? FList_SelR : FList_SelL;
    // There is always at least one data row: 0 results give 2 grid rows, 5 give 6. Row 1 is
    // blanked because an empty result writes nothing over its old text.
    g->SetRowCount(std::max<int>(int(rows.size()), 1) + 1);
    for (int c = 0; c < 3; ++c)
        g->SetCells(c, 1, QString());
    TFont normal = g->Font(), white = g->Font();
    white.Color = clWhite;
    for (int i = 0; i < std::max<int>(int(rows.size()), 1); ++i) {
        const bool has = i < rows.size();
        // The selection is held by partner code, not by row, so it survives sorting and a new
        // query.
        const bool s = has && sel.contains(QString::number(rows.at(i).Code));
        if (has) {
            g->SetCells(0, i + 1, Code6(rows.at(i).Code));
            g->SetCells(1, i + 1, rows.at(i).Initial);
            g->SetCells(2, i + 1, rows.at(i).Name);
        }
        g->SetRowColor(i + 1, s ? clBlue : clWindow);
        g->SetRowFont(i + 1, s ? white : normal);
    }
    g->update();
}

void TFMQBDSPTOKU::QueryLeft()
{
    Query(false);
}

void TFMQBDSPTOKU::QueryRight()
{
    Query(true);
}

void TFMQBDSPTOKU::ToggleSelect(bool Right, int Row)
{
    const QList<TRow>& rows = Right ? RightRows : LeftRows;
    // Turns away the blank row of an empty grid as well as the -1 that Enter gives when the cursor
    // is on row 0.
    if (Row < 0 || Row >= rows.size())
        return;
    QStringList& sel = Right ? FList_SelR : FList_SelL;
    const QString code = QString::number(rows.at(Row).Code);
    if (sel.contains(code))
        sel.removeAll(code);
    else
        sel << code;
    ShowGrid(Right);
}

// Touches only the working columns, and only within this link group. Each code is its own
// statement and no transaction is opened here; the stored flags change in StoreMoves.
void TFMQBDSPTOKU::SetWorkFlags(const QStringList& Codes, int Flag, int Order)
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        return;
    for (const QString& c : Codes)
        C->ExecSQL(QStringLiteral("UPDATE %1 SET IS_TMP_DSP = :F, TMP_CHG_ORDER = :O WHERE LINK_CD = :L AND CSTM_CD = :C")
                       .arg(LinkTable(FIsTokui)),
                   {Flag, Order, LinkCd(), c.toInt()});
}

// Picks the partner the cursor should land on once the selected rows have left: the first
// unselected one at or below it. With codes 10, 20, 30, 40, the cursor on 30 and 30 selected, that
// is 40; if none is left it is -1. It needs the old rows and the selection, so it must run before
// the selection is cleared and the grid queried again.
void TFMQBDSPTOKU::Carry(TssStringGrid* Grid, const QList<TRow>& Rows, const QStringList& Sel, int& Code)
{
    Code = -1;
    for (int i = std::max(0, Grid->Row() - 1); i < Rows.size(); ++i)
        if (!Sel.contains(QString::number(Rows.at(i).Code))) {
            Code = Rows.at(i).Code;
            return;
        }
}

void TFMQBDSPTOKU::PutOn(TssStringGrid* Grid, const QList<TRow>& Rows, int Code, bool LastWhenMissing)
{
    int row = -1;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows.at(i).Code == Code)
            row = i;
    // An empty grid gives row -1 or 0 here, and both end on grid row 1, the blank data row.
    if (row < 0)
        row = LastWhenMissing ? int(Rows.size()) - 1 : 0;
    Grid->SetRow(std::max(0, row) + 1);
}

void TFMQBDSPTOKU::MoveToRight()
{
    if (FReadOnly || FList_SelL.isEmpty())
        return;
    // One number for each press, so partners moved together share it and are sorted among
    // themselves by the chosen column.
    ++FChgOrder;
    for (const QString& c : FList_SelL) {
        // A code is in at most one of the two lists, and its last move decides. Moved right and
        // then back left, it stands only in FList_RtoL, and a store writes its present flag again.
        if (!FList_LtoR.contains(c))
            FList_LtoR << c;
        FList_RtoL.removeAll(c);
    }
    SetWorkFlags(FList_SelL, FlagOfSide(true), FChgOrder);
    int code = -1;
    Carry(dbgLeft, LeftRows, FList_SelL, code);
    FList_SelL.clear();
    QueryLeft();
    PutOn(dbgLeft, LeftRows, code, true);
    QueryRight();
    dbgRight->SetRow(std::max<int>(1, int(RightRows.size())));
}

void TFMQBDSPTOKU::MoveToLeft()
{
    if (FReadOnly || FList_SelR.isEmpty())
        return;
    for (const QString& c : FList_SelR) {
        if (!FList_RtoL.contains(c))
            FList_RtoL << c;
        FList_LtoR.removeAll(c);
    }
    // Order 0 takes the partner out of the move sequence; a later move to the right gives it a new
    // number.
    SetWorkFlags(FList_SelR, FlagOfSide(false), 0);
    int code = -1;
    Carry(dbgRight, RightRows, FList_SelR, code);
    // The left cursor stays on its partner although the returning rows may shift it. If that
    // partner is not found, PutOn goes to the first row.
    const int leftCode = dbgLeft->Row() - 1 < LeftRows.size() && dbgLeft->Row() >= 1 ? LeftRows.at(dbgLeft->Row() - 1).Code : -1;
    FList_SelR.clear();
    QueryLeft();
    PutOn(dbgLeft, LeftRows, leftCode, false);
    QueryRight();
    PutOn(dbgRight, RightRows, code, true);
}

void TFMQBDSPTOKU::SortByColumn(bool Right, int Col)
{
    if (Col < 0 || Col >= SortColumns().size())
        return;
    QString& name = Right ? FSortName_R : FSortName_L;
    bool& asc = Right ? FSortFlg_R : FSortFlg_L;
    // A second click on the same column reverses it, while a new column starts ascending.
    if (name == SortColumns().at(Col))
        asc = !asc;
    else {
        name = SortColumns().at(Col);
        asc = true;
    }
    if (Right && !FReadOnly) {
        // Afterwards the right grid follows the column alone.
        if (TFDConnection* C = FDManager()->FindConnection(DMConnectionName()))
            C->ExecSQL(QStringLiteral("UPDATE %1 SET TMP_CHG_ORDER = 0 WHERE LINK_CD = :L").arg(LinkTable(FIsTokui)),
                       {LinkCd()});
        // Counting starts again with the cleared rows: the next move gets 1 and is again placed
        // below all rows with 0.
        FChgOrder = 0;
        FRightByColumn = false;
    } else if (Right) {
        FRightByColumn = true;
    }
    Query(Right);
}

// The left selection is not cleared, so partners picked on an earlier tab are still moved by ">"
// even when the present tab does not show them.
void TFMQBDSPTOKU::ChangeTab(int Tab)
{
    FTab = std::clamp(Tab, 0, int(QBSLList::kTabSearch));
    if (tabLeft->TabIndex() != FTab)
        tabLeft->SetTabIndex(FTab);
    QueryLeft();
}

bool TFMQBDSPTOKU::StoreMoves()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    const QString m = MasterTable(FIsTokui), l = LinkTable(FIsTokui);
    const int mrl = MrlUpdateValue();
    try {
        // Thrown inside the try so that a missing connection is reported in the same way as a
        // failed statement.
        if (!C)
            throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
        C->StartTransaction();
        // ">" gives the target flag, "<" puts back the present one.
        const int toRight = FlagOfSide(true), toLeft = FlagOfSide(false);
        for (const QString& c : FList_LtoR)
            C->ExecSQL(QStringLiteral("UPDATE %1 SET IS_DSP = :D, MRL_UPDATE = :M WHERE CSTM_CD = :C").arg(m),
                       {toRight, mrl, c.toInt()});
        for (const QString& c : FList_RtoL)
            C->ExecSQL(QStringLiteral("UPDATE %1 SET IS_DSP = :D, MRL_UPDATE = :M WHERE CSTM_CD = :C").arg(m),
                       {toLeft, mrl, c.toInt()});
        for (const QString& c : FList_LtoR + FList_RtoL)
            C->ExecSQL(QStringLiteral("UPDATE %1 SET IS_DSP = IS_TMP_DSP WHERE LINK_CD = :L AND CSTM_CD = :C").arg(l),
                       {LinkCd(), c.toInt()});
        // Done before Commit, so an exception while logging also rolls the flags back.
        WriteStoreLog(MenuString(), KindWord(FIsTokui));
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // The error may come before a transaction was begun, hence the check.
        if (C && C->InTransaction())
            C->RollbackAll();
        ShowStoreError(this, E, 206, 207);
        return false;
    }
}

void TFMQBDSPTOKU::FinishMoves()
{
    if (!FReadOnly && (!FList_LtoR.isEmpty() || !FList_RtoL.isEmpty())) {
        // A store that failed has said why; the moves stay on screen to be
        // stored again or dropped with F10.
        if (!StoreMoves())
            return;
        // Must be set before Close, because FormClose reads it to decide on the update of the
        // shared master.
        FRetKey = 13;
    }
    Close();
}

void TFMQBDSPTOKU::Leave()
{
    if (!FReadOnly && (!FList_LtoR.isEmpty() || !FList_RtoL.isEmpty())) {
        // Any answer except No stores the moves. After No they remain in the working columns until
        // a later Prepare resets these from the stored flags.
        if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrNo) {
            if (!StoreMoves())
                return;
            FRetKey = 13;
        }
    }
    Close();
}

void TFMQBDSPTOKU::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // The constructor sets the client size before it creates the grids, so a resize can arrive
    // while they are still null.
    if (!dbgRight)
        return;
    const int margin = 8, strip = 82;
    const int inner = ClientWidth() - 2 * margin;
    // At a client width of 900, inner is 884, right is (884 + 82) / 2 = 483 and leftW is 401, so
    // the right grid starts at 491 and is also 401 wide. An odd pixel goes to the left grid. Only
    // horizontal positions and widths change; tops and heights are kept.
    const int right = (inner + strip) / 2;
    const int leftW = inner - right;
    const int rightX = margin + leftW + strip;
    for (QWidget* w : {static_cast<QWidget*>(pnlTitleL), static_cast<QWidget*>(tabLeft), static_cast<QWidget*>(dbgLeft)})
        w->setGeometry(margin, w->y(), leftW, w->height());
    for (QWidget* w : {static_cast<QWidget*>(pnlTitleR), static_cast<QWidget*>(dbgRight)})
        w->setGeometry(rightX, w->y(), right - strip, w->height());
    for (QWidget* b : {static_cast<QWidget*>(btnToRight), static_cast<QWidget*>(btnToLeft)})
        b->move(margin + leftW + (strip - b->width()) / 2, b->y());
}

void TFMQBDSPTOKU::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_011::FormClose(Sender, Action);
    // The flag makes the closing work run once, even if the form is closed again.
    if (!FSettingsWritten) {
        FSettingsWritten = true;
        WriteSortSettings();
        // The shared master takes the changed partners over.
        if (FRetKey == 13 && MrlUpdateValue() == 2 && DMQB_MRL) {
            if (DMMAINDB)
                DMMAINDB->Suspend();
            // The store is already committed at this point, so an exception from the update is
            // swallowed: it must neither keep the screen open nor skip the Resume that pairs with
            // Suspend.
            try {
                DMQB_MRL->UpdateData(TLK_EXEINFO.CompanyCd, QB, DB_CSTM);
            } catch (const std::exception&) {
            }
            if (DMMAINDB)
                DMMAINDB->Resume();
        }
    }
}

void TFMQBDSPTOKU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
