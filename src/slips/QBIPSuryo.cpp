/*
 * Lets the user enter one slip line's quantity in a modal window and keeps two views of it in
 * step: contents, cases and loose pieces on one side, the total on the other. Execute fills the
 * fields from the line, blocks in ShowModal and copies contents and total back when FRetKey is 13.
 * While the window is open, FieldExit checks the field being left and then recalculates the other
 * side, through Compose from the breakdown or through Split from the total. ChkExit checks the
 * breakdown as a whole once the focus leaves pnlChk. The handlers share FoldValue, the text to put
 * back, and FLastKey, which tells them whether F1 or Enter caused the move.
 */
#include "slips/QBIPSuryo.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssMsgBar.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "masters/QBSlipRecords.h"

#include <algorithm>
#include <cmath>

// The size is tested in floating point before any Currency arithmetic, because the Currency
// product itself could overflow. With 100000 cases of 12 and Keta 1, the exact value 1,200,000
// exceeds 999,999.9, so Cut is set and 999,999.9 is returned; -100000 cases give -999,999.9.
Currency IPSuryo_Compose(Currency Cases, Currency Contents, Currency Loose, int Keta, bool& Cut)
{
    // FromRaw counts in ten-thousandths: 9999999000 is 999,999.9000 and 9999999999 is
    // 999,999.9999.
    Currency limit;
    switch (Keta) {
    case 1: limit = Currency::FromRaw(9999999000LL); break;
    case 2: limit = Currency::FromRaw(9999999900LL); break;
    case 3: limit = Currency::FromRaw(9999999990LL); break;
    case 4: limit = Currency::FromRaw(9999999999LL); break;
    default: limit = Currency(99999999); break;
    }
    // Products beyond the Currency's range are cut as well.
    const long double exact = static_cast<long double>(Cases.ToDouble()) * Contents.ToDouble() + Loose.ToDouble();
    Cut = false;
    if (std::fabs(static_cast<double>(exact)) > limit.ToDouble()) {
        Cut = true;
        return exact < 0 ? -limit : limit;
    }
    // Within the limit the result comes from Currency arithmetic, so no floating-point rounding
    // reaches the slip.
    return Cases * Contents + Loose;
}

namespace {

TssEdit* ipSuryoEdit(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetInputMode(imNumeric);
    e->SetAlignment(TAlignment::taRightJustify);
    e->SetNumSpaceOK(true);
    e->SetBounds(3, 3, 134, 26);
    return e;
}

TPanel* ipSuryoPanel(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T, int W, int H)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->SetBounds(L, T, W, H);
    p->SetColor(clWhite);
    return p;
}

TPanel* ipSuryoCaption(TComponent* Owner, QWidget* Parent, const QString& Caption, int L, int T, int W)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetCaption(Caption);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->SetBounds(L, T, W, 32);
    return p;
}

} // namespace

