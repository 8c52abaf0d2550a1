/*
 * Shows one partner's ledger for a chosen month or fiscal year, or the slips a condition search
 * finds. LK_APIPDT is the condition on screen and IN_APIPDT the one the next search starts from;
 * changing the period writes dates into the former alone. Showing the form builds the period list
 * and selects an item without reading data, and the activation that follows does the first load.
 * Period changes and searches alike end in LoadLedger, which hands the condition to DMQBSTMOTO and
 * fills the grid from it. stKind steers this: "1" is the ledger with balances, "3" a search result
 * without them.
 */
#include "inquiry/QBMBCFMOTOSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBLedgerInquiryHooks.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMCSLIPDISP.h"
#include "util/ssWareki.h"

namespace {

// A date that cannot be converted or formatted gives an empty text, so one bad day leaves a gap in
// a caption instead of breaking off the filling of the period list.
QString wareki(const QString& Pattern, int Ymd)
{
    try {
        return FormatWareki(Pattern, YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

// Looks at the first character alone: a field holding blanks counts as filled.
bool fixedEmpty(const char16_t* F)
{
    return F[0] == 0;
}

} // namespace

TFMQBMBCFMOTOSLIP::TFMQBMBCFMOTOSLIP(TComponent* AOwner) : TFMQBCFMOTOSLIP(AOwner)
{
    SetName(QStringLiteral("FMQBMBCFMOTOSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBMBCFMOTOSLIP"));
    SectionName = QStringLiteral("TFMQBMBCFMOTOSLIP");
    // Both buttons step without FromNext, so bNext stays as it is; only NextMonthKey asks for the
    // first row of the new period.
    btnF11->OnClick = [this](TObject*) { StepPeriod(-1); };
    btnF12->OnClick = [this](TObject*) { StepPeriod(1); };
    // The period list serves both kinds here: a search result has no date
    // inputs of its own.
    btnTb1->OnClick = [this](TObject*) { cmbDen->SetFocus(); };
    btnTb3->OnClick = nullptr;
    btnTb4->OnClick = nullptr;
}

TFMQBMBCFMOTOSLIP::~TFMQBMBCFMOTOSLIP() = default;

// Only takes over the inputs and shows the form; the caller fetches the outcome later through
// Return. DMQBSTMOTO is kept as a bare pointer and used at each load and print, so it must outlive
// the use of this form.
void TFMQBMBCFMOTOSLIP::Execute(const QString& pst_Menu, int piCstmCD, int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd,
                                const TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT,
                                TDMQBSTMOTO* LK_DMQBSTMOTO)
{
    stMenu = pst_Menu;
    iMin_Trd_Ymd = Lk_Min_Trd_Ymd;
    iMax_Trd_Ymd = Lk_Max_Trd_Ymd;
    LK_APIPDT = pLK_APIPDT;
    IN_APIPDT = pIN_APIPDT;
    DMQBSTMOTO = LK_DMQBSTMOTO;
    // The customer ledger runs per billing customer.
    if (IsCustomer()) {
        // Exactly one of the two codes carries the partner and the other is -1. LoadLedger copies
        // both into the condition for kind "1", so they have to be set before the first load.
        iCstmCD = -1;
        iSeikyuCD = piCstmCD;
    } else {
        iCstmCD = piCstmCD;
        iSeikyuCD = -1;
    }
    wKey = 0;
    bF1Flg = false;
    Show();
}

Word TFMQBMBCFMOTOSLIP::Return(int& piCstmCD, TLK_APIPDT& pLK_APIPDT)
{
    // The partner comes from the condition and not from the code given to Execute, because a
    // condition search may have moved to another partner.
    piCstmCD = IsCustomer() ? LK_APIPDT.Bil_Cstm_CD : LK_APIPDT.Cstm_CD;
    pLK_APIPDT = LK_APIPDT;
    return wKey;
}

// True when nothing but the partner and the dates narrows the slips: both slip kinds of the side
// are on with every trade kind (9999), and each other condition tested here is at its unset value.
// The dates are left out on purpose of the result: a search for 10 to 20 May with nothing else set
// still counts as plain and keeps its balances.
bool TFMQBMBCFMOTOSLIP::IsPlainLedger(const TLK_APIPDT& C)
{
    const bool customer = QString::fromUtf16(C.Menu, 2) == QLatin1String("UR");
    if (customer) {
        // On the sales side the ledger's partner is the billing customer, so a customer code or
        // name is an extra restriction. On the purchase side Cstm_CD is the partner itself and is
        // therefore not tested.
        if (!C.Is_Kakeuri || !C.Is_Nyukin || C.Kakeuri_Trade_Seq != 9999 || C.Nyukin_Trade_Seq != 9999 ||
            C.Cstm_CD != -1 || !fixedEmpty(C.Cstm_Nm))
            return false;
    } else if (!C.Is_Kakesi || !C.Is_Siharai || C.Kakesi_Trade_Seq != 9999 || C.Siharai_Trade_Seq != 9999) {
        return false;
    }
    for (const char16_t* f : {C.St_Slip_No, C.Ed_Slip_No, C.Otln, C.Sitm_CD, C.Bank_CO_NM, C.Bank_BO_NM, C.Kouza_NO,
                              C.Goods_CD, C.Goods_Nm, C.Goods_Type, C.Meisai_OTLN})
        if (!fixedEmpty(f))
            return false;
    // Amounts and the tax kind have unset values of their own, so they cannot join the loop below,
    // which compares with -1.
    if (C.St_Trd_Gak != kAPIPDT_NoAmount || C.Ed_Trd_Gak != kAPIPDT_NoAmount || C.QB_Wtax != 0)
        return false;
    for (int v : {C.Real_CD, C.Cmtx_Rit, C.Kind, C.St_Inp_YMD, C.Ed_Inp_YMD, C.St_R_SeqNo, C.Ed_R_SeqNo,
                  C.St_Jido_Siwake_No, C.Ed_Jido_Siwake_No})
        if (v != -1)
            return false;
    return true;
}

// Lists the months from the one holding iMin_Trd_Ymd to the one holding iMax_Trd_Ymd, oldest
// first, with a fiscal year item ahead of each first month. If the range begins in the third month
// of a year, that year gets no item of its own and the first one appears with the next year.
void TFMQBMBCFMOTOSLIP::BuildPeriods()
{
    FPeriods.clear();
    if (!DM_MOSINFO)
        return;
    const int first = DM_MOSINFO->DateToProcIdx(iMin_Trd_Ymd);
    const int last = DM_MOSINFO->DateToProcIdx(iMax_Trd_Ymd);
    for (int i = first; i <= last; ++i) {
        const int ym = DM_MOSINFO->AsInteger(i, QStringLiteral("PROC_YM"));
        const int st = DM_MOSINFO->AsInteger(i, QStringLiteral("ST_YMD"));
        const int ed = DM_MOSINFO->AsInteger(i, QStringLiteral("ED_YMD"));
        // MOS_CNT 1 is the year's first month, the one place where its year item is added. The
        // year runs from GetKisyuYMD to GetKessanYMD, so its end can lie after iMax_Trd_Ymd.
        if (DM_MOSINFO->AsInteger(i, QStringLiteral("MOS_CNT")) == 1) {
            TPROCYM_Rec y;
            y.ProcYM = -1;
            y.StartYMD = DM_MOSINFO->GetKisyuYMD(i);
            y.EndYMD = DM_MOSINFO->GetKessanYMD(i);
            // Months are named after their last day, here and below: a month from 21 March to 20
            // April reads as April. Using the start day would name it March.
            y.Text = wareki(QStringLiteral("ze\".\"zm"), ed) + QStringLiteral("～") +
                     wareki(QStringLiteral("ze\".\"zm"), y.EndYMD);
            FPeriods << y;
        }
        TPROCYM_Rec m;
        m.ProcYM = ym;
        m.StartYMD = st;
        m.EndYMD = ed;
        m.Text = QStringLiteral("  ") + wareki(QStringLiteral("ze\"年\"zm\"月\""), ed);
        FPeriods << m;
    }
}

// Sets up the grid for the opening. The default widths go in before LoadGridLayout so that a
// stored layout can replace them, and FLayoutKind remembers the key for FormClose, since stKind
// may change with a later search.
void TFMQBMBCFMOTOSLIP::ApplyEBookKind(const QString& Kind)
{
    stKind = Kind;
    FLayoutKind = Kind;
    const int n = Kind == QLatin1String("1") ? 9 : 8;
    grdMoto->SetColCount(n);
    static const int w[9] = {53, 62, 73, 290, 108, 105, 102, 102, 73};
    // With eight columns the balance is missing and the last column moves up to index 7, so it
    // takes width 73 instead of the balance's 102.
    for (int c = 0; c < n; ++c)
        grdMoto->SetColWidths(c, n == 8 && c == 7 ? w[2] : w[c]);
    LoadGridLayout(SectionName + QStringLiteral("/grdMoto") + stKind, grdMoto, Cols9, 9);
    FTitles = (n == 9 ? QStringLiteral("月日,伝番,相手科目,商品名　規格／摘要,借方,貸方,伝票合計,残高,ＫＷ仕訳")
                      : QStringLiteral("月日,伝番,相手科目,商品名　規格／摘要,借方,貸方,伝票合計,ＫＷ仕訳"))
                  .split(QLatin1Char(','));
    for (int c = 0; c < n; ++c)
        grdMoto->SetFixedColAlignment(c, TAlignment::taCenter);
    SetFunctionButton(1, 0);
    SetFunctionButton(5, 5401);
    SetFunctionButton(6, 5504);
    SetFunctionButton(7, 5604);
    SetFunctionButton(8, 0);
    SetControlButton(3, 0);
    SetControlButton(4, 0);
    btnTb2->SetEnabled(true);
}

void TFMQBMBCFMOTOSLIP::ApplySearchKind(const QString& Kind)
{
    // Only the columns the kind changes: the user's views, their captions
    // and the widths of the other columns stay as they are.
    stKind = Kind;
    const bool ledger = Kind == QLatin1String("1");
    const int n = ledger ? 9 : 8;
    grdMoto->SetColCount(n);
    static const int w[9] = {53, 62, 73, 290, 108, 105, 102, 102, 73};
    if (ledger) {
        grdMoto->SetColWidths(7, w[7]);
        grdMoto->SetColWidths(8, w[8]);
    } else {
        grdMoto->SetColWidths(7, w[2]);
    }
    // Pads the titles to six and cuts them there, so the first six captions survive and the tail
    // is built anew: three more make 9 for the ledger, two make 8 for a search result. Without the
    // cut, repeated searches would keep adding titles.
    while (FTitles.size() < 6)
        FTitles << QString();
    FTitles = FTitles.mid(0, 6);
    FTitles << QStringLiteral("伝票合計");
    if (ledger)
        FTitles << QStringLiteral("残高");
    FTitles << QStringLiteral("ＫＷ仕訳");
    for (int c = 6; c < n; ++c)
        grdMoto->SetFixedColAlignment(c, TAlignment::taCenter);
}

// The change handler is taken off while the index is set, so that moving the list from code cannot
// act as a choice by the user. Callers do their own loading where one is needed.
void TFMQBMBCFMOTOSLIP::SelectPeriodQuietly(int Index)
{
    const auto keep = cmbDen->OnChange;
    cmbDen->OnChange = nullptr;
    cmbDen->SetItemIndex(Index);
    cmbDen->OnChange = keep;
}

// Calls the TFMWGPR_011 handler directly, as FormActivate and FormClose do, so the handlers of
// TFMQBCFMOTOSLIP in between are passed over; a change made there has no effect here.
void TFMQBMBCFMOTOSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    pnlPrint->SetColor(GetInputPanelColor());
    const QString side = IsCustomer() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    SetCaption(side + QStringLiteral("元帳"));
    pnlPrint->SetCaption(QStringLiteral(" ") + side + QStringLiteral("元帳"));
    sbtnInfo->hide();
    SetDrillPanelVisible(true);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    SetControlButton(1, 772);
    SetControlButton(2, 778);
    if (CanOutputMenu(MenuString())) {
        SetControlButton(5, 912);
        SetControlButton(6, 872);
        SetControlButton(7, 896);
    }
    DspGuideMessage(1053);
    ApplyEBookKind(QStringLiteral("1"));
    cmbDen->show();
    btnF11->show();
    btnF12->show();
    pnlDenYMD->show();
    ipdStDen->hide();
    ipdEdDen->hide();
    lblKara->hide();
    BuildPeriods();
    QStringList items;
    for (const TPROCYM_Rec& p : FPeriods)
        items << p.Text;
    cmbDen->SetItems(items);
    // The last period is the default, and -1 when the list is empty. The loop does not stop at a
    // hit, so a Proc_YM of -1, which fits every fiscal year item, selects the latest year.
    int at = int(FPeriods.size()) - 1;
    for (int i = 0; i < FPeriods.size(); ++i)
        if (FPeriods[i].ProcYM == LK_APIPDT.Proc_YM)
            at = i;
    SelectPeriodQuietly(at);
}

void TFMQBMBCFMOTOSLIP::FormActivate(TObject* Sender)
{
    // The base runs this once per showing: the selected period is read as
    // if it had been chosen, its dates and text shown.
    TFMWGPR_011::FormActivate(Sender);
    const int at = cmbDen->ItemIndex();
    if (at >= 0 && at < FPeriods.size()) {
        ChangeMonth(at, false);
        return;
    }
    // Reached when no period is selected, as with an empty list: the condition is then read with
    // the dates it came with.
    LoadLedger();
    grdMoto->SetFocus();
}

// Puts the period's dates into the condition on screen and reloads in the present kind, so after a
// search its other conditions stay in force. IN_APIPDT is not touched: the next condition search
// starts from the last confirmed dates.
void TFMQBMBCFMOTOSLIP::ChangeMonth(int Index, bool Next)
{
    if (Index < 0 || Index >= FPeriods.size())
        return;
    if (cmbDen->ItemIndex() != Index)
        SelectPeriodQuietly(Index);
    const TPROCYM_Rec& p = FPeriods[Index];
    LK_APIPDT.Proc_YM = p.ProcYM;
    LK_APIPDT.St_Trd_YMD = p.StartYMD;
    LK_APIPDT.Ed_Trd_YMD = p.EndYMD;
    pnlDenYMD->SetCaption(QStringLiteral(" ") + wareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), p.StartYMD) +
                          QStringLiteral("～") + wareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), p.EndYMD));
    if (Next)
        bNext = true;
    LoadLedger();
    grdMoto->SetFocus();
}

