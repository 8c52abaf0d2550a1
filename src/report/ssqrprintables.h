#pragma once
// The printables of the report engine that bands carry:
// - the text printables TssQRLabel, TssQRMemo and TssQRDBText on their base
//   TssQRCustomLabel: caption, character-by-character wrapping, pitch, even
//   spreading, half-width pitch grid, fixed and automatic font stretching
//   (TssStretchOption), the smaller zoom font for long lines (TssQrZoomFont),
//   AutoStretch growing the band, masks of the data-aware text;
// - the shape TssQRShape (rules, boxes, circles, diagonals, arrow heads,
//   custom dot patterns) and the image TssQRImage (a picture, or a form
//   overlay chosen by colour or monochrome output, placed by its frame and
//   the page margins, recoloured into the master colour or by a printer's
//   colour table).
// The layout rules are free functions as well, so that line splits, pixel
// positions and stretch factors can be checked without a report run.
//
// Overlays were enhanced metafiles on Windows. Here an overlay file holds a
// QPicture (what our own code records) or a raster image (PNG); the file
// name keeps its ".EMF" if the caller says so. The frame of an overlay is the
// picture's bounding rectangle (a raster image: its full size).
#include "controls/ssLabel.h"
#include "platform/db/FDQuery.h"
#include "platform/maker/Library.h"
#include "platform/vcl/Graphics.h"
#include "report/ssquickrpt.h"

#include <QFont>
#include <QImage>
#include <QPair>
#include <array>
#include <QPicture>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// ---- units ---------------------------------------------------------------

// Rounds to the nearest integer, halves to the even neighbour (the rounding
// of the runtime's Round).
int ssQRRound(double Value);
// A frame width in points as report units of 0.1 mm: Width / 72 × 254,
// rounded.
int ssQRFrameWidthNative(double FrameWidthPt);
// p / d by the stretch rule: truncated toward zero, plus one when the
// remainder is at least 1 (positive results go up, negative toward zero).
int ssQRStretchDiv(int p, int d);

// ---- wrapping --------------------------------------------------------------

using TssQRTextWidthFunc = std::function<int(const QString& Text)>;

// Wraps one paragraph into Lines at Width (the control width in the units of
// TextWidth). TaskKind: the report's print-dialog kind is qrTask (a surrogate
// pair counts as one character), else qrNormal (every UTF-16 unit is one).
// Chunks grow while narrower than the width and give their last character
// back, so 10/11/20/25 characters 10 wide in a width of 100 give
// [10], [10, 1], [9, 10, 1], [9, 9, 7]. A width of 0 or less gives no line.
void ssQRWrapParagraph(const QString& Paragraph, int Width, bool TaskKind, const TssQRTextWidthFunc& TextWidth,
                       QStringList& Lines);

// ---- drawing one line ------------------------------------------------------

// One piece of a drawn line: its left edge in device pixels and its text
// (one character, or the whole line in plain mode).
struct TssQRTextPiece {
    int X = 0;
    QString Text;
};

enum class TssQRLineMode { lmPlain, lmPerChar, lmSpread };

// What the line routine knows when it draws one line. X is the anchor of
// the canvas alignment (the left edge, the right edge or the centre).
struct TssQRLineParams {
    int X = 0;
    TAlignment CanvasAlign = TAlignment::taLeftJustify;
    int CharExtra = 0;        // the canvas's current character extra (e)
    int Pitch = 0;            // p, device pixels
    int FullPitch = 0;        // pitch of a full-width unit under half-pitch (2 × Pitch converted)
    bool HalfPitch = false;   // half-pitch is active
    bool Spreading = false;   // even spreading applies
    bool AutoHori = false;
    bool AutoHoriPitch = false;
    int BoxWidth = 0;         // width of the control box on the device
    int FrameDeduct = 0;      // frame part that spreading leaves free
};

struct TssQRLineLayout {
    TssQRLineMode Mode = TssQRLineMode::lmPlain;
    std::vector<TssQRTextPiece> Pieces;
    int CharExtra = 0; // plain mode: the extra after each character
};

// Splits a line into its drawing units: a surrogate pair stays one unit.
QStringList ssQRLineUnits(const QString& Line);
// Places a line (per-character, spread or plain mode) with the widths that
// Width measures; W8 and WZ are the widths of "8" and "８".
TssQRLineLayout ssQRLayoutLine(const QString& Line, const TssQRLineParams& P, const TssQRTextWidthFunc& Width, int W8,
                               int WZ);
