/*
 * Runs a modeless inquiry over issued delivery notes, with WK_APIPDT as its single set of
 * conditions. Execute stores the conditions and the data module, the first activation asks for the
 * conditions, and LoadList then runs the query and fills Rows and the grid side by side. Grid row
 * r belongs to Rows[r - 1], and PreviewRow depends on that match. FOrder gives the column at which
 * each field stands, so titles and cells are written through it once columns have been moved.
 * Leaving the two date fields leads through PeriodLeft and PeriodChanged back to LoadList, and
 * closing ends the query and saves the column layout.
 */
#include "documents/QBCFNOHIN.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBPSDocParts.h"
#include "documents/QBPSNOHINDENCHO.h"
#include "documents/TDMQBSTNOHIN.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <memory>

namespace {

// FormShow loads the column layout from this section and FormClose saves it there, so both must
// use the same name.
const QString kCfNohinLayoutSection = QStringLiteral("TFMQBCFNOHIN/dbgSlip");

// Created at the first call and then shared by every instance of the form. An empty function tests
// as false, which is how the callers choose the real dialog.
TFMQBCFNOHIN::TJokenFunc& CfNohinJokenFunc()
{
    static TFMQBCFNOHIN::TJokenFunc F;
    return F;
}

// The date as a yyyymmdd number; the exit handlers read 0 as no complete date.
int CfNohinDateOf(TaaInputDate* D)
{
    return D->EnteredYmd();
}

void CfNohinShowDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

// Groups the digits of the absolute value and adds the sign last, so the minus never counts as a
// digit: -1234567 becomes "1,234,567" and then "-1,234,567".
QString CfNohinGrouped(qint64 v)
{
    const QString d = QString::number(qAbs(v));
    QString s;
    for (int i = 0; i < d.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. Testing i > 0
        // keeps it off the front: with 123456 the remainder is already 0 at i = 0.
        if (i > 0 && (d.size() - i) % 3 == 0)
            s += QLatin1Char(',');
        s += d[i];
    }
    return v < 0 ? QStringLiteral("-") + s : s;
}

} // namespace

// Takes effect for the first activation and for later calls of AskConditions; passing an empty
// function brings the real dialog back.
void TFMQBCFNOHIN::SetJokenFunc(TJokenFunc Func) { CfNohinJokenFunc() = std::move(Func); }

