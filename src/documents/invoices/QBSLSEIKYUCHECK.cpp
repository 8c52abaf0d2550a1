/*
 * Lists invoices in a seven-column grid and leaves the user's choice in Retkey for the opener.
 * Execute stores the engine and shows the window; each activation then runs Refresh, which has the
 * engine rebuild its list, fills the grid and picks the guide message, or closes with 115 when the
 * lock was not obtained. Grid row r stands for engine record r - 1, and the engine's iBilIndex
 * carries the selected record in and out. The print, condition and refresh actions raise
 * bRefreshBil before they call Refresh. After FormClose the engine pointer is null.
 */
#include "documents/invoices/QBSLSEIKYUCHECK.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "documents/invoices/QBAPSEIKYUCHECK.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBSeikyuScreenText.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>

using namespace QBSeikyuText;

TFMQBSLSEIKYUCHECK::TFMQBSLSEIKYUCHECK(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBSLSEIKYUCHECK"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLSEIKYUCHECK"));
    SetCaption(QStringLiteral("印刷漏れ請求書一覧"));
    SetClientSize(1010, 640);
    sgrMain = new TssStringGrid(this, this);
    sgrMain->SetName(QStringLiteral("sgrMain"));
    sgrMain->SetColCount(7);
    // One heading row and one body row; Refresh keeps this minimum when the list is empty.
    sgrMain->SetRowCount(2);
    sgrMain->SetFixedCols(0);
    sgrMain->SetFixedRows(1);
    sgrMain->SetOptions(sgrMain->Options() << goRowSelect << goColSizing);
    const int w[7] = {60, 27, 295, 280, 105, 80, 132};
    const char16_t* t[7] = {u"コード", u"頭", u"請求先名", u"営業所名", u"担当者", u"請求締日", u"状態"};
    for (int c = 0; c < 7; ++c) {
        sgrMain->SetColWidths(c, w[c]);
        sgrMain->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrMain->SetCells(c, 0, QString::fromUtf16(t[c]));
    }
    for (int c : {0, 1, 5})
        sgrMain->SetColAlignment(c, TAlignment::taCenter);
    sgrMain->setGeometry(8, 68, 994, 460);
    btnIchiranAll = new TssButton(this, this);
    btnIchiranAll->SetName(QStringLiteral("btnIchiranAll"));
    btnIchiranAll->SetBounds(812, 532, 190, 28);
    sgrMain->OnDblClick = [this](TObject*) { DrillDown(sgrMain->Row()); };
    btnIchiranAll->OnClick = [this](TObject*) { btnIchiranAllClick(); };
    btnTb2->OnClick = [this](TObject*) { btnTb2Click(); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(sgrMain, MenuString(), true, true); };
    btnF2->OnClick = [this](TObject*) { PageMove(-1); };
    btnF3->OnClick = [this](TObject*) { PageMove(1); };
    btnF4->OnClick = [this](TObject*) {
        Retkey = 115;
        Close();
    };
    btnF10->OnClick = [this](TObject*) {
        Retkey = 3;
        Close();
    };
    // Runs last, once the grid, the buttons and their handlers are in place.
    DoCreate();
}

TFMQBSLSEIKYUCHECK::~TFMQBSLSEIKYUCHECK()
{
    DoDestroy();
}

void TFMQBSLSEIKYUCHECK::Execute(TDMQBDMSEIKYU* Engine)
{
    LK_DMSEIKYU = Engine;
    // Cleared before showing, so a close that sets no code reads as 0.
    Retkey = 0;
    Show();
}

void TFMQBSLSEIKYUCHECK::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    Refresh();
}

void TFMQBSLSEIKYUCHECK::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_011::FormClose(Sender, Action);
    // A closed list is done with the engine: its controller may free the
    // engine before the list itself is gone.
    LK_DMSEIKYU = nullptr;
    // Set after the base handler, so that its choice of action does not win.
    Action = TCloseAction::caFree;
}

