/*
 * Asks for a print offset and a stretch through a modal dialog and applies them to the reports
 * among a form's components. Execute fills the dialog and takes its values back on OK; the two
 * form-wide methods hand the stored values to the methods that change one report. Those work on
 * the margins and positions as they stand, so a second call on the same report moves or stretches
 * it again. The stretch reads the left and top margins, which the move can change, so the order of
 * the two affects the result.
 */
#include "report/aaQrMgn.h"

#include "platform/vcl/SysUtils.h"
#include "report/aaQrMgnDlg.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <cmath>

namespace {

// Millimetres in the units the measure object reads and writes.
double AaQrMgnToUnits(const TssQRUnitBase* Base, bool Horizontal, double MM)
{
    // Native values are tenths of a millimetre, so 2.5 mm goes in as 25.
    return Base->NativeToUnit(Base->Units(), Horizontal, MM * 10.0);
}

double AaQrMgnBandToUnits(const TssQRUnitBase* Base, double MM)
{
    // Band heights convert with the 96-per-inch pair.
    return Base->NativeToUnit96(Base->Units(), false, MM * 10.0);
}

// Positions measured from the paper's top left corner scaled by the stretch
// ratio; sizes stay. Values of the report units (Left, Top) and pixels
// (image offsets).
struct AaQrMgnStretch {
    double LM, TM, W, L, HS, VS;
    int lm, tm, w, l, hs, vs;
};

// The margin is added before scaling and taken off after, so the distance from the paper edge is
// what grows. With LM 10, Left 40, W 200 and HS 10 the new Left is (10 + 40) * 210 / 200 - 10 =
// 42.5.
void AaQrMgnStretchPrintable(TssQRPrintable* P, const AaQrMgnStretch& S)
{
    TssQRPrintableSize* sz = P->Size();
    const double left = (S.LM + sz->Left()) * (S.W + S.HS) / S.W - S.LM;
    const double top = (S.TM + sz->Top()) * (S.L + S.VS) / S.L - S.TM;
    sz->SetLeft(left);
    sz->SetTop(top);
    if (auto* img = dynamic_cast<TssQRImage*>(P)) {
        // The pixel size can round to 0 although W is not 0, and dividing integers by it would
        // fail.
        if (S.w != 0)
            img->SetOffsetX((S.lm + img->OffsetX()) * (S.hs + S.w) / S.w - S.lm);
        if (S.l != 0)
            img->SetOffsetY((S.tm + img->OffsetY()) * (S.vs + S.l) / S.l - S.tm);
    }
}

} // namespace

TaaQrMargin::TaaQrMargin() = default;

int TaaQrMargin::Execute()
{
    if (!FForm)
        throw Exception(QStringLiteral("Formがセットされていません"));
    FForm->SetValues(FTopMargin, FLeftMargin);
    // The cast gives null for a dialog without stretch edits; the stored stretches then stay as
    // they are.
    auto* srch = dynamic_cast<TaaMarginSrchDialog*>(FForm);
    if (srch)
        srch->SetStretchValues(FVerticalStretch, FHorizontalStretch);
    const int result = static_cast<int>(FForm->ShowModal());
    if (result == static_cast<int>(mrOk)) {
        FTopMargin = FForm->TopValue();
        FLeftMargin = FForm->LeftValue();
        if (srch) {
            FVerticalStretch = srch->VStretchValue();
            FHorizontalStretch = srch->HStretchValue();
        }
    }
    return result;
}

void TaaQrMargin::aaQrMarginMoveForm(TComponent* AForm)
{
    if (!AForm)
        return;
    for (int i = 0; i < AForm->ComponentCount(); ++i)
        if (auto* rep = dynamic_cast<TssQuickRep*>(AForm->Components(i)))
            aaQrMarginMoveQRep(rep, FTopMargin, FLeftMargin);
}

void TaaQrMargin::aaQrStretchForm(TComponent* AForm)
{
    if (!AForm)
        return;
    // The horizontal stretch goes first here, while the move takes the top offset first; all are
    // Currency, so swapped arguments would still compile.
    for (int i = 0; i < AForm->ComponentCount(); ++i)
        if (auto* rep = dynamic_cast<TssQuickRep*>(AForm->Components(i)))
            aaQrMarginStretchQRep(rep, FHorizontalStretch, FVerticalStretch);
}

