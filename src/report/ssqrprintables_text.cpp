// The text printables: label, memo and data-aware text.
#include "report/ssqrprintables.h"

#include "util/ssStrUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// Frame width taken as pixels for each drawn left and right line.
int ssqrpTextFramePixels(const TssQRFrame* F)
{
    // A missing frame takes no room from the text.
    if (!F)
        return 0;
    // A negative width counts as zero. With a width of 2 the result is 4 when both side lines are
    // drawn and 2 when one is.
    const int w = std::max(0, F->Width);
    return (F->DrawLeft ? w : 0) + (F->DrawRight ? w : 0);
}

} // namespace

// ---- TssQrAlignmentOptions -------------------------------------------------------

void TssQrAlignmentOptions::SetSelfPitch(bool Value)
{
    TssAlignmentOptions::SetSelfPitch(Value);
    // Only switching on refreshes the label's cached pitch. Switching off leaves FPitch at its
    // last value, which Pitch() then goes on returning.
    if (Value && FLabel)
        FLabel->FPitch = FLabel->SelfPitchValue();
}

// ---- TssQRCustomLabel -------------------------------------------------------------

TssQRCustomLabel::TssQRCustomLabel(TComponent* AOwner)
    : TssQRPrintable(AOwner),
      FLines(std::make_unique<TStringList>()),
      FZoomFont(std::make_unique<TssQrZoomFont>(this)),
      FStretchOption(std::make_unique<TssStretchOption>(this)),
      FAlignmentOptions(std::make_unique<TssQrAlignmentOptions>(this))
{
}

TssQRCustomLabel::~TssQRCustomLabel() = default;

void TssQRCustomLabel::SetCaption(const QString& Value)
{
    // The rebuild keeps FFormattedLines in step with the caption, since Paint, PrintText and the
    // automatic sizing work from those lines and not from FCaption.
    FCaption = Value;
    BuildFormattedLines();
}

void TssQRCustomLabel::SetLines(const QStringList& Value)
{
    FLines->Clear();
    for (const QString& l : Value)
        FLines->Add(l);
    // BuildFormattedLines reads FLines only while the caption is empty, so a caption left here
    // would hide the new lines.
    FCaption.clear();
}

void TssQRCustomLabel::SetAlignmentOptions(const TssAlignmentOptions& Value)
{
    // The one setting is copied rather than the object, so the label keeps the options object that
    // was created for it. Going through SetSelfPitch also refreshes the cached pitch.
    FAlignmentOptions->SetSelfPitch(Value.SelfPitch());
}

int TssQRCustomLabel::Pitch()
{
    // With self pitch on, the pitch is measured anew at each call, because caption, font or width
    // may have changed since. Otherwise the stored value stands, which Print and Paint replace for
    // the length of their own run.
    if (FAlignmentOptions->SelfPitch())
        FPitch = SelfPitchValue();
    return FPitch;
}

int TssQRCustomLabel::SelfPitchValue()
{
    // The pitch is forced to zero when the automatic horizontal stretch is on while auto size,
    // word wrap and auto pitch are all off.
    if (!(FAutoSize || FWordWrap || FAutoPitch || !FStretchOption->AutoHori()))
        return 0;
    const int c = static_cast<int>(FCaption.size());
    // The free width is shared among the gaps between characters, one fewer than the characters. A
    // single character has no gap and would divide by zero.
    if (c < 2)
        return 0;
    const int captionWidth = QFontMetrics(Font().ToQFont()).horizontalAdvance(FCaption);
    // With a width of 100, frame lines of 2 in all and a caption of 5 characters 58 wide, each gap
    // gets (100 - 2 - 58) / 4 = 10 pixels. The division drops any remainder, and text wider than
    // the box gives 0 instead of a negative pitch.
    const int pitch = (Width() - ssqrpTextFramePixels(Frame()) - captionWidth) / (c - 1);
    return pitch < 0 ? 0 : pitch;
}

void TssQRCustomLabel::Loaded()
{
    // A stored size of zero or less leaves the font as it is.
    if (StoredFontSize > 0)
        FontRef().SetSize(StoredFontSize);
}

void TssQRCustomLabel::SetName(const QString& Value)
{
    // The caption follows the name while it is empty or still equals the old name, so a text set
    // on purpose survives renaming. The test must come before the base call, after which Name()
    // would no longer give the old name.
    if (FCaption.isEmpty() || FCaption == Name())
        SetCaption(Value);
    TComponent::SetName(Value);
}