// Skips items of the other type. From March at index 12, with a year item at 13 and April at 14,
// Dir 1 opens 14. At either end of the list nothing happens.
void TFMQBMBCFMOTOSLIP::StepPeriod(int Dir, bool FromNext)
{
    const int cur = cmbDen->ItemIndex();
    if (cur < 0 || cur >= FPeriods.size())
        return;
    const bool year = FPeriods[cur].ProcYM == -1;
    for (int i = cur + Dir; i >= 0 && i < FPeriods.size(); i += Dir)
        if ((FPeriods[i].ProcYM == -1) == year) {
            ChangeMonth(i, FromNext);
            return;
        }
}

// Only the ledger turns to another period at its edge; in a search result the key just pages
// through the grid.
void TFMQBMBCFMOTOSLIP::PrevMonthKey()
{
    if (stKind == QLatin1String("1") && CurrentRow() <= 1) {
        StepPeriod(-1);
        return;
    }
    SendKey(grdMoto, VK_PRIOR, {});
}

void TFMQBMBCFMOTOSLIP::NextMonthKey()
{
    if (stKind == QLatin1String("1") && CurrentRow() >= RowCount()) {
        StepPeriod(1, true);
        return;
    }
    SendKey(grdMoto, VK_NEXT, {});
}

// Completes the condition first and hands DMQBSTMOTO its copy afterwards, so a change to LK_APIPDT
// after that assignment would not reach the list. Kind "1" forces the partner codes kept by the
// form, while kind "3" uses those of the condition.
void TFMQBMBCFMOTOSLIP::LoadLedger()
{
    bData = true;
    DspGuideMessage(1053);
    const bool ledger = stKind == QLatin1String("1");
    if (ledger) {
        LK_APIPDT.Cstm_CD = iCstmCD;
        LK_APIPDT.Bil_Cstm_CD = iSeikyuCD;
        // Dates take precedence over the month. As ChangeMonth fills both, its Proc_YM ends up as
        // -1 here and the period is read by its dates.
        if (LK_APIPDT.St_Trd_YMD != -1 || LK_APIPDT.Ed_Trd_YMD != -1)
            LK_APIPDT.Proc_YM = -1;
    } else {
        LK_APIPDT.Proc_YM = -1;
    }
    Rec_MTRireki = TMTRIREKI();
    if (DMQBSTMOTO) {
        DMQBSTMOTO->ST_TRD_YMD = LK_APIPDT.St_Trd_YMD;
        DMQBSTMOTO->ED_TRD_YMD = LK_APIPDT.Ed_Trd_YMD;
        DMQBSTMOTO->KND_CHOHYO = ledger ? 1 : 3;
        DMQBSTMOTO->ORDER = QStringLiteral("CSTM_CD");
        DMQBSTMOTO->IS_TOKUISAKI = IsCustomer() ? 1 : 0;
        DMQBSTMOTO->LK_APIPDT = LK_APIPDT;
        Rec_MTRireki.IS_TOKUISAKI = IsCustomer() ? 1 : 0;
        Rec_MTRireki.CSTM_CD = IsCustomer() ? iSeikyuCD : iCstmCD;
        DMQBSTMOTO->MakeListFromGamen(Rec_MTRireki);
    }
    int st = LK_APIPDT.St_Trd_YMD, ed = LK_APIPDT.Ed_Trd_YMD;
    // Still a month only in kind "1" with neither date given; its first and last day then come
    // from the month table.
    if (LK_APIPDT.Proc_YM != -1 && DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(LK_APIPDT.Proc_YM);
        st = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        ed = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    FillFromBuilder(ledger, st, ed);
}

void TFMQBMBCFMOTOSLIP::ConditionSearch()
{
    // The dialog edits the search condition of the ledger, the opening one
    // at first; clearing its conditions brings back the one on screen. The
    // edited record becomes the condition on screen and the one the next
    // search starts from.
    TLK_APIPDT work = IN_APIPDT;
    TLK_APIPDT shown = LK_APIPDT;
    const Word r = QBLedgerEBookSlipCondition(this, iMin_Trd_Ymd, iMax_Trd_Ymd, work, shown);
    if (r == 13) {
        IN_APIPDT = work;
        LK_APIPDT = work;
        // Must happen before LoadLedger, which for kind "1" writes these codes back into the
        // condition and would otherwise restore the former partner.
        iCstmCD = LK_APIPDT.Cstm_CD;
        iSeikyuCD = LK_APIPDT.Bil_Cstm_CD;
        ApplySearchKind(IsPlainLedger(LK_APIPDT) ? QStringLiteral("1") : QStringLiteral("3"));
        LoadLedger();
        // Finds the list item that suits the search: first one with exactly its dates, then the
        // latest month holding its end date, else the last item. For 15 May to 10 June with
        // calendar months, June is selected. The selection is quiet because the slips are already
        // loaded with the search's own dates.
        int at = -1;
        for (int i = 0; i < FPeriods.size() && at < 0; ++i)
            if (FPeriods[i].StartYMD == LK_APIPDT.St_Trd_YMD && FPeriods[i].EndYMD == LK_APIPDT.Ed_Trd_YMD)
                at = i;
        for (int i = FPeriods.size() - 1; i >= 0 && at < 0; --i)
            if (FPeriods[i].ProcYM != -1 && FPeriods[i].StartYMD <= LK_APIPDT.Ed_Trd_YMD &&
                LK_APIPDT.Ed_Trd_YMD <= FPeriods[i].EndYMD)
                at = i;
        if (at < 0)
            at = int(FPeriods.size()) - 1;
        SelectPeriodQuietly(at);
    }
    grdMoto->SetFocus();
}

// A row without a slip opens nothing. The display gets PrevSlip and NextSlip to walk through the
// ledger's slips, and the callbacks hold this form, which must exist as long as they can be
// called. The result of Return is not used, so closing the slip does not reload the ledger.
void TFMQBMBCFMOTOSLIP::OpenSlip()
{
    QString id;
    int kind = 0;
    if (!SlipOfRow(CurrentRow(), id, kind))
        return;
    FSlipDisp->Execute(
        id, kind, 1, 2, [this](QString& I, int& K, bool& E) { PrevSlip(I, K, E); },
        [this](QString& I, int& K, bool& E) { NextSlip(I, K, E); }, [this](TObject*) {
            bool stored = false;
            FSlipDisp->Return(stored);
        });
}

// Tests the same output permission that decides in FormShow about the output buttons, so a call by
// another way is refused too.
void TFMQBMBCFMOTOSLIP::PrintLedger(bool Preview)
{
    if (!DMQBSTMOTO || !CanOutputMenu(MenuString()))
        return;
    PrintLedgerWith(IsCustomer() ? QStringLiteral("MotoDenTokuisaki") : QStringLiteral("MotoDenShiiresaki"), Preview);
}

void TFMQBMBCFMOTOSLIP::mnuitmRefreshClick(TObject* /*Sender*/)
{
    // No reload: the keys and the guide line of the grid come back.
    cmbDen->SetFocus();
    // The focus has to leave the grid and return, since focusing a control that already has it
    // raises no enter event.
    grdMoto->SetFocus();
}

void TFMQBMBCFMOTOSLIP::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_011::FormClose(Sender, Action);
    // Stored where the opening read it, whatever kind the screen ended in.
    SaveGridLayout(SectionName + QStringLiteral("/grdMoto") + FLayoutKind, grdMoto, Cols9);
}