// The same with W8 and WZ measured by Width where the line needs them (a
// plain line does not), and a plain left-aligned line not measured at all.
TssQRLineLayout ssQRLayoutLine(const QString& Line, const TssQRLineParams& P, const TssQRTextWidthFunc& Width);

// ---- fonts -----------------------------------------------------------------

// A logical font: TFont with a character height and (0: natural) average
// character width in device pixels, the way stretched fonts are built.
struct TssQRLogFont {
    TFont Font;
    int Height = 0; // TFont.Height style (negative: character height)
    int Width = 0;  // average character width; 0 natural
};
// The Qt font of a logical font. The width becomes a horizontal stretch
// against the natural half-width of a Japanese font (half of the height).
QFont ssQRToQFont(const TssQRLogFont& F);
// The font built by fixed rates: height = Height × Vert / 100, width =
// Height × Hori / 200 (by the stretch division rule).
TssQRLogFont ssQRFixedStretchFont(const TFont& Font, int VertRate, int HoriRate);
// The font built for a compression Wariai: width = Height × (100 − Wariai) / 200.
TssQRLogFont ssQRWariaiFont(const TFont& Font, int VertRate, int Wariai);
int ssQRLogTextWidth(const TssQRLogFont& F, const QString& Text);
int ssQRLogTextHeight(const TssQRLogFont& F);
// Draws the pieces of a line with their top at Y, transparently.
void ssQRDrawLine(TCanvas* Canvas, const TssQRLogFont& F, int Y, const TssQRLineLayout& L);

// ---- automatic horizontal stretch search -----------------------------------

struct TssQRAutoHoriParams {
    int Available = 0;      // A: the width to fill, device pixels
    int ControlWidth = 0;   // w of the estimate, device pixels
    int MinHoriStretchRate = 100;
    int MaxHoriStretchRate = 100;
    bool AutoHoriPitch = false;
    bool AutoFontResize = false;
    int MinFontSize = 1;    // floor of the automatic font reduction
};
// Width of the caption in font size FontSize (points); Built false: the
// plain control font, else the font built with Wariai.
using TssQRStretchMeasure = std::function<int(int FontSize, int Wariai, bool Built)>;
// The search of the horizontal compression (Wariai, percent; negative
// expands) and, with AutoFontResize, of the font size. FontSize enters as the
// control font size; AutoPitch is set when the rest is to be spread as pitch.
void ssQRAutoHoriSearch(const TssQRAutoHoriParams& P, const TssQRStretchMeasure& Measure, int& FontSize, int& Wariai,
                        bool& AutoPitch);

// The design surface's estimate of the compression that makes a caption
// fill its control: character widths are estimated from those of "８" and
// "8" in the control font, scaled by the built font's half height.
struct TssQRDesignStretchParams {
    int FontSize = 0;        // control font size, points
    int PixelsPerInch = kScreenPixelsPerInch;
    int WideWidth = 0;       // wz: width of "８" in the control font
    int NarrowWidth = 0;     // w8: width of "8"
    int FullCount = 0;       // full-width characters of the caption
    int HalfCount = 0;       // the other characters
    int Width = 0;           // control width, pixels
    int MinHoriStretchRate = 100;
    int MaxHoriStretchRate = 100;
    bool AutoHoriPitch = false;
    bool AutoFontResize = false;
    int MinFontSize = 1;     // floor of the automatic font reduction
};
// The estimated width of the caption for a compression Wariai (percent) with
// the font DownFontSize points smaller.
int ssQRDesignStretchEstimate(const TssQRDesignStretchParams& P, int Wariai, int DownFontSize);
// The search: the limit is tested after each step, so the rate never passes
// MinHoriStretchRate or MaxHoriStretchRate. AutoPitch is set where the rest
// of the width is to be spread as pitch.
void ssQRDesignStretchSearch(const TssQRDesignStretchParams& P, int& Wariai, int& DownFontSize, bool& AutoPitch);

// The zoom-font rule: the point size a line prints in.
int ssQRZoomFontSize(const QString& Line, bool Zoom, int MaxLength, int ZoomFontSize, int NormalSize);

// ---- masks -----------------------------------------------------------------

