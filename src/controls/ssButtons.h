#pragma once
// Push buttons with a glyph beside the caption and predefined kinds (OK,
// Cancel, Yes, No, Close ...):
// - TssOrgButton3: the owner-drawn glyph button; a kind sets caption, modal
//   result, default/cancel role and glyph at once;
// - TssButton: adds the two kinds that close screens (leave the program,
//   back to the main menu).
// The glyph images are kept per size in image lists shared by every button
// of the process (TGlyphCache), the way the classic bit button kept them.
// The kind enumerations live here; the message dialog uses the buttons.
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <array>
#include <functional>
#include <vector>

class TForm;

enum TBitBtnKind { bkxCustom, bkxOK, bkxCancel, bkxHelp, bkxYes, bkxNo, bkxClose, bkxAbort, bkxRetry, bkxIgnore, bkxAll };
enum TssBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll, bkAllExit, bkExitToMain };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
using TNumGlyphs = int; // 1 to 4

// The caption, modal result and glyph resource name of a kind.
QString BitBtnKindCaption(TBitBtnKind Kind);
TModalResult BitBtnKindModalResult(TBitBtnKind Kind);
QString BitBtnKindResName(TBitBtnKind Kind);
// The kind's glyph strip (36 x 18: normal and disabled), made on first use
// and kept for the life of the program; a null image for bkxCustom.
const QImage& BitBtnKindGlyph(TBitBtnKind Kind);

// Images of one size; freed slots are reused by the next image.
class TGlyphList : public TObject {
public:
    TGlyphList(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}
    static TGlyphList* CreateSize(int AWidth, int AHeight) { return new TGlyphList(AWidth, AHeight); }
    // Adds the image with MaskColor made transparent; answers its index.
    int AddMasked(const QImage& Image, QColor MaskColor);
    // Adds the image as it stands (its alpha already set).
    int Add(const QImage& Image);
    void Delete(int Index);
    int Count() const { return FCount; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const QImage& Image(int Index) const { return FImages.at(static_cast<std::size_t>(Index)); }

private:
    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
    std::vector<bool> FUsed;
    int FCount = 0;
};

// The image lists of every size in use, one per process.
class TGlyphCache : public TObject {
public:
    ~TGlyphCache() override;
    TGlyphList* GetList(int AWidth, int AHeight);
    // A list that holds no image any more is removed and freed.
    void ReturnList(TGlyphList* List);
    bool Empty() const { return FGlyphLists.empty(); }
    int ListCount() const { return static_cast<int>(FGlyphLists.size()); }
    // The process-wide cache while any glyph object lives (nullptr otherwise).
    static TGlyphCache* Instance();

private:
    std::vector<TGlyphList*> FGlyphLists;
};

// The glyph of one button: the strip as set and the images made from it.
class TButtonGlyph : public TObject {
public:
    TButtonGlyph();
    ~TButtonGlyph() override;
    const QImage& Glyph() const { return FOriginal; }
    void SetGlyph(const QImage& Value);
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);
    QColor TransparentColor() const { return FTransparentColor; }
    TNotifyEvent OnChange;

    // The image of a state, made on first use (a null image without glyph).
    QImage StateImage(TButtonState State);
    // Makes the state's image ready (answers its index, -1 without glyph).
    int CreateButtonGlyph(TButtonState State);
    // Draws glyph and caption laid out in Client; answers the text rectangle.
    TRect Draw(TCanvas& Canvas, const TRect& Client, const TPoint& Offset, const QString& Caption, TButtonLayout Layout,
        int Margin, int Spacing, TButtonState State, bool Transparent);
    // Where glyph and caption go (exposed so the layout can be checked).
    static void CalcButtonLayout(const TRect& Client, const TPoint& Offset, QSize GlyphSize, QSize TextSize,
        TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds);
    QSize GlyphSize() const;

private:
    QImage FOriginal;
    TGlyphList* FGlyphList = nullptr;
    std::array<int, 4> FIndexs{-1, -1, -1, -1};
    QColor FTransparentColor = QColor(128, 128, 0);
    TNumGlyphs FNumGlyphs = 1;
    void Invalidate();
};

// How the help of a help context is shown; the program sets it at start.
// Without one, help is not available and the click does nothing more.
void SetApplicationHelpHandler(std::function<void(int HelpContext)> Handler);
// Application.HelpContext: the help of a help context, through the handler.
void ShowApplicationHelp(int HelpContext);
// A widget's help context lives in its dynamic property "HelpContext".
int WidgetHelpContext(const QWidget* W);

class TssOrgButton3 : public TButton {
public:
    explicit TssOrgButton3(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssOrgButton3() override;

    TBitBtnKind Kind();
    void SetKind(TBitBtnKind Value);
    const QImage& Glyph() const { return FGlyph->Glyph(); }
    void SetGlyph(const QImage& Value);
    TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
    void SetNumGlyphs(int Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle Value);
    bool WordWrap = false;

    // Form reading: while loading, a kind keeps a caption already read.
    void BeginLoading() { FLoading = true; }
    virtual void Loaded() { FLoading = false; }
    bool Loading() const { return FLoading; }

    // Default-button look (the focused or default button).
    void SetButtonStyle(bool ADefault);
    bool IsFocused() const { return FIsFocused; }
    TButtonGlyph* GlyphObject() const { return FGlyph; }
    bool MouseInControl() const { return FMouseInControl; }

    void Click() override;
    void SetEnabled(bool b) override;
    void SetFont(const TFont& f) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Paints the classic face with the glyph into the widget.
    void DrawItem(QPainter& P);

private:
    TButtonGlyph* FGlyph;
    TButtonStyle FStyle = bsAutoDetect;
    TBitBtnKind FKind = bkxCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FIsFocused = false;
    bool FModifiedGlyph = false;
    bool FMouseInControl = false;
    bool FLoading = false;
    bool IsDefaultLook() const;
};

class TssButton : public TssOrgButton3 {
public:
    explicit TssButton(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    TssBitBtnKind Kind() const { return FKind; }
    void SetKind(TssBitBtnKind Value);
    void Click() override;

    // The program's main form, which only bkAllExit closes. The program
    // registers it at start; a closed main form ends the program.
    static void SetMainForm(TForm* Form);
    static TForm* MainForm();

private:
    TssBitBtnKind FKind = bkCustom;
};
