/*
 * Lists the customers or suppliers that may be deleted, lets the user tick them and deletes the
 * ticked ones in one transaction. BuildList fills FDelCstmList and takes a lock per partner,
 * ShowGrid paints it with entry i in grid row i + 1, and btnF4Click asks, runs DeleteRun and
 * builds the list anew. FColOf gives the logical column standing at each screen column, so clicks,
 * painting and export still work after the user moves columns. FBuilding and FDeleting keep window
 * changes during those steps from starting another build. Execute must set the side before the
 * form is shown, because tables, texts and the lock name depend on it.
 */
#include "masters/QBDLCSTM.h"

#include "controls/ssButtons.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDMMAINDB.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBAPCanDelCstm.h"
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <memory>

using namespace QBCstmList;

namespace {

// Side of the box painted into a selection cell.
constexpr int kSelectBox = 17;

QString DlFx(const char16_t* F, int N)
{
    return FixedToStr(F, N);
}

// Splits a yyyymmdd number, so 20240305 gives 2024, 3 and 5. Zero, a negative number or a day that
// does not exist gives an empty text, and so does a date the era formatting refuses with an
// exception; one bad stored date cannot stop the list.
QString DlEraYmdPoints(int Ymd)
{
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd < 1 || !d.isValid())
        return QString();
    try {
        return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), EncodeDateChecked(d.year(), d.month(), d.day()));
    } catch (const std::exception&) {
        return QString();
    }
}

// -1, 0, 1 of two candidates by one key.
int DlCompareKey(const TDelCstm_Rec& A, const TDelCstm_Rec& B, TKindSort K)
{
    // Needs only operator<, so the same lambda serves numbers, texts, amounts and flags.
    auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (K) {
    // The flags are negated because false sorts before true: a row with the lock gives false and
    // comes first when ascending.
    case ksSel: {
        // Rows with the lock first, then ticked rows first.
        if (int c = cmp(!A.IS_LOCK, !B.IS_LOCK))
            return c;
        return cmp(!A.IS_SELECT_DEL, !B.IS_SELECT_DEL);
    }
    case ksInitial:
        return cmp(DlFx(A.INITIAL_WORD, 2), DlFx(B.INITIAL_WORD, 2));
    // Two partners of the same name are told apart by their branch name.
    case ksCstmNM:
        if (int c = cmp(DlFx(A.CSTM_NM, 32), DlFx(B.CSTM_NM, 32)))
            return c;
        return cmp(DlFx(A.BRANCH_NM, 32), DlFx(B.BRANCH_NM, 32));
    case ksZenSouGak:
        // Equal amounts of the one year are decided by the other year; the next case does the same
        // the other way round.
        if (int c = cmp(A.ZEN_SOU_GAK, B.ZEN_SOU_GAK))
            return c;
        return cmp(A.ZENZEN_SOU_GAK, B.ZENZEN_SOU_GAK);
    case ksZenzenSouGak:
        if (int c = cmp(A.ZENZEN_SOU_GAK, B.ZENZEN_SOU_GAK))
            return c;
        return cmp(A.ZEN_SOU_GAK, B.ZEN_SOU_GAK);
    case ksTanto:
        return cmp(A.TANTO_CD, B.TANTO_CD);
    case KsCat:
        return cmp(A.CSTM_CAT, B.CSTM_CAT);
    case ksLastTrd:
        return cmp(A.LAST_TRADE_YMD, B.LAST_TRADE_YMD);
    // A kind without a case of its own compares as equal here, which leaves the order to the
    // partner code in SortDelCstmList.
    default:
        return 0;
    }
}

} // namespace

// Ties on the key are broken by partner code, so the order does not depend on how the list stood
// before. Descending turns the code order round as well: codes 3 and 7 with equal keys come out as
// 7, 3. Equal entries give false in both directions, as std::stable_sort requires.
void SortDelCstmList(QList<TDelCstm_Rec>& List, TKindSort Kind, bool Asc)
{
    std::stable_sort(List.begin(), List.end(), [Kind, Asc](const TDelCstm_Rec& A, const TDelCstm_Rec& B) {
        int c = DlCompareKey(A, B, Kind);
        if (c == 0)
            c = A.CSTM_CD < B.CSTM_CD ? -1 : (A.CSTM_CD > B.CSTM_CD ? 1 : 0);
        return Asc ? c < 0 : c > 0;
    });
}

