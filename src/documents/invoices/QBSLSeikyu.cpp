/*
 * Shows the invoice list in a grid whose columns, keys and colours follow the engine's menu
 * string: JIZEN, KOUSIN, KAKUNIN or RIREKI. Execute copies that string and shows the window,
 * FormShow lays out the grid for it, and Refresh, run on each activation, has the engine rebuild
 * its list and fills the rows. Grid row r is engine record r - 1, and iBilIndex carries the
 * selection. A new range, new conditions or a replacement print raise bRefreshBil and pass through
 * Refresh again. Retkey tells the opener how the list was left, with 13 for an invoice chosen.
 */
#include "documents/invoices/QBSLSeikyu.h"

#include "admin/QBDMInternalControl.h"
#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "documents/invoices/QBAPSEIKYURIREKI.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBSeikyuScreenText.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBCFTOKUINFO.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <memory>

using namespace QBSeikyuText;

namespace {

const TColor kSeikyuRed = RGB(204, 68, 41);

// The hooks are function-local statics, so they exist from their first use whatever the order of
// static initialisation. While one is empty, the built-in dialog is opened instead.
TFMQBSLSeikyu::TJokenFunc& SlSeikyuJokenFunc()
{
    static TFMQBSLSeikyu::TJokenFunc F;
    return F;
}

TFMQBSLSeikyu::TTokuInfoFunc& SlSeikyuTokuInfoFunc()
{
    static TFMQBSLSeikyu::TTokuInfoFunc F;
    return F;
}

} // namespace

// Passing an empty function brings the built-in dialog back, because the callers test the stored
// function before they call it.
void TFMQBSLSeikyu::SetJokenFunc(TJokenFunc Func) { SlSeikyuJokenFunc() = std::move(Func); }
void TFMQBSLSeikyu::SetTokuInfoFunc(TTokuInfoFunc Func) { SlSeikyuTokuInfoFunc() = std::move(Func); }

// In this mode FormShow hides both the print-all and the cancel-all button.
bool TFMQBSLSeikyu::IsClientMode() { return TLK_EXEINFO.ExecParams[1] == QLatin1String("CL"); }

