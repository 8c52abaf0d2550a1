/*
 * Builds the frame's controls and moves one log search pattern between a TCICLogFilter and them:
 * DispFilter puts the pattern on screen, UpdateFilter writes the input back into the filter the
 * caller hands over. In between, the chosen menus live in FslMenuList, a working copy that the
 * menu dialog edits in place, and the period lives in FdtStart and FdtEnd. SetForm fills the
 * choice lists and sets both back to their blank entry, so it has to run before DispFilter. The
 * enabled state of pnlCbx doubles as the edit flag that decides whether the menu dialog may change
 * anything.
 */
#include "admin/QBRCFilterPattern.h"

#include "admin/QBDMInternalControl.h"
#include "admin/QBLogPeriodPanel.h"
#include "admin/QBRCFltrSelMenu.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"


namespace {

// Holds the replacement for the menu dialog. An empty function, the initial state, makes
// btnMenuClick open the real one. Being a function-local static, it is constructed on first use
// and does not depend on the initialisation order of other files.
TFilterPatternMenuSelectFunc& rcfltrptnMenuFunc()
{
    static TFilterPatternMenuSelectFunc f;
    return f;
}

// Code ties a box to the stored pattern: it becomes the Tag that ProcBox searches and the digits
// of the box name that UpdateFilter writes into the filter.
struct rcfltrptnKind {
    int Code;
    const char16_t* Caption;
};

// The process kinds of the company log in code order, with the form's
// captions (replaced by the names of QB_PROCKIND at SetForm).
const rcfltrptnKind rcfltrptnKinds[] = {
    {1, u"ログイン"}, {2, u"ログイン失敗"}, {3, u"ログアウト"}, {4, u"ロックアウト"},
    {5, u"パスワード変更"}, {6, u"メニュー選択・許可"}, {7, u"入力・更新"}, {8, u"伝票更新"},
    {9, u"月次更新"}, {12, u"電子帳簿作成"}, {13, u"連動データ作成"}, {16, u"出力(印刷)"},
    {17, u"出力(Ｆ切出し)"}, {18, u"出力(ＰＶ)"}, {19, u"出力(ＰＤＦ)"}, {20, u"出力(メール)"},
};

// "連動データ作成": the last box of the walk through the process kinds.
constexpr int rcfltrptnLastKind = 13;

// Kinds that get no box in the cloud edition. Five of the sixteen drop out there, so eleven boxes
// remain and ProcBox answers nil for these codes.
bool rcfltrptnCloudHidden(int Code)
{
    return Code == 2 || Code == 4 || Code == 5 || Code == 19 || Code == 20;
}

// Half- and full-width blanks off both ends (only the end when Left is false).
QString rcfltrptnTrimBlanks(const QString& Text, bool Left)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype b = 0;
    qsizetype e = Text.size();
    // With Left set, a text of blanks only moves b up to e, and the loop below has nothing left to
    // do. Without Left, e runs down to 0 instead. Both ways give an empty text.
    if (Left)
        while (b < e && blank(Text.at(b)))
            ++b;
    while (e > b && blank(Text.at(e - 1)))
        --e;
    return Text.mid(b, e - b);
}

TLabel* rcfltrptnLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int L, int T, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 22);
    return l;
}

TssEdit* rcfltrptnEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T, int W, int MaxLen)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetBounds(L, T, W, 24);
    e->SetMaxLength(MaxLen);
    return e;
}

} // namespace

void TFRMQBRcFilterPattern::SetMenuSelectFunc(const TFilterPatternMenuSelectFunc& Func)
{
    // Passing an empty function brings the built-in dialog back. The setting is shared by every
    // instance of the frame.
    rcfltrptnMenuFunc() = Func;
}

