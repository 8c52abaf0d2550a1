// The flows of the receipt and payment list screens: the first activation
// (account and partner lists), the own bank account, storing, row deletion
// and the tool buttons.
#include "slips/QBIPRCVBase.h"

#include "controls/ssEdit.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBSLKOZA.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBAPSLIPINFO2.h"
#include "slips/QBMsgAfterSlip.h"
#include "slips/QBMsgCheckSosai.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Rcv.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <memory>

namespace {

// The department switch of a menu id (input definition and the screens).
// The department switch of a screen: its way of settlement by its menu.
QString ClssSwitchOf(TSlip_Menu Menu, bool Bank, bool Receipt)
{
    // Bank is tested before the menu, so a bank screen gets kind 2 whatever its menu is, and a
    // menu that matches no branch keeps 4. For example SMenu_2111Pay without Bank gives 3.
    int kind = 4;
    if (Bank)
        kind = 2;
    else if (Menu == SMenu_1111Recv || Menu == SMenu_1111Pay)
        kind = 1;
    else if (Menu == SMenu_1121Recv || Menu == SMenu_2111Pay)
        kind = 3;
    else if (Menu == SMenu_1124Recv || Menu == SMenu_2144Pay)
        kind = 5;
    return TFMQBAPSLIPINFO2::KindSwitchColumn(Receipt, kind);
}

// Without the control module each switch reads as 0. The callers compare with 1, so a missing
// module means "switched off".
int Ctrl(const QString& Col)
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(Col) : 0;
}

} // namespace

// Moves the focus to the dummy panel so that the cell being edited is left, then looks at where
// the focus really is. False means it is still in the grid; the caller must stop, because the row
// on screen may not be taken over yet.
bool TFMQBIPRCVBase::LeaveGrid()
{
    if (!GridControl->IsInGrid(QApplication::focusWidget()))
        return true;
    DummyPanel()->setFocus();
    return !GridControl->IsInGrid(QApplication::focusWidget());
}

// Runs the start lists in a fixed order: own account (bank screens only), then partners, then the
// rows for the chosen partners. Answer 121 from either list ends the screen, and 13 takes the
// choice.
void TFMQBIPRCVBase::FirstActivation()
{
    // Refreshed before the switches are read, so that IsInpClssCD follows the current settings.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    if (DMQBPRMSLIP)
        DMQBPRMSLIP->CloseDataSets();
    // Both the general switch and the switch of this kind of screen must be 1. OpenInputDefinition
    // repeats this formula, so the two have to change together.
    IsInpClssCD = Ctrl(QStringLiteral("IS_USE_CLSS")) == 1 && Ctrl(ClssSwitchOf(wkSlipMenu, FBank, IsReceipt())) == 1;
    // Close is queued and not called directly, so the window closes only after this activation
    // handler has returned.
    auto closeNow = [this] {
        IsCloseDialog = false;
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
    };
    if (FBank) {
        int no = 0;
        const Word a = KozaList(true, no);
        // An answer other than 121 and 13 goes on without an account; StoreInput asks again while
        // wk_BankNo is 0.
        if (a == 121)
            return closeNow();
        if (a == 13)
            ChooseAccount(no);
    }
    TStringList codes;
    const Word a = PartnerListMulti(&codes);
    if (a == 121)
        return closeNow();
    if (!FBank && DMQBPRMSLIP) {
        // The selectable trade kinds of the side, in the combo box's order.
        TStringList names, nos;
        // Names and numbers are fetched for the same side (4 receipts, 8 payments) and must stay
        // parallel: the item at index i of the combo box belongs to TradeNoList[i].
        DMQBPRMSLIP->SetTradeList(IsReceipt() ? 4 : 8, &names);
        DMQBPRMSLIP->SetTradeInfoList(IsReceipt() ? 4 : 8, QStringLiteral("TRADE_NO"), &nos);
        QStringList items;
        for (int i = 0; i < names.Count(); ++i)
            items << names.Strings(i);
        cbxTrdNo->SetItems(items);
        TradeNoList.clear();
        for (int i = 0; i < nos.Count(); ++i)
            TradeNoList << nos.Strings(i).toInt();
    }
    QStringList list;
    // Only answer 13 hands the codes over. AddRowsFromCodes is still called with an empty list,
    // because it also sets the tax title and the partner hold.
    if (a == 13)
        for (int i = 0; i < codes.Count(); ++i)
            list << codes.Strings(i);
    AddRowsFromCodes(list);
    GridControl->SetEditMode(true);
    CalcTotal();
    // The cursor is placed once the activation has been delivered (the
    // window gives the focus back to its own control first).
    QMetaObject::invokeMethod(this, [this] { PlaceStartCursor(100); }, Qt::QueuedConnection);
}