TFMQBSLSeikyu::TFMQBSLSeikyu(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBSLSeikyu"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLSeikyu"));
    SetClientSize(1010, 640);

    pnlHeader = new TPanel(this, this);
    pnlHeader->SetName(QStringLiteral("pnlHeader"));
    pnlHeader->setGeometry(0, 64, 1010, 41);
    pnlRangeBilYMD = new TPanel(this, pnlHeader);
    pnlRangeBilYMD->SetName(QStringLiteral("pnlRangeBilYMD"));
    pnlRangeBilYMD->setGeometry(8, 6, 460, 30);
    // Builds one end of the range. Loaded is called by hand, after the properties are set, because
    // no form loader does it for a control created in code.
    auto mk = [this](const char* Name, const QString& Hint, int X) {
        auto* d = new TaaInputDate(this, pnlRangeBilYMD);
        d->SetName(QString::fromLatin1(Name));
        d->setToolTip(Hint);
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetSpaceOK(true);
        d->SetBounds(X, 1, 200, 28);
        d->Loaded();
        return d;
    };
    ipdMinBilYMD = mk("ipdMinBilYMD", QStringLiteral("開始年月日"), 0);
    auto* t = new TLabel(this, pnlRangeBilYMD);
    t->SetCaption(QStringLiteral("～"));
    t->setGeometry(210, 4, 24, 24);
    ipdMaxBilYMD = mk("ipdMaxBilYMD", QStringLiteral("終了年月日"), 240);

    sgrBody = new TssStringGrid(this, this);
    sgrBody->SetName(QStringLiteral("sgrBody"));
    sgrBody->SetColCount(9);
    sgrBody->SetFixedCols(0);
    sgrBody->SetFixedRows(1);
    sgrBody->SetRowCount(2);
    sgrBody->SetDefaultRowHeight(22);
    sgrBody->SetFixedColor(RGB(9, 89, 48));
    sgrBody->SetOptions(sgrBody->Options() << goRowSelect << goColSizing);
    sgrBody->setGeometry(8, 110, 994, 440);
    // The staff and closing-date cells of the invoices are framed in silver;
    // the two frames reach one pixel beyond the pair's outer sides and
    // downwards, and up into the row above from the second row on.
    sgrBody->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        // Headings and the other columns get no frame.
        if (ARow < sgrBody->FixedRows() || (ACol != 4 && ACol != 5))
            return;
        // Column 4 grows to the left and column 5 to the right, so together they look like one
        // frame around the pair with a line between them.
        TRect f = Rect;
        if (ACol == 4)
            f.Left -= 1;
        else
            f.Right += 1;
        f.Bottom += 1;
        if (ARow > 1)
            f.Top -= 1;
        TCanvas& cv = sgrBody->Canvas();
        cv.Pen.Color = clSilver;
        cv.Pen.Width = 1;
        // With a filled brush the rectangle would paint over the contents of the cell.
        cv.Brush.Style = TBrushStyle::bsClear;
        cv.Rectangle(f);
    };

    pnlFooter = new TPanel(this, this);
    pnlFooter->SetName(QStringLiteral("pnlFooter"));
    pnlFooter->setGeometry(0, 552, 1010, 28);
    msgColumn = new TPanel(this, pnlFooter);
    msgColumn->SetName(QStringLiteral("msgColumn"));
    msgColumn->SetCaption(QStringLiteral("「今回売上高」は税込み金額です。"));
    msgColumn->setGeometry(4, 2, 400, 24);
    btnAllCancel = new TssButton(this, pnlFooter);
    btnAllCancel->SetName(QStringLiteral("btnAllCancel"));
    btnAllCancel->SetBounds(620, 1, 190, 26);
    btnIchiranAll = new TssButton(this, pnlFooter);
    btnIchiranAll->SetName(QStringLiteral("btnIchiranAll"));
    btnIchiranAll->SetBounds(814, 1, 190, 26);

    sgrBody->OnDblClick = [this](TObject*) { DrillDown(sgrBody->Row()); };
    btnIchiranAll->OnClick = [this](TObject*) { btnIchiranAllClick(); };
    btnAllCancel->OnClick = [this](TObject*) { btnAllCancelClick(); };
    // Both dates share vOldValue. It holds the value of the date entered last, which DateExit puts
    // back when the new entry is refused.
    ipdMinBilYMD->OnEnter = [this](TObject* S) {
        vOldValue = DateOf(ipdMinBilYMD);
        DspInputGuideMessage(S);
    };
    ipdMaxBilYMD->OnEnter = [this](TObject* S) {
        vOldValue = DateOf(ipdMaxBilYMD);
        DspInputGuideMessage(S);
    };
    // F1 leads back inside the range, except from the era part of the start
    // date, where there is nothing before it.
    for (TaaInputDate* d : {ipdMinBilYMD, ipdMaxBilYMD})
        d->OnEnterEdit = [this, d](TObject*, TInFocus Where) {
            SetFunctionButton(1, d == ipdMinBilYMD && Where == ifNengo ? 0 : 512);
        };
    // The range counts once the focus leaves it, from either date; moving
    // between its two dates only checks the date left.
    for (TaaInputDate* d : {ipdMinBilYMD, ipdMaxBilYMD})
        d->OnExit = [this, d](TObject*) {
            // DateExit comes first because it may pull the focus back to a refused date. The focus
            // is then still in the range, and the range is not applied.
            DateExit(d);
            if (!FocusInRange())
                RangeLeft();
        };
    btnTb1->OnClick = [this](TObject*) { ipdMinBilYMD->setFocus(); };
    btnTb2->OnClick = [this](TObject*) {
        // Only 13 means new conditions were accepted; after any other result the list stays as it
        // is.
        if (OpenJoken() == 13) {
            LK_DMSEIKYU->bRefreshBil = true;
            Refresh();
        }
    };
    btnTb4->OnClick = [this](TObject*) {
        // The blank body row of an empty list has no code, so there is no customer to show.
        const QString code = sgrBody->Cells(0, sgrBody->Row()).trimmed();
        if (code.isEmpty())
            return;
        if (SlSeikyuTokuInfoFunc()) {
            SlSeikyuTokuInfoFunc()(this, code.toInt());
        } else {
            std::unique_ptr<TFMQBCFTOKUINFO> f(new TFMQBCFTOKUINFO(this));
            f->execute(code.toInt());
        }
    };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(sgrBody, MenuString(), true, true); };
    btnTb6->OnClick = [this](TObject*) {
        // A preview is the print run of btnTb7 between these two calls, so what is set up for
        // printing there holds for the preview as well.
        InvoiceBeginPreview(LK_DMSEIKYU);
        btnTb7->Click();
        InvoiceEndPreview(LK_DMSEIKYU);
    };
    btnTb7->OnClick = [this](TObject*) {
        if (!LK_DMSEIKYU)
            return;
        // Set again for each run, since btnIchiranAllClick leaves 2 or 3 in it.
        LK_DMSEIKYU->iTyohyoType = 1;
        InvoiceExecutePrint(LK_DMSEIKYU, true, 0);
    };
    btnF1->OnClick = [this](TObject* S) {
        TFMWGPR_011::btnF1Click(S);
        MoveFocusBack();
    };
    btnF2->OnClick = [this](TObject*) { PageMove(-1); };
    btnF3->OnClick = [this](TObject*) { PageMove(1); };
    btnF4->OnClick = [this](TObject*) {
        Retkey = 115;
        Close();
    };
    btnF8->OnClick = [this](TObject*) { ToggleUtiwake(); };
    btnF10->OnClick = [this](TObject*) {
        Retkey = 3;
        Close();
    };
    // Runs last, once the controls and their handlers are in place.
    DoCreate();
}

