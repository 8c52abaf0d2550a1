/*
 * Shows one invoice of the engine's list in two grids: sgrHead holds the customer and amounts,
 * sgrBody the slip lines. Execute stores the engine and shows the window; activation runs Refresh,
 * which has the engine build the slip list and then sets the buttons, the head row and the body.
 * BuildBody also fills FslID, FslKbn and FslKndDEN, parallel lists in which index r - 1 describes
 * body row r; opening a slip and browsing between slips rely on that match. The slip display calls
 * back into PrevSlip, NextSlip and SlipClosed. Closing sets the engine pointer to null, so late
 * callbacks test it first.
 */
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBSeikyuPrintLists.h"

#include "admin/QBDMInternalControl.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBSLSeikyu.h"
#include "documents/invoices/QBSeikyuScreenText.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBCFTOKUINFO.h"
#include "slips/QBMCSLIPDISP.h"
#include "util/ssAppDate.h"

#include <QSet>
#include <memory>

using namespace QBSeikyuText;

namespace {

const TColor kCfSeikyuRed = RGB(204, 68, 41);

// A function-local static exists from the first call on, whatever the order of static
// initialisation, and is shared by all windows of this class.
TFMQBCFSeikyu::TOpenSlipFunc& CfSeikyuOpenSlipFunc()
{
    static TFMQBCFSeikyu::TOpenSlipFunc F;
    return F;
}

TFMQBCFSeikyu::TTokuInfoFunc& CfSeikyuTokuInfoFunc()
{
    static TFMQBCFSeikyu::TTokuInfoFunc F;
    return F;
}

// Line kinds whose column 1 shows the line's own WK_DSP_NM. Other kinds show the style's
// DSP_NM_NYU instead.
const QSet<int> kOwnNameKinds = {201, 202, 203, 210, 220, 230, 290};
// A subset of kOwnNameKinds: 210, 230 and 290 show a name but no quantity or unit price.
const QSet<int> kQtyKinds = {201, 202, 203, 220};
// Kinds that show the slip's outline text instead of goods, have their own sign rule for the
// amount and get no closing row.
const QSet<int> kRcvKinds = {401, 402, 410, 411, 421, 422, 423, 424, 425};

using seikyuprint::Txt;

} // namespace

// Passing an empty function brings back the built-in slip display, since OpenSlip and SlipClosed
// test the hook for content.
void TFMQBCFSeikyu::SetOpenSlipFunc(TOpenSlipFunc Func) { CfSeikyuOpenSlipFunc() = std::move(Func); }
void TFMQBCFSeikyu::SetTokuInfoFunc(TTokuInfoFunc Func) { CfSeikyuTokuInfoFunc() = std::move(Func); }

