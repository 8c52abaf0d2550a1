/*
 * Shows one customer's invoices in a grid below a one-row customer header and lets the user pick
 * one to open. Execute takes the engine; activating the form then runs Refresh, which has the
 * engine make its list and copies it into the grids. After the customer or the conditions change,
 * a handler sets bRefreshBil and calls Refresh again. The outcome leaves through Retkey and, for a
 * chosen invoice, the engine's iBilIndex, so these are set before Close. The engine belongs to the
 * caller and is not freed here.
 */
#include "documents/invoices/QBSLSeikyuToku.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "documents/invoices/QBAPSEIKYURIREKI.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBSLSeikyu.h"
#include "documents/invoices/QBSeikyuScreenText.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBCFTOKUINFO.h"
#include "masters/QBSLTOKU.h"

#include <memory>

using namespace QBSeikyuText;

namespace {

// One replacement function shared by all instances of the screen. While it is empty, OtherCustomer
// opens TFMQBSLTOKU instead.
TFMQBSLSeikyuToku::TCustomerFunc& TokuCustomerFunc()
{
    static TFMQBSLSeikyuToku::TCustomerFunc F;
    return F;
}

} // namespace

void TFMQBSLSeikyuToku::SetCustomerFunc(TCustomerFunc Func) { TokuCustomerFunc() = std::move(Func); }

TFMQBSLSeikyuToku::TFMQBSLSeikyuToku(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBSLSeikyuToku"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLSeikyuToku"));
    SetCaption(QStringLiteral("請求一覧表"));
    SetClientSize(1010, 640);
    sgrHead = new TssStringGrid(this, this);
    sgrHead->SetName(QStringLiteral("sgrHead"));
    sgrHead->SetColCount(5);
    sgrHead->SetRowCount(2);
    sgrHead->SetFixedCols(0);
    sgrHead->SetFixedRows(1);
    sgrHead->SetFixedColor(RGB(9, 89, 48));
    sgrHead->setFocusPolicy(Qt::NoFocus);
    const int hw[5] = {75, 27, 312, 341, 227};
    const char16_t* ht[5] = {u"コード", u"頭", u"請求先名", u"営業所名", u"担当者"};
    for (int c = 0; c < 5; ++c) {
        sgrHead->SetColWidths(c, hw[c]);
        sgrHead->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrHead->SetCells(c, 0, QString::fromUtf16(ht[c]));
    }
    sgrHead->SetColAlignment(0, TAlignment::taCenter);
    sgrHead->SetColAlignment(1, TAlignment::taCenter);
    sgrHead->setGeometry(8, 68, 990, 50);
    sgrBody = new TssStringGrid(this, this);
    sgrBody->SetName(QStringLiteral("sgrBody"));
    sgrBody->SetColCount(9);
    sgrBody->SetRowCount(2);
    sgrBody->SetFixedCols(0);
    sgrBody->SetFixedRows(1);
    sgrBody->SetFixedColor(RGB(9, 89, 48));
    sgrBody->SetOptions(sgrBody->Options() << goRowSelect << goColSizing);
    const char16_t* bt[9] = {u"請求締日", u"前回請求高", u"今回入金高", u"売上", u"値引戻り高",
                             u"小計",     u"消費税等",   u"合計",       u"今回請求高"};
    for (int c = 0; c < 9; ++c) {
        sgrBody->SetColWidths(c, c == 0 ? 75 : 113);
        sgrBody->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrBody->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
        sgrBody->SetCells(c, 0, QString::fromUtf16(bt[c]));
    }
    sgrBody->setGeometry(8, 124, 990, 440);
    for (TssStringGrid* g : {sgrHead, sgrBody}) {
        TFont f = g->RowFont(0);
        f.Color = clWhite;
        g->SetRowFont(0, f);
    }
    sgrBody->OnDblClick = [this](TObject*) { DrillDown(sgrBody->Row()); };
    btnTb1->OnClick = [this](TObject*) { OtherCustomer(); };
    btnTb2->OnClick = [this](TObject*) {
        std::unique_ptr<TFMQBAPSEIKYURIREKI> d(new TFMQBAPSEIKYURIREKI(this));
        if (d->ExecuteJoken(LK_DMSEIKYU) == 13) {
            LK_DMSEIKYU->bRefreshBil = true;
            Refresh();
        }
    };
    btnTb4->OnClick = [this](TObject*) {
        // HeadRow fills this cell only when it found the customer in the master, so without a
        // master record the tool does nothing. toInt drops the padding: "000123" gives 123.
        const QString code = sgrHead->Cells(0, 1).trimmed();
        if (code.isEmpty())
            return;
        std::unique_ptr<TFMQBCFTOKUINFO> f(new TFMQBCFTOKUINFO(this));
        f->execute(code.toInt());
    };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(sgrBody, MenuString(), true, true); };
    btnTb6->OnClick = [this](TObject*) {
        // Preview reuses the print handler, so the click on tool 7 has to fall between Begin and
        // End.
        InvoiceBeginPreview(LK_DMSEIKYU);
        btnTb7->Click();
        InvoiceEndPreview(LK_DMSEIKYU);
    };
    btnTb7->OnClick = [this](TObject*) {
        LK_DMSEIKYU->iTyohyoType = 1;
        InvoiceExecutePrint(LK_DMSEIKYU, true, 0);
    };
    btnF2->OnClick = [this](TObject*) { PageMove(-1); };
    btnF3->OnClick = [this](TObject*) { PageMove(1); };
    btnF10->OnClick = [this](TObject*) {
        Retkey = 3;
        Close();
    };
    DoCreate();
}

