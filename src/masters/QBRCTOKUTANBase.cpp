#include "masters/QBRCTOKUTANBase.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBAPDaityoGodsPrc.h"
#include "masters/QBKRReservePrice.h"
#include "masters/QBWNPriceRevisionYMD.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDBErrors.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"

#include <QApplication>
#include <algorithm>
#include <memory>

namespace {
constexpr TColor kTtRed = static_cast<TColor>(2704588); // red 204, green 68, blue 41
constexpr TColor kTtNavy = static_cast<TColor>(0x800000);
constexpr TColor kTtGreen = static_cast<TColor>(9 | (89 << 8) | (48 << 16));
constexpr TColor kTtGrey = static_cast<TColor>(238 | (238 << 8) | (238 << 16));
constexpr TColor kTtBlue = static_cast<TColor>(192 | (224 << 8) | (255 << 16));
} // namespace

TFMQBRCTokTanBase::TFMQBRCTokTanBase(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetClientSize(1000, 640);
    lblKey = new TLabel(this, this);
    lblKey->SetName(QStringLiteral("lblKey"));
    edtKey = new TssEdit(this, this);
    edtKey->SetName(QStringLiteral("edtKey"));
    pnlName = new TPanel(this, this);
    pnlName->SetName(QStringLiteral("pnlName"));
    pnlName->SetBevelOuter(TPanelBevel::bvLowered);
    pnlName->Alignment = TAlignment::taLeftJustify;
    btnIchiran = new TssButton(this, this);
    btnIchiran->SetName(QStringLiteral("btnIchiran"));
    btnIchiran->SetCaption(QStringLiteral("一覧"));
    btnIchiran->setFocusPolicy(Qt::NoFocus);
    btnIchiran->OnClick = [this](TObject*) { OpenKeyList(); };

    pnlReserve = new TPanel(this, this);
    pnlReserve->SetName(QStringLiteral("pnlReserve"));
    auto* frame = new TLabel(this, pnlReserve);
    frame->SetCaption(QStringLiteral("売上単価改定の予約"));
    frame->setFrameStyle(QFrame::Box);
    frame->SetBounds(4, 4, 170, 26);
    auto* l = new TLabel(this, pnlReserve);
    l->SetCaption(QStringLiteral("単価の改定日："));
    l->SetBounds(190, 6, 110, 24);
    lblRevisionYmd = new TLabel(this, pnlReserve);
    lblRevisionYmd->SetName(QStringLiteral("lblRevisionYmd"));
    lblRevisionYmd->SetBounds(300, 6, 260, 24);
    btnChangeRevisionYmd = new TssButton(this, pnlReserve);
    btnChangeRevisionYmd->SetName(QStringLiteral("btnChangeRevisionYmd"));
    btnChangeRevisionYmd->SetCaption(QStringLiteral("変更"));
    btnChangeRevisionYmd->SetBounds(570, 3, 70, 28);
    btnChangeRevisionYmd->setFocusPolicy(Qt::NoFocus);
    btnChangeRevisionYmd->OnClick = [this](TObject*) { ChangeRevisionYmd(); };
    pnlReserve->hide();

    sgrMain = new TssStringGrid(this, this);
    sgrMain->SetName(QStringLiteral("sgrMain"));
    sgrMain->SetFixedRows(1);
    sgrMain->SetFixedCols(0);
    sgrMain->setFocusPolicy(Qt::NoFocus);
    // Only the key and the two price columns take the cursor, the grid's
    // own cursor on a screen that only shows as well.
    sgrMain->OnSelectCell = [this](TObject*, int ACol, int, bool& CanSelect) {
        if (ACol != KeyCol && ACol != NukiCol && ACol != KomiCol)
            CanSelect = false;
    };
    sgrMain->OnClick = [this](TObject*) {
        if (FPlacing)
            return;
        const int r = sgrMain->Row() - 1;
        const int c = sgrMain->Col();
        // A click out of a changed key field checks the key first; the
        // rows clicked belonged to the key shown before.
        if (QApplication::focusWidget() == edtKey && !(FLoaded && KeyUnchanged())) {
            LeaveKey();
            return;
        }
        if (!FLoaded || r < 0 || r > List.size() - (HasNewRow() ? 0 : 1))
            return;
        if (c == NukiCol || c == KomiCol || c == KeyCol)
            MoveTo(r, c, false, false);
    };

    edtCode = new TssEdit(this, sgrMain);
    edtCode->SetName(QStringLiteral("edtCode"));
    edtNukiTanka = new TssEdit(this, sgrMain);
    edtNukiTanka->SetName(QStringLiteral("edtNukiTanka"));
    edtNukiTanka->SetHint(QStringLiteral("税抜き単価"));
    edtKomiTanka = new TssEdit(this, sgrMain);
    edtKomiTanka->SetName(QStringLiteral("edtKomiTanka"));
    edtKomiTanka->SetHint(QStringLiteral("税込み単価"));
    for (TssEdit* e : {edtNukiTanka, edtKomiTanka}) {
        e->SetInputMode(imDentaku);
        e->SetNumSpaceOK(true);
        e->SetAlignment(TAlignment::taRightJustify);
        e->hide();
    }
    edtCode->hide();

    btnF1->OnClick = [this](TObject*) { KeyF1(); };
    // A screen that only shows pages its grid as the grid itself does.
    btnF2->OnClick = [this](TObject*) {
        if (!Updatable()) {
            if (FCol >= 0)
                SendKey(sgrMain, VK_PRIOR, {});
            return;
        }
        if (FRow > 0)
            MoveTo(std::max(0, FRow - std::max(1, sgrMain->VisibleRowCount())), FCol < 0 ? KeyCol : FCol, false, false);
    };
    btnF3->OnClick = [this](TObject*) {
        if (!Updatable()) {
            if (FCol >= 0)
                SendKey(sgrMain, VK_NEXT, {});
            return;
        }
        const int last = List.size() - (HasNewRow() ? 0 : 1);
        if (FRow >= 0 && FRow < last)
            MoveTo(std::min(last, FRow + std::max(1, sgrMain->VisibleRowCount())), FCol < 0 ? KeyCol : FCol, false, false);
    };
    btnF4->OnClick = [this](TObject*) { KeyF4(); };
    btnF5->OnClick = [this](TObject*) {
        if (QApplication::focusWidget() == edtKey)
            OpenKeyList();
        else if (QApplication::focusWidget() == edtCode && OnNewRow())
            OpenRowKeyList();
    };
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        FInputMode = 0;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { BulkCalc(); };
    btnTb3->OnClick = [this](TObject*) { DeleteRow(); };
    btnTb4->OnClick = [this](TObject*) { EnterReserveMode(); };
    btnTb5->OnClick = [this](TObject*) { ExportReserve(); };
    btnTb7->OnClick = [this](TObject*) { PrintList(); };

    edtKey->OnEnter = [this](TObject*) {
        // The user came out of the grid (a click, Tab): its row is left as
        // by any move off it. A store that failed puts the cursor back.
        if (FCol >= 0 && !FHidingEditor && !LeaveGrid())
            return;
        OldValue = edtKey->Text();
        FKeyText = OldValue;
        DspInputGuideMessage(edtKey);
        SetKeyCaptions();
    };
    edtKey->OnExit = [this](TObject*) {
        // F4 and every other close leave the field without the check.
        if (!FKeyChecking && !FClosing)
            LeaveKey();
    };
}