// Stacks the panels from top to bottom; top is the running offset, and each block adds its own
// height to it. The starting state is a pattern without conditions: all menus, all boxes on.
TFRMQBRcFilterPattern::TFRMQBRcFilterPattern(TComponent* AOwner, QWidget* AParent, bool AShowDt)
    : TPanel(AOwner, AParent), FslMenuList(new TStringList()), FShowDt(AShowDt)
{
    SetName(QStringLiteral("FRMQBRcFilterPattern"));
    SetBevelOuter(TPanelBevel::bvNone);
    FCICMgr = TSingleton::GetCICManager();
    int top = 4;
    // ---- period ----
    pnlDateTime = new TQBLogPeriodPanel(this, this);
    pnlDateTime->SetBounds(4, top, 560, 64);
    // These pointers are shortcuts to controls that the period panel created; the frame does not
    // delete them.
    idStart = pnlDateTime->idStart;
    idEnd = pnlDateTime->idEnd;
    pnlStartTime = pnlDateTime->pnlStartTime;
    pnlEndTime = pnlDateTime->pnlEndTime;
    edtStartH = pnlDateTime->edtStartH;
    edtStartM = pnlDateTime->edtStartM;
    edtStartS = pnlDateTime->edtStartS;
    edtEndH = pnlDateTime->edtEndH;
    edtEndM = pnlDateTime->edtEndM;
    edtEndS = pnlDateTime->edtEndS;
    // The period panel exists even when it is hidden, so ShowPeriod and DatePnlInputCheck need no
    // nil test. Hidden, it takes up no height, and the next panel starts at 4 instead of 72.
    pnlDateTime->SetVisible(AShowDt);
    if (AShowDt)
        top += 68;

    // ---- user id and computer name ----
    pnlCbx = new TPanel(this, this);
    pnlCbx->SetName(QStringLiteral("pnlCbx"));
    pnlCbx->SetBevelOuter(TPanelBevel::bvNone);
    pnlCbx->SetBounds(4, top, 560, 62);
    rcfltrptnLabel(this, pnlCbx, QStringLiteral("ユーザＩＤ"), 4, 4, 120);
    rcfltrptnLabel(this, pnlCbx, QStringLiteral("コンピュータ名"), 4, 34, 120);
    cbxUserID = new TssComboBox(this, pnlCbx);
    cbxUserID->SetName(QStringLiteral("cbxUserID"));
    cbxUserID->SetBounds(130, 2, 220, 24);
    cbxUserID->SetMaxLenMoji(20);
    cbxComputerName = new TssComboBox(this, pnlCbx);
    cbxComputerName->SetName(QStringLiteral("cbxComputerName"));
    cbxComputerName->SetBounds(130, 32, 300, 24);
    cbxComputerName->SetMaxLenMoji(64);
    top += 64;

    // ---- menus ----
    pnlMenuSelect = new TPanel(this, this);
    pnlMenuSelect->SetName(QStringLiteral("pnlMenuSelect"));
    pnlMenuSelect->SetBevelOuter(TPanelBevel::bvNone);
    pnlMenuSelect->SetBounds(4, top, 560, 30);
    rcfltrptnLabel(this, pnlMenuSelect, QStringLiteral("メニュー"), 4, 4, 120);
    rabMenuAll = new TssRadioButton(this, pnlMenuSelect);
    rabMenuAll->SetName(QStringLiteral("rabMenuAll"));
    rabMenuAll->SetCaption(QStringLiteral("すべて"));
    rabMenuAll->SetBounds(130, 4, 90, 22);
    rabMenuPart = new TssRadioButton(this, pnlMenuSelect);
    rabMenuPart->SetName(QStringLiteral("rabMenuPart"));
    rabMenuPart->SetCaption(QStringLiteral("一覧から選択"));
    rabMenuPart->SetBounds(224, 4, 130, 22);
    btnMenu = new TssButton(this, pnlMenuSelect);
    btnMenu->SetName(QStringLiteral("btnMenu"));
    btnMenu->SetCaption(QStringLiteral("一覧"));
    btnMenu->SetBounds(360, 2, 70, 26);
    rabMenuAll->OnClick = [this](TObject* s) { rabMenuClick(s); };
    rabMenuPart->OnClick = [this](TObject* s) { rabMenuClick(s); };
    btnMenu->OnClick = [this](TObject* s) { btnMenuClick(s); };
    top += 32;

    // ---- process kinds ----
    const bool cloud = IsCloudEdition();
    std::vector<const rcfltrptnKind*> kinds;
    for (const rcfltrptnKind& k : rcfltrptnKinds)
        if (!cloud || !rcfltrptnCloudHidden(k.Code))
            kinds.push_back(&k);
    // Rounded up to three columns: 16 kinds give (16 + 2) / 3 = 6 rows, the 11 kinds of the cloud
    // edition give 13 / 3 = 4.
    const int rows = static_cast<int>((kinds.size() + 2) / 3);
    pnlProc = new TPanel(this, this);
    pnlProc->SetName(QStringLiteral("pnlProc"));
    pnlProc->SetBevelOuter(TPanelBevel::bvNone);
    pnlProc->SetBounds(4, top, 560, 30 + rows * 24 + 4);
    rcfltrptnLabel(this, pnlProc, QStringLiteral("処理区分"), 4, 4, 120);
    btnOn = new TssButton(this, pnlProc);
    btnOn->SetName(QStringLiteral("btnOn"));
    btnOn->SetCaption(QStringLiteral("全選択"));
    btnOn->SetBounds(130, 2, 80, 26);
    btnOFF = new TssButton(this, pnlProc);
    btnOFF->SetName(QStringLiteral("btnOFF"));
    btnOFF->SetCaption(QStringLiteral("全解除"));
    btnOFF->SetBounds(216, 2, 80, 26);
    btnOn->OnClick = [this](TObject* s) { btnOnOffClick(s); };
    btnOFF->OnClick = [this](TObject* s) { btnOnOffClick(s); };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The boxes close up in three columns, by code.
        const int col = static_cast<int>(i) / rows;
        // Filled column by column: with 6 rows, index 7 (code 8) lands in column 1, row 1, at x =
        // 20 + 180 = 200 and y = 32 + 24 = 56.
        const int row = static_cast<int>(i) % rows;
        auto* c = new TssCheckBox(this, pnlProc);
        // The name must stay three letters followed by the code, because UpdateFilter cuts the
        // code out of it. The Tag below has to carry the same number for ProcBox.
        c->SetName(QStringLiteral("ckx%1").arg(kinds[i]->Code));
        c->Tag = kinds[i]->Code;
        c->SetCaption(QString::fromUtf16(kinds[i]->Caption));
        c->SetBounds(20 + col * 180, 32 + row * 24, 176, 22);
        c->SetChecked(true);
        FProcBoxes.push_back(c);
    }
    // The boxes are walked in code order with "連動データ作成" last: the key
    // jumps between the boxes and the detail edit go from and to that box.
    std::vector<TssCheckBox*> order;
    // With all sixteen boxes the walk is 1 to 9, 12, 16 to 20, then 13. FProcBoxes itself keeps
    // the code order, and the loops that read or set the boxes use that one.
    for (TssCheckBox* c : FProcBoxes)
        if (c->Tag != rcfltrptnLastKind)
            order.push_back(c);
    if (TssCheckBox* last = ProcBox(rcfltrptnLastKind))
        order.push_back(last);
    // setTabOrder links one pair at a time, so the chain must be laid from front to back, each box
    // following the one placed just before.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    FProcOrder = order;
    top += 30 + rows * 24 + 6;

    // ---- detail ----
    pnlRemark = new TPanel(this, this);
    pnlRemark->SetName(QStringLiteral("pnlRemark"));
    pnlRemark->SetBevelOuter(TPanelBevel::bvNone);
    pnlRemark->SetBounds(4, top, 560, 30);
    rcfltrptnLabel(this, pnlRemark, QStringLiteral("詳細情報"), 4, 4, 120);
    edtRemark = rcfltrptnEdit(this, pnlRemark, QStringLiteral("edtRemark"), 130, 2, 420, 60);
    top += 32;

    rabMenuAll->SetChecked(true);
    btnMenu->SetEnabled(false);
    // Fills the parent but does not shrink below the content. Without the period and with 6 rows,
    // top ends at 4 + 64 + 32 + 180 + 32 = 312, which makes the minimum height 316. Without a
    // parent no size is set here.
    if (AParent)
        SetBounds(0, 0, std::max(AParent->width(), 570), std::max(AParent->height(), top + 4));
}

