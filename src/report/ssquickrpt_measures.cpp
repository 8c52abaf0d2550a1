// Measures, frame, the light control and the printable base of the report.
#include "report/ssquickrpt.h"

#include "report/ssqrdesign.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <algorithm>
#include <cmath>

int QRRoundExt(double Value)
{
    // For example 2.5 gives 2 and 3.5 gives 4. The value must fit an int, since the cast is
    // undefined beyond that range.
    return static_cast<int>(std::nearbyint(Value)); // default rounding mode: halves to even
}

// ---- TssQRControl ----

TssQRControl::TssQRControl(TComponent* AOwner) : TComponent(AOwner) {}

TssQRControl::~TssQRControl()
{
    // Tells children and the code below that this control is going down, so that it gets no more
    // ControlChanged calls.
    FDestroyingCtl = true;
    // Controls placed on this one go with it.
    while (!FControls.empty()) {
        TssQRControl* c = FControls.back();
        // The child is taken off the list and loses its parent before it is deleted. Its own
        // destructor then does not touch the list this loop is working through.
        FControls.pop_back();
        c->FParent = nullptr;
        delete c;
    }
    if (FParent) {
        auto& l = FParent->FControls;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        // The parent is told from inside the destructor, when the derived parts of this control
        // are already gone; it can compare the pointer but must not use it as a derived type.
        if (!FParent->FDestroyingCtl)
            FParent->ControlChanged(this, false);
        FParent = nullptr;
    }
}

void TssQRControl::SetParent(TssQRControl* AParent)
{
    if (AParent == FParent)
        return;
    if (FParent) {
        TssQRControl* old = FParent;
        auto& l = old->FControls;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        // FParent is cleared before the old parent is told, and the new parent hears of the
        // control only afterwards, so neither is notified while the control is in both lists.
        FParent = nullptr;
        if (!old->FDestroyingCtl)
            old->ControlChanged(this, false);
    }
    if (AParent) {
        FParent = AParent;
        AParent->FControls.push_back(this);
        AParent->ControlChanged(this, true);
    }
}

void TssQRControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

const TFont& TssQRControl::Font() const
{
    // Climbs until it meets a control with a font of its own or one without a parent. The result
    // is a reference into that control, so it must not outlive it.
    if (FParentFont && FParent)
        return FParent->Font();
    return FFont;
}

void TssQRControl::SetFont(const TFont& f)
{
    FFont = f;
    // Setting a font ends the inheritance; later changes to the parent's font no longer reach this
    // control.
    FParentFont = false;
}

// ---- TssQRUnitBase ----

TssQRUnit QRDefaultUnits()
{
    // Only the US system selects inches; the British imperial setting gets millimetres.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? TssQRUnit::Inches : TssQRUnit::MM;
}

TssQRUnitBase::TssQRUnitBase() : FUnits(QRDefaultUnits()), FResolution(kScreenPixelsPerInch) {}

double TssQRUnitBase::CharFontSize() const
{
    double s = 0;
    // A font size may be negative, so its absolute value is taken. Without a report, or with a
    // size of 0, the result is 9, which keeps the character conversions from dividing by zero.
    if (ParentReport)
        s = std::abs(ParentReport->Font().Size());
    return s > 0 ? s : 9;
}

// Stored values are tenths of a millimetre, so one inch is 254. At 96 pixels per inch that inch is
// 96 pixels at zoom 100 and 48 at zoom 50. Horizontal matters only for Characters, where widths
// and line heights differ.
double TssQRUnitBase::NativeToUnit(TssQRUnit AUnit, bool Horizontal, double Value) const
{
    switch (AUnit) {
    case TssQRUnit::MM:
        return Value / 10;
    case TssQRUnit::Inches:
        return Value / 254;
    case TssQRUnit::Pixels:
        return Value / (254.0 / FResolution) * Zoom / 100;
    case TssQRUnit::Characters: {
        const double s = CharFontSize();
        // The factor f is the size of one character in millimetres. With a font size of 10 it is
        // 80 / 10 / 2.54 = 3.15 across and 5.72 down, so an inch holds about 8 characters or 4.4
        // lines.
        const double f = Horizontal ? 80 / s / 2.54 : 145.3 / s / 2.54;
        return Value / f / 10;
    }
    case TssQRUnit::Native:
        break;
    }
    return Value;
}

// The exact inverse of NativeToUnit, and the two must be changed together. Pixels are divided by
// Zoom, which must not be 0: 48 pixels at zoom 50 and 96 per inch give 254 again.
double TssQRUnitBase::UnitToNative(TssQRUnit AUnit, bool Horizontal, double Value) const
{
    switch (AUnit) {
    case TssQRUnit::MM:
        return Value * 10;
    case TssQRUnit::Inches:
        return Value * 254;
    case TssQRUnit::Pixels:
        return Value * (254.0 / FResolution) / Zoom * 100;
    case TssQRUnit::Characters: {
        const double s = CharFontSize();
        const double f = Horizontal ? 80 / s / 2.54 : 145.3 / s / 2.54;
        return Value * f * 10;
    }
    case TssQRUnit::Native:
        break;
    }
    return Value;
}

