/*
 * Supplies the shared part of report dialogs that select by a range of customers or suppliers, or
 * by staff. The Build methods create the controls and connect them, ArrangeScheduleDialog places
 * them, ShowPartnerRange fills them and PartnerRangeAccepted checks them before output. The staff
 * check box decides which of the two ranges is live, and the exit handler of the other range
 * returns at once. FFromMenu changes the rules: from the menu staff is an open range, otherwise a
 * single required code. FMode decides between customers and suppliers.
 */
#include "reports/QBAPPartnerRange.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace {


// Names are shown with a leading space, but an empty name stays empty.
QString NameCaption(const QString& Name)
{
    return Name.isEmpty() ? QString() : QStringLiteral(" ") + Name;
}

} // namespace

// Creates no controls. The Build methods must run before the others, which use the control
// pointers without testing them.
TFMAPPartnerRange::TFMAPPartnerRange(TComponent* AOwner) : TFMWGPR_031(AOwner) {}

// Blanks count as empty, so a field of spaces is an open end of the range and not code 0.
bool TFMAPPartnerRange::IsEmptyCode(const TssEdit* E)
{
    return E->Text().trimmed().isEmpty();
}

// These free functions take the owner and the parent separately, so dialogs outside this class can
// create the same controls. The members of similar name further down pass themselves as the owner.
TLabel* NewDialogLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(X, Y, W, 18);
    return l;
}

// A code field takes whole numbers from 0 to 999999, six digits to match the six-digit format.
TssEdit* NewDialogCodeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(6);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(6);
    // An empty field has to be possible, because an empty code stands for the open end of a range.
    e->SetNumSpaceOK(true);
    e->SetNumFormat(QStringLiteral("000000"));
    e->SetNumLimitMin(0);
    e->SetNumLimitMax(999999);
    e->SetBounds(X, Y, 70, 24);
    return e;
}

TssButton* NewDialogButton(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X,
                           int Y, int W)
{
    auto* b = new TssButton(Owner, Parent);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(X, Y, W, 26);
    return b;
}

TssRadioButton* NewDialogRadio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X,
                               int Y, int W)
{
    auto* r = new TssRadioButton(Owner, Parent);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->SetBounds(X, Y, W, 24);
    return r;
}

// The caption is left to the caller, as BuildPartnerRange does for chkTanto.
TssCheckBox* NewDialogCheck(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W)
{
    auto* c = new TssCheckBox(Owner, Parent);
    c->SetName(Name);
    c->setGeometry(X, Y, W, 24);
    return c;
}

TLabel* TFMAPPartnerRange::NewLabel(QWidget* Parent, const QString& Caption, int X, int Y, int W)
{
    return NewDialogLabel(this, Parent, Caption, X, Y, W);
}

TssEdit* TFMAPPartnerRange::NewCodeEdit(QWidget* Parent, const QString& Name, int X, int Y)
{
    return NewDialogCodeEdit(this, Parent, Name, X, Y);
}

TssButton* TFMAPPartnerRange::NewButton(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y,
                                        int W)
{
    return NewDialogButton(this, Parent, Name, Caption, X, Y, W);
}

TssRadioButton* TFMAPPartnerRange::NewRadio(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y,
                                            int W)
{
    return NewDialogRadio(this, Parent, Name, Caption, X, Y, W);
}

TssCheckBox* TFMAPPartnerRange::NewCheck(QWidget* Parent, const QString& Name, int X, int Y, int W)
{
    return NewDialogCheck(this, Parent, Name, X, Y, W);
}