void TssQRCustomLabel::SetParent(TssQRControl* AParent)
{
    TssQRPrintable::SetParent(AParent);
    // BuildFormattedLines gives up without a parent, so a caption set before this point gets its
    // lines here.
    BuildFormattedLines();
}

void TssQRCustomLabel::SetFont(const TFont& f)
{
    TssQRPrintable::SetFont(f);
    // The rebuild is skipped only when all three hold: font resizing on, automatic horizontal
    // stretch off and auto pitch on.
    if (!(FStretchOption->AutoFontResize() && !FStretchOption->AutoHori() && FAutoPitch))
        BuildFormattedLines();
}

int TssQRCustomLabel::FormatTextWidth(const QString& Text) const
{
    // The report's measure is scaled by the zoom: a width of 200 at zoom 50 counts as 100. Without
    // a report the plain font metrics serve, with no zoom applied.
    if (TssQuickRep* r = ParentReport())
        return r->TextWidth(Font(), Text) * Zoom() / 100;
    return QFontMetrics(Font().ToQFont()).horizontalAdvance(Text);
}

void TssQRCustomLabel::WrapParagraph(const QString& Paragraph)
{
    // With auto size, or without word wrap, a paragraph stays one line however wide it is.
    if (FAutoSize || !FWordWrap) {
        FFormattedLines << Paragraph;
        return;
    }
    const bool task = ParentReport() && ParentReport()->PrintDlgOptions.Kind == TssQRPrintDlgKind::qrTask;
    // Wrapping measures with FormatTextWidth, the same measure BuildFormattedLines uses for the
    // automatic width, so both agree on how wide a text is.
    ssQRWrapParagraph(Paragraph, Width(), task, [this](const QString& t) { return FormatTextWidth(t); },
                      FFormattedLines);
}

void TssQRCustomLabel::BuildFormattedLines()
{
    if (!Parent())
        return;
    FFormattedLines.clear();
    TssQuickRep* r = ParentReport();
    // The height of one line is that of a digit at the zoom, plus one: a height of 30 at zoom 50
    // gives 16. Without a report it is 0, and the size adjustments below are left out.
    const int oneLine = r ? r->TextHeight(Font(), QStringLiteral("8")) * Zoom() / 100 + 1 : 0;
    if (!FCaption.isEmpty()) {
        WrapParagraph(FCaption);
        // A box lower than one line is raised to it. FUpdatingBounds marks that the change comes
        // from here, so a build started from within the size change does not adjust the size again
        // and recurse.
        if (!FUpdatingBounds && r && Height() < oneLine) {
            FUpdatingBounds = true;
            SetHeight(oneLine);
            FUpdatingBounds = false;
        }
    } else {
        // The stored lines count only when there is no caption. Each one is a paragraph of its
        // own, so wrapping never joins two of them.
        for (int i = 0; i < FLines->Count(); ++i) {
            if (FAutoSize)
                FFormattedLines << FLines->Strings(i);
            else
                WrapParagraph(FLines->Strings(i));
        }
    }
    if (FAutoSize && !FUpdatingBounds && r) {
        int w = 0;
        for (const QString& l : FFormattedLines)
            w = std::max(w, FormatTextWidth(l));
        w += ssqrpTextFramePixels(Frame());
        // The edge or middle that the alignment fixes stays in place. With Left 100, Width 50 and
        // a new width of 80, right alignment moves Left to 70, so the right edge stays at 150, and
        // centring moves it to 85.
        int left = Left();
        if (Alignment() == TAlignment::taRightJustify)
            left = Left() + Width() - w;
        else if (Alignment() == TAlignment::taCenter)
            left = Left() + (Width() - w) / 2;
        FUpdatingBounds = true;
        // The width follows the text both ways, but the height is only ever raised here, to one
        // line at least.
        SetBounds(left, Top(), w, std::max(Height(), oneLine));
        FUpdatingBounds = false;
    }
}

void TssQRCustomLabel::PrepareForPrint()
{
    TssQRPrintable::PrepareForPrint();
    // Setting the caption to its own text rebuilds the lines for the coming print. A copy is
    // passed so that the argument is not the very member being assigned.
    SetCaption(QString(FCaption));
}