// Tries again every 20 ms until the window is active. Starting from 100 tries that is about two
// seconds; after that the cell is entered in any case, so the retries cannot go on forever.
void TFMQBIPRCVBase::PlaceStartCursor(int Tries)
{
    // After the start lists the window may take a moment to be active
    // again; the cell is entered only in an active window.
    if (!isActiveWindow() && Tries > 0) {
        QTimer::singleShot(20, this, [this, Tries] { PlaceStartCursor(Tries - 1); });
        return;
    }
    sgrIpSlip->SetFocus();
    // An empty list starts at the partner code. With rows the partner is already known, so the
    // cursor goes to the kind, or to the amount where the kind cannot be chosen.
    if (List_Slip->Count() == 0) {
        GoCell(ColCode(), 0);
    } else {
        TSlipRcv_Rec r;
        List_Slip->ItemByIndex(0, r);
        GoCell(FBank || IsFixedKind(r) ? ColGak() : ColKind(), 0);
    }
}

// Turns partner codes into rows: defaults first, then the partner's data, then date, tax and
// offset partner, which build on what was set before them.
void TFMQBIPRCVBase::AddRowsFromCodes(const QStringList& Codes)
{
    if (!DMQBPRMSLIP)
        return;
    TDMQBPRMSLIP_Rcv rcv(DMQBPRMSLIP);
    for (const QString& c : Codes) {
        // toInt gives 0 for text that is no number, so blank, unreadable and negative codes are
        // all skipped here.
        const int code = c.trimmed().toInt();
        if (code <= 0)
            continue;
        TSlipRcv_Rec r;
        NewRowDefaults(r);
        if (IsReceipt())
            rcv.RCV_SetTokuInfo(code, r);
        else
            rcv.RCV_SetSiireInfo(code, r);
        // Set after the partner lookup, so the row carries the chosen code whatever the lookup
        // left in the field.
        r.CSTM_CD = code;
        r.TRD_YMD = DMQBPRMSLIP->Init_YMD;
        RedoTax(r);
        if (IsOffsetRow(r))
            SetDefaultAite(r);
        List_Slip->Add(r);
    }
    // Called after the loop, so that the hold covers the rows just added.
    HoldRowPartners();
    if (List_Slip->Count() > 0 && !IsOtherKind()) {
        // The tax title follows the last row added, taken as domestic.
        TSlipRcv_Rec last;
        // This is a copy that is never written back: forcing IS_JAPAN to 1 affects the title only,
        // not the stored row.
        List_Slip->ItemByIndex(List_Slip->Count() - 1, last);
        last.IS_JAPAN = 1;
        const QString w = TDMQBPRMSLIP_Rcv(DMQBPRMSLIP).RCV_GetWTax2(FSide, FBank, last).left(2);
        lblTitles[ColTax()]->setText(DMQBPRMSLIP->RCV_IsKazei(w) ? QStringLiteral("税率") : QString());
    } else if (FBank && List_Slip->Count() == 0) {
        lblTitles[ColTax()]->setText(IsReceipt() ? QStringLiteral("税率") : QString());
    }
}