double TssQRUnitBase::NativeToUnit96(TssQRUnit AUnit, bool Horizontal, double Value) const
{
    // The constant is 254 / 96: pixels are taken at 96 per inch whatever FResolution says. Other
    // units go the normal way. TssQRBandSize uses this pair for its height.
    if (AUnit == TssQRUnit::Pixels)
        return Value / 2.6458333333333333333 * Zoom / 100;
    return NativeToUnit(AUnit, Horizontal, Value);
}

double TssQRUnitBase::UnitToNative96(TssQRUnit AUnit, bool Horizontal, double Value) const
{
    if (AUnit == TssQRUnit::Pixels)
        return Value * 2.6458333333333333333 / Zoom * 100;
    return UnitToNative(AUnit, Horizontal, Value);
}

void TssQRUnitBase::SetPixels()
{
    // There is a single slot for the saved units. A second SetPixels before RestoreUnits would
    // save Pixels itself and lose the original units, so the calls must come in pairs and not be
    // nested.
    FSavedUnits = GetUnits();
    SetUnits(TssQRUnit::Pixels);
}

void TssQRUnitBase::RestoreUnits()
{
    SetUnits(FSavedUnits);
}

// ---- TssQRPage ----

namespace {
// Width x length in millimetres of the standard papers (portrait), by
// TssQRPaperSize value; Default and Custom have none.
struct SsQuickrptPaperMM {
    double W, L;
};
// SetPaperSize indexes this table directly with the enum value, so the rows must stay in enum
// order.
const SsQuickrptPaperMM kSsQuickrptPapers[28] = {
    {0, 0},         {215.9, 279.4}, {215.9, 279.4}, {279.4, 431.8}, {431.8, 279.4}, {215.9, 355.6}, {139.7, 215.9},
    {190.5, 254},   {297, 420},     {210, 297},     {210, 297},     {148, 210},     {257, 364},     {182, 257},
    {215.9, 330.2}, {215, 275},     {254, 355.6},   {279.4, 431.8}, {215.9, 279.0}, {98.43, 225.4}, {104.8, 241.3},
    {114.3, 263.5}, {101.6, 279.4}, {127, 292.1},   {100, 100},     {100, 100},     {100, 100},     {0, 0}};
} // namespace

TssQRPage::TssQRPage(TssQuickRep* AReport)
{
    // The report is set first, because SetPaperSize below already pushes the page size into it.
    ParentReport = AReport;
    if (FUnits == TssQRUnit::Inches) {
        // The slots of FValues are 0 bottom margin, 1 length, 2 top margin, 3 width, 4 left
        // margin, 5 right margin and 6 space between columns. All hold tenths of a millimetre: 127
        // is half an inch.
        for (int i : {0, 2, 4, 5})
            FValues[i] = 127; // 0.5 inch
        SetPaperSize(TssQRPaperSize::Letter);
    } else {
        for (int i : {0, 2, 4, 5})
            FValues[i] = 100; // 10 mm
        SetPaperSize(TssQRPaperSize::A4);
    }
}

double TssQRPage::GetValue(int Index) const
{
    // Slots from 3 up are horizontal measures, those below are vertical.
    const bool horizontal = Index >= 3;
    return NativeToUnit(Units(), horizontal, FValues[static_cast<std::size_t>(Index)]);
}

// Takes the value in the page's current units; the rules for each slot are in SetNativeValue.
void TssQRPage::SetValue(int Index, double Value)
{
    const bool horizontal = Index >= 3;
    SetNativeValue(Index, UnitToNative(Units(), horizontal, Value));
}

void TssQRPage::SetNativeValue(int Index, double Native)
{
    auto& slot = FValues[static_cast<std::size_t>(Index)];
    if (Index == 1 || Index == 3) {
        // Length and Width follow the paper unless it is Custom.
        if (FPaperSize != TssQRPaperSize::Custom)
            return;
        slot = Native;
        UpdateControl();
        if (ParentReport) {
            ParentReport->SetBandValues();
            ParentReport->Repaint();
        }
        return;
    }
    slot = Native;
    // Only the top and left margins raise OnChangeMargin.
    if ((Index == 2 || Index == 4) && OnChangeMargin)
        OnChangeMargin();
    if (Index == 0)
        UpdateControl();
    if (ParentReport) {
        ParentReport->SetBandValues();
        ParentReport->Repaint();
    }
}

void TssQRPage::SetColumns(int v)
{
    // Zero and negative counts are ignored, so Paint can divide by the number of columns.
    if (v <= 0 || v == FColumns)
        return;
    FColumns = v;
    if (ParentReport) {
        ParentReport->SetBandValues();
        ParentReport->Repaint();
    }
}

void TssQRPage::SetOrientation(TPrinterOrientation v)
{
    FOrientation = v;
    // Setting the same paper again swaps width and length as needed. With Default or Custom paper,
    // SetPaperSize returns early, so the orientation is stored but the measures stay as they are.
    SetPaperSize(FPaperSize);
}