int TssQRCustomLabel::DevicePixelsPerInch() const
{
    // YFactor is device pixels per tenth of a millimetre, and an inch has 254 of those: a factor
    // of 2.3622 gives 600. The floor of 1 keeps a tiny factor from yielding a resolution of zero.
    if (TssQRPrinter* p = ssQRActivePrinter(this))
        return std::max(1, static_cast<int>(std::lround(p->YFactor() * 254.0)));
    return kScreenPixelsPerInch;
}

void TssQRCustomLabel::SetCanvasFont(TCanvas* Canvas, const TFont& F)
{
    TFont f = F;
    // The size is read before the resolution changes and set again after it, so that the pixel
    // height is worked out anew. By the usual point rule, size 10 is about 13 pixels high at 96
    // per inch and 83 at 600.
    const int size = f.Size();
    f.PixelsPerInch = DevicePixelsPerInch();
    f.SetSize(size);
    Canvas->Font = f;
}

void TssQRCustomLabel::BuildStretchedFont(TCanvas* Canvas)
{
    TssStretchOption* so = FStretchOption.get();
    // Auto size, word wrap or no automatic stretch means the fixed rates apply, with no search for
    // a fit. FPrintFont is what DrawTextLine measures and draws with; the canvas font just takes
    // over its height.
    if (FAutoSize || !so->AutoHori() || FWordWrap) {
        FPrintFont = ssQRFixedStretchFont(Canvas->Font, so->VertStretchRate(), so->HoriStretchRate());
        Canvas->Font.SetHeight(FPrintFont.Height);
        return;
    }
    // There is no text to fit, so FPrintFont keeps the plain canvas font that Print gave it.
    if (FCaption.isEmpty())
        return;
    int fontSize = Canvas->Font.Size();
    int wariai = 0;
    // The fit answers through fontSize and wariai. Print clears FAutoPitch before this step and
    // reads it afterwards to decide on the pitch.
    so->GetAutoHoriStretchRate(FCaption, Width(), 0, fontSize, wariai, FAutoPitch);
    if (Canvas->Font.Size() != fontSize) {
        // The number of sizes lost is kept: going from 12 to 9 stores 3.
        FDownFontSize = Canvas->Font.Size() - fontSize;
        Canvas->Font.SetSize(fontSize);
    }
    FWariai = wariai;
    // Zero means that the canvas font goes into FPrintFont as it is.
    if (wariai != 0) {
        FPrintFont = ssQRWariaiFont(Canvas->Font, so->VertStretchRate(), wariai);
    } else {
        FPrintFont = TssQRLogFont{Canvas->Font, 0, 0};
    }
}