// Builds the controls in code. FOrder must hold its eight entries before ShowTitles places the
// titles, and DoCreate comes last, when all controls and handlers exist.
TFMQBCFNOHIN::TFMQBCFNOHIN(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFNOHIN"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFNOHIN"));
    SetClientSize(1040, 620);
    auto* l = new TLabel(this, this);
    l->SetCaption(QStringLiteral("納品日"));
    l->SetBounds(12, 76, 60, 24);
    auto mk = [this](const QString& Name, int X) {
        auto* d = new TaaInputDate(this, this);
        d->SetName(Name);
        d->SetDisplayFormat(dfNNYYMMDD);
        // A blank date is allowed because a blank start stands for an open one.
        d->SetSpaceOK(true);
        d->SetBounds(X, 72, 200, 28);
        d->Loaded();
        return d;
    };
    aidStYMD = mk(QStringLiteral("aidStYMD"), 76);
    auto* t = new TLabel(this, this);
    t->SetCaption(QStringLiteral("～"));
    t->SetBounds(282, 76, 24, 24);
    aidEndYMD = mk(QStringLiteral("aidEndYMD"), 308);
    dbgSlip = new TssStringGrid(this, this);
    dbgSlip->SetName(QStringLiteral("dbgSlip"));
    dbgSlip->SetColCount(8);
    dbgSlip->SetFixedCols(0);
    dbgSlip->SetFixedRows(1);
    // The title row and one data row; the data row stays, blank, when the list is empty.
    dbgSlip->SetRowCount(2);
    dbgSlip->SetDefaultRowHeight(22);
    const int widths[8] = {48, 81, 70, 182, 103, 180, 124, 191};
    for (int c = 0; c < 8; ++c) {
        dbgSlip->SetColWidths(c, widths[c]);
        dbgSlip->SetFixedColAlignment(c, TAlignment::taCenter);
        // Starts with each field in its own column; a remembered layout or a moved column changes
        // it later.
        FOrder << c;
    }
    ShowTitles();
    dbgSlip->SetOptions(dbgSlip->Options() << goRowSelect << goColSizing << goColMoving);
    dbgSlip->SetBounds(8, 108, 1024, 440);
    // Keeps FOrder in step with the moved column, otherwise the next LoadList would write its
    // cells under the wrong titles.
    dbgSlip->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, FOrder); };
    dbgSlip->OnDblClick = [this](TObject*) { PreviewRow(dbgSlip->Row()); };
    // The value on entry is what a refused entry falls back to on exit.
    aidStYMD->OnEnter = [this](TObject*) { FOldSymd = CfNohinDateOf(aidStYMD); };
    aidEndYMD->OnEnter = [this](TObject*) { FOldEymd = CfNohinDateOf(aidEndYMD); };
    // The key that left a date decides, not the last key of the form: F1
    // among its parts and then a click elsewhere leave it forwards. A date
    // outside the bounds (or partly typed) comes back and keeps the focus;
    // the list is read again only when the focus leaves the period.
    aidStYMD->OnExit = [this](TObject*) {
        const int v = CfNohinDateOf(aidStYMD);
        // A start typed only in part is no date: it is refused as one
        // outside the bounds is, not read as an open start.
        if (TWinControl::KeyBeingRouted() != VK_F1 && !aidStYMD->IsBlank() && (v == 0 || v < chkSymd || v > chkEymd)) {
            // Both steps are needed: the old value replaces the refused one, and the focus returns
            // so that the list is not read for it.
            CfNohinShowDate(aidStYMD, FOldSymd);
            aidStYMD->setFocus();
            return;
        }
        // Going from one date to the other is not leaving the period. No focus widget at all
        // counts as having left it.
        if (!InPeriod(QApplication::focusWidget()))
            PeriodLeft();
    };
    // Leaving by F1 drops what was typed and reads nothing, while the start date keeps its typed
    // value in that case.
    aidEndYMD->OnExit = [this](TObject*) {
        const int v = CfNohinDateOf(aidEndYMD);
        if (TWinControl::KeyBeingRouted() == VK_F1) {
            CfNohinShowDate(aidEndYMD, FOldEymd);
            return;
        }
        const int s = CfNohinDateOf(aidStYMD);
        // Also refuses an end before the start: with 20240401 as start, 20240331 is put back. An
        // end that is not entered passes here, but PeriodLeft reads no list without an end date.
        if (aidEndYMD->isEntered() && (v == 0 || v < chkSymd || v > chkEymd || (s > 0 && v < s))) {
            CfNohinShowDate(aidEndYMD, FOldEymd);
            aidEndYMD->setFocus();
            return;
        }
        if (!InPeriod(QApplication::focusWidget()))
            PeriodLeft();
    };
    btnTb1->OnClick = [this](TObject*) { aidStYMD->setFocus(); };
    btnTb2->OnClick = [this](TObject*) { AskConditions(); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(dbgSlip, MenuString(), true, true); };
    btnTb6->OnClick = [this](TObject*) { OutputList(false); };
    btnTb7->OnClick = [this](TObject*) { OutputList(true); };
    btnF4->OnClick = [this](TObject*) {
        FRetKey = 13;
        Close();
    };
    btnF10->OnClick = [this](TObject*) {
        FRetKey = 13;
        Close();
    };
    // F2 and F3 page the grid from any field, by key or by button.
    auto page = [this](int Direction) {
        // Moves by at least one row and stays between 1 and the last row, so the title row is
        // never selected. With 20 visible rows and a RowCount of 30, F3 goes from row 5 to 25 and
        // then to 29, as 45 is clamped. The inner max keeps the upper limit from falling below the
        // lower one.
        const int rows = std::max(1, dbgSlip->VisibleRowCount());
        dbgSlip->SetRow(std::clamp(dbgSlip->Row() + Direction * rows, 1, std::max(1, dbgSlip->RowCount() - 1)));
    };
    btnF2->OnClick = [page](TObject*) { page(-1); };
    btnF3->OnClick = [page](TObject*) { page(1); };
    // F1 leads back from every field but the grid and the first part of the
    // start date, which have nothing before them.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        // The signal comes for the whole application; focus in another window, or none, leaves the
        // button as it is.
        if (!Now || !isAncestorOf(Now))
            return;
        bool first = Now == dbgSlip || dbgSlip->isAncestorOf(Now);
        if (!first && aidStYMD->isAncestorOf(Now)) {
            // The first part is the one no other part of the date precedes.
            first = true;
            // Walks backwards through the focus chain until it leaves the date. Hidden, disabled
            // or untabbable parts do not count as a field before this one. The chain is a ring, so
            // reaching Now again also ends the walk.
            for (QWidget* w = Now->previousInFocusChain(); w && w != Now; w = w->previousInFocusChain()) {
                if (!aidStYMD->isAncestorOf(w))
                    break;
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    first = false;
                    break;
                }
            }
        }
        btnF1->SetCaption(first ? QString() : QStringLiteral("前項目"));
        btnF1->SetEnabled(!first);
    });
    // F1, by key or button, moves back where it is offered; the end date
    // left that way takes back its old value (its exit sees the key).
    btnF1->OnClick = [this](TObject* S) {
        // The base handler runs first; false then asks for the previous field, not the next.
        TFMWGPR_011::btnF1Click(S);
        focusNextPrevChild(false);
    };
    DoCreate();
}