// The caption of a data-aware text for the field's current value: empty
// without a field; the display text without a mask or for a string field;
// numbers through the float formatter, dates through the date formatter;
// empty for a null number with NullSpace; empty after any error. Memo and
// blob fields put their text into Lines (MemoLines true, caption empty).
QString ssQRDBTextCaption(TField* Field, const QString& Mask, bool NullSpace, bool& MemoLines, QStringList& Lines);
// The same rule for a plain value (the test tables and callers without a
// field).
QString ssQRFormatMaskedValue(const QVariant& Value, const QString& Mask, bool NullSpace);

// The report printer a printable draws on: the one taken when the run
// prepared it, else its report's (nullptr outside a run).
TssQRPrinter* ssQRActivePrinter(const TssQRPrintable* P);

// ---- stretch options and zoom fonts -----------------------------------------

class TssQRCustomLabel;

// Fixed or automatic compression and expansion of a label's font.
class TssStretchOption : public TObject {
public:
    explicit TssStretchOption(TssQRCustomLabel* AOwner = nullptr) : FOwner(AOwner) {}
    // Values <= 0 are ignored.
    int VertStretchRate() const { return FVertStretchRate; }
    void SetVertStretchRate(int Value);
    int HoriStretchRate() const { return FHoriStretchRate; }
    void SetHoriStretchRate(int Value);
    bool AutoHori() const { return FAutoHori; }
    void SetAutoHori(bool Value);
    // Values above 100 are ignored.
    int MinHoriStretchRate() const { return FMinHoriStretchRate; }
    void SetMinHoriStretchRate(int Value);
    // Values below 100 are ignored.
    int MaxHoriStretchRate() const { return FMaxHoriStretchRate; }
    void SetMaxHoriStretchRate(int Value);
    bool AutoHoriPitch() const { return FAutoHoriPitch; }
    void SetAutoHoriPitch(bool Value);
    bool AutoFontResize() const { return FAutoFontResize; }
    void SetAutoFontResize(bool Value);
    // True: changes repaint the owner (the label clears it around its own
    // temporary changes).
    bool InvalidFlg = true;
    void Assign(const TssStretchOption& Source);
    // A rate other than 100 or AutoHori.
    bool Active() const { return FAutoHori || FVertStretchRate != 100 || FHoriStretchRate != 100; }

    // The automatic search for Caption in the control width Width (design
    // pixels); LineAngle is unused (0). FontSize enters as the point size and
    // leaves changed only with AutoFontResize. True when the owner is no
    // text printable or after a search; false without a report printer.
    bool GetAutoHoriStretchRate(const QString& Caption, int Width, int LineAngle, int& FontSize, int& Wariai,
                                bool& AutoPitch);
    // The same for the owner label's caption and width.
    bool GetAutoHoriStretchRate(int& FontSize, int& Wariai);
    // The search, expressed as the measured compression against a one-step
    // reference font.
    bool GetAutoHoriCompareStretchRate(int& FontSize, int& Wariai);

private:
    void Changed(bool Repaint = true);
    TssQRCustomLabel* FOwner;
    int FVertStretchRate = 100;
    int FHoriStretchRate = 100;
    bool FAutoHori = false;
    int FMinHoriStretchRate = 100;
    int FMaxHoriStretchRate = 100;
    bool FAutoHoriPitch = false;
    bool FAutoFontResize = false;
};

// A smaller point size for lines longer than MaxLength Shift-JIS bytes.
class TssZoomFont : public TObject {
public:
    explicit TssZoomFont(TObject* AOwner = nullptr) : FOwner(AOwner) {}
    bool Zoom() const { return FZoom; }
    virtual void SetZoom(bool Value) { FZoom = Value; }
    int MaxLength() const { return FMaxLength; }
    virtual void SetMaxLength(int Value) { FMaxLength = Value; }
    int FontSize() const { return FFontSize; }
    virtual void SetFontSize(int Value) { FFontSize = Value; }
    // MaxLength and FontSize are stored only while Zoom is set.
    virtual bool StoredMaxLength() const { return FZoom; }
    virtual bool StoredFontSize() const { return FZoom; }
    void Assign(const TssZoomFont& Source);
    TObject* Owner() const { return FOwner; }

protected:
    bool FZoom = false;
    int FMaxLength = 0;
    int FFontSize = 0;
    TObject* FOwner;
};