// Builds all controls in code and connects their events. DoCreate comes last, so whatever it
// triggers finds every control in place, and virtual calls made in it reach this class's
// overrides.
TFMQBIPSuryo::TFMQBIPSuryo(TComponent* AOwner) : TFMWGPR_0B1(AOwner)
{
    SetName(QStringLiteral("FMQBIPSuryo"));
    SetCaption(QStringLiteral("数量の内訳入力"));
    SetClientSize(601, 250);
    Position = TPosition::poScreenCenter;

    shpCaption[0] = ipSuryoCaption(this, this, QStringLiteral("商品"), 8, 8, 100);
    lblGoodsCD = new TLabel(this, this);
    lblGoodsCD->SetBounds(112, 8, 200, 16);
    lblGoodsNM = new TLabel(this, this);
    lblGoodsNM->SetBounds(112, 24, 480, 16);
    lblGoodsType = new TLabel(this, this);
    lblGoodsType->SetBounds(112, 40, 300, 16);
    lblGoodsUnit = new TLabel(this, this);
    lblGoodsUnit->SetBounds(420, 40, 120, 16);

    pnlChk = ipSuryoPanel(this, this, QStringLiteral("pnlChk"), 8, 66, 585, 72);
    pnlChk->SetColor(clDefault);
    shpCaption[1] = ipSuryoCaption(this, pnlChk, QStringLiteral("入数"), 0, 0, 140);
    shpCaption[2] = ipSuryoCaption(this, pnlChk, QStringLiteral("ケース数"), 200, 0, 140);
    shpCaption[3] = ipSuryoCaption(this, pnlChk, QStringLiteral("バラ数"), 400, 0, 140);
    pnlIriSu = ipSuryoPanel(this, pnlChk, QStringLiteral("pnlIriSu"), 0, 34, 140, 32);
    pnlCaseSu = ipSuryoPanel(this, pnlChk, QStringLiteral("pnlCaseSu"), 200, 34, 140, 32);
    pnlBaraSu = ipSuryoPanel(this, pnlChk, QStringLiteral("pnlBaraSu"), 400, 34, 140, 32);
    edtIriSu = ipSuryoEdit(this, pnlIriSu, QStringLiteral("edtIriSu"), QStringLiteral("入数"));
    edtCaseSu = ipSuryoEdit(this, pnlCaseSu, QStringLiteral("edtCaseSu"), QStringLiteral("ケース数"));
    edtBaraSu = ipSuryoEdit(this, pnlBaraSu, QStringLiteral("edtBaraSu"), QStringLiteral("バラ数"));
    auto* times = new TLabel(this, pnlChk);
    times->SetCaption(QStringLiteral("×"));
    times->SetBounds(160, 38, 30, 26);
    auto* plus = new TLabel(this, pnlChk);
    plus->SetCaption(QStringLiteral("＋"));
    plus->SetBounds(360, 38, 30, 26);

    shpCaption[4] = ipSuryoCaption(this, this, QStringLiteral("合計数量"), 408, 146, 140);
    pnlSuryo = ipSuryoPanel(this, this, QStringLiteral("pnlSuryo"), 408, 180, 140, 32);
    edtSuryo = ipSuryoEdit(this, pnlSuryo, QStringLiteral("edtSuryo"), QStringLiteral("合計数量"));

    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetImageType(TssMsgBarImageType::itHeart);
    mesBar->SetBounds(8, 146, 390, 66);

    // The cases are whole numbers of up to 8 digits.
    edtCaseSu->SetMaxLenSyosu(0);
    edtCaseSu->SetMaxLenSeisu(8);
    edtCaseSu->SetMaxLenMoji(8);
    edtCaseSu->SetNumFormat(QStringLiteral("#,0"));

    // Each handler captures e by value, since the loop variable is gone by the time the event
    // fires.
    for (TssEdit* e : {edtIriSu, edtCaseSu, edtBaraSu, edtSuryo}) {
        e->OnEnter = [this, e](TObject*) { FieldEnter(e); };
        e->OnExit = [this, e](TObject*) { FieldExit(e); };
    }
    // The cases and loose pieces follow the contents as it is typed, so
    // that Enter out of the contents reaches the cases.
    edtIriSu->OnChange = [this](TObject*) { UpdateBreakdownPanels(); };
    pnlChk->OnExit = [this](TObject*) { ChkExit(); };

    btnF1->OnClick = [this](TObject*) {
        // A click on the button is F1 for the field it leaves: the field
        // takes back its value unchecked, as with the key.
        FLastKey = VK_F1;
        if (focusWidget() == FirstField()) {
            FRetKey = 112;
            Close();
        } else {
            focusNextPrevChild(false);
        }
    };
    btnF4->OnClick = [this](TObject*) { Accept(); };
    // Closing does not touch the line: Execute copies values back for 13, not for 3.
    btnF6->OnClick = [this](TObject*) {
        FRetKey = 3;
        Close();
    };

    DoCreate();
}

TFMQBIPSuryo::~TFMQBIPSuryo()
{
    DoDestroy();
}

void TFMQBIPSuryo::SetPanelColor(TColor Value)
{
    FPanelColor = Value;
    for (TPanel* p : shpCaption)
        if (p)
            p->SetColor(Value);
}

// Disabling the contents panel also moves FirstField on to the cases, or to the total when the
// cases are closed too. That changes where F1 leaves the window.
void TFMQBIPSuryo::SetIsInpIriSu(bool Value)
{
    FIsInpIriSu = Value;
    pnlIriSu->SetEnabled(Value);
}

// Takes the loose pieces out of the tab order, nothing more. Whether the field is open at all is
// decided by UpdateBreakdownPanels.
void TFMQBIPSuryo::SetIsInpBaraSu(bool Value)
{
    FIsInpBaraSu = Value;
    edtBaraSu->SetTabStop(Value);
}

// Reads a field as a number for the calculations. Blank text and text that does not convert both
// count as 0, so a caller that must tell bad input from zero has to ask isGoodNumeric first, as
// FieldExit does.
Currency TFMQBIPSuryo::Value(TssEdit* Edit)
{
    if (Edit->Text().trimmed().isEmpty())
        return Currency();
    try {
        return Edit->AsCurrency();
    } catch (const std::exception&) {
        return Currency();
    }
}

