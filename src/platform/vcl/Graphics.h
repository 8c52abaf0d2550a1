#pragma once
// Colours, fonts, pens, brushes, rectangles and the canvas the controls and
// reports paint on.
#include "platform/vcl/Classes.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;
class QPaintDevice;

// A colour as the forms store it: 0x00BBGGRR, or a system colour
// (0xFF0000nn, nn the system colour index), or clNone/clDefault.
using TColor = std::int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// RGB(r, g, b) as the Windows macro builds it.
constexpr TColor RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
// The RGB value of a colour; system colours answer the classic scheme.
TColor ColorToRGB(TColor c);
QColor ColorToQColor(TColor c);
TColor QColorToColor(const QColor& c);

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and Bottom lie outside the rectangle, as the forms count them.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    TRect() = default;
    TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    explicit TRect(const QRect& r) : Left(r.left()), Top(r.top()), Right(r.left() + r.width()), Bottom(r.top() + r.height()) {}
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    bool Contains(const TPoint& p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int l, int t, int r, int b) { return TRect(l, t, r, b); }
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
constexpr TFontStyle fsBold = TFontStyle::fsBold;
constexpr TFontStyle fsItalic = TFontStyle::fsItalic;
constexpr TFontStyle fsUnderline = TFontStyle::fsUnderline;
constexpr TFontStyle fsStrikeOut = TFontStyle::fsStrikeOut;
class TFontStyles {
public:
    TFontStyles() = default;
    TFontStyles(TFontStyle s) : FBits(static_cast<unsigned>(s)) {}
    bool Contains(TFontStyle s) const { return (FBits & static_cast<unsigned>(s)) != 0; }
    TFontStyles& operator<<(TFontStyle s) { FBits |= static_cast<unsigned>(s); return *this; }
    TFontStyles& operator>>(TFontStyle s) { FBits &= ~static_cast<unsigned>(s); return *this; }
    bool operator==(const TFontStyles&) const = default;
private:
    unsigned FBits = 0;
};

// The character spacing a font asks for: the face's own, proportional or
// one width for every character.
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
constexpr TFontPitch fpDefault = TFontPitch::fpDefault;
constexpr TFontPitch fpVariable = TFontPitch::fpVariable;
constexpr TFontPitch fpFixed = TFontPitch::fpFixed;

// The screen resolution the forms were laid out for: a point is 96/72 pixels.
constexpr int kScreenPixelsPerInch = 96;

// The installed family that stands in for a font name of the forms: the
// Japanese gothic faces map to IPAex Gothic, the mincho faces to IPAex Mincho.
QString MapFontName(const QString& name);

// The size in points of a Qt font, whichever way it was set: the program's
// fonts are set in pixels (TFont::ToQFont), where QFont::pointSize() is -1.
// The pixels are read back to points as TFont::SetHeight does.
int QFontPoints(const QFont& f);
// Sets a Qt font to a size in points the way it holds its size now: in
// pixels as TFont::Height gives them for a pixel-sized font, else in points.
void SetQFontPoints(QFont& f, int points);

class TFont {
public:
    TFont() = default;
    QString Name = QStringLiteral("ＭＳ Ｐゴシック");
    TColor Color = clWindowText;
    TFontStyles Style;
    int Charset = 128; // SHIFTJIS_CHARSET
    TFontPitch Pitch = fpDefault;
    int PixelsPerInch = kScreenPixelsPerInch;
    // Size in points; Height in pixels (negative: character height without
    // the internal leading), kept in step as the forms do.
    int Size() const { return FSize; }
    void SetSize(int points);
    int Height() const { return FPixels > 0 ? -FPixels : -((FSize * PixelsPerInch + 36) / 72); }
    void SetHeight(int pixels);
    // A height in pixels that no whole point size gives (a font one pixel
    // smaller than its size, say): drawn at exactly those pixels, Size()
    // the nearest points. SetSize and SetHeight drop it.
    void SetExactHeight(int pixels);
    void Assign(const TFont& other) { *this = other; }
    QFont ToQFont() const;
    bool operator==(const TFont&) const = default;

private:
    int FSize = 9;
    int FPixels = 0; // exact character height, 0: from the size
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    bool operator==(const TBrush&) const = default;
};