TFMQBCFSeikyu::TFMQBCFSeikyu(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFSeikyu"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFSeikyu"));
    SetClientSize(1010, 640);

    sgrHead = new TssStringGrid(this, this);
    sgrHead->SetName(QStringLiteral("sgrHead"));
    sgrHead->SetColCount(9);
    sgrHead->SetRowCount(2);
    sgrHead->SetFixedCols(0);
    sgrHead->SetFixedRows(1);
    sgrHead->SetDefaultRowHeight(22);
    sgrHead->SetScrollBars(TScrollStyle::ssNone);
    sgrHead->SetFixedColor(RGB(9, 89, 48));
    sgrHead->setFocusPolicy(Qt::NoFocus);
    const int hw[9] = {57, 27, 249, 147, 106, 76, 105, 105, 105};
    const char16_t* ht[6] = {u"コード", u"頭", u"請求先名", u"営業所名", u"担当者", u"請求締日"};
    for (int c = 0; c < 9; ++c) {
        sgrHead->SetColWidths(c, hw[c]);
        sgrHead->SetFixedColAlignment(c, TAlignment::taCenter);
        // Columns 6 to 8 get no title here because their titles change with bDspUtiwake; HeadRow
        // writes them.
        if (c < 6)
            sgrHead->SetCells(c, 0, Txt(ht[c]));
    }
    sgrHead->SetColAlignment(0, TAlignment::taCenter);
    sgrHead->SetColAlignment(1, TAlignment::taCenter);
    for (int c : {6, 7, 8})
        sgrHead->SetColAlignment(c, TAlignment::taRightJustify);
    sgrHead->setGeometry(8, 68, 990, 50);

    sgrBody = new TssStringGrid(this, this);
    sgrBody->SetName(QStringLiteral("sgrBody"));
    sgrBody->SetColCount(7);
    sgrBody->SetRowCount(2);
    sgrBody->SetFixedCols(0);
    sgrBody->SetFixedRows(1);
    sgrBody->SetDefaultRowHeight(38);
    sgrBody->SetFixedColor(RGB(9, 89, 48));
    sgrBody->SetMultiLineEnabled(true);
    sgrBody->SetOptions(sgrBody->Options() << goRowSelect << goColSizing);
    const int bw[7] = {77, 60, 460, 115, 60, 99, 107};
    const char16_t* bt[7] = {u"日付\n伝票No.", u"\n区分", u"商　品　名\nコード　　 　　　　 規格　　　　　　　",
                             u"\n数量", u"\n単位", u"\n単価", u"\n金額"};
    for (int c = 0; c < 7; ++c) {
        sgrBody->SetColWidths(c, bw[c]);
        sgrBody->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrBody->SetCells(c, 0, Txt(bt[c]));
    }
    sgrBody->SetColAlignment(0, TAlignment::taCenter);
    sgrBody->SetColAlignment(1, TAlignment::taCenter);
    sgrBody->SetColAlignment(4, TAlignment::taCenter);
    for (int c : {3, 5, 6})
        sgrBody->SetColAlignment(c, TAlignment::taRightJustify);
    sgrBody->setGeometry(8, 124, 990, 440);
    // Row 0 of both grids has a dark fixed colour, so its text is set to white.
    for (TssStringGrid* g : {sgrHead, sgrBody}) {
        TFont f = g->RowFont(0);
        f.Color = clWhite;
        g->SetRowFont(0, f);
    }

    sgrBody->OnDblClick = [this](TObject*) { OpenSlip(); };
    btnTb1->OnClick = [this](TObject*) { StepInvoice(false); };
    btnTb2->OnClick = [this](TObject*) { StepInvoice(true); };
    btnTb4->OnClick = [this](TObject*) {
        const QString code = sgrHead->Cells(0, 1).trimmed();
        if (code.isEmpty())
            return;
        // The hook replaces the built-in window completely; without it a temporary window runs and
        // is freed when the handler ends.
        if (CfSeikyuTokuInfoFunc()) {
            CfSeikyuTokuInfoFunc()(this, code.toInt());
        } else {
            std::unique_ptr<TFMQBCFTOKUINFO> f(new TFMQBCFTOKUINFO(this));
            f->execute(code.toInt());
        }
    };
    btnTb5->OnClick = [this](TObject*) { ExportGridText2(sgrBody, MenuString(), true); };
    btnTb6->OnClick = [this](TObject*) {
        // The preview may close the detail, which lets go of the engine.
        TDMQBDMSEIKYU* engine = LK_DMSEIKYU;
        InvoiceBeginPreview(engine);
        PrintThis();
        InvoiceEndPreview(engine);
    };
    btnTb7->OnClick = [this](TObject*) { PrintThis(); };
    btnF2->OnClick = [this](TObject*) { PageMove(-1); };
    btnF3->OnClick = [this](TObject*) { PageMove(1); };
    btnF4->OnClick = [this](TObject*) {
        // Retkey must be set before Close, as it is the result read through Return. Printing,
        // cancelling and a changed reprint mark also end with 115.
        Retkey = 115;
        Close();
    };
    btnF6->OnClick = [this](TObject*) { CancelThis(); };
    btnF8->OnClick = [this](TObject*) { ToggleUtiwake(); };
    btnF10->OnClick = [this](TObject*) {
        Retkey = 121;
        Close();
    };
    DoCreate();
    // Owned by this form and kept for its whole life, so OpenSlip can use the same display again
    // and again.
    FMQBMCSLIPDISP = new TFMQBMCSLIPDISP(this);
}

TFMQBCFSeikyu::~TFMQBCFSeikyu()
{
    DoDestroy();
}