TFMQBSLSeikyu::~TFMQBSLSeikyu()
{
    DoDestroy();
}

void TFMQBSLSeikyu::Execute(TDMQBDMSEIKYU* Engine)
{
    LK_DMSEIKYU = Engine;
    sMenu = Engine ? Engine->sSeikyuMenu : QString();
    // The result when the window is closed without one of the actions that set a code.
    Retkey = 121;
    Show();
}

// ---- showing ------------------------------------------------------------------------

void TFMQBSLSeikyu::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    if (!LK_DMSEIKYU)
        return;
    const bool issuing = sMenu == QLatin1String("JIZEN") || sMenu == QLatin1String("KOUSIN");
    // The range can be edited only in the inquiry menus, and not when iIsSaisinNomi is 1. SetKeys
    // ties control button 1, which jumps to the start date, to the same condition.
    if (issuing || LK_DMSEIKYU->iIsSaisinNomi == 1) {
        pnlHeader->setFixedHeight(25);
        pnlRangeBilYMD->setVisible(false);
    }
    if (sMenu == QLatin1String("JIZEN"))
        SetCaption(QStringLiteral("請求一覧表（事前確認用）"));
    else if (sMenu == QLatin1String("RIREKI"))
        SetCaption(QStringLiteral("請求書発行履歴の確認"));
    else
        SetCaption(QStringLiteral("請求一覧表"));

    const bool rireki = sMenu == QLatin1String("RIREKI");
    // The tenth column exists for RIREKI only. RowCells adds its tenth cell under the same
    // condition, and the two must stay in step.
    sgrBody->SetColCount(rireki ? 10 : 9);
    const int widths[10] = {60, 27, 187, 111, 111, 80, 90, 90, 90, 130};
    const char16_t* titles[6] = {u"コード", u"頭", u"請求先名", u"営業所名", u"担当者", u"請求締日"};
    for (int c = 0; c < sgrBody->ColCount(); ++c) {
        sgrBody->SetColWidths(c, widths[c]);
        sgrBody->SetFixedColAlignment(c, TAlignment::taCenter);
        // The headings of columns 6 to 8 depend on bDspUtiwake and come from SetAmountTitles.
        if (c < 6)
            sgrBody->SetCells(c, 0, QString::fromUtf16(titles[c]));
    }
    if (rireki)
        sgrBody->SetCells(9, 0, QStringLiteral("印刷ﾌｫｰﾑ"));
    // A wide line parts the amounts from what follows them.
    TPen wide = sgrBody->DefLine();
    wide.Width = 3;
    sgrBody->SetColLine(8, wide);
    for (int c : {0, 1, 5})
        sgrBody->SetColAlignment(c, TAlignment::taCenter);
    for (int c : {6, 7, 8})
        sgrBody->SetColAlignment(c, TAlignment::taRightJustify);
    TFont title = sgrBody->RowFont(0);
    // White stands out on the dark green set as the fixed colour.
    title.Color = clWhite;
    sgrBody->SetRowFont(0, title);
    SetAmountTitles();

    const bool canPrint = CanOutputMenu(MenuString());
    btnIchiranAll->setVisible(!IsClientMode() && canPrint);
    btnIchiranAll->setEnabled(MenuString() != QLatin1String("A4_4"));
    // Cancelling all needs the KAKUNIN menu and the update right, where printing all needs only
    // the output right. btnAllCancelClick checks the menu once more.
    btnAllCancel->setVisible(sMenu == QLatin1String("KAKUNIN") && !IsClientMode() && CanUpdateMenu(MenuString())
                             && MenuString() != QLatin1String("A4_4"));
    SetKeys();
    SetDrillPanelVisible(true);
}