TFRMQBRcFilterPattern::~TFRMQBRcFilterPattern()
{
    // The list is a plain object outside the control ownership, so it is freed by hand. FCICMgr
    // comes from the singleton and is only borrowed.
    delete FslMenuList;
}

// Covers four jumps and leaves every other control to the caller's ordinary order. From "すべて"
// forward, for instance, the answer is nil.
QWidget* TFRMQBRcFilterPattern::JumpOver(QWidget* W, bool Forward) const
{
    QWidget* to = nullptr;
    QWidget* first = FirstProcBox();
    QWidget* last = LastProcBox();
    if (Forward) {
        if (W == rabMenuPart)
            to = first;
        else if (W == last)
            to = edtRemark;
    } else {
        // Going back from the first box lands on the radio button that is currently checked, not
        // on a fixed one.
        if (W == edtRemark)
            to = last;
        else if (W == first)
            to = rabMenuPart->isChecked() ? static_cast<QWidget*>(rabMenuPart) : static_cast<QWidget*>(rabMenuAll);
    }
    // A disabled or hidden target counts as no jump. isVisibleTo asks about visibility within the
    // window, so the answer does not depend on the window itself being shown yet.
    return to && to->isEnabled() && to->isVisibleTo(window()) ? to : nullptr;
}

// Answers nil for a code without a box, such as 10 or 11, or a kind hidden in the cloud edition.
// Callers have to test the result.
TssCheckBox* TFRMQBRcFilterPattern::ProcBox(int Code) const
{
    for (TssCheckBox* c : FProcBoxes)
        if (c->Tag == Code)
            return c;
    return nullptr;
}