// The report label's zoom font: clearing Zoom also clears the two values.
class TssQrZoomFont : public TssZoomFont {
public:
    explicit TssQrZoomFont(TObject* AOwner = nullptr) : TssZoomFont(AOwner) {}
    void SetZoom(bool Value) override;
    void SetMaxLength(int Value) override;
    void SetFontSize(int Value) override;
};

// The zoom font of the zooming labels and edits: Zoom and AutoZoom exclude
// each other; the restore font streams as "RestoreFont", seven strings.
class TssAutoZoomFont : public TssZoomFont {
public:
    explicit TssAutoZoomFont(TObject* AOwner = nullptr) : TssZoomFont(AOwner) {}
    void SetZoom(bool Value) override;
    bool AutoZoom() const { return FAutoZoom; }
    void SetAutoZoom(bool Value);
    const TFont& AutoZoomInitFont() const { return FAutoZoomInitFont; }
    void SetAutoZoomInitFont(const TFont& Value) { FAutoZoomInitFont = Value; }
    bool StoredMaxLength() const override { return true; }
    bool StoredFontSize() const override { return true; }
    TFont RestoreFont;
    bool isRestoreFontLoaded = false;
    // "CharSet", "Color", "Height", "Name", "Pitch", "Size", "Style" values.
    QStringList WriteRestoreFont() const;
    // Sets each non-empty value except "Style" and marks the font loaded.
    void ReadRestoreFont(const QStringList& Values);

private:
    bool FAutoZoom = false;
    TFont FAutoZoomInitFont;
};

// ---- text printables ----------------------------------------------------------

// The label's SelfPitch option (even spreading).
class TssQrAlignmentOptions : public TssAlignmentOptions {
public:
    explicit TssQrAlignmentOptions(TssQRCustomLabel* AOwner = nullptr)
        : TssAlignmentOptions(nullptr), FLabel(AOwner) {}
    void SetSelfPitch(bool Value) override;
    bool InvalidFlg = true;

private:
    TssQRCustomLabel* FLabel;
};

class TMaskOptions : public TObject {
public:
    bool NullSpace = false;
    void Assign(const TMaskOptions& Source) { NullSpace = Source.NullSpace; }
};

// Sender and the text about to print (may be changed).
using TssQRLabelOnPrintEvent = std::function<void(TObject* Sender, QString& Value)>;

class TssQRCustomLabel : public TssQRPrintable {
public:
    explicit TssQRCustomLabel(TComponent* AOwner = nullptr);
    ~TssQRCustomLabel() override;

    // Caption: stored unchanged, formatted at once (when placed) and
    // repainted; empty selects Lines.
    const QString& Caption() const { return FCaption; }
    virtual void SetCaption(const QString& Value);
    TStringList* Lines() const { return FLines.get(); }
    // Copies the lines and clears the caption.
    void SetLines(const QStringList& Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) { FAutoSize = Value; }
    bool AutoStretch() const { return FAutoStretch; }
    void SetAutoStretch(bool Value) { FAutoStretch = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value) { FLayout = Value; }
    TssQrZoomFont* ZoomFont() const { return FZoomFont.get(); }
    void SetZoomFont(const TssZoomFont& Value) { FZoomFont->Assign(Value); }
    TssStretchOption* StretchOption() const { return FStretchOption.get(); }
    void SetStretchOption(const TssStretchOption& Value) { FStretchOption->Assign(Value); }
    TssQrAlignmentOptions* AlignmentOptions() const { return FAlignmentOptions.get(); }
    void SetAlignmentOptions(const TssAlignmentOptions& Value);
    bool HalfFontPitch = false;
    // With SelfPitch the pitch is recomputed (SelfPitchValue) and stored first.
    int Pitch();
    void SetPitch(int Value) { FPitch = Value; }
    TssQRLabelOnPrintEvent OnPrint;
    // The "FontSize" value of a stored form (applied by Loaded when > 0).
    int StoredFontSize = 0;
    virtual void Loaded();
    // When the caption is empty or equals the old name, it becomes the new name.
    void SetName(const QString& Value);
    void SetParent(TssQRControl* AParent) override;
    void SetFont(const TFont& f) override;