TFMQBDLCSTM::TFMQBDLCSTM(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBDLCSTM"));
    setProperty("QBClassName", QStringLiteral("TFMQBDLCSTM"));
    SetClientSize(1000, 660);
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    pnlTitle->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;")
                                .arg(ColorToQColor(RGB(204, 68, 41)).name()));
    pnlTitle->SetBounds(8, 70, 984, 26);
    sgrMain = new TssStringGrid(this, this);
    sgrMain->SetName(QStringLiteral("sgrMain"));
    sgrMain->SetColCount(9);
    sgrMain->SetFixedCols(0);
    sgrMain->SetFixedRows(1);
    sgrMain->SetRowCount(2);
    const int widths[9] = {43, 57, 20, 315, 113, 113, 113, 113, 75};
    const TAlignment align[9] = {TAlignment::taCenter,       TAlignment::taCenter,       TAlignment::taCenter,
                                 TAlignment::taLeftJustify,  TAlignment::taRightJustify, TAlignment::taRightJustify,
                                 TAlignment::taLeftJustify,  TAlignment::taLeftJustify,  TAlignment::taCenter};
    for (int c = 0; c < 9; ++c) {
        sgrMain->SetColWidths(c, widths[c]);
        sgrMain->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrMain->SetColAlignment(c, align[c]);
    }
    sgrMain->SetOptions(sgrMain->Options() << goRowSelect << goColSizing << goColMoving);
    sgrMain->SetTabStop(false);
    sgrMain->SetBounds(8, 96, 984, 400);
    // Stays hidden; it is handed to DrawGridCheckBox when a selection cell is painted.
    cbxSelect = new TCheckBox(this, this);
    cbxSelect->SetName(QStringLiteral("cbxSelect"));
    cbxSelect->SetBounds(0, 0, kSelectBox, kSelectBox);
    cbxSelect->setVisible(false);
    // A row this screen holds the lock of shows a centred box in its
    // selection cell, ticked when the row is chosen; other rows show none.
    sgrMain->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        // The selection column is recognised by its logical number 0, since it may have been
        // moved. The bounds are tested first because a paint can come for the title row or for the
        // blank row of an empty list, which have no entry at ARow - 1.
        if (ACol < 0 || ACol > 8 || FColOf[ACol] != 0 || ARow < 1 || ARow > FDelCstmList.size()
            || !FDelCstmList.at(ARow - 1).IS_LOCK)
            return;
        QPainter* p = sgrMain->Canvas().Painter();
        if (!p)
            return;
        DrawGridCheckBox(p,
                         QRect(Rect.Left + (Rect.Right - Rect.Left - kSelectBox) / 2,
                               Rect.Top + (Rect.Bottom - Rect.Top - kSelectBox) / 2, kSelectBox, kSelectBox),
                         FDelCstmList.at(ARow - 1).IS_SELECT_DEL ? Qt::Checked : Qt::Unchecked, cbxSelect);
    };
    sgrToFile = new TssStringGrid(this, this);
    sgrToFile->SetName(QStringLiteral("sgrToFile"));
    sgrToFile->setVisible(false);
    msgDelInfo = new TPanel(this, this);
    msgDelInfo->SetName(QStringLiteral("msgDelInfo"));
    msgDelInfo->Alignment = TAlignment::taLeftJustify;
    msgDelInfo->SetBounds(8, 500, 984, 113);
    // A click is a press and a release on the same cell, and no resize of
    // a column by its title's edge.
    sgrMain->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) { FMouseClick.Press(sgrMain, X, Y); };
    sgrMain->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        if (!FMouseClick.Release(sgrMain, X, Y, c, r))
            return;
        if (c < 0 || c > 8)
            return;
        // A click on a title sorts by that column. The logical column number is used directly as a
        // TKindSort value, so the enum must keep the order of the columns.
        if (r == 0) {
            SortBy(static_cast<TKindSort>(FColOf[c]));
        } else if (r >= 1 && FColOf[c] == 0) {
            ToggleRow(r - 1);
        }
    };
    // Keeps FColOf in step with a column the user dragged. Only one of the two loops runs,
    // depending on the direction. Moving 3 to 5 in 0 1 2 3 4 5 6 7 8 shifts 4 and 5 left and puts
    // 3 behind them: 0 1 2 4 5 3 6 7 8.
    sgrMain->OnColumnMoved = [this](TObject*, int From, int To) {
        if (From < 0 || From > 8 || To < 0 || To > 8)
            return;
        const int moved = FColOf[From];
        for (int i = From; i < To; ++i)
            FColOf[i] = FColOf[i + 1];
        for (int i = From; i > To; --i)
            FColOf[i] = FColOf[i - 1];
        FColOf[To] = moved;
    };
    // Space ticks the current row without the mouse. The key is set to zero so that it counts as
    // handled, and ToggleRow ignores a row that has no entry.
    sgrMain->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
        if (Key == VK_SPACE && Shift.Empty()) {
            Key = 0;
            ToggleRow(sgrMain->Row() - 1);
        }
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF6->OnClick = [this](TObject*) { SelectAll(true); };
    btnF7->OnClick = [this](TObject*) { SelectAll(false); };
    // Execute returns FRetKey once the modal form has closed, so it is set before Close. Leaving
    // by another way keeps the 0 that Execute put there.
    btnF10->OnClick = [this](TObject*) {
        FRetKey = FIsFromMenu ? 121 : 0;
        Close();
    };
    btnTb5->OnClick = [this](TObject*) { btnTb5Click(); };
    btnTb7->OnClick = [this](TObject*) { btnTb7Click(); };
    if (mnuitmRefresh)
        QObject::connect(mnuitmRefresh, &QAction::triggered, this, [this] { BuildList(); });
    DoCreate();
}