// Retkey starts at 0, so a window closed without a result key reports 0. The engine is stored
// before Show because the activation handler calls Refresh, which does nothing without an engine.
void TFMQBCFSeikyu::Execute(TDMQBDMSEIKYU* Engine)
{
    Retkey = 0;
    LK_DMSEIKYU = Engine;
    Show();
}

void TFMQBCFSeikyu::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetDrillPanelVisible(true);
}

void TFMQBCFSeikyu::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Coming back to the window rebuilds the whole invoice, which also puts the body cursor back
    // on row 1.
    Refresh();
}

void TFMQBCFSeikyu::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // FRightMargin stays -1 until the first Refresh measures it, so earlier resizes leave the head
    // grid alone. With client width 1010, x 8 and width 990 the margin is 12; at client width 1200
    // the grid becomes 1200 - 12 - 8 = 1180 wide.
    if (FRightMargin > 0 && sgrHead)
        sgrHead->setFixedWidth(std::max(100, ClientWidth() - FRightMargin - sgrHead->x()));
}

// ---- refresh ---------------------------------------------------------------------------

void TFMQBCFSeikyu::Refresh()
{
    if (!LK_DMSEIKYU)
        return;
    FRightMargin = ClientWidth() - (sgrHead->x() + sgrHead->width());
    const int idx = LK_DMSEIKYU->iBilIndex;
    // Both engine calls come before the display steps: the message below counts DenpyoList,
    // BuildBody walks it, and HeadRow reads the reprint mark from the invoice record.
    LK_DMSEIKYU->CheckNeedPrt(idx);
    LK_DMSEIKYU->MakeDenpyoList(idx);
    SetInvoiceKeys();
    const QString run = LK_DMSEIKYU->sSeikyuMenu;
    SetCaption(run == QLatin1String("JIZEN") ? QStringLiteral("請求明細書(事前確認用)") : QStringLiteral("請求明細書"));
    if (LK_DMSEIKYU->DenpyoList->Count() == 0)
        DspGuideMessage(Msg(1106, {QStringLiteral("請求明細")}));
    else
        DspGuideMessage(LoadStr(1089));
    HeadRow();
    BuildBody();
}

// Sets the buttons for the current invoice from the run mode, the menu rights and the invoice
// record. OpenSlip switches some of them off, and SlipClosed calls this to bring them back.
void TFMQBCFSeikyu::SetInvoiceKeys()
{
    const QString run = LK_DMSEIKYU->sSeikyuMenu;
    const TBilList_Rec R = LK_DMSEIKYU->BilRec(LK_DMSEIKYU->iBilIndex);
    // Printing and previewing need the output right for the menu and at least one of the two
    // copies marked for printing on this invoice.
    const bool out = CanOutputMenu(MenuString()) && (R.iIsPrt_Bil_Sofu != 0 || R.iIsPrt_Bil_Hikae != 0);
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 3796);
    SetControlButton(2, 3797);
    SetControlButton(4, 3760);
    SetControlButton(5, CanOutputMenu(MenuString()) ? 912 : 0);
    SetControlButton(6, out ? 872 : 0);
    // Direct printing asks for more than the preview on button 6: it is also withheld in client
    // mode and under menu A4_4.
    SetControlButton(7, out && !TFMQBSLSeikyu::IsClientMode() && MenuString() != QLatin1String("A4_4") ? 3772 : 0);
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    SetFunctionButton(6, CanCancelHere() ? 5509 : 0);
    SetFunctionButton(8, LK_DMSEIKYU->bDspUtiwake ? 5713 : 5712);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
}

// Tests run mode, client mode, menu and update right in turn, and leaves the last word on this
// invoice to the engine. CancelThis relies on the button state that comes from here.
bool TFMQBCFSeikyu::CanCancelHere()
{
    const QString run = LK_DMSEIKYU->sSeikyuMenu;
    if (run != QLatin1String("KAKUNIN") && run != QLatin1String("TOIAWASE"))
        return false;
    if (TFMQBSLSeikyu::IsClientMode() || MenuString() == QLatin1String("A4_4"))
        return false;
    // The past-invoice inquiry cancels with the rights of the inquiry menu.
    const QString menu = MenuString() == QLatin1String("A4_6") ? QStringLiteral("A4_7") : MenuString();
    if (!CanUpdateMenu(menu))
        return false;
    return LK_DMSEIKYU->CanCancel(LK_DMSEIKYU->BilRec(LK_DMSEIKYU->iBilIndex));
}