// Assigns the buttons for the menu and the user's output right; 0 is passed where a button has no
// use. The range button also depends on the engine, so LK_DMSEIKYU is tested for null here.
void TFMQBSLSeikyu::SetKeys()
{
    const bool out = CanOutputMenu(MenuString());
    const bool inquiry = sMenu == QLatin1String("KAKUNIN") || sMenu == QLatin1String("RIREKI");
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, inquiry && LK_DMSEIKYU && LK_DMSEIKYU->iIsSaisinNomi != 1 ? 772 : 0);
    SetControlButton(2, sMenu == QLatin1String("RIREKI") ? 778 : 0);
    SetControlButton(4, 3760);
    SetControlButton(5, out ? 912 : 0);
    SetControlButton(6, out ? 872 : 0);
    SetControlButton(7, out ? 913 : 0);
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, sMenu == QLatin1String("RIREKI") ? 0 : 586);
    // Follows bDspUtiwake, as in Refresh and ToggleUtiwake: 5713 while it is on, 5712 while it is
    // off.
    SetFunctionButton(8, LK_DMSEIKYU && LK_DMSEIKYU->bDspUtiwake ? 5713 : 5712);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
}

void TFMQBSLSeikyu::SetAmountTitles()
{
    const bool u = LK_DMSEIKYU && LK_DMSEIKYU->bDspUtiwake;
    const QStringList t = AmountTitles(u);
    for (int i = 0; i < 3; ++i)
        sgrBody->SetCells(6 + i, 0, t[i]);
    // The note on tax speaks of a heading of the plain view, so it is hidden while bDspUtiwake is
    // on.
    msgColumn->setVisible(!u);
}

void TFMQBSLSeikyu::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    Refresh();
}

// The callers read the result differently: Refresh gives up on 3, while the condition button
// reloads only on 13.
int TFMQBSLSeikyu::OpenJoken()
{
    if (SlSeikyuJokenFunc())
        return SlSeikyuJokenFunc()(this, LK_DMSEIKYU);
    std::unique_ptr<TFMQBAPSEIKYURIREKI> d(new TFMQBAPSEIKYURIREKI(this));
    return d->ExecuteJoken(LK_DMSEIKYU);
}