// Gives back the locks that BuildList left on the listed partners, by menu name, computer and
// user. LockMenu depends on FIsTokuisaki, so the side must not change between the build and this
// call.
TFMQBDLCSTM::~TFMQBDLCSTM()
{
    if (DMQB_LOCK)
        DMQB_LOCK->UnLockCstm_MENU(LockMenu(), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    DoDestroy();
}

QString TFMQBDLCSTM::LockMenu() const
{
    return FIsTokuisaki ? QStringLiteral("DELTOKU") : QStringLiteral("DELSIRE");
}

// Everything that FormShow and BuildList read is set before ShowModal, which returns only after
// the form has closed. The list starts sorted by the selection column, ascending.
Word TFMQBDLCSTM::Execute(bool LK_IsFromMenu, bool LK_IsTokuisaki)
{
    FIsFromMenu = LK_IsFromMenu;
    FIsTokuisaki = LK_IsTokuisaki;
    FCstmKnd = KindWord(LK_IsTokuisaki);
    FIsDoneDelCstm = false;
    FIsAsecndSort = true;
    FKindSort = ksSel;
    FRetKey = 0;
    ShowModal();
    return FRetKey;
}

// Reads the same row 48 as CheckYmd, so the month named in the text belongs to the entry whose
// ST_YMD the check uses.
QString TFMQBDLCSTM::ConditionText() const
{
    QString ym;
    if (DM_MOSINFO) {
        const int procYm = DM_MOSINFO->AsInteger(48, QStringLiteral("PROC_YM"));
        // 202403 gives the year 2024 and the month 3. A month of 0 is raised to 1, while a year of
        // 0 makes the date invalid and leaves the month out of the text.
        const QDate d(procYm / 100, std::max(1, procYm % 100), 1);
        if (d.isValid())
            ym = FormatWareki(QStringLiteral("gggze\"年\"zm\"月\""), EncodeDateChecked(d.year(), d.month(), 1));
    }
    // The customer text contains %1 twice; a single arg() fills both places.
    if (FIsTokuisaki)
        return QStringLiteral("「削除可能な得意先」とは、以下の６つの条件をすべて満たす得意先です。\r\n①売掛金残高が 0円である。\r\n"
                              "②月次更新処理後12か月前(%1)から、取引データがない。\r\n③月次更新処理後12か月前(%1)から、"
                              "電子帳簿の保存対象となる請求書発行履歴がない。\r\n④消費税転嫁方式を「請求時一括転嫁」として入力した"
                              "すべての売上伝票が、請求書印刷済である。\r\n⑤親子請求処理のため子得意先(納品先)として入力したすべての"
                              "売上伝票が、請求書印刷済である。\r\n⑥ＫＷへの仕訳連動機能を未利用、または利用している場合でもＫＷへ"
                              "未連動の仕訳がない。")
            .arg(ym);
    return QStringLiteral("「削除可能な仕入先」とは、以下の３つの条件をすべて満たす仕入先です。\r\n①買掛金残高が 0円である。\r\n"
                          "②月次更新処理後12か月前(%1)から、取引データがない。\r\n③ＫＷへの仕訳連動機能を未利用、または利用して"
                          "いる場合でもＫＷへ未連動の仕訳がない。")
        .arg(ym);
}

void TFMQBDLCSTM::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // The supplier text has three conditions instead of six and needs less height.
    if (!FIsTokuisaki)
        msgDelInfo->SetHeight(60);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    btnF4->SetCaption(QStringLiteral("削除開始"));
    btnF6->SetCaption(QStringLiteral("全選択"));
    btnF7->SetCaption(QStringLiteral("全解除"));
    btnF10->SetCaption(FIsFromMenu ? QStringLiteral("ﾌﾙﾒﾆｭｰ") : QStringLiteral("戻る"));
    for (TssButton* b : {btnF4, btnF6, btnF7, btnF10})
        b->SetEnabled(true);
    EndFunctionButtonUpdate();
    btnTb5->SetCaption(QStringLiteral("ﾌｧｲﾙ切出"));
    btnTb7->SetCaption(QStringLiteral("印刷"));
    // Export and print follow the output right of this menu; both click methods test it again
    // before they do anything.
    btnTb5->SetEnabled(CanOutputMenu(MenuString()));
    btnTb7->SetEnabled(CanOutputMenu(MenuString()));
    SetCaption(QStringLiteral("%1の一括削除").arg(FCstmKnd));
    pnlTitle->SetCaption(QStringLiteral("　削除可能な%1の一覧").arg(FCstmKnd));
    const QString amount = FIsTokuisaki ? QStringLiteral("売上") : QStringLiteral("仕入");
    const QString heads[9] = {QStringLiteral("選択"),
                              QStringLiteral("ｺｰﾄﾞ"),
                              QStringLiteral("頭"),
                              QStringLiteral("%1名").arg(FCstmKnd),
                              QStringLiteral("前期%1高").arg(amount),
                              QStringLiteral("前々期%1高").arg(amount),
                              QStringLiteral("担当者名"),
                              DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString(),
                              QStringLiteral("最終取引")};
    // Titles go through PhysicalCol, like the cells in ShowGrid, so that they stand over their own
    // data wherever the columns are.
    for (int c = 0; c < 9; ++c)
        sgrMain->SetCells(PhysicalCol(c), 0, heads[c]);
    msgDelInfo->SetCaption(ConditionText());
}

void TFMQBDLCSTM::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The request is cleared before the build starts, because BuildList opens windows of its own
    // and the form can be activated again while it runs.
    if (FNeedBuild && !FBuilding && !FDeleting) {
        FNeedBuild = false;
        BuildList();
    }
}