bool TFMQBRCTokTanBase::KeyUnchanged() const
{
    return edtKey->Text() == FKeyText;
}

bool TFMQBRCTokTanBase::LeaveKey()
{
    if (FKeyChecking || (FLoaded && KeyUnchanged()))
        return true;
    FKeyChecking = true;
    // The key's remembered value, which a refusal puts back.
    OldValue = FKeyText;
    const bool ok = CheckKey(true);
    FKeyText = edtKey->Text();
    if (!ok) {
        edtKey->SetFocus();
        edtKey->selectAll();
    } else {
        // The rows loaded, the cursor goes to the last row as after Enter.
        const int last = List.size() - (HasNewRow() ? 0 : 1);
        if (last >= 0)
            EnterCell(last, KeyCol);
    }
    FKeyChecking = false;
    return ok;
}

TFMQBRCTokTanBase::~TFMQBRCTokTanBase() = default;

bool TFMQBRCTokTanBase::Updatable() const
{
    return FIsCanUpdate && TLK_EXEINFO.PcRole != 1;
}

Word TFMQBRCTokTanBase::Execute(bool LK_DispF10)
{
    FDspF10 = LK_DispF10;
    RetKey = 0;
    FInputMode = 0;
    FClosing = false;
    ShowModal();
    return RetKey;
}

void TFMQBRCTokTanBase::Layout()
{
    const int top = 90;
    lblKey->SetBounds(12, top + 4, 60, 24);
    edtKey->SetBounds(74, top, KeyCol == 0 && NukiCol == 4 ? 80 : 170, 28);
    pnlName->SetBounds(edtKey->x() + edtKey->width() + 4, top, 480, 28);
    btnIchiran->SetBounds(pnlName->x() + pnlName->width() + 4, top, 60, 28);
    int gridTop = top + 36;
    if (FInputMode == 1) {
        pnlReserve->SetBounds(12, gridTop, 700, 34);
        pnlReserve->show();
        gridTop += 38;
    } else {
        pnlReserve->hide();
    }
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 80;
    sgrMain->SetBounds(12, gridTop, width() - 24, std::max(100, bottom - gridTop - 6));
}

void TFMQBRCTokTanBase::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    FIsCanUpdate = CanUpdateMenu(FMenuString);
    SetupGrid();
    pnlName->SetCaption(QString());
    LeaveReserveMode();
}

void TFMQBRCTokTanBase::Activate()
{
    // Every return to the screen shows it again (prices changed elsewhere
    // meanwhile), but not the return from a box the screen showed itself.
    ResetActivationUnlessBackFromOwnBox();
    TFMWGPR_011::Activate();
}

void TFMQBRCTokTanBase::Deactivate()
{
    FMovesAtDeactivation = FCursorMoves;
    TFMWGPR_011::Deactivate();
}

bool TFMQBRCTokTanBase::InputTyped() const
{
    if (FCol < 0)
        return FLoaded && !KeyUnchanged();
    if (!Updatable())
        return false;
    if (OnNewRow() && (FNewKeyOk || !edtCode->Text().trimmed().isEmpty()))
        return true;
    return EditorOf(FCol)->Text() != OldValue ||
           (FRow >= 0 && FRow < List.size() &&
            (List.at(FRow).NUKITAN != CurrRec.NUKITAN || List.at(FRow).KOMITAN != CurrRec.KOMITAN));
}