void TssQRCustomLabel::Print(double OfsX, double OfsY)
{
    TCanvas* C = PrintCanvas();
    TssQuickRep* r = ParentReport();
    TssQRPrinter* prn = ssQRActivePrinter(this);
    // Without a canvas or an active printer no text can be placed, so the base class does all
    // there is to do.
    if (!C || !prn) {
        TssQRPrintable::Print(OfsX, OfsY);
        return;
    }
    // A label with nothing to print (no text, no fill, no frame, no size of
    // its own to take) draws nothing: most cells of a list's row are empty.
    if (FCaption.isEmpty() && FLines->Count() == 0 && !OnPrint && FTransparent && !FAutoSize &&
        !FStretchOption->Active() && !Frame()->AnyFrame())
        return;
    const bool stretch = !FAutoSize && FStretchOption->Active();
    if (stretch && FPrintCounter != 0)
        return; // a stretched print of this control is under way

    // The colour is mapped on a copy, so the label's own font is untouched. The canvas font is
    // saved because other controls draw on the same canvas.
    TFont printFont = Font();
    printFont.Color = MapFrameColor(printFont.Color);
    const TFont savedCanvasFont = C->Font;
    SetCanvasFont(C, printFont);
    // Bold text for a metafile is made a little smaller: size 9 divides by three and becomes 7,
    // while 10 becomes 9.
    if (r && r->SmallBoldFont && printFont.Style.Contains(fsBold) && prn->Destination == qrdMetafile) {
        const int s = C->Font.Size();
        C->Font.SetSize(s - (s % 3 == 0 ? 2 : 1));
    }
    FPrintFont = TssQRLogFont{C->Font, 0, 0};

    // The stretch below overwrites some of these values for this print, and they are put back once
    // the text is out.
    const TAlignment savedAlignment = FAlignment;
    const bool savedSelfPitch = FAlignmentOptions->SelfPitch();
    const int savedPitch = FPitch;
    if (stretch) {
        FDownFontSize = 0;
        FAutoPitch = false;
        FPrintCounter = 1;
        BuildStretchedFont(C);
        if (FStretchOption->AutoHori()) {
            // Self pitch has to be off during an automatic fit, or Pitch() would measure a new
            // pitch and replace the one set on the next line.
            FAlignmentOptions->TssAlignmentOptions::SetSelfPitch(false);
            FPitch = FAutoPitch ? savedPitch : 0;
        }
    }

    TssZoomFont* z = FZoomFont.get();
    // The zoom font is for unwrapped, unstretched text. A single line for which ssQRZoomFontSize
    // answers another size switches the whole label to the zoom font's size.
    if (!FAutoSize && !FWordWrap && !FStretchOption->AutoHori() && FStretchOption->VertStretchRate() == 100 &&
        FStretchOption->HoriStretchRate() == 100 && z->Zoom()) {
        for (const QString& l : FFormattedLines) {
            if (ssQRZoomFontSize(l, true, z->MaxLength(), z->FontSize(), C->Font.Size()) != C->Font.Size()) {
                C->Font.SetSize(z->FontSize());
                FPrintFont = TssQRLogFont{C->Font, 0, 0};
            }
        }
    }

    if (IsPrintable()) {
        // Entries 1, 2, 3 and 0 of Size are left, top, width and height, as the parameters of
        // PrintText show.
        const double left = Size()->NativeValue(1) + OfsX;
        const double top = Size()->NativeValue(2) + OfsY;
        // The font's height is in device pixels, so it is divided by YFactor to match the
        // positions: 50 pixels at a factor of 2.5 are 20 units.
        const double lineHeight = ssQRLogTextHeight(FPrintFont) / prn->YFactor();
        PrintText(C, FAutoStretch, left, top, Size()->NativeValue(3), Size()->NativeValue(0), lineHeight);
        TssQRPrintable::Print(OfsX, OfsY);
    }

    if (stretch) {
        FAlignment = savedAlignment;
        // Naming the base class goes round the override, which would measure FPitch again when
        // self pitch is switched back on.
        FAlignmentOptions->TssAlignmentOptions::SetSelfPitch(savedSelfPitch);
        FPitch = savedPitch;
        FPrintCounter = 0;
    }
    // The canvas is asked for again instead of using C, because PrintText may have moved on to a
    // new page with another canvas.
    if (PrintCanvas())
        PrintCanvas()->Font = savedCanvasFont;
}

