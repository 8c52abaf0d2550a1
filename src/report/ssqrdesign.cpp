#include "report/ssqrdesign.h"

#include "platform/vcl/Keys.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

// ---- design surface ----

// Shows the edited report: the page, its bands (named by their type) and
// its printables at their pixel bounds, and the focus rectangle; routes
// mouse and key events to the designer.
class TssQRDesignSurface : public QWidget {
public:
    TssQRDesignSurface(TssQRDesigner* ADesigner, QWidget* AParent) : QWidget(AParent), FDesigner(ADesigner)
    {
        setObjectName(QStringLiteral("TssQRDesignSurface"));
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
        setAttribute(Qt::WA_OpaquePaintEvent);
        UpdateSize();
    }
    void UpdateSize()
    {
        TssQuickRep* r = FDesigner->Report();
        if (r)
            resize(std::max(r->Width(), 50), std::max(r->Height(), 50));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        TssQuickRep* r = FDesigner->Report();
        if (!r)
            return;
        // The report paints its page: colour, ruler, margins, frame and
        // column marks; then its bands and printables.
        TCanvas canvas(&p);
        r->Paint(canvas);
        for (int i = 0; i < r->ControlCount(); ++i)
            PaintControl(p, r->Controls(i), QPoint(0, 0));
        if (FDesigner->FFocusShown) {
            // The frame inverts what lies under it, so it shows over a dark
            // band or printable as well as over the white page.
            QPen pen(Qt::white);
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            const TRect& f = FDesigner->FFocusRect;
            p.drawRect(QRect(f.Left, f.Top, f.Width() - 1, f.Height() - 1));
        }
    }