void TFMQBRCTokTanBase::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The activation comes after the handler that opened the window closed
    // meanwhile (a list, a dialog) has run to its end: where that handler
    // put the cursor (a list's choice taken as with Enter) it stays.
    ShowAgain(FCursorMoves == FMovesAtDeactivation);
}

void TFMQBRCTokTanBase::ShowAgain(bool MoveCursor)
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    btnChangeRevisionYmd->SetEnabled(Updatable());
    // Input being typed (and the input of a store that failed) is never
    // thrown away: the cursor stays in it.
    if (!MoveCursor || InputTyped())
        return;
    if (ReadsRowsOnActivation() && FLoaded)
        ReloadKeepCursor(false);
    else
        FocusKey();
}

void TFMQBRCTokTanBase::HideEditor(TssEdit* E)
{
    const bool was = FHidingEditor;
    FHidingEditor = true;
    E->hide();
    FHidingEditor = was;
}

void TFMQBRCTokTanBase::HideEditors()
{
    for (TssEdit* e : {edtCode, edtNukiTanka, edtKomiTanka})
        HideEditor(e);
}

bool TFMQBRCTokTanBase::LeaveGrid()
{
    if (FCol < 0)
        return true;
    if (Updatable()) {
        // A refused value is already back in its editor; only Enter keeps
        // the cursor on it, so the row is left with the value at entry.
        LeaveCell(false);
        if (!LeaveRow(false, false)) {
            EnterCell(FRow, FCol);
            return false;
        }
    }
    HideEditors();
    FCol = -1;
    return true;
}

bool TFMQBRCTokTanBase::LeaveEditing(bool KeepNewRow)
{
    if (FCol < 0)
        return true;
    if (!LeaveCell(false))
        return false;
    if (!LeaveRow(KeepNewRow, false)) {
        // The row stays with its input; the cursor back on it.
        EnterCell(FRow, FCol < 0 ? NukiCol : FCol);
        return false;
    }
    return true;
}

void TFMQBRCTokTanBase::FocusKey()
{
    ++FCursorMoves;
    HideEditors();
    FCol = -1;
    edtKey->SetFocus();
    SetKeyCaptions();
}

void TFMQBRCTokTanBase::SetKeyCaptions()
{
    BeginFunctionButtonUpdate();
    auto fk = [this](int No, const QString& C) {
        if (TssButton* b = FunctionButton(No)) {
            b->SetCaption(C);
            b->SetEnabled(!C.isEmpty());
        }
    };
    auto tb = [this](int No, const QString& C) {
        if (TssButton* b = ControlButton(No)) {
            b->SetCaption(C);
            b->SetEnabled(!C.isEmpty());
        }
    };
    const bool upd = Updatable();
    const bool inGrid = FCol >= 0;
    // A grid that only shows has no field to go back to.
    fk(1, inGrid && upd ? QStringLiteral("前項目") : QString());
    fk(2, inGrid ? QStringLiteral("前頁") : QString());
    fk(3, inGrid ? QStringLiteral("次頁") : QString());
    QString f4;
    if (FInputMode == 1)
        f4 = upd ? QStringLiteral("予約終了") : QStringLiteral("確認終了");
    else if (!upd)
        f4 = QStringLiteral("確認終了");
    else
        f4 = inGrid && !OnNewRow() ? QStringLiteral("修正終了") : QStringLiteral("登録終了");
    fk(4, f4);
    const bool keyList = QApplication::focusWidget() == edtKey || (inGrid && FCol == KeyCol && OnNewRow());
    fk(5, keyList ? QStringLiteral("一覧") : QString());
    fk(10, FDspF10 && FInputMode == 0 ? QStringLiteral("ﾌﾙﾒﾆｭｰ") : QString());
    // The reservation mode is left by F4 alone: F10 is gone, not blank.
    btnF10->SetVisible(FInputMode == 0);
    EndFunctionButtonUpdate();
    // The two reservation buttons are drawn two points smaller than the
    // form's font ("売上単価予約" only on an updatable screen).
    for (TssButton* b : {btnTb1, btnTb4}) {
        TFont f = Font();
        if (b == btnTb1 || upd)
            f.SetSize(std::max(1, f.Size() - 2));
        b->SetFont(f);
    }
    tb(1, FInputMode == 1 && upd ? QStringLiteral("税込一括計算") : QString());
    // The reservation tools stand only in their mode.
    btnTb1->SetVisible(FInputMode == 1 && upd);
    tb(3, FInputMode == 0 && upd && FLoaded && inGrid && !OnNewRow() && FRow >= 0 ? QStringLiteral("削除") : QString());
    tb(4, FInputMode == 0 ? (upd ? QStringLiteral("売上単価予約") : QStringLiteral("予約確認")) : QString());
    btnTb4->SetVisible(FInputMode == 0);
    tb(5, FInputMode == 1 && CanOutputMenu(FMenuString) ? QStringLiteral("ﾌｧｲﾙ切出") : QString());
    btnTb5->SetVisible(FInputMode == 1);
    tb(7, FInputMode == 0 && CanOutputMenu(FMenuString) ? QStringLiteral("一覧表印刷") : QString());
}

QString TFMQBRCTokTanBase::Price(const TDisp_Rec& R, Currency V) const
{
    return DMQB_MASTER ? DMQB_MASTER->SyousuDisp(R.KETA, V.ToDouble()) : V.ToString();
}