// Fills the titles of the amount columns and the single data row. Both helper lists must supply
// three entries, because columns 6 to 8 are read by index.
void TFMQBCFSeikyu::HeadRow()
{
    const TBilList_Rec R = LK_DMSEIKYU->BilRec(LK_DMSEIKYU->iBilIndex);
    const QString run = LK_DMSEIKYU->sSeikyuMenu;
    const QStringList t = AmountTitles(LK_DMSEIKYU->bDspUtiwake);
    for (int i = 0; i < 3; ++i)
        sgrHead->SetCells(6 + i, 0, t[i]);
    QStringList cells = {Code6(R.iBilCstmCD), QString::fromUtf16(R.sInitial).left(3), QString::fromUtf16(R.sBilCstmNM),
                         QString::fromUtf16(R.sBranchNM), QString::fromUtf16(R.sTantoNM), EraDot(R.iBilDateNew)};
    cells << Amounts(R, LK_DMSEIKYU->bDspUtiwake);
    bool red = false;
    // The cancelled state is tested first, so a cancelled invoice that also carries the reprint
    // mark shows the cancel text. In run modes outside these conditions the amounts stay visible.
    if (R.iIsYuko == 0 && (run == QLatin1String("KAKUNIN") || run == QLatin1String("TOIAWASE"))) {
        cells[6] = QStringLiteral("取り消し");
        cells[7].clear();
        cells[8].clear();
        red = true;
    } else if (R.iKnd_NeedPrt == 1
               && (run == QLatin1String("JIZEN") || run == QLatin1String("TOIAWASE") || run == QLatin1String("KAKUNIN")
                   || (run == QLatin1String("KOUSIN") && LK_DMSEIKYU->iPrtKbn == 1))) {
        // The notice takes the first amount column, and the other two are emptied so that no
        // figures stand beside it.
        cells[6] = QStringLiteral("要差し替え");
        cells[7].clear();
        cells[8].clear();
        red = true;
    }
    TFont f = sgrHead->Font();
    for (int c = 0; c < 9; ++c)
        sgrHead->SetCells(c, 1, cells[c]);
    if (red)
        f.Color = kCfSeikyuRed;
    // The font is set on each call, also when it is not red; otherwise the red of one invoice
    // would stay in the cell after stepping to the next.
    sgrHead->SetCellFont(6, 1, f);
}

// Returns the row after the last listed one and grows the grid if needed: with 2 entries in FslID
// it returns row 3 and needs 4 rows, the title row included. The caller must then append to all
// three lists, or the next call returns the same row again.
int TFMQBCFSeikyu::AddRow()
{
    const int r = FslID.size() + 1;
    if (sgrBody->RowCount() < r + 1)
        sgrBody->SetRowCount(r + 1);
    for (int c = 0; c < 7; ++c)
        sgrBody->SetCells(c, r, QString());
    return r;
}