void TFMQBSLSeikyu::Refresh()
{
    if (!LK_DMSEIKYU)
        return;
    SetFunctionButton(8, LK_DMSEIKYU->bDspUtiwake ? 5713 : 5712);
    // Asks for the conditions before the first list. The flag is dropped only once the dialog ends
    // with something other than 3; with 3 the window closes and no list is built.
    if (bExecuteJoken) {
        if (OpenJoken() == 3) {
            Retkey = 3;
            Close();
            return;
        }
        bExecuteJoken = false;
    }
    const bool inquiry = sMenu == QLatin1String("KAKUNIN") || sMenu == QLatin1String("RIREKI");
    if (inquiry) {
        ShowDate(ipdMinBilYMD, LK_DMSEIKYU->iSeikyuDateStrt);
        // 99999999 is the engine's open end and is shown as no date; RangeExit turns an empty end
        // back into that number.
        ShowDate(ipdMaxBilYMD, LK_DMSEIKYU->iSeikyuDateEnd == 99999999 ? 0 : LK_DMSEIKYU->iSeikyuDateEnd);
    }
    LK_DMSEIKYU->MakeBilList();
    // Without the lock nothing is filled in, and the list closes with 115.
    if (!LK_DMSEIKYU->Is_Complete_Lock) {
        Retkey = 115;
        Close();
        return;
    }
    bNeedRePrt = false;
    const int n = LK_DMSEIKYU->BilCount();
    // The usual guide text: no invoices, rows that can be opened, or rows that can only be looked
    // at.
    auto guide = [this, n] {
        if (n == 0)
            DspGuideMessage(Msg(1106, {QStringLiteral("請求書")}));
        else if (LK_DMSEIKYU->DrillDownOK())
            DspGuideMessage(LoadStr(1089));
        else
            DspGuideMessage(LoadStr(1052));
    };
    if (sMenu == QLatin1String("JIZEN") || sMenu == QLatin1String("KOUSIN")) {
        // When a first issue finds nothing, iKbnBilListMsg selects the explanation. With a value
        // other than 1 or 2 no new guide text is set.
        if (LK_DMSEIKYU->iPrtKbn == 1 && n == 0) {
            if (LK_DMSEIKYU->iKbnBilListMsg == 1)
                DspGuideMessage(LoadStr(1080));
            else if (LK_DMSEIKYU->iKbnBilListMsg == 2)
                DspGuideMessage(LoadStr(1081));
        } else {
            guide();
        }
        // In KOUSIN the flag changes only the caption of the print-all button; the replacement
        // print itself is tied to KAKUNIN.
        if (sMenu == QLatin1String("KOUSIN") && LK_DMSEIKYU->iPrtKbn == 2)
            bNeedRePrt = true;
    } else {
        guide();
        if (sMenu == QLatin1String("KAKUNIN") && LK_DMSEIKYU->CountNeedPrt() > 0)
            bNeedRePrt = true;
    }
    if (!IsClientMode())
        btnIchiranAll->SetCaption(LoadStr(bNeedRePrt ? 980 : 982));
    btnAllCancel->SetCaption(LoadStr(994));
    FillGrid();
    // iBilIndex 6 selects row 7 when there are at least seven invoices, otherwise row 1. An
    // invoice opened by DrillDown is thus selected again on return.
    const int want = LK_DMSEIKYU->iBilIndex + 1;
    sgrBody->SetRow(want >= 1 && want <= n ? want : 1);
    if (sgrBody->isVisible() && sgrBody->isEnabled())
        sgrBody->setFocus();
}

void TFMQBSLSeikyu::FillGrid()
{
    const int n = LK_DMSEIKYU ? LK_DMSEIKYU->BilCount() : 0;
    // A grid needs a body row below its heading, so an empty list keeps two rows. Row 1 is blanked
    // first, or it would go on showing the last list's invoice.
    sgrBody->SetRowCount(std::max(2, n + 1));
    for (int c = 0; c < sgrBody->ColCount(); ++c)
        sgrBody->SetCells(c, 1, QString());
    for (int r = 1; r <= n; ++r)
        RowCells(r);
}

void TFMQBSLSeikyu::RowCells(int Row)
{
    const TBilList_Rec R = LK_DMSEIKYU->BilRec(Row - 1);
    const bool u = LK_DMSEIKYU->bDspUtiwake;
    QStringList cells = {Code6(R.iBilCstmCD),
                         QStringLiteral("%1").arg(QString::fromUtf16(R.sInitial), -2),
                         QString::fromUtf16(R.sBilCstmNM),
                         QString::fromUtf16(R.sBranchNM),
                         QString::fromUtf16(R.sTantoNM),
                         EraDot(R.iBilDateNew)};
    cells << Amounts(R, u);
    if (sMenu == QLatin1String("RIREKI"))
        cells << QString::fromUtf16(R.LAYOUT_NM);
    // The first column to print in red; -1 leaves the whole row normal.
    int redFrom = -1;
    const bool issuingNew =
        sMenu == QLatin1String("JIZEN") || (sMenu == QLatin1String("KOUSIN") && LK_DMSEIKYU->iPrtKbn == 1);
    // Tested before the need for a replacement, so an invoice with both marks is shown as void.
    // KAKUNIN puts the state in place of the amounts, the history reddens the whole row, and the
    // other menus keep the amounts in red.
    if (R.iIsYuko == 0) {
        if (sMenu == QLatin1String("RIREKI")) {
            redFrom = 0;
        } else if (sMenu == QLatin1String("KAKUNIN")) {
            cells[6] = QStringLiteral("取り消し");
            cells[7].clear();
            cells[8].clear();
            redFrom = 6;
        } else {
            redFrom = 6;
        }
    } else if (R.iKnd_NeedPrt == 1) {
        if (issuingNew) {
            // Shows the closing date of the invoice to be replaced, not the new one.
            cells[5] = EraDot(R.iBilDateOld);
            cells[6] = QStringLiteral("要差し替え");
            cells[7].clear();
            cells[8].clear();
            redFrom = 5;
        } else if (sMenu == QLatin1String("KAKUNIN")) {
            cells[6] = QStringLiteral("要差し替え");
            cells[7].clear();
            cells[8].clear();
            redFrom = 5;
        } else if (sMenu == QLatin1String("RIREKI")) {
            redFrom = 5;
        }
    }
    // A void history row is red from column 0 to 9. A history row needing replacement is red from
    // 5 to 8, which leaves the form name in column 9 normal.
    const int redTo = redFrom == 0 ? sgrBody->ColCount() - 1 : 8;
    TFont normal = sgrBody->Font();
    for (int c = 0; c < cells.size(); ++c) {
        sgrBody->SetCells(c, Row, cells[c]);
        TFont f = normal;
        if (redFrom >= 0 && c >= redFrom && c <= redTo)
            f.Color = kSeikyuRed;
        // Written for normal cells too, so a red from an earlier filling does not stay behind.
        sgrBody->SetCellFont(c, Row, f);
    }
}

