/*
 * Makes single controls and hands them back ready placed: each helper constructs the control with
 * the given owner and parent, then sets its name, its look and its bounds. No state is kept
 * between calls, and the caller works on with the returned pointer.
 */
#include "controls/ssSlipControls.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace SlipCtl {

TLabel* Lbl(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W,
            int H)
{
    auto* l = new TLabel(Owner, Parent);
    // An empty name is not set, so captions that no code looks up can stay unnamed.
    if (!Name.isEmpty())
        l->SetName(Name);
    l->SetCaption(Caption);
    l->SetBounds(X, Y, W, H);
    return l;
}

TssEdit* Edt(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W,
             bool Numeric, int Len)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 22);
    if (Numeric) {
        e->SetInputMode(TInputMode::imNumeric);
        e->SetMaxLenSeisu(Len);
        // After the input mode, which resets it: AsString := keeps only
        // this many characters of a number.
        e->SetMaxLenMoji(Len);
        e->SetNumSpaceOK(true);
        e->SetAlignment(TAlignment::taRightJustify);
    } else {
        // Text keeps the edit's own input mode and alignment; only its length is limited.
        e->SetMaxLenMoji(Len);
    }
    return e;
}

TssComboBox* Cbx(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W)
{
    auto* c = new TssComboBox(Owner, Parent);
    c->SetName(Name);
    c->SetHint(Hint);
    c->SetStyle(csDropDownList);
    c->SetBounds(X, Y, W, 22);
    return c;
}

TPanel* Pnl(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W, int H)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    // Set after the name, so the caption ends empty even if naming a panel gives it a text.
    p->SetCaption(QString());
    p->SetBounds(X, Y, W, H);
    return p;
}

} // namespace SlipCtl
