// Font stretching of the text printables and the zoom fonts.
#include "report/ssqrprintables.h"

#include <cmath>

// ---- TssStretchOption ----------------------------------------------------------

void TssStretchOption::Changed(bool /*Repaint*/)
{
    // The report objects are not windows: a repaint has nothing to redraw.
}

// A rate of zero or less is dropped without an error and the old rate stays. Changed runs just
// when the stored value really changes.
void TssStretchOption::SetVertStretchRate(int Value)
{
    if (Value > 0 && Value != FVertStretchRate) {
        FVertStretchRate = Value;
        Changed();
    }
}

void TssStretchOption::SetHoriStretchRate(int Value)
{
    if (Value > 0 && Value != FHoriStretchRate) {
        FHoriStretchRate = Value;
        Changed();
    }
}

void TssStretchOption::SetAutoHori(bool Value)
{
    if (Value != FAutoHori) {
        FAutoHori = Value;
        Changed();
    }
}

// This setter accepts values up to 100 and SetMaxHoriStretchRate accepts values from 100 up, so a
// minimum and a maximum set through them cannot cross.
void TssStretchOption::SetMinHoriStretchRate(int Value)
{
    if (Value <= 100 && Value != FMinHoriStretchRate) {
        FMinHoriStretchRate = Value;
        Changed();
    }
}

void TssStretchOption::SetMaxHoriStretchRate(int Value)
{
    if (Value >= 100 && Value != FMaxHoriStretchRate) {
        FMaxHoriStretchRate = Value;
        Changed();
    }
}

void TssStretchOption::SetAutoHoriPitch(bool Value)
{
    if (Value != FAutoHoriPitch) {
        FAutoHoriPitch = Value;
        Changed(InvalidFlg);
    }
}

void TssStretchOption::SetAutoFontResize(bool Value)
{
    if (Value != FAutoFontResize) {
        FAutoFontResize = Value;
        Changed();
    }
}

// Copies the fields directly, past the range checks of the setters, and calls Changed once at the
// end even if nothing differed. FOwner is left alone, so the target goes on measuring its own
// owner's text.
void TssStretchOption::Assign(const TssStretchOption& Source)
{
    FVertStretchRate = Source.FVertStretchRate;
    FHoriStretchRate = Source.FHoriStretchRate;
    FAutoHori = Source.FAutoHori;
    FMinHoriStretchRate = Source.FMinHoriStretchRate;
    FMaxHoriStretchRate = Source.FMaxHoriStretchRate;
    FAutoHoriPitch = Source.FAutoHoriPitch;
    FAutoFontResize = Source.FAutoFontResize;
    Changed();
}

// Prepares the limits and a measuring callback, then leaves the choice of size and stretch to
// ssQRAutoHoriSearch, which gets the three reference parameters. Without an owner it answers true
// and leaves them untouched; without an active printer it answers false.
bool TssStretchOption::GetAutoHoriStretchRate(const QString& Caption, int Width, int /*LineAngle*/, int& FontSize,
                                              int& Wariai, bool& AutoPitch)
{
    if (!FOwner)
        return true;
    TssQRPrinter* prn = ssQRActivePrinter(FOwner);
    if (!prn)
        return false;
    // The printer's resolution when the output goes to it (or the preview
    // asks for it), else the screen's.
    const bool onPrinter = prn->Destination != qrdMetafile || prn->PrinterResolutionPreview();
    // An inch has 254 tenths of a millimetre, so a factor of 2.3622 dots per tenth gives 600
    // pixels per inch. The lower bound of 1 keeps a tiny factor from giving a resolution of zero.
    const int devicePpi = std::max(1, static_cast<int>(std::lround(prn->YFactor() * 254.0)));
    const int ppi = onPrinter ? devicePpi : kScreenPixelsPerInch;

    TssQRAutoHoriParams P;
    P.Available = prn->XLeng(static_cast<double>(Width) * 96 / kScreenPixelsPerInch);
    // Screen pixels become inches, then tenths of a millimetre, then device dots. A Width of
    // exactly one screen inch with an XFactor of 2.0 gives 508. The control width must be in the
    // same units as the text widths that measure returns.
    P.ControlWidth = onPrinter ? ssQRRound(static_cast<double>(Width) / kScreenPixelsPerInch * 254.0 * prn->XFactor())
                               : Width;
    P.MinHoriStretchRate = FMinHoriStretchRate;
    P.MaxHoriStretchRate = FMaxHoriStretchRate;
    P.AutoHoriPitch = FAutoHoriPitch;
    P.AutoFontResize = FAutoFontResize;
    const TFont base = FOwner->Font();
    const int vert = FVertStretchRate;
    // Each call starts from a fresh copy of the owner's font, so one trial leaves nothing behind
    // for the next. The resolution is set ahead of the size, so that the size is applied at that
    // resolution.
    const auto measure = [&](int Size, int W, bool Built) {
        TFont f = base;
        f.PixelsPerInch = ppi;
        f.SetSize(Size);
        // With Built false the plain font is measured, and neither the vertical rate nor W plays a
        // part.
        const TssQRLogFont lf = Built ? ssQRWariaiFont(f, vert, W) : TssQRLogFont{f, 0, 0};
        return ssQRLogTextWidth(lf, Caption);
    };
    ssQRAutoHoriSearch(P, measure, FontSize, Wariai, AutoPitch);
    return true;
}

