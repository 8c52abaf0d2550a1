/*
 * Lets the user set conditions and a period for a log search, working directly on the filter the
 * caller hands in. Prepare must run before any handler, because the handlers use FFilter without a
 * null test; it loads the stored pattern names and picks the mode. rabModeClick and
 * cbxPatternChange then keep FSelJizen, the pattern list, the frame's controls and the filter's
 * FilterName in step. btnOKClick checks the input and copies the frame's conditions and period
 * out, while btnRevokeClick returns to the opening period.
 */
#include "admin/QBAPLogConf.h"

#include "admin/QBDMInternalControl.h"
#include "admin/QBRCFilterPattern.h"
#include "admin/ssCmnInternalCtrl.h"
#include "admin/QBLogConfKeys.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "shell/QBMessage.h"

#include "platform/vcl/Keys.h"

#include <QApplication>
#include <QGroupBox>

TFMQBAPLogConf::TFMQBAPLogConf(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPLogConf"));
    SetCaption(QStringLiteral("検索条件指定"));
    resize(640, 640);
    FCICMgr = TSingleton::GetCICManager();
    rabIndivisual = new TssRadioButton(this, this);
    rabIndivisual->SetName(QStringLiteral("rabIndivisual"));
    rabIndivisual->SetCaption(QStringLiteral("任意に検索条件を指定"));
    rabIndivisual->SetBounds(16, 10, 400, 22);
    rabPattern = new TssRadioButton(this, this);
    rabPattern->SetName(QStringLiteral("rabPattern"));
    rabPattern->SetCaption(QStringLiteral("事前登録した検索パターンで検索条件を指定"));
    rabPattern->SetBounds(16, 36, 400, 22);
    cbxPattern = new TssComboBox(this, this);
    cbxPattern->SetName(QStringLiteral("cbxPattern"));
    cbxPattern->SetStyle(csDropDownList);
    cbxPattern->SetBounds(40, 62, 400, 24);
    grxFilter = new QGroupBox(QStringLiteral("検索条件"), this);
    grxFilter->setObjectName(QStringLiteral("grxFilter"));
    grxFilter->setGeometry(8, 94, 624, 490);
    pnlFilterPattern = new TPanel(this, grxFilter);
    pnlFilterPattern->SetName(QStringLiteral("pnlFilterPattern"));
    pnlFilterPattern->SetBevelOuter(TPanelBevel::bvNone);
    pnlFilterPattern->SetBounds(8, 20, 608, 462);
    // The frame holds the condition and period controls; this dialog reaches them through FFrame
    // and keeps no copies of its own.
    FFrame = new TFRMQBRcFilterPattern(this, pnlFilterPattern, true);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("検索実行"));
    btnOK->SetBounds(300, 596, 104, 30);
    btnRevoke = new TssButton(this, this);
    btnRevoke->SetName(QStringLiteral("btnRevoke"));
    btnRevoke->SetCaption(QStringLiteral("条件取消"));
    btnRevoke->SetBounds(412, 596, 104, 30);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("閉じる"));
    btnF10->SetBounds(524, 596, 104, 30);
    // Esc closes the dialog as "閉じる" does.
    btnF10->Cancel = true;
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnRevoke->OnClick = [this](TObject*) { btnRevokeClick(); };
    btnF10->OnClick = [this](TObject*) {
        FRet = 3;
        SetModalResult(mrCancel);
    };
    rabIndivisual->OnClick = [this](TObject*) { rabModeClick(); };
    rabPattern->OnClick = [this](TObject*) { rabModeClick(); };
    cbxPattern->OnChange = [this](TObject*) { cbxPatternChange(); };
}

