/*
 * Builds the rows and inputs of the condition frames and carries their values to and from the
 * owner dialog's record. A frame calls AddRow and the New helpers while it is constructed; those
 * calls fill FTitles and InputOrder, so their order fixes both the row numbers and the path of the
 * Enter key. A field exit goes through ExitChange, which has a copy of the record edited, stores
 * it and shows the record again.
 */
#include "inquiry/QBAPSlipFrame.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "inquiry/QBAPSLIP.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/TFMWGPR_001.h"

#include <QPainter>

TFRMApSlipBase::TFRMApSlipBase(TComponent* AOwner, QWidget* AParent) : TFRM_001(AOwner, AParent)
{
    SetBounds(0, 0, 600, 330);
}

TFRMApSlipBase::~TFRMApSlipBase() = default;

void TFRMApSlipBase::SetOwnerMode(TComponent* AOwner, QWidget* AParent)
{
    TFRM_001::SetOwnerMode(AOwner, AParent);
    // An owner of another type leaves FOwner null. Rec then gives a default record, and Store and
    // Redisplay do nothing.
    FOwner = dynamic_cast<TFMQBAPSLIP*>(AOwner);
    FPurchase = FOwner && FOwner->iMode == IsSI;
    for (TssPanel* t : FTitles)
        t->SetColor(TitleColor(FPurchase));
}

void TFRMApSlipBase::Initialize()
{
    NowDispFlg = false;
}

TColor TFRMApSlipBase::TitleColor(bool Purchase)
{
    return Purchase ? RGB(102, 87, 10) : RGB(9, 89, 48);
}

void TFRMApSlipBase::SetFontProperty()
{
    for (TssPanel* t : FTitles) {
        TFont f = t->Font();
        f.Color = clWhite;
        t->SetFont(f);
    }
}

void TFRMApSlipBase::Redisplay()
{
    if (FOwner)
        DspKoumoku(Rec());
}

QWidget* TFRMApSlipBase::FirstInput() const
{
    // isVisibleTo asks whether the control would show once the frame does, so the search also
    // works while the frame itself is hidden.
    for (QWidget* w : InputOrder)
        if (w->isEnabled() && w->isVisibleTo(const_cast<TFRMApSlipBase*>(this)))
            return w;
    return nullptr;
}

QWidget* TFRMApSlipBase::LastInput() const
{
    for (auto it = InputOrder.crbegin(); it != InputOrder.crend(); ++it)
        if ((*it)->isEnabled() && (*it)->isVisibleTo(const_cast<TFRMApSlipBase*>(this)))
            return *it;
    return nullptr;
}

bool TFRMApSlipBase::IsFirstInput(QWidget* W) const
{
    QWidget* f = FirstInput();
    // The focus may sit on an inner widget of a composite input, so a descendant of the first
    // input counts as well.
    return f && W && (f == W || f->isAncestorOf(W));
}

bool TFRMApSlipBase::IsLastInput(QWidget* W) const
{
    QWidget* l = LastInput();
    return l && W && (l == W || l->isAncestorOf(W));
}

bool TFRMApSlipBase::LeftWithF1() const
{
    return FOwner && FOwner->LastKey() == VK_F1;
}

TLK_APIPDT TFRMApSlipBase::Rec() const
{
    TLK_APIPDT r;
    if (FOwner)
        FOwner->GetRec(r);
    return r;
}

void TFRMApSlipBase::Store(const TLK_APIPDT& R)
{
    if (FOwner)
        FOwner->SetRec(R);
}

void TFRMApSlipBase::ExitChange(const std::function<bool(TLK_APIPDT&)>& Change)
{
    if (!LeftWithF1()) {
        // Change works on a copy, so an answer of false drops its edits and leaves the owner's
        // record as it was.
        TLK_APIPDT r = Rec();
        if (Change(r))
            Store(r);
    }
    // Also runs after F1 or a failed check: the record's values replace whatever was typed.
    Redisplay();
}

void TFRMApSlipBase::ExitStore(const std::function<void(TLK_APIPDT&)>& Change)
{
    ExitChange([&Change](TLK_APIPDT& R) {
        Change(R);
        return true;
    });
}