TFMQBCFNOHIN::~TFMQBCFNOHIN()
{
    DoDestroy();
}

// The texts are padded with full-width blanks to four characters, so they line up in the column.
// Any other code gives an empty cell.
QString TFMQBCFNOHIN::KindText(int Kind)
{
    switch (Kind) {
    case 1:
        return QStringLiteral("現金売上");
    case 2:
        return QStringLiteral("掛売上　");
    case 4:
        return QStringLiteral("入金　　");
    case 5:
        return QStringLiteral("現金仕入");
    case 6:
        return QStringLiteral("掛仕入　");
    case 8:
        return QStringLiteral("支払　　");
    default:
        return QString();
    }
}

// The number is right-aligned to nine places and followed by the entry date. A number of 0 gives
// no text at all.
QString TFMQBCFNOHIN::RNoText(int RSeqNo, int InpDate)
{
    if (RSeqNo == 0)
        return QString();
    // Stays in place when there is no date or it cannot be converted: number 123 with date 0 gives
    // six blanks, then "123/000000".
    QString d = QStringLiteral("000000");
    if (InpDate > 0) {
        try {
            d = FormatWareki(QStringLiteral("eemmdd"), YmdToDate(InpDate));
        } catch (const std::exception&) {
        }
    }
    return QStringLiteral("%1").arg(RSeqNo, 9) + QLatin1Char('/') + d;
}

// Returns 3 at once, whatever the user does later; the outcome is left in FRetKey. The conditions
// are a copy that the form edits, but the data module is only pointed to and must stay alive until
// the form has closed.
Word TFMQBCFNOHIN::Execute(const TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN)
{
    WK_APIPDT = LK_APIPDT;
    FDM = LK_DMSTNOHIN;
    QBPSDoc::HistoryBounds(chkSymd, chkEymd);
    Show();
    return 3;
}