void TFMQBDLCSTM::Activate()
{
    // Coming back from another window of the program (the print dialog, the
    // export, the master-list dialog) shows the present state again. The
    // screen's own message boxes belong to the step that showed them and do
    // not rebuild the list, nor does a return from another program.
    if (FReturnBuild && !FBuilding && !FDeleting)
        FNeedBuild = true;
    // The request noted by event() serves for one return only. FNeedBuild is set before the base
    // Activate so that a FormActivate run from there finds it.
    FReturnBuild = false;
    ResetActivation();
    TFMWGPR_011::Activate();
}

bool TFMQBDLCSTM::event(QEvent* e)
{
    // Taken when the focus goes, while the state of the screen is the state
    // it went in: the window that took it is known and a build still runs.
    if (e->type() == QEvent::WindowDeactivate) {
        // activeWindow() is null when no window of this program has the focus, so a change to
        // another program leaves FReturnBuild false. A message box of type TfmMDialog is excluded
        // by the cast.
        QWidget* w = QApplication::activeWindow();
        FReturnBuild = w && w != this && !dynamic_cast<TfmMDialog*>(w) && !FBuilding && !FDeleting;
    }
    return TFMWGPR_011::event(e);
}

int TFMQBDLCSTM::CheckYmd() const
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(48, QStringLiteral("ST_YMD")) : 0;
}

// Asked twice for a partner: by BuildList to decide whether it is listed, and by DeleteRun just
// before it is deleted. Without the master module the answer is no, so nothing is listed and
// nothing deleted. The reason text in err is not used.
bool TFMQBDLCSTM::CanDelete(int Code, int Ymd) const
{
    if (!DMQB_MASTER)
        return false;
    QString err;
    return FIsTokuisaki ? DMQB_MASTER->CanDeleteToku(Code, Ymd, err, false)
                        : DMQB_MASTER->CanDeleteSiire(Code, Ymd, err, false);
}