// ---- rows -------------------------------------------------------------------------

bool TFMQBSLSeikyu::CanOpen(int Row) const
{
    // Shuts out the heading row and the blank row of an empty list.
    if (!LK_DMSEIKYU || Row < 1 || Row > LK_DMSEIKYU->BilCount())
        return false;
    const TBilList_Rec R = LK_DMSEIKYU->BilRec(Row - 1);
    if (sMenu == QLatin1String("KAKUNIN") && R.iIsYuko == 0)
        return false;
    // These are the menus in which RowCells shows the replacement state instead of amounts. The
    // history, and KOUSIN with another iPrtKbn, still open such a row.
    if (R.iKnd_NeedPrt == 1
        && (sMenu == QLatin1String("JIZEN") || sMenu == QLatin1String("KAKUNIN")
            || (sMenu == QLatin1String("KOUSIN") && LK_DMSEIKYU->iPrtKbn == 1)))
        return false;
    return true;
}

void TFMQBSLSeikyu::DrillDown(int Row)
{
    if (!CanOpen(Row))
        return;
    // The opener finds the chosen invoice through iBilIndex and learns from 13 that there is one.
    LK_DMSEIKYU->iBilIndex = Row - 1;
    LK_DMSEIKYU->bRefreshDen = true;
    Retkey = 13;
    Close();
}

void TFMQBSLSeikyu::ToggleUtiwake()
{
    if (!LK_DMSEIKYU)
        return;
    // The switch is kept in the engine, so a later filling by RowCells follows it. Only the three
    // amount columns are rewritten here; the list is not rebuilt and the selection stays.
    LK_DMSEIKYU->bDspUtiwake = !LK_DMSEIKYU->bDspUtiwake;
    SetFunctionButton(8, LK_DMSEIKYU->bDspUtiwake ? 5713 : 5712);
    SetAmountTitles();
    const bool u = LK_DMSEIKYU->bDspUtiwake;
    for (int r = 1; r <= LK_DMSEIKYU->BilCount(); ++r) {
        // Rows that show a state instead of amounts keep it.
        const QString s = sgrBody->Cells(6, r);
        if (s == QStringLiteral("取り消し") || s == QStringLiteral("要差し替え"))
            continue;
        const QStringList a = Amounts(LK_DMSEIKYU->BilRec(r - 1), u);
        for (int i = 0; i < 3; ++i)
            sgrBody->SetCells(6 + i, r, a[i]);
    }
}

// ---- printing and cancelling ----------------------------------------------------------