void TssQRPage::SetPaperSize(TssQRPaperSize v)
{
    // These two have no measures in the table, so the page keeps its present width and length.
    if (v == TssQRPaperSize::Default || v == TssQRPaperSize::Custom) {
        FPaperSize = v;
        return;
    }
    const auto& p = kSsQuickrptPapers[static_cast<int>(v)];
    // Millimetres become tenths: a sheet of 210 x 297 is stored as 2100 x 2970, and in landscape
    // as 2970 x 2100.
    double w = p.W * 10, l = p.L * 10;
    if (FOrientation == TPrinterOrientation::poLandscape)
        std::swap(w, l);
    // The page counts as Custom while the new size is passed on, so that a write to Length or
    // Width in the meantime is not dropped by SetNativeValue. The real choice is stored last.
    FPaperSize = TssQRPaperSize::Custom;
    FValues[3] = w;
    FValues[1] = l;
    UpdateControl();
    if (ParentReport) {
        ParentReport->SetBandValues();
        ParentReport->Repaint();
    }
    FPaperSize = v;
}

void TssQRPage::SetRuler(bool v)
{
    if (v == FRuler)
        return;
    FRuler = v;
    if (ParentReport) {
        ParentReport->SetUnits(ParentReport->Units());
        ParentReport->Repaint();
    }
}

void TssQRPage::ReadValues(const QList<double>& Values)
{
    // Takes native values in slot order, as WriteValues returns them. They bypass the paper size
    // rule, and a list that is too short leaves the remaining slots unchanged.
    for (int i = 0; i < 7 && i < Values.size(); ++i)
        FValues[i] = Values[i];
    UpdateControl();
    if (ParentReport)
        ParentReport->SetBandValues();
}

QList<double> TssQRPage::WriteValues() const
{
    return QList<double>(std::begin(FValues), std::end(FValues));
}

void TssQRPage::UpdateControl()
{
    // The report's SetBounds writes its size back into the page, which would lead here again.
    // ParentUpdating breaks that circle from either side.
    if (ParentUpdating || !ParentReport)
        return;
    ParentUpdating = true;
    // At 96 pixels per inch and zoom 100, a width of 2100 gives 793.7 and so a report 794 pixels
    // wide.
    ParentReport->SetBounds(ParentReport->Left(), ParentReport->Top(),
                            QRRoundExt(NativeToUnit(TssQRUnit::Pixels, true, FValues[3])),
                            QRRoundExt(NativeToUnit(TssQRUnit::Pixels, false, FValues[1])));
    ParentUpdating = false;
}

// ---- TssQRBandSize ----

TssQRBandSize::TssQRBandSize(TssQRCustomBand* ABand) : FBand(ABand) {}

void TssQRBandSize::SetHeight(double v)
{
    // Height is converted with the fixed 96 pixels per inch, width with FResolution. UpdateControl
    // makes the same distinction on the way back, so a height set in pixels comes out as the same
    // number of pixels.
    FHeight = UnitToNative96(Units(), false, v);
    UpdateControl();
}

void TssQRBandSize::SetWidth(double v)
{
    FWidth = UnitToNative(Units(), true, v);
    UpdateControl();
}

void TssQRBandSize::ReadValues(const QList<double>& Values)
{
    // The order is height, then width, as in WriteValues. A value missing from the list leaves its
    // measure unchanged.
    if (Values.size() > 0)
        FHeight = Values[0];
    if (Values.size() > 1)
        FWidth = Values[1];
    UpdateControl();
}

QList<double> TssQRBandSize::WriteValues() const
{
    return {FHeight, FWidth};
}

void TssQRBandSize::UpdateControl()
{
    if (ParentUpdating || !FBand)
        return;
    // Set for the duration of the push, so that a size change coming back from the band does not
    // start another one.
    ParentUpdating = true;
    FBand->SetBounds(FBand->Left(), FBand->Top(), QRRoundExt(NativeToUnit(TssQRUnit::Pixels, true, FWidth)),
                     QRRoundExt(NativeToUnit96(TssQRUnit::Pixels, false, FHeight)));
    ParentUpdating = false;
}

// ---- TssQRPrintableSize ----

TssQRPrintableSize::TssQRPrintableSize(TssQRPrintable* APrintable) : FPrintable(APrintable) {}

double TssQRPrintableSize::Get(int Index) const
{
    // The slots are 0 height, 1 left, 2 top and 3 width, so 1 and 3 are the horizontal ones. At 96
    // pixels per inch, with both zooms at 50, a stored 254 first gives 48 pixels and then, through
    // the panel's zoom, reads as 24.
    double v = NativeToUnit(Units(), Index == 1 || Index == 3, FValues[static_cast<std::size_t>(Index)]);
    // A size read in pixels is seen through the panel the printable sits on,
    // so the panel's zoom scales it once more; writing takes no such factor.
    if (Units() == TssQRUnit::Pixels && FPrintable)
        if (auto* panel = dynamic_cast<TssQRBasePanel*>(FPrintable->Parent()))
            v = v * panel->Zoom() / 100;
    return v;
}

