/*
 * Lists the bills receivable or payable of one link code up to a due date, and lets the user mark
 * several at once as settled, endorsed or discounted, or cancel such a mark. Execute picks the
 * side, FormActivate sets the starting conditions, and DisplayRefresh loads Rows and has FillGrid
 * copy them into the grid. In MultiMode, ToggleRow collects bill numbers in SelList, and
 * EndSelection passes them to StoreMarking, which writes them in one transaction. Grid row n shows
 * Rows[n - 1], and Cols[field] is the screen column where a field now stands, so code that reads
 * or fills cells must go through both.
 */
#include "slips/QBCFDRFT.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBAPDRFT.h"
#include "slips/QBIPDRFTKND.h"
#include "slips/QBPRDRFT.h"
#include "slips/QBSlipDialogHooks.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QHash>
#include <memory>

namespace {

constexpr int kColCount = 7;
// Screen columns: 区分, 注意, 期日, name, branch, number, amount.
const int kWidths[kColCount] = {54, 54, 81, 290, 290, 90, 122};

// Side 2 is the payable side; any other value counts as receivable, as in Execute. This table
// holds the balance that StoreMarking adjusts, while DrftLinkTable gives the one the list is
// joined with, so both must choose the side alike.
QString DrftTableOfPartner(int KndDrft)
{
    return KndDrft == 2 ? QStringLiteral("QB_SIREMSTR") : QStringLiteral("QB_TOKUMSTR");
}

QString DrftLinkTable(int KndDrft)
{
    return KndDrft == 2 ? QStringLiteral("QB_SIRELINK") : QStringLiteral("QB_TOKULINK");
}

} // namespace

// ---- display texts ----------------------------------------------------------

QString DrftKessaiText(int KndStl, int KndDrw)
{
    // Settlement outranks the earlier handling of the bill: KND_STL 3 with KND_DRW 1 shows 決済, not
    // 割引. Once the settlement is cancelled, the 割引 underneath shows again.
    if (KndStl > 0)
        return QStringLiteral("決済");
    switch (KndDrw) {
    case 1: return QStringLiteral("割引");
    case 3: return QStringLiteral("裏書");
    case 4: return QStringLiteral("不渡");
    case 5: return QStringLiteral("取立");
    case 6: return QStringLiteral("差入");
    default: return QString();
    }
}

QString DrftConfText(int KndStl, int DrftYmd, int WorkYmd)
{
    // A settled bill needs no warning, however old its due date is.
    if (KndStl != 0)
        return QString();
    // Dates are compared as plain yyyymmdd numbers, which sort like the dates themselves: with a
    // work date of 20240510, a bill due 20240509 is 超過 and one due 20240510 is 本日.
    if (DrftYmd < WorkYmd)
        return QStringLiteral("超過");
    if (DrftYmd == WorkYmd)
        return QStringLiteral("本日");
    return QString();
}

QString DrftYmdText(int Ymd)
{
    if (Ymd == 0)
        return QStringLiteral("  .  .  ");
    try {
        return FormatWareki(QStringLiteral("ze.zm.zd"), YmdToDate(Ymd));
    } catch (const std::exception&) {
        // A damaged date shows as none rather than stopping the list.
        return QStringLiteral("  .  .  ");
    }
}

QString DrftAmntText(const Currency& Amnt)
{
    const qint64 raw = Amnt.Raw();
    // Only an amount with a fraction goes through the slower general formatter, which rounds it to
    // whole yen.
    if (raw % Currency::Scale != 0)
        return FormatFloat(QStringLiteral("###,###,##0"), Amnt.ToDouble());
    // Whole yen (every bill): the digits grouped by three.
    qint64 v = raw / Currency::Scale;
    const bool neg = v < 0;
    // The sign is taken off first so that the grouping counts digits only; otherwise -123456 would
    // become "-,123,456"-like text with a comma after the sign for some lengths.
    if (neg)
        v = -v;
    QString digits = QString::number(v);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes 1234,567 at i = 4 and 1,234,567 at i = 1. The test i > 0 keeps a comma from
    // leading the number.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return neg ? QLatin1Char('-') + digits : digits;
}

QString DrftCstmCdText(int Code)
{
    // The precision pads with zeros to six digits, so 42 gives "（ 000042 ）"; a longer code is not
    // cut.
    return QStringLiteral("（ ") + QString::asprintf("%.6d", Code) + QStringLiteral(" ）");
}