// Keeps the account number for the whole list and fills the labels from it. StoreInput later
// stamps wk_BankNo on each row.
void TFMQBIPRCVBase::ChooseAccount(int BankSeq)
{
    wk_BankNo = BankSeq;
    TFDQuery* q = nullptr;
    if (!DMQBPRMSLIP || !DMQBPRMSLIP->GetQuery_Bank(BankSeq, q))
        return;
    lblIpKbn->setText(DMQB_MASTER ? DMQB_MASTER->KouzaName(SlipCol_Int(q, "KND_YOKIN")) : QString());
    lblItemCd->setText(QString::number(SlipCol_Int(q, "ITEM_CD")) + SlipCol_Str(q, "SITM_CD"));
    TFDQuery* item = nullptr;
    const int realCd = SlipCol_Int(q, "REAL_CD");
    lblItemNm->setText(DMQBPRMSLIP->GetQuery_ItemByRealCD(realCd, item) ? SlipCol_Str(item, "ITEM_NM") : QString());
    // The account is looked up once more after the item query, and bank name and account number
    // are read from this second result.
    if (DMQBPRMSLIP->GetQuery_Bank(BankSeq, q)) {
        if (lblBkNm)
            lblBkNm->setText(SlipCol_Str(q, "BANK_NAME"));
        if (lblKozaNo)
            lblKozaNo->setText(SlipCol_Str(q, "KOUZA_NO"));
    }
}

// Each step that fails returns with the cursor on the cell concerned. Rows are dropped and slips
// written only after the last question is answered with 13. FInStore bars a second entry while the
// slips are being made.
void TFMQBIPRCVBase::StoreInput()
{
    if (FInStore || !DMQBPRMSLIP)
        return;
    // 1. The cell and row being edited are taken over first.
    if (!LeaveGrid())
        return;
    IsEndOK = false;
    DMQBPRMSLIP->CloseDataSets();
    // Where the cursor goes when no particular cell is at fault: the kind column on the non-bank
    // screens of the other kind, otherwise the amount.
    const int amountCol = !FBank && IsOtherKind() ? ColKind() : ColGak();
    auto backTo = [this](int Col, int Row) {
        sgrIpSlip->SetFocus();
        GoCell(Col, Row);
    };
    // 2. Something to store.
    bool any = false;
    for (int i = 0; i < List_Slip->Count(); ++i) {
        TSlipRcv_Rec r;
        List_Slip->ItemByIndex(i, r);
        // A row counts as soon as its amount is not zero, so negative amounts count too. On bank
        // screens FuriGak alone is enough.
        any = any || r.GAK != Currency() || (FBank && r.FuriGak != Currency());
    }
    if (!any) {
        QString t = LoadStr(4476);
        if (t.isEmpty())
            t = QStringLiteral("有効な明細が入力されていません。");
        ErrorMessage(t, {dbkOk}, dbkOk, FBank ? (IsReceipt() ? 256 : 259) : (IsReceipt() ? 255 : 258));
        return backTo(amountCol, 0);
    }
    // The bank screens: one own account for the whole list.
    if (FBank && wk_BankNo == 0) {
        ErrorMessage(QStringLiteral("%1が選択されていません。").arg(QStringLiteral("自社銀行口座")), {dbkOk}, dbkOk,
                     IsReceipt() ? 257 : 260);
        // Choosing an account here does not go on storing. The cursor returns to the first row and
        // the user starts the store again.
        int no = 0;
        if (KozaList(false, no) == 13)
            ChooseAccount(no);
        return backTo(ColCode(), 0);
    }
    // 3. Every row through the model's checks.
    TDMQBPRMSLIP_Rcv rcv(DMQBPRMSLIP);
    for (int i = 0; i < List_Slip->Count(); ++i) {
        TSlipRcv_Rec r;
        List_Slip->ItemByIndex(i, r);
        // Only the copy gets the account, for the check below. The list itself is updated after
        // the last question.
        if (FBank)
            r.BANK_SEQ = wk_BankNo;
        int err = 0;
        if (!rcv.RCV_TotalCheck(FSide, r, err)) {
            // The amount is the fallback column. Codes 3, 7 and 8 are mapped only on the non-bank
            // screens and 5 only on the bank screens, so error 5 on a non-bank screen lands on the
            // amount.
            int col = ColGak();
            if (err == 1)
                col = ColCode();
            else if (err == 2)
                col = ColDate();
            else if (!FBank && err == 3)
                col = ColKind();
            else if (!FBank && err == 7)
                col = ColDrftYMD();
            else if (!FBank && err == 8)
                col = ColAite();
            else if (FBank && err == 5)
                col = ColFuri();
            return backTo(col, i);
        }
        if (!CheckX7X8(r, true))
            return backTo(ColGak(), i);
    }
    // 4. The offset counter slips are confirmed.
    if (!FBank) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        // The question comes only with the switch at 1 and at least one offset row. The search
        // stops at the first such row, which is also where the cursor goes on answer 3.
        if (Ctrl(QStringLiteral("IS_AUTO_SOSAI")) == 1) {
            int first = -1;
            for (int i = 0; i < List_Slip->Count() && first < 0; ++i) {
                TSlipRcv_Rec r;
                List_Slip->ItemByIndex(i, r);
                if (IsOffsetRow(r))
                    first = i;
            }
            if (first >= 0) {
                Word a = 0;
                // A hook, when set, answers in place of the dialog; AfterSlipAsk below works the
                // same way.
                if (SosaiAsk) {
                    a = SosaiAsk(FSide);
                } else {
                    std::unique_ptr<TFMQBMsgCheckSosai> d(new TFMQBMsgCheckSosai(this));
                    a = d->Execute(FSide);
                }
                if (a == 3)
                    return backTo(ColAite(), first);
            }
        }
    }
    // 5. Receipts dated inside invoices already issued.
    if ((IsReceipt() || !FBank) && !rcv.RCV_CheckBil(FSide, List_Slip))
        return backTo(amountCol, 0);
    // 6. The last question, then the slips.
    int pattern = 0;
    Word ans = 0;
    if (AfterSlipAsk) {
        ans = AfterSlipAsk(IsReceipt() ? 4 : 8, pattern);
    } else {
        std::unique_ptr<TFMQBMsgAfterSlip> d(new TFMQBMsgAfterSlip(this));
        ans = d->Execute(IsReceipt() ? 4 : 8, true, pattern);
    }
    // Answer 27 closes without storing, 13 stores, and anything else goes back to the list with
    // the rows unchanged.
    if (ans == 27) {
        IsCloseDialog = false;
        Close();
        return;
    }
    if (ans != 13)
        return backTo(amountCol, 0);
    FInStore = true;
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    EndFunctionButtonUpdate();
    // Runs from the end because a deletion moves up the rows behind it: deleting row 2 of four
    // leaves rows 0 and 1, still to be visited, at their places. Rows are empty by the same rule
    // as in step 2.
    for (int i = List_Slip->Count() - 1; i >= 0; --i) {
        TSlipRcv_Rec r;
        List_Slip->ItemByIndex(i, r);
        if (r.GAK == Currency() && (!FBank || r.FuriGak == Currency()))
            List_Slip->Delete(i);
        else if (FBank) {
            r.BANK_SEQ = wk_BankNo;
            List_Slip->Update(i, r);
        }
    }
    GridControl->RefreshAll();
    CalcTotal();
    const bool stored = rcv.RCV_MakeSlip(FSide, List_Slip);
    // Cleared before the result is looked at, so that after a failure the user can store again.
    FInStore = false;
    if (!stored) {
        // Nothing was written: the rows stay for another try.
        return backTo(amountCol, 0);
    }
    FStored = true;
    FPartnerHold.Release();
    // Printing follows the successful store, and only for receipts with a pattern above 0 chosen
    // in the last question.
    if (IsReceipt() && pattern > 0)
        DMQBPRMSLIP->Call_Print(pattern);
    IsCloseDialog = false;
    Close();
}

