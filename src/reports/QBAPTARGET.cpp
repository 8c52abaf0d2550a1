/*
 * Runs a modal dialog whose state passes through one record, ARGET_AP_INFO. Execute presets the
 * cancel result and shows the form, FormShow loads the record stored for SEL_MENU and spreads it
 * over the controls, and OK gathers the controls back into the record, stores it and sets the
 * result to 13. The caller gets just the key back and finds the conditions in the record or in the
 * stored settings. Two threshold fields share the single value BASE, and the checked mode radio
 * decides which of them counts.
 */
#include "reports/QBAPTARGET.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPPartnerRange.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QGroupBox>

namespace {

// Months are plain integers, year * 100 + month, so January needs its own branch: 202401 gives
// (2024 - 1) * 100 + 12 = 202312, while 202405 simply gives 202404. An unknown month 0 gives -1,
// which FormShow turns into an empty caption.
int TgPrevYm(int Ym) { return Ym % 100 == 1 ? (Ym / 100 - 1) * 100 + 12 : Ym - 1; }

// The field of the mode not chosen is shown light grey.
constexpr TColor kTgOffColor = RGB(238, 238, 238);

} // namespace

// The period radios are created without captions because their texts name months that depend on
// the open month; FormShow sets them each time the dialog is shown.
TFMAPTARGET::TFMAPTARGET(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPTARGET"));
    setProperty("QBClassName", QStringLiteral("TFMAPTARGET"));
    SetCaption(QStringLiteral("選定条件の設定"));
    SetClientSize(460, 420);
    gbTerm = new QGroupBox(QStringLiteral("集計期間"), this);
    gbTerm->setGeometry(12, 8, 436, 132);
    for (int i = 0; i < 4; ++i)
        rbtTerm[i] = NewDialogRadio(this, gbTerm, QStringLiteral("rbtTerm%1").arg(i + 1), QString(), 16, 22 + 27 * i, 400);
    gbCompare = new QGroupBox(QStringLiteral("比較方法"), this);
    gbCompare->setGeometry(12, 146, 436, 78);
    rbtCompare1 = NewDialogRadio(this, gbCompare, QStringLiteral("rbtCompare1"), QStringLiteral("前年の同期間との比較 "), 16, 22, 400);
    rbtCompare2 =
        NewDialogRadio(this, gbCompare, QStringLiteral("rbtCompare2"), QStringLiteral("直前の期間（３／６か月）との比較"), 16, 48, 400);
    gbSearch = new QGroupBox(QStringLiteral("選定条件"), this);
    gbSearch->setGeometry(12, 230, 436, 130);
    // The mode and the 以上/以下 choice are two choices: each pair stands in
    // a borderless container of its own, since buttons of one parent
    // exclude each other. The mode pair comes before its fields in the
    // Enter order, so Enter from the chosen field goes on to 以上/以下
    // instead of back into the mode pair.
    pnlSearchMode = new QWidget(gbSearch);
    pnlSearchMode->setObjectName(QStringLiteral("pnlSearchMode"));
    pnlSearchMode->setGeometry(16, 22, 150, 54);
    rbtRate = NewDialogRadio(this, pnlSearchMode, QStringLiteral("rbtRate"), QStringLiteral("売上高の対比が"), 0, 0, 150);
    rbtAmnt = NewDialogRadio(this, pnlSearchMode, QStringLiteral("rbtAmnt"), QStringLiteral("売上高の差額が"), 0, 30, 150);
    edtRate = new TssEdit(this, gbSearch);
    edtRate->SetName(QStringLiteral("edtRate"));
    edtRate->SetInputMode(imNumeric);
    edtRate->SetMaxLenSeisu(5);
    edtRate->SetMaxLenSyosu(0);
    edtRate->SetMaxLenMoji(5);
    // Negative ratios are accepted. Both limits, -9999 and 99999, are five characters long, which
    // matches the lengths set above.
    edtRate->SetNumLimitMin(-9999);
    edtRate->SetNumLimitMax(99999);
    edtRate->SetNumSpaceOK(true);
    edtRate->SetBounds(180, 22, 90, 24);
    NewDialogLabel(this, gbSearch, QStringLiteral("％"), 276, 26, 40);
    edtAmnt = new TssEdit(this, gbSearch);
    edtAmnt->SetName(QStringLiteral("edtAmnt"));
    SetEditDigits(edtAmnt, 3, 0);
    edtAmnt->SetNumSpaceOK(true);
    edtAmnt->SetBounds(180, 52, 110, 24);
    NewDialogLabel(this, gbSearch, QStringLiteral("千円"), 296, 56, 40);
    pnlSearchHani = new QWidget(gbSearch);
    pnlSearchHani->setObjectName(QStringLiteral("pnlSearchHani"));
    pnlSearchHani->setGeometry(16, 92, 334, 24);
    rbtUpper = NewDialogRadio(this, pnlSearchHani, QStringLiteral("rbtUpper"), QStringLiteral("以上を表示"), 0, 0, 150);
    rbtLower = NewDialogRadio(this, pnlSearchHani, QStringLiteral("rbtLower"), QStringLiteral("以下を表示"), 184, 0, 150);
    btnOK = NewDialogButton(this, this, QStringLiteral("btnOK"), LoadStr(920), 120, 376, 100);
    btnCancel = NewDialogButton(this, this, QStringLiteral("btnCancel"), LoadStr(921), 240, 376, 100);

    rbtRate->OnClick = [this](TObject*) { SwitchSearchMode(); };
    rbtAmnt->OnClick = [this](TObject*) { SwitchSearchMode(); };
    for (TssEdit* e : {edtRate, edtAmnt}) {
        // One FOldValue serves both fields, since just one of them has the focus at a time and
        // each entry overwrites it.
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
        e->OnExit = [this, e](TObject*) {
            // F1 leaves the field with the value it had on entry.
            if (LastKey() == VK_F1)
                e->SetText(FOldValue);
            // A threshold cannot be left empty; only the cancel button
            // takes the focus from it.
            QWidget* to = QApplication::focusWidget();
            // The focus is pulled back solely for a move within this dialog. A form that is not
            // visible, a field that SwitchSearchMode has disabled, a focus that is nowhere and a
            // focus in another window all pass, as pulling it back then would fight the closing or
            // the window switch.
            if (isVisible() && e->isEnabled() && e->Text().trimmed().isEmpty() && to && to != btnCancel &&
                to->window() == window())
                e->SetFocus();
        };
    }
    btnOK->OnClick = [this](TObject*) { OK(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
}

TFMAPTARGET::~TFMAPTARGET() = default;

Word TFMAPTARGET::Execute(int LK_SEL_MENU, TDMQBDMTARGET* LK_DMQBDMTARGET)
{
    // SEL_MENU must be set before ShowModal, because FormShow reads the stored conditions with it.
    SEL_MENU = LK_SEL_MENU;
    FDMQBDMTARGET = LK_DMQBDMTARGET;
    // Preset to cancel, so closing the window without a button also returns 3.
    RetKey = 3;
    ShowModal();
    return RetKey;
}

void TFMAPTARGET::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    int open = 0;
    if (DM_MOSINFO) {
        // Refreshed first so that the captions name the current open month. Without DM_MOSINFO the
        // month stays 0 and the four captions stay empty.
        DM_MOSINFO->Refresh();
        open = DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("PROC_YM"));
    }
    const auto caption = [](const QString& Pattern, int Ym) {
        return Ym <= 0 ? QString() : FormatWareki(Pattern, YmToDate(Ym));
    };
    const QString three = QStringLiteral("ze\"年\"zm\"月までの過去３か月\"");
    const QString six = QStringLiteral("ze\"年\"zm\"月までの過去６か月\"");
    rbtTerm[0]->SetCaption(caption(three, TgPrevYm(open)));
    rbtTerm[1]->SetCaption(caption(three, open));
    rbtTerm[2]->SetCaption(caption(six, TgPrevYm(open)));
    rbtTerm[3]->SetCaption(caption(six, open));
    TDMQBDMTARGET::ReadAPTarget(SEL_MENU, ARGET_AP_INFO);
    const TTARGET_AP_INFO& a = ARGET_AP_INFO;
    // CALCTERM 1 to 4 selects radio 0 to 3. Any other stored value falls back to radio 1, three
    // months up to the open month.
    rbtTerm[a.CALCTERM >= 1 && a.CALCTERM <= 4 ? a.CALCTERM - 1 : 1]->SetChecked(true);
    (a.COMPAREMODE == 2 ? rbtCompare2 : rbtCompare1)->SetChecked(true);
    (a.SEARCHHANI == 2 ? rbtLower : rbtUpper)->SetChecked(true);
    // BASE holds thousand yen in mode 2 and percent otherwise. As a percentage it loses its
    // decimals toward zero, so 120.7 is shown as 120.
    if (a.SEARCHMODE == 2) {
        rbtAmnt->SetChecked(true);
        edtAmnt->SetAsCurrency(a.BASE);
    } else {
        rbtRate->SetChecked(true);
        edtRate->SetAsInteger(static_cast<std::int32_t>(a.BASE.ToDouble()));
    }
    // Called directly so that the unused field is blank and grey from the start, whether or not
    // checking a radio in code runs OnClick.
    SwitchSearchMode();
    rbtTerm[a.CALCTERM >= 1 && a.CALCTERM <= 4 ? a.CALCTERM - 1 : 1]->SetFocus();
}

