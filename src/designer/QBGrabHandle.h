#pragma once
// TMyGrabHandle: selects, moves and resizes the controls placed on a parent
// surface at run time. It frames one selected control with eight sizing
// squares, draws a rubber band while the user drags, keeps a list of several
// selected controls marked with blue corner squares, and takes over the mouse
// on its parent: while it is enabled an event filter on the parent and every
// control on it turns their presses, moves and releases into the handle's
// parent-mouse events (left double clicks and the vertical wheel still reach
// the controls; the sideways wheel and the extra buttons are taken and raise
// nothing),
// so that the owning screen sees every mouse action on the surface and the
// controls never react to single clicks themselves.
//
// The squares are the report designer's sizing handles (report/ssqrdesign.h)
// reporting to this handle; the rubber band and the corner marks are painted
// by a see-through layer over the parent's controls.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "report/ssqrdesign.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TMyGrabHandle;
class TMyGrabOverlay;

enum TMyGrabState { grsNormal = 0, gsSizing = 1, gsMoving = 2, gsMultiSelect = 3, gsMultiMoving = 4 };

// The allowed sizings, as bits.
enum TMyGrabAllowSizing : unsigned { gasWidth = 1, gasHeight = 2, gasCorner = 4 };
using TMyGrabAllowSizings = unsigned;

// One square, numbered clockwise from the top-left corner (0 top-left, 1
// top-middle, 2 top-right, 3 right-middle, 4 bottom-right, 5 bottom-middle,
// 6 bottom-left, 7 left-middle); 0, 2, 4 and 6 are the corners.
class TMyGrabs : public TControlHandle {
public:
    TMyGrabs(TMyGrabHandle* AHandle, QWidget* AParent, int ANo);
    int Tag() const { return FNo; }

private:
    int FNo;
};

struct TMyGrabMultiSelectItem {
    // The control's rectangle in the parent's client coordinates.
    TRect Rect;
    QWidget* Obj = nullptr;
};

// The names (unique, compared exactly) and records of the selected objects.
class TMyGrabMultiSelectList {
public:
    explicit TMyGrabMultiSelectList(TMyGrabHandle* AParentGrab) : ParentGrab(AParentGrab) {}
    ~TMyGrabMultiSelectList() { Clear(); }
    // An entry of that name gets the new rectangle and object; otherwise one
    // is appended. Answers its index.
    int AddSelect(const QString& UniqueName, const TRect& Rect, QWidget* Obj);
    // Raises for an index outside the list.
    void Delete(int Index);
    void Clear();
    int IndexOfUniqueName(const QString& UniqueName) const { return FNames.indexOf(UniqueName); }
    // Raises "TMyGrabMultiSelectList.PItems[i] Index範囲外" outside the list.
    TMyGrabMultiSelectItem& PItems(int Index);
    int Count() const { return int(FNames.size()); }
    QString Name(int Index) const { return FNames.value(Index); }

    TMyGrabHandle* ParentGrab;

private:
    QStringList FNames;
    std::vector<std::unique_ptr<TMyGrabMultiSelectItem>> FItems;
};