void TFRMApSlipBase::Fail(int ErrorNo, const QString& Msg, QWidget* Focus)
{
    ErrorMessage(Msg, {dbkOk}, dbkOk, ErrorNo);
    if (auto* c = dynamic_cast<TWinControl*>(Focus))
        c->SetFocus();
    else if (Focus)
        Focus->setFocus();
}

int TFRMApSlipBase::DateOf(TaaInputDate* D)
{
    // An empty input and an impossible date both give -1, so callers cannot tell them apart.
    if (!D->isEntered() || !D->Date()->IsGoodYMD())
        return -1;
    return D->Date()->SeirekiINT();
}

void TFRMApSlipBase::ShowDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

void TFRMApSlipBase::ShowCode(TssEdit* E, int Code)
{
    // Zero is a real code and is shown; only negative values give an empty edit.
    if (Code < 0)
        E->SetText(QString());
    else
        E->SetAsInteger(Code);
}

TssPanel* TFRMApSlipBase::AddRow(const QString& Caption, int Y, int Height)
{
    auto* title = new TssPanel(this, this);
    // The title is not in the list yet, hence the + 1. The input panel is named after the append,
    // so the first row gets pnlTitle1 and pnlInput1, while TitleOf counts it as 0.
    title->SetName(QStringLiteral("pnlTitle%1").arg(FTitles.size() + 1));
    title->SetCaption(Caption);
    title->SetBounds(4, Y, 110, Height);
    title->SetColor(TitleColor(FPurchase));
    FTitles << title;
    auto* input = new TssPanel(this, this);
    input->SetName(QStringLiteral("pnlInput%1").arg(FTitles.size()));
    input->SetBounds(116, Y, 476, Height);
    PaintRowBorder(input);
    return input;
}

void TFRMApSlipBase::PaintRowBorder(TssPanel* Row)
{
    Row->OnPaint = [Row](TObject*) {
        QPainter p(Row);
        TCanvas c(&p);
        TFMWGPR_001::DrawRowBorder(&c, TRect(0, 0, Row->width(), Row->height()));
    };
}

TssEdit* TFRMApSlipBase::NewEdit(QWidget* Parent, const QString& Name, TInputMode Mode, int MaxLen, int X, int W)
{
    auto* e = new TssEdit(this, Parent);
    e->SetName(Name);
    e->SetInputMode(Mode);
    // Whole numbers only; blank stays allowed because an empty edit means no condition, which
    // CodeOf reads as -1.
    if (Mode == imNumeric) {
        e->SetMaxLenSeisu(MaxLen);
        e->SetMaxLenSyosu(0);
        e->SetMaxLenMoji(MaxLen);
        e->SetNumSpaceOK(true);
    } else {
        e->SetMaxLength(MaxLen);
    }
    e->SetBounds(X, 2, W, 24);
    InputOrder << e;
    return e;
}

TssEdit* TFRMApSlipBase::NewCodeEdit(QWidget* Parent, const QString& Name, int Digits, int X, int W)
{
    TssEdit* e = NewEdit(Parent, Name, imNumeric, Digits, X, W);
    e->SetNumFormat(QString(Digits, QLatin1Char('0')));
    return e;
}

TssPanel* TFRMApSlipBase::NewNamePanel(QWidget* Parent, const QString& Name, int X, int W)
{
    auto* p = new TssPanel(this, Parent);
    p->SetName(Name);
    p->SetBounds(X, 2, W, 24);
    return p;
}

TssButton* TFRMApSlipBase::NewListButton(QWidget* Parent, const QString& Name, int X)
{
    auto* b = new TssButton(this, Parent);
    b->SetName(Name);
    b->SetCaption(QStringLiteral("一覧"));
    b->SetBounds(X, 2, 48, 24);
    b->SetTabStop(false);
    return b;
}

TaaInputDate* TFRMApSlipBase::NewDate(QWidget* Parent, const QString& Name, int X)
{
    auto* d = new TaaInputDate(this, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetSpaceOK(true);
    // Wide enough for the era, year, month and day with their captions.
    d->SetBounds(X, 1, 184, 26);
    d->Loaded();
    InputOrder << d;
    return d;
}