TFMQBSLSeikyuToku::~TFMQBSLSeikyuToku()
{
    DoDestroy();
}


void TFMQBSLSeikyuToku::Execute(TDMQBDMSEIKYU* Engine)
{
    // The engine must be in place before Show, because activation refreshes from it. Retkey is
    // reset so that a key from an earlier run is not returned again.
    LK_DMSEIKYU = Engine;
    Retkey = 121;
    Show();
}

void TFMQBSLSeikyuToku::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    Refresh();
}

void TFMQBSLSeikyuToku::Refresh()
{
    if (!LK_DMSEIKYU)
        return;
    const bool out = CanOutputMenu(MenuString());
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 3767);
    SetControlButton(2, 778);
    SetControlButton(4, 3760);
    SetControlButton(5, out ? 912 : 0);
    SetControlButton(6, out ? 872 : 0);
    SetControlButton(7, out ? 913 : 0);
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    LK_DMSEIKYU->MakeBilList();
    // The lock state is read after MakeBilList and before any row is. Without the lock the screen
    // closes with 3, the same key F10 gives.
    if (!LK_DMSEIKYU->Is_Complete_Lock) {
        Retkey = 3;
        Close();
        return;
    }
    const int n = LK_DMSEIKYU->BilCount();
    if (n == 0)
        DspGuideMessage(Msg(1106, {QStringLiteral("請求書")}));
    else
        DspGuideMessage(LoadStr(LK_DMSEIKYU->DrillDownOK() ? 1089 : 1052));
    HeadRow();
    // Row 0 holds the titles, and one body row stays even for an empty list: 0 invoices give 2
    // rows, 5 give 6. Row 1 is blanked separately because the loop below does not reach it when n
    // is 0.
    sgrBody->SetRowCount(std::max(2, n + 1));
    for (int c = 0; c < 9; ++c)
        sgrBody->SetCells(c, 1, QString());
    const TFont normal = sgrBody->Font();
    for (int r = 1; r <= n; ++r) {
        const TBilList_Rec R = LK_DMSEIKYU->BilRec(r - 1);
        // The subtotal is sales less returns, and the total adds the tax: sales 1,000, returns 100
        // and tax 90 give 900 and 990.
        QStringList cells = {EraDot(R.iBilDateNew),
                             Gak(R.cBilGakOld),
                             Gak(R.cRcvGak),
                             Gak(R.cUrGak),
                             Gak(R.cUrNmGak),
                             Gak(R.cUrGak - R.cUrNmGak),
                             Gak(R.cCmtxGakSoto),
                             Gak(R.cUrGak - R.cUrNmGak + R.cCmtxGakSoto),
                             Gak(R.cBilGakNew)};
        // This starts as an empty range, since no column is both >= 1 and <= -1, so ordinary rows
        // get no red. A cancelled row reddens column 1, a row to be replaced columns 0 and 1.
        // Cancellation is tested first and wins when both apply.
        int redTo = -1, redFrom = 1;
        if (R.iIsYuko == 0) {
            cells = QStringList{cells[0], QStringLiteral("取り消し")};
            redTo = 1;
        } else if (R.iKnd_NeedPrt == 1) {
            cells = QStringList{cells[0], QStringLiteral("要差し替え")};
            redFrom = 0;
            redTo = 1;
        }
        for (int c = 0; c < 9; ++c) {
            // value(c) yields an empty string past the end of the list, so the two-cell rows blank
            // columns 2 to 8. Ordinary cells get their font set too, otherwise red from an earlier
            // fill would stay.
            sgrBody->SetCells(c, r, cells.value(c));
            TFont f = normal;
            if (c >= redFrom && c <= redTo)
                f.Color = RGB(204, 68, 41);
            sgrBody->SetCellFont(c, r, f);
        }
    }
    // iBilIndex counts from 0 and body rows from 1, so index 2 selects row 3. An index outside the
    // list falls back to row 1.
    const int want = LK_DMSEIKYU->iBilIndex + 1;
    sgrBody->SetRow(want >= 1 && want <= n ? want : 1);
    if (sgrBody->isVisible())
        sgrBody->setFocus();
}