void TssQRPrintableSize::Set(int Index, double v)
{
    FValues[static_cast<std::size_t>(Index)] = UnitToNative(Units(), Index == 1 || Index == 3, v);
    UpdateControl();
}

void TssQRPrintableSize::ReadValues(const QList<double>& Values)
{
    for (int i = 0; i < 4 && i < Values.size(); ++i)
        FValues[i] = Values[i];
    UpdateControl();
}

QList<double> TssQRPrintableSize::WriteValues() const
{
    return QList<double>(std::begin(FValues), std::end(FValues));
}

void TssQRPrintableSize::UpdateControl()
{
    // Skipped while the printable itself is moving values between pixels and native, since a push
    // in the middle would use half-updated measures.
    if (FPrintable && !ParentUpdating)
        FPrintable->PushSize();
}

// ---- TssQRFrame ----

void TssQRFrame::Assign(const TssQRFrame& o)
{
    Color = o.Color;
    DrawTop = o.DrawTop;
    DrawBottom = o.DrawBottom;
    DrawLeft = o.DrawLeft;
    DrawRight = o.DrawRight;
    Style = o.Style;
    Width = o.Width;
    Changed();
}

void TssQRFrame::Changed()
{
    // Starts at the control that owns the frame, so it also works when that control is the report
    // itself. Only the nearest report is repainted; without one nothing happens.
    for (TssQRControl* c = Parent; c; c = c->Parent())
        if (auto* r = dynamic_cast<TssQuickRep*>(c)) {
            r->Repaint();
            return;
        }
}

void TssQRFrame::DrawFrame(TCanvas& ACanvas, const TRect& ARect, double XFact, double YFact) const
{
    if (!AnyFrame())
        return;
    // Width is in points, 72 to the inch, and the factors are pixels per tenth of a millimetre. At
    // 96 pixels per inch a width of 3 gives 96 / 72 * 3 = 4 pixels.
    int wx = QRRoundExt(XFact / 72 * 254 * Width);
    int hy = QRRoundExt(YFact / 72 * 254 * Width);
    // A thin line that rounds to 0 pixels is still drawn 1 pixel wide, and a width of -1 asks for
    // exactly 1 pixel. With a width of 0 the thickness stays 0 and no line is drawn.
    if ((wx <= 0 && Width > 0) || Width == -1)
        wx = 1;
    if ((hy <= 0 && Width > 0) || Width == -1)
        hy = 1;
    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Style = Style;
    ACanvas.Pen.Color = Color;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = Color;
    const int l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
    if (DrawTop)
        ACanvas.FillRect(TRect(l, t, r, t + hy));
    if (DrawBottom)
        ACanvas.FillRect(TRect(l, b - hy, r, b));
    if (DrawLeft)
        ACanvas.FillRect(TRect(l, t, l + wx, b));
    if (DrawRight)
        ACanvas.FillRect(TRect(r - wx, t, r, b));
    for (int i = 0; DrawTop && i < hy; ++i) {
        ACanvas.MoveTo(l, t + i);
        ACanvas.LineTo(r, t + i);
    }
    for (int i = 0; DrawBottom && i < hy; ++i) {
        ACanvas.MoveTo(l, b - i);
        ACanvas.LineTo(r, b - i);
    }
    for (int i = 0; DrawLeft && i < wx; ++i) {
        ACanvas.MoveTo(l + i, t);
        ACanvas.LineTo(l + i, b);
    }
    for (int i = 0; DrawRight && i < wx; ++i) {
        ACanvas.MoveTo(r - i, t);
        ACanvas.LineTo(r - i, b);
    }
    // The brush is left clear, so whatever is drawn next on this canvas sets its own brush if it
    // needs a filled area. Without any frame line the canvas is not touched at all.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
}

// ---- TssQRBasePanel ----

TssQRBasePanel::TssQRBasePanel(TComponent* AOwner) : TssQRControl(AOwner), FFrame(std::make_unique<TssQRFrame>())
{
    // The frame reaches the report through this pointer when it changes.
    FFrame->Parent = this;
}

TssQRBasePanel::~TssQRBasePanel() = default;

// ---- colours of the design surface ----

namespace {

TPen QRSchemePen(TPenStyle Style, TColor Color)
{
    TPen p;
    p.Style = Style;
    p.Color = Color;
    return p;
}

struct TssQRSchemeSlot {
    bool Chosen = false;
    TssQRColorScheme Scheme;
};

TssQRSchemeSlot& QRSchemeSlot()
{
    // One slot serves the whole process and is created at first use, so all reports share the same
    // scheme.
    static TssQRSchemeSlot slot;
    return slot;
}

} // namespace

int QRScreenNumColors()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    // Depths above 8 bits give -1, meaning more colours than need counting; a depth of 8 gives
    // 256. This also keeps the shift from overflowing at 32 bits, the depth assumed when there is
    // no screen.
    return depth > 8 ? -1 : 1 << depth;
}

