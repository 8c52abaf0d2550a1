#pragma once
// Small display classes of the control set:
// - TssLabel: a label that spreads its characters by a fixed extra spacing
//   (Pitch) or evenly over its whole width (AlignmentOptions.SelfPitch), the
//   look of Japanese form captions, and wraps character by character;
// - TssPanel: a panel that can show "&" literally and reports its painting;
// - TssScrollBox: a scroll box that reports scrolling (OnScroll) and the
//   position changes that re-alignment causes (OnChange);
// - TssShape: a shape that adds straight lines (horizontal, vertical and
//   both diagonals) with optional arrowheads, for layout lines;
// - TssRect: a rectangle that refreshes the control owning it when an edge
//   changes (the form-size memory keeps rectangles in it).
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/Shape.h"
#include "platform/vcl/StdCtrls.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TssLabel;

enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TssAlignmentOptions : public TObject {
public:
    explicit TssAlignmentOptions(TObject* AOwner = nullptr) : FOwner(AOwner) {}
    virtual void Assign(const TObject* Source);
    bool SelfPitch() const { return FSelfPitch; }
    virtual void SetSelfPitch(bool Value);

private:
    bool FSelfPitch = false;
    TObject* FOwner;
};

class TssLabel : public TLabel {
public:
    explicit TssLabel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssLabel() override;