void TFMQBAPLogConf::Prepare(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt)
{
    // Only the pointer is kept and the handlers write through it, so the filter must outlive the
    // dialog's use.
    FFilter = Filter;
    FdtStart = StartDt;
    FdtEnd = EndDt;
    // Reset on each opening, so a 13 from an earlier search does not survive when the dialog is
    // shown again and closed without a search.
    FRet = 3;
    // btnRevokeClick needs the opening period later, and FdtStart and FdtEnd are overwritten by a
    // confirmed search.
    FsvTime.STDateTime = StartDt;
    FsvTime.EDDateTime = EndDt;
    FFrame->SetStartDt(StartDt);
    FFrame->SetEndDt(EndDt);
    TCICLogFilterCtrl* ctrl = FCICMgr->LogFilterCtrl();
    // Without a stored pattern the pattern mode cannot be chosen: its button is disabled below and
    // a remembered FSelJizen is dropped.
    const bool any = ctrl->LogFilterCnt() > 0;
    QStringList names;
    for (int i = 0; i < ctrl->LogFilterCnt(); ++i)
        names << ctrl->_GetLogFilterData(i)->FilterName;
    cbxPattern->SetItems(names);
    cbxPattern->SetItemIndex(-1);
    FFrame->SetForm();
    if (any && FSelJizen) {
        rabPattern->SetEnabled(true);
        cbxPattern->SetEnabled(true);
        rabPattern->SetChecked(true);
        // A remembered pattern no longer listed (deleted or renamed since)
        // selects nothing, and the search no longer goes by its name.
        const int i = static_cast<int>(names.indexOf(FFilter->FilterName));
        // With patterns A, B and C, the name B selects 1, an empty name selects 0 and an unlisted
        // X selects -1.
        cbxPattern->SetItemIndex(FFilter->FilterName.isEmpty() ? 0 : i);
        if (i < 0 && !FFilter->FilterName.isEmpty())
            FFilter->FilterName.clear();
    } else {
        FSelJizen = false;
        rabPattern->SetEnabled(any);
        cbxPattern->SetEnabled(false);
        rabIndivisual->SetChecked(true);
    }
    FFrame->ClearControls();
    FFrame->DispFilter(FFilter, false);
    FFrame->ChangeFilterBtnState(rabIndivisual->Checked());
}

int TFMQBAPLogConf::Execute(TCICLogFilter* Filter, TDateTime StartDt, TDateTime EndDt)
{
    Prepare(Filter, StartDt, EndDt);
    ShowModal();
    return FRet;
}

// Both mode buttons come here, so the mode is read from rabPattern and not from the sender. Going
// to the free mode leaves the pattern's conditions in the controls, as a start for the user's own.
void TFMQBAPLogConf::rabModeClick()
{
    FSelJizen = rabPattern->Checked();
    cbxPattern->SetEnabled(FSelJizen);
    if (FSelJizen) {
        const int i = static_cast<int>(cbxPattern->Items().indexOf(FFilter->FilterName));
        cbxPattern->SetItemIndex(FFilter->FilterName.isEmpty() ? 0 : i);
    } else {
        cbxPattern->SetItemIndex(-1);
    }
    // The filter's name follows the list, so leaving the pattern mode empties it. With B chosen
    // out of A and B, switching to free and back therefore selects A, the first entry.
    FFilter->FilterName = cbxPattern->ItemIndex() >= 0 ? cbxPattern->Text() : QString();
    if (FSelJizen)
        cbxPatternChange();
    else
        FFrame->ChangeFilterBtnState(true);
}

// Shows the conditions of the pattern chosen in the list. When no pattern has that name, the
// controls and the filter's name stay as they are and just the frame's buttons are set for the
// mode.
void TFMQBAPLogConf::cbxPatternChange()
{
    TCICLogFilter* f = FCICMgr->LogFilterCtrl()->_GetLogFilterFromFileterName(cbxPattern->Text());
    if (f) {
        // The period stays as typed.
        TssEdit* const times[] = {FFrame->edtStartH, FFrame->edtStartM, FFrame->edtStartS,
                                  FFrame->edtEndH,   FFrame->edtEndM,   FFrame->edtEndS};
        TaaInputDate* const dates[] = {FFrame->idStart, FFrame->idEnd};
        QStringList typed;
        for (TssEdit* e : times)
            typed << e->Text();
        // Kept as text, not as date values, so that a half-typed date survives the change too.
        // Each date gives three entries: the start takes 0 to 2, the end 3 to 5.
        QStringList typedDates;
        for (TaaInputDate* d : dates)
            typedDates << d->InputYearStr() << d->InputMonthStr() << d->InputDayStr();
        FFrame->ClearControls();
        FFrame->DispFilter(f, false);
        for (int i = 0; i < 6; ++i)
            times[i]->SetText(typed.at(i));
        for (int i = 0; i < 2; ++i) {
            dates[i]->Clear();
            // An empty part is skipped and stays blank after Clear; toInt would turn it into 0.
            if (const QString y = typedDates.at(i * 3).trimmed(); !y.isEmpty())
                dates[i]->SetInputYear(y.toInt());
            if (const QString m = typedDates.at(i * 3 + 1).trimmed(); !m.isEmpty())
                dates[i]->SetInputMonth(m.toInt());
            if (const QString d = typedDates.at(i * 3 + 2).trimmed(); !d.isEmpty())
                dates[i]->SetInputDay(d.toInt());
        }
        FFilter->FilterName = f->FilterName;
    }
    FFrame->ChangeFilterBtnState(!FSelJizen);
}