QString DrftCstmBranchText(const QString& Name, const QString& Branch)
{
    return Branch.isEmpty() ? Name : Name + QStringLiteral("／") + Branch;
}

QList<TDrftRow> LoadDrftRows(TFDConnection* Conn, int KndDrft, bool All, int LimitYmd, int LinkCd, int WorkYmd)
{
    QList<TDrftRow> rows;
    if (!Conn)
        return rows;
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = Conn;
    // The inner join keeps only bills whose partner is linked to LinkCd. Bills without a due date
    // (0) are left out explicitly, since 0 would pass the upper limit.
    QString sql = QStringLiteral(
                      "SELECT D.DRFT_SEQ, D.DRFT_YMD, D.DRFT_NO, D.DRFT_AMNT, D.CSTM_CD, D.CSTM_NM, D.BRANCH_NM, "
                      "D.KND_DRW, D.DRW_YMD, D.KND_STL, D.STL_YMD FROM QB_DRFTMSTR D INNER JOIN %1 L "
                      "ON L.CSTM_CD = D.CSTM_CD AND L.LINK_CD = :LINK_CD "
                      "WHERE D.KND_DRFT = :KND_DRFT AND D.DRFT_YMD <> 0 AND D.DRFT_YMD <= :DRFT_YMD ")
                      .arg(DrftLinkTable(KndDrft));
    if (!All)
        sql += QStringLiteral("AND D.KND_STL = 0 ");
    // DRFT_SEQ closes the sort key, so bills with the same date and number keep one order from one
    // load to the next.
    sql += QStringLiteral("ORDER BY D.DRFT_YMD, D.DRFT_NO, D.DRFT_SEQ");
    q->SQL->SetText(sql);
    q->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = LinkCd;
    q->ParamByName(QStringLiteral("KND_DRFT"))->AsInteger = KndDrft;
    q->ParamByName(QStringLiteral("DRFT_YMD"))->AsInteger = LimitYmd;
    q->Open();
    rows.reserve(q->RecordCount());
    // The fields are looked up once, by their position in the SELECT above; a column added or
    // moved there must be followed here.
    TField* fSeq = q->Fields(0);
    TField* fYmd = q->Fields(1);
    TField* fNo = q->Fields(2);
    TField* fAmnt = q->Fields(3);
    TField* fCd = q->Fields(4);
    TField* fNm = q->Fields(5);
    TField* fBr = q->Fields(6);
    TField* fDrw = q->Fields(7);
    TField* fDrwYmd = q->Fields(8);
    TField* fStl = q->Fields(9);
    TField* fStlYmd = q->Fields(10);
    // Bills share due dates and partners: their texts are made once.
    QHash<int, QString> ymdTexts;
    QHash<int, QString> codeTexts;
    for (q->First(); !q->Eof(); q->Next()) {
        TDrftRow r;
        r.DRFT_SEQ = fSeq->GetAsInteger();
        r.DRFT_YMD = fYmd->GetAsInteger();
        r.DRFT_NO = fNo->GetAsString();
        r.DRFT_AMNT = fAmnt->GetAsCurrency();
        r.CSTM_CD = fCd->GetAsInteger();
        r.CSTM_NM = fNm->GetAsString();
        r.BRANCH_NM = fBr->GetAsString();
        r.KND_DRW = fDrw->GetAsInteger();
        r.DRW_YMD = fDrwYmd->GetAsInteger();
        r.KND_STL = fStl->GetAsInteger();
        r.STL_YMD = fStlYmd->GetAsInteger();
        r.KND_KESSAI = DrftKessaiText(r.KND_STL, r.KND_DRW);
        // A null settlement kind gets no caution, where its integer value alone could pass for an
        // open bill.
        r.DRFT_CONF = fStl->GetIsNull() ? QString() : DrftConfText(r.KND_STL, r.DRFT_YMD, WorkYmd);
        // Null columns leave the display text empty. This differs from a stored date of 0, for
        // which DrftYmdText gives the dotted blank.
        if (!fYmd->GetIsNull()) {
            auto it = ymdTexts.constFind(r.DRFT_YMD);
            if (it == ymdTexts.constEnd())
                it = ymdTexts.insert(r.DRFT_YMD, DrftYmdText(r.DRFT_YMD));
            r.YmdText = *it;
        }
        r.AmntText = fAmnt->GetIsNull() ? QString() : DrftAmntText(r.DRFT_AMNT);
        if (!fCd->GetIsNull()) {
            auto it = codeTexts.constFind(r.CSTM_CD);
            if (it == codeTexts.constEnd())
                it = codeTexts.insert(r.CSTM_CD, DrftCstmCdText(r.CSTM_CD));
            r.CstmCdText = *it;
        }
        r.CSTMBRANCH_NM = fNm->GetIsNull() ? QString() : DrftCstmBranchText(r.CSTM_NM, r.BRANCH_NM);
        rows.push_back(std::move(r));
    }
    return rows;
}