// Walks slips and lines together. Each line becomes a row, and most slips get a closing row marked
// ＊ after their lines.
void TFMQBCFSeikyu::BuildBody()
{
    FslID.clear();
    FslKbn.clear();
    FslKndDEN.clear();
    sgrBody->SetRowCount(2);
    for (int c = 0; c < 7; ++c)
        sgrBody->SetCells(c, 1, QString());
    const TBilList_Rec Bil = LK_DMSEIKYU->BilRec(LK_DMSEIKYU->iBilIndex);
    const TBilList_Rec St = LK_DMSEIKYU->GetBilStyle(14);
    TObj_List* D = LK_DMSEIKYU->DenpyoList;
    TObj_List* M = LK_DMSEIKYU->MeisaiList;
    const QString rcvName = QString::fromUtf16(St.DSP_NM_NYU);
    // The line cursor runs on across slips and does not go back, so MeisaiList must be grouped by
    // slip ID in the order of DenpyoList.
    int m = 0;
    for (int d = 0; d < D->Count(); ++d) {
        const TDenpyoList_Rec Den = D->Item<TDenpyoList_Rec>(d);
        const QString id = QString::fromUtf16(Den.sDenpyoID);
        int lastType = 0;
        bool anyLine = false;
        for (; m < M->Count(); ++m) {
            const TMeisaiList_Rec L = M->Item<TMeisaiList_Rec>(m);
            if (QString::fromUtf16(L.sDenpyoID) != id)
                break;
            anyLine = true;
            const int r = AddRow();
            FslID << id;
            FslKbn << QString::number(L.iTradeType);
            FslKndDEN << QString::number(Den.iKndDenpyo);
            lastType = L.iTradeType;
            // Date and slip number stand on a slip's first line alone; its further lines leave the
            // cell blank. The style can suppress the slip number while the date stays.
            if (L.iMeisaiNO == 1)
                sgrBody->SetCells(0, r, EraDot(Den.iTradeYMD) + QLatin1Char('\n')
                                            + (St.iIsPrt_SlipNo == 1 ? QString::fromUtf16(Den.sSlipNo) : QString()));
            if (kOwnNameKinds.contains(L.iTradeType)) {
                if (St.iIsPrt_TradeNM == 1)
                    sgrBody->SetCells(1, r, QString::fromUtf16(L.WK_DSP_NM) + QLatin1Char('\n'));
            } else {
                sgrBody->SetCells(1, r, rcvName + QLatin1Char('\n'));
            }
            // The amount keeps its sign when iIsPrt_RcvMinus is 1 and is turned round otherwise: a
            // stored -5000 shows as -5000 in the first case and as 5000 in the second.
            if (kRcvKinds.contains(L.iTradeType)) {
                QString s = QString::fromUtf16(Den.sDenpyoOtln);
                if (St.iIsPrt_RcvDetail == 1)
                    s += QLatin1Char('\n') + QString(16, QChar(0x3000)) + QString::fromUtf16(L.WK_DSP_NM);
                sgrBody->SetCells(2, r, s);
                sgrBody->SetCells(6, r, Gak(St.iIsPrt_RcvMinus == 1 ? L.cTrdGak : -L.cTrdGak));
                continue;
            }
            // Lines with another input kind show no goods, unit or price, but still get their
            // amount below.
            if (Den.iKndInput == 1) {
                sgrBody->SetCells(2, r, QString::fromUtf16(L.sGoodsNM) + QLatin1Char('\n')
                                            + PadText(QString::fromUtf16(L.sInpGoodsCD), 20, true)
                                            + PadText(QString::fromUtf16(L.sGoodsType), 18, true));
                sgrBody->SetCells(4, r, QString::fromUtf16(L.sGoodsUnit));
                QString price;
                if (kQtyKinds.contains(L.iTradeType)) {
                    // A zero quantity leaves the cell blank, as does a zero price. The number of
                    // decimals comes from the invoice record, not from the style.
                    if (L.cTrdSu != Currency() && DMQB_MASTER)
                        sgrBody->SetCells(3, r, DMQB_MASTER->SuryoDisp(Bil.iSu_Keta, L.cTrdSu.ToDouble()));
                    if (L.cTrdPrc1 != Currency() && DMQB_MASTER)
                        price = DMQB_MASTER->TankaDisp(Bil.iPrc_Keta, L.cTrdPrc1.ToDouble());
                }
                // The tax kind stands over every taxable line, a discount
                // without price included.
                if (St.iIsPrt_UtiSoto == 1 && L.iQbWtax == 1) {
                    // Values 1 and 3 put 外税 on a line above the price, 2 and 4 put 内税 there; other
                    // values empty the price cell.
                    if (L.iKndCmtxShift == 1 || L.iKndCmtxShift == 3)
                        price = QStringLiteral("外税\n") + price;
                    else if (L.iKndCmtxShift == 2 || L.iKndCmtxShift == 4)
                        price = QStringLiteral("内税\n") + price;
                    else
                        price.clear();
                }
                sgrBody->SetCells(5, r, price);
            }
            sgrBody->SetCells(6, r, Gak(L.cTrdGak));
        }
        // A slip without lines adds no row, and the line cursor stays where it is for the next
        // slip.
        if (!anyLine)
            continue;
        const bool last = d == D->Count() - 1;
        // The kind of the slip's last line decides how the whole slip is closed.
        if (kRcvKinds.contains(lastType))
            continue;
        // No row is added here: FslID.size() is the row just written for this line, so its cells
        // are overwritten and its amount in column 6 stays.
        if (lastType == 290) {
            // The invoice-time tax closes the invoice with its own row.
            const int r = FslID.size();
            sgrBody->SetCells(1, r, QStringLiteral("＊"));
            sgrBody->SetCells(2, r, QString::fromUtf16(Den.sDenpyoOtln));
            for (int c : {3, 4, 5})
                sgrBody->SetCells(c, r, QString());
            if (last)
                sgrBody->setFocus();
            continue;
        }
        // The closing row carries the same slip ID as the lines above it, so opening it leads to
        // the same slip, and browsing treats it as part of that slip.
        const int r = AddRow();
        FslID << id;
        FslKbn << QString::number(lastType);
        FslKndDEN << QString::number(Den.iKndDenpyo);
        sgrBody->SetCells(1, r, QStringLiteral("＊"));
        // The slip's tax title and amount appear here when the invoice has iIs_Seikyuji_Ari at 0
        // and the slip has iIsNohinJiAri at 1. Otherwise the row shows the outline text without an
        // amount.
        if (Bil.iIs_Seikyuji_Ari == 0 && Den.iIsNohinJiAri == 1) {
            sgrBody->SetCells(2, r, QString::fromUtf16(St.sSotoCmtx_Title) + QLatin1Char('\n')
                                        + QString::fromUtf16(Den.sDenpyoOtln));
            sgrBody->SetCells(6, r, Gak(Den.cCmtxGakSoto));
        } else {
            sgrBody->SetCells(2, r, QString::fromUtf16(Den.sDenpyoOtln));
        }
    }
    // One title row plus the listed rows: 5 entries give 6 rows. An empty invoice keeps 2, so a
    // blank row stays under the titles.
    sgrBody->SetRowCount(std::max<int>(2, FslID.size() + 1));
    sgrBody->SetRow(1);
}