using TMyGrabMouseEvent = std::function<void(TObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMyGrabMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMyGrabHandleDrawDragImageEvent = std::function<void(TObject* Sender, bool DrawFlag)>;

class TMyGrabHandle : public QObject, public TComponent, public TControlHandleSink {
public:
    explicit TMyGrabHandle(TComponent* AOwner = nullptr);
    ~TMyGrabHandle() override;

    // ---- placement ----
    QWidget* Parent() const { return FParent; }
    void SetParent(QWidget* AParent);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetAt(const TRect& ARect) { SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()); }
    // Fits the frame to a control (mapped into the handle's parent).
    void AlignTo(QWidget* AControl);
    TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // While enabled the handle takes the parent's mouse.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Whether the parent's mouse is being routed to the handle.
    bool IsHooked() const { return FHooked; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int HandleSize() const { return FHandleSize; }
    // 4 ... 15 resizes the squares; other values are stored only.
    void SetHandleSize(int Value);
    TMyGrabAllowSizings AllowSizing() const { return FAllowSizing; }
    void SetAllowSizing(TMyGrabAllowSizings Value);
    // The cursor over the parent and every control on it while the handle
    // takes their mouse (an arrow unless set), whatever cursor a control has
    // of its own; the squares have their sizing cursors, and this one where
    // they allow no sizing.
    QCursor Cursor() const { return FCursor; }
    void SetCursor(const QCursor& Value);
    int MovingStartTime = 300;
    int MovingStartPixels = 3;

    // ---- state ----
    TMyGrabState GrabState() const { return FGrabState; }
    void SetGrabState(TMyGrabState Value);
    int DragGrabNo() const { return FDragGrabNo; }
    bool IsDragImageDrawing() const { return FIsDragImageDrawing; }
    bool IsDraggingChange() const { return FIsDraggingChange; }
    TRect DragStartRect() const { return FDragStartRect; }
    TRect DragImageRect() const { return FDragImageRect; }
    void SetDragImageRect(const TRect& Value);
    int MultiMovingDX() const { return FMultiMovingDX; }
    int MultiMovingDY() const { return FMultiMovingDY; }
    TMyGrabs* Grab(int No) const { return No >= 0 && No < 8 ? FGrab[std::size_t(No)] : nullptr; }

    // ---- events ----
    TMyGrabMouseMoveEvent OnParentMouseMove;
    TMyGrabMouseEvent OnParentMouseDown;
    TMyGrabMouseEvent OnParentMouseUp;
    TMyGrabMouseEvent OnBeginDrag;
    TMyGrabMouseMoveEvent OnDragging;
    TMyGrabMouseEvent OnEndDrag;
    TNotifyEvent OnDragCancel;
    TMyGrabHandleDrawDragImageEvent OnDrawDragImage;

    // ---- drags ----
    // The left button held at Pos (parent coordinates) inside the frame
    // starts a move of the framed control, as a press on the handle would.
    void CheckMouseEvent(const QPoint& Pos, Qt::MouseButtons Buttons, TShiftState Shift);
    // A press, move or release on the frame itself (parent coordinates).
    void HandleSelfMouseDown(Qt::MouseButton Button, TShiftState Shift, const QPoint& Pos);
    void HandleSelfMouseMove(TShiftState Shift, const QPoint& Pos);
    void HandleSelfMouseUp(Qt::MouseButton Button, TShiftState Shift, const QPoint& Pos);
    // Starts dragging the multi-selection from Pos (parent coordinates).
    void StartMultiMoving(const QPoint& Pos);
    // Ends a drag without changing anything (Esc, a new press).
    void CancelMode();
    void DrawDragImage(bool DrawFlag);
    void DefaultDrawDragImage(bool DrawFlag);

    // ---- multi-selection ----
    void AddSelect(const QString& Name, const TRect& Rect, QWidget* Obj);
    void DeleteSelect(const QString& Name);
    void Delete(int Index);
    int IndexOfName(const QString& Name) const { return FMyMultiSelectItems.IndexOfUniqueName(Name); }
    int MultiSelectCount() const { return FMyMultiSelectItems.Count(); }
    QString MultiSelectName(int Index) const { return FMyMultiSelectItems.Name(Index); }
    TRect MultiSelectRect(int Index) { return FMyMultiSelectItems.PItems(Index).Rect; }
    void SetMultiSelectRect(int Index, const TRect& Value);
    QWidget* MultiSelectObj(int Index) { return FMyMultiSelectItems.PItems(Index).Obj; }
    bool PtInMultiSelectRect(const QPoint& Pos) const;
    // Repaints the corner marks.
    void MultiSelectPaint();

    // ---- finding ----
    bool IsMyGrabHandle(const QObject* Control) const;
    // The topmost visible control of the parent under Pos (parent
    // coordinates), the handle's own parts left out; the parent itself when
    // there is none.
    QWidget* FindControlAtPos(const QPoint& Pos) const;
    static void InvalidateAll(QWidget* TargetControl);
    static void UpdateAll(QWidget* TargetControl);
    // Keeps the squares and the painting layer above the parent's controls.
    void RaiseParts();

    // The squares report here (parent coordinates).
    void HandleMouseDown(TControlHandle* Handle, Qt::MouseButton Button, const QPoint& P) override;
    void HandleMouseMove(TControlHandle* Handle, const QPoint& P) override;
    void HandleMouseUp(TControlHandle* Handle, const QPoint& P) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TMyGrabOverlay;
    friend class TMyGrabMultiSelectList;
    void Hook(bool On);
    void Watch(QWidget* W, bool On);
    // The handle's cursor on a watched control, or its own back.
    void CoverCursor(QWidget* W, bool On);
    void TrackMouse(QWidget* W, bool On);
    void ShowSquares();
    void ApplyCursors();
    void Invalidate(QWidget* Obj, const TRect& Rect);
    bool IsDragging() const { return FGrabState == gsSizing || FGrabState == gsMoving || FGrabState == gsMultiMoving; }
    void SetEscapeWatch(bool On);

    QPointer<QWidget> FParent;
    std::array<TMyGrabs*, 8> FGrab{};
    TMyGrabOverlay* FOverlay = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 28, FHeight = 28;
    bool FVisible = false;
    bool FEnabled = false;
    bool FHooked = false;
    bool FParentClicked = false;                // a press on the surface waits for its release
    Qt::MouseButton FSquareButton = Qt::LeftButton; // the button a square's drag began with
    bool FDestroying = false;
    bool FEscapeWatch = false;
    TColor FColor = clBlack;
    QCursor FCursor{Qt::ArrowCursor};
    int FHandleSize = 5;
    int FOffset = 2;
    TMyGrabAllowSizings FAllowSizing = gasWidth | gasHeight | gasCorner;
    TMyGrabState FGrabState = grsNormal;
    bool FChangeMovingMode = false;
    QElapsedTimer FChangeMovingTime;
    TMyGrabMultiSelectList FMyMultiSelectItems;
    int FMultiMovingDX = 0, FMultiMovingDY = 0;
    QPoint FDragStartPoint;
    TRect FDragStartRect, FDragImageRect;
    int FDragGrabNo = -1;
    bool FIsDragImageDrawing = false;
    bool FIsDraggingChange = false;
};