void TFMQBSLSeikyu::btnIchiranAllClick()
{
    if (!LK_DMSEIKYU)
        return;
    const bool invoicesOnly = sMenu == QLatin1String("JIZEN") || sMenu == QLatin1String("RIREKI");
    // JIZEN and RIREKI print with type 2, KAKUNIN and KOUSIN with 3.
    LK_DMSEIKYU->iTyohyoType = invoicesOnly ? 2 : 3;
    ChangeButtons(false);
    // Turns the buttons back on at every way out, including the early return when the warning is
    // declined and an exception from the print.
    struct Restore {
        TFMQBSLSeikyu* F;
        ~Restore() { F->ChangeButtons(true); }
    } restore{this};
    if (sMenu == QLatin1String("KAKUNIN") && bNeedRePrt) {
        if (WarningMessage(LoadStr(4758), {dbkAbort, dbkContinue}, dbkContinue) != dmrContinue)
            return;
        // Raised before the run and again after it, so that the Refresh below finds it set even if
        // the run cleared it.
        LK_DMSEIKYU->bRefreshBil = true;
        InvoiceExecuteSasikaePrint(LK_DMSEIKYU, true, 0);
        LK_DMSEIKYU->bRefreshBil = true;
    } else if (LK_DMSEIKYU->BilCount() > 0) {
        InvoiceExecutePrint(LK_DMSEIKYU, true, 0);
    }
    // Reached after either kind of print, and also with an empty list, where nothing was printed.
    // It comes before Refresh, which reads the records again for the grid.
    LK_DMSEIKYU->CompBilListALL();
    Refresh();
}

void TFMQBSLSeikyu::btnAllCancelClick()
{
    if (!LK_DMSEIKYU || sMenu != QLatin1String("KAKUNIN"))
        return;
    const int n = LK_DMSEIKYU->BilCount();
    // Holds record indexes, not customer codes. They stay valid because the list is not rebuilt
    // between this check and the cancelling.
    QList<int> cancellable;
    {
        TFMQB_WaitMsg w(this);
        w.SetupProgress(1);
        w.SetProgressMax(0, n);
        w.Execute(QStringLiteral("請求書"), QStringLiteral("請求書データ確認中"));
        for (int i = 0; i < n; ++i) {
            if (LK_DMSEIKYU->CanCancel(LK_DMSEIKYU->BilRec(i)))
                cancellable << i;
            w.StepProgress(0);
        }
        // The wait window is closed and destroyed with its block, before any question is put to
        // the user.
        w.CloseByProgram();
    }
    if (cancellable.isEmpty()) {
        InfoMessage(LoadStr(4656));
        return;
    }
    // States both the number listed and the number that can be cancelled, for example 12 and 9.
    // Cancel is the default, so a stray Return changes nothing.
    if (ConfirmMessage(Msg(4655, {QString::number(n), QString::number(cancellable.size())}), {dbkOk, dbkCancel},
                       dbkCancel)
        != dmrOk)
        return;
    int failed = 0;
    ChangeButtons(false);
    {
        TFMQB_WaitMsg w(this);
        w.SetupProgress(1);
        w.SetProgressMax(0, cancellable.size());
        w.Execute(QStringLiteral("請求書"), QStringLiteral("印刷取り消し処理中"));
        try {
            // From the last index to the first, so that a record leaving the list would not shift
            // those still to come: indexes 2, 5 and 7 are taken as 7, 5, 2.
            for (int k = cancellable.size() - 1; k >= 0; --k) {
                w.StepProgress(0);
                if (!LK_DMSEIKYU->ExecuteCancel_NoMsg(cancellable[k]))
                    ++failed;
            }
        } catch (const std::exception& E) {
            // An exception ends the loop, but the log entry is still written, the buttons come
            // back and the result is reported as a failure.
            ++failed;
            ErrorMessage(QString::fromUtf8(E.what()));
        }
        WriteOperationLog();
        w.CloseByProgram();
    }
    ChangeButtons(true);
    // A run that could not cancel every invoice says so instead of reporting
    // success.
    if (failed > 0)
        WarningMessage(QStringLiteral("%1件中%2件の請求書を取り消せませんでした。").arg(cancellable.size()).arg(failed));
    else
        InfoMessage(LoadStr(1343));
    // The list closes even after a partial failure. The flag stays raised in the engine for the
    // next list built from it.
    LK_DMSEIKYU->bRefreshBil = true;
    Retkey = 115;
    Close();
}

void TFMQBSLSeikyu::WriteOperationLog()
{
    // One entry stands for the whole run, however many invoices it cancelled; without the control
    // module nothing is logged.
    if (DMInternalControl)
        DMInternalControl->SetLog(MenuString(), 7, QString(), GetNow());
}

// ---- closing-date range -----------------------------------------------------------------