int LatestDrftYmd(TFDConnection* Conn, int KndDrft, int LinkCd)
{
    if (!Conn)
        return 0;
    // The values are given in the order in which :LINK_CD and :KND_DRFT stand in the text. Settled
    // bills count too, so the latest date can belong to a bill that the list of open bills does
    // not show.
    const QVariant v = Conn->ExecSQLScalar(
        QStringLiteral("SELECT MAX(D.DRFT_YMD) FROM QB_DRFTMSTR D INNER JOIN %1 L ON L.CSTM_CD = D.CSTM_CD "
                       "AND L.LINK_CD = :LINK_CD WHERE D.KND_DRFT = :KND_DRFT")
            .arg(DrftLinkTable(KndDrft)),
        {LinkCd, KndDrft});
    // MAX over no rows is null; the 0 returned for it makes FormActivate use the work date
    // instead.
    return v.isNull() ? 0 : v.toInt();
}

// ---- the screen ---------------------------------------------------------------

TFMQBCFDRFT::TFMQBCFDRFT(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFDRFT"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFDRFT"));
    SetClientSize(1040, 640);
    auto panel = [this](const QString& Name) {
        auto* p = new TPanel(this, this);
        p->SetName(Name);
        p->SetBevelOuter(TPanelBevel::bvLowered);
        p->Alignment = TAlignment::taLeftJustify;
        return p;
    };
    pnlMode = panel(QStringLiteral("pnlMode"));
    pnlDrftYMD = panel(QStringLiteral("pnlDrftYMD"));
    pnlAll = panel(QStringLiteral("pnlAll"));

    dbgDrft = new TssStringGrid(this, this);
    dbgDrft->SetName(QStringLiteral("dbgDrft"));
    dbgDrft->SetColCount(kColCount);
    dbgDrft->SetFixedCols(0);
    dbgDrft->SetRowCount(2);
    dbgDrft->SetFixedRows(1);
    dbgDrft->SetDefaultRowHeight(22);
    dbgDrft->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing,
                         goColMoving});
    for (int c = 0; c < kColCount; ++c)
        dbgDrft->SetColWidths(c, kWidths[c]);
    // Cols is brought into the new order first, and the cells are then written afresh from it,
    // titles included.
    dbgDrft->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, Cols);
        FillGrid();
    };
    dbgDrft->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        TCanvas& cv = dbgDrft->Canvas();
        // Colours and alignment follow the field, not the screen position, so they stay right
        // after the user has moved a column.
        const int field = Cols.indexOf(ACol);
        const QString text = dbgDrft->Cells(ACol, ARow);
        const TDrftRow* r = RowAt(ARow);
        // In marking mode the blue rows are the chosen ones, and the cursor row gets no highlight
        // of its own, so it cannot be taken for a chosen bill.
        const bool selected = MultiMode && r && SelList.contains(QString::number(r->DRFT_SEQ));
        if (ARow == 0) {
            cv.Brush.Color = clBtnFace;
            cv.Font.Color = clWindowText;
        } else if (selected) {
            cv.Brush.Color = clBlue;
            cv.Font.Color = clWhite;
        } else {
            const bool current = State.Contains(gdSelected) && !MultiMode;
            cv.Brush.Color = current ? clHighlight : clWhite;
            cv.Font.Color = current ? clHighlightText : clWindowText;
            // The caution column keeps its colours on the cursor row too: an
            // overdue bill is most often the first row, where the cursor rests.
            if (field == 1)
                cv.Font.Color = text == QStringLiteral("超過") ? TColor(0x002944CC) // RGB 204, 68, 41
                                                                : clBlack;
        }
        cv.FillRect(Rect);
        int x = Rect.Left + 3;
        const int w = cv.TextWidth(text);
        // Titles and the first three fields are centred and the amount (field 6) is set to the
        // right; the names and the number start at the left edge.
        const bool centre = ARow == 0 || field <= 2;
        if (centre)
            x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
        else if (field == 6)
            x = Rect.Right - w - 4;
        cv.TextRect(Rect, x, Rect.Top + 4, text);
    };
    dbgDrft->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = 0, r = 0;
        dbgDrft->MouseToCell(X, Y, c, r);
        // The end of a column resize let go over a row is no click on it.
        if (MultiMode && r >= 1 && !dbgDrft->LastReleaseEndedSizing())
            ToggleRow(r);
    };

    btnF2->OnClick = [this](TObject*) {
        const int page = std::max(1, dbgDrft->VisibleRowCount());
        // The row stops at the first one below the titles: from row 5 with a page of 20, -15
        // becomes 1.
        dbgDrft->SetRow(std::max(dbgDrft->FixedRows(), dbgDrft->Row() - page));
    };
    btnF3->OnClick = [this](TObject*) {
        const int page = std::max(1, dbgDrft->VisibleRowCount());
        dbgDrft->SetRow(std::min(dbgDrft->RowCount() - 1, dbgDrft->Row() + page));
    };
    btnF4->OnClick = [this](TObject*) {
        if (MultiMode)
            EndSelection();
    };
    btnF8->OnClick = [this](TObject*) {
        if (!MultiMode)
            return;
        // Leaves marking without storing. DisplayRefresh empties SelList, and the list is not read
        // again because nothing has changed in the database.
        MultiMode = false;
        LK_KND_PROC = 1;
        DisplayRefresh(false);
    };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb1->OnClick = [this](TObject*) { ChangeKind(); };
    btnTb2->OnClick = [this](TObject*) { ChangeConditions(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };

    // The three dialogs are reached through function members. KindAsk and CondAsk hand the choice
    // back through their reference arguments, and the callers take it over only when the answer is
    // 13.
    KindAsk = [this](int Knd, int& Proc) -> Word {
        std::unique_ptr<TFMQBIPDRFTKND> d(new TFMQBIPDRFTKND(this));
        return d->Execute(Knd, Proc);
    };
    CondAsk = [this](int Knd, bool& All, int& Ymd) -> Word {
        std::unique_ptr<TFMQBAPDRFT> d(new TFMQBAPDRFT(this));
        return d->Execute(Knd, All, Ymd);
    };
    PrintList = [this](const QList<TDrftRow>& R, int Knd, int Ymd, bool Preview) -> Word {
        std::unique_ptr<TFMQBPRDRFT> p(TFMQBPR_001::Create<TFMQBPRDRFT>(this));
        if (Preview)
            BeginPreview();
        const Word ret = p->Execute(R, Knd, Ymd);
        if (Preview)
            EndPreview();
        return ret;
    };
    // Called last, when the controls and handlers above already exist.
    DoCreate();
}