void TFRMQBRcFilterPattern::SetForm()
{
    TCICLogFilterCtrl* ctrl = FCICMgr->LogFilterCtrl();
    // Puts a blank entry, meaning "no condition", at the top and selects it. An empty entry
    // already in the list is taken out first so that it does not show twice: "a", "", "b" becomes
    // "", "a", "b".
    const auto fill = [](TssComboBox* Box, const TStringList* List) {
        QStringList items = List->ToStringList();
        const qsizetype empty = items.indexOf(QString());
        if (empty >= 0)
            items.removeAt(empty);
        items.prepend(QString());
        Box->SetItems(items);
        Box->SetItemIndex(0);
    };
    fill(cbxUserID, ctrl->UserIDList());
    fill(cbxComputerName, ctrl->ComputerNameList());
    // Without the data module the built-in captions stay.
    if (DMInternalControl) {
        TObj_List procs(static_cast<int>(sizeof(TProcKindRec)));
        DMInternalControl->Get_ProcInfo_CL(&procs);
        for (int i = 0; i < procs.Count(); ++i) {
            const auto* rec = static_cast<const TProcKindRec*>(procs.ItemPtr(i));
            // Kinds in the table that have no box here are passed over.
            if (TssCheckBox* c = ProcBox(rec->KND_PROC))
                c->SetCaption(FixedToStr(rec->PROC_NM));
        }
    }
}

void TFRMQBRcFilterPattern::ShowPeriod()
{
    // SetStartDt and SetEndDt only store their values; this call brings them onto the screen.
    // DispFilter makes it in every case.
    pnlDateTime->ShowPeriod(FdtStart, FdtEnd);
}

// The period comes from the frame's own FdtStart and FdtEnd, not from Filter. With
// IsOnlyDspDateTime, or without a Filter, the other controls keep what they show.
void TFRMQBRcFilterPattern::DispFilter(const TCICLogFilter* Filter, bool IsOnlyDspDateTime)
{
    ShowPeriod();
    if (IsOnlyDspDateTime || !Filter)
        return;
    // Selects the entry equal to Target. With TrimRight, blanks at the end are ignored on both
    // sides, so "abc" finds "abc  ". The comparison is case-sensitive.
    const auto select = [](TssComboBox* Box, const QString& Target, bool TrimRight) {
        QStringList items = Box->Items();
        const QString t = TrimRight ? rcfltrptnTrimBlanks(Target, false) : Target;
        for (int i = 0; i < items.size(); ++i) {
            const QString e = TrimRight ? rcfltrptnTrimBlanks(items.at(i), false) : items.at(i);
            if (e == t) {
                Box->SetItemIndex(i);
                return;
            }
        }
        // A stored value that is no longer among the choices is added at the top, so that showing
        // the pattern and storing it again does not lose the condition.
        if (!Target.isEmpty()) {
            items.prepend(Target);
            Box->SetItems(items);
            Box->SetItemIndex(0);
        }
    };
    // Three cases share one text: blank means no condition, "(空白)" means the condition is on and
    // asks for an empty value, anything else is the value itself. UpdateFilter reverses this with
    // the same literal, so both places must change together.
    select(cbxUserID, Filter->UserIDChk ? (Filter->TargetUserID.isEmpty() ? QStringLiteral("(空白)") : Filter->TargetUserID)
                                        : QString(),
           true);
    select(cbxComputerName,
           Filter->ComputerNameChk ? (Filter->TargetComputerName.isEmpty() ? QStringLiteral("(空白)") : Filter->TargetComputerName)
                                   : QString(),
           false);
    rabMenuAll->SetChecked(!Filter->MenuChk);
    rabMenuPart->SetChecked(Filter->MenuChk);
    btnMenu->SetEnabled(Filter->MenuChk);
    // A copy, so that choices made in the menu dialog do not reach the filter before UpdateFilter.
    FslMenuList->Assign(*Filter->TargetMenuUCDList);
    // A pattern without a process condition is shown with all boxes on, which UpdateFilter turns
    // back into "no condition".
    if (Filter->ProcChk) {
        for (TssCheckBox* c : FProcBoxes)
            c->SetChecked(false);
        // Codes without a box are skipped. A text that is not a number gives 0, and no box has
        // that code.
        for (const QString& code : Filter->TargetProcUCDList->ToStringList())
            if (TssCheckBox* c = ProcBox(code.toInt()))
                c->SetChecked(true);
    } else {
        for (TssCheckBox* c : FProcBoxes)
            c->SetChecked(true);
    }
    edtRemark->SetText(Filter->NoteChk ? Filter->TargetNote : QString());
}