void TssQRCustomLabel::PrintText(TCanvas* Canvas, bool ExpandBand, double Left, double Top, double Width,
                                 double Height, double LineHeight)
{
    TssQuickRep* r = ParentReport();
    TssQRPrinter* prn = ssQRActivePrinter(this);
    const bool finalPass = !r || r->FinalPass();

    // OnPrint may change the text for this print only.
    const QString earlier = FCaption;
    // The handler works on a copy. A changed text replaces the caption until the end of this
    // method, where the earlier one returns.
    QString value = FCaption;
    if (OnPrint)
        OnPrint(this, value);
    const bool changed = value != FCaption;
    if (changed)
        FCaption = value;
    // The lines are built at each print, changed or not, because SetLines does not rebuild them
    // itself.
    BuildFormattedLines();

    TColor bg = MapFrameColor(Color());
    // Standard silver is printed one step darker in each colour part, 0xBF instead of 0xC0.
    if (bg == clSilver)
        bg = static_cast<TColor>(0xBFBFBF);
    auto fillBox = [&](double l, double t, double w, double h) {
        if (!finalPass || FTransparent || !Canvas->Painter())
            return;
        // Both corners are converted as positions rather than adding a converted width, so boxes
        // that share an edge meet without a rounding gap.
        const TRect box(prn->XPos(l), prn->YPos(t), prn->XPos(l + w), prn->YPos(t + h));
        Canvas->Painter()->fillRect(box.ToQRect(), ColorToQColor(bg));
    };
    fillBox(Left, Top, Width, Height);
    // DrawTextLine takes the box width for its layout from here.
    FDeviceBox = TRect(prn->XPos(Left), prn->YPos(Top), prn->XPos(Left + Width), prn->YPos(Top + Height));

    const TssQRFrame* fr = Frame();
    const int fw = ssQRFrameWidthNative(fr->Width);
    double inset = 0;
    if (fr->DrawTop) {
        Top += fw;
        inset += fw;
    }
    if (fr->DrawBottom)
        inset += fw;
    if (fr->DrawLeft)
        Left += fw;
    // The limit is set after Top has moved below the top frame line. One unit of slack keeps a
    // line that just fits from being refused through rounding.
    double bottom = Top + Height + 1;

    double X = Left;
    // With a pitch in use the anchor is the left edge whatever the alignment. Otherwise X is the
    // point the text is aligned to: left edge, right edge or middle.
    if (FAlignmentOptions->SelfPitch() || FAutoPitch) {
        FCanvasAlign = TAlignment::taLeftJustify;
    } else {
        FCanvasAlign = Alignment();
        if (FCanvasAlign == TAlignment::taRightJustify)
            X = Left + Width;
        else if (FCanvasAlign == TAlignment::taCenter)
            X = Left + Width / 2;
    }

    double y = Top;
    const int n = static_cast<int>(FFormattedLines.size());
    // With a height of 100, an inset of 4 and three lines of 20, centred text starts 18 below Top
    // and bottom text 36 below it. Too many lines make the offset negative, so the text starts
    // above the box.
    if (FLayout == TTextLayout::tlCenter)
        y += (Height - inset - LineHeight * n) / 2;
    else if (FLayout == TTextLayout::tlBottom)
        y += Height - inset - LineHeight * n;

    for (const QString& line : FFormattedLines) {
        if (y + LineHeight > bottom) {
            // Only a line below the box asks for the band (a lookup of its type).
            TssQRCustomBand* band = ExpandBand ? ParentBand() : nullptr;
            // Without permission to stretch, or without a band, the first line that does not fit
            // ends the text and the rest is dropped.
            if (!band)
                break;
            // A band that cannot grow in place continues on a new page (or
            // column): the line goes to its top.
            band->CanExpand(LineHeight);
            double newTop = y;
            double xofs = 0;
            // The page's canvas goes away with its page: keep the font first.
            const TFont font = Canvas->Font;
            if (band->ExpandBand(LineHeight, newTop, xofs)) {
                // The sideways offset goes to X and Left alike, so the later lines and their
                // background stay in line with each other.
                y = newTop;
                X += xofs;
                Left += xofs;
                Canvas = prn->Canvas();
                if (!Canvas)
                    break;
                Canvas->Font = font;
            }
            // The limit now lies right under this line, so the next one overflows again and the
            // band grows line by line.
            bottom = y + LineHeight;
            // The first fill covered only the original box, so each added line brings its own
            // strip of background.
            fillBox(Left, y, Width, bottom - y);
        }
        double lineX = X;
        // Left was already moved in by the left frame line. With both side lines drawn, the right
        // anchor therefore lies one frame width outside the box, and taking off two widths puts it
        // just inside the right line.
        if (!FAutoSize && (FStretchOption->AutoHori() || FStretchOption->HoriStretchRate() != 100) && fr->DrawRight) {
            if (Alignment() == TAlignment::taCenter)
                lineX = X - fw;
            else if (Alignment() == TAlignment::taRightJustify)
                lineX = X - 2 * fw;
        }
        FCanvasExtra = prn->XLeng(Pitch());
        // Empty lines draw nothing but still take their height. Passes before the final one also
        // run through here without drawing, so bands grow and pages break in them too.
        if (finalPass && !line.isEmpty())
            DrawTextLine(Canvas, prn->XPos(lineX), prn->YPos(y), line, true);
        if (r && r->Exporting())
            r->ExportFilter()->TextOut(lineX, y, Font(), Color(), Alignment(), line);
        y += LineHeight;
    }
    FCanvasExtra = 0;
    if (changed)
        FCaption = earlier;
    // The lines must match the restored caption again.
    if (changed)
        BuildFormattedLines();
}

