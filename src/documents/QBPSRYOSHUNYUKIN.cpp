/*
 * Edits the print conditions of receipts for either receipt slips or cash sales, chosen by the
 * menu word given to Execute. The module DM holds the conditions: the first FormActivate after
 * Execute copies them into the controls, and StoreConditions checks the controls and writes them
 * back before RunPrint starts the output. Between the two, the chosen customer codes live in
 * FCodes and not in a control, so the handlers that change the customer option must keep the list
 * in step. SetRangeEnabled empties and locks the range part whenever "everything unprinted" is in
 * force.
 */
#include "documents/QBPSRYOSHUNYUKIN.h"

#include "controls/ssControlMaker.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBDLGPRINT.h"
#include "documents/QBSLRYOSHUSTYLE2.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <memory>

using namespace QBPSDoc;

TFMQBPSRYOSHUNYUKIN::TFMQBPSRYOSHUNYUKIN(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSRYOSHUNYUKIN"));
    SetCaption(QStringLiteral("領収書の印刷"));
    SetClientSize(640, 470);
    const TssControlMaker make{this, 34};
    gbxTrade = new QGroupBox(QStringLiteral("印刷する取引"), this);
    gbxTrade->setGeometry(12, 10, 616, 62);
    // This box serves both menus: cash among receipt slips, or cash sales under "GENURI".
    // FormActivate changes its caption and StoreConditions decides which flag it sets.
    ckxGenkin = make.check(gbxTrade, "ckxGenkin", QStringLiteral("現金"), 14, 26, 110);
    ckxYokin = make.check(gbxTrade, "ckxYokin", QStringLiteral("預金"), 130, 26, 100);
    ckxDrft = make.check(gbxTrade, "ckxDrft", QStringLiteral("手形"), 236, 26, 100);
    ckxDensai = make.check(gbxTrade, "ckxDensai", QStringLiteral("電債"), 342, 26, 100);
    ckxElse = make.check(gbxTrade, "ckxElse", QStringLiteral("その他"), 448, 26, 100);

    gbxRange = new QGroupBox(QStringLiteral("印刷する得意先・入金日の範囲"), this);
    gbxRange->setGeometry(12, 80, 400, 290);
    rabMiinsatu = make.radio(gbxRange, "rabMiinsatu", QStringLiteral("未印刷分をすべて印刷"), 14, 26, 300);
    rabRange = make.radio(gbxRange, "rabRange", QStringLiteral("範囲を指定して印刷"), 14, 56, 300);
    // The customer and date groups and ckxBoth are all children of this panel, so enabling or
    // disabling the panel alone switches them together.
    pnlRange = new TPanel(this, gbxRange);
    pnlRange->SetName(QStringLiteral("pnlRange"));
    pnlRange->setGeometry(30, 86, 360, 196);
    ckxBoth = make.check(pnlRange, "ckxBoth", QStringLiteral("一度印刷した領収書も印刷する"), 6, 4, 320);
    auto* gCstm = new QGroupBox(QStringLiteral("得意先"), pnlRange);
    gCstm->setGeometry(6, 34, 348, 60);
    rabAllCstm = make.radio(gCstm, "rabAllCstm", QStringLiteral("すべて"), 10, 24, 90);
    rabListCstm = make.radio(gCstm, "rabListCstm", QStringLiteral("一覧より選択"), 104, 24, 140);
    btnList = make.button(gCstm, "btnList", LoadStr(923), 250, 20, 88);
    gbxDate = new QGroupBox(QStringLiteral("入金日"), pnlRange);
    gbxDate->setGeometry(6, 100, 348, 90);
    ipdSymd = MakeDate(this, gbxDate, QStringLiteral("ipdSymd"), 10, 22);
    auto* tilde = new TLabel(this, gbxDate);
    tilde->SetCaption(QStringLiteral("～"));
    tilde->setGeometry(214, 22, 24, 28);
    ipdEymd = MakeDate(this, gbxDate, QStringLiteral("ipdEymd"), 10, 56);
    Order = MakeOrderGroup(this, this, 428, 80);
    btnStyle = make.button(this, "btnStyle", LoadStr(971), 12, 420, 110);
    btnPrint = make.button(this, "btnPrint", LoadStr(984), 286, 420, 110);
    btnPrev = make.button(this, "btnPrev", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 402, 420, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 518, 420, 110);

    // Only a switch between the two options starts the range afresh: what
    // was chosen and typed stays through a click on the option in force.
    rabMiinsatu->OnChosen(this, [this] { SetRangeEnabled(false); });
    // Choosing the range starts with all customers and no reprints. The module's dates are used
    // only as a pair: with a start of 20240401 and an end of 0, both fields get the work date
    // instead.
    rabRange->OnChosen(this, [this] {
        SetRangeEnabled(true);
        rabAllCstm->SetChecked(true);
        FCodes.clear();
        ckxBoth->setChecked(false);
        const bool both = DM && DM->ST_TRD_YMD > 0 && DM->ED_TRD_YMD > 0;
        ShowDate(ipdSymd, both ? DM->ST_TRD_YMD : TLK_EXEINFO.WorkYmd);
        ShowDate(ipdEymd, both ? DM->ED_TRD_YMD : TLK_EXEINFO.WorkYmd);
    });
    // Qt emits clicked for a user's click but not for a state set by code. With toggled instead,
    // restoring the stored choice in FormActivate could open the customer list or wipe FCodes. A
    // click on the option already chosen also opens the list again.
    QObject::connect(rabAllCstm, &QRadioButton::clicked, this, [this] { FCodes.clear(); });
    QObject::connect(rabListCstm, &QRadioButton::clicked, this, [this] { OpenList(); });
    btnList->OnClick = [this](TObject*) { OpenList(); };
    btnPrint->OnClick = [this](TObject*) { RunPrint(QStringLiteral("P")); };
    btnPrev->OnClick = [this](TObject*) { RunPrint(QStringLiteral("V")); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    btnStyle->OnClick = [this](TObject*) {
        // The dialog is deleted when the handler ends, although this form is its owner; otherwise
        // one would pile up for every click until the form goes.
        std::unique_ptr<TFMQBSLRYOSHUSTYLE2> f(new TFMQBSLRYOSHUSTYLE2(this));
        f->Execute();
    };
    // One FOldDate serves both fields, since only one has the focus at a time and entering it
    // overwrites the value.
    for (TaaInputDate* d : {ipdSymd, ipdEymd}) {
        d->OnEnter = [this, d](TObject*) { FOldDate = DateOf(d); };
        d->OnExit = [this, d](TObject*) { DateExit(d); };
    }
    // Each call places its second control right after its first, so the chain has to be built from
    // front to back. A new control must be linked in at its place here.
    setTabOrder(ckxGenkin, ckxYokin);
    setTabOrder(ckxYokin, ckxDrft);
    setTabOrder(ckxDrft, ckxDensai);
    setTabOrder(ckxDensai, ckxElse);
    setTabOrder(ckxElse, rabMiinsatu);
    setTabOrder(rabMiinsatu, rabRange);
    setTabOrder(rabRange, ckxBoth);
    setTabOrder(ckxBoth, rabAllCstm);
    setTabOrder(rabAllCstm, rabListCstm);
    setTabOrder(rabListCstm, btnList);
    setTabOrder(btnList, ipdSymd);
    setTabOrder(ipdSymd, ipdEymd);
    setTabOrder(ipdEymd, Order.rabCode);
    setTabOrder(Order.rabCode, Order.rabHead);
    setTabOrder(Order.rabHead, Order.rabTanto);
    setTabOrder(Order.rabTanto, btnPrint);
    setTabOrder(btnPrint, btnPrev);
    setTabOrder(btnPrev, btnCancel);
    setTabOrder(btnCancel, btnStyle);
}

TFMQBPSRYOSHUNYUKIN::~TFMQBPSRYOSHUNYUKIN() = default;

// Any menu word other than "GENURI" is treated as receipt slips. The module is kept as a pointer
// and must live as long as the screen is used.
void TFMQBPSRYOSHUNYUKIN::Execute(const QString& LK_MENU, TDMQBSTRYOSHU* LK_DMSTRYOSHU)
{
    FMenu = LK_MENU;
    DM = LK_DMSTRYOSHU;
    const bool genuri = FMenu == QLatin1String("GENURI");
    SetCaption(genuri ? QStringLiteral("現金売上額の領収書") : QStringLiteral("入金額の領収書"));
    gbxRange->setTitle(genuri ? QStringLiteral("印刷する得意先・納品日の範囲")
                              : QStringLiteral("印刷する得意先・入金日の範囲"));
    gbxDate->setTitle(genuri ? QStringLiteral("納品日") : QStringLiteral("入金日"));
    // Cleared before Show, so the coming activation loads the module's conditions again even if
    // the form was shown before.
    FShownOnce = false;
    Show();
}

// Switching off also discards the reprint switch, customers and dates, so nothing of an old range
// remains behind the locked panel. Switching on changes no contents; the caller fills them
// afterwards.
void TFMQBPSRYOSHUNYUKIN::SetRangeEnabled(bool Value)
{
    if (!Value) {
        ckxBoth->setChecked(false);
        rabAllCstm->SetChecked(false);
        rabListCstm->SetChecked(false);
        FCodes.clear();
        ipdSymd->Clear();
        ipdEymd->Clear();
    }
    pnlRange->setEnabled(Value);
    const TColor c = Value ? clWhite : TColor(0xEEEEEE);
    ipdSymd->SetColor(c);
    ipdEymd->SetColor(c);
}

// A form is activated each time the user comes back to it. FShownOnce limits the loading to the
// first time, or returning from another window would overwrite what was typed. Without a module
// the flag stays false and a later activation can still load.
void TFMQBPSRYOSHUNYUKIN::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FShownOnce || !DM)
        return;
    FShownOnce = true;
    btnStyle->setVisible(CanUseMenu(QStringLiteral("C2_2")));
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        // The earliest date comes from the first period the user may view, or from index 1 without
        // the master module. Without DM_MOSINFO the bounds keep their values, and with the initial
        // 0 DateAccepted takes no date.
        const int start = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
        chkSymd = DM_MOSINFO->AsInteger(start, QStringLiteral("ST_YMD"));
        chkEymd = DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("ED_YMD"));
    }
    const bool genuri = FMenu == QLatin1String("GENURI");
    if (genuri) {
        ckxGenkin->SetCaption(QStringLiteral("現金売上"));
        ckxGenkin->setChecked(true);
        // The hidden boxes are unchecked as well, because StoreConditions reads them under both
        // menus and would pass a leftover check on to the module.
        for (TssCheckBox* c : {ckxYokin, ckxDrft, ckxDensai, ckxElse}) {
            c->setVisible(false);
            c->setEnabled(false);
            c->setChecked(false);
        }
    } else {
        ckxGenkin->setChecked(DM->IS_TRD_GENKIN);
        ckxYokin->setChecked(DM->IS_TRD_YOKIN);
        ckxDrft->setChecked(DM->IS_TRD_DRFT);
        ckxDensai->setChecked(DM->IS_TRD_DENSAI);
        ckxElse->setChecked(DM->IS_TRD_ELSE);
    }
    // Any stored restriction counts as a range, but IS_MIINSATU_ALL overrides it below: with that
    // flag set and a start date of 20240401, the screen still shows the unprinted option. A module
    // with nothing set ends there too.
    const bool range = DM->IS_MIINSATU_ALL || DM->IS_PRT_BOTH || !DM->LIST_CSTM.isEmpty() || DM->ST_TRD_YMD != 0
                       || DM->ED_TRD_YMD != 0;
    // Asking for everything unprinted is itself what "未印刷分をすべて印刷"
    // stores: showing it as a range would turn the module's ask around.
    if (range && !DM->IS_MIINSATU_ALL) {
        rabRange->SetChecked(true);
        SetRangeEnabled(true);
        // The stored values go in after the option is chosen and the panel enabled, so they win
        // over the defaults of the rabRange handler.
        ckxBoth->setChecked(DM->IS_PRT_BOTH);
        FCodes = DM->LIST_CSTM;
        // The customer option is derived from the list: no codes means all customers.
        rabListCstm->SetChecked(!FCodes.isEmpty());
        rabAllCstm->SetChecked(FCodes.isEmpty());
        ShowDate(ipdSymd, DM->ST_TRD_YMD);
        ShowDate(ipdEymd, DM->ED_TRD_YMD);
    } else {
        rabMiinsatu->SetChecked(true);
        SetRangeEnabled(false);
    }
    Order.SetWord(DM->ORDER);
    ckxGenkin->setFocus();
}