void TFMQBSLSeikyuToku::HeadRow()
{
    const QString code = LK_DMSEIKYU->slCstmCD.value(0);
    // Clearing comes before both early returns, so a missing customer leaves a blank row instead
    // of the previous customer's data.
    for (int c = 0; c < 5; ++c)
        sgrHead->SetCells(c, 1, QString());
    if (code.isEmpty())
        return;
    // The customer's current master data, not what the invoices stored.
    std::unique_ptr<TFDQuery> Q(new TFDQuery(nullptr));
    Q->ConnectionName = DMConnectionName();
    // The left join keeps the customer's row even when no QB_TANTMSTR record matches its TANTO_CD.
    Q->SQL->SetText(QStringLiteral("SELECT T.INITIAL_WORD, T.CSTM_NM, T.BRANCH_NM, S.TANTO_NM FROM QB_TOKUMSTR T "
                             "LEFT JOIN QB_TANTMSTR S ON S.TANTO_CD = T.TANTO_CD WHERE T.CSTM_CD = :P_CSTM_CD"));
    Q->ParamByName(QStringLiteral("P_CSTM_CD"))->SetAsInteger(code.toInt());
    Q->Open();
    if (Q->Eof())
        return;
    sgrHead->SetCells(0, 1, Code6(code.toInt()));
    // The negative width pads on the right, so a one-character initial gets one trailing space.
    sgrHead->SetCells(1, 1, QStringLiteral("%1").arg(Q->FieldByName(QStringLiteral("INITIAL_WORD"))->GetAsString(), -2));
    sgrHead->SetCells(2, 1, Q->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString());
    sgrHead->SetCells(3, 1, Q->FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString());
    sgrHead->SetCells(4, 1, Q->FieldByName(QStringLiteral("TANTO_NM"))->GetAsString());
}

// Accepts just the rows that Refresh fills with amounts; keep the two conditions in step. The
// title row (0) and the blank row of an empty list fail the range test.
bool TFMQBSLSeikyuToku::CanOpen(int Row) const
{
    if (!LK_DMSEIKYU || Row < 1 || Row > LK_DMSEIKYU->BilCount())
        return false;
    const TBilList_Rec R = LK_DMSEIKYU->BilRec(Row - 1);
    return R.iIsYuko != 0 && R.iKnd_NeedPrt != 1;
}

// Double click and Enter both end here. Row 3 becomes iBilIndex 2, and bRefreshDen is set along
// with it because the slips depend on the chosen invoice.
void TFMQBSLSeikyuToku::DrillDown(int Row)
{
    if (!CanOpen(Row))
        return;
    LK_DMSEIKYU->iBilIndex = Row - 1;
    LK_DMSEIKYU->bRefreshDen = true;
    Retkey = 13;
    Close();
}

void TFMQBSLSeikyuToku::OtherCustomer()
{
    // Passed by reference as both the starting customer and the answer; an empty list starts from
    // 0. It is written back to the engine only on 13, so cancelling keeps the current customer.
    int code = LK_DMSEIKYU->slCstmCD.value(0).toInt();
    Word r = 0;
    if (TokuCustomerFunc()) {
        r = TokuCustomerFunc()(this, code);
    } else {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        r = f->Execute(false, QStringLiteral("ALL"), code);
    }
    if (r == 13) {
        LK_DMSEIKYU->iCstmSelKbn = 2;
        LK_DMSEIKYU->slCstmCD = QStringList{QString::number(code)};
        LK_DMSEIKYU->bRefreshBil = true;
    }
    Refresh();
}

void TFMQBSLSeikyuToku::PageMove(int Dir)
{
    // The qualifier is needed: inside the class, plain PageMove would find this member and not the
    // shared function.
    QBSeikyuText::PageMove(sgrBody, Dir);
}

void TFMQBSLSeikyuToku::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Plain Enter opens the row only while the grid has the focus. Key is zeroed to mark it as
    // handled, and the base class does not see it.
    if (Key == VK_RETURN && Shift.Empty() && sgrBody->hasFocus()) {
        Key = 0;
        DrillDown(sgrBody->Row());
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBSLSeikyuToku::mnuitmRefreshClick(TObject* /*Sender*/)
{
    // Activation also refreshes, but without setting this flag; here the list is explicitly marked
    // for renewal.
    LK_DMSEIKYU->bRefreshBil = true;
    Refresh();
}