// A font, a pen and a brush that tell every change of their values
// (OnChange), as the ones a control hands out for its caller to change in
// place. Read they are the plain font, pen and brush; a setter that
// changes nothing tells nothing. They are not copied: a copy is taken as
// the plain value.
class TNotifyFont : public TObject {
public:
    TNotifyFont() = default;
    TNotifyFont(const TNotifyFont&) = delete;
    TNotifyFont& operator=(const TNotifyFont&) = delete;
    const TFont& Value() const { return FFont; }
    operator const TFont&() const { return FFont; }
    const QString& Name() const { return FFont.Name; }
    void SetName(const QString& Value) { Change([&](TFont& f) { f.Name = Value; }); }
    TColor Color() const { return FFont.Color; }
    void SetColor(TColor Value) { Change([&](TFont& f) { f.Color = Value; }); }
    TFontStyles Style() const { return FFont.Style; }
    void SetStyle(TFontStyles Value) { Change([&](TFont& f) { f.Style = Value; }); }
    int Charset() const { return FFont.Charset; }
    void SetCharset(int Value) { Change([&](TFont& f) { f.Charset = Value; }); }
    TFontPitch Pitch() const { return FFont.Pitch; }
    void SetPitch(TFontPitch Value) { Change([&](TFont& f) { f.Pitch = Value; }); }
    int Size() const { return FFont.Size(); }
    void SetSize(int Value) { Change([&](TFont& f) { f.SetSize(Value); }); }
    int Height() const { return FFont.Height(); }
    void SetHeight(int Value) { Change([&](TFont& f) { f.SetHeight(Value); }); }
    void SetExactHeight(int Value) { Change([&](TFont& f) { f.SetExactHeight(Value); }); }
    void Assign(const TFont& Value) { Change([&](TFont& f) { f = Value; }); }
    // Takes a value without telling: the holder filling it to hand it out.
    void Load(const TFont& Value) { FFont = Value; }
    TNotifyEvent OnChange;

private:
    TFont FFont;
    template <class F> void Change(F&& Edit)
    {
        const TFont before = FFont;
        Edit(FFont);
        if (!(FFont == before) && OnChange)
            OnChange(this);
    }
};

class TNotifyPen : public TObject {
public:
    TNotifyPen() = default;
    TNotifyPen(const TNotifyPen&) = delete;
    TNotifyPen& operator=(const TNotifyPen&) = delete;
    const TPen& Value() const { return FPen; }
    operator const TPen&() const { return FPen; }
    TColor Color() const { return FPen.Color; }
    void SetColor(TColor Value) { Change([&](TPen& p) { p.Color = Value; }); }
    int Width() const { return FPen.Width; }
    void SetWidth(int Value) { Change([&](TPen& p) { p.Width = Value; }); }
    TPenStyle Style() const { return FPen.Style; }
    void SetStyle(TPenStyle Value) { Change([&](TPen& p) { p.Style = Value; }); }
    void Assign(const TPen& Value) { Change([&](TPen& p) { p = Value; }); }
    // Takes a value without telling: the holder filling it to hand it out.
    void Load(const TPen& Value) { FPen = Value; }
    TNotifyEvent OnChange;

private:
    TPen FPen;
    template <class F> void Change(F&& Edit)
    {
        const TPen before = FPen;
        Edit(FPen);
        if (!(FPen == before) && OnChange)
            OnChange(this);
    }
};

class TNotifyBrush : public TObject {
public:
    TNotifyBrush() = default;
    TNotifyBrush(const TNotifyBrush&) = delete;
    TNotifyBrush& operator=(const TNotifyBrush&) = delete;
    const TBrush& Value() const { return FBrush; }
    operator const TBrush&() const { return FBrush; }
    TColor Color() const { return FBrush.Color; }
    void SetColor(TColor Value) { Change([&](TBrush& b) { b.Color = Value; }); }
    TBrushStyle Style() const { return FBrush.Style; }
    void SetStyle(TBrushStyle Value) { Change([&](TBrush& b) { b.Style = Value; }); }
    void Assign(const TBrush& Value) { Change([&](TBrush& b) { b = Value; }); }
    // Takes a value without telling: the holder filling it to hand it out.
    void Load(const TBrush& Value) { FBrush = Value; }
    TNotifyEvent OnChange;

private:
    TBrush FBrush;
    template <class F> void Change(F&& Edit)
    {
        const TBrush before = FBrush;
        Edit(FBrush);
        if (!(FBrush == before) && OnChange)
            OnChange(this);
    }
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Painting through a QPainter with the pen, brush and font of the forms.
// The canvas does not own the painter.
class TCanvas : public TObject {
public:
    TCanvas() = default;
    explicit TCanvas(QPainter* painter) : FPainter(painter) {}
    void SetPainter(QPainter* painter) { FPainter = painter; }
    QPainter* Painter() const { return FPainter; }
    bool HandleAllocated() const { return FPainter != nullptr; }

    TFont Font;
    TPen Pen;
    TBrush Brush;

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Text with its top-left corner at (x, y); the background is filled with
    // the brush unless the brush is clear.
    void TextOut(int x, int y, const QString& text);
    // Text at (x, y) clipped to the rectangle, whose background is filled first.
    void TextRect(const TRect& r, int x, int y, const QString& text);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    // The dotted black frame that marks the cell or row holding the focus,
    // just inside r; the canvas's own pen and brush are left alone.
    void DrawFocusRect(const TRect& r);
    void Rectangle(const TRect& r);
    void Rectangle(int l, int t, int r, int b) { Rectangle(TRect(l, t, r, b)); }
    void MoveTo(int x, int y) { FPen = {x, y}; }
    void LineTo(int x, int y);
    TPoint PenPos() const { return FPen; }
    void Ellipse(const TRect& r);
    // A box whose corners are quarters of an ellipse ex wide and ey high.
    void RoundRect(const TRect& r, int ex, int ey);
    void Polygon(const std::vector<TPoint>& points);

private:
    QPainter* FPainter = nullptr;
    TPoint FPen;
    void ApplyPen() const;
    void ApplyBrush() const;
};