void TssQRCustomLabel::DrawTextLine(TCanvas* Canvas, int X, int Y, const QString& Line, bool Printing)
{
    TssQRPrinter* prn = ssQRActivePrinter(this);
    TssStretchOption* so = FStretchOption.get();
    const bool selfPitch = FAlignmentOptions->SelfPitch();
    const int pitch = Pitch();
    TssQRLineParams P;
    P.X = X;
    P.CanvasAlign = FCanvasAlign;
    P.CharExtra = FCanvasExtra;
    P.Pitch = (Printing && prn) ? prn->XLeng(pitch) : pitch;
    // The doubled pitch is converted as a whole, so it is rounded once instead of doubling a
    // rounded value.
    P.FullPitch = (Printing && prn) ? prn->XLeng(2 * pitch) : 2 * pitch;
    P.HalfPitch = HalfFontPitch && (selfPitch || !so->AutoHori() || so->AutoHoriPitch());
    P.Spreading = selfPitch || (!FAutoSize && so->AutoHori() && so->AutoHoriPitch() && FAutoPitch);
    P.AutoHori = so->AutoHori();
    P.AutoHoriPitch = so->AutoHoriPitch();
    P.BoxWidth = FDeviceBox.Width();
    const TssQRFrame* fr = Frame();
    if (Printing) {
        const int fw = ssQRFrameWidthNative(fr->Width);
        P.FrameDeduct = (fr->DrawLeft ? fw : 0) + (fr->DrawRight ? fw : 0);
    } else {
        P.FrameDeduct = (fr->DrawLeft ? fr->Width : 0) + (fr->DrawRight ? 2 * fr->Width : 0);
    }
    const TssQRLogFont& font = FPrintFont;
    // The layout measures with the same font the line is drawn with, so the positions fit the
    // stretched glyphs.
    const TssQRLineLayout L = ssQRLayoutLine(Line, P, [&font](const QString& s) { return ssQRLogTextWidth(font, s); });
    ssQRDrawLine(Canvas, font, Y, L);
}

