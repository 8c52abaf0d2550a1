#include "inventory/QBApSlipNSFrame.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "controls/ssInputDate.h"
#include "inventory/QBAPNyuSyu.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBMessage.h"

TFRMApSlipNSBase::TFRMApSlipNSBase(TComponent* AOwner, QWidget* AParent) : TFRM_001(AOwner, AParent) {}

TFRMApSlipNSBase::~TFRMApSlipNSBase() = default;

void TFRMApSlipNSBase::Initialize(TFMQBAPNYUSYU* ADialog)
{
    FDialog = ADialog;
}

void TFRMApSlipNSBase::SetFontProperty()
{
    for (TPanel* p : FCaptionPanels) {
        TFont f = p->Font();
        f.Color = clWhite;
        p->SetFont(f);
    }
}

void TFRMApSlipNSBase::DspKoumoku(const TLK_APNSIPDT& ARec)
{
    if (FInDsp)
        return;
    FInDsp = true;
    Show(ARec);
    FInDsp = false;
}

TPanel* TFRMApSlipNSBase::RangeTilde(int X, int Y)
{
    auto* p = new TPanel(this, this);
    p->SetCaption(QStringLiteral("～"));
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->SetBounds(X, Y, 20, 24);
    return p;
}

TPanel* TFRMApSlipNSBase::RowLabel(const QString& Caption, int X, int Y, int W)
{
    auto* p = new TPanel(this, this);
    p->SetCaption(Caption);
    p->SetBounds(X, Y, W, 24);
    p->SetColor(kNsApLabelColor);
    TFont f = p->Font();
    f.Color = clWhite;
    p->SetFont(f);
    FCaptionPanels.push_back(p);
    return p;
}

TssEdit* TFRMApSlipNSBase::CodeEdit(const QString& Name, const QString& Hint, int X, int Y, int W, int Digits,
                                    const QString& Format)
{
    auto* e = new TssEdit(this, this);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 24);
    e->SetInputMode(TInputMode::imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(Digits);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(Format);
    FFields.push_back(e);
    return e;
}

TssEdit* TFRMApSlipNSBase::TextEdit(const QString& Name, const QString& Hint, int X, int Y, int W, int MaxLen,
                                    bool Hankaku)
{
    auto* e = new TssEdit(this, this);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 24);
    if (Hankaku)
        e->SetInputMode(TInputMode::imX_Hankaku);
    // The byte limit counts half-width places, so a mixed-width text of
    // MaxLen characters may take twice as many; the character limit keeps it
    // to the MaxLen characters its condition holds, of either width, so that
    // nothing typed is cut when the field is left.
    e->SetMaxLenMoji(Hankaku ? MaxLen : MaxLen * 2);
    e->SetMaxLength(MaxLen);
    FFields.push_back(e);
    return e;
}

TssButton* TFRMApSlipNSBase::ListButton(const QString& Name, int X, int Y)
{
    auto* b = new TssButton(this, this);
    b->SetName(Name);
    b->SetCaption(QStringLiteral("一覧"));
    b->SetBounds(X, Y, 44, 24);
    // It takes its place in the page's tab order as made (code, 一覧, name;
    // the warehouses' 一覧 before their codes): Enter, Tab and F1 stop on
    // it; Space or a click opens the list.
    b->SetTabStop(true);
    FFields.push_back(b);
    return b;
}

TPanel* TFRMApSlipNSBase::NamePanel(const QString& Name, int X, int Y, int W)
{
    auto* p = new TPanel(this, this);
    p->SetName(Name);
    p->SetBounds(X, Y, W, 24);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->Alignment = TAlignment::taLeftJustify;
    return p;
}

void TFRMApSlipNSBase::ExitField(const std::function<bool(TLK_APNSIPDT&)>& Change)
{
    if (!FDialog || FInDsp)
        return;
    if (FDialog->LastKey() != 112) {
        TLK_APNSIPDT r;
        FDialog->GetRec(r);
        if (Change(r))
            FDialog->SetRec(r);
    }
    TLK_APNSIPDT now;
    FDialog->GetRec(now);
    DspKoumoku(now);
}

void TFRMApSlipNSBase::Refuse(int MsgID, int ErrNo, TWinControl* FocusTo)
{
    ErrorMessage(LoadStr(MsgID), {dbkOk}, dbkOk, ErrNo);
    if (FocusTo)
        FocusTo->SetFocus();
}

int TFRMApSlipNSBase::DateOf(TaaInputDate* D)
{
    if (D->Date()->IsEmpty() || !D->isEntered())
        return 0;
    return D->Date()->SeirekiINT();
}

void TFRMApSlipNSBase::SetCode(TssEdit* E, int Code)
{
    if (Code == -1)
        E->Clear();
    else
        E->SetAsInteger(Code);
}

int TFRMApSlipNSBase::CodeOf(TssEdit* E)
{
    return NumberCodeOf(E, -1);
}

void TFRMApSlipNSBase::RunList(TssEdit* Field, const std::function<int(QString& Code)>& Run)
{
    QString code = Field->AsString().trimmed();
    if (Run(code) != 13) {
        Field->SetFocus();
        return;
    }
    if (Field->InputMode() == TInputMode::imNumeric)
        SetCode(Field, code.trimmed().isEmpty() ? -1 : code.toInt());
    else
        Field->SetAsString(code);
    // The chosen code is taken as if the field were left with Enter.
    if (FDialog)
        FDialog->SetLastKey(13);
    Field->DoExit();
    Field->SetFocus();
}
