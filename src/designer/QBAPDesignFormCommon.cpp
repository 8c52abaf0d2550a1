/*
 * Builds the dialog for the settings that labels and shapes share, and moves those settings
 * between its controls and the items. The owner calls Initialize first, then CompareProperty for
 * each further selected item, then DspProperty with the first one, and on saving ChangeProperty
 * for each item. The marks in the inputs' Tags link these steps: -1 keeps a value from being
 * shown, 1 lets it be written. Execute runs the dialog on a working copy and keeps the marks after
 * OK, so that the owner's later ChangeProperty calls carry the accepted values into the real
 * items.
 */
#include "designer/QBAPDesignFormCommon.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignDialogParts.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"

#include <QGroupBox>

namespace DD = DesignDialog;

namespace {

// One hook shared by all instances, built on first use; while it is empty, Execute falls back to
// ShowModal.
TFMQBAPDesignFormCommon::TShowModalFunc& CommonModalFunc()
{
    static TFMQBAPDesignFormCommon::TShowModalFunc F;
    return F;
}

// The page item of a page kind: its base kind (5 to 9 are 0 to 4 on
// documents of more than one page).
int PageItem(TKndPrtPage K)
{
    const int v = static_cast<int>(K);
    // Kind 7 gives 7 % 5 = 2, the last-page entry; a value outside 0 to 9 falls back to entry 0.
    return v >= 0 && v <= 9 ? v % 5 : 0;
}

bool IsPluralPage(TKndPrtPage K)
{
    const int v = static_cast<int>(K);
    return v >= 5 && v <= 9;
}

// The numbers are positions in the cbxHenkan list. If both flags are set, the full-width one wins.
int HenkanItem(const TPropertyClass& P) { return P.Zenkaku ? 1 : P.Hankaku ? 2 : 0; }

} // namespace

void TFMQBAPDesignFormCommon::SetShowModalFunc(TShowModalFunc Func) { CommonModalFunc() = std::move(Func); }

TFMQBAPDesignFormCommon::TFMQBAPDesignFormCommon(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPDesignFormCommon"));
    SetCaption(QStringLiteral("書式設定"));
    SetClientSize(420, 300);
    pnlMain = new TPanel(this, this);
    pnlMain->SetName(QStringLiteral("pnlMain"));
    pnlMain->SetBevelOuter(TPanelBevel::bvNone);
    pnlMain->SetBounds(0, 0, 420, 150);
    QGroupBox* docs = DD::Group(pnlMain, QStringLiteral("印刷する書類等の設定"), 8, 6, 404, 140);
    DD::Caption(this, docs, QStringLiteral("印刷書類"), 12, 28, 80);
    cbxLinkDoc = DD::PickList(this, docs, QStringLiteral("cbxLinkDoc"), {}, 96, 26, 200);
    DD::Caption(this, docs, QStringLiteral("印刷頁"), 12, 62, 80);
    // The position of an entry is used directly as the base page kind 0 to 4, so the order here
    // has to match TKndPrtPage.
    cbxKndPrt = DD::PickList(this, docs, QStringLiteral("cbxKndPrt"),
                             {QStringLiteral("すべての頁"), QStringLiteral("先頭頁"), QStringLiteral("最終頁"),
                              QStringLiteral("先頭頁以外"), QStringLiteral("最終頁以外")},
                             96, 60, 140);
    chxApplyOnPlural = new TssCheckBox(this, docs);
    chxApplyOnPlural->SetName(QStringLiteral("chxApplyOnPlural"));
    chxApplyOnPlural->SetCaption(QStringLiteral("複数頁の時のみ印刷"));
    chxApplyOnPlural->SetBounds(244, 60, 156, 26);
    chxPrtWithOverlay = new TssCheckBox(this, docs);
    chxPrtWithOverlay->SetName(QStringLiteral("chxPrtWithOverlay"));
    chxPrtWithOverlay->SetCaption(QStringLiteral("ﾌｫｰﾑ･ｵｰﾊﾞﾚｲ印刷時のみ"));
    chxPrtWithOverlay->SetBounds(96, 98, 260, 26);

    pnlProForLabel = new TPanel(this, this);
    pnlProForLabel->SetName(QStringLiteral("pnlProForLabel"));
    pnlProForLabel->SetBevelOuter(TPanelBevel::bvNone);
    pnlProForLabel->SetBounds(0, 150, 420, 76);
    QGroupBox* conv = DD::Group(pnlProForLabel, QStringLiteral("変換"), 8, 2, 404, 70);
    DD::Caption(this, conv, QStringLiteral("英数ｶﾅ･記号"), 12, 30, 84);
    cbxHenkan = DD::PickList(this, conv, QStringLiteral("cbxHenkan"),
                             {QStringLiteral("変換しない"), QStringLiteral("全角に変換"), QStringLiteral("半角に変換")},
                             96, 28, 140);

    pnlButtons = new TPanel(this, this);
    pnlButtons->SetName(QStringLiteral("pnlButtons"));
    pnlButtons->SetBevelOuter(TPanelBevel::bvNone);
    pnlButtons->SetBounds(0, 226, 420, 56);
    btnOK = new TssButton(this, pnlButtons);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->SetBounds(200, 10, 100, 36);
    btnCancel = new TssButton(this, pnlButtons);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(310, 10, 100, 36);

    for (TssComboBox* c : {cbxLinkDoc, cbxKndPrt, cbxHenkan}) {
        c->OnEnter = [this, c](TObject*) { ListEnter(c); };
        c->OnExit = [this, c](TObject*) { ListExit(c); };
    }
    // A click marks the box at once, without comparing; ticking it and clearing it again still
    // counts as a change.
    chxApplyOnPlural->OnClick = [this](TObject*) { SetMark(chxApplyOnPlural, 1); };
    chxPrtWithOverlay->OnClick = [this](TObject*) { SetMark(chxPrtWithOverlay, 1); };
    btnOK->OnClick = [this](TObject*) {
        // Execute tells OK from cancel by wRet alone, so it is set before the dialog closes; the
        // cancel button leaves it at the 3 that Execute put there.
        wRet = 13;
        SetModalResult(mrOk);
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        SetModalResult(mrCancel);
        Close();
    };
    DoCreate();
}