void TFMQBCFNOHIN::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("納品書発行履歴の確認"));
    // Must come before ShowTitles, which places the titles by the loaded FOrder.
    LoadGridLayout(kCfNohinLayoutSection, dbgSlip, FOrder, 8);
    ShowTitles();
    BeginControlButtonUpdate();
    btnTb1->SetCaption(QStringLiteral("期間指定"));
    btnTb1->SetEnabled(true);
    btnTb2->SetCaption(QStringLiteral("条件検索"));
    btnTb2->SetEnabled(true);
    // Without the right to output this menu, the three output buttons lose their caption and are
    // disabled. OutputList tests the same right again.
    const bool out = CanOutputMenu(MenuString());
    btnTb5->SetCaption(out ? QStringLiteral("ﾌｧｲﾙ切出") : QString());
    btnTb5->SetEnabled(out);
    btnTb6->SetCaption(out ? QStringLiteral("ﾌﾟﾚﾋﾞｭｰ") : QString());
    btnTb6->SetEnabled(out);
    btnTb7->SetCaption(out ? QStringLiteral("印刷") : QString());
    btnTb7->SetEnabled(out);
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    // Only blanked here; the focus handler set up in the constructor decides when F1 is offered.
    btnF1->SetCaption(QString());
    btnF2->SetCaption(QStringLiteral("前頁"));
    btnF2->SetEnabled(true);
    btnF3->SetCaption(QStringLiteral("次頁"));
    btnF3->SetEnabled(true);
    btnF4->SetCaption(QStringLiteral("確認終了"));
    btnF4->SetEnabled(true);
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetEnabled(true);
    EndFunctionButtonUpdate();
    DspGuideMessage(QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
}

// Activation happens again whenever the user returns to the window, so the conditions are asked
// for only the first time.
void TFMQBCFNOHIN::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (FAsked)
        return;
    // Set before the dialog opens, because its closing activates this form again and would
    // otherwise ask a second time.
    FAsked = true;
    Word w = 3;
    if (CfNohinJokenFunc()) {
        w = CfNohinJokenFunc()(WK_APIPDT, FDM);
    } else {
        std::unique_ptr<TFMQBPSNOHINDENCHO> d(new TFMQBPSNOHINDENCHO(this));
        w = d->ExecuteJoken(WK_APIPDT, FDM);
    }
    // Cancelling the first dialog closes the whole inquiry, as there is no list to show yet.
    // AskConditions instead keeps the form open.
    if (w != 13) {
        FRetKey = 3;
        Close();
        return;
    }
    ShowPeriod();
    LoadList();
    dbgSlip->setFocus();
}

// An open bound is -1 in the conditions and a blank field on the screen; PeriodChanged converts
// the other way.
void TFMQBCFNOHIN::ShowPeriod()
{
    CfNohinShowDate(aidStYMD, WK_APIPDT.St_Trd_YMD == -1 ? 0 : WK_APIPDT.St_Trd_YMD);
    CfNohinShowDate(aidEndYMD, WK_APIPDT.Ed_Trd_YMD == -1 ? 0 : WK_APIPDT.Ed_Trd_YMD);
}

bool TFMQBCFNOHIN::InPeriod(QWidget* W) const
{
    return W && (aidStYMD->isAncestorOf(W) || aidEndYMD->isAncestorOf(W) || W == aidStYMD || W == aidEndYMD);
}

void TFMQBCFNOHIN::PeriodLeft()
{
    // The list follows the period only when the period as a whole holds:
    // an end date, within the bounds and not before the start.
    const int s = CfNohinDateOf(aidStYMD), e = CfNohinDateOf(aidEndYMD);
    // A blank start passes as open, while a start of 0 that is not blank is a partly typed one and
    // stops the reading.
    if (!aidStYMD->IsBlank() && (s == 0 || s < chkSymd || s > chkEymd))
        return;
    // The end is required, so a blank one leaves the list and the conditions as they were.
    if (e == 0 || e < chkSymd || e > chkEymd || (s > 0 && e < s))
        return;
    PeriodChanged();
}