void TFMQBRCTokTanBase::ShowPriceCells(int GridRow, const TDisp_Rec& R)
{
    const bool rsv = FInputMode == 1;
    const struct {
        int Col;
        Currency Shown, Now;
        int Keep;
    } cells[] = {{NukiCol, R.NUKITAN, R.NOW_NUKITAN, R.IS_KEEP_NUKI}, {KomiCol, R.KOMITAN, R.NOW_KOMITAN, R.IS_KEEP_KOMI}};
    for (const auto& c : cells) {
        const bool revised = rsv && c.Keep != 1;
        sgrMain->SetCells(c.Col, GridRow, Price(R, revised || !rsv ? c.Shown : c.Now));
        TFont f = sgrMain->Font();
        if (revised) {
            f.Color = kTtRed;
            f.Style << fsBold;
        }
        sgrMain->SetCellFont(c.Col, GridRow, f);
    }
}

void TFMQBRCTokTanBase::ShowRows()
{
    const int rows = List.size() + (HasNewRow() ? 1 : 0);
    sgrMain->SetRowCount(std::max(2, rows + 1));
    for (int c = 0; c < sgrMain->ColCount(); ++c)
        for (int r = 1; r < sgrMain->RowCount(); ++r)
            sgrMain->SetCells(c, r, QString());
    for (int i = 0; i < List.size(); ++i)
        RowCells(i + 1, List.at(i));
    if (OnNewRow())
        RowCells(List.size() + 1, CurrRec);
    // Header: white on navy in reservation mode, on dark green otherwise.
    sgrMain->SetFixedColor(FInputMode == 1 ? kTtNavy : kTtGreen);
    TFont hf = sgrMain->Font();
    hf.Color = clWhite;
    sgrMain->SetRowFont(0, hf);
}

void TFMQBRCTokTanBase::LoadRows()
{
    List = Load(FInputMode == 1);
    FRow = -1;
    ShowRows();
}

void TFMQBRCTokTanBase::ReloadKeepCursor(bool IntoGrid)
{
    if (!FLoaded)
        return;
    const bool wasNew = OnNewRow() || FRow < 0;
    const TDisp_Rec keep = FRow >= 0 && FRow < List.size() ? List.at(FRow) : TDisp_Rec();
    const int col = FCol == NukiCol || FCol == KomiCol ? FCol : KeyCol;
    const int top = sgrMain->TopRow();
    const int oldRow = FRow;
    HideEditors();
    FCol = -1;
    LoadRows();
    int row = -1;
    if (!wasNew)
        for (int i = 0; i < List.size(); ++i)
            if (SameRow(List.at(i), keep))
                row = i;
    const int last = List.size() - (HasNewRow() ? 0 : 1);
    if (last < 0) {
        FocusKey();
        return;
    }
    const int at = row < 0 ? std::clamp(oldRow < 0 ? last : oldRow, 0, last) : row;
    const int atCol = row < 0 ? KeyCol : col;
    if (row >= 0 && sgrMain->RowCount() - 1 > sgrMain->VisibleRowCount())
        sgrMain->SetTopRow(std::max(1, top + (row - oldRow)));
    if (IntoGrid) {
        EnterCell(at, atCol);
        return;
    }
    FPlacing = true;
    sgrMain->SetRow(at + 1);
    sgrMain->SetCol(atCol);
    FPlacing = false;
    FocusKey();
}

TssEdit* TFMQBRCTokTanBase::EditorOf(int Col) const
{
    if (Col == NukiCol)
        return edtNukiTanka;
    if (Col == KomiCol)
        return edtKomiTanka;
    return edtCode;
}

