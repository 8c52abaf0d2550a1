/*
 * Gives the pages of the partner screens their common parts: makers for the input controls, the
 * step to the next field, and the link between a field and the record held by the host. A bound
 * field takes a fresh copy of that record, changes it, gives it back and is then redrawn from the
 * host, so the host's record decides what is shown. NowDispFlg keeps click handlers quiet while a
 * page is being filled. Initialize has to run first, since it finds the host and the data module
 * that the page methods rely on.
 */
#include "masters/QBRcCstmTab.h"

#include "controls/ssCheckBox.h"
#include "controls/ssColorButton.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssMonthDayEdit.h"
#include "masters/QBDMCstm.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"

#include <QEvent>
#include <QGroupBox>
#include <QResizeEvent>
#include <QPointer>
#include <QTimer>

// ---- the host ---------------------------------------------------------------------

template <class TRec>
QString TRcCstmHost<TRec>::GetCstmName(const TRec& LK_Rec)
{
    const QString name = FixedToStr(LK_Rec.CSTM_Rec.CSTM_NM);
    const QString branch = FixedToStr(LK_Rec.CSTM_Rec.BRANCH_NM);
    return branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
}

namespace {

bool rcTakesTab(const QWidget* W, const QWidget* Window)
{
    // Visibility is judged relative to the window, so it holds even while the window itself is
    // hidden. A widget with a focus proxy only hands the focus on, so it does not count as a stop.
    return W->isEnabled() && W->isVisibleTo(Window) && (W->focusPolicy() & Qt::TabFocus) && !W->focusProxy();
}

} // namespace

