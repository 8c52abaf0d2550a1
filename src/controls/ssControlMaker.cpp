/*
 * Makes controls that are fully set up when they are handed back: each call creates one with Owner
 * as its owner and the given widget as its parent, then sets name, caption and place where it has
 * them. The numeric and half-width edits start from edit() and only add their input rules, so a
 * change in edit() reaches all three kinds of edit.
 */
#include "controls/ssControlMaker.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "platform/vcl/StdCtrls.h"

TLabel* TssControlMaker::label(QWidget* P, const QString& Cap, int X, int Y, int W) const
{
    auto* l = new TLabel(Owner, P);
    l->SetCaption(Cap);
    l->setGeometry(X, Y, W, 26);
    return l;
}

TssEdit* TssControlMaker::edit(QWidget* P, const char* Name, int X, int Y, int W, int MaxLength) const
{
    auto* e = new TssEdit(Owner, P);
    e->SetName(QString::fromLatin1(Name));
    e->SetMaxLength(MaxLength);
    e->setGeometry(X, Y, W, 28);
    return e;
}

TssEdit* TssControlMaker::number(QWidget* P, const char* Name, int X, int Y, int W, int Digits,
                                 const QString& Format) const
{
    // Digits serves as the plain length limit, the limit of integer digits and the limit in
    // SetMaxLenMoji. With Digits 6 all three are 6 and the decimals are 0, so a change of one
    // limit has to be matched in the others.
    TssEdit* e = edit(P, Name, X, Y, W, Digits);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(Digits);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(Format);
    return e;
}

TssEdit* TssControlMaker::halfWidth(QWidget* P, const char* Name, int X, int Y, int W, int MaxLength) const
{
    TssEdit* e = edit(P, Name, X, Y, W, MaxLength);
    e->SetInputMode(imX_Hankaku);
    e->SetMaxLength(MaxLength);
    return e;
}

TssCheckBox* TssControlMaker::check(QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W) const
{
    auto* c = new TssCheckBox(Owner, P);
    c->SetName(QString::fromLatin1(Name));
    c->SetCaption(Cap);
    c->setGeometry(X, Y, W, 26);
    return c;
}

TRadioButton* TssControlMaker::radio(QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W) const
{
    auto* r = new TRadioButton(Owner, P);
    r->SetName(QString::fromLatin1(Name));
    r->SetCaption(Cap);
    r->setGeometry(X, Y, W, 26);
    return r;
}

TssButton* TssControlMaker::button(QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W) const
{
    auto* b = new TssButton(Owner, P);
    b->SetName(QString::fromLatin1(Name));
    b->SetCaption(Cap);
    // The height is read at each call, so a changed ButtonHeight applies to the buttons made after
    // it.
    b->SetBounds(X, Y, W, ButtonHeight);
    return b;
}

TssTabSheet* TssControlMaker::page(TssPageControl* PC, const char* Name, const QString& Caption) const
{
    auto* s = new TssTabSheet(Owner, PC);
    s->SetName(QString::fromLatin1(Name));
    s->SetPageControl(PC);
    s->SetCaption(Caption);
    return s;
}