void SelectReportColorScheme(int NumColors)
{
    TssQRColorScheme& s = QRSchemeSlot().Scheme;
    s.RulerFont = TFont();
    s.RulerFont.Name = QStringLiteral("Small Fonts");
    s.RulerFont.SetSize(6);
    // Negative counts, such as the -1 of QRScreenNumColors, select the fine shades. Exactly 256
    // colours still get the plain silver and gray set, which uses line styles to tell the pens
    // apart.
    if (NumColors > 256 || NumColors < 0) {
        s.RulerMinorPen = QRSchemePen(TPenStyle::psSolid, RGB(249, 249, 249));
        s.RulerMajorPen = QRSchemePen(TPenStyle::psSolid, RGB(240, 240, 240));
        s.RulerFont.Color = RGB(112, 112, 112);
        s.MarginPen = QRSchemePen(TPenStyle::psDot, RGB(128, 128, 255));
        s.BandFramePen = QRSchemePen(TPenStyle::psDot, RGB(96, 96, 96));
    } else {
        s.RulerMinorPen = QRSchemePen(TPenStyle::psDot, clSilver);
        s.RulerMajorPen = QRSchemePen(TPenStyle::psSolid, clSilver);
        s.RulerFont.Color = clSilver;
        s.MarginPen = QRSchemePen(TPenStyle::psDash, clGray);
        s.BandFramePen = QRSchemePen(TPenStyle::psSolid, clGray);
    }
    // From now on ReportColorScheme keeps this choice and does not ask the screen. Open reports
    // are not repainted from here.
    QRSchemeSlot().Chosen = true;
}

const TssQRColorScheme& ReportColorScheme()
{
    // The scheme is picked at first use, unless one was selected before. The returned reference
    // points into the shared slot, so a later selection also changes what its holders see.
    if (!QRSchemeSlot().Chosen)
        SelectReportColorScheme(QRScreenNumColors());
    return QRSchemeSlot().Scheme;
}

// ---- TssQRBasePanel on the design surface ----

void TssQRBasePanel::Paint(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = Color();
    ACanvas.FillRect(TRect(0, 0, Width(), Height()));
}

void TssQRBasePanel::PaintRuler(TCanvas& ACanvas, TssQRUnit AUnit)
{
    DrawRuler(ACanvas, AUnit, true);
}

void TssQRBasePanel::DrawRuler(TCanvas& ACanvas, TssQRUnit AUnit, bool Numbers) const
{
    const TssQRColorScheme& cs = ReportColorScheme();
    const int w = Width();
    const int h = Height();
    const double ppi = kScreenPixelsPerInch;
    // A zoom that is not positive counts as 100, because the steps below would otherwise be zero
    // or negative and the loops would not end.
    const double zoom = FZoom > 0 ? FZoom : 100;
    ACanvas.Font = cs.RulerFont;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    // A line across the panel at each position, with its number right of
    // (or below) it.
    const auto across = [&](bool Vertical, int At, const TPen& Pen, const QString& Number) {
        ACanvas.Pen = Pen;
        if (Vertical) {
            ACanvas.MoveTo(At, 0);
            ACanvas.LineTo(At, h);
        } else {
            ACanvas.MoveTo(0, At);
            ACanvas.LineTo(w, At);
        }
        if (Numbers && !Number.isEmpty()) {
            if (Vertical)
                ACanvas.TextOut(At + 2, 0, Number);
            else
                ACanvas.TextOut(0, At + 2, Number);
        }
    };
    switch (AUnit) {
    case TssQRUnit::Inches: {
        // Every quarter inch; each inch is major and numbered.
        const double step = ppi / 4 * zoom / 100;
        for (const bool vertical : {true, false}) {
            const int size = vertical ? w : h;
            for (int i = 1; i * step < size; ++i) {
                const bool major = i % 4 == 0;
                // Up to a zoom of 49 the quarter lines are dropped and only whole inches remain.
                // At 96 pixels per inch and zoom 100 the lines are 24 pixels apart, and the
                // fourth, at 96, carries the number 1.
                if (!major && zoom <= 49)
                    continue;
                across(vertical, QRRoundExt(i * step), major ? cs.RulerMajorPen : cs.RulerMinorPen,
                       major ? QString::number(i / 4) : QString());
            }
        }
        break;
    }
    case TssQRUnit::MM: {
        // Every 5 mm; each centimetre is major and numbered, the rest and
        // the numbers only from a zoom of 60.
        const double step = 5.0 / 25.4 * ppi * zoom / 100;
        for (const bool vertical : {true, false}) {
            // 5.08 is the number of 5 mm steps in an inch. A width of 794 pixels at 96 per inch
            // and zoom 100 gives 42 lines, which is 210 mm. Each position is computed from i, so
            // rounding errors do not add up.
            const int lines = QRRoundExt((vertical ? w : h) * 5.08 * 100 / (ppi * zoom));
            for (int i = 1; i <= lines; ++i) {
                const bool major = i % 2 == 0;
                if (!major && zoom < 60)
                    continue;
                across(vertical, QRRoundExt(i * step), major ? cs.RulerMajorPen : cs.RulerMinorPen,
                       major && zoom >= 60 ? QString::number(i / 2) : QString());
            }
        }
        break;
    }
    case TssQRUnit::Characters: {
        // Every ten characters across and every line down, in the
        // character size of FontSize; the zoom does not count.
        const double s = FontSize > 0 ? FontSize : 12;
        // Both are millimetres per character, by the formula of NativeToUnit. Ten characters
        // across measure cw centimetres, so x divides by 2.54, while one line down measures ch
        // millimetres, so y divides by 25.4. At size 12 and 96 pixels per inch that is about 99
        // and 18 pixels.
        const double cw = 80 / s / 2.54;
        const double ch = 145.3 / s / 2.54;
        // The pen is copied, because the scheme is shared and the dotted style is wanted for this
        // ruler only.
        TPen pen = cs.RulerMajorPen;
        pen.Style = TPenStyle::psDot;
        for (int i = 1;; ++i) {
            const int x = QRRoundExt(i * cw * ppi / 2.54);
            if (x >= w)
                break;
            across(true, x, pen, QString::number(i * 10));
        }
        for (int j = 1;; ++j) {
            const int y = QRRoundExt(j * ch * ppi / 25.4);
            if (y >= h)
                break;
            across(false, y, pen, QString::number(j));
        }
        break;
    }
    // No ruler is drawn for these units.
    case TssQRUnit::Pixels:
    case TssQRUnit::Native:
        break;
    }
}