// Overwrites the user, computer, menu, process and note conditions of Filter with the current
// input. It checks nothing; IsProcSelected and DatePnlInputCheck are there for the caller to ask
// beforehand.
void TFRMQBRcFilterPattern::UpdateFilter(TCICLogFilter* Filter)
{
    const auto text = [](TssComboBox* Box, bool& Chk, QString& Target) {
        const QString t = Box->Text();
        Chk = !t.isEmpty();
        Target = t == QStringLiteral("(空白)") ? QString() : t;
    };
    text(cbxUserID, Filter->UserIDChk, Filter->TargetUserID);
    text(cbxComputerName, Filter->ComputerNameChk, Filter->TargetComputerName);
    // The menu list is copied below even when "すべて" is chosen. After picking three menus and going
    // back to "すべて", MenuChk is false while the three sequences are still in the list, so MenuChk
    // has to be read first.
    Filter->MenuChk = !rabMenuAll->Checked();
    Filter->TargetMenuUCDList->Assign(*FslMenuList);
    Filter->TargetProcUCDList->Clear();
    // The process condition is on as soon as one box is off. With just ckx7 off, ProcChk is true
    // and the list holds the other codes; with all on, ProcChk is false although the list holds
    // every code shown.
    bool anyOff = false;
    for (TssCheckBox* c : FProcBoxes) {
        // "ckx12" gives "12".
        if (c->Checked())
            Filter->TargetProcUCDList->Add(c->Name().mid(3));
        else
            anyOff = true;
    }
    Filter->ProcChk = anyOff;
    // Trimmed at both ends, so a text of blanks only counts as no condition.
    Filter->TargetNote = rcfltrptnTrimBlanks(edtRemark->Text(), true);
    Filter->NoteChk = !Filter->TargetNote.isEmpty();
    // The frame has no control for this condition, so it is switched off on each store, whatever
    // the filter held before.
    Filter->BeforeProcChk = false;
    Filter->TargetBeforeProcUCD = -1;
    // Without the period on screen, FdtStart and FdtEnd keep the values set from outside. With it,
    // a side that ReadSide does not deliver becomes 0.
    if (FShowDt) {
        TDateTime v = 0;
        FdtStart = pnlDateTime->ReadSide(false, v) ? v : 0;
        FdtEnd = pnlDateTime->ReadSide(true, v) ? v : 0;
    }
}

// Goes back to a pattern without conditions but leaves the period alone.
void TFRMQBRcFilterPattern::ClearControls()
{
    cbxUserID->SetItemIndex(cbxUserID->Items().isEmpty() ? -1 : 0);
    // Entry 0 may be a value that DispFilter put at the top, so the text is emptied separately.
    cbxUserID->SetText(QString());
    cbxComputerName->SetItemIndex(cbxComputerName->Items().isEmpty() ? -1 : 0);
    cbxComputerName->SetText(QString());
    rabMenuAll->SetChecked(true);
    btnMenu->SetEnabled(false);
    for (TssCheckBox* c : FProcBoxes)
        c->SetChecked(true);
    edtRemark->SetText(QString());
    FslMenuList->Clear();
}