// Creates both ranges in one frame and then connects their handlers. The positions inside the
// frame are final, while the frame and the check box are placed again by ArrangeScheduleDialog.
void TFMAPPartnerRange::BuildPartnerRange(const QString& TantoCaption)
{
    QString list = LoadStr(923);
    // Falls back to a fixed caption, so that the list buttons are not blank when the string
    // resource gives nothing.
    if (list.isEmpty())
        list = QStringLiteral("一覧");
    chkTanto = NewCheck(this, QStringLiteral("chkTanto"), 16, 8, 480);
    chkTanto->SetCaption(TantoCaption);

    gbRange = new QGroupBox(QStringLiteral("範囲指定"), this);
    lblTori = NewLabel(gbRange, QString(), 12, 26, 60);
    NewLabel(gbRange, QStringLiteral("開始"), 76, 26, 36);
    edtStartCstm = NewCodeEdit(gbRange, QStringLiteral("edtStartCstm"), 112, 23);
    pnlStartCstm = NewLabel(gbRange, QString(), 186, 26, 230);
    btnStartCstm = NewButton(gbRange, QStringLiteral("btnStartCstm"), list, 424, 22, 60);
    NewLabel(gbRange, QStringLiteral("終了"), 76, 56, 36);
    edtEndCstm = NewCodeEdit(gbRange, QStringLiteral("edtEndCstm"), 112, 53);
    pnlEndCstm = NewLabel(gbRange, QString(), 186, 56, 230);
    btnEndCstm = NewButton(gbRange, QStringLiteral("btnEndCstm"), list, 424, 52, 60);
    lblTanto = NewLabel(gbRange, QStringLiteral("担当者"), 12, 90, 60);
    // The start and end labels of the staff lines are kept in members because they are hidden
    // outside the menu. Those of the customer lines stay visible and need no pointer.
    lblTantoStart = NewLabel(gbRange, QStringLiteral("開始"), 76, 90, 36);
    edtStartTanto = NewCodeEdit(gbRange, QStringLiteral("edtStartTanto"), 112, 87);
    pnlStartTanto = NewLabel(gbRange, QString(), 186, 90, 230);
    btnStartTanto = NewButton(gbRange, QStringLiteral("btnStartTanto"), list, 424, 86, 60);
    lblTantoEnd = NewLabel(gbRange, QStringLiteral("終了"), 76, 120, 36);
    edtEndTanto = NewCodeEdit(gbRange, QStringLiteral("edtEndTanto"), 112, 117);
    pnlEndTanto = NewLabel(gbRange, QString(), 186, 120, 230);
    btnEndTanto = NewButton(gbRange, QStringLiteral("btnEndTanto"), list, 424, 116, 60);
    // The names beside the codes go by their own names, as each code does.
    pnlStartCstm->SetName(QStringLiteral("pnlStartCstm"));
    pnlEndCstm->SetName(QStringLiteral("pnlEndCstm"));
    pnlStartTanto->SetName(QStringLiteral("pnlStartTanto"));
    pnlEndTanto->SetName(QStringLiteral("pnlEndTanto"));

    // Enter and Tab pass the list buttons; F2 opens a code field's list.
    for (TssButton* b : {btnStartCstm, btnEndCstm, btnStartTanto, btnEndTanto})
        b->SetTabStop(false);
    // Connected only now, because TantoClick touches the edits, name labels and buttons of both
    // ranges.
    QObject::connect(chkTanto, &QAbstractButton::toggled, this, [this](bool) { TantoClick(); });
    for (TssEdit* e : {edtStartCstm, edtEndCstm, edtStartTanto, edtEndTanto})
        e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
    edtStartTanto->OnExit = [this](TObject*) { TantoExit(true); };
    edtEndTanto->OnExit = [this](TObject*) { TantoExit(false); };
    edtStartCstm->OnExit = [this](TObject*) { CstmExit(true); };
    edtEndCstm->OnExit = [this](TObject*) { CstmExit(false); };
    // Ties a list button to its field, its range and its end, so that one handler serves four
    // buttons.
    struct TPick {
        TssButton* Button;
        TssEdit* Edit;
        bool Tanto;
        bool Start;
    };
    for (const TPick p : {TPick{btnStartTanto, edtStartTanto, true, true}, TPick{btnEndTanto, edtEndTanto, true, false},
                          TPick{btnStartCstm, edtStartCstm, false, true}, TPick{btnEndCstm, edtEndCstm, false, false}}) {
        // p is captured by value, since the loop variable does not outlive the loop. The mode is
        // read at the click, so FMode may still be set after the controls are built.
        p.Button->OnClick = [this, p](TObject*) {
            // Chosen or not, the code gets the focus back and its name is
            // brought up to date, as on leaving the code by hand.
            if (p.Tanto)
                PickTantoCodeToEdit(p.Edit, this);
            else
                PickCstmCodeToEdit(p.Edit, IsSalesMode(FMode), this);
            p.Edit->SetFocus();
            // With the old value equal to the text, an F1 pressed earlier cannot undo the picked
            // code in the exit handler called next.
            FOldValue = p.Edit->Text();
            if (p.Tanto)
                TantoExit(p.Start);
            else
                CstmExit(p.Start);
        };
    }
}