void TssQuickRep::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The old size is read before the base class overwrites it. If it has not changed, the page
    // keeps its exact measures; converting pixels back would turn a width of 2100 into 794 pixels
    // and then into 2100.8.
    const int oldW = Width(), oldH = Height();
    TssQRBasePanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The page pushing its own size in is no change of the paper.
    if (!FPage || FPage->ParentUpdating || FPage->PaperSize() != TssQRPaperSize::Custom ||
        (AWidth == oldW && AHeight == oldH))
        return;
    // Keeps the page from pushing its half-updated size back into the report while width and
    // length are written one after the other.
    FPage->ParentUpdating = true;
    const TssQRUnit u = FPage->Units();
    // SetWidth takes page units, so the pixels are turned into native and then into those units
    // first.
    FPage->SetWidth(FPage->NativeToUnit(u, true, FPage->UnitToNative(TssQRUnit::Pixels, true, AWidth)));
    FPage->SetLength(FPage->NativeToUnit(u, false, FPage->UnitToNative(TssQRUnit::Pixels, false, AHeight)));
    FPage->ParentUpdating = false;
    SetBandValues();
}

void TssQuickRep::Paint(TCanvas& ACanvas)
{
    TssQRBasePanel::Paint(ACanvas);
    if (FPage->Ruler())
        PaintRuler(ACanvas, Units());
    const TssQRColorScheme& cs = ReportColorScheme();
    const auto px = [this](int Index, bool Horizontal) {
        return QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, Horizontal, FPage->NativeValue(Index)));
    };
    // Left and top margins are positions, while right and bottom are distances from the far edges
    // and so are subtracted from the size.
    const TRect margins(px(4, true), px(2, false), Width() - px(5, true), Height() - px(0, false));
    ACanvas.Pen = cs.MarginPen;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Rectangle(margins);
    const double screen = kScreenPixelsPerInch / 254.0;
    FFrame->DrawFrame(ACanvas, margins, screen, screen);
    const int columns = FPage->Columns();
    if (columns >= 2) {
        // Where each column ends and the next begins, in the top margin.
        const int space = px(6, true);
        const int cw = QRRoundExt(static_cast<double>(margins.Width() - space * (columns - 1)) / columns);
        ACanvas.Pen = cs.MarginPen;
        for (int g = 1; g < columns; ++g) {
            // Two lines per gap. With 700 pixels between the margins, 3 columns and a space of 20,
            // a column is 220 wide; the lines then fall at 220 and 240, and at 460 and 480,
            // counted from the left margin.
            for (const int x : {margins.Left + cw * g + space * (g - 1), margins.Left + (space + cw) * g}) {
                ACanvas.MoveTo(x, 0);
                ACanvas.LineTo(x, margins.Top);
            }
        }
    }
}

void TssQuickRep::Repaint()
{
    // Painting is left to the designer; a report without one ignores the request.
    if (Designer)
        Designer->ReportChanged();
}

void TssQRBasePanel::SetZoom(int Value)
{
    if (Value == 0)
        return;
    FZoom = Value;
    // The zoom is passed down to the printables and panels placed here, and nested panels pass it
    // on in turn. Other kinds of control are skipped.
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* p = dynamic_cast<TssQRPrintable*>(Controls(i)))
            p->SetZoom(Value);
        else if (auto* panel = dynamic_cast<TssQRBasePanel*>(Controls(i)))
            panel->SetZoom(Value);
    }
}

// ---- TssQRPrintable ----

