#pragma once
// A read-only, multi-line text view for guidance and messages on screens:
// the lines are shown inside an inner clip rectangle, broken by pixel width,
// with fixed character and line spacing; the view scrolls, and the user may
// select text with keys and mouse and copy it. The text is drawn into an
// off-screen bitmap whose visible part is copied into the clip rectangle.
#include "controls/ssGrid.h" // TMouseEvent, TMouseMoveEvent
#include "controls/ssMemo.h" // TssScrollStyle, TssBorderStyle
#include "platform/vcl/Controls.h"
#include "platform/vcl/Themes.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <vector>

class QMenu;
class QAction;
class QClipboard;
class QDropEvent;
class TssMessageLabel;


struct TViewLinesInfo {
    int Line = 0;  // index of the source line in Lines
    int Pos = 1;   // 1-based position of the view line's first character
    int Count = 0; // number of characters
};
using PViewLinesInfo = TViewLinesInfo*;

// The view lines; the list owns its records.
class TViewLinesList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TViewLinesInfo& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    void SetItems(int Index, const TViewLinesInfo& Value) { FItems.at(static_cast<std::size_t>(Index)) = Value; }
    TViewLinesInfo& operator[](int Index) { return FItems.at(static_cast<std::size_t>(Index)); }
    void Add(const TViewLinesInfo& Info) { FItems.push_back(Info); }
    void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TViewLinesInfo> FItems;
};

// The label's lines: every change refreshes the label, however the lines
// are reached (through the list's own change notice).
class TssMsgLblStrings : public TStringList {
public:
    // "Ownerがセットされていません。" without an owner.
    explicit TssMsgLblStrings(TssMessageLabel* AOwner);
    void SetText(const QString& text);
    // Updating is suspended while these run; one refresh at the end.
    void Assign(const TStrings& Source);
    // A text file in the system code page; false when it cannot be read.
    bool LoadFromFile(const QString& FileName);

protected:
    void LinesChanged() override;

private:
    TssMessageLabel* FOwner;
};

// The clip rectangle in client pixels.
class TssClipRect : public TObject {
public:
    // "Ownerがセットされていません。" without an owner.
    explicit TssClipRect(TssMessageLabel* AOwner);
    int Top() const { return FTop; }
    int Left() const { return FLeft; }
    int Bottom() const { return FBottom; }
    int Right() const { return FRight; }
    void SetTop(int Value);
    void SetLeft(int Value);
    void SetBottom(int Value);
    void SetRight(int Value);
    TRect Rect() const { return TRect(FLeft, FTop, FRight, FBottom); }
    void SetRect(const TRect& Value);

private:
    TssMessageLabel* FOwner;
    int FTop = 5;
    int FLeft = 5;
    int FBottom = 95;
    int FRight = 95;
};

class TssMessageLabel : public TWinControlT<QAbstractScrollArea> {
public:
    explicit TssMessageLabel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssMessageLabel() override;