void TssQRCustomLabel::Paint(TCanvas& ACanvas)
{
    TssQuickRep* r = ParentReport();
    TssStretchOption* so = FStretchOption.get();
    TFont font = Font();
    // The bold reduction is the one Print makes, but here it does not depend on the printer's
    // destination.
    if (r && r->SmallBoldFont && font.Style.Contains(fsBold)) {
        const int s = font.Size();
        font.SetSize(s - (s % 3 == 0 ? 2 : 1));
    }
    const int zoom = Zoom();
    auto zoomed = [zoom](TFont f, int Size) {
        f.SetSize(QRRoundExt(Size * zoom / 100.0));
        return f;
    };

    // A stretched paint changes these for its own drawing only.
    const TAlignment savedAlignment = FAlignment;
    const bool savedSelfPitch = FAlignmentOptions->SelfPitch();
    const int savedPitch = FPitch;
    const bool savedAutoHoriPitch = so->AutoHoriPitch();
    const bool savedTransparent = FTransparent;
    const bool savedAutoPitch = FAutoPitch;
    const int savedWariai = FWariai, savedDown = FDownFontSize;
    const TssQRLogFont savedPrintFont = FPrintFont;
    const TRect savedBox = FDeviceBox;
    const bool stretch = !FAutoSize && so->Active();

    TssQRLogFont work{zoomed(font, font.Size()), 0, 0};
    if (stretch) {
        FTransparent = false;
        FAutoPitch = false;
        FWariai = 0;
        FDownFontSize = 0;
        if (!so->AutoHori() || FWordWrap) {
            work = ssQRFixedStretchFont(work.Font, so->VertStretchRate(), so->HoriStretchRate());
        } else {
            if (!FCaption.isEmpty()) {
                const QFontMetrics fm(font.ToQFont());
                TssQRDesignStretchParams P;
                P.FontSize = font.Size();
                P.PixelsPerInch = font.PixelsPerInch;
                P.WideWidth = fm.horizontalAdvance(QStringLiteral("８"));
                P.NarrowWidth = fm.horizontalAdvance(QStringLiteral("8"));
                // Wide and narrow characters are counted apart and each kind is measured by one
                // sample digit, so the search can reckon with two widths. Three wide and four
                // narrow characters give counts of 3 and 4.
                for (QChar c : FCaption)
                    ++(IsZenkakuString(QString(c)) ? P.FullCount : P.HalfCount);
                P.Width = Width();
                P.MinHoriStretchRate = so->MinHoriStretchRate();
                P.MaxHoriStretchRate = so->MaxHoriStretchRate();
                P.AutoHoriPitch = so->AutoHoriPitch();
                P.AutoFontResize = so->AutoFontResize();
                ssQRDesignStretchSearch(P, FWariai, FDownFontSize, FAutoPitch);
            }
            // The reduction comes before the zoom: size 12 less 2 at zoom 200 is drawn at 20.
            work = ssQRWariaiFont(zoomed(font, font.Size() - FDownFontSize), so->VertStretchRate(), FWariai);
            if (so->AutoHoriPitch())
                FAutoPitch = true;
        }
        if (so->AutoHori()) {
            FAlignmentOptions->TssAlignmentOptions::SetSelfPitch(false);
            FPitch = FAutoPitch ? savedPitch : 0;
            // InvalidFlg is lowered just for the setter call and raised right after it, here and
            // again where the saved value returns.
            so->InvalidFlg = false;
            so->SetAutoHoriPitch(true);
            so->InvalidFlg = true;
        }
    } else if (!FAutoSize && !FWordWrap && !so->AutoHori() && so->VertStretchRate() == 100 &&
               so->HoriStretchRate() == 100 && FZoomFont->Zoom()) {
        for (const QString& l : FFormattedLines)
            if (ssQRZoomFontSize(l, true, FZoomFont->MaxLength(), FZoomFont->FontSize(), font.Size()) != font.Size())
                work = TssQRLogFont{zoomed(font, FZoomFont->FontSize()), 0, 0};
    }

    TssQRPrintable::Paint(ACanvas);
    // The font is set after the base class has painted, so a font it may leave on the canvas does
    // not reach the text.
    ACanvas.Font = work.Font;
    FPrintFont = work;

    // The box and its frame insets in screen pixels at the zoom.
    const TssQRFrame* fr = Frame();
    const double screen = kScreenPixelsPerInch / 254.0 * zoom / 100.0;
    // Frame widths are in points: at 96 pixels per inch and zoom 100, a width of 3 comes to 4
    // pixels.
    int fw = QRRoundExt(screen / 72 * 254 * fr->Width);
    // A thin line that rounds away, and the special width of -1, still take one pixel.
    if ((fw <= 0 && fr->Width > 0) || fr->Width == -1)
        fw = 1;
    int left = 0, top = 0, inset = 0;
    if (fr->DrawTop) {
        top += fw;
        inset += fw;
    }
    if (fr->DrawBottom)
        inset += fw;
    if (fr->DrawLeft)
        left += fw;
    const int bottom = top + Height() + 1;
    FDeviceBox = TRect(0, 0, Width(), Height());
    int X = left;
    if (FAlignmentOptions->SelfPitch() || FAutoPitch) {
        FCanvasAlign = TAlignment::taLeftJustify;
    } else {
        FCanvasAlign = Alignment();
        if (FCanvasAlign == TAlignment::taRightJustify)
            X = left + Width();
        else if (FCanvasAlign == TAlignment::taCenter)
            X = left + Width() / 2;
    }
    const int lineHeight = ssQRLogTextHeight(work);
    const int n = static_cast<int>(FFormattedLines.size());
    int y = top;
    if (FLayout == TTextLayout::tlCenter)
        y += (Height() - inset - lineHeight * n) / 2;
    else if (FLayout == TTextLayout::tlBottom)
        y += Height() - inset - lineHeight * n;
    for (const QString& line : FFormattedLines) {
        // Painting never grows the band; lines that do not fit are cut off.
        if (y + lineHeight > bottom)
            break;
        int lineX = X;
        if (!FAutoSize && (so->AutoHori() || so->HoriStretchRate() != 100) && fr->DrawRight) {
            if (Alignment() == TAlignment::taCenter)
                lineX = X - fw;
            else if (Alignment() == TAlignment::taRightJustify)
                lineX = X - 2 * fw;
        }
        FCanvasExtra = Pitch();
        if (!line.isEmpty())
            DrawTextLine(&ACanvas, lineX, y, line, false);
        y += lineHeight;
    }
    FCanvasExtra = 0;

    // Everything changed for this drawing goes back, because Print, Pitch() and the next paint
    // read the same members.
    FAlignment = savedAlignment;
    FAlignmentOptions->TssAlignmentOptions::SetSelfPitch(savedSelfPitch);
    FPitch = savedPitch;
    so->InvalidFlg = false;
    so->SetAutoHoriPitch(savedAutoHoriPitch);
    so->InvalidFlg = true;
    FTransparent = savedTransparent;
    FAutoPitch = savedAutoPitch;
    FWariai = savedWariai;
    FDownFontSize = savedDown;
    FPrintFont = savedPrintFont;
    FDeviceBox = savedBox;
}