    const QStringList& FormattedLines() const { return FFormattedLines; }
    virtual void BuildFormattedLines();
    // The pitch that spreads the caption over the control width.
    int SelfPitchValue();
    // Points by which automatic stretching changed the font in the last print.
    int DownFontSize() const { return FDownFontSize; }
    bool AutoPitchFlag() const { return FAutoPitch; }
    // The logical font the last line was printed with (stretch and zoom
    // applied); for checks of the stretch factors.
    const TssQRLogFont& LastPrintFont() const { return FPrintFont; }

    void PrepareForPrint() override;
    void Print(double OfsX, double OfsY) override;
    // The caption on the design surface: the lines in the zoomed font, with
    // the alignment, layout, pitch and frame offsets of printing; a
    // stretched label in the font its estimate gives.
    void Paint(TCanvas& ACanvas) override;
    bool Opaque() const override { return !FTransparent; }

protected:
    // Text width while formatting: the report's TextWidth × Zoom / 100, else
    // the screen measure of the font.
    int FormatTextWidth(const QString& Text) const;
    void WrapParagraph(const QString& Paragraph);
    void PrintText(TCanvas* Canvas, bool ExpandBand, double Left, double Top, double Width, double Height,
                   double LineHeight);
    void DrawTextLine(TCanvas* Canvas, int X, int Y, const QString& Line, bool Printing);
    void BuildStretchedFont(TCanvas* Canvas);
    // The canvas takes a font and keeps its device resolution.
    void SetCanvasFont(TCanvas* Canvas, const TFont& F);
    int DevicePixelsPerInch() const;

    QString FCaption;
    QStringList FFormattedLines;
    std::unique_ptr<TStringList> FLines;
    bool FUpdatingBounds = false;
    int FWariai = 0;
    int FDownFontSize = 0;
    bool FAutoPitch = false;
    int FPrintCounter = 0;
    int FPitch = 0;
    bool FAutoSize = true;
    bool FAutoStretch = false;
    bool FWordWrap = true;
    bool FTransparent = false;
    TTextLayout FLayout = TTextLayout::tlTop;
    std::unique_ptr<TssQrZoomFont> FZoomFont;
    std::unique_ptr<TssStretchOption> FStretchOption;
    std::unique_ptr<TssQrAlignmentOptions> FAlignmentOptions;
    TssQRLogFont FPrintFont;        // the canvas font of the print under way
    TAlignment FCanvasAlign = TAlignment::taLeftJustify;
    int FCanvasExtra = 0;
    TRect FDeviceBox;               // the control box on the device
    friend class TssStretchOption;
    friend class TssQrAlignmentOptions;
};

class TssQRLabel : public TssQRCustomLabel {
public:
    explicit TssQRLabel(TComponent* AOwner = nullptr) : TssQRCustomLabel(AOwner) {}
};

// The Lines win over a caption.
class TssQRMemo : public TssQRCustomLabel {
public:
    explicit TssQRMemo(TComponent* AOwner = nullptr) : TssQRCustomLabel(AOwner) {}
    void Print(double OfsX, double OfsY) override;
    void Paint(TCanvas& ACanvas) override;
};

class TssQRDBText : public TssQRCustomLabel, public TFDDataSetObserver {
public:
    explicit TssQRDBText(TComponent* AOwner = nullptr);
    ~TssQRDBText() override;
    TDataSet* DataSet() const { return FDataSet; }
    // Registers for the dataset's destruction, which clears DataSet.
    void SetDataSet(TDataSet* Value);
    const QString& DataField() const { return FDataField; }
    // Also sets the caption to the field name.
    void SetDataField(const QString& Value);
    QString Mask;
    TMaskOptions* MaskOptions() const { return FMaskOptions.get(); }
    void SetMaskOptions(const TMaskOptions& Value) { FMaskOptions->Assign(Value); }
    TField* Field() const { return FField; }

    void PrepareForPrint() override;
    void Print(double OfsX, double OfsY) override;
    void UnprepareAfterPrint() override;
    void DataSetNotify(TFDQuery* DataSet, TFDDataSetEvent Event, int Distance) override;

private:
    TDataSet* FDataSet = nullptr;
    QString FDataField;
    TField* FField = nullptr;
    int FFieldIndex = -1;
    bool FFieldFound = false;
    std::unique_ptr<TMaskOptions> FMaskOptions;
};

// ---- shapes ---------------------------------------------------------------------