void TaaQrMargin::aaQrMarginMoveQRep(TssQuickRep* qrpCpnt, Currency TopMgn, Currency LeftMgn)
{
    if (!qrpCpnt)
        return;
    TssQRPage* page = qrpCpnt->Page();
    const double ppi = page->Resolution();
    // Pixel offsets of images; halves round to even.
    const int topPx = static_cast<int>(std::nearbyint(ppi / 254.0 * TopMgn.ToDouble() * 10.0));
    // At 96 pixels per inch 2.5 mm gives 96 / 254 * 25 = 9.45, so 9 pixels.
    const int leftPx = static_cast<int>(std::nearbyint(ppi / 254.0 * LeftMgn.ToDouble() * 10.0));
    const double top = AaQrMgnToUnits(page, false, TopMgn.ToDouble());
    const double left = AaQrMgnToUnits(page, true, LeftMgn.ToDouble());
    // The bands share the page's margins, so these move once; without the flag three bands would
    // move the area three times. A report without bands keeps its margins.
    bool pageMoved = false;
    for (int i = 0; i < qrpCpnt->ControlCount(); ++i) {
        TssQRControl* c = qrpCpnt->Controls(i);
        if (dynamic_cast<TssQRBand*>(c)) {
            // The printing area keeps its size and moves; the bands and
            // their printables move with it.
            if (!pageMoved) {
                pageMoved = true;
                page->SetLeftMargin(page->LeftMargin() + left);
                page->SetTopMargin(page->TopMargin() + top);
                page->SetRightMargin(page->RightMargin() - left);
                page->SetBottomMargin(page->BottomMargin() - top);
            }
        } else if (auto* p = dynamic_cast<TssQRPrintable*>(c)) {
            // Printables standing directly on the report are moved one by one, each converted with
            // its own size object's units.
            TssQRPrintableSize* sz = p->Size();
            sz->SetLeft(sz->Left() + AaQrMgnToUnits(sz, true, LeftMgn.ToDouble()));
            sz->SetTop(sz->Top() + AaQrMgnToUnits(sz, false, TopMgn.ToDouble()));
            if (auto* img = dynamic_cast<TssQRImage*>(p)) {
                img->SetOffsetX(img->OffsetX() + leftPx);
                img->SetOffsetY(img->OffsetY() + topPx);
            }
        }
    }
}

void TaaQrMargin::aaQrMarginStretchQRep(TssQuickRep* qrpCpnt, Currency HorStretch, Currency VertStretch)
{
    if (!qrpCpnt)
        return;
    TssQRPage* page = qrpCpnt->Page();
    AaQrMgnStretch s{};
    s.W = page->Width();
    s.L = page->Length();
    s.LM = page->LeftMargin();
    s.TM = page->TopMargin();
    s.HS = AaQrMgnToUnits(page, true, HorStretch.ToDouble());
    s.VS = AaQrMgnToUnits(page, false, VertStretch.ToDouble());
    if (s.W == 0 || s.L == 0)
        return; // no paper size: nothing to scale against
    // Smaller right and bottom margins make the area grow away from the top left corner; a
    // negative stretch shrinks it. The paper size itself is not changed.
    page->SetRightMargin(page->RightMargin() - s.HS);
    page->SetBottomMargin(page->BottomMargin() - s.VS);

    const double ppi = page->Resolution();
    auto px = [ppi](double Native) { return static_cast<int>(std::nearbyint(ppi * (Native / 10.0) / 25.4)); };
    // Native values are tenths of a millimetre: at 96 pixels per inch a width of 2100 gives 96 *
    // 210 / 25.4 = 793.7, so 794.
    s.w = px(page->NativeValue(3));
    s.l = px(page->NativeValue(1));
    s.lm = px(page->NativeValue(4));
    s.tm = px(page->NativeValue(2));
    s.hs = px(HorStretch.ToDouble() * 10.0);
    s.vs = px(VertStretch.ToDouble() * 10.0);

    for (int i = 0; i < qrpCpnt->ControlCount(); ++i) {
        TssQRControl* c = qrpCpnt->Controls(i);
        if (auto* p = dynamic_cast<TssQRPrintable*>(c)) {
            AaQrMgnStretchPrintable(p, s);
        } else if (auto* band = dynamic_cast<TssQRCustomBand*>(c)) {
            TssQRBandSize* bs = band->Size();
            const double lNative = page->NativeValue(1);
            const double vsNative = VertStretch.ToDouble() * 10.0;
            // The height grows by the ratio of the paper length: a 10 mm band on a length of 2970
            // with a stretch of 29.7 mm becomes 10 * 3267 / 2970 = 11 mm.
            bs->SetHeight(AaQrMgnBandToUnits(bs, band->NativeHeight() / 10.0 * (lNative + vsNative) / lNative));
            for (TssQRPrintable* bp : band->Printables())
                AaQrMgnStretchPrintable(bp, s);
        }
    }
}