int TFMQBSLSeikyu::DateOf(TaaInputDate* D) const
{
    // Emptied, a date is no date, whatever its date object still holds.
    return D->IsBlank() ? 0 : D->EnteredYmd();
}

void TFMQBSLSeikyu::ShowDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

void TFMQBSLSeikyu::DateExit(TaaInputDate* D)
{
    if (!LK_DMSEIKYU)
        return;
    // An emptied date opens its end of the range. (Its text is never empty:
    // the part captions stay.)
    if (D->IsBlank())
        return;
    const int v = DateOf(D);
    // A date outside the engine's limits is refused. The old value is shown before the focus
    // returns, because entering the field stores what it shows as the next vOldValue.
    if (v == 0 || v < LK_DMSEIKYU->iMinBilIpd || v > LK_DMSEIKYU->iMaxBilIpd) {
        ShowDate(D, vOldValue);
        D->setFocus();
    }
}

void TFMQBSLSeikyu::RangeExit()
{
    if (!LK_DMSEIKYU)
        return;
    const int s = DateOf(ipdMinBilYMD), e = DateOf(ipdMaxBilYMD);
    // A reversed range is not applied: the engine keeps its old limits and the user is put back on
    // the start date. With one end empty there is nothing to compare.
    if (s > 0 && e > 0 && e < s) {
        ipdMinBilYMD->setFocus();
        return;
    }
    // An empty start with the end 20240331 becomes 0 to 20240331; an empty end becomes 99999999.
    const int ns = s > 0 ? s : 0, ne = e > 0 ? e : 99999999;
    // The list is rebuilt only for a changed range. Otherwise just the guide text of the list is
    // restored, which the date fields had replaced with their own.
    if (ns != LK_DMSEIKYU->iSeikyuDateStrt || ne != LK_DMSEIKYU->iSeikyuDateEnd) {
        LK_DMSEIKYU->iSeikyuDateStrt = ns;
        LK_DMSEIKYU->iSeikyuDateEnd = ne;
        LK_DMSEIKYU->bRefreshBil = true;
        Refresh();
    } else {
        const int n = LK_DMSEIKYU->BilCount();
        if (n == 0)
            DspGuideMessage(Msg(1106, {QStringLiteral("請求書")}));
        else
            DspGuideMessage(LoadStr(LK_DMSEIKYU->DrillDownOK() ? 1089 : 1052));
    }
    sgrBody->setFocus();
}

// ---- keys ---------------------------------------------------------------------------

bool TFMQBSLSeikyu::FocusInRange() const
{
    const QWidget* now = QApplication::focusWidget();
    // The focus sits on a part inside a date, hence the test for an ancestor. With no focused
    // widget in the application the range counts as left.
    return now && pnlRangeBilYMD->isAncestorOf(now);
}

void TFMQBSLSeikyu::RangeLeft()
{
    // F1 only serves the range, so it is withdrawn before the range is applied.
    SetFunctionButton(1, 0);
    RangeExit();
}

void TFMQBSLSeikyu::PageMove(int Dir)
{
    QBSeikyuText::PageMove(sgrBody, Dir);
}

void TFMQBSLSeikyu::MoveFocusBack()
{
    // The focus is in one of a date's parts, not on the date itself.
    const QWidget* f = QApplication::focusWidget();
    auto in = [f](const QWidget* D) { return f && (f == D || D->isAncestorOf(f)); };
    // From the end date it steps back through the parts and into the start date; from the start
    // date only while a part precedes the current one. Elsewhere F1 moves nothing.
    if (in(ipdMaxBilYMD) || (in(ipdMinBilYMD) && ipdMinBilYMD->Where() != ifNengo))
        focusNextPrevChild(false);
}

void TFMQBSLSeikyu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Return opens an invoice only from the grid itself; in the date fields it goes on to the base
    // class.
    if (Key == VK_RETURN && Shift.Empty() && sgrBody->hasFocus()) {
        Key = 0;
        DrillDown(sgrBody->Row());
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBSLSeikyu::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The engine pointer is kept and Action stays as the base class leaves it.
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBSLSeikyu::mnuitmRefreshClick(TObject* /*Sender*/)
{
    if (!LK_DMSEIKYU)
        return;
    // Raised first, so that Refresh does not meet the engine with the flag down.
    LK_DMSEIKYU->bRefreshBil = true;
    Refresh();
}