void TFMQBSLSEIKYUCHECK::Refresh()
{
    if (!LK_DMSEIKYU)
        return;
    const bool out = CanOutputMenu(MenuString());
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(2, 3786);
    SetControlButton(5, out ? 912 : 0);
    EndControlButtonUpdate();
    btnIchiranAll->setVisible(out);
    {
        // The dialog is not shown here: it only receives the engine through SetIchiran, and is
        // gone again before the list is built.
        std::unique_ptr<TFMQBAPSEIKYUCHECK> d(new TFMQBAPSEIKYUCHECK(this));
        d->SetIchiran(LK_DMSEIKYU);
    }
    LK_DMSEIKYU->MakeBilList();
    // Without the lock no list is shown; the caller gets the same 115 as from F4.
    if (!LK_DMSEIKYU->Is_Complete_Lock) {
        Retkey = 115;
        Close();
        return;
    }
    const int n = LK_DMSEIKYU->BilCount();
    btnIchiranAll->SetCaption(LoadStr(LK_DMSEIKYU->CountNeedPrt() == 0 ? 982 : 980));
    // Three records give 4 rows and none gives 2. The surviving body row is blanked below, or an
    // empty list would still show the previous first customer.
    sgrMain->SetRowCount(std::max(2, n + 1));
    for (int c = 0; c < 7; ++c)
        sgrMain->SetCells(c, 1, QString());
    bool anyChoka = false;
    const TFont normal = sgrMain->Font();
    for (int r = 1; r <= n; ++r) {
        const TBilList_Rec R = LK_DMSEIKYU->BilRec(r - 1);
        QString state;
        TFont f = normal;
        // The replacement state wins: a record with both flags shows only this one and does not
        // count for anyChoka, since DrillDown refuses it.
        if (R.iKnd_NeedPrt == 1) {
            state = QStringLiteral("要差し替え印刷");
            // A TColor holds blue, green, red from the high byte down: 0x29 = 41, 0x44 = 68, 0xCC
            // = 204, thus a red.
            f.Color = 0x2944CC;
        } else if (R.iIsChoka == 1) {
            state = QStringLiteral("締日超過");
            anyChoka = true;
        }
        const QStringList cells = {Code6(R.iBilCstmCD),
                                   QStringLiteral("%1").arg(QString::fromUtf16(R.sInitial), -2),
                                   QString::fromUtf16(R.sBilCstmNM),
                                   QString::fromUtf16(R.sBranchNM),
                                   QString::fromUtf16(R.sTantoNM),
                                   EraDot(R.iBilDateNew),
                                   state};
        for (int c = 0; c < 7; ++c)
            sgrMain->SetCells(c, r, cells[c]);
        // Set for normal rows too, which removes a red left by an earlier filling.
        sgrMain->SetCellFont(6, r, f);
    }
    if (n == 0)
        DspGuideMessage(LoadStr(1080));
    else
        DspGuideMessage(LoadStr(anyChoka ? 1089 : 1052));
    // iBilIndex 4 selects row 5; with only three records, or an index of -1, row 1 is taken.
    const int want = LK_DMSEIKYU->iBilIndex + 1;
    sgrMain->SetRow(want >= 1 && want <= n ? want : 1);
    if (sgrMain->isVisible())
        sgrMain->setFocus();
}

void TFMQBSLSEIKYUCHECK::DrillDown(int Row)
{
    if (!LK_DMSEIKYU || Row < 1 || Row > LK_DMSEIKYU->BilCount())
        return;
    // A replacement cannot be opened singly; it goes through the button below the grid.
    if (LK_DMSEIKYU->BilRec(Row - 1).iKnd_NeedPrt == 1)
        return;
    LK_DMSEIKYU->iBilIndex = Row - 1;
    LK_DMSEIKYU->bRefreshDen = true;
    Retkey = 13;
    Close();
}

void TFMQBSLSEIKYUCHECK::btnIchiranAllClick()
{
    ChangeButtons(false);
    // Turns the buttons back on at whichever way out, an exception included, and only after the
    // closing Refresh.
    struct Restore {
        TFMQBSLSEIKYUCHECK* F;
        ~Restore() { F->ChangeButtons(true); }
    } restore{this};
    if (LK_DMSEIKYU->CountNeedPrt() == 0) {
        InvoiceExecuteChokaPrint(LK_DMSEIKYU, true, 0);
    } else {
        // Raised before and after the run: the replacement print starts with the flag set, and
        // Refresh finds it set even if the run cleared it.
        LK_DMSEIKYU->bRefreshBil = true;
        InvoiceExecuteSasikaePrint(LK_DMSEIKYU, true, 0);
    }
    LK_DMSEIKYU->bRefreshBil = true;
    Refresh();
}

void TFMQBSLSEIKYUCHECK::btnTb2Click()
{
    std::unique_ptr<TFMQBAPSEIKYUCHECK> d(new TFMQBAPSEIKYUCHECK(this));
    if (d->Execute(LK_DMSEIKYU) == 13) {
        LK_DMSEIKYU->bRefreshBil = true;
        Refresh();
    }
}

void TFMQBSLSEIKYUCHECK::PageMove(int Dir)
{
    const int page = std::max(1, sgrMain->VisibleRowCount());
    // With 20 visible rows and 30 records, row 25 moves down to 30 instead of 45, and row 5 moves
    // up to 1 instead of -15, so the heading is never selected.
    sgrMain->SetRow(std::clamp(sgrMain->Row() + Dir * page, 1, std::max(1, sgrMain->RowCount() - 1)));
}

void TFMQBSLSEIKYUCHECK::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Return opens the row only while the grid itself has the focus; Key is zeroed to mark it as
    // used up.
    if (Key == VK_RETURN && Shift.Empty() && sgrMain->hasFocus()) {
        Key = 0;
        DrillDown(sgrMain->Row());
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBSLSEIKYUCHECK::mnuitmRefreshClick(TObject* /*Sender*/)
{
    LK_DMSEIKYU->bRefreshBil = true;
    Refresh();
}
