#pragma once
// The run-time report designer: select the report, a band or a printable
// with the mouse, move or resize it with eight handles, delete a printable
// with the Delete key, and add a printable of a given class by clicking on
// a band.
//
// The report's bands and printables are light objects, not windows; the
// designer shows the edited report on a design surface of its own (a
// widget that paints the page, the bands and the printables at their pixel
// bounds) and routes the surface's mouse and key events to itself, as the
// report's windows routed theirs in state qrEdit. The handles are small
// windows on that surface.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

class TssQuickRep;
class TssQRControl;
class TssQRCustomBand;
class TssQRPrintable;
class TssQRDesigner;
class TssQRDesignSurface;

// 1 top left, 2 top middle, 3 top right, 4 middle left, 5 middle right,
// 6 bottom left, 7 bottom middle, 8 bottom right.
using THandlePosition = int;

class TControlHandle;

// Who a handle reports its mouse to (points in the handle's parent's
// coordinates): the report designer, or any other owner of sizing squares.
class TControlHandleSink {
public:
    virtual ~TControlHandleSink() = default;
    virtual void HandleMouseDown(TControlHandle* Handle, Qt::MouseButton Button, const QPoint& P) = 0;
    virtual void HandleMouseMove(TControlHandle* Handle, const QPoint& P) = 0;
    virtual void HandleMouseUp(TControlHandle* Handle, const QPoint& P) = 0;
};

// One sizing handle: 4 x 4 pixels, black, hidden when created.
class TControlHandle : public QWidget {
public:
    TControlHandle(TControlHandleSink* ASink, QWidget* AParent, THandlePosition APosition);
    THandlePosition Position() const { return FPosition; }
    // The middle of the handle (surface coordinates).
    QPoint Center() const { return geometry().center(); }
    // The fill colour (black unless set).
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TControlHandleSink* FSink;
    THandlePosition FPosition;
    QColor FColor = Qt::black;
};

// Makes a new printable owned by Owner (the class to add).
using TssQRPrintableClass = std::function<TssQRPrintable*(TComponent* Owner)>;

class TssQRDesigner : public TComponent, public TControlHandleSink {
public:
    explicit TssQRDesigner(TComponent* AOwner = nullptr);
    ~TssQRDesigner() override;

    // The selected control: the report, a band or a printable.
    TssQRControl* EditControl() const { return FEditControl; }
    virtual void SetEditControl(TssQRControl* Value);
    bool Editing() const { return FEditing; }
    // A printable class waits to be placed.
    bool IsAdding() const { return static_cast<bool>(FAddClass); }
    // Raised with the newly selected control as Sender.
    TNotifyEvent OnSelectComponent;
    // A handle is being dragged.
    bool Sizing() const { return FSizing; }
    TssQuickRep* Report() const { return FReport; }

    // Stops an edit under way, makes the handles and the design surface,
    // puts the report in qrEdit and selects it.
    void Edit(TssQuickRep* AReport);
    // The report returns to qrAvailable; selection, handles and surface go.
    void StopEdit();
    // Places the handles around the selection and shows them.
    void GetHandles();
    void AddComponent(TssQRPrintableClass aNewComponentType);
    template <class T>
    void AddComponent()
    {
        AddComponent([](TComponent* o) -> TssQRPrintable* { return new T(o); });
    }
    // Adds the waiting printable on aParent (a band or the report) at
    // (X, Y), pixels of aParent.
    void AddIt(TssQRControl* aParent, int X, int Y);
    // Draws (or, drawn already, removes) the focus rectangle around the
    // selection; drawing twice removes it, as the exclusive-or frame did.
    void SetFocusFrame();
    // The edited report's page or size changed (margins, columns, units,
    // paper, zoom): the surface takes the report's size, shown handles
    // follow the selection to its new place and the surface paints again.
    void ReportChanged();

    // The widget that shows the edited report (nullptr when not editing);
    // parented to SurfaceParent when set before Edit.
    QWidget* Surface() const;
    QWidget* SurfaceParent = nullptr;
    TControlHandle* Handles(THandlePosition Position) const;
    // The focus rectangle (report coordinates) and whether it is drawn.
    TRect FocusRect() const { return FFocusRect; }
    bool FocusFrameShown() const { return FFocusShown; }
    // The control's bounds on the report (a printable's shifted by its
    // band's position).
    static TRect ReportBounds(TssQRControl* Control);
    // The control under a point of the report (a printable first, then a
    // band, else the report).
    TssQRControl* ControlAt(const QPoint& P) const;

    // Mouse and key events routed from the surface and the handles
    // (report coordinates).
    void MouseDown(Qt::MouseButton Button, const QPoint& P);
    void MouseMove(Qt::MouseButtons Buttons, const QPoint& P);
    void MouseUp(Qt::MouseButton Button, const QPoint& P);
    void HandleMouseDown(TControlHandle* Handle, Qt::MouseButton Button, const QPoint& P) override;
    void HandleMouseMove(TControlHandle* Handle, const QPoint& P) override;
    void HandleMouseUp(TControlHandle* Handle, const QPoint& P) override;
    void KeyDown(Word& Key);

private:
    void PlaceHandles(bool Show);
    void HideHandles();
    void DrawFocus(const TRect& R);
    void EraseFocus();
    void SelectNoEvent(TssQRControl* c);
    // Snaps Top, then Left, of a printable to the report's grid.
    void SnapPrintable(TssQRPrintable* p);
    void ApplyRectToControl(const TRect& R);

    TssQuickRep* FReport = nullptr;
    TssQRControl* FEditControl = nullptr;
    bool FEditing = false;
    bool FSizing = false;
    bool FDragging = false;
    TssQRPrintableClass FAddClass;
    std::array<TControlHandle*, 8> FHandles{};
    TssQRDesignSurface* FSurface = nullptr;
    TRect FFocusRect;
    bool FFocusShown = false;
    TControlHandle* FSizeHandle = nullptr;
    QPoint FSizeStart;
    TRect FSizeStartRect;
    QPoint FDragStart;
    TRect FDragStartRect;
    friend class TssQRDesignSurface;
};

// The snapping of a dragged printable: whole units in MM and Characters,
// 1/40 of a unit in the other units.
double SnapValue(double Value, bool WholeUnits);