TFMQBAPDesignFormCommon::~TFMQBAPDesignFormCommon() { DoDestroy(); }

int TFMQBAPDesignFormCommon::Mark(QWidget* Control) const
{
    auto* c = dynamic_cast<TWinControl*>(Control);
    return c ? DD::Mark(c) : 0;
}

void TFMQBAPDesignFormCommon::SetMark(QWidget* Control, int Value)
{
    if (auto* c = dynamic_cast<TWinControl*>(Control))
        DD::SetMark(c, Value);
}

void TFMQBAPDesignFormCommon::Initialize(TFmQBDMDesignForm* LK_DMQBDesignForm,
                                         const std::vector<TPropertyClass*>& LK_Controls)
{
    F_DM = LK_DMQBDesignForm;
    GrabList = LK_Controls;
    // The index in this display list is later used in slDocName, so the two lists have to run in
    // parallel.
    cbxLinkDoc->SetItems(F_DM ? F_DM->slDocDspName : QStringList{QStringLiteral("すべての文書")});
    cbxLinkDoc->SetItemIndex(-1);
}

bool TFMQBAPDesignFormCommon::IsLabelSelection() const
{
    // Only the first item is looked at; it decides for the whole selection.
    return !GrabList.empty() && GrabList.front()->KndControl == TKndControl::kcLabel;
}

void TFMQBAPDesignFormCommon::DspProperty(const TPropertyClass& AClass)
{
    if (Mark(cbxLinkDoc) != -1) {
        // A document name that isn't in the list shows entry 0, but the item keeps its name unless
        // the list gets marked as changed.
        const int i = F_DM ? int(F_DM->slDocName.indexOf(AClass.LinkDoc)) : -1;
        cbxLinkDoc->SetItemIndex(i < 0 ? 0 : i);
    }
    // The page list and the check box are two halves of one KndPrt value, so the mark of the list
    // decides for both.
    if (Mark(cbxKndPrt) != -1) {
        cbxKndPrt->SetItemIndex(PageItem(AClass.KndPrt));
        chxApplyOnPlural->SetChecked(IsPluralPage(AClass.KndPrt));
    }
    if (Mark(cbxHenkan) != -1)
        cbxHenkan->SetItemIndex(HenkanItem(AClass));
    if (Mark(chxPrtWithOverlay) != -1)
        chxPrtWithOverlay->SetChecked(AClass.OnOverlay);
}