enum class TssQRShapeType {
    qrsRectangle,
    qrsRoundRect,
    qrsCircle,
    qrsVertLine,
    qrsHorLine,
    qrsTopAndBottom,
    qrsRightAndLeft,
    qrsRightUpLine,
    qrsRightDownLine
};
enum class TssQrArrowKind { qraStart, qraStop, qraFill };
class TssQrArrow {
public:
    TssQrArrow() = default;
    TssQrArrow(std::initializer_list<TssQrArrowKind> l)
    {
        for (auto k : l)
            FBits |= 1u << static_cast<unsigned>(k);
    }
    bool Contains(TssQrArrowKind k) const { return (FBits & (1u << static_cast<unsigned>(k))) != 0; }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TssQrArrow&) const = default;

private:
    unsigned FBits = 0;
};

class TShapeOptions : public TObject {
public:
    int Angle() const { return FAngle; }
    void SetAngle(int Value);
    std::function<void(TObject*)> OnChange;
    void Assign(const TShapeOptions& Source) { SetAngle(Source.FAngle); }

private:
    int FAngle = 30;
};

// A custom dash pattern: dot length along the line, thickness across it and
// gap, in design pixels. Stored as "Length_str", "Width_str", "Pitch_str"
// texts only when not 1.
class TOriginalDot : public TObject {
public:
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    double Length() const { return FLength; }
    void SetLength(double Value);
    double Width() const { return FWidth; }
    void SetWidth(double Value);
    double Pitch() const { return FPitch; }
    void SetPitch(double Value);
    std::function<void(TObject*)> OnChange;
    void Assign(const TOriginalDot& Source);
    // The stored values ("Length_str" ...), only those that differ from 1.
    QList<QPair<QString, QString>> StoredValues() const;
    void ReadStoredValue(const QString& Name, const QString& Text);

private:
    void Changed();
    bool FEnabled = false;
    double FLength = 1;
    double FWidth = 1;
    double FPitch = 1;
};

// One dot of a dotted line: four corners (device pixels).
using TssQRDotQuad = std::array<TPoint, 4>;
// The dots of a dotted line from (X1, Y1) to (X2, Y2) for shape kind Kind
// (vertical, horizontal or a diagonal), thickness T, length D and gap G in
// device pixels (Algorithm of the dotted lines). A single-pixel dot has its
// first and third corners equal.
std::vector<TssQRDotQuad> ssQRDotQuads(TssQRShapeType Kind, int X1, int Y1, int X2, int Y2, int T, int D, int G);
// Shortens a diagonal's ends by W: Start true moves the start end inward.
TPoint ssQRShortenDiagonal(TPoint From, TPoint To, int W);

class TssQRShape : public TssQRPrintable {
public:
    explicit TssQRShape(TComponent* AOwner = nullptr);
    TssQRShapeType Shape() const { return FShape; }
    void SetShape(TssQRShapeType Value);
    // The line pen and the fill of the closed kinds, changed in place
    // through their setters or as a whole by SetPen and SetBrush.
    TNotifyPen& Pen() { return FPen; }
    const TNotifyPen& Pen() const { return FPen; }
    void SetPen(const TPen& Value) { FPen.Assign(Value); }
    TNotifyBrush& Brush() { return FBrush; }
    const TNotifyBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& Value) { FBrush.Assign(Value); }
    TShapeOptions* ShapeOptions() const { return FShapeOptions.get(); }
    void SetShapeOptions(const TShapeOptions& Value) { FShapeOptions->Assign(Value); }
    TssQrArrow Arrow() const { return FArrow; }
    void SetArrow(TssQrArrow Value);
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int Value);
    int ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(int Value);
    // Pen widths in report units and no shortening of line ends.
    bool OldStyle() const { return FOldStyle; }
    void SetOldStyle(bool Value);
    TOriginalDot* OriginalDot() const { return FOriginalDot.get(); }
    void SetOriginalDot(const TOriginalDot& Value) { FOriginalDot->Assign(Value); }
    // A stored "Visible" of older forms sets Enabled.
    void ReadLegacyVisible(bool Value) { SetEnabled(Value); }

    void Print(double OfsX, double OfsY) override;
    // The kind in control pixels with the shape's pen and brush.
    void Paint(TCanvas& ACanvas) override;