// The one place that decides which threshold field is in force; switching, checking and OK all ask
// it. With neither radio checked the ratio field counts.
TssEdit* TFMAPTARGET::ValueEdit() const { return rbtAmnt->Checked() ? edtAmnt : edtRate; }

void TFMAPTARGET::SwitchSearchMode()
{
    // The field of the other mode is emptied and greyed.
    TssEdit* on = ValueEdit();
    TssEdit* off = on == edtRate ? edtAmnt : edtRate;
    // The value typed for the other mode is dropped, not kept: switching from ratio to difference
    // and back leaves the ratio field empty.
    off->SetText(QString());
    off->setEnabled(false);
    off->SetColor(kTgOffColor);
    on->setEnabled(true);
    on->SetColor(clWindow);
}

void TFMAPTARGET::ReadControls()
{
    TTARGET_AP_INFO& a = ARGET_AP_INFO;
    // If no period radio is checked, CALCTERM keeps the value it was loaded with.
    for (int i = 0; i < 4; ++i)
        if (rbtTerm[i]->Checked())
            a.CALCTERM = static_cast<short>(i + 1);
    a.COMPAREMODE = rbtCompare2->Checked() ? 2 : 1;
    a.SEARCHMODE = rbtAmnt->Checked() ? 2 : 1;
    // Depends on SEARCHMODE having been set just before, since that picks the field BASE is read
    // from.
    a.BASE = a.SEARCHMODE == 2 ? edtAmnt->AsCurrency() : Currency(edtRate->AsInteger());
    a.SEARCHHANI = rbtLower->Checked() ? 2 : 1;
}

void TFMAPTARGET::OK()
{
    TssEdit* e = ValueEdit();
    // The exit handler does not cover every way to this point, such as a field that never had the
    // focus, so an empty threshold is checked again here. The dialog then stays open and nothing
    // is stored.
    if (e->Text().trimmed().isEmpty()) {
        e->SetFocus();
        return;
    }
    ReadControls();
    TDMQBDMTARGET::SaveAPTarget(SEL_MENU, ARGET_AP_INFO);
    RetKey = 13;
    Close();
}