// ---- keys -----------------------------------------------------------------------------

void TFMQBCFSeikyu::StepInvoice(bool Next)
{
    // The engine moves its own index; when it returns false the screen stays as it is.
    if (LK_DMSEIKYU && LK_DMSEIKYU->GetBilIndex(Next))
        Refresh();
}

// The flag lives in the engine, so the chosen view stays while the user steps through invoices.
// The body does not depend on it, hence just the button and the head row are redrawn.
void TFMQBCFSeikyu::ToggleUtiwake()
{
    LK_DMSEIKYU->bDspUtiwake = !LK_DMSEIKYU->bDspUtiwake;
    SetFunctionButton(8, LK_DMSEIKYU->bDspUtiwake ? 5713 : 5712);
    HeadRow();
}

// Prints the current invoice, either as a replacement or in the normal way, and closes the window
// in some run modes. The preview button goes through here too.
void TFMQBCFSeikyu::PrintThis()
{
    if (!LK_DMSEIKYU)
        return;
    const int idx = LK_DMSEIKYU->iBilIndex;
    LK_DMSEIKYU->CheckNeedPrt(idx);
    LK_DMSEIKYU->iTyohyoType = 2;
    // The report printer lets events through between pages: with the keys
    // the grids go too, so that Enter or a double click on a slip does not
    // open it mid-print. The grids come back first, so that the focus can
    // return to them.
    ChangeButtons(false);
    sgrHead->setEnabled(false);
    sgrBody->setEnabled(false);
    // The destructor brings back grids and buttons on each way out, the early return and an
    // exception included. It runs after a Close() below as well, so the form object must still
    // exist at that point.
    struct Restore {
        TFMQBCFSeikyu* F;
        ~Restore()
        {
            F->sgrHead->setEnabled(true);
            F->sgrBody->setEnabled(true);
            F->ChangeButtons(true);
        }
    } restore{this};
    const QString run = LK_DMSEIKYU->sSeikyuMenu;
    if (run == QLatin1String("TOIAWASE") || run == QLatin1String("KAKUNIN")) {
        // In the two inquiry modes an invoice with the reprint mark takes the replacement print,
        // and the window stays open and is refreshed.
        if (LK_DMSEIKYU->BilRec(idx).iKnd_NeedPrt == 1) {
            InvoiceExecuteSasikaePrint(LK_DMSEIKYU, false, idx);
            Refresh();
            return;
        }
    }
    InvoiceExecutePrint(LK_DMSEIKYU, false, idx);
    // After an issuing run, an invoice in IsRePlay mode ends the detail with the same result as
    // the F4 button.
    if ((run == QLatin1String("KOUSIN") || run == QLatin1String("MORE"))
        && LK_DMSEIKYU->BilRec(idx).iDenMode == IsRePlay) {
        Retkey = 115;
        Close();
    }
}