// Both checks come before the first write, so a refused search leaves the filter, the period and
// FRet untouched and the dialog open.
bool TFMQBAPLogConf::btnOKClick()
{
    if (!FFrame->DatePnlInputCheck())
        return false;
    if (!FFrame->IsProcSelected()) {
        ErrorMessage(QStringLiteral("処理区分を１件以上選択してください。"), {dbkOk}, dbkOk, 856);
        return false;
    }
    // The name is taken before UpdateFilter and set again after it, so it does not depend on what
    // the frame writes there. A search in the free mode carries no pattern name.
    const QString name = FFilter->FilterName;
    FFrame->UpdateFilter(FFilter);
    FFilter->FilterName = FSelJizen ? name : QString();
    FdtStart = FFrame->StartDt();
    FdtEnd = FFrame->EndDt();
    FRet = 13;
    SetModalResult(mrOk);
    return true;
}

// Takes back the input without closing the dialog. In the free mode the cleared controls are
// written to the filter and shown again from it; in the pattern mode the filter itself is shown
// again.
void TFMQBAPLogConf::btnRevokeClick()
{
    FFrame->SetStartDt(FsvTime.STDateTime);
    FFrame->SetEndDt(FsvTime.EDDateTime);
    if (!FSelJizen) {
        FFrame->ClearControls();
        FFrame->UpdateFilter(FFilter);
        // The period of the controls is the opening one again.
        FFrame->SetStartDt(FsvTime.STDateTime);
        FFrame->SetEndDt(FsvTime.EDDateTime);
        FFrame->DispFilter(FFilter, false);
    } else {
        FFrame->DispFilter(FFilter, true);
    }
}

// Handles keys pressed without a modifier; the rest go straight to the base form. The function
// keys shared by the condition dialogs are tried first, then F1 and Enter, which move back and
// forward.
void TFMQBAPLogConf::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()) {
        QWidget* f = QApplication::focusWidget();
        if (LogConditionFunctionKey(Key, [this] { btnOKClick(); }, [this] { btnRevokeClick(); }, btnF10))
            return;
        switch (Key) {
        case VK_F1:
            // Setting Key to 0 consumes F1 here, so the base form does not move the focus away.
            if (f == rabIndivisual || f == rabPattern) {
                Key = 0;
                return;
            }
            [[fallthrough]];
        case VK_RETURN: {
            // Read before the base form is called, since that call can set Key to 0.
            const bool forward = Key == VK_RETURN;
            // A target named by the frame replaces the base form's own step, so the key is
            // consumed first.
            if (QWidget* to = FFrame->JumpOver(f, forward)) {
                Key = 0;
                to->setFocus(Qt::OtherFocusReason);
                return;
            }
            TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
            // "一覧" and the two selection buttons are passed over.
            for (int i = 0; Key == 0 && i < 3; ++i) {
                QWidget* now = QApplication::focusWidget();
                if (now != FFrame->btnMenu && now != FFrame->btnOn && now != FFrame->btnOFF)
                    break;
                // Key is 0 here, meaning the base form used the key. Three further steps are
                // enough to get past three neighbouring buttons, and the limit ends the loop if
                // the focus cannot move on.
                MoveField(forward);
            }
            return;
        }
        default:
            break;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