// Reads the partners linked to the current LinkCd, locks each, drops those that may not be deleted
// and adds two yearly amounts to the rest. It then sorts, shows the grid and reports. An empty
// result closes the screen.
void TFMQBDLCSTM::BuildList()
{
    // The progress and message windows opened below can bring the form back to the front; a second
    // build would clear the list that the first is still filling.
    if (FBuilding)
        return;
    FBuilding = true;
    FDelCstmList.clear();
    const QString m = MasterTable(FIsTokuisaki), l = LinkTable(FIsTokuisaki);
    const int link = TLK_EXEINFO.LinkCd;
    ShowWaitMessage(this, Caption(), QStringLiteral("%1件数の取得中").arg(FCstmKnd));
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    int count = 0;
    // The count only sets the length of the progress bar. It can exceed the rows read below, since
    // that query also leaves out partners with a missing staff member or category;
    // StepProgressToLast covers the difference.
    if (C)
        count = C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 M JOIN %2 L ON L.CSTM_CD = M.CSTM_CD AND "
                                                "L.LINK_CD = :L WHERE M.CSTM_CD <> 999999")
                                     .arg(m, l),
                                 {link})
                    .toInt();
    CloseWaitMessage();
    ShowProgressMessage(this, Caption(), QStringLiteral("%1件数の取得中").arg(FCstmKnd));
    SetProgressMax(count);
    // The fiscal years of the two amount columns.
    int fromYm = 0, splitYm = 0, toYm = 0;
    // k, p and pp are the start indexes of three consecutive fiscal years, the latest first. With
    // starts at 48, 36 and 24, fromYm is the month at 24, splitYm the one at 35 and toYm the one
    // at 47, so the year starting at k is in neither column.
    if (DM_MOSINFO) {
        const int k = DM_MOSINFO->GetKisyuIndex(60);
        const int p = DM_MOSINFO->GetKisyuIndex(k - 1);
        const int pp = DM_MOSINFO->GetKisyuIndex(p - 1);
        fromYm = DM_MOSINFO->AsInteger(pp, QStringLiteral("PROC_YM"));
        splitYm = DM_MOSINFO->AsInteger(p - 1, QStringLiteral("PROC_YM"));
        toYm = DM_MOSINFO->AsInteger(k - 1, QStringLiteral("PROC_YM"));
    }
    const int checkYmd = CheckYmd();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT M.CSTM_CD, M.INITIAL_WORD, M.CSTM_NM, M.BRANCH_NM, M.TANTO_CD, T.TANTO_NM, "
                                  "M.CSTM_CAT, A.CSTM_CAT_NM, M.LAST_TRADE_YMD, M.%3 AS CSTM_ID, L.IS_DSP FROM %1 M JOIN "
                                  "%2 L ON L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :L LEFT JOIN QB_TANTMSTR T ON T.TANTO_CD = "
                                  "M.TANTO_CD LEFT JOIN QB_CATEMSTR A ON A.CSTM_CAT = M.CSTM_CAT WHERE M.CSTM_CD <> 999999 "
                                  "AND (T.TANTO_CD IS NOT NULL OR M.TANTO_CD = 999999) AND (A.CSTM_CAT IS NOT NULL OR "
                                  "M.CSTM_CAT = 999) ORDER BY M.CSTM_CD")
                       .arg(m, l, CstmSide(FIsTokuisaki).IdColumn));
    // A partner whose staff member or category no longer exists is left
    // out; the "none" codes count as present even where the company has
    // no row for them.
    q.ParamByName(QStringLiteral("L"))->Value = link;
    bool anyUnlocked = false;
    try {
        q.Open();
        while (!q.Eof()) {
            StepProgress();
            TDelCstm_Rec r;
            r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
            // The lock is requested before CanDelete is asked, so a partner that passes the check
            // is already held when it is listed. Without the lock module each row counts as locked
            // by this screen.
            TLOCK_CSTM lk, holder;
            lk.IS_TOKUISAKI = FIsTokuisaki ? 1 : 0;
            lk.CSTM_CD = r.CSTM_CD;
            SetLockText(lk.COMPUTER_NM, TLK_EXEINFO.ComputerName());
            SetLockText(lk.USER_ID, TLK_EXEINFO.UserID);
            SetLockText(lk.LOCK_MENU, LockMenu());
            r.IS_LOCK = !DMQB_LOCK || DMQB_LOCK->LockCstm(lk, holder);
            // A partner that may not be deleted leaves the list, and its lock is given back only
            // if it was obtained here. The query must move on before continue, or the loop would
            // stay on this row for good.
            if (!CanDelete(r.CSTM_CD, checkYmd)) {
                if (DMQB_LOCK && r.IS_LOCK)
                    DMQB_LOCK->UnLockCstm(lk);
                q.Next();
                continue;
            }
            StrToFixed(r.INITIAL_WORD, 2, q.FieldByName(QStringLiteral("INITIAL_WORD"))->GetAsString());
            StrToFixed(r.CSTM_NM, 32, q.FieldByName(QStringLiteral("CSTM_NM"))->GetAsString());
            StrToFixed(r.BRANCH_NM, 32, q.FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString());
            r.TANTO_CD = q.FieldByName(QStringLiteral("TANTO_CD"))->GetAsInteger();
            StrToFixed(r.TANTO_NM, 24, q.FieldByName(QStringLiteral("TANTO_NM"))->GetAsString());
            r.CSTM_CAT = q.FieldByName(QStringLiteral("CSTM_CAT"))->GetAsInteger();
            StrToFixed(r.CSTM_CAT_NM, 24, q.FieldByName(QStringLiteral("CSTM_CAT_NM"))->GetAsString());
            r.LAST_TRADE_YMD = q.FieldByName(QStringLiteral("LAST_TRADE_YMD"))->GetAsInteger();
            r.CSTM_ID = q.FieldByName(QStringLiteral("CSTM_ID"))->GetAsInteger();
            r.IS_DSP = q.FieldByName(QStringLiteral("IS_DSP"))->GetAsInteger();
            if (C) {
                TFDQuery a(nullptr);
                a.ConnectionName = DMConnectionName();
                // Both ends of the range are included; the two years are read together and parted
                // by splitYm in the loop.
                a.SQL->SetText(QStringLiteral("SELECT PROC_YM, JUN_GAK + NM_GAK AS GAK FROM QB_MOTHAMNT WHERE CSTM_CD = :C "
                                              "AND IS_TOKUISAKI = :T AND PROC_YM >= :F AND PROC_YM <= :E"));
                a.ParamByName(QStringLiteral("C"))->Value = r.CSTM_CD;
                a.ParamByName(QStringLiteral("T"))->Value = FIsTokuisaki ? 1 : 0;
                a.ParamByName(QStringLiteral("F"))->Value = fromYm;
                a.ParamByName(QStringLiteral("E"))->Value = toYm;
                a.Open();
                while (!a.Eof()) {
                    const Currency g = a.Fields(1)->GetAsCurrency();
                    // With a splitYm of 202303, the month 202304 counts for the previous year and
                    // 202303 for the year before it.
                    if (a.Fields(0)->GetAsInteger() > splitYm)
                        r.ZEN_SOU_GAK += g;
                    else
                        r.ZENZEN_SOU_GAK += g;
                    a.Next();
                }
                a.Close();
            }
            // A partner held elsewhere stays in the list without a box; the flag leads to one
            // explanation after the grid is shown.
            if (!r.IS_LOCK)
                anyUnlocked = true;
            // Every build starts with nothing ticked.
            r.IS_SELECT_DEL = false;
            FDelCstmList << r;
            q.Next();
        }
        q.Close();
    } catch (...) {
        // The progress window and the flag are cleaned up before the error goes on; with FBuilding
        // left true no later build would start.
        CloseProgressMessage();
        FBuilding = false;
        throw;
    }
    StepProgressToLast();
    CloseProgressMessage();
    // Uses the sort the user last chose, so a rebuild keeps the order.
    SortDelCstmList(FDelCstmList, FKindSort, FIsAsecndSort);
    if (FDelCstmList.isEmpty()) {
        // FIsDoneDelCstm tells an emptied list from one that had nothing to offer at the start. It
        // is set by btnF4Click and cleared here or further down, so a later refresh does not
        // report the deletion again.
        InfoMessage(FIsDoneDelCstm
                        ? QStringLiteral("削除処理が正常に終了しました。\n\n削除可能な%1をすべて削除したため、\n当画面を閉じます。")
                              .arg(FCstmKnd)
                        : QStringLiteral("削除可能な%1が 0件のため、\n当画面を閉じます。").arg(FCstmKnd));
        FIsDoneDelCstm = false;
        FBuilding = false;
        FClosedByList = true;
        Close();
        return;
    }
    ShowGrid();
    if (FIsDoneDelCstm)
        InfoMessage(QStringLiteral("削除処理が正常に終了しました。"));
    FIsDoneDelCstm = false;
    DspGuideMessage(QStringLiteral("削除する%1を選択後、[F4削除開始]ボタンをクリックしてください。").arg(FCstmKnd));
    // Row 1 holds an entry here, because an empty list has already returned.
    sgrMain->SetRow(1);
    if (anyUnlocked)
        InfoMessage(QStringLiteral("「選択」列にチェックボックスが表示されていない%1は、\n　現在処理中のため削除できません。")
                        .arg(FCstmKnd));
    sgrMain->SetFocus();
    // Cleared only after the last message, so that closing the boxes above does not count as a
    // return that needs a new build.
    FBuilding = false;
}