// Takes the row number first, leaves the grid, then asks. The row is marked only while the
// question is open.
void TFMQBIPRCVBase::DeleteCurrentRow()
{
    const int row = CurrentRow();
    if (row < 0 || row >= List_Slip->Count())
        return;
    if (!LeaveGrid())
        return;
    GridControl->SetInvert(row);
    // The number is padded to two places: row index 4 gives " 5行目".
    const QString no = QStringLiteral("%1").arg(row + 1, 2) + QStringLiteral("行目");
    QString q = LoadStr(1480);
    if (q.isEmpty())
        q = QStringLiteral("%1を削除しますか？");
    const bool yes = ConfirmMessage(QString(q).replace(QStringLiteral("%1"), no), {dbkYes, dbkNo}, dbkNo) == dmrYes;
    GridControl->ResetInvert();
    // The count is tested again because the list may have changed since the first test, while the
    // cell was left and the question stood open.
    if (yes && row < List_Slip->Count())
        GridControl->DeleteRow(row);
    GridControl->RefreshAll();
    CalcTotal();
    sgrIpSlip->SetFocus();
    // The same index now shows the row that moved up.
    GoCell(ColCode(), row);
    // The hold is set anew from the remaining rows, so the partner of a deleted row drops out
    // unless another row uses it.
    HoldRowPartners();
}