void TFMQBRCTokTanBase::PlaceEditor()
{
    if (FCol < 0)
        return;
    TssEdit* e = EditorOf(FCol);
    const TRect r = sgrMain->CellRect(FCol, FRow + 1);
    e->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void TFMQBRCTokTanBase::SetPriceLimits(const TDisp_Rec& R)
{
    for (TssEdit* e : {edtNukiTanka, edtKomiTanka}) {
        if (R.KETA > 0) {
            e->SetMaxLenSeisu(7);
            e->SetMaxLenSyosu(R.KETA);
            e->SetNumFormat(QStringLiteral("#,0.") + QString(R.KETA, QLatin1Char('0')));
        } else {
            e->SetMaxLenSeisu(9);
            e->SetMaxLenSyosu(0);
            e->SetNumFormat(QStringLiteral("#,0"));
        }
        SetEditTextWidth(e);
    }
}

void TFMQBRCTokTanBase::EnterCell(int Row, int Col)
{
    if (!FLoaded)
        return;
    ++FCursorMoves;
    const int last = List.size() - (HasNewRow() ? 0 : 1);
    if (last < 0)
        return;
    Row = std::clamp(Row, 0, last);
    if (Row != FRow) {
        FRow = Row;
        if (Row < List.size()) {
            CurrRec = List.at(Row);
        } else {
            CurrRec = TDisp_Rec();
            FNewKeyOk = false;
            edtCode->SetText(QString());
            if (sgrMain->RowCount() > Row + 1)
                for (int c = 0; c < sgrMain->ColCount(); ++c)
                    sgrMain->SetCells(c, Row + 1, QString());
        }
    }
    if (!Updatable()) {
        // Nothing to edit: the grid itself takes the focus with its cursor
        // on the row, and no cell editor is shown.
        FCol = Col == NukiCol || Col == KomiCol ? Col : KeyCol;
        HideEditors();
        FPlacing = true;
        sgrMain->SetRow(Row + 1);
        sgrMain->SetCol(FCol);
        FPlacing = false;
        sgrMain->SetFocus();
        DspGuideMessage(1045);
        SetKeyCaptions();
        return;
    }
    // On the new row nothing but the key until a key is accepted.
    if (OnNewRow() && !FNewKeyOk)
        Col = KeyCol;
    FCol = Col;
    HideEditors();
    // Moving the grid's cursor from here is no click of the user's.
    FPlacing = true;
    sgrMain->SetRow(Row + 1);
    sgrMain->SetCol(Col);
    FPlacing = false;
    TssEdit* e = EditorOf(Col);
    if (Col == KeyCol) {
        e->SetReadOnly(!OnNewRow());
        if (!OnNewRow())
            e->SetText(sgrMain->Cells(KeyCol, Row + 1).trimmed());
        else if (!FNewKeyOk)
            e->SetText(e->Text());
    } else {
        SetPriceLimits(CurrRec);
        e->SetReadOnly(false);
        e->SetAsCurrency(Col == NukiCol ? CurrRec.NUKITAN : CurrRec.KOMITAN);
        if (FInputMode == 1)
            DspGuideMessage(QStringLiteral("改定を予約した単価は赤色で表示されます。取り消す場合は、金額を空欄にしてください。"));
    }
    OldValue = e->Text();
    e->show();
    PlaceEditor();
    e->setFocus();
    e->selectAll();
    if (Col == KeyCol || FInputMode != 1)
        DspInputGuideMessage(e);
    SetKeyCaptions();
}

bool TFMQBRCTokTanBase::TakePrice(bool Nuki, bool ByF1)
{
    TssEdit* e = Nuki ? edtNukiTanka : edtKomiTanka;
    if (ByF1) {
        e->SetText(OldValue);
        return true;
    }
    const bool empty = e->Text().trimmed().isEmpty();
    Currency v = empty || !e->isGoodNumeric() ? Currency() : e->AsCurrency();
    if (FInputMode == 1 && empty)
        v = Nuki ? CurrRec.NOW_NUKITAN : CurrRec.NOW_KOMITAN;
    const qint64 bound = CurrRec.KETA > 0 ? 99999999999LL /* 9,999,999.9999 */ : 9999999990000LL /* 999,999,999 */;
    auto inside = [bound](Currency c) { return c.Raw() >= -bound && c.Raw() <= bound; };
    const int kazei = KazeiOf(CurrRec);
    const int rate = RateOf(CurrRec);
    bool whole = false;
    try {
        whole = TokuTan::WholeYenTax();
    } catch (...) {
    }
    Currency nuki = CurrRec.NUKITAN, komi = CurrRec.KOMITAN;
    if (Nuki) {
        // A tax-excluded price passed through unchanged keeps the
        // tax-included one beside it, in the reservation mode too: working
        // it out anew at the revision date's rate would reserve a price
        // nobody typed.
        if (!(v == CurrRec.NUKITAN && CurrRec.KOMITAN != Currency()))
            TokuTan::DeriveFromNuki(nuki, komi, v, kazei, rate, CurrRec.KETA, whole);
    } else {
        TokuTan::DeriveFromKomi(nuki, komi, v, kazei, rate, CurrRec.KETA, whole);
    }
    if (!inside(v) || !inside(nuki) || !inside(komi)) {
        e->SetText(OldValue);
        return false;
    }
    CurrRec.NUKITAN = nuki;
    CurrRec.KOMITAN = komi;
    if (FInputMode == 1) {
        CurrRec.IS_KEEP_NUKI = CurrRec.NUKITAN == CurrRec.NOW_NUKITAN ? 1 : 0;
        CurrRec.IS_KEEP_KOMI = CurrRec.KOMITAN == CurrRec.NOW_KOMITAN ? 1 : 0;
    }
    ShowPriceCells(FRow + 1, CurrRec);
    return true;
}

bool TFMQBRCTokTanBase::LeaveCell(bool ByF1)
{
    if (FCol < 0)
        return true;
    TssEdit* e = EditorOf(FCol);
    bool ok = true;
    if (FCol == KeyCol) {
        if (OnNewRow()) {
            if (ByF1) {
                e->SetText(OldValue);
            } else if (!e->Text().trimmed().isEmpty() || FNewKeyOk) {
                ok = CheckRowKey(true);
                if (!ok)
                    e->SetText(OldValue);
                FNewKeyOk = ok;
            }
        }
    } else if (Updatable()) {
        ok = TakePrice(FCol == NukiCol, ByF1);
    }
    if (ok)
        HideEditor(e);
    return ok;
}

bool TFMQBRCTokTanBase::LeaveRow(bool ByEnter, bool ByF1)
{
    if (FRow < 0 || !Updatable())
        return true;
    const bool isNew = FRow >= List.size();
    // A new row that is not kept has nothing in the list to show: it is
    // drawn empty, so no goods item or price typed on it looks stored.
    auto dropNewRow = [this] {
        CurrRec = TDisp_Rec();
        FNewKeyOk = false;
        edtCode->SetText(QString());
        RowCells(FRow + 1, CurrRec);
    };
    if (ByF1) {
        if (isNew) {
            dropNewRow();
        } else {
            CurrRec = List.at(FRow);
            RowCells(FRow + 1, CurrRec);
        }
        return true;
    }
    if (isNew) {
        // A new reservation is kept however its row is left; a new price
        // only when Enter leaves it.
        if (!FNewKeyOk || (!ByEnter && FInputMode != 1)) {
            dropNewRow();
            return true;
        }
        if (!CheckRowKey(false)) {
            CurrRec = TDisp_Rec();
            FNewKeyOk = false;
            RowCells(FRow + 1, CurrRec);
            return false;
        }
    } else {
        const TDisp_Rec& o = List.at(FRow);
        if (o.NUKITAN == CurrRec.NUKITAN && o.KOMITAN == CurrRec.KOMITAN && o.IS_KEEP_NUKI == CurrRec.IS_KEEP_NUKI &&
            o.IS_KEEP_KOMI == CurrRec.IS_KEEP_KOMI)
            return true;
    }
    bool ok;
    bool deleted = false;
    if (FInputMode == 1) {
        ok = TokuTan::StoreReserve(CstmOf(CurrRec), SeqOf(CurrRec), CurrRec, FMenuString, ErrNo(0), ErrNo(1), &deleted);
    } else {
        ok = TokuTan::StorePrice(CstmOf(CurrRec), SeqOf(CurrRec), CurrRec.NUKITAN, CurrRec.KOMITAN, isNew, FMenuString,
                                 ErrNo(0), ErrNo(1));
    }
    if (!ok)
        return false;
    // A new row left with both prices unrevised reserved nothing; with no
    // price of its own either, the grid has nothing to keep it for.
    const bool reservedNothing = FInputMode == 1 && CurrRec.IS_KEEP_NUKI == 1 && CurrRec.IS_KEEP_KOMI == 1;
    if (isNew && reservedNothing) {
        dropNewRow();
    } else if (isNew) {
        CurrRec.HasPrice = FInputMode == 0;
        List.append(CurrRec);
        FNewKeyOk = false;
        edtCode->SetText(QString());
        ShowRows();
    } else {
        List[FRow] = CurrRec;
    }
    if (deleted) {
        const int keepRow = FRow;
        FRow = -1;
        LoadRows();
        FRow = std::min(keepRow, int(List.size()));
        CurrRec = FRow < List.size() ? List.at(FRow) : TDisp_Rec();
    }
    return true;
}

void TFMQBRCTokTanBase::MoveTo(int Row, int Col, bool ByEnter, bool ByF1)
{
    const bool rowChange = Row != FRow;
    // A refused value is already back in its editor. Only Enter keeps the
    // cursor on it; an arrow, a page key or a click goes on with the value
    // the cell had on entry.
    if (!LeaveCell(ByF1 && !rowChange) && ByEnter)
        return;
    if (rowChange) {
        if (!LeaveRow(ByEnter, ByF1)) {
            // The row stays with its input; the cursor back on it.
            EnterCell(FRow, FCol < 0 ? NukiCol : FCol);
            return;
        }
        // A stored new row made a new empty row below it.
        if (ByEnter && Row > List.size())
            Row = List.size();
    }
    EnterCell(Row, Col);
}

void TFMQBRCTokTanBase::KeyEnter()
{
    QWidget* f = QApplication::focusWidget();
    if (f == edtKey) {
        FKeyChecking = true;
        const bool ok = CheckKey(true);
        FKeyText = edtKey->Text();
        if (!ok) {
            FKeyChecking = false;
            edtKey->SetFocus();
            edtKey->selectAll();
            return;
        }
        const int last = List.size() - (HasNewRow() ? 0 : 1);
        if (last >= 0)
            EnterCell(last, KeyCol);
        FKeyChecking = false;
        return;
    }
    if (FCol < 0)
        return;
    if (FCol == KeyCol) {
        if (OnNewRow()) {
            if (!LeaveCell(false) || !FNewKeyOk) {
                EnterCell(FRow, KeyCol);
                return;
            }
        }
        MoveTo(FRow, NukiCol, true, false);
    } else if (FCol == NukiCol) {
        MoveTo(FRow, KomiCol, true, false);
    } else {
        MoveTo(FRow + 1, KeyCol, true, false);
    }
}

void TFMQBRCTokTanBase::KeyF1()
{
    SetLastKey(VK_F1);
    if (FCol < 0 || !Updatable()) {
        SetLastKey(0);
        return;
    }
    if (FCol == KomiCol) {
        MoveTo(FRow, NukiCol, false, true);
    } else if (FCol == NukiCol) {
        MoveTo(FRow, KeyCol, false, true);
    } else if (FRow > 0) {
        LeaveCell(true);
        LeaveRow(false, true);
        EnterCell(FRow - 1, KeyCol);
    } else {
        // Nothing lies above the first row: the cursor stays in its code,
        // which takes back the value it had when the cell was entered.
        TssEdit* e = EditorOf(KeyCol);
        if (OnNewRow())
            e->SetText(OldValue);
        e->setFocus();
        e->selectAll();
    }
    SetLastKey(0);
}

void TFMQBRCTokTanBase::KeyF4()
{
    if (FInputMode == 1) {
        LeaveReserveMode();
        return;
    }
    // Leaving the screen stores the row being edited like any other move;
    // a refused value is back in its editor and does not hold the screen.
    if (FCol >= 0 && Updatable()) {
        LeaveCell(false);
        if (!LeaveRow(false, false)) {
            EnterCell(FRow, FCol < 0 ? NukiCol : FCol);
            return;
        }
    }
    RetKey = 115;
    Close();
}

void TFMQBRCTokTanBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    const bool inGrid = f == edtCode || f == edtNukiTanka || f == edtKomiTanka;
    if (Shift.Empty() && Key == VK_RETURN && (inGrid || f == edtKey)) {
        Key = 0;
        KeyEnter();
        return;
    }
    if (Shift.Empty() && Key == VK_F1 && inGrid) {
        Key = 0;
        KeyF1();
        return;
    }
    if (Shift.Empty() && Key == VK_F5) {
        Key = 0;
        btnF5->OnClick(btnF5);
        return;
    }
    if (f == edtKey && Key == VK_TAB && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        // The grid takes no focus of its own: Tab leaves the key field into
        // it, with the check of any other way out.
        Key = 0;
        if (LeaveKey() && FLoaded && QApplication::focusWidget() == edtKey) {
            const int last = List.size() - (HasNewRow() ? 0 : 1);
            if (last >= 0)
                EnterCell(last, KeyCol);
        }
        return;
    }
    if (Shift.Empty() && inGrid && (Key == VK_PRIOR || Key == VK_NEXT)) {
        // A page up or down, as F2 and F3.
        TssButton* b = Key == VK_PRIOR ? btnF2 : btnF3;
        Key = 0;
        b->OnClick(b);
        return;
    }
    if (Shift.Empty() && inGrid && (Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END)) {
        const int last = List.size() - (HasNewRow() ? 0 : 1);
        int row = FRow;
        if (Key == VK_UP)
            row = std::max(0, row - 1);
        else if (Key == VK_DOWN)
            row = std::min(last, row + 1);
        else if (Key == VK_HOME)
            row = 0;
        else
            row = last;
        Key = 0;
        if (row != FRow)
            MoveTo(row, FCol, false, false);
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCTokTanBase::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    // A close in reservation mode only leaves the mode (F10 excepted).
    if (FInputMode == 1 && RetKey != 121) {
        CanClose = false;
        LeaveReserveMode();
    }
    FClosing = CanClose;
}

void TFMQBRCTokTanBase::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    if (!Updatable())
        return;
    if (ReadsRowsOnActivation())
        ShowAgain(true);
    // The price being typed, and a row changed but not yet left, are taken
    // and stored before the rows are read again, a new row too: asking for
    // the latest rows is no move away from the row being typed. A refused
    // value or a store that failed keeps the cursor in its input and reads
    // nothing.
    else if (LeaveEditing(true))
        ReloadKeepCursor();
}