TssQRPrintable::TssQRPrintable(TComponent* AOwner)
    : TssQRControl(AOwner), FFrame(std::make_unique<TssQRFrame>()), FSize(std::make_unique<TssQRPrintableSize>(this))
{
    FFrame->Parent = this;
    SetColor(clWhite);
    // Goes through this class's own SetBounds, which also fills the native values, so the size
    // object matches the 10 x 10 pixels from the start.
    SetBounds(0, 0, 10, 10);
}

TssQRPrintable::~TssQRPrintable()
{
    FDestroyingCtl = true;
    // Lets the report drop its references to this control. A report that is itself being destroyed
    // is not called.
    if (FParentReport && !FParentReport->Destroying())
        FParentReport->ComponentRemoved(this);
}

void TssQRPrintable::RepaintReport() const
{
    if (FParentReport)
        FParentReport->Repaint();
}

void TssQRPrintable::SetParentReport(TssQuickRep* r)
{
    FParentReport = r;
    // The size object needs the report too, because its Characters unit depends on the report's
    // font.
    FSize->ParentReport = r;
}

TssQRCustomBand* TssQRPrintable::ParentBand() const
{
    return dynamic_cast<TssQRCustomBand*>(Parent());
}

int TssQRPrintable::Zoom() const
{
    return FSize->Zoom;
}

void TssQRPrintable::SetZoom(int Value)
{
    if (Value <= 0)
        return;
    FSize->Zoom = Value;
    // Pixels are worked out afresh from the native values, so changing the zoom back and forth
    // does not add up rounding errors.
    PushSize();
}

void TssQRPrintable::SetParent(TssQRControl* AParent)
{
    // Units, report and zoom are taken from the new parent. With a null parent the former report
    // stays set. Because the pixels are kept, the native values change with the zoom: 48 pixels
    // are 127 at zoom 100 and 254 at zoom 50, at 96 pixels per inch.
    TssQRControl::SetParent(AParent);
    if (auto* rep = dynamic_cast<TssQuickRep*>(AParent)) {
        FSize->SetUnits(rep->Units());
        SetParentReport(rep);
        FSize->Zoom = rep->Zoom();
    } else if (auto* band = dynamic_cast<TssQRCustomBand*>(AParent)) {
        FSize->SetUnits(band->Size() ? band->Size()->Units() : TssQRUnit::Native);
        if (band->ParentReport()) {
            SetParentReport(band->ParentReport());
            FSize->Zoom = band->ParentReport()->Zoom();
        }
    }
    // The pixel position stays; the stored values follow it.
    SetBounds(Left(), Top(), Width(), Height());
}

void TssQRPrintable::PushSize()
{
    // Here the native values are the source, so SetBounds must not write the rounded pixels back
    // into them.
    FSize->ParentUpdating = true;
    SetBounds(QRRoundExt(FSize->NativeToUnit(TssQRUnit::Pixels, true, FSize->NativeValue(1))),
              QRRoundExt(FSize->NativeToUnit(TssQRUnit::Pixels, false, FSize->NativeValue(2))),
              QRRoundExt(FSize->NativeToUnit(TssQRUnit::Pixels, true, FSize->NativeValue(3))),
              QRRoundExt(FSize->NativeToUnit(TssQRUnit::Pixels, false, FSize->NativeValue(0))));
    FSize->ParentUpdating = false;
}

void TssQRPrintable::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TssQRControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!FSize)
        return;
    if (!FSize->ParentUpdating) {
        auto px = [&](int index, bool horizontal) {
            return QRRoundExt(FSize->NativeToUnit(TssQRUnit::Pixels, horizontal, FSize->NativeValue(index)));
        };
        FSize->ParentUpdating = true;
        // A native value is replaced only if it no longer gives the requested pixels. At 96 pixels
        // per inch a stored 100 shows as 38 pixels; setting 38 again keeps the 100, where
        // converting back would make it 100.5.
        if (px(0, false) != AHeight)
            FSize->SetNativeValue(0, FSize->UnitToNative(TssQRUnit::Pixels, false, AHeight));
        if (px(3, true) != AWidth)
            FSize->SetNativeValue(3, FSize->UnitToNative(TssQRUnit::Pixels, true, AWidth));
        if (px(2, false) != ATop)
            FSize->SetNativeValue(2, FSize->UnitToNative(TssQRUnit::Pixels, false, ATop));
        if (px(1, true) != ALeft)
            FSize->SetNativeValue(1, FSize->UnitToNative(TssQRUnit::Pixels, true, ALeft));
        FSize->ParentUpdating = false;
    }
    // Any move or resize puts an aligned control back in its place, except when the alignment
    // itself is making the move.
    if (FAlignToBand && !FAlignUpdating)
        ApplyBandAlignment();
}

void TssQRPrintable::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    if (FAlignToBand)
        ApplyBandAlignment();
    RepaintReport();
}

void TssQRPrintable::SetAlignToBand(bool Value)
{
    FAlignToBand = Value;
    if (Value)
        ApplyBandAlignment();
}