void TFMQBCFSeikyu::CancelThis()
{
    // The button state stands for CanCancelHere, and it also blocks a cancel while printing has
    // the buttons switched off.
    if (!LK_DMSEIKYU || !btnF6->isEnabled())
        return;
    if (!LK_DMSEIKYU->ExecuteCancel())
        return;
    // Logged after the engine reports success, so a declined or failed cancel leaves no entry and
    // keeps the window open.
    WriteOperationLog();
    Retkey = 115;
    Close();
}

void TFMQBCFSeikyu::WriteOperationLog()
{
    if (DMInternalControl)
        DMInternalControl->SetLog(MenuString(), 7, QString(), GetNow());
}

// ---- slips ----------------------------------------------------------------------------

void TFMQBCFSeikyu::OpenSlip()
{
    // A disabled body is one being printed.
    if (!LK_DMSEIKYU || FslID.isEmpty() || !sgrBody->isEnabled())
        return;
    const int row = sgrBody->Row();
    // An empty invoice still has a blank row 1, so the row is checked against the lists, not
    // against the grid's row count.
    if (row < 1 || row > FslID.size())
        return;
    // A 290 row at the very end is the invoice-time tax, which has no slip to open.
    if (row == FslID.size() && FslKbn[row - 1] == QLatin1String("290"))
        return;
    // Stepping, previewing, printing and cancelling are switched off while a slip is open, because
    // they would change the invoice under the slip display.
    for (int b : {1, 2, 6, 7})
        SetControlButton(b, 0);
    SetFunctionButton(6, 0);
    const int code = sgrHead->Cells(0, 1).toInt();
    // Remembered before the slip opens; SlipClosed compares it with the mark found afterwards.
    FKndNeedPrt = DMQB_MASTER && DMQB_MASTER->IsNeedPrt_Seikyu(code);
    const bool rireki = LK_DMSEIKYU->sSeikyuMenu == QLatin1String("RIREKI");
    const QString id = FslID[row - 1];
    const int kind = FslKndDEN[row - 1].toInt();
    // The hook gets no callbacks, so whoever sets it calls PrevSlip, NextSlip and SlipClosed on
    // the screen itself.
    if (CfSeikyuOpenSlipFunc()) {
        CfSeikyuOpenSlipFunc()(this, id, kind, rireki ? 1 : 0, rireki ? 2 : 0);
        return;
    }
    FMQBMCSLIPDISP->Execute(
        id, kind, rireki ? 1 : 0, rireki ? 2 : 0, [this](QString& I, int& K, bool& E) { PrevSlip(I, K, E); },
        [this](QString& I, int& K, bool& E) { NextSlip(I, K, E); }, [this](TObject*) { SlipClosed(); });
}

// Moves the cursor to the first row of the slip above and returns its ID and kind. With IDs A, A,
// B, B, B and the cursor on row 4, the first loop stops at row 2 and the second at row 1. On the
// first slip IsEOF is set and the current slip is returned.
void TFMQBCFSeikyu::PrevSlip(QString& ID, int& Kind, bool& IsEOF)
{
    int row = sgrBody->Row();
    IsEOF = false;
    if (row < 1 || row > FslID.size() || FslID[row - 1] == FslID.first()) {
        IsEOF = true;
    } else {
        int r = row - 1;
        while (r > 1 && FslID[r - 1] == FslID[row - 1])
            --r;
        // r is now the nearest row above with another slip; go to its first row.
        const QString other = FslID[r - 1];
        while (r > 1 && FslID[r - 2] == other)
            --r;
        sgrBody->SetRow(r);
        row = r;
    }
    // value() gives an empty ID and kind 0 when the row lies outside the lists, where operator[]
    // would not be allowed.
    ID = FslID.value(row - 1);
    Kind = FslKndDEN.value(row - 1).toInt();
}