private:
    // Design pixels for the device (Screen: as they are, rounded).
    int Leng(bool Horizontal, double Value, bool Screen) const;
    void DrawLineShape(TCanvas* C, TPoint S, TPoint E, int W, bool Screen);
    void DrawDots(TCanvas* C, TPoint S, TPoint E, bool Screen);
    TNotifyPen FPen;
    TNotifyBrush FBrush;
    std::unique_ptr<TShapeOptions> FShapeOptions;
    std::unique_ptr<TOriginalDot> FOriginalDot;
    TssQRShapeType FShape = TssQRShapeType::qrsRectangle;
    TssQrArrow FArrow;
    int FArrowWidth = 20;
    int FArrowHeight = 20;
    bool FOldStyle = false;
};

// ---- images and overlays --------------------------------------------------------

enum class TssUsePicture { usPicture, usColorOverlay, usMonochromeOverlay, usAuto };

// A picture the image holds: a recorded QPicture (what overlays are here) or
// a raster image. Frame: the picture's frame in 0.01 mm.
class TssQRGraphic {
public:
    QPicture Picture;
    QImage Image;
    bool IsPicture = false;
    bool Empty() const { return IsPicture ? Picture.isNull() : Image.isNull(); }
    void Clear() { Picture = QPicture(); Image = QImage(); IsPicture = false; }
    // Natural size in screen pixels.
    int Width() const;
    int Height() const;
    // Frame edges in 0.01 mm (left, top, right, bottom).
    QRect Frame01mm() const;
    // Loads a QPicture file, else a raster image; false when neither.
    bool LoadFromFile(const QString& FileName);
    bool SaveToFile(const QString& FileName) const;
    // Draws stretched into the rectangle (device pixels).
    void StretchDraw(QPainter& P, const QRect& R) const;
};

// The maker's metafile colour library, as the program loads it by name.
// Both entries recolour the metafile file Source into Dest (ANSI names of
// the system code page) by the 24-byte block: six 32-bit little-endian
// values, Text flag, TextColor, Graphic flag, GraphicColor, Draw flag,
// DrawColor (a flag is -1 for set). ccMetaChangeColor recolours white as
// well, ccMetaChangeColorEx leaves it white. Non-zero on success.
inline constexpr char ssQRColorLibraryFileName[] = "Torvane.dll";
using TssQRMetaChangeColor = int (*)(const char* Source, const char* Dest, void* Block);
// The stand-in's exports: ccMetaChangeColor, ccMetaChangeColorEx.
std::vector<TLibraryExport> ssQRColorLibraryExports();
// Installs the stand-in in the program folder, once per process; the
// recolouring calls it before it loads the library, so a test that took
// the library away (UninstallLibrary) keeps it away.
void ssQRInstallColorLibrary();

// Recolours an overlay: text, graphics and drawings into their colours;
// white stays white unless ChangeWhite.
class TssMetaColor : public TObject {
public:
    TssMetaColor();
    std::function<void(TObject*)> OnChange;
    TssQRGraphic ChangeMetafile;
    bool Text() const { return FText; }
    void SetText(bool v);
    bool Graphic() const { return FGraphic; }
    void SetGraphic(bool v);
    bool Draw() const { return FDraw; }
    void SetDraw(bool v);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor v);
    TColor GraphicColor() const { return FGraphicColor; }
    void SetGraphicColor(TColor v);
    TColor DrawColor() const { return FDrawColor; }
    void SetDrawColor(TColor v);
    bool ChangeWhite = false;
    void Assign(const TssMetaColor& Source);
    // Recolours ChangeMetafile through the colour library: the metafile is
    // saved to a temporary file that the library changes in place, then
    // loaded again. False when there is nothing to do, when the library is
    // missing (told in a message box) or when it fails.
    bool Execute();
    // Converts colours by the table file's section (colour = new colour,
    // decimal Windows colour values); true when the records were walked.
    // Only the colours of text, pens and brushes change: embedded bitmaps
    // and the background keep theirs, and a raster overlay stays as it is.
    static bool ConvertRGB(TssQRGraphic& TargetMeta, const QString& TableName, const QString& SectionName);
    // The file form: writes the result to NewMetaFileName, or to "New.emf"
    // in the program folder when that is empty; true when the written file
    // loads again.
    static bool ConvertRGB(const QString& TargetMeta, const QString& TableName, const QString& SectionName,
                           const QString& NewMetaFileName);