    void PaintControl(QPainter& p, TssQRControl* c, const QPoint& origin)
    {
        if (!c->Visible())
            return;
        const QRect rc(origin.x() + c->Left(), origin.y() + c->Top(), c->Width(), c->Height());
        if (auto* band = dynamic_cast<TssQRCustomBand*>(c)) {
            p.save();
            p.translate(rc.topLeft());
            p.setClipRect(QRect(0, 0, rc.width(), rc.height()), Qt::IntersectClip);
            TCanvas canvas(&p);
            band->Paint(canvas);
            p.restore();
            for (int i = 0; i < band->ControlCount(); ++i)
                PaintControl(p, band->Controls(i), rc.topLeft());
            return;
        }
        if (auto* pr = dynamic_cast<TssQRPrintable*>(c)) {
            p.save();
            p.translate(rc.topLeft());
            p.setClipRect(QRect(0, 0, rc.width(), rc.height()), Qt::IntersectClip);
            TCanvas canvas(&p);
            pr->Paint(canvas);
            p.restore();
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus();
        FDesigner->MouseDown(e->button(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { FDesigner->MouseMove(e->buttons(), e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { FDesigner->MouseUp(e->button(), e->position().toPoint()); }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Delete) {
            Word key = VK_DELETE;
            FDesigner->KeyDown(key);
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    static QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
    TssQRDesigner* FDesigner;
};

// ---- handles ----

TControlHandle::TControlHandle(TControlHandleSink* ASink, QWidget* AParent, THandlePosition APosition)
    : QWidget(AParent), FSink(ASink), FPosition(APosition)
{
    setObjectName(QStringLiteral("Handle%1").arg(APosition));
    resize(4, 4);
    switch (APosition) {
    case 1:
    case 8: setCursor(Qt::SizeFDiagCursor); break;
    case 3:
    case 6: setCursor(Qt::SizeBDiagCursor); break;
    case 2:
    case 7: setCursor(Qt::SizeVerCursor); break;
    default: setCursor(Qt::SizeHorCursor); break;
    }
    hide();
}

void TControlHandle::SetColor(const QColor& Value)
{
    FColor = Value;
    update();
}

void TControlHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FColor);
}

void TControlHandle::mousePressEvent(QMouseEvent* e)
{
    FSink->HandleMouseDown(this, e->button(), mapToParent(e->position().toPoint()));
}

void TControlHandle::mouseMoveEvent(QMouseEvent* e)
{
    FSink->HandleMouseMove(this, mapToParent(e->position().toPoint()));
}

void TControlHandle::mouseReleaseEvent(QMouseEvent* e)
{
    FSink->HandleMouseUp(this, mapToParent(e->position().toPoint()));
}

// ---- designer ----

double SnapValue(double Value, bool WholeUnits)
{
    if (WholeUnits)
        return std::round(Value);
    return std::round(Value * 40) / 40;
}

TssQRDesigner::TssQRDesigner(TComponent* AOwner) : TComponent(AOwner) {}

TssQRDesigner::~TssQRDesigner()
{
    StopEdit();
}

QWidget* TssQRDesigner::Surface() const
{
    return FSurface;
}

TControlHandle* TssQRDesigner::Handles(THandlePosition Position) const
{
    if (Position < 1 || Position > 8)
        return nullptr;
    return FHandles[static_cast<std::size_t>(Position - 1)];
}

void TssQRDesigner::Edit(TssQuickRep* AReport)
{
    StopEdit();
    if (!AReport)
        return;
    FReport = AReport;
    FSurface = new TssQRDesignSurface(this, SurfaceParent);
    for (int i = 0; i < 8; ++i)
        FHandles[static_cast<std::size_t>(i)] = new TControlHandle(this, FSurface, i + 1);
    AReport->Edit(this);
    SetEditControl(AReport);
    FEditing = true;
}

void TssQRDesigner::StopEdit()
{
    if (!FEditing)
        return;
    FEditing = false;
    if (FReport && FReport->Designer == this)
        FReport->Edit(nullptr);
    FReport = nullptr;
    FEditControl = nullptr;
    FSizing = false;
    FDragging = false;
    FFocusShown = false;
    FAddClass = nullptr;
    FHandles.fill(nullptr);
    delete FSurface;  // the handles are its children
    FSurface = nullptr;
}

void TssQRDesigner::SetEditControl(TssQRControl* Value)
{
    HideHandles();
    if (OnSelectComponent)
        OnSelectComponent(Value);
    FEditControl = Value;
    PlaceHandles(false);
    if (FSurface && FSurface->isVisible())
        FSurface->setFocus();
}

TRect TssQRDesigner::ReportBounds(TssQRControl* Control)
{
    if (!Control)
        return TRect();
    if (dynamic_cast<TssQuickRep*>(Control))
        return TRect(0, 0, Control->Width(), Control->Height());
    int l = Control->Left(), t = Control->Top();
    if (dynamic_cast<TssQRPrintable*>(Control)) {
        // Shifted by the bands it lies on, up to the report.
        for (TssQRControl* p = Control->Parent(); p && !dynamic_cast<TssQuickRep*>(p); p = p->Parent()) {
            l += p->Left();
            t += p->Top();
        }
    }
    return TRect(l, t, l + Control->Width(), t + Control->Height());
}

TssQRControl* TssQRDesigner::ControlAt(const QPoint& P) const
{
    if (!FReport)
        return nullptr;
    const TPoint pt{P.x(), P.y()};
    // Printables lie over their bands: they are found first.
    for (int i = FReport->ControlCount() - 1; i >= 0; --i) {
        TssQRControl* c = FReport->Controls(i);
        if (!c->Visible())
            continue;
        if (auto* band = dynamic_cast<TssQRCustomBand*>(c)) {
            for (int j = band->ControlCount() - 1; j >= 0; --j) {
                TssQRControl* pc = band->Controls(j);
                if (pc->Visible() && dynamic_cast<TssQRPrintable*>(pc) && ReportBounds(pc).Contains(pt))
                    return pc;
            }
        } else if (dynamic_cast<TssQRPrintable*>(c) && ReportBounds(c).Contains(pt)) {
            return c;
        }
    }
    for (int i = FReport->ControlCount() - 1; i >= 0; --i) {
        TssQRControl* c = FReport->Controls(i);
        if (c->Visible() && dynamic_cast<TssQRCustomBand*>(c) && ReportBounds(c).Contains(pt))
            return c;
    }
    return FReport;
}

void TssQRDesigner::PlaceHandles(bool Show)
{
    if (!FSurface || !FEditControl)
        return;
    const TRect r = ReportBounds(FEditControl);
    const int L = r.Left, T = r.Top, W = r.Width(), H = r.Height();
    const QPoint pos[8] = {{L - 2, T - 2},         {L + W / 2 - 2, T - 2},     {L + W - 2, T - 2},
                           {L - 2, T + H / 2 - 2}, {L + W - 2, T + H / 2 - 2}, {L - 2, T + H - 2},
                           {L + W / 2 - 2, T + H - 2}, {L + W - 2, T + H - 2}};
    // The surface does not repaint while the handles move.
    FSurface->setUpdatesEnabled(false);
    for (int i = 0; i < 8; ++i) {
        TControlHandle* h = FHandles[static_cast<std::size_t>(i)];
        if (!h)
            continue;
        h->move(pos[i]);
        h->setVisible(Show);
        if (Show)
            h->raise();
    }
    FSurface->setUpdatesEnabled(true);
    FSurface->update();
}

void TssQRDesigner::HideHandles()
{
    if (!FSurface)
        return;
    FSurface->setUpdatesEnabled(false);
    for (TControlHandle* h : FHandles)
        if (h)
            h->hide();
    FSurface->setUpdatesEnabled(true);
    FSurface->update();
}

void TssQRDesigner::GetHandles()
{
    PlaceHandles(true);
}

void TssQRDesigner::DrawFocus(const TRect& R)
{
    FFocusRect = R;
    FFocusShown = !FFocusShown;
    if (FSurface)
        FSurface->update();
}

void TssQRDesigner::EraseFocus()
{
    if (FFocusShown)
        DrawFocus(FFocusRect);
}

void TssQRDesigner::SetFocusFrame()
{
    DrawFocus(ReportBounds(FEditControl));
}

void TssQRDesigner::ReportChanged()
{
    if (!FSurface)
        return;
    FSurface->UpdateSize();
    const bool shown = FHandles[0] && !FHandles[0]->isHidden();
    PlaceHandles(shown);
    FSurface->update();
}

void TssQRDesigner::AddComponent(TssQRPrintableClass aNewComponentType)
{
    FAddClass = std::move(aNewComponentType);
}

void TssQRDesigner::AddIt(TssQRControl* aParent, int X, int Y)
{
    if (!FAddClass || !aParent || !FReport)
        return;
    TComponent* owner = FReport->Owner() ? FReport->Owner() : FReport;
    TssQRPrintable* p = FAddClass(owner);
    FAddClass = nullptr;
    if (!p)
        return;
    p->SetParent(aParent);
    p->SetBounds(X, Y, p->Width(), p->Height());
    if (FSurface)
        FSurface->update();
    QCoreApplication::processEvents();
    SetEditControl(p);
}

void TssQRDesigner::SnapPrintable(TssQRPrintable* p)
{
    if (!FReport || !FReport->SnapToGrid)
        return;
    const TssQRUnit u = p->Size()->Units();
    const bool whole = u == TssQRUnit::MM || u == TssQRUnit::Characters;
    p->Size()->SetTop(SnapValue(p->Size()->Top(), whole));
    p->Size()->SetLeft(SnapValue(p->Size()->Left(), whole));
}

void TssQRDesigner::ApplyRectToControl(const TRect& R)
{
    if (auto* p = dynamic_cast<TssQRPrintable*>(FEditControl)) {
        const TRect own = ReportBounds(p);
        // Back to the coordinates of the printable's parent.
        const int dx = own.Left - p->Left(), dy = own.Top - p->Top();
        p->SetBounds(R.Left - dx, R.Top - dy, std::max(R.Width(), 1), std::max(R.Height(), 1));
    } else if (auto* b = dynamic_cast<TssQRCustomBand*>(FEditControl)) {
        if (R.Height() != b->Height() && R.Height() > 0)
            b->SetHeight(R.Height());
    }
}

void TssQRDesigner::MouseDown(Qt::MouseButton Button, const QPoint& P)
{
    if (!FEditing || !FReport || FReport->State() != TssQRState::qrEdit || Button != Qt::LeftButton)
        return;
    TssQRControl* c = ControlAt(P);
    if (c == FReport) {
        HideHandles();
        QCoreApplication::processEvents();
        SetEditControl(FReport);
        return;
    }
    if (auto* band = dynamic_cast<TssQRCustomBand*>(c)) {
        if (IsAdding()) {
            AddIt(band, P.x() - band->Left(), P.y() - band->Top());
            return;
        }
    }
    // A band or a printable: selected, the focus rectangle drawn, the mouse
    // position remembered for the drag.
    SetEditControl(c);
    EraseFocus();
    SetFocusFrame();
    FDragging = true;
    FDragStart = P;
    FDragStartRect = FFocusRect;
}

void TssQRDesigner::MouseMove(Qt::MouseButtons Buttons, const QPoint& P)
{
    if (!FDragging || !(Buttons & Qt::LeftButton))
        return;
    const int dx = P.x() - FDragStart.x(), dy = P.y() - FDragStart.y();
    TRect r = FDragStartRect;
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
    EraseFocus();
    DrawFocus(r);
}

void TssQRDesigner::MouseUp(Qt::MouseButton Button, const QPoint& P)
{
    if (!FDragging || Button != Qt::LeftButton)
        return;
    MouseMove(Qt::LeftButton, P);
    FDragging = false;
    const TRect r = FFocusRect;
    EraseFocus();
    ApplyRectToControl(r);
    if (auto* p = dynamic_cast<TssQRPrintable*>(FEditControl))
        SnapPrintable(p);
    GetHandles();
}

void TssQRDesigner::HandleMouseDown(TControlHandle* Handle, Qt::MouseButton Button, const QPoint& P)
{
    if (!FEditing || Button != Qt::LeftButton || FSizing || !FEditControl)
        return;
    FSizing = true;
    FSizeStart = P;
    FSizeHandle = Handle;
    FSizeStartRect = ReportBounds(FEditControl);
    HideHandles();
    EraseFocus();
    DrawFocus(FSizeStartRect);
}

void TssQRDesigner::HandleMouseMove(TControlHandle* Handle, const QPoint& P)
{
    if (!FSizing || Handle != FSizeHandle)
        return;
    const int dx = P.x() - FSizeStart.x(), dy = P.y() - FSizeStart.y();
    TRect r = FSizeStartRect;
    switch (Handle->Position()) {
    case 1: r.Left += dx; r.Top += dy; break;
    case 2: r.Top += dy; break;
    case 3: r.Top += dy; r.Right += dx; break;
    case 4: r.Left += dx; break;
    case 5: r.Right += dx; break;
    case 6: r.Left += dx; r.Bottom += dy; break;
    case 7: r.Bottom += dy; break;
    case 8: r.Right += dx; r.Bottom += dy; break;
    default: break;
    }
    EraseFocus();
    DrawFocus(r);
}

void TssQRDesigner::HandleMouseUp(TControlHandle* Handle, const QPoint& P)
{
    if (!FSizing || Handle != FSizeHandle)
        return;
    HandleMouseMove(Handle, P);
    const TRect r = FFocusRect;
    EraseFocus();
    ApplyRectToControl(r);
    FSizing = false;
    FSizeHandle = nullptr;
    GetHandles();
}

void TssQRDesigner::KeyDown(Word& Key)
{
    if (Key != VK_DELETE || !FEditing)
        return;
    auto* p = dynamic_cast<TssQRPrintable*>(FEditControl);
    if (!p)
        return;
    HideHandles();
    FEditControl = nullptr;
    delete p;
    SetEditControl(FReport);
    if (FSurface)
        FSurface->update();
}