bool RcCstmFocusNextAfter(QWidget* From)
{
    if (!From)
        return false;
    QWidget* window = From->window();
    // Qt's focus chain is a ring, so the walk ends when it comes back to From. The result is then
    // false and the focus has not been moved.
    for (QWidget* w = From->nextInFocusChain(); w && w != From; w = w->nextInFocusChain()) {
        // Parts inside From are passed over, as stopping there would stay in the same control.
        // Widgets of other windows can be in the walk too and are left out.
        if (From->isAncestorOf(w) || !window->isAncestorOf(w) || !rcTakesTab(w, window))
            continue;
        // If the stop is an inner part of a larger control, that control is focused as a whole.
        // The extra tests prevent this from leading back to From or into it.
        if (TWinControl* c = TFocusRules::ControlOf(w); c && c->Widget() != w && c->Widget() != From
                                                           && !From->isAncestorOf(c->Widget()))
            c->SetFocus();
        else
            w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Moves the focus on from AControl. After Enter it does so at once; after another key it does so
// only if no active control is left that can hold the focus, for example because the current one
// was just disabled.
template <class TRec>
void TRcCstmHost<TRec>::ChangeFocus(TWinControl* AControl)
{
    TFMWGPR_011* form = HostForm();
    if (!form || !AControl)
        return;
    if (form->LastKey() != VK_RETURN) {
        TWinControl* active = form->ActiveControl();
        if (active && active->CanFocus())
            return;
    }
    // The deferred call below may run after the widget is gone; a QPointer is null by then, where
    // a plain pointer would dangle. Passing form as the context also drops the call if the form is
    // destroyed first.
    QPointer<QWidget> from = AControl->Widget();
    if (TFocusRules::Instance().ExitingIn(from)) {
        // The focus move in hand ends first; then the next control is
        // entered with its own entry handling.
        QTimer::singleShot(0, form, [from] {
            if (from)
                RcCstmFocusNextAfter(from);
        });
        return;
    }
    RcCstmFocusNextAfter(from);
}

// The template's members are defined in this source file, so each record type needs its own
// instantiation here, or other units would fail to link.
template class TRcCstmHost<TLK_TokuRec>;
template class TRcCstmHost<TLK_SiireRec>;

// Looks up a customer and returns the customer and branch names, both empty when nothing is found.
// With bOyako only a customer billed under its own code counts: code 100 with billing code 200 is
// found without the flag and not with it.
bool TRcTokuHost::ExistTokCode(int iCode, bool bOyako, QString& sTokNa, QString& sEigyoNa, bool DoCheckLinkCD)
{
    sTokNa.clear();
    sEigyoNa.clear();
    TDMQBRcCstm* dm = HostDMRCCstm();
    if (!dm)
        return false;
    TFDQuery* q = dm->qryCmn;
    q->Close();
    QString sql = QStringLiteral("SELECT M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM FROM QB_TOKUMSTR M"
                                 " INNER JOIN QB_TOKULINK L ON M.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD"
                                 " WHERE M.CSTM_CD = :CSTM_CD");
    if (bOyako)
        sql += QStringLiteral(" AND M.CSTM_CD = M.BIL_CSTM_CD");
    q->SQL->SetText(sql);
    // Switching the check off does not remove the join. The customer then needs a link row whose
    // LINK_CD is -1.
    q->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = DoCheckLinkCD ? TLK_EXEINFO.LinkCd : -1;
    q->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = iCode;
    q->Open();
    const bool found = !q->Eof();
    if (found) {
        sTokNa = q->FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        sEigyoNa = q->FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
    }
    q->Close();
    return found;
}

// ---- the page base ----------------------------------------------------------------

TFRMRcCstmBase::TFRMRcCstmBase(TComponent* AOwner, QWidget* AParent) : TFRM_001(AOwner, AParent)
{
    // The panel is the page's surface: resizeEvent keeps it at the size of the page. It takes no
    // focus itself, which leaves the tab order to the controls on it.
    PnlAll = new TPanel(this, this);
    PnlAll->SetName(QStringLiteral("PnlAll"));
    PnlAll->SetBevelOuter(TPanelBevel::bvNone);
    PnlAll->SetTabStop(false);
    PnlAll->setFocusPolicy(Qt::NoFocus);
}

void TFRMRcCstmBase::SetPanelEnabled(bool Value)
{
    PnlAll->SetEnabled(Value);
}

void TFRMRcCstmBase::Input_FormKeyPress(char16_t& /*Key*/) {}

bool TFRMRcCstmBase::LastKeyIsF1() const
{
    TFMWGPR_011* f = Form();
    return f && f->LastKey() == VK_F1;
}

bool TFRMRcCstmBase::LastKeyIsEnter() const
{
    TFMWGPR_011* f = Form();
    return f && f->LastKey() == VK_RETURN;
}

void TFRMRcCstmBase::Guide(TObject* Sender) const
{
    if (TFMWGPR_011* f = Form())
        f->DspInputGuideMessage(Sender);
}

void TFRMRcCstmBase::ClearGuide() const
{
    if (TFMWGPR_011* f = Form())
        f->ClearGuideMessage();
}

void TFRMRcCstmBase::GuardedDisplay(const std::function<void()>& Fill)
{
    // A nested call returns without running its Fill, so the outer call alone sets and clears the
    // flag. The flag is also cleared when Fill throws; otherwise the handlers from BindClick would
    // ignore clicks from then on.
    if (NowDispFlg)
        return;
    NowDispFlg = true;
    try {
        Fill();
    } catch (...) {
        NowDispFlg = false;
        throw;
    }
    NowDispFlg = false;
}

TLabel* TFRMRcCstmBase::MakeLabel(QWidget* P, const QString& Caption, int L, int T, int W, int H)
{
    auto* l = new TLabel(this, P);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, H);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QGroupBox* TFRMRcCstmBase::MakeGroup(QWidget* P, const QString& Name, const QString& Caption, int L, int T, int W,
                                     int H)
{
    auto* g = new QGroupBox(Caption, P);
    g->setObjectName(Name);
    g->setGeometry(L, T, W, H);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

TssEdit* TFRMRcCstmBase::MakeTextEdit(QWidget* P, const QString& Name, TInputMode Mode, int MaxLen, int L, int T,
                                      int W, const QString& Hint)
{
    auto* e = new TssEdit(this, P);
    e->SetName(Name);
    e->SetInputMode(Mode);
    e->SetMaxLenMoji(MaxLen);
    e->SetBounds(L, T, W, 24);
    e->SetHint(Hint);
    return e;
}

TssEdit* TFRMRcCstmBase::MakeNumEdit(QWidget* P, const QString& Name, int Digits, int Min, int Max,
                                     const QString& Format, int L, int T, int W, const QString& Hint, bool Left)
{
    return SetUpNumEdit(new TssEdit(this, P), Name, Digits, Min, Max, Format, L, T, W, Hint, Left);
}

TssEdit* TFRMRcCstmBase::MakeDayEdit(QWidget* P, const QString& Name, int L, int T, int W, const QString& Hint)
{
    // The limits only keep the entry to two digits, so the number 45 is within them.
    return SetUpNumEdit(new TssMonthDayEdit(this, P), Name, 2, 0, 99, QStringLiteral("0."), L, T, W, Hint, false);
}

TssEdit* TFRMRcCstmBase::SetUpNumEdit(TssEdit* e, const QString& Name, int Digits, int Min, int Max,
                                      const QString& Format, int L, int T, int W, const QString& Hint, bool Left)
{
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(Digits);
    e->SetNumSpaceOK(true);
    e->SetNumLimitMin(Min);
    e->SetNumLimitMax(Max);
    e->SetNumFormat(Format);
    e->SetAlignment(Left ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    e->SetBounds(L, T, W, 24);
    e->SetHint(Hint);
    // In the VCL, Loaded is called once a form's stored properties have been read. These controls
    // are built in code, so it is called by hand, after the last property is set.
    e->Loaded();
    return e;
}

TssEdit* TFRMRcCstmBase::MakeAmountEdit(QWidget* P, const QString& Name, int L, int T, int W, const QString& Hint)
{
    auto* e = new TssEdit(this, P);
    e->SetName(Name);
    e->SetBounds(L, T, W, 24);
    e->SetHint(Hint);
    SetEditDigits(e, 0, 0);
    e->Loaded();
    return e;
}

TssComboBox* TFRMRcCstmBase::MakeList(QWidget* P, const QString& Name, const QStringList& Items, int L, int T,
                                      int W, const QString& Hint)
{
    auto* c = new TssComboBox(this, P);
    c->SetName(Name);
    c->SetStyle(csDropDownList);
    c->SetItems(Items);
    c->SetBounds(L, T, W, 24);
    c->SetHint(Hint);
    c->Loaded();
    return c;
}

namespace {

// Gives a box its input-method mode each time it gets the focus, before its
// entry step runs, as an edit's own mode is given to it.
class TComboImeOnFocus : public QObject {
public:
    // The box is the parent of this object and deletes it, which is why MakeCombo can create it
    // without keeping a pointer.
    TComboImeOnFocus(QWidget* Box, TImeMode Mode) : QObject(Box), FMode(Mode) { Box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::FocusIn)
            SetWindowImeMode(static_cast<QWidget*>(Watched), FMode);
        // False lets the event go on to the box, which still has to handle its own focus entry.
        return false;
    }

private:
    TImeMode FMode;
};

} // namespace

TssComboBox* TFRMRcCstmBase::MakeCombo(QWidget* P, const QString& Name, const QStringList& Items, int MaxLen, int L,
                                       int T, int W, const QString& Hint, TImeMode Ime)
{
    auto* c = new TssComboBox(this, P);
    c->SetName(Name);
    c->SetStyle(csDropDown);
    c->SetItems(Items);
    c->SetMaxLenMoji(MaxLen);
    c->SetBounds(L, T, W, 24);
    c->SetHint(Hint);
    c->Loaded();
    // imDontCare means the box asks for no mode of its own, so no filter is installed.
    if (Ime != TImeMode::imDontCare)
        new TComboImeOnFocus(c, Ime);
    return c;
}

TssCheckBox* TFRMRcCstmBase::MakeCheck(QWidget* P, const QString& Name, const QString& Caption, int L, int T, int W,
                                       const QString& Hint)
{
    auto* c = new TssCheckBox(this, P);
    c->SetName(Name);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 24);
    c->SetHint(Hint);
    return c;
}

TssRadioButton* TFRMRcCstmBase::MakeRadio(QWidget* P, const QString& Name, const QString& Caption, int L, int T,
                                          int W, const QString& Hint)
{
    auto* r = new TssRadioButton(this, P);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, 24);
    r->SetHint(Hint);
    return r;
}

TPanel* TFRMRcCstmBase::MakeDisplay(QWidget* P, const QString& Name, int L, int T, int W, TAlignment Align)
{
    auto* p = new TPanel(this, P);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->Alignment = Align;
    p->SetBounds(L, T, W, 24);
    p->SetTabStop(false);
    p->setFocusPolicy(Qt::NoFocus);
    return p;
}

namespace {

constexpr TColor rcGuideFace = RGB(230, 126, 23);
constexpr TColor rcGuideHover = RGB(251, 147, 43);

// The mouse-over colour of an explanation button.
class TRcGuideHover : public QObject {
public:
    explicit TRcGuideHover(TssColorBtn* Button) : QObject(Button), FButton(Button) {}
    bool eventFilter(QObject* Watched, QEvent* E) override
    {
        // A disabled button keeps its colour when the mouse passes over it.
        if (Watched == FButton && FButton->isEnabled()) {
            if (E->type() == QEvent::Enter)
                FButton->SetColor(rcGuideHover);
            else if (E->type() == QEvent::Leave)
                FButton->SetColor(rcGuideFace);
        }
        return false;
    }

private:
    TssColorBtn* FButton;
};

} // namespace

TssColorBtn* TFRMRcCstmBase::MakeGuideButton(QWidget* P, const QString& Name, const QString& Caption, int L, int T,
                                             int W)
{
    auto* b = new TssColorBtn(this, P);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    b->SetTabStop(false);
    // A click does not take the focus, so the field being edited keeps it and its exit handler
    // does not run.
    b->setFocusPolicy(Qt::NoFocus);
    b->installEventFilter(new TRcGuideHover(b));
    return b;
}

void TFRMRcCstmBase::SetGuideButtonStyle(TssColorBtn* Button)
{
    Button->setFlat(true);
    // The same colour that TRcGuideHover puts back when the mouse leaves; the two must stay equal.
    Button->SetColor(rcGuideFace);
    TFont f = Button->Font();
    f.Color = clWhite;
    f.Style << fsBold;
    Button->SetFont(f);
}

void TFRMRcCstmBase::resizeEvent(QResizeEvent* e)
{
    TFRM_001::resizeEvent(e);
    PnlAll->setGeometry(rect());
}

// ---- the page of one side ------------------------------------------------------------

template <class TRec>
void TFRMRcCstmTab<TRec>::Initialize()
{
    // The page's owner must also be its host. A wrong owner is reported here by the page's name
    // and does not surface later as a null host.
    FHost = dynamic_cast<THost*>(Owner());
    if (!FHost)
        throw Exception(QStringLiteral("%1: the owner is no partner screen").arg(Name()));
    FDM = FHost->HostDMRCCstm();
    NowDispFlg = false;
}

template <class TRec>
TFMWGPR_011* TFRMRcCstmTab<TRec>::Form() const
{
    return FHost ? FHost->HostForm() : nullptr;
}

template <class TRec>
TMode_RcCstm TFRMRcCstmTab<TRec>::Mode() const
{
    // Without a data module the page counts as being in IsDsp.
    return FDM ? FDM->iMode : IsDsp;
}

template <class TRec>
TRec TFRMRcCstmTab<TRec>::TakeRec() const
{
    // The caller gets its own copy, so changes to it count only after GiveRec. Without a host it
    // is a default-constructed record.
    TRec r;
    if (FHost)
        FHost->GetRec(r);
    return r;
}

template <class TRec>
void TFRMRcCstmTab<TRec>::GiveRec(const TRec& ARec) const
{
    if (FHost)
        FHost->SetRec(ARec);
}

template <class TRec>
void TFRMRcCstmTab<TRec>::Redisplay()
{
    // Reading from the host again shows what was really accepted: a stored entry appears as the
    // record holds it, a refused one falls back to the earlier value.
    DspKoumoku(TakeRec());
    ClearGuide();
}

template <class TRec>
void TFRMRcCstmTab<TRec>::BindField(TWinControl* Control, std::function<QVariant(const TRec&)> Get,
                                     std::function<void(const QVariant&)> Restore, std::function<bool(TRec&)> Store)
{
    Control->OnEnter = [this, Get](TObject* Sender) {
        // One OldValue serves the bound fields of the page, as each entry overwrites it with the
        // value of the field just entered. The handlers capture Get, Restore and Store by copy
        // because they outlive this call.
        OldValue = Get(TakeRec());
        Guide(Sender);
    };
    Control->OnExit = [this, Restore, Store](TObject*) {
        try {
            // Leaving with F1 gives up the entry: the value noted on entry goes to Restore, and
            // Store is not called.
            if (LastKeyIsF1()) {
                Restore(OldValue);
            } else {
                TRec r = TakeRec();
                // False from Store means the entry is refused. If the record holds 10 and 99 is
                // refused, the record is not given back and the redraw shows 10 again.
                if (Store(r))
                    GiveRec(r);
            }
        } catch (...) {
            // The page is put back in line with the record before the error travels on.
            Redisplay();
            throw;
        }
        Redisplay();
    };
}

template <class TRec>
void TFRMRcCstmTab<TRec>::BindClick(TWinControl* Control, std::function<void(TRec&)> Store)
{
    Control->OnClick = [this, Store](TObject*) {
        // Filling the page can itself set checks and radio buttons. Clicks raised in that way must
        // not write to the record, which may be only partly shown.
        if (NowDispFlg)
            return;
        TRec r = TakeRec();
        Store(r);
        GiveRec(r);
        // Redisplay is not used here, because it would also clear the guide text while the focus
        // is still on this control.
        DspKoumoku(TakeRec());
    };
    Control->OnEnter = [this, Control](TObject* Sender) {
        SetWindowImeMode(Control->Widget(), TImeMode::imClose);
        Guide(Sender);
    };
    Control->OnExit = [this](TObject*) { ClearGuide(); };
}

// As with the host template, a further record type needs its own line here.
template class TFRMRcCstmTab<TLK_TokuRec>;
template class TFRMRcCstmTab<TLK_SiireRec>;