    virtual void Loaded();
    bool OldStyle() const { return FOldStyle; }
    void SetOldStyle(bool Value);
    // The self pitch is computed first when SelfPitch is on.
    int Pitch();
    virtual void SetPitch(int Value);
    TssAlignmentOptions* AlignmentOptions() const { return FAlignmentOptions; }
    void SetAlignmentOptions(const TssAlignmentOptions* Value) { FAlignmentOptions->Assign(Value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Transparent = false;
    void SetCaption(const QString& c);
    // "&" marks an accelerator ("&&" shows one "&"); off, every "&" shows.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // The caption as drawn and measured.
    QString PaintedCaption() const;

    // The pitch that spreads the caption over the whole width.
    int SelfPitchValue() const;
    // The display lines of the caption for a rectangle: cut at line
    // breaks and, with WordWrap, character by character (no word rule).
    virtual void GetWrappedLines(QStringList& Lines, const TRect& Rect) const;
    // The caption split at its line breaks only.
    virtual void GetTextLines(QStringList& Lines) const;
    // Left edges of the characters of a line as the label draws it.
    std::vector<int> CharLefts(const QString& Line, const TRect& Rect) const;
    // Whether the self pitch leaves pixels over in Rect, which are then
    // spread one each over the middle characters.
    bool SelfPitchSpreads(const TRect& Rect) const;
    // Sets the size to the measured caption (AutoSize).
    void AdjustBounds();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Draws (or, with Calc, measures) the caption; answers the rectangle.
    TRect DoDrawText(QPainter* P, TRect Rect, bool Calc) const;

private:
    bool FOldStyle = false;
    int FPitch = 0;
    TssAlignmentOptions* FAlignmentOptions;
    bool FisAboveXP = true;
    bool FWordWrap = false;
    bool FAutoSize = false;
    bool FShowAccelChar = true;
    TTextLayout FLayout = TTextLayout::tlTop;
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

class TssPanel : public TPanel {
public:
    explicit TssPanel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    TNotifyEvent OnPaint;
    // The caption as painted ("&" literal without ShowAccelChar, the
    // accelerator mark removed otherwise).
    QString PaintedCaption() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool FShowAccelChar = true;
};

using TScrollEvent = std::function<void(TObject* Sender, TControlScrollBar* ScrollBar)>;
using TChangeEvent = std::function<void(TObject* Sender, TControlScrollBar* ScrollBar)>;

class TssScrollBox : public TScrollBox {
public:
    explicit TssScrollBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssScrollBox() override;

    TScrollEvent OnScroll;
    TChangeEvent OnChange;

    void AlignControls() override;
    // True while the contents are being re-aligned.
    bool isChange() const { return FisChange; }
    // The timer that passes on a scroll held back during re-alignment.
    TTimer* ScrollTimer() const { return FtmScroll; }

protected:
    void CreateWnd() override;
    void WMHScroll(int ScrollCode) override;
    void WMVScroll(int ScrollCode) override;
    virtual void DoScroll(TObject* Sender, TControlScrollBar* ScrollBar);
    virtual void DoChange(TObject* Sender, TControlScrollBar* ScrollBar);
    void tmScrollTimer(TObject* Sender);

private:
    int FFormerVertScrollBarPosition = 0;
    int FFormerHorzScrollBarPosition = 0;
    TTimer* FtmScroll;
    bool FisChange = false;
    TObject* FScrollSender = nullptr;
    TControlScrollBar* FScrollBar = nullptr;
    void Notify(int ScrollCode, TControlScrollBar* Bar);
};

enum class TssShapeType {
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle,
    stHorLine,
    stVertLine,
    stRightUpLine,
    stRightDownLine
};

enum class TssArrowKind { akStart = 1, akStop = 2, akFill = 4 };

// A set of arrow kinds.
class TssArrow {
public:
    TssArrow() = default;
    TssArrow(std::initializer_list<TssArrowKind> kinds)
    {
        for (TssArrowKind k : kinds)
            FBits |= static_cast<std::uint8_t>(k);
    }
    bool Contains(TssArrowKind k) const { return (FBits & static_cast<std::uint8_t>(k)) != 0; }
    bool Empty() const { return FBits == 0; }
    bool operator==(const TssArrow&) const = default;

private:
    std::uint8_t FBits = 0;
};

// Where a line kind of TssShape goes: its end points, its arrowheads
// (tip, then the two base corners) and the corner triangles cut away from
// the painting so that a thick line ends square at a corner.
struct TssShapeLine {
    TPoint Start;
    TPoint Stop;
    std::optional<std::vector<TPoint>> StartHead;
    std::optional<std::vector<TPoint>> StopHead;
    std::vector<std::vector<double>> ClipOut; // x0, y0, x1, y1, x2, y2 each
};

class TssShape : public TShape {
public:
    explicit TssShape(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    TssShapeType Shape() const { return FShape; }
    void SetShape(TssShapeType Value);
    TssArrow Arrow() const { return FArrow; }
    void SetArrow(TssArrow Value);
    int ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(int Value);
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int Value);
    // The platform's shape, which keeps its last value while a line kind is
    // chosen.
    TShapeType PlatformShape() const { return TShape::Shape(); }

    void ChangeScale(int M, int D) override;
    // The geometry of a line kind at the present size, pen and arrows.
    TssShapeLine LineGeometry() const;

protected:
    void Paint() override;

private:
    TssShapeType FShape = TssShapeType::stRectangle;
    TssArrow FArrow;
    int FArrowHeight = 20;
    int FArrowWidth = 20;
};

class TssRect : public TObject {
public:
    explicit TssRect(QWidget* AOwner) : FOwner(AOwner) {}
    TssRect(int Left, int Top, int Right, int Bottom) : Frect(Left, Top, Right, Bottom) {}
    explicit TssRect(const TRect& R) : Frect(R) {}

    int Left() const { return Frect.Left; }
    int Top() const { return Frect.Top; }
    int Right() const { return Frect.Right; }
    int Bottom() const { return Frect.Bottom; }
    void SetLeft(int v) { Frect.Left = v; Changed(); }
    void SetTop(int v) { Frect.Top = v; Changed(); }
    void SetRight(int v) { Frect.Right = v; Changed(); }
    void SetBottom(int v) { Frect.Bottom = v; Changed(); }
    TRect Rect() const { return Frect; }
    void SetRect(const TRect& r) { Frect = r; }
    int Width() const { return Frect.Right - Frect.Left; }
    int Height() const { return Frect.Bottom - Frect.Top; }
    void SetWidth(int v) { SetRight(Frect.Left + v); }
    void SetHeight(int v) { SetBottom(Frect.Top + v); }
    bool doRefresh = false;

    void SetSize(int Left, int Top, int Right, int Bottom)
    {
        SetTop(Top);
        SetLeft(Left);
        SetBottom(Bottom);
        SetRight(Right);
    }
    void SetSize(const TRect& r) { SetSize(r.Left, r.Top, r.Right, r.Bottom); }
    virtual void Assign(const TObject* Source);
    void Shift(int Right, int Down);
    void Grow(int Width, int Height);
    void Move(int NewLeft, int NewTop) { Shift(NewLeft - Frect.Left, NewTop - Frect.Top); }
    // How often the owner was refreshed.
    int Refreshes() const { return FRefreshes; }

private:
    QWidget* FOwner = nullptr;
    TRect Frect;
    int FRefreshes = 0;
    void Changed();
};