// With no box on, UpdateFilter would produce a process condition with an empty list; this lets the
// caller notice that first.
bool TFRMQBRcFilterPattern::IsProcSelected() const
{
    for (TssCheckBox* c : FProcBoxes)
        if (c->Checked())
            return true;
    return false;
}

// Switches between editing and confirming. Call it after DispFilter: the radio buttons below are
// enabled according to which one is checked at that moment.
void TFRMQBRcFilterPattern::ChangeFilterBtnState(bool IsFilterEdit)
{
    // Read-only inputs take the colour of their panel.
    const TColor input = IsFilterEdit ? clWindow : pnlCbx->Color();
    cbxUserID->SetColor(input);
    cbxComputerName->SetColor(input);
    edtRemark->SetColor(input);
    pnlCbx->SetEnabled(IsFilterEdit);
    pnlProc->SetEnabled(IsFilterEdit);
    pnlRemark->SetEnabled(IsFilterEdit);
    btnOn->SetEnabled(IsFilterEdit);
    btnOFF->SetEnabled(IsFilterEdit);
    // The chosen menus can still be looked at (confirm mode).
    pnlMenuSelect->SetEnabled(true);
    // While confirming, only the checked radio button stays enabled, so the choice cannot be
    // switched.
    rabMenuAll->SetEnabled(IsFilterEdit || rabMenuAll->Checked());
    rabMenuPart->SetEnabled(IsFilterEdit || rabMenuPart->Checked());
    for (TssCheckBox* c : FProcBoxes)
        c->SetEnabled(IsFilterEdit);
}

// The variant for the registration screen works on whole panels and locks the menu panel too. It
// touches neither the colours nor the single boxes, so boxes disabled by ChangeFilterBtnState stay
// disabled after it.
void TFRMQBRcFilterPattern::ChangeFilterBtnStateForFltrCtrl(bool IsFilterEdit)
{
    pnlCbx->SetEnabled(IsFilterEdit);
    pnlMenuSelect->SetEnabled(IsFilterEdit);
    pnlProc->SetEnabled(IsFilterEdit);
    pnlRemark->SetEnabled(IsFilterEdit);
    btnOn->SetEnabled(IsFilterEdit);
    btnOFF->SetEnabled(IsFilterEdit);
}

bool TFRMQBRcFilterPattern::DatePnlInputCheck()
{
    return pnlDateTime->InputCheck();
}

void TFRMQBRcFilterPattern::btnOnOffClick(TObject* Sender)
{
    // Any sender other than btnOn clears the boxes.
    const bool on = Sender == btnOn;
    for (TssCheckBox* c : FProcBoxes)
        c->SetChecked(on);
}

void TFRMQBRcFilterPattern::rabMenuClick(TObject*)
{
    // Choosing "一覧から選択" opens the dialog at once. If the list is still empty afterwards,
    // btnMenuClick moves the choice back to "すべて".
    btnMenu->SetEnabled(rabMenuPart->Checked());
    if (rabMenuPart->Checked())
        btnMenuClick(btnMenu);
}

void TFRMQBRcFilterPattern::btnMenuClick(TObject*)
{
    // The panel of the combo boxes is enabled just while editing, in both ChangeFilterBtnState
    // variants, so it serves as the mode for the dialog.
    const bool edit = pnlCbx->Enabled();
    if (rcfltrptnMenuFunc()) {
        rcfltrptnMenuFunc()(FslMenuList, edit);
    } else {
        TFMQBRCFltrSelMenu dlg(nullptr);
        dlg.Execute(FslMenuList, edit);
    }
    // The radio buttons follow the list and not the way the dialog was closed. A cancelled dialog
    // leaves the list as it was; one confirmed without any tick empties it and so selects "すべて".
    const bool none = FslMenuList->Count() == 0;
    rabMenuAll->SetChecked(none);
    rabMenuPart->SetChecked(!none);
    btnMenu->SetEnabled(!none);
    if (pnlMenuSelect->Enabled())
        (none ? static_cast<QWidget*>(rabMenuAll) : static_cast<QWidget*>(rabMenuPart))->setFocus();
}