// Neither the list items nor the position of the frame are set here; the frame is placed by
// ArrangeScheduleDialog.
void TFMAPPartnerRange::BuildSortBox()
{
    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    cbxSortMode = new TssComboBox(this, gbSort);
    cbxSortMode->SetName(QStringLiteral("cbxSortMode"));
    cbxSortMode->SetStyle(csDropDownList);
    cbxSortMode->SetBounds(12, 24, 200, 26);
    rdbAscend = NewRadio(gbSort, QStringLiteral("rdbAscend"), QStringLiteral("昇順"), 240, 25, 80);
    rdbDescend = NewRadio(gbSort, QStringLiteral("rdbDescend"), QStringLiteral("降順"), 330, 25, 80);
}

// Returns the combo box and hands the frame back through Box, because the caller fills the one and
// passes the other on for placing.
TssComboBox* TFMAPPartnerRange::BuildMonthBox(QGroupBox*& Box, const QString& Caption, const QString& ComboName)
{
    Box = new QGroupBox(Caption, this);
    auto* combo = new TssComboBox(this, Box);
    combo->SetName(ComboName);
    combo->SetStyle(csDropDownList);
    combo->SetBounds(12, 24, 200, 26);
    return combo;
}

// Tags the output buttons 1 for PDF, 2 for print and 3 for OK, the numbering that RunMenuOutput
// tests. Captions and positions come later, so until then the buttons lie on top of each other at
// 0, 0.
void TFMAPPartnerRange::BuildOutputButtons(TssButton*& Pdf, TssButton*& Print, const QString& PrintName,
                                           TssButton*& Ok, const std::function<void(int Tag)>& Accept)
{
    Pdf = NewButton(this, QStringLiteral("btnSkyPDF"), QString(), 0, 0, 100);
    Pdf->Tag = 1;
    Print = NewButton(this, PrintName, QString(), 0, 0, 100);
    Print->Tag = 2;
    Ok = NewButton(this, QStringLiteral("btnOK"), QString(), 0, 0, 100);
    Ok->Tag = 3;
    btnCancel = NewButton(this, QStringLiteral("btnCancel"), QString(), 0, 0, 100);
    // Each handler holds its own copy of Accept, so the function passed in may be a temporary.
    for (TssButton* b : {Pdf, Print, Ok})
        b->OnClick = [Accept, b](TObject*) { Accept(static_cast<int>(b->Tag)); };
    // Cancel does not go through Accept. It records key 3 and closes, so no check of the input can
    // hold the user back.
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };
}

// Stacks the groups with a running y. With Gap 8 and SettingsH 62, y ends at 312 without the menu
// and at 412 with it, which gives client heights of 352 and 452. The frames passed in must already
// exist.
void TFMAPPartnerRange::ArrangeScheduleDialog(QGroupBox* Month, QGroupBox* Settings, int SettingsH, int Gap,
                                              TssButton* Pdf, TssButton* Print, TssButton* Ok)
{
    const bool menu = FFromMenu;
    Month->setVisible(menu);
    // Outside the menu a single staff code is entered, so the whole end line and the start label
    // disappear.
    for (QWidget* w : std::initializer_list<QWidget*>{lblTantoStart, lblTantoEnd, edtEndTanto, pnlEndTanto, btnEndTanto})
        w->setVisible(menu);
    int y = 8;
    if (menu) {
        Month->setGeometry(8, y, 504, 62);
        y += 62 + Gap;
    }
    chkTanto->setGeometry(16, y, 480, 24);
    y += 30;
    // The 30 pixels less are the height of the staff end line hidden above.
    const int rangeH = menu ? 156 : 126;
    gbRange->setGeometry(8, y, 504, rangeH);
    y += rangeH + Gap;
    gbSort->setGeometry(8, y, 504, 62);
    y += 62 + Gap;
    Settings->setGeometry(8, y, 504, SettingsH);
    y += SettingsH + Gap;
    // The buttons stand one gap below the last group, 8 pixels above the
    // bottom edge.
    const int height = y + 40;
    SetClientSize(520, height);
    SetReportOutputButtons(menu, Pdf, Print, Ok);
    btnCancel->SetCaption(LoadStr(921));
    // Four buttons of 100 with gaps of 8 stand at 84, 192, 300 and 408. The last ends at 508, 12
    // pixels short of the right edge.
    int x = 84;
    for (TssButton* b : {Pdf, Print, Ok, btnCancel}) {
        b->SetBounds(x, height - 40, 100, 32);
        x += 108;
    }
}