void TssQRPrintable::ApplyBandAlignment()
{
    if (!FAlignToBand || FAlignUpdating || !Parent())
        return;
    // SetLeft can lead back through SetBounds into this method; the flag stops that second round.
    FAlignUpdating = true;
    const bool onBand = dynamic_cast<TssQRCustomBand*>(Parent()) != nullptr;
    switch (FAlignment) {
    case TAlignment::taLeftJustify:
        SetLeft(0);
        break;
    case TAlignment::taRightJustify:
        // A control wider than its band gets a negative left: 120 on a band of 100 starts at -20,
        // or at -10 when centred. On a parent that is no band, right and centre alignment leave
        // the position alone.
        if (onBand)
            SetLeft(Parent()->Width() - Width());
        break;
    case TAlignment::taCenter:
        if (onBand)
            SetLeft((Parent()->Width() - Width()) / 2);
        break;
    }
    FAlignUpdating = false;
}

void TssQRPrintable::PrepareForPrint()
{
    FPrinting = true;
    FQRPrinter = FParentReport ? FParentReport->QRPrinter() : nullptr;
}

void TssQRPrintable::UnprepareAfterPrint()
{
    FPrinting = false;
}

void TssQRPrintable::BandNotify(TObject* /*Sender*/, int Operation)
{
    // Operation 0, which the record loop sends before each detail band, does nothing here; only 2
    // applies the alignment again.
    if (Operation == 2)
        ApplyBandAlignment();
}

TColor TssQRPrintable::MapFrameColor(TColor Value) const
{
    // White is exempt from the report's master colour, and so is a control with ImitateColor
    // switched off.
    if (FParentReport && ImitateColor && Value != clWhite && FParentReport->ChangeEffect())
        return FParentReport->MasterColor;
    return Value;
}

bool TssQRPrintable::IsPrintable() const
{
    return Visible() && !(FParentReport && FParentReport->IsPrintOverlay);
}

TCanvas* TssQRPrintable::PrintCanvas() const
{
    // The printer remembered by PrepareForPrint comes first, then the report's own. The result is
    // null when there is no printer, so callers have to test it.
    TssQRPrinter* p = FQRPrinter ? FQRPrinter : (FParentReport ? FParentReport->QRPrinter() : nullptr);
    return p ? p->Canvas() : nullptr;
}

TRect TssQRPrintable::PrintRect(double OfsX, double OfsY) const
{
    TssQRPrinter* p = FQRPrinter ? FQRPrinter : (FParentReport ? FParentReport->QRPrinter() : nullptr);
    if (!p)
        return TRect();
    const double l = OfsX + FSize->NativeValue(1), t = OfsY + FSize->NativeValue(2);
    // Right and bottom are converted from the summed native positions and not from a rounded size,
    // so controls that share an edge also share its device position. Without a printer the result
    // is an empty rectangle.
    return TRect(p->XPos(l), p->YPos(t), p->XPos(l + FSize->NativeValue(3)), p->YPos(t + FSize->NativeValue(0)));
}

void TssQRPrintable::Paint(TCanvas& ACanvas)
{
    const TRect all(0, 0, Width(), Height());
    if (Opaque()) {
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = clWhite;
        ACanvas.FillRect(all);
        ACanvas.Brush.Color = Color();
        ACanvas.FillRect(all);
    }
    // Lines 4 pixels long along both edges at each corner.
    ACanvas.Pen = TPen{};
    const int r = Width() - 1, b = Height() - 1;
    const int corners[4][2] = {{0, 0}, {r, 0}, {0, b}, {r, b}};
    for (const auto& c : corners) {
        // The painter draws both end points: 4 pixels end 3 further.
        const int dx = c[0] == 0 ? 3 : -3, dy = c[1] == 0 ? 3 : -3;
        ACanvas.MoveTo(c[0], c[1]);
        ACanvas.LineTo(c[0] + dx, c[1]);
        ACanvas.MoveTo(c[0], c[1]);
        ACanvas.LineTo(c[0], c[1] + dy);
    }
    // Unlike the report's own frame, this one is scaled by the zoom, so its lines get thinner
    // together with the control.
    const double f = kScreenPixelsPerInch / 254.0 * Zoom() / 100.0;
    FFrame->DrawFrame(ACanvas, all, f, f);
    ACanvas.Brush.Style = TBrushStyle::bsClear;
}

void TssQRPrintable::Print(double OfsX, double OfsY)
{
    // Prints nothing but the frame, and only in the final pass, so earlier passes leave no marks
    // on the canvas.
    if (!FParentReport || !FParentReport->FinalPass() || !FFrame->AnyFrame())
        return;
    TssQRPrinter* p = FQRPrinter ? FQRPrinter : FParentReport->QRPrinter();
    if (!p || !p->Canvas())
        return;
    const TColor saved = FFrame->Color;
    // The mapped colour is written straight into the frame for this one drawing and restored
    // afterwards. Assign is not used, since it would ask the report for a repaint.
    FFrame->Color = MapFrameColor(saved);
    FFrame->DrawFrame(*p->Canvas(), PrintRect(OfsX, OfsY), p->XFactor(), p->YFactor());
    FFrame->Color = saved;
}