    TssMsgLblStrings* Lines() const { return FLines; }
    TssClipRect* ClipRect() const { return FClipRect; }
    bool CanSelect() const { return FCanSelect; }
    void SetCanSelect(bool Value);
    int LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(int Value);
    int Pitch() const { return FPitch; }
    void SetPitch(int Value);
    TssScrollStyle ScrollBar() const { return FScrollBar; }
    void SetScrollBar(TssScrollStyle Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TssBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TssBorderStyle Value);
    void SetFont(const TFont& f) override;
    void SetColor(TColor c) override;
    // Which parts a custom style paints: the client (its button face) and
    // the font (its label text).
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value);
    // The colours the text is drawn in and on.
    QColor BackColor() const;
    QColor TextColor() const;

    // Fired after the label has placed the caret and the selection.
    // X and Y are client pixels.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    // Something dragged over the label and dropped on it.
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

    QString GetViewLine(int Index) const;
    void SetViewLine(int Index, const QString& Value);
    QString ViewLine(int Index) const { return GetViewLine(Index); }
    int ViewLineCount() const;
    int ViewLineStart() const { return FViewLineStart; }
    void SetViewLineStart(int Value);
    QString SelText() const;
    void CopyToClipboard();
    void SelectAll();
    void BeginUpdate();
    void EndUpdate();
    // End of loading from the form: updating starts.
    void Loaded();
    // The form zoom: lines out, clip rectangle, spacing and pitch scaled,
    // lines back in.
    void ChangeScale(int M, int D);
    // The same with the values given (a zoom back to the design width
    // takes the values the label was designed with).
    void SetScaleValues(const TRect& Clip, int ALineSpacing, int APitch);

    // What the view shows, for the screens and the tests.
    int VisibleLineCount() const { return iViewCount; }
    int FontHeight() const { return iFontHeight; }
    int FontWidth() const { return iFontWidth; }
    int MaxWidth() const { return FMaxWidth; }
    int HorzPos() const { return FHSPos; }
    QPoint CaretPosition() const { return FCaretPosition; }
    // The caret's place in client pixels (outside the view when hidden).
    QPoint CaretPixel() const;
    QPoint SelStart() const { return FSelStart; }
    QPoint SelEnd() const { return FSelEnd; }
    const QImage& Bitmap() const { return bmpBase; }
    QMenu* PopupMenu() const { return popMenu; }
    // Enables the menu items as opening the menu does.
    void UpdateMenuItems();
    QAction* CopyMenuItem() const { return FCopyItem; }
    QAction* SelectAllMenuItem() const { return FSelectAllItem; }

    // Width rules (item of the text measure): the pixel width of a text and
    // how many of its characters fit into Width.
    int TextWidthOf(const QString& S) const;
    int FitCount(const QString& S, int Width) const;

    // Called by the lines and the clip rectangle.
    void LinesChanged();
    void ClipWidthChanged(int Value);
    void ClipHeightChanged(int Value);
    // The client size the clip rectangle is clamped to.
    int LabelClientWidth() const;
    int LabelClientHeight() const;
    bool CanUpdate() const { return bCanUpdate; }

    void KeyDown(Word& Key, TShiftState Shift) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // A press on the border or a scroll bar takes the focus as well.
    bool event(QEvent* e) override;
    bool eventFilter(QObject* Watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;
    // A label built in code that nobody marked loaded starts updating when
    // it is first shown.
    void showEvent(QShowEvent* e) override;

private:
    bool FLoading = true;
    int FViewLineStart = 0;
    int iViewCount = 0;
    bool FCanSelect = true;
    TssClipRect* FClipRect = nullptr;
    TssMsgLblStrings* FLines = nullptr;
    int FLineSpacing = 2;
    int FPitch = 0;
    TssScrollStyle FScrollBar = TssScrollStyle::ssNone;
    bool FWordWrap = true;
    QImage bmpBase;
    TViewLinesList lstViewLines;
    int iFontWidth = 0;
    int iFontHeight = 0;
    int FClipRectHeight = 90;
    int FClipRectWidth = 90;
    TssBorderStyle FBorderStyle = TssBorderStyle::bsSingle;
    bool bCanUpdate = false;
    int FVSPos = 0;
    int FHSPos = 0;
    QPoint FCaretPosition;
    QPoint FSelStart;
    QPoint FSelEnd;
    int FMaxWidth = 0;
    bool bSelecting = false;
    QClipboard* clpSelect = nullptr;
    QMenu* popMenu = nullptr;
    QAction* FCopyItem = nullptr;
    QAction* FSelectAllItem = nullptr;
    QPoint FAnchor;
    bool FMouseSelecting = false;
    bool FSyncingBars = false;
    QColor FBitmapBack;
    QColor FBitmapText;
    TStyleElements FStyleElements = TStyleElements::All();
    // What a drag over the label last answered, and where; a drag leaving
    // the label tells neither.
    QPointer<QWidget> FDragWidget;
    QPoint FDragPos;
    bool FDragAccepted = false;
    bool DragOver(QDropEvent* e, TDragState State);

    void FontMetricsChanged();
    void CalcViewCount();
    void RefreshView();
    void CalcMaxWidth();
    void UpdateScrollBars();
    void DrawBitmap();
    int LineHeight() const { return iFontHeight + FLineSpacing; }
    int ViewLineLength(int Index) const;
    QPoint ClampPoint(QPoint P) const;
    void MoveCaret(QPoint P, bool Extend);
    void ScrollCaretIntoView();
    QPoint PointAt(const QPoint& Pixel) const;
    // A drag with the left button extends the selection towards Pixel.
    void MouseSelectTo(const QPoint& Pixel);
    void SetHorzPos(int Value);
    void ApplyFrame();
};