void TFMAPPartnerRange::SetInput(TssEdit* E, bool On)
{
    SetRangeInput(E, On);
}

// Runs one output if the menu permits it. The dialog's own menu string takes precedence over
// DefaultMenu.
void TFMAPPartnerRange::RunMenuOutput(const QString& DefaultMenu, int Tag, const std::function<void()>& Print,
                                      const std::function<void()>& Replacement)
{
    if (!CanOutputMenu(MenuString().isEmpty() ? DefaultMenu : MenuString()))
        return;
    // A replacement runs after the permission check but without starting PDF output or a preview,
    // so there is nothing to end.
    if (Replacement) {
        Replacement();
        return;
    }
    // Ends whatever was begun for the tag when the function is left, even if Print throws. Tag 2
    // begins nothing and ends nothing.
    struct TEnd {
        TFMAPPartnerRange* F;
        int Tag;
        ~TEnd()
        {
            if (Tag == 3)
                EndPreview();
            if (Tag == 1)
                F->EndPdfOutput();
        }
    };
    if (Tag == 1)
        BeginPdfOutput(QString());
    if (Tag == 3)
        BeginPreview();
    // Created after the begin calls, so that an end never runs for something that did not start.
    TEnd end{this, Tag};
    Print();
}

// Customers on the sales side, suppliers otherwise; the result tells whether the code was found.
bool TFMAPPartnerRange::PartnerName(int Code, QString& Name) const
{
    return IsSalesMode(FMode) ? GetTokuNameOrClear(Code, Name) : GetSireNameOrClear(Code, Name);
}

// Fills a code together with its name. -1 means no code is set and leaves both controls as they
// are, whereas 0 is shown as a code.
void TFMAPPartnerRange::ShowCode(TssEdit* E, TLabel* Pnl, int Code, bool Tanto)
{
    if (Code == -1)
        return;
    E->SetAsInteger(Code);
    QString nm;
    if (Tanto)
        GetTantoNameOrClear(Code, nm, true);
    else
        PartnerName(Code, nm);
    Pnl->SetCaption(NameCaption(nm));
}

// Shows stored conditions. Only the range chosen by the check box is filled, and the values of the
// other one are ignored.
void TFMAPPartnerRange::ShowPartnerRange(bool TantoEnabled, int StartTanto, int EndTanto, int StartCstm, int EndCstm)
{
    // Where staff is not in use, a stored staff choice is dropped and the box is locked, which
    // leaves the customer range.
    if (!IsUseTanto()) {
        chkTanto->SetChecked(false);
        chkTanto->SetEnabled(false);
    } else {
        chkTanto->SetEnabled(true);
        chkTanto->SetChecked(TantoEnabled);
    }
    // A SetChecked that changes nothing emits no signal, so the ranges are switched explicitly. It
    // comes before the codes are filled in, so switching cannot disturb them.
    TantoClick();
    if (chkTanto->Checked()) {
        ShowCode(edtStartTanto, pnlStartTanto, StartTanto, true);
        ShowCode(edtEndTanto, pnlEndTanto, EndTanto, true);
    } else {
        ShowCode(edtStartCstm, pnlStartCstm, StartCstm, false);
        ShowCode(edtEndCstm, pnlEndCstm, EndCstm, false);
    }
}

// The first list belongs to the ticked state and the second to the unticked one. A control added
// to either range must be added here too, or it will not follow the check box.
void TFMAPPartnerRange::TantoClick()
{
    SwitchCodeRanges(chkTanto->Checked(),
                     {edtStartTanto, edtEndTanto, pnlStartTanto, pnlEndTanto, btnStartTanto, btnEndTanto},
                     {edtStartCstm, edtEndCstm, pnlStartCstm, pnlEndCstm, btnStartCstm, btnEndCstm}, FFromMenu);
}

