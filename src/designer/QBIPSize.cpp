/*
 * Builds and runs a modal dialog for entering four measurements. The constructor creates the
 * controls and wires their handlers once; each Execute then loads the caller's records into them,
 * sets the tab chain, runs the modal loop and reads the edits back into the same records. The
 * result travels through wRet, which Execute resets and the OK handler changes. FInit feeds the
 * reset button, FChain the choice of first focus, and FOldText lets F1 undo the typing in the
 * current field.
 */
#include "designer/QBIPSize.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "designer/QBDesignDialogParts.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBGridUtils.h"

#include <algorithm>
#include <array>

namespace DD = DesignDialog;

namespace {

// Holds the one replacement for the modal loop, shared by all instances of the dialog. As a
// function-local static it is built on first use, so setting it during static initialisation
// elsewhere is fine.
TFMQBIPSize::TShowModalFunc& IPSizeModalFunc()
{
    static TFMQBIPSize::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBIPSize::SetShowModalFunc(TShowModalFunc Func) { IPSizeModalFunc() = std::move(Func); }

TFMQBIPSize::TFMQBIPSize(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBIPSize"));
    SetCaption(QStringLiteral("位置とサイズ"));
    SetClientSize(392, 214);
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    pnlMain = new TPanel(this, this);
    pnlMain->SetName(QStringLiteral("pnlMain"));
    pnlMain->SetBounds(8, 8, 376, 92);
    // The pointers are taken by reference, so each call fills the members themselves; the edits
    // array below copies them and must therefore come after the four calls.
    auto row = [this](TPanel*& P, TLabel*& T, TssEdit*& E, TLabel*& U, const char* Name, const QString& Title,
                      int Left, int Top) {
        P = new TPanel(this, pnlMain);
        P->SetBevelOuter(TPanelBevel::bvNone);
        P->SetBounds(Left, Top, 180, 34);
        T = DD::Caption(this, P, Title, 4, 5, 46);
        E = DD::NumberEdit(this, P, QString::fromLatin1(Name), 3, 2, QStringLiteral("0.00"), 52, 4, 90);
        U = DD::Caption(this, P, QStringLiteral("㎜"), 148, 5, 28);
    };
    // Two columns of 180-wide panels: the first spans 4 to 184, the second 190 to 370, inside the
    // 376 of pnlMain.
    row(pnlLeft, lblLeft, edtLeft, lblLeftUnit, "edtLeft", QStringLiteral("左端"), 4, 6);
    row(pnlTop, lblTop, edtTop, lblTopUnit, "edtTop", QStringLiteral("上端"), 190, 6);
    row(pnlWidth, lblWidth, edtWidth, lblWidthUnit, "edtWidth", QStringLiteral("幅"), 4, 48);
    row(pnlHeight, lblHeight, edtHeight, lblHeightUnit, "edtHeight", QStringLiteral("高さ"), 190, 48);
    const std::array<std::pair<TssEdit*, TLabel*>, 4> edits{
        {{edtLeft, lblLeft}, {edtTop, lblTop}, {edtWidth, lblWidth}, {edtHeight, lblHeight}}};
    for (const auto& [e, t] : edits) {
        e->OnEnter = [this, e = e, t = t](TObject*) { EditEnter(e, t); };
        e->OnExit = [this, e = e](TObject*) { EditExit(e); };
    }
    mesGuide = new TaaMessageBar(this, this);
    mesGuide->SetName(QStringLiteral("mesGuide"));
    mesGuide->SetBounds(8, 108, 376, 40);
    mesGuide->setVisible(false);
    btnInit = new TssButton(this, this);
    btnInit->SetName(QStringLiteral("btnInit"));
    btnInit->SetBounds(8, 164, 120, 36);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->SetBounds(172, 164, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(284, 164, 100, 36);
    for (TssButton* b : {btnInit, btnOK, btnCancel})
        b->OnEnter = [this](TObject*) { mesGuide->SetCaption(QString()); };
    // wRet must be set before the form closes, since Execute returns it as soon as the modal loop
    // ends. Cancel leaves the 3 that Execute stored.
    btnOK->OnClick = [this](TObject*) {
        wRet = 13;
        SetModalResult(mrOk);
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        SetModalResult(mrCancel);
        Close();
    };
    // FInit is indexed top, left, width, height, so the left edge takes 1 and the top edge 0. Only
    // the edits change; the caller's records follow when Execute returns.
    btnInit->OnClick = [this](TObject*) {
        edtLeft->SetAsExtended(FInit[1]);
        edtTop->SetAsExtended(FInit[0]);
        edtWidth->SetAsExtended(FInit[2]);
        edtHeight->SetAsExtended(FInit[3]);
        FocusFirst();
    };
    DoCreate();
}

TFMQBIPSize::~TFMQBIPSize() { DoDestroy(); }

// Digit counts, format and limits go in before the value, so the number is assigned under the new
// record's settings. An empty format, title or unit keeps what the control already has, including
// text from an earlier Execute on the same form. The hint is always replaced, even by an empty
// one.
void TFMQBIPSize::ApplyRec(TPanel* Panel, TLabel* Title, TLabel* Unit, TssEdit* Edit, const TEdt_Pro_Rec& R)
{
    Panel->SetVisible(R.Visible);
    Panel->SetEnabled(R.Enabled);
    Edit->SetColor(R.Enabled ? DD::kEnabledColor : DD::kDisabledColor);
    Edit->SetMaxLenSeisu(R.MaxLenSeisu);
    Edit->SetMaxLenSyosu(R.MaxLenSyosu);
    SetEditTextWidth(Edit);
    if (!R.NumFormat.isEmpty())
        Edit->SetNumFormat(R.NumFormat.left(17));
    Edit->SetNumLimitMax(R.NumLimitMax);
    Edit->SetNumLimitMin(R.NumLimitMin);
    Edit->SetAsExtended(R.AsExtended);
    Edit->SetHint(R.hint.left(16));
    if (!R.DspTitle.isEmpty())
        Title->SetCaption(R.DspTitle.left(4));
    if (!R.DspUnit.isEmpty())
        Unit->SetCaption(R.DspUnit.left(5));
}

Word TFMQBIPSize::Execute(const QString& LK_Title, const QString& LK_InitCaption, bool LK_DspGuide,
                          TEdt_Pro_Recs& LK_Rec)
{
    // Reset on every call, so a form reused after OK does not report 13 again when it is
    // cancelled.
    wRet = 3;
    SetCaption(LK_Title);
    btnInit->SetVisible(!LK_InitCaption.isEmpty());
    btnInit->SetCaption(LK_InitCaption);
    mesGuide->SetVisible(LK_DspGuide);
    int order[4] = {LK_Rec.LeftRec.TabOrder, LK_Rec.TopRec.TabOrder, LK_Rec.WidthRec.TabOrder,
                    LK_Rec.HeightRec.TabOrder};
    // Four zeros mean no order was given and become 0, 1, 2, 3: left, top, width, height. One
    // nonzero entry is enough to keep the numbers as they are.
    if (std::all_of(std::begin(order), std::end(order), [](int v) { return v == 0; }))
        for (int i = 0; i < 4; ++i)
            order[i] = i;
    ApplyRec(pnlLeft, lblLeft, lblLeftUnit, edtLeft, LK_Rec.LeftRec);
    ApplyRec(pnlTop, lblTop, lblTopUnit, edtTop, LK_Rec.TopRec);
    ApplyRec(pnlWidth, lblWidth, lblWidthUnit, edtWidth, LK_Rec.WidthRec);
    ApplyRec(pnlHeight, lblHeight, lblHeightUnit, edtHeight, LK_Rec.HeightRec);
    FInit[0] = LK_Rec.TopRec.InitValue;
    FInit[1] = LK_Rec.LeftRec.InitValue;
    FInit[2] = LK_Rec.WidthRec.InitValue;
    FInit[3] = LK_Rec.HeightRec.InitValue;
    // The panels' tab order, then the buttons.
    std::array<std::pair<int, TssEdit*>, 4> chain{
        {{order[0], edtLeft}, {order[1], edtTop}, {order[2], edtWidth}, {order[3], edtHeight}}};
    // Stability settles ties in the order left, top, width, height. With 0, 0, 1, 0 the chain
    // becomes left, top, height, width.
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* prev = nullptr;
    // Must be filled before the form is shown, because activation calls FocusFirst, which walks
    // this array.
    for (std::size_t i = 0; i < chain.size(); ++i)
        FChain[i] = chain[i].second;
    for (const auto& c : chain) {
        if (prev)
            QWidget::setTabOrder(prev, c.second);
        prev = c.second;
    }
    QWidget::setTabOrder(prev, btnInit);
    QWidget::setTabOrder(btnInit, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);
    // A replacement gets the fully loaded form, and its outcome is read the same way: unless it
    // triggers the OK handler or sets wRet, the result stays 3.
    if (IPSizeModalFunc())
        IPSizeModalFunc()(this);
    else
        ShowModal();
    LK_Rec.LeftRec.AsExtended = DD::EditNumber(edtLeft);
    LK_Rec.TopRec.AsExtended = DD::EditNumber(edtTop);
    LK_Rec.WidthRec.AsExtended = DD::EditNumber(edtWidth);
    LK_Rec.HeightRec.AsExtended = DD::EditNumber(edtHeight);
    return wRet;
}

// Skips edits that cannot take the focus, such as those on a hidden or disabled panel, and falls
// back to OK when none can. The entries are null until the first Execute, hence the pointer test.
void TFMQBIPSize::FocusFirst()
{
    for (TssEdit* e : FChain)
        if (e && e->CanFocus()) {
            e->SetFocus();
            return;
        }
    if (btnOK->CanFocus())
        btnOK->SetFocus();
}

void TFMQBIPSize::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    FocusFirst();
}

// FOldText is one buffer for all four edits, so it holds only the text of the field entered last;
// a field's exit must be handled before the next one's entry overwrites it. Without a hint the
// title names the field: 幅 gives 幅を入力してください。
void TFMQBIPSize::EditEnter(TssEdit* Edit, TLabel* Title)
{
    FOldText = Edit->Text();
    const QString name = Edit->Hint().isEmpty() ? Title->Caption() : Edit->Hint();
    mesGuide->SetCaption(QStringLiteral("%1を入力してください。").arg(name));
}

// Leaving by F1 puts the entry text back. The key is then cleared so that a later exit by other
// means, such as a mouse click, does not discard new input.
void TFMQBIPSize::EditExit(TssEdit* Edit)
{
    if (LastKey() == VK_F1) {
        Edit->SetText(FOldText);
        SetLastKey(0);
    }
}

// The cast yields null while a button has the focus, so F1 there restores nothing. The base
// handler runs last and sees the field already restored.
void TFMQBIPSize::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 gives the field back its value on entry before the focus moves, so
    // that a value the field would refuse never holds the focus.
    if (Key == VK_F1 && Shift.Empty())
        if (auto* e = dynamic_cast<TssEdit*>(focusWidget()))
            e->SetText(FOldText);
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