TFMQBCFDRFT::~TFMQBCFDRFT()
{
    // Called from this destructor because, once the base destructor runs, overrides of this class
    // are no longer reached.
    DoDestroy();
}

void TFMQBCFDRFT::Execute(int LK_KND_DRFT)
{
    // Both side values must be set before Show, since FormShow builds the caption and the partner
    // column's title from them.
    iKndDrft = LK_KND_DRFT == 2 ? 2 : 1;
    sKndDrft = iKndDrft == 2 ? QStringLiteral("支払") : QStringLiteral("受取");
    Show();
}

const TDrftRow* TFMQBCFDRFT::RowAt(int ARow) const
{
    // Gives null for the title row and for the blank spare row of an empty list; callers rely on
    // this to tell such rows from a bill.
    if (ARow < 1 || ARow > Rows.size())
        return nullptr;
    return &Rows[ARow - 1];
}

QString TFMQBCFDRFT::ProcWord() const
{
    switch (LK_KND_PROC) {
    case 1: return QStringLiteral("決済");
    case 2: return QStringLiteral("裏書");
    case 3: return QStringLiteral("割引");
    default: return iKndDrft == 2 ? QStringLiteral("支手取消") : QStringLiteral("受手取消");
    }
}

void TFMQBCFDRFT::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(sKndDrft + QStringLiteral("手形の問合せ"));
    SectionName = QStringLiteral("TFMQBCFDRFT/dbgDrft");
    // The saved layout is read at the first showing only, so a later showing does not undo columns
    // moved or resized since.
    if (!FLayoutLoaded) {
        FLayoutLoaded = true;
        LoadGridLayout(SectionName, dbgDrft, Cols, kColCount);
    }
    SetKeys();
    FillGrid();
}