// Shorthand for the owner's own caption and width. The pitch answer of the search is dropped here.
bool TssStretchOption::GetAutoHoriStretchRate(int& FontSize, int& Wariai)
{
    if (!FOwner)
        return true;
    bool autoPitch = false;
    return GetAutoHoriStretchRate(FOwner->Caption(), FOwner->Width(), 0, FontSize, Wariai, autoPitch);
}

// Runs the search, then replaces Wariai by a percentage: how much narrower the caption is at the
// found value than at a neighbouring one. A negative result means wider. Callers therefore do not
// get the searched value back unless the reference width is zero.
bool TssStretchOption::GetAutoHoriCompareStretchRate(int& FontSize, int& Wariai)
{
    if (!FOwner)
        return true;
    if (!GetAutoHoriStretchRate(FontSize, Wariai))
        return false;
    // The neighbour lies one step nearer to zero: 5 is compared with 4, -3 with -2, and 1 or -1
    // with 0. Zero has no nearer step and is compared with 1.
    int reference;
    if (Wariai == 0)
        reference = 1;
    else if (Wariai == 1 || Wariai == -1)
        reference = 0;
    else
        reference = Wariai > 0 ? Wariai - 1 : Wariai + 1;
    TFont f = FOwner->Font();
    f.SetSize(FontSize);
    const int first = ssQRLogTextWidth(ssQRWariaiFont(f, FVertStretchRate, reference), FOwner->Caption());
    const int second = ssQRLogTextWidth(ssQRWariaiFont(f, FVertStretchRate, Wariai), FOwner->Caption());
    // With widths 200 and 210 the result is 100 - 105 = -5. An empty caption can measure zero, and
    // the test avoids dividing by it.
    if (first > 0)
        Wariai = 100 - ssQRRound(100.0 * second / first);
    return true;
}

// ---- zoom fonts ---------------------------------------------------------------------

void TssZoomFont::Assign(const TssZoomFont& Source)
{
    FZoom = Source.FZoom;
    FMaxLength = Source.FMaxLength;
    FFontSize = Source.FFontSize;
}

// Switching the zoom off also clears the length and the size, so values meant to survive must be
// set after this call. Switching it on leaves both as they are.
void TssQrZoomFont::SetZoom(bool Value)
{
    FZoom = Value;
    if (!Value) {
        FMaxLength = 0;
        FFontSize = 0;
    }
}

void TssQrZoomFont::SetMaxLength(int Value)
{
    FMaxLength = Value;
}

void TssQrZoomFont::SetFontSize(int Value)
{
    FFontSize = Value;
}

// FZoom and FAutoZoom exclude each other: switching one on switches the other off. Switching one
// off does not touch the other, so both may be off.
void TssAutoZoomFont::SetZoom(bool Value)
{
    FZoom = Value;
    if (Value)
        FAutoZoom = false;
}

void TssAutoZoomFont::SetAutoZoom(bool Value)
{
    FAutoZoom = Value;
    if (Value)
        FZoom = false;
}

namespace {

// The pitch streams by its name, as the form files write enumerations.
const char* const kPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};

} // namespace

// Gives seven strings whose order ReadRestoreFont relies on, since it picks them by position. A
// bold italic font ends with "[fsBold,fsItalic]", a plain one with "[]".
QStringList TssAutoZoomFont::WriteRestoreFont() const
{
    QStringList style;
    if (RestoreFont.Style.Contains(fsBold))
        style << QStringLiteral("fsBold");
    if (RestoreFont.Style.Contains(fsItalic))
        style << QStringLiteral("fsItalic");
    if (RestoreFont.Style.Contains(fsUnderline))
        style << QStringLiteral("fsUnderline");
    if (RestoreFont.Style.Contains(fsStrikeOut))
        style << QStringLiteral("fsStrikeOut");
    // The pitch value is used as an index, so kPitchNames must keep the order of TFontPitch.
    return {QString::number(RestoreFont.Charset), QString::number(RestoreFont.Color),
            QString::number(RestoreFont.Height()), RestoreFont.Name,
            QLatin1String(kPitchNames[static_cast<int>(RestoreFont.Pitch)]),
            QString::number(RestoreFont.Size()), QLatin1Char('[') + style.join(QLatin1Char(',')) + QLatin1Char(']')};
}

// An entry that is absent, empty or not a number leaves its property unchanged, so a short list is
// accepted. Size is applied after Height and so has the last word on the font's height.
void TssAutoZoomFont::ReadRestoreFont(const QStringList& Values)
{
    // CharSet, Color, Height, Name, Pitch, Size; Style is not read back.
    auto value = [&Values](int i) { return i < Values.size() ? Values[i] : QString(); };
    bool ok = false;
    if (!value(0).isEmpty()) {
        const int v = value(0).toInt(&ok);
        if (ok)
            RestoreFont.Charset = v;
    }
    if (!value(1).isEmpty()) {
        const int v = value(1).toInt(&ok);
        if (ok)
            RestoreFont.Color = v;
    }
    if (!value(2).isEmpty()) {
        const int v = value(2).toInt(&ok);
        if (ok)
            RestoreFont.SetHeight(v);
    }
    if (!value(3).isEmpty())
        RestoreFont.Name = value(3);
    // An unknown pitch name leaves the pitch as it was.
    for (int p = 0; p < 3; ++p)
        if (value(4) == QLatin1String(kPitchNames[p]))
            RestoreFont.Pitch = static_cast<TFontPitch>(p);
    if (!value(5).isEmpty()) {
        const int v = value(5).toInt(&ok);
        if (ok)
            RestoreFont.SetSize(v);
    }
    // Set even if no entry could be used: it tells that a list was read, not that it held values.
    isRestoreFontLoaded = true;
}