// The reverse of FColOf: with the columns standing as 0 1 2 4 5 3 6 7 8, logical column 3 is found
// at screen column 5.
int TFMQBDLCSTM::PhysicalCol(int Logical) const
{
    for (int c = 0; c < 9; ++c)
        if (FColOf[c] == Logical)
            return c;
    return Logical;
}

void TFMQBDLCSTM::ShowGrid()
{
    // One title row plus at least one data row: no entries give 2 rows, five entries give 6. Row 1
    // is blanked first because with an empty list the loop below would leave its old text
    // standing.
    sgrMain->SetRowCount(std::max<int>(int(FDelCstmList.size()), 1) + 1);
    for (int c = 0; c < 9; ++c)
        sgrMain->SetCells(c, 1, QString());
    for (int i = 0; i < FDelCstmList.size(); ++i) {
        const TDelCstm_Rec& r = FDelCstmList.at(i);
        QString name = DlFx(r.CSTM_NM, 32);
        const QString br = DlFx(r.BRANCH_NM, 32);
        // A branch name made only of spaces adds no separator.
        if (!br.trimmed().isEmpty())
            name += QStringLiteral("／") + br;
        // The selection cell holds no text: its box is painted.
        const QString cells[9] = {QString(),
                                  Code6(r.CSTM_CD),
                                  DlFx(r.INITIAL_WORD, 2).leftJustified(2, QLatin1Char(' ')),
                                  name,
                                  FormatFloat(QStringLiteral("#,0"), r.ZEN_SOU_GAK.ToDouble()),
                                  FormatFloat(QStringLiteral("#,0"), r.ZENZEN_SOU_GAK.ToDouble()),
                                  DlFx(r.TANTO_NM, 24),
                                  DlFx(r.CSTM_CAT_NM, 24),
                                  r.LAST_TRADE_YMD < 1 ? QStringLiteral("取引なし")
                                                       : DlEraYmdPoints(r.LAST_TRADE_YMD).rightJustified(8, QLatin1Char(' '))};
        for (int c = 0; c < 9; ++c)
            sgrMain->SetCells(PhysicalCol(c), i + 1, cells[c]);
    }
    // The colour belongs to a screen column, so the selection column has to be looked up again for
    // each display.
    sgrMain->SetColColor(PhysicalCol(0), clYellow);
    sgrMain->update();
}

// Index counts list entries, one less than the grid row. A row whose lock is held elsewhere cannot
// be ticked, and an index of -1 from the title row is ignored.
void TFMQBDLCSTM::ToggleRow(int Index)
{
    if (Index < 0 || Index >= FDelCstmList.size() || !FDelCstmList.at(Index).IS_LOCK)
        return;
    FDelCstmList[Index].IS_SELECT_DEL = !FDelCstmList.at(Index).IS_SELECT_DEL;
    ShowGrid();
}

void TFMQBDLCSTM::SelectAll(bool Select)
{
    // Rows without the lock keep their unticked state, so they never reach the deletion.
    for (TDelCstm_Rec& r : FDelCstmList)
        if (r.IS_LOCK)
            r.IS_SELECT_DEL = Select;
    ShowGrid();
}

void TFMQBDLCSTM::SortBy(TKindSort Kind)
{
    // The same title again turns the direction; a different title starts ascending. The ticks are
    // part of the records and move with them.
    if (Kind == FKindSort)
        FIsAsecndSort = !FIsAsecndSort;
    else {
        FKindSort = Kind;
        FIsAsecndSort = true;
    }
    SortDelCstmList(FDelCstmList, FKindSort, FIsAsecndSort);
    ShowGrid();
    sgrMain->SetRow(1);
}