void TFMQBRCTokTanBase::DeleteRow()
{
    if (FInputMode != 0 || !Updatable() || FRow < 0 || FRow >= List.size())
        return;
    const TDisp_Rec r = List.at(FRow);
    if (ConfirmMessage(DeleteQuestion(r), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    if (!TokuTan::DeletePrice(CstmOf(r), SeqOf(r), FMenuString, ErrNo(2), ErrNo(3)))
        return;
    const int row = FRow;
    List.removeAt(row);
    FRow = -1;
    FCol = -1;
    ShowRows();
    EnterCell(std::min(row, int(List.size()) - (HasNewRow() ? 0 : 1)), KeyCol);
    bool reserved = false;
    try {
        reserved = TokuTan::HasReserve(CstmOf(r), SeqOf(r));
    } catch (...) {
    }
    if (reserved)
        InfoMessage(QStringLiteral("削除した得意先別商品単価について、単価の改定が予約されています。\n"
                                   "予約も取り消す場合は、画面上部の「売上単価予約」ボタンから予約\n"
                                   "した単価を空欄にしてください。"));
}

void TFMQBRCTokTanBase::EnterReserveMode()
{
    if (FInputMode == 1)
        return;
    if (QApplication::focusWidget() != edtKey && FCol >= 0) {
        if (!LeaveEditing(false))
            return;
    } else if (!KeyLetsModeSwitch()) {
        return;
    }
    // The screen takes the mode's look at once, before it asks for a date.
    FInputMode = 1;
    FRevisionYmd = 0;
    ShowModeLook();
    int ymd = 0;
    try {
        ymd = PriceRevision::RevisionYmd();
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
    }
    FRevisionYmd = ymd;
    ShowRevisionYmd();
    if (ymd == 0 && !Updatable()) {
        InfoMessage(QStringLiteral("予約された単価はありません。\n予約確認を終了します。"));
        FInputMode = 0;
        ShowModeLook();
        return;
    }
    if (ymd == 0) {
        // While the date window is up a copy of the heading row, already in
        // the mode's white on navy, lies over the grid.
        std::unique_ptr<TssStringGrid> head(new TssStringGrid(nullptr, sgrMain->parentWidget()));
        head->SetName(QStringLiteral("sgrHeadCopy"));
        head->setObjectName(QStringLiteral("sgrHeadCopy"));
        head->setFocusPolicy(Qt::NoFocus);
        head->SetColCount(sgrMain->ColCount());
        head->SetRowCount(1);
        head->SetFixedRows(0);
        head->SetFixedCols(0);
        head->SetDefaultRowHeight(sgrMain->RowHeights(0));
        TFont hf = sgrMain->Font();
        hf.Color = clWhite;
        for (int c = 0; c < sgrMain->ColCount(); ++c) {
            head->SetColWidths(c, sgrMain->ColWidths(c));
            head->SetCells(c, 0, sgrMain->Cells(c, 0));
            head->SetCellColor(c, 0, kTtNavy);
        }
        head->SetRowFont(0, hf);
        head->setGeometry(sgrMain->x(), sgrMain->y(), sgrMain->width(), sgrMain->RowHeights(0) + 4);
        head->show();
        head->raise();
        TFMQBWNPriceRevisionYMD dlg(this);
        const Word answer = dlg.Execute();
        head.reset();
        if (answer != 13) {
            InfoMessage(QStringLiteral("「単価の改定日」は必須です。\n予約を中止します。 "));
            FInputMode = 0;
            ShowModeLook();
            ReloadKeepCursor();
            return;
        }
        FRevisionYmd = PriceRevision::RevisionYmd();
        ShowRevisionYmd();
    }
    btnChangeRevisionYmd->SetEnabled(Updatable());
    if (FLoaded)
        ReloadKeepCursor();
    else
        FocusKey();
    SetKeyCaptions();
}

// The caption, the client area's colour, the reservation panel, the grid
// heading's colours and the keys of the mode FInputMode names.
void TFMQBRCTokTanBase::ShowModeLook()
{
    SetCaption(FInputMode == 1 ? QStringLiteral("得意先別商品単価改定の予約") : FNormalCaption);
    SetColor(FInputMode == 1 ? kTtBlue : kTtGrey);
    Layout();
    sgrMain->SetFixedColor(FInputMode == 1 ? kTtNavy : kTtGreen);
    SetKeyCaptions();
}

void TFMQBRCTokTanBase::ShowRevisionYmd()
{
    lblRevisionYmd->SetCaption(FRevisionYmd > 0
                                   ? FormatEraDateWithWeekday(TssDate::CreateFromSeirekiINT(FRevisionYmd).DateTime())
                                   : QString());
}

// A switch of mode, or the bulk calculation, from the key field checks its
// code as leaving the field would (loading it): only an empty field with
// nothing loaded goes on unchecked. A code typed but not yet checked would
// otherwise stand over the rows of the key loaded before.
bool TFMQBRCTokTanBase::KeyLetsModeSwitch()
{
    if (QApplication::focusWidget() != edtKey)
        return true;
    if (!FLoaded && edtKey->Text().trimmed().isEmpty())
        return true;
    return LeaveKey();
}

void TFMQBRCTokTanBase::LeaveReserveMode(bool IntoGrid)
{
    if (FInputMode == 1 && !KeyLetsModeSwitch())
        return;
    if (FInputMode == 1 && Updatable() && !LeaveEditing(false))
        return;
    FInputMode = 0;
    ShowModeLook();
    if (FLoaded)
        ReloadKeepCursor(IntoGrid);
    else
        ShowRows();
    SetKeyCaptions();
}

void TFMQBRCTokTanBase::ChangeRevisionYmd()
{
    const bool hadKey = QApplication::focusWidget() == edtKey;
    // A refused value is already back in its editor: the window opens all
    // the same, with no editor left standing under it.
    if (FCol >= 0 && !LeaveCell(false))
        HideEditor(EditorOf(FCol));
    TFMQBWNPriceRevisionYMD dlg(this);
    const Word r = dlg.Execute();
    if (r == 13) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        const int ymd = PriceRevision::RevisionYmd();
        if (ymd != FRevisionYmd) {
            FRevisionYmd = ymd;
            for (TDisp_Rec& row : List)
                row.RateH = TokuTan::RateOn(row.Tax, FRevisionYmd);
            CurrRec.RateH = TokuTan::RateOn(CurrRec.Tax, FRevisionYmd);
            RevisionYmdChanged();
        }
        ShowRevisionYmd();
    } else if (r == 12) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        FRevisionYmd = PriceRevision::RevisionYmd();
        FCol = -1;
        // Back in normal mode the cursor goes where it was: the key field
        // or the grid.
        LeaveReserveMode(!hadKey);
        if (!FLoaded)
            FocusKey();
        return;
    }
    if (hadKey || !FLoaded)
        FocusKey();
    else
        EnterCell(FRow, FCol < 0 ? KeyCol : FCol);
}