void TFMQBCFDRFT::SetKeys()
{
    // Every button is cleared first and only those that apply are enabled again. DisplayRefresh
    // calls this each time, because F4 and F8 exist only while marking.
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    btnF2->SetCaption(QStringLiteral("前頁"));
    btnF2->SetEnabled(true);
    btnF3->SetCaption(QStringLiteral("次頁"));
    btnF3->SetEnabled(true);
    if (MultiMode) {
        btnF4->SetCaption(QStringLiteral("選択終了"));
        btnF4->SetEnabled(true);
        btnF8->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
        btnF8->SetEnabled(true);
    }
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetEnabled(true);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    auto tool = [](TssButton* B, const QString& Caption) {
        B->SetCaption(Caption);
        B->SetEnabled(true);
    };
    // Only a peer PC is kept from marking; a main PC that exchanges with
    // peers marks its bills as one without.
    const bool peer = TLK_EXEINFO.PcRole == 1;
    if (!peer && CanUpdateMenu(FMenuString))
        tool(btnTb1, QStringLiteral("区分変更"));
    tool(btnTb2, QStringLiteral("条件指定"));
    if (CanOutputMenu(FMenuString)) {
        tool(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"));
        tool(btnTb6, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        tool(btnTb7, QStringLiteral("印刷開始"));
    }
    EndControlButtonUpdate();
}

void TFMQBCFDRFT::FormActivate(TObject* Sender)
{
    // Runs once per showing (the base form's guard).
    TFMWGPR_011::FormActivate(Sender);
    // Each showing starts as an inquiry of open bills, with the latest due date on file as the
    // limit, so every dated open bill of the side is listed at first. These values must be set
    // before DisplayRefresh, which loads by them.
    LK_ALL = false;
    LK_KND_PROC = 1;
    MultiMode = false;
    const int latest = LatestDrftYmd(QBSlipDialogConnection(), iKndDrft, TLK_EXEINFO.LinkCd);
    LK_DRFT_YMD = latest > 0 ? latest : TLK_EXEINFO.WorkYmd;
    DisplayRefresh(true);
}

void TFMQBCFDRFT::DisplayRefresh(bool Reload)
{
    if (!MultiMode) {
        DspGuideMessage(1052);
    } else {
        switch (LK_KND_PROC) {
        case 1: DspGuideMessage(1082); break;
        case 2: DspGuideMessage(1083); break;
        case 3: DspGuideMessage(1084); break;
        default: DspGuideMessage(iKndDrft == 2 ? 1086 : 1085); break;
        }
    }
    pnlMode->SetCaption(MultiMode ? QStringLiteral(" ") + ProcWord() : QStringLiteral(" 問合せ"));
    QString limit;
    // A limit that is no real date leaves the date part of the caption empty instead of stopping
    // the refresh.
    try {
        limit = FormatEraDate(YmdToDate(LK_DRFT_YMD));
    } catch (const std::exception&) {
        limit.clear();
    }
    pnlDrftYMD->SetCaption(limit + QStringLiteral("までの期日の") + sKndDrft + QStringLiteral("手形"));
    pnlAll->SetCaption(LK_ALL ? QStringLiteral(" すべて") : QStringLiteral(" 未決済分のみ"));
    SetKeys();
    // The selection is dropped on every refresh, reload or not: its bills were checked against the
    // former kind of marking and belong to the former Rows.
    SelList.clear();
    if (Reload) {
        Rows = LoadDrftRows(QBSlipDialogConnection(), iKndDrft, LK_ALL, LK_DRFT_YMD, TLK_EXEINFO.LinkCd,
                            TLK_EXEINFO.WorkYmd);
        FillGrid();
        // This message comes after the guide chosen above and so replaces it; the guide's key
        // hints are of no use with an empty list.
        if (Rows.isEmpty()) {
            DspGuideMessage(QStringLiteral("該当する%1はありません。").arg(QStringLiteral("手形")));
            dbgDrft->SetEnabled(false);
        } else {
            dbgDrft->SetEnabled(true);
            if (isVisible())
                dbgDrft->SetFocus();
        }
    }
    dbgDrft->update();
}

void TFMQBCFDRFT::FillGrid()
{
    // A missing or incomplete column order is replaced by the plain order 0 to 6, so the indexing
    // by Cols below stays within the list.
    if (Cols.size() != kColCount) {
        Cols.clear();
        for (int i = 0; i < kColCount; ++i)
            Cols << i;
    }
    const QString titles[kColCount] = {QStringLiteral("区分"),
                                       QStringLiteral("注意"),
                                       QStringLiteral("期日"),
                                       iKndDrft == 2 ? QStringLiteral("仕入先名") : QStringLiteral("得意先名"),
                                       QStringLiteral("営業所名"),
                                       QStringLiteral("手形番号"),
                                       QStringLiteral("金額")};
    const int keep = dbgDrft->Row();
    // The grid keeps at least one row under the titles, so an empty list still has two rows. The
    // spare row is blanked below, as it may hold the text of an earlier bill.
    dbgDrft->SetRowCount(std::max(2, int(Rows.size()) + 1));
    for (int i = 0; i < kColCount; ++i)
        dbgDrft->SetCells(Cols[i], 0, titles[i]);
    if (Rows.isEmpty())
        for (int c = 0; c < kColCount; ++c)
            dbgDrft->SetCells(c, 1, QString());
    for (int r = 0; r < Rows.size(); ++r) {
        const TDrftRow& d = Rows[r];
        const QString texts[kColCount] = {d.KND_KESSAI, d.DRFT_CONF, d.YmdText, d.CSTM_NM,
                                          d.BRANCH_NM,  d.DRFT_NO,   d.AmntText};
        for (int i = 0; i < kColCount; ++i)
            dbgDrft->SetCells(Cols[i], r + 1, texts[i]);
    }
    // The cursor returns to its former row number, not to the same bill; if the list has become
    // shorter than that, the row is left as the grid set it.
    if (keep >= 1 && keep < dbgDrft->RowCount())
        dbgDrft->SetRow(keep);
    dbgDrft->update();
}

void TFMQBCFDRFT::ToggleRow(int ARow)
{
    const TDrftRow* r = RowAt(ARow);
    if (!MultiMode || !r)
        return;
    const QString seq = QString::number(r->DRFT_SEQ);
    // A chosen bill is released without any check; the rules below apply only to adding one.
    if (SelList.contains(seq)) {
        SelList.removeAll(seq);
        dbgDrft->update();
        return;
    }
    QString refused;
    // A settled bill refuses all three markings, and otherwise only the same marking twice is
    // refused: a discounted bill (KND_DRW 1) can still be settled or endorsed. Cancelling takes
    // the other branch and needs a bill with something to cancel.
    if (LK_KND_PROC >= 1 && LK_KND_PROC <= 3) {
        QString done;
        if (r->KND_STL > 0)
            done = QStringLiteral("決済");
        else if (LK_KND_PROC == 2 && r->KND_DRW == 3)
            done = QStringLiteral("裏書");
        else if (LK_KND_PROC == 3 && r->KND_DRW == 1)
            done = QStringLiteral("割引");
        if (!done.isEmpty())
            refused = QStringLiteral("すでに「%1」されている手形です。選択できません。").arg(done);
    } else if (r->KND_STL == 0 && r->KND_DRW == 0) {
        refused = QStringLiteral("区分変更されていない手形です。選択できません。");
    }
    if (!refused.isEmpty()) {
        ErrorMessage(refused, {dbkOk}, dbkOk, 126);
        dbgDrft->update();
        return;
    }
    // The bill's number is kept rather than its row, and StoreMarking finds the bill again in Rows
    // by it.
    SelList << seq;
    dbgDrft->update();
}

void TFMQBCFDRFT::EndSelection()
{
    bool stored = false;
    // Ending with nothing chosen just leaves marking mode: no question, no store and no reload.
    if (!SelList.isEmpty()) {
        QString q;
        switch (LK_KND_PROC) {
        case 1: q = QStringLiteral("選択した手形を%1します。ＯＫですか？").arg(QStringLiteral("決済")); break;
        case 2: q = QStringLiteral("選択した手形を%1します。ＯＫですか？").arg(QStringLiteral("「裏書手形」に")); break;
        case 3: q = QStringLiteral("選択した手形を%1します。ＯＫですか？").arg(QStringLiteral("「割引手形」に")); break;
        default: q = QStringLiteral("選択した手形の区分を取り消します。ＯＫですか？"); break;
        }
        // A refusal returns before the mode is reset, so the user goes on marking with the
        // selection intact.
        if (ConfirmMessage(q, {dbkOk, dbkCancel}, dbkOk) != dmrOk)
            return;
        int skipped = 0;
        stored = StoreMarking(skipped);
        if (!stored && FGaveUp)
            return; // given up at the lock row: the selection stays
        if (stored && skipped > 0)
            InfoMessage(QStringLiteral("他のユーザで処理されていたため更新できない手形が\rありました。再度確認してください。"));
        stored = true; // a handled database error reloads as well
    }
    // Reset before DisplayRefresh, which takes the guide, the mode panel and the buttons from
    // these two values.
    LK_KND_PROC = 1;
    MultiMode = false;
    DisplayRefresh(stored);
}

bool TFMQBCFDRFT::StoreMarking(int& Skipped)
{
    Skipped = 0;
    FGaveUp = false;
    TFDConnection* conn = QBSlipDialogConnection();
    if (!conn)
        return false;
    const int d = TLK_EXEINFO.WorkYmd;
    const QString partner = DrftTableOfPartner(iKndDrft);
    try {
        conn->StartTransaction();
        // The serialising row first; while somebody else holds it the user
        // may try again (asked with no transaction open).
        // Without the lock module the row can never be taken: nothing is
        // stored, as when the user gives up.
        if (!DMQB_LOCK)
            conn->Rollback();
        if (!DMQB_LOCK
            || !DMQB_LOCK->TakeDummyOrAsk(conn, 1, FMenuString, TLK_EXEINFO.ComputerName().left(20),
                                          TLK_EXEINFO.UserID.left(20),
                                          QStringLiteral("他のユーザが手形を更新中です。再試行しますか？"))) {
            // Tells this false from the one of a database error: here EndSelection returns with
            // the selection kept, there it goes on to leave marking mode and reload.
            FGaveUp = true;
            return false;
        }
        for (const QString& s : SelList) {
            const int seq = s.toInt();
            const TDrftRow* row = nullptr;
            for (const TDrftRow& r : Rows)
                if (r.DRFT_SEQ == seq)
                    row = &r;
            if (!row)
                continue;
            // The bill as listed: another user's change leaves no such row.
            const QVariant found = conn->ExecSQLScalar(
                QStringLiteral("SELECT DRFT_SEQ FROM QB_DRFTMSTR WHERE DRFT_SEQ = :S AND KND_STL = :STL AND "
                               "KND_DRW = :DRW AND DRFT_AMNT = :AMNT"),
                {seq, row->KND_STL, row->KND_DRW, row->DRFT_AMNT.ToDouble()});
            if (found.isNull()) {
                ++Skipped;
                continue;
            }
            // The statement below writes all four columns, so each starts from the listed value
            // and a marking changes only its own pair.
            int stl = row->KND_STL, stlYmd = row->STL_YMD, drw = row->KND_DRW, drwYmd = row->DRW_YMD;
            // The amount taken off the partner's bill balance. It is assigned only for a
            // settlement or its cancellation; endorsing and discounting change the bill's own
            // columns only.
            Currency x;
            switch (LK_KND_PROC) {
            case 1:
                // A bill discounted before is settled as kind 3, any other as kind 1; KND_DRW
                // stays, so the discount is still known after the settlement is cancelled.
                stl = row->KND_DRW == 1 ? 3 : 1;
                stlYmd = d;
                x = row->DRFT_AMNT;
                break;
            case 2:
                drw = 3;
                drwYmd = d;
                break;
            case 3:
                drw = 1;
                drwYmd = d;
                break;
            default:
                // One cancellation takes back one step, the settlement first. A bill with KND_STL
                // 3 and KND_DRW 1 becomes 0 and 1, and only a second cancellation clears the
                // discount.
                if (row->KND_STL >= 1) {
                    stl = 0;
                    stlYmd = 0;
                    // Negative because the statement below subtracts: settling 500,000 lowers the
                    // balance by 500,000, and cancelling subtracts -500,000 and so restores it.
                    x = -row->DRFT_AMNT;
                } else {
                    drw = 0;
                    drwYmd = 0;
                }
                break;
            }
            const QString upd = QStringLiteral("UPDATE QB_DRFTMSTR SET KND_STL = :STL, STL_YMD = :STLY, KND_DRW = :DRW, "
                                               "DRW_YMD = :DRWY WHERE DRFT_SEQ = :S");
            // The bill must still be there to be updated; any other count raises an error, which
            // ends the whole run and not just this bill.
            if (conn->ExecSQL(upd, {stl, stlYmd, drw, drwYmd, seq}) != 1)
                RaiseRowChangedError(upd);
            conn->ExecSQL(QStringLiteral("UPDATE %1 SET TODAY_DRF_ZAN = TODAY_DRF_ZAN - :X WHERE CSTM_CD = :C").arg(partner),
                          {x.ToDouble(), row->CSTM_CD});
        }
        QBSlipDialogWriteLog(FMenuString, QString());
        conn->Commit();
    } catch (const EDatabaseError& E) {
        ShowStoreError(this, conn, E, 127, 128);
        // The count means nothing once the run has failed, so the caller is not led to report
        // skipped bills.
        Skipped = 0;
        return false;
    } catch (...) {
        // Not the database's: nothing is stored, and the program's handler
        // tells it; the caller is left before it ends the selection.
        if (conn->InTransaction())
            conn->Rollback();
        throw;
    }
    return true;
}

void TFMQBCFDRFT::ChangeKind()
{
    // SetKeys enables this button only with the update right and not on a peer PC, so its state
    // stands for both conditions here.
    if (!btnTb1->Enabled())
        return;
    // The dialog works on a copy, so leaving it without OK keeps the current kind.
    int proc = LK_KND_PROC;
    if (KindAsk(iKndDrft, proc) != 13)
        return;
    LK_KND_PROC = proc;
    MultiMode = true;
    // The kind may be changed in the middle of marking; the refresh then empties the selection,
    // which was checked by the rules of the former kind. The bills are not read again.
    DisplayRefresh(false);
}

void TFMQBCFDRFT::ChangeConditions()
{
    bool all = LK_ALL;
    int ymd = LK_DRFT_YMD;
    if (CondAsk(iKndDrft, all, ymd) != 13)
        return;
    LK_ALL = all;
    LK_DRFT_YMD = ymd;
    // Back to the inquiry; the marking stays the user's last choice for the
    // next kind dialog (only F4 and F8 set it back to settle).
    MultiMode = false;
    DisplayRefresh(true);
}

void TFMQBCFDRFT::ExportList()
{
    if (!CanOutputMenu(FMenuString))
        return;
    // Written as a data grid is written: the bills only (not the grid's
    // spare row), every cell followed by a tab, logged to the company log.
    ExportGridRowsDBText(dbgDrft, int(Rows.size()), FMenuString, true);
}

void TFMQBCFDRFT::PrintOut(bool Preview)
{
    if (!CanOutputMenu(FMenuString))
        return;
    if (CheckPrintStart(Preview) != 0)
        return;
    // Prints the rows already loaded, together with the limit they were loaded by, so the paper
    // matches the screen even if bills have changed since.
    PrintList(Rows, iKndDrft, LK_DRFT_YMD, Preview);
}

void TFMQBCFDRFT::mnuitmRefreshClick(TObject* /*Sender*/)
{
    SetLastKey(0);
    // Takes the focus off the grid before it is refilled; DisplayRefresh gives it back if there
    // are bills.
    pnlMode->SetFocus();
    DisplayRefresh(true);
}

void TFMQBCFDRFT::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME
                          || Key == VK_END)) {
        int r = dbgDrft->Row();
        const int page = std::max(1, dbgDrft->VisibleRowCount());
        // At least 1, so that the limits passed to clamp below stay in order.
        const int last = std::max(1, dbgDrft->RowCount() - 1);
        switch (Key) {
        case VK_UP: r -= 1; break;
        case VK_DOWN: r += 1; break;
        case VK_PRIOR: r -= page; break;
        case VK_NEXT: r += page; break;
        case VK_HOME: r = 1; break;
        default: r = last; break;
        }
        // Every move ends within the bill rows: Page Up from row 3 with a page of 20 gives -17,
        // which becomes 1.
        dbgDrft->SetRow(std::clamp(r, 1, last));
        // The key is used up here, so the grid does not move the cursor a second time.
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && Shift.Empty()) {
        if (MultiMode)
            ToggleRow(dbgDrft->Row());
        // Enter is used up in the inquiry too, where it does nothing, and does not reach the base
        // form.
        Key = 0;
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFDRFT::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Saved only if a layout was loaded before; a form closed without having been shown would
    // otherwise write its default columns over the user's.
    if (FLayoutLoaded)
        SaveGridLayout(SectionName, dbgDrft, Cols);
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBCFDRFT::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive before the controls exist. The grid is created after the three panels,
    // so checking it covers them as well.
    if (!dbgDrft || !pnlHead)
        return;
    const int top = pnlHead->y() + pnlHead->height() + 6;
    pnlMode->setGeometry(8, top, 160, 26);
    pnlDrftYMD->setGeometry(172, top, 420, 26);
    pnlAll->setGeometry(596, top, 160, 26);
    // The grid ends 4 pixels above the guide panel, or 80 above the lower edge of the form without
    // one; it keeps a height of at least 40 in a very low window.
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    dbgDrft->setGeometry(8, top + 32, width() - 16, std::max(40, bottom - top - 32));
}