// Collects the partner codes of the stored rows and of the row being edited, whose partner may not
// be in the list yet. Codes are passed on unfiltered, duplicates and zero included.
void TFMQBIPRCVBase::HoldRowPartners()
{
    QList<int> codes;
    for (int i = 0; i < List_Slip->Count(); ++i) {
        TSlipRcv_Rec r;
        List_Slip->ItemByIndex(i, r);
        codes << r.CSTM_CD;
    }
    codes << CurrRec.CSTM_CD;
    // Never the store's own menu: the store frees the rows it took under it.
    const QString menu = !MenuString().isEmpty() ? MenuString()
                         : IsReceipt()           ? QStringLiteral("DENRCVMN")
                                                 : QStringLiteral("DENPAYMN");
    FPartnerHold.Hold(IsReceipt(), codes, menu);
}

void TFMQBIPRCVBase::OpenLedger()
{
    if (CurrRec.CSTM_CD <= 0)
        return;
    // The remembered kind of the slip ledger follows the installation.
    QString kind = ReadSystemIni(QStringLiteral("TFMQBCFMOTOSLIP"), QStringLiteral("Kind"));
    // Kinds 1 and 2 pair with 3 and 4. With PcRole 1 a remembered "2" becomes "4", in other roles
    // "4" becomes "2"; an empty value gives the first kind of its pair, and other values stay.
    if (TLK_EXEINFO.PcRole == 1) {
        if (kind.isEmpty() || kind == QLatin1String("1"))
            kind = QStringLiteral("3");
        else if (kind == QLatin1String("2"))
            kind = QStringLiteral("4");
    } else {
        if (kind.isEmpty() || kind == QLatin1String("3"))
            kind = QStringLiteral("1");
        else if (kind == QLatin1String("4"))
            kind = QStringLiteral("2");
    }
    WriteSystemIni(QStringLiteral("TFMQBCFMOTOSLIP"), QStringLiteral("Kind"), kind);
    // Cuts the day off a date written as yyyymmdd: 20240315 gives 202403. With the ledger hook
    // set, the month comes from the processing period of that date instead.
    int procYm = CurrRec.TRD_YMD / 100;
    if (DM_MOSINFO && QBMoneySlipHooks().Ledger)
        procYm = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(CurrRec.TRD_YMD), QStringLiteral("PROC_YM"));
    QBShowPartnerLedger(this, IsReceipt(), IsReceipt() ? QStringLiteral("NYUKIN") : QStringLiteral("SIHARAI"),
                        CurrRec.CSTM_CD, CurrRec.CSTM_CD, procYm,
                        TLK_EXEINFO.PcRole == 1 ? QStringLiteral("取引明細表") : QStringLiteral("元帳"));
}

void TFMQBIPRCVBase::OpenInputDefinition()
{
    if (DMQBPRMSLIP)
        DMQBPRMSLIP->CloseDataSets();
    const QString kbn = IsReceipt() ? QStringLiteral("T") : QStringLiteral("S");
    Word r = 0;
    if (InputDefAsk) {
        r = InputDefAsk(kbn);
    } else {
        std::unique_ptr<TFMQBAPSLIPINFO2> d(new TFMQBAPSLIPINFO2(this));
        r = d->Execute(kbn);
    }
    // Only answer 13 can have changed the definition, so only then are the settings read again and
    // IsInpClssCD worked out anew.
    if (r == 13) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        IsInpClssCD =
            Ctrl(QStringLiteral("IS_USE_CLSS")) == 1 && Ctrl(ClssSwitchOf(wkSlipMenu, FBank, IsReceipt())) == 1;
    }
}

void TFMQBIPRCVBase::OpenPartnerInfo()
{
    // Code 0 means the current row has no partner yet, so there is nothing to show.
    if (CurrRec.CSTM_CD == 0)
        return;
    QBShowPartnerInfo(this, IsReceipt(), CurrRec.CSTM_CD);
}