void TFMQBRCTokTanBase::BulkCalc()
{
    if (FInputMode != 1 || !Updatable())
        return;
    // The bar's buttons take no focus: a code typed into the key field is
    // checked (and its rows loaded) first, so the calculation runs for the
    // customer or goods item the field names, and a refused code stops it.
    if (!KeyLetsModeSwitch() || !FLoaded)
        return;
    if (FCol >= 0 && !LeaveCell(false))
        return;
    if (BulkCalcRun())
        ReloadKeepCursor();
    else if (FCol >= 0)
        EnterCell(FRow, FCol);
}

void TFMQBRCTokTanBase::ExportReserve()
{
    if (FInputMode != 1)
        return;
    TFMQBKRReservePrice k(this);
    k.MenuId = FMenuString;
    k.ExecuteForRCTOKUTAN(ExportByGoods());
}

void TFMQBRCTokTanBase::PrintList()
{
    if (FInputMode != 0 || !CanOutputMenu(FMenuString))
        return;
    if (PrintByCustomer() && !CanChangeFocus())
        return;
    TFMAPDaityoGodsPrc dlg(this);
    if (PrintByCustomer())
        dlg.LK_GROUP_BY = TFMAPDaityoGodsPrc::KND_GR_TOKU;
    dlg.Execute();
}