// The counterpart downwards: with A, A, B, B, B and the cursor on row 1, it passes row 2 and lands
// on row 3, the first row of B.
void TFMQBCFSeikyu::NextSlip(QString& ID, int& Kind, bool& IsEOF)
{
    int row = sgrBody->Row();
    IsEOF = false;
    if (row < 1 || row > FslID.size() || FslID[row - 1] == FslID.last()) {
        IsEOF = true;
    } else {
        int r = row + 1;
        while (r <= FslID.size() && FslID[r - 1] == FslID[row - 1])
            ++r;
        // A 290 row counts as the end of browsing, so the cursor stays on the last real slip.
        if (r > FslID.size() || FslKbn[r - 1] == QLatin1String("290")) {
            IsEOF = true;
        } else {
            sgrBody->SetRow(r);
            row = r;
        }
    }
    ID = FslID.value(row - 1);
    Kind = FslKndDEN.value(row - 1).toInt();
}

// Runs when the slip display closes: rebuilds the invoice if a slip was stored, otherwise just
// restores the buttons, and then looks at the reprint mark.
void TFMQBCFSeikyu::SlipClosed()
{
    bool isRN = FTestIsRN;
    if (!CfSeikyuOpenSlipFunc())
        FMQBMCSLIPDISP->Return(isRN);
    // A slip closed after the detail itself: nothing left to refresh.
    if (!LK_DMSEIKYU)
        return;
    if (isRN) {
        // Set before Refresh, which has the engine build the slip list again.
        LK_DMSEIKYU->bRefreshDen = true;
        // Kept because BuildBody clears the lists and puts the cursor on row 1. The cursor then
        // returns to the slip's first row (index 4 is row 5), or stays on row 1 if the slip is
        // gone.
        const QString id = FslID.value(sgrBody->Row() - 1);
        Refresh();
        const int at = FslID.indexOf(id);
        if (at >= 0)
            sgrBody->SetRow(at + 1);
    } else {
        SetInvoiceKeys();
    }
    const int code = sgrHead->Cells(0, 1).toInt();
    // If the slip changed the customer's reprint mark, the detail closes with 115 instead of
    // staying open on the old state.
    if (DMQB_MASTER && DMQB_MASTER->IsNeedPrt_Seikyu(code) != FKndNeedPrt) {
        Retkey = 115;
        Close();
    }
}

// Moves by one screenful and stops at the ends: with 13 rows, 5 visible and the cursor on row 10,
// paging down aims at 15 and lands on 12. The inner max keeps the upper bound at 1 or more, as
// std::clamp needs bounds in order.
void TFMQBCFSeikyu::PageMove(int Dir)
{
    const int page = std::max(1, sgrBody->VisibleRowCount());
    sgrBody->SetRow(std::clamp(sgrBody->Row() + Dir * page, 1, std::max(1, sgrBody->RowCount() - 1)));
}

void TFMQBCFSeikyu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Plain Enter in the body opens the slip. Key is set to 0 and the base class is skipped, so
    // the key is not handled a second time.
    if (Key == VK_RETURN && Shift.Empty() && sgrBody->hasFocus()) {
        Key = 0;
        OpenSlip();
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFSeikyu::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The engine is told to refresh its invoice list while the pointer is still set.
    if (LK_DMSEIKYU)
        LK_DMSEIKYU->bRefreshBil = true;
    TFMWGPR_011::FormClose(Sender, Action);
    // A closed detail is done with the engine: its controller may free the
    // engine before the detail and its slip display are gone.
    LK_DMSEIKYU = nullptr;
    // Set after the base class handler, so that its choice of action cannot replace caFree.
    Action = TCloseAction::caFree;
}

void TFMQBCFSeikyu::mnuitmRefreshClick(TObject* /*Sender*/)
{
    Refresh();
}