// Marks are only added here, never cleared, so the owner can compare the first item with each of
// the others in turn and the differences add up.
void TFMQBAPDesignFormCommon::CompareProperty(const TPropertyClass& Pre_Info, const TPropertyClass& AClass)
{
    if (Pre_Info.LinkDoc != AClass.LinkDoc)
        SetMark(cbxLinkDoc, -1);
    if (Pre_Info.KndPrt != AClass.KndPrt) {
        SetMark(cbxKndPrt, -1);
        SetMark(chxApplyOnPlural, -1);
    }
    if (Pre_Info.Zenkaku != AClass.Zenkaku || Pre_Info.Hankaku != AClass.Hankaku)
        SetMark(cbxHenkan, -1);
    if (Pre_Info.OnOverlay != AClass.OnOverlay)
        SetMark(chxPrtWithOverlay, -1);
}

void TFMQBAPDesignFormCommon::ChangeProperty(TPropertyClass& AClass)
{
    const int kind = F_DM ? F_DM->LayoutRec.KND_LAYOUT : 0;
    // The document is written only for layout kinds 1 and 2. Without a data module the kind counts
    // as 0 and the name stays as it was.
    if (Mark(cbxLinkDoc) == 1 && (kind == 1 || kind == 2)) {
        const int i = cbxLinkDoc->ItemIndex();
        // Entry 0, no selection and an index past the name list all store an empty name.
        AClass.LinkDoc = i > 0 && F_DM && i < F_DM->slDocName.size() ? F_DM->slDocName[i] : QString();
    }
    if (Mark(cbxKndPrt) == 1 || Mark(chxApplyOnPlural) == 1) {
        // The page list left blank (the items' pages differ) prints on
        // every page.
        const int page = cbxKndPrt->ItemIndex();
        AClass.KndPrt = page < 0 ? TKndPrtPage::kpAll
                                 : static_cast<TKndPrtPage>(page + (chxApplyOnPlural->Checked() ? 5 : 0));
    }
    if (Mark(cbxHenkan) == 1) {
        // Both flags come from one index, so at most one is true; entry 0 clears both.
        AClass.Zenkaku = cbxHenkan->ItemIndex() == 1;
        AClass.Hankaku = cbxHenkan->ItemIndex() == 2;
    }
    if (Mark(chxPrtWithOverlay) == 1)
        AClass.OnOverlay = chxPrtWithOverlay->Checked();
}

void TFMQBAPDesignFormCommon::ListEnter(TssComboBox* Combo) { OldValue = Combo->ItemIndex(); }

// Walking through a list without changing it leaves its mark alone, so a -1 stays and the
// differing values of the items survive. OldValue serves all three lists, as ListEnter refreshes
// it on each entry.
void TFMQBAPDesignFormCommon::ListExit(TssComboBox* Combo)
{
    const int i = Combo->ItemIndex();
    if (i >= 0 && i != OldValue)
        SetMark(Combo, 1);
}

void TFMQBAPDesignFormCommon::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool label = IsLabelSelection();
    // The conversion applies to labels only. Without its panel the buttons move up from 226 to 150
    // and the client height shrinks from 282 to 206.
    pnlProForLabel->SetVisible(label);
    const int top = label ? 226 : 150;
    pnlButtons->SetTop(top);
    SetClientSize(420, top + 56);
}

Word TFMQBAPDesignFormCommon::Execute(TPropertyClass& LK_Class)
{
    wRet = 3;
    TWinControl* inputs[] = {cbxLinkDoc, cbxKndPrt, chxApplyOnPlural, chxPrtWithOverlay, cbxHenkan};
    // The marks are saved before the dialog opens, because clicks and list exits change them
    // during the visit.
    std::intptr_t marks[5];
    for (int i = 0; i < 5; ++i)
        marks[i] = inputs[i]->Tag;
    DspProperty(LK_Class);
    if (CommonModalFunc())
        CommonModalFunc()(this);
    else
        ShowModal();
    if (wRet == 13) {
        ChangeProperty(LK_Class);
        return wRet;
    }
    // The state before this visit comes back.
    for (TssComboBox* c : {cbxLinkDoc, cbxKndPrt, cbxHenkan})
        c->SetItemIndex(-1);
    chxApplyOnPlural->SetChecked(false);
    chxPrtWithOverlay->SetChecked(false);
    // The marks have to be back before DspProperty runs, since it reads them: inputs marked -1
    // stay blank, the others show the working copy again.
    for (int i = 0; i < 5; ++i)
        inputs[i]->Tag = marks[i];
    DspProperty(LK_Class);
    return wRet;
}

void TFMQBAPDesignFormCommon::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // An open or focused list gets the key first; when ComboKey reports it as handled, the form's
    // own key handling is skipped.
    if (DD::ComboKey(focusWidget(), Key, Shift))
        return;
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