void TFMQBCFNOHIN::PeriodChanged()
{
    const int s = CfNohinDateOf(aidStYMD), e = CfNohinDateOf(aidEndYMD);
    const int ns = s > 0 ? s : -1, ne = e > 0 ? e : -1;
    // Tabbing through unchanged dates neither repeats the query nor pulls the focus to the grid.
    if (ns == WK_APIPDT.St_Trd_YMD && ne == WK_APIPDT.Ed_Trd_YMD)
        return;
    WK_APIPDT.St_Trd_YMD = ns;
    WK_APIPDT.Ed_Trd_YMD = ne;
    LoadList();
    dbgSlip->setFocus();
}

// Each field's title and alignment at the place the remembered or moved
// order gives it (FOrder: a field's column).
void TFMQBCFNOHIN::ShowTitles()
{
    const char16_t* titles[8] = {u"月日", u"伝票番号", u"伝票種類", u"得意先名", u"伝票合計金額", u"伝票摘要",
                                 u"Ｒ－Ｎｏ．", u"印刷フォーム"};
    for (int c = 0; c < 8; ++c) {
        // Falls back to the field's own column when FOrder has no entry for it.
        const int at = FOrder.value(c, c);
        dbgSlip->SetCells(at, 0, QString::fromUtf16(titles[c]));
        dbgSlip->SetColAlignment(at, c == 4 ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    }
}

// Rebuilds Rows and the grid from the query. With no data module or no result, both end up empty,
// the blank data row stays and the guide line says that nothing was found.
bool TFMQBCFNOHIN::LoadList()
{
    ShowTitles();
    Rows.clear();
    const bool any = FDM && FDM->MakeRirekiList(WK_APIPDT);
    TFDQuery* Q = FDM ? FDM->qryRireki : nullptr;
    // Dropping to two rows and blanking the second clears the earlier list before new rows are
    // added.
    dbgSlip->SetRowCount(2);
    for (int c = 0; c < 8; ++c)
        dbgSlip->SetCells(c, 1, QString());
    int r = 1;
    TFont normal = dbgSlip->Font();
    for (; any && Q && !Q->Eof(); Q->Next(), ++r) {
        auto f = [Q](const char* n) { return Q->FieldByName(QString::fromLatin1(n)); };
        TRow row;
        row.DENPYO_SEQ = f("DENPYO_SEQ")->GetAsInteger();
        row.MEISAI_NO = f("MEISAI_NO")->GetAsInteger();
        row.IS_MUKO = f("IS_MUKO")->GetAsInteger();
        Rows << row;
        // The first record uses the row already there; later ones add a row each.
        if (r >= dbgSlip->RowCount())
            dbgSlip->SetRowCount(r + 1);
        const int ymd = f("D_TRD_YMD")->GetAsInteger();
        QString md;
        // A date that cannot be converted leaves its cell empty and does not stop the list.
        try {
            md = ymd > 0 ? FormatWareki(QStringLiteral("zm.zd"), YmdToDate(ymd)) : QString();
        } catch (const std::exception&) {
        }
        const QString nm = f("D_CSTM_NM")->GetAsString();
        const QString br = f("D_BRANCH_NM")->GetAsString();
        // Listed in the field order of ShowTitles, so one FOrder lookup serves both. The amount is
        // rounded to a whole number before grouping: 1234.5 shows as "1,235".
        const QStringList cells = {md,
                                   f("D_SLIP_NO")->GetAsString(),
                                   KindText(f("D_KND_DENPYO_INP")->GetAsInteger()),
                                   br.isEmpty() ? nm : nm + QStringLiteral("／") + br,
                                   CfNohinGrouped(qRound64(f("KW_TRD_GAK")->GetAsFloat())),
                                   f("DENPYO_OTLN")->GetAsString(),
                                   RNoText(f("R_SEQNO")->GetAsInteger(), f("INP_DATE")->GetAsInteger()),
                                   f("LAYOUT_NM")->GetAsString()};
        for (int c = 0; c < 8; ++c)
            dbgSlip->SetCells(FOrder.value(c, c), r, cells[c]);
        // Each row starts from the normal font and has it set, so a colour from an earlier list
        // cannot remain. The colour is the only difference: such a row can still be previewed.
        TFont rf = normal;
        if (row.IS_MUKO == 1)
            rf.Color = RGB(204, 68, 41);
        dbgSlip->SetRowFont(r, rf);
    }
    dbgSlip->SetRow(1);
    if (Rows.isEmpty())
        DspGuideMessage(QStringLiteral("該当する%1はありません。").arg(QStringLiteral("納品書")));
    else
        DspGuideMessage(QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
    return !Rows.isEmpty();
}

// Cancelling leaves the shown list alone; accepting refreshes the date fields before the list is
// read.
bool TFMQBCFNOHIN::AskConditions()
{
    Word w = 3;
    if (CfNohinJokenFunc()) {
        w = CfNohinJokenFunc()(WK_APIPDT, FDM);
    } else {
        std::unique_ptr<TFMQBPSNOHINDENCHO> d(new TFMQBPSNOHINDENCHO(this));
        w = d->ExecuteJoken(WK_APIPDT, FDM);
    }
    if (w != 13)
        return false;
    ShowPeriod();
    LoadList();
    return true;
}

void TFMQBCFNOHIN::PreviewRow(int Row)
{
    // The range test also drops the title row and the blank row of an empty list.
    const int i = Row - 1;
    if (!FDM || i < 0 || i >= Rows.size())
        return;
    // Only when printing can start: a printer is there and no other report
    // prints (CheckPrintStart says why not); in the cloud edition also the
    // printer driver has loaded and the remote-print check passes.
    if (CheckPrintStart(true) != 0)
        return;
    if (IsCloudEdition() && (!WaitForPrinterDriver() || !CheckRemotePrinter()))
        return;
    // The whole list goes along in the order of Rows, so the index means the same entry on both
    // sides.
    QList<QPair<int, int>> rows;
    for (const TRow& r : Rows)
        rows << qMakePair(r.DENPYO_SEQ, r.MEISAI_NO);
    int index = i;
    FDM->CFDbClick(rows, index, this);
    // The index is read again after the call and the grid row it now names is selected: index 4
    // selects row 5.
    if (index + 1 < dbgSlip->RowCount())
        dbgSlip->SetRow(index + 1);
}

void TFMQBCFNOHIN::OutputList(bool Print)
{
    if (!FDM || Rows.isEmpty() || !CanOutputMenu(MenuString()))
        return;
    // The fixed order goes into a copy, so the conditions of the list on screen keep their own.
    TLK_APIPDT c = WK_APIPDT;
    QBSetFixed(c.Order, QStringLiteral("TRD_YMD"));
    const QString r = FDM->MakeRirekiPrtList(c, Print);
    // Anything but "OK" means there is nothing prepared to print or preview.
    if (r != QLatin1String("OK"))
        return;
    if (Print)
        FDM->ExecutePrint(false, false);
    else
        FDM->ExecutePreview(false, false);
}

// Reads with the accepted conditions, not with a date still being typed.
void TFMQBCFNOHIN::mnuitmRefreshClick(TObject* /*Sender*/)
{
    LoadList();
}

void TFMQBCFNOHIN::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter opens the preview only while the grid itself has the focus; elsewhere it goes on to
    // the base form. Clearing Key marks it as used.
    if (dbgSlip->hasFocus()) {
        if (Key == VK_RETURN) {
            Key = 0;
            PreviewRow(dbgSlip->Row());
            return;
        }
    }
    if (Key == VK_F4 || Key == VK_F10) {
        Key = 0;
        FRetKey = 13;
        Close();
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Runs on every close, also after the first dialog was cancelled. The layout is saved with FOrder
// while the grid still exists.
void TFMQBCFNOHIN::FormClose(TObject* Sender, TCloseAction& Action)
{
    if (FDM)
        FDM->EndRirekiList();
    SaveGridLayout(kCfNohinLayoutSection, dbgSlip, FOrder);
    TFMWGPR_011::FormClose(Sender, Action);
}