// Returns false when nothing was deleted because the user stopped, the right was missing or the
// run failed. Once the final warning is accepted the list is rebuilt whatever the outcome, and
// that rebuild may close the screen.
bool TFMQBDLCSTM::btnF4Click()
{
    // The windows this step opens are part of it: coming back from them
    // does not rebuild the list under it.
    FDeleting = true;
    // Clears the flag on each early return below and when an exception leaves the method.
    auto guard = qScopeGuard([this] { FDeleting = false; });
    FDelCstmCdList.clear();
    FDelCstmIdList.clear();
    QList<int> codes;
    const bool mrl = MrlUpdateValue() == 2;
    // Collects the choice in two forms: six-digit texts for the printed list and numbers for the
    // deletion. The ids are added only while the shared-master link is in use.
    for (const TDelCstm_Rec& r : FDelCstmList)
        if (r.IS_SELECT_DEL && r.IS_LOCK) {
            FDelCstmCdList << Code6(r.CSTM_CD);
            codes << r.CSTM_CD;
            if (mrl)
                FDelCstmIdList << QString::number(r.CSTM_ID);
        }
    if (codes.isEmpty()) {
        ErrorMessage(QStringLiteral("削除する%1を選択してください。").arg(FCstmKnd), {dbkOk}, dbkOk, 777);
        return false;
    }
    // The screen may be opened from more than one place: the right and the
    // working mode are checked before anything is asked.
    if (TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    const TssMDialogModalResult a =
        ConfirmMessage(QStringLiteral("削除処理を開始する前に、\nこれから削除する%1の一覧表を印刷しますか？").arg(FCstmKnd),
                       {dbkYes, dbkNo, dbkCancel}, dbkYes);
    // Only cancel ends the step here. No goes straight to the warning, and yes prints first and
    // then asks the same warning.
    if (a == dmrCancel)
        return false;
    if (a == dmrYes) {
        // A handler set in OnPrintDelList takes the place of the print dialog and gets the same
        // mode and codes.
        if (OnPrintDelList)
            OnPrintDelList(FIsTokuisaki ? 100 : 200, FDelCstmCdList);
        else {
            TStringList list;
            for (const QString& s : FDelCstmCdList)
                list.Add(s);
            std::unique_ptr<TFMAPDaityoFirm> f(new TFMAPDaityoFirm(this));
            f->Execute_DelCstm(FIsTokuisaki ? 100 : 200, &list);
        }
    }
    // The second question names the number of partners and has abort as its default, so a stray
    // Enter deletes nothing.
    if (WarningMessage(QStringLiteral("選択した %1件の%2を削除します。\n削除した%2は復元できません。\n\n削除処理を続行しますか？")
                           .arg(FormatFloat(QStringLiteral("#,0"), codes.size()), FCstmKnd),
                       {dbkAbort, dbkContinue}, dbkAbort)
        != dmrContinue)
        return false;
    // Export and print are switched off while rows are being deleted and get their state from the
    // output right again afterwards.
    btnTb5->SetEnabled(false);
    btnTb7->SetEnabled(false);
    ShowCancelMessage(this, QStringLiteral("%1情報の一括削除").arg(FCstmKnd), QStringLiteral("%1削除中").arg(FCstmKnd),
                      false, true);
    // Grid order, top to bottom.
    QList<int> order;
    for (const TDelCstm_Rec& r : FDelCstmList)
        if (codes.contains(r.CSTM_CD))
            order << r.CSTM_CD;
    bool broken = false;
    const bool ok = DeleteRun(order, broken);
    CloseCancelMessage();
    btnTb5->SetEnabled(CanOutputMenu(MenuString()));
    btnTb7->SetEnabled(CanOutputMenu(MenuString()));
    if (ok) {
        // The shared master loses only the partners really deleted.
        if (mrl && DMQB_MRL) {
            // The ids come from FDelCstmList, which still holds the deleted partners; BuildList
            // clears it further down, so this must run first.
            TStringList ids;
            for (const TDelCstm_Rec& r : FDelCstmList)
                if (DeletedCodes.contains(r.CSTM_CD))
                    ids.Add(QString::number(r.CSTM_ID));
            // The main database is suspended while the shared master is open. The handler below
            // does not pass the error on, so Resume and the rebuild still follow; the company's
            // own deletion is already committed by then.
            if (DMMAINDB)
                DMMAINDB->Suspend();
            try {
                if (DMQB_MRL->OpenDB(TLK_EXEINFO.CompanyCd)) {
                    DMQB_MRL->DeleteCstmRecList(&ids, FIsTokuisaki ? CSTM_DT_QBT : CSTM_DT_QBS, TBL_SYS);
                    DMQB_MRL->CloseDB();
                }
            } catch (const std::exception&) {
            }
            if (DMMAINDB)
                DMMAINDB->Resume();
        }
        // The rebuilt list reports the deletion, also one cut short by the
        // break button; a partner the re-check kept is simply listed again.
        FIsDoneDelCstm = !DeletedCodes.isEmpty();
    }
    // The deletion step ends here by hand, before the rebuild, which guards itself with FBuilding.
    guard.dismiss();
    FDeleting = false;
    BuildList();
    return ok;
}

// Deletes the given partners in one transaction: an error takes back all of them, while a break by
// the user keeps those already done. DeletedCodes and SkippedCodes tell the caller what became of
// each partner that was reached.
bool TFMQBDLCSTM::DeleteRun(const QList<int>& Codes, bool& Broken)
{
    DeletedCodes.clear();
    SkippedCodes.clear();
    Broken = false;
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    const QString m = MasterTable(FIsTokuisaki);
    const int checkYmd = CheckYmd();
    try {
        // Thrown inside the try so that a missing connection takes the same path as any other
        // failure and is shown to the user.
        if (!C)
            throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
        C->StartTransaction();
        for (int code : Codes) {
            // Moves the grid to the partner in work and repaints at once, since the loop does not
            // return to the event loop by itself.
            for (int i = 0; i < FDelCstmList.size(); ++i)
                if (FDelCstmList.at(i).CSTM_CD == code) {
                    sgrMain->SetRow(i + 1);
                    sgrMain->repaint();
                }
            // Another workstation may have entered a slip since the list was
            // built: the partner is checked again inside this transaction.
            if (!CanDelete(code, checkYmd)) {
                SkippedCodes << code;
                continue;
            }
            // The partner's dependent data is removed first and its master row last, in the
            // statement after this branch.
            if (FIsTokuisaki) {
                DMQB_MASTER->DeleteTokuJisseki(code);
                DMQB_MASTER->DelTokInfo(code);
                DMQB_MASTER->DelTOKULINK(code);
            } else {
                DMQB_MASTER->DeleteSiireJisseki(code);
                DMQB_MASTER->DelSiireInfo(code);
                DMQB_MASTER->DelSIRELINK(code);
            }
            // No row hit means that the master row has gone since the list was built. The error
            // ends the whole run and undoes the partners deleted before it.
            if (C->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE CSTM_CD = :C").arg(m), {code}) == 0)
                RaiseRowChangedError();
            DeletedCodes << code;
            if (DMQB_LOCK) {
                TLOCK_CSTM lk;
                lk.IS_TOKUISAKI = FIsTokuisaki ? 1 : 0;
                lk.CSTM_CD = code;
                SetLockText(lk.COMPUTER_NM, TLK_EXEINFO.ComputerName());
                SetLockText(lk.USER_ID, TLK_EXEINFO.UserID);
                SetLockText(lk.LOCK_MENU, LockMenu());
                DMQB_LOCK->UnLockCstm(lk);
            }
            // Asked only after a partner is completely deleted, so a break never leaves one half
            // done. With codes 5, 8 and 12, a break after 8 sets Broken and leaves 12 alone; after
            // 12 nothing was left out and Broken stays false. The loop is left normally, so the
            // commit follows.
            if (OnBreakCheck ? OnBreakCheck() : IsBreakRequested()) {
                Broken = code != Codes.last();
                break;
            }
        }
        DMQB_MASTER->SetMasterUpdate(false);
        // One log line stands for the whole run. It is written before the commit, and when it
        // fails the exception rolls the deletions back too.
        WriteStoreLog(MenuString(), FCstmKnd);
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // The error may have come before the transaction was started, so there is not always
        // something to roll back.
        if (C && C->InTransaction())
            C->RollbackAll();
        // After the rollback these partners exist again and must not count as deleted.
        DeletedCodes.clear();
        // The progress window is closed before the error message appears.
        CloseCancelMessage();
        ShowStoreError(this, E, 381, 382);
        return false;
    }
}

// Copies the grid into the hidden sgrToFile and exports that. The row count includes the title
// row, so the headings go into the file as well.
void TFMQBDLCSTM::btnTb5Click()
{
    if (!CanOutputMenu(MenuString()))
        return;
    // Eight columns are the nine of the screen less the selection column. In the loop below, out
    // advances only for a copied column: with the selection column standing second, screen columns
    // 0, 2 and 3 go to 0, 1 and 2.
    sgrToFile->SetColCount(8);
    sgrToFile->SetFixedCols(0);
    sgrToFile->SetRowCount(sgrMain->RowCount());
    // The columns as they stand on screen, without the selection column.
    for (int r = 0; r < sgrMain->RowCount(); ++r)
        for (int c = 0, out = 0; c < 9; ++c)
            if (FColOf[c] != 0)
                sgrToFile->SetCells(out++, r, sgrMain->Cells(c, r));
    ExportGridText(sgrToFile, MenuString(), true, true);
}

// Hands over the list in its present order with its ticks, the condition text shown below the grid
// and the sort kind.
void TFMQBDLCSTM::btnTb7Click()
{
    if (!CanOutputMenu(MenuString()))
        return;
    std::unique_ptr<TFMQBAPCanDelCstm> f(new TFMQBAPCanDelCstm(this));
    f->Execute(FIsTokuisaki, FDelCstmList, msgDelInfo->Caption(), FKindSort);
}

// Lets the navigation keys move the grid while another control has the focus; with the focus in
// the grid they go to the base class.
void TFMQBDLCSTM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
                          Key == VK_DOWN) && !sgrMain->hasFocus()) {
        // An empty list counts as one row, which keeps the limits of the clamp below valid.
        const int n = std::max<int>(1, int(FDelCstmList.size()));
        int row = sgrMain->Row();
        const int page = std::max(1, sgrMain->VisibleRowCount());
        switch (Key) {
        case VK_PRIOR: row -= page; break;
        case VK_NEXT: row += page; break;
        case VK_HOME: row = 1; break;
        case VK_END: row = n; break;
        case VK_UP: --row; break;
        default: ++row;
        }
        // The row stays between the first and the last entry: with 30 entries, page down from row
        // 20 by 15 gives 35 and stops at 30. The key is then zeroed so that nothing else acts on
        // it.
        sgrMain->SetRow(std::clamp(row, 1, n));
        Key = 0;
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