// ---- TssQRMemo -----------------------------------------------------------------------

void TssQRMemo::Paint(TCanvas& ACanvas)
{
    // The lines win over a caption.
    if (Lines()->Count() > 0 && !Caption().isEmpty())
        SetCaption(QString());
    TssQRCustomLabel::Paint(ACanvas);
}

void TssQRMemo::Print(double OfsX, double OfsY)
{
    // The caption is cleared without a rebuild, since PrintText builds the lines itself before
    // drawing.
    if (Lines()->Count() > 0)
        FCaption.clear();
    TssQRCustomLabel::Print(OfsX, OfsY);
}

// ---- TssQRDBText ---------------------------------------------------------------------

TssQRDBText::TssQRDBText(TComponent* AOwner) : TssQRCustomLabel(AOwner), FMaskOptions(std::make_unique<TMaskOptions>())
{
}

TssQRDBText::~TssQRDBText()
{
    // The dataset must not go on notifying an observer that no longer exists.
    if (FDataSet)
        FDataSet->DetachObserver(this);
}

void TssQRDBText::SetDataSet(TDataSet* Value)
{
    if (FDataSet == Value)
        return;
    if (FDataSet)
        FDataSet->DetachObserver(this);
    FDataSet = Value;
    // The field belongs to the old dataset. Print finds none until PrepareForPrint has looked it
    // up again.
    FField = nullptr;
    FFieldFound = false;
    if (FDataSet)
        FDataSet->AttachObserver(this);
}

void TssQRDBText::DataSetNotify(TFDQuery* DataSet, TFDDataSetEvent Event, int /*Distance*/)
{
    // A dataset being destroyed is simply forgotten, with no detaching. After a mere close the
    // found flag and the index stay, so Print can fetch the field again once the dataset is open.
    if (Event == TFDDataSetEvent::Destroying && DataSet == FDataSet) {
        FDataSet = nullptr;
        FField = nullptr;
        FFieldFound = false;
    } else if (Event == TFDDataSetEvent::Closed && DataSet == FDataSet) {
        FField = nullptr; // fields go away with the records; looked up again by index
    }
}

void TssQRDBText::SetDataField(const QString& Value)
{
    FDataField = Value;
    // The field's name serves as the text until a print puts the value in its place.
    SetCaption(Value);
}

void TssQRDBText::PrepareForPrint()
{
    TssQRCustomLabel::PrepareForPrint();
    FField = nullptr;
    FFieldFound = false;
    FFieldIndex = -1;
    if (FDataSet) {
        // The search by name happens once per print run; Print then goes by the index kept here.
        FField = FDataSet->FindField(FDataField);
        if (FField) {
            FFieldIndex = FField->Index();
            FFieldFound = true;
            if (FField->GetValue().metaType().id() == QMetaType::QByteArray)
                FCaption.clear();
        }
    }
}

void TssQRDBText::Print(double OfsX, double OfsY)
{
    // Fields of these datasets are made on opening: fetch it again by index.
    if (FFieldFound && FDataSet && FFieldIndex >= 0 && FFieldIndex < FDataSet->FieldCount())
        FField = FDataSet->Fields(FFieldIndex);
    else
        FField = nullptr;
    bool memo = false;
    QStringList lines;
    // The answer is either one caption or, with memo set, a list of lines.
    const QString caption = ssQRDBTextCaption(FField, Mask, FMaskOptions->NullSpace, memo, lines);
    if (memo) {
        FLines->Clear();
        for (const QString& l : lines)
            FLines->Add(l);
        // The caption is emptied last, because its rebuild then picks up the lines just added.
        SetCaption(QString());
    } else {
        SetCaption(caption);
    }
    TssQRCustomLabel::Print(OfsX, OfsY);
}

void TssQRDBText::UnprepareAfterPrint()
{
    TssQRCustomLabel::UnprepareAfterPrint();
    FField = nullptr;
    // The last record's value gives way to the field's name, or to the control's own name when no
    // field is set.
    SetCaption(FDataField.isEmpty() ? Name() : FDataField);
}