// Leaving the picker without a selection falls back to all customers and drops the earlier codes
// too, so "choose from list" does not stay checked over an empty list.
void TFMQBPSRYOSHUNYUKIN::OpenList()
{
    if (!pnlRange->isEnabled())
        return;
    if (PickCustomers(this, FCodes)) {
        rabListCstm->SetChecked(true);
        rabListCstm->setFocus();
    } else {
        FCodes.clear();
        rabAllCstm->SetChecked(true);
        rabAllCstm->setFocus();
    }
}

void TFMQBPSRYOSHUNYUKIN::DateExit(TaaInputDate* D)
{
    if (LastKey() == VK_F1) {
        ShowDate(D, FOldDate);
        return;
    }
    // With the unprinted option the dates are empty and would be refused, which would trap the
    // focus in a field that is not in use.
    if (!pnlRange->isEnabled())
        return;
    if (!DateAccepted(DateOf(D)))
        D->setFocus();
}

void TFMQBPSRYOSHUNYUKIN::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Only plain F2 on the list option opens the picker; with Shift, Ctrl or Alt it goes on to the
    // base class.
    if (Key == VK_F2 && Shift.Empty() && rabListCstm->hasFocus()) {
        OpenList();
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Everything is read into locals and checked first; the module is written at the end in one go. A
// refused print therefore leaves the module's former conditions complete.
bool TFMQBPSRYOSHUNYUKIN::StoreConditions()
{
    const bool genuri = FMenu == QLatin1String("GENURI");
    // One check box feeds two flags, and the menu lets at most one of them be true: under "GENURI"
    // a checked box gives genUri true and genkin false.
    const bool genkin = !genuri && ckxGenkin->isChecked();
    const bool genUri = genuri && ckxGenkin->isChecked();
    const bool yokin = ckxYokin->isChecked(), drft = ckxDrft->isChecked(), densai = ckxDensai->isChecked(),
               other = ckxElse->isChecked();
    const bool miinsatu = rabMiinsatu->Checked();
    // These values stay false, empty and 0 unless the range is chosen, and are stored like that,
    // so an earlier range in the module is erased.
    bool both = false, all = false;
    QStringList codes;
    int st = 0, ed = 0;
    if (rabRange->Checked()) {
        both = ckxBoth->isChecked();
        all = rabAllCstm->Checked();
        codes = all ? QStringList() : FCodes;
        st = DateOf(ipdSymd);
        ed = DateOf(ipdEymd);
    }
    // At least one trade group is required, as none would select nothing to print.
    if (!(genkin || genUri || yokin || drft || densai || other)) {
        ckxGenkin->setFocus();
        return false;
    }
    // An empty list is refused here because it would read as all customers when the conditions are
    // next shown.
    if (rabRange->Checked() && codes.isEmpty() && !all) {
        rabAllCstm->setFocus();
        return false;
    }
    // Dates matter only for a range. Both must lie within the bounds, and equal dates pass as a
    // single day.
    if (!miinsatu) {
        if (!DateAccepted(st)) {
            ipdSymd->setFocus();
            return false;
        }
        if (!DateAccepted(ed)) {
            ipdEymd->setFocus();
            return false;
        }
        if (st > ed) {
            ipdSymd->setFocus();
            return false;
        }
    }
    DM->IS_TRD_GENKIN = genkin;
    DM->IS_TRD_GENURI = genUri;
    DM->IS_TRD_YOKIN = yokin;
    DM->IS_TRD_DRFT = drft;
    DM->IS_TRD_DENSAI = densai;
    DM->IS_TRD_ELSE = other;
    DM->IS_MIINSATU_ALL = miinsatu;
    DM->IS_PRT_BOTH = both;
    DM->IS_ALL_CSTM = all;
    DM->LIST_CSTM = codes;
    DM->ST_TRD_YMD = st;
    DM->ED_TRD_YMD = ed;
    DM->ORDER = Order.Word();
    // Slip ids left in the module are dropped, so they do not accompany conditions that select by
    // range.
    DM->DENPYO_ID.clear();
    return true;
}

void TFMQBPSRYOSHUNYUKIN::RunPrint(const QString& Mode)
{
    // Storing comes first because the print call below passes only a mode; the module takes the
    // conditions from its own fields.
    if (!DM || !StoreConditions())
        return;
    // The lambda uses the mode that RunReceiptPrint hands it, not the Mode argument of this
    // method.
    RunReceiptPrint(MenuString(), Mode, [this](const QString& M) { return DM->ExecutePrintFromDenpyo(M); });
}