// Leaving a staff code follows one of two rule sets. From the menu any code is accepted and an
// empty one means an open end. Otherwise the code must exist, and an unknown one is replaced by
// the value held on entry.
void TFMAPPartnerRange::TantoExit(bool IsStart)
{
    if (!chkTanto->Checked())
        return;
    TssEdit* e = IsStart ? edtStartTanto : edtEndTanto;
    TLabel* pnl = IsStart ? pnlStartTanto : pnlEndTanto;
    QString nm;
    // F1 undoes the edit first, so the code that is looked up below is already the restored one.
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (FFromMenu) {
        if (IsEmptyCode(e))
            pnl->SetCaption(IsStart ? RangeFirstCaption : RangeLastCaption);
        else {
            GetTantoNameOrClear(CodeOf(e), nm, true);
            pnl->SetCaption(NameCaption(nm));
        }
        return;
    }
    // Without the menu the start staff is required; its list button and
    // cancel may still be reached without a valid code.
    TWinControl* active = ActiveControl();
    QWidget* to = active ? active->Widget() : nullptr;
    // True when the focus is moving to the list button or to cancel. Pulling it back then would
    // keep the user from choosing a code or leaving the dialog.
    const bool free = to == btnStartTanto || (btnCancel && to == btnCancel);
    if (!IsEmptyCode(e)) {
        if (GetTantoNameOrClear(CodeOf(e), nm, true)) {
            pnl->SetCaption(QStringLiteral(" ") + nm);
            return;
        }
        // F1 as well: a code not found keeps the focus however it is left,
        // but for the list button or cancel.
        e->SetText(FOldValue);
        if (!free)
            e->SetFocus();
        return;
    }
    // With this flag, Enter holds the focus and leaves the name alone, F1 changes nothing, and any
    // other way out clears the name and lets the focus go.
    if (FEmptyStartKeptByEnter) {
        // Enter only holds the user at the empty code: the staff member
        // shown so far is still the one the inquiry lists until the code
        // is left another way.
        if (LastKey() == VK_RETURN)
            e->SetFocus();
        else if (LastKey() != VK_F1)
            pnl->SetCaption(QString());
        return;
    }
    // On the way to the list or cancel, or after F1, the name shown stays. Otherwise it is
    // cleared, and Enter also keeps the focus at the empty code.
    if (free || LastKey() == VK_F1)
        return;
    pnl->SetCaption(QString());
    if (LastKey() == VK_RETURN)
        e->SetFocus();
}

// More lenient than TantoExit: the focus is never held. An unknown code is kept as a range limit,
// and an empty one shows the first or last caption with or without the menu.
void TFMAPPartnerRange::CstmExit(bool IsStart)
{
    if (chkTanto->Checked())
        return;
    TssEdit* e = IsStart ? edtStartCstm : edtEndCstm;
    TLabel* pnl = IsStart ? pnlStartCstm : pnlEndCstm;
    if (LastKey() == VK_F1 && e->Text() != FOldValue)
        e->SetText(FOldValue);
    if (IsEmptyCode(e)) {
        pnl->SetCaption(IsStart ? RangeFirstCaption : RangeLastCaption);
        return;
    }
    QString nm;
    PartnerName(CodeOf(e), nm);
    pnl->SetCaption(NameCaption(nm));
}

// F2 without modifiers presses the list button of the focused code, so it takes the same path as a
// click, including the refresh of the name. A disabled button leaves the key to the base class.
void TFMAPPartnerRange::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        const std::pair<TssEdit*, TssButton*> lines[] = {{edtStartCstm, btnStartCstm},
                                                         {edtEndCstm, btnEndCstm},
                                                         {edtStartTanto, btnStartTanto},
                                                         {edtEndTanto, btnEndTanto}};
        for (const auto& [e, b] : lines)
            if (f == e && b->isEnabled()) {
                Key = 0;
                b->Click();
                return;
            }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// The last check before output. The first condition that fails gets the focus on its start code
// and the result is false.
bool TFMAPPartnerRange::PartnerRangeAccepted()
{
    QString nm;
    // TantoExit lets an empty code go when it is left by a key other than Enter, so the required
    // staff code is tested again here. From the menu it may be empty.
    if (chkTanto->Checked() && !FFromMenu &&
        (IsEmptyCode(edtStartTanto) || !GetTantoNameOrClear(CodeOf(edtStartTanto), nm, true))) {
        edtStartTanto->SetFocus();
        return false;
    }
    if (!IsRangeInOrder(edtStartTanto->Text().trimmed(), edtEndTanto->Text().trimmed(), true)) {
        edtStartTanto->SetFocus();
        return false;
    }
    if (!IsRangeInOrder(edtStartCstm->Text().trimmed(), edtEndCstm->Text().trimmed(), true)) {
        edtStartCstm->SetFocus();
        return false;
    }
    return true;
}