private:
    void Changed();
    bool FText = false;
    bool FGraphic = false;
    bool FDraw = false;
    TColor FTextColor = clBlack;
    TColor FGraphicColor = clBlack;
    TColor FDrawColor = clBlack;
};

// Replays a graphic with its colours mapped; the result is a QPicture (a
// raster image: its pixels mapped by the raster map). An empty map leaves
// its colours as they are.
using TssQRColorMap = std::function<TColor(TColor)>;
struct TssQRRecolorMaps {
    TssQRColorMap Text;       // text colours
    TssQRColorMap Graphic;    // pen and brush colours
    // The background colour of the replayed state. A painter records an
    // opaque background as a fill of its own, which Graphic maps.
    TssQRColorMap Background;
    TssQRColorMap Raster;     // embedded bitmaps, a raster graphic's pixels
};
TssQRGraphic ssQRRecolorGraphic(const TssQRGraphic& Source, const TssQRRecolorMaps& Maps);
// Text by TextMap, everything else (pens, brushes, background, bitmaps) by
// GraphicMap.
TssQRGraphic ssQRRecolorGraphic(const TssQRGraphic& Source, const TssQRColorMap& TextMap, const TssQRColorMap& GraphicMap);

class QPainter;
class TssQRImage : public TssQRPrintable {
public:
    explicit TssQRImage(TComponent* AOwner = nullptr);
    ~TssQRImage() override;

    // The designed picture.
    const TssQRGraphic& Picture() const { return FPicture; }
    void SetPicture(const TssQRGraphic& Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    const QString& ColorPrintOverlay() const { return FColorPrintOverlay; }
    void SetColorPrintOverlay(const QString& Value);
    const QString& MonochromePrintOverlay() const { return FMonochromePrintOverlay; }
    void SetMonochromePrintOverlay(const QString& Value);
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value);
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value);
    bool AutoOrg() const { return FAutoOrg; }
    void SetAutoOrg(bool Value);
    bool ExceptWhite = true;
    // A task overlay shifts by the margins on a band too.
    bool OldStyle() const { return FOldStyle; }
    void SetOldStyle(bool Value);
    // The picture actually drawn (designed picture or loaded overlay).
    const TssQRGraphic& MainPicture() const { return FMainPicture; }
    TssUsePicture UsePicture() const { return FUsePicture; }
    // Which overlay the last selection loaded (empty: none).
    const QString& LoadedOverlay() const { return FLoadedOverlay; }
    // Runs the picture selection again (margin changes call it).
    void SelectOverlay();

    // Selects the overlay for the output of the run, then as the base.
    void PrepareForPrint() override;
    void Print(double OfsX, double OfsY) override;
    // The main picture stretched over the box, centred or at its top left,
    // its natural size scaled by the zoom.
    void Paint(TCanvas& ACanvas) override;
    // Only a raster picture at least as large as the control covers it.
    bool Opaque() const override;

    // A canvas drawing on the designed picture's bitmap; an empty picture
    // first becomes a white bitmap of the control's size. nullptr for a
    // recorded picture (or a control of no size). What is drawn shows once
    // the image is next painted, printed or its picture replaced: the
    // canvas's painter is ended then and the picture taken up as changed.
    TCanvas* Canvas();

private:
    // Ends the painter Canvas() handed out; Changed takes the drawing up as
    // a change of the picture.
    void EndCanvas(bool Changed);
    void PictureChanged();
    bool LoadOverlay(const QString& FileName);
    void Recolor();
    void ConvertByTables();
    void TakeMarginEvent();
    TssQRGraphic FPicture;
    TssQRGraphic FMainPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
    QString FColorPrintOverlay;
    QString FMonochromePrintOverlay;
    QString FLoadedOverlay;
    // The overlay that could not be opened, told once: the image selects
    // its overlay again at each margin or offset change of a print.
    QString FFailedOverlay;
    int FOffsetX = 0;
    int FOffsetY = 0;
    bool FAutoOrg = true;
    bool FOldStyle = false;
    TssUsePicture FUsePicture = TssUsePicture::usAuto;
    bool FSelecting = false;
    TCanvas FCanvas;
    // On FPicture's bitmap while Canvas() is handed out.
    std::unique_ptr<QPainter> FCanvasPainter;
    // Lives as long as the image; the page's margin event holds a weak copy.
    std::shared_ptr<TssQRImage*> FSelf;
};