// The line is read before ShowModal and written after it, so it must outlive the call. FRetKey
// starts at 0; a close that sets no key therefore returns 0 and leaves the line unchanged.
Word TFMQBIPSuryo::Execute(int& LK_SuryoKeta, TMeisai_Rec& LK_MeisaiRec)
{
    FRetKey = 0;
    wketa = LK_SuryoKeta;
    // The contents get the smaller of the line's two decimal settings, so a value typed here fits
    // both: with 2 and 0 decimals the field takes 0. The loose pieces and the total follow
    // LK_SuryoKeta.
    SetEditDecimals(edtIriSu, std::min(LK_MeisaiRec.WKG_UR_SURYO_KETA, LK_MeisaiRec.WKG_SI_SURYO_KETA), false);
    SetEditDecimals(edtBaraSu, LK_SuryoKeta, false);
    SetEditDecimals(edtSuryo, LK_SuryoKeta, false);
    lblGoodsCD->SetCaption(FixedToStr(LK_MeisaiRec.GOODS_CD));
    lblGoodsNM->SetCaption(FixedToStr(LK_MeisaiRec.GOODS_NM));
    lblGoodsType->SetCaption(FixedToStr(LK_MeisaiRec.GOODS_TYPE));
    lblGoodsUnit->SetCaption(FixedToStr(LK_MeisaiRec.GOODS_UNIT));
    FLine = &LK_MeisaiRec;
    Split(LK_MeisaiRec.TRD_SU, LK_MeisaiRec.IRI_SU);
    // Opens or closes cases and loose pieces to match the contents just filled in, before the
    // window appears and FormActivate asks for the first field.
    UpdateBreakdownPanels();
    ShowModal();
    if (FRetKey == 13) {
        LK_MeisaiRec.IRI_SU = Value(edtIriSu);
        LK_MeisaiRec.TRD_SU = Value(edtSuryo);
    }
    FLine = nullptr;
    return FRetKey;
}

// A total of 30 with contents 12 shows 2 cases and 6 loose pieces. Contents 0 cannot divide
// anything, so the breakdown is blanked and the total stands alone.
void TFMQBIPSuryo::Split(Currency Total, Currency Contents)
{
    if (Contents != Currency()) {
        edtIriSu->SetAsCurrency(Contents);
        edtCaseSu->SetAsCurrency(Currency(Currency::WholeTimes(Total, Contents)));
        edtBaraSu->SetAsCurrency(Currency::RestAfterWholeTimes(Total, Contents));
    } else {
        edtIriSu->Clear();
        edtCaseSu->Clear();
        edtBaraSu->Clear();
    }
    edtSuryo->SetAsCurrency(Total);
}

// The limited total is displayed even when it was cut. FieldExit ignores the answer; ChkExit uses
// it to keep the user in the breakdown.
bool TFMQBIPSuryo::Compose()
{
    bool cut = false;
    const Currency t = IPSuryo_Compose(Value(edtCaseSu), Value(edtIriSu), Value(edtBaraSu), wketa, cut);
    edtSuryo->SetAsCurrency(t);
    return !cut;
}

TssEdit* TFMQBIPSuryo::FirstField() const
{
    if (pnlIriSu->isEnabled())
        return edtIriSu;
    if (pnlCaseSu->isEnabled())
        return edtCaseSu;
    return edtSuryo;
}

// Runs on each change of the contents, so it also sees half-typed text. While that is not a valid
// number the panels stay as they are, instead of closing and opening between keystrokes.
void TFMQBIPSuryo::UpdateBreakdownPanels()
{
    if (!edtIriSu->isGoodNumeric())
        return;
    const bool on = Value(edtIriSu) != Currency();
    pnlCaseSu->SetEnabled(on);
    pnlBaraSu->SetEnabled(on);
}

TPanel* TFMQBIPSuryo::FrameOf(TssEdit* Edit) const
{
    if (Edit == edtIriSu)
        return pnlIriSu;
    if (Edit == edtCaseSu)
        return pnlCaseSu;
    if (Edit == edtBaraSu)
        return pnlBaraSu;
    return pnlSuryo;
}

// Colours are applied on show, so the default panel colour takes effect even if SetPanelColor was
// not called.
void TFMQBIPSuryo::FormShow(TObject* Sender)
{
    TFMWGPR_0B1::FormShow(Sender);
    SetPanelColor(FPanelColor);
    for (TPanel* p : shpCaption) {
        TFont f = p->Font();
        f.Color = clWhite;
        p->SetFont(f);
    }
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    SetFunctionButton(4, 585);
    SetFunctionButton(6, 5518);
    EndFunctionButtonUpdate();
}

// A line that already has contents starts in the cases. FirstField is still the contents then, so
// F1 from the cases steps back one field rather than leaving the window.
void TFMQBIPSuryo::FormActivate(TObject* Sender)
{
    TFMWGPR_0B1::FormActivate(Sender);
    TssEdit* f = FirstField();
    if (f == edtIriSu && Value(edtIriSu) != Currency())
        f = edtCaseSu;
    f->SetFocus();
}

void TFMQBIPSuryo::FieldEnter(TssEdit* Edit)
{
    FrameOf(Edit)->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    // One kept value serves all four fields, as just one has the focus at a time. It must be taken
    // on entry, before any typing.
    FoldValue = Edit->Text();
    mesBar->SetCaption(Edit->Hint() + QStringLiteral("を入力してください。"));
}

// The text is restored before the focus returns, because FieldEnter takes FoldValue from the text
// it finds and would otherwise keep the refused input.
void TFMQBIPSuryo::Refuse(TssEdit* Edit)
{
    Edit->SetText(FoldValue);
    Edit->SetFocus();
}

// Checks the field being left, then brings the others into line. With contents 12, 3 cases and 4
// loose pieces the total becomes 40; typing 30 as the total turns the breakdown into 2 and 6.
void TFMQBIPSuryo::FieldExit(TssEdit* Edit)
{
    FrameOf(Edit)->SetColor(clWhite);
    if (FLastKey == VK_F1) {
        Edit->SetText(FoldValue);
        // Going back may have restored different contents, so the panels are matched to them
        // again.
        UpdateBreakdownPanels();
        return;
    }
    if (!Edit->isGoodNumeric()) {
        Refuse(Edit);
        return;
    }
    if (Edit == edtIriSu) {
        const Currency c = Value(edtIriSu);
        if (c < Currency()) {
            Refuse(Edit);
            return;
        }
        // Contents 0 blanks the breakdown but leaves the total, which then is a plain quantity.
        if (c != Currency()) {
            Compose();
        } else {
            edtIriSu->Clear();
            edtCaseSu->Clear();
            edtBaraSu->Clear();
        }
        UpdateBreakdownPanels();
    } else if (Edit == edtCaseSu) {
        Compose();
    } else if (Edit == edtBaraSu) {
        // Loose pieces must stay below one full case: with contents 12, 11 passes and 12 is
        // refused. Negative pieces pass here; their sign is compared with the cases in ChkExit.
        if (Value(edtBaraSu) >= Value(edtIriSu)) {
            Refuse(Edit);
            return;
        }
        Compose();
    } else {
        Split(Value(edtSuryo), Value(edtIriSu));
    }
}

// Checks that need more than one field wait until the focus leaves the whole panel. Each failed
// check moves the focus to a field to correct and returns before anything is accepted.
void TFMQBIPSuryo::ChkExit()
{
    if (FLastKey == VK_F1 || FAccepting)
        return;
    const Currency contents = Value(edtIriSu);
    const Currency cases = Value(edtCaseSu);
    const Currency loose = Value(edtBaraSu);
    // With contents 0 and no loose pieces, 0 >= 0 holds as well; the test for an enabled panel
    // lets that case through to the plain-total branch below.
    if (loose >= contents && pnlBaraSu->isEnabled()) {
        edtBaraSu->SetFocus();
        return;
    }
    // Cases and loose pieces may not have opposite signs: 2 and -3 are sent back, while -2 and -3
    // are a valid negative quantity. Zero goes with either sign.
    if ((cases > Currency() && loose < Currency()) || (cases < Currency() && loose > Currency())) {
        edtCaseSu->SetFocus();
        return;
    }
    if (contents == Currency()) {
        edtCaseSu->Clear();
        edtBaraSu->Clear();
        edtSuryo->SetFocus();
        return;
    }
    if (!Compose()) {
        FirstField()->SetFocus();
        return;
    }
    // A total of 0 does not close the window; the focus simply moves on.
    if (FLastKey == VK_RETURN && Value(edtSuryo) != Currency()) {
        // The breakdown is complete: Enter out of it accepts the window.
        FRetKey = 13;
        Close();
    }
}

void TFMQBIPSuryo::Accept()
{
    // The focus goes to the key bar; the exit checks of the field left
    // decide whether it arrives.
    TPanel* sink = DummyPanel();
    sink->SetFocus();
    // Moving the focus runs the exit handlers before SetFocus returns, so a refused field already
    // has the focus back at this point and the window stays open.
    if (focusWidget() != sink)
        return;
    FRetKey = 13;
    Close();
}

void TFMQBIPSuryo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_0B1::FormKeyDown(Sender, Key, Shift);
    // The base handler gets Key by reference and may change it, so Enter is tested afterwards.
    // Enter with a modifier key is left alone.
    if (Key == VK_RETURN && Shift.Empty()) {
        // Clearing the key marks Enter as used, so that it is not acted on again after the focus
        // has moved.
        Key = 0;
        if (focusWidget() == edtSuryo)
            Accept();
        else if (focusWidget() == edtIriSu && edtIriSu->isGoodNumeric() && Value(edtIriSu) == Currency())
            // Contents 0 closes the cases and loose pieces: on to the total.
            edtSuryo->SetFocus();
        else
            focusNextPrevChild(true);
    }
}
